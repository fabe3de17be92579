/*
 * Checks the act-info area, with its reward strip, objectives and sweep lock, and the expedition
 * page's act row. The first fixture builds the area from markup and initializes it; its helpers
 * make reward models, count the slots in use and raise a slot's click event. The tests feed models
 * through SetData, let frames or time pass, and read the strip's position, the texts and what is
 * visible. The second fixture builds the expedition page instead and fills its tabs, milestones
 * and progress bar from chapter models.
 */
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/operation/widgets/ui_expedition.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// The act-info area on a strip five slots wide, and the expedition's act row with its tabs and milestones.
class ActInfoTest : public UIKitTest {
protected:
    Ref<UIGenericActInfo> PlaceArea() {
        // The widget's attributes name its parts by the ids further down, so the two have to
        // change together. The scroll's movement is unrestricted here, although a later test
        // expects the strip to stop at its left end.
        built = Build(R"(<canvas>
          <panel id="area" anchor="center" size="900 760" layout="column" gap="8">
            <UIGenericActInfo rewardSlotTemplate="@ActInfoRewardSlot" rewardScrollRect="rewardScroll"
                              container="rewardContainer" actRecommendLevel="level" actRecommendElements="e1 e2"
                              enterActButton="enter" decreaseSweepButton="dec" increaseSweepButton="inc"
                              sweepButton="sweep">
              <firstObjective Text="t1" CompleteObject="s1"/>
              <secondObjective Text="t2" CompleteObject="s2"/>
              <thirdObjective Text="t3" CompleteObject="s3"/>
            </UIGenericActInfo>
            <text id="t1" height="40"/><panel id="s1" size="20"/><text id="t2" height="40"/><panel id="s2" size="20"/>
            <text id="t3" height="40"/><panel id="s3" size="20"/>
            <scroll id="rewardScroll" size="630 172" direction="horizontal" movement="unrestricted">
              <panel id="rewardContainer" anchor="left" size="auto fill" layout="row" gap="14"/>
            </scroll>
            <panel id="sweepLockObject" size="100 40"/><text id="sweepRequirementText" height="40"/>
            <text id="sweepCount" height="40"/><text id="level" height="40"/>
            <use id="e1" template="RecommendElementIcon"/><use id="e2" template="RecommendElementIcon"/>
            <use id="enter" template="SecondaryButton"/><use id="sweep" template="SecondaryButton"/>
            <use id="dec" template="StepButton"/><use id="inc" template="StepButton"/>
          </panel>
        </canvas>)");
        Frame();
        const Ref<UIGenericActInfo> area = built->FindById("area")->GetComponent<UIGenericActInfo>();
        area->Initialize();
        return area;
    }
    // The first reward alone is marked as a first-time one, and the sweep stays locked because
    // CanSweep is left at its default.
    static UIGenericActInfoModel Rewards(int count, int amount = 30) {
        UIGenericActInfoModel model;
        for (int index = 0; index < count; ++index)
            model.RewardModelList.push_back({.RewardItemInfo = {"HardCurrency", amount},
                                             .AtlasIconName = "ItemsIcon_Atlas",
                                             .SpriteIconName = "HardCurrency",
                                             .Amount = amount,
                                             .IsShowFirstTime = index == 0});
        model.EnterActModel = UIGenericSecondaryButtonModel::FromText("Enter");
        model.SweepRequirementLocalizationKey = "expedition/area/sweep/unlock-condition";
        return model;
    }
    // Slots no longer needed stay in the list and are switched off, so the list's length and this
    // count can differ.
    static int ActiveSlots(const UIGenericActInfo& area) {
        return static_cast<int>(std::ranges::count_if(area.RewardSlots(), [](const Ref<UIGenericActRewardSlot>& slot) {
            return slot->GetSceneObject()->IsActiveSelf();
        }));
    }
    static void Click(const UIGenericActRewardSlot& slot) {
        // Raises the event directly, so that a slot outside the view can be clicked too. The
        // slot's own transform serves as both transforms of the model, and the cast drops the
        // const that raising the event does not accept.
        const_cast<UIGenericActRewardSlot&>(slot).EventRewardButtonClicked(
            UIRewardItemButtonInfoModel{slot.RewardItemInfo(), slot.GetTransform(), slot.GetTransform()});
    }

    Ref<SceneObject> built;
};

