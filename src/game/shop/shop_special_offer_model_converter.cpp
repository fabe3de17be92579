/*
 * Composes the view models of special offers from shop products, campaigns and the game data. The
 * panel call settles which pack is selected, builds its full info and adds a button per usable
 * pack; the pack info can also be asked for alone. That info passes a row of checks before a model
 * is filled, and a failed check logs and gives back no model. Reward lines and tooltip come from a
 * single walk over the product's reward group.
 */
#include "game/shop/shop_special_offer_model_converter.h"

#include "engine/core/format.h"
#include "game/backend/enums/currency_id.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/reward_type_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_product_helper.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("ShopSpecialOfferModelConverter| ").On(LogChannel::All);

} // namespace

ShopSpecialOfferModelConverter::ShopSpecialOfferModelConverter(GameDataManager& gameDataManager,
                                                               UIConfigurationEnum currentUIConfiguration)
    : gameDataManager(&gameDataManager), currentUIConfiguration(currentUIConfiguration) {
    // A configuration without an entry here gets no pack info at all, since the height is looked
    // up before anything else. A new configuration therefore needs its own row.
    maxLayoutHeights = {{UIConfigurationEnum::Mobile16By9, 160.0f},
                        {UIConfigurationEnum::Mobile19Point5By9, 160.0f},
                        {UIConfigurationEnum::Tablet4By3, 160.0f},
                        {UIConfigurationEnum::Desktop16By9, 295.0f}};
}

// The selected id is taken by value because an empty one is replaced by the first key of the map.
// An unusable selection refuses the whole panel, but a failure further on, in the pack info, only
// leaves that part empty and the buttons are still built.
std::optional<UISpecialOfferPanelModel>
ShopSpecialOfferModelConverter::GetUIShopSpecialOfferPanelModel(const ShopProductHelper::ProductsById& productsById,
                                                                std::string selectedProductId) {
    if (selectedProductId.empty() && !productsById.empty())
        selectedProductId = productsById.begin()->first;
    const std::optional<ShopProductHelper::ProductAndCampaign> selected =
        ShopProductHelper::TryGetProduct(selectedProductId, &productsById);
    if (!selected || !selected->product || !selected->campaign) {
        LOG.Error("GetUIShopSpecialOfferPanelModel: can't get product with id {}", selectedProductId);
        return std::nullopt;
    }
    UISpecialOfferPanelModel model;
    model.PackInfoModel = GetUIShopSpecialOfferPackInfoModel(*selected->product, *selected->campaign);
    model.PackButtonModels.emplace();
    // Entries without a product or a campaign get no button. The comparison uses the id after the
    // default was applied, so with keys a and b in that order and no id passed in, a is marked as
    // selected.
    for (const auto& [id, entry] : productsById)
        if (entry.product && entry.campaign)
            model.PackButtonModels->push_back(
                GetUIShopSpecialOfferPackButtonModel(*entry.product, *entry.campaign, id == selectedProductId));
    return model;
}

UISpecialOfferPackButtonModel ShopSpecialOfferModelConverter::GetUIShopSpecialOfferPackButtonModel(
    const PlayerProductPrice& productPrice, const PlayerShopCampaign& shopCampaign, bool isSelected) const {
    const TimeSpan left = ShopProductHelper::GetExpirationTimeSpan(shopCampaign);
    return UISpecialOfferPackButtonModel{.PackProductId = productPrice.ProductId,
                                         .PackNameString = ShopProductHelper::GetProductName(productPrice),
                                         .PackIconAtlas = productPrice.IconAtlas,
                                         .PackIconName = productPrice.IconName,
                                         .IsSelected = isSelected,
                                         .ExpirationDateString = GetPackButtonExpirationDateString(left),
                                         .IsDisableExpirationTag = IsDisableExpirationTag(left)};
}

