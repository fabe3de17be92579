#include "game/combat/presentation/input/gi_aiming_light_gameplay.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using LightAiming = EngineTest;

// Aiming puts the targeting light in place of the ordinary one, and the end of the aim puts the ordinary one back.
TEST_F(LightAiming, AimingSwapsTheOrdinaryLightForTheTargetingOne) {
    const Ref<SceneObject> root = Build(R"(<object>
        <light id="normal" rotation="50 -30 0"/><light id="target" rotation="20 10 0" active="false"/>
        <LightAimingController normalDirectionalLight="normal" isTargetDirectionalLight="target"/></object>)");
    LightAimingController& lights = *root->GetComponent<LightAimingController>();
    const Ref<SceneObject> normal = root->FindById("normal"), target = root->FindById("target");
    lights.IsAiming(true);
    EXPECT_FALSE(normal->IsActiveSelf());
    EXPECT_TRUE(target->IsActiveSelf());
    lights.IsAiming(false);
    EXPECT_TRUE(normal->IsActiveSelf());
    EXPECT_FALSE(target->IsActiveSelf());
}

} // namespace
} // namespace pellinor
