#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// Jeff steadies himself, and at Ex his allies, each time he is deployed.
class JeffPassiveSkillController : public BasePassiveSkillController {
public:
    void OnCharacterDeployed() override {
        BasePassiveSkillController::OnCharacterDeployed();
        TriggerSkill();
    }
    bool TriggerSkill() override { return TriggerByAllActions(); }
};

class JeffPassiveSkillContainer : public PassiveSkillContainerOf<JeffPassiveSkillController> {};

} // namespace pellinor
