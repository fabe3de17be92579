/*
 * Plays the arena leaderboard over a running lobby, from the first page of ranks to the claiming
 * of rewards. The fixture enters the lobby, loads the arena's data, creates the handler and opens
 * its popup; the tests then press, scroll and drag as a player would. They compare the popup's
 * nodes with the sandbox server's request counts and stored player record. The ladder ends at the
 * player's own rank, 25, while a page holds twenty, so the player's row has to be fetched
 * separately. Two later tests check the tiers' ranges and the layout of their rewards.
 */
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/scroll_view.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_handler.h"
#include "game/services/localization/localization_helper.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The arena leaderboard over the lobby, with the sandbox's bots on the ladder and the player at its foot.
class ArenaLeaderboardJourney : public LobbyJourney {
protected:
    // Brings the board up on the ranking when `isRankingFirst` is true, otherwise on the rewards.
    // The patch is given on entering the lobby, so the player's record already holds it when the
    // arena data is loaded. The order matters: the handler is opened once its first page has
    // arrived, and the last wait lets the popup settle.
    void OpenBoard(bool isRankingFirst, std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Game().GetArenaManager()->Get();
        AwaitBackend();
        handler = MakeOwned<ArenaLeaderboardHandler>();
        handler->Init(rank);
        WaitUntil([this] { return handler->HasDefaultPage(); }, "the first page");
        handler->Open(isRankingFirst);
        WaitFor("ArenaLeaderboardPopup/closeButton");
        Seconds(0.8);
    }
    // The handler goes before the lobby it was opened over. It may be null here, when a test has
    // disposed of it itself or failed before it was made.
    void TearDown() override {
        if (handler)
            handler->Dispose();
        handler = nullptr;
        LobbyJourney::TearDown();
    }
    /// At 16:9, then at 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        // Restores the size the test began with, because the presses and drags that follow work on
        // the screen's layout.
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    /// Drags by `delta` and holds the list there before letting go.
    void HoldDrag(Vector2 from, Vector2 delta, double seconds) {
        Input& input = Service<Input>();
        input.FeedMouseMove(from);
        input.FeedMouseButton(true);
        // Moves in twelve equal steps, one a frame, so the list sees a drag and not a jump. A
        // delta of 420 goes 35 a frame. The cast keeps i / 12 from being an integer division,
        // which would give 0 until the last step.
        for (int i = 1; i <= 12; i++) {
            Frames(1);
            input.FeedMouseMove(from + delta * (float(i) / 12));
        }
        // The button is still down during this wait, which is what makes it a hold.
        Seconds(seconds);
        input.FeedMouseButton(false);
        Frames(2);
    }
    // Valid only while a popup exists, since the current popup is dereferenced unchecked. The same
    // holds for Rewards.
    UIArenaLeaderboardRankingInfoPanel& Ranking() const {
        return *handler->Visualizer()->CurrentPopup()->RankingInfoPanel();
    }
    UIArenaLeaderboardRewardInfoPanel& Rewards() const {
        return *handler->Visualizer()->CurrentPopup()->RewardInfoPanel();
    }
    // The ranks in node order, so front is the top of the list and back its foot. Inactive nodes
    // are left out, because the panel can keep nodes that show no row.
    std::vector<int> ShownRanks() const {
        std::vector<int> ranks;
        for (const Ref<UIArenaLeaderboardPlayerNode>& node : Ranking().PlayerNodes())
            if (node->IsActiveSelf())
                ranks.push_back(node->PlayerRank());
        return ranks;
    }

    Owned<ArenaLeaderboardHandler> handler;
    // The last place on the sandbox's ladder, which is why the tests below expect lists to end at
    // 25.
    int rank = 25;
};

