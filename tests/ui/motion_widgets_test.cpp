/*
 * Exercises widgets that move over time: a wheel of nodes, dragging and zooming, a tilting board
 * and touch effects. Each test builds a page from markup, calls a handler or feeds input, and then
 * lets Seconds or Frames advance the widget. Checks made before time passes see targets and
 * immediate changes, while checks made after it see the eased result, so the order of calls and
 * waits matters throughout.
 */
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/ui/widgets/curve_layout_group.h"
#include "game/ui/widgets/ui_smooth_drag.h"
#include "game/ui/widgets/ui_tilt.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

/// Nodes 60 high on a circle of radius 100: each covers atan(0.3), about 16.7 degrees, either side of its angle.
class CurveLayouts : public UITest {
protected:
    void ShowNodes(int count) {
        std::string nodes;
        for (int i = 0; i < count; ++i)
            nodes += fmt::format(R"(<panel id="n{}" size="60 60"/>)", i);
        Show(fmt::format(R"(<panel id="wheel" anchor="center" size="300 400">
                  <CurveLayoutGroup childAlignment="MiddleCenter" selectScrollCurve="linear" elasticCurve="linear"/>
                  {}</panel>)",
                         nodes));
        layout = Get<CurveLayoutGroup>("wheel");
    }

    Ref<CurveLayoutGroup> layout;
};

TEST_F(CurveLayouts, NodesSitOnTheArcAndAShortListSpringsBackToTheMiddle) {
    ShowNodes(3);
    // Neighbours lie two half angles apart: 2 * 16.7 = 33.4 degrees. The total runs from the first
    // node's centre to the last one's, so three nodes give 66.8 and not three full widths.
    EXPECT_NEAR(layout->NodeOffset(1), 33.4, 0.05);
    EXPECT_NEAR(layout->NodeOffset(2), 66.8, 0.05);
    EXPECT_NEAR(layout->CurrentTotalAngle(), 66.8, 0.05);

    for (const float drag : {-40.0f, 70.0f}) {
        layout->OnDrags(drag);
        // The end of the drag lets the list spring back. The current angle is that of node 0, so
        // centring a total of 66.8 on 180 leaves it at 180 - 33.4 = 146.6, whichever way the list
        // was dragged.
        layout->OnDragEnd();
        Seconds(0.5);
        EXPECT_NEAR(layout->CurrentAngle(), 180 - 66.8 / 2, 0.05) << "centred on 180 after a drag of " << drag;
    }
    // The circle's centre is where the group's alignment starts its children: (150, 200) for the middle of a 300 by
    // 400 box. Node 1 sits at 180 degrees, straight left of it.
    const Vector3 middle = Get<RectTransform>("n1")->LocalPosition();
    const Vector3 first = Get<RectTransform>("n0")->LocalPosition();
    EXPECT_NEAR(middle.x, 50, 0.01);
    EXPECT_NEAR(middle.y, 200, 0.01);
    // Dividing by 57.29578 turns degrees into radians. Node 0 at 146.6 degrees gives x of about
    // 150 - 83.5 = 66.5.
    EXPECT_NEAR(first.x, 150 + 100 * std::cos((180 - 33.4f) / 57.29578f), 0.1);
}

