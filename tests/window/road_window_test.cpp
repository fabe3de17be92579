#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "window/virtual_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int SEED = 16;
/// What a newcomer presses on the way to the lobby, in order.
const std::vector<std::string> ROAD_TO_THE_LOBBY = {
    "languageSettingPanel/text=English",
    "termOfServicePanel/checkBox",
    "acceptButton",
    "downloadAssetPanel/confirmButton",
    "loginPanel/guestBtn",
    "welcomePanel/startButton",
    // A new account is asked whether to play the prologue's battles; the newcomer skips them and keeps the name.
    "ConfirmPopup/cancelButton",
    "nameAdjustmentPopup/nameConfirm",
};
/// Each offer that the player has not seen comes up in the lobby in turn.
constexpr char OFFER_REFUSAL[] = "SingleSpecialOfferPopup/cancelButton";
constexpr int MOST_OFFERS = 8;
/// The first lesson of the menus speaks over the lobby, which no panel of the road does. Its hint to tap on stays
/// still while the line is typed out.
constexpr char LOBBY_MARK[] = "tutorialDialogPanel/continueHint";

/// A picture of the screen, 0x00RRGGBB from the top left.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    static Picture Of(const VirtualDisplay& display) { return {display.Width(), display.Height(), display.Pixels()}; }
    static Picture Read(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        const TexturePtr texture = Texture::TryDecode(bytes);
        if (!texture)
            throw std::runtime_error("No picture in " + file.string());
        const auto pixels = texture->Pixels();
        return {texture->Width(), texture->Height(), {pixels.begin(), pixels.end()}};
    }

    void Save(const std::filesystem::path& file) const {
        Texture texture(width, height);
        std::ranges::transform(pixels, texture.Edit().begin(), [](uint32_t pixel) { return pixel | 0xFF000000; });
        texture.SavePng(file);
    }

    /// The mean difference of the channels, from 0 to 255, over the box of this half size around a point.
    double DifferenceAround(const Picture& other, glm::ivec2 point, glm::ivec2 halfSize) const {
        double sum = 0;
        int count = 0;
        for (int y = std::max(point.y - halfSize.y, 0); y < std::min(point.y + halfSize.y, height); y++) {
            for (int x = std::max(point.x - halfSize.x, 0); x < std::min(point.x + halfSize.x, width); x++) {
                const uint32_t mine = pixels[size_t(y) * width + x], theirs = other.pixels[size_t(y) * width + x];
                for (const int shift : {0, 8, 16})
                    sum += std::abs(int(mine >> shift & 0xFF) - int(theirs >> shift & 0xFF));
                count += 3;
            }
        }
        return count ? sum / count : 255;
    }

    /// How many colours it has, counted in steps of 16 of each channel.
    size_t CoarseColourCount() const {
        std::set<uint32_t> colours;
        for (const uint32_t pixel : pixels)
            colours.insert(pixel & 0xF0F0F0);
        return colours.size();
    }
};

/// A press on the road: where, and what the screen showed there just before. The last one is the lobby, unpressed.
struct RoadStep {
    std::string target;
    glm::ivec2 point;
    Picture picture;
};

std::filesystem::path Beside(const char* program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

/// The scripted player, told one command at a time, with no display.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(const std::vector<std::string>& arguments) {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            throw std::runtime_error("No pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        for (const int end : {input[0], input[1], output[0], output[1]})
            posix_spawn_file_actions_addclose(&actions, end);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        commands = fdopen(input[1], "w");
        replies = fdopen(output[0], "r");
        if (spawned != 0)
            throw std::runtime_error("The scripted player did not start");
    }
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    ~ScriptedPlayer() {
        std::fclose(commands);
        std::fclose(replies);
        waitpid(process, nullptr, 0);
    }

    void Tell(const std::string& command) {
        std::fprintf(commands, "%s\n", command.c_str());
        std::fflush(commands);
    }
    /// For a command that prints one line. Throws when the player has stopped at a failed command.
    std::string Ask(const std::string& command) {
        Tell(command);
        char line[256];
        if (!std::fgets(line, sizeof line, replies))
            throw std::runtime_error("The scripted player stopped at: " + command);
        return Trim(line);
    }

private:
    pid_t process = 0;
    FILE* commands = nullptr;
    FILE* replies = nullptr;
};

