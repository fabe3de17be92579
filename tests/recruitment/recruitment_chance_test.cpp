/*
 * Builds small campaigns in memory and compares the percentages and history rows that the
 * recruitment tabs derive from them with figures worked out by hand. In the chance tests a list of
 * rewards becomes a campaign, goes through the tabs and chance visualizers, and comes back as
 * groups of formatted strings, so rounding to three decimals is checked as well. The history test
 * feeds a page of records to the history visualizer instead, under a time zone it sets for itself
 * and restores afterwards.
 */
#include "game/backend/models/loot_box_models.h"
#include "game/data/records/loot_box_data.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/visualizers/recruitment_tabs_visualizers.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using Strings = std::vector<std::string>;

// One entry of a test pool, short enough to write inline in a case table; the campaign builder
// turns each into a full reward record.
struct Reward {
    LootBoxRateGroupEnum group;
    int weight;
    // When set, this percentage is shown for the reward in place of its weighted share: 0.5 reads
    // as "0.500". Left unset, the weight decides.
    std::optional<double> overridePercent = std::nullopt;
};

/// The chances tab's figures, worked out from a campaign's rates and pool against the published cadets.
class RecruitmentChanceTest : public BackendTest {
protected:
    RecruitmentChanceTest() {
        StartServices();
        SignIn();
    }

    /// Rates 3, 27 and 70 of 100; the pool's rewards in the order given, all of them published cadets.
    static LootBoxDataByCampaign Campaign(const std::vector<Reward>& rewards, std::optional<double> epicGuarantee = {},
                                          std::optional<double> rareGuarantee = {}) {
        LootBoxDataByCampaign campaign;
        campaign.CampaignData = MakeShared<LootBoxCampaignData>();
        campaign.CampaignData->ID = "campaign";
        campaign.CampaignData->IncludeGuaranteePercentEpic = epicGuarantee;
        campaign.CampaignData->IncludeGuaranteePercentRare = rareGuarantee;
        // The price record carries the rate's key, and the rate is stored below under that same
        // key. Change one string without the other and the price no longer leads to the rates.
        const auto price = MakeShared<LootBoxPriceData>();
        price->Rate = "rate";
        campaign.PriceDataById["price"] = price;
        const auto rate = MakeShared<LootBoxRateData>();
        rate->LegendRate = 3;
        rate->EpicRate = 27;
        rate->RareRate = 70;
        campaign.RateDataById["rate"] = rate;
        // Cadet ids repeat after three rewards, so a fourth reward would be nora again. The cadet
        // says nothing about the group here: the group comes from the case alone.
        static const Strings cadets = {"nora", "sara", "dantalia"};
        for (size_t index = 0; index < rewards.size(); ++index) {
            const auto reward = MakeShared<LootBoxRewardData>();
            // The index keeps the ids distinct, so two rewards with the same group and weight stay
            // separate entries in the map instead of one replacing the other.
            reward->ID = "reward-" + std::to_string(index);
            reward->ItemId = cadets[index % cadets.size()];
            reward->RandomGroup = rewards[index].group;
            reward->Weight = rewards[index].weight;
            reward->OverridePercent = rewards[index].overridePercent;
            campaign.RewardDataById[reward->ID] = reward;
        }
        return campaign;
    }

    static UIRecruitmentTabsChanceModel Chances(const LootBoxDataByCampaign& campaign) {
        // The chance visualizer is built on the tabs visualizer, so the tabs object is created
        // first and outlives it within this call. The model is returned by value and can be used
        // after both are gone.
        const RecruitmentTabsVisualizer tabs(campaign, true, true);
        const RecruitmentChanceVisualizer chance(tabs);
        return chance.ConvertToTabsChanceModel(campaign);
    }

    // Reduces a group to its nodes' percentages in display order, so one comparison checks the
    // number of nodes, their order and their text.
    static Strings NodePercents(const UIRecruitmentChanceGroupModel& group) {
        Strings percents;
        for (const UIRecruitmentChanceNodeModel& node : group.Nodes)
            percents.push_back(node.PercentParam);
        return percents;
    }
};

