/*
 * Pairs each kind of combat utility effect with a handler that gathers all effects of that kind on
 * a character. An effect holds the parsed settings, and the handler offers combat code the
 * combined result, such as a total, a lookup or the current guard. Handlers are driven through the
 * untyped CombatUtilityEffectHandler interface; the template beneath it checks the effect's type
 * and passes it to AddTypedEffect or RemoveTypedEffect, which the kinds override for their own
 * bookkeeping. Init has to run before the first effect is added.
 */
#pragma once

#include "game/combat/characters/status/base_status_effect.h"
#include "game/data/character/bonus_stat_info.h"

namespace pellinor {

class CharacterStatsController;
struct SkillActionValue;

/// A status effect that changes a rule of combat instead of a stat.
class CombatUtilityEffect : public BaseStatusEffect {
public:
    // Takes the kind and the value from the parameters; derived constructors read their own
    // argument afterwards.
    CombatUtilityEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                        const CombatUtilityEffectParam& param);
    void Dispose() override;

    CombatUtilityEffectTypeEnum CombatUtilityEffectType() const { return combatUtilityEffectType; }
    float Value() const { return value; }
    Guid StatusEffectUserUId() const { return statusEffectUserUId; }

protected:
    /// The kind-specific argument as text; logs `emptyMessage` when there is none.
    std::string ReadParam(const CombatUtilityEffectParam& param, std::string_view emptyMessage) const;

private:
    CombatUtilityEffectTypeEnum combatUtilityEffectType;
    // The unit depends on the kind: percent for the final multipliers, damage transfer and heal
    // cap, a plain amount of healing for cheat death.
    float value = 0;
    Guid statusEffectUserUId;
};

/// Adds its value, in percent, to one final multiplier of its holder.
class AdjustFinalGameFormulaResultValueEffect : public CombatUtilityEffect {
public:
    using CombatUtilityEffect::CombatUtilityEffect;
};

// Changes a final multiplier by its value in percent, but just for actions of one range. An empty
// range means the argument could not be read.
class AdjustFinalGameFormulaResultValueWithActionRangeEffect : public CombatUtilityEffect {
public:
    AdjustFinalGameFormulaResultValueWithActionRangeEffect(BaseCharacterController* character,
                                                           CharacterStatusEffectHandler* handler,
                                                           const CombatUtilityEffectParam& param);
    ActionRangeTypeEnum ActionRangeType() const { return actionRangeType; }

private:
    ActionRangeTypeEnum actionRangeType;
};

// Changes a final multiplier by its value in percent for damage of one element. An empty element
// means the argument could not be read.
class AdjustFinalGameFormulaResultValueWithElementTypeEffect : public CombatUtilityEffect {
public:
    AdjustFinalGameFormulaResultValueWithElementTypeEffect(BaseCharacterController* character,
                                                           CharacterStatusEffectHandler* handler,
                                                           const CombatUtilityEffectParam& param);
    ElementTypeEnum ElementType() const { return elementType; }

private:
    ElementTypeEnum elementType;
};

// Raises or lowers a stat of its holder in dealings with targets under a certain status effect.
// The target is known by id, so it is matched as text and not checked for existence here.
class AdjustStatAgainstStatusEffectIdEffect : public CombatUtilityEffect, public IStatEffect {
public:
    AdjustStatAgainstStatusEffectIdEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                          const CombatUtilityEffectParam& param);
    const std::string& TargetStatusEffectId() const { return targetStatusEffectId; }
    BonusStatTypeEnum BonusStatType() const override { return bonusStatType; }

private:
    std::string targetStatusEffectId;
    BonusStatTypeEnum bonusStatType;
};

// Changes a stat while damage of one kind of skill is worked out.
class AdjustStatWhenDamageWithMultiplierTypeEffect : public CombatUtilityEffect, public IStatEffect {
public:
    AdjustStatWhenDamageWithMultiplierTypeEffect(BaseCharacterController* character,
                                                 CharacterStatusEffectHandler* handler,
                                                 const CombatUtilityEffectParam& param);
    /// Empty when its argument named no kind of skill.
    std::optional<MultiplierSkillTypeEnum> TargetMultiplierType() const { return targetMultiplierType; }
    BonusStatTypeEnum BonusStatType() const override { return bonusStatType; }

private:
    std::optional<MultiplierSkillTypeEnum> targetMultiplierType;
    BonusStatTypeEnum bonusStatType;
};