TEST_F(CurveLayouts, NodesOffTheVisibleArcAreParkedAndSelectionGrowsOneNode) {
    ShowNodes(8);
    Seconds(0.5);
    // Read after half a second so that the list has settled; the reset at the end of the test must
    // come back to this angle.
    const float restAngle = layout->CurrentAngle();
    layout->OnDrags(-80);
    // Node 0 now lies at 65 degrees, above the visible arc that starts at 90.
    EXPECT_NEAR(layout->CurrentAngle(), 65, 0.01);
    // At its own 65 degrees the node would have x of about 150 + 42 = 192. Parking puts it at 250
    // instead, on the far side of the wheel from the middle node.
    const Vector3 parked = Get<RectTransform>("n0")->LocalPosition();
    EXPECT_NEAR(parked.x, 150 + 100, 0.01) << "at the parked angle 0";
    EXPECT_NEAR(parked.y, 200, 0.01);

    layout->SetNodeIndexSelected(2);
    Seconds(0.6);
    // The selected node grows from 60 to 90 while its neighbour keeps its size.
    EXPECT_NEAR(Get<RectTransform>("n2")->Size().x, 90, 0.01);
    EXPECT_NEAR(Get<RectTransform>("n1")->Size().y, 60, 0.01);
    // A node's place is the list's angle plus its own offset, so the sum is 180 when the node is
    // in the middle.
    EXPECT_NEAR(layout->CurrentAngle() + layout->NodeOffset(2), 180, 0.5) << "node 2 brought to the middle";

    const float selectedAngle = layout->CurrentAngle();
    // ResetSize only shrinks the selected node and leaves the list where it is; ResetAll, further
    // down, also turns the list back.
    layout->ResetSize();
    Seconds(0.6);
    EXPECT_NEAR(Get<RectTransform>("n2")->Size().x, 60, 0.01) << "no node is selected";
    EXPECT_NEAR(layout->CurrentAngle(), selectedAngle, 0.01) << "the list does not turn";

    layout->SetNodeIndexSelected(5);
    Seconds(0.6);
    layout->ResetAll();
    Seconds(0.6);
    EXPECT_NEAR(Get<RectTransform>("n5")->Size().x, 60, 0.01);
    EXPECT_NEAR(layout->CurrentAngle(), restAngle, 0.5) << "turned back to the start";
    // Were the two angles equal, the checks above could not tell a reset that turns the list from
    // one that does not.
    EXPECT_NE(restAngle, selectedAngle);
}

// A drag counts along the arc where its mid point lies: up and down on the left of the wheel, where dragging up moves
// the nodes towards the top of the arc, and sideways on a wheel whose mid point is its bottom, where they follow it.
TEST_F(CurveLayouts, ADragTurnsTheWheelAlongTheArcAtItsMidPoint) {
    struct Case {
        float midPoint;
        bool isInverse;
        Vector2 delta;
        float turn;
    };
    // The expected turn is the drag's part along (-sin, cos) of the mid point. At 180 degrees that
    // direction is (0, -1), so (0, 10) gives -10 and (10, 0) gives 0. At 270 it is (1, 0), so the
    // two swap roles. Inverting flips the sign.
    for (const Case& drag : {Case{180, false, {0, 10}, -10}, Case{180, false, {10, 0}, 0}, Case{180, true, {0, 10}, 10},
                             Case{270, false, {10, 0}, 10}, Case{270, false, {0, 10}, 0}}) {
        Show(fmt::format(R"(<panel id="wheel" anchor="center" size="300 400">
                  <CurveLayoutGroup midPointAngle="{}"/><CurveLayoutScroll layout="wheel" isInverseDrag="{}"/>
                  <panel size="60 60"/><panel size="60 60"/></panel>)",
                         drag.midPoint, drag.isInverse));
        const Ref<CurveLayoutGroup> wheel = Get<CurveLayoutGroup>("wheel");
        // Only the change is compared, so the angle at which the two nodes start does not matter.
        const float before = wheel->CurrentAngle();
        PointerEventData event;
        event.delta = drag.delta;
        Get<CurveLayoutScroll>("wheel")->OnDrag(event);
        EXPECT_NEAR(wheel->CurrentAngle() - before, drag.turn, 0.001)
            << "mid point " << drag.midPoint << ", drag (" << drag.delta.x << ", " << drag.delta.y << ")"
            << (drag.isInverse ? ", inverted" : "");
    }
}

TEST_F(CurveLayouts, ResettingAnEmptyListDoesNothing) {
    ShowNodes(0);
    layout->ResetSize();
    layout->ResetAll();
    // The wait gives anything the two resets might have started on an empty list time to run.
    Seconds(0.6);
    EXPECT_EQ(layout->CurrentTotalAngle(), 0);
}

