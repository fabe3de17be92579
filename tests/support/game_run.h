#pragma once

#include "engine/render/screen.h"
#include "sandbox/sandbox.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellinor {

/// Every lesson that the server records for a player who has played them all through.
inline const std::vector<std::string> EVERY_TUTORIAL = {"tut-umbra-01",
                                                        "tut-opening-01",
                                                        "tut-prologue-story-01",
                                                        "tut-prologue-story-02",
                                                        "tut-squad-01",
                                                        "tut-squad-02",
                                                        "tut-cb-03",
                                                        "tut-recruit-01",
                                                        "tut-levelup-01",
                                                        "tut-reroll-unlock-01",
                                                        "tut-reroll-01",
                                                        "tut-beginner-task-01",
                                                        "tut-task-01",
                                                        "tut-hunt-01",
                                                        "tut-tactical-01",
                                                        "tut-blitz-01",
                                                        "tut-blitz-intensity-01",
                                                        "tut-side-story-01",
                                                        "tut-hangout-01",
                                                        "tut-alchemy-01",
                                                        "tut-pact-member-01",
                                                        "tut-enhance-01",
                                                        "tut-skill-01",
                                                        "tut-bond-01",
                                                        "tut-cs-01"};

/// The starter patch after which new accounts have every lesson behind them but `undone`.
inline std::string FinishedTutorialsPatch(const std::vector<std::string_view>& undone = {}) {
    std::string list;
    for (const std::string& id : EVERY_TUTORIAL)
        if (std::find(undone.begin(), undone.end(), id) == undone.end())
            list += (list.empty() ? "\"" : ", \"") + id + "\"";
    return R"({"tutorials": [)" + list + "]}";
}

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
        /// Where the sandbox's stepped clock starts. Players kept in a data folder that the game opens later need the
        /// calendar that it goes on from, the machine's.
        sandbox::Time clockStart = sandbox::TEST_START_TIME;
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
