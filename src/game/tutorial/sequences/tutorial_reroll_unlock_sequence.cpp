/*
 * Waits for a won expedition stage in one act, then runs a short lesson on its result and sends
 * the player to the main menu. The constructor listens for game mode handlers, a mission handler
 * brings the end of its stage, and a matching win sets canStartSequence and asks the tutorial
 * module to check what can start. Setup then loads the visualizer, and the script waits for the
 * result panel, shows two dialogs and waits for the return button. Cleanup ends one run but keeps
 * listening for battles; Dispose ends the listening as well.
 */
#include "game/tutorial/sequences/tutorial_reroll_unlock_sequence.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/mission_mode_handler.h"
#include "game/tutorial/ui/tutorial_combat_machina_skill_visualizer.h"

namespace pellinor {

TutorialRerollUnlockSequence::TutorialRerollUnlockSequence(pellinor::GameController& gameController)
    : BaseTutorialGameplaySequence(gameController), gameModeManager(gameController.GetGameModeManager().Get()) {
    // Every expedition handler is heard from the start, whether or not a tutorial runs.
    if (gameModeManager) {
        gameModeManager->EventGameModeHandlerCreated.Add(this, &TutorialRerollUnlockSequence::OnGameModeHandlerCreated);
        gameModeManager->EventGameModeHandlerPreDispose.Add(this,
                                                            &TutorialRerollUnlockSequence::OnGameModeHandlerPreDispose);
    }
}

TutorialRerollUnlockSequence::~TutorialRerollUnlockSequence() = default;

// A missing module is only logged: a win still marks the sequence as startable, but raises no
// request to check it.
void TutorialRerollUnlockSequence::Initialize() {
    BaseTutorialGameplaySequence::Initialize();
    tutorialEventModule =
        EventServiceManager ? EventServiceManager->TryGetEventServiceModule(TUTORIAL_MODULE_ID) : nullptr;
    if (!tutorialEventModule)
        LogError(fmt::format("Initialize: Event module {} doesn't exist.", TUTORIAL_MODULE_ID));
}

// Takes back what the constructor and the handler callback subscribed, which Cleanup leaves alone,
// so that no battle event can reach this sequence once it is gone.
void TutorialRerollUnlockSequence::Dispose() {
    if (gameModeManager) {
        gameModeManager->EventGameModeHandlerCreated.Remove(this);
        gameModeManager->EventGameModeHandlerPreDispose.Remove(this);
    }
    if (missionModeHandler)
        missionModeHandler->EventEndStageCallback.Remove(this);
    missionModeHandler = nullptr;
    tutorialEventModule = nullptr;
    Cleanup();
    BaseTutorialGameplaySequence::Dispose();
}

void TutorialRerollUnlockSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialGameplaySequence::OnPreRestart();
}

void TutorialRerollUnlockSequence::OnGameModeHandlerCreated(BaseGameModeHandler* handler) {
    // The cast gives null for other kinds of handler, so those leave the kept mission handler
    // untouched.
    auto* mission = dynamic_cast<MissionModeHandler*>(handler);
    if (!mission)
        return;
    missionModeHandler = mission;
    mission->EventEndStageCallback.Add(this, &TutorialRerollUnlockSequence::OnMissionEndStageCallback);
}

void TutorialRerollUnlockSequence::OnGameModeHandlerPreDispose(BaseGameModeHandler* handler) {
    if (dynamic_cast<MissionModeHandler*>(handler) && missionModeHandler)
        missionModeHandler->EventEndStageCallback.Remove(this);
}

// Lets through only a win in the act named by ActId while the tutorial is not yet completed. A
// loss in that act stops at the first test, and a win in another act at the second.
void TutorialRerollUnlockSequence::OnMissionEndStageCallback(const EndGameplayResultInfoModel& result) {
    if ((TutorialManager && TutorialManager->IsTutorialCompleted(TutorialId())) ||
        result.StageResult != StageResultEnum::WIN)
        return;
    const Shared<GameplayStageInfo> stage = missionModeHandler ? missionModeHandler->SelectedStageInfo() : nullptr;
    if (!stage || stage->ActID != ActId())
        return;
    SetupEventModules();
    // Set before the event is raised, because a listener may call CanStartSequence during the call
    // and would otherwise be told no.
    canStartSequence = true;
    if (tutorialEventModule)
        tutorialEventModule->RaiseEvent(GameEventKeys::Tutorial::VERIFY_CAN_START);
}

