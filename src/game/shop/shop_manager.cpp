/*
 * Serves the shop catalogue held by a ShopGetter, and sends purchases and refreshes to the
 * backend. Sign-in starts the getter's process and clearing the user stops it, and readers must
 * expect ShopData to be null. A purchase is checked in Purchase, remembered in pendingPurchase and
 * settled in OnPurchaseResponsed, which updates the player, then the catalogue, and then raises
 * the result. PurchaseSilently uses the same request member but skips those checks and reports no
 * purchase details. The last methods keep the times at which shop pages were seen in the
 * preferences.
 */
#include "game/shop/shop_manager.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/hub/shop_getter.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/shop_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/shop/shop_condition_helper.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("ShopManager| ");
/// The stored dates carry the kind of a UTC date in their two top bits, as the saved values always have.
constexpr int64_t UTC_KIND_BIT = int64_t{1} << 62;
// Keeps the low 62 bits, so both kind bits drop away when a stored date is read back.
constexpr int64_t TICKS_MASK = (int64_t{1} << 62) - 1;

} // namespace

// A linear search by id that returns null when the campaign lacks the product.
Shared<ProductData> CampaignData::TryGetProductData(std::string_view productId) const {
    for (const Shared<ProductData>& product : Products) {
        if (product->Id == productId)
            return product;
    }
    return nullptr;
}

// Adds up the discounted prices of all products sold in this currency and skips the others, so the
// result is 0 when none is. The discount is a fraction: a price of 100 with a rate of 0.2 adds 80.
float CampaignData::GetPrice(CurrencyId currencyId) const {
    float total = 0;
    for (const Shared<ProductData>& product : Products) {
        const auto price = product->PriceDict.find(currencyId.Value());
        if (price == product->PriceDict.end())
            continue;
        const auto discount = product->DiscountDict.find(currencyId.Value());
        // A product without a discount entry counts at its full price.
        const float rate = discount == product->DiscountDict.end() ? 0 : discount->second;
        total += price->second - price->second * rate;
    }
    return total;
}

ShopManager::ShopManager(GameController& gameController, UserDataManager& userDataManager)
    : gameController(&gameController), gameDataManager(gameController.GetGameDataManager()),
      userDataManager(&userDataManager), shopGetter(MakeOwned<ShopGetter>()) {
    SharedContext::Add(this);
    subscriptions.Add(userDataManager.EventUserSignedIn, this, &ShopManager::OnPlayerSignedIn);
    subscriptions.Add(userDataManager.EventUserCleared, this, &ShopManager::OnUserCleared);
    subscriptions.Add(shopGetter->EventShopReceived, this, &ShopManager::OnShopReceived);
}

// The requests are cancelled and the subscriptions cleared before the managers are let go, because
// the handlers use them unchecked. The manager must not be used afterwards.
void ShopManager::Dispose() {
    purchaseRequest.Cancel();
    refreshRequest.Cancel();
    subscriptions.Clear();
    pendingPurchase = {};
    gameController = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    shopGetter->Dispose();
    SharedContext::Remove(this);
}

void ShopManager::OnPlayerSignedIn() {
    shopGetter->StartShopProcess();
}

void ShopManager::OnUserCleared(bool isAccountChanged) {
    shopGetter->StopShopProcess();
    // The seen times are kept when the same account is merely cleared, and deleted when the
    // account changes, so that they do not carry over to another player.
    if (!isAccountChanged)
        return;
    Preferences& preferences = Service<Preferences>();
    for (const char* key : {DEVADI_DAILY_KEY, DEVADI_WEEKLY_KEY, DEVADI_MONTHLY_KEY})
        preferences.DeleteKey(key);
}

const Shared<ShopModel>& ShopManager::ShopData() const {
    return shopGetter->Shop();
}

// A catalogue already held is announced at once, so a caller gets an answer without waiting for
// the getter. If none is held yet, this method raises nothing.
void ShopManager::GetShopData() {
    if (!shopGetter->IsProcessRunning())
        shopGetter->StartShopProcess();
    if (const Shared<ShopModel> shop = ShopData())
        EventShopReceived(true, shop);
}

