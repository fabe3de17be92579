#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/engine/engine_test.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace engine {
namespace {

constexpr int WIDTH = 640, HEIGHT = 360;

/// An X server with no monitor, whose screen can be read from a file.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::filesystem::create_directories(folder);
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("No pipe");
        const std::string command = fmt::format("exec Xvfb -displayfd {} -screen 0 {}x{}x24 -fbdir '{}' -nolisten tcp",
                                                ends[1], WIDTH, HEIGHT, folder.string());
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        posix_spawnp(&server, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ);
        close(ends[1]);
        std::string number;
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';)
            number += digit;
        close(ends[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
    }

    ~VirtualDisplay() {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        std::filesystem::remove_all(folder);
    }

    /// Counted from the top left. The pixels are the end of the file.
    Color PixelAt(int x, int y) const {
        std::ifstream file(folder / "Xvfb_screen0", std::ios::binary);
        uint32_t pixel = 0;
        file.seekg(((y - HEIGHT) * WIDTH + x) * 4, std::ios::end);
        file.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
        return Color::FromHex(pixel);
    }

private:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-display-{}", getpid());
    pid_t server = 0;
};

using WindowTest = EngineTest;

TEST_F(WindowTest, ShowsAPanelOverAFigureAndTakesARealClickAndAResize) {
    const VirtualDisplay display;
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
    RectTransform::Of(panel)->SetAnchoredPosition({0, 80});
    panel->AddComponent<Image>()->SetBackground({1, 0, 0, 0.5f});
    bool isClicked = false;
    panel->AddComponent<Button>()->EventClicked.Add(&listener, [&] { isClicked = true; });

    ASSERT_TRUE(showUntil([&] { return display.PixelAt(320, 100).r > 0.4f; }));
    EXPECT_NEAR(display.PixelAt(320, 100).b, 0.5, 0.15) << "the figure shows through";
    EXPECT_LT(display.PixelAt(320, 260).r, 0.1) << "the picture is upright";

    ASSERT_EQ(std::system("xdotool mousemove 320 100 click 1"), 0);
    EXPECT_TRUE(showUntil([&] { return isClicked; }));

    ASSERT_EQ(std::system("xdotool search --name '^Test$' windowsize 500 300"), 0);
    EXPECT_TRUE(showUntil([] { return Service<Screen>().Size() == Vector2(500, 300); }));
}

} // namespace
} // namespace engine
