/*
 * Keeps two stat models for one character: a full one built from the input stats, and a final one
 * that holds the results, the running health and the shields. Init sets up the range table, the
 * bonuses and the event links. After that a change of status effect or final stat modifier works
 * out the affected stat again, starting from the full model each time, so bonuses do not pile up.
 * Damage, healing and shields act on the final model and are reported through events. Dispose
 * drops both models, and several methods treat a null final model as the sign that the character's
 * stats are gone.
 */
#include "game/combat/characters/stats/character_stats_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/base_character_controller_with_passive.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <limits>

namespace pellinor {

namespace {

// Stands for "no upper limit" in the ranges. Its negative is the open lower limit and also the
// answer for "no shield" in GetMaxRemainingShieldDuration.
constexpr float LARGEST = std::numeric_limits<float>::max();

// A null bonus type affects no stat, so callers can pass an effect's type on without checking it
// first.
bool Affects(BonusStatTypeEnum bonusType, CharacterStatTypeEnum statType) {
    return bonusType && bonusType->AffectedCharacterStatType == statType;
}

/// A scaled effect value goes to the percent sum when its type is multiplicative, else to the flat sum.
void AddScaled(BonusStatTypeEnum bonusType, float value, float& flat, float& percent) {
    const float scaled = GetScaledStatValue(bonusType, value, true);
    (bonusType->IsMultiplicative ? percent : flat) += scaled;
}

} // namespace

void CharacterStatsController::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("CharacterStatsController| {}", message));
}

// The order matters: the models come first, then the projectile limits that the range table
// copies, then the calculation, then health, and the subscriptions last. Stats and health are
// therefore settled before any status effect change can reach this controller.
void CharacterStatsController::Init(BaseCharacterController* character, const CharacterStatInfo& inputStats,
                                    const BonusStatInfo* inputBonusStats, CharacterStatusEffectHandler* handler) {
    characterController = character;
    displayActionValueTransform = character ? character->TargetIndicatorPoint() : nullptr;
    fullStats = MakeShared<CharacterStatsModel>(inputStats);
    // A separate copy, so that writes to the final model leave the full one intact as the base of
    // later calculations.
    finalStats = MakeShared<CharacterStatsModel>(*fullStats);
    initialBonusStat = inputBonusStats ? *inputBonusStats : BonusStatInfo();
    // The default speed collapses the allowed range to 0 to 0; any other speed gets the configured
    // limits, converted from game distance. Both fields must be set before InitializeStatUpdater,
    // which copies them into the range table.
    if (fullStats->ProjectileSpeed == DEFAULT_PROJECTILE_SPEED) {
        minProjectileSpeed = maxProjectileSpeed = 0;
    } else {
        minProjectileSpeed = InGameCoordinateHelper::FromGameDistance(StatRangeConfig::MIN_PROJECTILE_SPEED);
        maxProjectileSpeed = InGameCoordinateHelper::FromGameDistance(StatRangeConfig::MAX_PROJECTILE_SPEED);
    }
    // The first calculation sees no status effects: the handler is taken only afterwards.
    statusEffectHandler = nullptr;
    // Without bonus stats only the range table is filled, and the final model stays a plain copy
    // of the full one.
    InitializeStatUpdater(inputBonusStats != nullptr);
    // Comes after the calculation because a bonus may have changed MaxHealth, and the character
    // has to start at the resulting maximum.
    SetHealth(finalStats->MaxHealth, ActionClassEnum::None);
    statusEffectHandler = handler;
    postFinalStatModifierContainer.clear();

    // Drops the links of an earlier Init, so that a second call does not handle the same event
    // twice.
    subscriptions.Clear();
    if (handler) {
        // Adding and removing lead to the same handler: nothing is added to or subtracted from the
        // stat itself, it is summed again from the effects that are active.
        subscriptions.Add(handler->EventStatusEffectAdded, Bind(this, [this](const StatusEffectReceiveInfo& info) {
                              OnStatusEffectChanged(info.StatusEffect.Get());
                          }));
        subscriptions.Add(handler->EventStatusEffectRemoved, Bind(this, [this](const Shared<BaseStatusEffect>& effect) {
                              OnStatusEffectChanged(effect.Get());
                          }));
    }
    // The shield events are raised by the final model; the relays pass them on, so listeners need
    // to know only the controller.
    subscriptions.Relay(finalStats->EventAllShieldDepleted, this, EventAllShieldDepleted);
    subscriptions.Relay(finalStats->EventAllShieldBroken, this, EventAllShieldBroken);
    subscriptions.Relay(finalStats->EventShieldBroken, this, EventShieldBroken);
    subscriptions.Relay(finalStats->EventShieldDepleted, this, EventShieldDepleted);
    isDeadAllow = true;
    isDeadEventTriggered = false;
}

