/*
 * Shows the result page over a battle and checks what a player would see and tap, from defeat and
 * victory to the short summaries and the battle reports. The usual way is to enter a battle,
 * initialise a visualizer for a mode, load its page and wait for the callback, set the models,
 * show the result or the report, and step time until a panel, popup or animator step appears.
 * Listeners count events, so that one raised twice, early or not at all is noticed. Each
 * visualizer is disposed before its battle screen goes.
 */
#include "battle_screen.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/backend/models/blitz_models.h"
#include "game/combat/results/result_visualizer.h"
#include "game/combat/results/widgets/ui_level_up_popup.h"
#include "game/combat/results/widgets/ui_retry_panel.h"
#include "game/combat/results/widgets/ui_stage_summary_panel.h"
#include "game/combat/results/widgets/ui_three_step_summary_panel.h"
#include "game/data/player/user_data_manager.h"

#include <fmt/format.h>

namespace pellinor {

// A second load while the first is under way waits for it: both callers hear of the page, which is initialised and
// listened to once, so one tap is one event.
TEST_F(BattleScreen, TheResultPageLoadsOnceForTwoCallersAndADefeatOffersRetry) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    ResultVisualizer results;
    results.Init(nullptr);
    int loaded = 0;
    int failed = 0;
    const auto onLoaded = Bind(&listener, [&] { ++loaded; });
    const auto onFailed = Bind(&listener, [&] { ++failed; });
    results.LoadUIResultPanel(onLoaded, onFailed);
    results.LoadUIResultPanel(onLoaded, onFailed);
    // A failure counts towards the wait as well, so a page that cannot load ends it and is
    // reported by the next line.
    WaitUntil([&] { return loaded + failed == 2; }, "the result page");
    ASSERT_EQ(loaded, 2);
    // No wait follows this call: the callback has to run inside it.
    results.LoadUIResultPanel(onLoaded, onFailed);
    EXPECT_EQ(loaded, 3) << "a loaded page answers at once";

    int retries = 0;
    int continues = 0;
    int shown = 0;
    // Added after both loads have ended. If the page were wired to the visualizer once for each
    // caller, the tap below would count 2.
    results.EventRetryButtonClicked.Add(&listener, [&] { ++retries; });
    results.EventContinueButtonClicked.Add(&listener, [&] { ++continues; });
    results.EventShowResultPanelCompleted.Add(&listener, [&] { ++shown; });
    results.SetStageHeader({.StageNameText = "1-1 Lantern Gate", .EarnedStars = 2, .MaxStars = 3});
    // A loss offers cards, but with no model to fill them the panel shows without them.
    AllowError("upgrade cards asked for without a model");
    // The second argument skips the progression when true, and the third is the time played in
    // seconds, which the tower test below sees as 01:05 for 65.
    results.ShowResult(StageResultEnum::LOSE, false, 95, true, true);
    Seconds(1);
    EXPECT_EQ(TextOf("defeatTitle"), "Defeat");
    EXPECT_FALSE(IsVisible("victoryTitle"));
    EXPECT_FALSE(IsVisible("nextStageButton")) << "a lost battle offers no next stage";
    EXPECT_FALSE(IsVisible("stageSummaryPanel"));
    EXPECT_FALSE(results.ResultPanel()->RetryPanel()->HasShownCards());
    EXPECT_FALSE(IsVisible("upgradeListPanel"));
    Picture("battle-result-defeat");
    Tap("retryButton");
    EXPECT_EQ(retries, 1);
    Seconds(0.6);
    Tap("continueButton");
    EXPECT_EQ(continues, 1);
    // Its hide fades the panel out, buttons and all.
    results.ResultPanel()->RetryPanel()->Hide();
    Seconds(0.4);
    EXPECT_FALSE(IsVisible("retryPanel/continueButton"));
    // The visualizer is a local of this test, so no TearDown disposes it.
    results.Dispose();
}

} // namespace pellinor

