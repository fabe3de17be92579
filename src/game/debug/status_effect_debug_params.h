#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"
#include "game/data/enums/status_effect_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterController;
struct BaseStatusEffectParam;

/// A status effect that a developer puts on a character without a skill, as editable text and number fields. The
/// texts are parsed by `SerializeDebugParam` and turned into the battle's own parameters by `ToStatusEffectParam`.
class BaseStatusEffectDebugParam {
public:
    virtual ~BaseStatusEffectDebugParam() = default;

    std::string StatusEffectID;
    /// Shown only; the conversion does not read them.
    bool IsStackable = false;
    bool IsIndividualDuration = false;
    float Duration = 0;
    std::string ExpireCondition = "duration";
    int Stack = 1;
    std::string ActionParam;

    virtual float Value() const { return value; }
    void SetValue(float newValue) { value = newValue; }
    StatusEffectExpireConditionEnum ParsedExpireCondition() const { return expireCondition; }

    virtual void SerializeDebugParam();
    /// The stat kind parses its texts itself first; the others use them as last parsed.
    virtual std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) = 0;

protected:
    /// The fields that every kind passes on.
    void Fill(BaseStatusEffectParam& param, BaseCharacterController* user) const;

    StatusEffectExpireConditionEnum expireCondition;

private:
    float value = 0;
};

class StatEffectDebugParam : public BaseStatusEffectDebugParam {
public:
    std::string StatusEffectType, ActionStatType, TargetStatType;

    void SerializeDebugParam() override;
    std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) override;

private:
    StatusEffectTypeEnum statusEffectType;
    BonusStatTypeEnum actionStatType, targetStatType;
};

class CrowdControlEffectDebugParam : public BaseStatusEffectDebugParam {
public:
    std::string CrowdControlType;

    float Value() const override { return 0; }
    void SerializeDebugParam() override;
    std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) override;

private:
    CrowdControlTypeEnum crowdControlType;
};

class DamageOverTimeEffectDebugParam : public BaseStatusEffectDebugParam {
public:
    std::string ActionClassStat, ActionRange;
    float TriggerDamageInterval = 0, FinalCriticalRate = 0, FinalCriticalDamage = 0;

    void SerializeDebugParam() override;
    std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) override;

private:
    BonusStatTypeEnum actionClassStat;
    ActionRangeTypeEnum actionRange;
};

class ElementalBarrierEffectDebugParam : public BaseStatusEffectDebugParam {
public:
    std::string ElementType;

    float Value() const override { return 0; }
    void SerializeDebugParam() override;
    std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) override;

private:
    ElementTypeEnum elementType;
};

class CombatUtilityEffectDebugParam : public BaseStatusEffectDebugParam {
public:
    std::string CombatUtilityType, BonusStatType, StatusEffectType;
    float Interval = 0;
    int SkillActionLevel = 0;

    void SerializeDebugParam() override;
    std::unique_ptr<BaseStatusEffectParam> ToStatusEffectParam(BaseCharacterController* statusEffectUser) override;

private:
    CombatUtilityEffectTypeEnum combatUtilityType;
    BonusStatTypeEnum bonusStatType;
    StatusEffectTypeEnum statusEffectType;
};

/// The presets of the status-effect tool; in this build it raises instead of building them.
class StatusEffectDebugParamsPreset {
public:
    static constexpr float DEFAULT_EFFECT_DURATION = 600;

    static Map<StatusEffectGroupEnum, std::vector<Shared<BaseStatusEffectDebugParam>>> CreatePresets();
};

/// The inputs of the tutorial tool's update.
struct UpdateTutorialDebugParam {
    std::string TutorialId;
    bool IsClaimReward = true;
    int ClaimRewardIndex = 0;
};

} // namespace pellinor
