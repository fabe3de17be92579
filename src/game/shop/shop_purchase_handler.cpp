/*
 * Carries one shop offer from its selection to the reward popup. SetPurchaseProductData has to
 * come first, as it stores the product, campaign, item and limits that the rest reads.
 * ShowPurchasePopup then opens the popup for a single item, which SetPurchaseData refreshes for
 * the current count, while ShowPackPurchasePopup lists everything in a pack. A confirm checks the
 * wallet and sends the purchase to ShopManager. The answer arrives through EventPurchaseFinished,
 * where the offer's values are cleared, both popups are hidden and a success shows its rewards.
 */
#include "game/shop/shop_purchase_handler.h"

#include "engine/core/text.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/pack_purchase_popup_visualizer.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_product_helper.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>
#include <cmath>

namespace pellinor {
namespace {

// A line that grants a membership or a pass has an action and no item; the first line with an item stands for the
// product.
const RewardItemData& ShownItem(const RewardGameDataModel& group) {
    // Callers make sure that Items is not empty, since front() on an empty list is undefined. The
    // returned reference points into the group, so the caller must hold the group for as long as
    // it uses the entry.
    for (const Shared<RewardItemData>& entry : group.Items)
        if (entry && !entry->ItemID.empty())
            return *entry;
    return *group.Items.front();
}

constexpr std::string_view NAME = "ShopPurchaseHandler";
constexpr std::string_view ITEM_TIER_BACKGROUND_ATLAS = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;

} // namespace

void ShopPurchaseHandler::Initialize() {
    // The base runs first because the next statement already uses currencyPurchasePopupVisualizer,
    // which this method does not create.
    CurrencyPurchaseHandler::Initialize();
    // The popup stays up after a confirm until the shop has answered.
    currencyPurchasePopupVisualizer->SetShouldUnsubscribePopupWhenConfirmClicked(false);
    shopManager = SharedContext::Get<ShopManager>();
    // The handler works without a shop manager as far as its popups go, but then a confirm returns
    // without buying anything. The subscription made here is undone in Dispose.
    if (shopManager)
        shopManager->EventPurchaseFinished.Add(this, &ShopPurchaseHandler::OnPurchaseFinished);
    packPurchasePopupVisualizer = MakeOwned<PackPurchasePopupVisualizer>();
    packPurchasePopupVisualizer->Init();
    // A plain reference for the button callbacks below; the owned pointer stays in
    // packPurchasePopupVisualizer. Dispose has to reset both.
    packPopupRef = packPurchasePopupVisualizer.Get();
    // The pack popup's confirm goes through the same method as the purchase path, so the wallet
    // check and the analytics event apply to packs too.
    packPurchasePopupVisualizer->EventConfirmButtonClicked.Add(this,
                                                               [this] { OnCurrencyPurchaseConfirmButtonClicked(); });
    packPurchasePopupVisualizer->EventCancelButtonClicked.Add(this, [this] { packPopupRef->HidePopup(); });
    packPurchasePopupVisualizer->EventCloseButtonClicked.Add(this, [this] { packPopupRef->HidePopup(); });
}

void ShopPurchaseHandler::Dispose() {
    // Unsubscribing comes before the fields are reset, because it needs shopManager and because a
    // purchase that finishes later must not call into a disposed handler.
    if (shopManager)
        shopManager->EventPurchaseFinished.Remove(this);
    ClearVariables();
    shopManager = nullptr;
    purchaseProductData = nullptr;
    purchaseCampaign = nullptr;
    packPopupRef = nullptr;
    // The member is emptied before the popup is disposed, so code that runs during its Dispose and
    // tests the member, such as Hide, finds null and leaves the popup alone.
    if (packPurchasePopupVisualizer)
        std::exchange(packPurchasePopupVisualizer, nullptr)->Dispose();
    CurrencyPurchaseHandler::Dispose();
}

// Resets what was worked out for the offer, but not purchaseProductData and purchaseCampaign,
// which SetPurchaseProductData replaces and Dispose drops. With the asset gone, ShowPurchasePopup
// refuses and SetPurchaseData does nothing until a new offer has been set.
void ShopPurchaseHandler::ClearVariables() {
    purchaseProductRewardType = RewardTypeEnum::None;
    purchaseItemId.clear();
    purchaseItemAmount = 0;
    purchaseProductAssetData = nullptr;
    availablePurchaseLeft = 0;
    maxPurchaseAmount = 0;
    // The count starts at 1, not 0, since it multiplies both the price and the item amount.
    currentPurchaseCount = 1;
}

// Gives the price of one purchase from the first entry of the price list, as a whole number.
// Callers multiply it by the count themselves. An empty result means that no product is set or
// that it has no price.
std::optional<std::pair<CurrencyId, int>> ShopPurchaseHandler::TryGetUnitPrice() const {
    if (!purchaseProductData || purchaseProductData->PriceList.empty())
        return std::nullopt;
    const auto& [currency, price] = *purchaseProductData->PriceList.begin();
    return std::pair(CurrencyId::FromString(currency), ToInt(price));
}

int ShopPurchaseHandler::HeldAmount() const {
    // A currency is held in the wallet, not as a stack of the inventory: counting stacks would show none held.
    if (purchaseProductRewardType == RewardTypeEnum::Currency) {
        const CurrencyId currency = CurrencyId::FromString(purchaseItemId);
        // An id that names no known currency counts as none held, just as an item without a stack
        // does below.
        return currency ? userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(currency) : 0;
    }
    const Shared<InventoryModel> held =
        userDataManager->UserData().GetPlayerInventory().TryGetInventoryItem(purchaseItemId);
    return held ? held->Amount : 0;
}

void ShopPurchaseHandler::SetPurchaseProductData(Shared<PlayerProductPrice> productData,
                                                 Shared<PlayerShopCampaign> campaignData) {
    // A refusal must not leave the previous offer's item and limits beside the new product.
    ClearVariables();
    if (!productData) {
        LogError("ShopPurchaseHandler| SetPurchaseProductData: can't set purchase product data due to missing "
                 "productData.");
        return;
    }
    if (!campaignData) {
        LogError("ShopPurchaseHandler| SetPurchaseProductData: unable to set purchase product data due to missing "
                 "campaignData.");
        return;
    }
    // Product and campaign are stored before the remaining checks, so they stay set when one of
    // those fails. The pack popup and the confirm need only these two, while the popup for a
    // single item also needs the asset, which is stored at the very end.
    purchaseProductData = productData;
    purchaseCampaign = campaignData;
    // The Restriction condition carries the purchase limit as text. Its presence decides below
    // whether the limit comes from the offer or from what the wallet can pay for.
    const auto restriction = productData->ShopConditions.find(ShopConditionEnum::Restriction);
    const std::optional<std::string> limit =
        restriction == productData->ShopConditions.end() ? std::nullopt : std::optional(restriction->second.Text());

    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(productData->RewardId);
    if (!group || group->Items.empty()) {
        LogError("ShopPurchaseHandler| SetPurchaseProductData: RewardGroupData for rewardID:" + productData->RewardId +
                 " doesn't exist in gamedata.");
        return;
    }
    // The group was found not to be empty just above, which ShownItem relies on, and the local
    // group keeps the entry alive until the method returns.
    const RewardItemData& entry = ShownItem(*group);
    const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(entry.ItemID);
    if (!asset) {
        LogError("ShopPurchaseHandler| SetPurchaseProductData: AssetDataModel for ItemID:" + entry.ItemID +
                 " doesn't exist in gamedata.");
        return;
    }
    // The limits are gathered in locals, so a refusal further down leaves the cleared values in
    // the members.
    int left = 0, maximum = 0;
    if (limit) {
        const std::optional<int> count = TryParseInt(*limit);
        if (!count) {
            LogError("ShopPurchaseHandler| SetPurchaseProductData: unable to set purchase product data due to failing "
                     "to cast " +
                     *limit + " to an integer.");
            return;
        }
        // Purchases already made are taken off the allowed count: with 5 allowed and 2 made, 3 are
        // left of a maximum of 5. The wallet is not considered on this path; the popup checks the
        // cost separately.
        left = *count - userDataManager->UserData().GetPlayerShopConditions().GetShopProductRestrictionCount(
                            productData->ProductId);
        maximum = *count;
    } else {
        // Without a restriction the price is needed for the limit itself, so a missing price is
        // refused here, while a restricted product passes without this check.
        if (productData->PriceList.empty()) {
            LogError("ShopPurchaseHandler| SetPurchaseProductData: Missing purchase price for product id " +
                     productData->ProductId + ".");
            return;
        }
        const auto& [currency, price] = *productData->PriceList.begin();
        // The price is a divisor below, so zero and negative values have to be refused first. A
        // product priced at 0 therefore gets through this method only when it has a restriction.
        if (price <= 0) {
            LogError(fmt::format("{}| {}: Invalid purchase price value {} for product id {}.", NAME,
                                 "SetPurchaseProductData", price, productData->ProductId));
            return;
        }
        const float held = static_cast<float>(
            userDataManager->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::FromString(currency)));
        // The limit is the number of whole purchases the wallet covers: 250 held at a price of 100
        // gives 2. The floor of 1 keeps one purchase on display for a player who holds only 50;
        // the confirm button is then disabled by the wallet check, not by this count.
        left = maximum = std::max(1, ToInt(std::trunc(held / price)));
    }
    // The item fields are written only after every check has passed, so they are either all set
    // for this offer or all cleared.
    purchaseItemId = entry.ItemID;
    purchaseProductRewardType = entry.Type;
    // This is the amount for one purchase: an entry of 10 in a product with amount 3 gives 30. The
    // purchase count is applied later, when a popup is filled.
    purchaseItemAmount = entry.Amount * productData->Amount;
    purchaseProductAssetData = asset;
    availablePurchaseLeft = left;
    maxPurchaseAmount = maximum;
}

