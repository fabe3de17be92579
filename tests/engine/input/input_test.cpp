#include "engine/input/input.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Input, AClickQuickerThanAFrameStillBeginsAndEnds) {
    Input input;
    input.FeedMouseMove({10, 20});
    input.FeedMouseButton(true);
    input.FeedMouseButton(false);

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
    const auto spreadChange = [&] { return input.GetTouch(1).deltaPosition.x - input.GetTouch(0).deltaPosition.x; };
    input.FeedWheel({0, 1});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_GT(spreadChange(), 0);
    EXPECT_TRUE(input.Pointers().empty());
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    input.FeedKey(Key::Control, true);
    input.FeedMouseButton(true);
    input.FeedMouseMove({0, -30});
    input.BeginFrame();
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(spreadChange(), -60);
    EXPECT_EQ(input.Pointers().size(), 1u);
}

TEST(Input, AChordTypedQuickerThanAFrameShowsItsModifierHeldWithTheKey) {
    Input input;
    input.FeedKey(Key::Control, true);
    input.FeedKey(Key::A, true);
    input.FeedKey(Key::A, false);
    input.FeedKey(Key::Control, false);
    input.BeginFrame();
    EXPECT_EQ(input.Keystrokes().size(), 2u);
    EXPECT_TRUE(input.IsKeyHeld(Key::Control));
    input.BeginFrame();
    EXPECT_TRUE(input.Keystrokes().empty());
    EXPECT_FALSE(input.IsKeyHeld(Key::Control));
    EXPECT_TRUE(input.WasKeyReleased(Key::A));
    EXPECT_TRUE(input.WasKeyReleased(Key::Control));
}

TEST(Input, LosingTheFocusCancelsPressesAndKeys) {
    Input input;
    input.FeedTouch(1, {5, 5}, true);
    input.FeedKey(Key::Space, true);
    input.BeginFrame();
    input.FeedCancel();
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.PrimaryPressCanceled());
    EXPECT_FALSE(input.IsKeyHeld(Key::Space));
    EXPECT_TRUE(input.WasKeyReleased(Key::Space));
}

} // namespace
} // namespace engine
