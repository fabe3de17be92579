#pragma once

#include "game/foundation/prelude.h"

#include <any>

namespace pellinor {

/// The rule of one badge: how many things wait behind it, given the verifier's own parameter. It answers 0 when there
/// is nothing to show and on every failure, and keeps no state.
class IDotNotificationVerifier {
public:
    virtual ~IDotNotificationVerifier() = default;
    virtual int VerifyDotNotification(const std::any& parameter) = 0;
};

/// One badge asked for: its key, and the record its verifier reads (empty when it takes none).
struct DotNotificationParam {
    DotNotificationParam(std::string key, std::any verifierParam = {})
        : DotNotificationKey(std::move(key)), VerifierParam(std::move(verifierParam)) {}

    std::string DotNotificationKey;
    std::any VerifierParam;
};

/// How many things wait behind a button; its dot shows when there are any.
struct DotNotificationStatus {
    int NotificationCount = 0;
    bool HasNotification() const { return NotificationCount > 0; }
};

/// A badge is a feature's name, a slash and the condition.
namespace DotNotificationKeys {
namespace Cadet {
inline constexpr auto CHARACTER_NEW_OWNED = "cadet/character-new-owned";
inline constexpr auto CHARACTER_LEVEL_UPGRADE = "cadet/character-level-upgrade";
inline constexpr auto CHARACTER_QUALITY_UPGRADE = "cadet/character-quality-upgrade";
inline constexpr auto CHARACTER_LIMIT_BREAK_UPGRADE = "cadet/character-limit-break-upgrade";
inline constexpr auto CHARACTER_GEAR_UPGRADE = "cadet/character-gear-upgrade";
inline constexpr auto CHARACTER_ENHANCEMENT_UPGRADE = "cadet/character-enhancement-upgrade";
inline constexpr auto CHARACTER_SKILL_UPGRADE = "cadet/character-skill-upgrade";
} // namespace Cadet
namespace Tasks {
inline constexpr auto UNCLAIMED = "tasks/unclaimed";
}
namespace Inbox {
inline constexpr auto UNREAD_OR_UNCLAIMED = "inbox/unread-or-unclaimed";
}
namespace Inventory {
inline constexpr auto NEW_ITEM = "inventory/new-item";
inline constexpr auto USABLE_SHARD = "inventory/usable-shard";
inline constexpr auto NEW_VALUABLE = "inventory/new-valuable";
} // namespace Inventory
namespace Shop {
inline constexpr auto AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS = "shop/available-products-or-unclaimed-rewards";
}
namespace SpecialEvent {
inline constexpr auto UNCLAIMED = "special-event/unclaimed";
}
namespace Arena {
inline constexpr auto UNCLAIMED_HIGHEST_REWARD = "arena/unclaimed-highest-reward";
}
namespace Friend {
inline constexpr auto NEW_FRIEND = "friend/new-friend";
inline constexpr auto PENDING_REQUEST = "friend/pending-request";
inline constexpr auto UNCLAIMED_PACT_MEMBER = "friend/unclaimed-pact-member";
} // namespace Friend
namespace Recruitment {
inline constexpr auto NEW_BANNER = "recruitment/new-banner";
}
} // namespace DotNotificationKeys

/// The registry of badge rules, one verifier a key. A screen asks for a list of keys and gets their summed count,
/// computed from the player's data at that moment: nothing is cached and nothing is pushed.
///
///     const DotNotificationStatus mail =
///     badges.GetDotNotificationStatus({{DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED}});
///     mailButton->SetActiveDotNotification(mail.HasNotification());
class BaseDotNotificationManager : public Object {
public:
    virtual void Init() { dotNotificationVerifiers.clear(); }
    virtual void Dispose() { UnregisterAllVerfiers(); }

    /// The first verifier of a key stays.
    bool RegisterVerifier(const std::string& notificationKey, Shared<IDotNotificationVerifier> verifier);
    bool UnregisterVerifier(const std::string& notificationKey);
    void UnregisterAllVerfiers() { dotNotificationVerifiers.clear(); }
    DotNotificationStatus GetDotNotificationStatus(const std::vector<std::optional<DotNotificationParam>>& params);

protected:
    void LogError(std::string_view message) const;

private:
    Map<std::string, Shared<IDotNotificationVerifier>> dotNotificationVerifiers;
};

/// The game's badges.
class DotNotificationManager : public BaseDotNotificationManager {
public:
    void Init() override;
};

} // namespace pellinor
