/*
 * Decides, step by step, what one character does in a fight, using attackState as a small state
 * machine. In Ready, UpdateLogic tries a priority action, then an auto skill, then a basic attack;
 * in BasicAttack it waits for the animation and the attack delay before Ready returns. Once an
 * auto skill has started, this loop rests until something else sets the state, for example through
 * SetAttackStateToReady. Init leaves the logic off, so EnableCombatLogic has to follow it before a
 * step has any effect. Damage takes a separate path: DoNormalAttackAction carries out one hit when
 * called and reports it through EventNormalAttackUsed.
 */
#include "game/combat/characters/base_character_combat_controller.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/character_handlers/base_character_handler.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/base_auto_skill_condition_controller.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(PlayerCombatController);

namespace {

constexpr Logger LOG("BaseCharacterCombatController| ");

} // namespace

void BaseCharacterCombatController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("basicAttackEventsHandler", basicAttackEventsHandler);
}

// Brings the controller to a resting start that also suits a second use of the same object. A
// derived class has to fill autoSkillBehavior before calling this, because its skills are
// subscribed at the end.
void BaseCharacterCombatController::Init(BaseCharacterController* owner, GameplayController* battle,
                                         int basicAttackLevel, std::optional<bool> isOverrideAutoCombatEnabledStatus) {
    character = owner;
    gameplayController = battle;
    // A handler bound through Describe, or kept from an earlier use, wins over the one the owner
    // offers.
    if (!basicAttackEventsHandler && owner)
        basicAttackEventsHandler = owner->GetNormalAttackEventsHandler();
    InitBasicAttack(owner ? owner->CharacterData() : Shared<BaseCharacterData>(), basicAttackLevel);
    isEnableCombatLogic = false;
    isPause = false;
    attackState = CombatState::None;
    basicAttackTimer = 0;
    // Cleared before the death listener is added; otherwise a second Init would leave Die
    // registered twice.
    subscriptions.Clear();
    if (owner && owner->StatsController())
        subscriptions.Add(owner->StatsController()->EventCharacterDied, this, &BaseCharacterCombatController::Die);
    if (autoSkillBehavior)
        autoSkillBehavior->SubscribeSkills();
}

void BaseCharacterCombatController::InitBasicAttack(Shared<BaseCharacterData> characterData, int basicAttackLevel) {
    if (basicAttackEventsHandler)
        basicAttackEventsHandler->Initialize(std::move(characterData), basicAttackLevel);
}

// Unsubscribe runs first because it still needs autoSkillBehavior, which is then disposed and
// released. The basic attack handler is disposed but its reference stays, so a later Init finds it
// and does not ask the owner.
void BaseCharacterCombatController::Dispose() {
    Unsubscribe();
    if (autoSkillBehavior)
        autoSkillBehavior->Dispose();
    autoSkillBehavior = {};
    isEnableCombatLogic = false;
    isPause = false;
    attackState = CombatState::None;
    character = nullptr;
    gameplayController = nullptr;
    basicAttackTarget = nullptr;
    playingCombatSkillController = nullptr;
    autoSkillConditionController = nullptr;
    tauntTarget = nullptr;
    if (basicAttackEventsHandler)
        basicAttackEventsHandler->Dispose();
}

// Called on death and again on Dispose, so one behaviour may be told to unsubscribe twice in its
// life.
void BaseCharacterCombatController::Unsubscribe() {
    subscriptions.Clear();
    if (autoSkillBehavior)
        autoSkillBehavior->UnsubscribeSkills();
}

// Falls back to 0 without stats, which makes a target at any positive distance count as out of
// range when a basic attack is considered.
float BaseCharacterCombatController::AttackRange() const {
    return character && character->StatsController() ? character->StatsController()->AttackRange() : 0;
}

Ref<BaseCharacterController> BaseCharacterCombatController::TargetCharacter() const {
    return character ? character->TargetCharacter() : nullptr;
}

// A repeated call returns early, so it can't throw a running attack or skill back to Ready.
void BaseCharacterCombatController::EnableCombatLogic() {
    if (isEnableCombatLogic)
        return;
    isEnableCombatLogic = true;
    if (autoSkillBehavior)
        autoSkillBehavior->EnableAutoSkill();
    basicAttackTimer = 0;
    attackState = CombatState::Ready;
}