TEST_F(UITest, SmoothDragStaysInsideItsAreaAndZoomStepsByPinchDistance) {
    Show(R"(<panel id="area" anchor="center" size="1000 600">
              <panel id="picture" size="400 400"/>
              <panel id="drag"><UIDragEventTrigger/><UISmoothDrag dragTrigger="drag" dragAreaWidthOffsetPercent="20"
                  dragAreaHeightOffsetPercent="50"/></panel>
              <panel id="zoom"><UIPinchEventTrigger/><UISmoothZoom pinchTrigger="zoom" minZoom="1" maxZoom="1.8"
                  smoothZoom="true" zoomSpeed="2"/></panel></panel>)");
    const Ref<RectTransform> picture = Get<RectTransform>("picture");
    const Ref<UISmoothDrag> drag = Get<UISmoothDrag>("drag");
    drag->Init(picture.Get(), Get<RectTransform>("area").Get());
    // Half of each side is reduced by its offset: 500 * (1 - 0.2) = 400 and 300 * (1 - 0.5) = 150.
    // The picture may move that far either way from the centre.
    EXPECT_EQ(drag->DragArea(), Vector2(400, 150));
    drag->Drag({500, 20, 0});
    EXPECT_EQ(picture->AnchoredPosition(), Vector2(400, 20)) << "x stops at the edge, y still moves";
    // The drag counts from the clamped 400, giving 300; counting from the 500 asked for would give
    // 400. For y, 20 - 400 = -380 stops at -150.
    drag->Drag({-100, -400, 0});
    EXPECT_EQ(picture->AnchoredPosition(), Vector2(300, -150));
    drag->ReturnToDefault();
    EXPECT_EQ(picture->AnchoredPosition(), Vector2(0, 0));

    const Ref<UISmoothZoom> zoom = Get<UISmoothZoom>("zoom");
    zoom->Init(picture.Get());
    zoom->Zoom(50);
    // Stops the test when there is no target, since the next line dereferences it.
    ASSERT_TRUE(zoom->TargetScale());
    EXPECT_EQ(*zoom->TargetScale(), Vector3(1.5f, 1.5f, 0));
    Frames(6);
    // Six frames leave the ease under way between 1 and 1.5. The value is kept because no frame
    // runs between here and the end of the pinch, so the picture must still show it afterwards.
    const float easing = picture->LocalScale().x;
    EXPECT_GT(easing, 1);
    EXPECT_LT(easing, 1.5f);
    zoom->Zoom(100);
    EXPECT_EQ(*zoom->TargetScale(), Vector3(1.8f, 1.8f, 0)) << "from the scale shown, capped";
    Get<UIPinchEventTrigger>("zoom")->EventPinchEnded();
    Frames(6);
    EXPECT_FLOAT_EQ(picture->LocalScale().x, easing) << "lifting the fingers stops the ease";
    // Takes effect at once: the scale is checked without another frame.
    zoom->ReturnToDefault();
    EXPECT_EQ(picture->LocalScale(), Vector3(1, 1, 0));
}

class Tilts : public UITest {
protected:
    void SetUp() override {
        // The board and the point it turns about share the page's centre.
        Show(R"(<panel id="centre" anchor="center" size="10 10"/>
                <panel id="board" anchor="center" size="400 300"><UITilt centerTransform="centre"
                    rotatedTransform="board" minAcceptableGyroValues="0.1 0.1"/></panel>)");
        tilt = Get<UITilt>("board");
    }

    Ref<UITilt> tilt;
};

