/*
 * Runs a coroutine lesson on the blitz screen with a visualizer that holds copies of the blitz
 * controls. It first shows the player's standing on the score copy, then waits for a tap on the
 * intensity copy, and last frames the intensity area for a closing line. The visualizer's click
 * event reaches the script through isIntensityButtonClicked, which the routine polls, and is
 * forwarded to the blitz event module. The overlay has to be loaded before it is subscribed to,
 * filled or shown, and Cleanup resets the flag and releases the overlay so that another run starts
 * from nothing.
 */
#include "game/tutorial/sequences/tutorial_blitz_intensity_sequence.h"

#include "game/backend/models/blitz_models.h"
#include "game/foundation/events/game_event_service.h"
#include "game/modes/blitz/states/operation_blitz_state.h"
#include "game/operation/player_progression_helper.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_blitz_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

// Defaulted here and not in the header, because the header only forward-declares the visualizer
// that the class owns, and destroying it needs the full type.
TutorialBlitzIntensitySequence::~TutorialBlitzIntensitySequence() = default;

bool TutorialBlitzIntensitySequence::CanStartSequence() const {
    return PlayerProgressionHelper::IsAnyBlitzIntensityUnlocked() &&
           TutorialHelper::IsEnterOperationState<OperationBlitzState>();
}

Routine TutorialBlitzIntensitySequence::DoLoadOverlaysRoutine() {
    blitzVisualizer = MakeOwned<TutorialBlitzVisualizer>();
    blitzVisualizer->Init();
    blitzVisualizer->Load();
    // A failed load ends the wait as well, or the lesson would hang here; IsOverlayLoadFailed then
    // tells the two outcomes apart.
    co_await WaitUntil([this] {
        return blitzVisualizer->CurrentState() == TutorialPageState::Loaded || blitzVisualizer->IsLoadFailed();
    });
}

bool TutorialBlitzIntensitySequence::IsOverlayLoadFailed() const {
    return blitzVisualizer->IsLoadFailed();
}

void TutorialBlitzIntensitySequence::OnOverlaysReady() {
    SubscribeVisualizer();
}

Routine TutorialBlitzIntensitySequence::DoLessonRoutine() {
    co_await DoTutorialEnterBlitz();
    co_await DoTutorialEnterBlitzIntensity();
}

Routine TutorialBlitzIntensitySequence::DoTutorialEnterBlitz() {
    // The lesson starts with the continue button off, so it is turned on before the first line
    // that needs it.
    RaiseEventSetContinueButtonActiveStatus(true);
    // Back from a blitz run the screen shows before the lobby has finished loading, and with it the standing that
    // the copy shows; both are awaited.
    co_await WaitUntil([] {
        return TutorialHelper::IsBlitzMainPanelShown() &&
               TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationBlitzState().has_value();
    });

    const Shared<BlitzModel> blitz = TutorialHelper::TryGetPlayerBlitzModel();
    if (!blitz)
        LogError("DoSetupTutorialSequenceRoutine: Fail to get player blitz model.");
    const std::optional<TutorialHelper::BlitzScoreInfo> score =
        TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationBlitzState();
    if (!score)
        LogError("DoSetupTutorialSequenceRoutine: Fail to get player blitz score info.");
    // Each source falls back on its own: with a model but no score info, the panel gets the real
    // campaign id and daily score next to rank 0 and total 0. A gap is logged and does not stop
    // the lesson.
    blitzVisualizer->SetScoreInfoPanel(blitz ? blitz->ActiveCampaignId : std::string(), score ? score->BlitzRank : 0,
                                       blitz ? blitz->HighestDailyScore : 0, score ? score->BlitzScore : 0);
    // The first line speaks of the standing and the rooms, and keeps out of their way: with no free band beside
    // them it shrinks into the one below them.
    RaiseEventKeepDialogClearOf(TutorialHelper::BlitzStandingAndRoomAreas());
    RaiseEventSetDialogActiveStatus(true);
    co_await WaitDialog();
    // The empty list lifts the restriction again, so that it does not carry over to the line
    // beside the score copy.
    RaiseEventKeepDialogClearOf({});
    co_await WaitSeconds(STEP_DELAY);

    RaiseEventSetBlackOverlayActiveStatus(true);
    blitzVisualizer->SetActiveScoreInfoPanel(true);
    co_await WaitDialog();
    blitzVisualizer->SetActiveScoreInfoPanel(false);
}