namespace pellinor {

/// The result page of a won act, driven as the result state drives it.
class ResultScreen : public BattleScreen {
protected:
    // Brings the page of a won act to the start of its summary. The user data supplies the current
    // experience and pregameXP the earlier one, so the two totals decide whether a level-up takes
    // place; squad fills the member and bond rows. A test that wants level-up rewards fills
    // levelRewards before the call.
    void ShowVictory(int pregameXP, int currentXP, const UISquadSummaryModel& squad) {
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        UserDataManager& users = *Game().GetUserDataManager();
        users.SetIsForceUsingMockupPlayerXPEnable(true);
        users.SetUsingMockupPlayerXP(currentXP);
        results.Init(nullptr);
        // The fixture plays the part of the result state: a level-up opens the popup, its close
        // button hides it, and once it is hidden the visualizer is told, which lets the waiting
        // summary go on. Leaving out a link would hold the summary at the level-up.
        results.EventLeveledUp.Add(&listener, [this] {
            ++leveledUp;
            results.ShowLevelUpPopup(&levelRewards);
        });
        results.EventCloseLevelUpPopupButtonClicked.Add(&listener, [this] { results.HideLevelUpPopup(); });
        results.EventLevelUpPopupHidden.Add(&listener, [this] {
            ++popupHidden;
            results.OnLevelUpPopupAnimationCompleted();
        });
        results.EventShowResultPanelCompleted.Add(&listener, [this] { ++completed; });
        bool isLoaded = false;
        results.LoadUIResultPanel(Bind(&listener, [&] { isLoaded = true; }), {});
        WaitUntil([&] { return isLoaded; }, "the result page");
        results.SetPlayerSummaryModel(pregameXP, CurrencyId::None, 0);
        results.SetObjectiveModels(GameModeEnum::Mission, *handler->SelectedStageInfo(),
                                   *battle->GetMissionReportController()->GetGameplayReportModel());
        // The argument may be a temporary, as the {} of two tests is; the member's copy lasts as
        // long as the fixture.
        squadModel = squad;
        results.ShowResult(StageResultEnum::WIN, false, 95, false, false);
        summary = results.ResultPanel()->StageSummaryPanel();
        // The squad model is the only record that the visualizer does not build here.
        summary->SquadSummary()->SetSquadSummary(squadModel);
    }
    void TearDown() override {
        results.Dispose();
        BattleScreen::TearDown();
    }

