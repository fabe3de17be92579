/*
 * Builds the growth pass tab from the pass records in the game data, the player's progress and the
 * shop's products by campaign. The converter takes the unlocked passes of a category, chooses one
 * and assembles the header tabs, the info part and the reward part; a part that can't be built
 * becomes an empty optional. On the way it records, for each pass id, whether premium is still
 * unbought and which product sells it. The later queries read those records, so populating has to
 * come first. The visualizer looks up the panel when first needed, hands it the models and relays
 * its clicks until Dispose.
 */
#include "game/shop/visualizers/shop_growth_pass_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/pass_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/progress_localization.h"
#include "game/shop/shop_notification_helpers.h"
#include "game/shop/shop_product_helper.h"
#include "game/shop/visualizers/shop_main_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger CONVERTER_LOG("{0}| ", "ShopGrowthPassUIModelConverter");
constexpr Logger LOG("{0}| ", "ShopGrowthPassVisualizer");

// An objective is cleared when each of its condition entries exists and is completed. A null entry
// makes it uncleared, while an objective with no entries at all counts as cleared, because all_of
// is true for an empty range.
bool IsCleared(const GrowthPassObjectiveProgressionModel& progression) {
    return std::ranges::all_of(progression.ConditionProgressions,
                               [](const auto& entry) { return entry.second && entry.second->IsCompleted; });
}

} // namespace

// ---- Converter

ShopGrowthPassUIModelConverter::ShopGrowthPassUIModelConverter(GameDataManager* gameDataManager,
                                                               PlayerGrowthPass* playerGrowthPass)
    : gameDataManager(gameDataManager), playerGrowthPass(playerGrowthPass) {}

// Keeps the order in which the game data returns the passes, since both the default selection and
// the header tabs walk the list in that order. Without game data the list is empty, which the
// callers treat as nothing to show.
std::vector<Shared<GrowthPassData>>
ShopGrowthPassUIModelConverter::GetAvailableGrowthPasses(GrowthPassCategoryTypeEnum category) const {
    std::vector<Shared<GrowthPassData>> passes;
    if (!gameDataManager)
        return passes;
    for (const Shared<GrowthPassData>& pass : gameDataManager->GetAllGrowthPassDataFromType(category))
        if (pass && GrowthPassNotificationHelper::IsUnlocked(pass->Id))
            passes.push_back(pass);
    return passes;
}

// Picks the first pass in list order whose claim status has IsClaimAllRewards unset. With passes
// A, B and C where the flag is set only for A, the loop moves past A and stops at B. If it is set
// for all three, the loop runs to its end and C is returned. An empty list gives an empty id.
std::string
ShopGrowthPassUIModelConverter::GetSelectedGrowthPassPack(const std::vector<Shared<GrowthPassData>>& passes) const {
    // A single pass is chosen without looking at the player's progress, so it is selected even if
    // the player has no model for it.
    if (passes.size() == 1)
        return passes.front()->Id;
    std::string candidate;
    for (const Shared<GrowthPassData>& pass : passes) {
        // Assigned before the checks, so a pass that is skipped or fully claimed remains the
        // answer when no later one replaces it.
        candidate = pass->Id;
        if (!playerGrowthPass || !playerGrowthPass->GrowthPasses().contains(pass->Id)) {
            CONVERTER_LOG.Error("GetSelectedGrowthPassPack: player doesn't contain growth model with id {0}", pass->Id);
            continue;
        }
        if (!GrowthPassNotificationHelper::GetClaimRewardStatus(pass->Id).IsClaimAllRewards)
            break;
    }
    return candidate;
}

// Needs game data to be set. The caller gets here only with a non-empty list, and
// GetAvailableGrowthPasses returns one only when game data is there. A pass whose id can't be
// looked up is logged and gets no tab.
std::vector<UIGenericHeaderTabButtonModel>
ShopGrowthPassUIModelConverter::GetUIGrowthPassPackModels(const std::vector<Shared<GrowthPassData>>& passes,
                                                          const std::string& selectedId) const {
    std::vector<UIGenericHeaderTabButtonModel> models;
    for (const Shared<GrowthPassData>& pass : passes) {
        if (!gameDataManager->TryGetGrowthPassData(pass->Id)) {
            CONVERTER_LOG.Error("GetUIGrowthPassPackModels: gamedata doesn't contain growth pass data with id {0}",
                                pass->Id);
            continue;
        }
        // The selection is compared by id, so an id from outside this list leaves every tab
        // unselected.
        models.push_back(UIGenericHeaderTabButtonModel{
            .HeaderTabId = pass->Id,
            .TabNameString = LocalizationHelper::GetLocalizedString(pass->LocalizationName),
            .TabNameKey = std::string(pass->LocalizationName),
            .IsSelected = pass->Id == selectedId,
            .IsShowNotification = GrowthPassNotificationHelper::GetClaimRewardStatus(pass->Id).IsContainClaimableReward,
        });
    }
    return models;
}