// Subscriptions go first, so that no status effect change arrives while the models are being
// dropped. The modifiers are disposed while the container still holds them, and only then is it
// cleared.
void CharacterStatsController::Dispose() {
    subscriptions.Clear();
    fullStats = nullptr;
    finalStats = nullptr;
    initialBonusStat = BonusStatInfo();
    for (const auto& [id, effect] : postFinalStatModifierContainer)
        effect->Dispose();
    postFinalStatModifierContainer.clear();
    statsMinMaxValueMapper.clear();
    isDeadAllow = true;
}

void CharacterStatsController::UpdateLogic(float deltaTime) {
    UpdateShieldDuration(deltaTime);
}

void CharacterStatsController::UpdateShieldDuration(float deltaTime) {
    // Shield time runs only while the total is above the minimum; after Dispose this does nothing.
    if (finalStats && finalStats->TotalShield() > StatRangeConfig::MIN_SHIELD)
        finalStats->DeductShieldDuration(deltaTime);
}

// Needs fullStats, because the lower limit of the move speed is a share of the full move speed.
// With a share of 0.2 and a full speed of 10, the limit would be 2.
void CharacterStatsController::InitializeStatUpdater(bool isRecalculating) {
    using S = CharacterStatTypeEnum;
    statsMinMaxValueMapper = {
        {S::MaxHP, {StatRangeConfig::MIN_MAX_HEALTH, LARGEST}},
        {S::Attack, {StatRangeConfig::MIN_ATTACK, LARGEST}},
        {S::Defense, {StatRangeConfig::MIN_DEFENSE, LARGEST}},
        {S::Accuracy, {StatRangeConfig::MIN_ACCURACY, LARGEST}},
        {S::Evasion, {StatRangeConfig::MIN_EVASION, LARGEST}},
        {S::AttackSpeed, {StatRangeConfig::MIN_ATTACK_SPEED, StatRangeConfig::MAX_ATTACK_SPEED}},
        {S::AnimaRechargeRate, {StatRangeConfig::MIN_RECHARGE_RATE, LARGEST}},
        {S::FlashSkillCost, {0, LARGEST}},
        {S::CritRate, {0, LARGEST}},
        {S::CritDamage, {StatRangeConfig::MIN_CRIT_DAMAGE, LARGEST}},
        {S::AssistRate, {0, LARGEST}},
        {S::Restoration, {0, LARGEST}},
        {S::CCResist, {StatRangeConfig::MIN_CROWD_CONTROL_RESIST, StatRangeConfig::MAX_CROWD_CONTROL_RESIST}},
        {S::MoveSpeed, {StatRangeConfig::MIN_MOVE_SPEED_PERCENT * fullStats->MoveSpeed, LARGEST}},
        {S::ProjectileSpeed, {minProjectileSpeed, maxProjectileSpeed}},
    };
    // These multipliers may go below zero as well as above it. The range is the same as the one
    // GetStatRange gives for a type missing from the table.
    for (S type : {S::DMGMultiplier, S::DMGBasicAttackMultiplier, S::DMGCombatSkillMultiplier,
                   S::DMGFlashSkillMultiplier, S::DMGCrossSkillMultiplier, S::DMGPassiveSkillMultiplier,
                   S::DMGTakenMultiplier, S::ShieldMultiplier, S::HealingMultiplier, S::CCMultiplier})
        statsMinMaxValueMapper[type] = {-LARGEST, LARGEST};
    if (!isRecalculating)
        return;
    // MaxHP has to stay ahead of Health, since the Health step clamps to the final MaxHealth. The
    // last three multipliers have no entry in the range table and use the open range.
    for (S type : {S::MaxHP,
                   S::Health,
                   S::Attack,
                   S::Defense,
                   S::Accuracy,
                   S::Evasion,
                   S::AttackSpeed,
                   S::AnimaRechargeRate,
                   S::FlashSkillCost,
                   S::CritRate,
                   S::CritDamage,
                   S::AssistRate,
                   S::Restoration,
                   S::CCResist,
                   S::MoveSpeed,
                   S::ProjectileSpeed,
                   S::DMGMultiplier,
                   S::DMGBasicAttackMultiplier,
                   S::DMGCombatSkillMultiplier,
                   S::DMGFlashSkillMultiplier,
                   S::DMGCrossSkillMultiplier,
                   S::DMGPassiveSkillMultiplier,
                   S::DMGTakenMultiplier,
                   S::ShieldMultiplier,
                   S::HealingMultiplier,
                   S::CCMultiplier,
                   S::DMGToShieldMultiplier,
                   S::DMGToEliteMultiplier,
                   S::DMGToExposedMultiplier})
        RecalculateStat(type);
}

