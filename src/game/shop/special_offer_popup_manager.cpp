/*
 * Narrows the shop's campaigns and products down to the special offers a player can still buy, and
 * stores which were seen. Popup packages start from the player's own remaining campaigns, and that
 * result can be passed on to get their products; featured products start from the catalogue. Both
 * paths drop what has reached its purchase limit and order products by time left. Of all this only
 * the seen record is cached, until the player data is cleared.
 */
#include "game/shop/special_offer_popup_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_product_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("{0} - {1}: ", "SpecialOfferPopupManager").On(LogChannel::All);

} // namespace

SpecialOfferPopupManager::SpecialOfferPopupManager(GameController& gameController)
    : userDataManager(gameController.GetUserDataManager()), shopManager(gameController.GetShopManager().Get()) {}

void SpecialOfferPopupManager::Init() {
    SharedContext::Add(this);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &SpecialOfferPopupManager::OnUserSignedIn);
    subscriptions.Add(userDataManager->EventUserCleared, this, &SpecialOfferPopupManager::OnUserCleared);
}

// The special-offer listener was added to the player data directly and not through the
// subscriptions, so clearing those does not detach it and it is removed by hand.
void SpecialOfferPopupManager::Dispose() {
    SharedContext::Remove(this);
    cachedSeenData.reset();
    subscriptions.Clear();
    if (userDataManager)
        userDataManager->UserData().GetPlayerSpecialOffer().EventSpecialOfferUpdated.Remove(this);
}

// The player's special-offer part outlives every sign-in; adding the same listener again does nothing, so each update
// is relayed once however often the player has signed in.
void SpecialOfferPopupManager::OnUserSignedIn(Shared<PlayerModel>) {
    userDataManager->UserData().GetPlayerSpecialOffer().EventSpecialOfferUpdated.Add(
        this, &SpecialOfferPopupManager::OnSpecialOfferUpdated);
}

// Walks the categories until the id matches; an id found in more than one list yields the first
// hit. Null means the catalogue has no such campaign, and the callers then log it and go on with
// the next entry.
Shared<PlayerShopCampaign> SpecialOfferPopupManager::FindCampaign(const ShopModel& shop,
                                                                  const std::string& campaignId) const {
    for (const auto& [category, campaigns] : shop.PlayerShopCampaignList) {
        for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
            if (campaign->ShopCampaignId == campaignId)
                return campaign;
        }
    }
    return nullptr;
}

// No value means the question could not be answered, for want of a player or of shop data; an
// empty map means that no campaign qualified.
std::optional<Map<std::string, TimeSpan>> SpecialOfferPopupManager::GetSortedPurchasableRemainingCampaigns() const {
    if (!userDataManager->VerifyPlayerData()) {
        LOG.Error("get called when there's no user");
        return std::nullopt;
    }
    const Shared<ShopModel> shop = shopManager ? shopManager->ShopData() : nullptr;
    if (!shop) {
        LOG.Error("GetShopData: ShopData is null");
        return std::nullopt;
    }
    Map<std::string, TimeSpan> purchasable;
    for (const auto& [campaignId, remaining] :
         userDataManager->UserData().GetPlayerSpecialOffer().GetSortedRemainingCampaigns()) {
        const Shared<PlayerShopCampaign> campaign = FindCampaign(*shop, campaignId);
        if (!campaign) {
            LOG.Error("Cannot find campaign data for id {}", campaignId);
            continue;
        }
        // One product that can still be bought is enough to keep the campaign.
        if (!ShopProductHelper::IsAllProductsReachLimit(*campaign, shop->PlayerProductPriceList))
            purchasable[campaignId] = remaining;
    }
    return purchasable;
}

Map<std::string, RemainingProductData>
SpecialOfferPopupManager::GetSortedRemainingProductsByCampaigns(const Map<std::string, TimeSpan>& campaigns) const {
    Map<std::string, RemainingProductData> products;
    const Shared<ShopModel> shop = shopManager ? shopManager->ShopData() : nullptr;
    if (!shop)
        return products;
    // The caller's entries are copied and sorted here, so their own order matters only between
    // campaigns with equal time left.
    std::vector<std::pair<std::string, TimeSpan>> ordered(campaigns.begin(), campaigns.end());
    std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.second; });
    for (const auto& [campaignId, remaining] : ordered) {
        const Shared<PlayerShopCampaign> campaign = FindCampaign(*shop, campaignId);
        if (!campaign) {
            LOG.Error("Cannot find campaign data for id {}", campaignId);
            continue;
        }
        if (campaign->ProductIdList.empty()) {
            LOG.Error("Campaign id {} doesn't contain product ids", campaignId);
            continue;
        }
        for (const std::string& productId : campaign->ProductIdList) {
            const auto price = shop->PlayerProductPriceList.find(productId);
            if (price == shop->PlayerProductPriceList.end()) {
                LOG.Error("Cannot get product price for id {}", productId);
                continue;
            }
            // With the campaigns ending soonest first, a product in two of them keeps the shorter
            // time: 2 hours and 5 hours left give 2 hours.
            if (ShopConditionHelper::IsProductReachLimit(*price->second) || products.contains(productId))
                continue;
            products[productId] = {productId, campaign, remaining};
        }
    }
    return products;
}

