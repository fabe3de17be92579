/*
 * Runs the game inside the test process, against the sandbox server or against other servers named
 * by a configuration URL. Each launch goes through PrepareEngine, which sets folders, screen size,
 * seeds and clock before Start loads a scene. Quit shuts the engine down and prepares it again,
 * while the server and the data folder live on in the GameRun. With a sandbox, Frame first moves
 * the server's time, then lets the network settle, then steps the game by the same length.
 */
#include "support/game_run.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/net/network.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "engine/scene/asset.h"
#include "engine/scene/main_loop.h"
#include "engine/scene/scenes.h"
#include "support/engine/assets_dir.h"

#include <cstdlib>
#include <thread>

namespace pellinor {

using namespace engine;

namespace {

std::filesystem::path MakeTemporaryDir() {
    // The path is held as a string because mkdtemp overwrites the six X's in its buffer, so the
    // value returned is the folder really made.
    std::string path = std::filesystem::temp_directory_path() / "pellinor-XXXXXX";
    if (!mkdtemp(path.data()))
        throw std::runtime_error("A temporary folder could not be made");
    return path;
}

int64_t ToTicks(sandbox::Time time) {
    // Ticks are units of 100 nanoseconds, hence the division: one second past the Unix epoch adds
    // 10,000,000 to this constant.
    constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    return UNIX_EPOCH_TICKS + std::chrono::nanoseconds(time.time_since_epoch()).count() / 100;
}

PeerActivity WaitUntilIdle(sandbox::Sandbox& server) {
    const sandbox::Activity activity = server.WaitUntilIdle();
    PeerActivity peer{
        .heldRequests = activity.requestsHeld, .events = activity.events, .port = std::to_string(server.Port())};
    // Records are filed under the connection's token, not its id, so of two connections with the
    // same token the one visited later is kept.
    for (const auto& [id, traffic] : activity.hubConnections)
        peer.hubRecords[traffic.token] = traffic.records;
    return peer;
}

} // namespace

GameRun::GameRun(Options runOptions) : options(std::move(runOptions)), hasTemporaryDir(options.dataDir.empty()) {
    if (hasTemporaryDir)
        options.dataDir = MakeTemporaryDir();
    PrepareEngine();
}

GameRun::~GameRun() {
    // The game stops before its server and data folder go. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    MainLoop::Shutdown();
    server.reset();
    std::error_code ignored;
    if (hasTemporaryDir)
        std::filesystem::remove_all(options.dataDir, ignored);
}

sandbox::Sandbox& GameRun::Server() {
    if (!server) {
        server.emplace(sandbox::Options{.assetsDir = AssetsDir(),
                                        .dataDir = hasTemporaryDir ? "" : options.dataDir / "sandbox",
                                        .seed = options.seed,
                                        .steppedClock = options.clockStart});
        FollowServerClock();
    }
    return *server;
}

void GameRun::PrepareEngine() {
    ProcessSettings& settings = Service<ProcessSettings>();
    settings.dataDir = options.dataDir;
    settings.assetsDir = AssetsDir();
    settings.isSandbox = options.configUrl.empty();
    Service<Screen>().SetSize(options.width, options.height);
    // A later launch must not draw the first one's ids again.
    if (const int launch = launches++; options.seed) {
        // The first launch uses the seed itself and the next one seed + 1: with the default of 1
        // that gives 1, then 2.
        Random::Seed(*options.seed + launch);
        Guid::Seed(*options.seed + launch);
    }
    if (settings.isSandbox)
        FollowServerClock();
    if (options.isNewsShownToday) {
        const DateTime today = DateTime(ToTicks(server ? server->Now() : options.clockStart)).Date();
        Service<Preferences>().SetString("AnnouncementSaveData",
                                         R"({"ReadIds":{},"LastDisplayedDate":)" + ToJson(today) + "}");
    }
    Content::MountPackaged();
}

void GameRun::FollowServerClock() {
    Clock::SetUtcTicks(ToTicks(server ? server->Now() : options.clockStart));
}

void GameRun::Start(const std::string& firstScene) {
    // Repeated calls do nothing until Quit clears the flag.
    if (std::exchange(isStarted, true))
        return;
    Service<ProcessSettings>().configUrl = options.configUrl.empty() ? Server().ConfigUrl() : options.configUrl;
    if (server)
        FollowServerClock();
    Scenes::Load(firstScene);
}

void GameRun::Quit(const std::function<void()>& whileStopped) {
    // PrepareEngine sets the screen from the options, so a size changed during play is saved here
    // to survive the relaunch.
    options.width = Service<Screen>().Width();
    options.height = Service<Screen>().Height();
    MainLoop::Shutdown();
    if (whileStopped)
        whileStopped();
    isStarted = isContentMounted = false;
    // Runs after `whileStopped`, so with isNewsShownToday set it writes the news preference over
    // whatever the callback left there.
    PrepareEngine();
}

void GameRun::MountContent() {
    if (!std::exchange(isContentMounted, true))
        AssetLibrary::MountFolder(AssetsDir() / "content");
}

void GameRun::Frame(double seconds) {
    const auto length = std::chrono::round<sandbox::Duration>(std::chrono::duration<double>(seconds));
    if (server) {
        server->Advance(length);
        Service<Network>().Settle([this] { return WaitUntilIdle(*server); }, [this] { return server->Events(); });
    } else if (!options.configUrl.empty()) {
        std::this_thread::sleep_for(length);
    }
    MainLoop::Step(seconds, seconds);
}

} // namespace pellinor