/// Plays the road with no display at the window's size and seed, so that the window's screens can be told apart by
/// what they look like where they are pressed. It refuses as many offers as come up.
std::vector<RoadStep> PlanTheRoad(const std::filesystem::path& folder) {
    ScriptedPlayer player({Beside("pellinor-drive").string(), "--news", fmt::format("--size={}x{}", WIDTH, HEIGHT),
                           fmt::format("--seed={}", SEED), "--data-dir=" + (folder / "drive").string()});
    std::vector<RoadStep> steps;
    const auto see = [&](const std::string& target, int seconds = 1) {
        const std::filesystem::path picture = folder / fmt::format("{}.png", steps.size());
        player.Tell("wait " + target);
        player.Tell(fmt::format("seconds {}", seconds));
        player.Tell("shot " + picture.string());
        glm::ivec2 point;
        std::istringstream(player.Ask("where " + target)) >> point.x >> point.y;
        steps.push_back({target, point, Picture::Read(picture)});
    };
    for (const std::string& target : ROAD_TO_THE_LOBBY) {
        see(target);
        player.Tell("tap " + target);
    }
    for (int offer = 0; offer < MOST_OFFERS; offer++) {
        player.Tell("seconds 1");
        if (player.Ask(fmt::format("visible {}", OFFER_REFUSAL)) != "yes")
            break;
        see(OFFER_REFUSAL);
        player.Tell(fmt::format("tap {}", OFFER_REFUSAL));
    }
    // The lesson's line is typed out by then.
    see(LOBBY_MARK, 5);
    return steps;
}