TEST_F(ActInfoTest, TheRewardStripOnlyGrowsAndShowsEachAmountWithItsGroupSeparators) {
    const Ref<UIGenericActInfo> area = PlaceArea();
    // The order matters: five rewards after three make the strip grow to five slots, and two after
    // five leave those five in place with three switched off.
    for (const auto& [fill, slots, active] : {std::tuple{3, 3, 3}, std::tuple{5, 5, 5}, std::tuple{2, 5, 2}}) {
        area->SetData(Rewards(fill));
        Frame();
        EXPECT_EQ(Count(area->RewardSlots()), slots);
        EXPECT_EQ(ActiveSlots(*area), active);
    }
    UIGenericActInfoModel big = Rewards(2, 1234567);
    big.RewardModelList[1].IsShowAmount = false;
    area->SetData(big);
    Frame();
    EXPECT_EQ(TextOf("ActInfoRewardSlot-rented[0]/rewardAmount"), "x1,234,567");
    EXPECT_TRUE(IsVisible("ActInfoRewardSlot-rented[0]/firstTimeObject"));
    EXPECT_FALSE(IsVisible("ActInfoRewardSlot-rented[1]/rewardAmount"));
}

TEST_F(ActInfoTest, ASlotInViewTellsAtOnceAndAHiddenOneOnlyOnceTheStripHasBroughtItIn) {
    const Ref<UIGenericActInfo> area = PlaceArea();
    // The strip is five slots wide, so with eight rewards the slots from index 5 on start out of
    // view.
    area->SetData(Rewards(8));
    Frames(2);
    std::vector<std::string> told;
    area->EventRewardButtonClicked.Add(&listener, [&](const UIRewardItemButtonInfoModel& model) {
        told.push_back(model.RewardButtonTransform->GetSceneObject()->Name());
    });
    Click(*area->RewardSlots()[0]);
    EXPECT_EQ(told.size(), 1u) << "wholly in view";

    // Two hidden slots in a row: the first scroll is given up, and only the second one tells, one slot width on.
    RectTransform& strip = *built->FindById("rewardContainer")->GetComponent<RectTransform>();
    const float before = strip.AnchoredPosition().x;
    // The first click starts a scroll; after one frame the second click takes its place, so slot 6
    // is dropped and neither has told by the next check.
    Click(*area->RewardSlots()[6]);
    Frame();
    Click(*area->RewardSlots()[7]);
    EXPECT_EQ(told.size(), 1u);
    Seconds(0.3);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_FALSE(area->IsScrolling());
    // With a slot 100 wide and a start at 0, the strip has to end below -50 and no lower than
    // -201, the extra 1 being slack for rounding.
    const float slotWidth = area->RewardSlots()[7]->GetComponent<RectTransform>()->GetRect().width;
    EXPECT_LT(strip.AnchoredPosition().x, before - 0.5f * slotWidth) << "moved left";
    EXPECT_GE(strip.AnchoredPosition().x, before - 2.01f * slotWidth) << "a slot width for each scroll at most";
}

TEST_F(ActInfoTest, ASlotHiddenAtTheLeftBringsTheStripRightwardsAndNeverPastItsLeftEnd) {
    const Ref<UIGenericActInfo> area = PlaceArea();
    area->SetData(Rewards(8));
    Frames(2);
    int told = 0;
    area->EventRewardButtonClicked.Add(&listener, [&](const UIRewardItemButtonInfoModel&) { ++told; });
    RectTransform& strip = *built->FindById("rewardContainer")->GetComponent<RectTransform>();
    const float slotWidth = area->RewardSlots()[0]->GetComponent<RectTransform>()->GetRect().width;
    // Half of slot 0 is now hidden. With a slot 100 wide the strip stands at -50; a full slot's
    // width back would bring it to 50, yet it has to stop at 0.
    strip.SetAnchoredPosition({-0.5f * slotWidth, strip.AnchoredPosition().y});
    Frame();

    Click(*area->RewardSlots()[0]);
    Seconds(0.3);
    EXPECT_EQ(told, 1);
    EXPECT_NEAR(strip.AnchoredPosition().x, 0, 0.5f) << "towards the slot, and no further than the strip's left end";
}

TEST_F(ActInfoTest, TheSweepLockShowsWhatOpensItAndAnOpenSweepLeavesTheTextAlone) {
    const Ref<UIGenericActInfo> area = PlaceArea();
    UIGenericActInfoModel model = Rewards(1);
    model.SweepRequirementLocalizationKey = "expedition/area/sweep/unlock-condition";
    model.SweepRequirementParam = "3";
    model.FirstObjectiveModel = UIGenericActObjectiveModel{"Defeat every enemy", true};
    model.RecommendLevel = 12;
    area->SetData(model);
    // The sweep controls are filled by this separate call; its 2 is the count shown, and it leaves
    // the sweep and increase buttons disabled.
    area->SetSweepData(2, true, false, UIGenericSecondaryButtonModel::FromText("Sweep"), false);
    Frame();
    EXPECT_TRUE(IsVisible("sweepLockObject"));
    EXPECT_EQ(TextOf("sweepRequirementText"), "Complete 3 objectives to unlock Sweep");
    EXPECT_EQ(TextOf("t1"), "Defeat every enemy");
    EXPECT_TRUE(IsVisible("s1"));
    EXPECT_EQ(TextOf("level"), "12");
    EXPECT_EQ(TextOf("sweepCount"), "2");
    EXPECT_FALSE(Find<Button>("sweep")->Interactable());
    EXPECT_FALSE(Find<Button>("inc")->Interactable());

    model.CanSweep = true;
    // A different number on purpose: with the sweep open, the text below must still read 3, which
    // proves that it was not written again.
    model.SweepRequirementParam = "9";
    model.FirstObjectiveModel.reset();
    area->SetData(model);
    Frame();
    EXPECT_FALSE(IsVisible("sweepLockObject"));
    EXPECT_EQ(TextOf("sweepRequirementText"), "Complete 3 objectives to unlock Sweep");
    EXPECT_EQ(TextOf("t1"), "Defeat every enemy") << "an absent objective keeps its line";
}

