/*
 * Holds the tuning of a camera shake and the handler that plays it. The values go from the asset
 * into a model, which is a copy, and from there into the routine, so a running shake does not read
 * the asset again. The handler has one routine slot and one target, and a new shake takes over
 * both.
 */
#pragma once

#include "engine/camera/virtual_camera.h"
#include "engine/core/curve.h"
#include "engine/core/routine.h"
#include "engine/scene/asset.h"
#include "game/foundation/prelude.h"

#include <optional>

namespace pellinor {

class GameplaySettingManager;

/// How one camera of the battle shakes.
class CameraShakingConfigs : public Asset {
public:
    void Describe(Fields& fields) override;

    float ShakeStrength() const { return shakeStrength; }
    float ShakeDuration() const { return shakeDuration; }
    const Curve& ShakeCurve() const { return shakeCurve; }
    float ShakingAmplitude() const { return shakingAmplitude; }
    float ShakingFrequency() const { return shakingFrequency; }

private:
    float shakeStrength = 1;
    float shakeDuration = 1;
    Curve shakeCurve;
    float shakingAmplitude = 4;
    float shakingFrequency = 2;
};

struct CameraShakingModel {
    CameraShakingModel(float strength, float duration, Curve curve, float amplitude, float frequency)
        : ShakeStrength(strength), ShakeDuration(duration), ShakeCurve(std::move(curve)), ShakingAmplitude(amplitude),
          ShakingFrequency(frequency) {}
    explicit CameraShakingModel(const CameraShakingConfigs& configs)
        : CameraShakingModel(configs.ShakeStrength(), configs.ShakeDuration(), configs.ShakeCurve(),
                             configs.ShakingAmplitude(), configs.ShakingFrequency()) {}

    float ShakeStrength;
    float ShakeDuration;
    Curve ShakeCurve;
    float ShakingAmplitude;
    float ShakingFrequency;
};

/// Plays one shake at a time on a camera's noise, while the player's setting allows shaking.
class GameplayCameraShakingHandler : public Object {
public:
    // The gains of a camera at rest, written back when a shake ends or is cut short.
    static constexpr float DEFAULT_AMPLITUDE = 0;
    static constexpr float DEFAULT_FREQUENCY = 0;

    void Init();
    void Subscribe();
    void Unsubscribe();
    // Decides about later calls to Shake; the routine itself does not read the flag.
    void OnCameraShakingStatusUpdated(bool status) { isAllowShaking = status; }
    void Shake(const Ref<CameraNoise>& camera, const std::optional<CameraShakingModel>& model);
    void StopShaking();
    void Dispose();

private:
    // Static, so it works on its own arguments and touches none of the handler's fields.
    static Routine ShakeRoutine(Ref<CameraNoise> camera, CameraShakingModel model);
    void CleanUp();

    RoutineSlot shaking;
    // Not owned. Null before Init, after Dispose and when there is no game controller.
    GameplaySettingManager* gameplaySettingManager = nullptr;
    Ref<CameraNoise> currentTargetCamera;
    // Set and cleared together with the target camera; both outlast a shake that ran to its end.
    std::optional<CameraShakingModel> currentShakingModel;
    bool isAllowShaking = true;
};

} // namespace pellinor
