#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/process_settings.h"
#include "engine/render/window.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scenes.h"
#include "sandbox/sandbox.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <thread>

using namespace engine;

namespace {

struct Launch {
    ProcessSettings settings;
    /// Without a size asked for, the window fits the screen.
    Window::Options window{.title = "Pellinor", .isFittedToDisplay = true};
    std::optional<uint64_t> seed;
    bool isMuted = false;
    bool isVerbose = false;
};

void DescribeOptions(CLI::App& app, Launch& launch) {
    app.add_option("--config-url", launch.settings.configUrl,
                   "The remote configuration of real servers; without it a local sandbox is started");
    app.add_option("--data-dir", launch.settings.dataDir, "Where preferences, downloads and sandbox players are kept")
        ->capture_default_str();
    app.add_option("--assets-dir", launch.settings.assetsDir, "The game's assets")->check(CLI::ExistingDirectory);
    app.add_option_function<std::pair<int, int>>(
           "--size",
           [&](const auto& size) {
               std::tie(launch.window.width, launch.window.height) = size;
               launch.window.isFittedToDisplay = false;
           },
           "The window's size, such as 1280x720; without it 1280x720, or smaller of that shape on a smaller screen")
        ->delimiter('x')
        ->check(CLI::Range(64, 8192))
        ->type_name("WxH");
    app.add_option("--seed", launch.seed, "Fixes the random draws of the game and the sandbox");
    app.add_flag("--mute", launch.isMuted, "Plays no sound");
    app.add_flag("--verbose", launch.isVerbose, "Prints the whole log, not only warnings and errors");
}

void RunFrames(Window& window) {
    using Timer = std::chrono::steady_clock;
    constexpr int USUAL_FRAME_RATE = 60;
    for (auto previous = Timer::now(); !MainLoop::IsQuitRequested() && window.PumpEvents();) {
        const auto start = Timer::now();
        MainLoop::Step(std::chrono::duration<double>(start - std::exchange(previous, start)).count());
        RunGuarded("Drawing", [&] { window.Present(); });
        const int rate = Clock::TargetFrameRate() > 0 ? Clock::TargetFrameRate() : USUAL_FRAME_RATE;
        const auto next = start + std::chrono::microseconds(1'000'000 / rate);
        // With time to spare the picture is shown before the wait, as soon as it is painted; a frame that has none
        // leaves it to be shown after the next step, which goes on while the driver paints it.
        if (Timer::now() < next)
            RunGuarded("Showing", [&] { window.ShowDrawn(); });
        std::this_thread::sleep_until(next);
    }
}

void Play(Launch launch) {
    Window window(launch.window);
    ProcessSettings& settings = launch.settings;
    std::optional<sandbox::Sandbox> server;
    if (settings.configUrl.empty()) {
        // A sandbox that cannot keep its players, on a full or read-only disk, leaves the game without a server: it
        // goes on to tell the player so in its window, as where no server can be reached, and the log keeps why.
        try {
            server.emplace(sandbox::Options{
                .assetsDir = settings.assetsDir, .dataDir = settings.dataDir / "sandbox", .seed = launch.seed});
            settings.configUrl = server->ConfigUrl();
            settings.isSandbox = true;
        } catch (const std::exception& error) {
            server.reset();
            Log::Error("The sandbox did not start: {}", error.what());
        }
    }
    settings.audioOutput = launch.isMuted ? AudioOutput::None : AudioOutput::Speakers;
    settings.hasDesktop = true;
    settings.graphicsDeviceName = window.GraphicsName();
    Service<ProcessSettings>() = settings;
    if (launch.seed)
        Random::Seed(*launch.seed);

    Content::MountPackaged();
    Scenes::Load("Boot");
    RunFrames(window);
    MainLoop::Shutdown();
}

} // namespace

int main(int argc, char** argv) {
    Launch launch;
    launch.settings.dataDir = DefaultDataDir();
    launch.settings.assetsDir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    CLI::App app("Pellinor, a squad role-playing game.");
    DescribeOptions(app, launch);
    CLI11_PARSE(app, argc, argv);

    // The terminal that started the game shows what went wrong; the running commentary is for --verbose.
    if (!launch.isVerbose) {
        Log::SetSink([](LogKind kind, std::string_view text) {
            if (kind != LogKind::Info)
                Log::ToConsole(kind, text);
        });
    }
    try {
        Play(std::move(launch));
    } catch (const std::exception& error) {
        Log::ToConsole(LogKind::Error, error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
