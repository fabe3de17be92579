/*
 * Converts between game and world distances and picks reference points among positions or
 * characters. The conversions read their ratio from GameDataManager on each call, so it must be
 * available by then. The character variant of the centre gathers positions and leaves the
 * arithmetic to GetCenterPosition.
 */
#include "game/combat/presentation/in_game_coordinate_helper.h"

#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger LOG("InGameCoordinateHelper| ");
}

float InGameCoordinateHelper::FromGameDistance(float inGameDistance) {
    return inGameDistance * Require<GameDataManager>().GetGameDistanceUnitRatio();
}

float InGameCoordinateHelper::ToGameDistance(float worldDistance) {
    const float ratio = Require<GameDataManager>().GetGameDistanceUnitRatio();
    // With a ratio of 0.5, a game distance of 3 is 1.5 in the world, and 1.5 / 0.5 leads back to
    // 3.
    return ratio == 0 ? 0 : worldDistance / ratio;
}

float InGameCoordinateHelper::GetGameDistanceOnXZPlane(Vector3 a, Vector3 b) {
    // Height is dropped before measuring: (0, 5, 0) and (3, 0, 4) are 5 world units apart, which
    // is then converted.
    return ToGameDistance(Distance(WithY(a, 0), WithY(b, 0)));
}

Vector3 InGameCoordinateHelper::GetCenterPosition(const std::vector<Vector3>& positions) {
    if (positions.empty()) {
        LOG.Error("GetCenterPosition: List input can't be null or empty.");
        return VECTOR_ZERO;
    }
    Vector3 min = positions.front();
    Vector3 max = min;
    for (const Vector3& position : positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    // The middle of the extremes, not the mean: x values of 0, 1 and 10 give 5, however many
    // positions crowd at one end.
    return WithY((min + max) * 0.5f, 0);
}

Vector3 InGameCoordinateHelper::GetCenterPositionFromCharacterList(const CharacterList& characters) {
    if (characters.empty()) {
        LOG.Error("GetCenterPositionFromCharacterList: List input can't be null or empty.");
        return VECTOR_ZERO;
    }
    std::vector<Vector3> positions;
    // Null characters are skipped. If nothing is left, GetCenterPosition logs the empty list and
    // answers the origin.
    for (const auto& character : characters) {
        if (character)
            positions.push_back(character->GetTransform()->Position());
    }
    return GetCenterPosition(positions);
}

Vector3 InGameCoordinateHelper::GetMostAheadCharacterAndPlatformPositions(const CharacterList& playerTeam) {
    if (playerTeam.empty()) {
        LOG.Error("GetMostAheadCharacterAndPlatformPositions: List input can't be null or empty.");
        return VECTOR_ZERO;
    }
    const BaseCharacterController* ahead = nullptr;
    for (const auto& character : playerTeam) {
        // Ahead means the greatest z. The comparison is strict, so the earlier character in the
        // list wins a tie.
        if (character && (!ahead || character->GetTransform()->Position().z > ahead->GetTransform()->Position().z))
            ahead = character.Get();
    }
    if (!ahead)
        return VECTOR_ZERO;
    const Vector3 position = ahead->GetTransform()->Position();
    // Stays 0 for a character of another faction or one without a current sub-stage.
    float x = 0;
    if (ahead->GameplayFaction() == GameplayFactionEnum::Player) {
        if (const Ref<SubstageContainer> substage = ahead->CurrentSubstage())
            x = substage->GetWalkableCenter().x;
    }
    return {x, position.y, position.z};
}

Vector3 InGameCoordinateHelper::GetClosetPosition(Vector3 reference, const std::vector<Vector3>& candidates) {
    if (candidates.empty()) {
        LOG.Error("GetClosetPosition: Input positions can't be null or empty.");
        return VECTOR_ZERO;
    }
    // Of several candidates at the same distance, the first in the list is returned.
    return std::ranges::min(candidates, {}, [&](Vector3 candidate) { return Distance(reference, candidate); });
}

} // namespace pellinor