// An empty selectedGrowthPassId asks for the default pass; any other id is used as given, with no
// check that it belongs to the category. The info and reward parts can be missing independently,
// so a pass without a premium product still gets its tabs and its info part.
std::optional<UIGrowthPassPanelModel> ShopGrowthPassUIModelConverter::GetUIGrowthPassPanelModel(
    const ShopManager::ProductsByCampaign& currentProductsByCampaign, GrowthPassCategoryTypeEnum growthPassCategory,
    std::string selectedGrowthPassId) {
    const std::vector<Shared<GrowthPassData>> passes = GetAvailableGrowthPasses(growthPassCategory);
    if (passes.empty()) {
        CONVERTER_LOG.Error("{0}: can't get available growth pass datas from category {1}", "GetUIGrowthPassPanelModel",
                            growthPassCategory.Value());
        return std::nullopt;
    }
    if (selectedGrowthPassId.empty())
        selectedGrowthPassId = GetSelectedGrowthPassPack(passes);
    return UIGrowthPassPanelModel{GetUIGrowthPassPackModels(passes, selectedGrowthPassId),
                                  GetUIGrowthPassInfoPanelModel(selectedGrowthPassId),
                                  GetUIGrowthPassRewardPanelModel(selectedGrowthPassId, currentProductsByCampaign)};
}

// Finds the id of the pass's Premium tier in the game data, then reads the flag of that tier in
// the player's model. A missing pass, a missing model, an absent tier and a false flag all give
// false, so the result alone doesn't tell missing data from a pass not yet bought.
bool ShopGrowthPassUIModelConverter::IsPremiumUnlocked(const std::string& growthPassId) const {
    if (!gameDataManager || !gameDataManager->TryGetGrowthPassData(growthPassId)) {
        CONVERTER_LOG.Error("IsPremiumUnlocked: gamedata doesn't contain growth pass data with id {0}", growthPassId);
        return false;
    }
    // TryGet yields a pointer to the map's value, which is itself a shared pointer, so both levels
    // have to be tested before the model is read.
    const Shared<GrowthPassModel>* held =
        playerGrowthPass ? playerGrowthPass->GrowthPasses().TryGet(growthPassId) : nullptr;
    if (!held || !*held) {
        CONVERTER_LOG.Error("IsPremiumUnlocked: player doesn't contain growth model with id {0}", growthPassId);
        return false;
    }
    const bool* owned =
        (*held)->Tiers.TryGet(gameDataManager->GetGrowthPassTierId(growthPassId, TierTypeEnum::Premium));
    return owned && *owned;
}

// Besides building the texts, this records for HasAvailableItem whether premium can still be
// bought. The purchase line of the model follows the same flag, so text and record agree.
std::optional<UIGrowthPassInfoPanelModel>
ShopGrowthPassUIModelConverter::GetUIGrowthPassInfoPanelModel(const std::string& growthPassId) {
    const Shared<GrowthPassData> pass = gameDataManager ? gameDataManager->TryGetGrowthPassData(growthPassId) : nullptr;
    if (!pass) {
        CONVERTER_LOG.Error("GetUIGrowthPassInfoPanelModel: gamedata doesn't contain growth pass data with id {0}",
                            growthPassId);
        return std::nullopt;
    }
    const bool isUnlocked = IsPremiumUnlocked(growthPassId);
    // Refreshed only when the info part is built: after a purchase the pass has to be populated
    // again before HasAvailableItem turns false.
    availableItemByGrowthPass[growthPassId] = !isUnlocked;
    return UIGrowthPassInfoPanelModel{
        LocalizationHelper::GetLocalizedString(pass->LocalizationHeader),
        LocalizationHelper::GetLocalizedString(pass->LocalizationDescription),
        LocalizationHelper::GetLocalizedString(isUnlocked ? LocalizationKeys::Shop::GrowthPass::PURCHASED
                                                          : LocalizationKeys::Shop::GrowthPass::PURCHASE_LIMIT)};
}

