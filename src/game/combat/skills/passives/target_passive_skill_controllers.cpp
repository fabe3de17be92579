/*
 * Runs two passives that pick a single character to act on. Wakaba's listens to damage across the
 * whole battle, remembers the character she last hit with a normal attack and repeats her actions
 * on each such hit; the remembered target also carries a death subscription, so the two must
 * change together. Naru's remembers no target: each finished cut-scene skill makes her choose one
 * afresh, strike it and play a hit effect.
 */
#include "game/combat/skills/passives/target_passive_skill_controllers.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/targeting_helper.h"

namespace pellinor {

REGISTER_COMPONENT(WakabaPassiveSkillContainer);
REGISTER_COMPONENT(NaruPassiveSkillContainer);
REGISTER_COMPONENT(SaraPassiveSkillContainer);

// Wakaba

void WakabaPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (gameplayController)
        gameplayController->EventCharacterDamageTaken.Add(this, &WakabaPassiveSkillController::OnCharacterDamageTaken);
}

void WakabaPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (gameplayController)
        gameplayController->EventCharacterDamageTaken.Remove(this);
}

void WakabaPassiveSkillController::Dispose() {
    BasePassiveSkillController::Dispose();
    // The death subscription sits on the target, not on gameplayController, so
    // RemoveTriggerEventOnDisposeBasic does not cover it. Without this call the target would still
    // hold a handler to a disposed passive.
    ResetTargetCharacter();
}

void WakabaPassiveSkillController::OnCharacterDamageTaken(BaseCharacterController* character,
                                                          const DamageTakenInfo& info) {
    // The battle-wide event reports everyone's damage, so the attacker id narrows it to Wakaba's
    // own hits. Misses and other action classes neither move the mark nor refresh it.
    if (!IsInitialized() || !character || !characterController || !info.IsHit ||
        info.AttackerUId != characterController->GetUId() || info.ActionClass != ActionClassEnum::NormalAttack)
        return;
    // A new mark keeps nothing from the old one, which keeps what it was given.
    if (passiveSkillTarget.Get() != character) {
        // The old target must be released before the new one overwrites the reference, or its
        // death handler could no longer be removed. After hits on A and then B, the death of A
        // does nothing here. A second hit on B skips this block, which avoids a second
        // subscription, but still triggers the skill.
        ResetTargetCharacter();
        SetTargetCharacter(character);
    }
    TriggerSkill();
}

void WakabaPassiveSkillController::SetTargetCharacter(BaseCharacterController* character) {
    passiveSkillTarget = character;
    character->EventCharacterDied.Add(this, &WakabaPassiveSkillController::OnTargetCharacterDied);
}

// Can be called with no target set, as Dispose may do.
void WakabaPassiveSkillController::ResetTargetCharacter() {
    if (passiveSkillTarget)
        passiveSkillTarget->EventCharacterDied.Remove(this);
    passiveSkillTarget = nullptr;
}

bool WakabaPassiveSkillController::TriggerSkill() {
    if (!passiveSkillTarget)
        return false;
    skillActionResults.clear();
    const CharacterList inherited{passiveSkillTarget};
    // Debuff, self buff and Ex part run in that order, and the first call without a result map
    // ends the chain. True means that each call returned a map, not that every action inside it
    // succeeded.
    return TryDoSkillAction(APPLY_TARGET_DEBUFF_ACTION_ID, inherited) &&
           TryDoSkillAction(APPLY_SELF_BUFF_ACTION_ID, inherited) && TriggerExSkill(inherited);
}

bool WakabaPassiveSkillController::TriggerExSkill(const CharacterList& inheritedTarget) {
    // Without Ex there is nothing to do, and that counts as success, so TriggerSkill can still
    // return true.
    if (!IsExSkill())
        return true;
    if (std::ranges::any_of(inheritedTarget, [](const auto& character) { return !character; }))
        return false;
    return TryDoSkillAction(APPLY_TARGET_DEBUFF_EX_ACTION_ID, inheritedTarget) &&
           TryDoSkillAction(APPLY_SELF_BUFF_EX_ACTION_ID, inheritedTarget);
}

void WakabaPassiveSkillController::OnTargetCharacterDied(BaseCharacterController*) {
    skillActionResults.clear();
    // The dead target is still passed on as the inherited target, so the reference may be cleared
    // only after this call.
    TryDoSkillAction(REMOVE_SELF_BUFF_ACTION_ID, CharacterList{passiveSkillTarget});
    ResetTargetCharacter();
}

