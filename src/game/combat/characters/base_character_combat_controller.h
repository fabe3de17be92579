#pragma once

#include "game/combat/characters/skill_user.h"
#include "game/data/enums/status_effect_enums.h"

namespace pellinor {

class BaseAutoSkillBehavior;
class BaseAutoSkillConditionController;
class BaseCombatSkillController;
class GameplayController;
class NormalAttackEventsHandler;
struct AttackResultModel;
struct BaseCharacterData;
struct SkillActionValue;

/// Decides in every step whether its character attacks, starts a skill of its own accord, or waits.
class BaseCharacterCombatController : public Component {
public:
    enum class CombatState {
        None,
        Ready,
        Stop,
        BasicAttack,
        AutoBehaviorSkill,
        CombatSkillWithCutscene,
        BarrierSkill,
        UltimateSkill,
        HyperGaugeAction,
    };

    static constexpr const char* NORMAL_ATTACK_ID = "NormalAttack";
    static constexpr float BASIC_ATTACK_TRANSITION_DURATION = 0.25f;

    /// With the index of the hit in its attack.
    Event<Shared<AttackResultModel>, int> EventNormalAttackUsed;

    void Describe(Fields& fields) override;
    virtual void Init(BaseCharacterController* owner, GameplayController* battle, int basicAttackLevel,
                      std::optional<bool> isOverrideAutoCombatEnabledStatus);
    virtual void InitBasicAttack(Shared<BaseCharacterData> characterData, int basicAttackLevel);
    virtual void Dispose();
    void UpdateLogic(float deltaTime);

    void EnableCombatLogic();
    void DisableCombatLogic();
    void Pause() { isPause = true; }
    void Unpause() { isPause = false; }
    /// `None` instead while the combat logic is off.
    void SetAttackStateToReady() { attackState = isEnableCombatLogic ? CombatState::Ready : CombatState::None; }
    void StartCombatSkillsTimer();
    void StopCombatSkillsTimer();

    void CancelCurrentBasicAttack(bool shouldStopSequence);
    void CancelNormalAttackOnSkillAutoTrigger() { CancelCurrentBasicAttack(false); }
    void StopBasicAttackSequence() { attackState = CombatState::Stop; }
    void DoNormalAttackAction(BaseCharacterController* target, const std::string& actionId, int hitIndex,
                              const SkillActionValue& actionValue);
    void OnCharacterGetCrowdControl(CrowdControlTypeEnum crowdControlType);
    void InterruptAutoSkill();

    void SetProjectileRendererStatus(bool isActive);
    void PauseProjectileVFX();
    void ResumeProjectileVFX(float speed);

    bool IsEnableCombatLogic() const { return isEnableCombatLogic; }
    bool IsPause() const { return isPause; }
    CombatState AttackState() const { return attackState; }
    bool IsUsingBasicAttack() const { return attackState == CombatState::BasicAttack; }
    bool IsUsingAutoAction() const { return attackState == CombatState::AutoBehaviorSkill; }
    float AttackRange() const;
    const Ref<BaseCharacterController>& Character() const { return character; }
    Ref<BaseCharacterController> TargetCharacter() const;
    /// Of the current or the last basic attack.
    const Ref<BaseCharacterController>& BasicAttackTarget() const { return basicAttackTarget; }
    const Ref<ISkillUser>& TauntTarget() const { return tauntTarget; }
    const Owned<BaseAutoSkillBehavior>& AutoSkillBehavior() const { return autoSkillBehavior; }
    /// The skill through which the animation's events run their actions.
    const Ref<BaseCombatSkillController>& PlayingCombatSkillController() const { return playingCombatSkillController; }
    void SetPlayingCombatSkill(Ref<BaseCombatSkillController> skill) {
        playingCombatSkillController = std::move(skill);
    }
    /// Asked at the start of every basic attack, which it may swallow.
    const Ref<BaseAutoSkillConditionController>& AutoSkillConditionController() const {
        return autoSkillConditionController;
    }
    void SetAutoSkillConditionController(Ref<BaseAutoSkillConditionController> controller) {
        autoSkillConditionController = std::move(controller);
    }

protected:
    /// What the character does in preference to its skills and attacks. Answers whether it started something.
    virtual bool TryTriggerPriorityAction() { return false; }

    /// The concrete kind creates it before the base's Init.
    Owned<BaseAutoSkillBehavior> autoSkillBehavior;
    Ref<GameplayController> gameplayController;
    CombatState attackState = CombatState::None;

private:
    bool TryStartAutoSkill();
    void CheckTriggerBasicAttack();
    bool IsBeingTaunt();
    void AttackStartUp();
    void DoBasicAttackSequence(float deltaTime);
    void Die();
    void Unsubscribe();

    // Beside the attack state above: each step reads them first.
    /// Game seconds since the attack's animation ended.
    float basicAttackTimer = 0;
    bool isEnableCombatLogic = false;
    bool isPause = false;
    Ref<NormalAttackEventsHandler> basicAttackEventsHandler;
    Ref<BaseCharacterController> character;
    Ref<BaseCharacterController> basicAttackTarget;
    Ref<BaseCombatSkillController> playingCombatSkillController;
    Ref<BaseAutoSkillConditionController> autoSkillConditionController;
    Ref<ISkillUser> tauntTarget;
    Subscriptions subscriptions;
};

/// The combat loop of a playable character, which may also use its flash skill automatically.
class PlayerCombatController : public BaseCharacterCombatController {
public:
    void Init(BaseCharacterController* owner, GameplayController* battle, int basicAttackLevel,
              std::optional<bool> isOverrideAutoCombatEnabledStatus) override;
};

} // namespace pellinor
