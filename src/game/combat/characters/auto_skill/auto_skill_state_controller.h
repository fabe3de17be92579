#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

class BaseAutoSkillBehavior;
class BaseSkillController;
class GameplayController;
class TargetingBehavior;

struct AutoSkillStateTypeColumns {
    int TypeIndex;
};
// clang-format off
/// The states through which one skill at a time is chosen, aimed, used and put away.
STRING_ENUM_WITH(AutoSkillStateTypeEnum, AutoSkillStateTypeColumns,
    (SkillSelection, "SkillSelection", 0), (SkillPreparation, "SkillPreparation", 1),
    (SkillInitiation, "SkillInitiation", 2), (SkillCleanup, "SkillCleanup", 3), (SkillFailedState, "SkillFailed", 4));
// clang-format on

/// The machine of one character's automatic skills. It has no current state until `InitStateMachine`.
class AutoSkillStateController : public StateController {
public:
    AutoSkillStateController(BaseAutoSkillBehavior* behavior, BaseCharacterController* character);

    /// Starts afresh in selection, leaving the state it was in.
    void InitStateMachine();
    /// Leaves the current state, which stays current without being active.
    void ExitCurrentState();

    const Ref<BaseAutoSkillBehavior>& AutoSkillBehavior() const { return autoSkillBehavior; }
    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }

private:
    Ref<BaseAutoSkillBehavior> autoSkillBehavior;
    Ref<BaseCharacterController> characterController;
};

/// A state of the machine, which knows the behaviour and the character.
class BaseAutoSkillState : public BaseState {
public:
    explicit BaseAutoSkillState(AutoSkillStateController* controller);

protected:
    void LogEnterState() override {}
    void LogExitState() override {}

    BaseAutoSkillBehavior& Behavior() const { return *autoSkillBehavior; }
    void ChangeState(AutoSkillStateTypeEnum state) const { stateController->ChangeState(state); }
    /// Forgets the skill in hand and returns to selection.
    void GiveUp() const;
    /// Forgets the skill in hand and sends it to the back of the queue.
    void Fail() const;

    Ref<BaseCharacterController> characterController;
    Ref<BaseAutoSkillBehavior> autoSkillBehavior;
    Ref<AutoSkillStateController> stateController;
};

/// Offers the head of the queue, one step at a time.
class AutoSkillSelectionState : public BaseAutoSkillState {
public:
    using BaseAutoSkillState::BaseAutoSkillState;
    int Type() const override { return AutoSkillStateTypeEnum::SkillSelection->TypeIndex; }
    void Initialize() override;
    void UpdateLogic(float deltaTime) override;

private:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSkillInterrupted();

    Ref<GameplayController> gameplayController;
};

/// Aims the skill, and walks into range when it must.
class AutoSkillPreparationState : public BaseAutoSkillState {
public:
    using BaseAutoSkillState::BaseAutoSkillState;
    int Type() const override { return AutoSkillStateTypeEnum::SkillPreparation->TypeIndex; }
    void Initialize() override;
    void Dispose() override;

private:
    void OnEnterState() override;
    void OnExitState() override;
    void OnApproachCompleted(bool hasArrived);
    void OnGiveUp();
    void StartInitiation();

    Ref<GameplayController> gameplayController;
    Subscriptions subscriptions;
};

/// Waits until the battle lets the skill go, fires it and waits for it to end.
class AutoSkillInitiationState : public BaseAutoSkillState {
public:
    static constexpr float FLASH_SKILL_TARGET_ACQUIRE_TIMEOUT = 0.3f;

    using BaseAutoSkillState::BaseAutoSkillState;
    int Type() const override { return AutoSkillStateTypeEnum::SkillInitiation->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    void UpdateLogic(float deltaTime) override { BaseAutoSkillState::UpdateLogic(deltaTime); }

private:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSkillInterrupted();
    void OnGameplayEnded();
    void OnSkillEnded() const { ChangeState(AutoSkillStateTypeEnum::SkillCleanup); }
    void CleanupCurrentTargetingBehavior();
    bool IsBattleInState(GameplayStateType state) const;
    float GameTime() const;

    Routine TriggerFlashSkillRoutine();
    Routine TriggerCombatSkillRoutine();
    Routine TriggerPhaseSkillRoutine();

    Ref<GameplayController> gameplayController;
    RoutineSlot routine;
    bool hasStartedRoutine = false;
    /// The skill has been fired in this use.
    bool hasTriggered = false;
    Ref<TargetingBehavior> currentTargetingBehaviour;
    Subscriptions subscriptions;
};

/// Takes a used skill off the queue.
class AutoSkillCleanupState : public BaseAutoSkillState {
public:
    using BaseAutoSkillState::BaseAutoSkillState;
    int Type() const override { return AutoSkillStateTypeEnum::SkillCleanup->TypeIndex; }
    void Initialize() override;

private:
    void OnEnterState() override;
};

/// Sends a skill that cannot be used now to the back of the queue.
class AutoSkillFailState : public BaseAutoSkillState {
public:
    using BaseAutoSkillState::BaseAutoSkillState;
    int Type() const override { return AutoSkillStateTypeEnum::SkillFailedState->TypeIndex; }
    void Initialize() override;

private:
    void OnEnterState() override;
};

} // namespace pellinor
