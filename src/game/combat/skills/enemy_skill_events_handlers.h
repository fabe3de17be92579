#pragma once

#include "engine/animation/animation_event.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class EnemyCharacterController;
class EnemyCombatController;
class EnemyPhaseSkillController;

/// Beside an enemy's animator: runs the barrier action when the casting animation reaches it.
class EnemyBarrierSkillEventsHandler : public Component, public IAnimationEventReceiver {
public:
    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;
    void DoBarrierSkill();

private:
    Ref<EnemyCharacterController> characterController;
};

/// Beside an enemy's animator: passes the action events of a phase animation to the playing phase skill.
class EnemyPhaseSkillEventsHandler : public Component, public IAnimationEventReceiver {
public:
    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override;
    void DoPhaseSkillAction(const std::string& input);
    void DoPhaseSkillActionByIndex(int index);

private:
    Ref<EnemyPhaseSkillController> TryGetPlayingSkill() const;

    Ref<EnemyCombatController> characterCombatController;
};

} // namespace pellinor