    ResultVisualizer results;
    Ref<UIStageSummaryPanel> summary;
    UISquadSummaryModel squadModel;
    RewardList levelRewards;
    int leveledUp = 0;
    int popupHidden = 0;
    int completed = 0;
};

// Levels 9 to 11: the bar fills in level 9's scale, turns over to 11, and the step waits for the popup, skip or not.
TEST_F(ResultScreen, ALevelUpCountsThroughAndHoldsTheSummaryUntilItsPopupWithRewardsHasGone) {
    Shared<RewardModel> reward = MakeShared<RewardModel>();
    reward->ItemID = "HardCurrency";
    reward->Type = RewardTypeEnum::Currency;
    reward->Amount = 100;
    levelRewards = {reward};
    // From 40 of 210 in level 9 the total rises by 500 to 100 of 250 in level 11. Two levels are
    // passed, and the text goes to the last of them.
    ShowVictory(1000, 1500, {});
    WaitUntil([&] { return leveledUp == 1; }, "the level-up");
    EXPECT_EQ(TextOf("teamLevel/currentLevelText"), "11");
    EXPECT_TRUE(IsVisible("teamLevel/levelUpText"));
    WaitFor("levelUpPopup/closeButton");
    EXPECT_EQ(TextOf("levelUpPopup/levelText"), "11");
    EXPECT_EQ(results.ResultPanel()->LevelUpPopup()->RewardSlots().size(), 1u) << "level-up rewards are shown";
    Seconds(0.5);
    Picture("battle-result-level-up");
    EXPECT_EQ(completed, 0) << "the summary waits for the popup";
    Tap("levelUpPopup/closeButton");
    EXPECT_EQ(popupHidden, 1);
    // Six seconds leave room for the popup's closing animation and for the rest of the summary, so
    // a second hidden event would be counted and the completion is not missed.
    Seconds(6);
    EXPECT_EQ(popupHidden, 1) << "the popup's own end, after the close, raises nothing more";
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(IsVisible("continueButton"));
}

// A skip during the bar shows where the count would have ended: the final level, experience and marker.
TEST_F(ResultScreen, ASkipDuringTheBarShowsTheFinalLevelAndABondAtItsTopShowsAFullBar) {
    UISquadSummaryModel squad;
    // At the highest level nothing is left to gather, so the experience is 0 of 0. A bar computed
    // as their quotient would have no value; IsMaxLevel has to decide instead.
    squad.BondSummaryModels[0] = {.BondType = BondTypeEnum::Friend,
                                  .CurrentLevel = 10,
                                  .CurrentLevelXP = 0,
                                  .CurrentLevelMaxXP = 0,
                                  .GainedXP = 5,
                                  .IsLevelUp = false,
                                  .IsMaxLevel = true};
    ShowVictory(1000, 1100, squad);
    // The bar starts at 40/210, about 0.19, and ends at 140/210, about 0.67. Waiting for 0.24
    // proves that the count has begun and is far from done when the skip comes.
    WaitUntil([&] { return summary->TeamLevel()->BarValue() > 40.0f / 210.0f + 0.05f; }, "the bar to count");
    Tap("stageSummaryPanel/skipButton");
    Frames(2);
    EXPECT_EQ(TextOf("teamLevel/currentXPText"), "140/210");
    EXPECT_FLOAT_EQ(summary->TeamLevel()->BarValue(), 140.0f / 210.0f);
    EXPECT_EQ(TextOf("bond0/currentBondXPText"), "MAX");
    EXPECT_EQ(Find<Image>("bond0/bondXPBar")->FillAmount(), 1) << "the highest bond level is a full bar, not 0 of 0";
    // The heart is a text inside the icon's image, so its colour is read from the child and not
    // from the image.
    const Ref<Text> heart = Find<Image>("bond0/bondTypeIcon")->GetComponentInChildren<Text>();
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->GetColor(), *BondTypeEnum::Friend->TryGetIconColor()) << "the heart is drawn in the bond's colour";
    EXPECT_FALSE(IsVisible("bond1")) << "a pair without a bond record is hidden";
    WaitUntil([&] { return completed == 1; }, "the summary", 10);
    EXPECT_EQ(leveledUp, 0);
}

// The title, the stage name with its stars and the stage's goals stand over the summary's column, right of the
// cadet's art and clear of the team level, at every shape.
TEST_F(ResultScreen, TheTitleStandsOverTheSummaryBesideTheArtAtEachShape) {
    results.SetStageHeader({.StageNameText = "1-1 Lantern Gate", .EarnedStars = 2, .MaxStars = 3});
    // A gain of 10 stays within level 9, so no popup covers the layout that is measured.
    ShowVictory(1000, 1010, {});
    WaitUntil([&] { return completed == 1; }, "the summary", 10);
    Screen& screen = Service<Screen>();
    // The size belongs to the screen service, not to the fixture, so it is kept here and put back
    // at the end.
    const int width = screen.Width(), height = screen.Height();
    // The shapes are 16:9, 4:3 and 19.5:9, all of the same height, so only the width changes.
    for (const auto& [shapeWidth, shapeHeight] : {std::pair{1920, 1080}, {1440, 1080}, {2340, 1080}}) {
        SCOPED_TRACE(shapeWidth);
        screen.SetSize(shapeWidth, shapeHeight);
        Seconds(0.2);
        const Rect column = RectOf("stageSummaryPanel/summaryColumn");
        EXPECT_NEAR(RectOf("victoryTitle").Center().x, column.Center().x, 2);
        // Name and stars form one row: its middle lies halfway between the left edge of the name
        // and the right edge of the third star. The goals are measured the same way, from the
        // first to the last.
        EXPECT_NEAR((RectOf("stageNameText").x + RectOf("starSlot3").XMax()) / 2, column.Center().x, 2);
        const Rect first = RectOf("objective1"), last = RectOf("objective3");
        EXPECT_NEAR((first.x + last.XMax()) / 2, column.Center().x, 2);
        EXPECT_GE(first.x, column.x);
        // The y axis points up, so standing above means that the lower edge is at or over the
        // other's YMax.
        EXPECT_GE(first.y, RectOf("stageSummaryPanel/teamBlock").YMax()) << "the goals keep above the team level";
        EXPECT_GE(RectOf("starSlot1").y, first.YMax()) << "the stars keep above the goals";
        Picture(fmt::format("battle-result-victory-{}", shapeWidth));
    }
    screen.SetSize(width, height);
}

} // namespace pellinor

