/*
 * Fills one reward panel with five levels, then three, then five again, and checks after each that
 * a level shows its chain exactly when another shown level follows it. The panel keeps its surplus
 * levels, so the chain has to follow the number shown and not the number held. The later steps
 * rely on the pool the first one made.
 */
#include "game/shop/widgets/ui_growth_pass_panel.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class GrowthPassPanel : public UIKitTest {
protected:
    // Levels count from 1: "pass-long" with a count of 5 gets the parent ids "pass-long-1" to
    // "pass-long-5". They differ in id and text alone, so nothing but its place can decide a
    // level's chain.
    static UIGrowthPassRewardPanelModel Levels(const std::string& passId, int count) {
        UIGrowthPassRewardPanelModel model{.GrowthPassId = passId};
        for (int level = 1; level <= count; ++level)
            model.RewardGroupModels.push_back({.GrowthPassId = passId,
                                               .ObjectiveTierParentId = passId + "-" + std::to_string(level),
                                               .IsTaskCleared = false,
                                               .IsFreeTierAvailable = true,
                                               .TaskString = "level " + std::to_string(level)});
        return model;
    }
};

// The levels are kept for a later pass: whatever the pool holds, the link runs between the levels shown and stops at
// the last of them, so no level points to one that is not there.
TEST_F(GrowthPassPanel, TheLinkToTheNextLevelEndsAtTheLastLevelShown) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="passRewards" anchor="fill" layout="column">
        <UIGrowthPassRewardPanel claimAllButton="claimAllButton" purchasePremiumButton="premiumButton"
                                 background="passBackground" originalRewardGroup="passLevelTemplate"
                                 rewardGroupContainer="passLevels" rewardScroll="passLevelScroll"/>
        <image id="passBackground" size="10 10"/>
        <use id="claimAllButton" template="SecondaryButton"/>
        <use id="premiumButton" template="SecondaryButton"/>
        <scroll id="passLevelScroll" grow="1" horizontal="true" vertical="false">
          <panel id="passLevels" size="auto fill" layout="row" align="top-left">
            <use id="passLevelTemplate" template="ShopGrowthPassLevel"/>
          </panel>
          <UIAutoSmoothScroll scrollRect="passLevelScroll" horizontalLayoutGroup="passLevels"
                              scrollingType="Horizontal"/>
        </scroll></panel></canvas>)");
    UIGrowthPassRewardPanel& panel = *screen->FindById("passRewards")->GetComponent<UIGrowthPassRewardPanel>();
    panel.Init();
    // A failed ASSERT_EQ leaves this lambda and not the test, so the next pass is still tried.
    const auto expectLinks = [&](int shown, const char* what) {
        Frames(2);
        // The copies share the template's id, and the count takes in the shown ones alone: 3 for
        // the shorter pass while the panel holds 5.
        ASSERT_EQ(Count(FindAll("passLevelTemplate")), shown) << what;
        // With 3 shown, indexes 0 and 1 must have a chain and index 2 must not.
        for (int level = 0; level < shown; ++level)
            EXPECT_EQ(IsVisible("passLevelTemplate[" + std::to_string(level) + "]/chain"), level < shown - 1)
                << what << ": level " << level + 1;
    };

    panel.Populate(Levels("pass-long", 5));
    expectLinks(5, "the first pass");
    panel.Populate(Levels("pass-short", 3));
    EXPECT_EQ(Count(panel.RewardGroups()), 5) << "the levels of the longer pass are kept";
    expectLinks(3, "a shorter pass");
    // The third level ended the shorter pass and must get its chain back here.
    panel.Populate(Levels("pass-long", 5));
    expectLinks(5, "the longer pass again");
    panel.Dispose();
}

} // namespace
} // namespace pellinor