/// Heals its holder by its value when it expires, which is when the holder is about to die.
class CheatDeathEffect : public CombatUtilityEffect {
public:
    using CombatUtilityEffect::CombatUtilityEffect;
    // Hands the guard to the next cheat death before healing, and leaves the rest of the expiry to
    // the base class.
    void ExpireProcess() override;
};

// Passes part of the damage its holder takes to the character who applied it.
class DamageTransferEffect : public CombatUtilityEffect {
public:
    static constexpr float TO_PERCENTAGE_MULTIPLIER = 0.01f;
    static constexpr float MIN_DAMAGE = 0;

    DamageTransferEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                         const CombatUtilityEffectParam& param);
    // Drops the target as well as the share, after which TransferDamage returns the damage
    // unchanged.
    void Dispose() override;
    /// Answers what is left for the holder.
    float TransferDamage(float incomingDamage, BaseCharacterController* attacker) const;
    float DamageTransferPercentage() const { return damageTransferPercentage; }

private:
    // A fraction despite its name: a value of 30 is held as 0.3.
    float damageTransferPercentage = 0;
    Ref<BaseCharacterController> damageTransferTarget;
};

// Names an action to be carried out in addition, with its values already worked out for one level.
// It does not start the action itself; the handler offers the values by action id.
class DoExtraActionEffect : public CombatUtilityEffect {
public:
    DoExtraActionEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                        const CombatUtilityEffectParam& param);
    void Dispose() override;
    const std::string& ActionIdToDo() const { return actionIdToDo; }
    ActionClassEnum ActionClassToDo() const { return actionClassToDo; }
    // Null when the action's data or its values for the level were not found.
    const Shared<SkillActionValue>& GetSkillActionValue() const { return skillActionValue; }

private:
    std::string actionIdToDo;
    ActionClassEnum actionClassToDo;
    Shared<SkillActionValue> skillActionValue;
};

/// Damages its holder at an interval, but never to death.
class NonLethalDamageOverTimeEffect : public CombatUtilityEffect {
public:
    static constexpr float MIN_DAMAGE_VALUE = 0;
    // At this health or below, a tick is skipped altogether.
    static constexpr float MIN_HEALTH_AFTER_DAMAGE = 1;

    NonLethalDamageOverTimeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                  const CombatUtilityEffectParam& param);
    // Can deal several hits in one call when more than one interval has passed.
    void UpdateLogic(float deltaTime) override;
    void Dispose() override;

private:
    void DoDamage();

    // In the same unit of time as the `deltaTime` handed to UpdateLogic. Zero means that no tick
    // ever comes due.
    float triggerDamageInterval = 0;
    BonusStatTypeEnum damageStatType;
    Ref<CharacterStatsController> characterStatsController;
    // The holder's own copy of the id for crediting damage, as the one in the base class is
    // private.
    Guid statusEffectUserUId;
    // Time not yet paid out in ticks. The remainder is carried over, so uneven frames do not shift
    // the average rate.
    float timer = 0;
};

// Keeps its holder from being targeted by one type of skill for as long as its handler has it.
class UntargetableWithSkillTypeEffect : public CombatUtilityEffect {
public:
    UntargetableWithSkillTypeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                                    const CombatUtilityEffectParam& param);
    CharacterSkillTypeEnum TargetSkillType() const { return targetSkillType; }

private:
    CharacterSkillTypeEnum targetSkillType;
};

/// Healing cannot lift its holder above a share of its maximum HP.
class HealCapEffect : public CombatUtilityEffect {
public:
    using CombatUtilityEffect::CombatUtilityEffect;
};

/// Keeps the running totals of one kind of utility on one character. It references its effects and owns none.
class CombatUtilityEffectHandler : public Object {
public:
    // True only between Init and Dispose, and with at least one effect held.
    virtual bool HasEffect() const = 0;
    virtual void Init() = 0;
    virtual void Dispose() = 0;
    // False means that the effect was not taken in, because the handler is not ready, the type
    // does not fit or the kind's own rules refuse it.
    virtual bool AddEffect(const Shared<CombatUtilityEffect>& effect) = 0;
    virtual bool RemoveEffect(const Shared<CombatUtilityEffect>& effect) = 0;

    /// The handler that keeps that kind; empty for a type without one.
    static Shared<CombatUtilityEffectHandler> Create(CombatUtilityEffectTypeEnum type);

protected:
    void LogError(std::string_view message) const;
};