// A type without an entry, such as DMGToShieldMultiplier, is unbounded rather than an error.
MinMaxStatValue CharacterStatsController::GetStatRange(CharacterStatTypeEnum type) const {
    return statsMinMaxValueMapper.GetOr(type, MinMaxStatValue{-LARGEST, LARGEST});
}

// The multipliers per skill type are reached through a getter and a setter keyed by that type, so
// they need this detour instead of the plain field assignment used for the other stats.
void CharacterStatsController::CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum multiplierSkillType,
                                                                 CharacterStatTypeEnum characterStatType) {
    const float base = fullStats->GetSkillDMGMultiplierByType(multiplierSkillType);
    finalStats->SetSkillDMGMultiplierByType(multiplierSkillType, CalcStat(characterStatType, base, 0, 0));
}

// Works out one stat from its full value and overwrites the final one. Calling it twice with the
// same bonuses gives the same result, and a value written by TrySetStat is lost for the types
// calculated here. It raises no event; that is left to UpdateAndGetCharacterStats. A new stat type
// needs a case here to react to bonuses.
bool CharacterStatsController::RecalculateStat(CharacterStatTypeEnum type) {
    using S = CharacterStatTypeEnum;
    CharacterStatsModel& full = *fullStats;
    CharacterStatsModel& final = *finalStats;
    const auto calc = [&](float base) { return CalcStat(type, base, 0, 0); };
    switch (type) {
    case S::MaxHP: final.MaxHealth = calc(full.MaxHealth); return true;
    // Health is a running value and not derived from the full model, so it is only brought back
    // into range. A recalculation must not undo damage already taken.
    case S::Health: final.Health = Clamp(final.Health, StatRangeConfig::MIN_HEALTH, final.MaxHealth); return true;
    case S::Attack: final.Attack = calc(full.Attack); return true;
    case S::Defense: final.Defense = calc(full.Defense); return true;
    case S::Accuracy: final.Accuracy = calc(full.Accuracy); return true;
    case S::Evasion: final.Evasion = calc(full.Evasion); return true;
    case S::AttackSpeed: final.AttackSpeed = calc(full.AttackSpeed); return true;
    case S::AnimaRechargeRate: final.AnimaRechargeRate = calc(full.AnimaRechargeRate); return true;
    case S::FlashSkillCost: final.FlashSkillCost = calc(full.FlashSkillCost); return true;
    case S::CritRate: final.CriticalStrikeRate = calc(full.CriticalStrikeRate); return true;
    case S::CritDamage: final.CriticalStrikeDamage = calc(full.CriticalStrikeDamage); return true;
    case S::AssistRate: final.AssistRate = calc(full.AssistRate); return true;
    case S::Restoration: final.Restoration = calc(full.Restoration); return true;
    case S::CCResist: final.CrowdControlResistance = calc(full.CrowdControlResistance); return true;
    case S::MoveSpeed: final.MoveSpeed = calc(full.MoveSpeed); return true;
    case S::ProjectileSpeed: final.ProjectileSpeed = calc(full.ProjectileSpeed); return true;
    case S::DMGMultiplier: final.DMGMultiplier = calc(full.DMGMultiplier); return true;
    case S::DMGBasicAttackMultiplier:
        CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum::BasicAttack, type);
        return true;
    case S::DMGCombatSkillMultiplier:
        CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum::CombatSkill, type);
        return true;
    case S::DMGFlashSkillMultiplier:
        CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum::FlashSkill, type);
        return true;
    case S::DMGCrossSkillMultiplier:
        CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum::CrossSkill, type);
        return true;
    case S::DMGPassiveSkillMultiplier:
        CalculateSkillDMGMultiplierByType(MultiplierSkillTypeEnum::PassiveSkill, type);
        return true;
    case S::DMGTakenMultiplier: final.DMGTakenMultiplier = calc(full.DMGTakenMultiplier); return true;
    case S::ShieldMultiplier: final.ShieldMultiplier = calc(full.ShieldMultiplier); return true;
    case S::HealingMultiplier: final.HealingMultiplier = calc(full.HealingMultiplier); return true;
    case S::CCMultiplier: final.CrowdControlMultiplier = calc(full.CrowdControlMultiplier); return true;
    case S::DMGToShieldMultiplier: final.DMGToShieldMultiplier = calc(full.DMGToShieldMultiplier); return true;
    case S::DMGToEliteMultiplier: final.DMGToEliteMultiplier = calc(full.DMGToEliteMultiplier); return true;
    case S::DMGToExposedMultiplier: final.DMGToExposedMultiplier = calc(full.DMGToExposedMultiplier); return true;
    // False tells the caller that the type has no calculation; the final model is unchanged.
    default: return false;
    }
}

