/*
 * Describes skills as plain records, from a whole skill down to the single actions it is made of.
 * SkillData carries the common part, and two separate bases add automatic aiming and an area with
 * indicators, so a skill type inherits just the abilities it has. A concrete type names its kind
 * by overriding SkillType, which GetSkillType passes on to users of the asset interface. Records
 * point to each other by string id, not by pointer, so an id has to be looked up before the other
 * record can be used. Values that grow with level are stored as a base and an increase, and are
 * read through the AtLevel methods.
 */
#pragma once

#include "engine/core/json.h"
#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"
#include "game/data/records/skill_asset_data.h"

namespace pellinor {

/// The fields by which a skill is aimed when it is used automatically.
struct ISkillAutoSelectTargetData {
    // The virtual destructor also makes this type polymorphic, so a skill held as SkillData can be
    // tested with dynamic_cast for whether it has aiming fields.
    virtual ~ISkillAutoSelectTargetData() = default;
    // Not virtual: the static type of the record decides which Describe runs. Called through a
    // reference to this base, it covers the aiming fields alone.
    void Describe(Fields& fields);
    AutoSkillTargetTypeEnum GetAutoTargetType() const { return autoTargetType; }
    float GetAutoTargetTypeParam() const { return autoTargetTypeParam; }
    const std::vector<std::string>& GetAutoTriggerConditions() const { return autoTriggerConditions; }
    TargetConditionEnum GetAutoSkillTargetCondition() const { return autoTargetCondition; }
    ConditionOperationEnum GetAutoSkillTargetParamOperation() const { return autoTargetParamOperation; }
    CharacterStatTypeEnum GetAutoSkillTargetParamStat() const { return autoTargetParamStat; }
    const std::string& GetAutoSkillTargetConditionValue() const { return autoTargetConditionValue; }

    AutoSkillTargetTypeEnum autoTargetType;
    float autoTargetTypeParam = 0;
    std::vector<std::string> autoTriggerConditions;
    TargetConditionEnum autoTargetCondition;
    ConditionOperationEnum autoTargetParamOperation;
    CharacterStatTypeEnum autoTargetParamStat;
    std::string autoTargetConditionValue;
};

/// The area of an aimed skill, and the indicator that each side draws for it.
struct IAOESkillData {
    virtual ~IAOESkillData() = default;
    void Describe(Fields& fields);
    // Pure because the number lives in SkillData::MaxTargets, which this base cannot reach. The
    // skill types that inherit both connect the two.
    virtual int GetMaxTarget() const = 0;
    virtual SkillTargetingTypeEnum GetTargetingType() const;
    float GetSkillWidth() const { return SkillWidth; }
    float GetSkillLength() const { return SkillLength; }
    virtual std::string GetPlayerFactionIndicatorAssetPath() const;
    // Unlike the player's path this one is not virtual, so a skill type cannot replace it for
    // callers that hold an IAOESkillData.
    std::string GetEnemyFactionIndicatorAssetPath() const;
    const std::string& GetPlayerFactionIndicatorId() const { return PlayerFactionIndicatorId; }
    const std::string& GetEnemyFactionIndicatorId() const { return EnemyFactionIndicatorId; }

    std::string PlayerFactionIndicatorId;
    std::string EnemyFactionIndicatorId;
    float SkillWidth = 0;
    float SkillLength = 0;
};

/// What every skill has: its owner, its actions in order, and its texts.
struct SkillData : ISkillAssetData {
    void Describe(Fields& fields);
    // Pure, so SkillData cannot be created by itself and each concrete skill has to state its
    // kind.
    virtual CharacterSkillTypeEnum SkillType() const = 0;
    // Forwards to SkillType, so a derived type overrides that one method and both calls agree.
    CharacterSkillTypeEnum GetSkillType() const override { return SkillType(); }
    const std::string& GetSkillIconName() const override { return SkillIconName; }
    const std::string& GetLocalizationNameKey() const override { return LocalizationName; }
    const std::string& GetLocalizationDescKey() const override { return LocalizationDesc; }
    TargetGroupFilterEnum GetTargetGroupFilter() const { return TargetGroupFilter; }

    std::string Id;
    std::string CharacterId;
    CharacterSkillQualityEnum SkillQuality;
    std::vector<std::string> ActionIds;
    int MaxTargets = 0;
    std::string LocalizationDesc;
    TargetGroupFilterEnum TargetGroupFilter;
    std::string SkillIconName;
    std::string LocalizationName;
};

// All three bases declare a Describe, so this type needs its own: without it, a call on a combat
// skill would be ambiguous and would not compile.
struct CombatSkillData : SkillData, IAOESkillData, ISkillAutoSelectTargetData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Combat; }
    int GetMaxTarget() const override { return MaxTargets; }

    float Cooldown = 0;
    float InitialCooldown = 0;
    std::string AnimationStateName;
};

