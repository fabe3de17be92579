/*
 * Carries one queued skill of a character from choice to end. Selection offers a skill,
 * preparation finds an aim point and walks into range if it must, and initiation runs a routine
 * that waits for the battle's Combat state, fires the skill and waits for its end. The states
 * share the behaviour, which holds the queue, the skill in hand, the main target and the aim
 * point. A skill ends its turn in one of three ways: cleanup takes it off the queue, failure moves
 * it to the back, and GiveUp returns to selection without touching the order. Subscriptions and
 * routines last no longer than the stay in their state.
 */
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/auto_skill/auto_skill_state_controller.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/enemy_combat_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

AutoSkillStateController::AutoSkillStateController(BaseAutoSkillBehavior* behavior, BaseCharacterController* character)
    : autoSkillBehavior(behavior), characterController(character) {
    // Both references must be set before this point, because the constructor of each state copies
    // them from the controller. No state is entered until InitStateMachine.
    AddState<AutoSkillSelectionState>(this);
    AddState<AutoSkillPreparationState>(this);
    AddState<AutoSkillInitiationState>(this);
    AddState<AutoSkillCleanupState>(this);
    AddState<AutoSkillFailState>(this);
    InitializeStates();
}

void AutoSkillStateController::InitStateMachine() {
    // Lets a state that is still active drop its subscriptions and stop its routine before
    // selection starts. On the first call there is no state and this does nothing.
    ExitCurrentState();
    StartStateMachine(AutoSkillStateTypeEnum::SkillSelection);
}

void AutoSkillStateController::ExitCurrentState() {
    if (const Ref<BaseState> state = CurrentState())
        state->ExitState();
}

BaseAutoSkillState::BaseAutoSkillState(AutoSkillStateController* controller)
    : BaseState(controller), characterController(controller->CharacterController()),
      autoSkillBehavior(controller->AutoSkillBehavior()), stateController(controller) {}

// Makes no change to the queue order, so the same skill can be offered again at the next
// selection. Use Fail when the skills behind it should get their turn first.
void BaseAutoSkillState::GiveUp() const {
    autoSkillBehavior->CleanupAvailableSkill();
    ChangeState(AutoSkillStateTypeEnum::SkillSelection);
}

// The move to the back of the queue happens when the failure state is entered, not here.
void BaseAutoSkillState::Fail() const {
    autoSkillBehavior->CleanupAvailableSkill();
    ChangeState(AutoSkillStateTypeEnum::SkillFailedState);
}

// --- Selection

void AutoSkillSelectionState::Initialize() {
    BaseAutoSkillState::Initialize();
    AddTransitionTo(AutoSkillStateTypeEnum::SkillPreparation);
}

void AutoSkillSelectionState::OnEnterState() {
    Behavior().UpdateReadySkill();
    // Looked up on each entry and released on exit, so the state holds no battle between stays.
    gameplayController = SharedContext::Get<GameplayController>();
    Behavior().EventSkillInterrupted.Add(this, &AutoSkillSelectionState::OnSkillInterrupted);
}

void AutoSkillSelectionState::OnExitState() {
    // The behaviour may be gone by the time the state is left, so it is tested here instead of
    // being reached through Behavior(), which dereferences it unchecked.
    if (autoSkillBehavior)
        autoSkillBehavior->EventSkillInterrupted.Remove(this);
    gameplayController = nullptr;
}

void AutoSkillSelectionState::UpdateLogic(float deltaTime) {
    // A dead or missing character stays in selection and is simply offered nothing.
    if (!characterController || characterController->IsDead())
        return;
    if (gameplayController && gameplayController->IsEncounteringEnemy())
        return;
    Behavior().TrySetAvailableSkill();
}

// Nothing has been aimed or fired yet, so dropping the skill in hand is enough and the state does
// not change.
void AutoSkillSelectionState::OnSkillInterrupted() {
    Behavior().CleanupAvailableSkill();
}

// --- Preparation

