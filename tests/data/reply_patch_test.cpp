/*
 * Applies backend replies, parsed from JSON, to a filled player model and checks which of its
 * tables change. Two table-driven tests reset the player before each row, apply one reply through
 * a member function of UserDataModel and compare a snapshot of the parts with the expected one.
 * The other tests look at what the snapshots leave out: nested subscriptions, items held unit by
 * unit, pushes with empty entries, and a purchase that is merged. Throughout, the point to watch
 * is what happens to a table that the reply does not mention, since some replies empty it and
 * others keep it.
 */
#include "engine/core/json.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/blitz_models.h"
#include "game/backend/models/character_upgrade_models.h"
#include "game/backend/models/friend_models.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/growth_pass_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/models/shop_models.h"
#include "game/backend/models/special_event_models.h"
#include "game/backend/models/tasks_models.h"
#include "game/backend/models/tutorial_models.h"
#include "game/data/player/user_data_model.h"
#include "game_data_test.h"

#include <ostream>

namespace pellinor {
namespace {

/// XP 50, 100 soft currency, 5 potions, Kai, 40 stamina, one mail and 3 drill tickets.
constexpr std::string_view PLAYER = R"({"Id": "P1", "XP": 50, "Wallet": {"SoftCurrency": 100},
  "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 5}}, "Characters": [{"Id": "kai", "XP": 10}],
  "Stamina": {"Current": 40}, "Inbox": [{"Id": "m1"}],
  "DrillsTickets": {"TacticalDrillsTicket": {"Id": "TacticalDrillsTicket", "Current": 3}}})";

/// What a reply can change, read back from the parts.
struct Seen {
    // Expected values are written in this order without names: {70, 120, 6, true, 34, 1, 3} is 70
    // XP, 120 coins, 6 potions, kai owned, 34 stamina, one mail and 3 tickets. A new field goes at
    // the matching place in Read and in every row; a row with too few values still compiles and
    // expects zero for the last ones.
    int xp, soft, potions;
    bool kai;
    int stamina;
    size_t mails;
    int drillTickets; // -1 without a ticket record

    // Compares all fields, so a new one takes part without further code; the printing below has to
    // be extended by hand.
    bool operator==(const Seen&) const = default;
    // GoogleTest uses this to print both snapshots on a mismatch; without it a failure would show
    // raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
        return out << "xp " << s.xp << ", soft " << s.soft << ", potions " << s.potions << ", kai " << s.kai
                   << ", stamina " << s.stamina << ", mails " << s.mails << ", drill tickets " << s.drillTickets;
    }
};
constexpr Seen BEFORE{50, 100, 5, true, 40, 1, 3};

class ReplyPatches : public GameDataTest {
protected:
    ReplyPatches() { Load(R"({"game_info": {"max_level": 10}})"); }

    // Reads through the getters of the parts. kai counts by presence alone, so the XP that some
    // replies send for the character does not show in the comparison.
    Seen Read() const {
        // A missing record becomes -1, so an emptied ticket table can be told from a ticket count
        // of 0.
        const auto ticket =
            model->GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(DrillsTicketTypeEnum::TacticalDrillTicket);
        return {model->GetPlayerData().XP(),
                model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency),
                model->GetPlayerInventory().GetOwnedAmount("potion"),
                model->GetPlayerCharacter().TryGetUnlockedCharacter("kai") != nullptr,
                model->GetPlayerStamina().LastUpdatedStamina(),
                model->GetPlayerInbox().InboxList().size(),
                ticket ? ticket->Current : -1};
    }

    Owned<UserDataModel> model = MakeOwned<UserDataModel>();
};

// Turns a patch function and a reply into one callable, so that rows with different reply types
// fit in one table. Reply must be named by the caller, as it can't be deduced from the arguments;
// Patch is deduced from the member pointer.
template <class Reply, class Patch>
std::function<void(UserDataModel&)> Apply(Patch patch, std::string_view json) {
    // The JSON is parsed here, while the table is being built, and the lambda keeps the result.
    // The lambda is not mutable, so the reply is const when passed on, and the patch has to accept
    // it as such.
    return [patch, reply = FromJson<Reply>(json)](UserDataModel& model) { (model.*patch)(reply); };
}