// Tells whether a product's reward group grants the premium tier of the pass, by comparing the
// ActionParameters of its items with the tier id. It uses the game data without a test, because
// GetUIGrowthPassRewardPanelModel has already found the pass there before the search starts.
bool ShopGrowthPassUIModelConverter::IsContainPremiumPassInReward(const std::string& rewardGroupId,
                                                                  const std::string& growthPassId) const {
    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(rewardGroupId);
    if (!group) {
        CONVERTER_LOG.Error("IsContainPremiumPassInReward: gamedata doesn't reward group with id {0}", rewardGroupId);
        return false;
    }
    const std::string premiumTier = gameDataManager->GetGrowthPassTierId(growthPassId, TierTypeEnum::Premium);
    return std::ranges::any_of(group->Items, [&premiumTier](const Shared<RewardItemData>& item) {
        return item && item->ActionParameters == premiumTier;
    });
}

// Finds the product that sells premium by looking at what each product rewards. The first match in
// iteration order wins if several campaigns offer the same tier. A product whose reward group
// can't be found is logged and the search goes on.
std::optional<ShopGrowthPassUIModelConverter::PremiumPassInfo>
ShopGrowthPassUIModelConverter::GetPremiumPassInfo(const std::string& growthPassId,
                                                   const ShopManager::ProductsByCampaign& productsByCampaign) const {
    for (const auto& [campaign, products] : productsByCampaign)
        for (const Shared<PlayerProductPrice>& product : products)
            if (product && IsContainPremiumPassInReward(product->RewardId, growthPassId))
                return PremiumPassInfo{product};
    return std::nullopt;
}

// Gives up at the first thing it can't find: the pass record, the premium product or a price to
// display. Each of these exits comes before the lookup is written, so a product id recorded
// earlier for this pass stays in place.
std::optional<UIGrowthPassRewardPanelModel> ShopGrowthPassUIModelConverter::GetUIGrowthPassRewardPanelModel(
    const std::string& growthPassId, const ShopManager::ProductsByCampaign& currentProductsByCampaign) {
    const Shared<GrowthPassData> pass = gameDataManager ? gameDataManager->TryGetGrowthPassData(growthPassId) : nullptr;
    if (!pass) {
        CONVERTER_LOG.Error("GetUIGrowthPassRewardPanelModel: gamedata doesn't contain growth pass data with id {0}",
                            growthPassId);
        return std::nullopt;
    }
    const std::optional<PremiumPassInfo> premium = GetPremiumPassInfo(growthPassId, currentProductsByCampaign);
    if (!premium) {
        CONVERTER_LOG.Error("GetUIGrowthPassRewardPanelModel: can't get premium pass info with id {0}", growthPassId);
        return std::nullopt;
    }
    const std::optional<ProductPriceInfo> price =
        ShopProductHelper::TryGetDisplayPrice(premium->Product->ProductId, &premium->Product->PriceList);
    if (!price) {
        CONVERTER_LOG.Error("GetUIGrowthPassRewardPanelModel: helper can't get price from price list of {0}",
                            premium->Product->ProductId);
        return std::nullopt;
    }
    UIGrowthPassRewardPanelModel model;
    model.GrowthPassId = growthPassId;
    model.PremiumPassProductId = premium->Product->ProductId;
    model.BackgroundAtlasName = pass->BackgroundAtlasName;
    model.BackgroundIconName = pass->BackgroundIconName;
    // The last argument for both buttons is true when a press would achieve nothing: here when no
    // reward can be claimed, and for the purchase button below when premium is already owned.
    model.ClaimAllButtonModel = (UIGenericSecondaryButtonModel::FromKey(
        LocalizationKeys::Shop::Button::CLAIM_ALL_BUTTON, {},
        !GrowthPassNotificationHelper::GetClaimRewardStatus(growthPassId).IsContainClaimableReward));
    model.PremiumPurchaseButtonModel =
        (UIGenericSecondaryButtonModel::FromText(price->PriceText, IsPremiumUnlocked(growthPassId)));
    auto [target, groups] = GetUIGrowthPassRewardGroupModels(*pass);
    model.TargetTierParentId = std::move(target);
    // A pass the player holds no model for gives an empty optional, which becomes an empty list.
    // The panel model is still returned with its background and buttons, only without rows.
    model.RewardGroupModels = groups.value_or(std::vector<UIGrowthPassRewardGroupModel>{});
    // Written last, so a pass enters the lookup only with a product that had a price to display.
    growthPassProductIdIdLookup[growthPassId] = premium->Product->ProductId;
    return model;
}

