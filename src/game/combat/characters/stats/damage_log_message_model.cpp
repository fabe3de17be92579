/*
 * Turns the figures of one damage calculation into text with colour tags for the log. Small
 * helpers format one labelled value, the section methods build a block each, and the three methods
 * ending in LogMessage join those blocks for a direct hit, an echo or damage over time. The text
 * reflects the fields at the time of the call, so they must be set before. A figure that was never
 * set prints as 0.
 */
#include "game/combat/characters/stats/damage_log_message_model.h"

#include "engine/core/format.h"
#include "game/combat/characters/skill_user.h"
#include "game/data/records/skill_data.h"

#include <fmt/format.h>

namespace pellinor {

namespace {

// The constructor makes a map key for each of these, and the stats write only to existing keys. A
// type left out here would therefore be absent from the log, and one added here also needs a case
// in MultiplierSkillTypeName to print its own name.
constexpr MultiplierSkillTypeEnum LOGGED_TYPES[] = {
    MultiplierSkillTypeEnum::BasicAttack, MultiplierSkillTypeEnum::CombatSkill, MultiplierSkillTypeEnum::FlashSkill,
    MultiplierSkillTypeEnum::CrossSkill, MultiplierSkillTypeEnum::PassiveSkill};

// All floats in the log pass through here, so a change of number format needs only this place.
std::string Number(float value) {
    return FormatArg(value).Write();
}

// Written out by hand because fmt would print a bool in lower case.
std::string Flag(bool value) {
    return value ? "True" : "False";
}

/// "[Name] : <color=yellow>value </color>\n"
template <class T>
std::string Line(std::string_view name, const T& value) {
    // The branch is chosen at compile time from the value's type, so a bool or float never reaches
    // the plain fmt output of the last branch.
    if constexpr (std::is_same_v<T, bool>)
        return fmt::format("[{}] : <color=yellow>{} </color>\n", name, Flag(value));
    else if constexpr (std::is_floating_point_v<T>)
        return fmt::format("[{}] : <color=yellow>{} </color>\n", name, Number(value));
    else
        return fmt::format("[{}] : <color=yellow>{} </color>\n", name, value);
}

} // namespace

// Matches single types only: a combination of flags ends at "None". The views point to string
// literals and stay valid for the whole run.
std::string_view MultiplierSkillTypeName(MultiplierSkillTypeEnum type) {
    switch (type) {
    case MultiplierSkillTypeEnum::BasicAttack: return "BasicAttack";
    case MultiplierSkillTypeEnum::CombatSkill: return "CombatSkill";
    case MultiplierSkillTypeEnum::FlashSkill: return "FlashSkill";
    case MultiplierSkillTypeEnum::CrossSkill: return "CrossSkill";
    case MultiplierSkillTypeEnum::PassiveSkill: return "PassiveSkill";
    default: return "None";
    }
}

// The zeros matter as keys more than as values, since GetTotalDMGMultiplier skips a type it cannot
// find in the map.
DamageLogMessageModel::DamageLogMessageModel() {
    for (MultiplierSkillTypeEnum type : LOGGED_TYPES)
        MultiplierBySkillTypes[type] = 0;
}

void DamageLogMessageModel::SetBasicInfo(const ISkillUser* attacker, const ISkillUser* defender,
                                         const SkillActionData* actionData, bool isHit, bool isCrit, bool isResist,
                                         bool isWeak, bool isNonLethal) {
    // The hit flags are skipped as well, so a model that is used again keeps what it held before.
    if (!attacker || !defender)
        return;
    AttackerName = attacker->GetName();
    AttackerUId = attacker->GetUId();
    DefenderName = defender->GetName();
    DefenderUId = defender->GetUId();
    // Clearing the three texts when there is no action keeps those of an earlier call from showing
    // up again.
    if (actionData) {
        // The action class and range may be unset in the data; they then become empty text.
        ActionClass = actionData->ActionClass ? actionData->ActionClass.Value() : std::string();
        ActionId = actionData->ActionID;
        ActionRange = actionData->ActionRangeType ? actionData->ActionRangeType.Value() : std::string();
    } else {
        ActionClass.clear();
        ActionId.clear();
        ActionRange.clear();
    }
    IsHit = isHit;
    IsCrit = isCrit;
    IsResist = isResist;
    IsWeak = isWeak;
    IsNonLethal = isNonLethal;
}

// Opens all three messages, so a change here shows in each of them.
std::string DamageLogMessageModel::ToBasicInfoString() const {
    std::string text = "<color=red> ====== Basic Info ===== </color>\n";
    text += fmt::format("[{}] [{}] attack [{}] [{}] with \n", AttackerName, AttackerUId.ToString(), DefenderName,
                        DefenderUId.ToString());
    text += "[ActionClass] : <color=yellow>" + ActionClass + " </color>\n[ActionName] : <color=yellow>" + ActionId +
            " </color>\n[ActionRange] : <color=yellow>" + ActionRange + " </color>\n";
    text += Line("IsHit", IsHit) + Line("IsCrit", IsCrit) + Line("IsResist", IsResist) + Line("IsWeak", IsWeak) +
            Line("IsNonLethal", IsNonLethal);
    return text;
}

// These are the seven values that GameFormula::CalculateOutgoingDamage writes to the log.
std::string DamageLogMessageModel::ToFormulaString() const {
    return "<color=red> ====== Formula ===== </color>\n" + Line("BaseDamage", BaseDamage) +
           Line("DamageMultiplier", DamageMultiplier) + Line("DamageTakenMultiplier", DamageTakenMultiplier) +
           Line("DamageReductionMultiplier", DamageReductionMultiplier) + Line("CritDMGMultiplier", CritDMGMultiplier) +
           Line("LevelPenaltyMultiplier", LevelPenaltyMultiplier) + Line("ElementDMGMultiplier", ElementDMGMultiplier);
}

// Lists every key in the map, so a type appears with the attacker's multiplier even when the hit
// did not count it.
std::string DamageLogMessageModel::ToMultiplierBySkillTypeString() const {
    std::string text = "<color=red> Skill Type Multipliers </color>\n";
    for (const auto& [type, value] : MultiplierBySkillTypes)
        text += fmt::format("    [{}] : <color=yellow>{} </color>\n", MultiplierSkillTypeName(type), Number(value));
    return text;
}

// CalculateOutgoingDamage does not fill these four; they stay at 0 unless its caller sets them.
std::string DamageLogMessageModel::ToCombatUtilityString() const {
    return "<color=red> ====== Combat Utility ===== </color>\n" +
           Line("FinalDMGDeltMultiplier", FinalDMGDeltMultiplier) +
           Line("FinalDMGTakenMultiplier", FinalDMGTakenMultiplier) +
           Line("FinalDMGDeltWithActionRangeMultiplier", FinalDMGDeltWithActionRangeMultiplier) +
           Line("FinalDMGTakenWithActionRangeMultiplier", FinalDMGTakenWithActionRangeMultiplier);
}

// Closes the direct and echo messages. The message for damage over time ends with its own block
// instead.
std::string DamageLogMessageModel::ToFinalString() const {
    return "<color=red> ====== Final Outgoing ===== </color>\n" + Line("TransferDamageAmount", TransferDamageAmount) +
           Line("ReduceFromNonLethalDamageAmount", ReduceFromNonLethalDamageAmount) +
           fmt::format("<color=red>[OUTGOIN DMG]</color> : <color=yellow>{} </color>\n", Number(OutgoingDamage));
}

std::string DamageLogMessageModel::ToDamageEchoString() const {
    return "<color=red> ====== Damage Echo Info ===== </color>\n" + Line("PreviousDamage", PreviousDamage) +
           Line("EchoMultiplier", EchoMultiplier);
}

// Shares BaseDamage and CritDMGMultiplier with the formula block, but prints the latter under the
// label FinalCritDMG.
std::string DamageLogMessageModel::ToDamageOverTimeString() const {
    return "<color=red> ====== Damage Over Time Info ===== </color>\n[StatusEffectId] : <color=yellow>" +
           StatusEffectId + " </color>\n" + Line("Interval", Interval) + Line("BaseDamage", BaseDamage) +
           Line("FinalCritDMG", CritDMGMultiplier) +
           fmt::format("<color=red>[OUTGOING DMG]</color> : <color=yellow>{} </color>\n", Number(OutgoingDamage));
}

std::string DamageLogMessageModel::ToDamageDirectLogMessage() const {
    std::string text = "<color=red> ====== Damage Direct Log Message Info ===== </color>\n" + ToBasicInfoString();
    // A miss ends after the basic block, without multipliers or a final amount.
    if (IsHit)
        text += "\n" + ToFormulaString() + ToMultiplierBySkillTypeString() + "\n" + ToCombatUtilityString() + "\n" +
                ToFinalString();
    return text;
}

// Has no formula block, because an echo is described by the earlier damage and its multiplier.
// IsHit does not shorten this message as it does the direct one.
std::string DamageLogMessageModel::ToDamageEchoLogMessage() const {
    return "<color=red> ====== Damage Echo Log Message Info ===== </color>\n" + ToBasicInfoString() + "\n" +
           ToDamageEchoString() + "\n" + ToFinalString();
}

std::string DamageLogMessageModel::ToDamageOverTimeLogMessage() const {
    std::string text = "<color=red> ====== Damage Over Time Log Message Info ===== </color>\n" + ToBasicInfoString() +
                       "\n" + ToCombatUtilityString();
    // Printed only for non-lethal damage, whereas ToFinalString prints this amount in any case.
    if (IsNonLethal)
        text += fmt::format("\n[ReduceFromNonLethalDamageAmount] : <color=yellow>{} </color>",
                            Number(ReduceFromNonLethalDamageAmount));
    return text + "\n" + ToDamageOverTimeString();
}

} // namespace pellinor
