/*
 * Turns successful void-mark applications into a burst of follow-up actions, and raises the
 * critical rate against taunted targets. Marks from the combat skill are handled at once, while
 * those from the flash and cross skills sit in actionResultQueue until a cut-scene event drains
 * it. Both paths meet in OnStatusEffectAppliedByActiveSkills, which passes the marked targets to
 * DoActionSequence. There a removal, splash or re-mark hands its successful targets to the next
 * step, and an empty list ends the sequence.
 */
#include "game/combat/skills/passives/zenith_passive_skill_controller.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(ZenithPassiveSkillContainer);

// Gives null when there is no gameplay controller, and the callers test for that.
Ref<CharacterSkillCutsceneManager> ZenithPassiveSkillController::CutsceneManager() const {
    return gameplayController ? gameplayController->GetCharacterSkillCutsceneManager() : nullptr;
}

void ZenithPassiveSkillController::OnPreCalculateDamage(BaseCharacterController*, BaseCharacterController* defender,
                                                        BonusStatInfo& attackerBonus, BonusStatInfo&, bool isAttacker) {
    // Both qualities alike.
    if (IsInitialized() && isAttacker && defender && defender->StatusEffectHandler() &&
        defender->StatusEffectHandler()->IsTaunt())
        attackerBonus.AddBonusStat(BonusStatTypeEnum::CritRate, ActionValueOf(INCREASE_CRIT_RATE_ACTION_ID));
}

void ZenithPassiveSkillController::SetupTriggerEventOnInitBasic() {
    // The cast gives null for an owner that is not a player character. The skill events are then
    // skipped, and only the cut-scene manager's event is subscribed.
    playerController = dynamic_cast<PlayerCharacterController*>(characterController.Get());
    if (playerController) {
        if (const auto& flash = playerController->GetFlashSkillController()) {
            flash->EventDoSkillActionsFinished.Add(this, &ZenithPassiveSkillController::OnActionSkillFinished);
            flash->EventCutsceneSkillFinished.Add(this, &ZenithPassiveSkillController::OnFlashCutsceneFinished);
        }
        if (const auto& cross = playerController->GetCrossSkillController()) {
            cross->EventDoSkillActionsFinished.Add(this, &ZenithPassiveSkillController::OnActionSkillFinished);
            cross->EventCutsceneSkillFinished.Add(this, &ZenithPassiveSkillController::OnCrossCutsceneFinished);
        }
        playerController->EventCombatSkillDisplayActionResult.Add(this,
                                                                  &ZenithPassiveSkillController::OnCombatSkillFinished);
    }
    if (const Ref<CharacterSkillCutsceneManager> manager = CutsceneManager())
        manager->EventCutsceneEnded.Add(this, &ZenithPassiveSkillController::OnAnySkillCutsceneFinished);
}

// Mirrors the setup step by step. A subscription added there needs its Remove here, or the event
// would go on holding a handler bound to a disposed controller.
void ZenithPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (playerController) {
        if (const auto& flash = playerController->GetFlashSkillController()) {
            flash->EventDoSkillActionsFinished.Remove(this);
            flash->EventCutsceneSkillFinished.Remove(this);
        }
        if (const auto& cross = playerController->GetCrossSkillController()) {
            cross->EventDoSkillActionsFinished.Remove(this);
            cross->EventCutsceneSkillFinished.Remove(this);
        }
        playerController->EventCombatSkillDisplayActionResult.Remove(this);
    }
    if (const Ref<CharacterSkillCutsceneManager> manager = CutsceneManager())
        manager->EventCutsceneEnded.Remove(this);
}

void ZenithPassiveSkillController::OnCombatSkillFinished(std::string actionId, const ActionResultList& results) {
    // The id has to be checked here, because the next step looks at the type of each result and
    // not at which status it applied. Another action's status effect would otherwise count as a
    // mark.
    if (actionId == COMBAT_APPLY_VOID_MARK_ACTION_ID && !results.empty())
        OnStatusEffectAppliedByActiveSkills(results);
}

void ZenithPassiveSkillController::OnActionSkillFinished(SkillActionResultWithUserModel resultWithUser) {
    for (const auto& [id, results] : resultWithUser.SkillResultByActionIds) {
        if (id != FLASH_APPLY_VOID_MARK_ACTION_ID && id != FLASH_APPLY_VOID_MARK_EX_ACTION_ID &&
            id != CROSS_APPLY_VOID_MARK_ACTION_ID)
            continue;
        // The marks wait for the end of the cut-scene that shows them.
        if (!results.empty())
            actionResultQueue.push_back(results);
        // The first matching id ends the search, even when its list is empty, so one finished
        // skill queues one list at most.
        return;
    }
}

void ZenithPassiveSkillController::OnFlashCutsceneFinished(BaseCharacterController*, CharacterList) {
    const Ref<CharacterSkillCutsceneManager> manager = CutsceneManager();
    // While a cross result is still held, the queue is left for the end of the cross skill, so
    // flash and cross marks are handled together. With no manager there is nothing to ask, and the
    // queue runs now.
    if (!manager || !manager->HasSkillActionResult(CharacterSkillTypeEnum::Cross))
        TriggerActionQueue();
}

void ZenithPassiveSkillController::OnCrossCutsceneFinished(BaseCharacterController*, CharacterList) {
    TriggerActionQueue();
}

void ZenithPassiveSkillController::OnAnySkillCutsceneFinished(Guid, std::string skillId,
                                                              CharacterSkillTypeEnum skillType) {
    // The owner's id is not looked at, so a cross cut-scene can drain a queue that
    // OnFlashCutsceneFinished left waiting, whoever played it.
    if (skillType == CharacterSkillTypeEnum::Cross && skillId != CROSS_APPLY_VOID_MARK_ACTION_ID)
        TriggerActionQueue();
}

