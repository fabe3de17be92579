#include "game/tutorial/sequences/tutorial_bond_sequence.h"

#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

TutorialBondSequence::TutorialBondSequence(pellinor::GameController& gameController)
    : BaseTutorialCadetSequence(gameController), HIGHLIGHT_SIZE(300, 300) {}

bool TutorialBondSequence::CanStartSequence() const {
    return TutorialHelper::IsEnterCadetState<CharacterBondInfoState>(CadetMode::Player);
}

// The highlight's button is listened to from the start on.
void TutorialBondSequence::OnStarting() {
    visualizerSubscriptions.Clear();
    if (mainVisualizer)
        visualizerSubscriptions.Add(mainVisualizer->EventHighlightButtonClicked, this,
                                    [this] { isHighlightButtonClicked = true; });
}

Routine TutorialBondSequence::DoLessonRoutine() {
    co_await DoTutorialEnterCadetBond();
    // A player who left the character screen before the partner list came has not had the lesson: it ends without its
    // checkpoint and comes again on the next visit to the bond tab.
    if (hasLeftTheBondTab) {
        CloseAllDialog();
        Cleanup();
        co_return;
    }
    co_await DoTutorialEnterCadetBondPartnerInfo();
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteBond();
    Cleanup();
}

Routine TutorialBondSequence::DoTutorialEnterCadetBond() {
    // A tap on another tab may have come while the lesson was loading: its lines speak of the bond tab.
    co_await WaitPartnerListShown();
    if (hasLeftTheBondTab)
        co_return;
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    selectedCharacterId = GetCurrentCadetSelectedCharacterId();
    co_await WaitDialog();

    // The line stays up while the highlight waits; the selection does not wait for its end.
    RaiseEventSetBlackOverlayActiveStatus(false);
    if (CurrentDialogIndex < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList.at(CurrentDialogIndex),
                             Bind(this, [this] { IsCurrentDialogFinished = true; }));
    RaiseEventSetContinueButtonActiveStatus(false);
    co_await WaitPartnerListShown();
    if (hasLeftTheBondTab)
        co_return;
    std::optional<Vector3> highlighted = GetBondCharacterSelectionNodePositionByIndex(PARTNER_LIST_INDEX);
    RaiseEventSetHighlightOverlayActiveStatus(
        HighlightInfoModel(true, true, true, std::vector{*highlighted}, HIGHLIGHT_SIZE));
    RaiseEventModule(cadetEventModule, Keys::Cadet::SET_IS_BOND_CURVE_LAYOUT_DISABLE, true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // The rail stays free while the highlight waits: the highlight leaves with the partner list and comes back on it.
    // A partner that the player picks from the list instead ends the wait too; the first partner is chosen either way.
    isBondCharacterSelectionNodeClicked = false;
    while (!isHighlightButtonClicked && !isBondCharacterSelectionNodeClicked) {
        co_await NextFrame();
        const std::optional<Vector3> partner =
            TutorialHelper::TryGetBondCharacterSelectionNodeTransformByIndex(PARTNER_LIST_INDEX);
        if (partner == highlighted)
            continue;
        if (!partner) {
            RaiseEventSetHighlightOverlayActiveStatus(
                HighlightInfoModel(false, false, false, std::nullopt, std::nullopt));
        } else {
            RaiseEventSetHighlightOverlayActiveStatus(
                HighlightInfoModel(true, true, true, std::vector{*partner}, HIGHLIGHT_SIZE));
            if (!highlighted)
                RaiseEventModule(cadetEventModule, Keys::Cadet::SET_IS_BOND_CURVE_LAYOUT_DISABLE, true);
        }
        highlighted = partner;
    }

    isBondCharacterSelectionNodeClicked = false;
    RaiseEventModule(cadetEventModule, Keys::Cadet::BOND_CHARACTER_INDEX_SELECTED, PARTNER_LIST_INDEX);
    co_await WaitUntil([this] { return isBondCharacterSelectionNodeClicked; });

    CurrentDialogIndex++;
    RaiseEventSetContinueButtonActiveStatus(false);
    RaiseEventSetHighlightOverlayActiveStatus(HighlightInfoModel(false, false, false, std::nullopt, std::nullopt));
    RaiseEventSetRightDialogNodeActiveStatus(false);
    RaiseEventModule(cadetEventModule, Keys::Cadet::SET_IS_BOND_CURVE_LAYOUT_DISABLE, false);
    RaiseEventSetContinueButtonActiveStatus(true);
    mainVisualizer->SetBondStatPanel(selectedCharacterId, partnerCharacterId);
    co_await WaitSeconds(STEP_DELAY);
}

Routine TutorialBondSequence::DoTutorialEnterCadetBondPartnerInfo() {
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseEventKeepDialogClearOf({mainVisualizer->BondStatPanelObject()});
    mainVisualizer->SetBondType(true);
    co_await WaitDialog();
    co_await WaitSeconds(STEP_DELAY);

    mainVisualizer->SetBondType(false);
    mainVisualizer->SetNextLVStat(true);
    co_await WaitDialog();
    co_await WaitSeconds(STEP_DELAY);

    mainVisualizer->SetNextLVStat(false);
    mainVisualizer->SetXPGauge(true);
    co_await WaitDialog();
    co_await WaitDialog();
    co_await WaitSeconds(STEP_DELAY);

    mainVisualizer->SetXPGauge(false);
    // The last line stands clear of the bond still, which the real tab shows.
    co_await WaitDialog();
    RaiseEventKeepDialogClearOf({});
    RaiseEventSetBlackOverlayActiveStatus(false);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    co_await WaitSeconds(STEP_DELAY);
    RaiseEventSetContinueButtonActiveStatus(false);
    CloseAllDialog();
}

Routine TutorialBondSequence::WaitPartnerListShown() {
    const auto isShown = [] {
        return TutorialHelper::TryGetBondCharacterSelectionNodeTransformByIndex(PARTNER_LIST_INDEX).has_value();
    };
    if (isShown())
        co_return;
    // Off the character screen there is no tab to bring back.
    if (!TutorialHelper::ReturnToCadetBondTab()) {
        hasLeftTheBondTab = true;
        co_return;
    }
    for (double waited = 0; waited < PARTNER_LIST_WAIT && !isShown(); waited += PARTNER_LIST_POLL)
        co_await WaitSeconds(PARTNER_LIST_POLL);
    hasLeftTheBondTab = !isShown();
}

void TutorialBondSequence::OnBondCharacterSelected(const std::any& value) {
    const auto* id = std::any_cast<std::string>(&value);
    if (!id)
        return LogError("OnBondCharacterSelected: Module event cadet/bond-character-selected param is invalid");
    partnerCharacterId = *id;
    isBondCharacterSelectionNodeClicked = true;
}

void TutorialBondSequence::ListenToCadetModule() {
    ListenToCadet(Keys::Cadet::BOND_CHARACTER_SELECTED,
                  [this](const std::any& value) { OnBondCharacterSelected(value); });
}

// The partner list's dragging is left to the bond tab: a run interrupted while it is held gives it back there.
void TutorialBondSequence::ResetLesson() {
    isHighlightButtonClicked = false;
    isBondCharacterSelectionNodeClicked = false;
    hasLeftTheBondTab = false;
    selectedCharacterId.clear();
    partnerCharacterId.clear();
}

} // namespace pellinor