// Starts the process even when it is already running, unlike GetShopData, and does not announce
// the catalogue held.
void ShopManager::ForceGetShopData() {
    shopGetter->StartShopProcess();
}

// Builds a fresh copy on each call, so later catalogue changes do not reach a CampaignData handed
// out earlier.
Shared<CampaignData> ShopManager::GetCampaignData(const PlayerShopCampaign& campaign) const {
    Shared<CampaignData> data = MakeShared<CampaignData>(CampaignData{
        .Id = campaign.ShopCampaignId,
        .CampaignLocalizationName = campaign.LocalizationName,
        .CampaignLocalizationDescription = campaign.LocalizationDescription,
        .CampaignAtlasName = campaign.BannerAtlas,
        .CampaignIconName = campaign.Banner,
        .CampaignCustomAtlasName = campaign.CustomSmallBannerAtlas,
        .CampaignCustomIconName = campaign.CustomSmallBanner,
        .Status = campaign.ShopItemStatus,
        .PurchaseType = ShopPurchaseTypeEnum::Campaign,
        .SortOrder = campaign.SortOrder,
        .BonusValue = campaign.BonusValue,
        .ReleaseVersion = campaign.ReleaseVersion,
        .StartDate = campaign.StartDate,
        .EndDate = campaign.EndDate,
        .BannerEN = campaign.BannerEN,
        .BannerTH = campaign.BannerTH,
        .BannerVideo = campaign.BannerVideo,
    });
    // Products follow the order of the campaign's id list. An id unknown to the catalogue is
    // logged by GetProductData and left out, so Products may be shorter than the list or empty.
    for (const std::string& productId : campaign.ProductIdList) {
        if (Shared<ProductData> product = GetProductData(productId))
            data->Products.push_back(std::move(product));
    }
    return data;
}

// Each call makes a new object, so compare results by Id and not by pointer.
Shared<ProductData> ShopManager::GetProductData(const std::string& productId) const {
    const Shared<ShopModel>& shop = ShopData();
    if (!shop) {
        LOG.Error("GetProductData : shopData is null.");
        return nullptr;
    }
    const auto price = shop->PlayerProductPriceList.find(productId);
    if (price == shop->PlayerProductPriceList.end()) {
        LOG.Error("GetProductData : Cannot find product data with product id : {}", productId);
        return nullptr;
    }
    const PlayerProductPrice& product = *price->second;
    return MakeShared<ProductData>(
        ProductData{product.ProductId, product.RewardId, product.Amount, product.PriceList, product.DiscountList});
}

// The start is inclusive and the end exclusive: a campaign from day 1 to day 5 is available at the
// start of day 1 but not at the start of day 5, so one that follows directly does not overlap it.
// A null campaign or a missing date means not available.
bool ShopManager::IsCampaignAvailable(DateTime now, const PlayerShopCampaign* campaign) {
    return campaign && campaign->StartDate && campaign->EndDate && *campaign->StartDate <= now &&
           now < *campaign->EndDate;
}

bool ShopManager::TryGetAvailableShopCampaignDataByCategory(
    const Map<std::string, std::vector<Shared<PlayerShopCampaign>>>* map, ShopCategoryType category,
    std::vector<Shared<PlayerShopCampaign>>& campaigns) const {
    campaigns.clear();
    if (!map)
        return false;
    // The time is read once, so that all campaigns are judged against the same moment.
    const DateTime now = ServerNow();
    for (const auto& [key, list] : *map) {
        for (const Shared<PlayerShopCampaign>& campaign : list) {
            // The campaign's own category decides, not the key of the list that holds it, so each
            // list is searched.
            if (campaign && campaign->Category == category && IsCampaignAvailable(now, campaign.Get()))
                campaigns.push_back(campaign);
        }
    }
    return !campaigns.empty();
}

