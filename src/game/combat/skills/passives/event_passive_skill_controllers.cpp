/*
 * Runs the recorded actions of several characters' passives when something happens in battle, such
 * as a normal attack landing, a status effect coming or going, or a change of movement. The
 * controllers that listen to events subscribe in the init setup steps and unsubscribe in the
 * matching dispose steps, while Conrad's works through the deployment and status effect hooks.
 * Unless a passive overrides an Ex subscription step, the base class sends it to the Basic one, so
 * some handlers ask IsExSkill for the difference instead.
 */
#include "game/combat/skills/passives/event_passive_skill_controllers.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

REGISTER_COMPONENT(LucillePassiveSkillContainer);
REGISTER_COMPONENT(RuvozodaPassiveSkillContainer);
REGISTER_COMPONENT(MomijiPassiveSkillContainer);
REGISTER_COMPONENT(VickyPassiveSkillContainer);
REGISTER_COMPONENT(MarinPassiveSkillContainer);
REGISTER_COMPONENT(ShiyanPassiveSkillContainer);
REGISTER_COMPONENT(ConradPassiveSkillContainer);
REGISTER_COMPONENT(LilyPassiveSkillContainer);

namespace {

// True when the effect really landed and `user` is the one who applied it. The two are matched by
// unique id, and a missing effect, a missing user on the effect or a null `user` counts as no
// match.
bool IsAppliedBy(const StatusEffectReceiveInfo& info, const BaseCharacterController* user) {
    return info.IsAddSuccess && info.StatusEffect && info.StatusEffect->StatusEffectUser() && user &&
           info.StatusEffect->StatusEffectUser()->GetUId() == user->GetUId();
}

} // namespace

// Lucille

void LucillePassiveSkillController::SetupTriggerEventOnInitBasic() {
    // The flash skill belongs to player characters only, so the cast gives null for another kind
    // and nothing is subscribed. The pointer is kept because the dispose step unsubscribes through
    // it.
    playerController = dynamic_cast<PlayerCharacterController*>(characterController.Get());
    if (!playerController || !playerController->GetFlashSkillController()) {
        LogError("SetupTriggerEventOnInitBasic : PlayerController or FlashSkillController is null");
        return;
    }
    playerController->GetFlashSkillController()->EventCutsceneSkillFinished.Add(
        this, &LucillePassiveSkillController::OnEventFlashSkillCompleted);
}

void LucillePassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    // Setup may have stopped early, so both links are tested again before unsubscribing.
    if (playerController && playerController->GetFlashSkillController())
        playerController->GetFlashSkillController()->EventCutsceneSkillFinished.Remove(this);
}

void LucillePassiveSkillController::OnEventFlashSkillCompleted(BaseCharacterController*, CharacterList) {
    // The outcome of the trigger is not checked: DisplayAllAction runs after a failed one too.
    TriggerSkill();
    DisplayAllAction();
}

// Ruvozoda

void RuvozodaPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController && characterController->CombatController())
        characterController->CombatController()->EventNormalAttackUsed.Add(
            this, &RuvozodaPassiveSkillController::OnNormalAttackUsed);
}

void RuvozodaPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (characterController && characterController->CombatController())
        characterController->CombatController()->EventNormalAttackUsed.Remove(this);
}

void RuvozodaPassiveSkillController::OnNormalAttackUsed(Shared<AttackResultModel> attackResultModel, int) {
    // A missed attack, or one without a result, does not trigger the passive.
    if (attackResultModel && attackResultModel->IsHit)
        TriggerSkill();
}

// False means that no action could run, not that an action ran and failed.
bool RuvozodaPassiveSkillController::TriggerSkill() {
    // The results are not judged: running is enough.
    if (TryDoSkillActions())
        return true;
    Log("No viable action with targets found, aborting skill sequence");
    return false;
}

// Momiji

std::vector<std::string> MomijiPassiveSkillController::ApplyBuffsActionsIds() const {
    // Ex adds the crit rate buff to the evasion one. This list and the one in
    // RemoveBuffsActionsIds must stay paired, or a buff given here would have no action that takes
    // it away.
    if (IsExSkill())
        return {APPLY_PASSIVE_EVASION_BUFFS_ACTION_ID, APPLY_PASSIVE_CRIT_RATE_BUFFS_ACTION_ID};
    return {APPLY_PASSIVE_EVASION_BUFFS_ACTION_ID};
}

