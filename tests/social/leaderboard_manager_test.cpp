/*
 * Drives the leaderboard manager against the sandbox backend and checks which rows it asks for,
 * when it answers from memory and how it reports failure. The fixture signs in and records each
 * answer to a default arena board request in one list, so a test can tell an answer given inside
 * the call from one that needs AwaitBackend. Request counts on the sandbox server then show
 * whether a call really went out. Records are kept per board type and looked up by the row type
 * the caller names.
 */
#include "game/social/leaderboard_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

constexpr std::string_view SEASON = "arena-season-01", OTHER_SEASON = "arena-season-02";
constexpr std::string_view LIST = "/api/ArenaLeaderboard/list_range_by_server";

/// The boards read from the game data: 20 rows by default, moving 10 each way.
class LeaderboardManagerTest : public BackendTest {
protected:
    void SetUp() override {
        AllowError("NetworkBackendManager");
        SignIn();
        // A success is stored as its row count and a failure as -1, so the length of answers tells
        // how many calls were answered and each entry tells how.
        Boards().EventListDefaultArenaLeaderboardCallback.Add(Callback<bool, const ArenaLeaderboardItemList&>(Unguarded(
            [this](bool ok, const ArenaLeaderboardItemList& rows) { answers.push_back(ok ? int(rows.size()) : -1); })));
    }
    LeaderboardManager& Boards() { return *Game().GetLeaderboardManager(); }
    std::vector<int> answers;
};

TEST_F(LeaderboardManagerTest, WindowsAreCentredOnARankOrMovedByTheScrollAndPinnedAtTheTop) {
    struct Case {
        int rank;
        LeaderboardRange range;
    };
    // Ranks count from 1 and range indices from 0, both ends included. Rank 100 is index 99, so
    // ten each way gives 89 to 109. Rank 10 is index 9: its start of -1 is pinned to 0 and its end
    // is 19. Rank 1 would end at 10 but still gets the default 20 rows, 0 to 19.
    for (const Case& c : std::initializer_list<Case>{{1, {0, 19}}, {10, {0, 19}}, {11, {0, 20}}, {100, {89, 109}}})
        EXPECT_EQ(Boards().TryGetFetchingLeaderboardRange(c.rank, LeaderboardTypeEnum::Arena), c.range) << c.rank;
    // Scrolling moves the ranks already shown by ten. Ranks 1 to 20 are indices 0 to 19; moved up
    // they become -10 to 9, and the pin at the top leaves 0 to 9 without refilling the window to
    // 20 rows.
    EXPECT_EQ(Boards().TryGetFetchingLeaderboardRange(1, 20, LeaderboardTypeEnum::Arena, true),
              (LeaderboardRange{0, 9}));
    // With false the window moves down: indices 20 to 39 become 30 to 49.
    EXPECT_EQ(Boards().TryGetFetchingLeaderboardRange(21, 40, LeaderboardTypeEnum::Arena, false),
              (LeaderboardRange{30, 49}));
    ExpectError("game data doesn't contain config for leaderboard type none");
    EXPECT_FALSE(Boards().TryGetFetchingLeaderboardRange(1, LeaderboardTypeEnum::None));
}

TEST_F(LeaderboardManagerTest, TheDefaultBoardIsCachedForItsOwnSeasonAndForgottenWithThePlayer) {
    Boards().ListDefaultLeaderBoard(std::string(SEASON), LeaderboardTypeEnum::Arena, "ch-1");
    AwaitBackend();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_GT(answers[0], 0);
    // There is deliberately no AwaitBackend after this repeat, so the second answer can only have
    // come from inside the call.
    Boards().ListDefaultLeaderBoard(std::string(SEASON), LeaderboardTypeEnum::Arena, "ch-1");
    EXPECT_EQ(answers.size(), 2u) << "served at once from the cache";
    EXPECT_EQ(Server().RequestCount(LIST), 1u);

    Boards().ListDefaultLeaderBoard(std::string(OTHER_SEASON), LeaderboardTypeEnum::Arena, "ch-1");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount(LIST), 2u) << "another season is not served the first one's board";
    // The season is the one just fetched and only the channel differs, so a third request shows
    // that the channel is part of what identifies a cached board.
    Boards().ListDefaultLeaderBoard(std::string(OTHER_SEASON), LeaderboardTypeEnum::Arena, "ch-2");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount(LIST), 3u) << "nor another channel";

    // The lookup checks the row type as well as the board type: asking for boss raid rows under
    // Arena finds nothing, although an arena record is present.
    EXPECT_FALSE(Boards().TryGetLeaderboard<BossRaidLeaderboardItemModel>(LeaderboardTypeEnum::Arena))
        << "the arena's record holds arena rows";
    // Establishes that there is a board to forget; without this the check after the restart would
    // pass on an empty manager too.
    ASSERT_TRUE(Boards().TryGetLeaderboard<ArenaLeaderboardItemModel>(LeaderboardTypeEnum::Arena));
    Game().RestartGame(false, true, false);
    EXPECT_FALSE(Boards().TryGetLeaderboard<ArenaLeaderboardItemModel>(LeaderboardTypeEnum::Arena));
    EXPECT_FALSE(Boards().TryGetRankInfo<ArenaRankInfoResponseModel>(LeaderboardTypeEnum::Arena));
}