// Collects the products of the given campaigns twice: as one flat list in campaign order, and
// grouped by campaign. A product offered by two campaigns appears in the flat list once for each.
bool ShopManager::TryGetProductsFromShopCampaigns(const Map<std::string, Shared<PlayerProductPrice>>* prices,
                                                  const std::vector<Shared<PlayerShopCampaign>>& campaigns,
                                                  std::vector<Shared<PlayerProductPrice>>& products,
                                                  ProductsByCampaign& productsByCampaign) const {
    products.clear();
    productsByCampaign.clear();
    bool isFound = false;
    for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
        if (!campaign) {
            LOG.Error("TryGetProductsFromShopCampaign: can't get products due to missing shopCampaign");
            continue;
        }
        if (!prices) {
            LOG.Error("TryGetProductsFromShopCampaign: can't get products due to missing shopCampaign products");
            continue;
        }
        if (campaign->ProductIdList.empty()) {
            LOG.Error("TryGetProductsFromShopCampaign: can't get products due to missing shopCampaign productIdList");
            continue;
        }
        std::vector<Shared<PlayerProductPrice>> own;
        const auto& ids = campaign->ProductIdList;
        // Walking the price map rather than the id list means that an id repeated in the list adds
        // its product once, and that ids without a price are passed over.
        for (const auto& [id, price] : *prices) {
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                own.push_back(price);
        }
        // Sorted within the campaign only. The sort is stable, so equal orders keep the map's
        // order: a, b, c with orders 2, 1, 2 become b, a, c.
        std::ranges::stable_sort(own, {}, [](const Shared<PlayerProductPrice>& price) { return price->SortOrder; });
        products.insert(products.end(), own.begin(), own.end());
        // A campaign that occurs again in the input extends its existing group and gets no second
        // one.
        const auto entry = std::ranges::find(productsByCampaign, campaign, &CampaignProducts::campaign);
        if (entry == productsByCampaign.end())
            productsByCampaign.push_back({campaign, own});
        else
            entry->products.insert(entry->products.end(), own.begin(), own.end());
        // Set for each campaign that passes the three checks, even when none of its ids had a
        // price, so a true result does not promise any products.
        isFound = true;
    }
    return isFound;
}

// Takes, for each of the three exchange categories, the first available campaign and its products
// in the order of its id list.
bool ShopManager::TryGetExchangeShopData(ExchangeShop& exchange) const {
    exchange.clear();
    const Shared<ShopModel>& shop = ShopData();
    if (!shop) {
        LOG.Error("TryGetExchangeShopData: missing shop data");
        return false;
    }
    const DateTime now = ServerNow();
    for (const ShopCategoryType category :
         {ShopCategoryType::SoftCurrency, ShopCategoryType::Pity, ShopCategoryType::Blitz}) {
        const auto list = shop->PlayerShopCampaignList.find(category.Value());
        if (list == shop->PlayerShopCampaignList.end())
            continue;
        const auto current = std::ranges::find_if(list->second, [now](const Shared<PlayerShopCampaign>& campaign) {
            return IsCampaignAvailable(now, campaign.Get());
        });
        // No campaign of this category is running now, so the category gets no entry.
        if (current == list->second.end())
            continue;
        for (const std::string& productId : (*current)->ProductIdList) {
            const auto price = shop->PlayerProductPriceList.find(productId);
            // An entry is created only together with its first product, so a result that is not
            // empty holds at least one product.
            if (price != shop->PlayerProductPriceList.end())
                exchange[(*current)->Category].push_back(price->second);
        }
    }
    return !exchange.empty();
}

