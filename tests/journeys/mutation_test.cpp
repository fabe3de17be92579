#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "game/backend/authentication_manager.h"
#include "game/backend/models/account_models.h"
#include "game/data/player/user_data_manager.h"
#include "journeys/road_journey.h"
#include "sandbox/mutation.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace pellinor {
namespace {

using sandbox::FaultKind;

/// The ctest run plays a sample of cases, shared among tests that run side by side; `./test --soak`, which sets
/// PELLINOR_SOAK, also plays the long form, shared among more of them, each within ctest's time limit.
constexpr int SAMPLE_SHARES = 20, SAMPLE_SHARE_SIZE = 10, SOAK_SHARES = 200, SOAK_SHARE_SIZE = 15;
/// How many of each sample share's cases are played. The sanitizers look for other faults, at a third of the speed,
/// so under them each share plays its first few; the seeds stay those of the whole sample.
#if defined(__has_feature) && __has_feature(address_sanitizer)
constexpr int SAMPLE_PLAYED = 4;
#else
constexpr int SAMPLE_PLAYED = SAMPLE_SHARE_SIZE;
#endif
/// Cases that once found a fault, played again by the first share of the sample.
constexpr std::uint64_t REPLAYED_SEEDS[] = {
    1993, // a sub-stage record whose id is not text: the battle's loading screen stayed up
};
/// Game time for one play of the road; a play without mutations takes well under half of it.
constexpr double ROAD_LIMIT = 300;
/// A step of the game that has not returned after this much real time hangs.
constexpr auto STEP_LIMIT = std::chrono::seconds(60);

constexpr const char* NEWS_PAGE = "/pages/welcome-en";

/// Exceptions that the game logs on purpose where it goes on without what failed.
constexpr std::string_view HANDLED_EXCEPTIONS[] = {
    // A request that carries the hub's connection id is sent with an empty one when the hub has none.
    "Failed to get signalR connectionId for request name: ",
    // A connection report that the backend refuses is logged as an exception, and reported again later.
    "Fail To UpdateSignalRBackendRequest() from backend. Error: ",
};

/// The hub's pushes, each with what makes the sandbox send one once the player is in the lobby; the road sends
/// those without.
struct PushEvent {
    const char* event;
    std::function<void(sandbox::Sandbox&)> provoke;
};

const std::vector<PushEvent>& PushEvents() {
    static const std::vector<PushEvent> EVENTS = {
        {"GET_PLAYER", [](sandbox::Sandbox& server) { server.Push("GET_PLAYER", server.ReadPlayer(), true); }},
        {"GET_SHOP", {}},
        {"UPDATE_TASKS_PROGRESSION", {}},
        {"HEARTBEAT", {}},
        {"INBOX_NOTIFICATION", [](sandbox::Sandbox& server) { server.SendMail("gift", "rw-exped_01_n_01-first"); }},
        {"SEND_SPECIAL_OFFER", [](sandbox::Sandbox& server) { server.SendSpecialOffer("offer-freshman"); }},
        {"UPDATE_FRIENDS",
         [](sandbox::Sandbox& server) {
             server.Push("UPDATE_FRIENDS", R"({"UpdatedAt": "2025-01-15T12:00:00.000Z", "UpdatedFriends": {"QX7K2M":
                 {"Code": "QX7K2M", "Status": 3, "Name": "Starling", "LastLogin": "2025-01-15T10:00:00Z",
                  "AvatarId": "", "XP": 12000, "PrefixTitleId": "", "SuffixTitleId": "", "RentalCharacter": null}}})");
         }},
        {"FORCE_DISCONNECT", [](sandbox::Sandbox& server) { server.SignInElsewhere(); }},
    };
    return EVENTS;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Ends the process when a step of the game does not return, saying which case it was: a hang would otherwise
/// only end at ctest's time limit, with nothing to replay.
class Watchdog {
public:
    Watchdog()
        : thread([this] {
              std::unique_lock lock(mutex);
              while (!isStopping) {
                  wake.wait_for(lock, std::chrono::seconds(1));
                  if (!watched.empty() && std::chrono::steady_clock::now() - lastBeat > STEP_LIMIT) {
                      fmt::print(stderr, "A step did not return within {} s in {}\n", STEP_LIMIT.count(), watched);
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            isStopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    /// Watches the steps of a case; an empty name stops watching.
    void Watch(std::string name) {
        std::lock_guard lock(mutex);
        watched = std::move(name);
        lastBeat = std::chrono::steady_clock::now();
    }
    void Beat() {
        std::lock_guard lock(mutex);
        lastBeat = std::chrono::steady_clock::now();
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    std::string watched;
    std::chrono::steady_clock::time_point lastBeat;
    bool isStopping = false;
    std::thread thread;
};

/// The main road with one mutation in force: a reply or a document of one of the road's requests, a push of the hub,
/// or one of the files that the game keeps on the device, changed between two launches.
class MutationJourney : public RoadJourney, public testing::WithParamInterface<int> {
protected:
    /// A player who has played every lesson through.
    MutationJourney() { FinishTutorials(); }
    enum class Target { Reply, Push, StoredFile };

    /// What one seed plays.
    struct Case {
        std::uint64_t seed;
        Target target;
        /// The request path, the push event or the file's path in the data folder.
        std::string what;
    };

    void Frame(double seconds) override {
        watchdog.Beat();
        RoadJourney::Frame(seconds);
    }

    /// The road's requests and the files that the game keeps, from one play without mutations.
    void LearnTheRoad() {
        if (!roadPaths.empty())
            return;
        StartOver();
        StartGame();
        ASSERT_EQ(PlayTheRoad(ROAD_LIMIT), "");
        ASSERT_EQ(errors, 0) << "the road without mutations shows no error";
        roadPaths = Server().RequestPaths();
        QuitGame();
        storedFiles = StoredFiles();
        fmt::print("the road makes {} requests: {}\nthe game keeps {} files: {}\n", roadPaths.size(),
                   fmt::join(roadPaths, " "), storedFiles.size(), fmt::join(storedFiles, " "));
        ASSERT_GE(roadPaths.size(), 10u);
        ASSERT_GE(storedFiles.size(), 3u);
    }

    std::vector<std::string> StoredFiles() {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir()))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), DataDir()).string());
        std::ranges::sort(files);
        return files;
    }

