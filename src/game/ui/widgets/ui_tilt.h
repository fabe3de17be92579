#pragma once

#include "engine/core/curve.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace engine {
class ParticleSystem;
}

namespace pellinor {

/// Turns a piece of the interface slightly in 3D as the player tilts the phone. The owner feeds it the gyroscope's
/// rotation rate every frame; the tilt eases towards its target within small limits and drifts back to the centre
/// after a few seconds without input.
class UITilt : public Component {
public:
    void Describe(Fields& fields) override;
    /// One frame of rotation rate, radians a second; no frame-time factor.
    void AddGyroRotationRate(float gyroX, float gyroY);
    void ResetRotation();
    void ResetRotatedTransform();
    void RotateTo(float degreeX, float degreeY);
    static float GetEvaluatedDegree(float degree, Vector2 degreeRange, const Curve& tiltCurve);
    /// A development aid: the arrow keys turn the piece.
    void UpdateEditorInput();

    float CurrentAngleDegreeX() const { return currentAngleDegreeX; }
    float CurrentAngleDegreeY() const { return currentAngleDegreeY; }
    float TargetAngleDegreeX() const { return targetAngleDegreeX; }
    float TargetAngleDegreeY() const { return targetAngleDegreeY; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float MoveAxis(float current, float target, const Curve& speedCurve, float minMoveSpeed,
                   bool& hasPassedMinMoveSpeed) const;

    Ref<Transform> centerTransform;
    Ref<Transform> rotatedTransform;
    bool useLocalPositionToReset = false;
    Vector2 tiltAngleLimitDegree{2, 6};
    Curve tiltCurveFromCenterX = Curve::Linear(0, 0, 1, 1);
    Curve tiltCurveFromCenterY = Curve::Linear(0, 0, 1, 1);
    Vector2 minAcceptableGyroValues{0, 0};
    Vector2 gyroMultipliers{1, 1};
    float gyroAdditionalMultiplier = 0.05f;
    float maxMoveSpeedPerSec = 6;
    Curve moveSpeedCurveX = Curve::Linear(0, 0, 1, 1);
    Curve moveSpeedCurveY = Curve::Linear(0, 0, 1, 1);
    float diffDegreeFromTargetToUseMaxSpeed = 2;
    Vector2 minMoveSpeedAmount{0.15f, 0.15f};
    bool isResetToCenterEnabled = true;
    float noGyroInputToStartMoveToCenter = 3;
    Vector3 initialLocalPosition{0, 0, 0};
    Vector3 initialPosition{0, 0, 0};
    Quaternion initialRotation{1, 0, 0, 0};
    float currentAngleDegreeX = 0;
    float currentAngleDegreeY = 0;
    float targetAngleDegreeX = 0;
    float targetAngleDegreeY = 0;
    bool hasPassedMinMoveSpeedAmountX = false;
    bool hasPassedMinMoveSpeedAmountY = false;
    float waitToMoveToCenterSec = 0;
};

/// One short touch effect, rented from a pool: it plays its particles and says when they have finished.
class TouchVFXParticle : public PoolObject<TouchVFXParticle> {
public:
    Event<TouchVFXParticle*> EventPlayFinished;

    void Describe(Fields& fields) override;
    void Init() { isInitialized = true; }
    void Dispose();
    void Play();
    void PlayAt(Vector3 position);
    bool IsInitialized() const { return isInitialized; }

private:
    Routine PlayRoutine();

    Ref<ParticleSystem> particleEffect;
    RoutineSlot playRoutine;
    bool isInitialized = false;
};

/// Plays a touch effect wherever the player touches the screen, keeping at most five alive and restarting the oldest
/// when more are needed.
class UITouchVFXCanvas : public Component {
public:
    static constexpr int MAX_POOL_PARTICLE = 5;
    static constexpr int FIRST_INDEX = 0;

    void Describe(Fields& fields) override;
    void PlayVFX(Vector2 position);
    const std::vector<Ref<TouchVFXParticle>>& RentedParticles() const { return rentedParticles; }

protected:
    void OnStart() override { rentedParticles.clear(); }
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnParticlePlayFinished(TouchVFXParticle* particle);

    Ref<TouchVFXParticle> particlePool;
    Ref<Transform> parentTransform;
    float vfxDisplayInterval = 0.1f;
    std::vector<Ref<TouchVFXParticle>> rentedParticles;
    float interval = 0;
};

} // namespace pellinor