// Searches by reward: the item is mapped to the rewards that contain it, and the first exchange
// product giving one of these is returned. Both outputs stay untouched when the result is false,
// so read them only after true.
bool ShopManager::TryGetFirstExchangeShopDataWithItemId(const std::string& itemId, ShopCategoryType& category,
                                                        Shared<PlayerProductPrice>& product) const {
    const auto& rewardsByItem = gameDataManager->ItemIdToRewardIds();
    const auto rewards = rewardsByItem.find(itemId);
    // An item that no reward contains ends here quietly, before the exchange data is gathered.
    if (rewards == rewardsByItem.end() || rewards->second.empty())
        return false;
    ExchangeShop exchange;
    if (!TryGetExchangeShopData(exchange)) {
        LOG.Error("failed getting exchange shop data");
        return false;
    }
    for (const auto& [exchangeCategory, products] : exchange) {
        for (const Shared<PlayerProductPrice>& candidate : products) {
            if (std::ranges::find(rewards->second, candidate->RewardId) != rewards->second.end()) {
                category = exchangeCategory;
                product = candidate;
                return true;
            }
        }
    }
    return false;
}

void ShopManager::RefreshShop(const std::string& campaignId) {
    refreshRequest.Replace<RefreshShopBackendRequest>(userDataManager->GetUserID(), campaignId,
                                                      Bind(this, &ShopManager::OnShopRefreshResponded));
}

void ShopManager::OnShopRefreshResponded(const EventResponseModel<ShopRefreshResponseModel>& response) {
    // Raised before the player and the catalogue are updated, so a listener still finds the old
    // state there. The first argument tells only that the network delivered an answer, so a
    // refused refresh also arrives with true.
    EventShopRefreshResponded(response.IsNetworkSuccess, response.Data);
    if (response.IsSuccess && response.Data) {
        userDataManager->UserData().UpdatePlayerFromShopRefreshResponse(*response.Data);
        shopGetter->UpdateShopCampaign(response.Data->Current, response.Data->Next);
    } else if (response.IsNetworkSuccess) {
        LOG.Error("OnShopRefreshResponded:refresh shop campaign request has failed due to {}", response.Error);
        ShowError(ErrorCodes::Shop::REFRESH_EXCEPTION);
    } else {
        LOG.Error("OnShopRefreshResponded: shop refresh request has failed due to {}", response.Error);
    }
}

bool ShopManager::CanPurchase(CurrencyId currencyId, int64_t price) const {
    return userDataManager->UserData().GetPlayerWallet().HasEnoughCurrency(price, currencyId);
}

bool ShopManager::IsItemAlreadyOwned(const std::string& itemId) const {
    return static_cast<bool>(userDataManager->UserData().GetPlayerInventory().TryGetInventoryItem(itemId));
}

// Resolves the product within the campaign first, so a product that the campaign does not offer,
// or the catalogue does not know, is refused before any other check.
bool ShopManager::Purchase(const PlayerShopCampaign& campaign, const std::string& productId, CurrencyId currencyId,
                           int quantity) {
    const Shared<CampaignData> data = GetCampaignData(campaign);
    Shared<ProductData> product = data->TryGetProductData(productId);
    if (!product) {
        LOG.Error("Purchase : productId: {} not found for campaignId: {}.", productId, campaign.ShopCampaignId);
        return false;
    }
    return Purchase(data, std::move(product), currencyId, quantity);
}

