/*
 * Plays arena matches against the sandbox backend, then opens the match history over the lobby and
 * checks its rows, filters, detail popup and kept lists. A journey runs Enter first, which signs
 * in, fights the matches and creates the shared handler, and then Open, which uses that handler to
 * show the popup. From there tests press buttons or raise the visualizer's events, wait for
 * loading to end, and read results back from the handler, the popups and the server's request log.
 * Two tests work on hand-made matches from Match instead: one converts rows without a lobby, the
 * other feeds lists straight into the handler.
 */
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage_result_data.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/arena/history/arena_match_history_handler.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/ui_sprite_atlas_enum.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// The arena match history over the lobby, after the player has fought some of the sandbox's bots.
class ArenaMatchHistoryJourney : public LobbyJourney {
protected:
    /// Attacks the first of the offered opponents, and wins or forfeits.
    void Fight(bool isWin) {
        // A failed ASSERT in this helper returns from Fight alone, so the loop in Enter would
        // still go on to its next match.
        ArenaManager& arena = *Game().GetArenaManager();
        // The optional tells an answer that never came from an answer with no opponents; the
        // assertion below rejects both before front() is read.
        std::optional<std::vector<SelectedOpponentModel>> offered;
        arena.ArenaOpponentPoolManager()->GetSelectedOpponentSquadRandom(
            Bind(&listener, [&](bool, const std::vector<SelectedOpponentModel>& opponents) { offered = opponents; }));
        // The callback writes to a local captured by reference, so the answer has to arrive before
        // this method goes on to read it, let alone returns.
        AwaitBackend();
        ASSERT_TRUE(offered && !offered->empty());
        // The arena has to be the selected mode first, because the next line takes the current
        // mode handler and casts it to ArenaModeHandler.
        Game().GetGameModeManager()->SelectMode(GameModeEnum::Arena);
        const Ref<ArenaModeHandler> mode = Game().GetGameModeManager()->GameModeHandler().As<ArenaModeHandler>();
        // The opponent is handed over before the stage is set up and started, so the match is
        // fought against the first one offered.
        mode->SetSelectedEnemySquadInfo(offered->front());
        ASSERT_TRUE(mode->TrySetupSelectStageInfo(""));
        const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense);
        mode->StartSelectedStage(squad);
        AwaitBackend();
        // The two outcomes used here are a win with two characters alive and a forfeit with none;
        // a loss without a forfeit is not played.
        StageResultData result;
        result.IsForfeit = !isWin;
        result.PlayableCharacterAliveAmount = isWin ? 2 : 0;
        const Shared<GameplayReportModel> report = MakeShared<GameplayReportModel>();
        // Fixed so that the detail's time left can be foretold: 120 - 61.5 = 58.5 seconds, which
        // the first test expects as "0:58.500".
        report->ClearTime = 61.5f;
        mode->EndSelectedStage(result, squad, report, std::nullopt);
        AwaitBackend();
        Seconds(1.1); // matches of one moment sort by id; a second apart they sort by time
    }
    // Brings the player into the lobby with a known history. The wins are fought before the
    // losses, so a newest-first list starts with the losses: Enter(1, 2) gives lose, lose, win.
    // The handler does not exist until the end of this method, so Open and Rows must come after
    // it.
    void Enter(int wins, int losses) {
        SignIn();
        // One ticket for each match to be fought: Enter(1, 2) gives 3 and Enter(0, 0) gives none.
        Server().Give("StandardArenaTicket", wins + losses);
        EnterLobby("{}");
        // The arena's own data is asked for and awaited before the first Fight, which goes on to
        // request opponents from the same manager.
        Game().GetArenaManager()->Get();
        AwaitBackend();
        for (int i = 0; i < wins; ++i)
            Fight(true);
        for (int i = 0; i < losses; ++i)
            Fight(false);
        handler = MakeOwned<ArenaMatchHistoryHandler>();
        handler->Init();
    }
    // Opens the popup and returns once it can be used. Both conditions are needed: a popup may
    // already exist while its search is still running, and loading may be false before any popup
    // is there. A refused search passes too, since it also ends loading with a popup shown.
    void Open() {
        handler->OpenPopup();
        WaitUntil([this] { return handler->HistoryVisualizer()->CurrentPopup() && !handler->IsLoading(); },
                  "the history");
        WaitFor("ArenaHistoryPopup/closeButton");
        Seconds(0.8);
    }
    // The handler is null if the test stopped before Enter created it. It is disposed and released
    // before the base class tears down the lobby that it was working over.
    void TearDown() override {
        if (handler)
            handler->Dispose();
        handler = nullptr;
        LobbyJourney::TearDown();
    }
    // Takes two pictures, one at the current size and one at 1440 by 1080, under the same name
    // with "-4x3" added. Without the environment variable it returns at once, so no check may
    // depend on it; any value, even an empty one, switches it on.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        // The old size is put back so that the steps after a picture run on the same layout
        // whether or not pictures are taken.
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    // Returns the rows that are bound to a match, in the order the scroll list holds them. Missing
    // items and those with a negative index are skipped, so the size can be compared with the
    // number of matches. The popup must be open, as it is dereferenced unchecked.
    std::vector<Ref<UIArenaMatchHistoryNode>> Rows() const {
        std::vector<Ref<UIArenaMatchHistoryNode>> rows;
        for (const auto& row : handler->HistoryVisualizer()->CurrentPopup()->NodeScrollRect()->GetItems())
            if (row && row->NodeIndex() >= 0)
                rows.push_back(row);
        return rows;
    }

    // Null until the end of Enter, and null again after TearDown.
    Owned<ArenaMatchHistoryHandler> handler;
};