// Works in up to two passes. The first joins the initial bonuses, the extra bonuses and the stat
// effects; the second applies the final stat effects to the result of the first. Both passes use
// the same range. Without a status effect handler there is a single pass with the initial and
// extra bonuses. Nothing is written, so it also serves for trial calculations.
float CharacterStatsController::CalcStat(CharacterStatTypeEnum type, float baseStatValue, float extraAdditiveBonus,
                                         float extraMultiplicativeBonus) const {
    const MinMaxStatValue range = GetStatRange(type);
    float flat = 0;
    float percent = 0;
    bool hasFlat = false;
    bool hasPercent = false;
    // Only the first flat and the first percent entry met for the stat count. If two flat entries
    // of 10 and 5 affect the same stat and the 10 comes first, flat is 10, not 15.
    for (const auto& [bonusType, value] : initialBonusStat.BonusStatDict()) {
        if (!Affects(bonusType, type))
            continue;
        if (bonusType->IsMultiplicative && !hasPercent) {
            percent = value;
            hasPercent = true;
        } else if (!bonusType->IsMultiplicative && !hasFlat) {
            flat = value;
            hasFlat = true;
        }
    }
    float base = baseStatValue;
    // The extras are added as they come, so the caller must have scaled them already, as
    // TryCalcStatWithExtraBonus does. The initial bonuses are not scaled here either, unlike the
    // values of status effects.
    flat += extraAdditiveBonus;
    percent += extraMultiplicativeBonus;
    // The handler is null during the calculation in Init and stays null for a character set up
    // without one.
    if (statusEffectHandler) {
        AddStatEffectSums(type, flat, percent);
        // Blindness is not a stat effect with a value of its own. It joins the flat sum of
        // accuracy with an amount supplied by the character.
        if (type == CharacterStatTypeEnum::Accuracy && statusEffectHandler->IsBlind())
            flat += characterController ? characterController->GetBlindStatusAccValue() : 0;
        base = GameFormula::CalculateStat(base, flat, percent, range.MinValue, range.MaxValue);
        // The first pass is already contained in base. Without this reset its bonuses would be
        // applied a second time at the return.
        flat = percent = 0;
        AddFinalStatEffectSums(type, flat, percent);
    }
    return GameFormula::CalculateStat(base, flat, percent, range.MinValue, range.MaxValue);
}

// Adds up the active stat effects stack by stack. The first stack under an id that is not a stat
// effect for this stat ends the walk through that id, and the next id is tried.
void CharacterStatsController::AddStatEffectSums(CharacterStatTypeEnum type, float& flat, float& percent) const {
    Set<std::string> countedOnce;
    for (const auto& [id, stacks] : statusEffectHandler->ActiveStatusEffectContainer()) {
        for (const Shared<BaseStatusEffect>& stack : stacks) {
            const Shared<StatEffect> stat = stack.As<StatEffect>();
            if (!stat || !Affects(stat->BonusStatType(), type))
                break;
            const Shared<StatusEffectData>& data = stat->EffectData();
            // The first stack of such an id is inserted and counted; the second finds the id
            // present and ends the list. Three stacks with a scaled value of 5 add 5 with this
            // flag and 15 without it. An effect without data counts every stack.
            if (data && data->IsIgnoreStackCount && !countedOnce.insert(id))
                break;
            AddScaled(stat->BonusStatType(), stat->Value(), flat, percent);
        }
    }
}

// Feeds the second pass from two sources: the final stat effects among the active status effects,
// and the modifiers held by this controller. The flag for ignoring the stack count is not
// consulted, so each matching stack counts. CalcStat comes here only when a handler is set, and
// that holds for the modifiers too.
void CharacterStatsController::AddFinalStatEffectSums(CharacterStatTypeEnum type, float& flat, float& percent) const {
    for (const auto& [id, stacks] : statusEffectHandler->ActiveStatusEffectContainer()) {
        for (const Shared<BaseStatusEffect>& stack : stacks) {
            const Shared<FinalStatEffect> stat = stack.As<FinalStatEffect>();
            if (!stat || !Affects(stat->BonusStatType(), type))
                break;
            AddScaled(stat->BonusStatType(), stat->Value(), flat, percent);
        }
    }
    for (const auto& [id, effect] : postFinalStatModifierContainer)
        if (Affects(effect->BonusStatType(), type))
            AddScaled(effect->BonusStatType(), effect->Value(), flat, percent);
}

