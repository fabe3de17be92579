/*
 * Plays the enhance blend of GIAnimaGearEffect on a small weapon and reads the result back from
 * the weapon's materials. Make builds the scene with a chosen duration and must run first, as it
 * sets the references that the other steps use. PlayEnhanceVFX then starts the blend, Frames lets
 * time pass, and Blends returns one value per mesh.
 */
#include "engine/render/renderer.h"
#include "game/cadet/widgets/gi_anima_gear_effect.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class AnimaGearEffect : public EngineTest {
protected:
    void Make(std::string_view duration) {
        root = Build(fmt::format(R"(<model>
            <GIAnimaGearEffect weaponModel="weapon" enhanceAnimationCurve="linear" enhanceDuration="{}"/>
            <object id="weapon"><mesh shape="box"/><mesh shape="sphere"/></object>
        </model>)",
                                 duration));
        effect = root->GetComponent<GIAnimaGearEffect>();
        weapon = root->FindById("weapon");
    }
    std::vector<float> Blends() const {
        std::vector<float> values;
        for (const Ref<engine::MeshRenderer>& mesh : weapon->GetComponentsInChildren<engine::MeshRenderer>(true))
            values.push_back(mesh->GetMaterial().GetFloat("_BlendUpgrade"));
        return values;
    }

    Ref<SceneObject> root;
    Ref<GIAnimaGearEffect> effect;
    Ref<SceneObject> weapon;
};

// At 60 frames a second a half-second blend takes 30 frames along the curve, and keeps the last value it wrote.
TEST_F(AnimaGearEffect, TheBlendRunsAlongTheCurveOnEveryWeaponSurfaceAndStartsOverWhenPlayedAgain) {
    Make("0.5");
    ASSERT_EQ(effect->WeaponMaterials().size(), 2u);
    effect->PlayEnhanceVFX();
    EXPECT_EQ(Blends(), (std::vector<float>{0, 0})) << "the first frame writes the curve's start";
    Frames(15);
    // The fifteenth frame writes the time gathered by the fourteen before it: 14/30, about 0.467.
    EXPECT_NEAR(Blends()[0], 14.0f / 30, 1e-3f) << "each frame writes the value before its own time is added";
    EXPECT_EQ(Blends()[0], Blends()[1]);

    effect->PlayEnhanceVFX();
    EXPECT_EQ(Blends()[0], 0) << "a second play starts over";
    // Forty frames outlast the thirty of the blend. By the same count the last value written is
    // 29/30, about 0.967, hence the two bounds below.
    Frames(40);
    EXPECT_FALSE(effect->IsPlaying());
    const float last = Blends()[0];
    EXPECT_GT(last, 0.9f);
    EXPECT_LT(last, 1) << "no final value is written at the curve's end";

    // The effect switches the weapon's object on and off, which is a different object from the one
    // it sits on.
    effect->SetActive(false);
    EXPECT_FALSE(weapon->IsActiveSelf());
    effect->SetActive(true);
    EXPECT_TRUE(weapon->IsActiveSelf());
}

TEST_F(AnimaGearEffect, NoDurationWritesNothingAndNoWeaponPlaysNothing) {
    Make("0");
    effect->PlayEnhanceVFX();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(Blends(), (std::vector<float>{0, 0}));

    const Ref<SceneObject> bare =
        Build(R"(<object><GIAnimaGearEffect enhanceAnimationCurve="linear" enhanceDuration="1"/></object>)");
    const Ref<GIAnimaGearEffect> lone = bare->GetComponent<GIAnimaGearEffect>();
    lone->PlayEnhanceVFX();
    EXPECT_FALSE(lone->IsPlaying());
    // Without a weapon there is nothing to switch, and the effect must not hide its own object
    // instead.
    lone->SetActive(false);
    EXPECT_TRUE(bare->IsActiveSelf());
}

} // namespace
} // namespace pellinor
