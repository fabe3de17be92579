/*
 * Runs one boss's special combat rules: she marks the living attacker who has hurt her most and
 * strikes that character when the mark's time runs out. If her shield breaks first, the mark is
 * called off and she takes a debuff. Damage events fill the records from which the target is
 * picked, the marking handler keeps target and time and reports back through events, and
 * coroutines carry out the strike and the debuff. Phase-skill animations drive a shift in position
 * and a change of scale. Subscribe and Unsubscribe have to mirror each other, and Dispose depends
 * on its order.
 */
#include "game/combat/skills/character_handlers/lady_hina_b_character_handler.h"

#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_combat_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(LadyHinaBCharacterHandlerContainer);

// The mark

void LadyHinaBCharacterHandler::CharacterMarkingHandler::Init(float duration) {
    markDuration = duration;
    markTimer = 0;
}

// Passing null to SetTargetCharacter also takes this object off the target's death event, so the
// target keeps no subscription to a disposed handler.
void LadyHinaBCharacterHandler::CharacterMarkingHandler::Dispose() {
    StopTimer();
    SetTargetCharacter(nullptr, false);
    markDuration = 0;
}

void LadyHinaBCharacterHandler::CharacterMarkingHandler::StartTimer() {
    isTimerStarted = true;
    markTimer = 0;
}

void LadyHinaBCharacterHandler::CharacterMarkingHandler::StopTimer() {
    isTimerStarted = false;
    markTimer = 0;
}

// Time counts only while the timer is started and a target is named. A dead target still counts as
// named, which lets the time run on until the mark is passed to someone else.
void LadyHinaBCharacterHandler::CharacterMarkingHandler::UpdateLogic(float deltaTime) {
    if (!isTimerStarted || !targetCharacter)
        return;
    markTimer += deltaTime;
    // The mark is up as soon as the timer equals the duration: with 10 seconds, 9.9 goes on and
    // 10.0 fires. A duration of 0 fires on the first update after the start.
    if (markDuration > markTimer)
        return;
    // StopTimer makes this fire once for each start. It comes after the event, so a listener that
    // called StartTimer from inside the event would have its timer stopped again at once.
    EventDurationReached();
    StopTimer();
}

// The old target's subscription is dropped before the new one is stored, so at most one character
// reports its death here, and naming the same target twice does not subscribe twice. Null clears
// the target and leaves the timer untouched.
void LadyHinaBCharacterHandler::CharacterMarkingHandler::SetTargetCharacter(BaseCharacterController* target,
                                                                            bool isResetTimer) {
    if (targetCharacter)
        targetCharacter->EventCharacterDied.Remove(this);
    targetCharacter = target;
    if (!target)
        return;
    target->EventCharacterDied.Add(this, &CharacterMarkingHandler::OnMarkedTargetCharacterDied);
    // A transferred mark passes false and keeps the elapsed time; a freshly applied one passes
    // true.
    if (isResetTimer)
        markTimer = 0;
}

// The dead character stays named, and the timer goes on: the mark may pass to someone else with its time.
void LadyHinaBCharacterHandler::CharacterMarkingHandler::OnMarkedTargetCharacterDied(BaseCharacterController*) {
    if (targetCharacter)
        targetCharacter->EventCharacterDied.Remove(this);
    // Raised after the subscription is gone, because the listener may name a new target during
    // this call, and that new subscription must stay in place.
    EventTargetDied();
}

// Set-up

LadyHinaBCharacterHandler::LadyHinaBCharacterHandler() : PHASE_SKILL_01_CONFIG() {}

LadyHinaBCharacterHandler::LadyHinaBCharacterHandler(PhaseSkill01Config config) : PHASE_SKILL_01_CONFIG(config) {}

// The values are copied when the handler is made, so a later change to the container's fields
// reaches the next handler and not the current one.
Owned<BaseCharacterHandler> LadyHinaBCharacterHandlerContainer::CreateHandler() {
    return MakeOwned<LadyHinaBCharacterHandler>(LadyHinaBCharacterHandler::PhaseSkill01Config{
        .ShiftPositionVector = phaseSkillShiftPositionVector,
        .ShiftPositionStartTime = phaseSkillShiftPositionStartTime,
        .ShiftPositionEndTime = phaseSkillShiftPositionEndTime,
        .ScaleVector = phaseSkillScaleVector,
        .ScaleStartTime = phaseSkillScaleStartTime,
        .ScaleEndTime = phaseSkillScaleEndTime,
    });
}