// Keeps the effects of one type in a list and does the checks common to all kinds. A kind that
// needs totals overrides the typed pair and calls the version here first, so that its sums change
// only together with the list.
template <class T>
class TypedCombatUtilityEffectHandler : public CombatUtilityEffectHandler {
public:
    bool HasEffect() const override { return isInitialised && !effectContainer.empty(); }
    // Starts with an empty list, and effects are refused until this has run.
    void Init() override {
        effectContainer.clear();
        isInitialised = true;
    }
    // Lets go of the references; the effects themselves are not disposed here.
    void Dispose() override {
        effectContainer.clear();
        isInitialised = false;
    }
    // Final, so a derived handler cannot skip the check for null, readiness and type. Its own
    // rules belong in AddTypedEffect, which can count on a valid effect.
    bool AddEffect(const Shared<CombatUtilityEffect>& effect) final {
        const Shared<T> typed = Typed(effect, "AddEffect", "add");
        return typed && AddTypedEffect(typed);
    }
    bool RemoveEffect(const Shared<CombatUtilityEffect>& effect) final {
        const Shared<T> typed = Typed(effect, "RemoveEffect", "remove");
        return typed && RemoveTypedEffect(typed);
    }
    const std::vector<Shared<T>>& EffectContainer() const { return effectContainer; }

protected:
    // Does not look for duplicates: an effect added twice is listed twice and needs two removals.
    virtual bool AddTypedEffect(const Shared<T>& effect) {
        effectContainer.push_back(effect);
        return true;
    }
    // Takes out one occurrence. An effect that is not listed is logged and answered with false,
    // which tells overrides to leave their sums alone.
    virtual bool RemoveTypedEffect(const Shared<T>& effect) {
        if (RemoveFirst(effectContainer, effect))
            return true;
        LogError(fmt::format("{}: Fail to remove effect {}", "RemoveEffect", effect->StatusEffectID()));
        return false;
    }

private:
    // Returns null after logging when the effect is missing, Init has not run or the effect is of
    // another type. `operation` and `verb` serve the message alone.
    Shared<T> Typed(const Shared<CombatUtilityEffect>& effect, std::string_view operation,
                    std::string_view verb) const {
        if (!effect || !isInitialised) {
            LogError(fmt::format("{}: Fail to {} effect because some component is null.", operation, verb));
            return nullptr;
        }
        Shared<T> typed = effect.As<T>();
        if (!typed)
            LogError(fmt::format("{}: Fail to {} effect because the given effect {} is not type {}", operation, verb,
                                 effect->StatusEffectID(), TypeName<T>()));
        return typed;
    }

    // In the order of adding, newest last. Cheat death relies on this to find the next guard, and
    // damage transfer to order equal shares.
    std::vector<Shared<T>> effectContainer;
    bool isInitialised = false;
};

// Sums the values of all its effects without any key. Positive and negative values offset each
// other.
class AdjustFinalGameFormulaResultValueEffectHandler
    : public TypedCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueEffect> {
public:
    static constexpr float PERCENT_TO_MULTIPLIER_RATIO = 0.01f;

    float TotalValue() const { return totalValue; }
    // The sum as a fraction: a total of 25 answers 0.25 and -10 answers -0.1.
    float TotalValueAsMultiplier() const { return totalValue * PERCENT_TO_MULTIPLIER_RATIO; }

private:
    bool AddTypedEffect(const Shared<AdjustFinalGameFormulaResultValueEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<AdjustFinalGameFormulaResultValueEffect>& effect) override;

    float totalValue = 0;
};

class AdjustFinalGameFormulaResultValueWithActionRangeEffectHandler
    : public TypedCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueWithActionRangeEffect> {
public:
    const Map<ActionRangeTypeEnum, float>& TotalMultiplierValueByActionRangeLookup() const { return lookup; }

private:
    bool AddTypedEffect(const Shared<AdjustFinalGameFormulaResultValueWithActionRangeEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<AdjustFinalGameFormulaResultValueWithActionRangeEffect>& effect) override;

    // Sums as fractions, already multiplied by 0.01. A range without effects has no entry, so
    // readers must treat a missing one as no change.
    Map<ActionRangeTypeEnum, float> lookup;
};

class AdjustFinalGameFormulaResultValueWithElementTypeEffectHandler
    : public TypedCombatUtilityEffectHandler<AdjustFinalGameFormulaResultValueWithElementTypeEffect> {
public:
    const Map<ElementTypeEnum, float>& TotalMultiplierValueByElementTypeLookup() const { return lookup; }

private:
    bool AddTypedEffect(const Shared<AdjustFinalGameFormulaResultValueWithElementTypeEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<AdjustFinalGameFormulaResultValueWithElementTypeEffect>& effect) override;

    // Sums as fractions by element; an element that no effect names has no entry.
    Map<ElementTypeEnum, float> lookup;
};

