/*
 * Tilts a picture by gyro rates and plays particle effects where the user taps. For the tilt,
 * AddGyroRotationRate moves a goal angle for each axis, OnUpdate eases the current angles towards
 * the goals, and RotateTo turns the transform about a centre from its starting pose. For the taps,
 * UITouchVFXCanvas rents particles from a pool and holds them in rentedParticles, oldest first. A
 * particle reports the end of its play by an event, at which the canvas hands it back.
 */
#include "game/ui/widgets/ui_tilt.h"

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr float RADIANS_TO_DEGREES = 57.29578f;

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// A rate below the dead zone counts as 0; from there on it counts in full. A rate of 0.1 with both
// multipliers 1 adds about 5.73 degrees, and a limit of 5 holds the goal at 5. No frame time
// enters, so each call is one whole step.
float AddGyroStep(float target, float rate, float deadZone, float multiplier, float additional, float limit) {
    const float counted = std::abs(rate) >= deadZone ? rate : 0;
    return Clamp(target + counted * multiplier * RADIANS_TO_DEGREES * additional, -limit, limit);
}

} // namespace

REGISTER_COMPONENT(UITilt);
REGISTER_COMPONENT(TouchVFXParticle);
REGISTER_COMPONENT(UITouchVFXCanvas);

void UITilt::Describe(Fields& fields) {
    fields.Optional("centerTransform", centerTransform);
    fields.Optional("rotatedTransform", rotatedTransform);
    fields.Optional("useLocalPositionToReset", useLocalPositionToReset);
    fields.Optional("tiltAngleLimitDegree", tiltAngleLimitDegree);
    fields.Optional("tiltCurveFromCenterX", tiltCurveFromCenterX);
    fields.Optional("tiltCurveFromCenterY", tiltCurveFromCenterY);
    fields.Optional("minAcceptableGyroValues", minAcceptableGyroValues);
    fields.Optional("gyroMultipliers", gyroMultipliers);
    fields.Optional("gyroAdditionalMultiplier", gyroAdditionalMultiplier);
    fields.Optional("maxMoveSpeedPerSec", maxMoveSpeedPerSec);
    fields.Optional("moveSpeedCurveX", moveSpeedCurveX);
    fields.Optional("moveSpeedCurveY", moveSpeedCurveY);
    fields.Optional("diffDegreeFromTargetToUseMaxSpeed", diffDegreeFromTargetToUseMaxSpeed);
    fields.Optional("minMoveSpeedAmount", minMoveSpeedAmount);
    fields.Optional("isResetToCenterEnabled", isResetToCenterEnabled);
    fields.Optional("noGyroInputToStartMoveToCenter", noGyroInputToStartMoveToCenter);
}

void UITilt::OnStart() {
    if (!rotatedTransform)
        return;
    initialLocalPosition = rotatedTransform->LocalPosition();
    initialPosition = rotatedTransform->Position();
    initialRotation = rotatedTransform->Rotation();
}

void UITilt::AddGyroRotationRate(float gyroX, float gyroY) {
    targetAngleDegreeX = AddGyroStep(targetAngleDegreeX, gyroX, minAcceptableGyroValues.x, gyroMultipliers.x,
                                     gyroAdditionalMultiplier, tiltAngleLimitDegree.x);
    targetAngleDegreeY = AddGyroStep(targetAngleDegreeY, gyroY, minAcceptableGyroValues.y, gyroMultipliers.y,
                                     gyroAdditionalMultiplier, tiltAngleLimitDegree.y);
    // Any call restarts the wait, even one whose rates both fall in the dead zone.
    waitToMoveToCenterSec = 0;
}

void UITilt::ResetRotation() {
    ResetRotatedTransform();
    currentAngleDegreeX = currentAngleDegreeY = targetAngleDegreeX = targetAngleDegreeY = 0;
    hasPassedMinMoveSpeedAmountX = hasPassedMinMoveSpeedAmountY = false;
}

void UITilt::ResetRotatedTransform() {
    if (!rotatedTransform)
        return;
    if (useLocalPositionToReset)
        rotatedTransform->SetLocalPosition(initialLocalPosition);
    else
        rotatedTransform->SetPosition(initialPosition);
    rotatedTransform->SetRotation(initialRotation);
}

