#pragma once

#include "engine/render/screen.h"
#include "sandbox/sandbox.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellinor {

/// The real game and the real sandbox on one stepped clock. The network comes to rest between frames, so nothing
/// sleeps and a run repeats exactly.
class GameRun {
public:
    struct Options {
        int width = engine::Screen::DEFAULT_WIDTH, height = engine::Screen::DEFAULT_HEIGHT;
        /// Fixes the game's draws, its ids and the sandbox's. Without one, ids and draws are random.
        std::optional<uint64_t> seed = 1;
        /// Empty makes a temporary folder, and keeps the sandbox's players in memory.
        std::filesystem::path dataDir;
        /// Names other servers in place of the sandbox. Frames then keep to real time.
        std::string configUrl;
        /// The news popup opens by itself on a player's first lobby of the day. A run starts with that day's done,
        /// so that it covers no journey; a test of the news deletes the preference before the game starts.
        bool isNewsShownToday = true;
    };

    explicit GameRun(Options options);
    GameRun(const GameRun&) = delete;
    ~GameRun();

    /// Starts on first use.
    sandbox::Sandbox& Server();
    const std::filesystem::path& DataDir() const { return options.dataDir; }

    /// Loads the scene "Boot", as launching the program does, or another first scene.
    void Start(const std::string& firstScene = "Boot");
    bool IsStarted() const { return isStarted; }
    /// Ends the game. The server and the data folder stay, for the next `Start`. `whileStopped` runs when nothing of
    /// the game is left, not even its preferences, so that it may change what the game keeps on the device.
    void Quit(const std::function<void()>& whileStopped = {});
    /// Makes the downloadable content loadable with no download.
    void MountContent();
    void Frame(double seconds);

    /// The screens that cover the game while it loads or waits for the server.
    static std::vector<std::string> WaitScreens() {
        return {"loadingProgressPanel", "loadingCirclePanel", "loadingScreenTransitionPanel"};
    }

private:
    void PrepareEngine();
    void FollowServerClock();

    Options options;
    bool hasTemporaryDir;
    std::optional<sandbox::Sandbox> server;
    int launches = 0;
    bool isStarted = false, isContentMounted = false;
};

} // namespace pellinor