Routine
TutorialRerollUnlockSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                             std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                             Callback<bool> callback) {
    tutorialVisualizer = MakeOwned<TutorialCombatMachinaSkillVisualizer>();
    tutorialVisualizer->Init();
    tutorialVisualizer->Load();
    tutorialVisualizer->EventReturnButtonClicked.Add(this, &TutorialRerollUnlockSequence::OnReturnButtonClicked);
    // The null test ends the wait if Cleanup drops the visualizer during loading; without it the
    // condition would go through an empty pointer.
    co_await WaitUntil([this] {
        return !tutorialVisualizer ||
               tutorialVisualizer->CurrentState() == TutorialCombatMachinaSkillVisualizer::State::Loaded;
    });
    co_await BaseTutorialGameplaySequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

Routine TutorialRerollUnlockSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    // The timer runs beside the script in its own slot, since awaiting it here would hold the
    // lesson back for the full time.
    timerRoutine.Restart(ForceStartTutorialReturnToMainMenuRoutine());
    checkpointRoutine.Restart(DoUpdateTutorialToBackendRoutine());
    // Overlay and dialog stay hidden at first, so the result panel is not covered while the script
    // waits for it.
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(false);
    co_await DoTutorialReturnToMainMenu();
    Cleanup();
    co_await BaseTutorialGameplaySequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

// Upper limit for the wait on the result panel, counted from the start of the script. A panel
// completed after 4 seconds starts the lines at 4; one that never reports completion starts them
// at 15.
Routine TutorialRerollUnlockSequence::ForceStartTutorialReturnToMainMenuRoutine() {
    co_await WaitSeconds(MAXIMUM_RESULT_PANEL_WAITING_TIME);
    forceStartTutorialReturnToMainMenu = true;
}

// The tutorial is recorded before any line shows.
Routine TutorialRerollUnlockSequence::DoUpdateTutorialToBackendRoutine() {
    co_await UpdateCheckPointProcess();
}

Routine TutorialRerollUnlockSequence::DoTutorialReturnToMainMenu() {
    co_await WaitUntil([this] { return IsShowResultPanelCompleted || forceStartTutorialReturnToMainMenu; });
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    co_await ShowDialogIndex(0);
    co_await ShowDialogIndex(1);
    if (tutorialVisualizer)
        tutorialVisualizer->SetActiveReturnButton(true);
    co_await WaitUntil([this] { return isReturnButtonClicked; });
    // The override has to be in place before the event below, whose listeners may leave the battle
    // as soon as they are called.
    OverrideNavigate();
    if (GameplayEventModule)
        GameplayEventModule->RaiseEvent(GameEventKeys::Gameplay::Result::TUTORIAL_RETURN_BUTTON_CLICKED);
    if (tutorialVisualizer)
        tutorialVisualizer->SetActiveReturnButton(false);
}

// Shows one dialog and returns when its callback has run. A bad index is logged and skipped, since
// no callback would ever end the wait: with two dialogs, index 2 fails the test 2 >= 2, and the
// script goes on.
Routine TutorialRerollUnlockSequence::ShowDialogIndex(int index) {
    // Cleared before the dialog is raised, so a callback that comes at once is not overwritten.
    IsCurrentDialogFinished = false;
    if (index < 0 || index >= std::ssize(TutorialDialogList)) {
        LogError(fmt::format("ShowDialogIndex: the tutorial {} has no dialog {}", TutorialId(), index));
        co_return;
    }
    RaiseEventShowDialog(TutorialDialogList[index], Bind(this, [this] { IsCurrentDialogFinished = true; }));
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitUntil([this] { return IsCurrentDialogFinished; });
    RaiseEventSetContinueButtonActiveStatus(false);
}

void TutorialRerollUnlockSequence::OverrideNavigate() {
    if (GameController && GameController->GetStateNavigationManager())
        GameController->GetStateNavigationManager()->OverrideNavigate("MainMenuState");
}

// Can run more than once, at the script's end and again on restart or disposal, hence the null
// test on the visualizer.
void TutorialRerollUnlockSequence::Cleanup() {
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(false);
    if (tutorialVisualizer) {
        tutorialVisualizer->EventReturnButtonClicked.Remove(this);
        tutorialVisualizer->Dispose();
    }
    tutorialVisualizer = nullptr;
    checkpointRoutine.Stop();
    timerRoutine.Stop();
    // Dropping canStartSequence means that one win allows one run; the next start needs another
    // matching win.
    forceStartTutorialReturnToMainMenu = canStartSequence = isReturnButtonClicked = false;
    BaseTutorialGameplaySequence::Cleanup();
}

} // namespace pellinor
