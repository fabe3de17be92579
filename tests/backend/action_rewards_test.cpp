/*
 * Checks how a reward that carries an action turns into an item line, using a small set of game
 * data loaded in the test itself. The first test prints each line found as amount, original item
 * and replacing item, so one string comparison covers the whole result, and a missing line prints
 * as nothing. The second test checks which fields survive a copy of such a reward.
 */
#include "game/backend/models/reward_models.h"
#include "game/backend/reward_type_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/reward_data.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using ActionRewards = EngineTest;

TEST_F(ActionRewards, BecomeTheLineThatTheGameDataNames) {
    const Ref<GameDataManager> data = Build("<object/>")->AddComponent<GameDataManager>();
    data->Init(nullptr);
    data->LoadDocument(
        R"({"anima_power_consumables_data": {"meal": {"id": "meal", "amount": 2.9, "is_instant_stamina": true}},
                           "subscription_data": {"club": {"id": "club"}}})");
    const auto line = [](const auto& reward) {
        const Shared<ActionRewardItemData> found = RewardTypeHelper::TryGetActionRewardItemData(reward);
        return found ? fmt::format("{} {}>{}", found->Amount, found->OriginalItemId, found->ReplacedItemId) : "";
    };

    // The amount 2.9 in the data comes out as 2, so the fraction is cut off, not rounded. Nothing
    // stands before the ">" because the reward has no item of its own.
    EXPECT_EQ(line(RewardModel{.Action = "5", .ActionParameters = "meal"}), "2 >AnimaPower");
    EXPECT_EQ(line(RewardModel{.ItemID = "box", .Action = "5", .ActionParameters = "meal"}), "")
        << "an item of its own";
    // The two reward types spell the same action differently: RewardModel answers to "5" and
    // RewardItemData to "InstantStamina". Each ignores the other's spelling.
    EXPECT_EQ(line(RewardModel{.Action = "InstantStamina", .ActionParameters = "meal"}), "");
    EXPECT_EQ(line(RewardItemData{.Action = "InstantStamina", .ActionParameters = "meal"}), "2 >AnimaPower");
    EXPECT_EQ(line(RewardItemData{.Action = "5", .ActionParameters = "meal"}), "");
    // Here the reward's own item stays on as the original id, and the amount is 1 although the
    // reward sets none.
    EXPECT_EQ(line(RewardModel{.ItemID = "pass", .Action = "3", .ActionParameters = "club"}), "1 pass>club");
    EXPECT_EQ(line(RewardModel{.Action = "3"}), "");
    EXPECT_TRUE(RewardTypeHelper::IsClaimedRewardInstantStaminaType({.ItemID = "meal"}));

    ExpectError("actionParams[gone] data not found");
    EXPECT_EQ(line(RewardModel{.Action = "5", .ActionParameters = "gone"}), "");
}

// A copy keeps the reward itself and leaves behind the action that it stood for.
TEST(RewardCopy, KeepsTheRewardWithoutItsAction) {
    const RewardModel reward{.ID = "r1",
                             .ItemID = "pass",
                             .Type = RewardTypeEnum::Currency,
                             .Amount = 3,
                             .Action = "3",
                             .ActionParameters = "club"};
    const Shared<RewardModel> copy = reward.Copy();
    EXPECT_EQ(copy->ID, "r1");
    EXPECT_EQ(copy->ItemID, "pass");
    EXPECT_EQ(copy->Type, RewardTypeEnum::Currency);
    EXPECT_EQ(copy->Amount, 3);
    EXPECT_TRUE(copy->Action.empty());
    EXPECT_TRUE(copy->ActionParameters.empty());
    // The original has the subscription action "3"; its item id alone does not make the copy a
    // subscription.
    EXPECT_FALSE(RewardTypeHelper::IsSubscriptionType(*copy));
}

} // namespace
} // namespace pellinor
