/*
 * Turns the chapter, act and progress data that the owner passes in into plain models and hands
 * them to two pages, the expedition panel and the chapter selection list. Data goes one way,
 * through SetExpeditionData, SetSweepData and SetChapterSelectionData, which build new models on
 * each call; clicks go the other way, as events the owner listens to. The enemy popup is handled
 * here, for the stage that the last SetExpeditionData stored. Init must come before chapter data
 * is set, since the builders ask missionModeHandler for locks, claims and counts. The two pages
 * load and unload separately, and Dispose ends both.
 */
#include "game/operation/visualizers/expedition_visualizer.h"

#include "engine/animation/animator.h"
#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/operation/mission_mode_handler.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/widgets/ui_expedition.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {
namespace {

// ShowEnemyInfo uses both keys twice: it looks up the tab's text with the key and also puts the
// key itself in the tab's model.
constexpr std::string_view ENEMY_LIST_TAB_TEXT = "operations/enemy-info/enemies";
constexpr std::string_view ELEMENT_TAB_TEXT = "operations/enemy-info/elements";

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

} // namespace

// SetExpeditionData and SetChapterSelectionData return early while missionModeHandler is null, so
// they have no effect before this call or after Dispose.
void ExpeditionVisualizer::Init(Ref<MissionModeHandler> handler) {
    Initialize();
    missionModeHandler = std::move(handler);
}

// The uiActInfoPanel that does not load is reported to the state, which takes the menu back to the hub.
void ExpeditionVisualizer::LoadExpeditionPanel(Callback<bool> callback) {
    // The routine is kept in loadRoutine so that Dispose can stop a load that is still waiting.
    loadRoutine.Restart(LoadExpeditionPanelRoutine(std::move(callback)));
}

Routine ExpeditionVisualizer::LoadExpeditionPanelRoutine(Callback<bool> callback) {
    // No callback is passed, because that one is skipped on failure. Waiting and then testing
    // uiActInfoPanel covers both outcomes, including a page that loaded but is not a UIExpedition,
    // which AcceptPage's dynamic_cast turns into null.
    co_await LoadUIActInfoPage();
    if (!uiActInfoPanel)
        LogError("LoadExpeditionPanel: Expedition panel doesn't load properly");
    if (callback)
        callback(uiActInfoPanel.Get() != nullptr);
}

void ExpeditionVisualizer::Dispose() {
    // The load is stopped before the page references are cleared. Otherwise the waiting routine
    // could resume, find no panel and report a failed load to an owner that is already closing the
    // screen.
    loadRoutine.Stop();
    UnloadUIChapterSelection();
    if (uiChapterSelection)
        uiChapterSelection->Dispose();
    uiChapterSelection = nullptr;
    // The base call also clears uiActInfoPanel, so the methods that test it do nothing from here
    // on.
    BaseOperationVisualizer::Dispose();
    missionModeHandler = nullptr;
}

void ExpeditionVisualizer::SubscribeEvent() {
    BaseOperationVisualizer::SubscribeEvent();
    // A second call must not add the handlers again, or one click could be reported twice. Without
    // a page there is nothing to attach to, and the flag is left alone so that a later call can
    // still subscribe.
    if (isSubscribed || !uiActInfoPanel)
        return;
    isSubscribed = true;
    UIExpedition& view = *uiActInfoPanel;
    // An open tooltip belongs to a reward of the chapter being left, so it is hidden before the
    // owner hears of the click and starts to swap the data.
    view.EventNextChapterButtonClicked.Add(this, [this] {
        HideTooltip();
        EventNextChapterButtonClicked();
    });
    view.EventPreviousChapterButtonClicked.Add(this, [this] {
        HideTooltip();
        EventPreviousChapterButtonClicked();
    });
    view.EventChapterSelectionButtonClicked.Relay(this, EventChapterSelectionButtonClicked);
    view.EventNormalModeSelected.Relay(this, EventNormalModeSelected);
    view.EventHardModeSelected.Relay(this, EventHardModeSelected);
    view.EventNightmareModeSelected.Relay(this, EventNightmareModeSelected);
    view.EventClaimChapterReward.Relay(this, EventClaimChapterReward);
    view.EventClaimAllButtonClicked.Relay(this, EventClaimAllButtonClicked);
    view.EventActSelected.Relay(this, EventActSelected);
    view.EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    view.EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
    // The enemy popup is opened and closed here without telling the owner, so these two clicks
    // have no matching event on this class.
    view.EventEnemyInfoButtonClicked.Add(this, &ExpeditionVisualizer::ShowEnemyInfo);
    view.EnemyInfoPopup()->EventCloseButtonClicked.Add(this, &ExpeditionVisualizer::HideEnemyInfo);
}

