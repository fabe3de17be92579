/*
 * Holds the state of the effects that can sit on a character: time left, expiry condition, source
 * and the values of each kind. The handler builds an effect from its param, lists it, calls
 * StartProcess, then UpdateLogic on its ticks, and Dispose after taking it off its lists.
 * SetDuration lets the handler refresh or level running effects without rebuilding them, and
 * Priority settles which of two crowd controls stays. Derived types mostly add data for readers to
 * look up, while the over-time effects also override UpdateLogic. AdjustFinalStatEffect stands
 * apart from this life cycle, with no duration and no handler.
 */
#pragma once

#include "game/combat/characters/status/status_effect_params.h"

namespace pellinor {

class CharacterStatusEffectHandler;
struct DamageTakenInfo;
struct StatusEffectData;

/// A status effect that changes a stat; the stats controller recalculates that stat when one comes or goes.
class IStatEffect {
public:
    virtual ~IStatEffect() = default;
    virtual BonusStatTypeEnum BonusStatType() const = 0;
};

/// One stack of one status effect on one character. It counts its time down and watches its expiry condition; the
/// character's handler owns it, removes it once it has marked itself expired, and disposes it.
class BaseStatusEffect : public Object {
public:
    BaseStatusEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                     const BaseStatusEffectParam& param, Callback<> onStartProcess = {},
                     Callback<> onExpireProcess = {});

    // The handler calls this last in a removal, after its lists are updated and its events raised.
    // It also calls it on a new effect that it built but could not list, when no older stack could
    // be removed to make room.
    virtual void Dispose();
    // Called by the handler once the effect is in its container, but before crowd control, utility
    // or barrier registration, so the callback must not count on those.
    virtual void StartProcess() { eventStartProcess(); }
    // Replaces the time left and leaves initialDuration alone. A refresh can therefore push the
    // time left above the initial one: with 5 initial and a refresh to 8, RemainingDuration gives
    // 8 and InitialDuration still 5.
    virtual void SetDuration(float value) { duration = value; }
    // Runs inside the handler's tick, where adding or removing effects on that same handler is
    // queued until the tick is over rather than done at once.
    virtual void UpdateLogic(float deltaTime);
    /// Not removable, and logged, without data.
    virtual bool IsRemovable() const;
    // The handler's removals do not call this, so taking an effect off by id, kind or stack skips
    // the callback.
    virtual void ExpireProcess() { eventExpireProcess(); }

    /// Marks it for its handler to remove.
    void SetToExpired();
    bool IsDurationRunOut() const { return duration <= 0; }
    void SetIsAboutToDeathBlocked(bool isBlocked) { isAboutToDeathBlocked = isBlocked; }
    int GetStatusEffectPriority() const { return Priority(); }

    StatusEffectTypeEnum EffectType() const { return effectType; }
    const std::string& StatusEffectID() const { return statusEffectID; }
    float InitialDuration() const { return initialDuration; }
    float RemainingDuration() const { return duration; }
    // The handler reads this to ignore a second removal, to skip the effect in a running tick and
    // to notice a crowd control that was thrown out while being added.
    bool IsDisposed() const { return isDisposed; }
    bool IsRemoving() const { return isRemoving; }
    const Ref<ISkillUser>& StatusEffectUser() const { return statusEffectUser; }
    StatusEffectExpireConditionEnum ExpireCondition() const { return expireCondition; }
    const Ref<BaseCharacterController>& UserCharacterController() const { return userCharacterController; }
    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }
    const Ref<CharacterStatusEffectHandler>& StatusEffectHandler() const { return statusEffectHandler; }
    const Shared<StatusEffectData>& EffectData() const { return statusEffectData; }
    /// 1 for an effect that cannot be removed, else 0.
    int Priority() const { return IsRemovable() ? 0 : 1; }
    bool IsAboutToDeathBlocked() const { return isAboutToDeathBlocked; }

protected:
    bool UpdateExpired(float deltaTime);
    bool IsShieldDepleted() const;
    bool IsHPPercentMoreThanOrEqual() const;
    void LogError(std::string_view message) const;

    Ref<BaseCharacterController> characterController;
    Ref<CharacterStatusEffectHandler> statusEffectHandler;
    Ref<ISkillUser> statusEffectUser;
    Ref<BaseCharacterController> userCharacterController;

private:
    void Subscribe();
    void OnCharacterAboutToDead(BaseCharacterController* character);
    void OnUserCharacterDied(BaseCharacterController* controller);
    void OnUserCharacterDamageTaken(BaseCharacterController* controller, const DamageTakenInfo& info);
    void OnUserSkillFinished(CharacterSkillTypeEnum skillType);

    StatusEffectTypeEnum effectType;
    std::string statusEffectID;
    float initialDuration = 0;
    bool isDisposed = false;
    bool isRemoving = false;
    StatusEffectExpireConditionEnum expireCondition;
    Callback<> eventStartProcess;
    Callback<> eventExpireProcess;
    Shared<StatusEffectData> statusEffectData;
    float duration = 0;
    bool isAboutToDeathBlocked = false;
    int userTakeDirectDamageCount = 0;
    Subscriptions subscriptions;
};

