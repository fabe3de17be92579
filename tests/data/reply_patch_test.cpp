#include "engine/core/json.h"
#include "game/backend/models/character_upgrade_models.h"
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/reward_models.h"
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
    int xp, soft, potions;
    bool kai;
    int stamina;
    size_t mails;
    int drillTickets; // -1 without a ticket record

    bool operator==(const Seen&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
        return out << "xp " << s.xp << ", soft " << s.soft << ", potions " << s.potions << ", kai " << s.kai
                   << ", stamina " << s.stamina << ", mails " << s.mails << ", drill tickets " << s.drillTickets;
    }
};
constexpr Seen BEFORE{50, 100, 5, true, 40, 1, 3};

class ReplyPatches : public GameDataTest {
protected:
    ReplyPatches() { Load(R"({"game_info": {"max_level": 10}})"); }

    Seen Read() const {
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

template <class Reply, class Patch>
std::function<void(UserDataModel&)> Apply(Patch patch, std::string_view json) {
    return [patch, reply = FromJson<Reply>(json)](UserDataModel& model) { (model.*patch)(reply); };
}

TEST_F(ReplyPatches, EachReplyReplacesItsTablesWholeAndEmptiesWhatItLeavesOut) {
    using M = UserDataModel;
    struct Case {
        const char* what;
        std::function<void(UserDataModel&)> apply;
        Seen after;
    };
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
        {"a character's XP: characters, stacks and the wallet by currency name",
         Apply<UpdateCharacterXPResultModel>(&M::UpdatePlayerFromUpdateXPResponse, R"({
           "Characters": [{"Id": "kai", "XP": 500}], "Wallet": {"SoftCurrency": 80}})"),
         {50, 80, 0, true, 40, 1, 3}},
    };
    for (const Case& c : cases) {
        model->ClearPlayerData(false);
        model->SetPlayerData(FromJson<PlayerModel>(PLAYER));
        ASSERT_EQ(Read(), BEFORE);
        c.apply(*model);
        EXPECT_EQ(Read(), c.after) << c.what;
    }
}

} // namespace
} // namespace pellinor
