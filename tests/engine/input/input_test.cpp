/*
 * Feeds raw mouse, wheel, key and touch events to an Input and checks what each frame then shows.
 * Events gather between calls to BeginFrame, which turns them into the touches, keystrokes and
 * held keys that stay readable until the next call. The recurring rule is that a press and release
 * arriving within one frame must still be seen, spread over as many frames as needed.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Input, AClickQuickerThanAFrameStillBeginsAndEnds) {
    Input input;
    input.FeedMouseMove({10, 20});
    input.FeedMouseButton(true);
    input.FeedMouseButton(false);

    // Press and release are both waiting, but this frame shows only the start. The end is kept for
    // the next frame and the touch is gone in the one after, so code that polls once per frame
    // sees both.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 20));
    EXPECT_TRUE(input.PrimaryPressBegan());

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.PrimaryPressBegan());
    EXPECT_TRUE(input.PrimaryPressEnded());

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, TheWheelAndAControlDragPinchWithoutPressingAnythingExtra) {
    Input input;
    // How much the gap between the two simulated touches widened in this frame, or narrowed when
    // negative.
    const auto spreadChange = [&] { return input.GetTouch(1).deltaPosition.x - input.GetTouch(0).deltaPosition.x; };
    input.FeedWheel({0, 1});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_GT(spreadChange(), 0);
    // The pinch is made of touches alone. With no pointer reported, a wheel turn can't press what
    // lies under the mouse.
    EXPECT_TRUE(input.Pointers().empty());
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.FeedKey(Key::Control, true);
    input.FeedMouseButton(true);
    input.FeedMouseMove({0, -30});
    input.BeginFrame();
    // Press and move were fed together, so the touches begin in the first frame and the movement
    // is read in the second.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Each of the two touches moves 30 towards the other, so a drag of 30 narrows the gap by 60.
    EXPECT_EQ(spreadChange(), -60);
    // The real mouse button is down this time, so it counts as one pointer and not as two.
    EXPECT_EQ(input.Pointers().size(), 1u);
}

TEST(Input, AChordTypedQuickerThanAFrameShowsItsModifierHeldWithTheKey) {
    // Control and A pressed and let go before a frame reads them, in either order of letting go (a chord sent at
    // once lets go of Control first), and with Control coming down in the frame or in the one before.
    struct Chord {
        const char* name;
        bool isControlDownAFrameEarlier;
        bool isControlLetGoFirst;
    };
    for (const Chord chord : {Chord{"in one frame", false, false},
                              {"in one frame, Control let go first", false, true},
                              {"Control a frame earlier", true, false},
                              {"Control a frame earlier and let go first", true, true}}) {
        SCOPED_TRACE(chord.name);
        Input input;
        input.FeedKey(Key::Control, true);
        // Without this call Control and A go down in the same frame. With it, Control is already
        // held when A arrives.
        if (chord.isControlDownAFrameEarlier)
            input.BeginFrame();
        input.FeedKey(Key::A, true);
        // The two conditions mirror each other, so both keys are let go in every case and just the
        // order changes.
        input.FeedKey(chord.isControlLetGoFirst ? Key::Control : Key::A, false);
        input.FeedKey(chord.isControlLetGoFirst ? Key::A : Key::Control, false);
        input.BeginFrame();
        ASSERT_FALSE(input.Keystrokes().empty());
        // The last keystroke is checked, which leaves room for others ahead of it.
        EXPECT_EQ(input.Keystrokes().back(), Keystroke(Key::A));
        // Control was already let go before this frame, yet it must read as held while A's
        // keystroke is visible, or a shortcut such as Control+A would be taken for a plain A.
        EXPECT_TRUE(input.IsKeyHeld(Key::Control));
        input.BeginFrame();
        EXPECT_TRUE(input.Keystrokes().empty());
        EXPECT_FALSE(input.IsKeyHeld(Key::Control));
        EXPECT_FALSE(input.IsKeyHeld(Key::A));
        // Both releases show one frame after the keystroke, whichever key was let go first.
        EXPECT_TRUE(input.WasKeyReleased(Key::A));
        EXPECT_TRUE(input.WasKeyReleased(Key::Control));
    }
}

TEST(Input, LosingTheFocusCancelsPressesAndKeys) {
    Input input;
    input.FeedTouch(1, {5, 5}, true);
    input.FeedKey(Key::Space, true);
    input.BeginFrame();
    // Neither the touch nor the key gets a release of its own. The cancel has to end both, or
    // Space would stay held after the focus is lost.
    input.FeedCancel();
    input.BeginFrame();
    // The touch ends as canceled and not as ended, so that a listener can drop the press instead
    // of acting on it.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.PrimaryPressCanceled());
    EXPECT_FALSE(input.IsKeyHeld(Key::Space));
    EXPECT_TRUE(input.WasKeyReleased(Key::Space));
}

} // namespace
} // namespace engine