// A movement that was once fast keeps its floor speed as it closes in, instead of crawling to the target.
float UITilt::MoveAxis(float current, float target, const Curve& speedCurve, float minMoveSpeed,
                       bool& hasPassedMinMoveSpeed) const {
    if (current == target) {
        hasPassedMinMoveSpeed = false;
        return current;
    }
    // The gap as a share of the distance that earns full speed. With 10 degrees for that and a
    // floor of 0.3, a gap of 4 gives 0.4 and sets the flag; later a gap of 1 gives 0.1 but the
    // curve is read at 0.3. A movement that starts with a gap of 1 is read at 0.1.
    const float distance = Clamp(std::abs(target - current) / diffDegreeFromTargetToUseMaxSpeed, 0.0f, 1.0f);
    if (distance >= minMoveSpeed)
        hasPassedMinMoveSpeed = true;
    const float fraction =
        speedCurve.Evaluate(distance < minMoveSpeed && hasPassedMinMoveSpeed ? minMoveSpeed : distance);
    return MoveTowards(current, target, fraction * maxMoveSpeedPerSec * Clock::DeltaTime());
}

void UITilt::OnUpdate() {
    // Time counts only while a goal is off centre. When it runs out the goals go to 0, not the
    // current angles, so the picture eases back through MoveAxis like any other movement.
    if ((targetAngleDegreeX != 0 || targetAngleDegreeY != 0) && isResetToCenterEnabled) {
        waitToMoveToCenterSec += Clock::DeltaTime();
        if (waitToMoveToCenterSec >= noGyroInputToStartMoveToCenter) {
            targetAngleDegreeX = targetAngleDegreeY = 0;
            waitToMoveToCenterSec = 0;
        }
    } else {
        waitToMoveToCenterSec = 0;
    }
    currentAngleDegreeX = MoveAxis(currentAngleDegreeX, targetAngleDegreeX, moveSpeedCurveX, minMoveSpeedAmount.x,
                                   hasPassedMinMoveSpeedAmountX);
    currentAngleDegreeY = MoveAxis(currentAngleDegreeY, targetAngleDegreeY, moveSpeedCurveY, minMoveSpeedAmount.y,
                                   hasPassedMinMoveSpeedAmountY);
    RotateTo(currentAngleDegreeX, currentAngleDegreeY);
}

void UITilt::RotateTo(float degreeX, float degreeY) {
    // The turns below are added to the pose found, so without this reset they would pile up from
    // frame to frame.
    ResetRotatedTransform();
    currentAngleDegreeX = Clamp(degreeX, -tiltAngleLimitDegree.x, tiltAngleLimitDegree.x);
    currentAngleDegreeY = Clamp(degreeY, -tiltAngleLimitDegree.y, tiltAngleLimitDegree.y);
    if (!rotatedTransform || !centerTransform)
        return;
    const float shownX = GetEvaluatedDegree(currentAngleDegreeX, {-tiltAngleLimitDegree.x, tiltAngleLimitDegree.x},
                                            tiltCurveFromCenterX);
    const float shownY = GetEvaluatedDegree(currentAngleDegreeY, {-tiltAngleLimitDegree.y, tiltAngleLimitDegree.y},
                                            tiltCurveFromCenterY);
    const Vector3 center = centerTransform->Position();
    // Both axes are read before the first turn, so the second is not altered by it even if the
    // centre moves along. Each turn carries the offset from the centre round with it, so the
    // picture swings about that point instead of spinning in place.
    for (const auto& [axis, degrees] : {std::pair{centerTransform->Right(), shownX}, {centerTransform->Up(), shownY}}) {
        const Quaternion turn = AngleAxis(degrees, axis);
        rotatedTransform->SetPositionAndRotation(center + turn * (rotatedTransform->Position() - center),
                                                 turn * rotatedTransform->Rotation());
    }
}

// Picks the limit on the side of the angle, which carries the sign: -5 in a range of -10 to 10 is
// a share of 0.5, and a curve value of 0.5 gives back -5. A limit of 0 gives a share of 0 rather
// than a division by zero.
float UITilt::GetEvaluatedDegree(float degree, Vector2 degreeRange, const Curve& tiltCurve) {
    const float range = degree >= 0 ? degreeRange.y : degreeRange.x;
    const float share = range == 0 || degree / range < 0 ? 0 : std::min(degree / range, 1.0f);
    return range * tiltCurve.Evaluate(share);
}

