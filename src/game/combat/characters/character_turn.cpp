/*
 * Computes one damped step of yaw toward a direction and caches each stage by bit comparison. Step
 * answers a repeat of its last inputs from the stored result; otherwise Turn reads the bearing and
 * the current yaw, damps between them and builds the rotation.
 */
#include "game/combat/characters/character_turn.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace pellinor {
namespace {

template <class T>
bool HasSameBits(const T& a, const T& b) {
    // Bitwise, so 0 and -0 count as different and a NaN equals an identical NaN.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

float Bearing(Vector2 direction) {
    return std::atan2(direction.x, direction.y) * 180 / std::numbers::pi_v<float>;
}

Quaternion AboutVertical(float yaw) {
    return AngleAxis(yaw, VECTOR_UP);
}

} // namespace

CharacterTurn::CharacterTurn()
    : readYaw(Yaw(readRotation)), takenBearing(Bearing(takenDirection)), madeRotation(AboutVertical(madeYaw)) {}

Quaternion CharacterTurn::Step(Quaternion rotation, Vector3 direction, float smoothTime, float deltaTime) {
    // Nine floats leave no padding, whose undefined bytes would spoil the comparison.
    static_assert(sizeof(From) == 9 * sizeof(float));
    const From from{rotation, {direction.x, direction.z}, smoothTime, deltaTime, speed};
    if (hasStepped && HasSameBits(from, stepped)) {
        // A repeated step must also leave the speed that the computed one left.
        speed = steppedSpeed;
        return steppedTo;
    }
    hasStepped = true;
    stepped = from;
    steppedTo = Turn(rotation, direction, smoothTime, deltaTime);
    steppedSpeed = speed;
    return steppedTo;
}

Quaternion CharacterTurn::Turn(Quaternion rotation, Vector3 direction, float smoothTime, float deltaTime) {
    const float wanted = BearingOf(direction);
    const float current = YawOf(rotation);
    // Takes the shorter way round: from 350 to 10, -340 becomes 20 and the target 370; from 10 to
    // 350, 340 becomes -20.
    float difference = std::fmod(wanted - current, 360.0f);
    if (difference < 0)
        difference += 360;
    if (difference > 180)
        difference -= 360;
    return RotationOf(SmoothDamp(current, current + difference, speed, smoothTime, deltaTime));
}

float CharacterTurn::YawOf(Quaternion rotation) {
    if (!HasSameBits(rotation, readRotation)) {
        readRotation = rotation;
        readYaw = Yaw(rotation);
    }
    return readYaw;
}

float CharacterTurn::BearingOf(Vector3 direction) {
    const Vector2 horizontal(direction.x, direction.z);
    if (!HasSameBits(horizontal, takenDirection)) {
        takenDirection = horizontal;
        takenBearing = Bearing(horizontal);
    }
    return takenBearing;
}

Quaternion CharacterTurn::RotationOf(float yaw) {
    if (!HasSameBits(yaw, madeYaw)) {
        madeYaw = yaw;
        madeRotation = AboutVertical(yaw);
    }
    return madeRotation;
}

} // namespace pellinor
