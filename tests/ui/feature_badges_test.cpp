/*
 * Checks the counts behind the notification badges of the arena, friends, special events and
 * cadets, and the manager that maps a key to its rule. The fixture signs a player in; a test then
 * changes that player's arena, inventory, wallet or character data and asks for the count again,
 * either by key through the manager or through a helper. The rules read the same game state that
 * the tests write, so each test first sets the values its expectation rests on. Where a rule is
 * meant to log an error, the expected text is announced before the call that causes it.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/item_models.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/social/friend_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/ui/badges/dot_notification_manager.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/badges/feature_dot_notification_verifiers.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class FeatureBadges : public BackendTest {
protected:
    FeatureBadges() { SignIn(); }

    // Asks for one key without a parameter. A key that has no rule gives 0 and logs an error, so
    // such a call needs an ExpectError before it.
    int Badge(const std::string& key) {
        return Game()
            .GetDotNotificationManager()
            ->GetDotNotificationStatus({DotNotificationParam(key)})
            .NotificationCount;
    }
    // Builds a whole new arena model on each call, so claims from one row of a table do not leak
    // into the next.
    void SetArena(std::string campaign, int highestRank, std::vector<std::string> claimed) {
        auto arena = MakeShared<ArenaModel>();
        arena->ActiveCampaignId = std::move(campaign);
        arena->HighestRank = highestRank;
        arena->ClaimedRewardIds = std::move(claimed);
        Game().GetUserDataManager()->UserData().GetPlayerArena().SetData(arena);
    }
};

TEST_F(FeatureBadges, TheArenaCountsReachedHighestRankRewardsNotYetClaimedInTheRunningSeason) {
    // The rewards ask for ranks 1, 3, 10, 20 and 50; a smaller number is a better rank.
    for (const auto& [campaign, rank, claimed, count] :
         {std::tuple{"arena-season-02", 3, std::vector<std::string>{}, 4},
          {"arena-season-02", 3, std::vector<std::string>{"arena-best-10", "arena-best-1"}, 3},
          {"arena-season-02", 0, std::vector<std::string>{}, 0},
          {"arena-season-02", 60, std::vector<std::string>{}, 0},
          {"arena-season-01", 3, std::vector<std::string>{}, 0}}) {
        // Rank 3 reaches the rewards for 3, 10, 20 and 50, which makes 4. In the second row the
        // claim on 10 takes one away, while the claim on 1 changes nothing because rank 1 was not
        // reached, so 3 remain. Rank 0 counts as no rank rather than the best one, 60 is worse
        // than the last reward asks for, and the last row names a season that is not running.
        SetArena(campaign, rank, claimed);
        EXPECT_EQ(Badge(DotNotificationKeys::Arena::UNCLAIMED_HIGHEST_REWARD), count) << campaign << " " << rank;
    }
}

/// Answers a fixed count, whatever it is asked.
struct FixedVerifier : IDotNotificationVerifier {
    // The count tells the tests which registration answered, so rules that compete for a key are
    // given different numbers.
    explicit FixedVerifier(int count) : count(count) {}
    int VerifyDotNotification(const std::any&) override { return count; }
    int count;
};

TEST_F(FeatureBadges, ARuleThatIsTakenAwayCountsNoMoreAndAnotherMayTakeItsKey) {
    BaseDotNotificationManager& badges = *Game().GetDotNotificationManager();
    const std::string key = "lobby/lantern";
    // Taken before anything is registered, to show at the end that adding and removing another
    // rule left this one alone.
    const int mail = Badge(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED);
    EXPECT_FALSE(badges.UnregisterVerifier(key)) << "no rule yet";
    ASSERT_TRUE(badges.RegisterVerifier(key, MakeShared<FixedVerifier>(3)));
    EXPECT_EQ(Badge(key), 3);

    EXPECT_TRUE(badges.UnregisterVerifier(key));
    // A second removal finds nothing and says so by returning false; it is not an error.
    EXPECT_FALSE(badges.UnregisterVerifier(key));
    ExpectError("Can't get notification verifier for the given enum [lobby/lantern]");
    EXPECT_EQ(Badge(key), 0);
    // The key is free again after the removal. The new count of 1 instead of 3 shows that the new
    // rule answers and not the old one.
    ASSERT_TRUE(badges.RegisterVerifier(key, MakeShared<FixedVerifier>(1)));
    EXPECT_EQ(Badge(key), 1);
    EXPECT_EQ(Badge(DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED), mail) << "the other rules stay";
}

TEST_F(FeatureBadges, CountsAddOverEveryParameterAskedAndAKeyKeepsItsFirstRule) {
    BaseDotNotificationManager& badges = *Game().GetDotNotificationManager();
    ASSERT_TRUE(badges.RegisterVerifier("lobby/lantern", MakeShared<FixedVerifier>(2)));
    // A taken key refuses the second rule and keeps the first. Were the 5 to replace the 2, the
    // sum below would be 5 + 1 + 5 = 11.
    EXPECT_FALSE(badges.RegisterVerifier("lobby/lantern", MakeShared<FixedVerifier>(5)));
    ASSERT_TRUE(badges.RegisterVerifier("lobby/bell", MakeShared<FixedVerifier>(1)));
    // An empty request and one made of empty parameters both count 0, and neither logs an error.
    EXPECT_FALSE(badges.GetDotNotificationStatus({}).HasNotification());
    EXPECT_EQ(badges.GetDotNotificationStatus({std::nullopt, std::nullopt}).NotificationCount, 0);
    // The same key asked twice counts twice; a key without a rule counts nothing and says so.
    ExpectError("Can't get notification verifier for the given enum [lobby/gong]");
    const DotNotificationStatus status = badges.GetDotNotificationStatus(
        {DotNotificationParam("lobby/lantern"), std::nullopt, DotNotificationParam("lobby/gong"),
         DotNotificationParam("lobby/bell"), DotNotificationParam("lobby/lantern")});
    // Lantern 2, bell 1 and lantern again 2 make 5; the empty parameter and the gong add nothing
    // and do not stop the keys after them from being counted.
    EXPECT_EQ(status.NotificationCount, 5);
    EXPECT_TRUE(status.HasNotification());
}

TEST_F(FeatureBadges, EveryFeatureKeyHasItsRule) {
    // An unregistered key would log an error and fail the test.
    for (const char* key :
         {DotNotificationKeys::SpecialEvent::UNCLAIMED, DotNotificationKeys::Friend::NEW_FRIEND,
          DotNotificationKeys::Friend::PENDING_REQUEST, DotNotificationKeys::Friend::UNCLAIMED_PACT_MEMBER,
          DotNotificationKeys::Shop::AVAILABLE_PRODUCTS_OR_UNCLAIMED_REWARDS,
          DotNotificationKeys::Inbox::UNREAD_OR_UNCLAIMED})
        EXPECT_GE(Badge(key), 0) << key;
    // The sandbox's player has friends waiting and an event to claim; the badges read them from their managers.
    const FriendManager& friends = *Game().GetFriendManager();
    // The expected numbers come from the friend manager itself, so the test holds whatever the
    // sandbox's player has waiting.
    EXPECT_EQ(FriendDotNotificationHelper::GetFriendPendingRequestStatus().NotificationCount,
              friends.CurrentPendingFriendRequestCount());
    EXPECT_EQ(FriendDotNotificationHelper::GetAllFriendStatus().NotificationCount,
              friends.NewFriendCount() + friends.CurrentPendingFriendRequestCount() +
                  friends.GetUnclaimedPactMemberRewardCount());
    // Guards the comparisons above, which would also pass if both sides were 0.
    EXPECT_GT(FriendDotNotificationHelper::GetAllFriendStatus().NotificationCount, 0);
    EXPECT_EQ(SpecialEventDotNotificationHelper::GetUnclaimedSpecialEventStatus().HasNotification(),
              Game().GetSpecialEventManager()->HaveClaimableSpecialEvent());
}

TEST_F(FeatureBadges, ACadetsLevelBadgeWaitsForTicketsThatCoverTheNextLevel) {
    PlayerInventory& held = Game().GetUserDataManager()->UserData().GetPlayerInventory();
    // A local table: the changes below reach the player through SetItemData.
    InventoryTable items = held.InventoryItems();
    // The ids are gathered first and erased in a second loop, because erasing from a table while a
    // range loop walks it can invalidate the loop's iterator.
    std::vector<std::string> tickets;
    for (const auto& [id, item] : items)
        if (id.starts_with("card_cadet"))
            tickets.push_back(id);
    for (const std::string& id : tickets)
        items.erase(id);
    held.SetItemData(items);
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterLevelUpgradeStatus("ashford").NotificationCount, 0)
        << "no tickets";
    // An ample stock of a single ticket kind is enough. The badge still counts 1, so it tells that
    // a level can be bought, not how many tickets are held or how many levels they would pay for.
    items["card_cadet_1"] =
        MakeShared<InventoryModel>(InventoryModel{"card_cadet_1", RewardTypeEnum::Material, 100000});
    held.SetItemData(items);
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterLevelUpgradeStatus("ashford").NotificationCount, 1);
}

TEST_F(FeatureBadges, AGearPathBadgeWaitsForGearTicketsThatCoverItsNextLevel) {
    const Shared<PlayerCharacterModel> ashford =
        Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    ASSERT_TRUE(ashford);
    // Sets the path to a known start, so the result does not depend on the progress the signed-in
    // player happens to have. The model is shared, so writing to it is enough and nothing is
    // stored back.
    ashford->AnimaGearPathsProgression[EquipmentAttributeEnum::Offensive] = {.Tier = 1, .XP = 0};
    PlayerInventory& held = Game().GetUserDataManager()->UserData().GetPlayerInventory();
    InventoryTable items = held.InventoryItems();
    std::vector<std::string> tickets;
    for (const auto& [id, item] : items)
        if (id.starts_with("card_gear"))
            tickets.push_back(id);
    // Every gear ticket has to go, not just the one added later, or another kind could light the
    // badge in the first check.
    for (const std::string& id : tickets)
        items.erase(id);
    held.SetItemData(items);
    const auto badge = [] {
        return CharacterDotNotificationHelper::GetCharacterAnimaGearUpgradeStatus("ashford",
                                                                                  EquipmentAttributeEnum::Offensive)
            .NotificationCount;
    };
    EXPECT_EQ(badge(), 0) << "no tickets";
    items["card_gear_1"] = MakeShared<InventoryModel>(InventoryModel{"card_gear_1", RewardTypeEnum::Material, 100000});
    held.SetItemData(items);
    EXPECT_EQ(badge(), 1);
}

TEST_F(FeatureBadges, ALockedOrCappedSkillHasNoBadge) {
    const Shared<PlayerCharacterModel> ashford =
        Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    ASSERT_TRUE(ashford);
    // A reference into the cadet's own progression, so the changes below are what the rule reads
    // on its next call.
    SkillModel& flash = ashford->CharacterSkillsProgression[CharacterSkillTypeEnum::Flash];
    flash.IsLocked = true;
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus("ashford", CharacterSkillTypeEnum::Flash)
                  .NotificationCount,
              0);
    // The lock is lifted before the level is raised to the cap, so the second 0 is due to the cap
    // alone.
    flash.IsLocked = false;
    flash.Level = CharacterHelper::GetMaxSkillLevel(CharacterSkillTypeEnum::Flash);
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus("ashford", CharacterSkillTypeEnum::Flash)
                  .NotificationCount,
              0);
}

// A quality advance is badged only when both its shards and its coins are held.
TEST_F(FeatureBadges, AQualityAdvanceBadgeWaitsForItsShardsAndItsCoins) {
    UserDataModel& player = Game().GetUserDataManager()->UserData();
    const Shared<PlayerCharacterModel> ashford = player.GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    ASSERT_TRUE(ashford);
    // Must agree with the quality passed to the requirement lookup below, or the test would stock
    // the price of another step.
    ashford->Quality = 1;
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const auto requirement =
        data->TryGetQualityUpgradeRequirementData(data->TryGetCharacterData("ashford")->CharacterRarity, 1);
    ASSERT_TRUE(requirement);
    // The rows below set one currency, so the test stops here if the step asks for any other or
    // for more than one.
    ASSERT_EQ(requirement->Currencies, std::vector<CurrencyId>{CurrencyId::SoftCurrency});
    const int coins = requirement->CurrenciesAmount.at(0);
    const std::string shard = data->TryGetCharacterUpgradeMaterialData("ashford")->Shards;
    InventoryTable items = player.GetPlayerInventory().InventoryItems();
    const auto badge = [] {
        return CharacterDotNotificationHelper::GetCharacterQualityUpgradeStatus("ashford").NotificationCount;
    };
    // The first row holds exactly the price, which shows that equal is enough. The other two are
    // one coin and one shard short, so each cost is shown to block the badge by itself.
    for (const auto& [shards, held, count] : {std::tuple{requirement->CharacterShardsRequire, coins, 1},
                                              {requirement->CharacterShardsRequire, coins - 1, 0},
                                              {requirement->CharacterShardsRequire - 1, coins, 0}}) {
        items[shard] = MakeShared<InventoryModel>(InventoryModel{shard, RewardTypeEnum::Material, shards});
        player.GetPlayerInventory().SetItemData(items);
        player.GetPlayerWallet().SetPlayerCurrency(CurrencyId::SoftCurrency, held);
        EXPECT_EQ(badge(), count) << shards << " shards, " << held << " coins";
        // The combined stats badge must give the same number, so in this state nothing else that
        // it covers may be due.
        EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterStatsUpgradeStatus("ashford").NotificationCount, count);
    }
}

// A limit break is badged only at the level cap and below the last limit break; an enhancement only before the first.
TEST_F(FeatureBadges, TheLimitBreakAndFirstEnhancementBadgesFollowTheCadetsStanding) {
    const Shared<PlayerCharacterModel> ashford =
        Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("ashford");
    ASSERT_TRUE(ashford);
    const auto limitBreak = [] {
        return CharacterDotNotificationHelper::GetCharacterLimitBreakUpgradeStatus("ashford").NotificationCount;
    };
    const auto enhancement = [] {
        return CharacterDotNotificationHelper::GetCharacterEnhancementUpgradeStatus("ashford").NotificationCount;
    };
    // The order of the steps matters from here on: each one changes the same cadet, and the checks
    // build on what the earlier steps left.
    ashford->XP = 0;
    EXPECT_EQ(limitBreak(), 0) << "below the cap";
    EXPECT_EQ(enhancement(), 0) << "not yet enhanceable";
    ashford->XP = 15590;
    EXPECT_EQ(limitBreak(), 1) << "at the first cap, with the stones and coins to break it";
    // Both values are raised together: the huge XP keeps the cadet at the cap, so the missing next
    // limit break is what brings the count to 0.
    ashford->LimitBreak = Game().GetGameDataManager()->GetGameConfig()->CharacterMaxLimitBreak;
    ashford->XP = 100000000;
    EXPECT_EQ(limitBreak(), 0) << "at the last cap there is no limit left to break";

    // Undoes the last limit break and keeps the XP well above the 15590 of the first cap, so the
    // enhancement check starts from a cadet who has broken no limit.
    ashford->LimitBreak = 0;
    ashford->XP = 100000;
    ashford->EnhancementCount = 0;
    EXPECT_EQ(enhancement(), 1) << "enhanceable, with the tag and coins of the first enhancement";
    // XP and limit break stay as they were, so the change from 1 to 0 comes from the enhancement
    // count.
    ashford->EnhancementCount = 1;
    EXPECT_EQ(enhancement(), 0) << "only the first enhancement is badged";
}

// A cadet rule that cannot read what it needs logs why, in its own words, and counts nothing.
TEST_F(FeatureBadges, ACadetRuleThatCannotReadItsCadetLogsWhyAndCountsNothing) {
    namespace Keys = DotNotificationKeys::Cadet;
    BaseDotNotificationManager& badges = *Game().GetDotNotificationManager();
    // The parameter belongs to the level rule. It names a valid cadet, yet the enhancement rule
    // refuses it, because the type held in the std::any has to be the rule's own Param.
    ExpectError("CharacterEnhancementDotNotificationVerifier| VerifyDotNotification: Invalid parameter type, required "
                "type is <Param>.");
    EXPECT_EQ(badges
                  .GetDotNotificationStatus({DotNotificationParam(
                      Keys::CHARACTER_ENHANCEMENT_UPGRADE, CharacterLevelDotNotificationVerifier::Param{"ashford"})})
                  .NotificationCount,
              0);
    ExpectError("CharacterEnhancementDotNotificationVerifier| VerifyDotNotification: Can't get player unlocked "
                "character model for character <nobody>.");
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterEnhancementUpgradeStatus("nobody").NotificationCount, 0);
    // The two rules word the same failure differently: the enhancement rule puts the id in angle
    // brackets and ends with a full stop, the quality rule does neither. Changing either message
    // means changing its text here.
    ExpectError("CharacterQualityDotNotificationVerifier| VerifyDotNotification: Can't get player unlocked character "
                "model for character nobody");
    EXPECT_EQ(CharacterDotNotificationHelper::GetCharacterQualityUpgradeStatus("nobody").NotificationCount, 0);
}

} // namespace
} // namespace pellinor
