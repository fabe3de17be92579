/*
 * Leads the player from the operation selection into blitz and on to a room's squad screen, in
 * three coroutine stages run in order. Three visualizers supply tappable copies of the real
 * controls. Each tap handler sets a clicked flag, clears the matching shown flag and raises the
 * event that opens the real screen; that screen's own event then sets the shown flag, and the
 * script polls both. Overlays must be loaded before they are subscribed to and filled, and Cleanup
 * has to reset the flags, as a stale one would let a later run skip a wait.
 */
#include "game/tutorial/sequences/tutorial_blitz_sequence.h"

#include "game/app/game_controller.h"
#include "game/backend/models/blitz_models.h"
#include "game/foundation/events/game_event_service.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_blitz_squad_visualizer.h"
#include "game/tutorial/ui/tutorial_blitz_visualizer.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

// Defaulted here because the header only forward-declares the three visualizers that the class
// owns, and destroying them needs their full types.
TutorialBlitzSequence::~TutorialBlitzSequence() = default;

// Between seasons the blitz card only says so and opens nothing, so the lesson would stop at its card with its
// line left over the board: it waits for a running season.
bool TutorialBlitzSequence::CanStartSequence() const {
    return !IsTutorialStarted && PlayerProgressionHelper::IsGameModeUnlocked(GameModeEnum::Blitz) &&
           IsBlitzSeasonRunning() && TutorialHelper::IsEnterOperationState<OperationSelectionState>();
}

bool TutorialBlitzSequence::IsBlitzSeasonRunning() const {
    // A missing game controller or blitz manager counts as no running season, so the lesson does
    // not start.
    const BlitzManager* blitz = GameController ? GameController->GetBlitzManager().Get() : nullptr;
    return blitz && blitz->HasActiveCampaign();
}

Routine TutorialBlitzSequence::DoLoadOverlaysRoutine() {
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    blitzVisualizer = MakeOwned<TutorialBlitzVisualizer>();
    blitzVisualizer->Init();
    squadVisualizer = MakeOwned<TutorialBlitzSquadVisualizer>();
    // All three loads are started before the single wait below, rather than each being awaited in
    // turn.
    cameraCanvasVisualizer->Load();
    blitzVisualizer->Load();
    squadVisualizer->Load();
    co_await WaitUntil([this] {
        return (cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded &&
                blitzVisualizer->CurrentState() == TutorialPageState::Loaded &&
                squadVisualizer->CurrentState() == TutorialPageState::Loaded) ||
               blitzVisualizer->IsLoadFailed() || squadVisualizer->IsLoadFailed();
    });
}

bool TutorialBlitzSequence::IsOverlayLoadFailed() const {
    // One failed overlay fails the whole set, since the later stages use all three without
    // checking them again.
    return cameraCanvasVisualizer->IsLoadFailed() || blitzVisualizer->IsLoadFailed() || squadVisualizer->IsLoadFailed();
}

void TutorialBlitzSequence::OnOverlaysReady() {
    SubscribeVisualizer();
    FillBlitzCopies();
}

// The copies show what the player's record and the operation selection hold now, before blitz is opened.
void TutorialBlitzSequence::FillBlitzCopies() {
    // A missing model or score is logged and replaced by an empty campaign id or zeros, so the
    // copies are filled in any case. The rank and total set here may be early values;
    // FillScoreCopy writes them again later.
    const Shared<BlitzModel> blitz = TutorialHelper::TryGetPlayerBlitzModel();
    if (!blitz)
        LogError("DoSetupTutorialSequenceRoutine: Fail to get player blitz model.");
    const std::optional<TutorialHelper::BlitzScoreInfo> score =
        TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationSelectionState();
    if (!score)
        LogError("DoSetupTutorialSequenceRoutine: Fail to get player blitz score info.");
    const std::string campaignId = blitz ? blitz->ActiveCampaignId : std::string();
    DifficultyEnum difficulty = blitz ? DifficultyEnum::FromString(blitz->SelectedDifficulty) : DifficultyEnum();
    // Covers two cases: no model at all, and a stored difficulty that parses to an unset value.
    // Both end up as Easy.
    if (!difficulty)
        difficulty = DEFAULT_SELECTED_DIFFICULTY;
    blitzVisualizer->SetStageInfoPanel(campaignId, difficulty, TutorialHelper::GetBlitzSquadInfos());
    blitzVisualizer->SetScoreInfoPanel(campaignId, score ? score->BlitzRank : 0, blitz ? blitz->HighestDailyScore : 0,
                                       score ? score->BlitzScore : 0);
}

