#pragma once

#include "engine/core/json.h"
#include "game/backend/enums/stat_enums.h"
#include "game/combat/characters/skill_user.h"
#include "game/data/enums/skill_enums.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

/// One application of a status effect, as a skill action describes it to the target's handler.
struct BaseStatusEffectParam {
    virtual ~BaseStatusEffectParam() = default;

    Ref<ISkillUser> StatusEffectUser;
    StatusEffectTypeEnum Type;
    std::string StatusEffectID;
    StatusEffectExpireConditionEnum ExpireCondition;
    /// A stat's change, the damage or healing of one tick, or a utility's amount.
    float Value = 0;
    float Duration = 0;
    /// How many stacks are added at once.
    int Stack = 1;
    /// Otherwise all stacks of the id share the longest duration.
    bool IsIndividualDuration = false;
};

struct StatEffectParam : BaseStatusEffectParam {
    BonusStatTypeEnum StatType;
};

struct FinalStatEffectParam : BaseStatusEffectParam {
    BonusStatTypeEnum StatType;
};

struct CrowdControlEffectParam : BaseStatusEffectParam {
    CrowdControlEffectParam() { Type = StatusEffectTypeEnum::CrowdControl; }

    CrowdControlTypeEnum CrowdControlType;
};

struct DamageOverTimeEffectParam : BaseStatusEffectParam {
    DamageOverTimeEffectParam() { Type = StatusEffectTypeEnum::Negative; }

    BonusStatTypeEnum ActionClassStats;
    ActionRangeTypeEnum ActionRange;
    float TriggerDamageInterval = 0;
    float FinalCriticalRate = 0;
    float FinalCriticalDamage = 1;
    bool IsResist = false;
    bool IsWeak = false;
};

struct ElementalBarrierEffectParam : BaseStatusEffectParam {
    ElementalBarrierEffectParam() { Type = StatusEffectTypeEnum::Positive; }

    ElementTypeEnum ElementType;
};

struct TokenEffectParam : BaseStatusEffectParam {};

struct HealOverTimeEffectParam : BaseStatusEffectParam {
    float TriggerHealInterval = 0;
};

struct CombatUtilityEffectParam : BaseStatusEffectParam {
    CombatUtilityEffectTypeEnum CombatUtilityType;
    /// The stat that it grants, or that its value scales from.
    BonusStatTypeEnum BonusStatType;
    /// Only its text is read; what that names depends on the utility.
    JsonValue ActionParam;
    float Interval = 0;
    /// The level of the extra action that it runs.
    int SkillActionLevel = 1;
};

/// A change of one final stat that lasts for one run of actions.
struct AdjustFinalStatParam {
    std::string AdjustFinalStatID;
    Ref<ISkillUser> AdjustStatUser;
    BonusStatTypeEnum StatType;
    float Value = 0;
};

} // namespace pellinor
