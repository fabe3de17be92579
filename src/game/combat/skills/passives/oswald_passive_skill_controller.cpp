/*
 * Follows Oswald's last combat shot with a series of extra hits on randomly drawn opponents. The
 * pre-action event starts one routine per shot, which settles the number of hits, their value,
 * targets and positions up front, then awaits a second routine for each hit in turn. That second
 * routine waits out the interval, repeats the combat action, stuns if the combat skill is Ex and
 * plays the hit effect. Shots may overlap, so each run has its own slot, and Dispose stops them
 * all.
 */
#include "game/combat/skills/passives/oswald_passive_skill_controller.h"

#include "engine/core/random.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/skill_targets_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(OswaldPassiveSkillContainer);

void OswaldPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController && characterController->GetCombatSkillEventsHandler())
        characterController->GetCombatSkillEventsHandler()->EventPreDoCombatSkillAction.Add(
            this, &OswaldPassiveSkillController::OnPreDoCombatSkill);
}

void OswaldPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->GetCombatSkillEventsHandler())
        characterController->GetCombatSkillEventsHandler()->EventPreDoCombatSkillAction.Remove(this);
}

float OswaldPassiveSkillController::GameTime() const {
    return gameplayController ? gameplayController->GetGameTime() : 0;
}

void OswaldPassiveSkillController::OnPreDoCombatSkill(PreDoCombatActionModel model) {
    if (model.ActionId != OSWALD_COMBAT_LAST_DAMAGE_ACTION_ID)
        return;
    // Finished slots are swept out when the next shot comes, not by the routines themselves, so no
    // routine destroys the slot it is running in.
    std::erase_if(additionalHitRoutines, [](const RoutineSlot& slot) { return !slot.IsRunning(); });
    additionalHitRoutines.emplace_back();
    additionalHitRoutines.back().Restart(DoAdditionalHitRoutine(std::move(model)));
}

// The model is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine OswaldPassiveSkillController::DoAdditionalHitRoutine(PreDoCombatActionModel model) {
    if (!characterController || !model.ActionValue)
        co_return;
    // The passive's own quality sets the base count: 3 hits, or 4 at Ex, and one more while the
    // buff is on, so 5 at most. The stun depends on the combat skill's quality instead.
    int hits = IsExSkill() ? DEFAULT_HIT_EX : DEFAULT_HIT;
    if (characterController->StatusEffectHandler() &&
        characterController->StatusEffectHandler()->GetActiveStatusEffectStack(OSWALD_BUFF_ID) > 0)
        hits += ADDITIONAL_HIT_IF_HAS_BUFF;
    // Each extra hit deals the combat action's base value, scaled by the passive's own value.
    const auto hitValue =
        MakeShared<SkillActionValue>(model.ActionValue->BaseActionValue, model.ActionValue->ActionValueStatType,
                                     model.ActionValue->SkillActionLevel);
    hitValue->SetActionValueMultiplier(FirstActionValue());
    const CharacterList candidates = TargetingHelper::GetClosestTargets(
        characterController.Get(), characterController->ReferencePositionAsTarget(), ACQUIRE_TARGET);
    // With nobody to shoot at, the run ends before any wait or change to the aim.
    if (candidates.empty())
        co_return;
    const Ref<TargetingBehavior> behavior =
        characterController->GetTargetingBehaviorContainer()
            ? characterController->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(model.SkillId)
            : nullptr;
    CharacterList hitTargets;
    std::vector<Vector3> hitPositions;
    // Targets and positions are fixed now, before the first wait, so later hits use where each
    // target stood at this moment. Draws are independent and may repeat: with 5 hits and 2
    // candidates, at least one is hit three times or more.
    for (int i = 0; i < hits; ++i) {
        const Ref<BaseCharacterController>& candidate =
            candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        hitTargets.push_back(candidate);
        // Without a targeting behaviour the shot lands on the target itself.
        if (!behavior) {
            hitPositions.push_back(candidate->ReferencePositionAsTarget());
            continue;
        }
        // The behaviour is borrowed to work out the position: aim it at the candidate, read back
        // what it makes of that, then restore the old position. Without the restore, the extra
        // hits would leave the indicator on the last target drawn.
        const Vector3 remembered = behavior->IndicatorPosition();
        characterController->SetAimingCombatSkillId(model.SkillId);
        behavior->SetAimingIndicatorPosition(candidate->ReferencePositionAsTarget());
        hitPositions.push_back(behavior->IndicatorPosition());
        behavior->SetAimingIndicatorPosition(remembered);
    }
    // Each hit is awaited before the next begins, so the intervals add up: three hits land at
    // about 0.25, 0.5 and 0.75 game seconds after the shot.
    for (size_t i = 0; i < hitTargets.size(); ++i)
        co_await DoCombatSkillAdditionalActionsRoutine(model, CharacterList{hitTargets[i]}, hitPositions[i], hitValue);
    skillActionResults.clear();
}