namespace pellinor {

/// The short summaries of the blitz and the arena, on the result page of a battle of that mode.
class ShortSummary : public BattleScreen {
protected:
    // The battle itself is a mission in each case; only the visualizer is told the mode. That is
    // enough to choose the summary panel, but there is no blitz handler behind it, which is why
    // the blitz tests allow its error.
    void Load(GameModeEnum mode) {
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
        results.Init(nullptr, mode);
        bool isLoaded = false;
        results.LoadUIResultPanel(Bind(&listener, [&] { isLoaded = true; }), {});
        WaitUntil([&] { return isLoaded; }, "the result page");
        // The listener is added once to the visualizer and not to the page, so it still counts
        // after a test has disposed the visualizer and initialised it for another mode.
        results.EventContinueButtonClicked.Add(&listener, [this] { ++continues; });
    }
    void TearDown() override {
        results.Dispose();
        BattleScreen::TearDown();
    }

    ResultVisualizer results;
    int continues = 0;
};

TEST_F(ShortSummary, ABlitzVictoryShowsItsScoreBreakdownAndHidesAnIntensityThatDoesNotApply) {
    Load(GameModeEnum::Blitz);
    const BlitzScoreModel score{.BaseScore = 1200, .TimeScore = 300, .IntensityScore = 0, .TotalScore = 1500};
    AllowError("SetBlitzScoreSummaryModel: BlitzModeHandler is null.");
    results.SetBlitzScoreSummaryModel(&score, 125.3f);
    results.ShowResult(StageResultEnum::WIN, false, 95, false, false);
    WaitFor("blitzSummaryPanel/continueButton", 10);
    Seconds(0.5);
    EXPECT_EQ(TextOf("totalScoreText"), "1500");
    EXPECT_EQ(TextOf("timeLeftText"), "(2:05:300)");
    EXPECT_FALSE(IsVisible("intensityRow"));
    EXPECT_FALSE(IsVisible("stageSummaryPanel"));
    EXPECT_NEAR(RectOf("victoryTitle").Center().x, RectOf("blitzSummaryPanel/summaryBlock").Center().x, 2)
        << "a summary in the middle has its title in the middle";
    Picture("battle-result-blitz");

    // The breakdown can be written again on its own, now with an intensity row.
    const Ref<UIBlitzSummaryPanel> panel = Find("blitzSummaryPanel")->GetComponentInChildren<UIBlitzSummaryPanel>();
    ASSERT_TRUE(panel);
    // The texts are written as they are given, without the formatting of the visualizer, so this
    // checks the panel alone.
    panel->PopulateScoreSummary({.BaseScoreText = "900",
                                 .FormattedTimeLeftText = "0:40:000",
                                 .TimeLeftScoreText = "80",
                                 .IsIntensityLevel = true,
                                 .FormattedIntensityLevelText = "Lv. 3",
                                 .IntensityLevelScoreText = "120",
                                 .TotalScoreText = "1100"});
    EXPECT_EQ(TextOf("totalScoreText"), "1100");
    EXPECT_EQ(TextOf("timeLeftText"), "0:40:000");
    EXPECT_TRUE(IsVisible("intensityRow"));
    EXPECT_EQ(TextOf("intensityLevelScoreText"), "120");
    Tap("blitzSummaryPanel/continueButton");
    EXPECT_EQ(continues, 1);

    // -1 is no squad, so a tap reported as squad 0 can be told from no report at all.
    int squadsChosen = -1;
    results.EventSquadSelectionButtonClicked.Add(&listener, [&](int squad) { squadsChosen = squad; });
    bool isLoaded = false;
    results.LoadUIBattleReportPanel(Bind(&listener, [&] { isLoaded = true; }), {});
    WaitUntil([&] { return isLoaded; }, "the blitz report");
    // Squads are counted from 0: this marks the first one, and the second button reports 1.
    results.SetSquadSelectionButtons(0);
    results.ShowBattleReportPanel();
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("firstSquadMark"));
    EXPECT_FALSE(IsVisible("secondSquadMark"));
    Picture("battle-report-blitz");
    Tap("secondSquadToggleButton");
    EXPECT_EQ(squadsChosen, 1);
}