std::vector<std::string> MomijiPassiveSkillController::RemoveBuffsActionsIds() const {
    if (IsExSkill())
        return {REMOVE_PASSIVE_EVASION_BUFFS_ACTION_ID, REMOVE_PASSIVE_CRIT_RATE_BUFFS_ACTION_ID};
    return {REMOVE_PASSIVE_EVASION_BUFFS_ACTION_ID};
}

void MomijiPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (!characterController)
        return;
    // One pair of handlers serves both qualities, since the Ex steps fall back on these and the
    // action lists depend on the quality.
    characterController->EventStatusEffectAdded.Add(this, &MomijiPassiveSkillController::OnStatusEffectAdded);
    characterController->EventStatusEffectRemoved.Add(this, &MomijiPassiveSkillController::OnStatusEffectRemoved);
}

void MomijiPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (!characterController)
        return;
    characterController->EventStatusEffectAdded.Remove(this);
    characterController->EventStatusEffectRemoved.Remove(this);
}

void MomijiPassiveSkillController::OnStatusEffectAdded(BaseCharacterController*, const StatusEffectReceiveInfo& info) {
    // An effect that was offered but did not land gives no buffs. A further successful application
    // of the required effect runs the actions again.
    if (IsRequiredEffect(info.EffectID) && info.IsAddSuccess)
        DoPassiveActions(ApplyBuffsActionsIds());
}

void MomijiPassiveSkillController::OnStatusEffectRemoved(BaseCharacterController*, std::string statusEffectId,
                                                         int remainingStackCount) {
    // Losing some stacks keeps the buffs: going from 3 to 2 does nothing, and only a remaining
    // count of 0 runs the removal actions.
    if (remainingStackCount < 1 && IsRequiredEffect(statusEffectId))
        DoPassiveActions(RemoveBuffsActionsIds());
}

// Runs the actions in list order. One that cannot run or fails is logged, and the loop goes on, so
// a failed evasion action does not hold back the crit rate one.
void MomijiPassiveSkillController::DoPassiveActions(const std::vector<std::string>& actionIds) {
    skillActionResults.clear();
    for (const std::string& id : actionIds) {
        const std::optional<ActionResultMap> results = TryDoSkillAction(id);
        // Judged by its own id, not by whichever entry comes first in the map.
        if (!results || !AllSucceeded(*results, id))
            LogError(ClassName() + "| DoPassiveActions: Fail to do action " + id);
    }
}

// Vicky

void VickyPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (characterController && characterController->MovementController())
        characterController->MovementController()->EventCharacterMoveStateChanged.Add(
            this, &VickyPassiveSkillController::OnCharacterMoveStateChangedBasic);
}

void VickyPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    // The handler is named because an Ex passive has two handlers of this same object on this one
    // event, and each dispose step takes off just its own.
    if (characterController && characterController->MovementController())
        characterController->MovementController()->EventCharacterMoveStateChanged.Remove(
            this, &VickyPassiveSkillController::OnCharacterMoveStateChangedBasic);
}

// Ex keeps the Basic handler for evasion and adds a second one for crit rate, so one change of
// movement runs two actions. The dispose step undoes them in reverse order.
void VickyPassiveSkillController::SetupTriggerEventOnInitEx() {
    BasePassiveSkillController::SetupTriggerEventOnInitEx();
    if (characterController && characterController->MovementController())
        characterController->MovementController()->EventCharacterMoveStateChanged.Add(
            this, &VickyPassiveSkillController::OnCharacterMoveStateChangedEx);
}

void VickyPassiveSkillController::RemoveTriggerEventOnDisposeEx() {
    if (characterController && characterController->MovementController())
        characterController->MovementController()->EventCharacterMoveStateChanged.Remove(
            this, &VickyPassiveSkillController::OnCharacterMoveStateChangedEx);
    BasePassiveSkillController::RemoveTriggerEventOnDisposeEx();
}