void ZenithPassiveSkillController::TriggerActionQueue() {
    // The queue is emptied before the first entry runs. A result queued while the loop is working
    // then waits for the next drain and cannot change the vector being walked. The clear puts the
    // moved-from vector into a known, empty state.
    const std::vector<ActionResultList> queued = std::move(actionResultQueue);
    actionResultQueue.clear();
    for (const ActionResultList& results : queued)
        OnStatusEffectAppliedByActiveSkills(results);
}

void ZenithPassiveSkillController::OnStatusEffectAppliedByActiveSkills(const ActionResultList& results) {
    CharacterList marked;
    for (const Shared<SkillActionResultModel>& result : results) {
        // The cast gives null for results of another type, and IsHit drops applications that
        // missed, so only targets that took the effect go on.
        const auto* applied = dynamic_cast<const ApplyStatusEffectResultModel*>(result.Get());
        if (applied && applied->StatusEffectResultModel.IsHit)
            marked.push_back(applied->Target);
    }
    if (!marked.empty())
        DoActionSequence(std::move(marked));
}

CharacterList ZenithPassiveSkillController::AtThreshold(const CharacterList& characters) const {
    CharacterList kept;
    // Without a trigger parameter nobody qualifies, so no burst can start.
    if (!passiveSkillData || !passiveSkillData->TriggerParam)
        return kept;
    for (const Ref<BaseCharacterController>& character : characters) {
        // Reaching the parameter is enough: with a parameter of 3, characters with 2, 3 and 5
        // stacks leave the last two in the list.
        if (character && character->StatusEffectHandler() &&
            character->StatusEffectHandler()->GetActiveStatusEffectStack(VOID_MARK_STATUS_ID) >=
                *passiveSkillData->TriggerParam)
            kept.push_back(character);
    }
    return kept;
}

void ZenithPassiveSkillController::DoActionSequence(CharacterList inheritedTarget) {
    skillActionResults.clear();
    CharacterList targetList = AtThreshold(inheritedTarget);
    // The order matters: marks go first, and the splash starts only from targets whose removal
    // succeeded, because the first call has already rewritten targetList when the second one reads
    // it.
    if (targetList.empty() || !TryDoSkillActionAndGetInheritTargets(RemoveVoidMarkActionId(), targetList) ||
        !TryDoSkillActionAndGetInheritTargets(SPLASH_DAMAGE_ACTION_ID, targetList))
        return;
    PlayHitEffect(targetList);
    // The mute's outcome is not read and targetList stays as the splash left it, so a target that
    // the mute fails on can still be marked again below.
    DoSkillAction(MUTE_ACTION_ID, targetList, SkillLevel());
    if (!IsExSkill() || !TryDoSkillActionAndGetInheritTargets(APPLY_VOID_MARK_ACTION_ID, targetList))
        return;
    // Only splash targets that now hold enough marks carry on. With a threshold of 3 and one stack
    // added, a target that had 2 goes on and one that had 1 does not. Nothing loops back, so there
    // is one chain at most.
    targetList = AtThreshold(targetList);
    if (targetList.empty() || !TryDoSkillActionAndGetInheritTargets(ChainRemoveVoidMarkActionId(), targetList) ||
        !TryDoSkillActionAndGetInheritTargets(CHAIN_SPLASH_DAMAGE_ACTION_ID, targetList))
        return;
    PlayHitEffect(targetList);
}

bool ZenithPassiveSkillController::TryDoSkillActionAndGetInheritTargets(const std::string& actionId,
                                                                        CharacterList& targetList) {
    const std::optional<ActionResultMap> results = TryDoSkillAction(actionId, targetList);
    if (!results)
        return false;
    // targetList is both input and output. It is overwritten even when nobody succeeded, but stays
    // as it was when the action gave no results at all.
    targetList = GetInheritedTargetsFromActionResult(*results, actionId);
    return !targetList.empty();
}

CharacterList ZenithPassiveSkillController::GetInheritedTargetsFromActionResult(const ActionResultMap& result,
                                                                                const std::string& actionId) {
    CharacterList inherited;
    const auto found = result.find(actionId);
    if (found == result.end())
        return inherited;
    for (const Shared<SkillActionResultModel>& each : found->second) {
        if (!each)
            continue;
        // A splash hands on every living character it hit, not its own target.
        if (const auto* splash = dynamic_cast<const SplashDamageResultModel*>(each.Get())) {
            for (const AttackResultModel& attack : splash->AOEAttackResults) {
                // Missed and dead defenders are left out because the caller goes on to mute and
                // mark this list.
                if (attack.IsHit && attack.DefenderCharacterController &&
                    !attack.DefenderCharacterController->StatsController()->IsDead())
                    inherited.push_back(attack.DefenderCharacterController);
            }
            continue;
        }
        if (each->Target && each->IsSuccess())
            inherited.push_back(each->Target);
    }
    return inherited;
}

void ZenithPassiveSkillController::PlayHitEffect(const CharacterList& hitTargets) const {
    if (!characterController || !characterController->VFXController())
        return;
    std::vector<Ref<Transform>> transforms;
    // Targets without a VFX controller have no transform to offer and are passed over; the rest
    // share a single effect call.
    for (const Ref<BaseCharacterController>& target : hitTargets) {
        if (target && target->VFXController())
            transforms.push_back(target->VFXController()->GetTransform());
    }
    characterController->VFXController()->PlayPassiveHitEffectAtIndex(SPHASH_DAMAGE_VFX_HIT_INDEX, transforms);
}

} // namespace pellinor
