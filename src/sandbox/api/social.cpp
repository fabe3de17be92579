#include "sandbox/api/call.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

using namespace std::chrono;

namespace {

FriendStatus StatusWith(const Player& player, const std::string& code) {
    return FriendStatus(player["Friends"][code]["Status"].Int());
}

std::int64_t CountWith(const Player& player, FriendStatus status) {
    return std::ssize(player["Friends"].Where("Status", std::to_string(int(status))));
}

/// A request not answered within the configured days can no longer be.
bool IsAnswerable(const World& world, View entry) {
    const days lifetime(world.Config("friend_request_expire_time").Int(14));
    return entry["CreatedAt"].Date() > world.Now() - lifetime;
}

/// The friends as they are now. Their cards are not stored: a bot's tells of a last login that follows the clock, so
/// that a read of the list would write the player each time, and fail on a full disk.
Json FriendList(Player& player) {
    Object reply = player.Report({"UpdatedAt", "UpdatedFriends"});
    if (Object* friends = reply["UpdatedFriends"].if_object()) {
        for (auto& [code, entry] : *friends) {
            if (Object* card = entry.if_object()) {
                for (auto& [key, value] : PlayerByCode(player.world, code).Card()) {
                    (*card)[key] = std::move(value);
                }
            }
        }
    }
    return reply;
}

/// Changes how two players stand, on both sides, and tells both.
Json Relate(Call& call, Player& other, FriendStatus status) {
    Player& me = call.Me();
    const std::int64_t most = call.world.Config("max_friend").Int(100);
    Require(status != FriendStatus::Accepted || (CountWith(me, status) < most && CountWith(other, status) < most),
            "A friend list is full.", "5250001");
    SetFriendStatus(me, other, status);
    SetFriendStatus(other, me, status == FriendStatus::Requested ? FriendStatus::Pending : status);
    for (Player* side : {&me, &other}) {
        call.world.Push(side->Id(), "UPDATE_FRIENDS", FriendList(*side));
    }
    return nullptr;
}

/// An expired request is on none of the game's lists, where it could be withdrawn, so it holds no place.
std::int64_t OpenRequests(const Player& player, FriendStatus status) {
    return std::ranges::count_if(player["Friends"].Where("Status", std::to_string(int(status))),
                                 [&](const View& entry) { return IsAnswerable(player.world, entry); });
}

/// Bots accept at once, and so does a player who has asked first, while that request can still be answered: one that
/// has expired is no longer theirs to stand by, and the player's asking is then a new request.
Json AddFriend(Call& call) {
    Player other = PlayerByCode(call.world, call.Text("Code"));
    const FriendStatus status = StatusWith(call.Me(), other.Code());
    Require(other.Code() != call.Me().Code() && status != FriendStatus::Accepted, "That player cannot be asked.");
    const std::int64_t most = call.world.Config("max_friend_requests").Int(100);
    Require(OpenRequests(call.Me(), FriendStatus::Requested) < most, "Too many requests are open.", "5250003");
    const bool isAccepted = other.IsBot() || (status == FriendStatus::Pending &&
                                              IsAnswerable(call.world, call.Me()["Friends"][other.Code()]));
    // The friend screen counts the requests that wait for the player's answer against the same limit: without it, any
    // number of players could fill one player's record with their requests.
    Require(isAccepted || OpenRequests(other, FriendStatus::Pending) < most, "That player has too many requests.",
            "5250003");
    return Relate(call, other, isAccepted ? FriendStatus::Accepted : FriendStatus::Requested);
}

template <FriendStatus FROM, FriendStatus TO>
Json Answer(Call& call) {
    Player other = PlayerByCode(call.world, call.Text("Code"));
    Require(StatusWith(call.Me(), other.Code()) == FROM, "The two players do not stand so.");
    if (TO == FriendStatus::Accepted) {
        Require(IsAnswerable(call.world, call.Me()["Friends"][other.Code()]), "The request has expired.", "5250002");
    }
    return Relate(call, other, TO);
}

/// The players' codes with their names and experience, the bots last. Only the players that a list shows are read
/// whole.
std::vector<std::pair<std::string, View>> Listed(World& world) {
    std::vector<std::pair<std::string, View>> listed;
    for (const auto& [id, listing] : world.store.Listing("player").Members()) {
        listed.emplace_back(listing["Code"].Text(), listing);
    }
    for (const std::string& code : BotCodes(world)) {
        listed.emplace_back(code, *PlayerByCode(world, code).Document());
    }
    return listed;
}

Json SearchPlayers(Call& call) {
    const std::string keyword = ToLower(call.Text("keyword"));
    Array found;
    for (const auto& [code, listing] : Listed(call.world)) {
        if (ToLower(code) == keyword || ToLower(listing["Name"].Text()).find(keyword) != std::string::npos) {
            found.push_back(Json(code));
        }
    }
    // The client asks for as many as the game data says that its screen searches for; each is read whole.
    Object page = call.Page(found, call.world.Config("friend_search_amount").Int(10));
    for (Json& shown : page["Data"].as_array()) {
        shown = PlayerByCode(call.world, std::string(shown.as_string())).Card();
    }
    return page;
}

/// The strangers who are nearest in experience.
Json Suggest(Call& call, std::int64_t count) {
    const Player& me = call.Me();
    std::multimap<std::int64_t, std::string> byDistance;
    for (const auto& [code, listing] : Listed(call.world)) {
        if (code != me.Code() && StatusWith(me, code) == FriendStatus::None) {
            byDistance.emplace(std::abs(listing["XP"].Int() - me["XP"].Int()), code);
        }
    }
    Array cards;
    for (const auto& [distance, code] : byDistance) {
        if (std::ssize(cards) < count) {
            cards.push_back(PlayerByCode(call.world, code).Card());
        }
    }
    return cards;
}

Json RentRecords(Call& call) {
    const Player& me = call.ActAs(PlayerByCode(call.world, call.Text("PlayerCode")).Id());
    me.Private("Renters").Update({});
    return Object{{"OwnerCode", me.Code()}, {"RenterRecords", *me.Private("Renters")}};
}

Json ClaimRentRewards(Call& call) {
    Player& me = call.Me();
    std::int64_t count = 0;
    for (const std::string& code : me.Private("Renters").Keys()) {
        for (const Node& rent : me.Private("Renters")[code]["RentRecords"].Elements()) {
            count += rent["Claimable"].Flag();
            rent["Claimable"].Set(false);
        }
    }
    Require(count > 0, "There is nothing to claim.");
    me.Grant(call.world.Config("rental_character_reward_group_id").Text(), count);
    return me.Claim();
}

Json LendCharacter(Call& call) {
    call.Me().Private("LentCharacterId").Set(call.Text("CharacterId"));
    return ProgressionOf(call.Me().Character(call.Text("CharacterId")));
}

std::vector<Node> NamedMails(Call& call, std::string_view field) {
    std::vector<Node> mails;
    for (const std::string& id : Split(call.Text(field), ',')) {
        const auto mail = call.Me()["Inbox"].FindElement("Id", id);
        Require(mail, "The inbox has no such message.");
        mails.push_back(*mail);
    }
    return mails;
}

bool IsClaimable(View mail) {
    return mail["Attachements"].Size() > 0 && !mail["ClaimedAt"];
}

void MarkRead(const World& world, Node mail) {
    mail["ReadAt"].Set(mail["ReadAt"].Text(world.NowText()));
}

Json ReadMails(Call& call) {
    for (const Node& mail : NamedMails(call, "InboxIds")) {
        MarkRead(call.world, mail);
    }
    return call.Me().Record();
}

Json ClaimMails(Call& call, std::string_view field) {
    bool hasClaimed = false;
    for (const Node& mail : NamedMails(call, field)) {
        if (IsClaimable(mail)) {
            hasClaimed = true;
            MarkRead(call.world, mail);
            mail["ClaimedAt"].Set(call.world.Now());
            const Json attachments = *mail["Attachements"];
            for (const View& reward : View(attachments).Items()) {
                call.Me().Give(reward);
            }
        }
    }
    Require(hasClaimed, "There is nothing to claim.");
    return call.Me().Report({"Inbox", "ClaimRewardResult"});
}

Json DeleteMails(Call& call) {
    for (const Node& mail : NamedMails(call, "InboxIds")) {
        Require(call.Flag("IsForce") || (mail["ReadAt"] && !IsClaimable(mail)), "A message is unread or unclaimed.");
    }
    const auto ids = Split(call.Text("InboxIds"), ',');
    call.Me()["Inbox"].RemoveIf([&](View mail) { return std::ranges::count(ids, mail["Id"].Text()) > 0; });
    return call.Me().Record();
}

std::string BondOf(const World& world, const std::string& characterId) {
    return world.Row("player_character_stats_data", characterId)["bond_id"].Text(characterId);
}

Object Meetings(const Player& player) {
    return {{"Hangout", *player.Private("MetToday")}, {"HangoutHistory", *player.Private("HangoutHistory")}};
}

/// Every owned character is about. The zone is the same for all, since its stand points are laid out together.
Json HangoutCharacters(Call& call) {
    const Player& me = call.Me();
    const std::int64_t day = floor<days>(call.world.Today().time_since_epoch()).count();
    Object zones;
    for (const View& character : me["Characters"].Items()) {
        zones[BondOf(call.world, character["Id"].Text())] = day % call.world.Rule("hangout_zones").Int(1);
    }
    Object reply = Meetings(me);
    reply["CharacterBondSpawnZone"] = std::move(zones);
    return reply;
}

Json HangOut(Call& call) {
    Player& me = call.Me();
    const auto pair = Split(call.Text("CharacterIds"), ',');
    Require(pair.size() == 2 && BondOf(call.world, pair[0]) != BondOf(call.world, pair[1]),
            "A hangout takes two characters.");
    me.Character(pair[0]);
    // The headquarters shows a character for each bond of the player's own characters, as `HangoutCharacters` lists.
    Require(std::ranges::any_of(
                me["Characters"].Items(),
                [&](View owned) { return BondOf(call.world, owned["Id"].Text()) == BondOf(call.world, pair[1]); }),
            "No character of that bond is about.");
    // The headquarters stands one figure for each bond, whichever of the bond's characters it shows, and each is met
    // once a day: another character of a bond met today is that same figure.
    const std::string bond = BondOf(call.world, pair[1]);
    Require(std::ranges::none_of(me.Private("MetToday").Texts(),
                                 [&](const std::string& met) { return BondOf(call.world, met) == bond; }),
            "They have met today.");
    me.Private("MetToday").AddOnce(pair[1]);
    me.Private("HangoutHistory")[pair[0]][pair[1]].Add(1);
    me.Private("HangoutHistory")[pair[1]][pair[0]].Add(1);
    me.AddBond(pair[0], pair[1], call.world.Config("hangout_bond_xp").Number(5));
    CountDeed(me, "Hangout", 1, pair);
    return me.Report({"Bonds"}, Meetings(me));
}

} // namespace