// True means that the request was sent, not that the purchase succeeded. The outcome comes later
// through EventPurchaseFinished. Each refusal returns false before EventPurchaseStarted, so a
// started purchase is one that passed all the checks.
bool ShopManager::Purchase(Shared<CampaignData> campaign, Shared<ProductData> product, CurrencyId currencyId,
                           int quantity) {
    // One purchase runs at a time, since pendingPurchase has room for one. This refusal raises no
    // event and writes no log.
    if (purchaseRequest.IsRequesting())
        return false;
    if (!campaign) {
        LOG.Error("Purchase : campaignData is null.");
        return false;
    }
    const auto price = product->PriceDict.find(currencyId.Value());
    if (price == product->PriceDict.end()) {
        LOG.Error("Purchase : price not found for CurrencyId: {} for productId: {}.", currencyId.Value(), product->Id);
        return false;
    }
    // The wallet must cover every unit bought, whatever the product costs in all.
    const int64_t unitPrice = static_cast<int64_t>(ToInt(price->second));
    // At a unit price of 50, a quantity of 3 needs 150 in the wallet. The unit price is a 64-bit
    // number, so the multiplication is done in 64 bits too.
    if (!CanPurchase(currencyId, unitPrice * quantity)) {
        LOG.Error("Purchase : insufficient currencyId: {}.", currencyId.Value());
        EventCurrencyInsufficient(currencyId);
        return false;
    }
    // Raised before the request is sent, so that listeners hear of the start before any result.
    EventPurchaseStarted(campaign, product, currencyId, quantity);

    // The connection is noted at the time of purchase, so the answer is handled by the state then
    // and not by a hub that connected or dropped in between.
    const std::optional<std::string> connectionId =
        Require<NetworkBackendManager>().SignalRController()->TryGetConnectionId();
    // Stored before sending, because OnPurchaseResponsed takes the details of the purchase from
    // here.
    pendingPurchase = {campaign, product, currencyId, quantity, connectionId.value_or("")};
    purchaseRequest.Send<ShopPurchaseBackendRequest>(userDataManager->GetUserID(), campaign->Id, product->Id,
                                                     currencyId, quantity,
                                                     Bind(this, &ShopManager::OnPurchaseResponsed));
    return true;
}

void ShopManager::OnPurchaseResponsed(const EventResponseModel<PurchaseResponseModel>& response) {
    // Takes the details out and empties the member first, so a purchase begun by one of the
    // listeners below can store its own without being wiped here.
    const PendingPurchase purchase = std::exchange(pendingPurchase, {});
    const std::string productId = purchase.product ? purchase.product->Id : std::string();
    if (response.IsSuccess && response.Data) {
        LOG.Info("Successfully purchase campaignId: {}, productId: {}, currencyId: {}, quantity: {}",
                 purchase.campaign ? purchase.campaign->Id : "", productId, purchase.currencyId.Value(),
                 purchase.quantity);
        const PurchaseResponseModel& reply = *response.Data;
        // The player must be updated before the next call, which reads the one-time purchases from
        // the player data. In the other order a product just bought would still look available and
        // keep its place.
        userDataManager->UserData().UpdatePlayerFromPurchaseResponse(reply);
        UpdateProductWithAdditionalCondition(reply);
        // Raised after both updates, so listeners see the new player data and any replaced product
        // ids.
        EventPurchaseFinished(true, reply.PurchaseStatus,
                              MakeShared<PurchaseSuccessInfo>(PurchaseSuccessInfo{
                                  purchase.campaign, purchase.product, purchase.currencyId, purchase.quantity}));
        // Without a hub connection no new catalogue is pushed, so it is read again.
        if (purchase.connectionId.empty())
            shopGetter->StartShopProcess();
        return;
    }
    // The backend answered but the purchase did not go through, so its error code is shown. The
    // network failure below shows no error here and differs in the reason it reports.
    if (response.IsNetworkSuccess) {
        LOG.Error("Backend: Purchase has failed.");
        ShowError(response.ErrorCode);
        // A failed purchase raises two events, first the finish with false and no details, then
        // the failure with the product id and the reason.
        EventPurchaseFinished(false, PurchaseStatusEnum::None, nullptr);
        EventPurchaseFailed(productId, PurchaseInternalFailureReason::BackendProcessFailure);
        return;
    }
    LOG.Error("ShopController: Purchase has failed due to network error");
    EventPurchaseFinished(false, PurchaseStatusEnum::None, nullptr);
    EventPurchaseFailed(productId, PurchaseInternalFailureReason::BackendNetworkFailure);
}

