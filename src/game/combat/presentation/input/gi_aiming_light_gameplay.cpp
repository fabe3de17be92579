/*
 * Pushes one brightness value into three global shader floats in answer to events from the skill
 * input handlers and the battle. The component finds its sources once, at start, writes the normal
 * value and then subscribes; after that a start event writes 0.3 and a stop event writes 1. The
 * floats belong to the render world, so the last value written stays in force until something
 * writes again. A second component swaps two directional lights by a flag and shares no state with
 * the first.
 */
#include "game/combat/presentation/input/gi_aiming_light_gameplay.h"

#include "engine/core/service.h"
#include "engine/render/lighting.h"
#include "engine/render/render_world.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/input/flash_skill_input_handler.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(GIAimingLightGameplay);
REGISTER_COMPONENT(GIGlobalShaderReset);
REGISTER_COMPONENT(LightAimingController);

void GIAimingLightGameplay::Describe(Fields& fields) {
    // An empty list is fine: TurnOffLight then loops over nothing.
    fields.Optional("requiredTurnOffLights", requiredTurnOffLights);
}

// Static, so GIGlobalShaderReset can restore the light without an instance of this component. The
// three floats get the same value in one call and so stay in step.
void GIAimingLightGameplay::SetLightValues(float value) {
    RenderWorld& world = Service<RenderWorld>();
    for (const std::string_view name : {SHADER_GLOW_OBJECT_REFERENCE_NAME_1, SHADER_GLOW_OBJECT_REFERENCE_NAME_2,
                                        SHADER_GLOW_OBJECT_REFERENCE_NAME_3})
        world.SetGlobalFloat(std::string(name), value);
}

// The skill input is started by the battle scene in the same frame, so its handlers exist once this starts.
void GIAimingLightGameplay::OnStart() {
    gameplayController = SharedContext::Get<GameplayController>();
    if (gameplayController)
        skillInputController = gameplayController->GetSkillInputController();
    // Written before the early return below, so the scene starts at normal brightness even when
    // there is no skill input to listen to.
    SetLightValues(NORMAL_LIGHT_VALUE);
    if (!skillInputController)
        return;
    if (const Owned<FlashSkillInputHandler>& flash = skillInputController->FlashSkillInputHandler()) {
        // The aiming events carry a character id that the light has no use for, so lambdas drop
        // it; the machina events carry nothing and bind the methods directly.
        subscriptions.Add(flash->EventSkillAimingStarted, this, [this](std::string) { EnableTargetHighlight(); });
        subscriptions.Add(flash->EventSkillAimingStopped, this, [this](std::string) { DisableTargetHighlight(); });
    }
    if (const Owned<MachinaSkillInputHandler>& machina = skillInputController->MachinaSkillInputHandler()) {
        subscriptions.Add(machina->EventMachinaSkillSelectionStarted, this,
                          &GIAimingLightGameplay::EnableTargetHighlight);
        subscriptions.Add(machina->EventMachinaSkillSelectionStopped, this,
                          &GIAimingLightGameplay::DisableTargetHighlight);
    }
    if (gameplayController) {
        subscriptions.Add(gameplayController->EventTargetHighlightEnable, this,
                          &GIAimingLightGameplay::EnableTargetHighlight);
        subscriptions.Add(gameplayController->EventTargetHighlightDisable, this,
                          &GIAimingLightGameplay::DisableTargetHighlight);
        subscriptions.Add(gameplayController->EventExitGameplay, this, &GIAimingLightGameplay::TurnOffLight);
    }
}

// Null entries are skipped. Nothing in this component switches the lights on again.
void GIAimingLightGameplay::TurnOffLight() {
    for (const Ref<SceneObject>& light : requiredTurnOffLights)
        if (light)
            light->SetActive(false);
}

void GIAimingLightGameplay::OnDestroyed() {
    // Cleared before the references to the event sources are dropped.
    subscriptions.Clear();
    gameplayController = nullptr;
    skillInputController = nullptr;
}

void LightAimingController::Describe(Fields& fields) {
    fields("normalDirectionalLight", normalDirectionalLight);
    fields("isTargetDirectionalLight", isTargetDirectionalLight);
}

// The two lights get opposite flags: true turns the normal one off and the target one on. Both
// references are used unchecked, so they must be set before the first call.
void LightAimingController::IsAiming(bool isAiming) {
    normalDirectionalLight->SetActive(!isAiming);
    isTargetDirectionalLight->SetActive(isAiming);
}

} // namespace pellinor
