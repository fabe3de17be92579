/*
 * Checks how rewards become cell models and how the popups that show them take turns. Rewards are
 * first converted, with actions resolved, equal items summed and unusable entries left as empty
 * places; the visualizer then reveals new characters one by one and opens the generic popup for
 * the rest. Each show has to end whatever happens, so the tests count the load callback, the
 * closed event and the failed event, also when nothing can be loaded. Shows queue up behind one
 * another, and their pages are released at the end.
 */
#include "game/services/sound/game_data_sound_manager.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/ui_generic_reward_popup.h"
#include "game/ui/widgets/reward_item_helper.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

// Builds a plain reward unless an action is given. With one, the item is found through the action
// and its parameters.
Shared<RewardModel> Reward(std::string id, std::string itemId, int amount,
                           RewardTypeEnum type = RewardTypeEnum::Currency, std::string action = {},
                           std::string parameters = {}) {
    auto reward = MakeShared<RewardModel>();
    *reward = {.ID = std::move(id),
               .ItemID = std::move(itemId),
               .Type = type,
               .Amount = amount,
               .Action = std::move(action),
               .ActionParameters = std::move(parameters)};
    return reward;
}

/// Two meals of 30 stamina each.
Shared<RewardModel> Meals(std::string id) {
    // Item and type are left out, so a conversion that skips the action has nothing to show.
    return Reward(std::move(id), "", 2, RewardTypeEnum::None, "5", "vial_meal");
}

class RewardPopups : public UIKitTest {
protected:
    // Init is not called here: the tests that reveal characters call it themselves and dispose of
    // the visualizer at their end.
    void SetUp() override {
        UIKitTest::SetUp();
        rewards.EventRewardClicked.Add(&listener, [this](const std::string& itemId) { clicked.push_back(itemId); });
        rewards.EventRewardPopupClosed.Add(&listener, [this] { ++closed; });
        rewards.EventShowRewardsFailed.Add(&listener, [this](const UIRewardItemModels&) { ++failed; });
    }

    // The counter is captured by reference, so it has to outlive the show. The fixture's own
    // counter does.
    Callback<> Counting(int& count) {
        return Bind(&listener, [&count] { ++count; });
    }
    // The cells are the widgets named "button"; the close button has another name and is not
    // counted.
    int CellCount() { return Count(FindAll("GenericRewardPopup/button")); }
    /// A cell's width as a part of the reward panel's: a big cell takes 184 of 1400.
    float CellShare() {
        return RectOf("GenericRewardPopup/button").width / RectOf("GenericRewardPopup/rewardPanel").width;
    }

    RewardPopupVisualizer rewards;
    std::vector<std::string> clicked;
    int closed = 0, failed = 0, loaded = 0;
};

TEST_F(RewardPopups, ActionRewardsBecomeTheirItemBeforeTheyAreSummed) {
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(
        {Meals("a"), Reward("b", "AnimaPower", 10), Reward("c", "SoftCurrency", 12345), Meals("d")}, true, true, false);
    ASSERT_TRUE(models);
    ASSERT_EQ(models->size(), 2);
    EXPECT_EQ(models->at(0)->ItemId, "AnimaPower");
    // Both meals are worth 2 * 30 = 60, so the sum is 60 + 10 + 60 = 130, placed where the first
    // of them stood.
    EXPECT_EQ(models->at(0)->AmountInt, 130);
    EXPECT_EQ(models->at(1)->AmountStr, "×12,345");
    EXPECT_EQ(models->at(1)->BgSpriteName, "RewardSlotBG-Tier_1");

    // The merged reward keeps the place of its first part, joins the IDs with a comma and adds 1 +
    // 3 = 4.
    const RewardList merged = RewardItemHelper::GroupAndSumRewards(
        {Reward("x", "HardCurrency", 1), Reward("y", "SoftCurrency", 2), Reward("z", "HardCurrency", 3)});
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0]->ID, "x,z");
    EXPECT_EQ(merged[0]->Amount, 4);
    // An empty list converts to no list at all, so callers have to check before they read it.
    EXPECT_FALSE(RewardItemHelper::ConvertToRewardItemModelList(RewardList{}, true, true, false));
}

