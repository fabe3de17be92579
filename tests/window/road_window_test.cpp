#include "engine/render/texture.h"
#include "window/virtual_display.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <set>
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
    // The day's news opens by itself on the first lobby.
    "AnnouncementPopup/closeButton",
};
/// A button of the lobby that no panel of the road has.
constexpr char LOBBY_MARK[] = "lobbyPanel/operationButton";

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

/// Where the scripted player pressed on the road, and what the screen showed just before each press.
struct RoadPlan {
    std::vector<glm::ivec2> points;
    std::vector<Picture> pictures;
};

std::filesystem::path Beside(const char* program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

/// Plays the road with no display at the window's size and seed, so that the window's screens can be told apart by
/// what they look like where they are pressed.
RoadPlan PlanTheRoad(const std::filesystem::path& folder) {
    std::vector<std::string> targets = ROAD_TO_THE_LOBBY;
    targets.emplace_back(LOBBY_MARK);
    std::ofstream script(folder / "road.txt");
    for (size_t i = 0; i < targets.size(); i++) {
        script << fmt::format("wait {0}\nseconds 1\nshot {1}/{2}.png\nwhere {0}\n", targets[i], folder.string(), i);
        if (i + 1 < targets.size())
            script << fmt::format("tap {}\n", targets[i]);
    }
    script.close();

    const std::string command =
        fmt::format("'{}' --news --size {}x{} --seed {} --data-dir '{}' < '{}'", Beside("pellinor-drive").string(),
                    WIDTH, HEIGHT, SEED, (folder / "drive").string(), (folder / "road.txt").string());
    FILE* output = popen(command.c_str(), "r");
    RoadPlan plan;
    for (glm::ivec2 point; output && std::fscanf(output, "%d %d", &point.x, &point.y) == 2;)
        plan.points.push_back(point);
    if (!output || pclose(output) != 0 || plan.points.size() != targets.size())
        throw std::runtime_error("The scripted player did not reach the lobby");
    for (size_t i = 0; i < targets.size(); i++)
        plan.pictures.push_back(Picture::Read(folder / fmt::format("{}.png", i)));
    return plan;
}

/// The real program, in a window on the virtual display, with its log in a file.
class Game {
public:
    explicit Game(const std::filesystem::path& folder) : log(folder / "game.log") {
        const std::string size = fmt::format("{}x{}", WIDTH, HEIGHT), seed = std::to_string(SEED),
                          dataDir = (folder / "game").string(), program = Beside("pellinor").string();
        const char* arguments[] = {program.c_str(), "--size",        size.c_str(), "--seed", seed.c_str(),
                                   "--data-dir",    dataDir.c_str(), "--mute",     nullptr};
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

    /// The lines that it logged as warnings, errors or exceptions.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> complaints;
        std::ifstream file(log);
        for (std::string line; std::getline(file, line);) {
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
                      std::chrono::milliseconds limit) {
    constexpr glm::ivec2 HALF_SIZE(48, 20);
    constexpr double MOST_DIFFERENCE = 12;
    for (auto waited = 0ms; waited < limit && game.IsRunning(); waited += 100ms) {
        if (Picture::Of(display).DifferenceAround(expected, point, HALF_SIZE) < MOST_DIFFERENCE)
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
    const RoadPlan plan = PlanTheRoad(folder);

    const VirtualDisplay display(WIDTH, HEIGHT);
    Game game(folder);
    const auto onFailure = [&](const std::string& what) {
        Picture::Of(display).Save(folder / "window.png");
        return fmt::format("the window never showed {}; it shows {}", what, (folder / "window.png").string());
    };
    ASSERT_TRUE(WaitUntilItLooks(display, game, plan.pictures[0], plan.points[0], 120s))
        << onFailure("the first panel");
    for (size_t i = 0; i < ROAD_TO_THE_LOBBY.size(); i++) {
        // A screen can look ready a moment before it takes presses, so a click that changes nothing is tried again
        // after a rest, as the scripted player rests before each of its taps.
        bool isNextShown = false;
        for (int attempt = 0; attempt < 3 && !isNextShown; attempt++) {
            std::this_thread::sleep_for(1s);
            const glm::ivec2 point = plan.points[i];
            ASSERT_EQ(std::system(fmt::format("xdotool mousemove {} {} click 1", point.x, point.y).c_str()), 0);
            isNextShown = WaitUntilItLooks(display, game, plan.pictures[i + 1], plan.points[i + 1], 45s);
        }
        ASSERT_TRUE(isNextShown) << onFailure(i + 1 < ROAD_TO_THE_LOBBY.size() ? ROAD_TO_THE_LOBBY[i + 1]
                                                                               : std::string("the lobby"))
                                 << " after a click on " << ROAD_TO_THE_LOBBY[i];
    }

    const Picture lobby = Picture::Of(display);
    EXPECT_GT(lobby.CoarseColourCount(), 200u) << "the lobby is drawn, not a blank or flat screen";
    EXPECT_LT(lobby.DifferenceAround(plan.pictures.back(), {WIDTH / 2, HEIGHT / 2}, {WIDTH / 2, HEIGHT / 2}), 8)
        << "the whole lobby looks as it does with no display";
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_THAT(game.Complaints(), testing::IsEmpty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
