#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseCharacterCombatController;

/// A condition that a character counts towards at the start of each basic attack; when it is met, that attack is
/// left out.
class BaseAutoSkillConditionController : public Component {
public:
    Event<> SkillConditionMet;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose() { Unsubscribe(); }
    virtual bool UpdateAndCheckSkillCondition();

protected:
    virtual void UpdateSkillCondition() = 0;
    virtual bool TryCheckSkillCondition();
    virtual void OnConditionMet() { SkillConditionMet(); }
    virtual bool CheckSkillCondition() const = 0;
    virtual void ResetConditionProgress() = 0;
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

    Ref<BaseCharacterCombatController> combatController;
};

/// Met by the basic attack that follows `amountToTriggerSkill` others.
class AutoSkillConditionNormalAttack : public BaseAutoSkillConditionController {
public:
    void Describe(Fields& fields) override;
    void Init() override;

private:
    void UpdateSkillCondition() override { ++basicAttackCount; }
    bool CheckSkillCondition() const override { return basicAttackCount > amountToTriggerSkill; }
    void ResetConditionProgress() override { basicAttackCount = 0; }

    int amountToTriggerSkill = 0;
    int basicAttackCount = 0;
};

} // namespace pellinor