// Replies that carry a Result are applied according to it. With 1, the mission's XP 99 is ignored
// but its stamina 38 is taken, and from the harvest nothing is taken, not even its stamina 1. With
// 0, the mission's row goes from {50, 100, 5} to {70, 120, 6} and the stamina from 40 to 34.
TEST_F(ReplyPatches, EachReplyReplacesItsTablesWholeAndEmptiesWhatItLeavesOut) {
    using M = UserDataModel;
    struct Case {
        const char* what;
        std::function<void(UserDataModel&)> apply;
        // The whole snapshot and not only the changed values, so a reply that touches a table it
        // should leave alone fails its row too.
        Seen after;
    };
    // What a left-out table means depends on the reply. The won drill with no more than its Result
    // takes the potions from 5 to 0, but keeps 100 coins and 3 tickets; the story end with {}
    // empties coins and potions; the sweep without characters loses kai and its tickets read -1.
    // The two tutorial replies differ as well: the same reward with an empty wallet and empty
    // stacks changes nothing when the tutorial is skipped, but at a checkpoint leaves {50, 0, 0,
    // false}.
    const std::vector<Case> cases = {
        {"a won mission: everything but the mail, which comes only if present",
         Apply<MissionEndResponseModel>(&M::UpdatePlayerFromMissionEndResponse, R"({"Result": 0, "XP": 70,
           "Stamina": {"Current": 34}, "Characters": [{"Id": "kai", "XP": 20}],
           "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 6}}, "Wallet": {"SoftCurrency": 120}})"),
         {70, 120, 6, true, 34, 1, 3}},
        {"a lost mission: only the stamina",
         Apply<MissionEndResponseModel>(&M::UpdatePlayerFromMissionEndResponse,
                                        R"({"Result": 1, "XP": 99, "Stamina": {"Current": 38}})"),
         {50, 100, 5, true, 38, 1, 3}},
        {"a lost harvest: nothing",
         Apply<AnimaHarvestEndResponseModel>(&M::UpdatePlayerFromAnimaHarvestEndResponse,
                                             R"({"Result": 1, "XP": 99, "Stamina": {"Current": 1}})"),
         BEFORE},
        {"a won drill without wallet or tickets keeps both; its missing stacks empty",
         Apply<TacticalDrillEndResponseModel>(&M::UpdatePlayerFromTacticalDrillEndResponse, R"({"Result": 0})"),
         {50, 100, 0, true, 40, 1, 3}},
        {"a won drill with tickets",
         Apply<TacticalDrillEndResponseModel>(&M::UpdatePlayerFromTacticalDrillEndResponse, R"({"Result": 0,
           "Wallet": {"SoftCurrency": 7},
           "DrillsTickets": {"TacticalDrillsTicket": {"Id": "TacticalDrillsTicket", "Current": 2}}})"),
         {50, 7, 0, true, 40, 1, 2}},
        {"a story end without stacks or wallet empties both",
         Apply<EndStoryResponseModel>(&M::UpdatePlayerFromStoryEndResponse, "{}"),
         {50, 0, 0, true, 40, 1, 3}},
        {"a sweep without characters or tickets empties them",
         Apply<SweepResponseModel>(&M::UpdatePlayerFromSweepResponse,
                                   R"({"XP": 60, "Wallet": {"SoftCurrency": 90}, "Stamina": {"Current": 30}})"),
         {60, 90, 0, false, 30, 1, -1}},
        {"a refill with currency and no mail",
         Apply<StaminaRefillResponseModel>(&M::UpdatePlayerFromStaminaRefillResponse,
                                           R"({"Stamina": {"Current": 160}, "Wallet": {"SoftCurrency": 50}})"),
         {50, 50, 5, true, 160, 1, 3}},
        {"a refill with an item whose overflow went to the inbox",
         Apply<StaminaRefillWithItemResponseModel>(
             &M::UpdatePlayerFromStaminaRefillWithItemResponse,
             R"({"Stamina": {"Current": 200}, "Inbox": [{"Id": "m1"}, {"Id": "m2"}]})"),
         {50, 100, 0, true, 200, 2, 3}},
        {"a claimed reward: wallet, stacks, tickets, characters and stamina",
         Apply<ClaimRewardModel>(&M::UpdatePlayerFromClaimRewardResponse,
                                 R"({"Wallet": {"SoftCurrency": 130}, "Stamina": {"Current": 41},
           "PlayerInventoryItems": {"potion": {"ItemId": "potion", "Amount": 9}}})"),
         {50, 130, 9, false, 41, 1, -1}},
        {"a claimed mail without the inbox empties it",
         Apply<ClaimInboxResultModel>(&M::UpdatePlayerFromClaimInbox,
                                      R"({"ClaimRewardResult": {"Wallet": {"SoftCurrency": 1},
           "Characters": [{"Id": "kai"}], "Stamina": {"Current": 40},
           "DrillsTickets": {"TacticalDrillsTicket": {"Id": "TacticalDrillsTicket", "Current": 3}}}})"),
         {50, 1, 0, true, 40, 0, 3}},
        {"a skipped tutorial whose reward holds no items and no coins keeps both",
         Apply<SkipTutorialResponseModel>(&M::UpdatePlayerFromSkipTutorial, R"({"Tutorials": ["t1"],
           "RewardResult": {"Wallet": {}, "PlayerInventoryItems": {}}})"),
         BEFORE},
        {"a skipped tutorial's reward with coins",
         Apply<SkipTutorialResponseModel>(&M::UpdatePlayerFromSkipTutorial, R"({"Tutorials": ["t1"],
           "RewardResult": {"Wallet": {"SoftCurrency": 150}}})"),
         {50, 150, 5, true, 40, 1, 3}},
        {"a tutorial checkpoint's reward replaces the coins, items and characters even when empty",
         Apply<UpdateTutorialResponseModel>(&M::UpdatePlayerFromUpdateTutorial, R"({"Tutorials": ["t1"],
           "RewardResult": {"Wallet": {}, "PlayerInventoryItems": {}}})"),
         {50, 0, 0, false, 40, 1, 3}},
        {"a tutorial checkpoint without a reward",
         Apply<UpdateTutorialResponseModel>(&M::UpdatePlayerFromUpdateTutorial, R"({"Tutorials": ["t1"]})"), BEFORE},
        {"a crafting: wallet and stacks",
         Apply<CraftingResponseModel>(&M::UpdatePlayerFromCraftingResponse, R"({"Wallet": {"SoftCurrency": 60},
           "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 7}}})"),
         {50, 60, 7, true, 40, 1, 3}},
        {"a crafting whose reply leaves out the wallet keeps the coins",
         Apply<CraftingResponseModel>(&M::UpdatePlayerFromCraftingResponse,
                                      R"({"InventoryItems": {"potion": {"ItemId": "potion", "Amount": 7}}})"),
         {50, 100, 7, true, 40, 1, 3}},
        {"a character's XP: characters, stacks and the wallet by currency name",
         Apply<UpdateCharacterXPResultModel>(&M::UpdatePlayerFromUpdateXPResponse, R"({
           "Characters": [{"Id": "kai", "XP": 500}], "Wallet": {"SoftCurrency": 80}})"),
         {50, 80, 0, true, 40, 1, 3}},
    };
    for (const Case& c : cases) {
        // Clearing first keeps a row from inheriting what the one before it changed, such as a
        // second mail or a missing ticket record.
        model->ClearPlayerData(false);
        model->SetPlayerData(FromJson<PlayerModel>(PLAYER));
        // ASSERT ends the test here, because a wrong starting point would make the comparisons
        // that follow meaningless.
        ASSERT_EQ(Read(), BEFORE);
        c.apply(*model);
        EXPECT_EQ(Read(), c.after) << c.what;
    }
}

