/*
 * Keeps the shop side of the player: conditions, special offers, growth passes, memberships and
 * recruitment pools. Full replies replace a table and then raise its event with the new state in
 * place. Growth passes also take pushes, which are merged into the held records once their stamp
 * is accepted. The recruitment pools accept single entries only after a full reply has filled
 * them. Remaining offer time is worked out on request from the server clock, not stored.
 */
#include "game/data/player/player_shop.h"

#include "engine/core/text.h"
#include "game/backend/models/player_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"

namespace pellinor {

namespace {

/// The first number among the conditions of one kind, or 0.
int GetConditionNumber(const PlayerShopConditionTable& table, std::string_view id, ShopConditionEnum kind) {
    for (const auto& condition : table.GetOr(id)) {
        // Other kinds share the same list, so they are stepped over rather than ending the search.
        if (condition->Condition != kind)
            continue;
        // A value that is not a number does not end the search either: values "x" and then "3" of
        // the wanted kind give 3.
        if (const std::optional<int> number = TryParseInt(condition->Value.Text()))
            return *number;
    }
    return 0;
}

// Merges by key. With A and B held, an incoming B and C leave A as it was, replace B and add C. A
// key that comes with an empty value is logged and the held value stays.
template <class Table>
void SetEach(Table& held, const Table& incoming) {
    for (const auto& [key, value] : incoming) {
        if (value)
            held[key] = value;
        else
            Logger("PlayerGrowthPass| ").Error("SetUpdatedGrowthPassesData: The push holds no progress under {}.", key);
    }
}

} // namespace

void PlayerShopConditions::SetData(const PlayerShopConditionTable& conditions) {
    MarkFilled();
    shopConditions = conditions;
    RaiseDataUpdated();
}

void PlayerShopConditions::RemoveShopConditions(const Set<std::string>& campaignOrProductIds) {
    // Campaign and product ids are keys of the same table, so one pass serves both. The event
    // follows once, after the last removal, even if no id was held.
    for (const std::string& id : campaignOrProductIds)
        shopConditions.erase(id);
    RaiseDataUpdated();
}

int PlayerShopConditions::GetShopProductRestrictionCount(std::string_view productId) const {
    return GetConditionNumber(shopConditions, productId, ShopConditionEnum::Restriction);
}

int PlayerShopConditions::GetShopCampaignRefreshCount(std::string_view campaignId) const {
    return GetConditionNumber(shopConditions, campaignId, ShopConditionEnum::RefreshCost);
}

bool PlayerShopConditions::HasFirstTimePurchaseProduct(std::string_view productId) const {
    // The presence of the mark decides; its value is not read.
    return std::ranges::any_of(shopConditions.GetOr(productId), [](const auto& condition) {
        return condition->Condition == ShopConditionEnum::FirstTimePurchase;
    });
}

void PlayerShopConditions::Reset() {
    shopConditions.clear();
}

void PlayerSpecialOffer::SetData(const PlayerModel& player) {
    MarkFilled();
    SetSpecialOfferData(player.SpecialOffersShown, player.SpecialOffersExpire);
}

void PlayerSpecialOffer::SetSpecialOfferData(const Times& specialOffersShown, const Times& specialOffersExpire) {
    shown = specialOffersShown;
    expire = specialOffersExpire;
    RaisePlayerSpecialOfferUpdated();
}

bool PlayerSpecialOffer::IsExpired(std::string_view campaignId, const TimeManager& timeManager,
                                   TimeSpan& remainingTime) const {
    // With an end at 12:00 and a server time of 11:45, 15 minutes remain and the offer runs. At
    // 12:00 exactly the remainder is zero, which already counts as expired.
    const DateTime* end = expire.TryGet(campaignId);
    remainingTime = end ? *end - timeManager.CurrentServerTime() : TimeSpan::Zero();
    return remainingTime <= TimeSpan::Zero();
}

Map<std::string, TimeSpan> PlayerSpecialOffer::GetSortedRemainingCampaigns() const {
    const Ref<TimeManager> timeManager = SharedContext::Get<TimeManager>();
    // Without a server clock no remaining time can be worked out, so no offer is reported.
    if (!timeManager)
        return {};

    std::vector<std::pair<std::string, TimeSpan>> running;
    // Goes by the shown offers: a campaign that has only an end time is not listed.
    for (const std::string& campaignId : shown.Keys()) {
        TimeSpan remainingTime;
        if (!IsExpired(campaignId, *timeManager, remainingTime))
            running.emplace_back(campaignId, remainingTime);
    }
    SortBy(running, [](const auto& offer) { return offer.second; });

    // Filled in the sorted order, so offers with 30, 5 and 12 minutes left go in as 5, 12 and 30.
    Map<std::string, TimeSpan> sorted;
    for (const auto& [campaignId, remainingTime] : running)
        sorted[campaignId] = remainingTime;
    return sorted;
}

void PlayerSpecialOffer::Reset() {
    shown.clear();
    expire.clear();
}

void PlayerGrowthPass::SetData(const GrowthPassTable& passes) {
    MarkFilled();
    growthPasses = passes;
    RaisePlayerGrowthPassesUpdated();
}

void PlayerGrowthPass::SetGrowthPassesData(const GrowthPassTable& passes, std::optional<DateTime> stamp) {
    // The stamp is set first, because `SetData` raises the event and listeners should find stamp
    // and passes in agreement.
    SetUpdatedAt(stamp);
    SetData(passes);
}

void PlayerGrowthPass::SetUpdatedGrowthPassesData(const GrowthPassTable& passes, std::optional<DateTime> stamp) {
    // A push that is refused changes no pass and raises no event.
    if (!TryAcceptPush(stamp))
        return;
    // An empty entry is passed over with a word, so that it costs the push nothing else: the stamp is already taken.
    for (const auto& [id, incoming] : passes) {
        if (!incoming) {
            Logger("PlayerGrowthPass| ")
                .Error("SetUpdatedGrowthPassesData: The push holds no growth pass under {}.", id);
        } else if (const Shared<GrowthPassModel> held = growthPasses.GetOr(id)) {
            // Merges into the held record itself, so anyone sharing that record sees the progress
            // too. Only the two progress tables are taken over; the other fields of the held pass
            // stay.
            SetEach(held->ObjectiveProgressions, incoming->ObjectiveProgressions);
            SetEach(held->UnlockConditionProgressions, incoming->UnlockConditionProgressions);
        } else {
            // A pass that is not held yet has nothing to merge with and is taken over whole.
            growthPasses[id] = incoming;
        }
    }
    // Raised once after the whole push, so listeners do not see it half merged.
    RaisePlayerGrowthPassesUpdated();
}

void PlayerGrowthPass::Reset() {
    growthPasses.clear();
}

void PlayerSubscription::SetData(const SubscriptionTable& table) {
    MarkFilled();
    subscriptions = table;
    RaisePlayerSubscriptionUpdated();
}

void PlayerSubscription::Reset() {
    subscriptions.clear();
}

void PlayerLootBoxCampaign::SetData(const Pool& pool) {
    MarkFilled();
    campaignPool = pool;
    RaiseEventCampaignPoolUpdated();
}

void PlayerLootBoxCampaign::SetCampaignById(const std::string& campaignId, Shared<LootBoxCampaignInfoModel> model) {
    // One campaign alone must not pass for the full pool, so before the pool is filled the entry
    // is logged and dropped, without an event.
    if (!Verify()) {
        Logger().Error("PlayerLootBoxCampaign | SetCampaignById: Campaign Pool is null, please SetData before");
        return;
    }
    campaignPool[campaignId] = std::move(model);
    RaiseEventCampaignPoolUpdated();
}

void PlayerLootBoxCampaign::Reset() {
    campaignPool.clear();
}

void PlayerLootBoxGuarantee::SetData(const Pool& pool) {
    MarkFilled();
    guaranteePool = pool;
    RaiseEventGuaranteePoolUpdated();
}

void PlayerLootBoxGuarantee::SetGuaranteeByStackId(const std::string& stackId, Shared<LootBoxGuaranteeModel> model) {
    // The same condition as for campaigns: a single counter is taken only into a pool that
    // `SetData` has filled.
    if (!Verify()) {
        Logger().Error("PlayerLootBoxGuarantee | SetGuaranteeByStackId: GuaranteePool is null, please SetData before");
        return;
    }
    guaranteePool[stackId] = std::move(model);
    RaiseEventGuaranteePoolUpdated();
}

void PlayerLootBoxGuarantee::Reset() {
    guaranteePool.clear();
}

} // namespace pellinor