// Recalculates the stat behind a bonus type and announces it. The result is the shared final model
// itself, not a copy, and it is null after Dispose. For a null or None type the model is returned
// without any calculation or event.
Shared<CharacterStatsModel> CharacterStatsController::UpdateAndGetCharacterStats(BonusStatTypeEnum statType) {
    if (!statType || statType == BonusStatTypeEnum::None || !finalStats)
        return finalStats;
    // Has to be read before the recalculation, which may change MaxHealth and with it the
    // fraction.
    const float healthFraction = finalStats->GetCurrentHealthPercent();
    const CharacterStatTypeEnum affected = statType->AffectedCharacterStatType;
    if (!RecalculateStat(affected)) {
        LogError(fmt::format("{}: Cannot find stat updater for {}", "UpdateAndGetCharacterStats", statType));
        return finalStats;
    }
    // A new maximum keeps the share of health, not the amount. At 50 of 100 the fraction is 0.5,
    // so a new maximum of 200 sets health to 100. The health event therefore comes before
    // EventStatUpdated.
    if (affected == CharacterStatTypeEnum::MaxHP)
        SetHealth(healthFraction * finalStats->MaxHealth, ActionClassEnum::None);
    EventStatUpdated(characterController, statType);
    return finalStats;
}

void CharacterStatsController::OnStatusEffectChanged(BaseStatusEffect* effect) {
    if (!effect || !finalStats)
        return;
    if (const auto* crowdControl = dynamic_cast<const CrowdControlEffect*>(effect)) {
        // Only blindness among the crowd control effects feeds into a stat, through the check in
        // CalcStat. The bonus type passed here just selects which stat to calculate again and to
        // announce; it adds no value.
        if (crowdControl->CrowdControlType() == CrowdControlTypeEnum::Blind)
            UpdateAndGetCharacterStats(BonusStatTypeEnum::FromString("accuracy_f"));
        return;
    }
    // An effect that is neither crowd control nor a stat effect leaves the stats alone.
    if (const auto* stat = dynamic_cast<const IStatEffect*>(effect))
        UpdateAndGetCharacterStats(stat->BonusStatType());
}

std::optional<float> CharacterStatsController::TryGetStat(CharacterStatTypeEnum statType) const {
    std::optional<float> value = CharacterStatModificationHelper::TryGetStat(finalStats.Get(), statType);
    if (!value)
        LogError(fmt::format("{}: Cannot find stat {}", "TryGetStat", statType));
    return value;
}

// Writes to the final model only, so the next recalculation of the same type replaces the value.
// Health is the exception, as its recalculation merely clamps it.
bool CharacterStatsController::TrySetStat(CharacterStatTypeEnum statType, float value) {
    if (CharacterStatModificationHelper::TrySetStat(finalStats.Get(), statType, value))
        return true;
    LogError(fmt::format("{}: Cannot find stat {}", "TrySetStat", statType));
    return false;
}

const BondInfo* CharacterStatsController::TryGetBondProgression(const std::string& partnerID) const {
    return finalStats ? finalStats->BondsProgression.TryGet(partnerID) : nullptr;
}

// Answers what a stat would be with one more bonus, without changing either model. It starts from
// the full value and lets CalcStat add the current bonuses, since starting from the final value
// would count those twice.
std::optional<float> CharacterStatsController::TryCalcStatWithExtraBonus(BonusStatTypeEnum bonusStatType,
                                                                         float extraBonusValue) const {
    if (!bonusStatType)
        return std::nullopt;
    const float scaled = GetScaledStatValue(bonusStatType, extraBonusValue, true);
    const CharacterStatTypeEnum affected = bonusStatType->AffectedCharacterStatType;
    const std::optional<float> full = CharacterStatModificationHelper::TryGetStat(fullStats.Get(), affected);
    if (!full) {
        LogError(fmt::format("{}: Cannot find stat of type {}", "TryCalcStatWithExtraBonus", affected));
        return std::nullopt;
    }
    const bool isMultiplicative = bonusStatType->IsMultiplicative;
    // The bonus goes to exactly one of the two sums: a scaled 12 is passed as 12 and 0 for a flat
    // type, and as 0 and 12 for a multiplicative one.
    return CalcStat(affected, *full, isMultiplicative ? 0 : scaled, isMultiplicative ? scaled : 0);
}