void LadyHinaBCharacterHandlerContainer::Describe(Fields& fields) {
    fields("phaseSkillShiftPositionVector", phaseSkillShiftPositionVector);
    fields("phaseSkillShiftPositionStartTime", phaseSkillShiftPositionStartTime);
    fields("phaseSkillShiftPositionEndTime", phaseSkillShiftPositionEndTime);
    fields("phaseSkillScaleVector", phaseSkillScaleVector);
    fields("phaseSkillScaleStartTime", phaseSkillScaleStartTime);
    fields("phaseSkillScaleEndTime", phaseSkillScaleEndTime);
}

// The base Init has to come first: the lookups below read the gameplayController and
// gameDataManager it sets. Several of the results may be null, and the rest of the class tests for
// that where it uses them. Subscribe comes last because it needs the marking handler and all the
// looked-up objects.
void LadyHinaBCharacterHandler::Init(BaseCharacterController* character) {
    BaseCharacterHandler::Init(character);
    timeController = SharedContext::TryGet<TimeController>();
    summonManager = gameplayController ? gameplayController->GetSummonManager().Get() : nullptr;
    // Null when the character is not an enemy; the phase-skill subscriptions and the interrupt
    // handling are then skipped.
    enemyCharacterController = dynamic_cast<EnemyCharacterController*>(character);
    autoSkillBehaviour =
        character && character->CombatController() ? character->CombatController()->AutoSkillBehavior().Get() : nullptr;
    combatSkill01MarkingHandler = MakeOwned<CharacterMarkingHandler>();
    summonOwnerUIdLookup.clear();
    attackerDamageRecords.clear();
    isCombatSkill01DamageAnimationTriggered = false;
    combatSkill01MarkActionData =
        gameDataManager ? gameDataManager->TryGetEnemySkillActionData(COMBAT_01_MARK_ACTION_ID) : nullptr;
    std::optional<int> duration;
    // The mark's length is kept as text in the action's parameters and has to parse as a whole
    // number. A missing action, a parameter that is not a string and text that does not parse all
    // end in the error below and a duration of 0, with which a started mark runs out on its first
    // update.
    if (combatSkill01MarkActionData && combatSkill01MarkActionData->ActionParams.IsString())
        duration = TryParseInt(combatSkill01MarkActionData->ActionParams.Text());
    if (!duration)
        LogError(std::string("Init: Fail to get combat skill 01 mark duration from ActionParams of action with Id <") +
                 COMBAT_01_MARK_ACTION_ID + ">.");
    combatSkill01MarkingHandler->Init(static_cast<float>(duration.value_or(0)));
    // Phase skill 01 leaves her at another scale, so each set-up begins from the default one.
    if (character)
        character->GetTransform()->SetLocalScale(DEFAULT_SCALE);
    Subscribe();
}

// Each Add here needs its Remove in Unsubscribe, under the same null tests. The marking handler is
// used without a test because Init has just made it.
void LadyHinaBCharacterHandler::Subscribe() {
    if (summonManager)
        summonManager->EventSummonNewObject.Add(this, &LadyHinaBCharacterHandler::OnSummonNewObject);
    if (characterController) {
        characterController->EventCharacterDamageTaken.Add(this, &LadyHinaBCharacterHandler::OnCharacterDamageTaken);
        characterController->EventCharacterDied.Add(this, &LadyHinaBCharacterHandler::OnCharacterDied);
        if (characterController->StatsController())
            characterController->StatsController()->EventShieldBroken.Add(this,
                                                                          &LadyHinaBCharacterHandler::OnShieldBroken);
    }
    if (enemyCharacterController)
        for (const auto& [phaseId, phaseSkill] : enemyCharacterController->PhaseSkillControllersByPhaseId()) {
            if (!phaseSkill)
                continue;
            // The handlers are attached to each phase skill and ignore the id they are given; the
            // routines they start wait for the phase skill 01 animation state before they change
            // anything.
            phaseSkill->EventAnimationStarted.Add(this, &LadyHinaBCharacterHandler::OnPhaseSkillAnimationStarted);
            phaseSkill->EventAnimationStopped.Add(this, &LadyHinaBCharacterHandler::OnPhaseSkillAnimationFinished);
        }
    if (autoSkillBehaviour)
        autoSkillBehaviour->EventSkillInterrupted.Add(this, &LadyHinaBCharacterHandler::OnAutoSkillInterrupted);
    combatSkill01MarkingHandler->EventTargetDied.Add(this, &LadyHinaBCharacterHandler::OnCombat01MarkTargetDied);
    combatSkill01MarkingHandler->EventDurationReached.Add(this,
                                                          &LadyHinaBCharacterHandler::OnCombat01MarkDurationReached);
}

