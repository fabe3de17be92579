#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/render/window.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/foundation/shared_context.h"
#include "game/settings/graphic_settings_manager.h"
#include "support/engine/screen_driver.h"
#include "support/game_run.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace pellinor {

namespace {

using namespace engine;

constexpr double FRAME = 1.0 / 60;

/// The game at 1280×720 against the sandbox, played through its screens as a player would.
class BenchmarkGame : public ScreenDriver {
public:
    BenchmarkGame() : run({.width = 1280, .height = 720}) {
        // A player who has had the lessons, so that the screens measured are the game's own.
        run.Server().EditStarter(FinishedTutorialsPatch());
        Log::SetSink([](LogKind kind, std::string_view text) {
            if (kind != LogKind::Info)
                fmt::print(stderr, "[{}] {}\n", EnumName(kind), text);
        });
    }

    void FirstStart() {
        run.Start();
        WaitFor("languageSettingPanel/text=English");
        Tap("languageSettingPanel/text=English");
        WaitFor("termOfServicePanel/checkBox");
        Tap("checkBox");
        Tap("acceptButton");
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        PressStartAndWaitForLobby();
        Pass(3);
    }
    void PressStartAndWaitForLobby() {
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitFor("lobbyPanel", 120);
        RefuseOffers();
    }
    /// The lobby puts each offer that the player has not seen in front of it, one at a time.
    void RefuseOffers() {
        constexpr int MOST_OFFERS = 8;
        for (int offer = 0; offer < MOST_OFFERS; offer++) {
            Pass(1);
            if (!IsVisible("SingleSpecialOfferPopup/cancelButton"))
                return;
            Tap("SingleSpecialOfferPopup/cancelButton");
        }
    }
    void Restart() {
        run.Quit();
        run.Start();
    }
    void EnterFirstBattle() {
        for (const char* button :
             {"operationButton", "expeditionButton/operationButton", "enterButton", "SquadDisplayPanel/deployButton"}) {
            WaitFor(button);
            Pass(0.6);
            Tap(button);
        }
        WaitUntil([] { return SharedContext::Get<GameplayController>() != nullptr; }, "the battle", 120);
        WaitUntil([] { return SharedContext::Get<GameplayController>()->IsCombatState(); }, "the fight", 120);
        Pass(2);
    }
    void UseMediumGraphics() {
        SharedContext::Get<GraphicSettingsManager>()->SelectMainGraphicQuality(GraphicQualityEnum::Medium);
        Pass(0.5);
    }
    void Pass(double seconds) {
        for (double passed = 0; passed < seconds;)
            passed += StepFrame();
    }
    double StepFrame() override {
        run.Frame(FRAME);
        return FRAME;
    }

private:
    GameRun run;
};

/// Milliseconds of processor time that `clock` has counted.
double CpuMilliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
}

/// What a frame took: the time on the wall, and the processor time of the calling thread and of the whole process
/// (the difference is what the graphics driver's own threads spent). The processor times move less with the load of
/// the machine than the wall time does, though cores shared with other work slow them too.
struct FrameCost {
    double wallMilliseconds = 0, mainCpuMilliseconds = 0, processCpuMilliseconds = 0;
};

/// What each of `frames` drawn frames takes, after a few to upload what they need.
FrameCost DrawCost(int frames, const std::function<void()>& step) {
    for (int i = 0; i < 5; i++) {
        step();
        ScreenDriver::Display().Present();
    }
    const auto start = std::chrono::steady_clock::now();
    const double mainStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; i++) {
        step();
        ScreenDriver::Display().Present();
    }
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames,
            (CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) / frames,
            (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / frames};
}

/// What this machine's graphics take for four full-screen blended textured quads, the unit of `x_fill`.
FrameCost FillCost() {
    AssetLibrary::MountFile("bench-fill.xml", R"(<assets><canvas address="BenchFill" order="5000">
        <image sprite="ground_title" anchor="fill" alpha="0.5"/><image sprite="ground_title" anchor="fill" alpha="0.5"/>
        <image sprite="ground_title" anchor="fill" alpha="0.5"/><image sprite="ground_title" anchor="fill" alpha="0.5"/>
    </canvas></assets>)");
    const Ref<SceneObject> quads = Instantiate("BenchFill");
    const FrameCost cost = DrawCost(30, [] {});
    Destroy(quads);
    return cost;
}

