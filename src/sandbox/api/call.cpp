/*
 * Reads and checks the fields of one request, ties its bearer token to an account and tracks what
 * the request changes for its player. Me and ActAs check the token and any ban, remember the tasks
 * and passes, then bring the player up to date. Finish compares what was remembered with the final
 * state and pushes the differences, so it belongs after the handler's last change.
 */
#include "sandbox/api/call.h"

#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/shop.h"
#include "sandbox/util/encoding.h"

#include <algorithm>

namespace sandbox {

std::string Call::Text(std::string_view field) const {
    const std::string text = Optional(field);
    Require(!text.empty(), fmt::format("The field {} is missing.", field));
    return text;
}

// Both bounds are allowed values. The return relies on Require leaving the function when nothing
// was parsed, since it dereferences the number unchecked.
std::int64_t Call::Int(std::string_view field, std::int64_t least, std::int64_t most) const {
    const auto number = ParseInteger(Optional(field));
    Require(number && *number >= least && *number <= most,
            fmt::format("The field {} is not a number from {} to {}.", field, least, most));
    return *number;
}

// Any text but "true", in whatever letter case, counts as false; a malformed flag does not refuse
// the call.
bool Call::Flag(std::string_view field) const {
    return ToLower(Optional(field)) == "true";
}

// Each field is parsed once and kept for the life of the call. Entries of a std::map stay in place
// when others are added, so reading a second field does not move the first.
View Call::Body(std::string_view field) {
    if (const auto found = bodies.find(field); found != bodies.end()) {
        return found->second;
    }
    Json body;
    try {
        body = ParseJson(Text(field));
    } catch (const boost::system::system_error&) {
        Refuse(fmt::format("The field {} is not JSON.", field));
    }
    Require(body.is_object(), fmt::format("The field {} is not a JSON object.", field));
    return bodies.emplace(field, std::move(body)).first->second;
}

// With 45 entries and a size of 20, the last page is (45 + 19) / 20 = 3 and shows entries 40 to
// 44. Page 0 reads as page 1, an empty list still has one page, and a page past the end has empty
// data because both ends are clamped to the total.
Object Call::Page(const Array& all, std::int64_t most) const {
    const std::int64_t total = std::ssize(all), size = std::min(Count("HowMany"), std::max<std::int64_t>(most, 1));
    const std::int64_t page = std::max<std::int64_t>(Int("Page", 0, INT32_MAX), 1);
    const std::int64_t lastPage = std::max<std::int64_t>((total + size - 1) / size, 1);
    const Array shown(all.begin() + std::min((page - 1) * size, total), all.begin() + std::min(page * size, total));
    return {{"Page", page},
            {"HowMany", size},
            {"NextPage", std::min(page + 1, lastPage)},
            {"PreviousPage", std::max<std::int64_t>(page - 1, 1)},
            {"Data", shown},
            {"Total", total},
            {"LastPage", lastPage},
            {"ShowNext", page < lastPage},
            {"ShowPrevious", page > 1}};
}

Node Call::Session() const {
    const std::string token = request.BearerToken();
    return world.store.Open("token", token.empty() ? "" : Sha256Hex(token));
}

namespace {

/// A client makes a token at each start and signs in with it at once, so only the newest tokens matter: these many are
/// kept that have not signed in yet, and these many for each account. Past them, a client that asks for token after
/// token would fill the store.
constexpr std::size_t TOKENS_WAITING = 1024;
constexpr std::size_t TOKENS_PER_ACCOUNT = 16;

/// Adds a token to a list, oldest first, and forgets the tokens that fall off its end while they still act for
/// `userId` (none for a token that has not signed in).
void KeepToken(Store& store, std::string_view list, const std::string& hash, const std::string& userId,
               std::size_t kept) {
    const Node tokens = store.Open("tokens", list);
    tokens.AddOnce(hash);
    const std::vector<std::string> all = tokens.Texts();
    // With 17 hashes and 16 kept, only index 0 is visited; the sum in the test avoids the
    // wrap-around that a subtraction would cause on a short list. A token that has signed in no
    // longer matches the waiting list's empty user, so it outlives its place there. KeepLast must
    // follow, as the loop reads the hashes that it drops.
    for (std::size_t at = 0; at + kept < all.size(); ++at) {
        if (const Node token = store.Open("token", all[at]); token && token["UserId"].Text() == userId) {
            token.Set(Json());
        }
    }
    tokens.KeepLast(kept);
}

} // namespace

std::string Call::NewToken() {
    // The store receives only the hash, so the token cannot be read back from it later.
    const std::string token = RandomSecret(), hash = Sha256Hex(token);
    world.store.Open("token", hash).Update({{"UserId", ""}});
    KeepToken(world.store, "waiting", hash, "", TOKENS_WAITING);
    return token;
}

void Call::SignIn(const std::string& userId) {
    Session()["UserId"].Set(userId);
    if (const std::string token = request.BearerToken(); !token.empty()) {
        KeepToken(world.store, "account " + userId, Sha256Hex(token), userId, TOKENS_PER_ACCOUNT);
    }
}

Node Call::Account(const std::string& userId) const {
    const Node account = world.store.Open("user", userId);
    Require(account && Session()["UserId"].Text() == userId, "The token does not act for that account.", "4000601");
    return account;
}

Player& Call::Me() {
    return me ? *me : ActAs(Optional("PlayerId").empty() ? Text("Id") : Text("PlayerId"));
}

Player& Call::ActAs(const std::string& playerId) {
    Player& player = me.emplace(PlayerById(world, playerId));
    Account(player.Private("UserId").Text());
    const std::string ban = player.Private("BanCode").Text();
    // The ban code doubles as the error code of the refusal.
    Require(ban.empty(), "The player is banned.", ban);
    // Remembered before the catch-up, so that Finish also pushes what CatchUp and UpdateProgress
    // change.
    tasksBefore = *player["TasksEvents"];
    passesBefore = *player["GrowthPasses"];
    CatchUp(player);
    UpdateProgress(player);
    return player;
}

void Call::BindConnection() {
    const std::string playerId = Me().Id(), connectionId = Optional("ConnectionId");
    world.lastPlayerId = playerId;
    if (connectionId.empty()) {
        return;
    }
    const std::string device = request.Header("device-id");
    const World::Presence here{connectionId, device.empty() ? request.Header("authorization") : device,
                               request.BearerToken()};
    const World::Presence before = std::exchange(world.online[playerId], here);
    // The same device on a new connection, or the same connection again, is not signed out; both
    // ids have to differ.
    if (before.connectionId != here.connectionId && before.deviceId != here.deviceId) {
        world.Send(before.connectionId, "FORCE_DISCONNECT", "Signed in on another device.", before.bearerToken);
    }
}

Object Call::LoadPlayer() {
    Object record = Me().Record();
    // The client gets these values in the reply, so moving the starting point here leaves Finish
    // only later changes to push.
    tasksBefore = record.at("TasksEvents");
    passesBefore = record.at("GrowthPasses");
    return record;
}

void Call::Finish() {
    if (!me || !me->Document()) {
        return;
    }
    // These steps can still alter the player, so they run before the comparison.
    CatchUpShop(*me);
    ScheduleProgress(*me);
    UpdateProgress(*me);
    const auto pushChanges = [&](const char* event, const char* key, View before, View after) {
        Object changed;
        // Only entries that exist now are compared, each sent whole if it differs; a removed entry
        // is not reported.
        for (const auto& [id, entry] : after.Members()) {
            if (*entry != *before[id]) {
                changed[id] = *entry;
            }
        }
        if (!changed.empty()) {
            world.Push(me->Id(), event, Object{{"UpdatedAt", world.Stamp()}, {key, changed}});
        }
    };
    pushChanges("UPDATE_TASKS_PROGRESSION", "UpdatedPlayerTasks", tasksBefore, (*me)["TasksEvents"]);
    pushChanges("UPDATE_GROWTH_PASS_PROGRESSION", "UpdatedPlayerGrowthPasses", passesBefore, (*me)["GrowthPasses"]);
}

} // namespace sandbox