// Returns the rows and the TierParentId of the row to target: the first whose free reward is
// cleared but unclaimed. If there is none, the last row is taken when everything is cleared,
// otherwise the first. Take three objectives: the first cleared and claimed, the second cleared
// but unclaimed, the third uncleared. The target is the second; once that is claimed too, it
// becomes the first, because the third keeps isAllCleared false.
std::pair<std::string, std::optional<std::vector<UIGrowthPassRewardGroupModel>>>
ShopGrowthPassUIModelConverter::GetUIGrowthPassRewardGroupModels(const GrowthPassData& growthPassData) const {
    const Shared<GrowthPassModel>* held =
        playerGrowthPass ? playerGrowthPass->GrowthPasses().TryGet(growthPassData.Id) : nullptr;
    if (!held || !*held) {
        CONVERTER_LOG.Error("GetUIGrowthPassRewardGroupModels: player doesn't contain growth model with id {0}",
                            growthPassData.Id);
        return {{}, std::nullopt};
    }
    const bool isPremium = IsPremiumUnlocked(growthPassData.Id);
    std::string target;
    bool isAllCleared = true;
    std::vector<UIGrowthPassRewardGroupModel> groups;
    for (const auto& [objectiveId, objective] : growthPassData.Objectives) {
        // The row's text comes from the first progress condition, so an objective without one
        // can't have a row. It is left out of isAllCleared as well.
        if (!objective || objective->ProgressConditions.empty())
            continue;
        UIGrowthPassRewardGroupModel group;
        group.GrowthPassId = growthPassData.Id;
        group.IsFreeTierAvailable = !growthPassData.DefaultTierIds.empty();
        group.IsPremium = isPremium;
        group.TaskString = GameConditionLocalizationHelper::GetLocalizedGameConditionString(
            objective->ProgressConditions.begin()->second.Get());
        // Each usable tier writes the row's parent id and cleared flag, so the last one visited
        // decides them. The same goes for a slot when two tiers fall on the same side.
        for (const auto& [tierId, level] : objective->TierLevelByTierId) {
            if (!level)
                continue;
            const Shared<GrowthPassObjectiveProgressionModel>* progression =
                (*held)->ObjectiveProgressions.TryGet(level->ObjectiveId);
            const Shared<GrowthPassTierData> tier = gameDataManager->TryGetGrowthPassTierData(level->TierId);
            // A level without progress or without a tier record leaves its slot empty, but the row
            // is still added after the loop.
            if (!progression || !*progression || !tier)
                continue;
            // The slot may be empty when the reward or its asset can't be found. The claimed and
            // cleared states are worked out regardless, so a missing icon doesn't change the
            // target.
            std::optional<UIGenericActRewardSlotModel> slot = GetUIActRewardSlotModel(level->RewardId);
            const bool isClaimed = (*progression)->ClaimedAtByTier.contains(level->TierId);
            if (slot)
                slot->IsShowClaimedTag = isClaimed;
            const bool isCleared = IsCleared(**progression);
            group.ObjectiveTierParentId = level->TierParentId;
            group.IsTaskCleared = isCleared;
            if (!isCleared)
                isAllCleared = false;
            // An unclaimed premium reward fills its slot but doesn't move the target; only the
            // other branch does that.
            if (tier->TierType == TierTypeEnum::Premium) {
                group.PremiumRewardNodeModel = slot;
            } else {
                group.FreeRewardNodeModel = slot;
                if (isCleared && !isClaimed && target.empty())
                    target = level->TierParentId;
            }
        }
        groups.push_back(std::move(group));
    }
    // A row that got no usable tier has an empty parent id, so the target can still be empty after
    // this fallback.
    if (target.empty() && !groups.empty())
        target = isAllCleared ? groups.back().ObjectiveTierParentId : groups.front().ObjectiveTierParentId;
    return {target, std::move(groups)};
}

