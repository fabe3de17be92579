/*
 * Gives the shielded base class the ids of the two actions to run, and hooks the Ex stage of
 * incoming damage.
 */
#pragma once

#include "game/combat/skills/passives/base_passive_skill_controller.h"

namespace pellinor {

/// While shielded, Roy takes the damage meant for his allies; at Ex he takes less of it.
class RoyPassiveSkillController : public BaseShieldedPassiveController {
public:
    static constexpr const char* APPLY_BUFF_ACTION_ID = "c-sa-roy-passive-apply-damage-transfer";
    static constexpr const char* REMOVE_BUFF_ACTION_ID = "c-sa-roy-passive-remove-damage-transfer";
    // OnPreTakeDamageEx only reads this action's value as a factor; it does not run the action.
    static constexpr const char* APPLY_DMG_REDUCTION_ACTION_ID = "c-sa-roy-passive-damage-reduction-ex";

protected:
    // Roy overrides no event setup of his own, so these ids are his whole part in the shield
    // handling.
    std::string ApplyBuffEffectActionId() const override { return APPLY_BUFF_ACTION_ID; }
    std::string RemoveBuffEffectActionId() const override { return REMOVE_BUFF_ACTION_ID; }
    float OnPreTakeDamageEx(float amount, ActionClassEnum actionClass, ElementTypeEnum elementType, Guid attackerUId,
                            bool isHit, bool isCrit, bool isResist, bool isWeak, bool isBreakElementBarrier) override;
};

class RoyPassiveSkillContainer : public PassiveSkillContainerOf<RoyPassiveSkillController> {};

} // namespace pellinor
