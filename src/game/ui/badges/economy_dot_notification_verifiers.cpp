/*
 * Counts what still wants the player's attention in the inventory, the shop and recruitment, and
 * answers the badge queries that screens make about it. The helpers at the end never call a
 * verifier themselves: they hand the badge manager a key, at times with a parameter, through
 * `Query`. The verifiers keep no state of their own. Those that need a manager fetch it from
 * `SharedContext` on each call and count 0 for whatever an absent one would have supplied.
 */
#include "game/ui/badges/economy_dot_notification_verifiers.h"

#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "game/shop/shop_notification_helpers.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

// A query can come before the controller or its badge manager exists; it then gets a
// default-constructed status instead of a null dereference.
DotNotificationStatus Query(const std::vector<std::optional<DotNotificationParam>>& params) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game || !game->GetDotNotificationManager())
        return {};
    return game->GetDotNotificationManager()->GetDotNotificationStatus(params);
}

// The parameter travels type-erased, so a verifier gets it back only by casting to the exact type
// that was passed in here.
DotNotificationStatus Query(const std::string& key, std::any parameter = {}) {
    return Query({DotNotificationParam(key, std::move(parameter))});
}

} // namespace

int InventoryNewItemDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    const Ref<InventoryManager> inventory = SharedContext::Get<InventoryManager>();
    if (!inventory)
        return 0;
    // `items` starts empty for each group, and a failed lookup counts 0, so one failing group does
    // not spoil the sum over the others. Each unseen item adds 1 whatever its amount: three items
    // with one already seen give 2.
    const auto unseenIn = [&](InventoryGroupEnum group) {
        Map<std::string, InventoryItemWithGroupAndTypeModel> items;
        if (!inventory->TryActiveGetInventoryItemsOfInventoryGroup(group, inventory->GetSeenItems(group), items))
            return 0;
        int count = 0;
        for (const auto& [id, item] : items)
            count += !item.InventoryItem.IsItemSeen;
        return count;
    };
    // One tab of the inventory asks for its own group; the lobby's button, with no group, for all of them.
    if (const InventoryGroupEnum* group = std::any_cast<InventoryGroupEnum>(&parameter))
        return InventoryConfig::NEW_ITEM_NOTIFICATION_INVENTORY_GROUP().contains(*group) ? unseenIn(*group) : 0;
    int count = 0;
    for (const InventoryGroupEnum group : InventoryConfig::NEW_ITEM_NOTIFICATION_INVENTORY_GROUP())
        count += unseenIn(group);
    return count;
}

int InventoryUsableShardDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<InventoryManager> inventory = SharedContext::Get<InventoryManager>();
    if (!inventory)
        return 0;
    int count = 0;
    // Only the shards are read; `units` is named because a structured binding must name every
    // part. Whether an amount is enough is the inventory manager's decision, made per shard from
    // the amount held.
    const auto [shards, units] = inventory->GetInventoryItemWithType(RewardTypeEnum::CharacterShard);
    for (const auto& [id, shard] : shards)
        count += inventory->GetShardItemNotification(InventoryGroupEnum::CharacterShard, id, shard->Amount);
    return count;
}

int InventoryNewCurrencyDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<InventoryManager> inventory = SharedContext::Get<InventoryManager>();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!inventory || !users)
        return 0;
    // Tickets are kept apart from the wallet, by the managers that refill them.
    const Ref<DrillsTicketManager> drillTickets = SharedContext::Get<DrillsTicketManager>();
    const Ref<ArenaTicketManager> arenaTickets = SharedContext::Get<ArenaTicketManager>();
    // Each ticket is looked up where it is kept, and a missing ticket manager zeroes only its own
    // two kinds. A currency without a branch here logs an error and counts as 0, so adding one to
    // `CURRENCY_SHOWN_IN_INVENTORY` also means adding it here.
    const auto held = [&](CurrencyId currency) {
        if (currency == CurrencyId::TacticalDrillsTicket)
            return drillTickets ? drillTickets->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket) : 0;
        if (currency == CurrencyId::GauntletDrillsTicket)
            return drillTickets ? drillTickets->GetCurrentDrillTicket(DrillsTicketTypeEnum::GauntletDrillsTicket) : 0;
        if (currency == CurrencyId::StandardArenaTicket)
            return arenaTickets ? arenaTickets->GetCurrentArenaTicket(ArenaTicketTypeEnum::StandardArenaTicket) : 0;
        if (currency == CurrencyId::PrimeArenaTicket)
            return arenaTickets ? arenaTickets->GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket) : 0;
        if (currency == CurrencyId::BeginnerGachaTicket || currency == CurrencyId::RegularGachaTicket ||
            currency == CurrencyId::LimitGachaTicket || currency == CurrencyId::EpicPlusGachaTicket)
            return users->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
        LOG.Error("InventoryNewCurrencyDotNotificationVerifier| VerifyDotNotification: Unimplemented or invalid "
                  "currency type <{}.",
                  currency.Value());
        return 0;
    };
    int count = 0;
    for (const CurrencyId currency : InventoryConfig::CURRENCY_SHOWN_IN_INVENTORY())
        count += held(currency) >= InventoryConfig::MINIMUM_COUNT_AS_SEEN &&
                 !inventory->IsItemSeen(InventoryGroupEnum::Valuable, currency.Value());
    return count;
}

int ShopDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    // The two answers are added, not merged: both true gives 2, either one alone gives 1.
    return static_cast<int>(GrowthPassNotificationHelper::HasNotification()) +
           static_cast<int>(ShopDevadiCacheNotificationHelper::HasNotification());
}

int RecruitmentDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<LootBoxController> recruitment = SharedContext::Get<LootBoxController>();
    return recruitment ? int(recruitment->GetRecruitmentSeenCampaignManager().GetNewCampaignIds().size()) : 0;
}

DotNotificationStatus InventoryDotNotificationHelper::GetAllInventoryNotificationStatus() {
    namespace Keys = DotNotificationKeys::Inventory;
    // `NEW_ITEM` goes without a group here, which makes its verifier sum all the notified groups.
    return Query({DotNotificationParam(Keys::NEW_ITEM), DotNotificationParam(Keys::USABLE_SHARD),
                  DotNotificationParam(Keys::NEW_VALUABLE)});
}

DotNotificationStatus InventoryDotNotificationHelper::GetNewItemNotification(InventoryGroupEnum group) {
    // `group` must go in as the enum itself; cast to an integer first, it would fail the
    // verifier's `any_cast` and count every notified group.
    return Query(DotNotificationKeys::Inventory::NEW_ITEM, group);
}

DotNotificationStatus InventoryDotNotificationHelper::GetShardNotification() {
    return Query(DotNotificationKeys::Inventory::USABLE_SHARD);
}

DotNotificationStatus InventoryDotNotificationHelper::GetValuableNotification() {
    return Query(DotNotificationKeys::Inventory::NEW_VALUABLE);
}

DotNotificationStatus RecruitmentDotNotificationHelper::GetRecruitmentStatus() {
    return Query(DotNotificationKeys::Recruitment::NEW_BANNER);
}

DotNotificationStatus ShopDotNotificationHelper::GetShopStatus() {
    // One key covers both shop sources, so a count of 1 does not tell which of them raised it.
    return Query(DotNotificationKeys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS);
}

} // namespace pellinor