/// A player with an arena and a blitz run, five arena tickets, one shop condition, one login campaign, one loot-box
/// guarantee and one loot-box campaign, besides 100 soft currency and 5 potions.
constexpr std::string_view MODES_PLAYER = R"({"Id": "P1", "Wallet": {"SoftCurrency": 100},
  "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 5}}, "Characters": [{"Id": "kai"}],
  "Stamina": {"Current": 40}, "ActiveArena": {"Id": "arena-1"}, "ActiveBossRaid": {"Id": "blitz-1"},
  "ArenaTickets": {"StandardArenaTicket": {"Id": "StandardArenaTicket", "Current": 5}},
  "ShopConditions": {"offer-1": [{"Condition": "Restriction", "Value": 1}]},
  "LootBoxGuaranteePool": {"stack-1": {"StackId": "stack-1"}},
  "LootBoxCampaignInfo": {"box-1": {"CampaignId": "box-1"}}})";

/// What the mode, shop, event and loot-box replies can change.
struct SeenOfModes {
    // As with Seen, the rows give these by position. {100, 5, true, "arena-2", "blitz-1", 4, 1, 1,
    // 1, 1} means that the arena changed and one ticket went, with the rest as before; the last
    // four are the sizes of tables and say nothing about their contents.
    int soft, potions;
    bool kai;
    std::string arena, blitz;
    int arenaTickets; // -1 without a ticket record
    size_t shopConditions, loginCampaigns, guarantees, lootBoxCampaigns;

