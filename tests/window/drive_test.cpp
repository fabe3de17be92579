#include "engine/core/json.h"
#include "sandbox/sandbox.h"
#include "sandbox/util/time.h"
#include "support/game_run.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A newcomer from an empty data folder to its first press of Start, by when the account is stored.
constexpr char TO_START[] = R"(wait languageSettingPanel/text=English
tap languageSettingPanel/text=English
wait termOfServicePanel/checkBox
tap checkBox
tap acceptButton
wait downloadAssetPanel/confirmButton
tap downloadAssetPanel/confirmButton
wait loginPanel/guestBtn
tap guestBtn
wait welcomePanel/startButton
tap startButton
)";
/// Then the question whether to play the prologue, which a new account meets first.
const std::string FIRST_START = std::string(TO_START) + "wait ConfirmPopup/cancelButton\n";

fs::path Beside(const char* name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

struct Newcomer {
    std::string deviceId;
    std::vector<std::string> playerIds;
    std::vector<std::string> tutorials;
    /// When the welcome mail was sent, and when it runs out.
    std::string mailSent, mailExpires;
};

/// Plays a first start in a fresh data folder, then reads the device id it kept and the players its sandbox stored.
Newcomer DriveFirstStart(const fs::path& folder, const std::string& options, const std::string& script = FIRST_START) {
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    const std::string command = fmt::format("'{}' --data-dir '{}' {} < '{}' > /dev/null 2> '{}'",
                                            Beside("pellinor-drive").string(), (folder / "data").string(), options,
                                            (folder / "script.txt").string(), (folder / "log.txt").string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream device(folder / "data" / "ids" / "device");
    Newcomer newcomer{.deviceId = std::string(std::istreambuf_iterator<char>(device), {})};
    const sandbox::Sandbox server({.assetsDir = Beside("assets"), .dataDir = folder / "data" / "sandbox"});
    newcomer.playerIds = server.PlayerIds();
    if (!newcomer.playerIds.empty()) {
        const std::string& id = newcomer.playerIds.front();
        newcomer.tutorials = engine::FromJson<std::vector<std::string>>(server.ReadPlayer("/Tutorials", id));
        newcomer.mailSent = engine::FromJson<std::string>(server.ReadPlayer("/Inbox/0/CreatedAt", id));
        newcomer.mailExpires = engine::FromJson<std::string>(server.ReadPlayer("/Inbox/0/ExpiredAt", id));
    }
    return newcomer;
}

// Two newcomers against one server must not collide, so only a seed fixes the ids that a drive makes.
TEST(Drive, IdsAreRandomUnlessASeedFixesThem) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-test-{}", getpid());
    const Newcomer first = DriveFirstStart(folder / "first", ""), second = DriveFirstStart(folder / "second", "");
    const Newcomer seeded = DriveFirstStart(folder / "seeded", "--seed 5"),
                   again = DriveFirstStart(folder / "again", "--seed 5");
    fs::remove_all(folder);

    ASSERT_EQ(first.deviceId.size(), 36);
    ASSERT_EQ(first.playerIds.size(), 1);
    ASSERT_EQ(second.playerIds.size(), 1);
    EXPECT_NE(first.deviceId, second.deviceId);
    EXPECT_NE(first.playerIds, second.playerIds);
    EXPECT_EQ(seeded.deviceId, again.deviceId);
    EXPECT_EQ(seeded.playerIds, again.playerIds);
    EXPECT_NE(seeded.deviceId, first.deviceId);
}

// A benchmark or a script that starts where a returning player does needs an account past the lessons.
TEST(Drive, WithTheLessonsDoneANewAccountGoesFromStartStraightToTheLobby) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-lessons-test-{}", getpid());
    const Newcomer newcomer =
        DriveFirstStart(folder / "done", "--lessons-done", std::string(TO_START) + "wait lobbyPanel\n");
    const Newcomer plain = DriveFirstStart(folder / "plain", "");
    fs::remove_all(folder);

    EXPECT_EQ(newcomer.tutorials, pellinor::EVERY_TUTORIAL);
    EXPECT_EQ(plain.tutorials, std::vector<std::string>());
}

