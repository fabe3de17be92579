/*
 * Checks how an obstacle is faded, reduced to its shadow and stripped of its colliders so that it
 * stops hiding what stands behind it. The tests build a small scene from markup, drive it, then
 * read the outcome from rendered pixels, material values or component states. Four of them call
 * TransparentObjectController directly, while the last lets TransparentController find the wall by
 * its line of sight and start the fades. Shadow and collider switches reach only what Init has
 * collected, so Init has to come first.
 */
#include "engine/core/service.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "support/engine/screen_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

class TransparentObstacleTest : public ScreenTest {
protected:
    // The size is set before a test builds its camera. With an orthographic half-height of 4.5, 90
    // pixels span 9 units, so one unit is 10 pixels and pixel columns can be worked out from
    // positions.
    TransparentObstacleTest() { Service<Screen>().SetSize(160, 90); }
};

TEST_F(TransparentObstacleTest, AnObstacleThatCastsOnlyAShadowIsNoLongerDrawnAndTurnsBackWhenItCastsAgain) {
    Build("<camera orthographic='true' orthographicSize='4.5' background='#000' position='0 0 -10'/>");
    const Ref<SceneObject> wall = Build(R"(<object><TransparentObjectController/>
        <mesh shader='unlit' color='#F00' size='2 2 1' position='-2 0 0'/>
        <mesh shader='unlit' color='#F00' size='2 2 1' position='2 0 0'/></object>)");
    const Ref<TransparentObjectController> fader = wall->GetComponent<TransparentObjectController>();
    // Takes a new shot on each call, so it sees the current state. The meshes at x = -2 and x = 2
    // are centred on columns 80 - 20 = 60 and 80 + 20 = 100, and row 45 is mid-height. Unlit red
    // on black keeps the 0.5 threshold clear of lighting.
    const auto redAt = [&](int x) { return Shot()->GetPixel(x, 45).r > 0.5f; };
    ASSERT_TRUE(redAt(60));
    ASSERT_TRUE(redAt(100));

    fader->SetCastShadow(ShadowCasting::ShadowsOnly);
    EXPECT_TRUE(redAt(60)) << "renderers that Init has not collected keep their mode";
    fader->Init();
    fader->SetCastShadow(ShadowCasting::ShadowsOnly);
    // The modes are checked apart from the pixels, so that a mesh missing from the picture for
    // some other reason cannot pass for a shadow-only one.
    for (const Ref<Renderer>& renderer : wall->GetComponentsInChildren<Renderer>(true))
        EXPECT_EQ(renderer->GetShadowCasting(), ShadowCasting::ShadowsOnly);
    EXPECT_FALSE(redAt(60));
    EXPECT_FALSE(redAt(100));

    fader->SetCastShadow(ShadowCasting::Off);
    EXPECT_TRUE(redAt(60)) << "a renderer without a shadow is still drawn";
    EXPECT_TRUE(redAt(100));
}

TEST_F(TransparentObstacleTest, AnObstacleThatMayNotTurnTransparentIgnoresTheRequestUntilAllowedAgain) {
    const Ref<SceneObject> wall = Build(R"(<object><TransparentObjectController/>
        <mesh shader='unlit' color='#F00' size='2 2 1'/></object>)");
    const Ref<TransparentObjectController> fader = wall->GetComponent<TransparentObjectController>();
    fader->Init();
    const Ref<Renderer> renderer = wall->GetComponentInChildren<Renderer>();
    // Yields an optional that is empty while the material has no such value. An empty optional
    // differs from every number, so the EXPECT_NE below also holds for a material that was never
    // touched.
    const auto alphaOff = [&] {
        return renderer->GetMaterial().TryGetFloat(TransparentObjectController::DISABLE_ALPHA_SHADER_KEY);
    };
    ASSERT_TRUE(fader->IsTransparentable());

    fader->SetTransparentable(false);
    EXPECT_FALSE(fader->IsTransparentable());
    // The second argument asks for the change at once: the material is read straight afterwards,
    // with no frame in between.
    fader->Transparent(true, true);
    EXPECT_NE(alphaOff(), TransparentObjectController::ENABLE_ALPHA_PROPERTY_VALUE);

    fader->SetTransparentable(true);
    fader->Transparent(true, true);
    EXPECT_EQ(alphaOff(), TransparentObjectController::ENABLE_ALPHA_PROPERTY_VALUE);

    // Forbidding it later still lets an obstacle that is already see-through turn back.
    fader->SetTransparentable(false);
    // Permission is needed only for turning see-through, so the way back must work while it is
    // withdrawn.
    fader->Transparent(false, true);
    EXPECT_EQ(alphaOff(), TransparentObjectController::DISABLE_ALPHA_PROPERTY_VALUE);
}

