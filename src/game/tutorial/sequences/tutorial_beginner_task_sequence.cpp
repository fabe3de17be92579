#include "game/tutorial/sequences/tutorial_beginner_task_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

constexpr float STEP_DELAY = 0.5f;

} // namespace

TutorialBeginnerTaskSequence::~TutorialBeginnerTaskSequence() = default;

Routine
TutorialBeginnerTaskSequence::DoSetupTutorialSequenceRoutine(Shared<TutorialData> tutorialData,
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

void TutorialBeginnerTaskSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    Subscribe();
    isSpecialEventButtonClicked = false;
    isSpecialEventPanelShowed = false;
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

void TutorialBeginnerTaskSequence::OnPreRestart() {
    Cleanup();
    BaseTutorialMainMenuSequence::OnPreRestart();
}

Routine TutorialBeginnerTaskSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await TutorialOpenSpecialEventShortcutProcess();
    co_await TutorialBeginnerTaskProcess();
    // A failed checkpoint is logged and the tutorial stays undone, to be offered again; the completion is counted
    // either way.
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteBeginnerTasks();
    Cleanup();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

Routine TutorialBeginnerTaskSequence::TutorialOpenSpecialEventShortcutProcess() {
    co_await WaitMainMenuAvailable();
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();
    mainVisualizer->SetActiveSpecialEventButton(true);
    co_await WaitUntil([this] { return isSpecialEventButtonClicked; });
    mainVisualizer->SetActiveSpecialEventButton(false);
    RaiseMainMenuEventModule(Keys::MainMenu::TUTORIAL_EVENT_BUTTON_CLICKED);
    CloseAllDialog();
}

Routine TutorialBeginnerTaskSequence::TutorialBeginnerTaskProcess() {
    co_await WaitUntil([this] { return isSpecialEventPanelShowed; });
    co_await WaitSeconds(STEP_DELAY);
    // Both frames use the scale read before the first.
    const Vector2 canvasScale = mainVisualizer->GetCanvasScale();
    for (RectTransform* area :
         {mainVisualizer->GetBeginnerTaskDetailHighlightArea(), mainVisualizer->GetBeginnerTaskRewardHighlightArea()}) {
        if (area)
            ShowSquareHighlightFromRectTransform(*area, canvasScale);
        else
            LogError("TutorialBeginnerTaskProcess: can't frame the beginner tasks due to missing highlight area");
        co_await WaitDialog();
    }
    RaiseEventSetContinueButtonActiveStatus(false);
    HideSquareHighlightUI();
    CloseAllDialog();
}

void TutorialBeginnerTaskSequence::SetupEventModules() {
    specialEventModule = GetEventServiceModule(SPECIAL_EVENT_MODULE_ID);
    BaseTutorialMainMenuSequence::SetupEventModules();
}

void TutorialBeginnerTaskSequence::Subscribe() {
    Unsubscribe();
    if (mainVisualizer)
        mainVisualizer->EventSpecialEventsButtonClicked.Add(
            this, &TutorialBeginnerTaskSequence::OnSpecialEventsButtonClicked);
    if (specialEventModule)
        specialEventModule->AddListener(Keys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED, this,
                                        &TutorialBeginnerTaskSequence::OnShowSpecialEventsMainPanel);
}

void TutorialBeginnerTaskSequence::Unsubscribe() {
    if (mainVisualizer)
        mainVisualizer->EventSpecialEventsButtonClicked.Remove(this);
    if (specialEventModule)
        specialEventModule->RemoveListener(Keys::SpecialEvent::SPECIAL_EVENTS_PANEL_SHOWED, this);
}

void TutorialBeginnerTaskSequence::Cleanup() {
    RaiseExplorationEventModule(Keys::Exploration::TUTORIAL_SET_ENABLED_CHARACTER_MOVEMENT, true);
    Unsubscribe();
    specialEventModule = nullptr;
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    isSpecialEventButtonClicked = false;
    isSpecialEventPanelShowed = false;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
