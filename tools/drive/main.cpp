// Plays the game with no display, from commands on standard input. docs/testing.md lists them.

#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/window.h"
#include "engine/scene/asset.h"
#include "support/engine/screen_driver.h"
#include "support/game_run.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>

using namespace engine;
using pellinor::GameRun;

namespace {

/// The words after a command. Double quotes keep a word with blanks together.
class Arguments {
public:
    explicit Arguments(const std::string& line) : words(line) {}

    std::string Word() {
        std::string word;
        if (!(words >> std::quoted(word)))
            throw DriveError("an argument is missing");
        return word;
    }
    float Number() { return ParseFloat(Word()); }
    std::string Rest() {
        std::string rest;
        std::getline(words, rest);
        return Trim(Trim(rest), "\"");
    }
    Vector2 Point() {
        const float x = Number();
        return {x, float(Service<Screen>().Height()) - Number()};
    }

private:
    std::istringstream words;
};

class Script : public ScreenDriver {
public:
    Script(GameRun::Options options, bool isEveryLessonDone) : run(std::move(options)) {
        if (isEveryLessonDone)
            GiveEveryLesson();
    }

    /// Whether every `if` has met its `end`.
    bool IsClosed() const { return openIfs == 0 && skippedDepth == 0; }

    void Execute(const std::string& line) {
        Arguments arguments(line);
        const std::string name = arguments.Word();
        const auto command = commands.find(name);
        if (command == commands.end())
            throw DriveError("there is no such command");
        // The lines of an `if` whose object was not shown are passed over, up to its own `end`.
        if (skippedDepth > 0) {
            skippedDepth += name == "if" ? 1 : name == "end" ? -1 : 0;
            return;
        }
        // A script that opens with a preview shows templates alone; any other plays the game.
        if (std::exchange(isFirstCommand, false) && name != "preview")
            run.Start();
        command->second(arguments);
    }

private:
    static constexpr double FRAME = 1.0 / 60;

    /// The player that a kept folder goes on with is one that its sandbox already holds, whose lessons stay as they
    /// were; rather than give a player who still has lessons to come, the run refuses.
    void GiveEveryLesson() {
        sandbox::Sandbox& server = run.Server();
        for (const std::string& id : server.PlayerIds()) {
            const auto had = FromJson<std::vector<std::string>>(server.ReadPlayer("/Tutorials", id));
            if (!std::ranges::all_of(pellinor::EVERY_TUTORIAL, [&](const std::string& lesson) {
                    return std::ranges::find(had, lesson) != had.end();
                }))
                throw DriveError(fmt::format("--lessons-done: the data folder's sandbox holds player {}, who has had "
                                             "{} of the {} lessons and keeps them; give it a new data folder",
                                             id, had.size(), pellinor::EVERY_TUTORIAL.size()));
        }
        server.EditStarter(pellinor::FinishedTutorialsPatch());
    }

    double StepFrame() override {
        run.Frame(FRAME);
        return FRAME;
    }

    void Pass(double seconds) {
        for (double passed = 0; passed < seconds - FRAME / 2;)
            passed += StepFrame();
    }

    void ShowPreview(const std::string& address) {
        if (!run.IsStarted() || !AssetLibrary::Contains(address))
            run.MountContent();
        Preview(address);
    }

    void PressKey(const std::string& name) {
        const auto key = TryParseEnum<Key>(name);
        if (!key)
            throw DriveError("there is no such key");
        Press(*key);
    }

    /// `monkey ACTIONS [SEED]`: random play from here; a quit starts the game again.
    void RunMonkey(Arguments& arguments) {
        MonkeyPlan plan{.actions = int(arguments.Number()), .waitScreens = GameRun::WaitScreens()};
        if (const std::string seed = arguments.Rest(); !seed.empty())
            plan.seed = uint64_t(ParseInt(seed));
        plan.restart = [this] {
            run.Quit();
            run.Start();
        };
        const MonkeyReport report = Monkey(plan);
        fmt::print("{} presses, {} holds, {} drags, {} back keys, {} misses, {} restarts in {:.0f} s of play; "
                   "the longest wait {:.1f} s\n",
                   report.presses, report.holds, report.drags, report.backKeys, report.misses, report.restarts,
                   report.seconds, report.longestWait);
    }

