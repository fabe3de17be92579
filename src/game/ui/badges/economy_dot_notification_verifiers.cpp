#include "game/ui/badges/economy_dot_notification_verifiers.h"

#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/inventory_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "game/shop/shop_notification_helpers.h"

namespace pellinor {
namespace {

DotNotificationStatus Query(const std::vector<std::optional<DotNotificationParam>>& params) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game || !game->GetDotNotificationManager())
        return {};
    return game->GetDotNotificationManager()->GetDotNotificationStatus(params);
}

DotNotificationStatus Query(const std::string& key, std::any parameter = {}) {
    return Query({DotNotificationParam(key, std::move(parameter))});
}

} // namespace

int InventoryNewItemDotNotificationVerifier::VerifyDotNotification(const std::any& parameter) {
    const Ref<InventoryManager> inventory = SharedContext::Get<InventoryManager>();
    const InventoryGroupEnum* group = std::any_cast<InventoryGroupEnum>(&parameter);
    if (!inventory || !group || !InventoryConfig::NEW_ITEM_NOTIFICATION_INVENTORY_GROUP().contains(*group))
        return 0;
    Map<std::string, InventoryItemWithGroupAndTypeModel> items;
    inventory->TryActiveGetInventoryItemsOfInventoryGroup(*group, inventory->GetSeenItems(*group), items);
    int count = 0;
    for (const auto& [id, item] : items)
        count += !item.InventoryItem.IsItemSeen;
    return count;
}

int InventoryUsableShardDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<InventoryManager> inventory = SharedContext::Get<InventoryManager>();
    if (!inventory)
        return 0;
    int count = 0;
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
    int count = 0;
    for (const CurrencyId currency : InventoryConfig::CURRENCY_SHOWN_IN_INVENTORY()) {
        const int held = users->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
        count += held >= InventoryConfig::MINIMUM_COUNT_AS_SEEN &&
                 !inventory->IsItemSeen(InventoryGroupEnum::Valuable, currency.Value());
    }
    return count;
}

int ShopDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    return static_cast<int>(GrowthPassNotificationHelper::HasNotification()) +
           static_cast<int>(ShopDevadiCacheNotificationHelper::HasNotification());
}

int RecruitmentDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<LootBoxController> recruitment = SharedContext::Get<LootBoxController>();
    return recruitment ? int(recruitment->GetRecruitmentSeenCampaignManager().GetNewCampaignIds().size()) : 0;
}

DotNotificationStatus InventoryDotNotificationHelper::GetAllInventoryNotificationStatus() {
    namespace Keys = DotNotificationKeys::Inventory;
    return Query({DotNotificationParam(Keys::NEW_ITEM), DotNotificationParam(Keys::USABLE_SHARD),
                  DotNotificationParam(Keys::NEW_VALUABLE)});
}

DotNotificationStatus InventoryDotNotificationHelper::GetNewItemNotification(InventoryGroupEnum group) {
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
    return Query(DotNotificationKeys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS);
}

} // namespace pellinor