// A skill's cut-scene hides the scenery, which cuts a fade short: shown again, the obstacle takes the look that its
// fade was heading for, opaque once it had turned back, instead of staying half see-through.
TEST_F(TransparentObstacleTest, AFadeCutShortByHidingTheObstacleEndsWhenItIsShownAgain) {
    const Ref<SceneObject> stage = Build(R"(<object><object id="gate"><TransparentObjectController/>
        <mesh shader='unlit' color='#F00' size='2 2 1'/></object></object>)");
    const Ref<TransparentObjectController> fader = stage->GetComponentInChildren<TransparentObjectController>();
    fader->Init();
    const Ref<Renderer> renderer = stage->GetComponentInChildren<Renderer>();
    const auto look = [&] {
        const Material& material = renderer->GetMaterial();
        // A missing value reads as -1, which matches neither of the two looks compared below.
        return std::pair(material.TryGetFloat(TransparentObjectController::TRANSPARENT_FX_SHADER_KEY).value_or(-1),
                         material.TryGetFloat(TransparentObjectController::DISABLE_ALPHA_SHADER_KEY).value_or(-1));
    };
    const std::pair opaque(TransparentObjectController::TRANSPARENT_FX_DISABLE_PROPERTY_VALUE,
                           TransparentObjectController::DISABLE_ALPHA_PROPERTY_VALUE);
    const std::pair seeThrough(TransparentObjectController::TRANSPARENT_FX_ENABLE_PROPERTY_VALUE,
                               TransparentObjectController::ENABLE_ALPHA_PROPERTY_VALUE);
    // The first pass interrupts the way back to opaque, the second the way to see-through.
    for (const bool isTurningBack : {true, false}) {
        fader->Transparent(true, false);
        if (isTurningBack) {
            // Long enough for the first fade to finish, so that the turn back starts from the full
            // see-through look.
            Seconds(0.5);
            ASSERT_EQ(look(), seeThrough);
            fader->Transparent(false, false);
        }
        Frames(3);
        // Guards the test itself: had the fade already ended here, hiding the obstacle would cut
        // nothing short.
        ASSERT_NE(look(), isTurningBack ? opaque : seeThrough) << "under way";
        stage->SetActive(false);
        Seconds(0.5);
        stage->SetActive(true);
        // Read before another frame runs, so the final look has to be set by the showing itself
        // and not by a fade that resumes.
        EXPECT_EQ(look(), isTurningBack ? opaque : seeThrough) << (isTurningBack ? "turning back" : "fading out");
        // A leftover fade would have time to show itself here by moving the look away from its
        // end.
        Seconds(0.5);
        EXPECT_EQ(look(), isTurningBack ? opaque : seeThrough);
        // Back to opaque at once, so the next pass starts from the same state.
        fader->Transparent(false, true);
    }
}

TEST_F(TransparentObstacleTest, ItsCollidersAreSwitchedTogetherOnceCollected) {
    const Ref<SceneObject> wall = Build(R"(<object><TransparentObjectController/><BoxCollider/><SphereCollider/>
        <mesh shader='unlit' color='#F00' size='2 2 1'/></object>)");
    const Ref<TransparentObjectController> fader = wall->GetComponent<TransparentObjectController>();
    // Collects the states afresh on each call, one entry per collider, here the box and the
    // sphere.
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const Ref<Collider>& collider : fader->GetComponents<Collider>())
            states.push_back(collider->IsEnabled());
        return states;
    };
    fader->SetActiveCollider(false);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true})) << "nothing is collected before Init";
    fader->Init();
    fader->SetActiveCollider(false);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false}));
    fader->SetActiveCollider(true);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true}));
}

