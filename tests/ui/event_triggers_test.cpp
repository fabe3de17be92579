/*
 * Drives five touch triggers (drag, hold, pinch, double tap, touch) with simulated fingers and
 * checks what each one reports. A test puts one trigger on the same centred pad, subscribes
 * lambdas that write to local variables or to the shared events list, feeds touches step by step
 * and compares what was gathered. Order matters: subscriptions come before the first touch, and
 * fingers are lifted before the next part of a test begins, so no press is carried over.
 */
#include "engine/input/input.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "support/engine/ui_test.h"

namespace pellinor {
namespace {

/// A 400 by 400 pad in the middle of the screen, inside an area that fills it.
class EventTriggers : public UITest {
protected:
    // T is the trigger under test. Initialize is called by hand once the component is on the pad,
    // and a frame runs before the trigger is handed out, so the page has been through an update
    // before the first touch.
    template <class T>
    Ref<T> ShowPad() {
        Show(R"(<panel id="area" anchor="fill"><panel id="pad" anchor="center" size="400 400"/></panel>)");
        Ref<T> trigger = page->FindById("pad")->AddComponent<T>();
        trigger->Initialize();
        Frame();
        return trigger;
    }
    // Feeds one numbered finger and runs a frame, so two calls in a row are two successive states.
    // The tests with two fingers need the number to keep them apart.
    void Finger(int finger, Vector2 position, bool isDown) {
        Service<Input>().FeedTouch(finger, position, isDown);
        Frame();
    }

    Object listener;
    std::vector<std::string> events;
};

TEST_F(EventTriggers, ADragReportsEachStepFromTheLastAcceptedPosition) {
    const Ref<UIDragEventTrigger> trigger = ShowPad<UIDragEventTrigger>();
    trigger->PositionType = ReturnPositionType::Screen;
    std::vector<Vector3> starts;
    std::vector<UIDragEventTriggerParams> steps;
    trigger->EventDragStarted.Add(&listener, [&](Vector3 position) { starts.push_back(position); });
    trigger->EventDragging.Add(&listener, [&](const UIDragEventTriggerParams& step) { steps.push_back(step); });
    trigger->EventDragEnded.Add(&listener, [&] { events.push_back("ended"); });

    const Vector2 start = Center("pad");
    // The points lie 0, 40, 70 and 100 right of the centre, all on the pad, whose half width is
    // 200. The release repeats the last point, so it adds no movement of its own.
    for (const float x : {0.0f, 40.0f, 70.0f, 100.0f})
        Touch(start + Vector2(x, 0), true);
    Touch(start + Vector2(100, 0), false);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].z, 0);
    ASSERT_FALSE(steps.empty());
    // The first step is measured from the position the start event gave, so no movement is lost
    // between the two events.
    EXPECT_EQ(steps[0].DeltaPosition, steps[0].CurrentPosition - starts[0]);
    EXPECT_EQ(steps.back().CurrentPosition, Vector3(start + Vector2(100, 0), 0)) << "screen points as they are";
    for (const UIDragEventTriggerParams& step : steps)
        EXPECT_FLOAT_EQ(step.DeltaDistance, Magnitude(step.DeltaPosition));
    EXPECT_EQ(events, std::vector<std::string>{"ended"});
    EXPECT_FALSE(trigger->IsDragging);
    // Ending the drag puts the stored position back to zero, so the final point has to be taken
    // from the last step.
    EXPECT_EQ(trigger->CurrentPosition, Vector3(0, 0, 0));

    // In the parent's space the pad's centre is the origin.
    trigger->PositionType = ReturnPositionType::Local;
    starts.clear();
    Touch(start, true);
    // The drag runs along y alone, so the x of its start is 0 whichever of the two points is
    // reported.
    Touch(start + Vector2(0, 50), true);
    Touch(start + Vector2(0, 50), false);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].x, 0, 0.01);

    // A trigger for one finger ignores a drag made with two.
    trigger->ReceivedSingleTouch = true;
    starts.clear();
    // Finger 2 lands on the pad before the drag and lifts after it, so at no moment does the drag
    // have one finger alone.
    Finger(2, start + Vector2(-100, -100), true);
    Touch(start, true);
    Touch(start + Vector2(60, 0), true);
    Touch(start + Vector2(60, 0), false);
    Finger(2, start + Vector2(-100, -100), false);
    EXPECT_TRUE(starts.empty());

    trigger->Dispose();
    // A single finger would pass the one-finger rule, so here the empty list is due to Dispose.
    Touch(start, true);
    Touch(start + Vector2(60, 0), true);
    Touch(start + Vector2(60, 0), false);
    EXPECT_TRUE(starts.empty()) << "inert once disposed";
}