void BaseCharacterCombatController::DisableCombatLogic() {
    if (!isEnableCombatLogic)
        return;
    // The flag drops before the auto skill is disabled: from here on SetAttackStateToReady yields
    // None, so a callback that arrives late cannot restart the loop.
    isEnableCombatLogic = false;
    if (autoSkillBehavior)
        autoSkillBehavior->DisableAutoSkill();
    attackState = CombatState::None;
}

void BaseCharacterCombatController::StartCombatSkillsTimer() {
    if (!character)
        return;
    for (const Shared<BaseCombatSkillController>& skill : character->CombatSkillControllers()) {
        if (skill)
            skill->StartTimer();
    }
}

void BaseCharacterCombatController::StopCombatSkillsTimer() {
    if (!character)
        return;
    for (const Shared<BaseCombatSkillController>& skill : character->CombatSkillControllers()) {
        if (skill)
            skill->StopTimer();
    }
}

// Ends the attack's animation and clears the timer. With shouldStopSequence the state becomes
// Stop, which UpdateLogic ignores until someone sets it anew; without it the state is Ready, so
// the next step may act at once and the rest of the attack delay is dropped.
void BaseCharacterCombatController::CancelCurrentBasicAttack(bool shouldStopSequence) {
    if (character && character->AnimationController())
        character->AnimationController()->CancelBasicAttack();
    basicAttackTimer = 0;
    if (shouldStopSequence)
        attackState = CombatState::Stop;
    else
        SetAttackStateToReady();
}

// The type is tested for null before its CanInterruptSkill flag is read. A control effect without
// that flag leaves the auto skill running, and a basic attack under way is not touched here in
// either case.
void BaseCharacterCombatController::OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType) {
    if (crowdControlType && crowdControlType->CanInterruptSkill && autoSkillBehavior)
        autoSkillBehavior->InterruptSkill();
}

void BaseCharacterCombatController::InterruptAutoSkill() {
    if (autoSkillBehavior)
        autoSkillBehavior->InterruptSkill();
}

void BaseCharacterCombatController::SetProjectileRendererStatus(bool isActive) {
    if (character && character->ProjectileController())
        character->ProjectileController()->SetProjectilesRendererStatus(isActive);
}

void BaseCharacterCombatController::PauseProjectileVFX() {
    if (character && character->ProjectileController())
        character->ProjectileController()->PauseProjectileVFX();
}

void BaseCharacterCombatController::ResumeProjectileVFX(float speed) {
    if (character && character->ProjectileController())
        character->ProjectileController()->ResumeProjectileVFX(speed);
}

// The auto skill behaviour advances before the character's own condition is looked at, so its time
// goes on in steps where the character cannot act.
void BaseCharacterCombatController::UpdateLogic(float deltaTime) {
    if (!isEnableCombatLogic || isPause)
        return;
    if (autoSkillBehavior)
        autoSkillBehavior->UpdateLogic(deltaTime);
    // Looked at after the behaviour's update, since Dispose sets character to null and may have
    // run during that update.
    if (!character || !character->IsActionable() || character->IsDead())
        return;
    switch (attackState) {
    case CombatState::Ready:
        // The order is the priority: when the first call starts something, the auto skill is not
        // asked, and a basic attack is considered only after both decline.
        if (TryTriggerPriorityAction() || TryStartAutoSkill())
            return;
        CheckTriggerBasicAttack();
        // Run in the same step as the start, so without an animation the delay counts at once.
        // With a delay of 1 and steps of 0.25, the timer reads 0.25 after this step and the state
        // is Ready again at the end of the fourth.
        if (attackState == CombatState::BasicAttack)
            DoBasicAttackSequence(deltaTime);
        return;
    case CombatState::BasicAttack: DoBasicAttackSequence(deltaTime); return;
    default: return;
    }
}

