#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/data/character/character_progression.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

struct BaseCharacterData;

/// A character's level, grades and final combat stats, as `CharacterManager` works them out. Rates are fractions.
struct CharacterStatInfo {
    /// The skill must have an entry.
    void UpdateSkillProgression(CharacterSkillTypeEnum skillType, int level);
    Map<CharacterStatTypeEnum, float> GetMainStats() const;
    Map<CharacterStatTypeEnum, float> GetMoreStats() const;
    std::string GetDebugCharacterInfo() const;

    std::string CharacterID;
    int Level = 0;
    std::vector<ElementTypeEnum> Weaknesses; // enemies only
    std::vector<ElementTypeEnum> Resistances;
    int XP = 0;
    float CurrentLevelXPRequired = 0;
    float NextLevelXPRequired = 0;
    bool IsReachMaxLevel = false;
    int Quality = 0;
    bool IsReachMaxQuality = false;
    int LimitBreak = 0;
    bool IsReachMaxLimitBreak = false;

    float BaseMoveSpeed = 0; // these three in world units
    float BaseAttackRange = 0;
    float ProjectileSpeed = 0;
    float Health = 0;
    float Attack = 0;
    float Defense = 0;
    float Accuracy = 0;
    float Evasion = 0;
    float AttackSpeed = 0;
    float BaseAttackDelay = 0;
    float AnimaRechargeRate = 0;
    float CritRate = 0;
    float CritDamage = 0;
    float AssistRate = 0;
    float CrowdControlResist = 0;
    float CrowdControlMultiplier = 0;
    float Restoration = 0;
    float DMGMultiplier = 0;
    float ShieldMultiplier = 0;
    float HealingMultiplier = 0;
    float DMGToShieldMultiplier = 0;
    float DMGToEliteMultiplier = 0;
    float DMGToExposedMultiplier = 0;

    Shared<pellinor::BaseCharacterData> BaseCharacterData;
    SkillTable SkillsProgression;
    Map<std::string, BondInfo> BondsProgression;
};

/// Steers a stat calculation. By default it takes the player's own progression and every kind of bonus.
struct OverrideStatConfig {
    OverrideStatConfig() = default;
    /// Replaces the player's progression, so the character need not be owned.
    OverrideStatConfig(int xp, int quality, int limitBreak, AnimaGearPaths animaGearPathsProgression,
                       SkillTable skillsProgression, EnhancementPresetTable enhancementPresets,
                       int enhancementPresetIndex, Shared<BondRow> bondsProgression,
                       Shared<pellinor::BaseCharacterData> baseCharacterData);

    bool IsOverrideProgression = false;
    int XP = 0;
    int Quality = 0;
    int LimitBreak = 0;
    AnimaGearPaths AnimaGearPathsProgression;
    SkillTable SkillsProgression;
    EnhancementPresetTable EnhancementPresets;
    int EnhancementPresetIndex = 0;
    Shared<BondRow> BondsProgression; // may be empty
    Shared<pellinor::BaseCharacterData> BaseCharacterData;

    bool IsCharacterProgressionStatCalculationDisable = false;
    bool IsBondStatCalculationDisable = false;
    bool IsAnimaGearStatCalculationDisable = false;
    bool IsSquadElementStatCalculationDisable = false;
    bool IsEnhancementStatCalculationDisable = false;
};

} // namespace pellinor
