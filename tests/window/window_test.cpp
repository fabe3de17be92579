/*
 * Drives a real window on a virtual display and checks what comes back: pixels read from that
 * display, clicks and keys sent by xdotool, and a close event pushed into SDL's queue. Input
 * reaches the engine when the test calls PumpEvents, so the xdotool steps are followed by a loop
 * that pumps, presents and then tests a condition. The display has to exist before the window, and
 * each test skips itself where the virtual display is not installed.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "support/engine/engine_test.h"
#include "support/engine/ui_test.h"
#include "window/virtual_display.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

constexpr int WIDTH = 640, HEIGHT = 360;

using WindowTest = EngineTest;

TEST_F(WindowTest, ShowsAPanelOverAFigureAndTakesARealClickAndAResize) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    // Declared before the window, so it is also destroyed after it.
    const VirtualDisplay display(WIDTH, HEIGHT);
    Window window({"Test", WIDTH, HEIGHT});
    const auto showUntil = [&](const std::function<bool()>& condition) {
        return RunUntil(
            [&] {
                window.PumpEvents();
                window.Present();
                return condition();
            },
            60);
    };

    Build("<camera position='0 0 -5'/>");
    Build("<mesh shape='sphere' size='3' color='#00F'/>");
    const auto canvas = SceneObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    const auto panel = SceneObject::Create<RectTransform>("Panel", canvas->GetTransform());
    // Up is positive here, while PixelAt and xdotool count from the top: the middle at 180 less 80
    // puts the panel's centre at y = 100.
    RectTransform::Of(panel)->SetAnchoredPosition({0, 80});
    panel->AddComponent<Image>()->SetBackground({1, 0, 0, 0.5f});
    bool isClicked = false;
    panel->AddComponent<Button>()->EventClicked.Add(&listener, [&] { isClicked = true; });

    ASSERT_TRUE(showUntil([&] { return display.PixelAt(320, 100).r > 0.4f; }));
    // Half-opaque red over full blue leaves 1 * (1 - 0.5) = 0.5 of the blue; the tolerance allows
    // for shading.
    EXPECT_NEAR(display.PixelAt(320, 100).b, 0.5, 0.15) << "the figure shows through";
    // 260 mirrors 100 about the middle, so a picture drawn upside down would show the panel's red
    // here.
    EXPECT_LT(display.PixelAt(320, 260).r, 0.1) << "the picture is upright";

    ASSERT_EQ(std::system("xdotool mousemove 320 100 click 1"), 0);
    EXPECT_TRUE(showUntil([&] { return isClicked; }));

    // The anchors make the search match the whole title, not a longer one that contains it.
    ASSERT_EQ(std::system("xdotool search --name '^Test$' windowsize 500 300"), 0);
    EXPECT_TRUE(showUntil([] { return Service<Screen>().Size() == Vector2(500, 300); }));
}

// A window's close box comes to SDL as a close of that window; its quit follows only when no other window is left,
// and the device keeps a hidden one.
TEST_F(WindowTest, AClickOnTheCloseBoxEndsTheGame) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    const VirtualDisplay display(WIDTH, HEIGHT);
    Window window({"Test", WIDTH, HEIGHT});
    // Shows that the loop was still running before the close, so the later false comes from the
    // pushed event.
    ASSERT_TRUE(window.PumpEvents());
    SDL_Window* shown = nullptr;
    // SDL numbers windows from 1 and gives null for an unknown id; the title tells the shown
    // window from the device's hidden one.
    for (Uint32 id = 1; id < 256 && !shown; id++) {
        if (SDL_Window* found = SDL_GetWindowFromID(id); found && std::string(SDL_GetWindowTitle(found)) == "Test")
            shown = found;
    }
    ASSERT_NE(shown, nullptr);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(shown);
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_FALSE(window.PumpEvents()) << "the main loop ends";
}

// xdotool's chord comes as four events at once: Control and A pressed, then Control let go before A.
TEST_F(UITest, ControlATypedAsOneChordSelectsTheFieldsText) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    const VirtualDisplay display(WIDTH, HEIGHT);
    Window window({"Test", WIDTH, HEIGHT});
    const auto showUntil = [&](const std::function<bool()>& condition, double seconds = 5) {
        return RunUntil(
            [&] {
                // As slow as a game's frame, so that the chord's four events come in one frame.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                window.PumpEvents();
                window.Present();
                return condition();
            },
            seconds);
    };
    Show(R"(<input id="name" width="400" height="200"/>)");
    const Ref<InputField> field = Get<InputField>("name");
    field->ActivateInputField();
    ASSERT_EQ(std::system("xdotool type Ashford"), 0);
    ASSERT_TRUE(showUntil([&] { return field->GetText() == "Ashford"; })) << field->GetText();
    ASSERT_EQ(std::system("xdotool key ctrl+a"), 0);
    // The condition is never met, so this runs frames for the full half second and the chord is
    // handled before more typing arrives.
    showUntil([] { return false; }, 0.5);
    ASSERT_EQ(std::system("xdotool type Ysolde"), 0);
    // Typing replaces a selection; had the chord selected nothing, Ashford would still be in the
    // text.
    EXPECT_TRUE(showUntil([&] { return field->GetText() == "Ysolde"; })) << field->GetText();
}

} // namespace
} // namespace engine
