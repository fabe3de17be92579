#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// Ashford grows stronger with every direct heal that reaches him, even at full health.
class AshfordPassiveSkillController : public BasePassiveSkillController {
public:
    static constexpr const char* ACTION_ID = "ashford-passive-atk-up";
    static constexpr const char* EX_ACTION_ID = "ashford-passive-atk-up-ex";

    bool TriggerSkill() override;

protected:
    void SetupTriggerEventOnInitBasic() override;
    void RemoveTriggerEventOnDisposeBasic() override;

private:
    std::string PassiveActionId() const { return IsExSkill() ? EX_ACTION_ID : ACTION_ID; }
    void OnEventCharacterHPUpdated(float hpBefore, float hpAfter, ActionClassEnum actionClass);
};

class AshfordPassiveSkillContainer : public PassiveSkillContainerOf<AshfordPassiveSkillController> {};

} // namespace pellinor
