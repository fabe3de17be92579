#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// The special offers that one player has been shown on this device.
struct PlayerPrefsSpecialOfferSeenData {
    /// An empty record when none is stored, or the stored one is damaged.
    static PlayerPrefsSpecialOfferSeenData Load(std::string_view userCode);
    void Save(std::string_view userCode) const;
    void Describe(Fields& fields);

    void SetSeenSpecialOfferPopup(std::vector<std::string> data) { SeenOffers = std::move(data); }
    void SetSeenDailySpecialOfferPopup(std::vector<std::string> data, DateTime lastUpdated);
    void SetSeenDailyLastUpdated(DateTime lastUpdated) { SeenDailyLastUpdated = lastUpdated; }

    void ForgetDailyOffersAfterReset(std::string_view dailyResetTime);
    /// The campaign products never seen, then the featured ones not seen today.
    std::vector<std::string> UnseenOffers(const std::vector<std::string>& campaignProductIds,
                                          const std::vector<std::string>& featuredProductIds) const;
    void MarkSeen(const std::string& productId, DateTime serverTime);

    std::vector<std::string> SeenOffers;
    std::vector<std::string> SeenDailyOffers;
    std::optional<DateTime> SeenDailyLastUpdated;
};

} // namespace pellinor
