/*
 * Answers the sandbox's account calls: tokens, sign-in, social logins, and the making, entering
 * and deleting of players. An account record lists its players by region and its social logins,
 * while a separate "social" record leads from each login back to its account, so the two sides
 * have to change together. Handlers first sign in to an account, or look up the one that the call
 * acts for, and then act as one of its players. The ways into a player meet in Enter, which
 * expects the call to act for that player already.
 */
#include "sandbox/api/call.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/shop.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

namespace {

Json CreateToken(Call& call) {
    const View config = call.world.Setting("remote_config")["game_config"];
    Require(call.Optional("Credential") == config["auth_credential"].Text() &&
                call.Optional("Username") == config["auth_username"].Text() &&
                call.Optional("Password") == config["auth_password"].Text(),
            "The credentials are wrong.");
    // A new token acts for no account: only a sign-in that carries the account's own credential binds it. The device
    // id is no credential, since it lies in the clear on the device.
    return Object{{"Token", call.NewToken()}};
}

// Echoes the last space-separated part of the header: "Bearer abc" gives "abc", and a header
// without a space comes back whole.
Json VerifyToken(Call& call) {
    return Object{{"Token", Split(call.request.Header("authorization"), ' ').back()}};
}

// Either way is enough: the id is on the list, or the rule lets everyone through.
Json CheckBypass(Call& call) {
    const bool isListed = call.world.Rule("maintenance_bypass_ids").Contains(call.Text("UniqueId"));
    return Object{{"IsAllowedToBypass", isListed || call.world.Rule("may_bypass_maintenance").Flag()}};
}

Json Heartbeat(Call& call) {
    Require(call.Text("EventName") == "HEARTBEAT", "Only heartbeats are echoed.");
    // Only to the caller's own connection: one that it opened with the token that it calls with.
    call.world.Send(call.Text("ClientId"), "HEARTBEAT", call.world.NowText(), call.request.BearerToken());
    return nullptr;
}

/// The id of the account that a social login belongs to.
Node SocialOwner(World& world, const std::string& provider, const std::string& socialId) {
    return world.store.Open("social", ToText(Array{provider, socialId}));
}

Node CreateAccount(Call& call) {
    std::string id;
    do {
        // Opening an id that has no record gives a node that tests false, so the loop draws again
        // only while the id is taken.
        id = call.world.random.Guid();
    } while (call.world.store.Open("user", id));
    const Node account = call.world.store.Open("user", id);
    account.Update({{"Id", id},
                    {"PlayerRegionModels", Array()},
                    {"LastPlayed", nullptr},
                    {"CreatedAt", call.world.NowText()},
                    {"UpdatedAt", nullptr},
                    {"LastPlayedAt", nullptr},
                    {"SocialLogins", Array()}});
    call.SignIn(id);
    return account;
}

/// Whoever knows an account's id may use it: that id is all that a guest has.
Node SignInTo(Call& call, const std::string& userId) {
    const Node account = call.world.store.Open("user", userId);
    // Checked before SignIn, so an unknown id leaves the call's token as it was.
    Require(account, "There is no such account.", "3000404");
    call.SignIn(userId);
    return account;
}

/// The client signs in with one login of each of its three providers, whose ids are a few dozen characters: an account
/// that took any login would grow with each call, and each sign-in reads it whole.
constexpr std::size_t MAX_SOCIAL_TEXT_SIZE = 1 << 10;
constexpr std::size_t MAX_SOCIAL_LOGINS = 8;

// Ties a login to an account on both sides. Binding a login that the account already holds changes
// nothing and is no error, which lets RegisterOrGet call this on every social sign-in.
void Bind(Call& call, Node account, std::string_view providerField) {
    const std::string provider = call.Text(providerField), socialId = call.Text("SocialId");
    const Node owner = SocialOwner(call.world, provider, socialId);
    if (owner.Text() == account["Id"].Text()) {
        return;
    }
    // All the checks come before the first write, so a refused login leaves neither a social
    // record without its list entry nor the reverse.
    Require(!owner, "That login belongs to another account.", "4000408");
    Require(provider.size() <= MAX_SOCIAL_TEXT_SIZE && socialId.size() <= MAX_SOCIAL_TEXT_SIZE,
            "The login is too long.");
    Require(!account["SocialLogins"].First("Name", provider), "The account has a login of that provider already.");
    // An account with seven logins may still take an eighth; one with eight is refused.
    Require(account["SocialLogins"].Size() < MAX_SOCIAL_LOGINS, "The account has too many logins.");
    owner.Set(*account["Id"]);
    account["SocialLogins"].Append(Object{{"Id", socialId}, {"Name", provider}});
    account["UpdatedAt"].Set(call.world.Now());
}

Node AccountBySocial(Call& call, std::string_view providerField) {
    return SignInTo(call, SocialOwner(call.world, call.Text(providerField), call.Text("SocialId")).Text());
}

// Signs in to an existing account or makes one, so that a repeated call with the same login finds
// the account made by the first.
Json RegisterOrGet(Call& call) {
    const bool isSocial = !call.Optional("SocialId").empty();
    std::string userId = call.Optional("UserId");
    if (isSocial) {
        // A known login outweighs the id sent along: if the login belongs to account A and UserId
        // names B, the call signs in to A. An unknown login falls back to the sent UserId, which
        // is how a guest's account gains its first login.
        userId = SocialOwner(call.world, call.Text("SocialName"), call.Text("SocialId")).Text(userId);
    }
    // An id without a record is not adopted: CreateAccount draws a fresh one, and the client
    // learns it from GameUser.
    const bool isNew = !call.world.store.Open("user", userId);
    const Node account = isNew ? CreateAccount(call) : SignInTo(call, userId);
    if (isSocial) {
        Bind(call, account, "SocialName");
    }
    return Object{{"GameUser", *account}, {"IsNewUser", isNew}};
}

Json BindAccount(Call& call) {
    const Node account = call.Account(call.Text("UserId"));
    Bind(call, account, "SocialName");
    return *account;
}

// Removes what points to the account or hangs on it: its players, then its social records, which
// frees those logins for another account.
Json DeleteAccount(Call& call) {
    const Node account = call.Account(call.Text("UserId"));
    for (const View& region : account["PlayerRegionModels"].Items()) {
        DeletePlayer(call.world, region["PlayerId"].Text());
    }
    for (const View& login : account["SocialLogins"].Items()) {
        SocialOwner(call.world, login["Name"].Text(), login["Id"].Text()).Set(Json());
    }
    // Cleared last, because both loops read their ids from this record.
    account.Set(Json());
    return nullptr;
}

Node AccountOfMe(Call& call) {
    return call.Account(call.Me().Private("UserId").Text());
}

/// Notes the sign-in and gives the whole player.
Json Enter(Call& call) {
    call.BindConnection();
    Player& me = call.Me();
    const Node account = AccountOfMe(call);
    me["LastLogin"].Set(call.world.Now());
    // The record that the game starts from shows the friends as they are, not as they were when last related.
    RefreshFriendCards(me);
    if (const auto region = account["PlayerRegionModels"].FindElement("PlayerId", me.Id())) {
        (*region)["LastPlayedAt"].Set(call.world.Now());
        // LastPlayed holds the region's entry itself, so its time is set first for the entry to
        // carry it.
        account.Update({{"LastPlayed", **region}, {"LastPlayedAt", call.world.NowText()}});
    }
    return call.LoadPlayer();
}

// Makes a player on one server, with at most one for each server and account, and enters the game
// as that player.
Json Register(Call& call, Node account, const std::string& playerId, std::string serverId) {
    constexpr std::size_t MAX_ID_LENGTH = 64;
    const View regions = call.world.Setting("remote_config")["game_region"];
    serverId = serverId.empty() ? regions["default_server_id"].Text() : serverId;
    std::string regionId;
    for (const auto& [id, region] : regions["regions"].Members()) {
        // A server that no region lists leaves regionId empty, which the check below refuses.
        regionId = region["servers"][serverId] ? id : regionId;
    }
    Require(!regionId.empty(), "There is no such server.");
    Require(playerId.size() <= MAX_ID_LENGTH, "The player id is too long.");
    Require(!account["PlayerRegionModels"].First("ServerId", serverId), "The account has a player there.", "4000501");
    CreatePlayer(call.world, playerId, account["Id"].Text());
    account["PlayerRegionModels"].Append(
        Object{{"RegionId", regionId}, {"ServerId", serverId}, {"PlayerId", playerId}});
    // Enter works on the call's current player and looks for its entry in the account, so the
    // player, the entry and this switch all come before it.
    call.ActAs(playerId);
    return Enter(call);
}

Json RegisterByUser(Call& call) {
    const Node account = call.Account(call.Text("UserId"));
    // Runs before the account is copied into the answer, so GameUser already lists the new player.
    const Json player = Register(call, account, call.Text("PlayerId"), call.Text("ServerId"));
    return Object{{"Player", player}, {"GameUser", *account}};
}

Json RegisterAlone(Call& call) {
    return Register(call, CreateAccount(call), call.Text("Id"), call.request.Header("server-id"));
}

Json BindPlayer(Call& call) {
    Bind(call, AccountOfMe(call), "Social");
    return call.Me().Record();
}

// The first step's answer is dropped; what it leaves behind is the call acting for the new player,
// whose account BindPlayer then looks up.
Json RegisterWithSocial(Call& call) {
    RegisterAlone(call);
    return BindPlayer(call);
}

Json PlayerBySocial(Call& call) {
    const View players = AccountBySocial(call, "Social")["PlayerRegionModels"];
    const View here = players.First("ServerId", call.request.Header("server-id"));
    // Without a player on the server that the header names, the account's first player is entered
    // instead.
    call.ActAs((here ? here : players.At(0))["PlayerId"].Text());
    return Enter(call);
}

// Answers null for an unknown login; for a known one it signs in and returns the whole player, not
// a yes or no.
Json PlayerExistsWithSocial(Call& call) {
    return SocialOwner(call.world, call.Text("Social"), call.Text("SocialId")) ? PlayerBySocial(call) : Json();
}

Json DeleteOwnPlayer(Call& call) {
    const std::string playerId = call.Me().Id();
    // Found before the deletion, since the way to the account leads through the player's own
    // private record.
    const Node account = AccountOfMe(call);
    account["PlayerRegionModels"].RemoveIf([&](View region) { return region["PlayerId"].Text() == playerId; });
    // Cleared whichever player it named; the next Enter fills it again.
    account["LastPlayed"].Set(Json());
    DeletePlayer(call.world, playerId);
    return nullptr;
}

Json UpdateSignalR(Call& call) {
    call.Text("ConnectionId");
    call.BindConnection();
    return nullptr;
}

// The HTTP reply is null, and the answer itself travels over the connection as compressed text
// under the event's name.
Json AnswerOverHub(Call& call, std::string event, const Json& answer) {
    // Only to a connection of the caller's own player.
    call.world.Send(call.Optional("ConnectionId"), std::move(event), CompressToText(ToText(answer)),
                    call.request.BearerToken());
    return nullptr;
}

} // namespace