// The player and enemy versions have the same fields and both report Combat. Only the C++ type
// tells them apart, so code that must distinguish them cannot rely on GetSkillType.
struct PlayerCombatSkillData : CombatSkillData {};
struct EnemyCombatSkillData : CombatSkillData {};

// Leaves SkillType open and so stays abstract; the flash, cross and enemy cutscene skills complete
// it.
struct CutsceneSkillData : SkillData {
    void Describe(Fields& fields);
    // The asset path alone decides. A record with a CutsceneActionID but no path counts as having
    // no cutscene.
    bool HasCutscene() const { return !CutsceneAssetPath.empty(); }

    std::string CutsceneActionID;
    std::string CutsceneAssetPath;
    std::string SkipCutsceneAnimationStateName;
    std::string CutsceneSFXId;
    std::string CutinVOId;
};

struct FlashSkillData : CutsceneSkillData, IAOESkillData, ISkillAutoSelectTargetData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Flash; }
    int GetMaxTarget() const override { return MaxTargets; }
    // Here it is the path that falls back to the enemy's indicator, and not the type.
    SkillTargetingTypeEnum GetTargetingType() const override;
    std::string GetPlayerFactionIndicatorAssetPath() const override;

    float Cost = 0;
    std::string CombatAtlasName;
    std::string CombatIconName;
    bool IsIndicatorTargetRequired = false;
    bool IsIndicatorInteractive = false;
};

// Adds no fields, so the Describe of CutsceneSkillData serves it unchanged.
struct CrossSkillData : CutsceneSkillData {
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Cross; }
};

// Has a width and a length of its own but is not an IAOESkillData, so it has no indicator ids and
// cannot be passed to GetIndicatorIdFromAOESkill.
struct EnemyCutsceneSkillData : CutsceneSkillData, ISkillAutoSelectTargetData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::CombatWithCutscene; }

    float Cooldown = 0;
    float InitialCooldown = 0;
    int SkillLevel = 1;
    float SkillWidth = 0;
    float SkillLength = 0;
};

// Differs from its base only in the reported kind. A dynamic_cast to EnemyCutsceneSkillData
// succeeds for it too, so test for this type first where the two are handled differently.
struct EnemyUltimateSkillData : EnemyCutsceneSkillData {
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Ultimate; }
};

struct PassiveSkillData : SkillData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Passive; }
    /// Index 0 is the first parameter; any other is the second.
    float GetTriggerParamValueAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue,
                                      int index = 0) const;
    float GetCooldownValueAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const;
    // Copies the fields into a new record, so a change to the copy leaves this one as it was.
    Shared<PassiveSkillData> Copy() const { return MakeShared<PassiveSkillData>(*this); }

    // These are optional so that a value that was not given stays distinct from a given 0. Check
    // for presence before reading one directly.
    std::optional<float> TriggerParam;
    std::optional<float> TriggerParamUp;
    std::optional<float> TriggerParam2;
    std::optional<float> TriggerParam2Up;
    std::optional<float> Cooldown;
    std::optional<float> CooldownUp;
};

struct MachinaSkillData : SkillData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Machina; }

    int MachinaPointRequire = 0;
    std::string SkillIconAtlasName;
    std::string CutinAtlas;
    std::string CutinIconName;
    float Cooldown = 0;
    float InitialCooldown = 0;
    std::string CutinVOId;
};

// EnemyPhaseData::PhaseActionParam refers to this record by its id. It has an area and aiming like
// a combat skill, but no cooldown fields.
struct EnemyPhaseSkillData : SkillData, IAOESkillData, ISkillAutoSelectTargetData {
    void Describe(Fields& fields);
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Phase; }
    int GetMaxTarget() const override { return MaxTargets; }

    std::string AnimationStateName;
};

// Not a SkillData: it has no kind, texts or target count, and cannot be kept in a collection of
// skills. Its actions are listed in BarrierActionIds.
struct EnemyBarrierSkillData {
    void Describe(Fields& fields);

    std::string ID;
    std::vector<std::string> BarrierActionIds;
    float InitialCooldown = 0;
    float Cooldown = 0;
    std::string AnimationStateName;
};