// Only character shards have a maximum that is worked out. Currency, material and consumable give
// 0 as a normal answer, while any other type also gives 0 but is logged as unsupported.
int ShopPurchaseHandler::GetMaxAmount(RewardTypeEnum rewardType) const {
    switch (rewardType) {
    case RewardTypeEnum::Currency:
    case RewardTypeEnum::Material:
    case RewardTypeEnum::Consumable: return 0;
    case RewardTypeEnum::CharacterShard: return GetCharacterShardMaxAmount();
    default:
        LogError(
            fmt::format("{}| {}: Unsupported currency type:{}", NAME, "GetMaxAmount", static_cast<int>(rewardType)));
        return 0;
    }
}

// Finds how many shards the character behind this item needs for its next step: the unlock amount
// while the player does not own it, otherwise the amount for a quality upgrade. Each lookup that
// fails is logged and gives 0, the same number as for types without a maximum.
int ShopPurchaseHandler::GetCharacterShardMaxAmount() const {
    const std::optional<std::string> characterId = gameDataManager->TryGetCharacterIdFromShardId(purchaseItemId);
    if (!characterId) {
        LogError(fmt::format("{}| {}: can't get character id from shard id {}", NAME, "GetCharacterShardMaxAmount",
                             purchaseItemId));
        return 0;
    }
    // The unlock data is looked up before ownership is known, so a missing entry gives 0 for an
    // owned character as well.
    const auto unlock = gameDataManager->TryGetShardRequiredToUnlockCharacterByCharacterID(*characterId);
    if (!unlock) {
        LogError(fmt::format("{}| {}: can't get shard exchange data from character id {}", NAME,
                             "GetCharacterShardMaxAmount", *characterId));
        return 0;
    }
    const Shared<PlayerCharacterModel> owned =
        userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(*characterId);
    if (!owned)
        return unlock->Amount;
    const Shared<BaseCharacterData> character = gameDataManager->TryGetCharacterData(*characterId);
    if (!character) {
        LogError(fmt::format("{}| {}: Can't get player character data for character {}", NAME,
                             "GetCharacterShardMaxAmount", *characterId));
        return 0;
    }
    // The requirement depends on the character's rarity and the quality the player's copy has now,
    // so the result changes after an upgrade and is looked up again on each call.
    const auto requirement =
        gameDataManager->TryGetQualityUpgradeRequirementData(character->CharacterRarity, owned->Quality);
    if (!requirement) {
        LogError(fmt::format("{}| {}: can't get quality upgrade requirement data for {}", NAME,
                             "GetCharacterShardMaxAmount", owned->Quality));
        return 0;
    }
    return requirement->CharacterShardsRequire;
}