    bool operator==(const SeenOfModes&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SeenOfModes& s) {
        return out << "soft " << s.soft << ", potions " << s.potions << ", kai " << s.kai << ", arena " << s.arena
                   << ", blitz " << s.blitz << ", arena tickets " << s.arenaTickets << ", shop conditions "
                   << s.shopConditions << ", login campaigns " << s.loginCampaigns << ", guarantees " << s.guarantees
                   << ", loot-box campaigns " << s.lootBoxCampaigns;
    }
};
// The login campaign counted here is not in MODES_PLAYER; the test sets it separately.
const SeenOfModes MODES_BEFORE{100, 5, true, "arena-1", "blitz-1", 5, 1, 1, 1, 1};

class ModeReplyPatches : public ReplyPatches {
protected:
    SeenOfModes ReadModes() const {
        const auto ticket =
            model->GetPlayerArenaTicket().TryGetArenaTicketModelByType(ArenaTicketTypeEnum::StandardArenaTicket);
        // The records send this value under Id, and it is read back as ActiveCampaignId; "-"
        // stands for no active arena, as after a reply of {}.
        const Shared<ArenaModel> arena = model->GetPlayerArena().Arena();
        // In the JSON the blitz goes by other names: ActiveBossRaid in the player record and in
        // the reading reply, BossRaid in the result.
        const Shared<BlitzModel> blitz = model->GetPlayerBlitz().Blitz();
        return {model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency),
                model->GetPlayerInventory().GetOwnedAmount("potion"),
                model->GetPlayerCharacter().TryGetUnlockedCharacter("kai") != nullptr,
                arena ? arena->ActiveCampaignId : "-",
                blitz ? blitz->ActiveCampaignId : "-",
                ticket ? ticket->Current : -1,
                model->GetPlayerShopConditions().ShopConditions().size(),
                model->GetPlayerEventLoginStatus().GetPlayerEventLoginStatus().size(),
                model->GetPlayerLootBoxGuarantee().GuaranteePool().size(),
                model->GetPlayerLootBoxCampaign().CampaignPool().size()};
    }
};

