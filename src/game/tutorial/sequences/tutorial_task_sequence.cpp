#include "game/tutorial/sequences/tutorial_task_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

constexpr float STEP_DELAY = 0.5f;

} // namespace

TutorialTaskSequence::~TutorialTaskSequence() = default;

Routine TutorialTaskSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
                                                             std::vector<Shared<TutorialDialogData>> tutorialDialogList,
                                                             Callback<bool> callback) {
    IsTutorialStarted = true;
    SetupEventModules();
    mainVisualizer = MakeOwned<TutorialRecruitmentVisualizer>();
    mainVisualizer->Load();
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialTaskSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    Subscribe();
    isTaskButtonClicked = false;
    isTaskPanelShowed = false;
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialTaskSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialMainMenuSequence::OnPreRestart();
}

Routine TutorialTaskSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialOpenTaskShortcut();
    // A failed checkpoint is logged and the tutorial stays undone, to be offered again.
    co_await WaitBackendRequest();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialTaskSequence::DoTutorialOpenTaskShortcut() {
    co_await MainmenuSequenceRoutine();
    co_await TaskShortcutRoutine();
    co_await TaskPanelSequenceRoutine();
}

Routine TutorialTaskSequence::MainmenuSequenceRoutine() {
    RaiseEventSetBlackOverlayActiveStatus(true);
    co_await WaitMainMenuAvailable();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialLandingHeadquarter2();
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
}

Routine TutorialTaskSequence::TaskShortcutRoutine() {
    co_await WaitDialog();
    mainVisualizer->SetActiveTaskShortcut(true);
    co_await WaitUntil([this] { return isTaskButtonClicked; });
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialFinalLandingTask();
    mainVisualizer->SetActiveTaskShortcut(false);
    RaiseEventSetLeftDialogNodeActiveStatus(false);
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_TASK_BUTTON_CLICKED);
}

Routine TutorialTaskSequence::TaskPanelSequenceRoutine() {
    co_await WaitUntil([this] { return isTaskPanelShowed; });
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitSeconds(STEP_DELAY);
    // Only the frame darkens the screen around the task list while the last line is read.
    if (RectTransform* area = mainVisualizer->GetTaskHighlightArea())
        ShowSquareHighlightFromRectTransform(*area, mainVisualizer->GetCanvasScale());
    else
        LogError("TaskPanelSequenceRoutine: can't frame the task list due to missing highlight area");
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    co_await WaitDialog();
    HideSquareHighlightUI();
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

void TutorialTaskSequence::SetupEventModules() {
    taskEventModule = GetEventServiceModule(TASK_EVENT_MODULE_ID);
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void TutorialTaskSequence::Subscribe() {
    Unsubscribe();
    if (mainVisualizer)
        mainVisualizer->EventTaskShortcutButtonClicked.Add(this, &TutorialTaskSequence::OnTaskShortcutButtonClicked);
    if (taskEventModule)
        taskEventModule->AddListener(Keys::Task::MAIN_PANEL_SHOWED, this, &TutorialTaskSequence::OnShowTaskMainPanel);
}

void TutorialTaskSequence::Unsubscribe() {
    if (mainVisualizer)
        mainVisualizer->EventTaskShortcutButtonClicked.Remove(this);
    if (taskEventModule)
        taskEventModule->RemoveListener(Keys::Task::MAIN_PANEL_SHOWED, this);
}

void TutorialTaskSequence::Cleanup() {
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    Unsubscribe();
    taskEventModule = nullptr;
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    isTaskButtonClicked = false;
    isTaskPanelShowed = false;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
