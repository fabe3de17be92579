#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

/// What a camera sees from where.
struct CameraPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 40;
};

CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);

/// Keeps the virtual camera beside it at an offset from the follow target.
class CameraBody : public Component {
public:
    void Describe(Fields& fields) override;

    Vector3 FollowOffset() const { return followOffset; }
    void SetFollowOffset(Vector3 value) { followOffset = value; }
    Vector3 Place(Vector3 current, const Transform& target, float seconds, bool snaps) const;

private:
    Vector3 followOffset{0, 5, -8};
    /// The seconds in which it all but catches up.
    float damping = 0;
    bool turnsWithTarget = false;
};

/// Adjusts how the virtual camera beside it turns to the look-at target.
class CameraAim : public Component {
public:
    void Describe(Fields& fields) override;

    Vector3 TrackedObjectOffset() const { return trackedObjectOffset; }
    void SetTrackedObjectOffset(Vector3 value) { trackedObjectOffset = value; }
    float Damping() const { return damping; }

private:
    Vector3 trackedObjectOffset{0, 0, 0};
    float damping = 0;
};

/// Shifts the view of the virtual camera beside it, along that camera's own axes, once it is placed and aimed.
class CameraOffset : public Component {
public:
    void Describe(Fields& fields) override { fields("offset", offset); }

    Vector3 Offset() const { return offset; }
    void SetOffset(Vector3 value) { offset = value; }

private:
    Vector3 offset{0, 0, 0};
};

/// Shakes the view of the virtual camera beside it. It rests while its amplitude gain is 0.
class CameraNoise : public Component {
public:
    void Describe(Fields& fields) override;

    float AmplitudeGain() const { return amplitudeGain; }
    void SetAmplitudeGain(float value) { amplitudeGain = value; }
    float FrequencyGain() const { return frequencyGain; }
    void SetFrequencyGain(float value) { frequencyGain = value; }
    void Shake(CameraPose& pose, float seconds);

private:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    /// At gains of 1: world units, degrees, and swings a second.
    float distance = 0.08f, angle = 0.5f, frequency = 8;
    double phase = 0;
};

/// A point of view that a brain can give to the real camera. Without targets it is simply where its transform is.
class VirtualCamera : public Component {
public:
    void Describe(Fields& fields) override;

    const Ref<Transform>& Follow() const { return follow; }
    /// Takes effect with a `CameraBody` beside it.
    void SetFollow(Transform* target) { follow = target; }
    const Ref<Transform>& LookAt() const { return lookAt; }
    void SetLookAt(Transform* target) { lookAt = target; }
    int Priority() const { return priority; }

    /// Follows and aims, once a frame however often it is asked. After a frame unasked it does so without damping.
    const CameraPose& Evaluate();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    /// A reference that its template leaves unset may bind to the camera's own transform.
    bool IsTarget(const Ref<Transform>& target) const;
    void FindParts();
    void Aim(float seconds, bool snaps);

    Ref<Transform> follow, lookAt;
    int priority = 0;
    float fieldOfView = 40;

    Ref<CameraBody> body;
    Ref<CameraAim> aim;
    Ref<CameraOffset> offset;
    Ref<CameraNoise> noise;
    CameraPose pose;
    int64_t evaluatedFrame = -2;
};

} // namespace engine