Routes SocialRoutes() {
    using enum FriendStatus;
    return {
        {"GET /api/PlayerFriend/list", "9999999", [](Call& call) { return FriendList(call.Me()); }},
        {"POST /api/PlayerFriend/add", "9999999", AddFriend},
        {"POST /api/PlayerFriend/accept", "9999999", Answer<Pending, Accepted>},
        {"POST /api/PlayerFriend/deny", "9999999", Answer<Pending, None>},
        {"POST /api/PlayerFriend/cancel", "9999999", Answer<Requested, None>},
        {"POST /api/PlayerFriend/remove", "9999999", Answer<Accepted, None>},
        {"GET /api/PlayerFriend/search_by_key", "9999999", SearchPlayers},
        {"GET /api/FriendSuggestion/get", "9999999",
         [](Call& call) { return Suggest(call, call.world.Config("friend_search_amount").Int(10)); }},
        {"GET /api/FriendSuggestion/get_rental_suggestion", "9999999",
         [](Call& call) { return Suggest(call, call.world.Rule("suggested_lenders").Int()); }},
        {"GET /api/PlayerRentalCharacterRecord/get", "9999999", RentRecords},
        {"POST /api/PlayerRentalCharacterReward/claim", "9999999", ClaimRentRewards},
        {"POST /api/PlayerRentalCharacter/set", "9999999", LendCharacter},

        {"GET /api/Inbox/list", "9999999", [](Call& call) { return Json(call.Me().Report({"Inbox"})); }},
        {"POST /api/Inbox/read-many", "9999999", ReadMails},
        {"POST /api/Inbox/claim-one", "5180001", [](Call& call) { return ClaimMails(call, "InboxId"); }},
        {"POST /api/Inbox/claim-many", "5180001", [](Call& call) { return ClaimMails(call, "InboxIds"); }},
        {"POST /api/Inbox/delete-many", "5180002", DeleteMails},

        {"GET /api/hangout/get_characters", "5140001", HangoutCharacters},
        // The first call of a day resets it, whichever call that is.
        {"POST /api/hangout/reset_characters", "5140002", HangoutCharacters},
        {"POST /api/hangout/hangout", "5140003", HangOut},
    };
}

} // namespace sandbox
