/*
 * Runs journeys from the lobby into the blitz leaderboard, and from a row of it into the popup
 * with that player's squads. OpenBoard fetches a page of rows from the backend, builds the two
 * visualizers and wires them: a press on a row's button keeps the row's model in asked and
 * requests the run, and the record callback shows the squads from both. The tests call OpenBoard
 * before they touch Popup, leaderboard or squads; the one on the time text needs just the lobby.
 * Whatever a test wants in score must be there before OpenBoard, while alterRooms is looked up
 * whenever a record arrives.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_squad_info_visualizer.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_visualizer.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/leaderboard_manager.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The blitz leaderboard over the lobby, filled as the blitz menu fills it, with the sandbox's bots on the board.
class BlitzLeaderboardJourney : public LobbyJourney {
protected:
    // Ends with the board open and both visualizers wired. isRankingFirst chooses the tab that
    // shows first: true opens the ranking, false the rewards. The function returns void because
    // ASSERT_FALSE needs that.
    void OpenBoard(bool isRankingFirst, std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        LeaderboardManager& boards = *Game().GetLeaderboardManager();
        // Added before the request goes out, so that the answer finds its listener. A failed
        // answer leaves rows empty, which the assertion below then reports.
        boards.EventListDefaultBossRaidLeaderboardCallback.Add(
            &listener, [this](bool isSuccess, const BossRaidLeaderboardItemList& page) {
                if (isSuccess)
                    rows = page;
            });
        // The request is keyed by the running campaign, so the lobby must have loaded one by now.
        boards.ListDefaultLeaderBoard(Game().GetBlitzManager()->GetCurrentBlitzCampaign()->Id,
                                      LeaderboardTypeEnum::Blitz);
        // rows is filled from the callback, so it can be read only after the backend has answered.
        AwaitBackend();
        ASSERT_FALSE(rows.empty());
        leaderboard = MakeOwned<BlitzLeaderboardVisualizer>();
        leaderboard->Init();
        squads = MakeOwned<BlitzLeaderboardSquadInfoVisualizer>();
        squads->Init();
        // What the blitz menu does with a row's squad button: ask for the run, then show it.
        leaderboard->EventShowPlayerInfoButtonClicked.Add(
            &listener, [this](const std::string&, const UIBlitzLeaderboardPlayerScoreNodeInfoModel& info) {
                // The record callback brings just a success flag and the record, so the name,
                // title and score for the popup are kept here from the row that was pressed.
                asked = info;
                Game().GetBlitzManager()->GetPlayerLeaderboardRecord(info.PlayerCode);
            });
        // Within one answer the rooms are altered first and the popup is shown second, both on the
        // same record, so the popup sees the altered rooms. An empty alterRooms leaves the record
        // as the backend sent it.
        Game().GetBlitzManager()->EventBlitzGetLeaderboardRecordCallback.Add(
            &listener, [this](bool isSuccess, Shared<BlitzLeaderboardRecordModel> record) {
                if (isSuccess && asked && alterRooms)
                    for (const auto& [id, room] : record->LatestRecord)
                        alterRooms(*room);
                if (isSuccess && asked)
                    squads->ShowPopup(asked->PlayerNameText, asked->PlayerTitleText, asked->PlayerTotalScoreText,
                                      record);
            });
        // score is read at this moment; setting it later has no effect on the board that is open.
        leaderboard->ShowPopup("", isRankingFirst, 0, score, rows);
        WaitFor("BlitzLeaderboardPopup/closeButton");
        Seconds(0.8);
    }
    // Disposes and releases the visualizers before the base TearDown, so they never outlive the
    // lobby they were opened over. The casts give both a common type for one loop, and the null
    // check serves a test that never opened the board.
    void TearDown() override {
        for (PopupVisualizerCore* visualizer :
             {(PopupVisualizerCore*)leaderboard.Get(), (PopupVisualizerCore*)squads.Get()})
            if (visualizer)
                visualizer->Dispose();
        leaderboard = nullptr;
        squads = nullptr;
        LobbyJourney::TearDown();
    }
    // Without PELLINOR_PICTURES this returns at once, so ordinary runs spend no time here and
    // never change the screen size. Otherwise it takes one picture at the current size and one at
    // 1440 by 1080, which is 4:3.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // Read before SetSize, because the old size is needed to put the screen back for the steps
        // that follow.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    // Dereferences the open popup, so it may be called only while the board is shown.
    UIBlitzLeaderboardPopup& Popup() const { return *leaderboard->CurrentPopup(); }

    // The page as the backend sent it. Tests compare the shown texts with it and pass it to
    // ShowPopup again to reopen the board without another request.
    BossRaidLeaderboardItemList rows;
    // Empty until a row's squad button is pressed, which also keeps a record that arrives earlier
    // from opening the popup.
    std::optional<UIBlitzLeaderboardPlayerScoreNodeInfoModel> asked;
    /// Changes each room of a run before the popup shows it.
    std::function<void(BlitzRecordModel&)> alterRooms;
    Owned<BlitzLeaderboardVisualizer> leaderboard;
    Owned<BlitzLeaderboardSquadInfoVisualizer> squads;
    int score = 0;
};

// Follows one player from the first row to the squads popup, then empties and closes both popups.
// The path pressed below leads to the first row, as the comparisons with rows[0] confirm.
TEST_F(BlitzLeaderboardJourney, TheRankingListsTheBoardAndARowOpensThatPlayersTwoSquads) {
    OpenBoard(true);
    const auto& nodes = Popup().RankingInfoPanel()->PlayerScoreNodes();
    ASSERT_EQ(nodes.size(), rows.size());
    EXPECT_EQ(nodes[0]->PlayerRank(), 1);
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/playerInfoGroup/playerRankText"), "-") << "the player has no rank yet";
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/playerInfoGroup/playerTotalScoreText"), "-");
    EXPECT_FALSE(Popup().RankingInfoPanel()->BadgeButtons().empty()) << "one badge for each tier of the season";
    Pictures("blitz-leaderboard-ranking");

    Press("BlitzLeaderboardPopup/BlitzLeaderboardPlayerScoreNode-rented/playerSquadInfoButton");
    WaitFor("BlitzPlayerInfoPopup/doneButton");
    Seconds(0.8);
    // Stops the test if the press never reached the handler, since the next line dereferences
    // asked.
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->PlayerCode, rows[0]->PlayerCode);
    EXPECT_EQ(TextOf("BlitzPlayerInfoPopup/playerNameText"), rows[0]->PlayerName);
    EXPECT_EQ(TextOf("BlitzPlayerInfoPopup/firstSquadInfoName"), "Squad 1");
    // Equal damage in both rooms marks the second squad's pair.
    const UIBlitzLeaderboardPlayerInfoPopup& info = *squads->CurrentPopup();
    // A tie therefore goes to the later room, and the first squad shows no mark for the same pair.
    EXPECT_FALSE(info.FirstSquadInfo()->IsMVPShown(0));
    EXPECT_TRUE(info.SecondSquadInfo()->IsMVPShown(0));
    Pictures("blitz-player-info");

    // Emptied, both popups keep nothing of the player they showed.
    squads->DepopulateBlitzLeaderboardPopup();
    // Emptying clears the texts but leaves the popups open, so they can still be read here and
    // closed by their own buttons below.
    EXPECT_EQ(TextOf("BlitzPlayerInfoPopup/playerNameText"), "");
    EXPECT_EQ(TextOf("BlitzPlayerInfoPopup/playerTotalScoreText"), "");
    leaderboard->DepopulateBlitzLeaderboardPopup();
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/playerInfoGroup/playerRankText"), "");
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/playerInfoGroup/playerTotalScoreText"), "");

    // The popup opened last is closed first. Closing is not immediate, so HasPopup must turn false
    // before the board beneath is pressed.
    Press("BlitzPlayerInfoPopup/doneButton");
    WaitUntil([this] { return !squads->HasPopup(); }, "the squads to close");
    Press("BlitzLeaderboardPopup/closeButton");
    WaitUntil([this] { return !leaderboard->HasPopup(); }, "the leaderboard to close");
}

TEST_F(BlitzLeaderboardJourney, ABorrowedPactMemberIsMarkedAboveItsCardAndCoversNothingOfIt) {
    OpenBoard(true);
    // The first and then the second of the first pair, which in one squad is also the most valuable.
    for (const auto& [member, marked, unmarked] : {std::tuple(0, "P1A", "P1B"), {1, "P1B", "P1A"}}) {
        std::string pactMember;
        // Runs for each room of the record, so both squads have borrowed the character at the same
        // position. The id is kept to show that the change took place.
        alterRooms = [&pactMember, member](BlitzRecordModel& room) {
            pactMember = room.Characters.at(member)->Id;
            room.RentedCharacterId = pactMember;
        };
        Press("BlitzLeaderboardPopup/BlitzLeaderboardPlayerScoreNode-rented/playerSquadInfoButton");
        WaitFor("BlitzPlayerInfoPopup/doneButton");
        Seconds(0.8);
        // An empty id would mean that no room was altered, and the checks below would then judge
        // an untouched record.
        ASSERT_FALSE(pactMember.empty());
        // The mark keeps clear of the card and of the pair's MVP label in English and in the longer Thai word alike.
        for (const char* language : {"EN", "TH"}) {
            // The language changes while the popup is open, so its layout must follow. The loop
            // ends in Thai, so the second pass opens its popup in Thai and switches to English
            // first.
            LocalizationHelper::SetLanguage(language);
            WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the texts");
            Seconds(0.3);
            for (const char* squad : {"firstSquadInfo", "secondSquadInfo"}) {
                SCOPED_TRACE(fmt::format("{} {} {}", language, squad, marked));
                // Gives for example BlitzPlayerInfoPopup/firstSquadInfoP1A, to which the part
                // names such as Pact, PactBand and Bg are added.
                const std::string slot = fmt::format("BlitzPlayerInfoPopup/{}{}", squad, marked);
                ASSERT_TRUE(IsVisible(slot + "Pact")) << "no mark on the pact member";
                EXPECT_FALSE(IsVisible(fmt::format("BlitzPlayerInfoPopup/{}{}Pact", squad, unmarked)))
                    << "only the borrowed one";
                const Rect pact = RectOf(slot + "PactBand");
                for (const char* part : {"Bg", "Icon", "Element", "Role"})
                    EXPECT_FALSE(pact.Overlaps(RectOf(slot + part))) << "the pact mark covers the " << part;
                const Rect card = RectOf(slot + "Bg");
                // y grows upwards. For a card 100 high whose top is at 300, the band's lower edge
                // must lie between 300 and 325, and its sides within those of the card.
                EXPECT_TRUE(pact.x >= card.x && pact.XMax() <= card.XMax() && pact.y >= card.YMax() &&
                            pact.y <= card.YMax() + card.height / 4)
                    << "the pact mark is not just above its card";
                const std::string mvp = fmt::format("BlitzPlayerInfoPopup/{}P1Mvp", squad);
                // Just one of the two squads carries the MVP label, so the overlap is checked only
                // where the label is visible.
                if (IsVisible(mvp))
                    EXPECT_FALSE(pact.Overlaps(RectOf(mvp))) << "the marks overlap";
            }
            if (member == 0)
                Pictures(fmt::format("blitz-player-info-pact-{}", language));
        }
        // Closed in each pass, so that the next one can press the row again and get a popup built
        // from its own altered record.
        Press("BlitzPlayerInfoPopup/doneButton");
        WaitUntil([this] { return !squads->HasPopup(); }, "the squads to close");
    }
}

// A run that cannot be shown, as a record without rooms, opens nothing and leaves the way open for the next row.
TEST_F(BlitzLeaderboardJourney, ARecordThatCannotBeShownHoldsNoPopupBack) {
    OpenBoard(true);
    ExpectError("missing room record");
    ExpectError("populating model is null");
    // Called directly, without a request, with a record that holds no rooms. Both errors named
    // above belong to this one call.
    squads->ShowPopup("Nobody", "", "1", MakeShared<BlitzLeaderboardRecordModel>());
    // Gives a popup that opens late the time to appear; checked at once, its absence would prove
    // little.
    Seconds(0.5);
    EXPECT_FALSE(squads->HasPopup());
    EXPECT_FALSE(IsVisible("BlitzPlayerInfoPopup"));

    Press("BlitzLeaderboardPopup/BlitzLeaderboardPlayerScoreNode-rented/playerSquadInfoButton");
    WaitFor("BlitzPlayerInfoPopup/doneButton");
    EXPECT_EQ(TextOf("BlitzPlayerInfoPopup/playerNameText"), rows[0]->PlayerName);

    // Likewise the leaderboard itself, asked while the player's data names no season.
    Press("BlitzPlayerInfoPopup/doneButton");
    WaitUntil([this] { return !squads->HasPopup(); }, "the squads to close");
    Press("BlitzLeaderboardPopup/closeButton");
    WaitUntil([this] { return !leaderboard->HasPopup(); }, "the leaderboard to close");
    // A reference to the live player data, so the exchange below takes the campaign id away from
    // the game itself. The rows are already loaded, and so only ShowPopup meets the gap.
    BlitzModel& blitz = *SharedContext::Get<UserDataManager>()->UserData().GetPlayerBlitz().Blitz();
    const std::string campaign = std::exchange(blitz.ActiveCampaignId, "");
    ExpectError("doesn't contain active blitz campaign");
    leaderboard->ShowPopup("", true, 0, score, rows);
    Seconds(0.5);
    EXPECT_FALSE(leaderboard->HasPopup());
    // Put back before the second attempt, which must then open normally although the first one
    // failed.
    blitz.ActiveCampaignId = campaign;
    leaderboard->ShowPopup("", true, 0, score, rows);
    WaitFor("BlitzLeaderboardPopup/closeButton");
}

TEST_F(BlitzLeaderboardJourney, TheRewardsListTiersAndScoreRewardsFromTheHighestDown) {
    score = 21000;
    OpenBoard(false);
    EXPECT_TRUE(Popup().RewardInfoPanel()->IsActiveSelf());
    const auto& tiers = Popup().RewardInfoPanel()->RankingRewardNodes();
    ASSERT_FALSE(tiers.empty());
    for (const auto& tier : tiers)
        EXPECT_FALSE(tier->IsSelected()) << "an unranked player's tier is none";
    Pictures("blitz-leaderboard-tier-rewards");

    Press("BlitzLeaderboardPopup/totalScoreRewardsTabButton");
    Seconds(0.4);
    const auto& rewards = Popup().RewardInfoPanel()->TotalScoreRewardNodes();
    // The last two rewards must be claimable and the first must not, which takes at least three
    // different nodes.
    ASSERT_GE(rewards.size(), 3u);
    std::vector<bool> claimable;
    for (const auto& reward : rewards)
        claimable.push_back(reward->ClaimButton()->IsInteractable());
    // From the highest requirement down; a season score of 21000 reaches 20k and 5k.
    EXPECT_EQ(std::vector<bool>(claimable.end() - 2, claimable.end()), (std::vector<bool>{true, true}));
    // The first node has the highest requirement, which 21000 does not reach.
    EXPECT_FALSE(claimable.front());
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("BlitzLeaderboardPopup/claimAllButton")->IsInteractable());
    Pictures("blitz-leaderboard-score-rewards");
}

// The board is closed and opened again after the switch, so its texts are filled in while Thai is
// the active language.
TEST_F(BlitzLeaderboardJourney, TheBoardReadsInThai) {
    OpenBoard(true);
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    leaderboard->HideBlitzLeaderboardPopup();
    WaitUntil([this] { return !leaderboard->HasPopup(); }, "the leaderboard to close");
    leaderboard->ShowPopup("", true, 0, score, rows);
    WaitFor("BlitzLeaderboardPopup/closeButton");
    Seconds(0.8);
    EXPECT_EQ(TextOf("BlitzLeaderboardPopup/rankingTabButton/tabNameText"), "อันดับ");
    Pictures("blitz-leaderboard-thai");
}

TEST_F(BlitzLeaderboardJourney, ARunsTimeLeftShowsItsMinutesWithinTheHourSecondsAndMilliseconds) {
    EnterLobby();
    const struct {
        float seconds;
        // 83.25 is one minute and 23.25 seconds. 3605 is an hour and five seconds, and the hour is
        // dropped. 59.9996 seconds round to 60000 milliseconds, so rounding must come before the
        // split into minutes, or the text would read 0:60.000.
        const char* text;
    } cases[] = {{83.25f, "1:23.250"}, {3605, "0:05.000"}, {0.0004f, "0:00.000"}, {59.9996f, "1:00.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(BlitzLeaderboardSquadInfoUIModelConverter::GetTimeLeftString(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace pellinor