TEST_F(ArenaLeaderboardJourney, TheRankingShowsTheTopOfTheLadderAndFindsThePlayersOwnRowOnAnotherPage) {
    OpenBoard(true);
    // The one request is for the first page; opening the board did not ask for it again.
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server"), 1u);
    ASSERT_EQ(ShownRanks().size(), 20u) << "the first page is the configured twenty";
    EXPECT_EQ(ShownRanks().front(), 1);
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/playerInfoGroup/playerRankText"), "25");
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented/playerNameText"), "Starling");
    for (const Ref<UIArenaLeaderboardPlayerNode>& node : Ranking().PlayerNodes())
        EXPECT_FALSE(node->IsSelected()) << "the player is not on the first page";
    Pictures("arena-leaderboard-ranking");

    // The player's own row lies beyond the page: the window around rank 25 is fetched and the list lands on it.
    Press("ArenaLeaderboardPopup/myRankButton");
    // The empty check comes first because the list may have no active rows while it is refilled,
    // and back() on an empty vector is undefined.
    WaitUntil([this] { return !ShownRanks().empty() && ShownRanks().back() == 25; }, "the page around the player");
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server"), 2u);
    const auto& nodes = Ranking().PlayerNodes();
    // Selection marks the player's own row. Its code is compared with the account's below, so a
    // wrong row that happened to be selected would fail.
    const auto own =
        std::ranges::find_if(nodes, [](const auto& node) { return node->IsActiveSelf() && node->IsSelected(); });
    ASSERT_NE(own, nodes.end());
    EXPECT_EQ((*own)->PlayerCode(), Game().GetUserDataManager()->GetUserCode());
    Seconds(0.6);
    Picture("arena-leaderboard-own-row");

    // Asked again with the row on the page, the list only scrolls.
    Press("ArenaLeaderboardPopup/myRankButton");
    Seconds(0.6);
    // Still two, the first page and the window around the player, so the second press was answered
    // from the rows already loaded.
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server"), 2u);

    // Emptied, the board keeps no name or rank of the rows it showed.
    handler->Visualizer()->DepopulateArenaLeaderboardPopup();
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/playerInfoGroup/playerRankText"), "");
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented/playerNameText"), "");

    // Gets one entry for each close by the player, so its size is the count. It outlives the
    // handler and is read again after the handler is disposed.
    std::vector<int> closed;
    handler->EventClosedByPlayer.Add(&listener, [&] { closed.push_back(1); });
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    EXPECT_FALSE(handler->IsActive());
    EXPECT_EQ(closed.size(), 1u);

    // Leaving the menu with the board open hides it without counting as the player's close.
    WaitUntil([this] { return !handler->Visualizer()->HasPopup(); }, "the popup to be released");
    handler->Open(true);
    WaitFor("ArenaLeaderboardPopup/closeButton");
    handler->Dispose();
    handler = nullptr;
    // Leaves time for a late close event or a popup still easing out, so that the two checks below
    // don't pass merely by being early.
    Seconds(1.5);
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup"));
    EXPECT_EQ(closed.size(), 1u);
}

// A page with nobody on it says so in place of a blank list.
TEST_F(ArenaLeaderboardJourney, AnEmptyPageSaysThatNobodyIsRanked) {
    OpenBoard(true);
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup/emptyObject"));
    // Fills the panel directly with the same campaign, no rows and no entry for the player. The
    // server isn't involved, since its ladder has bots on it.
    Ranking().Populate({.CampaignId = Ranking().CampaignId()}, std::nullopt);
    Frames(2);
    EXPECT_TRUE(ShownRanks().empty());
    EXPECT_TRUE(IsVisible("ArenaLeaderboardPopup/emptyObject/text=No one is ranked yet this season."));
    Pictures("arena-leaderboard-empty");
}

// A board that cannot be shown, as while the player's data names no season, opens nothing and leaves the way open.
TEST_F(ArenaLeaderboardJourney, ABoardThatCannotBeShownHoldsNoPopupBack) {
    OpenBoard(true);
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntil([this] { return !handler->Visualizer()->HasPopup(); }, "the popup to be released");
    // A reference into the live player data, so emptying the id here is what the handler sees on
    // the next Open. The old id is kept to be put back.
    ArenaModel& arena = *Game().GetUserDataManager()->UserData().GetPlayerArena().Arena();
    const std::string campaign = std::exchange(arena.ActiveCampaignId, "");
    ExpectError("doesn't contain active arena campaign");
    ExpectError("populating model is null");
    handler->Open(true);
    Seconds(0.5);
    EXPECT_FALSE(handler->Visualizer()->HasPopup());
    EXPECT_FALSE(handler->IsActive());
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup"));

    // With the season back, the same handler must open again. A popup request left pending by the
    // refused Open would show up here.
    arena.ActiveCampaignId = campaign;
    handler->Open(false);
    WaitFor("ArenaLeaderboardPopup/closeButton");
    EXPECT_TRUE(handler->IsActive());
}

