/*
 * Registers Jeff's passive container; his behaviour sits inline in the header.
 */
#include "game/combat/skills/passives/jeff_passive_skill_controller.h"

namespace pellinor {

REGISTER_COMPONENT(JeffPassiveSkillContainer);

} // namespace pellinor
