/*
 * Registers the container component that makes Chris's passive skill controller.
 */
#include "game/combat/skills/passives/chris_passive_skill_controller.h"

namespace pellinor {

REGISTER_COMPONENT(ChrisPassiveSkillContainer);

} // namespace pellinor