// The checks that can refuse the pack all come before the model is created, so a caller gets
// either a filled model or nothing. Missing rewards do not refuse it: without a reward group the
// model still comes back, with no lines and no tooltip text.
std::optional<UISpecialOfferPackInfoModel>
ShopSpecialOfferModelConverter::GetUIShopSpecialOfferPackInfoModel(const PlayerProductPrice& productPrice,
                                                                   const PlayerShopCampaign& shopCampaign) {
    const float* maxHeight = maxLayoutHeights.TryGet(currentUIConfiguration);
    if (!maxHeight) {
        LOG.Error("{}: Cannot find max layout height for current UI configuration <{}>",
                  "GetUIShopSpecialOfferPackInfoModel", int(currentUIConfiguration));
        return std::nullopt;
    }
    const UIPageEnum page = UIPageEnum::FromString(productPrice.AssetPageId);
    if (!page) {
        LOG.Error("GetUIShopSpecialOfferPackInfoModel: Cannot find UIPageEnum for page id <{}>",
                  productPrice.AssetPageId);
        return std::nullopt;
    }
    const std::optional<std::string> templateAssetName = page->TryGetAssetName(currentUIConfiguration);
    if (!templateAssetName) {
        LOG.Error("GetUIShopSpecialOfferPackInfoModel : Unable to get asset name of page Id {}", page.Value());
        return std::nullopt;
    }
    std::string limitText;
    const bool isSoldOut = VerifyProductLimit(productPrice, limitText);
    // Only a free product has a price text of its own; one sold for a game currency shows its icon and amount, as
    // the other shop screens do.
    const std::optional<ProductPriceInfo> price =
        ShopProductHelper::TryGetDisplayPrice(productPrice.ProductId, &productPrice.PriceList);
    // A sold-out pack needs a price too, although its button shows the purchased label instead.
    if (!price) {
        LOG.Error("GetUIShopSpecialOfferPackInfoModel: helper can't get price from price list of {}",
                  productPrice.ProductId);
        return std::nullopt;
    }
    UISpecialOfferPackInfoModel model;
    model.PurchaseButtonModel =
        isSoldOut ? UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::Shop::Button::PURCHASED_BUTTON, {}, true)
                  : UIGenericSecondaryButtonModel::FromText(price->PriceText);
    model.ExpirationTimeSpan = ShopProductHelper::GetExpirationTimeSpan(shopCampaign);
    RewardInfos rewards = GetUIRewardInfos(productPrice);
    model.TooltipInfoModel.LocalizedStringList = std::vector<std::optional<std::string>>{rewards.TooltipText};
    model.ReachedMaxLayoutHeightLastRewardInfoModel.DisplayString =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Shop::SpecialOffer::PACK_DESCRIPTION_AND_MORE);
    model.PackProductId = productPrice.ProductId;
    model.PackNameString = ShopProductHelper::GetProductName(productPrice);
    model.DescriptionString = ShopProductHelper::GetProductDescription(productPrice);
    model.SummaryString = ShopProductHelper::GetProductSummary(productPrice);
    model.BonusString = productPrice.Bonus;
    model.PackBackgroundIconAtlas = productPrice.BackgroundIconAtlas;
    model.PackBackgroundIconName = productPrice.BackgroundIconName;
    model.TemplateAssetName = *templateAssetName;
    // Reads the time stored in the model above, so that assignment has to come first.
    model.IsDisableExpirationTag = IsDisableExpirationTag(model.ExpirationTimeSpan);
    model.LimitString = limitText;
    model.RewardInfoNodeModels = std::move(rewards.Lines);
    model.MaxLayoutHeight = *maxHeight;
    return model;
}