std::optional<ActionResultMap>
WakabaPassiveSkillController::TryDoSkillAction(const std::string& actionId, const CharacterList& inheritedTargets,
                                               std::optional<int> level, std::optional<Vector3> indicatorPosition,
                                               Shared<SkillActionValue> overridedActionValue) {
    // Adds only logging: the base result is handed back unchanged, so an empty optional still
    // tells the caller that the action failed.
    std::optional<ActionResultMap> results = BasePassiveSkillController::TryDoSkillAction(
        actionId, inheritedTargets, level, indicatorPosition, std::move(overridedActionValue));
    if (!results)
        LogError(ClassName() + "| TryDoSkillAction: Fail to do action " + actionId);
    return results;
}

// Naru

void NaruPassiveSkillController::SetupTriggerEventOnInit() {
    // The cut-scene events belong to the flash and cross skill controllers of a player character,
    // so any other kind of character ends here without a subscription.
    playerController = dynamic_cast<PlayerCharacterController*>(characterController.Get());
    if (!playerController) {
        LogError("SetupTriggerEventOnInitBasic : PlayerController is null");
        return;
    }
    // Both controllers are required together: if either is missing, neither event is subscribed.
    if (!playerController->GetFlashSkillController() || !playerController->GetCrossSkillController()) {
        LogError("SetupTriggerEventOnInitBasic : FlashSkillController or CrossSkillController is null");
        return;
    }
    playerController->GetFlashSkillController()->EventCutsceneSkillFinished.Add(
        this, &NaruPassiveSkillController::OnCutsceneSkillFinished);
    playerController->GetCrossSkillController()->EventCutsceneSkillFinished.Add(
        this, &NaruPassiveSkillController::OnCutsceneSkillFinished);
}

void NaruPassiveSkillController::RemoveTriggerEventOnDispose() {
    if (!playerController || !playerController->GetFlashSkillController() ||
        !playerController->GetCrossSkillController())
        return;
    playerController->GetFlashSkillController()->EventCutsceneSkillFinished.Remove(this);
    playerController->GetCrossSkillController()->EventCutsceneSkillFinished.Remove(this);
}

void NaruPassiveSkillController::OnCutsceneSkillFinished(BaseCharacterController*, CharacterList) {
    if (TriggerSkill())
        DisplayAllAction();
}

bool NaruPassiveSkillController::TriggerSkill() {
    if (!characterController)
        return false;
    CharacterList candidates = GetTargetGroup();
    // Entries that are null, lack stats or have no health left are dropped before the distance
    // search, so a nearby corpse cannot be chosen over a living target further away.
    std::erase_if(candidates, [](const Ref<BaseCharacterController>& candidate) {
        return !candidate || !candidate->StatsController() || candidate->StatsController()->Health() <= 0;
    });
    const Ref<BaseCharacterController> target =
        TargetingHelper::GetClosestTarget(characterController->ReferencePositionAsTarget(), candidates, false);
    if (!target) {
        Log("No viable action with targets found, aborting skill sequence");
        return false;
    }
    ActionTargetMap chosen;
    chosen[ACTION_ID] = CharacterList{target};
    const ActionResultMap results = DoSkillActions(chosen);
    // Success is worked out and the effects are played from the local results before Clear runs.
    const bool succeeded = AllSucceeded(results, ACTION_ID);
    if (const auto found = results.find(ACTION_ID); found != results.end()) {
        for (const Shared<SkillActionResultModel>& result : found->second) {
            if (result)
                TriggerVFX(*result);
        }
    }
    Clear();
    return succeeded;
}

// Only a successful direct-damage result with a target gets the effect. The type is tested by
// cast, so other kinds of result are skipped silently, as are characters without a VFX controller.
void NaruPassiveSkillController::TriggerVFX(const SkillActionResultModel& result) const {
    if (!result.IsSuccess() || !dynamic_cast<const DamageDirectResultModel*>(&result) || !result.Target ||
        !result.Target->VFXController() || !characterController || !characterController->VFXController())
        return;
    characterController->VFXController()->PlayPassiveHitEffectAtIndex(
        VFX_INDEX, {Ref<Transform>(result.Target->VFXController()->GetTransform())});
}

} // namespace pellinor
