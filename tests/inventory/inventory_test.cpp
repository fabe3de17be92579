/*
 * Exercises the inventory manager in a signed-in game: what a tab lists, which items count as
 * seen, how items are spent, and what a failed or incomplete reply leaves behind. Some tests put
 * tables straight into the client's inventory; others change the player on the server and call
 * RefreshPlayer to bring the change over. Requests go out through the manager and their results
 * come back as events during AwaitBackend, so handlers are bound before the calls. Where items are
 * spent, the client's figures are then compared with the server's.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"

#include <gmock/gmock.h>

#include "game/backend/models/character_models.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/reward_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/inventory_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class InventoryTest : public BackendTest {
protected:
    InventoryTest() { SignIn(); }

    InventoryManager& Inventory() { return *Game().GetInventoryManager(); }
    // Returns the live inventory by reference, so what a test sets here is what the manager reads.
    // It is looked up on each call, so nothing old is kept across a restart of the game.
    PlayerInventory& Held() { return Game().GetUserDataManager()->UserData().GetPlayerInventory(); }
    // The expiry is counted from the server's time, as the expiry check needs. Negative hours give
    // a unit that has already expired: -1 puts it 3600 seconds in the past.
    Shared<InventoryItemDetailModel> Unit(const std::string& id, int hoursLeft) {
        return MakeShared<InventoryItemDetailModel>(InventoryItemDetailModel{
            .Id = id, .GameDataId = "vial_volatile", .ExpireDate = ServerNow().AddSeconds(hoursLeft * 3600.0)});
    }
};

TEST_F(InventoryTest, ATabListsEveryActiveItemOnceAndLeavesOutExpiredUnits) {
    // The table is copied but its pointers are shared with the original, so the vial gets a new
    // model instead of a change to the one still held.
    InventoryTable items = Held().InventoryItems();
    items["vial_volatile"] = MakeShared<InventoryModel>(InventoryModel{"vial_volatile", RewardTypeEnum::Consumable, 2});
    items.erase("vial_stable");
    Held().SetItemData(items);
    Held().SetItemDetailData({{"u1", Unit("u1", -1)}, {"u2", Unit("u2", 5)}});

    Map<std::string, InventoryItemWithGroupAndTypeModel> listed;
    ASSERT_TRUE(Inventory().TryActiveGetInventoryItemsOfInventoryGroup(InventoryGroupEnum::Consumable, {}, listed));
    ASSERT_TRUE(listed.contains("vial_volatile"));
    // Two units make one entry, and u2 represents it because u1 expired an hour ago.
    EXPECT_EQ(listed.at("vial_volatile").InventoryItem.ItemDetail->Id, "u2");
    EXPECT_FALSE(listed.at("vial_volatile").InventoryItem.IsItemSeen);
    const InventoryItemModel& absent = listed.at("vial_stable").InventoryItem;
    EXPECT_EQ(absent.ItemInfo->Amount, 0) << "an item not held is listed all the same";
    EXPECT_EQ(absent.ItemInfo->Type, RewardTypeEnum::Consumable);
    EXPECT_TRUE(absent.IsItemSeen);

    // Both units are now past their date while the item's amount still says 2, so the units decide
    // and not the amount. Reusing listed also shows that a call leaves no old entry behind.
    Held().SetItemDetailData({{"u1", Unit("u1", -1)}, {"u2", Unit("u2", -2)}});
    ASSERT_TRUE(Inventory().TryActiveGetInventoryItemsOfInventoryGroup(InventoryGroupEnum::Consumable, {}, listed));
    EXPECT_FALSE(listed.contains("vial_volatile")) << "every unit has expired";
}

TEST_F(InventoryTest, TheHeldTablesAreThePlayerInventorysOwnAndFollowItsChanges) {
    const auto [items, details] = Inventory().GetInventoryItems();
    // Equal addresses prove that the result refers to the player's own tables. A caller sees later
    // changes without asking again, but must not use the references after that inventory is gone.
    EXPECT_EQ(&items, &Held().InventoryItems());
    EXPECT_EQ(&details, &Held().InventoryItemDetails());
    // Kept as a number, because details itself grows with the unit added below.
    const size_t before = details.size();
    auto unit = MakeShared<InventoryItemDetailModel>();
    unit->Id = "unit-1";
    Held().AddItemDetail("unit-1", unit);
    EXPECT_EQ(details.size(), before + 1) << "not a copy";
}

TEST_F(InventoryTest, SeenItemsAreKeptByTabAndOnlyForWhatIsHeld) {
    Inventory().LoadItemsSeenFromPlayerPref();
    // An amount of 0 means the currency is not held, so the mark is ignored; the same call with 1
    // takes effect.
    Inventory().MarkValuableAsSeen(InventoryGroupEnum::Valuable, CurrencyId::TacticalDrillsTicket, 0);
    EXPECT_FALSE(Inventory().IsItemSeen(InventoryGroupEnum::Valuable, "TacticalDrillsTicket"));
    Inventory().MarkValuableAsSeen(InventoryGroupEnum::Valuable, CurrencyId::TacticalDrillsTicket, 1);
    EXPECT_TRUE(Inventory().IsItemSeen(InventoryGroupEnum::Valuable, "TacticalDrillsTicket"));
    // Ignored as well, since the item is not held. Marking it would leave an id in the saved lists
    // that stands for nothing.
    Inventory().MarkItemAsSeen(InventoryGroupEnum::TacticalMaterial, "no-such-item");
    Inventory().MarkItemAsSeen(InventoryGroupEnum::Consumable, "vial_stable");
    EXPECT_TRUE(Inventory().IsItemSeen("vial_stable"));
    EXPECT_FALSE(Inventory().IsItemSeen("no-such-item"));
    Inventory().SaveItemSeenToPlayerPref();
    // The exact text is compared, so the tab names and their order count. The ignored mark leaves
    // no key for its tab, not even an empty list.
    EXPECT_EQ(Service<Preferences>().GetString("items-seen"),
              R"({"Valuables":["TacticalDrillsTicket"],"Consumables":["vial_stable"]})");

    Game().RestartGame(false, false, false);
    EXPECT_TRUE(Inventory().IsItemSeen("vial_stable")) << "a sign-out keeps the lists";
    // The second flag is the only difference between the two restarts. It clears both the saved
    // preference and the lists in memory; clearing just one would let the old account's marks come
    // back.
    Game().RestartGame(false, true, false);
    EXPECT_FALSE(Service<Preferences>().HasKey("items-seen"));
    EXPECT_FALSE(Inventory().IsItemSeen("vial_stable")) << "another account starts with none";
}

TEST_F(InventoryTest, ItemsAreUsedThroughTheBackendAfterTheirChecks) {
    Server().Give("box_choice", 1);
    Server().Give("box_random", 2);
    Server().Give("shard_nora", 500);
    RefreshPlayer();
    // All three events write to one list, so the test checks their order as well as their results.
    std::vector<std::string> heard;
    // The reward is read only on success, since a failed claim may come without one.
    Inventory().EventConsumableItemClaimed.Add(Bind(&listener, [&](bool isSuccess, Shared<ClaimRewardModel> reward) {
        heard.push_back(isSuccess ? "claimed " + std::to_string(reward->Rewards.size()) : "not claimed");
    }));
    Inventory().EventStaminaRefillRespond.Add(
        Bind(&listener, [&](int gained) { heard.push_back("stamina +" + std::to_string(gained)); }));
    Inventory().EventCharacterUnlocked.Add(
        Bind(&listener, [&](bool isSuccess) { heard.push_back(isSuccess ? "unlocked" : "not unlocked"); }));

    const std::size_t claims = Server().RequestCount("/api/ConsumableItem/claim-item");
    // Both calls below fail their checks on the client: reward index 6 is not valid for
    // box_choice, and the refill asks for one vial more than is held.
    ExpectError("ValidateConsumableItem: Reward index <6> for consumable item with id <box_choice> is invalid.");
    Inventory().ClaimConsumableItem("box_choice", 6, 1);
    Inventory().RefillStaminaWithItem("vial_stable", Held().GetOwnedAmount("vial_stable") + 1, {});
    AwaitBackend();
    // A call that fails its checks raises no event at all, so a screen must not wait for one after
    // it. The crafting manager differs, as it answers false.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Server().RequestCount("/api/ConsumableItem/claim-item"), claims);

    // Index 7 is accepted here although 6 was refused above, so the index check does not apply to
    // this box in the same way.
    Inventory().ClaimConsumableItem("box_random", 7, 2);
    AwaitBackend();
    // Read after the claim has been answered and before the refill, so the difference taken later
    // is the refill's gain alone.
    const int stamina = Inventory().CalculateCurrentStamina().CurrentStamina;
    Inventory().RefillStaminaWithItem("vial_stable", 1, {});
    AwaitBackend();
    EXPECT_TRUE(Inventory().GetShardItemNotification(InventoryGroupEnum::CharacterShard, "shard_nora", 500));
    Inventory().UnlockCharacterByShard("nora");
    // Sent while the first unlock is in flight, this one is dropped without an event. That is why
    // three entries are expected below and not four.
    Inventory().UnlockCharacterByShard("nora");
    AwaitBackend();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].substr(0, 8), "claimed ");
    const int after = Inventory().CalculateCurrentStamina().CurrentStamina;
    EXPECT_EQ(heard[1], "stamina +" + std::to_string(after - stamina));
    EXPECT_EQ(std::to_string(after), Server().ReadPlayer("/Stamina/Current"));
    EXPECT_EQ(heard[2], "unlocked") << "the second unlock waited for nothing";
    EXPECT_TRUE(Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("nora"));
    EXPECT_EQ(std::to_string(Held().GetOwnedAmount("box_random")),
              Server().ReadPlayer("/InventoryItems/box_random/Amount"));
}

TEST_F(InventoryTest, AFailedUnlockOrShardConversionAnswersNoAndShowsItsCodeOnlyForARefusal) {
    Server().Give("shard_nora", 500);
    RefreshPlayer();
    std::vector<std::string> heard;
    Inventory().EventCharacterUnlocked.Add(
        Bind(&listener, [&](bool isSuccess) { heard.push_back(isSuccess ? "unlocked" : "not unlocked"); }));
    Inventory().EventCharacterShardConvertFinished.Add(
        Bind(&listener, [&](bool isSuccess, Shared<CharacterShardConversionResultModel> result) {
            // Three outcomes are told apart, so a failure that still hands over a result would
            // show up as a mismatch.
            heard.push_back(isSuccess ? "converted" : result ? "not converted, with data" : "not converted");
        }));
    struct Case {
        const char* path;
        sandbox::FaultKind fault;
        const char* line;
        const char* code; // none for a failure the request queue reports
        const char* heard;
    };
    constexpr const char* UNLOCK = "/api/character/unlock_character_by_shard";
    constexpr const char* CONVERT = "/api/charactershard/convert";
    // The refusals come first: a lost connection asks for a restart, which holds back every later popup.
    for (const Case& c : {
             Case{UNLOCK, sandbox::FaultKind::Refuse,
                  "OnUnlockCharacterByShardResponsed: unlock character by shard request has failed due to", "5030006",
                  "not unlocked"},
             Case{CONVERT, sandbox::FaultKind::Refuse,
                  "OnCharacterShardConvertFinished : Character shard convert has failed due to", "5310001",
                  "not converted"},
             Case{UNLOCK, sandbox::FaultKind::Cut,
                  "OnUnlockCharacterByShardResponsed: unlock character by shard request has failed", nullptr,
                  "not unlocked"},
             Case{CONVERT, sandbox::FaultKind::Cut,
                  "OnCharacterShardConvertFinished : Character shard convert has failed due to network error.", nullptr,
                  "not converted"},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + c.line);
        heard.clear();
        AllowError("NetworkBackend");
        AllowError(c.line);
        // Shown codes and logged lines pile up over the four cases, so each case is measured from
        // its own starting point. The unlock line of the Cut case is also the beginning of the one
        // for Refuse, so a bare count could include the earlier case.
        const std::size_t shownBefore = ShownErrors().size();
        const auto loggedBefore = CountLogged(c.line);
        Server().InjectFault({.path = c.path, .kind = c.fault});
        // This compares pointers, not text. It works because the cases take their path from the
        // same constant; a path written out again as a literal might not compare equal.
        if (c.path == UNLOCK)
            Inventory().UnlockCharacterByShard("nora");
        else
            Inventory().SendCharacterShardConvertRequestToBackend(Game().GetUserDataManager()->GetUserID(), "nora", 1);
        AwaitBackend();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(CountLogged(c.line), loggedBefore + 1);
        std::vector<std::string> shown = ShownErrors();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownBefore));
        if (c.code)
            EXPECT_EQ(shown, std::vector<std::string>{c.code});
        else
            EXPECT_TRUE(std::find(shown.begin(), shown.end(), "5030006") == shown.end() &&
                        std::find(shown.begin(), shown.end(), "5310001") == shown.end());
        // With the shards untouched and nora still locked, the next case starts from the same
        // state without a refresh.
        EXPECT_EQ(Held().GetOwnedAmount("shard_nora"), 500) << "a failed request changes nothing held";
        EXPECT_FALSE(Game().GetUserDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("nora"));
    }
}

// A vial refill whose reply comes without its stamina still used the vial: the held vials follow the reply, the
// stamina keeps its figures, and what it gained is reported, so the screen that waits for it can go on.
TEST_F(InventoryTest, AVialRefillWhoseReplyLacksTheStaminaTakesTheVialAndStillReportsItsGain) {
    Server().Give("vial_stable", 2);
    Server().Give("vial_volatile", 1);
    Server().EditPlayer(R"({"Stamina": {"Current": 7}})");
    RefreshPlayer();
    std::vector<int> gains;
    Inventory().EventStaminaRefillRespond.Add(Bind(&listener, [&](int gained) { gains.push_back(gained); }));
    // The unit's id is looked up in the client's table, since Give takes only the item and an
    // amount. There must be exactly one, to match the single vial used below.
    std::vector<std::string> volatileUnits;
    for (const auto& [id, unit] : Held().InventoryItemDetails())
        if (unit->GameDataId == "vial_volatile")
            volatileUnits.push_back(id);
    ASSERT_EQ(volatileUnits.size(), 1u);
    // Each seed draws the removal of the reply's stamina record, and leaves the rest of the reply as it was.
    for (const auto& [path, seed, vial, units] : {
             std::tuple<std::string, std::uint64_t, std::string, std::vector<std::string>>{
                 "/api/stamina/refill_with_item", 1348, "vial_stable", {}},
             {"/api/stamina/refill_with_expirable_item", 179, "vial_volatile", volatileUnits},
         }) {
        SCOPED_TRACE(path);
        gains.clear();
        const std::size_t shownBefore = ShownErrors().size();
        const int heldBefore = Held().GetOwnedAmount(vial);
        ExpectError("SetStaminaData: StaminaModel is null");
        Server().InjectFault({.path = path, .kind = sandbox::FaultKind::Mutate, .seed = seed});
        // vial_stable goes with an empty list of units, while vial_volatile names the unit to use
        // up and is sent to the other path.
        Inventory().RefillStaminaWithItem(vial, 1, units);
        AwaitBackend();
        // Guards the seeds: if the reply changes shape, a seed may draw another mutation, and the
        // test stops here instead of checking the wrong case.
        ASSERT_THAT(Server().Mutations().back(), testing::StartsWith("a value removed at /data/Stamina of"));
        // The event still fires, with 0, because there is no new stamina to compare with the 7
        // already held.
        EXPECT_EQ(gains, std::vector({0})) << "below the cap nothing is in excess";
        EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerStamina().LastUpdatedStamina(), 7);
        EXPECT_EQ(Held().GetOwnedAmount(vial), heldBefore - 1);
        const std::string onServer = Server().ReadPlayer(fmt::format("/InventoryItems/{}/Amount", vial));
        // Using the last vial can remove its record on the server, which then reads as the text
        // null and counts as 0. That fits vial_volatile, where one is given and one is used.
        EXPECT_EQ(std::to_string(Held().GetOwnedAmount(vial)), onServer == "null" ? "0" : onServer)
            << "the held vials follow the server's";
        // The missing record is logged as an error but not shown to the player, because the vial
        // was spent as asked.
        EXPECT_EQ(ShownErrors().size(), shownBefore) << "the refill was made";
    }
}

TEST_F(InventoryTest, AnItemIsTracedToTheActsThatDropIt) {
    Map<GameModeEnum, Rows<GameplayModeActData>> acts;
    EXPECT_FALSE(Inventory().TryGetStageFromRewardItemId("no-such-item", acts));
    // Even when nothing is found, the map gets an entry with an empty list for each mode in the
    // rewards data. A caller has to go by the returned flag or the lists, not by whether the map
    // is empty.
    EXPECT_EQ(acts.size(), Game().GetGameDataManager()->GetAllRewardsActData().size());
    for (const auto& [mode, found] : acts)
        EXPECT_TRUE(found.empty());
}

} // namespace
} // namespace pellinor