TEST_F(LeaderboardManagerTest, ThePlayersRankIsAskedOnceAndThenServedFromItsRecord) {
    constexpr std::string_view RANK = "/api/ArenaLeaderboard/get_rank_by_server";
    std::vector<int> ranks;
    Boards().EventGetRankArenaLeaderboardCallback.Add(Callback<bool, Shared<ArenaRankInfoResponseModel>>(
        Unguarded([&](bool ok, Shared<ArenaRankInfoResponseModel> rank) { ranks.push_back(ok ? rank->Rank : -1); })));
    Boards().GetRankArenaLeaderboardBackendRequest();
    AwaitBackend();
    ASSERT_EQ(ranks.size(), 1u);
    Boards().GetRankArenaLeaderboardBackendRequest();
    EXPECT_EQ(ranks.size(), 2u) << "answered inside the call";
    EXPECT_EQ(Server().RequestCount(RANK), 1u);
    // The record is a plain pointer to what the manager holds, so it is tested, along with its
    // RankModel, before the rank is read.
    const auto* record = Boards().TryGetRankInfo<ArenaRankInfoResponseModel>(LeaderboardTypeEnum::Arena);
    ASSERT_TRUE(record && record->RankModel);
    EXPECT_EQ(record->RankModel->Rank, ranks[0]);
    EXPECT_FALSE(Boards().TryGetRankInfo<BossRaidRankInfoResponseModel>(LeaderboardTypeEnum::Arena));
}

TEST_F(LeaderboardManagerTest, EveryCallIsAnsweredWhenNothingIsSentAndOnlyTheBackendsWordIsASuccess) {
    ExpectError("game data doesn't contain config for leaderboard type none");
    Boards().ListDefaultLeaderBoard(std::string(SEASON), LeaderboardTypeEnum::None);
    EXPECT_TRUE(answers.empty()) << "no board of that kind has an event";

    std::vector<std::string> opponent;
    const auto record = Unguarded([&](bool ok, Shared<ArenaRankInfoResponseModel> rank) {
        opponent.push_back(ok && rank ? "rank " + std::to_string(rank->Rank) : "failed");
    });
    ExpectError("opponentCode can't be null or empty.");
    // An empty code is turned down before any request is made, and the callback still runs inside
    // the call, so the caller isn't left waiting.
    Boards().GetOpponentRankArenaLeaderboardBackendRequest("", record);
    EXPECT_EQ(opponent, std::vector<std::string>{"failed"}) << "answered at once";

    ExpectError("OnGetArenaOpponentRespond:get opponent rank from arena leaderboard request has failed");
    // The refusal is used up by one request: the same call made again further down succeeds with
    // no other setup.
    Server().InjectFault(
        {.path = "get_opponent_rank_by_server", .kind = sandbox::FaultKind::Refuse, .errorCode = "5210004"});
    Boards().GetOpponentRankArenaLeaderboardBackendRequest("BOT00001", record);
    AwaitBackend();
    EXPECT_EQ(opponent.back(), "failed") << "a refusal is not a success";
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5210004"});

    Boards().GetOpponentRankArenaLeaderboardBackendRequest("BOT00001", record);
    AwaitBackend();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It leaves the rank itself open, since only a successful answer matters here.
    EXPECT_EQ(opponent.back().rfind("rank ", 0), 0u) << opponent.back();
    EXPECT_EQ(Server().LastRequest("get_opponent_rank_by_server").back(),
              (std::pair<std::string, std::string>{"OpponentCode", "BOT00001"}));
}

} // namespace
} // namespace pellinor
