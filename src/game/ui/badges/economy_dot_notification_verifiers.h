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
class InventoryNewCurrencyDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// A growth pass reward to claim, or a Devadi Cache page refreshed since it was seen.
class ShopDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Recruitment campaigns that the player has not looked at.
class RecruitmentDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

namespace InventoryDotNotificationHelper {
/// New items of any notified tab, usable shards and new valuables.
DotNotificationStatus GetAllInventoryNotificationStatus();
DotNotificationStatus GetNewItemNotification(InventoryGroupEnum group);
DotNotificationStatus GetShardNotification();
DotNotificationStatus GetValuableNotification();
} // namespace InventoryDotNotificationHelper

namespace RecruitmentDotNotificationHelper {
DotNotificationStatus GetRecruitmentStatus();
}

namespace ShopDotNotificationHelper {
DotNotificationStatus GetShopStatus();
}

} // namespace pellinor
