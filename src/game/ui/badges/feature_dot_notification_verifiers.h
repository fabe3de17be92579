#pragma once

#include "game/ui/badges/dot_notification_manager.h"

namespace pellinor {

/// Some special event has a reward to claim.
class SpecialEventUnclaimedDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Highest-rank rewards of the running arena campaign that the player has reached and not claimed.
class ArenaUnclaimedHighestRewardDotNotificationVerifier : public IDotNotificationVerifier {
public:
    /// A highest rank of 0: no rank yet.
    static constexpr int NONE_ARENA_RANK_VALUE = 0;
    int VerifyDotNotification(const std::any& parameter) override;
};

class FriendNewAcceptedDotNotficationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

class FriendPendingRequestDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Rent records of lent characters whose reward can be claimed.
class FriendUnclaimedPactMemberDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

namespace FriendDotNotificationHelper {
DotNotificationStatus GetAllFriendStatus();
DotNotificationStatus GetFriendNewAcceptedStatus();
DotNotificationStatus GetFriendPendingRequestStatus();
DotNotificationStatus GetFriendUnclaimedPactMemberStatus();
} // namespace FriendDotNotificationHelper

namespace SpecialEventDotNotificationHelper {
DotNotificationStatus GetUnclaimedSpecialEventStatus();
}

} // namespace pellinor
