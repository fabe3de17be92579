#include "engine/core/json.h"
#include "engine/core/service.h"
#include "game/backend/models/account_models.h"
#include "game/data/player/user_data_manager.h"
#include "journeys/road_journey.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace pellinor {
namespace {

using sandbox::FaultKind;

constexpr FaultKind ALL_KINDS[] = {FaultKind::Status500, FaultKind::Status503, FaultKind::Delay,    FaultKind::Cut,
                                   FaultKind::Garbage,   FaultKind::Refuse,    FaultKind::Truncate, FaultKind::Corrupt,
                                   FaultKind::NoPush,    FaultKind::NullData};
constexpr const char* KIND_NAMES[] = {"Status500", "Status503", "Delay",   "Cut",    "Garbage",
                                      "Refuse",    "Truncate",  "Corrupt", "NoPush", "NullData"};
constexpr const char* FIRST_ACT = "exped_01_n_01";

/// The main road played by a player who taps past every error: the start, the lobby, the first expedition act on
/// auto, its result and the lobby again.
class RoadFaultJourneyBase : public RoadJourney {
protected:
    /// A player who has played every lesson through.
    RoadFaultJourneyBase() { FinishTutorials(); }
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
};

/// The requests of the road without faults, in alphabetical order. A journey below checks that the road still makes
/// exactly these; each of them is one test of the fault journey.
const std::vector<std::string> ROAD_PATHS = {
    "/api/auth/create-token",
    "/api/bossraidleaderboard/get_rank_by_server",
    "/api/broadcast/heartbeat",
    "/api/eventlogin/get",
    "/api/gameuser/register_or_get",
    "/api/hangout/get_characters",
    "/api/mission/end",
    "/api/mission/start",
    "/api/player/register_by_user",
    "/api/player/update_notification_device",
    "/api/player/update_signalr",
    "/api/playerrentalcharacterrecord/get",
    "/api/shopqueue/get",
    "/cdn/content/android/arena.bundle",
    "/cdn/content/android/blitz.bundle",
    "/cdn/content/android/cadet.bundle",
    "/cdn/content/android/cast.bundle",
    "/cdn/content/android/catalog_root.json",
    "/cdn/content/android/combat.bundle",
    "/cdn/content/android/cutscenes.bundle",
    "/cdn/content/android/drill.bundle",
    "/cdn/content/android/effects.bundle",
    "/cdn/content/android/exploration.bundle",
    "/cdn/content/android/grounds.bundle",
    "/cdn/content/android/harvest.bundle",
    "/cdn/content/android/icons.bundle",
    "/cdn/content/android/inventory.bundle",
    "/cdn/content/android/lobby.bundle",
    "/cdn/content/android/operation.bundle",
    "/cdn/content/android/posters.bundle",
    "/cdn/content/android/recruitment.bundle",
    "/cdn/content/android/settings.bundle",
    "/cdn/content/android/shop.bundle",
    "/cdn/content/android/social.bundle",
    "/cdn/content/android/sounds.bundle",
    "/cdn/content/android/squad.bundle",
    "/cdn/content/android/stages.bundle",
    "/cdn/content/android/story.bundle",
    "/cdn/content/android/tasks.bundle",
    "/cdn/content/android/tower.bundle",
    "/cdn/content/android/tutorial.bundle",
    "/config",
    "/documents/gamedata.json",
    "/documents/localization.json",
    "/livehub",
    "/livehub/negotiate",
};

TEST_F(RoadFaultJourneyBase, TheRoadWithoutFaultsShowsNoErrorAndMakesTheRequestsThatTheFaultJourneyCovers) {
    StartGame();
    ASSERT_EQ(PlayTheRoad(), "");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(restarts, 0);
    EXPECT_THAT(Differences(), testing::IsEmpty());
    std::vector<std::string> added, gone;
    std::ranges::set_difference(Server().RequestPaths(), ROAD_PATHS, std::back_inserter(added));
    std::ranges::set_difference(ROAD_PATHS, Server().RequestPaths(), std::back_inserter(gone));
    EXPECT_THAT(added, testing::IsEmpty()) << "requests of the road to add to ROAD_PATHS";
    EXPECT_THAT(gone, testing::IsEmpty()) << "requests that the road no longer makes, to take out of ROAD_PATHS";
}

// The server opens no session for a start that it refused, was too busy for or whose reply was lost in garbage, so
// no battle may begin; the player is told once, stays on the squad screen and can deploy again. A busy server's
// error comes from the request queue, and the start adds none of its own.
TEST_F(RoadFaultJourneyBase, AStartThatIsRefusedOrCannotBeReadBeginsNoBattleAndSaysSoOnce) {
    AllowError("start mission request has failed");
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    const struct {
        FaultKind kind;
        std::string_view code;
    } CASES[] = {{FaultKind::Refuse, "5020001"},
                 {FaultKind::Garbage, "5020001"},
                 {FaultKind::Status503, "1000010"},
                 {FaultKind::NullData, "5020001"}};
    for (const auto& each : CASES) {
        SCOPED_TRACE(KIND_NAMES[int(each.kind)]);
        Server().InjectFault({.path = "/api/mission/start", .kind = each.kind});
        Press("SquadDisplayPanel/deployButton");
        WaitFor("errorPopup/okButton");
        EXPECT_EQ(TextOf("errorPopup/errorCodeText"), each.code);
        Press("errorPopup/okButton");
        Seconds(1.5);
        EXPECT_FALSE(IsVisible("errorPopup/okButton")) << "a second error followed";
        EXPECT_EQ(Battle(), nullptr);
        EXPECT_FALSE(IsVisible("loadingProgressPanel"));
    }
    Press("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return Battle() != nullptr; }, "the battle", 60);
    EXPECT_EQ(Server().RequestCount("/api/mission/start"), 5);
}

// A successful reply that comes without the payload its request reads is told as an unreadable one: the player sees
// an error, gets past it and plays on with what the server holds, and nothing dereferences the missing data.
TEST_F(RoadFaultJourneyBase, ASuccessfulReplyWithoutItsDataIsToldAsAFailedOne) {
    AllowError("");
    bool isFirst = true;
    for (const char* path : {"/api/gameuser/register_or_get", "/api/player/register_by_user", "/api/eventlogin/get"}) {
        SCOPED_TRACE(path);
        if (!std::exchange(isFirst, false))
            StartOver();
        Server().InjectFault({.path = path, .kind = FaultKind::NullData});
        StartGame();
        const std::string outcome = PlayTheRoad();
        fmt::print("null data at {}: errors [{}], {} restarts\n", path, fmt::join(shownCodes, " "), restarts);
        ASSERT_EQ(outcome, "");
        EXPECT_GE(CountLogged("has no data"), 1);
        EXPECT_EQ(CountLogged("Empty reference"), 0) << "a caller read the missing data";
        EXPECT_THAT(Differences(), testing::IsEmpty());
    }
}

// A battle whose end reply is lost in garbage is told to the player as a refused end is, and the player goes on past
// it, as after a refused end, without the result screen and with what the server holds.
TEST_F(RoadFaultJourneyBase, AnEndWhoseReplyCannotBeReadSaysSoAndThePlayerGoesOn) {
    AllowError("end mission request has failed");
    AllowError("NetworkBackendManager");
    AllowError("NetworkBackendRequestBase");
    AllowError("Fail to send end stage request");
    AllowError("has no data");
    FirstStart();
    WaitForLobby();
    // Garbage stands for a reply lost before the server kept the end; a reply without its data for one lost after:
    // then the client reads the player again and catches up with the rewards, stamina and stars that the server holds.
    for (const FaultKind kind : {FaultKind::Garbage, FaultKind::NullData}) {
        SCOPED_TRACE(KIND_NAMES[int(kind)]);
        Server().InjectFault({.path = "/api/mission/end", .kind = kind});
        Press("operationButton");
        Press("expeditionButton/operationButton");
        WaitFor("actTitleText");
        Press("enterButton");
        Press("SquadDisplayPanel/deployButton");
        WaitUntil([this] { return IsVisible("errorPopup/okButton"); }, "the end's error", BATTLE_LIMIT);
        EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5020002");
        Press("errorPopup/okButton");
        WaitFor("Operation_ExpeditionPanel");
        Press("mainMenuButton");
        WaitForLobby();
        EXPECT_FALSE(IsVisible("errorPopup"));
        EXPECT_THAT(Differences(), testing::IsEmpty());
    }
}

// Settings without an encryption key leave the preference keys plain, as they leave the cached documents, so the road
// is played through twice; the guest's id, which would then lie in the clear, is not kept, and the second launch signs
// in afresh.
TEST_F(RoadFaultJourneyBase, WithoutAnEncryptionKeyTheRoadIsPlayedAndTheGuestIdIsNotKept) {
    AllowError("Cannot get saved game user id");
    Server().EditRemoteConfig("game_config", R"({"receipt_encryption_aes_key": ""})");
    for (const int launch : {1, 2}) {
        SCOPED_TRACE(launch);
        StartGame();
        ASSERT_EQ(PlayTheRoad(), "");
        EXPECT_EQ(errors, 0);
        const std::string guestId = Require<UserDataManager>().GameUser()->Id;
        QuitGame();
        std::ifstream file(DataDir() / "preferences.json");
        const std::string stored((std::istreambuf_iterator<char>(file)), {});
        EXPECT_NE(stored.find("Progression_"), std::string::npos) << "the progression is kept under its plain key";
        EXPECT_EQ(stored.find(guestId), std::string::npos) << "the guest's id lies in the clear";
    }
    EXPECT_EQ(Server().RequestCount("/api/gameuser/register_or_get"), 2);
    EXPECT_GE(CountLogged("the configuration has no encryption key"), 2);
}

// A token that the server refuses, cannot give or lets expire, a content catalogue that cannot be loaded and settings
// that cannot be read end in a popup whose button starts the game again; the new start asks for them again, and the
// road goes on to the lobby with what the server holds.
TEST_F(RoadFaultJourneyBase, ARefusedOrExpiredTokenALostCatalogueOrUnreadSettingsEndInAPopupThatLeadsOn) {
    AllowError("");
    const struct {
        const char* name;
        std::optional<sandbox::Fault> fault;
        const char* code;
    } CASES[] = {
        {"a refused token", sandbox::Fault{.path = "create-token", .kind = FaultKind::Refuse, .errorCode = "4000601"},
         "4000601"},
        {"an unreadable token", sandbox::Fault{.path = "create-token", .kind = FaultKind::Garbage}, "4000601"},
        {"a busy server's token", sandbox::Fault{.path = "create-token", .kind = FaultKind::Status503}, "4000601"},
        {"an expired token", std::nullopt, "1000001"},
        {"a lost catalogue", sandbox::Fault{.path = "catalog_root.json", .kind = FaultKind::Status500}, "2000500"},
        {"refused settings", sandbox::Fault{.path = "/config", .kind = FaultKind::Refuse}, "1000003"},
    };
    bool isFirst = true;
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.name);
        if (!std::exchange(isFirst, false))
            StartOver();
        if (each.fault)
            Server().InjectFault(*each.fault);
        StartGame();
        const std::string outcome = PlayTheRoad(600, [&] {
            if (!each.fault)
                Server().ExpireTokens();
        });
        fmt::print("{}: errors [{}], {} restarts\n", each.name, fmt::join(shownCodes, " "), restarts);
        ASSERT_EQ(outcome, "");
        EXPECT_EQ(restarts, 0) << "the player had to start the game again";
        EXPECT_THAT(shownCodes, testing::Contains(each.code));
        EXPECT_THAT(Differences(), testing::IsEmpty());
    }
}