TEST_F(EventTriggers, AHoldTriggersOnlyWhilePressedAndOverTheElementWhenTheTimeIsUp) {
    const Ref<UIHoldEventTrigger> trigger = ShowPad<UIHoldEventTrigger>();
    trigger->EventHoldStarted.Add(&listener, [&] { events.push_back("started"); });
    trigger->EventHoldTrigger.Add(&listener, [&] { events.push_back("trigger"); });
    trigger->EventHoldEnded.Add(&listener, [&] { events.push_back("ended"); });
    const Vector2 pad = Center("pad");

    Touch(pad, true);
    Seconds(0.5);
    Touch(pad, false);
    // Waiting on after the release shows that lifting the finger stops the countdown: 1.5 seconds
    // after the press there is still no trigger.
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));

    // Off the pad and back before the second is up.
    events.clear();
    Touch(pad, true);
    // Leaving the pad does not end the hold: neither an extra ended nor a second started is
    // recorded.
    Touch({5, 5}, true);
    Seconds(0.3);
    Touch(pad, true);
    Seconds(1);
    Touch(pad, false);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "trigger", "ended"}));

    // A second press restarts the wait.
    events.clear();
    Touch(pad, true);
    Seconds(0.6);
    Touch(pad, false);
    Seconds(0.1);
    Touch(pad, true);
    Seconds(0.6);
    // By now 0.6 + 0.1 + 0.6 = 1.3 seconds have passed since the first press but 0.6 since the
    // second, so nothing has triggered. The next 0.5 brings the second press to 1.1 and past the
    // limit.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended", "started"}));
    Seconds(0.5);
    EXPECT_EQ(events.back(), "trigger");
    Touch(pad, false);
}

TEST_F(EventTriggers, APinchReportsEachChangeOfTheDistance) {
    const Ref<UIPinchEventTrigger> trigger = ShowPad<UIPinchEventTrigger>();
    trigger->PositionType = ReturnPositionType::Screen;
    std::vector<float> changes;
    trigger->EventPinchStarted.Add(&listener, [&] { events.push_back("started"); });
    trigger->EventPinching.Add(&listener, [&](float change) { changes.push_back(change); });
    trigger->EventPinchEnded.Add(&listener, [&] { events.push_back("ended"); });

    const Vector2 pad = Center("pad");
    Finger(1, pad - Vector2(50, 0), true);
    Finger(2, pad + Vector2(50, 0), true);
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_FLOAT_EQ(trigger->CurrentDistance, 100);
    Finger(2, pad + Vector2(80, 0), true);
    Finger(2, pad + Vector2(110, 0), true);
    // The same point again leaves the distance at 160 and must not be reported as a change of 0.
    Finger(2, pad + Vector2(110, 0), true);
    ASSERT_FALSE(changes.empty());
    // The distance goes from 100 to 130 to 160, so the last change is 30: the event carries the
    // difference, not the distance.
    EXPECT_FLOAT_EQ(changes.back(), 30);
    EXPECT_FLOAT_EQ(trigger->CurrentDistance, 160);
    for (const float change : changes)
        EXPECT_NE(change, 0);
    Finger(2, pad + Vector2(110, 0), false);
    Finger(1, pad - Vector2(50, 0), false);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(trigger->CurrentDistance, 0);
}

TEST_F(EventTriggers, ADoubleTapIsToldOnTheSecondClickOnly) {
    const Ref<UITapEventTrigger> trigger = ShowPad<UITapEventTrigger>();
    int doubleTaps = 0;
    trigger->EventDoubleTap.Add(&listener, [&] { ++doubleTaps; });
    // Clicks one and two make the pair; the third must not pair with the second, or the count
    // would be 2.
    for (int tap = 0; tap < 3; ++tap) {
        Touch(Center("pad"), true);
        Touch(Center("pad"), false);
    }
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(EventTriggers, ATouchTellsWhereItBeganAndEnded) {
    const Ref<UITouchEventTrigger> trigger = ShowPad<UITouchEventTrigger>();
    trigger->PositionType = ReturnPositionType::Screen;
    std::vector<Vector3> touches;
    // Both events write to one list, so the comparison also proves their order and that the move
    // between them adds no entry.
    trigger->EventStartTouch.Add(&listener, [&](Vector3 position) { touches.push_back(position); });
    trigger->EventEndTouch.Add(&listener, [&](Vector3 position) { touches.push_back(position); });
    const Vector2 pad = Center("pad");
    Touch(pad, true);
    Touch(pad + Vector2(20, 10), true);
    Touch(pad + Vector2(20, 10), false);
    EXPECT_EQ(touches, (std::vector<Vector3>{Vector3(pad, 0), Vector3(pad + Vector2(20, 10), 0)}));
}

} // namespace
} // namespace pellinor