Routine OswaldPassiveSkillController::DoCombatSkillAdditionalActionsRoutine(PreDoCombatActionModel model,
                                                                            CharacterList hitTargets,
                                                                            Vector3 indicatorPosition,
                                                                            Shared<SkillActionValue> hitValue) {
    // Measured from the start of this wait, so a long frame pushes later hits back instead of
    // bunching them together.
    const float next = GameTime() + INTERVAL_BETWEEN_ACTION;
    co_await WaitUntil([this, next] { return GameTime() >= next; });
    skillActionResults.clear();
    // The drawn target goes in through the shared target list, while the shot's main target is
    // passed as the inherited one. This has to be set again for each hit, since overlapping runs
    // write the same list.
    targets = hitTargets;
    const ActionResultMap results =
        DoSkillAction(model.ActionId, CharacterList{model.MainTarget}, {}, indicatorPosition, hitValue);
    // Looked up on the first hit that needs it and kept until Dispose; the first combat skill in
    // the list stands for them all.
    if (!combatSkillController && characterController && !characterController->CombatSkillControllers().empty())
        combatSkillController = characterController->CombatSkillControllers().front();
    if (combatSkillController && combatSkillController->IsExSkill())
        DoStun(results, indicatorPosition);
    DoHitVFX(SkillTargetsHelper::GetTargetsFromActionResults(results, false));
}

// Stuns the target of each non-null result. It passes its own value of 0 with no stat type, so the
// shot's damage value does not carry over into the stun.
void OswaldPassiveSkillController::DoStun(const ActionResultMap& previousResults, Vector3 indicatorPosition) {
    CharacterList stunned;
    for (const auto& [id, results] : previousResults) {
        for (const Shared<SkillActionResultModel>& result : results) {
            if (result)
                stunned.push_back(result->Target);
        }
    }
    DoSkillAction(OSWALD_COMBAT_EX_STUN_ACTION_ID, stunned, {}, indicatorPosition, stunActionValue);
}

// Targets without a VFX controller are left out, and the rest share a single call.
void OswaldPassiveSkillController::DoHitVFX(const CharacterList& hitTargets) const {
    if (hitTargets.empty() || !characterController || !characterController->VFXController())
        return;
    std::vector<Ref<Transform>> transforms;
    for (const Ref<BaseCharacterController>& target : hitTargets) {
        if (target && target->VFXController())
            transforms.push_back(target->VFXController()->GetTransform());
    }
    characterController->VFXController()->PlayCombatHitEffectAtIndex(vfxHitIndex, transforms);
}

// The routines use the character and the shared results, so they are stopped before the base is
// disposed.
void OswaldPassiveSkillController::Dispose() {
    // Overlapping runs each have their slot, so none outlives the passive.
    for (RoutineSlot& slot : additionalHitRoutines)
        slot.Stop();
    additionalHitRoutines.clear();
    combatSkillController = nullptr;
    BasePassiveSkillController::Dispose();
}

} // namespace pellinor
