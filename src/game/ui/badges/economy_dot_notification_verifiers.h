#pragma once

#include "game/backend/enums/item_enums.h"
#include "game/ui/badges/dot_notification_manager.h"

namespace pellinor {

/// Items of a tab that the player holds and has not looked at; the parameter is the `InventoryGroupEnum`.
class InventoryNewItemDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Held shards that can unlock or raise their character now.
class InventoryUsableShardDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Held tickets of the valuables tab that the player has not looked at.
class InventoryNewValuableDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// A growth pass reward to claim, or a Devadi Cache page refreshed since it was seen.
class ShopDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// A rate-up banner that the player has not looked at.
class RecruitmentNewBannerDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

namespace InventoryDotNotificationHelper {
DotNotificationStatus GetNewItemNotification(InventoryGroupEnum group);
DotNotificationStatus GetShardNotification();
DotNotificationStatus GetValuableNotification();
} // namespace InventoryDotNotificationHelper

} // namespace pellinor