TEST_F(ArenaLeaderboardJourney, PullingTheListPastItsBottomFetchesTheRanksBelowOnce) {
    OpenBoard(true);
    ASSERT_EQ(ShownRanks().back(), 20);
    std::vector<bool> fetches;
    // Records the direction of each fetch, true for up, so the list shows both how many were
    // triggered and which way they went.
    handler->Visualizer()->EventLeaderboardFetchingTriggered.Add(
        &listener, [&](const std::string&, bool isUp) { fetches.push_back(isUp); });
    // Scrolled to the foot, then held pulled up past it beyond the time the trigger waits for.
    Scroll("ArenaLeaderboardPopup/playerScroll", -60);
    Seconds(1);
    // The distance pulls the list past its foot, and the 2.2 seconds keep it there long enough to
    // trigger the fetch. A quick drag and release would not test the hold.
    HoldDrag(Reach("ArenaLeaderboardPopup/playerScroll"), {0, 420}, 2.2);
    WaitUntil([this] { return ShownRanks().back() == 25; }, "the ranks below");
    EXPECT_EQ(fetches, std::vector<bool>{false}) << "one fetch, downwards";
    EXPECT_EQ(ShownRanks().front(), 11) << "ranks 11 to 30 are asked for; the ladder ends at 25";
    // The row that was at the foot, rank 20, comes to the top of the view whole, with the new ranks below it.
    Frames(2);
    const auto& nodes = Ranking().PlayerNodes();
    const auto edge = std::ranges::find_if(nodes, [](const auto& node) { return node->PlayerRank() == 20; });
    ASSERT_NE(edge, nodes.end());
    // Corner 1 is taken for the row and the viewport alike, so both heights are top edges in the
    // same world space and can be compared directly.
    const float rowTop = RectTransform::Of((*edge)->GetSceneObject())->WorldCorners()[1].y;
    const float viewTop = Find<ScrollView>("ArenaLeaderboardPopup/playerScroll")->Viewport().WorldCorners()[1].y;
    EXPECT_NEAR(rowTop, viewTop, 4) << "not cut by the view's top edge, nor below it";
}

TEST_F(ArenaLeaderboardJourney, TheRewardsTabClaimsTheBestRankRewardsReachedAndMarksThemClaimed) {
    // The patch sets the best rank ever reached, 18, apart from the current rank of 25. Claims go
    // by the best one: 18 is within 20 and 50 but not within 10.
    OpenBoard(false, R"({"ActiveArena": {"HighestRank": 18}})");
    EXPECT_TRUE(Rewards().IsActiveSelf()) << "the rewards button opens on the rewards";
    const auto& nodes = Rewards().HighestRankRewardNodes();
    ASSERT_EQ(nodes.size(), 5u);
    // Best 1, 3, 10, 20 and 50: a best rank of 18 reaches the last two.
    std::vector<bool> claimable;
    for (const auto& node : nodes)
        claimable.push_back(node->ClaimButton()->IsInteractable());
    EXPECT_EQ(claimable, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("ArenaLeaderboardPopup/claimAllButton")->IsInteractable());
    Pictures("arena-leaderboard-best-rank-rewards");

    Press("ArenaLeaderboardPopup/rankingRewardsTabButton");
    Seconds(0.4);
    ASSERT_FALSE(Rewards().RankingRewardNodes().empty());
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup/claimAllButton")) << "tier rewards are paid at the season's end";
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardRankingRewardNode/rankRangeNumberText"), "Rank 1");
    Pictures("arena-leaderboard-tier-rewards");

    // Goes back to the first tab, since the claims below are for best ranks.
    Press("ArenaLeaderboardPopup/highestRankRewardsTabButton");
    Scroll("ArenaLeaderboardPopup/rewardScroll", -10);
    // Index 3 counts from zero through 1, 3, 10, 20 and 50, so it is the reward for rank 20.
    Press("ArenaLeaderboardPopup/ArenaLeaderboardHighestRankRewardNode[3]/claimButton");
    WaitFor("GenericRewardPopup/closeButton");
    // The claim has to be through before the server's record is read, or the id might not be
    // stored yet.
    AwaitBackend();
    EXPECT_NE(Server().ReadPlayer("/ActiveArena/ClaimedRewardIds").find("arena-best-20"), std::string::npos);
    EXPECT_TRUE(nodes[3]->IsClaimedShown());
    EXPECT_FALSE(nodes[3]->ClaimButton()->IsInteractable());
    EXPECT_TRUE(nodes[4]->ClaimButton()->IsInteractable()) << "the other one still waits";
    // The glow stays as long as a claim is left, here the one for rank 50.
    EXPECT_TRUE(IsVisible("ArenaLeaderboardPopup/claimButtonGlowEffect"));

    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup/closeButton");
    // The rank 20 reward is already taken, so this claims the one for rank 50 and leaves nothing
    // over.
    Press("ArenaLeaderboardPopup/claimAllButton");
    WaitFor("GenericRewardPopup/closeButton");
    AwaitBackend();
    EXPECT_NE(Server().ReadPlayer("/ActiveArena/ClaimedRewardIds").find("arena-best-50"), std::string::npos);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("ArenaLeaderboardPopup/claimAllButton")->IsInteractable());
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup/claimButtonGlowEffect")) << "nothing is left to claim";
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup/closeButton");
    Pictures("arena-leaderboard-all-claimed");
}