// A pending loot-box result changes only the campaigns until it is claimed; the other replies replace the tables
// that they name, whole.
TEST_F(ModeReplyPatches, ArenaBlitzShopEventAndLootBoxRepliesReplaceTheTablesTheyName) {
    using M = UserDataModel;
    struct Case {
        const char* what;
        std::function<void(UserDataModel&)> apply;
        SeenOfModes after;
    };
    // The loot-box rows belong together. Opening with IsRewardPending true leaves the 100 coins,
    // the potions, kai and the guarantee, although the reply sends 60 coins and empty tables; only
    // the campaigns drop from 1 to 0. Claiming the pending result applies the rest, to 60 coins, 0
    // potions, no kai and no guarantee. That row starts from a fresh player like the others and
    // does not follow from the opening. In the purchase row the arena tickets read -1, since the
    // reply leaves them out.
    const std::vector<Case> cases = {
        {"an arena start: the arena and its tickets",
         Apply<ArenaStartResponseModel>(&M::UpdatePlayerFromArenaStart, R"({"ArenaModel": {"Id": "arena-2"},
           "ArenaTickets": {"StandardArenaTicket": {"Id": "StandardArenaTicket", "Current": 4}}})"),
         {100, 5, true, "arena-2", "blitz-1", 4, 1, 1, 1, 1}},
        {"an arena end: the arena, stacks and wallet",
         Apply<ArenaEndResponseModel>(&M::UpdatePlayerFromArenaEnd, R"({"ArenaModel": {"Id": "arena-3"},
           "Wallet": {"SoftCurrency": 150}, "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 2}}})"),
         {150, 2, true, "arena-3", "blitz-1", 5, 1, 1, 1, 1}},
        {"reading the arena without an active one empties it",
         Apply<GetArenaResponseModel>(&M::UpdatePlayerFromGetArena, "{}"),
         {100, 5, true, "-", "blitz-1", 5, 1, 1, 1, 1}},
        {"a blitz result: the run, stacks and wallet",
         Apply<BlitzUpdateResponseModel>(&M::UpdatePlayerFromBlitzUpdate, R"({"BossRaid": {"Id": "blitz-2"},
           "Wallet": {"SoftCurrency": 90}})"),
         {90, 0, true, "arena-1", "blitz-2", 5, 1, 1, 1, 1}},
        {"reading the blitz: the run",
         Apply<BlitzGetCurrentResponseModel>(&M::UpdatePlayerFromBlitzGet, R"({"ActiveBossRaid": {"Id": "blitz-3"}})"),
         {100, 5, true, "arena-1", "blitz-3", 5, 1, 1, 1, 1}},
        {"a purchase: wallet, stacks, characters, conditions and tickets",
         Apply<PurchaseResponseModel>(&M::UpdatePlayerFromPurchaseResponse, R"({"Wallet": {"SoftCurrency": 40},
           "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 8}}, "Characters": [{"Id": "kai"}],
           "ShopConditions": {"offer-1": [], "offer-2": []}, "Stamina": {"Current": 1}})"),
         {40, 8, true, "arena-1", "blitz-1", -1, 2, 1, 1, 1}},
        {"a shop refresh: wallet and conditions",
         Apply<ShopRefreshResponseModel>(&M::UpdatePlayerFromShopRefreshResponse,
                                         R"({"PlayerWallet": {"SoftCurrency": 70}, "PlayerShopCondition": {}})"),
         {70, 5, true, "arena-1", "blitz-1", 5, 0, 1, 1, 1}},
        {"a shop refresh whose reply leaves out the wallet keeps the coins",
         Apply<ShopRefreshResponseModel>(&M::UpdatePlayerFromShopRefreshResponse, R"({"PlayerShopCondition": {}})"),
         {100, 5, true, "arena-1", "blitz-1", 5, 0, 1, 1, 1}},
        {"a login reward: wallet, stacks and the login campaigns",
         Apply<ClaimEventLoginResultModel>(&M::SetEventLoginClaimedResponse, R"({"Wallet": {"SoftCurrency": 110},
           "InventoryItems": {}, "EventLoginStatus": {"login-1": {"CampaignId": "login-1"},
           "login-2": {"CampaignId": "login-2"}}})"),
         {110, 0, true, "arena-1", "blitz-1", 5, 1, 2, 1, 1}},
        {"opened loot boxes: wallet, stacks, characters, guarantees and campaigns",
         Apply<LootBoxResultModel>(&M::UpdatePlayerFromOpenLootBoxResponse, R"({"wallet": {"SoftCurrency": 60},
           "inventoryItems": {}, "characters": [], "lootBoxGuaranteePool": {},
           "LootBoxCampaignInfo": {"box-1": {"CampaignId": "box-1"}, "box-2": {"CampaignId": "box-2"}},
           "gachaResult": {"IsRewardPending": false}})"),
         {60, 0, false, "arena-1", "blitz-1", 5, 1, 1, 0, 2}},
        {"opened loot boxes whose result is pending: the campaigns alone",
         Apply<LootBoxResultModel>(&M::UpdatePlayerFromOpenLootBoxResponse, R"({"wallet": {"SoftCurrency": 60},
           "inventoryItems": {}, "characters": [], "lootBoxGuaranteePool": {}, "LootBoxCampaignInfo": {},
           "gachaResult": {"IsRewardPending": true}})"),
         {100, 5, true, "arena-1", "blitz-1", 5, 1, 1, 1, 0}},
        {"a claimed pending result: everything that the opening held back",
         Apply<LootBoxResultModel>(&M::UpdatePlayerFromClaimPendingLootBoxResponse, R"({"wallet": {"SoftCurrency": 60},
           "inventoryItems": {}, "characters": [], "lootBoxGuaranteePool": {}, "LootBoxCampaignInfo": {}})"),
         {60, 0, false, "arena-1", "blitz-1", 5, 1, 1, 0, 0}},
        {"a featured reward chosen: that campaign added to the pool",
         Apply<LootBoxSelectFeatureRewardResultModel>(&M::UpdatePlayerFromSelectFeatureRewardLootBoxResponse,
                                                      R"({"CampaignInfo": {"CampaignId": "box-2"}})"),
         {100, 5, true, "arena-1", "blitz-1", 5, 1, 1, 1, 2}},
        {"a featured reward chosen without its campaign: nothing",
         Apply<LootBoxSelectFeatureRewardResultModel>(&M::UpdatePlayerFromSelectFeatureRewardLootBoxResponse,
                                                      R"({"CampaignId": "box-2"})"),
         MODES_BEFORE},
    };
    // Announced once, as it belongs to the last row alone: a CampaignId without CampaignInfo gives
    // the pool nothing to add.
    ExpectError("UpdatePlayerFromSelectFeatureRewardLootBoxResponse: The reply has no campaign info.");
    for (const Case& c : cases) {
        model->ClearPlayerData(false);
        model->SetPlayerData(FromJson<PlayerModel>(MODES_PLAYER));
        // The record carries no login campaigns, so this one is set by a call of its own; without
        // it the first row would not match MODES_BEFORE.
        model->SetEventLoginStatus({{"login-1", MakeShared<EventLoginStatusModel>()}});
        ASSERT_EQ(ReadModes(), MODES_BEFORE);
        c.apply(*model);
        EXPECT_EQ(ReadModes(), c.after) << c.what;
    }
}

