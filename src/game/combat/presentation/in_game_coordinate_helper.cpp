#include "game/combat/presentation/in_game_coordinate_helper.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "InGameCoordinateHelper");

float DistanceUnitRatio() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    return gameData ? gameData->GetGameDistanceUnitRatio() : 0;
}

} // namespace

float InGameCoordinateHelper::FromGameDistance(float inGameDistance) {
    return inGameDistance * DistanceUnitRatio();
}

float InGameCoordinateHelper::ToGameDistance(float worldDistance) {
    const float ratio = DistanceUnitRatio();
    return ratio == 0 ? 0 : worldDistance / ratio;
}

float InGameCoordinateHelper::GetGameDistanceOnXZPlane(Vector3 a, Vector3 b) {
    return ToGameDistance(glm::length(Vector2(a.x - b.x, a.z - b.z)));
}

Vector3 InGameCoordinateHelper::GetCenterPosition(const std::vector<Vector3>& positions) {
    if (positions.empty()) {
        LOG.Error("GetCenterPosition: List input can't be null or empty.");
        return Vector3(0, 0, 0);
    }
    Vector2 low(positions[0].x, positions[0].z);
    Vector2 high = low;
    for (const Vector3& position : positions) {
        low = glm::min(low, Vector2(position.x, position.z));
        high = glm::max(high, Vector2(position.x, position.z));
    }
    return Vector3((low.x + high.x) * 0.5f, 0, (low.y + high.y) * 0.5f);
}

Vector3 InGameCoordinateHelper::GetCenterPositionFromCharacterList(const CharacterList& characters) {
    if (characters.empty()) {
        LOG.Error("GetCenterPositionFromCharacterList: List input can't be null or empty.");
        return Vector3(0, 0, 0);
    }
    std::vector<Vector3> positions;
    for (const Ref<BaseCharacterController>& character : characters) {
        if (character)
            positions.push_back(character->GetTransform()->Position());
    }
    return positions.empty() ? Vector3(0, 0, 0) : GetCenterPosition(positions);
}

Vector3 InGameCoordinateHelper::GetClosetPosition(Vector3 reference, const std::vector<Vector3>& candidates) {
    if (candidates.empty()) {
        LOG.Error("GetClosetPosition: Input positions can't be null or empty.");
        return Vector3(0, 0, 0);
    }
    Vector3 closest = candidates[0];
    float closestDistance = glm::distance(reference, closest);
    for (const Vector3& candidate : candidates) {
        const float distance = glm::distance(reference, candidate);
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

} // namespace pellinor