/// One phase of a boss, which starts at a level of health.
struct EnemyPhaseData {
    void Describe(Fields& fields);

    std::string Id;
    std::string CharacterId;
    int PhaseNumber = 0;
    bool IsInitialPhase = false;
    float PhaseHPConditionValue = 0;
    CharacterActionEnum PhaseActionType;
    std::string PhaseActionParam; // the id of the phase skill
};

// Settings only: there is a starting value but no current one, so the running gauge has to be kept
// elsewhere.
struct EnemyHyperGaugeData {
    void Describe(Fields& fields);

    std::string ID;
    float InitialGaugeValue = 0;
    int EnablePhase = 0;
    bool IsAutoRegenGauge = false;
    float BaseGaugeRegenRate = 0;
    std::vector<float> GaugeUpdateParams;
    float MaxGaugeValue = 0;
    float ConsumeAt = 0;
    CharacterActionEnum ConsumeActionType;
};

/// The names and descriptions of an enemy's skills, paired by position.
struct EnemySkillLocalizationData {
    void Describe(Fields& fields);
    /// Whether it names its enemy and holds both lists, of one length. A list the document leaves out is absent.
    bool IsVaild() const {
        // The presence tests must come before the sizes, since using `->` on an empty optional is
        // undefined behaviour. Three names with two descriptions fail; two lists that are present
        // but empty pass, as 0 equals 0.
        return !EnemyId.empty() && SkillNameLocalizationKeys && SkillDetailLocalizationKeys &&
               SkillNameLocalizationKeys->size() == SkillDetailLocalizationKeys->size();
    }

    std::string EnemyId;
    std::optional<std::vector<std::string>> SkillNameLocalizationKeys;
    std::optional<std::vector<std::string>> SkillDetailLocalizationKeys;
};

// A row of the table behind SkillIndicatorDataHelper, giving an indicator id its asset path and
// targeting type.
struct SkillIndicatorData {
    void Describe(Fields& fields);

    std::string Id;
    SkillTargetingTypeEnum TargetingType;
    std::string AssetPath;
};

struct SkillAutoTriggerConditionData {
    void Describe(Fields& fields);

    std::string Id;
    SkillAutoTriggerConditionEnum ConditionType;
    std::vector<std::string> ConditionParams;
};

struct CharacterBasicAttackData {
    void Describe(Fields& fields);

    std::string Id;
    std::vector<std::string> ActionIds;
    std::string AnimationStateName;
};

/// One step of a skill, basic attack or summon. Each `...Up` is the increase per level.
struct SkillActionData {
    static constexpr int DEFAULT_STATUS_EFFECT_STACK = 1;

    void Describe(Fields& fields);
    float GetActionValueAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const;
    float GetDurationAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const;
    float GetIntervalAtLevel(int skillLevel, const std::vector<int>& extraLevels, float extraValue) const;
    int GetStatusEffectStack() const;

    std::string ActionID;
    ActionClassEnum ActionClass;
    BonusStatTypeEnum ActionClassStats;
    ActionRangeTypeEnum ActionRangeType;
    std::optional<float> ActionValue;
    std::optional<float> ActionValueUp;
    JsonValue ActionParams; // its shape depends on the class
    std::optional<float> FixedChance;
    // Optional here, whereas SkillData::MaxTargets is a plain number that starts at 0.
    std::optional<int> MaxTargets;
    TargetGroupEnum TargetGroup;
    TargetGroupFilterEnum TargetGroupFilter;
    std::string TargetGroupParam;
    TargetConditionEnum TargetCondition;
    ConditionOperationEnum TargetOperation;
    CharacterStatTypeEnum ConditionStat;
    std::string TargetConditionValue;
    std::string SummonObjectId;
    std::string StatusEffectID;
    std::optional<int> StatusEffectStack;
    std::optional<float> Duration;
    std::optional<float> DurationUp;
    std::optional<float> Interval;
    std::optional<float> IntervalUp;
    std::string HitSoundId;
    std::string MissSoundId;
};

/// Reads the indicator table; an unknown id has no path and the type `NONE`.
namespace SkillIndicatorDataHelper {
std::string GetIndicatorAssetPath(std::string_view skillIndicatorID);
SkillTargetingTypeEnum GetTargetingType(std::string_view skillIndicatorID);
// Takes the area base, so combat, flash and phase skills can all be passed.
std::string GetIndicatorIdFromAOESkill(const IAOESkillData& skill, GameplayFactionEnum faction);
} // namespace SkillIndicatorDataHelper

} // namespace pellinor
