/*
 * Fills and switches the operation menu's mode areas: the tactical drill, the anima harvest and
 * the gauntlet. Chapter records come in from the caller, helpers turn them into panel models, and
 * the populate methods hand those to uiOperationMenuPanel, whose events are relayed back out
 * through this object's own. The show, populate and setter methods do nothing while there is no
 * panel, whereas the subscribe pair needs one. Gauntlet data also depends on gameDataManager for
 * acts and boss skill names.
 */
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/widgets/ui_gauntlet_boss_selection.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr std::string_view TACTICAL_DRILL_CURRENCY_TEXT =
    LocalizationKeys::MainMenu::Operation::TacticalDrills::RECHARGE_BUTTON;
// One chapter for the left boss and one for the right; the builder indexes entries 0 and 1
// directly, so a different count needs code changes there too.
constexpr size_t VALID_GAUNTLET_CHAPTER_COUNT = 2;
constexpr std::string_view ENEMY_SKILL_NAME_PREFIX = " \u2022 ";

} // namespace

// Dereferences the panel unchecked, so uiOperationMenuPanel must be set before the call. Passing
// this as the owner is what lets UnsubscribeModePanels drop the relays again.
void OperationMenuVisualizer::SubscribeModePanels() {
    UIOperationMenuPanel& panel = *uiOperationMenuPanel;
    panel.EventTacticalDrillBackButtonClicked.Relay(this, EventTacticalDrillBackButtonClicked);
    panel.EventTacticalDrillModeSelected.Relay(this, EventTacticalDrillModeSelected);
    panel.EventTacticalDrillCurrencyButtonClicked.Relay(this, EventTacticalDrillCurrencyButtonClicked);
    panel.EventAnimaHarvestBackButtonClicked.Relay(this, EventAnimaHarvestBackButtonClicked);
    panel.EventAnimaHarvestModeSelected.Relay(this, EventAnimaHarvestModeSelected);
    panel.EventGauntletBossSelected.Relay(this, EventGauntletBossSelected);
}

void OperationMenuVisualizer::UnsubscribeModePanels() {
    UIOperationMenuPanel& panel = *uiOperationMenuPanel;
    // These must stay the same six events that SubscribeModePanels relays; one left out here would
    // go on forwarding to this object.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventTacticalDrillBackButtonClicked, &panel.EventTacticalDrillModeSelected,
             &panel.EventTacticalDrillCurrencyButtonClicked, &panel.EventAnimaHarvestBackButtonClicked,
             &panel.EventAnimaHarvestModeSelected, &panel.EventGauntletBossSelected})
        event->Remove(this);
}

UITacticalDrillModeDataModel
OperationMenuVisualizer::GetUITacticalDrillChapterDataModel(const TacticalDrillModeChapterData& chapter) {
    UITacticalDrillModeDataModel model{.ModeID = chapter.TacticalDrillChapter,
                                       .LocalizationNameKey = chapter.LocalizationName,
                                       .BgAtlasName = chapter.ImageAtlasName,
                                       .BgAssetName = chapter.ImageAssetName,
                                       .BonusStatLocalizationKey = chapter.BonusStatLocalizationKey,
                                       .BonusStatParam = chapter.BonusStatValue};
    // A missing reward list leaves FeaturedRewards empty, and entries without a value are dropped,
    // so the card holds just the rewards that converted.
    if (const auto rewards = RewardItemHelper::ConvertToRewardItemModelList(chapter.FeaturedRewardID, true, false))
        for (const std::optional<UIRewardItemModel>& reward : *rewards)
            if (reward)
                model.FeaturedRewards.push_back(*reward);
    model.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&chapter.RecommendElements);
    return model;
}

// The order matters, because the values serve as text parameters: icon index, current amount,
// maximum. An icon index of 7 with 30 out of 120 gives "7", "30", "120". Both drillsTicketType and
// its CurrencyId are dereferenced, so they must be set.
std::vector<std::string> OperationMenuVisualizer::GetTacticalDrillCurrencyParams(DrillsTicketTypeEnum drillsTicketType,
                                                                                 int currentCurrency, int maxCurrency) {
    return {std::to_string(drillsTicketType->CurrencyId->SpriteIconIndex), std::to_string(currentCurrency),
            std::to_string(maxCurrency)};
}