// Represents a reward group by its first item alone; further items don't show in the slot. The
// claimed tag is not decided here, the caller sets it on the returned slot.
std::optional<UIGenericActRewardSlotModel>
ShopGrowthPassUIModelConverter::GetUIActRewardSlotModel(const std::string& rewardGroupId) const {
    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(rewardGroupId);
    if (!group) {
        CONVERTER_LOG.Error("GetUIActRewardSlotModel: gamedata doesn't contain reward group data with id {0}",
                            rewardGroupId);
        return std::nullopt;
    }
    if (group->Items.empty() || !group->Items.front()) {
        CONVERTER_LOG.Error("GetUIActRewardSlotModel: reward group data with id {0} doesn't contain any reward",
                            rewardGroupId);
        return std::nullopt;
    }
    const RewardItemData& item = *group->Items.front();
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(item.ItemID);
    if (!asset) {
        CONVERTER_LOG.Error("GetUIActRewardSlotModel: gamedata doesn't contain item asset data with id {0}",
                            item.ItemID);
        return std::nullopt;
    }
    return ConvertToUIOperationHelper::ConvertToActRewardSlotModel(item, asset, false, false);
}

// Answers from what the last info part recorded, not from the player's current data. An empty id
// goes through the same default selection as the panel, so it can lead to another pass if claims
// were made in between. A pass that was not populated yet counts as not available.
bool ShopGrowthPassUIModelConverter::HasAvailableItem(GrowthPassCategoryTypeEnum growthPassCategory,
                                                      std::string growthPassId) const {
    const std::vector<Shared<GrowthPassData>> passes = GetAvailableGrowthPasses(growthPassCategory);
    if (passes.empty())
        return false;
    if (growthPassId.empty())
        growthPassId = GetSelectedGrowthPassPack(passes);
    const bool* available = availableItemByGrowthPass.TryGet(growthPassId);
    return available && *available;
}

bool ShopGrowthPassUIModelConverter::TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum growthPassCategory,
                                                                 std::string growthPassId,
                                                                 std::string& productId) const {
    // Cleared before the first exit, so a false result leaves productId empty and not with the
    // caller's old value.
    productId.clear();
    const std::vector<Shared<GrowthPassData>> passes = GetAvailableGrowthPasses(growthPassCategory);
    if (passes.empty())
        return false;
    if (growthPassId.empty())
        growthPassId = GetSelectedGrowthPassPack(passes);
    // An entry is there only if the reward part of this pass has been built completely at least
    // once.
    const std::string* found = growthPassProductIdIdLookup.TryGet(growthPassId);
    if (!found)
        return false;
    productId = *found;
    return true;
}

// With the game data pointer gone, GetAvailableGrowthPasses returns an empty list, so queries made
// after this answer false.
void ShopGrowthPassUIModelConverter::Dispose() {
    availableItemByGrowthPass.clear();
    growthPassProductIdIdLookup.clear();
    gameDataManager = nullptr;
    playerGrowthPass = nullptr;
}

// ---- Visualizer

ShopGrowthPassVisualizer::ShopGrowthPassVisualizer(ShopMainVisualizer* mainVisualizer)
    : mainVisualizer(mainVisualizer) {
    // User data may be absent. The converter then works with a null growth pass model and treats
    // every pass as one the player doesn't hold.
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    growthPassUIModelConverter.emplace(SharedContext::Get<GameDataManager>().Get(),
                                       users ? &users->UserData().GetPlayerGrowthPass() : nullptr);
}

// Does no detaching of its own; Dispose is what removes the handlers from the panel.
ShopGrowthPassVisualizer::~ShopGrowthPassVisualizer() = default;

// Keeps the panel after the first successful lookup, so Init and the handlers below run once for
// it. A failed lookup is not remembered and the next call tries again, which lets callers come
// before the shop page is there. After Dispose the result is null, because mainVisualizer has been
// cleared.
Ref<UIGrowthPassPanel> ShopGrowthPassVisualizer::GetUIShopGrowthPassPanel() {
    if (growthPassPanel)
        return growthPassPanel;
    if (!mainVisualizer)
        return nullptr;
    const Ref<UIShopPanel>& mainPanel = mainVisualizer->MainShopPanel();
    if (!mainPanel) {
        LOG.Error("GetUIShopGrowthPassPanel : mainPanel is null");
        return nullptr;
    }
    if (!mainPanel->GrowthPassPanel()) {
        LOG.Error("GetUIShopGrowthPassPanel : growthPassPanel is null");
        return nullptr;
    }
    growthPassPanel = mainPanel->GrowthPassPanel();
    growthPassPanel->Init();
    // The handlers are registered under this, the key Dispose removes them by. An event connected
    // here has to be listed there too.
    growthPassPanel->EventPackButtonClicked.Add(this, [this](const std::string& id) { EventPackButtonClicked(id); });
    growthPassPanel->EventRewardButtonClicked.Add(this, [this](const UIGrowthPassRewardInfoModel& info) {
        EventRewardButtonClicked(info.GrowthPassId, info.ObjectiveTierParentId);
    });
    growthPassPanel->EventClaimAllButtonClicked.Add(this,
                                                    [this](const std::string& id) { EventClaimAllButtonClicked(id); });
    growthPassPanel->EventPremiumPurchaseButtonClicked.Add(
        this, [this](const std::string& productId, const std::string& passId) {
            EventPremiumPurchaseButtonClicked(productId, passId);
        });
    return growthPassPanel;
}

