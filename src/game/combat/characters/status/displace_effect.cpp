/*
 * Turns a push or pull over time into movement vectors, one per update. The constructor derives a
 * constant velocity, and UpdateLogic spends the remaining duration and answers a displacement;
 * nothing here moves the character itself.
 */
#include "game/combat/characters/status/displace_effect.h"

#include "game/foundation/logging.h"

#include <algorithm>

namespace pellinor {

DisplaceEffect::DisplaceEffect(Vector3 source, float totalDisplacement, float duration)
    : sourcePosition(source), expectedTotalDisplacement(totalDisplacement), totalDuration(duration),
      remainingDuration(duration) {
    if (totalDuration == 0)
        Logger("DisplaceEffect| ").Error("DisplaceEffect: Total duration can't be zero.");
    else
        velocity = expectedTotalDisplacement / totalDuration;
}

Vector3 DisplaceEffect::UpdateLogic(Vector3 characterPosition, float deltaTime) {
    if (remainingDuration <= 0)
        return VECTOR_ZERO;
    if (remainingDuration == totalDuration)
        EventEffectStarted();
    // The last frame counts just the time left: 6 units over 2 seconds give a velocity of 3, so
    // with 0.5 seconds left a 0.8 second frame steps 1.5, not 2.4.
    const float step = std::min(remainingDuration, deltaTime) * velocity;
    remainingDuration = deltaTime > remainingDuration ? 0 : remainingDuration - deltaTime;
    const Vector3 toCharacter = characterPosition - sourcePosition;
    // A pull that would pass the source stops on it.
    if (step < 0 && Magnitude(toCharacter) < -step)
        return sourcePosition - characterPosition;
    // A character on top of the source has no direction, and dividing by its near-zero distance
    // would blow up the result.
    const Vector3 direction = Magnitude(toCharacter) > 0.00001f ? toCharacter / Magnitude(toCharacter) : VECTOR_ZERO;
    if (remainingDuration <= 0)
        EventEffectExpired();
    return step * direction;
}

void DisplaceEffect::Dispose() {
    sourcePosition = VECTOR_ZERO;
    expectedTotalDisplacement = totalDuration = remainingDuration = velocity = 0;
}

} // namespace pellinor
