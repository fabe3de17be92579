/*
 * Chooses an enemy's priority action and holds the matching combat state while it plays.
 * TryTriggerPriorityAction tries the candidates in turn and stops at the first that triggers. Each
 * hands PlayAction a test of whether it is still playing, and a routine waits on that test before
 * setting the attack state back to ready.
 */
#include "game/combat/characters/enemy_combat_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/skills/enemy_barrier_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(EnemyCombatController);

void EnemyCombatController::Init(BaseCharacterController* owner, GameplayController* battle, int basicAttackLevel,
                                 std::optional<bool> isOverrideAutoCombatEnabledStatus) {
    // Init may run again on the same component, so the earlier behaviour is disposed before it is
    // replaced.
    if (autoSkillBehavior)
        autoSkillBehavior->Dispose();
    Owned<EnemyCharacterAutoSkillBehavior> behavior = MakeOwned<EnemyCharacterAutoSkillBehavior>();
    behavior->Init(owner);
    autoSkillBehavior = std::move(behavior);
    BaseCharacterCombatController::Init(owner, battle, basicAttackLevel, isOverrideAutoCombatEnabledStatus);
    // An owner of another type gives null, and TryTriggerPriorityAction then returns false. For a
    // plain enemy only the cut-scene pointer is null.
    myCharacter = dynamic_cast<EnemyCharacterController*>(owner);
    myCharacterWithCutsceneSkill = dynamic_cast<EnemyWithCutsceneCharacterController*>(owner);
}

void EnemyCombatController::Dispose() {
    actionRoutines.clear();
    playingPhaseSkillController = nullptr;
    myCharacter = nullptr;
    myCharacterWithCutsceneSkill = nullptr;
    BaseCharacterCombatController::Dispose();
}

bool EnemyCombatController::TryTriggerPriorityAction() {
    if (!myCharacter)
        return false;
    // While the battle stands paused, as for a lesson's lines, a full gauge or a ready skill waits for the resume.
    if (const Ref<TimeController>& time = SharedContext::Get(timeController);
        time && time->CurrentGameSpeedEnum() == GameSpeedEnum::Paused)
        return false;
    // Gates only the two cut-scene skills; gauge and barrier can trigger outside the combat state.
    const bool isCombatState = gameplayController && gameplayController->IsCombatState();
    if (TryTriggerHyperGaugeAction())
        return true;
    if (isCombatState && myCharacterWithCutsceneSkill &&
        TryTriggerCutsceneSkill(myCharacterWithCutsceneSkill->UltimateSkillController(),
                                CharacterSkillTypeEnum::Ultimate, CombatState::UltimateSkill))
        return true;
    if (TryTriggerBarrierSkill())
        return true;
    return isCombatState && myCharacterWithCutsceneSkill &&
           TryTriggerCutsceneSkill(myCharacterWithCutsceneSkill->CombatWithCutsceneSkillController(),
                                   CharacterSkillTypeEnum::CombatWithCutscene, CombatState::CombatSkillWithCutscene);
}

bool EnemyCombatController::TryTriggerHyperGaugeAction() {
    const Owned<EnemyHyperGaugeController>& gauge = myCharacter->HyperGaugeController();
    // ConsumeGauge comes last because it acts: it must not run unless the gauge is waiting to be
    // consumed.
    if (!gauge || !gauge->IsWaitingToConsumeGauge() || !gauge->ConsumeGauge())
        return false;
    // The routine can outlast this call, so it captures a Ref by value; one that has become empty
    // ends the wait.
    const Ref<EnemyHyperGaugeController> playing = gauge.Get();
    PlayAction(CombatState::HyperGaugeAction, [playing] { return playing && playing->IsPlayingAction(); });
    return true;
}

bool EnemyCombatController::TryTriggerBarrierSkill() {
    const Owned<EnemyBarrierSkillController>& barrier = myCharacter->BarrierSkillController();
    if (!barrier || !barrier->IsReadyToUse() || !myCharacter->IsSkillable(CharacterSkillTypeEnum::Barrier) ||
        !barrier->TriggerSkill())
        return false;
    const Ref<EnemyBarrierSkillController> playing = barrier.Get();
    PlayAction(CombatState::BarrierSkill, [playing] { return playing && playing->IsPlaying(); });
    return true;
}

// Serves both cut-scene skill types, which share these method names. The trigger comes last, so a
// skill that is not ready or not permitted never starts its cut-scene.
template <class Skill>
bool EnemyCombatController::TryTriggerCutsceneSkill(const Owned<Skill>& skill, CharacterSkillTypeEnum skillType,
                                                    CombatState state) {
    if (!skill || !skill->IsReadyToUse() || !myCharacter->IsSkillable(skillType) || !skill->TriggerCutscene())
        return false;
    const Ref<Skill> playing = skill.Get();
    PlayAction(state, [playing] { return playing && playing->IsPlaying(); });
    return true;
}

void EnemyCombatController::PlayAction(CombatState state, std::function<bool()> isPlaying) {
    // Set before the routine starts, so an action that is already over can still return the state
    // to ready. Restart reuses the slot kept for this state.
    attackState = state;
    actionRoutines[state].Restart(WaitForActionRoutine(std::move(isPlaying)));
}

// Takes the test by value, so the coroutine keeps its own copy while suspended.
Routine EnemyCombatController::WaitForActionRoutine(std::function<bool()> isPlaying) {
    co_await WaitWhile(isPlaying);
    SetAttackStateToReady();
}

} // namespace pellinor
