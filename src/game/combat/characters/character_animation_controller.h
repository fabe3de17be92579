#pragma once

#include "game/foundation/animation/gi_base_animator.h"

namespace pellinor {

/// Animator parameters by name, for settings of templates.
STRING_ENUM(AnimationParamEnum, (Empty), (Moving), (GetHit), (Death), (CrossSkill), (FlashSkill));

/// An animator with a fighter's states: a character's own, or the camera that follows a boss through them.
class GIBaseCharacterStateAnimator : public GIBaseLayerAnimator {
public:
    static constexpr int BASIC_ATTACK_SPEED_MULTIPLIER_ID = HashName("NormalAttackSpeedMultiplier");

    using GIBaseLayerAnimator::Init;
    virtual void Init(bool isSummon);
    void Dispose() override;

    virtual bool IsPlayingIdleAnimation() const = 0;
    virtual void TriggerGetHit() = 0;
    virtual void TriggerDeath() = 0;
    virtual void SetMoving(bool value) = 0;
    virtual void TriggerBarrierCastingAnim() = 0;
    virtual void TriggerStartStun() = 0;
    virtual void TriggerFinishStun() = 0;
    virtual void PlayBasicAttack(int animStateHash, float attackSpeedMultiplier, float transitionDuration);
    virtual void CancelBasicAttack() { basicAttackRoutine.Stop(); }
    /// At once, without a blend.
    virtual void PlayCombatSkillAnim(int stateNameHash) { PlayAnimationByState(stateNameHash); }

    void SetupAnimatorLayerByCharacterId(const std::string& characterId);
    bool IsSummoned() const { return isSummoned; }
    bool IsPlayingBasicAttackAnimation() const { return basicAttackRoutine.IsRunning(); }

protected:
    /// These two ignore a missing animator.
    void SetBool(int parameter, bool value);
    void SetTrigger(int trigger) { SetBool(trigger, true); }

private:
    Routine BasicAttackRoutine(int animStateHash, float transitionDuration);

    RoutineSlot basicAttackRoutine;
    bool isSummoned = false;
};

/// Plays a battle character's states, and tells when they start and when its death is over.
class CharacterAnimationController : public GIBaseCharacterStateAnimator {
public:
    static constexpr int IDLE_ANIM_ID = HashName("Idle");
    static constexpr int ANIM_GET_HIT_ID = HashName("GetHit");
    static constexpr int DEATH_ANIM_ID = HashName("Death");
    static constexpr int MOVING_ANIM_ID = HashName("Moving");
    static constexpr int BARRIER_SKILL_ANIM_TRIGGER = HashName("BarrierSkill");
    static constexpr int STUN_ANIM_ID = HashName("isStun");

    /// The state, the speed multiplier and the seconds of the blend.
    Event<int, float, float> EventBasicAttackAnimStarted;
    Event<int> EventCombatSkillAnimStarted;
    Event<> EventBarrierSkillAnimStarted;
    Event<> EventGetHitAnimStarted;
    Event<> EventDeathAnimStarted;
    Event<> EventStunAnimStarted;

    void Dispose() override;

    bool IsPlayingIdleAnimation() const override { return IsAnimationPlaying(IDLE_ANIM_ID); }
    void TriggerGetHit() override;
    void TriggerDeath() override;
    void SetMoving(bool value) override;
    void TriggerBarrierCastingAnim() override;
    void TriggerStartStun() override;
    void TriggerFinishStun() override { SetBool(STUN_ANIM_ID, false); }
    void PlayBasicAttack(int animStateHash, float attackSpeedMultiplier, float transitionDuration) override;
    void PlayCombatSkillAnim(int stateNameHash) override;
    void ForceStopMoving();

    bool IsMoving() const { return isMoving; }
    bool HasBarrierCasting() const { return animator && animator->HasParameter(BARRIER_SKILL_ANIM_TRIGGER); }
    bool IsPlayingBarrierSkillAnim() const { return IsAnimationPlaying(BARRIER_SKILL_ANIM_TRIGGER); }
    bool IsPlayingDeathAnim() const { return IsAnimationPlaying(DEATH_ANIM_ID); }
    bool IsDeathAnimFinished() const {
        return !animator || (IsPlayingDeathAnim() && GetCurrentStateNormalizedTime() > 1);
    }
    /// Replaces a wait that is running.
    void StartWaitForDeathAnimFinishedRoutine(Callback<> callback);
    Routine WaitForDeathAnimFinishedRoutine(Callback<> callback = {});

    /// These three lend the animator to a cut-scene and take it back.
    void CacheRuntimeAnimationController();
    void RemoveRuntimeAnimatorController();
    void SetRuntimeAnimatorController();

private:
    RoutineSlot deathRoutine;
    Shared<AnimatorController> cachedRuntimeAnimatorController;
    bool isMoving = false;
};

} // namespace pellinor