// Has to run while the pointers set in Init are still there, since a cleared pointer would skip
// its Remove and leave the event holding this handler. The marking handler is tested here, unlike
// in Subscribe, as it may already be gone.
void LadyHinaBCharacterHandler::Unsubscribe() {
    if (summonManager)
        summonManager->EventSummonNewObject.Remove(this);
    if (characterController) {
        characterController->EventCharacterDamageTaken.Remove(this);
        characterController->EventCharacterDied.Remove(this);
        if (characterController->StatsController())
            characterController->StatsController()->EventShieldBroken.Remove(this);
    }
    if (enemyCharacterController)
        for (const auto& [phaseId, phaseSkill] : enemyCharacterController->PhaseSkillControllersByPhaseId()) {
            if (!phaseSkill)
                continue;
            phaseSkill->EventAnimationStarted.Remove(this);
            phaseSkill->EventAnimationStopped.Remove(this);
        }
    if (autoSkillBehaviour)
        autoSkillBehaviour->EventSkillInterrupted.Remove(this);
    if (combatSkill01MarkingHandler) {
        combatSkill01MarkingHandler->EventTargetDied.Remove(this);
        combatSkill01MarkingHandler->EventDurationReached.Remove(this);
    }
}

// Records where she stands when deployed; OnCharacterDied puts her back there, so this has to run
// before she can die.
void LadyHinaBCharacterHandler::OnCharacterDeployed() {
    if (!characterController)
        return;
    spawnPosition = characterController->GetTransform()->Position();
    spawnRotation = characterController->GetTransform()->Rotation();
}

// The order matters. Events are cut off first so that none arrives half-way through, then the
// routines are stopped, as they read the members cleared below. The base Dispose comes last
// because it clears characterController, which the earlier steps still use.
void LadyHinaBCharacterHandler::Dispose() {
    Unsubscribe();
    CleanupCombatSkill01DamageRoutine(true);
    CleanupCombatSkill01SelfDebuffRoutine();
    CleanUpPhaseSkill01ShiftPositionRoutine();
    CleanUpPhaseSkill01ChangeScaleRoutine();
    timeController = nullptr;
    summonManager = nullptr;
    enemyCharacterController = nullptr;
    autoSkillBehaviour = nullptr;
    if (combatSkill01MarkingHandler)
        combatSkill01MarkingHandler->Dispose();
    combatSkill01MarkingHandler = nullptr;
    summonOwnerUIdLookup.clear();
    attackerDamageRecords.clear();
    combatSkill01MarkActionData = nullptr;
    isCombatSkill01DamageAnimationTriggered = false;
    spawnPosition = VECTOR_ZERO;
    spawnRotation = QUATERNION_IDENTITY;
    BaseCharacterHandler::Dispose();
}

// Damage records

void LadyHinaBCharacterHandler::OnSummonNewObject(ISummonAble* summon) {
    if (!summon || summon->GetOwnerGuid() == Guid())
        return;
    // A summon may be known by two ids, its summon id and its id as a skill user. Both are filed
    // under the same owner, so a damage report that names either one finds the owner.
    const Guid owner = summon->GetOwnerGuid();
    if (summon->GetSummonGuid() != Guid())
        summonOwnerUIdLookup[summon->GetSummonGuid()] = owner;
    if (const auto* user = dynamic_cast<ISkillUser*>(summon); user && user->GetUId() != Guid())
        summonOwnerUIdLookup[user->GetUId()] = owner;
}