void VickyPassiveSkillController::OnCharacterMoveStateChangedBasic(bool isMoving) {
    // The buff belongs to standing still: starting to move takes it away and stopping gives it
    // back. The Ex handler follows the same rule for crit rate.
    DoPassiveAction(isMoving ? REMOVE_PASSIVE_EVASION_ACTION_ID : APPLY_PASSIVE_EVASION_ACTION_ID);
}

void VickyPassiveSkillController::OnCharacterMoveStateChangedEx(bool isMoving) {
    DoPassiveAction(isMoving ? REMOVE_PASSIVE_CRIT_RATE_ACTION_ID : APPLY_PASSIVE_CRIT_RATE_ACTION_ID);
}

void VickyPassiveSkillController::DoPassiveAction(const std::string& actionId) {
    skillActionResults.clear();
    const std::optional<ActionResultMap> results = TryDoSkillAction(actionId);
    // No id is passed, so the first entry of the results is the one judged.
    if (!results || !AllSucceeded(*results))
        LogError(ClassName() + "| DoPassiveAction: Fail to do action " + actionId);
}

// Marin

void MarinPassiveSkillController::SetupTriggerEventOnInitBasic() {
    BasePassiveSkillController::SetupTriggerEventOnInitBasic();
    if (!gameplayController) {
        LogError(ClassName() + "| SetupTriggerEventOnInitBasic: GameplayController is null");
        return;
    }
    // Subscribes to the gameplay controller rather than to Marin, since the effect to watch for
    // lands on other characters.
    gameplayController->EventCharacterStatusEffectAdded.Add(this,
                                                            &MarinPassiveSkillController::OnCharacterStatusEffectAdded);
}

// Does not call the Basic setup: the Ex handler runs the frostbite action itself, and with both
// handlers subscribed a single chill would run it twice.
void MarinPassiveSkillController::SetupTriggerEventOnInitEx() {
    if (!gameplayController) {
        LogError(ClassName() + "| SetupTriggerEventOnInitEx: GameplayController is null");
        return;
    }
    gameplayController->EventCharacterStatusEffectAdded.Add(
        this, &MarinPassiveSkillController::OnCharacterStatusEffectAddedEx);
}

void MarinPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (!gameplayController) {
        LogError(ClassName() + "| RemoveTriggerEventOnDisposeBasic: GameplayController is null");
        return;
    }
    gameplayController->EventCharacterStatusEffectAdded.Remove(this);
}

void MarinPassiveSkillController::RemoveTriggerEventOnDisposeEx() {
    if (!gameplayController) {
        LogError(ClassName() + "| RemoveTriggerEventOnDisposeEx: GameplayController is null");
        return;
    }
    gameplayController->EventCharacterStatusEffectAdded.Remove(this);
}

// Accepts only a chill that landed, was applied by Marin's own character and sits on someone who
// is not a boss. Other effects reported by the same event are dropped by the id test.
bool MarinPassiveSkillController::IsConditionValid(BaseCharacterController* character,
                                                   const StatusEffectReceiveInfo& info) const {
    return character && !character->IsBoss() && IsAppliedBy(info, characterController.Get()) &&
           info.EffectID == CHILL_DOT_STATUS_EFFECT_ID;
}

void MarinPassiveSkillController::OnCharacterStatusEffectAdded(BaseCharacterController* character,
                                                               const StatusEffectReceiveInfo& info) {
    if (IsConditionValid(character, info))
        TryDoSkillAction(PASSIVE_FROSTBITE_ACTION_ID, CharacterList{character});
}

void MarinPassiveSkillController::OnCharacterStatusEffectAddedEx(BaseCharacterController* character,
                                                                 const StatusEffectReceiveInfo& info) {
    if (!IsConditionValid(character, info))
        return;
    // The two actions are independent: the recharge action is tried even when the frostbite one
    // fails. Both aim at the chilled character alone.
    TryDoSkillAction(PASSIVE_FROSTBITE_ACTION_ID, CharacterList{character});
    TryDoSkillAction(PASSIVE_ANIMA_RECHARGE_RATE_DOWN_ACTION_ID, CharacterList{character});
}