void AutoSkillPreparationState::Initialize() {
    BaseAutoSkillState::Initialize();
    AddTransitionTo(AutoSkillStateTypeEnum::SkillSelection);
    AddTransitionTo(AutoSkillStateTypeEnum::SkillInitiation);
    AddTransitionTo(AutoSkillStateTypeEnum::SkillFailedState);
    gameplayController = SharedContext::Get<GameplayController>();
}

void AutoSkillPreparationState::Dispose() {
    subscriptions.Clear();
    gameplayController = nullptr;
    BaseAutoSkillState::Dispose();
}

// Settles the next step on entry where it can: initiation when the target is in range, failure
// when the character cannot walk there. Otherwise it starts an approach and leaves the decision to
// the movement events. The subscriptions come first, so that an approach which ends within the
// ApproachPosition call is still heard.
void AutoSkillPreparationState::OnEnterState() {
    const Ref<CharacterMovementController> movement = characterController->MovementController();
    if (movement) {
        subscriptions.Add(movement->EventApproachPositionCompleted, this,
                          &AutoSkillPreparationState::OnApproachCompleted);
        subscriptions.Add(movement->EventApproachingPositionStopped, this, &AutoSkillPreparationState::OnGiveUp);
    }
    subscriptions.Add(Behavior().EventSkillInterrupted, this, &AutoSkillPreparationState::OnGiveUp);

    const Ref<BaseSkillController> skill = Behavior().AvailableSkill();
    const Shared<SkillData> data = skill ? skill->GetSkillData() : Shared<SkillData>();
    // The skill data must offer both interfaces, one for choosing a target and one for the area. A
    // missing skill or missing data leaves both pointers null and takes the same way out.
    const auto* autoData = data ? dynamic_cast<const ISkillAutoSelectTargetData*>(data.Get()) : nullptr;
    const auto* aoeData = data ? dynamic_cast<const IAOESkillData*>(data.Get()) : nullptr;
    if (!autoData || !aoeData) {
        LogError("Skill to be active by auto behavior is not available");
        GiveUp();
        return;
    }
    const AutoSkillAimData aim = AutoTargetHelper::TryGetAutoAOESkillAimData(
        characterController.Get(), Behavior().MainTarget().Get(), aoeData, *autoData);
    // Kept in the behaviour because the initiation state places the aiming indicator from it.
    Behavior().SetSkillAimPoint(aim.AimPosition);
    if (aim.IsAlreadyInRange) {
        StartInitiation();
        return;
    }
    // Walking needs both a character that may move now and a movement controller; lacking either,
    // the skill fails.
    if (characterController->IsMoveable() && movement) {
        movement->ApproachPosition(aim.AimPosition, aim.StoppingDistance);
        return;
    }
    // Inside the combat controller's own request, so the character stays free to attack in this step.
    ChangeState(AutoSkillStateTypeEnum::SkillFailedState);
}

void AutoSkillPreparationState::OnExitState() {
    subscriptions.Clear();
}

void AutoSkillPreparationState::StartInitiation() {
    // Set before the change of state, since entering initiation starts the routine that fires the
    // skill.
    characterController->SetOverrideTarget(Behavior().MainTarget().Get());
    ChangeState(AutoSkillStateTypeEnum::SkillInitiation);
}

// The range is measured afresh, because the target may have moved during the walk. That result
// decides the next step, not the arrival flag.
void AutoSkillPreparationState::OnApproachCompleted(bool hasArrived) {
    const Ref<BaseSkillController> skill = Behavior().AvailableSkill();
    const Shared<SkillData> data = skill ? skill->GetSkillData() : Shared<SkillData>();
    const auto* autoData = data ? dynamic_cast<const ISkillAutoSelectTargetData*>(data.Get()) : nullptr;
    const auto* aoeData = data ? dynamic_cast<const IAOESkillData*>(data.Get()) : nullptr;
    if (autoData && aoeData &&
        AutoTargetHelper::TryGetAutoAOESkillAimData(characterController.Get(), Behavior().MainTarget().Get(), aoeData,
                                                    *autoData)
            .IsAlreadyInRange) {
        StartInitiation();
        return;
    }
    GiveUp();
}