// Opens the popup for a single item from the stored offer. The asset is tested first because it is
// the last field that SetPurchaseProductData needs to succeed, so a null here means that no offer
// was fully set since the last clear.
void ShopPurchaseHandler::ShowPurchasePopup() {
    if (!purchaseProductAssetData)
        return LogError("ShopPurchaseHandler| ShowPurchasePopup: unable to show purchase popup due to missing "
                        "purchaseProductAssetData.");
    if (!purchaseProductData)
        return LogError("ShopPurchaseHandler| ShowPurchasePopup: unable to show purchase popup due to missing "
                        "purchaseProductData.");
    if (purchaseProductRewardType == RewardTypeEnum::None)
        return LogError("ShopPurchaseHandler| ShowPurchasePopup: unable to show purchase popup due to "
                        "purchaseProductRewardType is none.");
    const std::optional<std::pair<CurrencyId, int>> price = TryGetUnitPrice();
    if (!price)
        return LogError("ShopPurchaseHandler| ShowPurchasePopup: unable to show show shop purchase popup due to "
                        "missing purchase price.");
    const auto [currency, unitPrice] = *price;
    selectedPurchaseCurrency = currency;
    const bool hasEnough = userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(unitPrice, currency);
    const int held = HeldAmount();
    const int itemAmount = purchaseItemAmount * currentPurchaseCount;
    const AssetDataModel& asset = *purchaseProductAssetData;
    // The confirm button needs both a purchase left and enough currency. A limited offer that is
    // used up has 0 left, so it stays disabled however much the player holds.
    const PurchasePopupModel model{
        .HeaderLocalizationKey = TITLE_KEY,
        .ButtonModel =
            {
                .IsEnableDecreaseButton = currentPurchaseCount > 1,
                .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
                .IsEnableMinButton = currentPurchaseCount > 1,
                .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
                .HasEnoughCurrency = hasEnough,
                .IsEnableConfirmButton = availablePurchaseLeft > 0 && hasEnough,
                .ConfirmButtonLocalizationKey = CONFIRM_KEY,
                .TotalCurrencyRequired = unitPrice,
                .PurchaseCurrencyRequired = currency,
            },
        .ItemModel =
            {
                .IconSpriteLoadName = asset.SpriteHolderName,
                .IconName = asset.SpriteIconName,
                .ItemNameLocalizationKey = asset.LocalizationNameKey,
                .ItemTier = asset.Tier,
                .AvailablePurchaseLeft = availablePurchaseLeft,
                .MaxPurchaseAmount = maxPurchaseAmount,
                .ItemAmount = itemAmount,
                .CurrentPurchaseCount = currentPurchaseCount,
                .MaxAmount = GetMaxAmount(purchaseProductRewardType),
                .BeforePurchaseAmount = held,
                .AfterPurchaseAmount = held + itemAmount,
                .ItemValueAmount = 0,
            },
    };
    // The callback captures this and not the number, so it passes on the count that is current
    // when it runs.
    currencyPurchasePopupVisualizer->ShowShopPurchasePopup(
        purchaseProductRewardType, model, true,
        Bind(this, [this] { currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount); }));
}