TEST_F(RewardPopups, ACharacterIsAPortraitAndAnUnknownRewardKeepsAnEmptyPlace) {
    ExpectError("AssetDataModel for ItemID:no_such_thing doesn't exist in gamedata");
    ExpectError("id <no_such_thing> is neither item nor currency");
    const auto models = RewardItemHelper::ConvertToRewardItemModelList(
        {Reward("a", "anne", 1, RewardTypeEnum::Character), Reward("b", "no_such_thing", 1),
         Reward("c", "anne", 1, RewardTypeEnum::Material)},
        false, true, false);
    // The unknown reward still takes a place, which keeps the indexes in step with the rewards
    // passed in.
    ASSERT_EQ(models->size(), 3);
    EXPECT_TRUE(models->at(0)->IsCharacterReward);
    EXPECT_FALSE(models->at(0)->CharacterRarityFrameSpriteName.empty());
    EXPECT_FALSE(models->at(1));
    // Only the reward's type makes a portrait of a backend reward; a map's key is looked up.
    EXPECT_FALSE(models->at(2).has_value() && models->at(2)->IsCharacterReward);
    const auto fromMap =
        RewardItemHelper::ConvertToRewardItemModelList(Map<std::string, int>{{"anne", 1}}, true, false);
    EXPECT_TRUE(fromMap->at(0)->IsCharacterReward);
}

// A reward cannot take away: a count below zero from a broken reply or table leaves an empty place with a warning
// instead of a cell that says "×-1", in a backend list, summed or not, and in a map.
TEST_F(RewardPopups, ARewardWithACountBelowZeroKeepsAnEmptyPlace) {
    // Writes a list as its amounts, with "-" for an empty place, so that one comparison covers
    // order, count and gaps.
    const auto amounts = [](const std::optional<UIRewardItemModels>& models) {
        std::vector<std::string> shown;
        for (const std::optional<UIRewardItemModel>& model : models.value_or(UIRewardItemModels()))
            shown.push_back(model ? model->AmountStr : "-");
        return shown;
    };
    // Zero is still a valid count and shows as "×0"; only the two below zero lose their cells, the
    // character's too.
    EXPECT_EQ(amounts(RewardItemHelper::ConvertToRewardItemModelList(
                  {Reward("a", "SoftCurrency", -1), Reward("b", "HardCurrency", 50), Reward("c", "HardCurrency", 0),
                   Reward("d", "anne", -2, RewardTypeEnum::Character)},
                  false, true, false)),
              (std::vector<std::string>{"-", "×50", "×0", "-"}));
    EXPECT_EQ(amounts(RewardItemHelper::ConvertToRewardItemModelList(RewardList{Reward("a", "HardCurrency", -5)}, true,
                                                                     true, false)),
              std::vector<std::string>{"-"})
        << "nor once summed";
    EXPECT_EQ(amounts(RewardItemHelper::ConvertToRewardItemModelList(
                  Map<std::string, int>{{"HardCurrency", -3}, {"SoftCurrency", 7}}, true, false)),
              (std::vector<std::string>{"-", "×7"}));
    const auto warned = [this](std::string_view words) {
        return std::ranges::count_if(Warnings(),
                                     [&](const std::string& text) { return text.find(words) != std::string::npos; });
    };
    // Two warnings come from the first list, one from the summed one and one from the map.
    EXPECT_EQ(warned("with a count of -"), 4);
}

TEST_F(RewardPopups, ATappedRewardIsNamedAndTheCloseIsReportedOnce) {
    // Taken before the popup loads its click sound, as the end of the test has to come back to
    // this count.
    const int soundsBefore = Require<GameDataSoundManager>().LoadedSoundCount();
    ExpectError("AssetDataModel for ItemID:no_such_thing doesn't exist in gamedata");
    ExpectError("id <no_such_thing> is neither item nor currency");
    rewards.ShowRewards({Reward("a", "SoftCurrency", 500), Reward("b", "no_such_thing", 1),
                         Reward("c", "avatar_01", 1, RewardTypeEnum::ProfileAvatar), Meals("d")},
                        true, Counting(loaded));
    WaitFor("GenericRewardPopup/text=Rewards Received");
    EXPECT_EQ(loaded, 1);
    // Of four rewards two get a cell: the unknown item has no model and the avatar is not shown
    // here. The meals appear as 2 * 30 = 60.
    EXPECT_EQ(CellCount(), 2);
    EXPECT_TRUE(IsVisible("GenericRewardPopup/text=×60"));

    PressButton("GenericRewardPopup/button[1]");
    // Indexes start at 0, so this is the meals' cell. The event names the item the meals turned
    // into, as the reward itself had no item ID.
    EXPECT_EQ(clicked, std::vector<std::string>{"AnimaPower"});
    PressButton("GenericRewardPopup/closeButton");
    Settle();
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_EQ(closed, 1);
    // Closing is not reported as a tap on a reward.
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(rewards.PopupCount(), 0);
    EXPECT_EQ(Pages().LoadCount(), 0);
    // The cells wait in their pool, with their click sound, until they expire.
    Seconds(12);
    EXPECT_EQ(Require<GameDataSoundManager>().LoadedSoundCount(), soundsBefore);
}

