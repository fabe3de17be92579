/*
 * Checks that a figure's special weapon goes off and on with its body, and that a figure without
 * one says so.
 */
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using ExplorationCharacterModel = engine::EngineTest;

// A figure that carries a special weapon hides the weapon's object with its body; one without reports none.
TEST_F(ExplorationCharacterModel, ASpecialWeaponIsShownAndHiddenWithTheBody) {
    // The attribute names the child object by its id, and this link is the difference from the
    // plain figure below.
    const Ref<SceneObject> figure = Build(R"(<object>
        <ExplorationCharacterModelController specialWeaponModelController="weapon"/>
        <object id="weapon"><SpecialWeaponModelController/></object></object>)");
    ExplorationCharacterModelController& model = *figure->GetComponent<ExplorationCharacterModelController>();
    // Asked before Init, so the answer doesn't depend on it; the rest of the test needs the
    // weapon, hence the assert.
    ASSERT_TRUE(model.IsContainSpecialWeapon());
    model.Init();
    const Ref<SceneObject> weapon = figure->FindById("weapon");
    model.SetModelVisibleComponentActiveStatus(false);
    EXPECT_FALSE(weapon->IsActiveSelf());
    model.SetModelVisibleComponentActiveStatus(true);
    EXPECT_TRUE(weapon->IsActiveSelf());
    model.Dispose();

    const Ref<SceneObject> plain = Build(R"(<object><ExplorationCharacterModelController/></object>)");
    EXPECT_FALSE(plain->GetComponent<ExplorationCharacterModelController>()->IsContainSpecialWeapon());
}

} // namespace
} // namespace pellinor
