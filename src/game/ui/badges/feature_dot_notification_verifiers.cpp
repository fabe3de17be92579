/*
 * Supplies the badge counts for special events, arena rank rewards and friends, and the queries
 * that screens make for the friend and special event badges. The verifiers reach their feature
 * managers through the game controller, looked up afresh on each call, and answer 0 while one is
 * absent. Most pass on a figure that the feature manager works out; the arena one does its own
 * counting from the player's record and the reward table. The helpers go the other way, handing
 * keys to the badge manager.
 */
#include "game/ui/badges/feature_dot_notification_verifiers.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_manager.h"
#include "game/social/friend_manager.h"
#include "game/tasks/special_event_manager.h"

namespace pellinor {
namespace {

Ref<GameController> Game() {
    return SharedContext::Get<GameController>();
}

// The pointer is borrowed for use within one call and is null without a controller, so each caller
// tests it first.
FriendManager* Friends() {
    const Ref<GameController> game = Game();
    return game ? game->GetFriendManager().Get() : nullptr;
}

DotNotificationStatus Query(const std::vector<std::optional<DotNotificationParam>>& params) {
    const Ref<GameController> game = Game();
    if (!game || !game->GetDotNotificationManager())
        return {};
    return game->GetDotNotificationManager()->GetDotNotificationStatus(params);
}

} // namespace

int SpecialEventUnclaimedDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<GameController> game = Game();
    const SpecialEventManager* events = game ? game->GetSpecialEventManager().Get() : nullptr;
    // This is a flag, not a count: several claimable events still give 1.
    return events && events->HaveClaimableSpecialEvent() ? 1 : 0;
}

int ArenaUnclaimedHighestRewardDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const Ref<GameController> game = Game();
    const ArenaManager* arena = game ? game->GetArenaManager().Get() : nullptr;
    if (!arena) {
        DebugLogHelper::Log("[ArenaUnclaimedHighestRewardDotNotificationVerifier] VerifyDotNotification: ArenaManager "
                            "is null",
                            LogChannel::StagingAndDevelopment);
        return 0;
    }
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    const Shared<ArenaModel> record = users ? users->UserData().GetPlayerArena().Arena() : nullptr;
    // The "no rank" value has to be turned away before the loop, which would otherwise compare it
    // as if it were a real rank. Outside an active arena campaign the answer is 0, even with
    // rewards reached and unclaimed.
    if (!record || !data || record->HighestRank == NONE_ARENA_RANK_VALUE || !arena->IsCurrentArenaCampaignActive())
        return 0;
    int count = 0;
    // Smaller numbers are better ranks: a reward is reached once the player's best rank is at or above it.
    for (const auto& [id, reward] : data->GetSortedArenaHighestRankRewards())
        count += reward && reward->HighestRankRequired >= record->HighestRank &&
                 std::ranges::find(record->ClaimedRewardIds, reward->Id) == record->ClaimedRewardIds.end();
    return count;
}

int FriendNewAcceptedDotNotficationVerifier::VerifyDotNotification(const std::any&) {
    const FriendManager* friends = Friends();
    return friends ? friends->NewFriendCount() : 0;
}

int FriendPendingRequestDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const FriendManager* friends = Friends();
    return friends ? friends->CurrentPendingFriendRequestCount() : 0;
}

int FriendUnclaimedPactMemberDotNotificationVerifier::VerifyDotNotification(const std::any&) {
    const FriendManager* friends = Friends();
    return friends ? friends->GetUnclaimedPactMemberRewardCount() : 0;
}

DotNotificationStatus FriendDotNotificationHelper::GetAllFriendStatus() {
    namespace Keys = DotNotificationKeys::Friend;
    // All three keys go in one request, so the manager gives a single status for the whole friend
    // menu.
    return Query({DotNotificationParam(Keys::NEW_FRIEND), DotNotificationParam(Keys::PENDING_REQUEST),
                  DotNotificationParam(Keys::UNCLAIMED_PACT_MEMBER)});
}

DotNotificationStatus FriendDotNotificationHelper::GetFriendNewAcceptedStatus() {
    // `Query` here takes only a list, so a single key is wrapped in braces as a list of one.
    return Query({DotNotificationParam(DotNotificationKeys::Friend::NEW_FRIEND)});
}

DotNotificationStatus FriendDotNotificationHelper::GetFriendPendingRequestStatus() {
    return Query({DotNotificationParam(DotNotificationKeys::Friend::PENDING_REQUEST)});
}

DotNotificationStatus FriendDotNotificationHelper::GetFriendUnclaimedPactMemberStatus() {
    return Query({DotNotificationParam(DotNotificationKeys::Friend::UNCLAIMED_PACT_MEMBER)});
}

DotNotificationStatus SpecialEventDotNotificationHelper::GetUnclaimedSpecialEventStatus() {
    return Query({DotNotificationParam(DotNotificationKeys::SpecialEvent::UNCLAIMED)});
}

} // namespace pellinor