// Answers true only when a skill took over the step; false lets UpdateLogic go on to a basic
// attack in the same step.
bool BaseCharacterCombatController::TryStartAutoSkill() {
    if (!autoSkillBehavior || !autoSkillBehavior->IsInSelectionState() || !autoSkillBehavior->HasSkillToActive())
        return false;
    BaseSkillController* skill = autoSkillBehavior->AvailableSkill().Get();
    const Ref<BaseCharacterHandler> handler = character->CharacterHandler();
    // The character's own handler has the first chance if it claims this skill. When it does not
    // claim it, or fails to start it, the general preparation is tried instead.
    const bool hasStarted = (handler && handler->HasSelfHandleLogicForAvailableAutoSkill(skill) &&
                             handler->TryStartSelfHandleLogicForSkill(skill)) ||
                            autoSkillBehavior->TryStartSkillPreparation();
    if (!hasStarted)
        return false;
    // The preparation may have ended inside that call already, as for a rooted character out of range.
    if (autoSkillBehavior->IsInSelectionState() && !autoSkillBehavior->HasSkillToActive())
        return false;
    attackState = CombatState::AutoBehaviorSkill;
    return true;
}

void BaseCharacterCombatController::CheckTriggerBasicAttack() {
    if (!character->IsSkillable(CharacterSkillTypeEnum::BasicAttack))
        return;
    // While a live taunter holds the character the search is skipped, or it would replace the
    // target that IsBeingTaunt has just set.
    if (!IsBeingTaunt()) {
        const Ref<BaseCharacterController> target = character->TargetCharacter();
        if (!target || target->IsDead()) {
            TargetingHelper::UpdateNewTarget(character.Get());
        } else if (Distance(target->ReferencePositionAsTarget(), character->ReferencePositionAsTarget()) >
                   AttackRange()) {
            TargetingHelper::UpdateNewTarget(character.Get());
        }
    }
    const Ref<CharacterMovementController>& movement = character->MovementController();
    // The target is read afresh, as the search above may have changed it. Without a movement
    // controller no attack starts.
    if (character->TargetCharacter() && movement && movement->IsReach())
        AttackStartUp();
}

// More than a question: it records tauntTarget and makes the taunter the character's target. A
// dead taunter gives false, so the caller finds a dead target and looks for another.
bool BaseCharacterCombatController::IsBeingTaunt() {
    const Owned<CharacterStatusEffectHandler>& effects = character->StatusEffectHandler();
    if (!effects || !effects->IsTaunt()) {
        tauntTarget = nullptr;
        return false;
    }
    const Shared<CrowdControlEffect> taunt = effects->TryGetCrowdControlEffect(CrowdControlTypeEnum::Taunt);
    if (!taunt)
        return false;
    const Ref<ISkillUser> user = taunt->CrowdControlUser();
    if (!user)
        return false;
    tauntTarget = user;
    if (!user->IsCharacter()) {
        LOG.Error("Taunt target is not character");
        return false;
    }
    const Ref<BaseCharacterController> taunter = user->GetCharacterController();
    TargetingHelper::SetTarget(character.Get(), taunter.Get());
    return taunter && !taunter->IsDead();
}

// Stores the target of this attack apart from the character's current one, which may change while
// the attack runs.
void BaseCharacterCombatController::AttackStartUp() {
    basicAttackTarget = character->TargetCharacter();
    // Set before the condition controller is asked, so that a state which that call sets is not
    // overwritten. If it answers true, no attack animation is played.
    attackState = CombatState::BasicAttack;
    if (autoSkillConditionController && autoSkillConditionController->UpdateAndCheckSkillCondition())
        return;
    // Prepared before the animation hash is read from the same handler below.
    if (basicAttackEventsHandler)
        basicAttackEventsHandler->SetupCurrentBasicAttackPattern();
    const Ref<CharacterAnimationController>& animation = character->AnimationController();
    const float speed = character->StatsController() ? character->StatsController()->AttackAnimationSpeed() : 1;
    if (animation && basicAttackEventsHandler)
        animation->PlayBasicAttack(basicAttackEventsHandler->CurrentBasicAttackAnimStateHash(), speed,
                                   BASIC_ATTACK_TRANSITION_DURATION);
    basicAttackTimer = 0;
}

