#pragma once

#include "game/combat/characters/skill_user.h"

#include <deque>

namespace pellinor {

class AutoSkillStateController;
class BaseSkillController;
class EnemyCharacterController;
class GameplaySettingManager;
class PlayerCharacterController;

/// Queues a character's skills as they become ready, and takes one at a time through selection, preparation,
/// initiation and clean-up. The skill being handled stays at the head of the queue.
class BaseAutoSkillBehavior : public Object {
public:
    /// Asks the current state to drop the skill in progress.
    Event<> EventSkillInterrupted;

    virtual void Init(BaseCharacterController* character);
    virtual void Dispose();
    void UpdateLogic(float deltaTime);
    virtual void SubscribeSkills();
    virtual void UnsubscribeSkills();

    /// Starts afresh in selection. The queue is kept.
    void EnableAutoSkill();
    void DisableAutoSkill();
    virtual void UpdateReadySkill() {}
    /// Examines the head of the queue only, and sends it to the back when it cannot be used now.
    virtual bool TrySetAvailableSkill();
    virtual bool ValidateAvailableSkill(BaseSkillController& skill) const;
    void ForceSetAvailableSkill(BaseSkillController* skill);
    /// Picks the skill's target and enters preparation; a skill without one goes to the back.
    bool TryStartSkillPreparation();
    /// Back to selection, unless the machine has been stopped.
    void ForceToSelectionState();
    void InterruptSkill() { EventSkillInterrupted(); }

    void InsertSkillToQueueFront(const std::vector<Ref<BaseSkillController>>& skills);
    void PutFirstQueueToLast();
    Ref<BaseSkillController> CleanupFirstQueue();
    /// Forgets the skill in hand and frees the character to attack.
    void CleanupAvailableSkill();

    bool HasSkillToActive() const { return availableSkill != nullptr; }
    bool IsInSelectionState() const;
    bool IsInInitiationState() const;
    bool IsEnableBaseBehavior() const { return characterController != nullptr; }
    const std::deque<Ref<BaseSkillController>>& SkillQueue() const { return skillQueue; }
    const Ref<BaseSkillController>& AvailableSkill() const { return availableSkill; }
    const Ref<BaseCharacterController>& CharacterController() const { return characterController; }
    const std::optional<Vector3>& SkillAimPosition() const { return skillAimPosition; }
    void SetSkillAimPoint(Vector3 point) { skillAimPosition = point; }
    const Ref<BaseCharacterController>& MainTarget() const { return mainTarget; }
    void SetMainTarget(Ref<BaseCharacterController> target) { mainTarget = std::move(target); }

protected:
    void OnSkillReady(BaseSkillController* skill);

private:
    [[nodiscard]] Ref<BaseCharacterController> TryChooseTarget(BaseSkillController& skill) const;

    std::deque<Ref<BaseSkillController>> skillQueue;
    Ref<BaseCharacterController> characterController;
    Owned<AutoSkillStateController> autoSkillStateController;
    Ref<BaseSkillController> availableSkill;
    std::optional<Vector3> skillAimPosition;
    Ref<BaseCharacterController> mainTarget;
};

/// Also queues the flash skill, while automatic combat is on and the player is not touching a skill.
class PlayerCharacterAutoSkillBehavior : public BaseAutoSkillBehavior {
public:
    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    void UpdateReadySkill() override;
    bool ValidateAvailableSkill(BaseSkillController& skill) const override;

    bool IsEnableAutoFlashSkill() const { return isEnableAutoFlashSkill; }
    void SetIsEnableAutoFlashSkillStatus(bool status);
    /// True makes it ignore the player's setting from now on, and keep what it has at this moment.
    void SetIsAllowSetAutoFlashSkillStatus(bool status);
    void DisableAutoStatus();

    /// The skill input and the encounter switch the automatic flash skill off while they last.
    void OnSkillInputStarted() { DisableAutoStatus(); }
    void OnSkillInputStopped() { RestoreAutoStatus(); }
    void OnEncounterStarted() { DisableAutoStatus(); }
    void OnEncounterCompleted() { RestoreAutoStatus(); }

private:
    void OnAutoCombatStatusUpdated(bool status);
    /// Back to the override's value when there is one, else on when the player's setting is.
    void RestoreAutoStatus();

    Ref<PlayerCharacterController> playerCharacterController;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Subscriptions subscriptions;
    bool isEnableAutoFlashSkill = false;
    std::optional<bool> overrideAutoFlashSkillStatus;
};

/// Also queues the skills that a change of phase makes ready.
class EnemyCharacterAutoSkillBehavior : public BaseAutoSkillBehavior {
public:
    void Init(BaseCharacterController* character) override;
    void Dispose() override;
    void SubscribeSkills() override;
    /// The phase skills first.
    void UnsubscribeSkills() override;

private:
    void OnPhaseSkillReady(BaseSkillController* skill) { OnSkillReady(skill); }

    Ref<EnemyCharacterController> enemyCharacterController;
};

} // namespace pellinor