// Recomputes the amounts, the cost and the button states for the current count and hands them to
// the open popup. Unlike ShowPurchasePopup it returns without a log when there is no asset or
// price.
void ShopPurchaseHandler::SetPurchaseData() {
    const std::optional<std::pair<CurrencyId, int>> price = TryGetUnitPrice();
    if (!purchaseProductAssetData || !price)
        return;
    const int held = HeldAmount();
    const int itemAmount = purchaseItemAmount * currentPurchaseCount;
    // The cost covers the whole count: 3 purchases at 100 need 300, so a wallet with 250 disables
    // the confirm button while the count can still be lowered.
    const int total = currentPurchaseCount * price->second;
    const bool hasEnough = userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(total, price->first);
    currencyPurchasePopupVisualizer->SetPurchaseData({
        .ItemNameLocalizedKey = purchaseProductAssetData->LocalizationNameKey,
        .ItemAmount = itemAmount,
        .CurrentAmount = held,
        .MaxAmount = GetMaxAmount(purchaseProductRewardType),
        .AfterPurchaseAmount = held + itemAmount,
        .IsEnableDecreaseButton = currentPurchaseCount > 1,
        .IsEnableIncreaseButton = IsIncreasePurchaseButtonAvailable(),
        .IsEnableMinButton = currentPurchaseCount > 1,
        .IsEnableMaxButton = currentPurchaseCount < availablePurchaseLeft,
        .TotalCurrencyRequired = total,
        .PurchaseCurrency = price->first,
        .HasEnoughCurrency = hasEnough,
        .IsEnableConfirmButton = availablePurchaseLeft > 0 && hasEnough,
    });
    currencyPurchasePopupVisualizer->SetPurchaseAmount(currentPurchaseCount);
}