// Found by the handler's TryGetStatEffects, which casts to this class; a FinalStatEffect shares
// only the IStatEffect interface and is left out there.
class StatEffect : public BaseStatusEffect, public IStatEffect {
public:
    StatEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler, const StatEffectParam& param);
    BonusStatTypeEnum BonusStatType() const override { return bonusStatType; }
    float Value() const { return value; }
    // Only stores the number and raises no event, so a caller that needs the stat recalculated
    // must see to that itself.
    void SetValue(float newValue) { value = newValue; }

private:
    BonusStatTypeEnum bonusStatType;
    float value = 0;
};

/// Summed onto the stats after everything else; it should be flat.
class FinalStatEffect : public BaseStatusEffect, public IStatEffect {
public:
    FinalStatEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                    const FinalStatEffectParam& param);
    BonusStatTypeEnum BonusStatType() const override { return bonusStatType; }
    float Value() const { return value; }

private:
    BonusStatTypeEnum bonusStatType;
    float value = 0;
};

// The handler keeps one per CrowdControlType, whatever the ids; a second of that type either
// replaces the first or only lengthens it.
class CrowdControlEffect : public BaseStatusEffect {
public:
    CrowdControlEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                       const CrowdControlEffectParam& param)
        : BaseStatusEffect(character, handler, param), crowdControlType(param.CrowdControlType) {}
    CrowdControlTypeEnum CrowdControlType() const { return crowdControlType; }
    const Ref<ISkillUser>& CrowdControlUser() const { return statusEffectUser; }

private:
    CrowdControlTypeEnum crowdControlType;
};

/// Deals its damage once a full interval has passed, as often as the frame allows; the remainder carries over.
class DamageOverTimeEffect : public BaseStatusEffect {
public:
    DamageOverTimeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                         const DamageOverTimeEffectParam& param);
    void UpdateLogic(float deltaTime) override;

    float Value() const { return value; }
    float TriggerDamageInterval() const { return triggerDamageInterval; }
    ElementTypeEnum CharacterElement() const { return characterElement; }

private:
    void CheckTriggerDamage(float deltaTime);
    void DoDamage();
    bool CheckCritical() const;

    float value = 0;
    float triggerDamageInterval = 0;
    float finalCriticalRate = 0;
    float finalCriticalDamage = 1;
    bool isResist = false;
    bool isWeak = false;
    ElementTypeEnum characterElement;
    Guid statusEffectUserUId;
    float timer = 0;
    ActionRangeTypeEnum actionRange;
};

class HealOverTimeEffect : public BaseStatusEffect {
public:
    HealOverTimeEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                       const HealOverTimeEffectParam& param);
    void UpdateLogic(float deltaTime) override;
    float Value() const { return value; }

private:
    void CheckTriggerHeal(float deltaTime);
    void DoHeal();

    float value = 0;
    float triggerHealInterval = 0;
    Guid statusEffectUserUId;
    float timer = 0;
};

// The handler allows one barrier at a time over all elements, so a new one drives out the old even
// when their ElementType differs.
class ElementalBarrierEffect : public BaseStatusEffect {
public:
    static constexpr float MinElementalPenalty = 0;
    static constexpr float MinElementalPenaltyMultiplier = 0;
    static constexpr float MaxElementalPenaltyMultiplier = 1;

    ElementalBarrierEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                           const ElementalBarrierEffectParam& param)
        : BaseStatusEffect(character, handler, param), elementType(param.ElementType) {}
    ElementTypeEnum ElementType() const { return elementType; }

private:
    ElementTypeEnum elementType;
};

/// A marker whose presence and stacks skills read.
class TokenEffect : public BaseStatusEffect {
public:
    // Adds no state to the base: what sets a token apart is its id and the number of its stacks in
    // the handler's container.
    TokenEffect(BaseCharacterController* character, CharacterStatusEffectHandler* handler,
                const TokenEffectParam& param)
        : BaseStatusEffect(character, handler, param) {}
};

/// A change of one final stat, kept by the stats controller by its id.
class AdjustFinalStatEffect {
public:
    // Takes no duration and no handler, so nothing here ends it by time; its owner must call
    // StartProcess and Dispose.
    AdjustFinalStatEffect(std::string finalStatusEffectID, const AdjustFinalStatParam& param,
                          BaseCharacterController* character, ISkillUser* finalStatEffectUser,
                          Callback<> onStartProcess = {});
    void StartProcess() { eventStartProcess(); }
    void Dispose();

    const std::string& FinalStatEffectID() const { return finalStatEffectID; }
    BonusStatTypeEnum BonusStatType() const { return bonusStatType; }
    float Value() const { return value; }

private:
    std::string finalStatEffectID;
    BonusStatTypeEnum bonusStatType;
    float value = 0;
    Callback<> eventStartProcess;
    Ref<BaseCharacterController> characterController;
    Ref<ISkillUser> finalStatEffectUser;
};

} // namespace pellinor