using Group = LootBoxRateGroupEnum;

// A weighted reward gets the group's rate times its weight over the group's total weight. Each
// case uses one legendary group at 3 percent, so the expected strings can be checked by hand.
TEST_F(RecruitmentChanceTest, AGroupSharesItsRateByWeightAndOverridesReplaceTheGroupsFigure) {
    struct Case {
        const char* what;
        std::vector<Reward> rewards;
        std::string groupPercent;
        Strings nodePercents;
    };
    // Weights 1, 1, 2 add up to 4, giving 3 * 1/4 = 0.750 twice and 3 * 2/4 = 1.500. With two
    // overrides the group is their sum, 0.5 + 0.25 = 0.750. With one override of weight 2 the
    // total is still 4, so the others get 0.750 each, while the group shows 0.500. The override of
    // weight 0 drops out altogether, so the group returns to 3.000, split 1/4 and 3/4.
    const std::vector<Case> cases = {
        {"weights 1, 1 and 2 of a 3% group",
         {{Group::Legendary, 1}, {Group::Legendary, 1}, {Group::Legendary, 2}},
         "3.000",
         {"0.750", "0.750", "1.500"}},
        {"two overrides make the group's figure whatever its rate",
         {{Group::Legendary, 1, 0.5}, {Group::Legendary, 3, 0.25}},
         "0.750",
         {"0.500", "0.250"}},
        {"one override: the group shows it, the weighted rewards still share the rate, the override's weight counts",
         {{Group::Legendary, 2, 0.5}, {Group::Legendary, 1}, {Group::Legendary, 1}},
         "0.500",
         {"0.500", "0.750", "0.750"}},
        {"a reward of weight 0 is not listed, even with an override",
         {{Group::Legendary, 0, 0.5}, {Group::Legendary, 1}, {Group::Legendary, 3}},
         "3.000",
         {"0.750", "2.250"}},
    };
    for (const Case& test : cases) {
        const UIRecruitmentTabsChanceModel model = Chances(Campaign(test.rewards));
        // This has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(model.Groups.size(), 1u) << test.what;
        const UIRecruitmentChanceGroupModel& group = model.Groups.front();
        EXPECT_EQ(group.PercentKey, "recruitment/chance/percent") << test.what;
        EXPECT_EQ(group.PercentParams, Strings{test.groupPercent}) << test.what;
        EXPECT_EQ(NodePercents(group), test.nodePercents) << test.what;
    }
}

// The pool is given rare first, yet the epic group is expected first, so the order of groups does
// not follow the order of rewards. Both guarantees are set, 12.5 for epic and 40 for rare, to show
// that only the epic one reaches the screen.
TEST_F(RecruitmentChanceTest, TheGuaranteeShowsBesideAnEpicGroupButNeverBesideARareOneAndEmptyGroupsAreLeftOut) {
    const UIRecruitmentTabsChanceModel model =
        Chances(Campaign({{Group::Rare, 1}, {Group::Epic, 1}, {Group::RareBooster, 5}}, 12.5, 40.0));
    ASSERT_EQ(model.Groups.size(), 2u) << "no legendary reward and the booster is never shown";
    EXPECT_EQ(model.Groups[0].PercentKey, "recruitment/chance/percentguarantee");
    // A single reward holds the whole weight of its group, but the group's figure is the rate
    // itself, 27 percent; the guarantee follows as the second parameter of the longer text.
    EXPECT_EQ(model.Groups[0].PercentParams, (Strings{"27.000", "12.500"}));
    EXPECT_EQ(model.Groups[1].PercentKey, "recruitment/chance/percent");
    EXPECT_EQ(model.Groups[1].PercentParams, Strings{"70.000"});

    // With no guarantee set, the epic group falls back to the plain text with one parameter.
    const UIRecruitmentTabsChanceModel without = Chances(Campaign({{Group::Epic, 1}}));
    ASSERT_EQ(without.Groups.size(), 1u);
    EXPECT_EQ(without.Groups[0].PercentKey, "recruitment/chance/percent");
}