TEST_F(RewardPopups, AnOpenPopupFollowsASwitchOfLanguage) {
    rewards.ShowLevelUpRewards(RewardList{Reward("a", "HardCurrency", 1234)}, 1, 2, false);
    WaitFor("GenericRewardPopup/text=Level Up!");
    // The switch runs while the popup is open and takes a number of frames, so the loop waits
    // until it is done before the texts are read.
    LocalizationHelper::SetLanguage("TH");
    do
        Frames(2);
    while (LocalizationHelper::IsSettingLocalization());
    EXPECT_TRUE(IsVisible("GenericRewardPopup/text=เลเวลอัป!"));
    EXPECT_TRUE(IsVisible("GenericRewardPopup/text=แตะที่ใดก็ได้เพื่อปิด"));
    // The old title has to be gone, not just joined by the new one.
    EXPECT_FALSE(IsVisible("GenericRewardPopup/text=Level Up!"));
    PressButton("GenericRewardPopup/closeButton");
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopups, RowsTakeBigCellsUntilTheyWouldWrap) {
    const std::vector<std::string> items{"SoftCurrency", "HardCurrency", "AnimaPower", "vial_stable", "vial_volatile",
                                         "vial_meal",    "box_random",   "box_choice", "box_gift"};
    // Six cells fit in one row at full size, seven only when small, and nine need a second row
    // even then. Zero still opens a popup, with one empty row.
    for (const auto& [count, rows, isSmall] : {std::tuple{0, 1, false}, {6, 1, false}, {7, 1, true}, {9, 2, true}}) {
        Map<std::string, int> given;
        for (int index = 0; index < count; ++index)
            given[items[index]] = index + 1;
        // An empty map converts to no list, and the empty models put in its place still make a
        // show.
        rewards.ShowRewards(
            RewardItemHelper::ConvertToRewardItemModelList(given, true, false).value_or(UIRewardItemModels()));
        WaitFor("GenericRewardPopup/text=Rewards Received");
        const Ref<UIGenericRewardPopup> popup = Find<UIGenericRewardPopup>("GenericRewardPopup");
        EXPECT_EQ(popup->RowCount(), rows) << count;
        EXPECT_EQ(CellCount(), count);
        // Without a cell there is no width to measure. A big cell takes 184 / 1400 = 0.131 of the
        // panel, so a share below 0.115 means a small one.
        if (count > 0)
            EXPECT_EQ(CellShare() < 0.115f, isSmall) << count;
        PressButton("GenericRewardPopup/closeButton");
        Settle();
    }
    EXPECT_EQ(closed, 4);
}

TEST_F(RewardPopups, ShowsTakeTurnsAndALevelUpNamesWhatItOpens) {
    rewards.ShowRewards(Map<std::string, int>{{"SoftCurrency", 100}}, Counting(loaded));
    // The second show is asked for while the first is still loading. It waits its turn, and the
    // popup count takes in both.
    rewards.ShowLevelUpRewards(RewardList{Reward("a", "HardCurrency", 50)}, 1, 30, false);
    WaitFor("GenericRewardPopup/text=×100");
    EXPECT_EQ(rewards.PopupCount(), 2);
    PressButton("GenericRewardPopup/closeButton");
    WaitFor("GenericRewardPopup/text=Level Up!");
    EXPECT_EQ(TextOf("GenericRewardPopup/levelText"), "30");
    EXPECT_EQ(closed, 1);
    PressButton("GenericRewardPopup/closeButton");
    Settle();
    EXPECT_EQ(closed, 2);
    // The callback belongs to the first show alone, so the level-up does not raise the count.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Pages().LoadCount(), 0);
}

