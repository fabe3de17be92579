#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/models/tasks_models.h"
#include "game/ui/badges/dot_notification_manager.h"

namespace pellinor {

/// Badges that a cadet has something to take or to raise. Each takes its own `Param`.
class CharacterNewOwnedDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterId;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

/// The level-up tickets held cover the XP still needed for the next level.
class CharacterLevelDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterID;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

/// A gear path that tickets held can level up or, at its tier's cap, that can go up a tier.
class CharacterAnimaGearDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterID;
        EquipmentAttributeEnum EquipmentAttribute = EquipmentAttributeEnum::None;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

/// An unlocked skill below its cap whose next level's materials are held.
class CharacterSkillDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterID;
        CharacterSkillTypeEnum SkillType;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

class CharacterQualityDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterID;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

class CharacterLimitBreakDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterID;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

class CharacterEnhancementDotNotificationVerifier : public IDotNotificationVerifier {
public:
    struct Param {
        std::string CharacterId;
    };
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Completed tasks whose reward waits; the parameter is a `TasksEventTable`.
class TasksUnclaimedDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// Live mail that is unread, or read with an attachment still to claim.
class InboxDotNotificationVerifier : public IDotNotificationVerifier {
public:
    int VerifyDotNotification(const std::any& parameter) override;
};

/// The badge queries that screens make.
namespace CharacterDotNotificationHelper {
DotNotificationStatus GetAllCharactersUpgradeStatus();
DotNotificationStatus GetCharacterUpgradeStatus(const std::string& characterId);
/// Quality, then limit break.
DotNotificationStatus GetCharacterStatsUpgradeStatus(const std::string& characterId);
DotNotificationStatus GetCharacterEnhancementUpgradeStatus(const std::string& characterId);
DotNotificationStatus GetCharacterLevelUpgradeStatus(const std::string& characterID);
DotNotificationStatus GetCharacterQualityUpgradeStatus(const std::string& characterID);
DotNotificationStatus GetCharacterLimitBreakUpgradeStatus(const std::string& characterID);
DotNotificationStatus GetCharacterAnimaGearUpgradeStatus(const std::string& characterID,
                                                         EquipmentAttributeEnum equipmentAttribute);
DotNotificationStatus GetCharacterSkillUpgradeStatus(const std::string& characterID, CharacterSkillTypeEnum skillType);

DotNotificationParam GetCharacterNewOwnedParam(const std::string& characterId);
std::vector<std::optional<DotNotificationParam>> GetCharacterStatusParams(const std::string& characterID);
DotNotificationParam GetCharacterEnhancementParam(const std::string& characterId);
/// One for every gear path, in the attribute order.
std::vector<std::optional<DotNotificationParam>> GetCharacterGearParams(const std::string& characterID);
/// One for every skill that levels up, in list order.
std::vector<std::optional<DotNotificationParam>> GetCharacterSkillParams(const std::string& characterID);
/// Logs and answers 0 before the composition root and its badge registry exist.
DotNotificationStatus GetDotNotificationStatus(const std::vector<std::optional<DotNotificationParam>>& params);
} // namespace CharacterDotNotificationHelper

namespace TasksDotNotificationHelper {
/// The tasks menu's own tasks (daily, weekly, achievements) that are done and not claimed; the caller hands in those
/// events, as the special events badge the rest.
DotNotificationStatus GetUnclaimedMainTasksStatus(const TasksEventTable& mainTasks);
} // namespace TasksDotNotificationHelper

namespace InboxDotNotificationHelper {
DotNotificationStatus GetInboxStatus();
}

} // namespace pellinor