// With the progression skipped, the victory text alone shows: the score and the rank are left unwritten, and the result
// goes on once the text has played, which a skip tap does not cut short.
TEST_F(ShortSummary, ASkippedProgressionShowsTheVictoryTextAloneAndGoesOnOnceItHasPlayed) {
    // The blitz comes first because its branch enters the battle; the arena then uses the same
    // battle with a newly initialised visualizer and a page loaded again.
    for (const GameModeEnum mode : {GameModeEnum::Blitz, GameModeEnum::Arena}) {
        SCOPED_TRACE(mode.Value());
        if (mode == GameModeEnum::Blitz) {
            Load(mode);
            const BlitzScoreModel score{.BaseScore = 1200, .TimeScore = 300, .TotalScore = 1500};
            AllowError("SetBlitzScoreSummaryModel: BlitzModeHandler is null.");
            results.SetBlitzScoreSummaryModel(&score, 125.3f);
        } else {
            results.Dispose();
            results.Init(nullptr, mode);
            bool isLoaded = false;
            results.LoadUIResultPanel(Bind(&listener, [&] { isLoaded = true; }), {});
            WaitUntil([&] { return isLoaded; }, "the result page");
            results.SetInitialArenaRankSummary(0);
            results.UpdateArenaRankSummary(12);
        }
        // The blitz pass ends with a count of 1, and the listener from Load stays, so the arena
        // pass has to start from 0.
        continues = 0;
        results.ShowResult(StageResultEnum::WIN, true, 95, false, false);
        const Ref<SceneObject> panel = mode == GameModeEnum::Blitz
                                           ? results.ResultPanel()->BlitzSummaryPanel()->GetSceneObject()
                                           : results.ResultPanel()->ArenaSummaryPanel()->GetSceneObject();
        Frame();
        // Raised on the button directly, so it does not matter whether the button can be seen or
        // hit at this moment.
        panel->FindById("skipButton")->GetComponent<GameButton>()->RaiseButtonClicked();
        Seconds(0.3);
        EXPECT_EQ(continues, 0) << "the victory text plays out first";
        WaitUntil([this] { return continues > 0; }, "the result to go on", 5);
        Seconds(1.5);
        EXPECT_EQ(continues, 1);
        // The summary block is still transparent, and its texts hold the page's empty values
        // although the models carry 1500 and 12.
        EXPECT_FLOAT_EQ(panel->FindById("summaryBlock")->GetComponent<CanvasGroup>()->Alpha(), 0);
        if (mode == GameModeEnum::Blitz) {
            EXPECT_EQ(panel->FindById("totalScoreText")->GetComponent<Text>()->GetText(), "0");
        } else {
            EXPECT_EQ(panel->FindById("newRankText")->GetComponent<Text>()->GetText(), "-");
            EXPECT_FALSE(IsVisible("rankUpdatePopup"));
        }
    }
}

