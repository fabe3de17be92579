/*
 * Plays the battle tutorials and, in a state of its own, offers to skip them. The tutorial state
 * waits for the player's data, the configuration and the check for available sequences, then
 * follows the active battle sequence until it is over. Meanwhile the sequence asks for its battle
 * through an event, and a second routine loads the scene, with three flags telling how far that
 * has come. Afterwards the state restarts for a further battle sequence or goes to the lobby. The
 * skip state turns the popup's events into a report and a change to its next state.
 */
#include "game/app/states/tutorial_states.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/visualizers/login_visualizer.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

REGISTER_GAME_STATE(TutorialState);
REGISTER_GAME_STATE(SkipTutorialState);

TutorialState::TutorialState(const GameStateParam& param) : BaseGameplayingState(param) {}
TutorialState::~TutorialState() = default;

void TutorialState::Initialize() {
    BaseGameplayingState::Initialize();
    // Made once and kept until Dispose, while the loading visualizer is made anew at entry and
    // released at exit.
    loginVisualizer = MakeOwned<LoginVisualizer>();
    AddTransitionsTo({GameStateType::Lobby, GameStateType::Error});
}

void TutorialState::Dispose() {
    // OnExitState clears these too; doing it here covers a disposal that no exit came before.
    transitionSubscriptions.Clear();
    BaseGameplayingState::Dispose();
    if (loginVisualizer)
        loginVisualizer->Dispose();
    loginVisualizer = nullptr;
}

void TutorialState::OnEnterState() {
    BaseGameplayingState::OnEnterState();
    isBattleSceneLoaded = false;
    // Subscribed before the main routine starts, so that a sequence asking for its battle early is
    // heard.
    transitionSubscriptions.Add(gameController->EventTransitionToGameplaying, this,
                                &TutorialState::OnTransitionToGameplaying);
    loginVisualizer->Init();
    tutorialEventServiceModule = GameEvents::TryGetModule(GameEventKeys::Gameplaying::MODULE);
    // A missing module is only logged, and the entry goes on without it.
    if (!tutorialEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "Initialize",
                             GameEventKeys::Gameplaying::MODULE));
    tutorialStateController = gameController->GetTutorialStateController().Get();
    gameDataManager = gameController->GetGameDataManager();
    userDataManager = gameController->GetUserDataManager();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Started last, because the routine uses the managers and the visualizer set up above.
    mainRoutine.Restart(MainRoutine());
}

// An active sequence of another type counts as none, so the callers go to the lobby for it just as
// they do when nothing is active.
Ref<BaseTutorialSequence> TutorialState::TakeBattleTutorial() const {
    const Ref<BaseTutorialSequence> active = tutorialStateController->ActiveTutorialSequence();
    return active && active->TutorialType() == TutorialTypeEnum::Gameplay ? active : nullptr;
}

// Over when it has ended, or when the machine no longer runs it because it could not start.
bool TutorialState::IsSequenceOver(const Ref<BaseTutorialSequence>& sequence) const {
    // A null sequence counts as over, so a wait on it ends at once and never hangs.
    return !sequence || sequence->HasEnded() || tutorialStateController->ActiveTutorialSequence() != sequence;
}

Routine TutorialState::MainRoutine() {
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    // The three waits may be met in whatever order: one that is already true when its turn comes
    // passes on. The active sequence is read only after the last of them, when the check that
    // settles it has finished.
    co_await WaitUntil([this] { return userDataManager->VerifyPlayerData(); });
    co_await WaitUntil([this] { return gameDataManager->HasObtainedRemoteConfig(); });
    co_await WaitUntil([this] { return tutorialStateController->IsVerifyAvailableSequenceCompleted(); });
    // With a skip sequence active the routine ends without a change of state, and the loading
    // screen stays up.
    if (tutorialStateController->HasActiveSkipTutorialSequence())
        co_return;

    tutorialSequence = TakeBattleTutorial();
    if (!tutorialSequence) {
        ChangeState(GameStateType::Lobby);
        co_return;
    }
    loginVisualizer->SetActiveLoginCanvas(false);
    // The sequence drives its own battle; this state moves on once the sequence is over.
    const Ref<BaseTutorialSequence> sequence = tutorialSequence;
    // The wait holds its own copy of the sequence, so it keeps comparing the same one whatever
    // happens to the member.
    co_await WaitUntil([this, sequence] { return IsSequenceOver(sequence); });
    GoToNextGameStateAfterGameplay();
}

