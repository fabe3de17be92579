#pragma once

#include "engine/core/json.h"
#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

/// A buff, debuff, crowd control, barrier or token that an action applies.
struct StatusEffectData {
    void Describe(Fields& fields);
    /// Unlimited unless the data gives a number.
    int StackLimit() const;
    /// Last unless the data gives a number.
    int SortOrder() const;
    bool IsHideStackCount() const { return !IsStackable || StackLimit() <= 1 || IsIgnoreStackCount; }
    // The group decides which of these `ParamType` names.
    BonusStatTypeEnum GetStatsParamType() const { return BonusStatTypeEnum::FromString(ParamType); }
    CrowdControlTypeEnum GetCrowdControlParamType() const { return CrowdControlTypeEnum::FromString(ParamType); }
    ElementTypeEnum GetElementTypeParamType() const { return ElementTypeEnum::FromString(ParamType); }
    CombatUtilityEffectTypeEnum GetCombatUtilityEffectType() const {
        return CombatUtilityEffectTypeEnum::FromString(ParamType);
    }

    std::string ID;
    StatusEffectGroupEnum StatusEffectGroup;
    StatusEffectTypeEnum Type;
    StatusEffectExpireConditionEnum ExpireCondition;
    JsonValue ExpireConditionParam;
    std::string ParamType;
    bool IsStackable = false;
    bool IsRemovable = false;
    bool IsIndividualDuration = false;
    bool IsIgnoreStackCount = false;
    std::string stackLimit;
    std::string sortOrder;
    std::string StatusIconName;
    std::string LocalizationName;
    std::string LocalizationDesc;
    std::string AfflictedVFXPath;
    std::string CasterVFXPath;
    bool IsRemoveOnSkillUserDeath = false;
    bool IsRemoveFromPreviousTargets = false;
};

/// A character or object that an action deploys.
struct SummonObjectData {
    void Describe(Fields& fields);

    std::string Id;
    std::string AnimatorLayer;
    std::string ObjectAssetName;
    bool IsSingleSummon = false;
    std::string SkillHandlerId;
    std::vector<std::string> ActionIds;
    std::vector<std::string> CombatLevelReferenceParams; // the owner's skill type, then which combat skill
    StatReferenceTypeEnum StatReferenceType;
    std::vector<std::string> ReferenceStats;
    std::vector<float> ReferenceStatsMultiplier;
    std::vector<BonusStatTypeEnum> CustomStats;
    std::vector<float> CustomStatsValue;
    float Range = 0;
    BonusStatTypeEnum ActionClassStat;
    float ActionClassValue = 0;
    float ActionValueUp = 0;
    bool ExpireWhenOwnerDead = false;
    bool ExpireWhenWaveEnded = false;
    bool CanBeHit = false;
};

} // namespace pellinor