void ExpeditionVisualizer::UnsubscribeEvent() {
    if (isSubscribed && uiActInfoPanel) {
        UIExpedition& view = *uiActInfoPanel;
        // This list has to match the page events that SubscribeEvent attaches to; one left out
        // would keep a handler that points at this object. Events with different argument types
        // fit in one list through their common base, EventBase.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNextChapterButtonClicked, &view.EventPreviousChapterButtonClicked,
                 &view.EventChapterSelectionButtonClicked, &view.EventNormalModeSelected, &view.EventHardModeSelected,
                 &view.EventNightmareModeSelected, &view.EventClaimChapterReward, &view.EventClaimAllButtonClicked,
                 &view.EventActSelected, &view.EventBackButtonClicked, &view.EventMainMenuButtonClicked,
                 &view.EventEnemyInfoButtonClicked})
            event->Remove(this);
        if (view.EnemyInfoPopup())
            view.EnemyInfoPopup()->EventCloseButtonClicked.Remove(this);
    }
    // Cleared even when the page is already gone, so that a page loaded later can be subscribed.
    isSubscribed = false;
    BaseOperationVisualizer::UnsubscribeEvent();
}

Routine ExpeditionVisualizer::LoadUIChapterSelection(Callback<> onLoadCompleted) {
    // A non-empty id means the page has already been requested. UnloadUIChapterSelection empties
    // it, and after that a new call asks the loader again.
    if (expeditionChapterSelectionPageLoadedId.IsEmpty() && pageLoader) {
        // Reset before the request, not after it: if the page callback ran inside LoadUIPage, a
        // later reset would wipe its result and the wait below would miss it.
        isChapterSelectionLoadDone = false;
        expeditionChapterSelectionPageLoadedId = pageLoader->LoadUIPage(
            UIPageEnum::ExpeditionChapterSelection, Bind(this, [this](Ref<BaseUIPage> page) {
                // Set before the cast and the early return, so that a null page or one of another
                // type also ends the wait.
                isChapterSelectionLoadDone = true;
                uiChapterSelection = dynamic_cast<UIExpeditionChapterSelection*>(page.Get());
                if (!uiChapterSelection || isSubscribedChapterSelection)
                    return;
                uiChapterSelection->Initialize();
                isSubscribedChapterSelection = true;
                uiChapterSelection->EventCloseChapterSelection.Relay(this, EventCloseChapterSelection);
                uiChapterSelection->EventChapterSelected.Relay(this, EventChapterSelected);
            }));
        // The loader reports the id as done before the page's instance has called back.
        co_await WaitUntil([this] {
            // The last two conditions cover a loader that has gone and an id that
            // UnloadUIChapterSelection emptied in the meantime. Without them the coroutine could
            // wait for a page that is no longer coming.
            return isChapterSelectionLoadDone || !pageLoader || expeditionChapterSelectionPageLoadedId.IsEmpty();
        });
        if (!uiChapterSelection) {
            LogError("LoadUIChapterSelection: Loading process is completed but the result is null");
            co_return;
        }
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

void ExpeditionVisualizer::SetChapterSelectionData(const Rows<MissionModeChapterGroupData>& dataList,
                                                   const MissionModeChapterGroupData* currentChapterGroup) {
    if (!uiChapterSelection || !missionModeHandler || !gameDataManager)
        return;
    UIExpeditionChapterSelectionModel model;
    // Stays -1 when there is no current group, or when that group is locked and so gets no node.
    model.FocusChapterIndex = -1;
    // An empty list starts as false, so having no data does not count as having everything
    // unlocked.
    bool isEveryHardUnlocked = !dataList.empty();
    for (const Shared<MissionModeChapterGroupData>& group : dataList) {
        // Tested before locked groups are skipped, so a group that is not shown still counts. One
        // group without hard mode is enough to keep the coming-soon entry off.
        isEveryHardUnlocked = isEveryHardUnlocked && missionModeHandler->IsHardModeUnlocked(*group);
        if (missionModeHandler->IsChapterGroupLocked(*group))
            continue;
        UIExpeditionChapterSelectionNodeModel& node = model.ChapterSelectionNodeList.emplace_back();
        node.ChapterID = group->ID;
        node.ChapterNumber = group->ChapterNumber;
        node.IsCompleted = missionModeHandler->IsChapterGroupCompleted(*group);
        // With groups 1, 2 and 3, where 1 is locked and 3 is current, the nodes are 2 and 3 and
        // the focus becomes 1, not 2.
        node.IsHighlight = currentChapterGroup && group->ID == currentChapterGroup->ID;
        // The focus is the current group's place in the list shown.
        if (node.IsHighlight)
            model.FocusChapterIndex = Count(model.ChapterSelectionNodeList) - 1;
        // The table points into node's own fields. The pointers hold for this pass only, because
        // the next emplace_back may move the nodes; the next pass builds its own table.
        const std::tuple<DifficultyEnum, std::string_view, std::string*, std::vector<std::string>*> progressions[] = {
            {DifficultyEnum::Normal, NORMAL_PROGRESSION_KEY, &node.NormalProgressionLocalizationKey,
             &node.NormalProgressionParams},
            {DifficultyEnum::Hard, HARD_PROGRESSION_KEY, &node.HardProgressionLocalizationKey,
             &node.HardProgressionParams},
            {DifficultyEnum::Nightmare, NIGHTMARE_PROGRESSION_KEY, &node.NightmareProgressionLocalizationKey,
             &node.NightmareProgressionParams}};
        // The parameters are completed, then total: 12 of 30 objectives done gives "12" and "30".
        for (const auto& [difficulty, key, keyField, parameters] : progressions) {
            const MissionModeHandler::ChapterProgression progression =
                missionModeHandler->GetChapterGroupProgression(*group, difficulty);
            *keyField = std::string(key);
            *parameters = {std::to_string(progression.CompletedObjectives),
                           std::to_string(progression.TotalObjectives)};
        }
    }
    model.IsShowComingSoon = isEveryHardUnlocked;
    uiChapterSelection->SetData(model);
}

void ExpeditionVisualizer::ShowUIChapterSelection() {
    if (uiChapterSelection)
        uiChapterSelection->Show();
}

// Can be called at any stage of the load. With no page it just resets the fields; during a load it
// unloads by id, and emptying the id ends the wait in LoadUIChapterSelection.
void ExpeditionVisualizer::UnloadUIChapterSelection() {
    if (uiChapterSelection && isSubscribedChapterSelection) {
        // The handlers come off while the reference is still held, since the page's events are
        // reached through it.
        uiChapterSelection->EventCloseChapterSelection.Remove(this);
        uiChapterSelection->EventChapterSelected.Remove(this);
        uiChapterSelection->Dispose();
    }
    isSubscribedChapterSelection = false;
    uiChapterSelection = nullptr;
    if (!expeditionChapterSelectionPageLoadedId.IsEmpty() && pageLoader)
        pageLoader->UnloadUIPage(expeditionChapterSelectionPageLoadedId);
    expeditionChapterSelectionPageLoadedId = {};
}

void ExpeditionVisualizer::ShowEnemyInfo() {
    // The stage id is empty until SetExpeditionData has run with a current act, and again after it
    // has run without one.
    if (!uiActInfoPanel || currentStageId.empty())
        return;
    UIStageEnemyInfoPopup& popup = *uiActInfoPanel->EnemyInfoPopup();
    UIEnemyInfoPopupModel tabs;
    tabs.EnemyListTabButtonModel = UIGenericHeaderTabButtonModel{.HeaderTabId = "enemies",
                                                                 .TabNameString = Localized(ENEMY_LIST_TAB_TEXT),
                                                                 .TabNameKey = std::string(ENEMY_LIST_TAB_TEXT),
                                                                 .IsSelected = true};
    tabs.ElementPropertiesTabButtonModel = UIGenericHeaderTabButtonModel{.HeaderTabId = "elements",
                                                                         .TabNameString = Localized(ELEMENT_TAB_TEXT),
                                                                         .TabNameKey = std::string(ELEMENT_TAB_TEXT)};
    popup.Populate(&tabs);
    // The converter takes a pointer to a list of stages, so the single stage is wrapped in one.
    // When it returns nothing, the popup is given null in place of a model.
    const std::vector<std::string> stages = {currentStageId};
    const std::optional<UIOperationCharacterInfoCardPanelModel> enemies =
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum::Mission, &stages);
    popup.PopulateEnemies(enemies ? &*enemies : nullptr);
    // Shown last, so that the popup appears with this stage's enemies and not with those of an
    // earlier opening.
    popup.Show();
}

void ExpeditionVisualizer::HideEnemyInfo() {
    if (uiActInfoPanel && uiActInfoPanel->EnemyInfoPopup())
        uiActInfoPanel->EnemyInfoPopup()->Close();
}

// This and the other short forwarders below do nothing without a page, so the owner can call them
// without tracking the load.
void ExpeditionVisualizer::ShowUIExpedition() {
    if (uiActInfoPanel)
        uiActInfoPanel->Show();
}

void ExpeditionVisualizer::DisableUIExpedition() {
    if (uiActInfoPanel)
        uiActInfoPanel->Disable();
}

void ExpeditionVisualizer::SetExpeditionData(const Shared<MissionModeChapterGroupData>& groupData,
                                             const Shared<MissionModeChapterData>& chapterData,
                                             const Rows<MissionModeActData>& actDataList,
                                             const Shared<MissionModeActData>& currentActData, bool isFocusActIndex,
                                             bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct) {
    // Only chapterData is required. Without a group the header keeps its default number and name
    // parameter, and hard and nightmare modes count as locked. Without a current act the act info
    // keeps its defaults.
    if (!uiActInfoPanel || !chapterData || !missionModeHandler)
        return;
    UIExpeditionModel model;
    if (groupData) {
        model.HeaderModel.ChapterNumber = groupData->ChapterNumber;
        model.HeaderModel.ChapterNameParam = groupData->LocalizationName;
        model.HeaderModel.IsChapterCompleted = missionModeHandler->IsChapterGroupCompleted(*groupData);
    }
    model.HeaderModel.ChapterNameLocalizationKey = std::string(CHAPTER_NAME_KEY);
    model.HeaderModel.AtlasBGName = chapterData->ImageAtlasName;
    model.HeaderModel.SpriteBGName = chapterData->ImageAssetName;
    model.ActSelectionModel =
        CreateActSelectionModel(*chapterData, groupData.Get(), actDataList, currentActData.Get(), isFocusActIndex);
    // Kept because ShowEnemyInfo runs later, on a click. It is emptied when there is no act, so
    // the popup cannot open for an act that is no longer chosen.
    currentStageId = currentActData ? currentActData->StageID : std::string();
    if (currentActData)
        model.ActInfoModel = CreateActInfoModel(*currentActData, isAvailableToPlay, isCurrencyEnoughToEnterAct);
    uiActInfoPanel->SetData(model);
    // The title's parameters are chapter, then act: act 5 of chapter 3 gives "3" and "5". With no
    // act, empty values replace the previous title.
    if (currentActData)
        uiActInfoPanel->SetActTitle(currentActData->LocalizationName, {std::to_string(currentActData->ChapterNumber),
                                                                       std::to_string(currentActData->ActNumber)});
    else
        uiActInfoPanel->SetActTitle({}, {});
}

void ExpeditionVisualizer::SetNextAndPreviousButtonStatus(bool isNextInteractable, bool isPreviousInteractable) {
    if (uiActInfoPanel)
        uiActInfoPanel->SetNextAndPreviousButtonStatus(isNextInteractable, isPreviousInteractable);
}

void ExpeditionVisualizer::ToggleNormalMode() {
    if (uiActInfoPanel)
        uiActInfoPanel->ToggleNormalMode();
}

void ExpeditionVisualizer::ToggleHardMode() {
    if (uiActInfoPanel)
        uiActInfoPanel->ToggleHardMode();
}

void ExpeditionVisualizer::ToggleNightmareMode() {
    if (uiActInfoPanel)
        uiActInfoPanel->ToggleNightmareMode();
}

// Gives one node per act in list order, locked acts included, unlike the chapter selection list.
// The entries and missionModeHandler are used without a null test, so both must be set.
std::vector<UIGenericActNodeModel>
ExpeditionVisualizer::CreateActNodeModelList(const Rows<MissionModeActData>& actDataList,
                                             const MissionModeActData* currentActData) const {
    std::vector<UIGenericActNodeModel> nodes;
    for (int index = 0; index < Count(actDataList); ++index) {
        const MissionModeActData& act = *actDataList[index];
        UIGenericActNodeModel& node = nodes.emplace_back();
        node.ActID = act.ID;
        node.LocalizationName = act.LocalizationName;
        node.LocalizationNameParams = {std::to_string(act.ChapterNumber), std::to_string(act.ActNumber)};
        const std::array<bool, 3> stars = PlayerProgressionHelper::IsObjectivesCompleted(GameModeEnum::Mission, act);
        node.IsObjectivesCompleted.assign(stars.begin(), stars.end());
        // The act's own unlock conditions decide, as the server does.
        node.IsLocked = missionModeHandler->IsActLocked(act);
        // With a limit of 3 and 1 play the parameters are "2" and "3". If the count is above the
        // limit, max keeps the remainder at 0 instead of going negative.
        const int limit = act.DailyLimit.value_or(0);
        const int remaining = std::max(0, limit - missionModeHandler->GetActPlayedCount(act.ID));
        node.PlayedCountLocalizationKey = std::string(PLAYED_COUNT_KEY);
        node.PlayedCountParams = {std::to_string(remaining), std::to_string(limit)};
        // An act without a daily limit would read "0" and "0", so the count is shown only where a
        // limit exists and the act is open.
        node.ShowClearCount = !node.IsLocked && act.DailyLimit.has_value();
        node.IsHighlight = currentActData && act.ID == currentActData->ID;
        // The dot follows a node that has a successor: with three acts, indexes 0 and 1 have it
        // and 2 does not.
        node.ShowDotObject = index < Count(actDataList) - 1;
    }
    return nodes;
}

// Only the first item of the reward is shown. An empty id, an unknown reward, a missing first item
// or an item without asset data gives no model at all.
std::optional<UIChapterClearCountRewardModel> ExpeditionVisualizer::CreateChapterReward(const std::string& rewardId,
                                                                                        bool canClaim) const {
    if (rewardId.empty() || !gameDataManager)
        return std::nullopt;
    const Shared<RewardGameDataModel> reward = gameDataManager->TryGetRewardDataByRewardID(rewardId);
    if (!reward || reward->Items.empty() || !reward->Items.front())
        return std::nullopt;
    const RewardItemData& item = *reward->Items.front();
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(item.ItemID);
    if (!asset)
        return std::nullopt;
    // Converted only for its four icon and background names, which are copied into the chapter
    // reward below.
    const UIGenericActRewardSlotModel slot =
        ConvertToUIOperationHelper::ConvertToActRewardSlotModel(item, asset, false, false);
    return UIChapterClearCountRewardModel{.RewardItemInfo =
                                              ConvertToUIOperationHelper::ConvertToUIRewardItemInfoModel(item),
                                          .AtlasIconName = slot.AtlasIconName,
                                          .SpriteIconName = slot.SpriteIconName,
                                          .BgAtlasIconName = slot.BgAtlasIconName,
                                          .BgSpriteIconName = slot.BgSpriteIconName,
                                          .RewardNumber = item.Amount,
                                          .IsShowClaimed = missionModeHandler->HasClaimedReward(rewardId),
                                          .CanClaim = canClaim};
}

UIExpeditionActSelectionModel ExpeditionVisualizer::CreateActSelectionModel(const MissionModeChapterData& chapter,
                                                                            const MissionModeChapterGroupData* group,
                                                                            const Rows<MissionModeActData>& actDataList,
                                                                            const MissionModeActData* currentActData,
                                                                            bool isFocusActIndex) const {
    UIExpeditionActSelectionModel model;
    model.ActNodeModelList = CreateActNodeModelList(actDataList, currentActData);
    // The focus is the current act's place in the list shown, and none when it is not listed.
    const auto listed = currentActData ? std::ranges::find_if(actDataList,
                                                              [currentActData](const Shared<MissionModeActData>& act) {
                                                                  return act->ID == currentActData->ID;
                                                              })
                                       : actDataList.end();
    // An unlisted act gives index 0, which looks the same as the first act, so this flag has to be
    // tested before the index is used.
    model.IsFocusActIndex = isFocusActIndex && listed != actDataList.end();
    model.FocusActIndex = listed != actDataList.end() ? static_cast<int>(listed - actDataList.begin()) : 0;
    model.SelectedDifficulty = chapter.Difficulty;
    // A missing group counts as locked for both modes.
    model.IsHardModeUnlocked = group && missionModeHandler->IsHardModeUnlocked(*group);
    model.IsNightmareModeUnlocked = group && missionModeHandler->IsNightmareModeUnlocked(*group);
    // This counts the one chapter, that is, the selected difficulty, while the chapter selection
    // list asks for a group's figures per difficulty.
    const MissionModeHandler::ChapterProgression progression = missionModeHandler->GetChapterProgression(chapter);
    model.CompletionLocalizationKey = std::string(COMPLETION_KEY);
    model.CompletionParams = {std::to_string(progression.CompletedObjectives),
                              std::to_string(progression.TotalObjectives)};
    model.OverallCompletedObjectives = progression.CompletedObjectives;
    model.TotalObjectives = progression.TotalObjectives;
    model.HasClaimableChapterReward = missionModeHandler->HasClaimableChapterReward(chapter);
    // Each of the three rewards has its own claim test. Whether it was already claimed is looked
    // up separately, by reward id, in CreateChapterReward.
    model.FirstChapterReward =
        CreateChapterReward(chapter.FirstRewardID, missionModeHandler->CanClaimFirstObjective(chapter));
    model.SecondChapterReward =
        CreateChapterReward(chapter.SecondRewardID, missionModeHandler->CanClaimSecondObjective(chapter));
    model.ThirdChapterReward =
        CreateChapterReward(chapter.ThirdRewardID, missionModeHandler->CanClaimThirdObjective(chapter));
    return model;
}

// First-clear rewards until they are paid, then the all-objectives ones until those are, then the drops.
std::vector<UIGenericActRewardSlotModel>
ExpeditionVisualizer::CreateRewardModelList(const MissionModeActData& act) const {
    std::vector<UIGenericActRewardSlotModel> slots;
    if (!gameDataManager)
        return slots;
    // An empty or unknown reward id adds nothing, and null items are skipped. An item without
    // asset data is still converted, with a null asset, whereas CreateChapterReward drops it.
    const auto addSlots = [&](const std::string& rewardId, bool isFirstTime, bool isThreeStars) {
        const Shared<RewardGameDataModel> reward =
            rewardId.empty() ? nullptr : gameDataManager->TryGetRewardDataByRewardID(rewardId);
        if (!reward)
            return;
        for (const Shared<RewardItemData>& item : reward->Items)
            if (item)
                slots.push_back(ConvertToUIOperationHelper::ConvertToActRewardSlotModel(
                    *item, gameDataManager->TryGetItemAssetData(item->ItemID), isFirstTime, isThreeStars));
    };
    // The groups add up and do not replace each other. With 1 first-clear item, 2 all-objectives
    // items and 3 drops, an act with nothing claimed has 6 slots in that order, and 3 once both
    // are claimed.
    if (!missionModeHandler->HasClaimedFirstClearReward(act.ID))
        addSlots(act.FirstClearRewardGroupID, true, false);
    if (!missionModeHandler->HasClaimedAllObjectiveClearReward(act.ID))
        addSlots(act.FirstCompletedAllObjectivesRewardGroupID, false, true);
    // The drops come from the main group when the act names one, and from RewardID otherwise; they
    // carry neither flag.
    addSlots(act.MainRewardsGroupID.empty() ? act.RewardID : act.MainRewardsGroupID, false, false);
    return slots;
}

UIGenericSecondaryButtonModel ExpeditionVisualizer::CreateButtonModel(std::string_view key, int cost, bool isAvailable,
                                                                      bool isCurrencyEnough) {
    // The colour is applied to costText in place, so it must happen before the text is copied into
    // the parameters.
    std::string costText = std::to_string(cost);
    if (!isCurrencyEnough)
        TextStyleUtilities::ApplyColorStyleToString(costText, ColorStyleEnum::ColorStatusErrorText);
    UIGenericSecondaryButtonModel model;
    // Lack of currency only colours the cost. The button is disabled by isAvailable alone, so a
    // caller that wants it disabled for lack of currency has to pass false there.
    model.IsButtonDisabled = !isAvailable;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    // The order is icon index, then cost. Both button states get the same key and parameters, so
    // the wording stays the same when the button is disabled.
    model.ButtonTextParam = {std::to_string(CurrencyId::StaminaCurrency->SpriteIconIndex), costText};
    model.DisabledButtonTextParam = model.ButtonTextParam;
    return model;
}

UIGenericActInfoModel ExpeditionVisualizer::CreateActInfoModel(const MissionModeActData& act, bool isAvailableToPlay,
                                                               bool isCurrencyEnoughToEnterAct) const {
    UIGenericActInfoModel model;
    const std::array<bool, 3> completed = PlayerProgressionHelper::IsObjectivesCompleted(GameModeEnum::Mission, act);
    std::optional<UIGenericActObjectiveModel>* lines[] = {&model.FirstObjectiveModel, &model.SecondObjectiveModel,
                                                          &model.ThirdObjectiveModel};
    // Objectives are keyed from 1, while the lines and the completed flags are indexed from 0:
    // star 1 fills lines[0] from completed[0].
    for (int star = 1; star <= 3; ++star) {
        // A missing objective still gets a line that carries only its completed flag, so all three
        // models are set.
        const Shared<ObjectiveData>* objective = act.Objectives.TryGet(star);
        *lines[star - 1] = objective && *objective ? MakeActObjectiveLine(**objective, completed[star - 1])
                                                   : UIGenericActObjectiveModel{.IsCompleted = completed[star - 1]};
    }
    model.RewardModelList = CreateRewardModelList(act);
    model.CanSweep = missionModeHandler->CanSweep(act);
    model.SweepRequirementLocalizationKey = std::string(SWEEP_REQUIREMENT_KEY);
    model.SweepRequirementParam = std::to_string(act.ObjectivesCountForSweep);
    // An act without a recommended level is passed on as 0.
    model.RecommendLevel = act.RecommendLevel.value_or(0);
    model.RecommendElements =
        ConvertToUIOperationHelper::ConvertToRecommendElementsWithIconModel(&act.RecommendElements);
    // The cost here is for a single entry; the sweep button gets its own total through
    // SetSweepData.
    model.EnterActModel =
        CreateButtonModel(ENTER_BUTTON_KEY, act.CurrencyAmountRequire, isAvailableToPlay, isCurrencyEnoughToEnterAct);
    return model;
}

void ExpeditionVisualizer::SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                                        bool isEnableIncreaseButton, bool isAvailableToPlay,
                                        bool isCurrencyEnoughForSweep) {
    if (!uiActInfoPanel)
        return;
    // The total is printed as given and is not multiplied by sweepCount here. isAvailableToPlay is
    // used twice, once to disable the button and once as the page's own argument.
    uiActInfoPanel->SetSweepData(
        sweepCount, isEnableDecreaseButton, isEnableIncreaseButton,
        CreateButtonModel(SWEEP_BUTTON_KEY, totalCurrencyRequired, isAvailableToPlay, isCurrencyEnoughForSweep),
        isAvailableToPlay);
}

} // namespace pellinor
