#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/history/arena_match_history_handler.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_handler.h"
#include "game/modes/arena/leaderboard/ui_arena_leaderboard_popup.h"
#include "game/modes/arena/states/arena_menu_main_state.h"
#include "game/modes/arena/visualizers/arena_menu_main_visualizer.h"
#include "game/modes/arena/visualizers/arena_top_rank_popup_visualizer.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/social/leaderboard_manager.h"
#include "game/ui/text_style_utilities.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The arena's main screen reached by taps, and the boards that its buttons open.
class ArenaBoardsJourney : public LobbyJourney {
protected:
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    ArenaMenuStateController* Arena() const {
        const auto& operations =
            static_cast<OperationMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation));
        auto* arena = dynamic_cast<OperationArenaState*>(operations.GetCurrentState().Get());
        return arena ? arena->StateController().Get() : nullptr;
    }
    ArenaMenuMainState& Main() const {
        return static_cast<ArenaMenuMainState&>(*Arena()->TryGetStateByIndex(ArenaMenuStateTypeEnum::Main));
    }
    void EnterArena() {
        EnterLobby();
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Press("operationButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
        Press("arenaButton/operationButton");
        WaitUntil([this] { return Arena() && Arena()->IsCurrentState(ArenaMenuStateTypeEnum::Main); }, "the arena");
        WaitUntil(
            [this] {
                return Main().MainVisualizer() && Main().MainVisualizer()->IsPanalLoaded() &&
                       !Main().IsMainRoutineRunning();
            },
            "the arena's main screen");
        Seconds(1);
        if (IsVisible("ArenaSeasonRankPopup")) {
            Press("ArenaSeasonRankPopup/closeButton");
            WaitUntilGone("ArenaSeasonRankPopup");
            Seconds(1);
            if (IsVisible("GenericRewardPopup")) {
                Press("GenericRewardPopup/closeButton");
                WaitUntilGone("GenericRewardPopup");
            }
        }
        WaitFor("Arena_MainPanel/historyButton");
    }
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.3);
    }
};

TEST_F(ArenaBoardsJourney, TheArenasButtonsOpenTheLeaderboardItsRewardsAndTheMatchHistory) {
    EnterArena();
    Press("Arena_MainPanel/leaderboardButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented");
    Seconds(0.8);
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented/playerRankText"), "1");
    Pictures("arena-boards-leaderboard");
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    Seconds(1);

    // A second visit within the cache's minutes is served the board that the first one read.
    constexpr std::string_view LIST = "/api/ArenaLeaderboard/list_range_by_server";
    const size_t listed = Server().RequestCount(LIST);
    EXPECT_GT(listed, 0u);
    Press("Arena_MainPanel/leaderboardButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented");
    Seconds(0.8);
    EXPECT_EQ(TextOf("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented/playerRankText"), "1");
    EXPECT_EQ(Server().RequestCount(LIST), listed) << "the board comes from the cache";
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    Seconds(1);

    Press("Arena_MainPanel/rewardsButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardHighestRankRewardNode");
    Seconds(0.8);
    Pictures("arena-boards-rewards");
    Press("ArenaLeaderboardPopup/closeButton");
    WaitUntilGone("ArenaLeaderboardPopup");
    Seconds(1);

    Press("Arena_MainPanel/historyButton");
    WaitFor("ArenaHistoryPopup/closeButton");
    Seconds(0.8);
    EXPECT_TRUE(IsVisible("ArenaHistoryPopup/emptyContentObject")) << "no match has been fought yet";
    Pictures("arena-boards-history");
    Press("ArenaHistoryPopup/closeButton");
    WaitUntilGone("ArenaHistoryPopup");
}

// A newcomer is placed at the foot of the ladder on the first visit, and that place is already the best one reached
// this season: the rewards that it earns light the rewards button at once, not only after a fight or the next sign-in.
TEST_F(ArenaBoardsJourney, TheFirstVisitsPlaceIsTheSeasonsBestAndLightsTheRewardsItEarns) {
    EnterArena();
    ASSERT_EQ(TextOf("Arena_MainPanel/seasonRankText"), "25");
    EXPECT_EQ(Server().ReadPlayer("/ActiveArena/HighestRank"), "25");
    EXPECT_TRUE(IsVisible("Arena_MainPanel/rewardsButtonNotification")) << "the reward for a rank of 50 is due";
}

