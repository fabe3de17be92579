#pragma once

#include "game/combat/characters/character_animation_controller.h"

namespace pellinor {

/// The animator-driven camera of a boss fight. It sits on the main camera and, given a boss's camera controller,
/// plays the camera move of each animation that the boss plays.
class GIBossCameraAnimator : public GIBaseCharacterStateAnimator {
public:
    static constexpr int IDLE_ANIM_ID = HashName("Idle");
    static constexpr int ANIM_GET_HIT_ID = HashName("GetHit");
    static constexpr int DEATH_ANIM_ID = HashName("Death");
    static constexpr int MOVING_ANIM_ID = HashName("Moving");
    static constexpr int BARRIER_SKILL_ANIM_TRIGGER = HashName("BarrierSkill");
    static constexpr int STUN_ANIM_ID = HashName("isStun");

    bool IsPlayingIdleAnimation() const override { return IsAnimationPlaying(IDLE_ANIM_ID); }
    void TriggerGetHit() override { SetTrigger(ANIM_GET_HIT_ID); }
    void TriggerDeath() override { SetBool(DEATH_ANIM_ID, true); }
    void SetMoving(bool value) override { SetBool(MOVING_ANIM_ID, value); }
    void TriggerBarrierCastingAnim() override { SetTrigger(BARRIER_SKILL_ANIM_TRIGGER); }
    void TriggerStartStun() override { SetBool(STUN_ANIM_ID, true); }
    void TriggerFinishStun() override { SetBool(STUN_ANIM_ID, false); }
};

} // namespace pellinor