// A summon's damage counts for its owner.
void LadyHinaBCharacterHandler::OnCharacterDamageTaken(BaseCharacterController*, const DamageTakenInfo& info) {
    Guid key = info.AttackerUId;
    // If A deals 100 and A's summon 50, A's record stands at 150 and beats B with 120. An attacker
    // not listed as a summon is recorded under its own id, and operator[] starts a new record at
    // 0.
    if (const auto owner = summonOwnerUIdLookup.find(key); owner != summonOwnerUIdLookup.end())
        key = owner->second;
    attackerDamageRecords[key] += info.DamageValue;
}

// Sorts a copy of the records from highest to lowest damage and returns the first attacker who is
// in combat, alive and not a summon. With A at 150 but dead and B at 120 alive, the answer is B.
// It is null when nobody qualifies or no damage has been recorded yet.
Ref<BaseCharacterController> LadyHinaBCharacterHandler::GetAliveHighestDamageAttacker() const {
    if (!gameplayController)
        return nullptr;
    std::vector<std::pair<Guid, float>> records(attackerDamageRecords.begin(), attackerDamageRecords.end());
    // The sort is stable, so attackers with equal damage keep the order in which the record map
    // lists them.
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) { return a.second > b.second; });
    const CharacterList characters = gameplayController->CharactersInCombat();
    for (const auto& [uid, damage] : records) {
        const auto found = std::ranges::find_if(characters, [uid](const Ref<BaseCharacterController>& character) {
            return character && character->GetUId() == uid;
        });
        if (found == characters.end() || (*found)->IsDead() || (*found)->IsSummoned())
            continue;
        return *found;
    }
    return nullptr;
}

// Combat skill 01

Ref<BaseCharacterController> LadyHinaBCharacterHandler::TryGetAutoTarget(const SkillData& skillData) {
    if (skillData.Id != COMBAT_01_SKILL_ID)
        return nullptr;
    const Ref<BaseCharacterController> target = GetAliveHighestDamageAttacker();
    // The choice is stored at once because the mark action arrives later, as an animation event,
    // and reads its target from the marking handler. The timer is not started here; that waits
    // until the mark has been applied. With no candidate this clears the former target.
    combatSkill01MarkingHandler->SetTargetCharacter(target.Get(), false);
    return target;
}

// Runs one action of the skill on a single target, with the value looked up for level 1. It is
// false when the value is missing, when the helper gives no result list, or when one of the
// results is null or unsuccessful.
bool LadyHinaBCharacterHandler::DoCombatSkillAction(BaseCharacterController* target, const std::string& skillId,
                                                    const std::string& actionId) {
    const Shared<CharacterGlobalConfig> config =
        gameDataManager ? gameDataManager->GetCharacterGlobalConfig() : nullptr;
    const Shared<SkillActionValue> value = SkillActionHelper::TryGetSkillActionValue(
        actionId, 1, config ? config->SkillLevelExtras : std::vector<int>(), config ? config->SkillLevelExtraValue : 0);
    if (!value) {
        LogError("DoCombatSkillAction: Fail to get skill action value of action Id <" + actionId + "> of skill Id <" +
                 skillId + ">.");
        return false;
    }
    AdditionalFormulaParams params = AdditionalFormulaParams::For(CharacterSkillTypeEnum::Combat);
    params.IsTargetExposed = target && target->StatusEffectHandler() && target->StatusEffectHandler()->IsExposed();
    const CharacterList targets{target};
    const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
        characterController.Get(), skillId, actionId, value, targets, targets, characterController->GetAllies(),
        characterController->GetOpponents(), params, {}, {}, nullptr, true);
    if (!results)
        return false;
    // An empty result list counts as success, since all_of holds when there is nothing to test.
    return std::ranges::all_of(
        *results, [](const Shared<SkillActionResultModel>& result) { return result && result->IsSuccess(); });
}