// Takes the place of the base version for this passive. The level, indicator position and value
// override are ignored, and the action runs at the passive's own level on the targets handed in.
std::optional<ActionResultMap> MarinPassiveSkillController::TryDoSkillAction(const std::string& actionId,
                                                                             const CharacterList& inheritedTargets,
                                                                             std::optional<int>, std::optional<Vector3>,
                                                                             Shared<SkillActionValue>) {
    skillActionResults.clear();
    const ActionResultMap results = DoSkillAction(actionId, inheritedTargets, SkillLevel());
    // Empty results count as a failure, because the first entry must exist and every result in it
    // must succeed. The caller then gets no value and the miss is only logged.
    if (AllSucceeded(results))
        return results;
    Log(ClassName() + "| TryDoSkillAction: Fail to do action " + actionId);
    return std::nullopt;
}

// Shiyan

void ShiyanPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (!gameplayController) {
        LogError(ClassName() + "| SetupTriggerEventOnInitBasic: GameplayController is null");
        return;
    }
    // Both events come from the gameplay controller because the curse lies on other characters.
    // The qualities share these handlers, and the added one checks for Ex.
    gameplayController->EventCharacterStatusEffectAdded.Add(
        this, &ShiyanPassiveSkillController::OnCharacterStatusEffectAdded);
    gameplayController->EventCharacterStatusEffectRemoved.Add(
        this, &ShiyanPassiveSkillController::OnCharacterStatusEffectRemoved);
}

void ShiyanPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (!gameplayController)
        return;
    gameplayController->EventCharacterStatusEffectAdded.Remove(this);
    gameplayController->EventCharacterStatusEffectRemoved.Remove(this);
}

void ShiyanPassiveSkillController::OnCharacterStatusEffectAdded(BaseCharacterController* character,
                                                                const StatusEffectReceiveInfo& info) {
    // Only a curse that landed and came from Shiyan's own character counts.
    if (!character || !IsAppliedBy(info, characterController.Get()) || info.EffectID != CURSE_OF_LIFE_STATUS_EFFECT_ID)
        return;
    const CharacterList cursed{character};
    TryDoSkillAction(DAMAGE_TAKEN_UP_ACTION_ID, cursed);
    // Bosses still get the damage action above; the heal cap is for Ex alone and spares them.
    if (IsExSkill() && !character->IsBoss())
        TryDoSkillAction(HEAL_CAP_ACTION_ID, cursed);
}

void ShiyanPassiveSkillController::OnCharacterStatusEffectRemoved(BaseCharacterController* character,
                                                                  std::string statusEffectId, int currentStack) {
    // Acts only when the last stack is gone: a drop from 2 to 1 leaves the extra effects in place.
    // The event carries no user, so whose curse it was is not tested here.
    if (!character || statusEffectId != CURSE_OF_LIFE_STATUS_EFFECT_ID || currentStack >= 1 ||
        !character->StatusEffectHandler())
        return;
    // A Basic curse never gave the heal cap: only what is on the character is removed, so the end of every curse
    // does not log a miss.
    const auto& handler = character->StatusEffectHandler();
    for (const char* id : {DAMAGE_TAKEN_UP_STATUS_EFFECT_ID, HEAL_CAP_STATUS_EFFECT_ID}) {
        if (handler->GetActiveStatusEffectStack(id) > 0)
            handler->RemoveStatusEffect(id);
    }
}

// Conrad

void ConradPassiveSkillController::OnCharacterDeployedEx() {
    // Must come before the action list is narrowed below, so that this first trigger still runs
    // the actions of the full list.
    TriggerSkill();
    // From now on every trigger runs the phantom shot alone, with the value built for it at initialization.
    if (!passiveSkillData)
        return;
    // Works on a copy, so the list in passiveSkillData stays whole and only skillData is replaced.
    const Shared<PassiveSkillData> shotOnly = passiveSkillData->Copy();
    shotOnly->ActionIds = {PHANTOM_SHOT_ACTION_ID};
    skillData = shotOnly;
}

// The hook runs before the effect is offered, so the stack count is the one from before it. The
// first phantom step finds 0 stacks and fires nothing; one offered while a stack is active
// triggers the passive, whether or not it then lands.
void ConradPassiveSkillController::OnPreGetStatusEffectEx(const std::string& targetStatusEffectId) {
    if (targetStatusEffectId == PHANTOM_STEP_STATUS_EFFECT_ID && characterController &&
        characterController->StatusEffectHandler() &&
        characterController->StatusEffectHandler()->GetActiveStatusEffectStack(PHANTOM_STEP_STATUS_EFFECT_ID) > 0)
        TriggerSkill();
}