void OperationMenuVisualizer::PopulateUITacticalDrillPanel(
    const std::vector<Shared<TacticalDrillModeChapterData>>& tacticalDrillChapterDatas,
    DrillsTicketTypeEnum drillsTicketType, int currentCurrency, int maxCurrency, TimeSpan rechargeTime) {
    if (!uiOperationMenuPanel)
        return;
    // The timer shows a time just below the cap: 80 of 120 formats rechargeTime, while 120 of 120,
    // or an amount above the cap, shows the dash of NONE_TEXT.
    const bool isRecharging = currentCurrency < maxCurrency;
    UITacticalDrillPanelModel model{
        .RechargeTimerText =
            isRecharging ? DateTimeHelper::GetGenericDateTimeFormat(rechargeTime) : std::string(NONE_TEXT),
        .CurrencyLocalizationKey = std::string(TACTICAL_DRILL_CURRENCY_TEXT),
        .CurrencyParams = GetTacticalDrillCurrencyParams(drillsTicketType, currentCurrency, maxCurrency),
        .IsShowRecharge = true};
    for (const Shared<TacticalDrillModeChapterData>& chapter : tacticalDrillChapterDatas)
        if (chapter)
            model.ModeDatas.push_back(GetUITacticalDrillChapterDataModel(*chapter));
    uiOperationMenuPanel->PopulateUITacticalDrillPanel(model);
}

// Uses the same key and parameter builder as PopulateUITacticalDrillPanel, so a change of amount
// can be shown without rebuilding the chapter cards.
void OperationMenuVisualizer::SetTacticalDrillCurrencyText(DrillsTicketTypeEnum drillsTicketType, int currentCurrency,
                                                           int maxCurrency) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->SetTacticalDrillCurrencyText(
            std::string(TACTICAL_DRILL_CURRENCY_TEXT),
            GetTacticalDrillCurrencyParams(drillsTicketType, currentCurrency, maxCurrency));
}

void OperationMenuVisualizer::SetActiveTacticalDrillRechargeTimer(bool isActive) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->SetActiveTacticalDrillRechargeTimer(isActive);
}

// Formats whatever time it is given; the dash for a full currency is chosen in
// PopulateUITacticalDrillPanel, not here.
void OperationMenuVisualizer::SetTacticalDrillRechargeTimerText(TimeSpan rechargeTime) {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->SetTacticalDrillRechargeTimerText(DateTimeHelper::GetGenericDateTimeFormat(rechargeTime));
}

UIAnimaHarvestModeDataModel
OperationMenuVisualizer::GetUIAnimaHarvestChapterDataModel(const AnimaHarvestModeChapterData& chapter) {
    // The initialisation is positional, so the values must follow the field order of
    // UIAnimaHarvestModeDataModel.
    return {chapter.AnimaHarvestChapter, chapter.LocalizationName, chapter.ImageAtlasName, chapter.ImageAssetName};
}

void OperationMenuVisualizer::PopulateUIAnimaHarvestPanel(
    const std::vector<Shared<AnimaHarvestModeChapterData>>& animaHarvestChapterDatas) {
    if (!uiOperationMenuPanel)
        return;
    UIAnimaHarvestPanelModel model;
    // Null chapters are skipped, so the panel may get fewer cards than the list has entries.
    for (const Shared<AnimaHarvestModeChapterData>& chapter : animaHarvestChapterDatas)
        if (chapter)
            model.ModeDatas.push_back(GetUIAnimaHarvestChapterDataModel(*chapter));
    uiOperationMenuPanel->PopulateAnimaHarvestPanel(model);
}

// Joins the boss's localized skill names, one to a line with the prefix before each. Two keys that
// localize to Slash and Guard give two lines and no trailing newline. Unknown enemy data is logged
// and yields an empty string, so the boss group is still built, without skill text.
std::string OperationMenuVisualizer::GetLocalizedBossSkillNamesString(const std::string& enemyId) const {
    const Shared<EnemySkillLocalizationData> data =
        gameDataManager ? gameDataManager->TryGetEnemyCharacterSkillLocalizationData(enemyId) : nullptr;
    if (!data) {
        LogError("GetLocalizedBossSkillNamesString: Unable to find enemy skill localization data for enemy id <" +
                 enemyId + ">");
        return {};
    }
    std::string text;
    // Lets the loop bind to an empty list when the record has no key list, so the result is empty
    // without an error.
    static const std::vector<std::string> noKeys;
    for (const std::string& key : data->SkillNameLocalizationKeys ? *data->SkillNameLocalizationKeys : noKeys) {
        if (!text.empty())
            text += '\n';
        text += ENEMY_SKILL_NAME_PREFIX;
        text += LocalizationHelper::GetLocalizedString(key);
    }
    return text;
}