// Takes the mark and damage events of combat skill 01 and answers false for other input. The mark
// needs a living target, and its timer starts only after the action has succeeded, so a failed
// mark never leads to a strike by itself.
bool LadyHinaBCharacterHandler::TryDoCombatSkillAction(const std::string& input) {
    const Ref<BaseCharacterController> target = combatSkill01MarkingHandler->TargetCharacter();
    if (input == COMBAT_01_MARK_ACTION_ID) {
        if (target && !target->IsDead() && DoCombatSkillAction(target.Get(), COMBAT_01_SKILL_ID, input)) {
            combatSkill01MarkingHandler->SetTargetCharacter(target.Get(), true);
            combatSkill01MarkingHandler->StartTimer();
            return true;
        }
        LogError(std::string("TryDoCombatSkillAction: Fail to do mark action with Id <") + COMBAT_01_MARK_ACTION_ID +
                 "> on character with id <" + (target ? target->GetGameDataID() : std::string()) + ">.");
        return false;
    }
    if (input == COMBAT_01_DAMAGE_ACTION_ID) {
        // A target that died before the blow landed is no error: the event counts as taken, and no
        // action is run.
        if (!target || target->IsDead())
            return true;
        if (DoCombatSkillAction(target.Get(), COMBAT_01_SKILL_ID, input))
            return true;
        LogError(std::string("TryDoCombatSkillAction: Fail to do daamge action with Id <") +
                 COMBAT_01_DAMAGE_ACTION_ID + "> on character with id <" + target->GetGameDataID() + ">.");
        return false;
    }
    return false;
}

// Plays the area effect at the marked character, turned along the line from her to the target.
// Without a living target or an effects controller it answers false.
bool LadyHinaBCharacterHandler::TryDoCombatSkillAreaVFX(int index) {
    const Ref<BaseCharacterController> target = combatSkill01MarkingHandler->TargetCharacter();
    if (!target || target->IsDead() || !characterController || !characterController->VFXController())
        return false;
    const Vector3 toward = target->GetTransform()->Position() - characterController->GetTransform()->Position();
    characterController->VFXController()->PlayCombatAreaEffectAtIndex(index, target->GetTransform(),
                                                                      LookRotation(toward));
    return true;
}

// While she holds the skill's shield, its remaining time is read from the mark, since the two
// belong to the same attack. Without that shield the answer is empty.
std::optional<float> LadyHinaBCharacterHandler::TryGetMaxRemainingShieldDuration() {
    if (!characterController || !characterController->StatsController() ||
        !characterController->StatsController()->Shield().contains(COMBAT_01_SHEILD_ID))
        return std::nullopt;
    return combatSkill01MarkingHandler->GetRemainingMarkDuration();
}

void LadyHinaBCharacterHandler::UpdateLogic(float deltaTime) {
    if (combatSkill01MarkingHandler)
        combatSkill01MarkingHandler->UpdateLogic(deltaTime);
    // Keeps her facing the target as it moves during the strike; the flag is set by the damage
    // routine and cleared by its clean-up.
    if (isCombatSkill01DamageAnimationTriggered && characterController && characterController->MovementController())
        characterController->MovementController()->LookAtTarget();
}

void LadyHinaBCharacterHandler::OnCombat01MarkDurationReached() {
    damageRoutine.Restart(DoCombatSkill01DamageRoutine());
}

// The status effect id comes from the mark action's data; with no data or an empty id nothing is
// removed.
void LadyHinaBCharacterHandler::RemoveMarkStatusEffect(BaseCharacterController* target) {
    if (target && target->StatusEffectHandler() && combatSkill01MarkActionData &&
        !combatSkill01MarkActionData->StatusEffectID.empty())
        target->StatusEffectHandler()->RemoveStatusEffect(combatSkill01MarkActionData->StatusEffectID);
}