// A history page lists its last record first, names the cadet, its campaign and its rarity, and tells the time of a
// draw in the device's own: late on New Year's Eve by the server's clock is the next morning seven hours east of it.
TEST_F(RecruitmentChanceTest, AHistoryPageListsItsLastRecordFirstInTheDevicesOwnTime) {
    // Moves the process to another time zone for the length of the test. The destructor puts the
    // old zone back even when a failed ASSERT leaves the test early, so later tests in the same
    // process are not shifted.
    struct EastOfTheServer {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive a change to the variable. No value at all is kept apart from an empty
        // one.
        EastOfTheServer() : before(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt) {
            // POSIX counts the offset westward, so "UTC-7" means seven hours ahead of UTC, not
            // behind.
            setenv("TZ", "UTC-7", 1);
            // The C library reads TZ into its own state, and tzset makes it take up the new value;
            // the destructor needs the same call after restoring.
            tzset();
        }
        ~EastOfTheServer() {
            before ? setenv("TZ", before->c_str(), 1) : unsetenv("TZ");
            tzset();
        }
        std::optional<std::string> before;
    } east;
    const auto record = [](std::string itemId, DateTime createAt) {
        return MakeShared<LootBoxHistoryModel>(
            LootBoxHistoryModel{.CreateAt = createAt, .LootBoxId = "lb-rateup-x1", .ItemId = std::move(itemId)});
    };
    LootBoxController::HistoryPage page{.Page = 2, .Total = 23, .LastPage = 3, .ShowNext = true, .ShowPrevious = true};
    page.Data = {record("nora", DateTime(2024, 12, 31, 23, 30, 5)), record("sara", DateTime(2025, 1, 2, 8, 0, 0)),
                 record("dantalia", DateTime(2025, 1, 2, 9, 15, 0))};
    const RecruitmentTabsVisualizer tabs(Campaign({}), true, true);
    RecruitmentHistoryVisualizer history(tabs);
    const UIRecruitmentTabsHistoryModel model = history.ConvertToUIRecruitmentTabsHistoryModel(page);
    EXPECT_EQ(model.CurrentPageKey, "recruitment/history/page-number");
    EXPECT_EQ(model.CurrentPageParams, (Strings{"2", "3"}));
    EXPECT_TRUE(model.IsPreviousPageButtonActive && model.IsNextPageButtonActive);
    ASSERT_EQ(model.HistoryRows.size(), 3u);
    EXPECT_EQ(model.HistoryRows[0].NameKey, "character/dantalia/name");
    EXPECT_EQ(model.HistoryRows[2].NameKey, "character/nora/name");
    EXPECT_EQ(model.HistoryRows[2].TypeKey, "recruit/rateup/name");
    EXPECT_EQ(model.HistoryRows[2].CharacterRarity, CharacterRarityEnum::Epic);
    EXPECT_EQ(model.HistoryRows[2].TimeKey, "recruitment/history/time");
    // The parameters run month, day, year, hour, minute, second, padded to two digits. 23:30:05 on
    // 31 December plus seven hours is 06:30:05 on 1 January 2025, so the day, month and year all
    // roll over.
    EXPECT_EQ(model.HistoryRows[2].TimeParams, (Strings{"01", "01", "2025", "06", "30", "05"}));
    // 09:15 plus seven hours is 16:15 on the same day. Month and day differ here, which pins down
    // that the month comes first.
    EXPECT_EQ(model.HistoryRows[0].TimeParams, (Strings{"01", "02", "2025", "16", "15", "00"}));

    // The same visualizer is used again with a default page, so nothing from the earlier three
    // rows may linger in the new model.
    const UIRecruitmentTabsHistoryModel empty = history.ConvertToUIRecruitmentTabsHistoryModel({});
    EXPECT_TRUE(empty.CurrentPageKey.empty() && empty.CurrentPageParams.empty()) << "no draw has no page to name";
    EXPECT_TRUE(empty.HistoryRows.empty());
    history.Dispose();
}

} // namespace
} // namespace pellinor