// Tells two kinds of empty result apart. No acts for the chapter sets isFailed, which makes the
// caller drop the whole panel model; no character card leaves isFailed alone, so just this side
// stays empty. gameDataManager is used unchecked because the caller has tested it.
std::optional<UIGauntletBossGroupModel>
OperationMenuVisualizer::GetUIGauntletBossGroupModel(const TacticalDrillModeChapterData& chapter,
                                                     bool& isFailed) const {
    const Rows<TacticalDrillActData> acts = gameDataManager->GetSortedTacticalDrillActDataByChapterID(
        GameplayModeEnum::FromString(chapter.TacticalDrillChapter));
    if (acts.empty()) {
        LogError("GetUIGauntletBossGroupModel: Unable to find gauntlet act data for populating with chapter id <" +
                 chapter.TacticalDrillChapter + ">");
        isFailed = true;
        return std::nullopt;
    }
    // The first act in the sorted order decides the stage, and below the first card of that stage
    // is taken as the boss.
    const std::string& stageId = acts.front()->StageID;
    const UIOperationCharacterInfoCardGroupModel cards =
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum::Gauntlet, stageId,
                                                                                    false);
    if (cards.CharacterCardModels.empty()) {
        LogError("GetUIGauntletBossGroupModel: Unable to find gauntlet boss character card model for populating with "
                 "stage id <" +
                 stageId + ">");
        return std::nullopt;
    }
    const UIOperationCharacterInfoCardModel& boss = cards.CharacterCardModels.front();
    return UIGauntletBossGroupModel{{boss.LocalizedCharacterName, chapter.TacticalDrillChapter, boss},
                                    {GetLocalizedBossSkillNamesString(boss.CharacterId)}};
}

std::optional<UIGauntletBossSelectionPanelModel> OperationMenuVisualizer::GetUIGauntletBossSelectionPanelModel(
    const std::vector<Shared<TacticalDrillModeChapterData>>& chapters) const {
    // Unlike the drill and harvest lists, a null entry here rejects the whole list, since both
    // entries are dereferenced below.
    if (chapters.size() != VALID_GAUNTLET_CHAPTER_COUNT || !chapters[0] || !chapters[1]) {
        LogError(fmt::format("{0}: Invalid gauntlet chapter count {1} for populating",
                             "GetUIGauntletBossSelectionPanelModel", chapters.size()));
        return std::nullopt;
    }
    if (!gameDataManager)
        return std::nullopt;
    bool isFailed = false;
    UIGauntletBossSelectionPanelModel model;
    model.LeftBossGroupModel = GetUIGauntletBossGroupModel(*chapters[0], isFailed);
    if (isFailed)
        return std::nullopt;
    model.RightBossGroupModel = GetUIGauntletBossGroupModel(*chapters[1], isFailed);
    if (isFailed)
        return std::nullopt;
    return model;
}

void OperationMenuVisualizer::PopulateUIGauntletBossSelectionPanel(
    const std::vector<Shared<TacticalDrillModeChapterData>>& tacticalDrillChapterDatas) {
    // An empty result is passed on as well, so the panel is told when there is no model to show.
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->PopulateGauntletPanel(GetUIGauntletBossSelectionPanelModel(tacticalDrillChapterDatas));
}

void OperationMenuVisualizer::ShowTacticalDrillPanel() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ShowTacticalDrillPanel();
}

void OperationMenuVisualizer::ShowAnimaHarvestPanel() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ShowAnimaHarvestPanel();
}

void OperationMenuVisualizer::ShowGauntletPanel() {
    if (uiOperationMenuPanel)
        uiOperationMenuPanel->ShowGauntletPanel();
}

} // namespace pellinor