// Checks the cost of the whole count and sends the purchase to the shop. The popups are not hidden
// here: that waits for OnPurchaseFinished, so a confirm that is not sent leaves them open.
void ShopPurchaseHandler::OnCurrencyPurchaseConfirmButtonClicked() {
    const std::optional<std::pair<CurrencyId, int>> price = TryGetUnitPrice();
    // The asset is not among the conditions, because a pack can be bought without one: its popup
    // needs only the product and the campaign.
    if (!shopManager || !purchaseProductData || !purchaseCampaign || !price)
        return;
    StopCoroutines();
    // The cost is checked again at the confirm, as every purchase handler does: a pack's popup offers its price
    // whatever the wallet holds, and a purchase refused for want of it would show the player nothing.
    const int total = price->second * currentPurchaseCount;
    // A free product has the currency None, which is not looked up in the wallet, so it goes
    // straight to the purchase.
    if (price->first != CurrencyId::None &&
        !userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(total, price->first)) {
        // The popup gets the full cost for the count, not the price of one purchase.
        ShowCurrencyInsufficientPopup({{price->first, total}});
        return;
    }
    // The id is copied, so the event below names the product that was sent even if
    // purchaseProductData changes during the call to Purchase.
    const std::string productId = purchaseProductData->ProductId;
    // The purchase analytics follow only a purchase that went out.
    if (shopManager->Purchase(*purchaseCampaign, productId, price->first, currentPurchaseCount))
        EventPurchaseConfirmButtonClicked(productId);
}

// The way to more of the currency leaves the shop's own popups behind.
void ShopPurchaseHandler::OnCurrencyInsufficientPopupConfirmButtonClicked() {
    if (packPurchasePopupVisualizer)
        packPurchasePopupVisualizer->HidePopup();
    CurrencyPurchaseHandler::OnCurrencyInsufficientPopupConfirmButtonClicked();
}

Ref<RewardPopupVisualizer> ShopPurchaseHandler::GetRewardPopupVisualizer() const {
    return rewardPopupVisualizer.Get();
}

// Hides both popups without asking which one is open. The null tests let it be called when either
// popup does not exist, as the pack popup does not before Initialize and after Dispose.
void ShopPurchaseHandler::Hide() {
    if (currencyPurchasePopupVisualizer)
        currencyPurchasePopupVisualizer->HidePopup();
    if (packPurchasePopupVisualizer)
        packPurchasePopupVisualizer->HidePopup();
}

// Builds the pack popup straight from the product, its reward group and the campaign. It does not
// read the item, asset and limit fields, so it also works when SetPurchaseProductData stopped
// after storing the product and campaign.
void ShopPurchaseHandler::ShowPackPurchasePopup() {
    if (!purchaseProductData)
        return LogError("ShopPurchaseHandler| ShowPackPurchasePopup: unable to show purchase popup due to missing "
                        "purchaseProductData.");
    if (!purchaseCampaign)
        return LogError("ShopPurchaseHandler| ShowPackPurchasePopup: unable to show purchase popup due to missing "
                        "purchaseCampaign.");
    const PlayerProductPrice& product = *purchaseProductData;
    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(product.RewardId);
    if (!group)
        return LogError("ShopPurchaseHandler| ShowPackPurchasePopup: unable to show purchase popup due to missing "
                        "rewardGroupData.");
    std::vector<UITextWithIconNodeModel> rewards;
    for (const Shared<RewardItemData>& entry : group->Items) {
        // A line with an action but no item grants something that has no icon or amount to list,
        // so it is skipped without a log. An item whose asset is missing is logged and left out,
        // and the other rewards are still shown.
        if (entry->ItemID.empty() && !entry->Action.empty())
            continue;
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(entry->ItemID);
        if (!asset) {
            LogError("ShopPurchaseHandler| ShowPackPurchasePopup: item[" + entry->ItemID + "] not found.");
            continue;
        }
        // An entry of 500 in a product with amount 2 reads as 1000. The entry's amount is widened
        // to 64 bits before the multiplication, so a large reward does not overflow an int.
        rewards.push_back({asset->SpriteHolderName, asset->SpriteIconName,
                           fmt::format(" {} {}", LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey),
                                       LocalizationHelper::GetLocalizedString(
                                           LocalizationKeys::Generic::ITEM_AMOUNT,
                                           {ToText(int64_t{entry->Amount} * product.Amount, "n0")}))});
    }
    const ProductPackTierEnum packTier = ProductPackTierEnum::FromString(product.Tier);
    // A tier that is not recognised falls back to First, because the tier is dereferenced below
    // for its background sprite.
    const ProductPackTierEnum tier = packTier ? packTier : ProductPackTierEnum(ProductPackTierEnum::First);
    // A product without a limit of its own uses the default Limit, so the text below can be built
    // without a special case.
    const ShopConditionHelper::Limit limit =
        ShopConditionHelper::TryGetProductLimit(product).value_or(ShopConditionHelper::Limit{});
    // The price with its currency's icon, as the product's card shows it; a free product reads "Free".
    std::string confirm;
    // When no price can be shown, the button text stays empty and the popup still opens.
    if (const auto info = ShopProductHelper::TryGetDisplayPrice(product.ProductId, &product.PriceList))
        confirm = info->PriceText;
    // The period is the product's own; a product that has none but a count, as a cache's, is renewed with its
    // campaign, whose period its card shows too.
    const bool isOwnPeriod = std::ranges::any_of(
        product.ShopConditions, [](const auto& entry) { return ShopConditionHelper::IsLimitCondition(entry.first); });
    const std::string period = ShopConditionHelper::GetLimitConditionString(
        isOwnPeriod ? product.ShopConditions : purchaseCampaign->Conditions());
    // A membership is limited by the runs it can stack, not by the catalogue's purchase count.
    std::string limitText = fmt::format("{}/{} {}", limit.availablePurchaseLeft, limit.maxPurchaseAmount, period);
    const Ref<SubscriptionManager> subscriptions = SharedContext::Get<SubscriptionManager>();
    // The first reward line with a known stack replaces the limit text, and the loop ends there.
    // The pair holds the runs in use and the most allowed: 1 of 3 reads as 2/3, and the clamp
    // keeps 4 of 3 at 0/3. Without a subscription manager the text built above stays.
    for (const Shared<RewardItemData>& entry : group->Items)
        if (const auto stack = subscriptions && entry && !entry->ActionParameters.empty()
                                   ? subscriptions->TryGetStack(entry->ActionParameters)
                                   : std::nullopt) {
            limitText = fmt::format("{}/{}", std::max(0, stack->second - stack->first), stack->second);
            break;
        }
    packPurchasePopupVisualizer->ShowPackPurchasePopup({
        .IconAtlas = product.IconAtlas,
        .IconName = product.IconName,
        .BGAtlas = std::string(ITEM_TIER_BACKGROUND_ATLAS),
        .BGSprite = std::string(tier->ItemBgSpriteName),
        .LocalizedNameText = ShopProductHelper::GetProductName(product),
        .LocalizedPurchaseLimitText = limitText,
        .LocalizedConfirmButtonText = confirm,
        .RewardNodeModels = std::move(rewards),
    });
}