// A membership's claim stores the subscriptions of its own reward, which come after the outer reply's. A claimed
// reward puts its coins in a wallet without marking the wallet filled.
TEST_F(ReplyPatches, AMembershipClaimKeepsItsRewardsSubscriptionsAndAClaimLeavesTheWalletUnfilled) {
    model->SetPlayerData(FromJson<PlayerModel>(PLAYER));
    // Both levels hold subscriptions, under different names, so the key that remains shows which
    // table is stored. A merge of the two would leave outer as well.
    model->UpdatePlayerFromClaimSubscriptionRewardByIdResponse(FromJson<ClaimSubscriptionRewardByIdResponseModel>(
        R"({"Subscriptions": {"outer": [{"IsActive": true}]},
            "Reward": {"Stamina": {"Current": 40},
                "Subscriptions": {"deluxe": [{"IsActive": true, "ClaimedIndexes": [0]}]}}})"));
    EXPECT_EQ(model->GetPlayerSubscription().Subscriptions().Keys(), std::vector<std::string>{"deluxe"});

    // The record filled the wallet, so it is cleared before the claim; otherwise Verify could be
    // true from that fill.
    model->ClearPlayerData(false);
    model->UpdatePlayerFromClaimRewardResponse(
        FromJson<ClaimRewardModel>(R"({"Wallet": {"SoftCurrency": 30}, "Stamina": {"Current": 40}})"));
    EXPECT_EQ(model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency), 30);
    // The 30 coins can be read and yet Verify is false: a balance does not prove that the wallet
    // counts as filled.
    EXPECT_FALSE(model->GetPlayerWallet().Verify());
}