// Time counts only while no attack animation plays, so the delay is a pause after it. An animation
// of 0.8 seconds and a delay of 0.5 put about 1.3 seconds between two attack starts.
void BaseCharacterCombatController::DoBasicAttackSequence(float deltaTime) {
    const Ref<CharacterAnimationController>& animation = character->AnimationController();
    if (animation && animation->IsPlayingBasicAttackAnimation())
        return;
    basicAttackTimer += deltaTime;
    const float attackDelay = character->StatsController() ? character->StatsController()->AttackDelay() : 0;
    if (basicAttackTimer >= attackDelay)
        SetAttackStateToReady();
}

// Carries out one hit on a single target. A missing result list is logged, while an empty one ends
// quietly and raises no event. Only the first result is looked at, and it has to be direct damage
// with an attack result.
void BaseCharacterCombatController::DoNormalAttackAction(BaseCharacterController* target, const std::string& actionId,
                                                         int hitIndex, const SkillActionValue& actionValue) {
    if (!target) {
        LOG.Error("{0} No Target for {1} Action", "DoNormalAttackAction", "DamageDirect");
        return;
    }
    const CharacterList targets{Ref<BaseCharacterController>(target)};
    AdditionalFormulaParams params;
    // A summon's hit uses the multiplier kind that SetupSummonCombat chose for it, although the
    // skill type below stays BasicAttack.
    params.AdditionalMultiplierTypes =
        character->IsSummoned() ? character->CombatMultiplierSkillType() : MultiplierSkillTypeEnum::BasicAttack;
    params.SkillType = CharacterSkillTypeEnum::BasicAttack;
    params.IsTargetExposed = false;
    const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
        character.Get(), NORMAL_ATTACK_ID, actionId, MakeShared<SkillActionValue>(actionValue), targets, {},
        character->GetAllies(), character->GetOpponents(), params, 0);
    if (!results) {
        LOG.Error("DoNormalAttackAction Result from normal attack action is null");
        return;
    }
    if (results->empty())
        return;
    const auto* damage = dynamic_cast<const DamageDirectResultModel*>(results->front().Get());
    if (!damage || !damage->AttackResultModel) {
        LOG.Error("{0} Normal attack action result for hit index {1} is not {2}", "DoNormalAttackAction", hitIndex,
                  "DamageDirectResultModel");
        return;
    }
    // Listeners receive a copy, which outlives the result list of this call.
    EventNormalAttackUsed(MakeShared<AttackResultModel>(*damage->AttackResultModel), hitIndex);
}

// Runs from the stats controller's death event. Unsubscribe comes last because it also drops the
// subscription through which this call arrived.
void BaseCharacterCombatController::Die() {
    if (character && character->AnimationController()) {
        character->AnimationController()->ForceStopMoving();
        character->AnimationController()->TriggerDeath();
    }
    attackState = CombatState::None;
    Unsubscribe();
}

// --- Playable characters

void PlayerCombatController::Init(BaseCharacterController* owner, GameplayController* battle, int basicAttackLevel,
                                  std::optional<bool> isOverrideAutoCombatEnabledStatus) {
    // A reused controller still holds the behaviour of its last Init, which is disposed before a
    // new one takes its place.
    if (autoSkillBehavior)
        autoSkillBehavior->Dispose();
    Owned<PlayerCharacterAutoSkillBehavior> behavior = MakeOwned<PlayerCharacterAutoSkillBehavior>();
    behavior->Init(owner);
    bool isAuto = false;
    // The override has three cases: true or false decides by itself, and an empty one falls back
    // to the player's setting. Without a battle to read that setting from, auto stays off.
    if (isOverrideAutoCombatEnabledStatus) {
        isAuto = *isOverrideAutoCombatEnabledStatus;
    } else if (battle && battle->GetGameController() && battle->GetGameController()->GetGameplaySettingManager()) {
        isAuto = battle->GetGameController()->GetGameplaySettingManager()->IsAutoCombatEnabled();
    }
    behavior->SetIsEnableAutoFlashSkillStatus(isAuto);
    // Passes on whether an override exists, not its value: an override of false still gives true
    // here.
    behavior->SetIsAllowSetAutoFlashSkillStatus(isOverrideAutoCombatEnabledStatus.has_value());
    autoSkillBehavior = std::move(behavior);
    // Called after the behaviour is in place, since the base subscribes that behaviour's skills.
    BaseCharacterCombatController::Init(owner, battle, basicAttackLevel, isOverrideAutoCombatEnabledStatus);
}

} // namespace pellinor