TEST_F(ArenaMatchHistoryJourney, TheHistoryListsTheMatchesNewestFirstAndADetailShowsTheOpponentsRankOnce) {
    Enter(1, 2);
    Open();
    // A null pointer means that no list is kept for the type, which differs from a kept list with
    // nothing in it, so it is checked before the size.
    const ArenaMatchHistoryHandler::Histories* all = handler->TryGetHistories(ArenaHistoryTypeEnum::All);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(Server().LastRequest("/api/arena/search_match_history").size() > 0, true);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The two forfeits come last, so they are first; the win, which climbed, is last.
    EXPECT_EQ(rows[0]->ShownBackground(), "attack-lose");
    EXPECT_EQ(rows[2]->ShownBackground(), "attack-win");
    // The climb's new rank wears its style's outline; an unchanged rank wears none.
    EXPECT_GT(rows[2]->RankAfterText().OutlineWidth(), 0);
    EXPECT_EQ(rows[0]->RankAfterText().OutlineWidth(), 0);
    // The mapper is what turns a row back into a match: index 0 has to lead to the newest
    // history's id.
    EXPECT_EQ(handler->HistoryVisualizer()->NodeIndexToHistoryIdMapper().at(0), (*all)[0]->Id);
    Pictures("arena-match-history");

    // The detail holds the role and element icons' atlases while it is open, beside the list's.
    const std::string elementAtlas(UISpriteAtlasEnum(UISpriteAtlasEnum::ElementAtlas)->AtlasName);
    const std::string roleAtlas(UISpriteAtlasEnum(UISpriteAtlasEnum::RoleIconAtlas)->AtlasName);
    // The counts are taken with the list open and the detail still closed, so the checks below
    // compare against what was already held, not against a fixed number.
    const int elementHeld = UISimpleAtlasSpriteHelper::GetReferenceCount(elementAtlas);
    const int roleHeld = UISimpleAtlasSpriteHelper::GetReferenceCount(roleAtlas);
    Press("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/moreInfoButton");
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
    Seconds(0.8);
    EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(elementAtlas), elementHeld + 1);
    EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(roleAtlas), roleHeld + 1);
    EXPECT_TRUE(UISimpleAtlasSpriteHelper::IsPreloadedDone(elementAtlas));
    // One request and one stored rank here are the baseline for the second opening at the end,
    // which must add no request.
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/get_opponent_rank_by_server"), 1u);
    EXPECT_EQ(handler->OpponentRanks().size(), 1u);
    const UIArenaMatchHistoryDetailPopup& detail = *handler->DetailVisualizer()->CurrentPopup();
    EXPECT_TRUE(detail.SelfProfileNode()->IsResultShown());
    EXPECT_FALSE(detail.SelfProfileNode()->IsTimeLeftShown());
    EXPECT_TRUE(detail.OpponentProfileNode()->IsTimeLeftShown());
    EXPECT_EQ(TextOf("HistoryEnemyInfoPopup/opponentProfileNode/timeLeftText"), "0:58.500")
        << "the stage allows 120 seconds and the match took 61.5";
    Pictures("arena-match-history-detail");
    // One popup shows attacks and defences alike: its marks name neither side.
    for (const char* icon : {"badgeIcon", "headerIcon"})
        EXPECT_EQ(Find<Text>(fmt::format("HistoryEnemyInfoPopup/{}", icon))->Glyph(), "history") << icon;

    Press("HistoryEnemyInfoPopup/confirmButton");
    // The popup has to be gone before the count is read again, as the atlas is released together
    // with it.
    WaitUntil([this] { return !handler->DetailVisualizer()->HasPopup(); }, "the detail to close");
    EXPECT_EQ(UISimpleAtlasSpriteHelper::GetReferenceCount(elementAtlas), elementHeld) << "released with the detail";
    // The same path is pressed as before, so it reaches the same opponent; the unchanged request
    // count below rests on that.
    Press("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/moreInfoButton");
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
    EXPECT_EQ(Server().RequestCount("/api/ArenaLeaderboard/get_opponent_rank_by_server"), 1u)
        << "the same opponent's rank is fetched once";
}

