#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class BaseGameEventServiceModule;
class BaseTutorialSequence;
class GameDataManager;
class LoadingVisualizer;
class LoginVisualizer;
class TutorialStateController;
class UserDataManager;
class WelcomeScreenVisualizer;

/// Entered after every sign-in: hosts the battle tutorials that are due, one after another, and hands over to the
/// lobby as soon as none is.
class TutorialState : public BaseLoadSingleSceneGameState {
public:
    explicit TutorialState(const GameStateParam& param);
    ~TutorialState() override;

    int Type() const override { return GameStateType::Tutorial; }
    void Initialize() override;
    void Dispose() override;
    std::string SceneName() const override { return "Gameplay"; }
    bool Is3DScene() const override { return true; }
    /// The battle scene is loaded only for a battle tutorial that fights.
    bool IsLoadSceneWhenEnterState() const override { return false; }
    /// Outside a battle the state only waits, so a restart may come at any time except while the battle loads.
    bool IsReadyForGameRestart() const override { return !isLoadingBattle; }
    void GoToNextGameStateAfterGameplay();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override;

private:
    Routine MainRoutine();
    Routine EndOfBattleRoutine();
    [[nodiscard]] Ref<BaseTutorialSequence> TakeBattleTutorial() const;
    bool IsSequenceOver(const Ref<BaseTutorialSequence>& sequence) const;

    Ref<TutorialStateController> tutorialStateController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<BaseGameEventServiceModule> tutorialEventServiceModule;
    Ref<BaseTutorialSequence> tutorialSequence;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<LoginVisualizer> loginVisualizer;
    RoutineSlot mainRoutine;
    RoutineSlot endOfBattleRoutine;
    bool isLoadingBattle = false;
};

/// Offers to skip the battle tutorials, and goes on to the opening however the player answers.
class SkipTutorialState : public BaseGameState {
public:
    static constexpr GameStateType::Id NEXT_GAME_STATE = GameStateType::Opening;

    explicit SkipTutorialState(const GameStateParam& param);
    ~SkipTutorialState() override;

    int Type() const override { return GameStateType::SkipTutorial; }
    void Initialize() override;
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// What the confirm and close buttons do, and the first half of what the skipping cancel does.
    void LeavePopup();
    void OnConfirmSkipTutorial();
    void OnCloseSkipTutorialPopup();
    void OnCancelSkipTutorialPopup();
    void OnSkipTutorialSequenceCompleted(const std::string& skipTutorialId);

    Ref<TutorialStateController> tutorialStateController;
    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    Subscriptions subscriptions;
};

} // namespace pellinor
