#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

class BaseCombatSkillController;

/// Anne's heal may echo: by chance, those her first combat skill healed are healed once more.
class AnnePasssiveSkillController : public BasePassiveSkillController {
public:
    static constexpr int HEAL_COMBAT_SKILL_INDEX = 0;
    static constexpr const char* PASSIVE_HEAL_ECHO_ACTION_ID = "c-sa-anne-passive-heal-echo";
    static constexpr const char* PASSIVE_HEAL_ECHO_EX_ACTION_ID = "c-sa-anne-passive-heal-echo-ex";

    void Initialize(BaseCharacterController* character, Shared<SkillData> data, int level,
                    const std::vector<int>& skillLevelExtras, float skillLevelExtraValue) override;
    void Dispose() override;
    void OnCharacterDeployed() override;
    void OnCharacterUndeployed() override;
    bool TriggerSkill() override { return false; }
    /// The echo of one use of the heal; false when nothing echoed.
    bool TryDoPassiveHealEchoAction(const std::string& actionId, const ActionResultMap& combatSkillResults);

protected:
    void SetupTriggerEventOnDeployedBasic() override;
    void SetupTriggerEventOnDeployedEx() override;
    void RemoveTriggerEventOnUndeployedBasic() override;

private:
    void OnDoHealCombatSkillActionsFinishedBasic(SkillActionResultWithUserModel model);
    void OnDoHealCombatSkillActionsFinishedEx(SkillActionResultWithUserModel model);

    Ref<BaseCombatSkillController> healCombatSkillController;
    float triggerParam = 0;
};

class AnnePassiveSkillContainer : public PassiveSkillContainerOf<AnnePasssiveSkillController> {};

} // namespace pellinor
