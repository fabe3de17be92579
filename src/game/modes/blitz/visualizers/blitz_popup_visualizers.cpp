/*
 * Drives two blitz popups, the previous season's result and the enemy list, through the same
 * cycle: load, Init, Populate, Show, and later hide and release. Each builds its popup model
 * inside the load callback, just before it is shown. The season popup passes its button clicks on
 * to its owner, while the enemy popup closes itself. In both, `hideRoutine` guards against a
 * second hide and is stopped first on disposal.
 */
#include "game/modes/blitz/visualizers/blitz_popup_visualizers.h"

#include "game/backend/models/blitz_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr Logger SEASON_LOG("{0}| ", "BlitzPreviousSeasonRankVisualizer");

} // namespace

void BlitzPreviousSeasonRankVisualizer::Init() {
    BasePopupVisualizer::Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void BlitzPreviousSeasonRankVisualizer::Dispose() {
    // Stopped before the popup is disposed, so a hide under way doesn't go on with a disposed
    // popup.
    hideRoutine.Stop();
    if (const Ref<UIBlitzPreviousSeasonRankPopup> popup = CurrentPopup())
        popup->Dispose();
    gameDataManager = nullptr;
    BasePopupVisualizer::Dispose();
}

void BlitzPreviousSeasonRankVisualizer::ShowPopup(Shared<BlitzSeasonModel> previousBlitzSeasonModel) {
    // The season model is captured by value, so it stays alive until the popup has loaded, even if
    // the caller drops its own reference.
    LoadAndShow(Bind(this, [this, previousBlitzSeasonModel](UIBlitzPreviousSeasonRankPopup& popup) {
        popup.Init();
        const UIBlitzPreviousSeasonRankPopupModel model =
            ConvertToUIBlitzPreviousSeasonRankPopupModel(previousBlitzSeasonModel.Get());
        // Points to a local that ends with this callback, so the popup must not keep the pointer.
        popup.Populate(&model);
        popup.Show();
    }));
}

// Turns the season result into display texts, icon and rewards. It is all or nothing: if the
// model, tier or reward group is missing, the popup gets placeholder texts and no icon or rewards,
// even when score and rank are known.
UIBlitzPreviousSeasonRankPopupModel
BlitzPreviousSeasonRankVisualizer::ConvertToUIBlitzPreviousSeasonRankPopupModel(const BlitzSeasonModel* model) const {
    UIBlitzPreviousSeasonRankPopupModel result{.ScoreNumberText = std::string(EMPTY_TEXT),
                                               .RankNumberText = std::string(EMPTY_TEXT)};
    if (!model || !gameDataManager)
        return result;
    const Shared<BlitzRankingTierData> tier = gameDataManager->TryGetBlitzRankingTier(model->TierId);
    if (!tier) {
        SEASON_LOG.Error("ConvertToUIBlitzPreviousSeasonRankPopupModel: Fail to find tier data with id [{}]",
                         model->TierId);
        return result;
    }
    const Shared<RewardGameDataModel> rewards = gameDataManager->TryGetRewardDataByRewardID(tier->RewardGroupId);
    if (!rewards) {
        SEASON_LOG.Error("ConvertToUIBlitzPreviousSeasonRankPopupModel: Fail to find reward data with id [{}]",
                         tier->RewardGroupId);
        return result;
    }
    result.RankIconAtlasName = tier->IconAtlasName;
    result.RankIconSpriteName = tier->IconSpriteName;
    // Plain digits without grouping: a score of 120500 becomes "120500".
    result.ScoreNumberText = std::to_string(model->AccumulatedScore);
    result.RankNumberText = std::to_string(model->Rank);
    result.RewardItemModels = RewardItemHelper::ConvertToRewardItemModelList(rewards->Items, true, false);
    return result;
}

// Clicks are only passed on. The owner decides whether to claim and calls
// HideBlitzPreviousSeasonRankPopup itself.
void BlitzPreviousSeasonRankVisualizer::SubscribePopupEvents(UIBlitzPreviousSeasonRankPopup& popup) {
    popup.EventClaimButtonClicked.Relay(this, EventClaimButtonClicked);
    popup.EventDoneButtonClicked.Relay(this, EventDoneButtonClicked);
}

void BlitzPreviousSeasonRankVisualizer::UnsubscribePopupEvents(UIBlitzPreviousSeasonRankPopup& popup) {
    popup.EventClaimButtonClicked.Remove(this);
    popup.EventDoneButtonClicked.Remove(this);
}

void BlitzPreviousSeasonRankVisualizer::HideBlitzPreviousSeasonRankPopup() {
    // A hide under way is not started again, so the popup is cleaned up once.
    if (!CurrentPopup() || hideRoutine.IsRunning())
        return;
    hideRoutine.Restart(HideAndRelease(CurrentPopup()));
}

void BlitzEnemyInfoVisualizer::Init() {
    BasePopupVisualizer::Init();
}

void BlitzEnemyInfoVisualizer::Dispose() {
    hideRoutine.Stop();
    if (const Ref<UIBlitzEnemyInfoPopup> popup = CurrentPopup())
        popup->Dispose();
    BasePopupVisualizer::Dispose();
}

void BlitzEnemyInfoVisualizer::ShowPopup(const std::vector<std::string>& stageIds) {
    // The ids are copied into the callback, since the caller's list may be gone when the popup has
    // loaded.
    LoadAndShow(Bind(this, [stageIds](UIBlitzEnemyInfoPopup& popup) {
        popup.Init();
        const UIBlitzEnemyInfoPopupModel model = ConvertToUIBlitzEnemyInfoPopupModel(stageIds);
        popup.Populate(&model);
        popup.Show();
    }));
}

// The localized text is both the tab's id and its label, so code that compares `HeaderTabId` has
// to use the translated text, not the key.
UIGenericHeaderTabButtonModel BlitzEnemyInfoVisualizer::ConvertToUIGenericHeaderTabButtonModel(std::string_view key,
                                                                                               bool isSelected) {
    const std::string text = LocalizationHelper::GetLocalizedString(key);
    return {.HeaderTabId = text, .TabNameString = text, .IsSelected = isSelected, .IsShowNotification = false};
}

// Builds both tabs with the enemy list selected, so the popup opens on it. The card panel is made
// from the stage ids, whose address is passed for this call.
UIBlitzEnemyInfoPopupModel
BlitzEnemyInfoVisualizer::ConvertToUIBlitzEnemyInfoPopupModel(const std::vector<std::string>& stageIds) {
    return UIBlitzEnemyInfoPopupModel(
        ConvertToUIGenericHeaderTabButtonModel(LocalizationKeys::MainMenu::Operation::Blitz::TAB_ENEMY_LIST, true),
        ConvertToUIGenericHeaderTabButtonModel(LocalizationKeys::MainMenu::Operation::Blitz::TAB_ELEMENT_PROPERTIES,
                                               false),
        ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum::Blitz, &stageIds));
}

// Closing needs no decision from outside, so the button is bound straight to the hide method.
void BlitzEnemyInfoVisualizer::SubscribePopupEvents(UIBlitzEnemyInfoPopup& popup) {
    popup.EventCloseButtonClicked.Add(this, &BlitzEnemyInfoVisualizer::HideBlitzEnemyInfoPopup);
}

void BlitzEnemyInfoVisualizer::UnsubscribePopupEvents(UIBlitzEnemyInfoPopup& popup) {
    popup.EventCloseButtonClicked.Remove(this);
}

void BlitzEnemyInfoVisualizer::HideBlitzEnemyInfoPopup() {
    // A second press of the close button during the hide is ignored, so the popup is released
    // once.
    if (!CurrentPopup() || hideRoutine.IsRunning())
        return;
    hideRoutine.Restart(HideAndRelease(CurrentPopup()));
}

} // namespace pellinor