// Follows the request count through the filters: opening searches once, the attack filter makes it
// two, and going back to the full list leaves it at two.
TEST_F(ArenaMatchHistoryJourney, TheAttackFilterSearchesOnceAndClosingForgetsTheLists) {
    Enter(0, 2);
    Open();
    Press("ArenaHistoryPopup/typeAttackButton");
    WaitUntil([this] { return handler->HistoryType() == ArenaHistoryTypeEnum::Attack && !handler->IsLoading(); },
              "the attacks");
    EXPECT_EQ(Server().RequestCount("/api/arena/search_match_history"), 2u);
    // Both lists are now kept side by side. The attack search brought the same two matches the
    // full list has, so it gave no reason to drop that list.
    ASSERT_NE(handler->TryGetHistories(ArenaHistoryTypeEnum::Attack), nullptr);
    EXPECT_NE(handler->TryGetHistories(ArenaHistoryTypeEnum::All), nullptr)
        << "no attack is newer than those the full list holds";
    Press("ArenaHistoryPopup/typeAllButton");
    WaitUntil([this] { return handler->HistoryType() == ArenaHistoryTypeEnum::All && !handler->IsLoading(); }, "all");
    EXPECT_EQ(Server().RequestCount("/api/arena/search_match_history"), 2u) << "the full list is kept";
    Press("ArenaHistoryPopup/typeDefendButton");
    // The wait is on the list itself: a search that found nothing still leaves a kept, empty list,
    // while null would mean that the defences have not been loaded.
    WaitUntil([this] { return !handler->IsLoading() && handler->TryGetHistories(ArenaHistoryTypeEnum::Defend); },
              "the defences");
    EXPECT_TRUE(handler->HistoryVisualizer()->CurrentPopup()->IsEmptyShown()) << "nobody has attacked the player";
    Pictures("arena-match-history-empty");

    Press("ArenaHistoryPopup/closeButton");
    WaitUntil([this] { return !handler->HistoryVisualizer()->HasPopup(); }, "the history to close");
    // Null here means the list was forgotten on closing, unlike the empty defence list above,
    // which was kept while the popup was open.
    EXPECT_EQ(handler->TryGetHistories(ArenaHistoryTypeEnum::All), nullptr);
    EXPECT_FALSE(handler->HistoryVisualizer()->HasAtlasPreload(ArenaHistoryTypeEnum::All));
}