Shared<CharacterStatsModel>
CharacterStatsController::GetStatsModelWithExtraBonus(const BonusStatInfo& extraBonusStat) const {
    // Stats without an entry in extraBonusStat keep their current final values. The controller's
    // own model is not touched, and it must exist, as it is dereferenced here.
    const Shared<CharacterStatsModel> copy = MakeShared<CharacterStatsModel>(*finalStats);
    // Each entry is worked out alone from the full value, so a later entry of the same stat replaces an earlier one.
    for (const auto& [type, value] : extraBonusStat.BonusStatDict()) {
        // A failing entry is logged and skipped, so the copy can come back with only some of the
        // bonuses applied.
        const std::optional<float> result = TryCalcStatWithExtraBonus(type, value);
        if (!result) {
            LogError(fmt::format("{}: Fail to calculate stat with type {} with bonus value {}",
                                 "GetStatsModelWithExtraBonus", type, value));
            continue;
        }
        // The type cannot be null here, because a null type already gave an empty result above.
        if (!CharacterStatModificationHelper::TrySetStat(copy.Get(), type->AffectedCharacterStatType, *result))
            LogError(fmt::format("{}: Fail to set stat with type {} and value {}", "GetStatsModelWithExtraBonus", type,
                                 *result));
    }
    return copy;
}

// Returns true only when the modifier was stored. False covers a miss, which is still announced
// through the event, as well as an id that could not be added, which is logged without an event.
bool CharacterStatsController::TryAddFinalStatEffect(const AdjustFinalStatParam& param, bool isHit) {
    BaseCharacterController* const character = characterController;
    const Shared<AdjustFinalStatEffect> effect =
        MakeShared<AdjustFinalStatEffect>(param.AdjustFinalStatID, param, character, param.AdjustStatUser.Get());
    FinalStatEffectinfo info{param.AdjustFinalStatID, effect, character ? character->GetTransform() : nullptr, false};
    // On a miss the effect exists only to be carried by the event; it is neither started nor
    // stored and changes no stat.
    if (!isHit) {
        EventFinalStatEffectAdded(info);
        return false;
    }
    effect->StartProcess();
    if (!postFinalStatModifierContainer.TryAdd(param.AdjustFinalStatID, effect)) {
        LogError(fmt::format("{}: can't add finalStatModifier in to container with finalStatEffectID equal {}",
                             "TryAddFinalStatEffect", param.AdjustFinalStatID));
        return false;
    }
    // The modifier must be in the container by now, since the calculation reads it from there.
    // Listeners of the event below then find the updated stat.
    UpdateAndGetCharacterStats(param.StatType);
    info.IsAddSuccess = true;
    EventFinalStatEffectAdded(info);
    return true;
}

bool CharacterStatsController::TryRemoveFinalStatEffect(const std::string& finalStatEffectID) {
    // This shared reference keeps the effect alive after it is erased, as its bonus type is still
    // needed for the recalculation.
    const Shared<AdjustFinalStatEffect> effect = postFinalStatModifierContainer.GetOr(finalStatEffectID);
    if (!effect) {
        LogError(fmt::format("{}: can't find final stat effect with finalStatEffectID equal {} to remove",
                             "TryRemoveFinalStatEffect", finalStatEffectID));
        return false;
    }
    // Erasing comes before the recalculation, which would otherwise count the modifier once more.
    // Disposal waits until the bonus type has been read.
    postFinalStatModifierContainer.erase(finalStatEffectID);
    UpdateAndGetCharacterStats(effect->BonusStatType());
    effect->Dispose();
    return true;
}

// Written to both models: the final one so that the cost applies at once, the full one so that a
// later recalculation starts from it. No range or bonus is applied at this point.
void CharacterStatsController::SetInitialFlashSkillCost(float flashSkillCost) {
    fullStats->FlashSkillCost = flashSkillCost;
    finalStats->FlashSkillCost = flashSkillCost;
}

void CharacterStatsController::UpdateStatDebugger(const CharacterStatInfo& inputStats) {
    // The cost can be set apart from the input stats by SetInitialFlashSkillCost, so it is carried
    // over to the new model instead of being taken from the input.
    const float flashSkillCost = fullStats ? fullStats->FlashSkillCost : 0;
    fullStats = MakeShared<CharacterStatsModel>(inputStats);
    fullStats->FlashSkillCost = flashSkillCost;
    finalStats = MakeShared<CharacterStatsModel>(*fullStats);
    SetHealth(finalStats->MaxHealth, ActionClassEnum::None);
}

// Worked out from the final model at each call rather than stored. AttackAnimationSpeed builds on
// this result, so a change here affects both.
float CharacterStatsController::AttackDelay() const {
    return GameFormula::GetAttackDelay(finalStats->BaseAttackDelay);
}

