/*
 * Lays out small panels from markup, asks the position helpers about them and compares the answers
 * with distances worked out by hand. The expected numbers rest on a screen of 1920 by 1080, whose
 * middle is (960, 540). Corner checks report through an optional model that the tests keep between
 * calls, so a stale answer from an earlier call shows up as a failure. The follow element and the
 * safe area work over time, so their tests change an input, run frames and only then read the
 * rectangles.
 */
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_component.h"
#include "game/ui/pages/base_ui_follow_object.h"
#include "game/ui/widgets/ui_position_helper.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

class Positions : public UITest {
protected:
    /// A 400 by 400 container in the middle of the screen and a 100 by 100 target at an offset from its centre.
    void Place(Vector2 offset) {
        Show(fmt::format(R"(<panel id="container" anchor="center" size="400 400"/>
                            <panel id="target" anchor="center" size="100 100" offset="{} {}"/>)",
                         offset.x, offset.y));
    }
    // Kept across calls on purpose: a check that finds the target inside has to empty it, or the
    // numbers of the previous call would remain.
    std::optional<ValidateCornerResultModel> result;
};

TEST_F(Positions, ACornerOnTheFarEdgeIsOutsideButExceedsByNothing) {
    // The target reaches 50 to each side of its centre, so its right edge lies at 150 + 50 = 200,
    // exactly on the container's edge. The first check counts that as outside with an excess of 0,
    // the second as inside, and it clears the result.
    Place({150, 0});
    const RectTransform& target = *Get<RectTransform>("target");
    const RectTransform& container = *Get<RectTransform>("container");
    EXPECT_FALSE(UIPositionHelper::IsInsideContainer(target, container, result));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ExceedRight, 0);
    EXPECT_TRUE(UIPositionHelper::IsFurthestCornerInsideContainer(target, container, result));
    EXPECT_FALSE(result);
}

TEST_F(Positions, TheFurthestCornerTellsHowFarToMove) {
    // Edges are compared with the container's 200. At -180 the left edge is at -230, an excess of
    // 30; at a height of 500 the top is at 550, an excess of 350, which the x axis alone ignores.
    // The fourth row exceeds on both axes, by 40 and 50.
    for (const auto& [offset, axis, isInside, left, top] :
         {std::tuple{Vector2(-180, 0), UIAxisTypeEnum::Both, false, 30.0f, 0.0f},
          {Vector2(0, 500), UIAxisTypeEnum::XAxis, true, 0.0f, 0.0f},
          {Vector2(0, 500), UIAxisTypeEnum::YAxis, false, 0.0f, 350.0f},
          {Vector2(-190, 200), UIAxisTypeEnum::Both, false, 40.0f, 50.0f},
          {Vector2(10, -20), UIAxisTypeEnum::Both, true, 0.0f, 0.0f}}) {
        Place(offset);
        EXPECT_EQ(UIPositionHelper::IsFurthestCornerInsideContainer(*Get<RectTransform>("target"),
                                                                    *Get<RectTransform>("container"), result, axis),
                  isInside)
            << offset.x << " " << offset.y;
        // An inside row leaves no result, so a default model stands in and its excess reads as 0.
        EXPECT_FLOAT_EQ(result.value_or(ValidateCornerResultModel()).ExceedLeft, left);
        EXPECT_FLOAT_EQ(result.value_or(ValidateCornerResultModel()).ExceedTop, top);
    }
}

TEST_F(Positions, AWorldPointLandsInTheLocalSpaceOfTheHighlightsParent) {
    Show(R"(<panel id="container" anchor="center" size="400 400" offset="-300 0">
                <panel id="highlight" anchor="center" size="100 100"/></panel>)");
    Frames(1);
    const RectTransform& highlight = *Get<RectTransform>("highlight");
    // This has to run before the camera is created, as it pins the zero answer given without one.
    EXPECT_EQ(UIPositionHelper::GetScreenPointCameraMode(highlight, {0, 0, 10}), Vector2(0, 0)) << "no camera";
    SceneObject::Create("Camera")->AddComponent<Camera>();
    // Straight ahead of the camera is the middle of the screen, 300 to the right of the container's centre.
    const Vector2 point = UIPositionHelper::GetScreenPointCameraMode(highlight, {0, 0, 10});
    EXPECT_NEAR(point.x, 300, 0.5f);
    EXPECT_NEAR(point.y, 0, 0.5f);
}

