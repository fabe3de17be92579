/*
 * Declares the bookkeeping for one character's active status effects. A main map holds the stacks
 * of each effect id, and three further maps index crowd control, combat utility and elemental
 * barriers by kind. State queries such as IsStunned or HasCheatDeath read one of those maps alone,
 * so an effect counts for a query only while its kind's map has an entry. Adds asked for while the
 * effects tick are held back as callbacks and carried out afterwards.
 */
#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/status_effect_enums.h"

#include <variant>

namespace pellinor {

// Declarations are enough because these types appear here only inside Shared, Ref, pointers and
// references. A source file that calls into them has to include their headers itself.
class BaseCharacterController;
class BaseStatusEffect;
class CombatUtilityEffect;
class CombatUtilityEffectHandler;
class GameDataManager;
class CrowdControlEffect;
class ElementalBarrierEffect;
class StatEffect;
struct BaseStatusEffectParam;
struct CombatUtilityEffectParam;
struct CrowdControlEffectParam;
struct StatusEffectData;

using StatusEffectList = std::vector<Shared<BaseStatusEffect>>;
/// Narrows a removal to one element, stat, crowd control or utility.
using StatusEffectSubtype =
    std::variant<std::monostate, ElementTypeEnum, BonusStatTypeEnum, CrowdControlTypeEnum, CombatUtilityEffectTypeEnum>;

/// An effect that was added, or that missed.
struct StatusEffectReceiveInfo {
    std::string EffectID;
    std::string VFXPath;
    Shared<BaseStatusEffect> StatusEffect;
    Ref<Transform> EffectTargetTransform;
    /// After the add.
    int StackCount = 0;
    // Both flags start false, so a record nobody has filled in reads as not added and not immune.
    bool IsAddSuccess = false;
    bool IsImmune = false;
};

/// The active status effects of one character: it adds, stacks, ticks and removes them.
class CharacterStatusEffectHandler : public Object {
public:
    /// Not raised for a refresh.
    Event<const StatusEffectReceiveInfo&> EventStatusEffectAdded;
    /// Raised before the effect is disposed.
    Event<Shared<BaseStatusEffect>> EventStatusEffectRemoved;
    Event<Shared<ElementalBarrierEffect>> EventElementBarrierAdded;
    Event<Shared<ElementalBarrierEffect>> EventElementBarrierBroken;
    Event<> EventStatusEffectChanged;

    // The list goes into a set, which drops duplicates and makes IsImmune a plain lookup. Without
    // an argument the character is immune to no crowd control.
    explicit CharacterStatusEffectHandler(const std::vector<CrowdControlTypeEnum>& immuneTypes = {})
        : immuneCCTypes(immuneTypes) {}

    void Init(BaseCharacterController* character);
    void UpdateLogic(float deltaTime);
    void Reset() { RemoveAllActiveStatusEffect(); }
    void Dispose();

    bool TryAddStatusEffect(Shared<BaseStatusEffectParam> statusEffectParam, bool isHit = true, bool isImmune = false);
    /// One stack. While the effects are ticking, the add is queued and answers true.
    bool TryAddStatusEffect(Shared<BaseStatusEffectParam> statusEffectParam, Shared<StatusEffectData> statusEffectData,
                            bool isPostUpdateActiveEffectAction);
    /// Without game data; nothing in the game calls it.
    void DebugAddStatusEffect(Shared<BaseStatusEffectParam> statusEffectParam, bool isStackable,
                              bool isIndividualDuration);
    /// Empty for a kind of parameter that has no effect.
    Shared<BaseStatusEffect> GetStatusEffect(const Shared<BaseStatusEffectParam>& statusEffectParam);
    bool TryRemoveStatusEffect(Shared<BaseStatusEffect> statusEffect, bool isPostUpdateActiveEffectAction = false);
    void AddExpiredStatusEffect(Shared<BaseStatusEffect> statusEffect);
    void RemoveExpiredStatusEffect();
    void RemoveAllActiveStatusEffect();
    void RemoveStatusEffect(const std::string& statusEffectID);
    void RemoveStatusEffect(Shared<BaseStatusEffect> statusEffect);
    /// A negative amount means no limit, here and for the stacks.
    StatusEffectList RemoveStatusEffect(int removeAmount, bool isRandom, StatusEffectGroupEnum statusEffectGroup,
                                        StatusEffectTypeEnum statusEffectType = {},
                                        StatusEffectSubtype statusEffectSubtype = {});
    StatusEffectList RemoveStatusEffectStack(const std::string& statusEffectId, int removeAmount);
    bool SetStatusEffectDuration(const std::string& statusEffectId, float duration);

