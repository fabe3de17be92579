#pragma once

#include "game/combat/characters/base_character_combat_controller.h"
#include "game/foundation/shared_context.h"

#include <functional>

namespace pellinor {

class EnemyCharacterController;
class EnemyPhaseSkillController;
class EnemyWithCutsceneCharacterController;
class TimeController;

/// The combat loop of an enemy, which prefers its hyper gauge, ultimate, barrier and cut-scene skill, in that order.
class EnemyCombatController : public BaseCharacterCombatController {
public:
    void Init(BaseCharacterController* owner, GameplayController* battle, int basicAttackLevel,
              std::optional<bool> isOverrideAutoCombatEnabledStatus) override;
    void Dispose() override;

    /// The skill through which the animation's events run their actions.
    const Ref<EnemyPhaseSkillController>& PlayingPhaseSkillController() const { return playingPhaseSkillController; }
    void SetPlayingPhaseSkillController(Ref<EnemyPhaseSkillController> skill) {
        playingPhaseSkillController = std::move(skill);
    }

private:
    bool TryTriggerPriorityAction() override;
    bool TryTriggerHyperGaugeAction();
    bool TryTriggerBarrierSkill();
    template <class Skill>
    bool TryTriggerCutsceneSkill(const Owned<Skill>& skill, CharacterSkillTypeEnum skillType, CombatState state);
    /// Holds that state for as long as the action plays.
    void PlayAction(CombatState state, std::function<bool()> isPlaying);
    Routine WaitForActionRoutine(std::function<bool()> isPlaying);

    Ref<EnemyCharacterController> myCharacter;
    Ref<EnemyWithCutsceneCharacterController> myCharacterWithCutsceneSkill;
    Ref<EnemyPhaseSkillController> playingPhaseSkillController;
    Map<CombatState, RoutineSlot> actionRoutines;
    /// Asked at every priority check, while the battle's clock is nearly always the same.
    SharedContext::Kept<TimeController> timeController;
};

} // namespace pellinor
