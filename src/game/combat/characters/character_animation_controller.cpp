/*
 * Drives a fighter's animator through parameters and direct state changes, and raises an event
 * after each start so that listeners can follow. Basic attacks and the wait for death run as
 * routines in slots, where a new start replaces the old one and Dispose stops both. Init has to
 * come before the layer setup, because its summon flag decides which table is read.
 */
#include "game/combat/characters/character_animation_controller.h"

#include "engine/animation/animator.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(CharacterAnimationController);

void GIBaseCharacterStateAnimator::Init(bool isSummon) {
    GIBaseLayerAnimator::Init();
    isSummoned = isSummon;
}

// The attack routine polls the animator, so it is stopped before the base class lets go.
void GIBaseCharacterStateAnimator::Dispose() {
    basicAttackRoutine.Stop();
    isSummoned = false;
    GIBaseLayerAnimator::Dispose();
}

void GIBaseCharacterStateAnimator::SetBool(int parameter, bool value) {
    if (animator)
        animator->SetBool(parameter, value);
}

// Without game data the layer stays as it is; with game data but no record for the id, an empty
// name is passed on.
void GIBaseCharacterStateAnimator::SetupAnimatorLayerByCharacterId(const std::string& characterId) {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    if (!gameData)
        return;
    std::string layer;
    if (isSummoned) {
        if (const Shared<SummonObjectData> summon = gameData->TryGetSummonObjectData(characterId))
            layer = summon->AnimatorLayer;
    } else if (const Shared<BaseCharacterAssetData> asset = gameData->TryGetCharacterAssetData(characterId)) {
        layer = asset->AnimatorLayer;
    }
    SetupAnimatorLayer(layer);
}

void GIBaseCharacterStateAnimator::PlayBasicAttack(int animStateHash, float attackSpeedMultiplier,
                                                   float transitionDuration) {
    if (animator)
        animator->SetFloat(BASIC_ATTACK_SPEED_MULTIPLIER_ID, attackSpeedMultiplier);
    // The occupied slot is what IsPlayingBasicAttackAnimation reports, so the attack counts as
    // playing until the routine ends or CancelBasicAttack stops it.
    basicAttackRoutine.Restart(BasicAttackRoutine(animStateHash, transitionDuration));
}

Routine GIBaseCharacterStateAnimator::BasicAttackRoutine(int animStateHash, float transitionDuration) {
    // Without an animator there is nothing to wait for; ending clears the slot.
    if (!animator)
        co_return;
    animator->CrossFade(animStateHash, transitionDuration);
    // A cross-fade that something else replaced never arrives: the attack ends instead of waiting for ever.
    co_await WaitUntil([this, animStateHash] {
        // While the blend runs, the next state is still the attack, so the wait goes on. It ends
        // on arrival, or once the next state is a different one.
        return !animator || animator->IsInState(animStateHash) || animator->NextState().shortNameHash != animStateHash;
    });
    // Tells the two endings of the wait apart: only an attack that arrived is followed further.
    if (!animator || !animator->IsInState(animStateHash))
        co_return;
    // If the attack state was already playing, the first wait passes at once, so the blend has to
    // finish before leaving the state can mean the end of the attack.
    co_await WaitUntil([this] { return !animator || !animator->IsInTransition(); });
    co_await WaitUntil([this, animStateHash] { return !animator || !animator->IsInState(animStateHash); });
}

void CharacterAnimationController::Dispose() {
    deathRoutine.Stop();
    isMoving = false;
    GIBaseCharacterStateAnimator::Dispose();
}

// The event is raised even without an animator, since only the parameter write is skipped.
void CharacterAnimationController::TriggerGetHit() {
    SetTrigger(ANIM_GET_HIT_ID);
    EventGetHitAnimStarted();
}

void CharacterAnimationController::TriggerDeath() {
    SetBool(DEATH_ANIM_ID, true);
    EventDeathAnimStarted();
}

void CharacterAnimationController::SetMoving(bool value) {
    isMoving = value;
    SetBool(MOVING_ANIM_ID, value);
}

// Unlike SetMoving(false), this writes to the animator only if the character was marked as moving.
void CharacterAnimationController::ForceStopMoving() {
    if (!isMoving)
        return;
    SetBool(MOVING_ANIM_ID, false);
    isMoving = false;
}

void CharacterAnimationController::TriggerBarrierCastingAnim() {
    SetTrigger(BARRIER_SKILL_ANIM_TRIGGER);
    EventBarrierSkillAnimStarted();
}

// A stun also plays the hit reaction, so listeners get the get-hit event first and the stun event
// second. The stun flag stays set until TriggerFinishStun.
void CharacterAnimationController::TriggerStartStun() {
    TriggerGetHit();
    SetBool(STUN_ANIM_ID, true);
    EventStunAnimStarted();
}

void CharacterAnimationController::PlayBasicAttack(int animStateHash, float attackSpeedMultiplier,
                                                   float transitionDuration) {
    GIBaseCharacterStateAnimator::PlayBasicAttack(animStateHash, attackSpeedMultiplier, transitionDuration);
    EventBasicAttackAnimStarted(animStateHash, attackSpeedMultiplier, transitionDuration);
}

void CharacterAnimationController::PlayCombatSkillAnim(int stateNameHash) {
    GIBaseCharacterStateAnimator::PlayCombatSkillAnim(stateNameHash);
    EventCombatSkillAnimStarted(stateNameHash);
}

void CharacterAnimationController::StartWaitForDeathAnimFinishedRoutine(Callback<> callback) {
    deathRoutine.Restart(WaitForDeathAnimFinishedRoutine(std::move(callback)));
}

Routine CharacterAnimationController::WaitForDeathAnimFinishedRoutine(Callback<> callback) {
    // Finished means the death state's normalised time has passed 1: at 0.9 the wait goes on, at
    // 1.1 the callback runs. Without an animator it runs without waiting for any animation.
    // Dispose drops the wait, and the callback with it.
    co_await WaitUntil([this] { return IsDeathAnimFinished(); });
    callback();
}

void CharacterAnimationController::CacheRuntimeAnimationController() {
    // Once a controller is cached it is kept, so a call made after RemoveRuntimeAnimatorController
    // cannot overwrite it with null. Caching has to precede removal, or there is nothing to put
    // back.
    if (!cachedRuntimeAnimatorController && animator)
        cachedRuntimeAnimatorController = animator->Controller();
}

void CharacterAnimationController::RemoveRuntimeAnimatorController() {
    if (animator)
        animator->SetController(nullptr);
}

void CharacterAnimationController::SetRuntimeAnimatorController() {
    if (cachedRuntimeAnimatorController && animator)
        animator->SetController(cachedRuntimeAnimatorController);
}

} // namespace pellinor