float CharacterStatsController::AttackAnimationSpeed() const {
    return GameFormula::GetAttackAnimationSpeed(AttackDelay());
}

float CharacterStatsController::AnimaRechargePerSec() const {
    return GameFormula::CalculateAnimaRechargePerSecond(*finalStats);
}

// Intake of damage, healing and shields.

void CharacterStatsController::SetHealth(float amount, ActionClassEnum actionClass) {
    const float before = finalStats->Health;
    // Health above the maximum or below the minimum is cut off. The event follows even when the
    // value did not change, and it carries the value from before and the clamped one. Death is not
    // checked here; that is up to the caller.
    finalStats->Health = Clamp(amount, StatRangeConfig::MIN_HEALTH, finalStats->MaxHealth);
    EventCharacterHPUpdated(before, finalStats->Health, actionClass);
}

// Lets the shield absorb damage and returns what is left for health. With a total shield of 30,
// damage of 50 leaves 20; with a shield of 80 the difference is -30, and 0 is returned. At or
// below the minimum shield the whole amount passes through.
float CharacterStatsController::CalculateLeftOverDamageOnShield(float amount) {
    // Must be read before DeductShield, which lowers it.
    const float total = finalStats->TotalShield();
    if (total <= StatRangeConfig::MIN_SHIELD)
        return amount;
    finalStats->DeductShield(amount);
    const float leftOver = amount - total;
    return leftOver < 0 ? 0 : leftOver;
}

// A passive may first change the amount, then the shield absorbs, then health drops, then the
// damage event goes out, and death is checked last. The order decides what listeners see: at the
// damage event, health and shield are already reduced but this hit has not yet announced a death.
DamageTakenInfo CharacterStatsController::TakeDamage(float amount, ActionClassEnum actionClass,
                                                     ElementTypeEnum elementType, Guid attackerUId, bool isHit,
                                                     bool isCrit, bool isResist, bool isWeak,
                                                     bool isBreakElementBarrier) {
    BaseCharacterController* const character = characterController;
    // The passive may replace the amount; an empty answer keeps it. Everything after this,
    // including the reported DamageValue, uses the replaced amount.
    if (const auto* withPassive = dynamic_cast<BaseCharacterControllerWithPassive*>(character))
        if (const Ref<BasePassiveSkillController> passive = withPassive->PassiveSkillController())
            if (const std::optional<float> adjusted =
                    passive->OnPreTakeDamage(amount, actionClass, elementType, attackerUId, isHit, isCrit, isResist,
                                             isWeak, isBreakElementBarrier))
                amount = *adjusted;
    // A passive may have ended the battle and so the character's stats.
    if (!finalStats)
        return {};
    // Both values are taken before the shield is touched, because the report needs the state on
    // either side of the hit.
    const float hpBefore = finalStats->Health;
    const float shieldBefore = finalStats->TotalShield();
    // A character at 0 health whose death is being held back loses neither health nor shield. The
    // hit is still reported with its full DamageValue, while the values before and after stay
    // equal.
    const float hpDamage = hpBefore <= 0 && !isDeadAllow ? 0 : CalculateLeftOverDamageOnShield(amount);
    SetHealth(finalStats->Health - hpDamage, actionClass);
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    DamageTakenInfo info{
        .AttackerUId = attackerUId,
        .DefenderUId = character ? character->GetUId() : Guid(),
        .DefenderTransform = displayActionValueTransform,
        .IsDefenderPlayerCharacter = dynamic_cast<PlayerCharacterController*>(character) != nullptr,
        .AttackerElement = elementType,
        .ActionClass = actionClass,
        .DamageValue = amount,
        .IsHit = isHit,
        .IsCrit = isCrit,
        .IsResist = isResist,
        .IsWeak = isWeak,
        .IsBreakBarrier = isBreakElementBarrier,
        .IsDirectDamageType = gameData && actionClass && gameData->IsDirectDamageType(actionClass),
        .HPBefore = hpBefore,
        .HPAfter = finalStats->Health,
        .ShieldBefore = shieldBefore,
        .ShieldAfter = finalStats->TotalShield(),
    };
    // The report is complete before the event, so the returned info describes this hit even if a
    // listener heals the character or disposes the stats.
    EventDamageTaken(info);
    // Only the hit that takes health from above 0 down to 0 starts the death check: a drop from 10
    // to 0 does, a further hit at 0 does not. The final model is tested again because a listener
    // may have disposed it.
    if (hpBefore > 0 && finalStats && finalStats->Health <= 0)
        TryTriggerDeadEvent();
    return info;
}