// A follow element glides towards its target's point on the screen, a tenth of a screen higher, by its speed times the
// frame's time; a target off the screen fades it out where it stood, and it glides back once the target returns. A
// speed of a whole frame or more snaps it there.
TEST_F(Positions, AFollowElementGlidesAfterItsTargetAndWaitsUnseenWhileTheTargetIsOffTheScreen) {
    SceneObject::Create("Camera")->AddComponent<Camera>();
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({0, 0, 10});
    for (const float speed : {6.0f, 60.0f}) {
        Show(fmt::format(R"(<panel id="balloon" anchor="bottom-left" size="100 40"><CanvasGroup/>
                              <BaseUIFollowObject content="balloon" lerpSpeed="{}" screenOffset="0 0.1"/></panel>)",
                         speed));
        const Ref<BaseUIFollowObject> balloon = Get<BaseUIFollowObject>("balloon");
        const Ref<CanvasGroup> content = Get<CanvasGroup>("balloon");
        const auto at = [&] { return Vector2(balloon->GetTransform()->Position()); };
        // The target projects to the middle of the screen, and a tenth of 1080 adds 108 to the
        // height.
        const Vector2 goal(960, 540 + 108), start = at();
        // A start close to the goal would let the step checks pass without a step having been
        // made.
        ASSERT_GT(Distance(start, goal), 100);
        // No frame runs between these two calls and the checks after them, so the first step is
        // made by the calls themselves.
        balloon->SetTargetTransform(target->GetTransform());
        balloon->SetUpdatePositionStatus(true);
        // The share of the way is capped at 1: a larger one would carry the element past the goal.
        const Vector2 step = speed * float(FRAME) >= 1 ? goal : start + (goal - start) * speed * float(FRAME);
        EXPECT_NEAR(at().x, step.x, 0.5f) << "at once, by speed " << speed;
        EXPECT_NEAR(at().y, step.y, 0.5f) << "at once, by speed " << speed;
        Seconds(3);
        EXPECT_NEAR(at().x, goal.x, 0.5f);
        EXPECT_NEAR(at().y, goal.y, 0.5f);
        EXPECT_EQ(content->Alpha(), 1);

        target->GetTransform()->SetPosition({-100, 0, 10});
        Frame();
        EXPECT_EQ(content->Alpha(), 0) << "behind the left edge";
        EXPECT_NEAR(at().x, goal.x, 0.5f) << "it keeps its place";
        // This also puts the target back on the screen for the next speed.
        target->GetTransform()->SetPosition({0, 0, 10});
        Frame();
        EXPECT_EQ(content->Alpha(), 1);
    }
}

TEST_F(Positions, ASafeAreaKeepsRectanglesClearOfANotch) {
    Service<Screen>().SetSafeInsets({0, 0, 0, 0});
    Show(R"(<panel id="root" anchor="fill">
        <UISafeArea rectReference="root">
          <controlLayoutArea layout="centered" isCenterOnDevice="true"/>
          <controlLayoutArea layout="padded"/>
          <controlLayoutArea layout="snapped" adjustType="UseSnapBoundInside" boundLeftBottom="40 0"/>
        </UISafeArea>
        <panel id="centered" anchor="fill"/><panel id="padded" anchor="fill" margin="48"/>
        <panel id="snapped" anchor="fill" margin="24"/></panel>)");
    Frames(3);
    // Without insets only the margins count: 1920 - 2 * 48 = 1824 and 1080 - 2 * 48 = 984.
    EXPECT_EQ(Box("padded"), Rect(48, 48, 1824, 984));
    EXPECT_EQ(Box("snapped"), Rect(24, 24, 1872, 1032));

    Service<Screen>().SetSafeInsets({90, 0, 0, 0});
    Frames(3);
    // The centred area gives up 90 on both sides, 1920 - 180 = 1740, so its middle stays that of
    // the device.
    EXPECT_EQ(Box("centered"), Rect(90, 0, 1740, 1080));
    // The notch of 90 replaces the left margin of 48 instead of adding to it, and the right margin
    // stays: 1920 - 90 - 48 = 1782.
    EXPECT_EQ(Box("padded"), Rect(90, 48, 1782, 984));
    // The bound lets this area reach 40 into the inset: 90 - 40 = 50, leaving 1920 - 50 - 24 =
    // 1846.
    EXPECT_EQ(Box("snapped"), Rect(50, 24, 1846, 1032));

    // A change is applied for a moment, and then left alone.
    Seconds(1);
    // Offsets written by hand survive once the moment has passed. The next change of insets brings
    // back the margin of 48, so that margin is remembered from before and not read from the
    // rectangle as it stands.
    Get<RectTransform>("padded")->SetOffsets({0, 0}, {0, 0});
    Frames(2);
    EXPECT_EQ(Box("padded"), Rect(0, 0, 1920, 1080));
    Service<Screen>().SetSafeInsets({0, 0, 0, 0});
    Frames(2);
    EXPECT_EQ(Box("padded"), Rect(48, 48, 1824, 984));
}

} // namespace
} // namespace pellinor
