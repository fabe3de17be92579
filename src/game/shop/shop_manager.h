/*
 * Defines the data that a shop purchase carries and the service that the menus talk to. Campaigns
 * and products travel as shared pointers through the started event, the pending record and the
 * success info, so these refer to objects instead of holding copies. Outcomes come back through
 * events, which makes subscribing before a request part of using the class. Purchases and
 * refreshes each have their own request slot. The seen times of the pages stand apart from all
 * this: static helpers handle them by key, and the notification helpers read them to decide on a
 * badge.
 */
#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

// Forward declarations are enough here because the class only refers to these types. A source file
// that calls into them includes their headers itself, as the notification helpers do for
// GameDataManager.
class GameController;
class GameDataManager;
class ShopGetter;
class UserDataManager;

/// One product as a purchase sees it.
struct ProductData {
    std::string Id;
    std::string ItemId;
    int Amount = 0;
    Map<std::string, float> PriceDict;
    Map<std::string, float> DiscountDict;
};

enum class ShopPurchaseTypeEnum { None, Campaign, SpecialOffer, PremiumSeasonPass };

/// A campaign as a purchase sees it, with the products that the catalogue prices.
struct CampaignData {
    [[nodiscard]] Shared<ProductData> TryGetProductData(std::string_view productId) const;
    /// The discounted sum over the products priced in the currency.
    float GetPrice(CurrencyId currencyId) const;
    void SetId(std::string id) { Id = std::move(id); }
    void SetProducts(std::vector<Shared<ProductData>> products) { Products = std::move(products); }
    void SetPurchaseType(ShopPurchaseTypeEnum type) { PurchaseType = type; }

    std::string Id;
    std::string CampaignLocalizationName;
    std::string CampaignLocalizationDescription;
    std::string CampaignAtlasName;
    std::string CampaignIconName;
    std::string CampaignCustomAtlasName;
    std::string CampaignCustomIconName;
    ShopItemStatusEnum Status = ShopItemStatusEnum::None;
    std::vector<Shared<ProductData>> Products;
    // Starts as Campaign, not None, so only the other kinds need SetPurchaseType.
    ShopPurchaseTypeEnum PurchaseType = ShopPurchaseTypeEnum::Campaign;
    int SortOrder = 0;
    std::string BonusValue;
    int ReleaseVersion = 0;
    // Either end may be absent, so test each date before comparing with it.
    std::optional<DateTime> StartDate;
    std::optional<DateTime> EndDate;
    std::string BannerEN;
    std::string BannerTH;
    std::string BannerVideo;
    bool IsFreeCampaign = false;
    bool IsStarterPack = false;
};

struct PurchaseSuccessInfo {
    Shared<CampaignData> Campaign;
    Shared<ProductData> PurchasedProduct;
    CurrencyId PayCurrencyId;
    int Quantity = 0;
};

struct ProductPriceInfo {
    // A default object has a Price of 0 and is still not free, so read this flag instead of
    // testing the price for zero.
    bool IsFree = false;
    float Price = 0;
    std::string PriceText;
};

enum class PurchaseInternalFailureReason { BackendNetworkFailure = 8, BackendProcessFailure = 9 };

/// The shop service: relays the catalogue to the menus, answers their queries, buys products with in-game currencies,
/// refreshes a campaign for a price, and remembers when each Devadi Cache page was last seen.
class ShopManager : public Object {
public:
    // The mark and the get of a page pass the same constant, so both must change together. Each of
    // the three needs distinct text, or marking one page as seen would also mark another.
    static constexpr char DEVADI_DAILY_KEY[] = "devadi_daily";
    static constexpr char DEVADI_WEEKLY_KEY[] = "devadi_weekly";
    static constexpr char DEVADI_MONTHLY_KEY[] = "devadi_monthly";

    /// A campaign's products, in the order of the campaigns.
    struct CampaignProducts {
        Shared<PlayerShopCampaign> campaign;
        std::vector<Shared<PlayerProductPrice>> products;
    };
    using ProductsByCampaign = std::vector<CampaignProducts>;
    using ExchangeShop = Map<ShopCategoryType, std::vector<Shared<PlayerProductPrice>>>;

    Event<CurrencyId> EventCurrencyInsufficient;
    Event<bool, Shared<ShopModel>> EventShopReceived;
    Event<Shared<CampaignData>, Shared<ProductData>, CurrencyId, int> EventPurchaseStarted;
    Event<bool, PurchaseStatusEnum, Shared<PurchaseSuccessInfo>> EventPurchaseFinished;
    Event<std::string, PurchaseInternalFailureReason> EventPurchaseFailed;
    Event<bool, Shared<ShopRefreshResponseModel>> EventShopRefreshResponded;

    ShopManager(GameController& gameController, UserDataManager& userDataManager);
    void Dispose();