// Some GET routes write as well: register_or_get can create an account, and Player/get notes the
// sign-in, so neither is a plain read.
Routes AccountRoutes() {
    return {
        {"POST /api/auth/create-token", "4000601", CreateToken},
        {"GET /api/auth/verify-token-player", "4000601", VerifyToken},
        {"POST /api/ClientMaintenance/check_bypass", "1000001", CheckBypass},
        {"POST /api/broadcast/heartbeat", "1000008", Heartbeat},

        {"GET /api/GameUser/register_or_get", "4000701", RegisterOrGet},
        {"GET /api/GameUser/get", "4000701", [](Call& call) { return *SignInTo(call, call.Text("UserId")); }},
        {"GET /api/GameUser/get_by_social", "4000502", [](Call& call) { return *AccountBySocial(call, "SocialName"); }},
        {"GET /api/GameUser/exist", "4000601",
         [](Call& call) { return Json(bool(call.world.store.Open("user", call.Text("UserId")))); }},
        {"POST /api/GameUser/bind_social", "4000505", BindAccount},
        {"POST /api/GameUser/delete_cascade", "4000507", DeleteAccount},

        {"POST /api/Player/register_by_user", "4000506", RegisterByUser},
        {"POST /api/Player/register", "4000506", RegisterAlone},
        {"POST /api/Player/register_with_social", "4000503", RegisterWithSocial},
        {"GET /api/Player/get", "4000504", Enter},
        {"GET /api/Player/get_by_social", "4000502", PlayerBySocial},
        {"GET /api/Player/exist_with_social", "4000502", PlayerExistsWithSocial},
        {"POST /api/Player/bind_social", "4000505", BindPlayer},
        {"POST /api/Player/delete", "4000507", DeleteOwnPlayer},
        {"POST /api/Player/update_signalr", "1000008", UpdateSignalR},

        {"GET /api/playerqueue/get", "5230001",
         [](Call& call) { return AnswerOverHub(call, "GET_PLAYER", call.LoadPlayer()); }},
        {"GET /api/ShopQueue/get", "6000001",
         [](Call& call) { return AnswerOverHub(call, "GET_SHOP", Catalogue(call.Me())); }},
    };
}

} // namespace sandbox