    /// From the top left, as `tapat` takes it.
    static void PrintPoint(Vector2 point) {
        fmt::print("{:.0f} {:.0f}\n", point.x, float(Service<Screen>().Height()) - point.y);
    }

    static void PrintCost() {
        constexpr int FRAMES = 10;
        Display().Present();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; i++)
            Display().Present();
        const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
        fmt::print("{} draw calls, {:.1f} ms a frame\n", Display().GetStatistics().drawCalls, time.count() / FRAMES);
    }

    /// The most memory this process has held. Unlike the peak that its parent is told, it leaves out what the parent
    /// held when it started this program.
    static void PrintPeakMemory() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            double kilobytes = 0;
            if (line.starts_with("VmHWM:") && std::istringstream(line.substr(6)) >> kilobytes) {
                fmt::print("{:.1f} MB at most\n", kilobytes / 1024);
                return;
            }
        }
        throw DriveError("the system does not tell the memory");
    }

    /// `either PATH | PATH ...`: waits until one of them is shown.
    void WaitForEither(const std::string& paths) {
        std::vector<std::string> alternatives;
        for (std::string_view rest = paths; !rest.empty();) {
            const size_t bar = rest.find('|');
            if (const std::string path = Trim(rest.substr(0, bar)); !path.empty())
                alternatives.push_back(path);
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        if (alternatives.empty())
            throw DriveError("an argument is missing");
        WaitUntil([&] { return std::ranges::any_of(alternatives, [&](const auto& path) { return IsVisible(path); }); },
                  paths);
    }

    /// `if PATH`: the lines up to its `end` run only when the object is shown now.
    void If(const std::string& path) {
        if (path.empty())
            throw DriveError("an argument is missing");
        ++openIfs;
        if (!IsVisible(path)) {
            skippedDepth = 1;
            --openIfs;
        }
    }

    void End() {
        if (openIfs == 0)
            throw DriveError("there is no if to end");
        --openIfs;
    }

    GameRun run;
    bool isFirstCommand = true;
    /// The `if`s whose lines run, and, while an `if`'s lines are passed over, how deep in it the script is.
    int openIfs = 0, skippedDepth = 0;
    const std::map<std::string, std::function<void(Arguments&)>> commands = {
        {"wait", [this](Arguments& a) { WaitFor(a.Rest()); }},
        {"gone", [this](Arguments& a) { WaitUntilGone(a.Rest()); }},
        {"either", [this](Arguments& a) { WaitForEither(a.Rest()); }},
        {"if", [this](Arguments& a) { If(a.Rest()); }},
        {"end", [this](Arguments&) { End(); }},
        {"tap", [this](Arguments& a) { Tap(a.Rest()); }},
        {"tapat", [this](Arguments& a) { TapAt(a.Point()); }},
        {"where", [this](Arguments& a) { PrintPoint(Reach(a.Rest())); }},
        {"visible", [this](Arguments& a) { fmt::print("{}\n", IsVisible(a.Rest()) ? "yes" : "no"); }},
        {"hold",
         [this](Arguments& a) {
             const std::string path = a.Word();
             Hold(path, a.Number());
         }},
        {"drag",
         [this](Arguments& a) {
             const std::string from = a.Word();
             Drag(from, a.Word());
         }},
        {"dragat",
         [this](Arguments& a) {
             const Vector2 from = a.Point();
             DragAt(from, a.Point());
         }},
        {"scroll",
         [this](Arguments& a) {
             const std::string path = a.Word();
             Scroll(path, a.Number());
         }},
        {"type", [this](Arguments& a) { Type(a.Rest()); }},
        {"key", [this](Arguments& a) { PressKey(a.Word()); }},
        {"seconds", [this](Arguments& a) { Pass(a.Number()); }},
        {"text", [this](Arguments& a) { fmt::print("{}\n", TextOf(a.Rest())); }},
        {"tree", [this](Arguments& a) { fmt::print("{}", Tree(a.Rest())); }},
        {"shot", [this](Arguments& a) { Shot(a.Rest()); }},
        {"preview", [this](Arguments& a) { ShowPreview(a.Rest()); }},
        {"cost", [](Arguments&) { PrintCost(); }},
        {"memory", [](Arguments&) { PrintPeakMemory(); }},
        {"monkey", [this](Arguments& a) { RunMonkey(a); }},
    };
};

