#include "game/operation/visualizers/expedition_visualizer.h"

#include "engine/animation/animator.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/mission_mode_handler.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/widgets/ui_expedition.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr std::string_view LOCATION_TEXT = "expedition/area/location";
constexpr std::string_view COMPLETION_TEXT = "expedition/area/completion";
constexpr std::string_view ENTER_BUTTON_TEXT = "expedition/area/enter-button";
constexpr std::string_view RECOMMEND_LEVEL_TEXT = "expedition/area/recommend-level";
constexpr std::string_view ENEMY_LIST_TAB_TEXT = "operations/enemy-info/enemies";
constexpr std::string_view ELEMENT_TAB_TEXT = "operations/enemy-info/elements";

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

} // namespace

void ExpeditionVisualizer::Init(Ref<MissionModeHandler> handler) {
    Initialize();
    missionModeHandler = std::move(handler);
}

// The uiActInfoPanel that does not load is reported to the state, which takes the menu back to the hub.
void ExpeditionVisualizer::LoadExpeditionPanel(Callback<bool> callback) {
    loadRoutine.Restart(LoadExpeditionPanelRoutine(std::move(callback)));
}

Routine ExpeditionVisualizer::LoadExpeditionPanelRoutine(Callback<bool> callback) {
    co_await LoadUIActInfoPage();
    if (!uiActInfoPanel)
        LogError("LoadExpeditionPanel: Expedition panel doesn't load properly");
    if (callback)
        callback(uiActInfoPanel.Get() != nullptr);
}

void ExpeditionVisualizer::Dispose() {
    loadRoutine.Stop();
    BaseOperationVisualizer::Dispose();
    missionModeHandler = nullptr;
}

void ExpeditionVisualizer::SubscribeEvent() {
    BaseOperationVisualizer::SubscribeEvent();
    if (isSubscribed || !uiActInfoPanel)
        return;
    isSubscribed = true;
    UIExpedition& view = *uiActInfoPanel;
    view.EventActSelected.Relay(this, EventActSelected);
    view.EventClaimChapterRewardClicked.Relay(this, EventClaimChapterRewardClicked);
    view.EventNextChapterClicked.Relay(this, EventNextChapterClicked);
    view.EventPreviousChapterClicked.Relay(this, EventPreviousChapterClicked);
    view.EventNormalModeSelected.Relay(this, EventNormalModeSelected);
    view.EventHardModeSelected.Relay(this, EventHardModeSelected);
    view.EventNightmareModeSelected.Relay(this, EventNightmareModeSelected);
    view.EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    view.EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
    view.EventEnemyInfoButtonClicked.Add(this, &ExpeditionVisualizer::ShowEnemyInfo);
    view.EnemyInfoPopup()->EventCloseButtonClicked.Add(this, &ExpeditionVisualizer::HideEnemyInfo);
}

void ExpeditionVisualizer::UnsubscribeEvent() {
    if (isSubscribed && uiActInfoPanel) {
        UIExpedition& view = *uiActInfoPanel;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventActSelected, &view.EventClaimChapterRewardClicked, &view.EventNextChapterClicked,
                 &view.EventPreviousChapterClicked, &view.EventNormalModeSelected, &view.EventHardModeSelected,
                 &view.EventNightmareModeSelected, &view.EventBackButtonClicked, &view.EventMainMenuButtonClicked,
                 &view.EventEnemyInfoButtonClicked})
            event->Remove(this);
        if (view.EnemyInfoPopup())
            view.EnemyInfoPopup()->EventCloseButtonClicked.Remove(this);
    }
    isSubscribed = false;
    BaseOperationVisualizer::UnsubscribeEvent();
}

void ExpeditionVisualizer::ShowEnemyInfo() {
    if (!uiActInfoPanel || currentStageId.empty())
        return;
    UIStageEnemyInfoPopup& popup = *uiActInfoPanel->EnemyInfoPopup();
    UIEnemyInfoPopupModel tabs;
    tabs.EnemyListTabButtonModel = UIGenericHeaderTabButtonModel{
        .HeaderTabId = "enemies", .TabNameString = Localized(ENEMY_LIST_TAB_TEXT), .IsSelected = true};
    tabs.ElementPropertiesTabButtonModel =
        UIGenericHeaderTabButtonModel{.HeaderTabId = "elements", .TabNameString = Localized(ELEMENT_TAB_TEXT)};
    popup.Populate(&tabs);
    const std::vector<std::string> stages = {currentStageId};
    const std::optional<UIOperationCharacterInfoCardPanelModel> enemies =
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum::Mission, &stages);
    popup.PopulateEnemies(enemies ? &*enemies : nullptr);
    popup.Show();
}

void ExpeditionVisualizer::HideEnemyInfo() {
    if (uiActInfoPanel && uiActInfoPanel->EnemyInfoPopup())
        uiActInfoPanel->EnemyInfoPopup()->Close();
}

void ExpeditionVisualizer::Show() {
    if (uiActInfoPanel)
        uiActInfoPanel->Show();
}

void ExpeditionVisualizer::Hide() {
    if (uiActInfoPanel)
        uiActInfoPanel->Disable();
}