// Carries out the strike once the mark has run out: waits for a free moment, takes over her combat
// and movement, aims at the marked target, plays the animation and hands control back. The damage
// itself comes through TryDoCombatSkillAction when the animation raises its event.
Routine LadyHinaBCharacterHandler::DoCombatSkill01DamageRoutine() {
    // Lets the attack in progress finish first. A missing controller also ends the wait, so the
    // routine cannot hang here; the checks below deal with a missing character.
    co_await WaitUntil([this] {
        return !characterController || !characterController->CombatController() ||
               characterController->CombatController()->AttackState() ==
                   BaseCharacterCombatController::CombatState::Ready;
    });
    // Read after the wait, not before, because the target may have died in the meantime or the
    // mark may have passed to someone else. Leaving at this point needs no clean-up, as nothing
    // has been switched off yet.
    const Ref<BaseCharacterController> target = combatSkill01MarkingHandler->TargetCharacter();
    if (!characterController || !target || target->IsDead()) {
        LogError("DoCombatSkill01DamageRoutine: Marked target is null or dead. Can't do further skill actions.");
        co_return;
    }
    characterController->DisableCombatLogic();
    characterController->DisableMovementLogic();
    combatSkill01TargetingBehavior =
        characterController->GetTargetingBehaviorContainer()
            ? characterController->GetTargetingBehaviorContainer()->TryGetTargetingBehavior(COMBAT_01_SKILL_ID)
            : nullptr;
    if (!combatSkill01TargetingBehavior) {
        LogError(std::string("DoCombatSkill01DamageRoutine: Fail to get targeting behavior for skill Id <") +
                 COMBAT_01_SKILL_ID + ">.");
        // Combat and movement logic are already off here, so leaving without the clean-up would
        // keep her standing idle.
        CleanupCombatSkill01DamageRoutine(false);
        co_return;
    }
    characterController->SetAimingCombatSkillId(COMBAT_01_SKILL_ID);
    characterController->SetOverrideTarget(target.Get());
    combatSkill01TargetingBehavior->SetAimingIndicatorPosition(target->ReferencePositionAsTarget());
    combatSkill01TargetingBehavior->SetAiming(true);
    if (characterController->StatsController())
        (void)characterController->StatsController()->TryRemoveShieldById(COMBAT_01_SHEILD_ID, true);
    RemoveMarkStatusEffect(target.Get());
    const Ref<CharacterAnimationController> animation = characterController->AnimationController();
    if (animation)
        animation->PlayAnimationByState(ANIM_HASH_STATE_COMBAT_01_DAMAGE);
    isCombatSkill01DamageAnimationTriggered = true;
    // Three waits follow the animation: until its state is playing, until the blend into it is
    // over, and until it is no longer playing. Without the first, the last could pass at once,
    // before the state had been entered, and end the strike early. With no animation controller
    // all three pass immediately.
    co_await WaitUntil(
        [animation] { return !animation || animation->IsAnimationPlaying(ANIM_HASH_STATE_COMBAT_01_DAMAGE); });
    co_await WaitUntil([animation] { return !animation || !animation->IsInTransition(); });
    co_await WaitUntil(
        [animation] { return !animation || !animation->IsAnimationPlaying(ANIM_HASH_STATE_COMBAT_01_DAMAGE); });
    CleanupCombatSkill01DamageRoutine(false);
}

// Undoes what the damage routine set: aiming skill, override target, combat and movement logic,
// and the aiming indicator. When disposing, the character is left alone and only the handler's own
// state is reset.
void LadyHinaBCharacterHandler::CleanupCombatSkill01DamageRoutine(bool isDispose) {
    damageRoutine.Stop();
    if (!isDispose && characterController) {
        characterController->SetAimingCombatSkillId({});
        characterController->SetOverrideTarget(nullptr);
        characterController->EnableCombatLogic();
        characterController->EnableMovementLogic();
        if (combatSkill01TargetingBehavior)
            combatSkill01TargetingBehavior->SetAiming(false);
    }
    combatSkill01TargetingBehavior = nullptr;
    isCombatSkill01DamageAnimationTriggered = false;
}

// While she strikes, the target's death and the shield's break change nothing.
void LadyHinaBCharacterHandler::OnCombat01MarkTargetDied() {
    if (isCombatSkill01DamageAnimationTriggered)
        return;
    // Hands the mark to the next attacker in line. If there is none, the dead target stays named
    // and the timer runs on, and the damage routine then stops at its check for a dead target.
    const Ref<BaseCharacterController> next = GetAliveHighestDamageAttacker();
    if (!next)
        return;
    // Only a successful action moves the mark. The false keeps the elapsed time: if the first
    // target dies 12 seconds into a 20-second mark, the next one has 8 seconds left.
    if (DoCombatSkillAction(next.Get(), COMBAT_01_SKILL_ID, COMBAT_01_MARK_ACTION_ID))
        combatSkill01MarkingHandler->SetTargetCharacter(next.Get(), false);
    else
        LogError(std::string("OnCombat01MarkTargetDied: Fail to do mark action with Id <") + COMBAT_01_MARK_ACTION_ID +
                 "> on character with id <" + next->GetGameDataID() + ">.");
}

