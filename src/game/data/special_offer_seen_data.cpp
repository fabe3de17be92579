/*
 * Keeps one JSON record per user code in the preferences, telling which offers that player has
 * seen. Load hands out a copy, and edits to it are stored only by Save. MarkSeen writes an id to
 * both lists: one lasts, the other is emptied once a daily reset has passed. UnseenOffers checks
 * no time itself, so ForgetDailyOffersAfterReset has to run before it.
 */
#include "game/data/special_offer_seen_data.h"

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/foundation/time/date_time_helper.h"

namespace pellinor {

namespace {

std::string KeyOf(std::string_view userCode) {
    return fmt::format("SeenOffersData:{}", userCode);
}

} // namespace

PlayerPrefsSpecialOfferSeenData PlayerPrefsSpecialOfferSeenData::Load(std::string_view userCode) {
    try {
        return FromJson<PlayerPrefsSpecialOfferSeenData>(Service<Preferences>().GetString(KeyOf(userCode), "{}"));
    } catch (const JsonError&) {
        return {};
    }
}

void PlayerPrefsSpecialOfferSeenData::Save(std::string_view userCode) const {
    Service<Preferences>().SetString(KeyOf(userCode), ToJson(*this));
}

void PlayerPrefsSpecialOfferSeenData::Describe(Fields& fields) {
    fields("SeenOffers", SeenOffers);
    fields("SeenDailyOffers", SeenDailyOffers);
    fields("SeenDailyLastUpdated", SeenDailyLastUpdated);
}

void PlayerPrefsSpecialOfferSeenData::SetSeenDailySpecialOfferPopup(std::vector<std::string> data,
                                                                    DateTime lastUpdated) {
    SeenDailyOffers = std::move(data);
    SeenDailyLastUpdated = lastUpdated;
}

// Without a timestamp there is nothing to compare, and the list stays. Clearing keeps the
// timestamp until MarkSeen or a setter replaces it.
void PlayerPrefsSpecialOfferSeenData::ForgetDailyOffersAfterReset(std::string_view dailyResetTime) {
    if (SeenDailyLastUpdated && DateTimeHelper::IsPassedResetTime(*SeenDailyLastUpdated, dailyResetTime))
        SeenDailyOffers.clear();
}

std::vector<std::string>
PlayerPrefsSpecialOfferSeenData::UnseenOffers(const std::vector<std::string>& campaignProductIds,
                                              const std::vector<std::string>& featuredProductIds) const {
    auto unseen = Filter(campaignProductIds, [this](const std::string& id) { return !Contains(SeenOffers, id); });
    // With a in SeenOffers, campaign ids a, b and featured ids b, c give b, c: the test against
    // `unseen` stops b from coming twice. Featured ids are held against the daily list alone, so
    // one seen on an earlier day can return.
    AppendAll(unseen, Filter(featuredProductIds, [&](const std::string& id) {
                  return !Contains(SeenDailyOffers, id) && !Contains(unseen, id);
              }));
    return unseen;
}

// A featured offer is shown again each day: an id already listed is not listed again, or the stored record would
// grow by a copy a day.
void PlayerPrefsSpecialOfferSeenData::MarkSeen(const std::string& productId, DateTime serverTime) {
    if (!Contains(SeenOffers, productId))
        SeenOffers.push_back(productId);
    if (!Contains(SeenDailyOffers, productId))
        SeenDailyOffers.push_back(productId);
    SeenDailyLastUpdated = serverTime;
}

} // namespace pellinor