/// One request of the road. Each ctest run injects one fault kind there, chosen by the request's place;
/// PELLINOR_SOAK=all injects every kind in turn, and PELLINOR_SOAK=Garbage (or another kind's name) only that kind.
class RoadFaultJourney : public RoadFaultJourneyBase, public testing::WithParamInterface<size_t> {};

std::vector<FaultKind> KindsAt(size_t index) {
    const std::string_view soak = std::getenv("PELLINOR_SOAK") ? std::getenv("PELLINOR_SOAK") : "";
    if (soak == "all")
        return {std::begin(ALL_KINDS), std::end(ALL_KINDS)};
    // One kind by its name, at every request.
    if (const auto* named = std::ranges::find(KIND_NAMES, soak); named != std::end(KIND_NAMES))
        return {ALL_KINDS[named - std::begin(KIND_NAMES)]};
    return {ALL_KINDS[index % std::size(ALL_KINDS)]};
}

// Each in a fresh game on a fresh server.
TEST_P(RoadFaultJourney, EachFaultEndsInAnErrorThePlayerGetsPastWithTheServersState) {
    AllowError("");
    const std::string& path = ROAD_PATHS[GetParam()];
    int cases = 0;
    for (const FaultKind kind : KindsAt(GetParam())) {
        SCOPED_TRACE(fmt::format("{} at {}", KIND_NAMES[int(kind)], path));
        const auto began = std::chrono::steady_clock::now();
        if (cases > 0)
            StartOver();
        sandbox::Fault fault{.path = path, .kind = kind};
        if (kind == FaultKind::Delay)
            fault.delay = std::chrono::seconds(40);
        Server().InjectFault(fault);
        StartGame();
        const std::string outcome = PlayTheRoad();
        fmt::print("{} at {}: errors [{}], {} restarts, {:.0f} s{}\n", KIND_NAMES[int(kind)], path,
                   fmt::join(shownCodes, " "), restarts,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                   outcome.empty() ? "" : ", " + outcome);
        EXPECT_EQ(outcome, "");
        if (outcome.empty())
            EXPECT_THAT(Differences(), testing::IsEmpty());
        cases++;
    }
    RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadFaultJourney, testing::Range(size_t(0), ROAD_PATHS.size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name = ROAD_PATHS[info.param].substr(1);
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
} // namespace pellinor