void TutorialState::GoToNextGameStateAfterGameplay() {
    // Back from a story battle: the act goes on with its closing dialogue, as it does when the lobby takes over.
    if (const Ref<StorytellingStateController> story = gameController->GetStorytellingStateController().Get();
        story && story->IsCurrentState(StorytellingStateTypeEnum::Combat))
        story->ChangeState(StorytellingStateTypeEnum::PostCombat);
    // Without a battle sequence there is no end to wait for.
    if (!tutorialSequence) {
        ChangeState(GameStateType::Lobby);
        return;
    }
    // A repeated call restarts the wait instead of letting two of them change the state.
    endOfBattleRoutine.Restart(EndOfBattleRoutine());
}

Routine TutorialState::EndOfBattleRoutine() {
    const Ref<BaseTutorialSequence> sequence = tutorialSequence;
    // The sequence is usually over by now; what this adds is the check for available sequences,
    // which must finish before the next one can be looked up.
    co_await WaitUntil([this, sequence] {
        return IsSequenceOver(sequence) && tutorialStateController->IsVerifyAvailableSequenceCompleted();
    });
    co_await NextFrame();
    tutorialSequence = TakeBattleTutorial();
    if (tutorialSequence) {
        // A further battle tutorial is not looped here but goes through a restart of the state.
        // Once none is left, the lobby follows.
        gameStateController->RestartTutorialState();
        co_return;
    }
    loadingVisualizer->HideLoadingTransition();
    ChangeState(GameStateType::Lobby);
}

// A battle asked for during the act's conversation waits for it, and a restart may come meanwhile.
bool TutorialState::IsReadyForGameRestart() const {
    // A restart is refused only while the scene itself is loading. Before that it is allowed
    // without asking the base class, and once the battle is loaded the base class decides.
    if (isBattleSceneLoading)
        return false;
    return !isBattleSceneLoaded || BaseGameplayingState::IsReadyForGameRestart();
}

// The tutorial's story or mission has set its battle up and asks for it. A story act first plays the conversation
// before its battle, whose controller the battle scene would unload, so the scene comes once the act has reached its
// battle.
void TutorialState::OnTransitionToGameplaying() {
    // The first flag covers the time from the request to the end of the load, the second the time
    // after it, so a repeated request never starts a second load.
    if (isLoadingBattle || isBattleSceneLoaded)
        return;
    isLoadingBattle = true;
    battleLoadRoutine.Restart(LoadBattleRoutine());
}

Routine TutorialState::LoadBattleRoutine() {
    const Ref<StorytellingManager> story = gameController->GetStorytellingManager().Get();
    const Ref<StorytellingStateController> storytelling = gameController->GetStorytellingStateController().Get();
    // Passes at once when no story is being played, so a mission's battle loads without delay. A
    // story holds it back until its controller has reached Combat.
    co_await WaitUntil([story, storytelling] {
        return !story || !story->IsPlayingStory() || !storytelling ||
               storytelling->IsCurrentState(StorytellingStateTypeEnum::Combat);
    });
    // A reply during the conversation, such as the saved name's, brings the player's squads afresh; the battle
    // takes the act's own squad.
    const Ref<SquadManager> squads = gameController->GetSquadManager().Get();
    // The story squad is created only when the squads lack it, so one that is still there is left
    // as it is.
    if (story && story->IsPlayingStory() && story->StorySquad() && squads &&
        !squads->TryGetSquadTypeInfo(SquadTypeEnum::Story))
        squads->CreateStorySquadTypeInfo(story->StorySquad());
    // Set only now and not at the request, which keeps a restart possible during the conversation.
    isBattleSceneLoading = true;
    LoadScene();
}

void TutorialState::OnSceneLoadSuccess() {
    // The flags are updated before the base class runs, so that what it does on success already
    // sees the battle as loaded.
    isLoadingBattle = false;
    isBattleSceneLoading = false;
    isBattleSceneLoaded = true;
    BaseGameplayingState::OnSceneLoadSuccess();
}

void TutorialState::OnConversationEnded(Transform* actor) {
    // The base class's handling runs unless a sequence is active that forbids the stage music
    // here.
    if (!tutorialSequence || tutorialSequence->IsAllowPlayingStageBGMAfterConversationEnded())
        BaseGameplayingState::OnConversationEnded(actor);
}

void TutorialState::OnSceneLoadFailed() {
    // Both flags are cleared, so that the failed load no longer blocks a restart or a new request.
    isLoadingBattle = false;
    isBattleSceneLoading = false;
    ChangeState(GameStateType::Error);
}