void AutoSkillPreparationState::OnGiveUp() {
    GiveUp();
}

// --- Initiation

void AutoSkillInitiationState::Initialize() {
    BaseAutoSkillState::Initialize();
    AddTransitionTo(AutoSkillStateTypeEnum::SkillSelection);
    AddTransitionTo(AutoSkillStateTypeEnum::SkillCleanup);
    AddTransitionTo(AutoSkillStateTypeEnum::SkillFailedState);
}

void AutoSkillInitiationState::Dispose() {
    routine.Stop();
    subscriptions.Clear();
    BaseAutoSkillState::Dispose();
}

void AutoSkillInitiationState::OnEnterState() {
    gameplayController = SharedContext::Get<GameplayController>();
    subscriptions.Add(Behavior().EventSkillInterrupted, this, &AutoSkillInitiationState::OnSkillInterrupted);
    if (gameplayController)
        subscriptions.Add(gameplayController->EventGameplayEnded, this, &AutoSkillInitiationState::OnGameplayEnded);
    // The same state object serves one skill after another, so the marks of the last use are
    // cleared.
    hasStartedRoutine = false;
    hasTriggered = false;
    const Ref<BaseSkillController> skill = Behavior().AvailableSkill();
    // Without a skill the type stays empty, matches none of the three kinds and ends in the last
    // branch.
    const CharacterSkillTypeEnum type = skill ? skill->SkillType() : CharacterSkillTypeEnum();
    if (type == CharacterSkillTypeEnum::Flash) {
        // Set before the routine starts, because an interruption reads it to tell whether there is
        // a routine to stop.
        hasStartedRoutine = true;
        routine.Restart(TriggerFlashSkillRoutine());
    } else if (type == CharacterSkillTypeEnum::Combat) {
        hasStartedRoutine = true;
        routine.Restart(TriggerCombatSkillRoutine());
    } else if (type == CharacterSkillTypeEnum::Phase) {
        hasStartedRoutine = true;
        routine.Restart(TriggerPhaseSkillRoutine());
    } else {
        LogError(fmt::format("Unsupport auto skill type: {}", type ? type.Value() : std::string()));
        // Nothing would ever leave this state: put the skill away instead.
        ChangeState(AutoSkillStateTypeEnum::SkillCleanup);
    }
}

// Can be reached from inside the routine, through its own change of state; for that reason the
// routines return right after each such call. The targeting clean-up belongs here too, since a
// routine stopped during a wait does not run the lines after it.
void AutoSkillInitiationState::OnExitState() {
    subscriptions.Clear();
    CleanupCurrentTargetingBehavior();
    routine.Stop();
    gameplayController = nullptr;
}

void AutoSkillInitiationState::OnSkillInterrupted() {
    // With no routine begun, the skill keeps its place in the queue.
    if (!hasStartedRoutine) {
        GiveUp();
        return;
    }
    routine.Stop();
    const Ref<BaseSkillController> skill = Behavior().AvailableSkill();
    // A combat or phase skill that was never fired is still ready; it waits at the back for another turn.
    if (!hasTriggered && skill && skill->SkillType() != CharacterSkillTypeEnum::Flash && skill->IsReady()) {
        Fail();
        return;
    }
    // Takes a skill that was fired or is no longer ready, and a flash skill in either case, off
    // the queue.
    ChangeState(AutoSkillStateTypeEnum::SkillCleanup);
}

// Stops the waiting but does not change state, so the skill in hand stays where it is until an
// interruption or a restart of the machine.
void AutoSkillInitiationState::OnGameplayEnded() {
    routine.Stop();
}

