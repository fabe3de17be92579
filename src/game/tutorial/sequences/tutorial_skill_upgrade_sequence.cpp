/*
 * Leads the player through the skill tab by means of tappable copies laid over the real buttons. A
 * tap on a copy only sets a flag; the script polls that flag, then raises the matching cadet event
 * so that the real screen reacts. Lines that end with such a tap go through ShowDialog, which does
 * not wait, while the explanatory lines beside a frame go through WaitDialog. The script therefore
 * keeps CurrentDialogIndex in step by hand when it changes from one kind to the other.
 */
#include "game/tutorial/sequences/tutorial_skill_upgrade_sequence.h"

#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/states/character_skill_info_state.h"
#include "game/data/character_helper.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/tutorial/ui/tutorial_level_up_visualizer.h"

namespace pellinor {

namespace {

namespace Keys = GameEventKeys;

} // namespace

// The skill type is fixed here once, so the level check, the button copy and the event parameters
// all speak of the same skill.
TutorialSkillUpgradeSequence::TutorialSkillUpgradeSequence(pellinor::GameController& gameController)
    : BaseTutorialCadetSequence(gameController), SKILL_TYPE(CharacterSkillTypeEnum::Flash) {}

bool TutorialSkillUpgradeSequence::CanStartSequence() const {
    // The state is checked first because the level check logs an error when the selected character
    // is not unlocked; on other screens it is not reached.
    return TutorialHelper::IsEnterCadetState<CharacterSkillInfoState>(CadetMode::Player) &&
           !IsSelectedCharacterSkillMaxLevel();
}

bool TutorialSkillUpgradeSequence::IsSelectedCharacterSkillMaxLevel() const {
    // The id is mutable because this const check stores it for the log text. OnOverlayLoaded reads
    // the selection again, so the copy follows the character selected at that moment.
    selectedCharacterId = GetCurrentCadetSelectedCharacterId();
    // Without a user data manager the character is null, which ends in the same error branch as a
    // character that is not unlocked.
    const Shared<PlayerCharacterModel> character =
        UserDataManager ? UserDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(selectedCharacterId)
                        : nullptr;
    const SkillModel* skill = nullptr;
    if (character)
        if (const auto found = character->CharacterSkillsProgression.find(SKILL_TYPE);
            found != character->CharacterSkillsProgression.end())
            skill = &found->second;
    if (!skill) {
        LogError("IsSelectedCharacterSkillMaxLevel: Can't get player unlocked character model for character <" +
                 selectedCharacterId + ">.");
        return true;
    }
    // A locked skill never counts as finished, whatever its level: unlocked at the highest level
    // gives true, locked at that same level gives false.
    return !skill->IsLocked && skill->Level == CharacterHelper::GetMaxSkillLevel(SKILL_TYPE);
}

void TutorialSkillUpgradeSequence::OnOverlayLoaded() {
    selectedCharacterId = GetCurrentCadetSelectedCharacterId();
    mainVisualizer->SetSkillButton(selectedCharacterId, SKILL_TYPE);
    visualizerSubscriptions.Add(mainVisualizer->EventSkillButtonClicked, this, [this] { isSkillButtonClicked = true; });
    visualizerSubscriptions.Add(mainVisualizer->EventSkillUpgradeButtonClicked, this,
                                [this] { isSkillUpgradeButtonClicked = true; });
}

Routine TutorialSkillUpgradeSequence::DoLessonRoutine() {
    // The script uses mainVisualizer to its end, so Cleanup comes last, after the backend wait and
    // the completion report.
    co_await DoTutorailCadetSkillRoutine();
    co_await WaitBackendRequest();
    if (PelAnalyticsHandler)
        PelAnalyticsHandler->SendTutorialCompleteUpgradeSkill();
    Cleanup();
}

// A line shown without waiting for its end: the tap on a copy moves the script on.
void TutorialSkillUpgradeSequence::ShowDialog(int index) {
    // The index is stored even when the list is too short: with 2 lines, ShowDialog(2) logs an
    // error and shows nothing, and the script still goes on to wait for the tap.
    CurrentDialogIndex = index;
    if (index < static_cast<int>(TutorialDialogList.size()))
        RaiseEventShowDialog(TutorialDialogList.at(index));
    else
        LogError(fmt::format("ShowDialog: tutorial {} has no dialog at index {}", TutorialId(), index));
}

void TutorialSkillUpgradeSequence::ShowHighlight(RectTransform* area, Vector2 canvasScale) {
    // A missing area costs only the frame; the line that belongs to it is still shown.
    if (!area)
        return LogError("DoTutorailCadetSkillRoutine: can't frame the skill due to missing highlight area");
    ShowSquareHighlightFromRectTransform(*area, canvasScale);
}

Routine TutorialSkillUpgradeSequence::DoTutorailCadetSkillRoutine() {
    RaiseEventSetContinueButtonActiveStatus(true);
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseEventSetDialogActiveStatus(true);
    RaiseLobbyEventModule(Keys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    // The first line stands beside the skill buttons and the hint under them, which the player reads with it.
    RaiseEventKeepDialogClearOf({mainVisualizer->SkillColumn()});
    ShowDialog(0);
    // Cleared before the copy appears, so that only a tap made from here on ends the wait.
    isSkillButtonClicked = false;
    mainVisualizer->SetActiveSkillButton(true);
    co_await WaitUntil([this] { return isSkillButtonClicked; });

    // ShowDialog(0) left the index at 0; the next line, shown through WaitDialog, is number 1.
    CurrentDialogIndex = 1;
    // The tap landed on the copy, so the real skill button is driven by this event.
    RaiseEventModule(cadetEventModule, Keys::Cadet::SKILL_BUTTON_CLICKED, SKILL_TYPE);
    mainVisualizer->SetActiveSkillButton(false);
    // The detail view gets half a second to open before the canvas scale and the highlight area
    // are read from it.
    co_await WaitSeconds(SKILL_DETAIL_DELAY);

    // Every later frame uses the scale read here. The lines from here on speak of the chosen skill.
    const Vector2 canvasScale = mainVisualizer->GetCanvasScale();
    RaiseEventKeepDialogClearOf({mainVisualizer->SkillColumn()});
    ShowHighlight(mainVisualizer->GetSkillDetailHighLightArea(), canvasScale);
    // Frame and black overlay take turns: the overlay goes off while an area is framed and comes
    // back when a copy has to be tapped.
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitDialog();

    HideSquareHighlightUI();
    RaiseEventSetBlackOverlayActiveStatus(true);
    RaiseLobbySetHeaderBarCanvasGroupAlpha(BLACK_OVERLAY_HEADER_BAR_CANVAS_GROUP_ALPHA);
    isSkillUpgradeButtonClicked = false;
    mainVisualizer->SetActiveSkillUpgradeButton(true);
    ShowDialog(2);
    co_await WaitUntil([this] { return isSkillUpgradeButtonClicked; });

    CurrentDialogIndex = 3;
    RaiseEventModule(cadetEventModule, Keys::Cadet::SKILL_UPGRADE_BUTTON_CLICKED, SKILL_TYPE);
    mainVisualizer->SetActiveSkillUpgradeButton(false);
    ShowHighlight(mainVisualizer->GetSkillUpgradeMaterialHighLightArea(), canvasScale);
    RaiseEventSetBlackOverlayActiveStatus(false);
    co_await WaitDialog();

    // The upgrade view stays open, so the frame moves straight from the materials to the confirm
    // button without being hidden in between.
    ShowHighlight(mainVisualizer->GetSkillUpgradeConfirmButtonHighLightArea(), canvasScale);
    co_await WaitDialog();

    RaiseEventSetContinueButtonActiveStatus(false);
    HideSquareHighlightUI();
    // From here on the script undoes its own changes to the dialog placement and the header bar.
    RaiseEventKeepDialogClearOf({});
    CloseAllDialog();
    RaiseLobbySetHeaderBarCanvasGroupAlpha(FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

void TutorialSkillUpgradeSequence::ResetLesson() {
    isSkillButtonClicked = false;
    isSkillUpgradeButtonClicked = false;
}

} // namespace pellinor