// Every ranked player's avatar sits in a ring that stands out from the row, as a friend's does, and inside it.
TEST_F(ArenaBoardsJourney, ARankedPlayersAvatarSitsInAClearRing) {
    EnterArena();
    Press("Arena_MainPanel/leaderboardButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented");
    Seconds(0.8);
    const std::string avatar = "ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented/playerAvatarImage";
    ExpectAvatarWithinItsRing(avatar);
    const Rect box = RectTransform::Of(Find(avatar)->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
    const TexturePtr shot = Shot();
    const auto lightness = [&](Vector2 point) {
        const Color pixel = shot->GetPixel(int(point.x), int(point.y));
        return (pixel.r + pixel.g + pixel.b) / 3;
    };
    // Its sides and top: at its foot the row's card has a rule of its own.
    for (const float degrees : {0.0f, 90.0f, 180.0f}) {
        const Vector2 ring = OnRing(box, degrees, 3);
        const Vector2 outside =
            box.Center() + (ring - box.Center()) * ((box.width / 2 + 4) / glm::length(ring - box.Center()));
        EXPECT_GT(lightness(ring) - lightness(outside), 0.15f) << "the ring is faint at " << degrees << " degrees";
    }
}

// The board holds 25 players and the newcomer is the last of them. A pull past the last row asks for the ranks beyond
// it; the rows on show stay, rather than the board reading as if nobody were ranked or keeping the last rank alone,
// a list shorter than its view that could only be pulled past its bottom again. A pull that does bring ranks below
// shows the window that it reads.
TEST_F(ArenaBoardsJourney, APullPastTheLastRankKeepsTheRowsOnShow) {
    EnterArena();
    Press("Arena_MainPanel/leaderboardButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented");
    Seconds(0.8);
    UIArenaLeaderboardRankingInfoPanel& panel =
        *Find("ArenaLeaderboardPopup")->GetComponentInChildren<UIArenaLeaderboardRankingInfoPanel>();
    const auto shownRanks = [&panel] {
        std::vector<int> ranks;
        for (const Ref<UIArenaLeaderboardPlayerNode>& row : panel.PlayerNodes())
            if (row->GetSceneObject()->IsActiveSelf())
                ranks.push_back(row->PlayerRank());
        return ranks;
    };
    const auto ranksFrom = [](int first, int last) {
        std::vector<int> ranks;
        for (int rank = first; rank <= last; ++rank)
            ranks.push_back(rank);
        return ranks;
    };
    Press("ArenaLeaderboardPopup/myRankButton");
    WaitUntil([&] { return !shownRanks().empty() && shownRanks().back() == 25; }, "the window around rank 25");
    Seconds(0.5);
    ASSERT_EQ(shownRanks(), ranksFrom(15, 25));
    const std::string campaign = Game().GetArenaManager()->GetCurrentArenaCampaign()->Id;
    const auto pull = [&](bool isDown) {
        const size_t listed = Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server");
        isDown ? panel.EventLeaderboardFetchDown(campaign) : panel.EventLeaderboardFetchUp(campaign);
        WaitUntil([&] { return Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server") > listed; },
                  "the next window's request");
        AwaitBackend();
        Seconds(0.5);
    };
    // The first pull's window holds the last rank alone, the second's nobody.
    pull(true);
    EXPECT_EQ(shownRanks(), ranksFrom(15, 25)) << "the ranks above the last stay on show";
    pull(true);
    EXPECT_EQ(shownRanks(), ranksFrom(15, 25)) << "nothing lies beyond the last rank";
    EXPECT_FALSE(IsVisible("ArenaLeaderboardPopup/emptyObject")) << "the board is not empty";
    pull(false);
    EXPECT_EQ(shownRanks(), ranksFrom(5, 20)) << "a pull back up reads the ranks above";
    pull(true);
    EXPECT_EQ(shownRanks(), ranksFrom(15, 25)) << "a pull that brings ranks below shows its window";
}

// Held past the top of the window of ranks 15 to 25, the list brings the ranks above and jumps to put rank 15, the row
// it was pulled past, first in view; the finger still down moves the list on from there, not from where the drag began.
TEST_F(ArenaBoardsJourney, AListHeldPastItsTopShowsTheRankItWasPulledPastFirst) {
    EnterArena();
    Press("Arena_MainPanel/leaderboardButton");
    WaitFor("ArenaLeaderboardPopup/ArenaLeaderboardPlayerNode-rented");
    Seconds(0.8);
    UIArenaLeaderboardRankingInfoPanel& panel =
        *Find("ArenaLeaderboardPopup")->GetComponentInChildren<UIArenaLeaderboardRankingInfoPanel>();
    const auto firstRank = [&panel] {
        return panel.PlayerNodes().empty() ? 0 : panel.PlayerNodes().front()->PlayerRank();
    };
    const Rect view = RectOf("ArenaLeaderboardPopup/playerScroll");
    // The row on show that reaches highest, within a few units of the view's top edge.
    const auto rankFirstInView = [&] {
        int rank = 0;
        float closest = 0;
        for (const Ref<UIArenaLeaderboardPlayerNode>& row : panel.PlayerNodes()) {
            if (!row->GetSceneObject()->IsActiveSelf())
                continue;
            const std::array<Vector3, 4> corners = RectTransform::Of(row->GetSceneObject())->WorldCorners();
            const float distance = std::abs(corners[2].y - view.YMax());
            if (corners[0].y < view.YMax() && (rank == 0 || distance < closest)) {
                rank = row->PlayerRank();
                closest = distance;
            }
        }
        return rank;
    };
    Press("ArenaLeaderboardPopup/myRankButton");
    WaitUntil([&] { return firstRank() == 15; }, "the window around rank 25");
    Seconds(0.5);
    Scroll("ArenaLeaderboardPopup/playerScroll", 30);
    ASSERT_EQ(rankFirstInView(), 15) << "the list starts at its top";
    const std::array<Vector3, 4> first = RectTransform::Of(panel.PlayerNodes()[0]->GetSceneObject())->WorldCorners();
    const std::array<Vector3, 4> second = RectTransform::Of(panel.PlayerNodes()[1]->GetSceneObject())->WorldCorners();
    const float pitch = first[2].y - second[2].y;

    Input& input = Service<Input>();
    const Vector2 from = view.Center(), pulled = from - Vector2(0, 300);
    input.FeedMouseMove(from);
    input.FeedMouseButton(true);
    for (int i = 1; i <= 12; i++) {
        Frame();
        input.FeedMouseMove(Lerp(from, pulled, float(i) / 12));
    }
    WaitUntil([&] { return firstRank() == 5; }, "the ranks above, fetched while the list is held");
    Seconds(0.2);
    EXPECT_EQ(rankFirstInView(), 15) << "the row pulled past stands first in view";
    for (int i = 1; i <= 12; i++) {
        input.FeedMouseMove(Lerp(pulled, pulled + Vector2(0, pitch), float(i) / 12));
        Frame();
    }
    Seconds(0.5);
    EXPECT_EQ(rankFirstInView(), 16) << "a row's move of the finger moves the list a row on from there";
    input.FeedMouseButton(false);
    Seconds(1);
    EXPECT_EQ(rankFirstInView(), 16);
}

TEST_F(ArenaBoardsJourney, TheTopFiveAreTheirOwnAnswerWhateverWindowTheBoardScrollsTo) {
    EnterArena();
    LeaderboardManager& boards = *Game().GetLeaderboardManager();
    const std::string channel = Game().GetUserDataManager()->GetArenaChannelId();
    const Shared<ArenaCampaignData> campaign = Game().GetArenaManager()->GetCurrentArenaCampaign();
    ASSERT_FALSE(channel.empty());
    ASSERT_TRUE(campaign);
    const auto ranks = [this] {
        std::vector<int> shown;
        for (const auto& row : Arena()->TopRankItemModels().value_or(ArenaLeaderboardItemList{}))
            shown.push_back(row->Rank);
        return shown;
    };
    const std::vector<int> topFive{1, 2, 3, 4, 5};

    // The leaderboard popup's scroll is in flight when the top five are asked for: both are sent, and each answer
    // goes to its asker.
    const size_t listed = Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server");
    boards.ListLeaderBoard(campaign->Id, LeaderboardTypeEnum::Arena, 10, 29, channel, true);
    Arena()->RequestListTopRankArenaLeaderboard(campaign->Id);
    WaitUntil([this] { return Arena()->IsRequestingListTopRankFinished(); }, "the top five");
    Seconds(1);
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/list_range_by_server"), listed + 2);
    EXPECT_EQ(ranks(), topFive);

    // A later window of the board leaves them as they are.
    boards.ListLeaderBoard(campaign->Id, LeaderboardTypeEnum::Arena, 30, 49, channel, true);
    Seconds(1);
    EXPECT_EQ(ranks(), topFive);
}

// The best five of the ended season show their names as the players wrote them, tags and all, in the colour that
// tells the player's own row from the others.
TEST_F(ArenaBoardsJourney, TheSeasonsBestFiveShowTagsInANameAsWritten) {
    EnterArena();
    Arena()->RequestListTopRankArenaLeaderboard(Game().GetArenaManager()->GetCurrentArenaCampaign()->Id);
    WaitUntil([this] { return Arena()->IsRequestingListTopRankFinished(); }, "the top five");
    ASSERT_TRUE(Arena()->TopRankItemModels());
    std::vector<Shared<ArenaLeaderboardItemModel>> items;
    for (const Shared<ArenaLeaderboardItemModel>& item : *Arena()->TopRankItemModels())
        items.push_back(MakeShared<ArenaLeaderboardItemModel>(*item));
    ASSERT_GE(items.size(), 2u);
    const std::string name = "<color=red><size=300%>Eve<br><b>!";
    items[0]->PlayerName = name;
    items[1]->PlayerCode = Game().GetUserDataManager()->GetUserCode();

    ArenaTopRankPopupVisualizer popups;
    popups.Init();
    popups.ShowPopup(7, items);
    WaitFor("ArenaSeasonRankPopup/node1/nameText");
    Seconds(1);
    const auto label = [this](int node) {
        return Find(fmt::format("ArenaSeasonRankPopup/node{}/nameText", node))->GetComponent<Text>();
    };
    EXPECT_EQ(label(0)->PlainText(), name);
    EXPECT_EQ(label(0)->LineCount(), 1);
    EXPECT_EQ(label(0)->GetColor(), TextStyleUtilities::GetColor(ColorStyleEnum::ColorArenaNormalTopRankName));
    EXPECT_EQ(label(1)->GetColor(), TextStyleUtilities::GetColor(ColorStyleEnum::ColorArenaPlayerTopRankName));
    Pictures("arena-season-best-five-tagged");
    Press("ArenaSeasonRankPopup/closeButton");
}

} // namespace
} // namespace pellinor
