/*
 * Registers the boss camera's animator component, whose overrides are inline in the header.
 */
#include "game/combat/presentation/camera/gi_boss_camera_animator.h"

namespace pellinor {

REGISTER_COMPONENT(GIBossCameraAnimator);

} // namespace pellinor