/// The real program, in a window on the virtual display, with its log in a file.
class Game {
public:
    /// Without a size the window takes the one that the game chooses for the screen.
    explicit Game(const std::filesystem::path& folder, bool isSized = true) : log(folder / "game.log") {
        const std::string size = fmt::format("--size={}x{}", WIDTH, HEIGHT), seed = std::to_string(SEED),
                          dataDir = (folder / "game").string(), program = Beside("pellinor").string();
        const char* arguments[] = {program.c_str(),
                                   "--seed",
                                   seed.c_str(),
                                   "--data-dir",
                                   dataDir.c_str(),
                                   "--mute",
                                   isSized ? size.c_str() : nullptr,
                                   nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const int spawned =
            posix_spawn(&process, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("The game did not start");
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    ~Game() {
        if (process) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
        }
    }

    bool IsRunning() {
        if (process && waitpid(process, &status, WNOHANG) == process)
            process = 0;
        return process != 0;
    }

    /// Asks the game to end, as a desktop does when it logs out, and answers its exit code; -1 when it does not end
    /// in time or is killed.
    int Quit() {
        kill(process, SIGTERM);
        for (auto waited = 0ms; waited < 30s; waited += 100ms) {
            if (waitpid(process, &status, WNOHANG) == process) {
                process = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

    /// Every line that it wrote to the terminal.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream file(log);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    /// The lines that it logged as warnings, errors or exceptions.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> complaints;
        for (const std::string& line : Lines()) {
            if (line.starts_with("warning: ") || line.starts_with("error: ") || line.starts_with("exception: "))
                complaints.push_back(line);
        }
        return complaints;
    }

private:
    std::filesystem::path log;
    pid_t process = 0;
    int status = 0;
};

/// Waits until the screen around a point looks as the scripted player saw it there.
bool WaitUntilItLooks(const VirtualDisplay& display, Game& game, const Picture& expected, glm::ivec2 point,
                      std::chrono::milliseconds limit, glm::ivec2 halfSize = {48, 20}, double mostDifference = 12) {
    for (auto waited = 0ms; waited < limit && game.IsRunning(); waited += 100ms) {
        if (Picture::Of(display).DifferenceAround(expected, point, halfSize) < mostDifference)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST(RoadWindowJourney, ANewcomerSignsInWithTheMouseReachesTheDrawnLobbyAndQuits) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-road-window-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<RoadStep> road = PlanTheRoad(folder);

    const VirtualDisplay display(WIDTH, HEIGHT);
    Game game(folder);
    const auto onFailure = [&](const std::string& what) {
        Picture::Of(display).Save(folder / "window.png");
        return fmt::format("the window never showed {}; it shows {}", what, (folder / "window.png").string());
    };
    ASSERT_TRUE(WaitUntilItLooks(display, game, road[0].picture, road[0].point, 120s)) << onFailure(road[0].target);
    for (size_t i = 0; i + 1 < road.size(); i++) {
        // A screen can look ready a moment before it takes presses, so a click that changes nothing is tried again
        // after a rest, as the scripted player rests before each of its taps.
        const RoadStep &step = road[i], &next = road[i + 1];
        bool isNextShown = false;
        for (int attempt = 0; attempt < 3 && !isNextShown; attempt++) {
            std::this_thread::sleep_for(1s);
            ASSERT_EQ(std::system(fmt::format("xdotool mousemove {} {} click 1", step.point.x, step.point.y).c_str()),
                      0);
            isNextShown = WaitUntilItLooks(display, game, next.picture, next.point, 45s);
        }
        ASSERT_TRUE(isNextShown) << onFailure(next.target) << " after a click on " << step.target;
    }

    // Once the lesson's line is typed out the whole lobby looks as it does with no display: full of colour, and as the
    // scripted player saw it. Under load the lesson's fade and line take a while, so the window is looked at until
    // both hold.
    const auto isWholeLobby = [&](const Picture& shown) {
        return shown.CoarseColourCount() > 200u &&
               shown.DifferenceAround(road.back().picture, {WIDTH / 2, HEIGHT / 2}, {WIDTH / 2, HEIGHT / 2}) < 8;
    };
    Picture lobby = Picture::Of(display);
    for (auto waited = 0ms; waited < 30s && !isWholeLobby(lobby) && game.IsRunning(); waited += 100ms) {
        std::this_thread::sleep_for(100ms);
        lobby = Picture::Of(display);
    }
    if (!isWholeLobby(lobby))
        lobby.Save(folder / "window.png");
    EXPECT_GT(lobby.CoarseColourCount(), 200u)
        << "the lobby is drawn, not a blank or flat screen; it shows " << (folder / "window.png").string();
    EXPECT_LT(lobby.DifferenceAround(road.back().picture, {WIDTH / 2, HEIGHT / 2}, {WIDTH / 2, HEIGHT / 2}), 8)
        << "the whole lobby looks as it does with no display";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), testing::IsEmpty());
    EXPECT_EQ(game.Lines(), game.Complaints()) << "the terminal shows what went wrong, not the running log";
    std::filesystem::remove_all(folder);
}

// A player who starts the game with no size on a screen smaller than the usual window sees the whole window, in the
// game's shape.
TEST(RoadWindowJourney, WithNoSizeAskedForTheWindowFitsASmallerScreen) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-fitted-window-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const VirtualDisplay display(1024, 768);
    Game game(folder, false);
    int width = 0, height = 0;
    for (auto waited = 0ms; waited < 60s && game.IsRunning() && !width; waited += 200ms) {
        std::this_thread::sleep_for(200ms);
        FILE* answer = popen("xdotool search --name '^Pellinor$' getwindowgeometry --shell 2>/dev/null", "r");
        for (char line[128]; answer && std::fgets(line, sizeof line, answer);) {
            std::sscanf(line, "WIDTH=%d", &width);
            std::sscanf(line, "HEIGHT=%d", &height);
        }
        if (answer)
            pclose(answer);
    }
    ASSERT_GT(width, 0) << "no window opened";
    EXPECT_LE(width, display.Width());
    EXPECT_LE(height, display.Height());
    EXPECT_NEAR(double(width) / height, double(WIDTH) / HEIGHT, 0.01) << width << "x" << height;
    EXPECT_GE(width, display.Width() / 2) << "the window is no smaller than it needs to be";
    EXPECT_EQ(game.Quit(), 0);
    std::filesystem::remove_all(folder);
}

// A game whose sandbox cannot keep its players, here because a file stands where its folder goes as a full or
// read-only disk stops it, stays open and tells the player in its window that the server cannot be reached; its OK
// closes the game, and the terminal names the cause.
TEST(RoadWindowJourney, AGameWhoseSandboxCannotStartSaysSoInItsWindow) {
    if (!VirtualDisplay::IsInstalled())
        GTEST_SKIP() << VirtualDisplay::MISSING;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pellinor-serverless-window-{}", getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "game");
    std::ofstream(folder / "game" / "sandbox") << "not a folder";
    const VirtualDisplay display(WIDTH, HEIGHT);
    Game game(folder);
    const auto hasLine = [&](std::string_view part) {
        return std::ranges::any_of(game.Lines(),
                                   [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    for (auto waited = 0ms; waited < 60s && game.IsRunning() && !hasLine("failed to initialize"); waited += 100ms)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(game.IsRunning()) << "the window closed; the terminal shows: " << testing::PrintToString(game.Lines());
    ASSERT_TRUE(hasLine("failed to initialize")) << "no popup was raised";
    EXPECT_TRUE(hasLine("The sandbox did not start: ")) << "the cause is kept in the log";
    // The popup eases in over the title's picture.
    std::this_thread::sleep_for(2s);
    const Picture shown = Picture::Of(display);
    if (shown.CoarseColourCount() <= 50u)
        shown.Save(folder / "window.png");
    EXPECT_GT(shown.CoarseColourCount(), 50u) << "the window is drawn; it shows " << (folder / "window.png").string();
    // The OK button, under the code, closes the game.
    ASSERT_EQ(std::system(fmt::format("xdotool mousemove {} {} click 1", WIDTH / 2, HEIGHT * 479 / 720).c_str()), 0);
    for (auto waited = 0ms; waited < 30s && game.IsRunning(); waited += 100ms)
        std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(game.IsRunning()) << "the OK button closes the game";
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