// A claimed reward that hands out an item held unit by unit, each with its expiry, names the units held now; a claim
// that names none keeps them.
TEST_F(ReplyPatches, AClaimedRewardNamesTheUnitsThatItHandsOutAndOneThatNamesNoneKeepsThem) {
    // One unit, u1, is held at the start, and the claim names both u1 and u2, which is the state
    // after it and not just the addition.
    model->SetPlayerData(FromJson<PlayerModel>(R"({"Id": "P1", "Stamina": {"Current": 40},
      "InventoryItemDetails": {"u1": {"Id": "u1", "GameDataId": "vial"}}})"));
    const PlayerInventory& inventory = model->GetPlayerInventory();
    model->UpdatePlayerFromClaimRewardResponse(
        FromJson<ClaimRewardModel>(R"({"Wallet": {"SoftCurrency": 30}, "Stamina": {"Current": 40},
      "PlayerInventoryItems": {"vial": {"ItemId": "vial", "Amount": 2}},
      "InventoryItemDetails": {"u1": {"Id": "u1", "GameDataId": "vial"},
        "u2": {"Id": "u2", "GameDataId": "vial", "ExpireDate": "2027-01-09T00:00:00Z"}}})"));
    ASSERT_EQ(inventory.TryGetInventoryItemDetailsByGameDataId("vial").size(), 2u) << "the unit just handed out";
    EXPECT_EQ(inventory.InventoryItemDetails().at("u2")->ExpireDate, DateTime(2027, 1, 9)) << "with its expiry";

    // This claim leaves out the units and they stay, unlike characters and tickets, which the
    // claimed-reward row above shows being emptied when left out.
    model->UpdatePlayerFromClaimRewardResponse(
        FromJson<ClaimRewardModel>(R"({"Wallet": {"SoftCurrency": 30}, "Stamina": {"Current": 40}})"));
    EXPECT_EQ(inventory.TryGetInventoryItemDetailsByGameDataId("vial").size(), 2u);
}

// A null entry of a pushed table is left out as the push is read; an empty entry that a table still holds is passed
// over by the merge, and the rest of the push is applied either way.
TEST_F(ReplyPatches, AnEmptyEntryOfAPushIsPassedOverAndTheRestIsApplied) {
    model->SetPlayerData(FromJson<PlayerModel>(R"({"Id": "P1", "Stamina": {"Current": 40},
      "TasksEvents": {"daily": {"Id": "daily", "TasksObjectiveProgressions": {"t1": {"Id": "t1"}, "t2": {"Id": "t2"}}}},
      "GrowthPasses": {"pass": {"ObjectiveProgressions": {"o1": {}}}}, "Friends": {"f1": {"Code": "f1"}},
      "Stamina": {"Current": 40}})"));
    // All five errors come from entries that are set to nullptr by hand below. The nulls in the
    // JSON, under b, t3 and o3, are dropped while parsing and do not reach the merge.
    ExpectError("SetUpdatedTasksData: The push holds no task event under a.");
    ExpectError("SetUpdatedTasksData: The push holds no task under t1 of daily.");
    ExpectError("SetUpdatedGrowthPassesData: The push holds no growth pass under a.");
    ExpectError("SetUpdatedGrowthPassesData: The push holds no progress under o1.");
    ExpectError("SetUpdatedFriendsData: The push holds no friend under a.");

    TasksEventTable taskPush = FromJson<TasksEventTable>(R"({"b": null, "daily": {"Id": "daily",
      "TasksObjectiveProgressions": {"t3": null, "t2": {"Id": "t2", "IsCompleted": true}}}})");
    EXPECT_FALSE(taskPush.contains("b"));
    EXPECT_FALSE(taskPush.at("daily")->TasksObjectiveProgressions.contains("t3"));
    taskPush["a"] = nullptr;
    taskPush.at("daily")->TasksObjectiveProgressions["t1"] = nullptr;
    // No push with a stamp has been taken yet, so one without a stamp is accepted; once a stamp is
    // held it would be refused.
    model->UpdatePlayerTasksProgression(taskPush, std::nullopt);
    const TasksEventTable& tasks = model->GetPlayerTasks().Tasks();
    EXPECT_FALSE(tasks.contains("a"));
    // The empty t1 neither removes nor overwrites the task held, and t2 of the same event is still
    // updated.
    EXPECT_TRUE(tasks.at("daily")->TasksObjectiveProgressions.at("t1"));
    EXPECT_TRUE(tasks.at("daily")->TasksObjectiveProgressions.at("t2")->IsCompleted);

    // An empty object is not null: "new" and o2 are parsed into default records and are added,
    // while b and o3 vanish.
    GrowthPassTable passPush = FromJson<GrowthPassTable>(R"({"b": null, "pass": {
      "ObjectiveProgressions": {"o3": null, "o2": {}}}, "new": {}})");
    EXPECT_FALSE(passPush.contains("b"));
    passPush["a"] = nullptr;
    passPush.at("pass")->ObjectiveProgressions["o1"] = nullptr;
    model->UpdatePlayerGrowthPassesProgression(passPush, std::nullopt);
    const GrowthPassTable& passes = model->GetPlayerGrowthPass().GrowthPasses();
    EXPECT_FALSE(passes.contains("a"));
    EXPECT_TRUE(passes.contains("new"));
    EXPECT_TRUE(passes.at("pass")->ObjectiveProgressions.at("o1"));
    EXPECT_TRUE(passes.at("pass")->ObjectiveProgressions.contains("o2"));
    EXPECT_FALSE(passes.at("pass")->ObjectiveProgressions.contains("o3"));

    FriendTable friendPush = FromJson<FriendTable>(R"({"b": null, "f2": {"Code": "f2"}})");
    friendPush["a"] = nullptr;
    model->UpdatePlayerFriends(friendPush, std::nullopt);
    const FriendTable& friends = model->GetPlayerFriend().Friends();
    // One friend, not two: the friend push replaces the whole list, so f1 is gone, whereas the
    // task and pass pushes merge into what is held.
    EXPECT_EQ(friends.size(), 1u);
    EXPECT_TRUE(friends.contains("f2"));
}

