/*
 * Keeps one verifier per badge key and answers a query by running the verifier of each requested
 * key and adding up the counts. DotNotificationManager fills the registry in Init, which therefore
 * has to run before the first query. The key also settles which parameter type the caller must
 * pack, since the verifier behind it unpacks the std::any itself.
 */
#include "game/ui/badges/dot_notification_manager.h"

#include "game/foundation/logging.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/badges/economy_dot_notification_verifiers.h"
#include "game/ui/badges/feature_dot_notification_verifiers.h"

namespace pellinor {

// Returns false for a key already taken, and the verifier passed in is dropped. To replace a rule,
// unregister its key first.
bool BaseDotNotificationManager::RegisterVerifier(const std::string& notificationKey,
                                                  Shared<IDotNotificationVerifier> verifier) {
    if (dotNotificationVerifiers.contains(notificationKey))
        return false;
    dotNotificationVerifiers[notificationKey] = std::move(verifier);
    return true;
}

bool BaseDotNotificationManager::UnregisterVerifier(const std::string& notificationKey) {
    return dotNotificationVerifiers.erase(notificationKey) > 0;
}

// Empty entries are skipped without a word, while a key without a verifier is logged and adds
// nothing, so one bad entry doesn't spoil the rest. Counts of 1, 0 and 3 give a status of 4, and a
// key listed twice is counted twice.
DotNotificationStatus
BaseDotNotificationManager::GetDotNotificationStatus(const std::vector<std::optional<DotNotificationParam>>& params) {
    int count = 0;
    for (const std::optional<DotNotificationParam>& param : params) {
        if (!param)
            continue;
        const auto found = dotNotificationVerifiers.find(param->DotNotificationKey);
        if (found == dotNotificationVerifiers.end()) {
            LogError("BaseDotNotificationManager| GetDotNotificationStatus: Can't get notification verifier for the "
                     "given enum [" +
                     param->DotNotificationKey + "]");
            continue;
        }
        // A copy: a verifier may reach screens that query again.
        const Shared<IDotNotificationVerifier> verifier = found->second;
        // The count is added as it comes, so a verifier must not answer below zero, or it would
        // hide the badges beside it.
        count += verifier->VerifyDotNotification(param->VerifierParam);
    }
    return {count};
}

void BaseDotNotificationManager::LogError(std::string_view message) const {
    DebugLogHelper::LogError(message, LogChannel::All);
}

void DotNotificationManager::Init() {
    // The base call empties the registry first. Without it a second Init would keep the old
    // verifiers, as RegisterVerifier refuses keys already present. A key newly added to the header
    // needs a line below, or queries for it log an error and count nothing.
    BaseDotNotificationManager::Init();
    namespace Keys = DotNotificationKeys;
    RegisterVerifier(Keys::Cadet::CHARACTER_NEW_OWNED, MakeShared<CharacterNewOwnedDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_LEVEL_UPGRADE, MakeShared<CharacterLevelDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_QUALITY_UPGRADE, MakeShared<CharacterQualityDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_LIMIT_BREAK_UPGRADE,
                     MakeShared<CharacterLimitBreakDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_GEAR_UPGRADE, MakeShared<CharacterAnimaGearDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_ENHANCEMENT_UPGRADE,
                     MakeShared<CharacterEnhancementDotNotificationVerifier>());
    RegisterVerifier(Keys::Cadet::CHARACTER_SKILL_UPGRADE, MakeShared<CharacterSkillDotNotificationVerifier>());
    RegisterVerifier(Keys::Tasks::UNCLAIMED, MakeShared<TasksUnclaimedDotNotificationVerifier>());
    RegisterVerifier(Keys::Inbox::UNREAD_OR_UNCLAIMED, MakeShared<InboxDotNotificationVerifier>());
    RegisterVerifier(Keys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS, MakeShared<ShopDotNotificationVerifier>());
    RegisterVerifier(Keys::SpecialEvent::UNCLAIMED, MakeShared<SpecialEventUnclaimedDotNotificationVerifier>());
    RegisterVerifier(Keys::Arena::UNCLAIMED_HIGHEST_REWARD,
                     MakeShared<ArenaUnclaimedHighestRewardDotNotificationVerifier>());
    RegisterVerifier(Keys::Friend::NEW_FRIEND, MakeShared<FriendNewAcceptedDotNotficationVerifier>());
    RegisterVerifier(Keys::Friend::PENDING_REQUEST, MakeShared<FriendPendingRequestDotNotificationVerifier>());
    RegisterVerifier(Keys::Friend::UNCLAIMED_PACT_MEMBER,
                     MakeShared<FriendUnclaimedPactMemberDotNotificationVerifier>());
    RegisterVerifier(Keys::Recruitment::NEW_BANNER, MakeShared<RecruitmentDotNotificationVerifier>());
    RegisterVerifier(Keys::Inventory::USABLE_SHARD, MakeShared<InventoryUsableShardDotNotificationVerifier>());
    RegisterVerifier(Keys::Inventory::NEW_VALUABLE, MakeShared<InventoryNewCurrencyDotNotificationVerifier>());
    RegisterVerifier(Keys::Inventory::NEW_ITEM, MakeShared<InventoryNewItemDotNotificationVerifier>());
}

} // namespace pellinor