// A skip during the panel step ends it at once: the summary still counts as shown, and the score step follows.
TEST_F(ShortSummary, ASkipDuringTheBlitzPanelStepEndsItAndTheScoreStepFollowsAtOnce) {
    Load(GameModeEnum::Blitz);
    const BlitzScoreModel score{.BaseScore = 1200, .TimeScore = 300, .TotalScore = 1500};
    AllowError("SetBlitzScoreSummaryModel: BlitzModeHandler is null.");
    results.SetBlitzScoreSummaryModel(&score, 125.3f);
    int shown = 0;
    results.ResultPanel()->BlitzSummaryPanel()->EventSummaryPanelShown.Add(&listener, [&] { ++shown; });
    results.ShowResult(StageResultEnum::WIN, false, 95, false, false);
    const Ref<SceneObject> panel = results.ResultPanel()->BlitzSummaryPanel()->GetSceneObject();
    const Ref<engine::Animator> steps = panel->GetComponent<engine::Animator>();
    ASSERT_TRUE(steps);
    WaitUntil([&] { return steps->IsInState("Blitz_Victory_Show_Step_2"); }, "the panel step", 5);
    // One frame inside the step shows that the event does not come with its start, so the count of
    // 1 below is the work of the skip.
    Frame();
    EXPECT_EQ(shown, 0);
    panel->FindById("skipButton")->GetComponent<GameButton>()->RaiseButtonClicked();
    Frames(3);
    EXPECT_EQ(shown, 1) << "a skipped panel step still shows the summary";
    EXPECT_TRUE(steps->IsInState("Blitz_Victory_Show_Step_3")) << "the score step follows at once";
    EXPECT_EQ(TextOf("totalScoreText"), "1500");
}

// A tower floor won without rewards takes its own panel step, which leaves the reward row out; a skip during it ends
// the step with the summary shown, and the step's end follows on the same trigger.
TEST_F(ShortSummary, ATowerVictoryWithoutRewardsTakesItsOwnStepAndASkipDuringItStillShowsTheSummary) {
    Load(GameModeEnum::Tower);
    int shown = 0;
    results.ResultPanel()->TowerSummaryPanel()->EventSummaryPanelShown.Add(&listener, [&] { ++shown; });
    // 65 seconds played are shown below as 01:05. No rewards are set before this call, and that
    // sends the panel to its step without rewards.
    results.ShowResult(StageResultEnum::WIN, false, 65, false, false);
    const Ref<SceneObject> panel = results.ResultPanel()->TowerSummaryPanel()->GetSceneObject();
    const Ref<engine::Animator> steps = panel->GetComponent<engine::Animator>();
    ASSERT_TRUE(steps);
    WaitUntil([&] { return steps->IsInState("Anim_TowerVictoryNoReward"); }, "the panel step without rewards", 5);
    Frame();
    EXPECT_EQ(shown, 0);
    panel->FindById("skipButton")->GetComponent<GameButton>()->RaiseButtonClicked();
    Frames(3);
    EXPECT_EQ(shown, 1) << "a skipped panel step still shows the summary";
    EXPECT_TRUE(steps->IsInState("Tower_Victory_Done"));
    EXPECT_FALSE(IsVisible("towerSummaryPanel/rewardPanel"));
    EXPECT_TRUE(IsVisible("towerSummaryPanel/continueButton"));
    EXPECT_EQ(TextOf("towerSummaryPanel/gameplayTimer/timerText"), "01:05");
    Tap("towerSummaryPanel/continueButton");
    EXPECT_EQ(continues, 1);
}

// A result that is neither a win, a loss nor a forfeit opens no screen of any mode.
TEST_F(ShortSummary, AnErrorResultShowsNoScreenInAnyMode) {
    Load(GameModeEnum::Mission);
    AllowError("Unsupport stage result: Error");
    for (const GameModeEnum mode :
         {GameModeEnum::Mission, GameModeEnum::Story, GameModeEnum::Blitz, GameModeEnum::Arena, GameModeEnum::Tower}) {
        SCOPED_TRACE(mode.Value());
        // The same visualizer serves each mode, so what the mode before might have left open would
        // show up here as well.
        results.Dispose();
        results.Init(nullptr, mode);
        bool isLoaded = false;
        results.LoadUIResultPanel(Bind(&listener, [&] { isLoaded = true; }), {});
        WaitUntil([&] { return isLoaded; }, "the result page");
        results.ShowResult(StageResultEnum::Error, false, 95, false, false);
        // A second is given to each mode, as a screen that fades in would not be visible at once.
        Seconds(1);
        for (const char* screen : {"victoryTitle", "defeatTitle", "stageSummaryPanel", "retryPanel",
                                   "blitzSummaryPanel", "arenaSummaryPanel", "towerSummaryPanel"})
            EXPECT_FALSE(IsVisible(screen)) << screen;
    }
}

