#pragma once

#include "support/engine/screen_test.h"
#include "support/game_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellinor {

using namespace engine;

/// Plays the whole game against the sandbox. Arrange the server, then `StartGame()`.
///
///     TEST_F(Journey, AGuestReachesTheLobby) {
///         Server().EditStarter(R"({"Wallet": {"SoftCurrency": 500}})");
///         StartGame();
///         Tap("startButton");
///         WaitFor("LobbyPanel");
///     }
class Journey : public ScreenTest {
public:
    sandbox::Sandbox& Server() { return run->Server(); }
    const std::filesystem::path& DataDir() const { return run->DataDir(); }

    /// The accounts that register from now on have every lesson behind them but `undone`, as a returning player's
    /// account has; without it a new account has none, and its first play runs through them. A later `EditStarter`
    /// with its own "tutorials" replaces the list; `StartOver` keeps it for the new server.
    void FinishTutorials(const std::vector<std::string_view>& undone = {}) {
        finishedTutorials = FinishedTutorialsPatch(undone);
        Server().EditStarter(*finishedTutorials);
    }

    void StartGame(const std::string& firstScene = "Boot") { run->Start(firstScene); }
    /// Quits and launches again, with the same data folder and server.
    void RestartGame(const std::string& firstScene = "Boot") {
        run->Quit();
        run->Start(firstScene);
    }
    /// See `GameRun::Quit`.
    void QuitGame(const std::function<void()>& whileStopped = {}) { run->Quit(whileStopped); }
    /// Ends the game and puts a new server and an empty data folder in place of the old, as on a new device.
    void StartOver() {
        run.reset();
        run.emplace(GameRun::Options{});
        if (finishedTutorials)
            Server().EditStarter(*finishedTutorials);
    }
    /// For a test of single pages, which needs the content and no running game.
    void MountContent() { run->MountContent(); }

    void Frame(double seconds = FRAME) override { run->Frame(seconds); }

private:
    std::optional<GameRun> run{std::in_place, GameRun::Options{}};
    std::optional<std::string> finishedTutorials;
};

} // namespace pellinor
