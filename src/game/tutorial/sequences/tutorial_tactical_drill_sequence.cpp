#include "game/tutorial/sequences/tutorial_tactical_drill_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialTacticalDrillSequence::~TutorialTacticalDrillSequence() = default;

bool TutorialTacticalDrillSequence::CanStartSequence() const {
    return !IsTutorialStarted && PlayerProgressionHelper::IsGameModeUnlocked(GameModeEnum::TacticalDrill) &&
           TutorialHelper::IsEnterOperationState<OperationSelectionState>();
}

Routine TutorialTacticalDrillSequence::DoSetupTutorialSequenceRoutine(
    Shared<TutorialData> tutorialData, std::vector<Shared<TutorialDialogData>> tutorialDialogList,
    Callback<bool> callback) {
    IsTutorialStarted = true;
    mainVisualizer = MakeOwned<TutorialSquadVisualizer>();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    co_await WaitUntil([this] { return mainVisualizer->CurrentState() == TutorialPageState::Loaded; });
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
    SetupEventModules();
    SubscribeVisualizer();
    cameraCanvasVisualizer->SetTacticalDrillChapterButtonData(CHAPTER_ID);
    co_await BaseTutorialMainMenuSequence::DoSetupTutorialSequenceRoutine(
        std::move(tutorialData), std::move(tutorialDialogList), std::move(callback));
}

void TutorialTacticalDrillSequence::StartTutorialSequence(Callback<> onTutorialCompleted) {
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(true);
    BaseTutorialMainMenuSequence::StartTutorialSequence(std::move(onTutorialCompleted));
}

Routine TutorialTacticalDrillSequence::DoTutorialSequenceRoutine(Callback<> onTutorialCompleted) {
    co_await DoTutorialEnterOperation();
    co_await DoTutorialEnterTacticalDrillActSelection();
    // A failed checkpoint is logged and the tutorial stays undone; the completion is counted either way.
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteTacticalDrill();
    co_await BaseTutorialMainMenuSequence::DoTutorialSequenceRoutine(std::move(onTutorialCompleted));
}

void TutorialTacticalDrillSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialTacticalDrillSequence::DoTutorialEnterOperation() {
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitOperationScrollContentSnapped(GameModeEnum::TacticalDrill,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());

    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveTacticalDrillButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isTacticalDrillButtonClicked; });
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveTacticalDrillButton(false);
    SetHeaderBarDimmed(false);
    co_await WaitUntil([this] { return isChapterSelectionShown; });

    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveTacticalDrillChapterButton(true);
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isChapterButtonClicked; });
    RaiseEventSetContinueButtonActiveStatus(true);
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveTacticalDrillChapterButton(false);
    SetHeaderBarDimmed(false);
}

// Too few tickets still show the enter copy: its tap opens the act selection's ticket refill instead of the squad.
Routine TutorialTacticalDrillSequence::DoTutorialEnterTacticalDrillActSelection() {
    co_await WaitUntil([this] { return isActSelectionShown; });
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    mainVisualizer->SetupEnterActButton(GetCurrentTacticalDrillActCurrencyRequire(), GameModeEnum::TacticalDrill);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetEnterActButton(true);
    co_await WaitUntil([this] { return isEnterAct; });
    mainVisualizer->SetEnterActButton(false);
    cameraCanvasVisualizer->HideBlackOverlay();
    RaiseEventSetContinueButtonActiveStatus(false);
    SetHeaderBarDimmed(false);
    CloseAllDialog();
}

void TutorialTacticalDrillSequence::SetupEventModules() {
    BaseTutorialMainMenuSequence::SetupEventModules();
    tacticalDrillEventModule = GetEventServiceModule(Keys::TacticalDrill::MODULE);
    if (!tacticalDrillEventModule)
        return;
    tacticalDrillEventModule->AddListener(Keys::TacticalDrill::CHAPTER_SELECTION_SHOWED, this,
                                          [this](const std::any&) { isChapterSelectionShown = true; });
    tacticalDrillEventModule->AddListener(Keys::TacticalDrill::ACT_SELECTION_SHOWED, this,
                                          [this](const std::any&) { isActSelectionShown = true; });
}

void TutorialTacticalDrillSequence::CleanupEventModules() {
    if (tacticalDrillEventModule)
        for (const std::string_view key :
             {Keys::TacticalDrill::CHAPTER_SELECTION_SHOWED, Keys::TacticalDrill::ACT_SELECTION_SHOWED})
            tacticalDrillEventModule->RemoveListener(key, this);
    tacticalDrillEventModule = nullptr;
    BaseTutorialMainMenuSequence::CleanupEventModules();
}

void TutorialTacticalDrillSequence::SubscribeVisualizer() {
    visualizerSubscriptions.Add(mainVisualizer->EventEnterActButtonClicked, this, [this] {
        isEnterAct = true;
        RaiseEventModule(tacticalDrillEventModule, Keys::TacticalDrill::ENTER_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(cameraCanvasVisualizer->EventTacticalDrillButtonClicked, this, [this] {
        isTacticalDrillButtonClicked = true;
        RaiseOperationEventModule(Keys::Operation::TUTORIAL_TACTICAL_DRILL_MODE_BUTTON_CLICKED);
    });
    visualizerSubscriptions.Add(
        cameraCanvasVisualizer->EventTacticalDrillChapterButtonClicked, this, [this](const std::string& chapterId) {
            isChapterButtonClicked = true;
            RaiseEventModule(tacticalDrillEventModule, Keys::TacticalDrill::CHAPTER_CLICKED, chapterId);
        });
}

void TutorialTacticalDrillSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialTacticalDrillSequence::Cleanup() {
    isTacticalDrillButtonClicked = false;
    isChapterSelectionShown = false;
    isChapterButtonClicked = false;
    isActSelectionShown = false;
    isEnterAct = false;
    UnsubscribeVisualizer();
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    BaseTutorialMainMenuSequence::Cleanup();
}

} // namespace pellinor
