/*
 * Drives a camera's noise gains through a timed shake. A new shake stops the running routine,
 * settles the previous camera if the target changes, then starts a routine that writes both gains
 * once a frame and resets them at the end. The target and model are remembered outside the
 * routine, so that a shake cut short can still be undone.
 */
#include "game/combat/presentation/camera/camera_shaking.h"

#include "engine/core/clock.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_ASSET(CameraShakingConfigs);

namespace {

constexpr Logger LOG("GameplayCameraShakingHandler: ");

} // namespace

void CameraShakingConfigs::Describe(Fields& fields) {
    fields.Optional("shakeStrength", shakeStrength);
    fields.Optional("shakeDuration", shakeDuration);
    fields.Optional("shakeCurve", shakeCurve);
    fields.Optional("shakingAmplitude", shakingAmplitude);
    fields.Optional("shakingFrequency", shakingFrequency);
}

void GameplayCameraShakingHandler::Init() {
    // Without a game controller there is no setting to ask, so shaking stays allowed and both
    // subscription methods do nothing.
    const Ref<GameController> game = SharedContext::Get<GameController>();
    gameplaySettingManager = game ? game->GetGameplaySettingManager().Get() : nullptr;
    isAllowShaking = gameplaySettingManager ? gameplaySettingManager->IsCameraShakingEnabled() : true;
    Subscribe();
}

void GameplayCameraShakingHandler::Subscribe() {
    if (gameplaySettingManager)
        gameplaySettingManager->EventCameraShakingStatusUpdated.Add(
            this, &GameplayCameraShakingHandler::OnCameraShakingStatusUpdated);
}

void GameplayCameraShakingHandler::Unsubscribe() {
    if (gameplaySettingManager)
        gameplaySettingManager->EventCameraShakingStatusUpdated.Remove(
            this, &GameplayCameraShakingHandler::OnCameraShakingStatusUpdated);
}

void GameplayCameraShakingHandler::Shake(const Ref<CameraNoise>& camera,
                                         const std::optional<CameraShakingModel>& model) {
    if (!isAllowShaking)
        return;
    if (!camera || !model) {
        LOG.Warning("Target camera or shaking model is null, cannot start shaking process");
        return;
    }
    // A shake left running on another camera would keep its gains up for good.
    shaking.Stop();
    // CleanUp finds the old camera through the two fields set below, so it must run before they
    // change. On the same camera the new routine simply overwrites the gains.
    if (currentTargetCamera != camera)
        CleanUp();
    currentTargetCamera = camera;
    currentShakingModel = model;
    shaking.Restart(ShakeRoutine(camera, *model));
}

// Both parameters are taken by value, because the routine outlives the references given to Shake.
Routine GameplayCameraShakingHandler::ShakeRoutine(Ref<CameraNoise> camera, CameraShakingModel model) {
    float elapsed = 0;
    // A duration of zero skips the loop, and with it the division below, and goes straight to the
    // reset.
    while (elapsed < model.ShakeDuration && camera) {
        elapsed += Clock::DeltaTime();
        // With strength 1, amplitude 4 and frequency 2, a curve value of 0.5 gives gains of 2 and
        // 1.
        const float envelope = model.ShakeCurve.Evaluate(elapsed / model.ShakeDuration) * model.ShakeStrength;
        camera->SetAmplitudeGain(model.ShakingAmplitude * envelope);
        camera->SetFrequencyGain(model.ShakingFrequency * envelope);
        co_await NextFrame();
    }
    if (camera) {
        camera->SetAmplitudeGain(DEFAULT_AMPLITUDE);
        camera->SetFrequencyGain(DEFAULT_FREQUENCY);
    }
}

void GameplayCameraShakingHandler::StopShaking() {
    // Stopped before the reset, or a later step of the routine would raise the gains again.
    shaking.Stop();
    CleanUp();
}

void GameplayCameraShakingHandler::CleanUp() {
    if (currentTargetCamera && currentShakingModel) {
        currentTargetCamera->SetAmplitudeGain(DEFAULT_AMPLITUDE);
        currentTargetCamera->SetFrequencyGain(DEFAULT_FREQUENCY);
    }
    currentTargetCamera = nullptr;
    currentShakingModel.reset();
}

void GameplayCameraShakingHandler::Dispose() {
    // Needs the manager pointer, which is therefore cleared last.
    Unsubscribe();
    StopShaking();
    gameplaySettingManager = nullptr;
}

} // namespace pellinor
