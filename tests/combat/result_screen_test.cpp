#include "battle_screen.h"

#include "game/combat/results/result_visualizer.h"
#include "game/combat/results/widgets/ui_retry_panel.h"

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
    WaitUntil([&] { return loaded + failed == 2; }, "the result page");
    ASSERT_EQ(loaded, 2);
    results.LoadUIResultPanel(onLoaded, onFailed);
    EXPECT_EQ(loaded, 3) << "a loaded page answers at once";

    int retries = 0;
    int continues = 0;
    int shown = 0;
    results.EventRetryButtonClicked.Add(&listener, [&] { ++retries; });
    results.EventContinueButtonClicked.Add(&listener, [&] { ++continues; });
    results.EventShowResultPanelCompleted.Add(&listener, [&] { ++shown; });
    results.SetStageHeader({.StageNameText = "1-1 Lantern Gate", .EarnedStars = 2, .MaxStars = 3});
    // A loss offers cards, but with no model to fill them the panel shows without them.
    AllowError("upgrade cards asked for without a model");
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
    results.Dispose();
}

} // namespace pellinor
