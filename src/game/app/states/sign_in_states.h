#pragma once

#include "game/app/states/base_game_state.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct GameUserModel;
struct PlayerModel;
class LoadingVisualizer;
class LoginVisualizer;
class RegionServerListVisualizer;
class SettingsStateController;
class WelcomeScreenVisualizer;

/// Restores the saved account: on to the title screen with one, to the sign-in buttons without.
class AuthenticationState : public BaseGameState {
public:
    using BaseGameState::BaseGameState;

    int Type() const override { return GameStateType::Authentication; }
    void Initialize() override;

protected:
    void OnEnterState() override;

private:
    void OnAuthenticated(bool hasUser);
};

/// Lets a player without an account sign in with a provider or as a guest.
class LoginState : public BaseGameState {
public:
    explicit LoginState(const GameStateParam& param);
    ~LoginState() override;

    int Type() const override { return GameStateType::Login; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnGuestConfirmed();
    void OnGameUserSignedIn(Shared<GameUserModel> gameUser, bool isAutoSignIn);
    void OnNameUpdated(std::string name);
    /// A failed sign-in leaves the player on this screen, so the buttons come back.
    void OnSignInFailed();
    void GoOn();

    Owned<LoginVisualizer> loginVisualizer;
    Subscriptions subscriptions;
};

/// The title screen: the server choice and the start button, which signs the account into the chosen server.
class PressStartState : public BaseGameState {
public:
    static constexpr float PLAYER_SIGN_IN_LONGEST_PERCENT_SEC = 20;
    static constexpr float PLAYER_SIGN_IN_MAX_PERCENT = 99;
    static constexpr int COUNT_MORE_THAN_TO_DISPLAY_REGION_SELECTION = 1;

    explicit PressStartState(const GameStateParam& param);
    ~PressStartState() override;

    int Type() const override { return GameStateType::PressStart; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnStartButtonClicked();
    void OnPlayerSignedIn(Shared<PlayerModel> player);
    void OnServerSelectButtonClicked();
    void OnSettingButtonClicked();
    void OnSettingsCloseButtonClicked();
    void OnRegionAndServerSelected(const std::string& regionId, const std::string& serverId);
    void OnGameUserRefreshed(const EventResponseModel<GameUserModel>& response);
    void ShowLoadingCircle();
    void HideLoadingCircle();
    Routine WaitThenGoOn();

    GameStateType::Id nextGameStateType = GameStateType::Tutorial;
    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    Owned<RegionServerListVisualizer> regionServerListVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<SettingsStateController> settingsStateController;
    MinSpecWarningVisualizer minSpecWarningVisualizer;
    Subscriptions subscriptions;
    RoutineSlot waitRoutine;
    RequestSlot getGameUserRequest;
    bool isLoadingEnabled = false;
};

} // namespace pellinor