// A campaign counts when it is a special offer without the popup-package condition and is running
// now; one without a start or an end date is left out. The products of those campaigns are then
// narrowed to featured ones that have not reached their limit.
std::vector<Shared<PlayerProductPrice>> SpecialOfferPopupManager::GetAvailableFeaturedProducts() const {
    const Shared<ShopModel> shop = shopManager ? shopManager->ShopData() : nullptr;
    if (!shop)
        return {};
    std::vector<Shared<PlayerShopCampaign>> active;
    for (const auto& [category, campaigns] : shop->PlayerShopCampaignList) {
        for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
            if (campaign->Category == ShopCategoryType::SpecialOffer &&
                !campaign->Conditions().contains(ShopConditionEnum::PopupPackage) && campaign->StartDate &&
                campaign->EndDate && DateTimeHelper::IsActive(*campaign->StartDate, *campaign->EndDate))
                active.push_back(campaign);
        }
    }
    std::vector<Shared<PlayerProductPrice>> products;
    ShopManager::ProductsByCampaign byCampaign;
    shopManager->TryGetProductsFromShopCampaigns(&shop->PlayerProductPriceList, active, products, byCampaign);
    std::vector<Shared<PlayerProductPrice>> featured;
    for (const Shared<PlayerProductPrice>& product : products) {
        if (product->IsFeatured && !ShopConditionHelper::IsProductReachLimit(*product))
            featured.push_back(product);
    }
    return featured;
}

// The time left runs to the end date of the first campaign the product names. Entries are gathered
// in a vector and enter the map only after sorting, so products with 5, 1 and 3 hours left go in
// as 1, 3 and 5.
Map<std::string, RemainingProductData> SpecialOfferPopupManager::GetSortedRemainingFeaturedProductsByCampaigns() const {
    const Shared<ShopModel> shop = shopManager ? shopManager->ShopData() : nullptr;
    if (!shop)
        return {};
    std::vector<RemainingProductData> entries;
    for (const Shared<PlayerProductPrice>& product : GetAvailableFeaturedProducts()) {
        const std::string campaignId = product->CampaignIds.empty() ? "" : product->CampaignIds.front();
        if (campaignId.empty()) {
            LOG.Error("Product id {} doesn't have campaign id", product->ProductId);
            continue;
        }
        const Shared<PlayerShopCampaign> campaign = FindCampaign(*shop, campaignId);
        if (!campaign) {
            LOG.Error("Cannot find campaign data for id {}", campaignId);
            continue;
        }
        // A product listed twice keeps its first entry, and a campaign with no end date is passed
        // over without a log line, since no time left can be worked out.
        if (!campaign->EndDate || std::ranges::any_of(entries, [&](const RemainingProductData& entry) {
                return entry.ProductId == product->ProductId;
            }))
            continue;
        entries.push_back({product->ProductId, campaign, DateTimeHelper::GetRemainingTime(*campaign->EndDate)});
    }
    std::ranges::stable_sort(entries, {}, &RemainingProductData::RemainingTime);
    Map<std::string, RemainingProductData> sorted;
    for (RemainingProductData& entry : entries)
        sorted[entry.ProductId] = std::move(entry);
    return sorted;
}

// Looks in the cache, then in the preferences under the user code, and otherwise starts a default
// record and caches it. The cache does not note whose record it holds, so it has to be emptied
// whenever the player data is cleared.
PlayerPrefsSpecialOfferSeenData SpecialOfferPopupManager::GetPlayerPrefsSeenData() {
    if (cachedSeenData)
        return *cachedSeenData;
    const std::string code = userDataManager->GetUserCode();
    if (Service<Preferences>().HasKey("SeenOffersData:" + code))
        return PlayerPrefsSpecialOfferSeenData::Load(code);
    cachedSeenData.emplace();
    return *cachedSeenData;
}

void SpecialOfferPopupManager::SavePlayerPrefsSeenData(const PlayerPrefsSpecialOfferSeenData& record) {
    // The cache is replaced along with the stored copy; otherwise a record cached earlier would
    // still be returned by the next read.
    cachedSeenData = record;
    record.Save(userDataManager->GetUserCode());
}

} // namespace pellinor