// May be called twice for one use, by the routine and again on exit; the second call finds no
// behaviour and returns.
void AutoSkillInitiationState::CleanupCurrentTargetingBehavior() {
    if (!currentTargetingBehaviour)
        return;
    currentTargetingBehaviour->ClearActiveSkillTargetList();
    currentTargetingBehaviour->SetAiming(false);
    currentTargetingBehaviour = nullptr;
}

bool AutoSkillInitiationState::IsBattleInState(GameplayStateType state) const {
    // Without a battle this is false for every state, so a wait for Combat does not end by itself.
    return gameplayController && gameplayController->CurrentGameplayStateType() == state->TypeIndex;
}

float AutoSkillInitiationState::GameTime() const {
    return gameplayController ? gameplayController->GetGameTime() : 0;
}

// Waits twice before firing, first for a free battle and then for a target, and twice afterwards,
// for the cutscene's closing state to begin and to end. The character and the skill are tested
// again after the waits, because either may have changed meanwhile.
Routine AutoSkillInitiationState::TriggerFlashSkillRoutine() {
    const Ref<BaseCharacterController> character = characterController;
    // Only a player character supplies a flash skill controller; for another character the pointer
    // stays null and the skill fails below.
    auto* player = dynamic_cast<PlayerCharacterController*>(character.Get());
    const Ref<FlashSkillController> flash = player ? player->GetFlashSkillController().Get() : nullptr;
    if (!character->IsFlashSkillable() || !flash) {
        Fail();
        co_return;
    }
    // A battle without states has nobody to take the flash skill's request: the skill waits at the back of the queue,
    // so that the combat skills behind it keep their turns.
    if (!SharedContext::Get<GameplayCombatStateEvents>()) {
        Log(fmt::format("TriggerFlashSkillRoutine: no battle state takes the flash skill of {}",
                        character->GetGameDataID()));
        Fail();
        co_return;
    }
    const Shared<SkillData> data = flash->GetSkillData();
    const std::string skillId = data ? data->Id : std::string();
    const Owned<TargetingBehaviorContainer>& container = character->GetTargetingBehaviorContainer();
    currentTargetingBehaviour = container ? container->TryGetTargetingBehavior(skillId) : nullptr;
    if (!currentTargetingBehaviour) {
        LogError(fmt::format("No targeting behavior for skill type:{} Id:{}", flash->SkillType().Value(), skillId));
        // Another turn would meet the same gap, so the skill leaves the queue instead of going to
        // the back.
        ChangeState(AutoSkillStateTypeEnum::SkillCleanup);
        co_return;
    }
    // Testing for Combat first also proves that there is a battle, which makes the handler calls
    // after it valid. A flash skill that is still pending holds this one back.
    co_await WaitUntil([this] {
        return IsBattleInState(GameplayStateType::Combat) &&
               !(gameplayController->GetFlashSkillHandler() &&
                 gameplayController->GetFlashSkillHandler()->IsSkillPending());
    });
    // Targets left from an earlier aim would count as confirmation below, so the list starts
    // empty.
    currentTargetingBehaviour->ClearActiveSkillTargetList();
    if (!characterController->IsFlashSkillable()) {
        Log("Auto skill pass wait for combat state and skill pending condition but the character is not in skillable "
            "state");
        Fail();
        co_return;
    }
    // Without a stored aim point the skill is aimed at the character's own position.
    const Vector3 aimPoint = Behavior().SkillAimPosition().value_or(characterController->GetTransform()->Position());
    currentTargetingBehaviour->SetAiming(true);
    currentTargetingBehaviour->UpdateDefaultAimingIndicator(aimPoint, 1);
    currentTargetingBehaviour->SetAimingIndicatorPosition(aimPoint);
    currentTargetingBehaviour->UpdateAimingIndicatorAngleToTargetPosition(aimPoint);
    // If aiming starts at game time 12.0, the search for a target may last until 12.3.
    const float deadline = GameTime() + FLASH_SKILL_TARGET_ACQUIRE_TIMEOUT;
    const Shared<FlashSkillData> flashData = data.As<FlashSkillData>();
    // An area skill needs no target to be confirmed; another kind needs at least one in the list.
    // Data that is not flash skill data is never confirmed and runs into the deadline.
    auto isConfirmed = [this, flashData] {
        return flashData &&
               (flashData->GetAutoTargetType() == AutoSkillTargetTypeEnum::Area ||
                (currentTargetingBehaviour && !currentTargetingBehaviour->ActiveSkillTargetList().empty()));
    };
    // With aiming begun at 12.0, a target found at 12.1 ends the wait at once, and with none it
    // ends at 12.3. If the battle is outside Combat at that moment, the wait goes on until it
    // returns.
    co_await WaitUntil([this, isConfirmed, deadline] {
        return (isConfirmed() || GameTime() >= deadline) && IsBattleInState(GameplayStateType::Combat);
    });
    if (!characterController->IsFlashSkillable()) {
        Log("TriggerFlashSkillRoutine: Auto skill pass wait for combat state, verify flash skill target and timeout "
            "condition but the character is not in skillable state");
        CleanupCurrentTargetingBehavior();
        Fail();
        co_return;
    }
    // The time ran out without a target. The skill keeps its place and may be tried again.
    if (!isConfirmed()) {
        CleanupCurrentTargetingBehavior();
        GiveUp();
        co_return;
    }
    if (!flash->IsReady()) {
        LogWarning("Flash skill status has been change to not ready during Initiation state before trigger skill");
        CleanupCurrentTargetingBehavior();
        ChangeState(AutoSkillStateTypeEnum::SkillCleanup);
        co_return;
    }
    // Confirmation is not enough: an area skill passes it with an empty list, so the skill itself
    // is asked whether the list yields targets to act on.
    const bool hasTargets =
        flash->TryGetActionTargetsFromSampleList(currentTargetingBehaviour->ActiveSkillTargetList()).has_value();
    // The battle can be used unchecked here, because the wait above ends only while one is in
    // Combat.
    if (hasTargets && !gameplayController->IsEncounteringEnemy()) {
        const Ref<GameplayCombatStateEvents> combatEvents = SharedContext::Get<GameplayCombatStateEvents>();
        if (combatEvents && combatEvents->RaiseFlashSkillUsed(characterController->CharacterUId())) {
            hasTriggered = true;
            // Two waits are needed: the battle is not yet in PostCutscene when the request is
            // taken, so waiting only for it to be over would succeed at once.
            co_await WaitUntil([this] { return IsBattleInState(GameplayStateType::PostCutscene); });
            co_await WaitUntil([this] { return !IsBattleInState(GameplayStateType::PostCutscene); });
            if (flash && flash->IsReady())
                LogError("TriggerFlashSkillRoutine: Flash skill is still ready after it's used, most likely the "
                         "triggering fail.");
            CleanupCurrentTargetingBehavior();
            OnSkillEnded();
            co_return;
        }
        LogError(fmt::format("[{}] RaiseFlashSkillUsed event while gameplay state is not combat state, Reset auto "
                             "skill to selection state",
                             characterController->GetGameDataID()));
    }
    // Reached when there are no targets, an enemy is being encountered or the request was refused.
    CleanupCurrentTargetingBehavior();
    GiveUp();
}