TEST_F(RewardPopups, ALevelUpNamesTheGameModesItOpens) {
    SignIn();
    // The experience is changed on the server, so the player has to be refreshed before the client
    // can see the new level.
    Server().EditPlayer(R"({"XP": 1000000})", PlayerId());
    RefreshPlayer();
    // The gauntlet opens at level 3.
    rewards.ShowLevelUpRewards(RewardList{Reward("a", "HardCurrency", 50)}, 2, 3, false);
    WaitFor("GenericRewardPopup/text=Level Up!");
    EXPECT_TRUE(IsVisible("GenericRewardPopup/notiTextContent/text=unlocked!"));
    // The notice of what was unlocked takes the place of the hint to tap anywhere.
    EXPECT_FALSE(IsVisible("GenericRewardPopup/tapAnywhereTextObject"));
    PressButton("GenericRewardPopup/closeButton");
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopups, APopupThatCannotOpenStillEndsItsShow) {
    Pages().Dispose();
    ExpectError("Failed to load PopupCanvas");
    ExpectError("Failed to load UIGenericRewardPopup");
    ExpectError("Failed to create reward popup.");
    rewards.ShowRewards(Map<std::string, int>{{"SoftCurrency", 100}}, Counting(loaded));
    Frames(3);
    // A show that fails still runs its load callback and its closed event. Without them a caller
    // waiting for either would hang, and the queue would never move on.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards.PopupCount(), 0);

    // Rewards that are not shown end at once, and without a popup.
    rewards.ShowRewards(RewardList{Reward("c", "avatar_01", 1, RewardTypeEnum::ProfileAvatar)}, false,
                        Counting(loaded));
    // The load callback runs here as well, but no closed event follows, since no popup was ever
    // due.
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopups, NewCadetsWhoseRevealCannotLoadGoToThePlainPopupAndTheShowEnds) {
    int started = 0, completed = 0;
    rewards.Init();
    rewards.EventShowUnlockedCharacterStarted.Add(&listener, [&] { ++started; });
    rewards.EventShowUnlockedCharacterCompleted.Add(&listener, [&] { ++completed; });
    size_t plainCount = 0;
    // A second handler on the same event notes how many rewards were handed over, next to the
    // fixture's count of failures.
    rewards.EventShowRewardsFailed.Add(&listener,
                                       [&](const UIRewardItemModels& models) { plainCount = models.size(); });
    // The pages go only after Init, so the visualizer is ready and it is the loading of the reveal
    // that fails.
    Pages().Dispose();
    ExpectError("[RecruitmentVisualizer].LoadUIRecruitmentResult: Load process is completed but result is null.");
    ExpectError("ShowUnlockedCharacterProcess: the recruitment result could not be loaded");
    ExpectError("Failed to create reward popup.");
    AllowError("Failed to load");
    rewards.ShowRewards({Reward("a", "anne", 1, RewardTypeEnum::Character), Reward("b", "SoftCurrency", 50)}, false,
                        Counting(loaded));
    Seconds(2);
    // The caller's screen is never put away for a reveal that cannot come, and its wait and the show both end: the
    // cadet and the coins went to the plain popup, which could not open either.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(failed, 1);
    // The character and the currency arrive together, so a failed reveal does not lose the reward
    // it was meant to show.
    EXPECT_EQ(plainCount, 2u);
    EXPECT_EQ(closed, 1);
    rewards.Dispose();
}

TEST_F(RewardPopups, NewCadetsAreRevealedInTurnBeforeTheRestOpens) {
    int started = 0, completed = 0;
    rewards.Init();
    rewards.EventShowUnlockedCharacterStarted.Add(&listener, [&] { ++started; });
    rewards.EventShowUnlockedCharacterCompleted.Add(&listener, [&] { ++completed; });
    // Characters and currencies alternate, to show that the reveals are picked out first and keep
    // their order among themselves.
    rewards.ShowRewards({Reward("a", "anne", 1, RewardTypeEnum::Character), Reward("b", "SoftCurrency", 50),
                         Reward("c", "lily", 1, RewardTypeEnum::Character), Reward("d", "HardCurrency", 5)},
                        false, Counting(loaded));
    for (const char* name : {"Anne", "Lily"}) {
        WaitFor(std::string("ResultRecruitOverlayCanvas/text=") + name);
        // The count stays at 1 through the second reveal and the popup after it: the callback runs
        // once for the whole show.
        EXPECT_EQ(loaded, 1) << "the caller's wait ends once the reveal has loaded";
        EXPECT_FALSE(IsVisible("GenericRewardPopup"));
        PressButton("ResultRecruitOverlayCanvas/okButton");
    }
    WaitFor("GenericRewardPopup/text=×50");
    // Both reveals share one started and one completed event, so a screen put away for them is
    // brought back once.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CellCount(), 2);
    // The end of the reveals is not the end of the show while other rewards wait for the plain
    // popup.
    EXPECT_EQ(closed, 0);
    PressButton("GenericRewardPopup/closeButton");
    Settle();
    EXPECT_EQ(closed, 1);

    // A cadet alone ends with the reveal; one of amount 0 is no reveal but a portrait.
    rewards.ShowRewards(Map<std::string, int>{{"max", 1}});
    PressButton("ResultRecruitOverlayCanvas/okButton");
    Settle();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    rewards.ShowRewards(Map<std::string, int>{{"max", 0}});
    WaitFor("GenericRewardPopup/closeButton");
    // The reveal before this raised the count to 2, and the portrait in the plain popup leaves it
    // there.
    EXPECT_EQ(started, 2);
    // Disposed while the popup is still open: its page has to be released without a press of the
    // close button.
    rewards.Dispose();
    Settle();
    EXPECT_EQ(Pages().LoadCount(), 0);
}

} // namespace
} // namespace pellinor