TEST_F(ArenaLeaderboardJourney, TheBoardReadsInThai) {
    OpenBoard(true);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    // The board was filled before the language changed, so it is closed, released and opened again
    // to be filled with the Thai texts.
    handler->Close(false);
    WaitUntil([this] { return !handler->Visualizer()->HasPopup(); }, "the popup to be released");
    handler->Open(false);
    WaitFor("ArenaLeaderboardPopup/closeButton");
    Seconds(0.8);
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/rankingTabButton/tabNameText"), "อันดับ");
    Pictures("arena-leaderboard-thai");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(ArenaLeaderboardJourney, ATierIsThePlayersFromItsFirstRankToItsLastAndHiddenPlacesNeedARank) {
    OpenBoard(true);
    const ArenaLeaderboardUIModelConverter& converter = *handler->Visualizer()->Converter();
    const std::string campaign = Game().GetArenaManager()->GetPlayerArenaModel()->ActiveCampaignId;
    // The ranks sit on both ends of the tiers: 2 and 3 share one, and 4 and 10 are the first and
    // last of the next. Rank 0 stands for an unranked player and selects no tier.
    const struct {
        int rank;
        const char* selected; // none when empty
    } cases[] = {{0, ""}, {1, "Rank 1"}, {2, "Rank 2–3"}, {3, "Rank 2–3"}, {4, "Rank 4–10"}, {10, "Rank 4–10"}};
    for (const auto& c : cases) {
        // Collects every selected tier instead of stopping at the first, so a rank that fell into
        // two tiers would fail.
        std::vector<std::string> selected;
        for (const auto& node : converter.GetUIArenaLeaderboardRankingRewardNodeModels(campaign, c.rank))
            if (node.IsSelected)
                selected.push_back(node.RankingRangeString);
        EXPECT_EQ(selected, c.selected[0] ? std::vector<std::string>{c.selected} : std::vector<std::string>{})
            << "rank " << c.rank;
    }
    // An unranked player conceals nothing; a top player conceals the places whose required rank reaches theirs.
    const int places = 4;
    for (int index = 0; index < places; ++index)
        EXPECT_FALSE(converter.CreateCharacterIconModel("jeff", index, 0)->IsHide) << index;
    EXPECT_TRUE(converter.CreateCharacterIconModel("", 0, 1)->IsEmpty);
    // For the player at rank 1 the place at index 3 is hidden and the one at index 0 is not. Index
    // 7 lies outside the configured places and must be answered without hiding anything.
    EXPECT_TRUE(converter.CreateCharacterIconModel("jeff", 3, 1)->IsHide);
    EXPECT_FALSE(converter.CreateCharacterIconModel("jeff", 0, 1)->IsHide);
    EXPECT_FALSE(converter.CreateCharacterIconModel("jeff", 7, 1)->IsHide) << "past the list nothing is concealed";
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(ArenaLeaderboardJourney, ATiersRewardsReadItemsThenTitlesThenSpecialItemsWithAPlusBeforeEachGroup) {
    // Published before the lobby is entered, so the board is built from this tier. It mixes two
    // currencies, a title and a character, which gives one group of each kind for the counts
    // below.
    Server().PublishGameData(R"({"rewards": {"rw-arena-tier-1": {"Items": [
        {"reward_id": "rw-arena-tier-1", "item_id": "HardCurrency", "type": "Currency", "amount": 500},
        {"reward_id": "rw-arena-tier-1", "item_id": "ArenaCurrency", "type": "Currency", "amount": 1000},
        {"reward_id": "rw-arena-tier-1", "item_id": "title_new", "type": "Title", "amount": 1},
        {"reward_id": "rw-arena-tier-1", "item_id": "jeff", "type": "Character", "amount": 1}]}}})");
    OpenBoard(false);
    Press("ArenaLeaderboardPopup/rankingRewardsTabButton");
    Seconds(0.4);
    UIArenaLeaderboardRankingRewardNode& top = *Rewards().RankingRewardNodes().at(0);
    EXPECT_EQ(top.RewardItemCount(), 2);
    EXPECT_EQ(top.TitleCount(), 1);
    EXPECT_EQ(top.SpecialItemCount(), 1);
    // Three groups and two pluses: the titles and the special items each have one before them, and
    // the items, which come first, have none.
    EXPECT_EQ(top.PlusIconCount(), 2);
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardRankingRewardNode/titleText"), "New");
    Pictures("arena-leaderboard-tier-titles");
    EXPECT_EQ(Rewards().RankingRewardNodes().at(1)->PlusIconCount(), 0) << "a tier of currencies alone has no plus";

    // A second fill replaces the first one's pieces.
    top.PopulateRewards(UIRewardItemModels{}, std::vector<UITitleTextNodeModel>{},
                        std::vector<UISpecialItemNodeModel>{{}});
    EXPECT_EQ(top.RewardItemCount(), 0);
    EXPECT_EQ(top.TitleCount(), 0);
    EXPECT_EQ(top.SpecialItemCount(), 1);
    EXPECT_EQ(top.PlusIconCount(), 1) << "an empty group has no plus";
}

} // namespace
} // namespace pellinor