// Other shields she may carry are of no concern here; only the one belonging to combat skill 01
// leads to the debuff.
void LadyHinaBCharacterHandler::OnShieldBroken(std::string shieldId) {
    if (shieldId != COMBAT_01_SHEILD_ID || isCombatSkill01DamageAnimationTriggered)
        return;
    selfDebuffRoutine.Restart(DoCombatSkill01SelfDebuffRoutine());
}

// The penalty for losing the shield. The timer is stopped first so that the strike can no longer
// come due, then the mark is taken off its target, her current skill and basic attack are broken
// off, and the debuff is applied to herself.
Routine LadyHinaBCharacterHandler::DoCombatSkill01SelfDebuffRoutine() {
    combatSkill01MarkingHandler->StopTimer();
    RemoveMarkStatusEffect(combatSkill01MarkingHandler->TargetCharacter().Get());
    if (autoSkillBehaviour)
        autoSkillBehaviour->InterruptSkill();
    if (characterController && characterController->CombatController())
        characterController->CombatController()->CancelCurrentBasicAttack(false);
    if (characterController)
        DoCombatSkillAction(characterController.Get(), COMBAT_01_SKILL_ID, COMBAT_01_DEBUFF_SELF_ACTION_ID);
    // While the game speed is 0 the hit reaction is held back; the debuff above has already been
    // applied by then.
    co_await WaitUntil([this] { return !timeController || timeController->GetCurrentGameSpeed() > 0; });
    if (characterController && characterController->AnimationController())
        characterController->AnimationController()->TriggerGetHit();
}

// A phase skill interrupted before its actions have all run is made ready again.
void LadyHinaBCharacterHandler::OnAutoSkillInterrupted() {
    if (!autoSkillBehaviour || !enemyCharacterController)
        return;
    const Ref<BaseSkillController> available = autoSkillBehaviour->AvailableSkill();
    for (const auto& [phaseId, phaseSkill] : enemyCharacterController->PhaseSkillControllersByPhaseId()) {
        // Only the phase skill that is the current available skill, is playing and still has
        // actions to run qualifies. One whose actions have all run has done its work and is not
        // given back.
        if (!phaseSkill || available.Get() != phaseSkill.Get() || !phaseSkill->IsPlaying() ||
            phaseSkill->IsSkillActionFinished())
            continue;
        if (!phaseSkill->IsReady())
            phaseSkill->SetSkillReady();
    }
}

// Phase skill 01

void LadyHinaBCharacterHandler::OnPhaseSkillAnimationStarted(std::string) {
    // The shift and the scale change run side by side in separate routines, as each has its own
    // start and end time within the animation.
    shiftPositionRoutine.Restart(PhaseSkill01ShiftPositionRoutine());
    changeScaleRoutine.Restart(PhaseSkill01ChangeScaleRoutine());
}

void LadyHinaBCharacterHandler::OnPhaseSkillAnimationFinished(std::string) {
    CleanUpPhaseSkill01ShiftPositionRoutine();
    CleanUpPhaseSkill01ChangeScaleRoutine();
}

Routine LadyHinaBCharacterHandler::PhaseSkill01ShiftPositionRoutine() {
    co_await PhaseSkill01AnimationRoutine(PHASE_SKILL_01_CONFIG.ShiftPositionStartTime,
                                          PHASE_SKILL_01_CONFIG.ShiftPositionEndTime, 0);
}

Routine LadyHinaBCharacterHandler::PhaseSkill01ChangeScaleRoutine() {
    if (!characterController)
        co_return;
    // The starting scale is kept for the whole change, because each frame blends from it and not
    // from the scale of the frame before. If the current scale's length is already within the
    // threshold of the configured one, there is nothing to animate.
    scaleStart = characterController->GetTransform()->LocalScale();
    if (std::abs(glm::length(scaleStart) - glm::length(PHASE_SKILL_01_CONFIG.ScaleVector)) <
        PHASE_SKILL_01_SCALE_THRESHOLD)
        co_return;
    co_await PhaseSkill01AnimationRoutine(PHASE_SKILL_01_CONFIG.ScaleStartTime, PHASE_SKILL_01_CONFIG.ScaleEndTime, 1);
}