// An instant stamina item shows as the item it stands for, times its own amount.
ShopSpecialOfferModelConverter::RewardInfos
ShopSpecialOfferModelConverter::GetUIRewardInfos(const PlayerProductPrice& productPrice) const {
    // A disposed converter is treated like a reward id without a group. Past this check the
    // manager is known to be set, which is why the loop uses it without asking again.
    const Shared<RewardGameDataModel> group =
        gameDataManager ? gameDataManager->TryGetRewardGroupItemsData(productPrice.RewardId) : nullptr;
    if (!group) {
        LOG.Error("GetUIRewardInfos: can't get reward group data with {}", productPrice.RewardId);
        return {};
    }
    std::vector<std::string> tooltipLines{
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Shop::SpecialOffer::PACK_DESCRIPTION_TOOLTIP_INFO)};
    std::vector<UIGenericTextWithIconNodeModel> lines;
    for (const Shared<RewardItemData>& reward : group->Items) {
        if (!reward)
            continue;
        std::string itemId = reward->ItemID;
        int amount = reward->Amount;
        // For an action reward the two amounts multiply: 2 of an item whose action holds 50 of the
        // replaced item show as 100 of that item. The asset lookup below then uses the replaced
        // id, so name and icon follow it.
        if (const Shared<ActionRewardItemData> action = RewardTypeHelper::TryGetActionRewardItemData(*reward)) {
            itemId = action->ReplacedItemId;
            amount = reward->Amount * action->Amount;
        }
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        // A reward without asset data is dropped from both lists, so tooltip and panel keep naming
        // the same rewards.
        if (!asset) {
            LOG.Error("GetUIRewardInfos: can't item asset data with {}", itemId);
            continue;
        }
        const std::string line = LocalizationHelper::GetLocalizedString(
            LocalizationKeys::Generic::TOOLTIP_MILESTONE_ITEM,
            {LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey), ToText(int64_t{amount}, "n0")});
        tooltipLines.push_back(std::string(PACK_TOOLTIP_ITME_PREFIX) + line);
        lines.push_back({line, asset->SpriteHolderName, asset->SpriteIconName});
    }
    // The break goes in front of a line, and only when there is text already, so a heading and two
    // rewards give two breaks and none at the end.
    std::string tooltip;
    for (const std::string& line : tooltipLines)
        tooltip += (tooltip.empty() ? "" : "\n") + line;
    return {tooltip, lines};
}

// The limit check answers and fills the counts in one call, so the text has to be made after it.
// What is left goes in first and the maximum second: 1 left of 3 passes 1 and 3.
bool ShopSpecialOfferModelConverter::VerifyProductLimit(const PlayerProductPrice& productData, std::string& limitText) {
    ShopConditionHelper::Limit limit;
    const bool isReached = ShopConditionHelper::IsProductReachLimit(productData, &limit);
    limitText = LocalizationHelper::GetLocalizedString(
        LocalizationKeys::Shop::SpecialOffer::PACK_BANNER_LIMIT,
        {std::to_string(limit.availablePurchaseLeft), std::to_string(limit.maxPurchaseAmount)});
    return isReached;
}

// The threshold itself counts: with a setting of 30, exactly 30 days answers true and 29.9 days
// false. Without a configuration the answer is false. Being static, it takes the game data from
// the shared context and not from the member.
bool ShopSpecialOfferModelConverter::IsDisableExpirationTag(TimeSpan timeSpan) {
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<GameConfig> config = data ? data->GetGameConfig() : nullptr;
    return config && timeSpan.TotalDays() >= double(config->SpecialOfferLongRemainingDays);
}

// Days are cut, not rounded: 2 days and 23 hours give 2. Anything below one full day, zero and
// negative times included, takes the today text, so the day count shown is at least 1.
std::string ShopSpecialOfferModelConverter::GetPackButtonExpirationDateString(TimeSpan expirationTimeSpan) {
    if (expirationTimeSpan.TotalDays() < 1.0)
        return LocalizationHelper::GetLocalizedString(LocalizationKeys::Shop::SpecialOffer::EXPIRES_TODAY);
    return LocalizationHelper::GetLocalizedString(LocalizationKeys::Shop::SpecialOffer::EXPIRES_IN_DAYS,
                                                  {std::to_string(int64_t(expirationTimeSpan.TotalDays()))});
}

} // namespace pellinor