bool RunScript(GameRun::Options options, bool isEveryLessonDone) {
    Script script(std::move(options), isEveryLessonDone);
    int number = 0;
    for (std::string line; std::getline(std::cin, line);) {
        number++;
        line = Trim(line);
        try {
            if (!line.empty() && !line.starts_with('#'))
                script.Execute(line);
            std::fflush(stdout);
        } catch (const std::exception& error) {
            fmt::print(stderr, "line {}: {}: {}\n", number, line, error.what());
            return false;
        }
    }
    if (!script.IsClosed()) {
        fmt::print(stderr, "line {}: the script ends before the end of an if\n", number);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    GameRun::Options options;
    // Two players on one sandbox must not draw the same device and player ids.
    options.seed.reset();
    bool isVerbose = false, isEveryLessonDone = false;
    CLI::App app("Plays Pellinor with no display, one command a line from standard input. See docs/testing.md.");
    app.add_option_function<std::pair<int, int>>(
           "--size", [&](const auto& size) { std::tie(options.width, options.height) = size; },
           "The screen's size, such as 1280x720")
        ->delimiter('x')
        ->check(CLI::Range(64, 8192))
        ->type_name("WxH");
    app.add_option("--seed", options.seed,
                   "Fixes the random draws and ids of the game and the sandbox; without it they are random");
    app.add_option("--data-dir", options.dataDir,
                   "Keeps preferences, downloads and sandbox players between runs; the sandbox's clock then starts at "
                   "the machine's time, which the game goes on from when it opens the same folder");
    app.add_option("--config-url", options.configUrl, "The remote configuration of other servers than the sandbox");
    app.add_flag("--verbose", isVerbose, "Prints the whole log, not only warnings and errors");
    app.add_flag(
        "--news", [&](int64_t) { options.isNewsShownToday = false; },
        "Opens the news by itself on the first lobby of the day, as the game does; without it the day's news is seen");
    app.add_flag("--lessons-done", isEveryLessonDone,
                 "Gives the accounts that the sandbox makes from now on every lesson behind them, as a player who has "
                 "played them through; refuses a data folder whose sandbox holds a player with lessons still to come, "
                 "who would keep them, and --config-url, whose servers the drive cannot edit");
    CLI11_PARSE(app, argc, argv);
    if (isEveryLessonDone && !options.configUrl.empty()) {
        fmt::print(stderr,
                   "--lessons-done gives its lessons through the drive's own sandbox, which --config-url leaves "
                   "unused; the servers it names make their accounts as they always do\n");
        return EXIT_FAILURE;
    }
    // The stepped clock still keeps a run's own pace; only its calendar is the machine's, so that the mail, stamina
    // and resets of the players it keeps do not lie years behind the game's.
    if (!options.dataDir.empty())
        options.clockStart = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());

    Log::SetSink([isVerbose](LogKind kind, std::string_view text) {
        if (isVerbose || kind != LogKind::Info)
            fmt::print(stderr, "[{}] {}\n", EnumName(kind), Log::Plain(text));
    });
    try {
        return RunScript(std::move(options), isEveryLessonDone) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