    Case CaseOf(std::uint64_t seed) const {
        std::mt19937_64 draw(seed);
        const auto pick = [&](const auto& list) { return list[draw() % list.size()]; };
        // Bundles are most of the road's requests and files, but their bytes are checked against the catalogue before
        // anything reads them, so they get a smaller share than their number.
        std::vector<std::string> bundles, replies, documents, files, keptBundles;
        for (const std::string& path : roadPaths) {
            if (path.ends_with(".bundle"))
                bundles.push_back(path);
            else if (path.starts_with("/api/"))
                replies.push_back(path);
            // The hub's upgrade has no body; its negotiation is a document like the others.
            else if (path != "/livehub")
                documents.push_back(path);
        }
        // The news, which the lobby opens by itself on the first visit of a day, shows its first page.
        documents.push_back(NEWS_PAGE);
        for (const std::string& file : storedFiles)
            (file.ends_with(".bundle") ? keptBundles : files).push_back(file);
        switch (draw() % 10) {
        case 0:
        case 1: return {seed, Target::Push, pick(PushEvents()).event};
        case 2:
        case 3: return {seed, Target::StoredFile, pick(files)};
        case 4:
            if (draw() % 2)
                return {seed, Target::Reply, pick(bundles)};
            return {seed, Target::StoredFile, pick(keptBundles)};
        case 5:
        case 6: return {seed, Target::Reply, pick(documents)};
        default: return {seed, Target::Reply, pick(replies)};
        }
    }

    /// Plays one case on a new server and a new device. Answers what went wrong, or nothing.
    std::string Play(const Case& played) {
        StartOver();
        std::function<void()> atFirstLobby;
        switch (played.target) {
        case Target::Reply:
            Server().InjectFault({.path = played.what, .kind = FaultKind::Mutate, .seed = played.seed});
            if (played.what == NEWS_PAGE)
                Service<Preferences>().DeleteKey("AnnouncementSaveData");
            break;
        case Target::Push: {
            Server().InjectFault({.path = played.what, .kind = FaultKind::MutatePush, .seed = played.seed});
            const auto event = std::ranges::find(PushEvents(), played.what, &PushEvent::event);
            if (event->provoke)
                atFirstLobby = [this, event] { event->provoke(Server()); };
            break;
        }
        case Target::StoredFile: {
            StartGame();
            if (const std::string outcome = PlayTheRoad(ROAD_LIMIT); !outcome.empty())
                return "the road without mutations failed: " + outcome;
            QuitGame([&] {
                const std::filesystem::path file = DataDir() / played.what;
                if (!std::filesystem::exists(file)) {
                    storedChange = "nothing, since the file is not there";
                    return;
                }
                const sandbox::Mutation mutation = sandbox::Mutate(ReadFile(file), played.seed);
                std::ofstream(file, std::ios::binary | std::ios::trunc) << mutation.text;
                storedChange = mutation.change;
            });
            break;
        }
        }
        const size_t logStart = Logged().size();
        StartGame();
        std::string outcome = PlayTheRoad(ROAD_LIMIT, atFirstLobby);
        // Errors are fine, and so is a road that they end: only a hang is not.
        endOfTheRoad = outcome.empty() ? "the road was played to its end" : outcome;
        if (!outcome.starts_with("a wait screen"))
            outcome.clear();
        for (size_t index = logStart; index < Logged().size() && outcome.empty(); index++) {
            // A game-data table that does not fit its type is logged with its exception and left as it was.
            const bool isBadTable = index + 1 < Logged().size() &&
                                    Logged()[index + 1].text.find("Error parsing data: ") != std::string::npos;
            const bool isHandled = std::ranges::any_of(
                HANDLED_EXCEPTIONS, [&](std::string_view text) { return Logged()[index].text.starts_with(text); });
            if (Logged()[index].kind == LogKind::Exception && !isBadTable && !isHandled)
                outcome = "an exception escaped: " + Logged()[index].text;
        }
        if (outcome.empty())
            outcome = SecretInTheLog(logStart);
        QuitGame();
        return outcome;
    }