class AdjustStatAgainstStatusEffectIdEffectHandler
    : public TypedCombatUtilityEffectHandler<AdjustStatAgainstStatusEffectIdEffect> {
public:
    const Map<std::string, BonusStatInfo>& StatusEffectIdToBonusStatLookup() const { return lookup; }

private:
    bool AddTypedEffect(const Shared<AdjustStatAgainstStatusEffectIdEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<AdjustStatAgainstStatusEffectIdEffect>& effect) override;

    // Bonuses by target status effect id. Several effects aimed at the same id share one entry,
    // with their values merged per stat.
    Map<std::string, BonusStatInfo> lookup;
};

class AdjustStatWhenDamageWithMultiplierTypeEffectHandler
    : public TypedCombatUtilityEffectHandler<AdjustStatWhenDamageWithMultiplierTypeEffect> {
public:
    const Map<MultiplierSkillTypeEnum, BonusStatInfo>& MultiplierTypeToBonusStatLookup() const { return lookup; }

private:
    bool AddTypedEffect(const Shared<AdjustStatWhenDamageWithMultiplierTypeEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<AdjustStatWhenDamageWithMultiplierTypeEffect>& effect) override;

    // Bonuses by kind of skill. None does not occur as a key, since such effects are refused.
    Map<MultiplierSkillTypeEnum, BonusStatInfo> lookup;
};

/// Only the newest cheat death may trigger; the others wait their turn.
class CheatDeathEffectHandler : public TypedCombatUtilityEffectHandler<CheatDeathEffect> {
public:
    const Shared<CheatDeathEffect>& CurrentActiveCheatDeathEffect() const { return currentActiveCheatDeathEffect; }
    /// The newest effect not yet spent becomes the one that may trigger.
    void OnEffectSpent(const CheatDeathEffect& effect);

private:
    bool AddTypedEffect(const Shared<CheatDeathEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<CheatDeathEffect>& effect) override;

    // Null when no cheat death can trigger. Otherwise its about-to-die block is lifted, while
    // those added before it wait with theirs set.
    Shared<CheatDeathEffect> currentActiveCheatDeathEffect;
};

class DamageTransferEffectHandler : public TypedCombatUtilityEffectHandler<DamageTransferEffect> {
public:
    /// The largest share goes first, each taking from what the one before left. Answers what is left.
    float TransferDamage(float incomingDamage, BaseCharacterController* attacker) const;
};

// Offers the extra actions of its effects by action id, one effect per id.
class DoExtraActionEffectHandler : public TypedCombatUtilityEffectHandler<DoExtraActionEffect> {
public:
    using Predicate = std::function<bool(const DoExtraActionEffect&)>;

    /// All of them without a predicate.
    Map<std::string, Shared<SkillActionValue>> GetActionIdToActionValueLookup(const Predicate& predicate = {}) const;

private:
    bool AddTypedEffect(const Shared<DoExtraActionEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<DoExtraActionEffect>& effect) override;

    // Has to match the container: an entry is made when its effect is added and erased when that
    // same effect is removed.
    Map<std::string, Shared<SkillActionValue>> actionIdToActionValueLookup;
};

class HealCapEffectHandler : public TypedCombatUtilityEffectHandler<HealCapEffect> {
public:
    /// As fractions of the maximum HP.
    const Map<Shared<HealCapEffect>, float>& HealCapValueByEffectLookup() const { return lookup; }

private:
    bool AddTypedEffect(const Shared<HealCapEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<HealCapEffect>& effect) override;

    // One cap per effect, so that when one ends the others stay known. The reader decides how
    // several caps combine.
    Map<Shared<HealCapEffect>, float> lookup;
};

// Needs no bookkeeping of its own, because each effect counts its time and deals its damage in
// UpdateLogic.
class NonLethalDamageOverTimeEffectHandler : public TypedCombatUtilityEffectHandler<NonLethalDamageOverTimeEffect> {};

class UntargetableWithSkillTypeEffectHandler : public TypedCombatUtilityEffectHandler<UntargetableWithSkillTypeEffect> {
public:
    // False while at least one effect names this skill type.
    bool IsTargetable(CharacterSkillTypeEnum skillType) const;

private:
    bool AddTypedEffect(const Shared<UntargetableWithSkillTypeEffect>& effect) override;
    bool RemoveTypedEffect(const Shared<UntargetableWithSkillTypeEffect>& effect) override;

    // How many effects block each type. Entries are erased at zero, so a type that is present is a
    // blocked one.
    Map<CharacterSkillTypeEnum, int> untargetableCountLookup;
};

} // namespace pellinor
