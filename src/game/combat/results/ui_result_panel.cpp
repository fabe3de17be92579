/*
 * Shows the end of a battle by outcome and mode. Each show method sets the title, settles the
 * goals line, shows the page, then activates one panel and starts its sequence. Stage, blitz,
 * arena and tower wins have a summary panel each, while losses and forfeits of every mode meet in
 * ShowDefeat and its retry panel; any other result is logged and shows nothing. The show methods
 * turn a panel on without turning the others off, so they build on the state Init leaves.
 * SetStageHeader supplies the name and stars separately and belongs before the show call.
 */
#include "game/combat/results/ui_result_panel.h"

#include "game/combat/presentation/widgets/ui_objective_info.h"

#include "engine/core/format.h"
#include "game/combat/results/widgets/ui_level_up_popup.h"
#include "game/combat/results/widgets/ui_retry_panel.h"
#include "game/combat/results/widgets/ui_stage_summary_panel.h"
#include "game/combat/results/widgets/ui_three_step_summary_panel.h"
#include "game/foundation/logging.h"

#include <algorithm>

namespace pellinor {

namespace {

// Names a result for the log. Error leaves the switch for the shared return, which also catches a
// value outside the enumeration.
std::string_view ResultName(StageResultEnum result) {
    switch (result) {
    case StageResultEnum::WIN: return "WIN";
    case StageResultEnum::LOSE: return "LOSE";
    case StageResultEnum::Forfeit: return "Forfeit";
    case StageResultEnum::Error: break;
    }
    return "Error";
}

} // namespace

void UIResultPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("stageSummaryPanel", stageSummaryPanel);
    fields("retryPanel", retryPanel);
    fields("objectiveClearInfo", objectiveClearInfo);
    fields("levelUpPopup", levelUpPopup);
    fields("blitzSummaryPanel", blitzSummaryPanel);
    fields("arenaSummaryPanel", arenaSummaryPanel);
    fields("towerSummaryPanel", towerSummaryPanel);
    fields("titleBlock", titleBlock);
    fields("victoryTitle", victoryTitle);
    fields("defeatTitle", defeatTitle);
    fields("stageNameText", stageNameText);
    fields("victoryGlow", victoryGlow);
    fields("defeatGlow", defeatGlow);
    fields("starRow", starRow);
    // The names count from 1 and the arrays from 0. SetStageHeader lights stars from index 0
    // upwards, so star1 is the first to appear.
    fields("star1", stars[0]);
    fields("star2", stars[1]);
    fields("star3", stars[2]);
    fields("starSlot1", starSlots[0]);
    fields("starSlot2", starSlots[1]);
    fields("starSlot3", starSlots[2]);
}

