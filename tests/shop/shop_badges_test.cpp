/*
 * Checks when the shop, growth pass, recruitment and inventory badges light up and when they go
 * out. Each test starts from a signed-in starter player, reads a badge, changes the data behind it
 * through the game's managers and reads it again. Some readings go through the dot notification
 * manager by key and others straight to the notification helpers, so that the count a screen shows
 * is held against the rule that makes it. Expected counts taken from the starter's holdings are
 * read first and compared relatively, with a guard that they are above zero.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/growth_pass_models.h"
#include "game/backend/models/progression_models.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/pass_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_notification_helpers.h"
#include "game/ui/badges/dot_notification_manager.h"
#include "game/ui/badges/economy_dot_notification_verifiers.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class ShopBadgesTest : public BackendTest {
protected:
    // Signing in from the constructor means that the managers and the player's data are there
    // before the first line of a test body.
    ShopBadgesTest() { SignIn(); }

    // Asks for a single key and keeps just the count, so a badge that is off compares as 0.
    int Badge(const std::string& key) {
        return Game()
            .GetDotNotificationManager()
            ->GetDotNotificationStatus({DotNotificationParam(key)})
            .NotificationCount;
    }
    // Narrows the question to one refresh condition, to tell which page is unseen. Without an
    // argument the helper judges the pages together.
    bool Devadi(ShopConditionEnum condition) {
        const ShopConditionEnum conditions[] = {condition};
        return ShopDevadiCacheNotificationHelper::HasNotification(conditions);
    }
    // Stamps the daily, weekly and monthly pages as seen now. A page counts as seen until its next
    // refresh passes that stamp, so the call has to be repeated after time moves on.
    void SeeAllPages() {
        ShopManager& shop = *Game().GetShopManager();
        shop.MarkSeenDevadiDailyPageDateTime();
        shop.MarkSeenDevadiWeeklyPageDateTime();
        shop.MarkSeenDevadiMonthlyPageDateTime();
    }
};

TEST_F(ShopBadgesTest, ADevadiCachePageHasItsBadgeUntilSeenAndAgainAfterItsRefresh) {
    for (const ShopConditionEnum condition :
         {ShopConditionEnum::RefreshDaily, ShopConditionEnum::RefreshWeekly, ShopConditionEnum::RefreshMonthly})
        EXPECT_TRUE(Devadi(condition)) << "never opened on this device";
    SeeAllPages();
    // The helper and the keyed badge are both read, since the badge could stay lit on its own if
    // the two disagreed.
    EXPECT_FALSE(ShopDevadiCacheNotificationHelper::HasNotification());
    EXPECT_EQ(Badge(DotNotificationKeys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS), 0);
    // A day without a frame is a day without pings: the hub lets the client go, as it would any silent one.
    AllowError("Server timeout elapsed without receiving a message from the client");
    // The jump of 90,000 seconds is one hour more than a day, so it crosses a daily refresh
    // whatever the hour at which the test starts. The weekly and monthly pages are not asserted
    // here, because whether 25 hours cross their refresh depends on the date.
    Frame(25 * 3600);
    EXPECT_TRUE(Devadi(ShopConditionEnum::RefreshDaily));
    EXPECT_EQ(Badge(DotNotificationKeys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS), 1);

    // A seasonal page can never be marked seen, so it must not hold the badge on.
    for (const auto& campaign : Game().GetShopManager()->ShopData()->PlayerShopCampaignList.at("DevadiCache"))
        campaign->ShopConditions = {{ShopConditionEnum::RefreshSeasonal, JsonValue::Parse(R"("arena")")}};
    // The loop above changed the campaigns in place, leaving a seasonal condition on each. Marking
    // the pages once more clears the stale daily stamp too, so a badge still lit after this could
    // come only from the seasonal condition.
    SeeAllPages();
    EXPECT_FALSE(ShopDevadiCacheNotificationHelper::HasNotification());
}

// Each row rewrites the player's progress in one pass, then compares the three claim flags and the
// badge of the pass's category. A reward is claimable when the pass is unlocked, the objective's
// conditions are complete and a tier the player holds has not been claimed.
TEST_F(ShopBadgesTest, AGrowthPassRewardWaitsForItsConditionsAndThePremiumTier) {
    const Shared<GrowthPassData> pass = Game().GetGameDataManager()->TryGetGrowthPassData("pass-story");
    ASSERT_TRUE(pass);
    // The two names refer into the pass record, which stays alive through `pass`. One objective is
    // enough, because the progress below is written under the same id.
    const auto& [objectiveId, objective] = *pass->Objectives.begin();
    const std::string premium = Game().GetGameDataManager()->GetGrowthPassTierId("pass-story", TierTypeEnum::Premium);
    const std::string free = Game().GetGameDataManager()->GetGrowthPassTierId("pass-story", TierTypeEnum::Free);
    const auto done = MakeShared<ConditionProgressionModel>(ConditionProgressionModel{.IsCompleted = true});
    const auto open = MakeShared<ConditionProgressionModel>(ConditionProgressionModel{.IsCompleted = false});
    struct Case {
        bool isComplete, isFreeClaimed, isPremiumOwned, isUnlocked;
        GrowthPassClaimRewardStatusInfo status;
        bool hasBadge;
    };
    // The status is filled by position, so its flags follow the field order of the struct. The
    // badge goes with the third flag in all five rows: the fourth row holds the premium tier, yet
    // its unfinished condition leaves nothing to claim.
    for (const Case& c : std::initializer_list<Case>{
             {true, false, false, true, {false, false, true}, true},
             {true, true, false, true, {true, false, false}, false}, // the premium tier is not held
             {true, true, true, true, {true, false, true}, true},
             {false, false, true, true, {false, false, false}, false},
             {true, false, true, false, {false, false, false}, false}, // the pass itself is locked
         }) {
        GrowthPassObjectiveProgressionModel progression{.ConditionProgressions = {{"c", c.isComplete ? done : open}}};
        // A claim is recorded as a time under the tier's id, and a missing entry means unclaimed.
        // The premium tier never gets one here, so the third row still has its premium reward
        // waiting after the free one was taken.
        if (c.isFreeClaimed)
            progression.ClaimedAtByTier[free] = ServerNow();
        // The table is taken by value, one entry is replaced and the whole goes back through
        // SetData, so the player's other passes keep their progress.
        GrowthPassTable passes = Game().GetUserDataManager()->UserData().GetPlayerGrowthPass().GrowthPasses();
        passes["pass-story"] = MakeShared<GrowthPassModel>(GrowthPassModel{
            .Tiers = {{premium, c.isPremiumOwned}},
            .UnlockConditionProgressions = {{"u", c.isUnlocked ? done : open}},
            .ObjectiveProgressions = {{objectiveId, MakeShared<GrowthPassObjectiveProgressionModel>(progression)}}});
        Game().GetUserDataManager()->UserData().GetPlayerGrowthPass().SetData(passes);
        const GrowthPassClaimRewardStatusInfo status = GrowthPassNotificationHelper::GetClaimRewardStatus("pass-story");
        // A test message writes booleans as words, so a failure in the second row is labelled
        // truetruefalsetrue.
        SCOPED_TRACE(testing::Message() << c.isComplete << c.isFreeClaimed << c.isPremiumOwned << c.isUnlocked);
        EXPECT_EQ(status.IsClaimAllFreeRewards, c.status.IsClaimAllFreeRewards);
        EXPECT_EQ(status.IsClaimAllRewards, c.status.IsClaimAllRewards);
        EXPECT_EQ(status.IsContainClaimableReward, c.status.IsContainClaimableReward);
        EXPECT_EQ(GrowthPassNotificationHelper::HasNotification(GrowthPassCategoryTypeEnum::StoryClear), c.hasBadge);
    }
}

TEST_F(ShopBadgesTest, NewBannersAndUnseenItemsHaveTheirBadges) {
    EXPECT_EQ(Badge(DotNotificationKeys::Recruitment::NEW_BANNER), 1);
    Game().GetRecruitmentManager()->GetRecruitmentSeenCampaignManager().AddSeenCampaign("lbc-rateup-0001");
    EXPECT_EQ(Badge(DotNotificationKeys::Recruitment::NEW_BANNER), 0);

    InventoryManager& inventory = *Game().GetInventoryManager();
    // The count is read rather than written down, so the test holds if the starter is given other
    // consumables. It must be above zero, or the expected value after marking one item would be
    // -1.
    const int unseen =
        InventoryDotNotificationHelper::GetNewItemNotification(InventoryGroupEnum::Consumable).NotificationCount;
    ASSERT_GT(unseen, 0) << "the starter's vials";
    inventory.MarkItemAsSeen(InventoryGroupEnum::Consumable, "vial_stable");
    EXPECT_EQ(InventoryDotNotificationHelper::GetNewItemNotification(InventoryGroupEnum::Consumable).NotificationCount,
              unseen - 1);
    EXPECT_EQ(InventoryDotNotificationHelper::GetNewItemNotification(InventoryGroupEnum::Valuable).NotificationCount, 0)
        << "the valuables have a badge of their own";
}

TEST_F(ShopBadgesTest, TheLobbysInventoryBadgeCountsUnseenItemsOfEveryTabAndHeldTickets) {
    InventoryManager& inventory = *Game().GetInventoryManager();
    // Adds up the groups from the game's own list, so a group added there is expected in the
    // lobby's badge without a change here.
    int unseen = 0;
    for (const InventoryGroupEnum group : InventoryConfig::NEW_ITEM_NOTIFICATION_INVENTORY_GROUP())
        unseen += InventoryDotNotificationHelper::GetNewItemNotification(group).NotificationCount;
    ASSERT_GT(unseen, 0);
    EXPECT_EQ(Badge(DotNotificationKeys::Inventory::NEW_ITEM), unseen);

    // The starter holds drill and arena tickets, which the wallet does not count.
    const int tickets = Require<DrillsTicketManager>().GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket);
    ASSERT_GT(tickets, 0);
    EXPECT_EQ(
        Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::TacticalDrillsTicket),
        0);
    const int valuables = Badge(DotNotificationKeys::Inventory::NEW_VALUABLE);
    EXPECT_GT(valuables, 0);
    // The amount held is passed along as the amount seen. The badge then falls by 1 and not by the
    // number of tickets, so it counts kinds of valuables.
    inventory.MarkValuableAsSeen(InventoryGroupEnum::Valuable, CurrencyId::TacticalDrillsTicket, tickets);
    EXPECT_EQ(Badge(DotNotificationKeys::Inventory::NEW_VALUABLE), valuables - 1);
    // The total is the sum of three separate badges. Marking the tickets lowers the valuables'
    // share by one and leaves the unseen items as they were counted at the start.
    EXPECT_EQ(InventoryDotNotificationHelper::GetAllInventoryNotificationStatus().NotificationCount,
              unseen + valuables - 1 + Badge(DotNotificationKeys::Inventory::USABLE_SHARD));
}

} // namespace
} // namespace pellinor