    // The presence of an entry is the whole test for these states. Neither remaining time nor
    // stacks are looked at, so a stun lasts until its entry leaves activeCrowdControl.
    bool IsStunned() const { return Has(CrowdControlTypeEnum::Stun); }
    bool IsActionable() const { return !IsStunned(); }
    // Root blocks movement only: a rooted character that is not stunned is still actionable, while
    // a stunned one can neither act nor move.
    bool IsMoveable() const { return !IsStunned() && !IsRooted(); }
    bool IsTaunt() const { return Has(CrowdControlTypeEnum::Taunt); }
    bool IsBlind() const { return Has(CrowdControlTypeEnum::Blind); }
    bool IsMute() const { return Has(CrowdControlTypeEnum::Mute); }
    bool IsRooted() const { return Has(CrowdControlTypeEnum::Root); }
    bool IsFrostBited() const { return Has(CrowdControlTypeEnum::FrostBite); }
    // Asks the set given at construction, not the active effects, so it says nothing about whether
    // that crowd control is running now.
    bool IsImmune(CrowdControlTypeEnum ccType) const { return immuneCCTypes.contains(ccType); }
    bool IsExposed() const;
    // Looks at the keys of the map, not at the lists under them. The last barrier of an element
    // must therefore take its key along when it goes, or this stays true.
    bool HasElementalBarrier() const { return !activeElementalBarrier.empty(); }
    bool HasActiveStatusEffect() const { return !activeStatusEffectContainer.empty(); }
    bool HasActiveNegativeStatusEffect() const;
    // True as soon as a handler is registered for the type. Whether that handler still holds an
    // effect is a separate question, which the helper asks through HasEffect.
    bool HasCheatDeath() const { return activeCombatUtilityHandlers.contains(CombatUtilityEffectTypeEnum::CheatDeath); }
    bool HasDoActionAfterTakeDirectDamageIncludeMiss() const {
        return activeCombatUtilityHandlers.contains(
            CombatUtilityEffectTypeEnum::DoActionAfterTakeDirectDamageIncludeMiss);
    }
    // An id that is not active answers 0, so callers need no check beforehand. Each stack is an
    // entry of its own in the list: three entries under one id give 3.
    int GetActiveStatusEffectStack(std::string_view effectID) const {
        const StatusEffectList* const stacks = activeStatusEffectContainer.TryGet(effectID);
        return stacks ? Count(*stacks) : 0;
    }
    // Empty when no crowd control of that type is active, so the result has to be tested before
    // use.
    [[nodiscard]] Shared<CrowdControlEffect> TryGetCrowdControlEffect(CrowdControlTypeEnum type) const {
        return activeCrowdControl.GetOr(type);
    }
    /// An empty `effectType` accepts both polarities.
    [[nodiscard]] std::vector<Shared<StatEffect>> TryGetStatEffects(BonusStatTypeEnum statType,
                                                                    StatusEffectTypeEnum effectType = {}) const;
    static Shared<BaseStatusEffect> GetLeastRemainingDurationEffect(const StatusEffectList& effects);
    /// That many ids, drawn at random, with their stacks.
    Map<std::string, StatusEffectList> GetRandomActiveStatusEffectContainer(int randomAmount) const;
    // Being static, it judges from its arguments alone and can be asked about an effect that no
    // handler holds.
    static bool VerifyIsStatusEffectRemovable(StatusEffectGroupEnum statusEffectGroup,
                                              const Shared<BaseStatusEffect>& statusEffect,
                                              StatusEffectTypeEnum statusEffectType,
                                              const StatusEffectSubtype& statusEffectSubtype);

