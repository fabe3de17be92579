#include "engine/physics/physics.h"
#include "game/combat/battle/stage/stage_manager.h"

namespace pellinor {

Vector3 StageManager::GetCalculatedProjectilePositionOnStage(Vector3 projectilePosition,
                                                             Vector3 projectileDirection) const {
    // Without a way to go, or with nothing of the stage ahead, the shot lands where it is.
    if (projectileDirection == VECTOR_ZERO)
        return projectilePosition;
    const std::optional<RaycastHit> hit =
        Physics::TryRaycast(Ray{projectilePosition, projectileDirection}, FLOAT_INFINITY, stageLayer);
    return hit ? hit->point : projectilePosition;
}

} // namespace pellinor