// Works in two steps: the first event announces that death is near, the second that it has
// happened. Health and the model are checked again in between, so a listener that heals the
// character or disposes the stats during the first event prevents the second. While isDeadAllow is
// false only the first is raised.
void CharacterStatsController::TryTriggerDeadEvent() {
    if (!finalStats)
        return;
    if (finalStats->Health <= 0)
        EventCharacterAboutToDead(characterController);
    if (isDeadAllow && finalStats && finalStats->Health <= 0) {
        // Set before the event, so that healing given by a listener of EventCharacterDied already
        // finds the death announced and leaves health at 0.
        isDeadEventTriggered = true;
        EventCharacterDied();
    }
}

HealingReceivedInfo CharacterStatsController::TakeHealing(float amount, ActionClassEnum actionClass, Guid healerUId) {
    const float hpBefore = finalStats->Health;
    // A character whose death has been announced stays at 0, so it cannot count as alive and die again.
    const bool isDeathAnnounced = isDeadEventTriggered && hpBefore <= 0;
    SetHealth(isDeathAnnounced ? hpBefore : hpBefore + amount, actionClass);
    // The info carries the requested amount, not the effective one. Healing 30 at 90 of 100
    // reports 30, with 90 before and 100 after.
    HealingReceivedInfo info{healerUId, amount, actionClass, displayActionValueTransform, hpBefore, finalStats->Health};
    EventHealingReceived(info);
    return info;
}

void CharacterStatsController::GainShield(const std::string& shieldID, float amount, float duration, ActionClassEnum,
                                          Guid giverUId) {
    // The total over all shields, not that of this id, so the event shows what the gain did to the
    // whole protection.
    const float before = finalStats->TotalShield();
    finalStats->GainShield(shieldID, amount, duration);
    EventShieldReceived(ShieldReceiveInfo{giverUId, shieldID, amount, before, finalStats->TotalShield()});
}

bool CharacterStatsController::TryRemoveShieldById(const std::string& shieldId, bool isInvokeDepleteEvents) {
    // After Dispose there is nothing to remove, and the answer is false.
    return finalStats && finalStats->TryRemoveShieldByID(shieldId, isInvokeDepleteEvents);
}

// Takes health directly: no passive is asked and no shield absorbs anything. The event names the
// character as its own attacker and counts the loss as a hit.
void CharacterStatsController::DeductHP(float amount, ActionClassEnum actionClass) {
    BaseCharacterController* const character = characterController;
    const float hpBefore = finalStats->Health;
    // One reading serves as both the value before and the value after, since the shield is not
    // touched.
    const float shield = finalStats->TotalShield();
    SetHealth(hpBefore - amount, actionClass);
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Guid self = character ? character->GetUId() : Guid();
    EventDamageTaken(DamageTakenInfo{
        .AttackerUId = self,
        .DefenderUId = self,
        .DefenderTransform = displayActionValueTransform,
        .IsDefenderPlayerCharacter = dynamic_cast<PlayerCharacterController*>(character) != nullptr,
        .AttackerElement = character ? character->GetElement(0) : ElementTypeEnum::NONE,
        .ActionClass = actionClass,
        .DamageValue = amount,
        .IsHit = true,
        .IsDirectDamageType = gameData && actionClass && gameData->IsDirectDamageType(actionClass),
        .HPBefore = hpBefore,
        .HPAfter = finalStats->Health,
        .ShieldBefore = shield,
        .ShieldAfter = shield,
    });
}

float CharacterStatsController::GetMaxRemainingShieldDuration() const {
    // The character's handler has the first say; its answer, when there is one, replaces the
    // durations stored in the model.
    if (characterController)
        if (const Ref<BaseCharacterHandler> handler = characterController->CharacterHandler())
            if (const std::optional<float> duration = handler->TryGetMaxRemainingShieldDuration())
                return *duration;
    // No model or no shield gives the lowest float, so callers must not take the result for a real
    // duration without checking.
    if (!finalStats || finalStats->Shield.empty())
        return -LARGEST;
    // Starts below any real duration, so the first shield always replaces it. Shields with 3 and 8
    // left give 8.
    float longest = -LARGEST;
    for (const auto& [id, shield] : finalStats->Shield)
        longest = std::max(longest, shield->Duration);
    return longest;
}

void CharacterStatsController::ResumeDeadEvent() {
    // When death was not held back there is nothing to catch up on, and going on could announce
    // the same death twice.
    if (isDeadAllow)
        return;
    // Must be set before the call, which raises EventCharacterDied only while death is allowed. If
    // health is above 0 by now, the call raises nothing.
    isDeadAllow = true;
    TryTriggerDeadEvent();
}

} // namespace pellinor