// A wall before two fighters fades once, at its fade's pace, for as long as it hides either of them, and turns back
// whole once both have stepped out from behind it; a restart leaves it opaque in the middle of a fade.
TEST_F(TransparentObstacleTest, AWallBeforeTwoFightersFadesOnceWhileItHidesThemAndTurnsBackOnceTheyStepAside) {
    // Seen from z = -10, the line to a fighter at z = 5 crosses the wall's plane, z = 0, two
    // thirds of the way. From x = 0.5 it passes at about 0.33, inside the wall's half-width of 2;
    // from x = 5 it passes at about 3.33, clear of it.
    const Ref<SceneObject> stage = Build(R"(<object><object id='viewer' position='0 0 -10'/>
        <object id='left' position='-0.5 -0.5 5'/><object id='right' position='0.5 -0.5 5'/>
        <object id='wall' layer='TransparentObject'><BoxCollider size='4 4 1'/><TransparentObjectController/>
            <mesh shader='unlit' color='#F00' size='4 4 1'/></object></object>)");
    const Ref<Transform> left = stage->GetTransform()->Find("left");
    const Ref<Transform> right = stage->GetTransform()->Find("right");
    const Ref<Renderer> renderer = stage->GetComponentInChildren<Renderer>();
    const auto look = [&] {
        const Material& material = renderer->GetMaterial();
        return std::pair(material.TryGetFloat(TransparentObjectController::TRANSPARENT_FX_SHADER_KEY).value_or(-1),
                         material.TryGetFloat(TransparentObjectController::DISABLE_ALPHA_SHADER_KEY).value_or(-1));
    };
    Owned<TransparentController> sight = MakeOwned<TransparentController>();
    sight->SetupTarget(stage->GetTransform()->Find("viewer").Get(), std::vector<Ref<Transform>>{left, right});
    // The check comes before the frame, so a fade started by it already advances in the same step.
    const auto step = [&] {
        sight->CheckVision();
        Frame(0.05);
    };

    // A fade of 0.2 s in steps of 0.05 s, which a wall met again on each step would start over.
    std::vector<float> fading;
    for (int frame = 0; frame < 8; ++frame) {
        step();
        fading.push_back(look().first);
        // The alpha switch flips with the first step and holds, while the other value moves
        // gradually.
        EXPECT_EQ(look().second, TransparentObjectController::ENABLE_ALPHA_PROPERTY_VALUE);
    }
    // Each step takes 0.05 / 0.2 = 0.25 off the value. Advancing the fade once per fighter would
    // give 0.5 after the first step, and restarting it each time would never get past 0.75.
    EXPECT_THAT(fading, testing::ElementsAre(testing::FloatEq(0.75f), testing::FloatEq(0.5f), testing::FloatEq(0.25f),
                                             0, 0, 0, 0, 0));

    // One fighter stepping aside leaves the wall faded for the other.
    left->SetPosition({-5, -0.5f, 5});
    // Four steps last 0.2 s, a whole fade, so a wrongly started turn back would show by now.
    for (int frame = 0; frame < 4; ++frame)
        step();
    EXPECT_EQ(look(), std::pair(0.0f, 0.0f));
    right->SetPosition({5, -0.5f, 5});
    for (int frame = 0; frame < 8; ++frame)
        step();
    EXPECT_EQ(look(), std::pair(1.0f, 1.0f)) << "opaque once nobody stands behind it";

    right->SetPosition({0.5f, -0.5f, 5});
    step();
    // Two steps bring the value from 1 to about 0.5, well inside a fade.
    step();
    ASSERT_GT(look().first, 0);
    ASSERT_LT(look().first, 1);
    sight->Restart();
    // Plain frames run no further sight check, so the fighter still behind the wall cannot start a
    // new fade, while one that survived the restart would show.
    Frames(10);
    EXPECT_EQ(look(), std::pair(1.0f, 1.0f)) << "a restart in the middle of a fade";
}

} // namespace
} // namespace pellinor
