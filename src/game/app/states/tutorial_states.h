#pragma once

#include "game/app/states/base_game_state.h"
#include "game/combat/states/gameplaying_state.h"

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
/// lobby as soon as none is. A tutorial that fights has its battle scene loaded here when its story or mission asks
/// for the battle, and the battle runs in this state as it would in the GamePlaying state.
class TutorialState : public BaseGameplayingState {
public:
    explicit TutorialState(const GameStateParam& param);
    ~TutorialState() override;

    int Type() const override { return GameStateType::Tutorial; }
    void Initialize() override;
    void Dispose() override;
    std::string SceneName() const override { return "Gameplay"; }
    /// The battle scene is loaded only for a battle tutorial that fights.
    bool IsLoadSceneWhenEnterState() const override { return false; }
    /// Outside a battle the state only waits; in one, the battle's state says.
    bool IsReadyForGameRestart() const override;
    /// The state waits outside any menu's context; a battle it hosts keeps its own inner states.
    StateContextEnum GetStateContextEnum() const override { return StateContextEnum::None; }
    void GoToNextGameStateAfterGameplay() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override;
    /// A lesson's battle that cannot be built cannot be played round: the game ends on its error screen.
    void OnCharacterLoadFailed() override;
    void OnSubstageLoadFailed() override;
    /// A battle tutorial may keep the stage's music off after its conversations.
    void OnConversationEnded(Transform* actor) override;

private:
    Routine MainRoutine();
    Routine EndOfBattleRoutine();
    void OnTransitionToGameplaying();
    Routine LoadBattleRoutine();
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
    RoutineSlot battleLoadRoutine;
    Subscriptions transitionSubscriptions;
    /// From the battle's request until its scene has loaded; the request may come while the act's conversation runs.
    bool isLoadingBattle = false;
    /// While the battle scene itself loads, when a restart would tear it half made.
    bool isBattleSceneLoading = false;
    bool isBattleSceneLoaded = false;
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
