/*
 * Runs a lesson in two parts, from the operation selection through a mode card and a chapter card
 * to the enter button of an act. The script polls flags: a click handler sets its own flag and
 * raises the mode's event, and a listener on the mode's module sets the flag that a page has been
 * shown, which releases the next wait. The overlays are loaded before their copies are subscribed
 * and filled. Cleanup clears the flags, the subscriptions and both visualizers, so that another
 * run starts afresh.
 */
#include "game/tutorial/sequences/base_tutorial_assault_mode_sequence.h"

#include "game/foundation/events/game_event_service.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_camera_canvas_visualizer.h"
#include "game/tutorial/ui/tutorial_squad_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

BaseTutorialAssaultModeSequence::BaseTutorialAssaultModeSequence(pellinor::GameController& gameController,
                                                                 const TutorialAssaultModeKeys& keys)
    : BaseTutorialOverlayLessonSequence(gameController), keys(keys) {}

BaseTutorialAssaultModeSequence::~BaseTutorialAssaultModeSequence() = default;

bool BaseTutorialAssaultModeSequence::CanStartSequence() const {
    return !IsTutorialStarted && PlayerProgressionHelper::IsGameModeUnlocked(keys.GameMode) &&
           TutorialHelper::IsEnterOperationState<OperationSelectionState>();
}

Routine BaseTutorialAssaultModeSequence::DoLoadOverlaysRoutine() {
    mainVisualizer = MakeOwned<TutorialSquadVisualizer>();
    cameraCanvasVisualizer = MakeOwned<TutorialCameraCanvasVisualizer>();
    cameraCanvasVisualizer->Load();
    // Ends on failure as well as on success, since a page that failed to load would otherwise hold
    // the set-up here.
    co_await WaitUntil([this] {
        return mainVisualizer->CurrentState() == TutorialPageState::Loaded || mainVisualizer->IsLoadFailed();
    });
    if (mainVisualizer->IsLoadFailed())
        co_return;
    co_await WaitUntil(
        [this] { return cameraCanvasVisualizer->CurrentState() == TutorialCameraCanvasVisualizer::State::Loaded; });
}

bool BaseTutorialAssaultModeSequence::IsOverlayLoadFailed() const {
    // Dereferences both visualizers, so it may be asked only after DoLoadOverlaysRoutine has made
    // them and before Cleanup drops them.
    return mainVisualizer->IsLoadFailed() || cameraCanvasVisualizer->IsLoadFailed();
}

void BaseTutorialAssaultModeSequence::OnOverlaysReady() {
    SubscribeVisualizer();
    SetChapterButtonData();
}

Routine BaseTutorialAssaultModeSequence::DoLessonRoutine() {
    co_await DoTutorialEnterOperation();
    co_await DoTutorialEnterActSelection();
}

void BaseTutorialAssaultModeSequence::SetHeaderBarDimmed(bool isDimmed) const {
    RaiseLobbySetHeaderBarCanvasGroupAlpha(isDimmed ? BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA
                                                    : FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

Routine BaseTutorialAssaultModeSequence::DoTutorialEnterOperation() {
    co_await WaitUntil([] { return TutorialHelper::IsOperationSelectionMainPanelShowed(); });
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    SetHeaderBarDimmed(false);
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventSetContinueButtonActiveStatus(true);
    // The lines speak of the mode's card: the board is at its page first, and the card's copy shows under the tap that
    // goes on, so that the lines keep clear of it.
    co_await WaitOperationScrollContentSnapped(keys.GameMode, TutorialCameraCanvasVisualizer::GetUIConfiguration());
    SetActiveModeButton(true);
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitDialog();

    // From here the tap on the card's copy moves the script on, not the continue button.
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    // The last line stays while the copy waits, clear of it.
    RaiseEventKeepDialogClearOf(cameraCanvasVisualizer->ShownCopies());
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isModeButtonClicked; });
    // An empty list drops the areas of this step only; RaiseEventKeepDialogClearOf still appends
    // those of StandingDialogClearAreas.
    RaiseEventKeepDialogClearOf({});
    cameraCanvasVisualizer->HideBlackOverlay();
    SetActiveModeButton(false);
    SetHeaderBarDimmed(false);
    // OnModeButtonClicked cleared this flag, so the wait ends only on a showing that follows the
    // tap.
    co_await WaitUntil([this] { return isChapterSelectionShown; });

    RaiseEventSetContinueButtonActiveStatus(true);
    // The line names the chapter, and leaves the name on its card in sight before the card's copy comes over it.
    RaiseEventKeepDialogClearOf({ShownChapterName()});
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    SetActiveChapterButton(true);
    // Asked for after the chapter copy is switched on, so that the list can include it.
    RaiseEventKeepDialogClearOf(cameraCanvasVisualizer->ShownCopies());
    SetHeaderBarDimmed(true);
    co_await WaitUntil([this] { return isChapterButtonClicked; });
    RaiseEventKeepDialogClearOf({});
    RaiseEventSetContinueButtonActiveStatus(true);
    cameraCanvasVisualizer->HideBlackOverlay();
    SetActiveChapterButton(false);
    SetHeaderBarDimmed(false);
}

