#pragma once

#include "engine/camera/virtual_camera.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Animator;
class Camera;

/// Chooses the live virtual camera by an animator's state.
class StateDrivenCamera : public Component {
public:
    struct Shot {
        void Describe(Fields& fields);

        std::string state;
        Ref<VirtualCamera> camera;
        /// The seconds of a blend to this camera; the brain's own when absent.
        std::optional<float> blend;
    };

    void Describe(Fields& fields) override;

    /// That of the state being entered or, failing that, the current one; null when the state has none.
    const Shot* FindLiveShot() const;
    /// Changes whenever code makes the animator jump to a state, which the brain follows with a cut.
    int JumpCount() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<Animator> animator;
    std::vector<Shot> shots;
};

/// Gives the camera beside it the view of the live virtual camera, blending when that changes. While it is disabled
/// the camera is left alone.
///
/// A timeline's shot comes first, then the choice of the newest state-driven camera, then the enabled virtual camera
/// with the highest priority, the newest among equals.
class CameraBrain : public Component {
public:
    struct Override {
        /// May be empty: the blend then starts from the view that there would otherwise be.
        Ref<VirtualCamera> from;
        Ref<VirtualCamera> to;
        float progress = 1;
    };

    /// Empty when there is no main camera or it has no brain.
    static Ref<CameraBrain> OfMainCamera();

    void Describe(Fields& fields) override;

    const Ref<VirtualCamera>& LiveCamera() const { return overrides.empty() ? live : overrides.back().second.to; }
    bool IsBlending() const { return blendElapsed < blendDuration; }
    /// Ends the blend under way, and makes a change of camera in this frame a cut.
    void Cut() { cutsNext = true; }

    /// The newest owner's override shows.
    void SetOverride(const Object* owner, Override shot);
    void ClearOverride(const Object* owner);

private:
    friend class CameraSystem;

    void OnEnabled() override;
    void OnDisabled() override;
    void Drive();
    void ChooseLiveCamera();
    std::optional<CameraPose> TryBlendLiveCamera();

    /// The seconds of a blend; 0 cuts.
    float blend = 0.6f;

    Ref<Camera> camera;
    Ref<VirtualCamera> live, blendSource;
    /// Without overrides.
    CameraPose lastPose, blendStart;
    float blendElapsed = 0, blendDuration = 0;
    bool cutsNext = true;
    int seenJumpCount = 0;
    std::vector<std::pair<Ref<const Object>, Override>> overrides;
};

} // namespace engine