/// Draws the game's frames, and reports them against four full-screen quads drawn alone before the game started.
void MeasureFrames(benchmark::State& state, BenchmarkGame& game, const FrameCost& fill) {
    FrameCost cost;
    for (auto _ : state) {
        cost = DrawCost(60, [&] { game.StepFrame(); });
        state.SetIterationTime(cost.wallMilliseconds / 1000);
    }
    state.counters["ms_per_frame"] = cost.wallMilliseconds;
    state.counters["fill_ms"] = fill.wallMilliseconds;
    state.counters["x_fill"] = fill.wallMilliseconds > 0 ? cost.wallMilliseconds / fill.wallMilliseconds : 0;
    // The same in processor time, which a loaded machine moves less than the wall time.
    state.counters["main_cpu_ms"] = cost.mainCpuMilliseconds;
    state.counters["driver_cpu_ms"] = cost.processCpuMilliseconds - cost.mainCpuMilliseconds;
    state.counters["fill_cpu_ms"] = fill.processCpuMilliseconds;
    state.counters["x_fill_cpu"] =
        fill.processCpuMilliseconds > 0 ? cost.processCpuMilliseconds / fill.processCpuMilliseconds : 0;
    state.counters["draw_calls"] = ScreenDriver::Display().GetStatistics().drawCalls;
    // The still parts of the interface laid back as pictures in the last frame.
    state.counters["pictures"] = ScreenDriver::Display().GetStatistics().pictures;
}

/// The lobby on the "Medium" preset: `x_fill` is a frame over four full-screen blended quads.
void LobbyFrame(benchmark::State& state) {
    BenchmarkGame game;
    const FrameCost fill = FillCost();
    game.FirstStart();
    game.UseMediumGraphics();
    MeasureFrames(state, game, fill);
}
BENCHMARK(LobbyFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The first expedition battle on auto, on the "Medium" preset.
void BattleFrame(benchmark::State& state) {
    BenchmarkGame game;
    const FrameCost fill = FillCost();
    game.FirstStart();
    game.UseMediumGraphics();
    game.EnterFirstBattle();
    MeasureFrames(state, game, fill);
}
BENCHMARK(BattleFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// The processor time and the most memory of one run of the scripted player, in a process of its own.
struct DriveCost {
    double cpuSeconds = 0, peakMegabytes = 0;
    bool isSuccess = false;
};

/// Runs the script and then asks the player for its peak memory. The peak that the system reports for a child takes
/// in what this process held when it started the child, which after the frame benchmarks is most of it.
DriveCost RunDrive(const std::filesystem::path& dataDir, const std::string& script,
                   std::vector<std::string> options = {}) {
    const std::filesystem::path drive =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pellinor-drive";
    int input[2], output[2];
    if (pipe(input) != 0)
        return {};
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    options.insert(options.begin(), {drive.string(), "--data-dir=" + dataDir.string()});
    std::vector<char*> arguments;
    for (std::string& option : options)
        arguments.push_back(option.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, drive.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    const std::string wholeScript = script + "memory\n";
    if (spawned == 0 && write(input[1], wholeScript.data(), wholeScript.size()) != ssize_t(wholeScript.size()))
        fmt::print(stderr, "The script could not be handed to the player\n");
    close(input[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(count));
    close(output[0]);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
    double peakMegabytes = 0;
    const size_t lastLine = printed.rfind('\n', printed.size() < 2 ? 0 : printed.size() - 2);
    std::istringstream(printed.substr(lastLine == std::string::npos ? 0 : lastLine + 1)) >> peakMegabytes;
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), peakMegabytes,
            WIFEXITED(status) && WEXITSTATUS(status) == 0 && peakMegabytes > 0};
}

/// From launch to the lobby of a player who has played before and had every lesson, with nothing drawn and the clock
/// stepped, in a process of its own so that nothing of an earlier run counts. The process also holds the sandbox.
void WarmStart(benchmark::State& state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-warm-start-{}", getpid());
    const std::string toTheLobby = "wait welcomePanel/startButton\ntap startButton\nwait lobbyPanel\n";
    if (!RunDrive(dataDir,
                  "wait languageSettingPanel/text=English\ntap languageSettingPanel/text=English\n"
                  "wait termOfServicePanel/checkBox\ntap checkBox\ntap acceptButton\n"
                  "wait downloadAssetPanel/confirmButton\ntap downloadAssetPanel/confirmButton\n"
                  "wait loginPanel/guestBtn\ntap guestBtn\n" +
                      toTheLobby,
                  {"--lessons-done"})
             .isSuccess) {
        state.SkipWithError("The first start did not reach the lobby");
        return;
    }
    DriveCost cost;
    for (auto _ : state) {
        cost = RunDrive(dataDir, toTheLobby);
        if (!cost.isSuccess) {
            state.SkipWithError("A warm start did not reach the lobby");
            break;
        }
        state.SetIterationTime(cost.cpuSeconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    state.counters["cpu_seconds"] = cost.cpuSeconds;
    state.counters["peak_mb"] = cost.peakMegabytes;
}
BENCHMARK(WarmStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pellinor