// The return value speaks for the phantom step action only. Results without that action, as after
// the narrowing at deployment, give false without an error, while an entry that is there but did
// not fully succeed is logged.
bool ConradPassiveSkillController::TriggerSkill() {
    const std::optional<ActionResultMap> results = TryDoSkillActions();
    if (!results) {
        Log("No viable action with targets found, aborting skill sequence");
        return false;
    }
    const auto found = results->find(PHANTOM_STEP_ACTION_ID);
    if (found == results->end())
        return false;
    if (AllSucceeded(found->second))
        return true;
    LogError(std::string("TriggerSkill: Do skill success but has no result of action ") + PHANTOM_STEP_ACTION_ID);
    return false;
}

// Lily

void LilyPassiveSkillController::Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                                            const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) {
    // Must run first, because the record read below is set by the base class.
    BasePassiveSkillController::Initialize(character, std::move(data), level, skillLevelExtras, skillLevelExtraValue);
    if (!passiveSkillData || !passiveSkillData->TriggerParam) {
        LogError("LilyPassiveSkillController: Trigger Param doesn't provided in gamedata");
        return;
    }
    // The threshold is a whole number of successes, so a fraction is cut off: 2.5 becomes 2.
    triggerParam = static_cast<int>(*passiveSkillData->TriggerParam);
}

void LilyPassiveSkillController::Dispose() {
    triggerParam = 0;
    BasePassiveSkillController::Dispose();
}

void LilyPassiveSkillController::SetupTriggerEventOnInitBasic() {
    if (!characterController)
        return;
    // Listens to each combat skill the character has, skipping empty slots. The dispose step walks
    // the same list to unsubscribe.
    for (const auto& skill : characterController->CombatSkillControllers()) {
        if (skill)
            skill->EventDoSkillActionsFinished.Add(this, &LilyPassiveSkillController::OnCombatSkillActionsFinished);
    }
}

void LilyPassiveSkillController::SetupTriggerEventOnInitEx() {
    SetupTriggerEventOnInitBasic();
    // Ex uses the same handler as Basic, and this flag is what makes it refill energy as well.
    isRefillingEnergy = true;
}

void LilyPassiveSkillController::RemoveTriggerEventOnDisposeBasic() {
    if (!characterController)
        return;
    for (const auto& skill : characterController->CombatSkillControllers()) {
        if (skill)
            skill->EventDoSkillActionsFinished.Remove(this);
    }
}

void LilyPassiveSkillController::RemoveTriggerEventOnDisposeEx() {
    RemoveTriggerEventOnDisposeBasic();
    isRefillingEnergy = false;
}

void LilyPassiveSkillController::OnCombatSkillActionsFinished(SkillActionResultWithUserModel resultWithUserModel) {
    // A threshold of 0 or less is met at once, with no counting.
    bool isReached = triggerParam <= 0;
    for (const char* id : LILY_COMBAT_DAMAGE_ACTION_IDS) {
        if (isReached)
            break;
        const auto found = resultWithUserModel.SkillResultByActionIds.find(id);
        if (found == resultWithUserModel.SkillResultByActionIds.end())
            continue;
        // Successes are counted within one action and never summed over several. With a threshold
        // of 3, two actions with 2 successes each do not reach it, but a single one with 3 does.
        // Null results are not counted.
        const auto successes =
            std::ranges::count_if(found->second, [](const auto& result) { return result && result->IsSuccess(); });
        isReached = successes >= triggerParam;
    }
    if (!isReached)
        return;
    // Runs at most once for a finished skill, since the loop stops at the first action that
    // reaches the threshold. The refill does not depend on whether the trigger succeeded.
    TriggerSkill();
    if (isRefillingEnergy)
        RefillEnergy();
}

void LilyPassiveSkillController::RefillEnergy() {
    // Only a player character has energy to refill here; for another kind the cast gives null and
    // nothing happens.
    if (auto* player = dynamic_cast<PlayerCharacterController*>(characterController.Get()))
        player->RefillEnergy();
}

} // namespace pellinor