void TutorialState::OnCharacterLoadFailed() {
    // The base class handles the failure first, before the change of state can lead to the exit.
    BaseGameplayingState::OnCharacterLoadFailed();
    ChangeState(GameStateType::Error);
}

void TutorialState::OnSubstageLoadFailed() {
    BaseGameplayingState::OnSubstageLoadFailed();
    ChangeState(GameStateType::Error);
}

void TutorialState::OnExitState() {
    transitionSubscriptions.Clear();
    // The routines stop before the pointers below are cleared, because their wait conditions use
    // those members.
    battleLoadRoutine.Stop();
    tutorialEventServiceModule = nullptr;
    mainRoutine.Stop();
    endOfBattleRoutine.Stop();
    tutorialSequence = nullptr;
    tutorialStateController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    isLoadingBattle = false;
    isBattleSceneLoading = false;
    isBattleSceneLoaded = false;
    BaseGameplayingState::OnExitState();
}

SkipTutorialState::SkipTutorialState(const GameStateParam& param) : BaseGameState(param) {}
SkipTutorialState::~SkipTutorialState() = default;

void SkipTutorialState::Initialize() {
    BaseGameState::Initialize();
    // Fetched once and kept across entries, so OnEnterState can rely on it until Dispose clears
    // it.
    tutorialStateController = gameController->GetTutorialStateController().Get();
    AddTransitionsTo({NEXT_GAME_STATE, GameStateType::Error});
}

void SkipTutorialState::Dispose() {
    tutorialStateController = nullptr;
    BaseGameState::Dispose();
}

void SkipTutorialState::OnEnterState() {
    BaseGameState::OnEnterState();
    welcomeScreenVisualizer = MakeOwned<WelcomeScreenVisualizer>();
    welcomeScreenVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();

    // The popup can end by confirming, cancelling or closing, and the fourth event reports the end
    // of the skip sequence that cancelling sets off.
    subscriptions.Add(tutorialStateController->EventConfirmSkipTutorial, this,
                      &SkipTutorialState::OnConfirmSkipTutorial);
    subscriptions.Add(tutorialStateController->EventCancelSkipTutorialPopup, this,
                      &SkipTutorialState::OnCancelSkipTutorialPopup);
    subscriptions.Add(tutorialStateController->EventCloseSkipTutorialPopup, this,
                      &SkipTutorialState::OnCloseSkipTutorialPopup);
    subscriptions.Add(tutorialStateController->GetTutorialSequenceHandler().EventSkipTutorialSequenceCompleted, this,
                      &SkipTutorialState::OnSkipTutorialSequenceCompleted);

    // With the battle tutorials already completed there is nothing to offer. The return keeps the
    // popup from opening over a state that is being left.
    if (gameController->GetTutorialManager()->IsTutorialGameplayFullyCompleted()) {
        ChangeState(NEXT_GAME_STATE);
        return;
    }
    tutorialStateController->ShowGameplaySkipTutorialConfirmPopup();
    welcomeScreenVisualizer->ShowSkipTutorialBG();
}

// Shared by the two answers that do not skip, hence the false in the report; the cancel handler
// sends true.
void SkipTutorialState::LeavePopup() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendTutorialFullSkipPopupNew(false);
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    welcomeScreenVisualizer->HideSkipTutorialBG();
}

// Confirming does not skip. Like closing, it goes on to the next state at once.
void SkipTutorialState::OnConfirmSkipTutorial() {
    LeavePopup();
    ChangeState(NEXT_GAME_STATE);
}

void SkipTutorialState::OnCloseSkipTutorialPopup() {
    LeavePopup();
    ChangeState(NEXT_GAME_STATE);
}

// The cancel button skips: the machine runs the skip sequence, and its end leads on.
void SkipTutorialState::OnCancelSkipTutorialPopup() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendTutorialFullSkipPopupNew(true);
    // No change of state is requested here, so the loading screen covers the time until
    // OnSkipTutorialSequenceCompleted asks for it.
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    welcomeScreenVisualizer->HideSkipTutorialBG();
}

// The sequence's id is not looked at, so the end of whichever skip sequence is reported leads on.
void SkipTutorialState::OnSkipTutorialSequenceCompleted(const std::string&) {
    ChangeState(NEXT_GAME_STATE);
}

void SkipTutorialState::OnExitState() {
    // The handlers go before the two visualizers they use are released.
    subscriptions.Clear();
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->Dispose();
    welcomeScreenVisualizer = nullptr;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    BaseGameState::OnExitState();
}

} // namespace pellinor