TEST_F(Tilts, GyroRatesMoveTheTargetWithinTheLimitsAndItDriftsBackToTheCentre) {
    // Both rates are below the minimum of 0.1 and must not move the target.
    tilt->AddGyroRotationRate(0.05f, 0.05f);
    EXPECT_EQ(tilt->TargetAngleDegreeX(), 0) << "inside the dead zone";
    // No frame runs in this loop, so it pushes only the target, against its limits of 2 and -6.
    // The shown angle follows during the waits below.
    for (int i = 0; i < 40; ++i)
        tilt->AddGyroRotationRate(10, -10);
    EXPECT_FLOAT_EQ(tilt->TargetAngleDegreeX(), 2);
    EXPECT_FLOAT_EQ(tilt->TargetAngleDegreeY(), -6);
    Seconds(2.5);
    EXPECT_FLOAT_EQ(tilt->CurrentAngleDegreeX(), 2);
    // X has only 2 degrees to go and has arrived, while y is past halfway to -6.
    EXPECT_LT(tilt->CurrentAngleDegreeY(), -3);
    // Together with the 2.5 seconds before, this makes 5.5 seconds without input, long enough for
    // the target to return to 0. The shown angle needs the further wait to follow it.
    Seconds(3);
    EXPECT_EQ(tilt->TargetAngleDegreeY(), 0) << "three seconds without input";
    Seconds(4);
    EXPECT_NEAR(tilt->CurrentAngleDegreeY(), 0, 1e-4);
    // A rotation whose w is 1 is no rotation at all.
    EXPECT_NEAR(Get<RectTransform>("board")->Rotation().w, 1, 1e-5);
}

TEST_F(Tilts, ATiltTurnsTheBoardAboutTheCentreAndTheShownAngleFollowsTheCurve) {
    // Turns the board without waiting for a frame: 10 is cut to the limit of 2, while 3 lies
    // within the limit of 6 and stays.
    tilt->RotateTo(10, 3);
    EXPECT_FLOAT_EQ(tilt->CurrentAngleDegreeX(), 2) << "clamped";
    const Vector3 euler = Get<RectTransform>("board")->EulerAngles();
    EXPECT_NEAR(euler.x, 2, 0.01);
    EXPECT_NEAR(euler.y, 3, 0.01);
    const Curve square({{0, 0}, {1, 1, 2, 2}});
    // A straight curve returns a degree inside the range unchanged, and -9 is first cut to -6. A
    // range of no width must give 0, as there is nothing to divide by.
    EXPECT_FLOAT_EQ(UITilt::GetEvaluatedDegree(3, {-6, 6}, Curve::Linear(0, 0, 1, 1)), 3);
    EXPECT_FLOAT_EQ(UITilt::GetEvaluatedDegree(-9, {-6, 6}, Curve::Linear(0, 0, 1, 1)), -6);
    EXPECT_FLOAT_EQ(UITilt::GetEvaluatedDegree(1, {0, 0}, Curve::Linear(0, 0, 1, 1)), 0);
    tilt->ResetRotation();
    EXPECT_NEAR(Get<RectTransform>("board")->Rotation().w, 1, 1e-6);
}

// A development aid on a machine without a gyroscope: the arrow keys turn the board by five degrees a second.
TEST_F(Tilts, HeldArrowKeysTurnTheBoardFiveDegreesASecond) {
    Service<Input>().FeedKey(Key::Right, true);
    Service<Input>().FeedKey(Key::Up, true);
    // The frame lets the fed keys count as held. The step is worked out after it, so that it uses
    // the same frame time as the calls below.
    Frames(1);
    const float step = 5 * Clock::DeltaTime();
    // Two calls within one frame add two steps; with a frame of 0.02 seconds that would be 2 * 0.1
    // degrees.
    tilt->UpdateEditorInput();
    tilt->UpdateEditorInput();
    EXPECT_FLOAT_EQ(tilt->CurrentAngleDegreeY(), 2 * step);
    EXPECT_FLOAT_EQ(tilt->CurrentAngleDegreeX(), -2 * step) << "up tips the board back";
    Service<Input>().FeedKey(Key::Right, false);
    Service<Input>().FeedKey(Key::Up, false);
    Service<Input>().FeedKey(Key::Left, true);
    Frames(1);
    // Read after the frame, so that only the call below accounts for the difference.
    const float y = tilt->CurrentAngleDegreeY();
    tilt->UpdateEditorInput();
    EXPECT_FLOAT_EQ(tilt->CurrentAngleDegreeY(), y - 5 * Clock::DeltaTime());
    Service<Input>().FeedKey(Key::Left, false);
}