    /// Names the secret that the log shows since that entry, if any: the token, the guest's account id, the device id,
    /// or the game's own credential and password.
    std::string SecretInTheLog(size_t logStart) {
        std::map<std::string, std::string> secrets = {{"the device id", Service<Device>().UniqueId()},
                                                      {"the game's credential", "sandbox-credential"},
                                                      {"the game's password", "sandbox-password"}};
        if (const auto authentication = SharedContext::Get<AuthenticationManager>())
            secrets.emplace("the token", authentication->Token());
        if (const auto user = SharedContext::Get<UserDataManager>(); user && user->GameUser())
            secrets.emplace("the guest's account id", user->GameUser()->Id);
        for (const auto& [name, secret] : secrets) {
            if (secret.size() < 8)
                continue;
            for (size_t index = logStart; index < Logged().size(); index++)
                if (Logged()[index].text.find(secret) != std::string::npos)
                    return fmt::format("the log shows {}: {}", name, Logged()[index].text.substr(0, 300));
        }
        return "";
    }

    std::string ChangeOf(const Case& played) {
        if (played.target == Target::StoredFile)
            return storedChange;
        const auto mutations = Server().Mutations();
        return mutations.empty() ? "nothing, since it did not come" : mutations.front();
    }

    Watchdog watchdog;
    std::string storedChange, endOfTheRoad;
    static inline std::vector<std::string> roadPaths, storedFiles;
};

const char* TargetName(int target) {
    return std::array{"reply", "push", "stored file"}[target];
}

// Each case plays from the start to the lobby and through the first act on auto with one mutation in force: the
// game never crashes, lets no exception escape and leaves no wait screen up, though it may show errors.
// PELLINOR_MUTATION=SEED plays one case again, and PELLINOR_MUTATION=SEED,SEED,... several in a row.
TEST_P(MutationJourney, NoMutationCrashesOrHangsTheGame) {
    AllowError("");
    const bool isSoak = GetParam() >= SAMPLE_SHARES;
    const char* replayed = std::getenv("PELLINOR_MUTATION");
    if ((isSoak && !std::getenv("PELLINOR_SOAK")) || (replayed && GetParam() != 0))
        GTEST_SKIP() << (replayed ? "PELLINOR_MUTATION plays one case" : "played by ./test --soak");
    LearnTheRoad();
    if (HasFatalFailure())
        return;
    std::vector<std::uint64_t> seeds;
    if (replayed) {
        for (std::string_view rest = replayed; !rest.empty();) {
            const size_t comma = std::min(rest.find(','), rest.size());
            seeds.push_back(std::strtoull(std::string(rest.substr(0, comma)).c_str(), nullptr, 10));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    } else {
        const int share = isSoak ? GetParam() - SAMPLE_SHARES : GetParam();
        const int size = isSoak ? SOAK_SHARE_SIZE : SAMPLE_SHARE_SIZE;
        const int first = (isSoak ? SAMPLE_SHARES * SAMPLE_SHARE_SIZE : 0) + share * size + 1;
        for (int seed = first; seed < first + (isSoak ? size : SAMPLE_PLAYED); seed++)
            seeds.push_back(std::uint64_t(seed));
        if (GetParam() == 0)
            seeds.insert(seeds.end(), std::begin(REPLAYED_SEEDS), std::end(REPLAYED_SEEDS));
    }
    int applied = 0;
    for (const std::uint64_t seed : seeds) {
        const Case played = CaseOf(seed);
        const std::string name = fmt::format("seed {}: the {} {}", seed, TargetName(int(played.target)), played.what);
        watchdog.Watch(name);
        const auto start = std::chrono::steady_clock::now();
        endOfTheRoad.clear();
        std::string outcome;
        try {
            outcome = Play(played);
        } catch (const std::exception& error) { // such as a network that never comes to rest
            outcome = fmt::format("the case stopped: {}", error.what());
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        watchdog.Watch("");
        const std::string change = ChangeOf(played);
        applied += !change.starts_with("nothing");
        fmt::print("{}: {}; {} after {:.0f} s{}\n", name, change, endOfTheRoad, took.count(),
                   outcome.empty() ? "" : " -> " + outcome);
        std::fflush(stdout);
        EXPECT_EQ(outcome, "") << name << ", " << change << "; PELLINOR_MUTATION=" << seed << " plays it again";
    }
    if (seeds.size() >= std::size_t(SAMPLE_SHARE_SIZE)) // a few cases are too few to tell
        EXPECT_GE(applied * 4, int(seeds.size()) * 3) << "most mutations reach the game";
}

INSTANTIATE_TEST_SUITE_P(Sample, MutationJourney, testing::Range(0, SAMPLE_SHARES));
INSTANTIATE_TEST_SUITE_P(Soak, MutationJourney, testing::Range(SAMPLE_SHARES, SAMPLE_SHARES + SOAK_SHARES));

} // namespace
} // namespace pellinor
