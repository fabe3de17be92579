/*
 * Collects the figures of one damage calculation and hands them out as log text. A caller fills it
 * through SetBasicInfo and the setters, may pass it by pointer to
 * GameFormula::CalculateOutgoingDamage for the formula values, and then asks for the message that
 * fits the kind of damage. The setters store what they are given without checking or converting
 * it.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/character_enums.h"

namespace pellinor {

// Only pointers to this type and the next are used here, so the declarations are enough and the
// full headers stay in the source file.
class ISkillUser;
struct SkillActionData;

/// One damage calculation step by step, for the development log. It plays no part in the damage itself.
struct DamageLogMessageModel {
    // Creates the keys of MultiplierBySkillTypes, without which the stats would record no skill
    // multipliers.
    DamageLogMessageModel();

    /// Writes nothing when either user is missing.
    void SetBasicInfo(const ISkillUser* attacker, const ISkillUser* defender, const SkillActionData* actionData,
                      bool isHit, bool isCrit, bool isResist, bool isWeak, bool isNonLethal);

    // Has to follow SetBasicInfo, which writes the same field from the action data and would
    // replace this value.
    void SetActionRange(std::string value) { ActionRange = std::move(value); }
    void SetBaseDamage(float value) { BaseDamage = value; }
    void SetDamageMultiplier(float value) { DamageMultiplier = value; }
    void SetDamageTakenMultiplier(float value) { DamageTakenMultiplier = value; }
    void SetDamageReductionMultiplier(float value) { DamageReductionMultiplier = value; }
    // Set for ordinary hits too: the formula then passes StatRangeConfig::MIN_CRIT_DAMAGE.
    void SetCritDMGMultiplier(float value) { CritDMGMultiplier = value; }
    void SetLevelPenaltyMultiplier(float value) { LevelPenaltyMultiplier = value; }
    void SetElementDMGMultiplier(float value) { ElementDMGMultiplier = value; }
    void SetFinalDMGDeltMultiplier(float value) { FinalDMGDeltMultiplier = value; }
    void SetFinalDMGTakenMultiplier(float value) { FinalDMGTakenMultiplier = value; }
    void SetFinalDMGDeltWithActionRangeMultiplier(float value) { FinalDMGDeltWithActionRangeMultiplier = value; }
    void SetFinalDMGTakenWithActionRangeMultiplier(float value) { FinalDMGTakenWithActionRangeMultiplier = value; }
    void SetFinalDMGTakenWithElementTypeMultiplier(float value) { FinalDMGTakenWithElementTypeMultiplier = value; }
    void SetPreviousDamage(float value) { PreviousDamage = value; }
    void SetEchoMultiplier(float value) { EchoMultiplier = value; }
    void SetStatusEffectId(std::string value) { StatusEffectId = std::move(value); }
    void SetInterval(float seconds) { Interval = seconds; }
    // CalculateOutgoingDamage returns its result without storing it here, so the caller must set
    // the amount that the log is to show.
    void SetOutgoingDamage(float value) { OutgoingDamage = value; }
    void SetTransferDamageAmount(float value) { TransferDamageAmount = value; }
    void SetReduceFromNonLethalDamageAmount(float value) { ReduceFromNonLethalDamageAmount = value; }

    // Each of these three returns a complete message; the methods after them return the blocks it
    // is made of.
    std::string ToDamageDirectLogMessage() const;
    std::string ToDamageEchoLogMessage() const;
    std::string ToDamageOverTimeLogMessage() const;

    std::string ToBasicInfoString() const;
    std::string ToFormulaString() const;
    std::string ToMultiplierBySkillTypeString() const;
    std::string ToCombatUtilityString() const;
    std::string ToFinalString() const;
    std::string ToDamageEchoString() const;
    std::string ToDamageOverTimeString() const;

    std::string AttackerName;
    Guid AttackerUId;
    std::string DefenderName;
    Guid DefenderUId;
    // Empty when there was no action data or the action leaves its class unset.
    std::string ActionClass;
    std::string ActionId;
    std::string ActionRange;
    // Decides whether the direct message goes on past its basic block.
    bool IsHit = false;
    bool IsResist = false;
    bool IsWeak = false;
    // Adds the line with the reduced amount to the message for damage over time.
    bool IsNonLethal = false;
    bool IsCrit = false;
    float BaseDamage = 0;
    float DamageMultiplier = 0;
    float DamageTakenMultiplier = 0;
    float DamageReductionMultiplier = 0;
    float CritDMGMultiplier = 0;
    float LevelPenaltyMultiplier = 0;
    /// Only the keys present are written by the stats.
    Map<MultiplierSkillTypeEnum, float> MultiplierBySkillTypes;
    float ElementDMGMultiplier = 0;
    float FinalDMGDeltMultiplier = 0;
    float FinalDMGTakenMultiplier = 0;
    float FinalDMGDeltWithActionRangeMultiplier = 0;
    float FinalDMGTakenWithActionRangeMultiplier = 0;
    float FinalDMGTakenWithElementTypeMultiplier = 0;
    float PreviousDamage = 0;
    float EchoMultiplier = 0;
    std::string StatusEffectId;
    float Interval = 0; // seconds
    float OutgoingDamage = 0;
    float TransferDamageAmount = 0;
    float ReduceFromNonLethalDamageAmount = 0;
};

/// The member's name, as the log prints it.
std::string_view MultiplierSkillTypeName(MultiplierSkillTypeEnum type);

} // namespace pellinor
