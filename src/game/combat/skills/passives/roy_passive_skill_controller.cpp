/*
 * Scales transferred damage by an action's value while Roy has shield left, and passes other
 * damage through unchanged.
 */
#include "game/combat/skills/passives/roy_passive_skill_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"

namespace pellinor {

REGISTER_COMPONENT(RoyPassiveSkillContainer);

float RoyPassiveSkillController::OnPreTakeDamageEx(float amount, ActionClassEnum actionClass, ElementTypeEnum, Guid,
                                                   bool, bool, bool, bool, bool) {
    if (actionClass != ActionClassEnum::DamageTransfer || !characterController ||
        !characterController->StatsController() || characterController->StatsController()->TotalShield() <= 0)
        return amount;
    // The value is the share kept, not the share removed: 200 damage with a value of 0.75 becomes
    // 150.
    return amount * ActionValueOf(APPLY_DMG_REDUCTION_ACTION_ID);
}

} // namespace pellinor