void UIResultPanel::LogError(std::string_view message) {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

// Needs every reference bound, since none is checked here, and must run before the first show
// method.
void UIResultPanel::Init() {
    // The title's original offsets are kept because SetTitle overwrites them on the block. Each
    // later placement starts from these values, so shifts do not add up.
    titleOffsetMin = titleBlock->OffsetMin();
    titleOffsetMax = titleBlock->OffsetMax();
    stageSummaryPanel->Init();
    stageSummaryPanel->SetActive(false);
    retryPanel->Init();
    retryPanel->SetActive(false);
    // The popup is not deactivated like the panels around it; this class controls it through its
    // own Show and Hide.
    levelUpPopup->Init();
    blitzSummaryPanel->Init();
    blitzSummaryPanel->SetActive(false);
    arenaSummaryPanel->Init();
    arenaSummaryPanel->SetActive(false);
    towerSummaryPanel->Init();
    towerSummaryPanel->SetActive(false);
    objectiveClearInfo->SetActive(false);
}

// Unlike Init, this checks each reference, so it can run on a page whose parts were not all bound.
void UIResultPanel::Dispose() {
    if (stageSummaryPanel)
        stageSummaryPanel->Dispose();
    if (retryPanel)
        retryPanel->Dispose();
    if (levelUpPopup)
        levelUpPopup->Dispose();
    if (blitzSummaryPanel)
        blitzSummaryPanel->Dispose();
    if (arenaSummaryPanel)
        arenaSummaryPanel->Dispose();
    if (towerSummaryPanel)
        towerSummaryPanel->Dispose();
    // The reward panel is reached through the stage summary, so both links are checked before the
    // slots are cleared.
    if (stageSummaryPanel && stageSummaryPanel->StageRewardPanel())
        stageSummaryPanel->StageRewardPanel()->ClearRewardSlot();
}

// The stars and the goals belong to a stage's own victory; the other screens show neither.
void UIResultPanel::HideStageGoals() {
    // This overrides the row that SetStageHeader may have switched on. A header set after the show
    // call would bring the stars back onto a defeat.
    starRow->SetActive(false);
    objectiveClearInfo->SetActive(false);
}

void UIResultPanel::SetStageHeader(const UIStageHeaderModel& model) {
    stageNameText->SetText(model.StageNameText);
    // The maximum is clamped first because it is the upper bound for the earned stars, and
    // std::clamp requires a bound that is not below 0 here. MaxStars 2 with EarnedStars 3 gives
    // two slots, both lit; MaxStars 5 with EarnedStars 4 gives three of each.
    const int maxStars = std::clamp(model.MaxStars, 0, MAX_STARS);
    shownStars = std::clamp(model.EarnedStars, 0, maxStars);
    starRow->SetActive(maxStars > 0);
    // The loop covers all the positions, not just those in use, so stars left on by an earlier
    // header are switched off.
    for (int index = 0; index < MAX_STARS; ++index) {
        stars[index]->SetActive(index < shownStars);
        starSlots[index]->SetActive(index < maxStars);
    }
}

// Starts from the offsets stored by Init. A column replaces the left and right values and leaves
// the vertical ones; without a column the original width comes back, undoing an earlier narrowing.
void UIResultPanel::SetTitle(bool isVictory, const Ref<RectTransform>& column) {
    Vector2 offsetMin = titleOffsetMin, offsetMax = titleOffsetMax;
    if (column) {
        offsetMin.x = column->OffsetMin().x;
        offsetMax.x = column->OffsetMax().x;
    }
    titleBlock->SetOffsets(offsetMin, offsetMax);
    // Both halves of each pair are set every time, so a title or glow from an earlier, opposite
    // result cannot stay visible.
    victoryTitle->SetActive(isVictory);
    defeatTitle->SetActive(!isVictory);
    victoryGlow->SetActive(isVictory);
    defeatGlow->SetActive(!isVictory);
}

// The common victory for ShowResult, ShowResultStory and a win given to ShowResultOtherMode. It
// leaves the star row as SetStageHeader set it.
void UIResultPanel::ShowVictory(const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                                const std::optional<UISquadSummaryModel>& squadSummaryModel,
                                const UIGenericActRewardSlotModels& rewardSlotModels,
                                const std::optional<UIObjectiveInfoModel>& objectiveModels,
                                bool isSkipProgressionResult, float gameTime, bool hasNextStage,
                                bool isNextStagePlayable) {
    SetTitle(true, stageSummaryPanel->SummaryColumn());
    // A stage without goals to list, as a story act, leaves the line out.
    objectiveClearInfo->SetObjectiveInfo(objectiveModels);
    // The line needs a model with at least one objective; an absent model and an empty list both
    // hide it.
    objectiveClearInfo->SetActive(objectiveModels && !objectiveModels->ObjectiveModels.empty());
    Show();
    stageSummaryPanel->SetActive(true);
    stageSummaryPanel->StartVictorySequence(playerSummeryModel, squadSummaryModel, isSkipProgressionResult, gameTime);
    stageSummaryPanel->SetNextStageButtonStatus(hasNextStage, isNextStagePlayable);
    stageSummaryPanel->StageRewardPanel()->SetRewardSlots(rewardSlotModels);
    const Ref<Text>& noRewardText = stageSummaryPanel->NoRewardText();
    // The notice is switched both ways, so it goes away when a later victory has rewards. Its text
    // is set just when it is about to be seen.
    noRewardText->SetActive(rewardSlotModels.empty());
    if (rewardSlotModels.empty())
        LocalizationHelper::SetLocalizedText(noRewardText.Get(), NO_REWARD_TEXT);
}

// Takes the model by value because a forfeit changes it before it reaches the retry panel.
void UIResultPanel::ShowDefeat(StageResultEnum stageResult, UIRetryPanelModel model, bool isRetryOffered) {
    SetTitle(false);
    HideStageGoals();
    Show();
    retryPanel->SetActive(true);
    // The caller's offer is not enough: a forfeit gets no retry button even when isRetryOffered is
    // true.
    retryPanel->SetActiveRetryButton(isRetryOffered && stageResult == StageResultEnum::LOSE);
    // A forfeit also loses the upgrade card. Just the flag is cleared; UpgradeListModel stays
    // filled in the model.
    if (stageResult == StageResultEnum::Forfeit)
        model.HasUpgradeCard = false;
    retryPanel->StartDefeatSequence(model);
}

// A win ignores upgradeListModel, and a defeat ignores the squad, rewards, objectives, time and
// next-stage values. An unsupported result is logged before anything on the page changes.
void UIResultPanel::ShowResult(StageResultEnum stageResult,
                               const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                               const std::optional<UISquadSummaryModel>& squadSummaryModel,
                               const UIGenericActRewardSlotModels& stageRewardSlotModels,
                               const std::optional<UIObjectiveInfoModel>& objectiveModels,
                               const std::optional<UIUpgradeListModel>& upgradeListModel, bool isSkipProgressionResult,
                               float gameTime, bool hasNextStage, bool isNextStagePlayable) {
    if (stageResult == StageResultEnum::WIN)
        return ShowVictory(playerSummeryModel, squadSummaryModel, stageRewardSlotModels, objectiveModels,
                           isSkipProgressionResult, gameTime, hasNextStage, isNextStagePlayable);
    if (stageResult == StageResultEnum::LOSE || stageResult == StageResultEnum::Forfeit)
        return ShowDefeat(stageResult,
                          {.ContinueButtonLocalizationKey = std::string(CONTINUE_KEY),
                           .PlayerSummaryModel = playerSummeryModel,
                           .UpgradeListModel = upgradeListModel,
                           .HasUpgradeCard = true,
                           .HasBattleReport = true},
                          true);
    LogError(Format("Unsupport stage result: {0}", ResultName(stageResult)));
}

// Wins exactly as ShowResult does. Its defeat differs in having no upgrade card and no battle
// report, though a loss still offers a retry.
void UIResultPanel::ShowResultStory(StageResultEnum stageResult,
                                    const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                                    const std::optional<UISquadSummaryModel>& squadSummaryModel,
                                    const UIGenericActRewardSlotModels& stageRewardSlotModels,
                                    const std::optional<UIObjectiveInfoModel>& objectiveModels,
                                    bool isSkipProgressionResult, float gameTime, bool hasNextStage,
                                    bool isNextStagePlayable) {
    if (stageResult == StageResultEnum::WIN)
        return ShowVictory(playerSummeryModel, squadSummaryModel, stageRewardSlotModels, objectiveModels,
                           isSkipProgressionResult, gameTime, hasNextStage, isNextStagePlayable);
    if (stageResult == StageResultEnum::LOSE || stageResult == StageResultEnum::Forfeit)
        return ShowDefeat(stageResult,
                          {.ContinueButtonLocalizationKey = std::string(CONTINUE_KEY),
                           .PlayerSummaryModel = playerSummeryModel,
                           .UpgradeListModel = std::nullopt,
                           .HasUpgradeCard = false,
                           .HasBattleReport = false},
                          true);
    LogError(Format("Unsupport stage result: {0}", ResultName(stageResult)));
}

void UIResultPanel::ShowResultBlitz(StageResultEnum stageResult,
                                    const std::optional<UIBlitzScoreSummaryModel>& blitzScoreSummaryModel,
                                    const UIGenericActRewardSlotModels& rewardSlotModels,
                                    const std::optional<UIUpgradeListModel>& upgradeListModel,
                                    bool isSkipProgressionResult) {
    // The score model is not passed on, because a defeat has no place for it. The 0 stands in for
    // a game time this method does not receive, and the defeat path does not read it.
    if (stageResult != StageResultEnum::WIN)
        return ShowResultOtherMode(GameModeEnum::Blitz, stageResult, rewardSlotModels, upgradeListModel,
                                   isSkipProgressionResult, 0);
    SetTitle(true);
    HideStageGoals();
    Show();
    blitzSummaryPanel->SetActive(true);
    blitzSummaryPanel->StartVictorySequence(blitzScoreSummaryModel, rewardSlotModels, isSkipProgressionResult);
}

void UIResultPanel::ShowResultArena(StageResultEnum stageResult,
                                    const std::optional<UIArenaRankSummaryModel>& arenaRankSummaryModel,
                                    const UIGenericActRewardSlotModels& rewardSlotModels, bool isSkipProgressionResult,
                                    float gameTime) {
    // No upgrade list is passed, in keeping with the arena defeat, which has no upgrade card.
    if (stageResult != StageResultEnum::WIN)
        return ShowResultOtherMode(GameModeEnum::Arena, stageResult, rewardSlotModels, std::nullopt,
                                   isSkipProgressionResult, gameTime);
    SetTitle(true);
    HideStageGoals();
    Show();
    arenaSummaryPanel->SetActive(true);
    arenaSummaryPanel->StartVictorySequence(arenaRankSummaryModel, rewardSlotModels, isSkipProgressionResult, gameTime);
}

void UIResultPanel::ShowResultTower(StageResultEnum stageResult, const UIGenericActRewardSlotModels& rewardSlotModels,
                                    float gameTime, const std::optional<UIUpgradeListModel>& upgradeListModel,
                                    bool isSkipProgressionResult) {
    if (stageResult != StageResultEnum::WIN)
        return ShowResultOtherMode(GameModeEnum::Tower, stageResult, rewardSlotModels, upgradeListModel,
                                   isSkipProgressionResult, gameTime);
    // Called without a column, so the title takes its full width again even if a stage victory had
    // narrowed it.
    SetTitle(true);
    HideStageGoals();
    Show();
    towerSummaryPanel->SetActive(true);
    towerSummaryPanel->StartVictorySequence(rewardSlotModels, gameTime, isSkipProgressionResult);
}

void UIResultPanel::ShowResultOtherMode(GameModeEnum mode, StageResultEnum stageResult,
                                        const UIGenericActRewardSlotModels& rewardSlotModels,
                                        const std::optional<UIUpgradeListModel>& upgradeListModel,
                                        bool isSkipProgressionResult, float gameTime) {
    // The blitz, arena and tower methods handle their own wins and send other results here, so
    // this branch answers a direct call. It shows the stage summary with no player, squad or
    // objectives and no next stage.
    if (stageResult == StageResultEnum::WIN)
        return ShowVictory(std::nullopt, std::nullopt, rewardSlotModels, std::nullopt, isSkipProgressionResult,
                           gameTime, false, false);
    if (stageResult != StageResultEnum::LOSE && stageResult != StageResultEnum::Forfeit)
        return LogError(Format("Unsupport stage result: {0}", ResultName(stageResult)));
    const bool isArena = mode == GameModeEnum::Arena;
    // Any mode that is neither Blitz nor Arena gets the tower's button text.
    const std::string_view key = mode == GameModeEnum::Blitz ? BLITZ_CONTINUE_KEY
                                 : isArena                   ? ARENA_CONTINUE_KEY
                                                             : TOWER_CONTINUE_KEY;
    // An arena loss gets no upgrade card and no retry, while a blitz or tower loss gets both. For
    // a forfeit ShowDefeat then removes the card and the retry in those two modes as well.
    ShowDefeat(stageResult,
               {.ContinueButtonLocalizationKey = std::string(key),
                .PlayerSummaryModel = std::nullopt,
                .UpgradeListModel = isArena ? std::nullopt : upgradeListModel,
                .HasUpgradeCard = !isArena,
                .HasBattleReport = true},
               !isArena);
}

// The popup is filled before it is shown, so it does not appear with the content of an earlier
// level.
void UIResultPanel::ShowLevelUpPopup(const UILevelUpPopupModel& popupModel) {
    levelUpPopup->Populate(popupModel);
    levelUpPopup->Show();
}

void UIResultPanel::HideLevelUpPopup() {
    levelUpPopup->Hide();
}

// Passes the end of the popup on to the stage summary, whichever panel is showing, since that is
// the panel that keeps track of it.
void UIResultPanel::OnLevelUpPopupAnimationCompleted() {
    stageSummaryPanel->SetIsLevelUpPopupClosed();
}

REGISTER_COMPONENT(UIResultPanel);

} // namespace pellinor
