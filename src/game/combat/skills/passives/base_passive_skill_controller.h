#pragma once

#include "game/combat/skills/base_skill_controller.h"

namespace pellinor {

class BonusStatInfo;
struct PassiveSkillData;
struct ShieldReceiveInfo;

/// A character's passive skill, which listens to the battle and steps into its formulas. Each step goes to a Basic or
/// an Ex variant by the quality of the passive's record, so that a passive writes each quality apart.
class BasePassiveSkillController : public BaseSkillController {
public:
    CharacterSkillTypeEnum SkillType() const override { return CharacterSkillTypeEnum::Passive; }
    /// Basic when there is no passive record or it names no quality.
    CharacterSkillQualityEnum SkillQuality() const;

    /// Subscribes even when the record cannot be used, so that the passive logs its later failures.
    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    void OnCharacterDeployed() override;
    void OnCharacterUndeployed() override;

    virtual void SetupTriggerEventOnInit();
    virtual void SetupTriggerEventOnDeployed();
    virtual void RemoveTriggerEventOnDispose();
    virtual void RemoveTriggerEventOnUndeployed();

    /// These two add to the bonuses of one formula; the flag tells which of the two is the passive's own character.
    virtual void OnPreCalculateDamage(BaseCharacterController* attacker, BaseCharacterController* defender,
                                      BonusStatInfo& attackerBonusStatInfo, BonusStatInfo& defenderBonusStatInfo,
                                      bool isAttacker);
    virtual void OnPreCalculateHealing(BaseCharacterController* healer, BaseCharacterController* receiver,
                                       BonusStatInfo& healerBonusStatInfo, BonusStatInfo& receiverBonusStatInfo,
                                       bool isHealer);
    /// Just before damage reaches the character's shields; a value replaces the amount for the whole intake.
    virtual std::optional<float> OnPreTakeDamage(float amount, ActionClassEnum actionClass, ElementTypeEnum elementType,
                                                 Guid attackerUId, bool isHit, bool isCrit, bool isResist, bool isWeak,
                                                 bool isBreakElementBarrier);
    /// Just before an effect is offered to the character, landed or not.
    virtual void OnPreGetStatusEffect(const std::string& targetStatusEffectId);

    const Shared<PassiveSkillData>& GetPassiveSkillData() const { return passiveSkillData; }

protected:
    virtual void SetupTriggerEventOnInitBasic() {}
    virtual void RemoveTriggerEventOnDisposeBasic() {}
    virtual void SetupTriggerEventOnDeployedBasic() {}
    virtual void RemoveTriggerEventOnUndeployedBasic() {}
    virtual void OnPreCalculateDamageBasic(BaseCharacterController*, BaseCharacterController*, BonusStatInfo&,
                                           BonusStatInfo&, bool) {}
    virtual void OnPreCalculateHealingBasic(BaseCharacterController*, BaseCharacterController*, BonusStatInfo&,
                                            BonusStatInfo&, bool) {}
    virtual float OnPreTakeDamageBasic(float amount, ActionClassEnum, ElementTypeEnum, Guid, bool, bool, bool, bool,
                                       bool) {
        return amount;
    }
    virtual void OnPreGetStatusEffectBasic(const std::string&) {}
    virtual void OnCharacterDeployedBasic() {}

    // An Ex passive does what the Basic one does for its subscriptions and the two formula hooks, and nothing else.
    virtual void SetupTriggerEventOnInitEx() { SetupTriggerEventOnInitBasic(); }
    virtual void RemoveTriggerEventOnDisposeEx() { RemoveTriggerEventOnDisposeBasic(); }
    virtual void SetupTriggerEventOnDeployedEx() { SetupTriggerEventOnDeployedBasic(); }
    virtual void RemoveTriggerEventOnUndeployedEx() { RemoveTriggerEventOnUndeployedBasic(); }
    virtual void OnPreCalculateDamageEx(BaseCharacterController* attacker, BaseCharacterController* defender,
                                        BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus, bool isAttacker) {
        OnPreCalculateDamageBasic(attacker, defender, attackerBonus, defenderBonus, isAttacker);
    }
    virtual void OnPreCalculateHealingEx(BaseCharacterController* healer, BaseCharacterController* receiver,
                                         BonusStatInfo& healerBonus, BonusStatInfo& receiverBonus, bool isHealer) {
        OnPreCalculateHealingBasic(healer, receiver, healerBonus, receiverBonus, isHealer);
    }
    virtual float OnPreTakeDamageEx(float amount, ActionClassEnum, ElementTypeEnum, Guid, bool, bool, bool, bool,
                                    bool) {
        return amount;
    }
    virtual void OnPreGetStatusEffectEx(const std::string&) {}
    virtual void OnCharacterDeployedEx() {}

    /// Prefixes the passive's class.
    void LogError(std::string_view message) const override;

    /// Runs every action on the passive's own targets, and judges the entry of `judgedActionId` (the first entry
    /// when none is named): true when it exists and every result in it succeeded.
    bool TriggerByAllActions(std::optional<std::string> judgedActionId = {});
    /// True when `results` holds `actionId` (the first entry when empty) and every result in it succeeded.
    static bool AllSucceeded(const ActionResultMap& results, std::string_view actionId = {});
    static bool AllSucceeded(const ActionResultList& results);
    /// The current value of one of the passive's own actions; 0 when the record does not list it.
    float ActionValueOf(const std::string& actionId) const;
    /// The value of the record's first action.
    float FirstActionValue() const;
    /// The level and extras the passive was built at, for its own values.
    const std::vector<int>& LevelExtras() const { return levelExtras; }
    float LevelExtraValue() const { return levelExtraValue; }
    float TriggerParamAtLevel(int index = 0) const;
    float CooldownAtLevel() const;

    Shared<PassiveSkillData> passiveSkillData;

private:
    bool IsQualityValid(std::string_view operation) const;

    std::vector<int> levelExtras;
    float levelExtraValue = 0;
};

/// On the template of a character that has a passive: makes its controller and owns it.
class BasePassiveSkillContainer : public Component {
public:
    virtual void Init(BaseCharacterController* character, Shared<SkillData> skillData, int skillLevel,
                      const std::vector<int>& skillLevelExtras, float skillLevelExtraValue);
    virtual void Dispose();
    const Owned<BasePassiveSkillController>& PassiveSkillController() const { return passiveSkillController; }

protected:
    virtual Owned<BasePassiveSkillController> CreateController() = 0;

    Owned<BasePassiveSkillController> passiveSkillController;
};

/// A container for one passive kind.
template <class Controller>
class PassiveSkillContainerOf : public BasePassiveSkillContainer {
protected:
    Owned<BasePassiveSkillController> CreateController() override { return MakeOwned<Controller>(); }
};

/// A passive whose buff follows the character's shields: given when the first shield comes, taken when all are gone.
class BaseShieldedPassiveController : public BasePassiveSkillController {
public:
    bool TriggerSkill() override { return false; }
    std::optional<ActionResultMap> TryDoSkillAction(const std::string& actionId,
                                                    const CharacterList& inheritedTargets = {},
                                                    std::optional<int> level = {},
                                                    std::optional<Vector3> indicatorPosition = {},
                                                    Shared<SkillActionValue> overridedActionValue = {}) override;

protected:
    virtual std::string ApplyBuffEffectActionId() const = 0;
    virtual std::string RemoveBuffEffectActionId() const = 0;
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;
    void OnShieldReceived(const ShieldReceiveInfo& shieldInfo);
    void OnAllShieldDepleted();
    void OnAllShieldBroken();
    bool TryDoBuffAction(const std::string& actionId);
};

} // namespace pellinor