void ExpeditionVisualizer::SetExpeditionData(const ExpeditionScreenData& data) {
    if (!uiActInfoPanel || !data.Chapter || !missionModeHandler)
        return;
    const MissionModeChapterData& chapter = *data.Chapter;

    UIExpeditionChapterModel chapterModel;
    chapterModel.LocationText =
        data.ChapterGroup ? Localized(LOCATION_TEXT, {Localized(data.ChapterGroup->LocalizationName)}) : std::string();
    const MissionModeHandler::ChapterProgression progression = missionModeHandler->GetChapterProgression(chapter);
    chapterModel.CompletionText = Localized(COMPLETION_TEXT, {std::to_string(progression.CompletedObjectives),
                                                              std::to_string(progression.TotalObjectives)});
    // A chapter that counts no objectives shows an empty bar.
    chapterModel.Progress = progression.TotalObjectives > 0
                                ? float(progression.CompletedObjectives) / float(progression.TotalObjectives)
                                : 0.0f;
    chapterModel.HasClaimableReward = missionModeHandler->HasClaimableChapterReward(chapter);
    const std::array<std::pair<const std::string*, std::optional<int>>, 3> milestoneIds = {
        {{&chapter.FirstRewardID, chapter.FirstRewardObjectives},
         {&chapter.SecondRewardID, chapter.SecondRewardObjectives},
         {&chapter.ThirdRewardID, chapter.ThirdRewardObjectives}}};
    std::vector<std::optional<UIChapterClearCountRewardModel>> milestones;
    for (const auto& [rewardId, objectives] : milestoneIds) {
        std::optional<UIChapterClearCountRewardModel>& milestone = milestones.emplace_back();
        if (rewardId->empty())
            continue;
        const auto models = RewardItemHelper::ConvertToRewardItemModelList(*rewardId, true, false);
        if (!models || models->empty() || !models->front())
            continue;
        const UIRewardItemModel& item = *models->front();
        const bool isClaimed = missionModeHandler->HasClaimedReward(*rewardId);
        milestone = UIChapterClearCountRewardModel{.RewardItemInfo = {item.ItemId, item.AmountInt},
                                                   .AtlasIconName = item.AtlasName,
                                                   .SpriteIconName = item.SpriteName,
                                                   .BgAtlasIconName = item.BgAtlasName,
                                                   .BgSpriteIconName = item.BgSpriteName,
                                                   .RewardNumber = item.AmountInt,
                                                   .IsShowClaimed = isClaimed,
                                                   .CanClaim = !isClaimed && objectives &&
                                                               progression.CompletedObjectives >= *objectives};
    }
    chapterModel.MilestoneRewards = milestones;
    chapterModel.IsNextEnabled = data.IsNextEnabled;
    chapterModel.IsPreviousEnabled = data.IsPreviousEnabled;
    chapterModel.Difficulty = chapter.Difficulty;
    uiActInfoPanel->PopulateChapter(chapterModel);

    std::vector<UIExpeditionActNodeModel> nodes;
    for (const Shared<MissionModeActData>& act : data.Acts) {
        const std::array<bool, 3> stars = PlayerProgressionHelper::IsObjectivesCompleted(GameModeEnum::Mission, *act);
        nodes.push_back({act->ID, Localized(act->LocalizationName), int(std::ranges::count(stars, true)),
                         missionModeHandler->IsActLocked(*act), data.CurrentAct && act->ID == data.CurrentAct->ID});
    }
    uiActInfoPanel->PopulateActs(nodes);

    currentStageId = data.CurrentAct ? data.CurrentAct->StageID : std::string();
    if (!data.CurrentAct)
        return;
    MissionModeActData& act = *data.CurrentAct;
    UIExpeditionActInfoModel info;
    info.ActNameText = Localized(act.LocalizationName);
    if (act.RecommendLevel)
        info.RecommendText = Localized(RECOMMEND_LEVEL_TEXT, {std::to_string(*act.RecommendLevel)});
    const std::array<bool, 3> completed = PlayerProgressionHelper::IsObjectivesCompleted(GameModeEnum::Mission, act);
    for (int star = 1; star <= 3; ++star) {
        const Shared<ObjectiveData>* objective = act.Objectives.TryGet(star);
        if (!objective || !*objective)
            continue;
        info.Objectives.emplace_back(
            ObjectiveLocalizationHelper::GetLocalizedObjective((*objective)->Type, (*objective)->Value),
            completed[star - 1]);
    }
    if (!act.FirstClearRewardGroupID.empty())
        info.FirstClearRewards = RewardItemHelper::ConvertToRewardItemModelList(
            act.FirstClearRewardGroupID, true, missionModeHandler->HasClaimedFirstClearReward(act.ID));
    info.Rewards = RewardItemHelper::ConvertToRewardItemModelList(
        act.MainRewardsGroupID.empty() ? act.RewardID : act.MainRewardsGroupID, true, false);
    // A drop whose amount is left to chance shows no amount.
    if (info.Rewards)
        for (std::optional<UIRewardItemModel>& reward : *info.Rewards)
            if (reward && reward->AmountInt == 0)
                reward->IsShowAmount = false;
    info.EnterButtonText = Localized(ENTER_BUTTON_TEXT, {std::to_string(CurrencyId::StaminaCurrency->SpriteIconIndex),
                                                         std::to_string(act.CurrencyAmountRequire)});
    info.IsAvailable = data.IsAvailable;
    info.IsCurrencyEnough = data.IsCurrencyEnough;
    uiActInfoPanel->PopulateActInfo(info);
}

void ExpeditionVisualizer::SetSweepData(const UIExpeditionSweepModel& model) {
    if (uiActInfoPanel)
        uiActInfoPanel->SetSweepData(model);
}

} // namespace pellinor