// Prepares the skill before waiting for Combat, then tests the character again, since the wait can
// outlast its readiness. Once the skill is fired, the routine stays until it stops playing.
Routine AutoSkillInitiationState::TriggerCombatSkillRoutine() {
    if (!characterController->IsSkillable(CharacterSkillTypeEnum::Combat)) {
        Fail();
        co_return;
    }
    const Ref<BaseCombatSkillController> skill =
        dynamic_cast<BaseCombatSkillController*>(Behavior().AvailableSkill().Get());
    if (!skill) {
        Fail();
        co_return;
    }
    skill->SetMainTarget(Behavior().MainTarget().Get());
    if (const Ref<BaseCharacterCombatController>& combat = characterController->CombatController())
        combat->SetPlayingCombatSkill(skill);
    // A missing aim point is only logged; the skill is still fired, without a starting position
    // for its indicator.
    if (Behavior().SkillAimPosition())
        skill->SetIndicatorStartingPosition(*Behavior().SkillAimPosition());
    else
        LogError("No skill aim position set for trigger combat skill");
    co_await WaitUntil([this] { return IsBattleInState(GameplayStateType::Combat); });
    if (!characterController->IsSkillable(CharacterSkillTypeEnum::Combat)) {
        Log("TriggerCombatSkillRoutine: Auto skill pass wait for combat state condition but the character is not in "
            "skillable state");
        Fail();
        co_return;
    }
    // A refused trigger counts as a try that did not happen: the skill is not sent to the back of
    // the queue.
    if (!skill->TriggerSkill()) {
        GiveUp();
        co_return;
    }
    // From here on an interruption treats the skill as used and sends it to cleanup.
    hasTriggered = true;
    // The skill may be destroyed while it plays, which also ends the wait.
    co_await WaitUntil([skill] { return !skill || !skill->IsPlaying(); });
    if (const Ref<BaseCharacterCombatController>& combat = characterController->CombatController())
        combat->SetPlayingCombatSkill(nullptr);
    OnSkillEnded();
}