TEST_F(UITest, SixQuickTouchEffectsLeaveFiveAliveAndRestartTheOldest) {
    Show(R"(<panel id="touch" size="1920 1080"><UITouchVFXCanvas particlePool="spark" parentTransform="touch"
                vfxDisplayInterval="0.2"/></panel>
            <panel id="spark" active="false"><TouchVFXParticle particleEffect="sparks"/>
              <uiparticles id="sparks"/></panel>)");
    const Ref<UITouchVFXCanvas> canvas = Get<UITouchVFXCanvas>("touch");
    // Effects start at x = 0, 100 and so on up to 500 with no frame between them, so none can end
    // by itself. The sixth takes over the one at 0 and moves it to the back of the list. Direct
    // calls like these are not held back by the display interval.
    for (int i = 0; i < 6; ++i)
        canvas->PlayVFX({100.0f * float(i), 100});
    ASSERT_EQ(canvas->RentedParticles().size(), 5u);
    EXPECT_FLOAT_EQ(canvas->RentedParticles().back()->GetTransform()->Position().x, 500) << "the oldest restarted";
}

// A press plays an effect where it lands; one that begins while the interval runs shows nothing and does not restart
// it, and a finger held down keeps it running. A finished effect goes back to its pool.
TEST_F(UITest, TouchEffectsFollowPressesBetweenIntervalsAndGoBackWhenTheyEnd) {
    Show(R"(<panel id="touch" size="1920 1080"><UITouchVFXCanvas particlePool="spark" parentTransform="touch"
                vfxDisplayInterval="0.5"/></panel>
            <panel id="spark" active="false"><TouchVFXParticle particleEffect="sparks"/>
              <uiparticles id="sparks" duration="1" rate="10" life="0.2"/></panel>)");
    const Ref<UITouchVFXCanvas> canvas = Get<UITouchVFXCanvas>("touch");
    Input& input = Service<Input>();
    // The position goes in before the button, and press and release arrive ahead of the same
    // frame, so even so short a click must be noticed.
    const auto click = [&](Vector2 at) {
        input.FeedMouseMove(at);
        input.FeedMouseButton(true);
        input.FeedMouseButton(false);
        Frames(2);
    };
    click({100, 100});
    ASSERT_EQ(canvas->RentedParticles().size(), 1u);
    const Ref<TouchVFXParticle> first = canvas->RentedParticles().back();
    EXPECT_FLOAT_EQ(first->GetTransform()->Position().x, 100);
    Seconds(0.2);
    click({300, 100});
    EXPECT_EQ(canvas->RentedParticles().size(), 1u) << "within the interval";
    // With the 0.2 before and the frames of the clicks, more than 0.5 seconds have passed since
    // the first click. Had the second click restarted the interval, the third would still fall
    // inside it.
    Seconds(0.3);
    click({500, 100});
    ASSERT_EQ(canvas->RentedParticles().size(), 2u) << "the interval ran on from the first click";
    EXPECT_FLOAT_EQ(canvas->RentedParticles().back()->GetTransform()->Position().x, 500);

    // An effect emits for 1 second and its particles live 0.2 more, so 2 seconds outlast both.
    Seconds(2);
    EXPECT_TRUE(canvas->RentedParticles().empty()) << "both have played out";
    EXPECT_FALSE(first->IsRented());
    EXPECT_FALSE(first->IsInitialized());

    Touch({700, 100}, true);
    ASSERT_EQ(canvas->RentedParticles().size(), 1u);
    for (int frame = 0; frame < 40; ++frame)
        Touch({700, 100}, true);
    Touch({700, 100}, false);
    // A new press right after the long hold. Without the hold's effect on the interval it would
    // show a second particle effect.
    Touch({900, 100}, true);
    Touch({900, 100}, false);
    EXPECT_EQ(canvas->RentedParticles().size(), 1u) << "the held finger kept the interval running";
    Seconds(2);
}

} // namespace
} // namespace pellinor
