#pragma once

#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/stats/stat_range_config.h"
#include "game/data/character/character_progression.h"

namespace pellinor {

class CharacterStatsModel;
struct CharacterStatInfo;
struct DamageLogMessageModel;

struct CharacterShieldModel {
    float Shield = 0;
    /// Seconds left.
    float Duration = 0;
};

/// The part of a stats model that a copy takes over. Nothing here is clamped or announced when it is written.
struct CharacterStatValues {
    Map<MultiplierSkillTypeEnum, float> SkillDMGMultiplierTypes;
    /// A summon's owner, whose skill multipliers count on top of its own.
    Shared<const CharacterStatsModel> SkillDMGMultiplierSource;
    std::string CharacterID;
    int Level = 0;
    int Quality = 0;
    float Health = 0;
    float MaxHealth = 0;
    float Attack = 0;
    float Defense = 0;
    float Accuracy = 0;
    float Evasion = 0;
    float AttackSpeed = 100;
    float BaseAttackDelay = 0;
    float AttackRange = 3;
    float AnimaRechargeRate = 1;
    float FlashSkillCost = 0;
    float CriticalStrikeRate = 0.1f;
    float CriticalStrikeDamage = 1;
    float AssistRate = 0;
    float Restoration = 0;
    float CrowdControlResistance = 0;
    float MoveSpeed = 0;
    float ProjectileSpeed = 0;
    Map<std::string, Shared<CharacterShieldModel>> Shield;
    float DMGMultiplier = 0;
    float DMGTakenMultiplier = 0;
    float ShieldMultiplier = 0;
    float HealingMultiplier = 0;
    float CrowdControlMultiplier = 0;
    float DMGToShieldMultiplier = 0;
    float DMGToEliteMultiplier = 0;
    float DMGToExposedMultiplier = 0;
    /// By partner id.
    Map<std::string, BondInfo> BondsProgression;
    std::vector<ElementTypeEnum> Weaknesses;
    std::vector<ElementTypeEnum> Resistances;
    std::vector<ElementTypeEnum> Elements;
    CharacterRoleEnum Role;
    CharacterTypeEnum CharacterType;
};

/// The stats of one battle character, with its health and shields.
class CharacterStatsModel : public CharacterStatValues {
public:
    Event<const ShieldDepleteInfo&> EventShieldDepleted;
    Event<std::string> EventShieldBroken;
    Event<> EventAllShieldDepleted;
    Event<> EventAllShieldBroken;
    /// The total before and after.
    Event<float, float> EventShieldUpdated;

    CharacterStatsModel() = default;
    explicit CharacterStatsModel(const CharacterStatInfo& stats);
    /// The copy shares the shield records, and has no listeners.
    CharacterStatsModel(const CharacterStatsModel& other) : CharacterStatValues(other) {}

    float TotalShield() const;
    bool IsDead() const { return Health <= 0; }
    /// A fraction.
    float GetCurrentHealthPercent() const { return Health / MaxHealth; }
    bool IsWeakAgainst(ElementTypeEnum element) const { return Contains(Weaknesses, element); }
    bool IsResistAgainst(ElementTypeEnum element) const { return Contains(Resistances, element); }

    float GetSkillDMGMultiplierByType(MultiplierSkillTypeEnum type) const {
        const float own = SkillDMGMultiplierTypes.GetOr(type, StatRangeConfig::BASE_SKILL_DMG_MULTIPLIER);
        return SkillDMGMultiplierSource ? own + SkillDMGMultiplierSource->GetSkillDMGMultiplierByType(type) : own;
    }
    void SetSkillDMGMultiplierByType(MultiplierSkillTypeEnum type, float value) {
        SkillDMGMultiplierTypes[type] = value;
    }
    /// Follows the owner's skill multipliers from now on, without ever writing to them.
    void SetSkillDMGMultiplier(Shared<const CharacterStatsModel> owner) { SkillDMGMultiplierSource = std::move(owner); }

    float GetTotalDMGMultiplier(MultiplierSkillTypeEnum damageMultiplierType, bool isShieldTarget, bool isEliteTarget,
                                bool isExposeTarget, DamageLogMessageModel* logMessage = nullptr) const;
    float GetTotalDMGTakenMultiplier() const;
    float GetTotalShieldMultiplier() const;
    float GetTotalHealingMultiplier() const;
    float GetTotalCrowdControlMultiplier() const;

    /// Replaces a shield of the same id.
    void GainShield(const std::string& shieldID, float shield, float duration);
    bool TryRemoveShieldByID(const std::string& shieldID, bool isInvokeDepleteEvents);
    /// Takes from the shields that end soonest, and answers the total left.
    float DeductShield(float deductValue);
    void DeductShieldDuration(float deltaTime);
};

} // namespace pellinor