Routine TutorialBlitzIntensitySequence::DoTutorialEnterBlitzIntensity() {
    // The line is shown and left up: the tap on the copy moves the script on whether or not it has been read.
    blitzVisualizer->SetIntensityLocked(TutorialHelper::IsBlitzIntensityLocked().value_or(false));
    blitzVisualizer->SetActiveIntensityButton(true);
    // Raised directly instead of through WaitDialog, since the tap and not the end of the line
    // moves the script on. The bounds check keeps at() from throwing: with three lines and index 3
    // nothing is shown, and the wait for the tap still works.
    if (CurrentDialogIndex < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList.at(CurrentDialogIndex),
                             Bind(this, [this] { IsCurrentDialogFinished = true; }));
    co_await WaitUntil([this] { return isIntensityButtonClicked; });

    RaiseEventSetBlackOverlayActiveStatus(false);
    // A line raised by hand is also counted by hand: if index 2 was shown, the lines after the tap
    // go on from 3.
    CurrentDialogIndex++;
    blitzVisualizer->SetActiveIntensityButton(false);
    RaiseEventSetDialogActiveStatus(false);
    co_await WaitSeconds(STEP_DELAY);

    // The frame is optional: without an area the error is logged and the closing lines still play.
    if (RectTransform* area = blitzVisualizer->GetIntensityHighlightArea())
        ShowSquareHighlightFromRectTransform(*area, blitzVisualizer->GetCanvasScale());
    else
        LogError("DoTutorialEnterBlitzIntensity: can't frame the intensity due to missing highlight area");
    RaiseEventSetDialogActiveStatus(true);
    co_await WaitDialog();
    // The frame comes down between the two closing lines, so the second one stands without it.
    HideSquareHighlightUI();
    co_await WaitDialog();
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialBlitzIntensitySequence::OnIntensityButtonClicked() {
    // One tap does two jobs: the flag releases the wait in DoTutorialEnterBlitzIntensity, and the
    // event lets the blitz screen react as if its own button had been pressed.
    isIntensityButtonClicked = true;
    RaiseEventModule(blitzEventModule, Keys::Blitz::INTENSITY_BUTTON_CLICKED);
}

void TutorialBlitzIntensitySequence::SubscribeVisualizer() {
    // Clearing first keeps a repeated call from subscribing the handler twice.
    UnsubscribeVisualizer();
    if (blitzVisualizer)
        visualizerSubscriptions.Add(blitzVisualizer->EventIntensityButtonClicked, this,
                                    &TutorialBlitzIntensitySequence::OnIntensityButtonClicked);
}

void TutorialBlitzIntensitySequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialBlitzIntensitySequence::SetupEventModules() {
    BaseTutorialOverlayLessonSequence::SetupEventModules();
    blitzEventModule = GetEventServiceModule(Keys::Blitz::MODULE);
}

void TutorialBlitzIntensitySequence::CleanupEventModules() {
    blitzEventModule = nullptr;
    BaseTutorialOverlayLessonSequence::CleanupEventModules();
}

void TutorialBlitzIntensitySequence::Cleanup() {
    isIntensityButtonClicked = false;
    // The subscription goes before the visualizer it listens to is disposed. The null check below
    // lets Cleanup run when the overlay was never created or is already gone.
    UnsubscribeVisualizer();
    if (blitzVisualizer)
        blitzVisualizer->Dispose();
    blitzVisualizer = nullptr;
    BaseTutorialOverlayLessonSequence::Cleanup();
}

} // namespace pellinor