Routine BaseTutorialAssaultModeSequence::DoTutorialEnterActSelection() {
    co_await WaitUntil([this] { return isActSelectionShown; });
    RaiseEventSetContinueButtonActiveStatus(false);
    const int cost = GetCurrentActCurrencyRequire();
    // Leaving here needs no undoing of the overlay or the header bar: DoTutorialEnterOperation has
    // already hidden the one and restored the other.
    if (!CanAffordAct(cost))
        co_return;
    RaiseEventSetContinueButtonActiveStatus(true);
    // The line asks for an act of the page's row, which it leaves in sight while it stays, with what the act asks
    // and pays.
    const Ref<UIGenericActSelection> acts = FindComponent<UIGenericActSelection>();
    const Ref<UIGenericActInfo> info = FindComponent<UIGenericActInfo>();
    // Either part may be missing from the page; its entry in the list is then null.
    const Ref<SceneObject> actRow = acts ? acts->GetSceneObject() : nullptr;
    const Ref<SceneObject> actInfo = info ? info->GetSceneObject() : nullptr;
    RaiseEventKeepDialogClearOf({ShownActPageHeader(), actRow, actInfo});
    co_await WaitDialog();
    RaiseEventSetContinueButtonActiveStatus(false);
    cameraCanvasVisualizer->ShowBlackOverlay();
    // Cost and mode are filled in before the button is switched on below.
    mainVisualizer->SetupEnterActButton(cost, keys.GameMode);
    SetHeaderBarDimmed(true);
    mainVisualizer->SetEnterActButton(true);
    // Names the earlier areas again because each raise replaces the list before it; the enter
    // button alone would free the lines to cover the acts.
    RaiseEventKeepDialogClearOf({ShownActPageHeader(), actRow, actInfo, mainVisualizer->EnterActButtonObject()});
    co_await WaitUntil([this] { return isEnterAct; });
    RaiseEventKeepDialogClearOf({});
    mainVisualizer->SetEnterActButton(false);
    cameraCanvasVisualizer->HideBlackOverlay();
    RaiseEventSetContinueButtonActiveStatus(false);
    SetHeaderBarDimmed(false);
    CloseAllDialog();
}

void BaseTutorialAssaultModeSequence::OnModeButtonClicked() {
    isModeButtonClicked = true;
    // A page's showing counts from the tap that opens it on, not from one before it.
    isChapterSelectionShown = false;
    // Raised last: if the page shows within this call, its listener sets isChapterSelectionShown
    // to true, and a reset after that would wipe it out and leave the script waiting.
    RaiseOperationEventModule(keys.ModeButtonClicked);
}

void BaseTutorialAssaultModeSequence::OnChapterButtonClicked(const std::string& chapterId) {
    isChapterButtonClicked = true;
    // Reset before the event is raised, for the same reason as in OnModeButtonClicked.
    isActSelectionShown = false;
    RaiseEventModule(modeEventModule, keys.ChapterClicked, chapterId);
}

void BaseTutorialAssaultModeSequence::OnEnterButtonClicked() {
    // No page flag is reset here, because the script awaits no further page after this tap.
    isEnterAct = true;
    RaiseEventModule(modeEventModule, keys.EnterButtonClicked);
}

void BaseTutorialAssaultModeSequence::SetupEventModules() {
    BaseTutorialOverlayLessonSequence::SetupEventModules();
    modeEventModule = GetEventServiceModule(keys.ModuleId);
    if (!modeEventModule)
        return;
    // Both keys added here are listed again in CleanupEventModules; a further listener has to be
    // added in both places.
    modeEventModule->AddListener(keys.ChapterSelectionShowed, this,
                                 &BaseTutorialAssaultModeSequence::OnChapterSelectionShown);
    modeEventModule->AddListener(keys.ActSelectionShowed, this, &BaseTutorialAssaultModeSequence::OnActSelectionShown);
}

void BaseTutorialAssaultModeSequence::CleanupEventModules() {
    if (modeEventModule)
        for (const std::string_view key : {keys.ChapterSelectionShowed, keys.ActSelectionShowed})
            modeEventModule->RemoveListener(key, this);
    // Dropped once its listeners are gone, so a second clean-up finds null and skips the removal.
    modeEventModule = nullptr;
    BaseTutorialOverlayLessonSequence::CleanupEventModules();
}

void BaseTutorialAssaultModeSequence::SubscribeVisualizer() {
    SubscribeCopies(visualizerSubscriptions);
}

void BaseTutorialAssaultModeSequence::UnsubscribeVisualizer() {
    visualizerSubscriptions.Clear();
}

void BaseTutorialAssaultModeSequence::Cleanup() {
    // A flag left true would let its wait pass at once on the next run: with isModeButtonClicked
    // still set, the card's copy would vanish without a tap.
    isModeButtonClicked = false;
    isChapterSelectionShown = false;
    isChapterButtonClicked = false;
    isActSelectionShown = false;
    isEnterAct = false;
    // Comes before the visualizers are disposed of, so that no handler stays tied to a copy that
    // is going away.
    UnsubscribeVisualizer();
    // Null when clean-up comes before the overlays are made, or a second time.
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    if (cameraCanvasVisualizer)
        cameraCanvasVisualizer->Dispose();
    cameraCanvasVisualizer = nullptr;
    BaseTutorialOverlayLessonSequence::Cleanup();
}

} // namespace pellinor