// The rank popup stands between the panel and the score step; its close ends it at once, and only once.
TEST_F(ShortSummary, AnArenaVictoryShowsTheRankPopupBeforeTheScoreStepAndItsCloseEndsItOnce) {
    Load(GameModeEnum::Arena);
    results.SetInitialArenaRankSummary(0);
    results.UpdateArenaRankSummary(12);
    results.ShowResult(StageResultEnum::WIN, false, 95, false, false);
    WaitFor("rankUpdatePopup/closeButton", 10);
    const Ref<UIRankUpdatePopup> popup = results.ResultPanel()->ArenaSummaryPanel()->RankUpdatePopup();
    int finished = 0;
    popup->EventAnimationFinished.Add(&listener, [&] { ++finished; });
    EXPECT_EQ(TextOf("rankUpdatePopup/previousRankText"), "-") << "unranked before the battle";
    EXPECT_EQ(TextOf("rankUpdatePopup/newRankText"), "12");
    EXPECT_FALSE(IsVisible("arenaSummaryPanel/continueButton")) << "the score step waits for the popup";
    Seconds(0.5);
    Picture("battle-result-arena-rank");
    Tap("rankUpdatePopup/closeButton");
    // The popup has already been closed by the tap, so this second request must not raise the end
    // again.
    popup->Hide();
    EXPECT_EQ(finished, 1);
    WaitFor("arenaSummaryPanel/continueButton", 10);
    EXPECT_EQ(TextOf("arenaSummaryPanel/newRankText"), "12");
    Seconds(1);
    Picture("battle-result-arena");
}

} // namespace pellinor