class ExpeditionActSelectionTest : public ActInfoTest {
protected:
    void SetUp() override {
        ActInfoTest::SetUp();
        built = Build(R"(<object><use id="page" template="Operation_ExpeditionPanel"/></object>)");
        Frame();
        page = built->FindById("page")->GetComponent<UIExpedition>();
        page->Initialize();
        page->Show();
        Seconds(0.5);
    }
    void TearDown() override {
        page->Dispose();
        ActInfoTest::TearDown();
    }
    // Each chapter stands at 7 of 12 objectives. The same reward goes into the milestones, and the
    // third is left absent on request, which is what hides it under Normal.
    static UIExpeditionActSelectionModel Chapter(DifficultyEnum difficulty, bool hasLastReward) {
        UIExpeditionActSelectionModel model;
        model.SelectedDifficulty = difficulty;
        model.CompletionLocalizationKey = "expedition/area/completion";
        model.CompletionParams = {"7", "12"};
        model.OverallCompletedObjectives = 7;
        model.TotalObjectives = 12;
        const UIChapterClearCountRewardModel reward{.RewardItemInfo = {"HardCurrency", 50},
                                                    .AtlasIconName = "ItemsIcon_Atlas",
                                                    .SpriteIconName = "HardCurrency",
                                                    .RewardNumber = 50};
        model.FirstChapterReward = reward;
        model.SecondChapterReward = reward;
        if (hasLastReward)
            model.ThirdChapterReward = reward;
        return model;
    }
    Color LabelColour(std::string_view id) { return Find<Text>(id)->GetColor(); }

    Ref<UIExpedition> page;
};

TEST_F(ExpeditionActSelectionTest, HardShowsOnlyTheLastMilestoneAndAMilestoneComesBackWithItsReward) {
    UIExpeditionActSelection& acts = *page->ActSelection();
    // The model fills the first two milestones as well, so it is the Hard difficulty that hides
    // them and not a missing reward.
    acts.SetData(Chapter(DifficultyEnum::Hard, true));
    Frame();
    EXPECT_FALSE(IsVisible("milestoneReward1"));
    EXPECT_FALSE(IsVisible("milestoneReward2"));
    EXPECT_TRUE(IsVisible("milestoneReward3"));
    EXPECT_TRUE(Find<Toggle>("hardTab")->IsOn());
    EXPECT_FALSE(Find<Toggle>("normalTab")->IsOn());
    EXPECT_TRUE(IsVisible("hardOn"));
    EXPECT_FALSE(IsVisible("normalOn"));
    EXPECT_NE(LabelColour("hardText"), LabelColour("normalText"));
    EXPECT_NEAR(Find<Image>("progressBar")->FillAmount(), 7.0f / 12.0f, 1e-4f);

    // A chapter without its last reward hides that milestone; the next chapter that has one shows it again.
    acts.SetData(Chapter(DifficultyEnum::Normal, false));
    Frame();
    EXPECT_TRUE(IsVisible("milestoneReward1"));
    EXPECT_FALSE(IsVisible("milestoneReward3"));
    // The same page is filled a third time, so this fails if hiding the milestone could not be
    // undone.
    acts.SetData(Chapter(DifficultyEnum::Normal, true));
    Frame();
    EXPECT_TRUE(IsVisible("milestoneReward3"));

    UIExpeditionActSelectionModel empty = Chapter(DifficultyEnum::Normal, true);
    // The completed count stays at 7, so a plain division would be 7 by 0; the bar has to be set
    // to 0 instead, within SetData, since no frame passes before the check.
    empty.TotalObjectives = 0;
    acts.SetData(empty);
    EXPECT_EQ(Find<Image>("progressBar")->FillAmount(), 0.0f) << "no objectives, an empty bar";
}

} // namespace
} // namespace pellinor
