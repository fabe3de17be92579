#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Turns a character about the vertical toward a point: the yaw of its rotation follows the point's bearing as a
/// critically damped spring. A character that faces its target reads and makes the same rotation step after step, so
/// the turn keeps its last step, the last yaw it read from a rotation, the last bearing it took of a direction and the
/// last rotation it made of a yaw, and works one out again only when what it comes from differs in a bit.
class CharacterTurn {
public:
    CharacterTurn();

    /// The rotation one step on from `rotation` toward `direction`, which must have a horizontal part. The spring
    /// takes `smoothTime` seconds and keeps its speed between steps.
    Quaternion Step(Quaternion rotation, Vector3 direction, float smoothTime, float deltaTime);

    /// In degrees a second.
    float Speed() const { return speed; }

private:
    /// What a step comes from, speed included.
    struct From {
        Quaternion rotation;
        Vector2 direction;
        float smoothTime;
        float deltaTime;
        float speed;
    };

    Quaternion Turn(Quaternion rotation, Vector3 direction, float smoothTime, float deltaTime);
    float YawOf(Quaternion rotation);
    float BearingOf(Vector3 direction);
    Quaternion RotationOf(float yaw);

    float speed = 0;
    bool hasStepped = false;
    From stepped{};
    Quaternion steppedTo;
    float steppedSpeed = 0;
    Quaternion readRotation{1, 0, 0, 0};
    float readYaw;
    Vector2 takenDirection{0, 1};
    float takenBearing;
    float madeYaw = 0;
    Quaternion madeRotation;
};

} // namespace pellinor