namespace pellinor {

// The opponent's top character dealt 900 and the player's 450: both columns are drawn against 900.
TEST_F(ShortSummary, AnArenaReportDrawsBothSidesToTheLargestSingleTotalUnderTheirHeaders) {
    Load(GameModeEnum::Arena);
    // One list holds the characters of both sides; the columns pick theirs from it by ID further
    // down.
    std::vector<ResultCharacterSlotData> slots;
    for (const std::string id : {"jeff", "nora", "lan", "ashford"})
        slots.push_back({.CharacterID = id, .CharacterName = "character/" + id + "/name"});
    results.SetResultCharacterSlotDatas(slots);
    // The player comes first and the opponent second. The visualizer takes both before the page
    // exists, and SetArenaPlayerInfo writes them to the headers once it is loaded.
    results.SetInitialArenaPlayerInfo({.Name = "Ines"}, UIArenaBattleReportPlayerInfoModel{.Name = "Corvin"});
    results.UpdateArenaPlayerInfo(0, 5, 0);
    bool isLoaded = false;
    results.LoadUIBattleReportPanel(Bind(&listener, [&] { isLoaded = true; }), {});
    WaitUntil([&] { return isLoaded; }, "the arena report");
    results.SetBattleReportCharacterStatSlot(std::vector<std::string>{"jeff", "nora"}, 0);
    results.SetBattleReportCharacterStatSlot(std::vector<std::string>{"lan", "ashford"}, 1);
    results.SetArenaPlayerInfo();
    // Builds one side's report from pairs of ID and amount, which must not be empty. The sum and
    // the highest amount are gathered on the way, and the first pair is named MVP, so the top
    // character has to be listed first: 450 and 150 give a sum of 600, a highest of 450 and jeff.
    const auto report = [](std::vector<std::pair<std::string, float>> stats) {
        Shared<BattleReportData> data =
            MakeShared<BattleReportData>(BattleReportStatType::DamageDealt, std::vector<std::string>{});
        for (const auto& [id, amount] : stats) {
            data->CharacterStats[id] = amount;
            data->SumAmount += amount;
            data->HighestAmount = std::max(data->HighestAmount, static_cast<int>(amount));
        }
        data->MVPCharacterID = stats.front().first;
        return data;
    };
    results.ShowStatBattleReport(BattleReportStatType::DamageDealt,
                                 {report({{"jeff", 450}, {"nora", 150}}), report({{"lan", 900}, {"ashford", 300}})});
    results.ShowBattleReportPanel();
    Seconds(3);
    const std::vector<Ref<UIBattleReportStat>>& columns = results.BattleReportPanel()->ReportStats();
    // 900 is the largest total of both sides, so its bar is the full height, and 450 / 900 gives
    // the player's bar half of it. Measured against each side's own top, both would be equally
    // high.
    const float full = columns[1]->Bars()[0]->TargetHeight();
    EXPECT_GT(full, 0);
    EXPECT_FLOAT_EQ(columns[0]->Bars()[0]->TargetHeight(), full / 2) << "the player's top is half the opponent's";
    EXPECT_EQ(columns[0]->CharacterAmount(), 2) << "two of the column's four places are used";
    EXPECT_FALSE(IsVisible("column0/entry2"));
    EXPECT_EQ(TextOf("info0/rankNumberText"), "-") << "an unranked player";
    EXPECT_EQ(TextOf("info1/rankNumberText"), "5");
    EXPECT_EQ(TextOf("info0/nameText"), "Ines");
    Picture("battle-report-arena");
}

// A statistic in which nobody scored has no scale: every bar takes the page's default share (none here) and reads 0,
// and nobody wears the crown; a fraction of a point counts as none, also on a side whose total is not whole.
TEST_F(ShortSummary, AStatisticNobodyScoredInDrawsEveryBarAtTheDefaultShareWithoutACrown) {
    Load(GameModeEnum::Mission);
    std::vector<ResultCharacterSlotData> slots;
    for (const std::string id : {"jeff", "nora"})
        slots.push_back({.CharacterID = id, .CharacterName = "character/" + id + "/name"});
    results.SetResultCharacterSlotDatas(slots);
    bool isLoaded = false;
    results.LoadUIBattleReportPanel(Bind(&listener, [&] { isLoaded = true; }), {});
    WaitUntil([&] { return isLoaded; }, "the report");
    // Without a list of IDs the column takes the characters of the slot data in their order, jeff
    // at bar 0 and nora at bar 1.
    results.SetBattleReportCharacterStatSlot(std::nullopt, 0);
    const UIBattleReportStat& column = *results.BattleReportPanel()->ReportStats().front();
    const auto show = [&](float jeff, float nora) {
        const Shared<BattleReportData> data =
            MakeShared<BattleReportData>(BattleReportStatType::HealingOuput, std::vector<std::string>{});
        data->CharacterStats = {{"jeff", jeff}, {"nora", nora}};
        // The sum keeps its fraction while the highest amount is cut to a whole number: 0.6 and
        // 1.2 give a sum of 1.8 but a highest of 1.
        data->SumAmount = jeff + nora;
        data->HighestAmount = static_cast<int>(std::max(jeff, nora));
        results.ShowStatBattleReport(BattleReportStatType::HealingOuput, {data});
        Frames(2);
    };
    // The highest amount is 0 here, so a bar's share cannot be found by dividing by it.
    show(0, 0);
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(column.Bars()[index]->TargetHeight(), 0);
        EXPECT_FALSE(column.Bars()[index]->IsCrownShown());
    }
    EXPECT_EQ(TextOf("column0/entry0/amountText"), "0");
    show(0.6f, 1.2f);
    EXPECT_EQ(column.Bars()[0]->TargetHeight(), 0) << "below 1 counts as nothing";
    EXPECT_GT(column.Bars()[1]->TargetHeight(), 0) << "the whole point of a total of 1.8, measured as 1";
}

} // namespace pellinor
