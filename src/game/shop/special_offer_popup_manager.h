#pragma once

#include "game/backend/models/shop_models.h"
#include "game/data/special_offer_seen_data.h"

namespace pellinor {

class GameController;
class ShopManager;
class UserDataManager;
struct PlayerModel;

/// One offer to put in front of the player.
struct RemainingProductData {
    std::string ProductId;
    Shared<PlayerShopCampaign> Campaign;
    TimeSpan RemainingTime;
};

/// Answers the lobby which special offers to show, the one that ends first at the front, and keeps the player's
/// record of the offers already seen.
class SpecialOfferPopupManager : public Object {
public:
    /// Relays the player's special-offer updates.
    Event<> EventSpecialOfferUpdated;

    explicit SpecialOfferPopupManager(GameController& gameController);
    void Init();
    void Dispose();

    /// Popup packages with time left and something left to buy; nothing without a player or a catalogue.
    [[nodiscard]] std::optional<Map<std::string, TimeSpan>> GetSortedPurchasableRemainingCampaigns() const;
    Map<std::string, RemainingProductData>
    GetSortedRemainingProductsByCampaigns(const Map<std::string, TimeSpan>& campaigns) const;
    std::vector<Shared<PlayerProductPrice>> GetAvailableFeaturedProducts() const;
    Map<std::string, RemainingProductData> GetSortedRemainingFeaturedProductsByCampaigns() const;

    PlayerPrefsSpecialOfferSeenData GetPlayerPrefsSeenData();
    void SavePlayerPrefsSeenData(const PlayerPrefsSpecialOfferSeenData& record);

private:
    void OnUserSignedIn(Shared<PlayerModel> player);
    void OnUserCleared(bool) { cachedSeenData.reset(); }
    void OnSpecialOfferUpdated() { EventSpecialOfferUpdated(); }
    [[nodiscard]] Shared<PlayerShopCampaign> FindCampaign(const ShopModel& shop, const std::string& campaignId) const;

    Ref<UserDataManager> userDataManager;
    Ref<ShopManager> shopManager;
    std::optional<PlayerPrefsSpecialOfferSeenData> cachedSeenData;
    Subscriptions subscriptions;
};

} // namespace pellinor