// Waits for Combat before anything else, so unlike the combat routine it tests the character only
// once.
Routine AutoSkillInitiationState::TriggerPhaseSkillRoutine() {
    co_await WaitUntil([this] { return IsBattleInState(GameplayStateType::Combat); });
    if (!characterController->IsSkillable(CharacterSkillTypeEnum::Phase)) {
        Fail();
        co_return;
    }
    const Ref<EnemyPhaseSkillController> skill =
        dynamic_cast<EnemyPhaseSkillController*>(Behavior().AvailableSkill().Get());
    auto* combat = dynamic_cast<EnemyCombatController*>(characterController->CombatController().Get());
    if (!skill) {
        Fail();
        co_return;
    }
    skill->SetMainTarget(Behavior().MainTarget().Get());
    // The enemy combat controller is optional: without one the skill is fired all the same, and
    // nobody is told that it is playing.
    if (combat)
        combat->SetPlayingPhaseSkillController(skill);
    if (!skill->TriggerSkill()) {
        GiveUp();
        co_return;
    }
    hasTriggered = true;
    co_await WaitUntil([skill] { return !skill || !skill->IsPlaying(); });
    // Looked up again instead of using the pointer from before the wait, which may no longer be
    // valid.
    if (auto* enemyCombat = dynamic_cast<EnemyCombatController*>(characterController->CombatController().Get()))
        enemyCombat->SetPlayingPhaseSkillController(nullptr);
    OnSkillEnded();
}

// --- Clean-up and failure

void AutoSkillCleanupState::Initialize() {
    BaseAutoSkillState::Initialize();
    AddTransitionTo(AutoSkillStateTypeEnum::SkillSelection);
}

// Passes straight through: a queue of A, B, C becomes B, C, and selection follows without waiting
// for an update.
void AutoSkillCleanupState::OnEnterState() {
    Behavior().CleanupFirstQueue();
    Behavior().CleanupAvailableSkill();
    ChangeState(AutoSkillStateTypeEnum::SkillSelection);
}

void AutoSkillFailState::Initialize() {
    BaseAutoSkillState::Initialize();
    AddTransitionTo(AutoSkillStateTypeEnum::SkillSelection);
}

// A queue of A, B, C becomes B, C, A, so B has its turn before A is tried again.
void AutoSkillFailState::OnEnterState() {
    Behavior().PutFirstQueueToLast();
    // Fail has already cleared the skill in hand, but preparation can come here directly with it
    // still set.
    Behavior().CleanupAvailableSkill();
    ChangeState(AutoSkillStateTypeEnum::SkillSelection);
}

} // namespace pellinor
