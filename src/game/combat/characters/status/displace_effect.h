#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// A push away from a point, or a pull towards it when the distance is negative, spread evenly over a duration.
class DisplaceEffect {
public:
    Event<> EventEffectStarted;
    Event<> EventEffectExpired;

    DisplaceEffect(Vector3 source, float totalDisplacement, float duration);
    /// Answers this frame's movement.
    Vector3 UpdateLogic(Vector3 characterPosition, float deltaTime);
    void Dispose();

    Vector3 SourcePosition() const { return sourcePosition; }
    float ExpectedTotalDisplacement() const { return expectedTotalDisplacement; }
    float TotalDuration() const { return totalDuration; }
    float RemainingDuration() const { return remainingDuration; }

private:
    Vector3 sourcePosition;
    float expectedTotalDisplacement;
    float totalDuration;
    float remainingDuration;
    float velocity = 0;
};

} // namespace pellinor
