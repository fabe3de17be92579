/*
 * Runs the lesson that points at the story cards on the operation selection. The overlay hooks
 * create and load one canvas visualizer and give it the main story's current chapter. The lesson
 * then alternates between waiting for a line and changing which card copy is shown. That
 * visualizer is the state shared by the hooks. DoLoadOverlaysRoutine has to come first, because
 * the others use the visualizer without a null check, except for Cleanup, which accepts its
 * absence.
 */
#include "game/tutorial/sequences/tutorial_side_story_sequence.h"

#include "game/data/conditions/game_condition_helper.h"
#include "game/data/records/act_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

// Defined here, where the visualizer's type is complete; the header only forward-declares it.
TutorialSideStorySequence::~TutorialSideStorySequence() = default;

bool TutorialSideStorySequence::CanStartSequence() const {
    // The started flag is tested first, so a sequence already marked as started skips the
    // condition lookup.
    return !IsTutorialStarted && GameConditionHelper::IsPassGameCondition(TutorialId()) &&
           TutorialHelper::IsEnterOperationState<OperationSelectionState>();
}

Routine TutorialSideStorySequence::DoLoadOverlaysRoutine() {
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    // The wait looks only at the Loaded state; failure is reported separately through
    // IsOverlayLoadFailed.
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
}

bool TutorialSideStorySequence::IsOverlayLoadFailed() const {
    return cameraCanvasVisualizer->IsLoadFailed();
}

void TutorialSideStorySequence::OnOverlaysReady() {
    // The chapter pointer can be null, and then the story copy simply gets no data.
    const StoryModeInfo story = PlayerProgressionHelper::GetStoryModeInfo(StoryTypeEnum::MainStory);
    if (story.CurrentChapterData)
        cameraCanvasVisualizer->SetStoryButtonData(story.HasNewAvailableAct, *story.CurrentChapterData);
}

Routine TutorialSideStorySequence::DoLessonRoutine() {
    co_await DoTutorialEnterOperation();
}

void TutorialSideStorySequence::OnLessonCompleted() {
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteSideStory();
}

void TutorialSideStorySequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialSideStorySequence::DoTutorialEnterOperation() {
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    co_await WaitDialog();
    // The board has to stand on the story entries before the copies appear over them.
    co_await WaitOperationScrollContentSnapped(StoryTypeEnum::SideStory,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());

    cameraCanvasVisualizer->ShowBlackOverlay();
    cameraCanvasVisualizer->SetActiveStoryButton(true);
    SetHeaderBarDimmed(true);
    // ShownCopies is read after the copy is switched on, and again after the swap below, so that
    // the dialog avoids the copy now on display.
    RaiseEventKeepDialogClearOf(cameraCanvasVisualizer->ShownCopies());
    co_await WaitDialog();
    cameraCanvasVisualizer->SetActiveStoryButton(false);
    cameraCanvasVisualizer->SetActiveSideStoryButton(true);
    RaiseEventKeepDialogClearOf(cameraCanvasVisualizer->ShownCopies());
    co_await WaitDialog();
    // The empty list lifts the restriction before the last line, which has no copy beside it.
    RaiseEventKeepDialogClearOf({});
    cameraCanvasVisualizer->SetActiveSideStoryButton(false);
    cameraCanvasVisualizer->HideBlackOverlay();
    SetHeaderBarDimmed(false);
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialSideStorySequence::Cleanup() {
    // Cleanup can meet a null visualizer, before loading or on a second call.
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    BaseTutorialOverlayLessonSequence::Cleanup();
}

} // namespace pellinor