    /// The stacks of each id, oldest first.
    const Map<std::string, StatusEffectList>& ActiveStatusEffectContainer() const {
        // This is the live map, not a copy. A caller that adds or removes effects while looping
        // over it changes the map under its own loop, so it should collect the ids first.
        return activeStatusEffectContainer;
    }
    const Map<CrowdControlTypeEnum, Shared<CrowdControlEffect>>& ActiveCrowdControl() const {
        return activeCrowdControl;
    }
    const Map<CombatUtilityEffectTypeEnum, Shared<CombatUtilityEffectHandler>>& ActiveCombatUtilityHandlers() const {
        return activeCombatUtilityHandlers;
    }
    // Holds a list for each element, so several barriers against the same element can stand side
    // by side, unlike crowd control with its single effect for each type.
    const Map<ElementTypeEnum, std::vector<Shared<ElementalBarrierEffect>>>& ActiveElementalBarrier() const {
        return activeElementalBarrier;
    }

private:
    bool Has(CrowdControlTypeEnum type) const {
        // The test for an empty map only saves the lookup in the common case; the answer would be
        // the same without it.
        return !activeCrowdControl.empty() && activeCrowdControl.contains(type);
    }
    // One test for each group that removals by kind can take; each is false for a missing effect.
    static bool VerifyIsDamageOverTimeEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                                      const StatusEffectSubtype& statusEffectSubtype);
    // Only this test and the one for final stats receive the effect type. The tests for the other
    // groups cannot tell positive from negative by a parameter.
    static bool VerifyIsStatEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                            StatusEffectTypeEnum statusEffectType,
                                            const StatusEffectSubtype& statusEffectSubtype);
    static bool VerifyIsFinalStatEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                                 StatusEffectTypeEnum statusEffectType,
                                                 const StatusEffectSubtype& statusEffectSubtype);
    static bool VerifyIsCrowdControlEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                                    const StatusEffectSubtype& statusEffectSubtype);
    static bool VerifyIsElementBarrierEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                                      const StatusEffectSubtype& statusEffectSubtype);
    static bool VerifyIsCombatUtilityEffectRemovable(const Shared<BaseStatusEffect>& statusEffect,
                                                     const StatusEffectSubtype& statusEffectSubtype);
    Shared<BaseStatusEffect> GetCombatUtilityEffect(const CombatUtilityEffectParam& param);
    void AddCrowdControlEffect(const CrowdControlEffectParam& param, const Shared<CrowdControlEffect>& createdEffect);
    void AddCombatUtilityEffect(const Shared<CombatUtilityEffect>& effect);
    void RegisterElementalBarrier(const Shared<ElementalBarrierEffect>& barrier);
    void UpdateActiveEffect(float deltaTime);
    void PostUpdateActiveEffect();
    void LogError(std::string_view message) const;

    Set<CrowdControlTypeEnum> immuneCCTypes;
    // The length of a list is the stack count of its id.
    Map<std::string, StatusEffectList> activeStatusEffectContainer;
    Map<CrowdControlTypeEnum, Shared<CrowdControlEffect>> activeCrowdControl;
    // One handler stands for all effects of a utility type, which lets callers read a combined
    // total instead of walking the single effects.
    Map<CombatUtilityEffectTypeEnum, Shared<CombatUtilityEffectHandler>> activeCombatUtilityHandlers;
    Map<ElementTypeEnum, std::vector<Shared<ElementalBarrierEffect>>> activeElementalBarrier;
    Ref<BaseCharacterController> characterController;
    Ref<GameDataManager> gameDataManager;
    StatusEffectList expiredStatusEffectList;
    // While this is true, changing the containers could invalidate the loop that is ticking them,
    // which is why adds wait in postUpdateActiveEffectActions.
    bool isActiveStatusEffectUpdating = false;
    /// Adds and removals asked for while the effects were ticking, in the order asked.
    std::vector<Callback<>> postUpdateActiveEffectActions;
};

} // namespace pellinor
