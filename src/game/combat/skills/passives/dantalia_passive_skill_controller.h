#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// Dantalia hits harder against a weakened target, and at Ex also against a nearly untouched one. The value of her
/// first action is the bonus; the action itself never runs.
class DantaliaPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr int FIRST_TRIGGER_INDEX = 0;
    static constexpr int SECOND_TRIGGER_INDEX = 1;

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    bool TriggerSkill() override { return false; }

protected:
    void OnPreCalculateDamageBasic(BaseCharacterController* attacker, BaseCharacterController* defender,
                                   BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus,
                                   bool isAttacker) override;
    void OnPreCalculateDamageEx(BaseCharacterController* attacker, BaseCharacterController* defender,
                                BonusStatInfo& attackerBonus, BonusStatInfo& defenderBonus, bool isAttacker) override;

private:
    std::optional<float> triggerParam;
    std::optional<float> triggerParam2;
};

class DantaliaPassiveSkillContainer : public PassiveSkillContainerOf<DantaliaPassiveSkillController> {};

} // namespace pellinor