// `kind` 0 carries her along the shift vector, 1 takes her scale to the configured one.
Routine LadyHinaBCharacterHandler::PhaseSkill01AnimationRoutine(float startTime, float endTime, int kind) {
    const Ref<CharacterAnimationController> animation =
        characterController ? characterController->AnimationController() : nullptr;
    if (!animation)
        co_return;
    const auto isPlaying = [animation] { return animation->IsAnimationPlaying(ANIM_HASH_STATE_PHASE_SKILL_01); };
    co_await WaitUntil(isPlaying);
    co_await WaitUntil([animation] { return !animation->IsInTransition(); });
    // Also ends when the animation stops, since a start time that is never reached would otherwise
    // keep the routine waiting for good.
    co_await WaitUntil([animation, isPlaying, startTime] {
        return !isPlaying() || animation->GetCurrentStateNormalizedTime() >= startTime;
    });
    // The scale is set to its exact final value even when the animation was cut short, whereas the
    // shift simply ends where it has got to.
    const auto onEnded = [this, kind] {
        if (kind == 0) {
            CleanUpPhaseSkill01ShiftPositionRoutine();
        } else {
            characterController->GetTransform()->SetLocalScale(PHASE_SKILL_01_CONFIG.ScaleVector);
            CleanUpPhaseSkill01ChangeScaleRoutine();
        }
    };
    if (!isPlaying()) {
        onEnded();
        co_return;
    }
    float last = animation->GetCurrentStateNormalizedTime();
    const float duration = endTime - startTime;
    if (kind == 0) {
        // The shift writes the position directly, so her own movement has to be off while it runs;
        // the clean-up switches the movement logic on again.
        characterController->DisableMovementLogic();
        if (const Ref<CharacterMovementController> movement = characterController->MovementController()) {
            if (movement->Agent())
                movement->Agent()->SetEnabled(false);
            if (movement->Obstacle())
                movement->Obstacle()->SetEnabled(false);
        }
    }
    co_await NextFrame();
    while (true) {
        const float time = animation->GetCurrentStateNormalizedTime();
        if (!isPlaying() || time >= endTime) {
            onEnded();
            co_return;
        }
        // The shift adds a step for the time since the last frame, the scale uses the whole share
        // so far. With a window from 0.2 to 0.6, a last time of 0.3 and a time of 0.4, delta is
        // 0.1 / 0.4 = 0.25 of the vector, and share is 0.2 / 0.4 = 0.5 of the way. The test on
        // duration avoids a division by zero.
        const float delta = duration > 0 ? std::clamp((time - last) / duration, 0.0f, 1.0f) : 1.0f;
        const float share = duration > 0 ? std::clamp((time - startTime) / duration, 0.0f, 1.0f) : 1.0f;
        Transform& transform = *characterController->GetTransform();
        // Her rotation turns the configured vector from her own axes into world space, so the
        // shift follows the way she faces.
        if (kind == 0)
            transform.SetPosition(transform.Position() +
                                  transform.Rotation() * (PHASE_SKILL_01_CONFIG.ShiftPositionVector * delta));
        else
            transform.SetLocalScale(scaleStart + (PHASE_SKILL_01_CONFIG.ScaleVector - scaleStart) * share);
        last = time;
        co_await NextFrame();
    }
}

void LadyHinaBCharacterHandler::CleanUpPhaseSkill01ShiftPositionRoutine() {
    shiftPositionRoutine.Stop();
    if (characterController)
        characterController->EnableMovementLogic();
}

// Hides the base version within this class; the channel is the same, but the class name is
// followed by a bar instead of a colon.
void LadyHinaBCharacterHandler::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{0}| {1}", ClassName(), message), LogChannel::All);
}

// Death

void LadyHinaBCharacterHandler::OnCharacterDied(BaseCharacterController*) {
    if (!characterController)
        return;
    characterController->GetTransform()->SetLocalScale(DEFAULT_SCALE);
    characterController->GetTransform()->SetPositionAndRotation(spawnPosition, spawnRotation);
    if (gameplayController && gameplayController->GetStageManager())
        gameplayController->GetStageManager()->DisableCharactersOnStage({characterController});
}

} // namespace pellinor