// Swaps one-time products that are now used up for their replacements in the catalogue, without
// waiting for a new one.
void ShopManager::UpdateProductWithAdditionalCondition(const PurchaseResponseModel& reply) {
    if (reply.ReceivedProductList.empty())
        return;
    const Shared<ShopModel>& shop = ShopData();
    if (!shop) {
        LOG.Error("UpdateProductWithAdditionalCondition: shop is null");
        return;
    }
    bool isChanged = false;
    for (const auto& [productId, received] : reply.ReceivedProductList) {
        const auto price = shop->PlayerProductPriceList.find(productId);
        if (price == shop->PlayerProductPriceList.end()) {
            LOG.Error("UpdateProductWithAdditionalCondition: can't find product[{}]", productId);
            continue;
        }
        const std::optional<ShopConditionHelper::Limit> limit =
            ShopConditionHelper::IsProductLimitPerAccount(*price->second);
        // Products without a one-time limit, or with a purchase still left, keep their place.
        if (!limit || limit->availablePurchaseLeft > 0)
            continue;
        const std::string boughtId = productId;
        // The same product may stand in several campaigns, so all categories are searched. The id
        // is replaced in place, which keeps the order: p1, p2 with p1 replaced by p9 becomes p9,
        // p2.
        for (auto& [category, campaigns] : shop->PlayerShopCampaignList) {
            for (const Shared<PlayerShopCampaign>& campaign : campaigns) {
                const auto place = std::ranges::find(campaign->ProductIdList, boughtId);
                if (place != campaign->ProductIdList.end()) {
                    *place = limit->replaceProductId;
                    isChanged = true;
                }
            }
        }
    }
    // One event after the loop covers all replacements. The shared catalogue was changed directly,
    // so later reads of ShopData show them too.
    if (isChanged)
        EventShopReceived(true, shop);
}

// Makes none of the checks of Purchase: wallet, price and a running request are not looked at, and
// EventPurchaseStarted is not raised.
void ShopManager::PurchaseSilently(const std::string& productId, const std::string& currency, int quantity) {
    purchaseRequest.Replace<ShopPurchaseBackendRequest>(userDataManager->GetUserID(), "", productId,
                                                        CurrencyId::FromString(currency), quantity,
                                                        Bind(this, &ShopManager::OnPurchaseSilentlyResponsed));
}

void ShopManager::OnPurchaseSilentlyResponsed(const EventResponseModel<PurchaseResponseModel>& response) {
    if (response.IsSuccess && response.Data) {
        userDataManager->UserData().UpdatePlayerFromPurchaseResponse(*response.Data);
        // The details are null, while a purchase through Purchase delivers them on success, so
        // listeners must test the pointer even when the first argument is true.
        EventPurchaseFinished(true, response.Data->PurchaseStatus, nullptr);
        return;
    }
    if (response.IsNetworkSuccess)
        LOG.Error("OnPurchaseSilentlyResponsed : Purchase has failed.");
    else
        LOG.Error("OnPurchaseSilentlyResponsed : Purchase has failed due to network error");
    // Silent failures raise only this event, with no error message and no EventPurchaseFailed.
    EventPurchaseFinished(false, PurchaseStatusEnum::None, nullptr);
}

void ShopManager::MarkSeen(const std::string& key) {
    Preferences& preferences = Service<Preferences>();
    // Stores the ticks as decimal text with the kind bit set. GetSeen masks that bit off, so 1000
    // ticks are read back as 1000.
    preferences.SetString(key, std::to_string(ServerNow().Ticks() | UTC_KIND_BIT));
    preferences.Save();
}

// A missing key and a text that is not a number both read as no time, so callers handle them as a
// page not yet seen.
std::optional<DateTime> ShopManager::GetSeen(const std::string& key) {
    const Preferences& preferences = Service<Preferences>();
    if (!preferences.HasKey(key))
        return std::nullopt;
    const std::optional<int64_t> stored = TryParseInt64(preferences.GetString(key));
    if (!stored)
        return std::nullopt;
    return DateTime(*stored & TICKS_MASK);
}

void ShopManager::ShowError(const std::string& code) const {
    // The error controller is optional here: when the shared context has none, the message is
    // dropped and the caller goes on.
    if (const auto errors = SharedContext::Get<ErrorMessageController>())
        errors->ShowError(code);
}

} // namespace pellinor