// Arrow keys add 5 degrees a second to the current angles and leave the goals alone, so OnUpdate
// draws the picture back to them.
void UITilt::UpdateEditorInput() {
    const Input& input = Service<Input>();
    const float step = 5 * Clock::DeltaTime();
    float x = currentAngleDegreeX;
    float y = currentAngleDegreeY;
    if (input.IsKeyHeld(Key::Right))
        y += step;
    if (input.IsKeyHeld(Key::Left))
        y -= step;
    if (input.IsKeyHeld(Key::Up))
        x -= step;
    if (input.IsKeyHeld(Key::Down))
        x += step;
    RotateTo(x, y);
}

void TouchVFXParticle::Describe(Fields& fields) {
    PoolObjectBase::Describe(fields);
    fields.Optional("particleEffect", particleEffect);
}

void TouchVFXParticle::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    playRoutine.Stop();
}

void TouchVFXParticle::Play() {
    playRoutine.Restart(PlayRoutine());
}

void TouchVFXParticle::PlayAt(Vector3 position) {
    // A disposed particle may already be back in its pool, so it is not moved or played.
    if (!isInitialized)
        return;
    GetTransform()->SetPosition(position);
    Play();
}

Routine TouchVFXParticle::PlayRoutine() {
    if (particleEffect) {
        particleEffect->Stop();
        particleEffect->Clear();
        particleEffect->Play();
        co_await WaitUntil([this] { return !particleEffect || !particleEffect->IsPlaying(); });
    }
    EventPlayFinished(this);
}

void UITouchVFXCanvas::Describe(Fields& fields) {
    fields.Optional("particlePool", particlePool);
    fields.Optional("parentTransform", parentTransform);
    fields.Optional("vfxDisplayInterval", vfxDisplayInterval);
}

// A touch held down keeps the interval running, so a tap that begins meanwhile shows nothing.
void UITouchVFXCanvas::OnUpdate() {
    interval -= Clock::DeltaTime();
    if (interval > 0)
        return;
    const Input& input = Service<Input>();
    const std::vector<Touch>& touches = input.Pointers();
    // Without a touch the pointer is treated as a mouse; there the interval starts only when a
    // press begins.
    const bool isMouse = input.IsMouseHovering() || touches.empty();
    if (isMouse) {
        if (input.PrimaryPressBegan()) {
            PlayVFX(input.PointerPosition());
            interval = vfxDisplayInterval;
        }
        return;
    }
    if (touches.front().phase == TouchPhase::Began)
        PlayVFX(touches.front().position);
    interval = vfxDisplayInterval;
}

void UITouchVFXCanvas::PlayVFX(Vector2 position) {
    const Vector3 where{position.x, position.y, 0};
    // At the limit the oldest particle is replayed at the new place and moved to the back, which
    // keeps the list in order of age. It still has its listener, so none is added.
    if (int(rentedParticles.size()) >= MAX_POOL_PARTICLE) {
        const Ref<TouchVFXParticle> oldest = rentedParticles[FIRST_INDEX];
        rentedParticles.erase(rentedParticles.begin());
        if (oldest) {
            oldest->PlayAt(where);
            rentedParticles.push_back(oldest);
        }
        return;
    }
    if (!particlePool)
        return;
    const Ref<TouchVFXParticle> particle = particlePool->Rent(where, Quaternion(1, 0, 0, 0), parentTransform.Get());
    particle->Init();
    particle->EventPlayFinished.Add(this, &UITouchVFXCanvas::OnParticlePlayFinished);
    particle->Play();
    rentedParticles.push_back(particle);
}

void UITouchVFXCanvas::OnParticlePlayFinished(TouchVFXParticle* particle) {
    particle->EventPlayFinished.Remove(this);
    particle->Dispose();
    // Taken off the list before the return, so the canvas cannot replay a particle that the pool
    // may lend out again.
    std::erase_if(rentedParticles,
                  [particle](const Ref<TouchVFXParticle>& rented) { return rented.Get() == particle; });
    particle->Return();
}

void UITouchVFXCanvas::OnDestroyed() {
    // Walks over a copy, so a change to the list cannot disturb the loop. The listener goes first,
    // so disposal cannot call back into this object.
    for (const Ref<TouchVFXParticle>& particle : std::vector(rentedParticles)) {
        if (!particle)
            continue;
        particle->EventPlayFinished.Remove(this);
        particle->Dispose();
        particle->Return();
    }
    rentedParticles.clear();
}

} // namespace pellinor