// The operation selection asks for the blitz rank as it opens, and the lesson's pages can be ready before the answer:
// the score copy is filled again from what the selection holds once its cards are up, which wait for that answer, so
// that it shows the rank and total of the panel it covers and not the selection's zeros.
void TutorialBlitzSequence::FillScoreCopy(const std::string& campaignId, int dailyScore) {
    // Without score info the copy keeps what FillBlitzCopies wrote. The daily score is passed in
    // because it comes from the blitz model, while rank and total come from the selection state.
    if (const std::optional<TutorialHelper::BlitzScoreInfo> score =
            TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationSelectionState())
        blitzVisualizer->SetScoreInfoPanel(campaignId, score->BlitzRank, dailyScore, score->BlitzScore);
}

Routine TutorialBlitzSequence::DoLessonRoutine() {
    // The order is fixed: the first two stages end on the tap that opens the next screen, and the
    // stage after each begins by waiting for that screen to be shown.
    co_await DoTutorialEnterOperation();
    co_await DoTutorialEnterBlitz();
    co_await DoTutorialEnterBlitzSquad();
}

void TutorialBlitzSequence::OnLessonCompleted() {
    // Without an analytics handler the report is skipped.
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteBlitz();
}

void TutorialBlitzSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine TutorialBlitzSequence::DoTutorialEnterOperation() {
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    // Runs after the wait on purpose, as the selection may not hold the rank before its cards are
    // up. Without a model the refill is skipped and the earlier values stay.
    if (const Shared<BlitzModel> blitz = TutorialHelper::TryGetPlayerBlitzModel())
        FillScoreCopy(blitz->ActiveCampaignId, blitz->HighestDailyScore);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    // The lines speak of blitz's card: the board is at its page first, and the card's copy shows under the tap that
    // goes on, so that the lines keep clear of it.
    co_await WaitOperationScrollContentSnapped(GameModeEnum::Blitz,
                                               TutorialCameraCanvasVisualizer::GetUIConfiguration());
    cameraCanvasVisualizer->SetActiveBlitzButton(true);
    co_await WaitDialog();
    co_await WaitDialog();

    RaiseEventSetContinueButtonActiveStatus(false);
    // This overlay belongs to the camera canvas visualizer and is separate from the one switched
    // off above, so it has to be hidden through the same visualizer after the tap.
    cameraCanvasVisualizer->ShowBlackOverlay();
    // The last line stays while the copy waits, clear of it.
    RaiseEventKeepDialogClearOf(cameraCanvasVisualizer->ShownCopies());
    SetHeaderBarDimmed(true);
    // The flag is not cleared before this wait, so a tap on the copy since it came up also counts.
    co_await WaitUntil([this] { return isBlitzButtonClicked; });
    RaiseEventKeepDialogClearOf({});
    cameraCanvasVisualizer->HideBlackOverlay();
    cameraCanvasVisualizer->SetActiveBlitzButton(false);
    SetHeaderBarDimmed(false);
}

Routine TutorialBlitzSequence::DoTutorialEnterBlitz() {
    // Off season the press only shows a notice; the script waits here until blitz is opened or a restart.
    co_await WaitUntil([this] { return isBlitzPanelShown; });
    // The continue button was off while the card waited for its tap; the next three lines need it
    // again.
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    SetHeaderBarDimmed(true);
    blitzVisualizer->SetActiveRoomInfoPanels(true);
    // The area to keep clear changes together with the copy on show: the rooms for this line, then
    // the score panel for the next.
    RaiseEventKeepDialogClearOf(blitzVisualizer->RoomInfoAreas());
    co_await WaitDialog();
    blitzVisualizer->SetActiveRoomInfoPanels(false);
    blitzVisualizer->SetActiveScoreInfoPanel(true);
    RaiseEventKeepDialogClearOf(blitzVisualizer->ScoreInfoAreas());
    co_await WaitDialog();
    blitzVisualizer->SetActiveScoreInfoPanel(false);
    // No copy is up during this line, but it already keeps clear of the rooms. Their copies and
    // squad buttons appear next while the line is still standing, and the restriction is lifted
    // only after the squad tap.
    RaiseEventKeepDialogClearOf(blitzVisualizer->RoomInfoAreas());
    co_await WaitDialog();

    // The last line stays while the rooms' squad buttons wait for a tap.
    RaiseEventSetContinueButtonActiveStatus(false);
    blitzVisualizer->SetActiveRoomInfoPanels(true);
    blitzVisualizer->SetActiveSquadButtons(true);
    // Showing the squad buttons and letting them take taps are separate switches; both are set
    // here and both are undone after the tap.
    blitzVisualizer->SetInteractableSquadButtons(true);
    co_await WaitUntil([this] { return isSquadButtonClicked; });
    RaiseEventKeepDialogClearOf({});
    blitzVisualizer->SetActiveSquadButtons(false);
    blitzVisualizer->SetActiveRoomInfoPanels(false);
    blitzVisualizer->SetInteractableSquadButtons(false);
}