// Clearing and hiding happen for a failed purchase too, so no popup stays open waiting for an
// answer. The rewards are read from the purchase info and not from the members, which is why
// clearing first loses nothing.
void ShopPurchaseHandler::OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status,
                                             Shared<PurchaseSuccessInfo> info) {
    ClearVariables();
    Hide();
    // The flag, the status and the info must all agree before a reward is shown; in any other case
    // the popups just close.
    if (isSuccess && status == PurchaseStatusEnum::Success && info)
        PopulateRewardPopup(info->PurchasedProduct, info->Quantity);
}

void ShopPurchaseHandler::PopulateRewardPopup(const Shared<ProductData>& product, int quantity) {
    if (!product)
        return LogError("PopulateRewardPopup: can't start populating reward popup due to missing purchased product "
                        "data");
    // The product's ItemId serves as the id of its reward group here, so it is looked up among the
    // groups and not among the items.
    const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(product->ItemId);
    if (!group || group->Items.empty())
        return LogError("PopulateRewardPopup: RewardGroupData for rewardID:" + product->ItemId +
                        " doesn't exist in gamedata");
    // A pack grants every line of its group, so each line with an item is shown; a product of one item shows that.
    RewardList rewards;
    for (const Shared<RewardItemData>& entry : group->Items)
        if (entry && !entry->ItemID.empty())
            rewards.push_back(
                MakeShared<RewardModel>(RewardModel{.ID = product->Id,
                                                    .ItemID = entry->ItemID,
                                                    .Type = entry->Type,
                                                    .Amount = quantity * entry->Amount * product->Amount}));
    // A group in which no line has an item would leave the popup without content, so its first
    // line is shown instead. ShownItem can be called here because an empty group was refused
    // above.
    if (rewards.empty()) {
        const RewardItemData& entry = ShownItem(*group);
        rewards.push_back(MakeShared<RewardModel>(RewardModel{.ID = product->Id,
                                                              .ItemID = entry.ItemID,
                                                              .Type = entry.Type,
                                                              .Amount = quantity * entry.Amount * product->Amount}));
    }
    ShowRewardPopup(rewards, false, {});
}

} // namespace pellinor
