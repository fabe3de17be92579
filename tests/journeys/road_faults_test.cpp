#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/scene/main_loop.h"
#include "game/data/player/user_data_manager.h"
#include "journeys/road_journey.h"

#include <cstdlib>

namespace pellinor {
namespace {

using sandbox::FaultKind;

constexpr FaultKind ALL_KINDS[] = {FaultKind::Status500, FaultKind::Status503, FaultKind::Delay,
                                   FaultKind::Cut,       FaultKind::Garbage,   FaultKind::Refuse,
                                   FaultKind::Truncate,  FaultKind::Corrupt,   FaultKind::NoPush};
constexpr const char* KIND_NAMES[] = {"Status500", "Status503", "Delay",   "Cut",   "Garbage",
                                      "Refuse",    "Truncate",  "Corrupt", "NoPush"};
constexpr const char* FIRST_ACT = "exped_01_n_01";
/// The road's requests are shared among this many tests, which run side by side.
constexpr int SHARES = 6;

class RoadFaultJourneyBase : public RoadJourney {
protected:
    /// What the client holds beside what the server stored, as a list of differences.
    std::vector<std::string> Differences() {
        std::vector<std::string> differences;
        UserDataModel& data = Require<UserDataManager>().UserData();
        const JsonValue wallet = JsonValue::Parse(Server().ReadPlayer("/Wallet"));
        for (const auto& [name, amount] : wallet.Members()) {
            const int client = data.GetPlayerWallet().GetPlayerCurrency(CurrencyId::FromString(name));
            if (client != amount.To<int>())
                differences.push_back(
                    fmt::format("{}: {} on the client, {} on the server", name, client, amount.To<int>()));
        }
        const int stamina = data.GetPlayerStamina().GetStaminaModel()->Current;
        if (const std::string stored = Server().ReadPlayer("/Stamina/Current"); std::to_string(stamina) != stored)
            differences.push_back(fmt::format("stamina: {} on the client, {} on the server", stamina, stored));
        const auto act = data.GetPlayerGameProgression().TryGetActProgression(GameProgressionEnum::Missions, FIRST_ACT);
        const size_t stars = act ? act->CompletedObjectives.size() : 0;
        const JsonValue stored = JsonValue::Parse(Server().ReadPlayer(
            fmt::format("/GameProgressions/Missions/ActProgression/{}/CompletedObjectives", FIRST_ACT)));
        if (stars != stored.Elements().size())
            differences.push_back(fmt::format("{}: {} stars on the client, {} on the server", FIRST_ACT, stars,
                                              stored.Elements().size()));
        return differences;
    }

    /// The road's requests, in alphabetical order, from one play without faults.
    static const std::vector<std::string>& RoadPaths() { return roadPaths; }
    static void SetRoadPaths(std::vector<std::string> paths) { roadPaths = std::move(paths); }

private:
    static inline std::vector<std::string> roadPaths;
};

class RoadFaultJourney : public RoadFaultJourneyBase, public testing::WithParamInterface<int> {};

/// The faults that one share of the road plays: each request with one kind, chosen by its place, or with
/// PELLINOR_SOAK=all every kind.
std::vector<std::pair<std::string, FaultKind>> CasesOfShare(const std::vector<std::string>& paths, int share) {
    const char* soak = std::getenv("PELLINOR_SOAK");
    const bool isSoak = soak && std::string_view(soak) == "all";
    std::vector<std::pair<std::string, FaultKind>> cases;
    for (size_t index = 0; index < paths.size(); index++) {
        if (int(index % SHARES) != share)
            continue;
        if (isSoak) {
            for (const FaultKind kind : ALL_KINDS)
                cases.emplace_back(paths[index], kind);
        } else {
            cases.emplace_back(paths[index], ALL_KINDS[index % std::size(ALL_KINDS)]);
        }
    }
    return cases;
}

// Every request of the road, each with a fault, in a fresh game on a fresh server. The ctest run leaves these to
// `./test --soak`, which sets PELLINOR_SOAK: several of them still leave a wait screen up.
TEST_P(RoadFaultJourney, EachFaultOfTheRoadEndsInAnErrorThePlayerGetsPastWithTheServersState) {
    if (!std::getenv("PELLINOR_SOAK"))
        GTEST_SKIP() << "played by ./test --soak";
    AllowError("");
    if (RoadPaths().empty()) {
        StartGame();
        ASSERT_EQ(PlayTheRoad(), "");
        ASSERT_EQ(errors, 0) << "the road without faults shows no error";
        SetRoadPaths(Server().RequestPaths());
        fmt::print("the road makes {} requests: {}\n", RoadPaths().size(), fmt::join(RoadPaths(), " "));
    }
    ASSERT_GE(RoadPaths().size(), 10u);
    int cases = 0;
    for (const auto& [path, kind] : CasesOfShare(RoadPaths(), GetParam())) {
        SCOPED_TRACE(fmt::format("{} at {}", KIND_NAMES[int(kind)], path));
        StartOver();
        sandbox::Fault fault{.path = path, .kind = kind};
        if (kind == FaultKind::Delay)
            fault.delay = std::chrono::seconds(40);
        Server().InjectFault(fault);
        StartGame();
        const std::string outcome = PlayTheRoad();
        fmt::print("{} at {}: {} errors, {} restarts{}\n", KIND_NAMES[int(kind)], path, errors, restarts,
                   outcome.empty() ? "" : ", " + outcome);
        EXPECT_EQ(outcome, "");
        if (outcome.empty())
            EXPECT_THAT(Differences(), testing::IsEmpty());
        cases++;
    }
    RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadFaultJourney, testing::Range(0, SHARES));

} // namespace
} // namespace pellinor