Routine TutorialBlitzSequence::DoTutorialEnterBlitzSquad() {
    // Waits for the real squad screen, which opens in answer to the event that
    // OnSquadButtonClicked raises.
    co_await WaitUntil([this] { return isSquadPanelShown; });
    RaiseEventSetContinueButtonActiveStatus(true);
    // Carries over the room tapped on the previous screen: a tap with index 1 selects 1 on the
    // copies here. The copies stay for one line and are gone for the next.
    squadVisualizer->SetSelectedSquadButtons(selectedSquadIndex);
    squadVisualizer->SetActiveSquadButtons(true);
    co_await WaitDialog();
    squadVisualizer->SetActiveSquadButtons(false);
    co_await WaitDialog();

    RaiseEventSetContinueButtonActiveStatus(false);
    // With the continue button off, the tap on this copy is the only thing the script waits for.
    squadVisualizer->SetActivePactMemberButton(true);
    squadVisualizer->SetInteractablePactMemberButton(true);
    co_await WaitUntil([this] { return isPactMemberButtonClicked; });
    squadVisualizer->SetActivePactMemberButton(false);
    squadVisualizer->SetInteractablePactMemberButton(false);
    // The tap only asks for the real list, so the copy is filled and shown once that list has
    // reported itself.
    co_await WaitUntil([this] { return isPactMemberPanelShown; });

    const std::optional<std::vector<Shared<BaseFriendModel>>> friends = TutorialHelper::TryGetFriendPactMemberModels();
    if (!friends)
        LogError("DoTutorialEnterBlitzSquad: Fail to get pact member friend models.");
    // Missing friend data is logged and treated as an empty list, so the lesson goes on. A list
    // that is present but empty gives the same panel without the error.
    squadVisualizer->SetPactMemberPanel(friends.value_or(std::vector<Shared<BaseFriendModel>>()));
    RaiseEventSetContinueButtonActiveStatus(true);
    squadVisualizer->SetActivePactMemberButton(false);
    squadVisualizer->SetActivePactMemberPanel(true);
    // The line speaks of the lenders' list, and leaves the chosen cadet's card beside it in sight as well.
    RaiseEventKeepDialogClearOf({squadVisualizer->PactMemberCard()});
    co_await WaitDialog();
    // Lifted together with the panel, so the closing line is placed without regard to the card.
    RaiseEventKeepDialogClearOf({});
    squadVisualizer->SetActivePactMemberPanel(false);
    co_await WaitDialog();
    RaiseEventSetDialogActiveStatus(false);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

void TutorialBlitzSequence::OnBlitzButtonClicked() {
    isBlitzButtonClicked = true;
    // A screen's showing counts from the tap that opens it on, not from one before it.
    isBlitzPanelShown = false;
    // Raised last, after the shown flag is cleared. If the panel were shown while the event was
    // still being handled, clearing the flag afterwards would wipe that out and
    // DoTutorialEnterBlitz would wait on.
    RaiseOperationEventModule(Keys::Operation::TUTORIAL_BLITZ_MODE_BUTTON_CLICKED);
}

void TutorialBlitzSequence::OnSquadButtonClicked(int index) {
    // Kept for the squad stage, and sent along with the event below so that the real screen gets
    // the same index as the copy.
    selectedSquadIndex = index;
    isSquadButtonClicked = true;
    isSquadPanelShown = false;
    RaiseEventModule(blitzEventModule, Keys::Blitz::SQUAD_BUTTON_CLICKED, index);
}

void TutorialBlitzSequence::OnPactMemberButtonClicked() {
    isPactMemberButtonClicked = true;
    // Cleared before the event, in the same order as in OnBlitzButtonClicked and for the same
    // reason.
    isPactMemberPanelShown = false;
    RaiseEventModule(squadEventModule, Keys::Squad::PACT_MEMBER_BUTTON_CLICKED);
}

void TutorialBlitzSequence::OnBlitzPanelShown(const std::any&) {
    // The payload is ignored. This may fire for a showing that the lesson did not cause, which is
    // why the tap handler clears the flag first.
    isBlitzPanelShown = true;
}

void TutorialBlitzSequence::OnSquadPanelShown(const std::any&) {
    isSquadPanelShown = true;
}

void TutorialBlitzSequence::OnPactMemberPanelShown(const std::any&) {
    isPactMemberPanelShown = true;
}

void TutorialBlitzSequence::SubscribeVisualizer() {
    // Clearing first keeps a repeated call from leaving a handler subscribed twice.
    UnsubscribeVisualizer();
    if (cameraCanvasVisualizer)
        visualizerSubscriptions.Add(cameraCanvasVisualizer->EventBlitzButtonClicked, this,
                                    &TutorialBlitzSequence::OnBlitzButtonClicked);
    if (blitzVisualizer)
        visualizerSubscriptions.Add(blitzVisualizer->EventSquadButtonClicked, this,
                                    &TutorialBlitzSequence::OnSquadButtonClicked);
    if (squadVisualizer)
        visualizerSubscriptions.Add(squadVisualizer->EventPactMemberButtonClicked, this,
                                    &TutorialBlitzSequence::OnPactMemberButtonClicked);
}

void TutorialBlitzSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void TutorialBlitzSequence::SetupEventModules() {
    BaseTutorialOverlayLessonSequence::SetupEventModules();
    blitzEventModule = GetEventServiceModule(Keys::Blitz::MODULE);
    squadEventModule = GetEventServiceModule(Keys::Squad::MODULE);
    // Either module may be absent, so each is checked by itself. Without its listeners the
    // matching shown flag is never set, and the stage that waits on it does not go on.
    if (blitzEventModule)
        blitzEventModule->AddListener(Keys::Blitz::BLITZ_PANEL_SHOWED, this, &TutorialBlitzSequence::OnBlitzPanelShown);
    if (squadEventModule) {
        squadEventModule->AddListener(Keys::Squad::DISPLAY_PANEL_SHOWED, this,
                                      &TutorialBlitzSequence::OnSquadPanelShown);
        squadEventModule->AddListener(Keys::Squad::PACT_MEMBER_PANEL_SHOWED, this,
                                      &TutorialBlitzSequence::OnPactMemberPanelShown);
    }
}

void TutorialBlitzSequence::CleanupEventModules() {
    // Listeners are removed while the references still point at their modules, and the references
    // are dropped after that. The keys have to match those added in SetupEventModules; a key added
    // there needs its removal here.
    if (blitzEventModule)
        blitzEventModule->RemoveListener(Keys::Blitz::BLITZ_PANEL_SHOWED, this);
    if (squadEventModule)
        for (const std::string_view key : {Keys::Squad::DISPLAY_PANEL_SHOWED, Keys::Squad::PACT_MEMBER_PANEL_SHOWED})
            squadEventModule->RemoveListener(key, this);
    blitzEventModule = nullptr;
    squadEventModule = nullptr;
    BaseTutorialOverlayLessonSequence::CleanupEventModules();
}

void TutorialBlitzSequence::Cleanup() {
    // Comes before the visualizers are disposed, so that no handler stays bound to one that is
    // gone.
    UnsubscribeVisualizer();
    selectedSquadIndex = 0;
    // A flag left set would end its wait at once in the next run: with isBlitzButtonClicked still
    // true, the first stage would move on without a tap.
    isBlitzButtonClicked = false;
    isBlitzPanelShown = false;
    isSquadButtonClicked = false;
    isSquadPanelShown = false;
    isPactMemberButtonClicked = false;
    isPactMemberPanelShown = false;
    // Each visualizer is checked by itself, so Cleanup also works when none was created or when it
    // runs a second time.
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    if (blitzVisualizer)
        blitzVisualizer->Dispose();
    blitzVisualizer = nullptr;
    if (squadVisualizer)
        squadVisualizer->Dispose();
    squadVisualizer = nullptr;
    BaseTutorialOverlayLessonSequence::Cleanup();
}

} // namespace pellinor