// The flag cannot reach a player that a kept folder's sandbox already holds, nor servers that the drive does not run;
// a run that would quietly leave the player its lessons to come refuses instead.
TEST(Drive, WithTheLessonsDoneARunRefusesAPlayerWithLessonsToComeAndOtherServers) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-refuse-test-{}", getpid());
    const Newcomer plain = DriveFirstStart(folder / "plain", "");
    const Newcomer done =
        DriveFirstStart(folder / "done", "--lessons-done", std::string(TO_START) + "wait lobbyPanel\n");
    const auto drive = [&](const std::string& data, const std::string& options) {
        const fs::path log = folder / "refused.txt";
        const std::string command = fmt::format("echo 'seconds 1' | '{}' --data-dir '{}' {} > /dev/null 2> '{}'",
                                                Beside("pellinor-drive").string(), data, options, log.string());
        const int status = std::system(command.c_str());
        std::ifstream file(log);
        return std::pair{status, std::string(std::istreambuf_iterator<char>(file), {})};
    };
    const auto [kept, keptLog] = drive((folder / "plain" / "data").string(), "--lessons-done");
    const auto [again, againLog] = drive((folder / "done" / "data").string(), "--lessons-done");
    const auto [other, otherLog] =
        drive((folder / "other").string(), "--lessons-done --config-url http://127.0.0.1:9/config");
    const sandbox::Sandbox server({.assetsDir = Beside("assets"), .dataDir = folder / "plain" / "data" / "sandbox"});
    const auto tutorials =
        engine::FromJson<std::vector<std::string>>(server.ReadPlayer("/Tutorials", plain.playerIds.at(0)));
    fs::remove_all(folder);

    EXPECT_NE(kept, 0);
    EXPECT_NE(keptLog.find("lessons"), std::string::npos) << keptLog;
    EXPECT_EQ(tutorials, plain.tutorials);
    // A player who has had them all goes on as before.
    EXPECT_EQ(again, 0) << againLog;
    EXPECT_NE(other, 0);
    EXPECT_NE(otherLog.find("--config-url"), std::string::npos) << otherLog;
}

// The soak's first start, from the repository, reaches the lobby whether or not the account is asked about the
// prologue.
TEST(Drive, TheFirstStartScriptReachesTheLobbyWithAndWithoutTheLessonsDone) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-script-test-{}", getpid());
    std::ifstream file(fs::canonical(Beside("assets")).parent_path() / "tools" / "drive" / "first_start.txt");
    const std::string script(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(script.empty());
    const Newcomer done = DriveFirstStart(folder / "done", "--lessons-done", script);
    const Newcomer skipped = DriveFirstStart(folder / "skipped", "", script);
    fs::remove_all(folder);

    EXPECT_EQ(done.tutorials, pellinor::EVERY_TUTORIAL);
    // The newcomer answered the question: the prologue's battles are skipped and recorded, the rest still to come.
    EXPECT_FALSE(skipped.tutorials.empty());
    EXPECT_NE(skipped.tutorials, pellinor::EVERY_TUTORIAL);
}

// A first start stopped part of the way leaves its folder with the language kept, and maybe the terms accepted and the
// guest signed in; those screens do not come back, so the script run again on that folder goes on from the one shown.
TEST(Drive, TheFirstStartScriptRunAgainOnAStoppedRunsFolderReachesTheLobby) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-stopped-test-{}", getpid());
    std::ifstream file(fs::canonical(Beside("assets")).parent_path() / "tools" / "drive" / "first_start.txt");
    const std::string script(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(script.empty());
    // Stopped after each step of a first start: the language, the terms, the download, the sign-in and the press of
    // Start, which are the lines of `TO_START` up to each of these.
    for (const int lines : {2, 5, 7, 9, 11}) {
        SCOPED_TRACE(fmt::format("stopped after {} lines", lines));
        const fs::path run = folder / fmt::format("after{}", lines);
        fs::create_directories(run);
        std::istringstream steps(TO_START);
        std::ofstream cut(run / "stopped.txt");
        std::string line;
        for (int n = 0; n < lines && std::getline(steps, line); ++n)
            cut << line << '\n';
        cut.close();
        const std::string command =
            fmt::format("'{}' --data-dir '{}' < '{}' > /dev/null 2>&1", Beside("pellinor-drive").string(),
                        (run / "data").string(), (run / "stopped.txt").string());
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const Newcomer again = DriveFirstStart(run, "", script);
        ASSERT_EQ(again.playerIds.size(), 1) << "the second run made another player";
        EXPECT_FALSE(again.tutorials.empty()) << "the prologue's battles were neither skipped nor played";
    }
    fs::remove_all(folder);
}

// The game that opens the folder afterwards runs on the machine's clock: a player made on another calendar would find
// its welcome mail run out and its days and stamina years behind.
TEST(Drive, APlayerKeptInADataFolderIsMadeOnTheMachinesCalendar) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("pellinor-drive-clock-test-{}", getpid());
    const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const Newcomer newcomer = DriveFirstStart(folder / "clock", "");
    const auto after = std::chrono::system_clock::now();
    fs::remove_all(folder);

    const std::optional<sandbox::Time> sent = sandbox::ParseTime(newcomer.mailSent),
                                       expires = sandbox::ParseTime(newcomer.mailExpires);
    ASSERT_TRUE(sent && expires) << newcomer.mailSent << " " << newcomer.mailExpires;
    // The run's own clock steps a frame at a time, so it may lie a little ahead of the machine's.
    EXPECT_GE(*sent, before) << newcomer.mailSent;
    EXPECT_LE(*sent, after + std::chrono::minutes(10)) << newcomer.mailSent;
    EXPECT_GT(*expires, after) << newcomer.mailExpires;
}

} // namespace
