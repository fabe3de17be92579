#pragma once

#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// Positions on the stage, and the two units of distance: the game data's and the world's.
class InGameCoordinateHelper {
public:
    static float FromGameDistance(float inGameDistance);
    /// 0 when the data's ratio is 0.
    static float ToGameDistance(float worldDistance);
    static float GetGameDistanceOnXZPlane(Vector3 a, Vector3 b);

    /// These log an empty list and answer the origin. A centre is that of the bounding rectangle, on the ground.
    static Vector3 GetCenterPosition(const std::vector<Vector3>& positions);
    static Vector3 GetCenterPositionFromCharacterList(const CharacterList& characters);
    /// The foremost cadet's height and depth, across the middle of the walkable part of the sub-stage it stands on.
    static Vector3 GetMostAheadCharacterAndPlatformPositions(const CharacterList& playerTeam);
    static Vector3 GetClosetPosition(Vector3 reference, const std::vector<Vector3>& candidates);
};

} // namespace pellinor