void ShopGrowthPassVisualizer::ShowGrowthPassPanel() {
    if (const Ref<UIGrowthPassPanel> panel = GetUIShopGrowthPassPanel())
        panel->Show();
}

// Uses the same lookup as showing, so a hide can be the call that first initialises the panel.
void ShopGrowthPassVisualizer::HideGrowthPassPanel() {
    if (const Ref<UIGrowthPassPanel> panel = GetUIShopGrowthPassPanel())
        panel->Hide();
}

// A category without passes is passed on as an empty optional instead of being skipped, so the
// panel hears about it.
void ShopGrowthPassVisualizer::PopulateGrowthPassPanel(const ShopManager::ProductsByCampaign& currentProductsByCampaign,
                                                       GrowthPassCategoryTypeEnum growthPassCategory,
                                                       const std::string& selectedGrowthPassId) {
    const Ref<UIGrowthPassPanel> panel = GetUIShopGrowthPassPanel();
    if (!panel || !growthPassUIModelConverter)
        return;
    panel->Populate(growthPassUIModelConverter->GetUIGrowthPassPanelModel(currentProductsByCampaign, growthPassCategory,
                                                                          selectedGrowthPassId));
}

// Switches to another pack without rebuilding the header tabs. The two models are arguments of one
// call, so the order in which they are built is unspecified; each writes its own map and reads
// neither, so any order gives the same result.
void ShopGrowthPassVisualizer::PopulateGrowthPassSelectedPack(
    const std::string& growthPassId, const ShopManager::ProductsByCampaign& currentProductsByCampaign) {
    const Ref<UIGrowthPassPanel> panel = GetUIShopGrowthPassPanel();
    if (!panel || !growthPassUIModelConverter)
        return;
    panel->PopulatePack(
        growthPassUIModelConverter->GetUIGrowthPassInfoPanelModel(growthPassId),
        growthPassUIModelConverter->GetUIGrowthPassRewardPanelModel(growthPassId, currentProductsByCampaign));
    panel->SetPackButtonStatus(growthPassId, true);
}

void ShopGrowthPassVisualizer::DepopulateGrowthPassPanel() {
    if (const Ref<UIGrowthPassPanel> panel = GetUIShopGrowthPassPanel())
        panel->Depopulate();
}

bool ShopGrowthPassVisualizer::HasAvailableItem(GrowthPassCategoryTypeEnum growthPassCategory,
                                                const std::string& growthPassId) const {
    return growthPassUIModelConverter && growthPassUIModelConverter->HasAvailableItem(growthPassCategory, growthPassId);
}

bool ShopGrowthPassVisualizer::TryGetProductIdOfGrowthPass(GrowthPassCategoryTypeEnum growthPassCategory,
                                                           const std::string& growthPassId,
                                                           std::string& productId) const {
    // Cleared here as well, because without a converter the inner call that clears it doesn't run.
    productId.clear();
    return growthPassUIModelConverter &&
           growthPassUIModelConverter->TryGetProductIdOfGrowthPass(growthPassCategory, growthPassId, productId);
}

// Touches the panel only while it is live, since the page may be destroyed first, and detaches the
// handlers before disposing it. Clearing both refs keeps a later lookup from finding the panel and
// attaching again.
void ShopGrowthPassVisualizer::Dispose() {
    if (growthPassPanel.IsLive()) {
        // Removal needs only the common base type, so events with different arguments can share
        // one loop.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &growthPassPanel->EventPackButtonClicked, &growthPassPanel->EventRewardButtonClicked,
                 &growthPassPanel->EventClaimAllButtonClicked, &growthPassPanel->EventPremiumPurchaseButtonClicked})
            event->Remove(this);
        growthPassPanel->Dispose();
    }
    mainVisualizer = nullptr;
    growthPassPanel = nullptr;
    if (growthPassUIModelConverter)
        growthPassUIModelConverter->Dispose();
    growthPassUIModelConverter.reset();
}

} // namespace pellinor
