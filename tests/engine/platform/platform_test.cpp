/*
 * Supplies what the platform tests share: settings, restarts, and two ways to let time pass.
 * Against real sockets AwaitTraffic polls with tiny frames; against the sandbox each frame first
 * advances the server's clock, lets both sides settle, and only then runs the engine.
 */
#include "platform_test.h"

#include "engine/net/network.h"
#include "engine/scene/main_loop.h"

#include <thread>

namespace engine {

PlatformTest::PlatformTest() {
    Settings().assetsDir = AssetsDir();
}

PlatformTest::~PlatformTest() {
    MainLoop::Shutdown();
}

std::filesystem::path PlatformTest::AssetsDir() {
    // Found from the executable, so the tests can be started from any folder.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
}

void PlatformTest::Restart() {
    // Copied first, as the settings are put back only after the shutdown.
    const ProcessSettings settings = Settings();
    MainLoop::Shutdown();
    Settings() = settings;
}

bool PlatformTest::AwaitTraffic(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Hardly moves the engine's clock: with 200 microseconds of sleep each time, 20 s make at
        // most 100,000 frames, or 0.1 s.
        Frame(1e-6);
    }
    return condition();
}

SandboxedTest::SandboxedTest()
    : server({.assetsDir = AssetsDir(), .seed = 1, .steppedClock = sandbox::TEST_START_TIME}) {
    Settings().configUrl = server.ConfigUrl();
    Settings().isSandbox = true;
}

void SandboxedTest::Frame(double seconds) {
    // The server's clock moves before the engine's, so an answer that falls due within this step
    // can be seen in this very frame.
    server.Advance(std::chrono::duration_cast<sandbox::Duration>(std::chrono::duration<double>(seconds)));
    Service<Network>().Settle(
        [this] {
            const sandbox::Activity activity = server.WaitUntilIdle();
            PeerActivity peer{.heldRequests = activity.requestsHeld,
                              .events = activity.events,
                              .port = std::to_string(server.Port())};
            for (const auto& [id, traffic] : activity.hubConnections)
                peer.hubRecords[traffic.token] = traffic.records;
            return peer;
        },
        [this] { return server.Events(); });
    PlatformTest::Frame(seconds);
}

} // namespace engine