// The purchase's reply names what it added or changed of these four tables, and the rest stays; its wallet is whole.
TEST_F(ReplyPatches, APurchaseKeepsTheItemsCharactersPassesAndMembershipsThatItsReplyDoesNotName) {
    model->SetPlayerData(FromJson<PlayerModel>(R"({"Id": "P1", "Wallet": {"SoftCurrency": 100, "HardCurrency": 9},
      "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 5}, "elixir": {"ItemId": "elixir", "Amount": 1}},
      "Characters": [{"Id": "kai", "XP": 10}, {"Id": "mei", "XP": 5}], "Stamina": {"Current": 40},
      "GrowthPasses": {"pass-1": {}, "pass-2": {}}, "Subscriptions": {"sub-1": [{}], "sub-2": [{}]}})"));
    // Other tables do not share this rule: the purchase row of the mode replies loses its arena
    // tickets because the reply leaves them out.
    model->UpdatePlayerFromPurchaseResponse(FromJson<PurchaseResponseModel>(R"({"Wallet": {"SoftCurrency": 40},
      "InventoryItems": {"elixir": {"ItemId": "elixir", "Amount": 3}},
      "Characters": [{"Id": "mei", "XP": 7}, {"Id": "rosa"}], "GrowthPasses": {"pass-2": {"Tiers": {"1": true}}},
      "Subscriptions": {"sub-2": [{}, {}]}, "Stamina": {"Current": 40}})"));

    const PlayerInventory& inventory = model->GetPlayerInventory();
    EXPECT_EQ(inventory.GetOwnedAmount("potion"), 5);
    EXPECT_EQ(inventory.GetOwnedAmount("elixir"), 3);
    const PlayerCharacter& characters = model->GetPlayerCharacter();
    // The three are kai and mei from the record and rosa from the reply; mei is replaced and not
    // added twice.
    EXPECT_EQ(characters.OwnedCharacters().size(), 3u);
    ASSERT_TRUE(characters.TryGetUnlockedCharacter("mei"));
    EXPECT_EQ(characters.TryGetUnlockedCharacter("mei")->XP, 7);
    EXPECT_TRUE(characters.TryGetUnlockedCharacter("kai"));
    const GrowthPassTable& passes = model->GetPlayerGrowthPass().GrowthPasses();
    EXPECT_TRUE(passes.contains("pass-1"));
    // The pass held before had no tiers, so this entry comes from the reply.
    EXPECT_TRUE(passes.at("pass-2")->Tiers.contains("1"));
    const SubscriptionTable& subscriptions = model->GetPlayerSubscription().Subscriptions();
    EXPECT_TRUE(subscriptions.contains("sub-1"));
    // The merge goes by key and not deeper: the list under sub-2 is replaced, from one entry to
    // two, where appending would give three.
    EXPECT_EQ(subscriptions.at("sub-2").size(), 2u);
    EXPECT_EQ(model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency), 40);
    // The reply's wallet does not mention the hard currency, so the 9 held before are gone.
    EXPECT_EQ(model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency), 0) << "the wallet comes whole";
}

} // namespace
} // namespace pellinor