    const Shared<ShopModel>& ShopData() const;
    // Tests only that a catalogue object exists, so a catalogue without campaigns also counts as
    // ready.
    bool IsReadyToUseShop() const { return static_cast<bool>(ShopData()); }
    // Dereferences the owned pointer without a test, so call it only while the getter exists. The
    // const covers the manager, not the getter it hands out.
    ShopGetter& Getter() const { return *shopGetter; }
    /// Fetches when nothing runs, and answers at once with the catalogue at hand.
    void GetShopData();
    void ForceGetShopData();

    Shared<CampaignData> GetCampaignData(const PlayerShopCampaign& campaign) const;
    [[nodiscard]] Shared<ProductData> GetProductData(const std::string& productId) const;
    static bool IsCampaignAvailable(DateTime now, const PlayerShopCampaign* campaign);
    /// Looks through every list of the map, not only the one of the category.
    bool TryGetAvailableShopCampaignDataByCategory(const Map<std::string, std::vector<Shared<PlayerShopCampaign>>>* map,
                                                   ShopCategoryType category,
                                                   std::vector<Shared<PlayerShopCampaign>>& campaigns) const;
    bool TryGetProductsFromShopCampaigns(const Map<std::string, Shared<PlayerProductPrice>>* prices,
                                         const std::vector<Shared<PlayerShopCampaign>>& campaigns,
                                         std::vector<Shared<PlayerProductPrice>>& products,
                                         ProductsByCampaign& productsByCampaign) const;
    bool TryGetExchangeShopData(ExchangeShop& exchange) const;
    bool TryGetFirstExchangeShopDataWithItemId(const std::string& itemId, ShopCategoryType& category,
                                               Shared<PlayerProductPrice>& product) const;

    void RefreshShop(const std::string& campaignId);
    // The price is a whole number while product prices are floats, so a float passed here loses
    // its fraction: 9.9 arrives as 9.
    bool CanPurchase(CurrencyId currencyId, int64_t price) const;
    bool IsItemAlreadyOwned(const std::string& itemId) const;
    /// Answers whether the purchase was sent.
    bool Purchase(const PlayerShopCampaign& campaign, const std::string& productId, CurrencyId currencyId,
                  int quantity);
    bool Purchase(Shared<CampaignData> campaign, Shared<ProductData> product, CurrencyId currencyId, int quantity);
    /// No checks, and no catalogue handling afterwards.
    void PurchaseSilently(const std::string& productId, const std::string& currency, int quantity);

    void MarkSeenDevadiDailyPageDateTime() { MarkSeen(DEVADI_DAILY_KEY); }
    void MarkSeenDevadiWeeklyPageDateTime() { MarkSeen(DEVADI_WEEKLY_KEY); }
    void MarkSeenDevadiMonthlyPageDateTime() { MarkSeen(DEVADI_MONTHLY_KEY); }
    // An empty result makes the notification helper light the badge, just as a refresh since the
    // last visit does.
    std::optional<DateTime> GetSeenDevadiDailyPageDateTime() const { return GetSeen(DEVADI_DAILY_KEY); }
    std::optional<DateTime> GetSeenDevadiWeeklyPageDateTime() const { return GetSeen(DEVADI_WEEKLY_KEY); }
    std::optional<DateTime> GetSeenDevadiMonthlyPageDateTime() const { return GetSeen(DEVADI_MONTHLY_KEY); }

    void ShowError(const std::string& code) const;

private:
    // Keeps what the caller asked for, next to the request. The manager has a single record of
    // this type, so it can describe one purchase at a time; storing a second would overwrite the
    // first.
    struct PendingPurchase {
        Shared<CampaignData> campaign;
        Shared<ProductData> product;
        CurrencyId currencyId;
        int quantity = 0;
        std::string connectionId;
    };

    void OnPlayerSignedIn();
    void OnUserCleared(bool isAccountChanged);
    // Failures are relayed too, with their flag, so listeners check the bool before they use the
    // model.
    void OnShopReceived(bool isSuccess, Shared<ShopModel> shop) { EventShopReceived(isSuccess, std::move(shop)); }
    void OnPurchaseResponsed(const EventResponseModel<PurchaseResponseModel>& response);
    void OnPurchaseSilentlyResponsed(const EventResponseModel<PurchaseResponseModel>& response);
    void OnShopRefreshResponded(const EventResponseModel<ShopRefreshResponseModel>& response);
    void UpdateProductWithAdditionalCondition(const PurchaseResponseModel& reply);
    static void MarkSeen(const std::string& key);
    static std::optional<DateTime> GetSeen(const std::string& key);

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    RequestSlot purchaseRequest;
    RequestSlot refreshRequest;
    PendingPurchase pendingPurchase;
    Owned<ShopGetter> shopGetter;
    // Declared last and therefore destroyed first, while the request slots and the getter above
    // still exist.
    Subscriptions subscriptions;
};

} // namespace pellinor