TEST_F(ArenaMatchHistoryJourney, ARefusedSearchShowsAnEmptyListAndAnUnsentRankRequestShowsNoRank) {
    Enter(0, 2);
    // The backend refuses: the error shows, and the popup opens on an empty list.
    Server().InjectFault({.path = "/api/arena/search_match_history", .kind = sandbox::FaultKind::Refuse});
    // The expected errors are named before Open, because they are logged while it waits.
    ExpectError("Search arena match history has failed");
    ExpectError("A test asked for this refusal");
    ExpectError("SearchMatchHistoryRoutine: Fail to search match history");
    Open();
    EXPECT_TRUE(handler->HistoryVisualizer()->CurrentPopup()->IsEmptyShown());
    EXPECT_FALSE(handler->IsLoading());
    EXPECT_THAT(ShownErrors(), testing::Contains("5290007"));
    Press("ArenaHistoryPopup/closeButton");
    WaitUntil([this] { return !handler->HistoryVisualizer()->HasPopup(); }, "the history to close");

    // A second opening while the first search is still on its way is refused by the manager: it too ends.
    Server().InjectFault({.path = "/api/arena/search_match_history",
                          .kind = sandbox::FaultKind::Delay,
                          .delay = std::chrono::seconds(3)});
    handler->OpenPopup();
    // Two frames let the first opening get its search under way, and the three-second delay keeps
    // that search unanswered when the second opening comes.
    Frames(2);
    handler->OpenPopup();
    WaitUntil([this] { return handler->HistoryVisualizer()->CurrentPopup() && !handler->IsLoading(); }, "the history");
    WaitFor("ArenaHistoryPopup/closeButton");
    EXPECT_TRUE(handler->HistoryVisualizer()->CurrentPopup()->IsEmptyShown());
    Press("ArenaHistoryPopup/closeButton");
    WaitUntil([this] { return !handler->HistoryVisualizer()->HasPopup(); }, "the history to close");
    // The delayed search may still be unanswered after the popup has closed. Waiting for it here
    // keeps it from overlapping the search of the next Open, which has to succeed and list both
    // matches.
    AwaitBackend();

    // Two details asked for at once: the second's rank request is not sent, and it opens with no rank.
    Open();
    const auto& all = *handler->TryGetHistories(ArenaHistoryTypeEnum::All);
    ASSERT_EQ(all.size(), 2u);
    ExpectError("GetOpponentRankRoutine: Fail to get opponent rank");
    ExpectError("There is an ongoing request");
    ExpectError("existing load Id will be unloaded");
    // The events are raised directly, with no frame or wait between them, so the second rank
    // request comes while the first is outstanding. Pressing the buttons would need steps in
    // between.
    handler->HistoryVisualizer()->EventNodeMoreInfoButtonClicked(all[0]->Id);
    handler->HistoryVisualizer()->EventNodeMoreInfoButtonClicked(all[1]->Id);
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
    Seconds(0.5);
    EXPECT_FALSE(handler->IsLoading());
    // A dash is the text for a missing rank, so the failed request shows as no rank and does not
    // keep the popup from opening.
    EXPECT_EQ(TextOf("HistoryEnemyInfoPopup/currentSeasonRankText"), "-");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Builds a match without a backend. The time counts from a fixed midnight, so a larger number is a
// newer match, and the side whose code is the player's decides whether it is an attack or a
// defence. Match("x1", "bot", me, 90) is thus a defence at 00:01:30.
Shared<ArenaMatchHistoryModel> Match(std::string id, std::string offense, std::string defense, int secondsIntoDay,
                                     StageResultEnum result = StageResultEnum::WIN, int before = 0, int after = 0) {
    const Shared<ArenaMatchHistoryModel> match = MakeShared<ArenaMatchHistoryModel>();
    match->Id = std::move(id);
    match->OffenseCode = std::move(offense);
    match->DefenseCode = std::move(defense);
    match->CreatedAt = DateTime(2026, 1, 3) + TimeSpan::FromSeconds(secondsIntoDay);
    match->OffenseGameplayResult = result;
    match->OffenseProfile = MakeShared<ArenaMatchProfileHistoryModel>();
    match->DefenseProfile = MakeShared<ArenaMatchProfileHistoryModel>();
    // Both sides get the same ranks, so a row's expected ranks do not depend on which side the
    // player was on.
    for (ArenaMatchProfileHistoryModel* side : {match->OffenseProfile.Get(), match->DefenseProfile.Get()}) {
        side->RankBefore = before;
        side->RankAfter = after;
    }
    return match;
}

TEST(ArenaMatchHistoryRows, RanksAndBackgroundsFollowThePlayersSide) {
    using V = ArenaMatchHistoryVisualizer;
    using S = RankTextStyleEnum;
    // A smaller rank is better: 5 to 3 is a climb and 3 to 5 a fall. Rank 0 means no rank and
    // shows a dash, so 0 to 40 is a climb although the number grows. Equal ranks take the default
    // style on both texts. The result is stored from the attacker's view, so LOSE is a win for the
    // defender, while Forfeit in a defence and Error in an attack both show as not won.
    const struct {
        Shared<ArenaMatchHistoryModel> match;
        std::string before, after;
        S beforeStyle, afterStyle;
        bool isAttack, isWin;
    } cases[] = {
        {Match("a", "me", "bot", 0, StageResultEnum::WIN, 5, 3), "5", "3", S::Before, S::AfterUp, true, true},
        {Match("b", "me", "bot", 0, StageResultEnum::LOSE, 3, 5), "3", "5", S::Before, S::AfterDown, true, false},
        {Match("c", "me", "bot", 0, StageResultEnum::WIN, 0, 40), "-", "40", S::Before, S::AfterUp, true, true},
        {Match("d", "me", "bot", 0, StageResultEnum::LOSE, 7, 7), "7", "7", S::Default, S::Default, true, false},
        // A defence the player held is the attacker's loss.
        {Match("e", "bot", "me", 0, StageResultEnum::LOSE, 7, 7), "7", "7", S::Default, S::Default, false, true},
        {Match("f", "bot", "me", 0, StageResultEnum::Forfeit, 7, 7), "7", "7", S::Default, S::Default, false, false},
        {Match("g", "me", "bot", 0, StageResultEnum::Error, 7, 7), "7", "7", S::Default, S::Default, true, false},
    };
    for (const auto& c : cases) {
        const UIArenaMatchHistoryNodeResultModel result =
            V::ConvertToUIArenaMatchHistoryNodeResultModel("me", *c.match);
        EXPECT_EQ(result.RankBeforeString, c.before) << c.match->Id;
        EXPECT_EQ(result.RankAfterString, c.after) << c.match->Id;
        EXPECT_EQ(result.RankBeforeTextStyle, c.beforeStyle) << c.match->Id;
        EXPECT_EQ(result.RankAfterTextStyle, c.afterStyle) << c.match->Id;
        EXPECT_EQ(result.IsActiveBackgroundAttackType, c.isAttack) << c.match->Id;
        EXPECT_EQ(result.IsActiveBackgroundWin, c.isWin) << c.match->Id;
    }
}

// Lists are put in by hand and compared by their newest match of the type they share. Equal times
// leave the other list alone; a strictly newer match drops it.
TEST_F(ArenaMatchHistoryJourney, AKeptListIsDroppedOnlyWhenANewerListOfAnotherTypeShowsItStale) {
    Enter(0, 0);
    Open();
    const std::string me = Game().GetUserDataManager()->GetUserCode();
    // Tells whether a list is still held for the type, be it empty or not.
    const auto kept = [this](ArenaHistoryTypeEnum type) { return handler->TryGetHistories(type) != nullptr; };

    handler->UpdateHistories(ArenaHistoryTypeEnum::Attack, {Match("a1", me, "bot", 50)});
    // The defence at 90 is newer than the kept attack at 50 but does not count against it; the
    // newest attack here is at 40, so the attacks stay.
    handler->UpdateHistories(ArenaHistoryTypeEnum::All, {Match("x1", "bot", me, 90), Match("a0", me, "bot", 40)});
    EXPECT_TRUE(kept(ArenaHistoryTypeEnum::Attack)) << "the full list's newest attack is older than the kept attacks";
    // Now the full list holds an attack at 60, later than the kept one at 50, so the attack list
    // must have missed it.
    handler->UpdateHistories(ArenaHistoryTypeEnum::All, {Match("a2", me, "bot", 60)});
    EXPECT_FALSE(kept(ArenaHistoryTypeEnum::Attack)) << "a newer attack makes the kept attacks stale";

    handler->UpdateHistories(ArenaHistoryTypeEnum::Attack, {Match("a2", me, "bot", 60)});
    EXPECT_TRUE(kept(ArenaHistoryTypeEnum::All)) << "the same attack is no news";
    // The attack at 70 is later than the full list's newest attack at 60, so the full list goes.
    handler->UpdateHistories(ArenaHistoryTypeEnum::Attack, {Match("a3", me, "bot", 70)});
    EXPECT_FALSE(kept(ArenaHistoryTypeEnum::All));

    // Without a defence in the full list, its oldest match stands in.
    handler->UpdateHistories(ArenaHistoryTypeEnum::All, {Match("a3", me, "bot", 70), Match("a2", me, "bot", 60)});
    // The full list reaches back to 60. A defence at 55 lies before that and may rightly be absent
    // from it, but the one at 65 below falls inside its span and should have been listed, so the
    // full list is stale.
    handler->UpdateHistories(ArenaHistoryTypeEnum::Defend, {Match("d1", "bot", me, 55)});
    EXPECT_TRUE(kept(ArenaHistoryTypeEnum::All));
    handler->UpdateHistories(ArenaHistoryTypeEnum::Defend, {Match("d2", "bot", me, 65)});
    EXPECT_FALSE(kept(ArenaHistoryTypeEnum::All));

    // Matches of one moment sort by id, newest first otherwise.
    handler->UpdateHistories(ArenaHistoryTypeEnum::All,
                             {Match("b", me, "bot", 10), Match("a", me, "bot", 10), Match("c", me, "bot", 20)});
    // The matches went in as b, a, c. The one at 20 comes first, and the two at 10 follow in the
    // order of their ids, giving c, a, b.
    const auto& all = *handler->TryGetHistories(ArenaHistoryTypeEnum::All);
    EXPECT_EQ(all[0]->Id, "c");
    EXPECT_EQ(all[1]->Id, "a");
    EXPECT_EQ(all[2]->Id, "b");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(ArenaMatchHistoryJourney, TheHistoryReadsInThai) {
    Enter(1, 1);
    // The language is switched after the fights and before the popup opens, so the popup is first
    // shown with Thai texts. The switch does not finish at once, hence the wait.
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Open();
    EXPECT_EQ(TextOf("ArenaHistoryPopup/typeAllButton/typeAllButtonOn"), "ทั้งหมด");
    Pictures("arena-match-history-thai");
    Press("ArenaHistoryPopup/ArenaMatchHistoryNode-rented/moreInfoButton");
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
    Seconds(0.8);
    Pictures("arena-match-history-detail-thai");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

// Nine matches are more than the list has rows for, so a row's place among the items no longer
// tells its match; the node index does.
TEST_F(ArenaMatchHistoryJourney, ALongHistoryRecyclesAPageOfRowsAndEachRowStillNamesItsMatch) {
    Enter(0, 9);
    Open();
    const auto& all = *handler->TryGetHistories(ArenaHistoryTypeEnum::All);
    ASSERT_EQ(all.size(), 9u);
    const auto& list = *handler->HistoryVisualizer()->CurrentPopup()->NodeScrollRect();
    EXPECT_LT(list.GetItems().size(), all.size()) << "rows are rebound, not made for every match";
    std::vector<std::string> asked;
    // This listener is added beside those already on the event, so the id is recorded and the
    // detail still opens, as the last wait shows.
    handler->HistoryVisualizer()->EventNodeMoreInfoButtonClicked.Add(
        &listener, [&](const std::string& id) { asked.push_back(id); });
    for (int notch = 0; notch < 12; ++notch)
        Scroll("ArenaHistoryPopup/nodeScrollRect", -1);
    Seconds(1);
    // Read after scrolling, since rows are bound to other matches as the list moves. Index 8 is
    // the last of nine, which also proves that the scrolling reached the end.
    const Ref<UIArenaMatchHistoryNode> last = list.GetItems().back();
    ASSERT_EQ(last->NodeIndex(), 8) << "the last match is bound at the foot of the list";
    // The popup's event carries a row index and the visualizer's event of the same name carries a
    // history id. Raising the first and recording the second checks the step between them: index 8
    // must become the id of all[8].
    handler->HistoryVisualizer()->CurrentPopup()->EventNodeMoreInfoButtonClicked(last->NodeIndex());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], all[8]->Id);
    WaitFor("HistoryEnemyInfoPopup/confirmButton");
}

} // namespace
} // namespace pellinor
