/*
 * Ties the world, the backend and the server together and offers them to the program that drives
 * the sandbox. The server passes incoming requests to the backend, and most calls made here are
 * handed to the server's thread, so that they do not touch the world while a request is being
 * answered. Query fetches a value that way, PatchSettings merges into the settings, and WithPlayer
 * runs a change to one player as a transaction and then sends the pushes it caused.
 */
#include "sandbox/sandbox.h"

#include "sandbox/backend.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/shop.h"
#include "sandbox/server.h"
#include "sandbox/util/encoding.h"

namespace sandbox {

struct Sandbox::State {
    // The two callbacks hold this object's address, so a State must stay where it was built.
    // Sandbox keeps it behind a pointer for its whole life.
    explicit State(const Options& options)
        : world(options), backend(world, options.clientVersion),
          server(
              options.port, world.clock, options.timeouts,
              [this](const Request& request) { return backend.Handle(request); },
              [this](const std::string& token) { return backend.AccountOf(token); }) {}

    /// The answer of `ask`, run on the server's thread.
    template <class Ask>
    auto Query(Ask ask) {
        // The answer is created here and filled in by reference from the other thread, so its type
        // needs a default constructor. This relies on Run returning only after the work is done.
        decltype(ask()) answer{};
        server.Run([&] { answer = ask(); });
        return answer;
    }

    /// Runs `work` on the server's thread as one transaction, and sends its pushes.
    void WithPlayer(std::string_view playerId, const std::function<void(Player&)>& work) {
        server.Run([&] {
            const auto pushes = world.Transact([&] {
                // A stored player id takes precedence over a code. A name that is neither goes to
                // PlayerById, which refuses the call.
                const std::string id = playerId.empty() ? LastPlayerId() : std::string(playerId);
                // A bot has no id of its own and is named by its code.
                Player player = world.store.Open("player", id) || !CodeExists(world, id) ? PlayerById(world, id)
                                                                                         : PlayerByCode(world, id);
                work(player);
            });
            // Pushes go out only after the transaction has returned, so a client that reacts to
            // one finds the change already made. If the work throws, this loop is not reached.
            for (const HubMessage& message : pushes) {
                server.Send(message);
            }
        });
    }

    std::string LastPlayerId() {
        // Until the world has noted a last player, the last key in the store stands in for it.
        const auto ids = world.store.Keys("player");
        return world.lastPlayerId.empty() && !ids.empty() ? ids.back() : world.lastPlayerId;
    }

    void PatchSettings(const Json& patch) {
        // The patch is merged, so callers name just the members they change and the rest of the
        // settings stays.
        server.Run([&] { MergePatch(world.settings, patch); });
    }

    // Members are built in this order and destroyed in reverse. The backend and the server are
    // both constructed from the world, so it has to come first.
    World world;
    Backend backend;
    /// Last, so that its thread ends before what it works on is gone.
    Server server;
};

Sandbox::Sandbox(Options options) : state(std::make_unique<State>(options)) {}

// Defined here because destroying the pointer needs the full definition of State, which the header
// does not have.
Sandbox::~Sandbox() = default;

std::uint16_t Sandbox::Port() const {
    return state->server.Port();
}

std::string Sandbox::BaseUrl() const {
    return state->server.BaseUrl();
}

std::string Sandbox::ConfigUrl() const {
    return BaseUrl().append(Backend::CONFIG_PATH);
}

std::string Sandbox::HubUrl() const {
    return BaseUrl().append(HUB_PATH);
}

std::string Sandbox::CatalogUrl() const {
    return BaseUrl().append(Backend::CONTENT_PATH).append("catalog_root.json");
}

Time Sandbox::Now() const {
    return state->Query([&] { return state->world.clock.Now(); });
}

void Sandbox::SetTime(Time time) {
    state->server.Run([&] { state->world.clock.Set(time); });
}

void Sandbox::Advance(Duration duration) {
    // The clock moves first, and the server's thread is called upon only if the new time makes
    // something due. SetTime, by contrast, just sets the clock.
    if (state->server.IsDue(state->world.clock.Advance(duration))) {
        state->server.Run([&] { state->server.RunDue(); });
    }
}

Activity Sandbox::WaitUntilIdle() {
    // Called directly and not through Run, since waiting on the server's own thread would hold up
    // the work being waited for.
    return state->server.WaitUntilIdle();
}

std::uint64_t Sandbox::Events() const {
    return state->server.Events();
}

std::size_t Sandbox::RequestCount(std::string_view path) const {
    return state->Query([&] { return state->server.RequestCount(path); });
}

std::vector<std::string> Sandbox::RequestPaths() const {
    return state->Query([&] { return state->server.RequestPaths(); });
}

FieldList Sandbox::LastRequest(std::string_view path) const {
    return state->Query([&] { return state->server.LastRequest(path); });
}

void Sandbox::InjectFault(Fault fault) {
    state->server.Run([&] { state->server.InjectFault(std::move(fault)); });
}

std::vector<std::string> Sandbox::Mutations() const {
    return state->Query([&] { return state->server.Mutations(); });
}

void Sandbox::ClearFaults() {
    state->server.Run([&] { state->server.ClearFaults(); });
}

void Sandbox::DropHub() {
    state->server.Run([&] { state->server.DropHub(); });
}

void Sandbox::SetMaintenance(bool isOn, bool mayBypass) {
    // Two remote config entries tell the client about maintenance and are switched together. The
    // permission to bypass it is a rule of the sandbox's own and goes into the settings beside
    // them.
    EditRemoteConfig("game_maintenance", ToText(Object{{"is_maintenance", isOn}}));
    EditRemoteConfig("game_config", ToText(Object{{"is_check_bypass_maintenance", isOn}}));
    state->PatchSettings(Object{{"rules", Object{{"may_bypass_maintenance", mayBypass}}}});
}

void Sandbox::EditRemoteConfig(std::string_view name, std::string_view patch) {
    // The patch is nested under the entry's name, so it merges into that entry alone. It is parsed
    // before the server's thread is involved, and malformed text fails in the caller.
    state->PatchSettings(Object{{"remote_config", Object{{name, ParseJson(patch)}}}});
}

void Sandbox::PublishGameData(std::string_view patch) {
    state->server.Run([&] {
        // The published data is constant and shared, so the patch is applied to a copy that then
        // replaces the pointer. Whoever still holds the old document goes on reading it unchanged.
        Json tables = state->world.gameData->tables;
        MergePatch(tables, ParseJson(patch));
        // The version is the document's hash, so even an empty patch has to change something.
        Node{tables}["revision"].Add(1);
        state->world.gameData = std::make_shared<const GameData>(std::move(tables));
    });
}

void Sandbox::EditStarter(std::string_view patch) {
    state->PatchSettings(Object{{"starter", ParseJson(patch)}});
}

std::vector<std::string> Sandbox::PlayerIds() const {
    return state->Query([&] { return state->world.store.Keys("player"); });
}

std::string Sandbox::ReadPlayer(std::string_view pointer, std::string_view playerId) const {
    std::string text;
    state->WithPlayer(playerId, [&](Player& player) {
        boost::system::error_code error;
        // A pointer that is malformed or leads nowhere yields no part and reads as null, the same
        // as a member that holds null. The text is made inside the callback, while the document is
        // certain to be there.
        const Json* part = (*player.Document()).find_pointer(pointer, error);
        text = part ? ToText(*part) : "null";
    });
    return text;
}

void Sandbox::EditPlayer(std::string_view patch, std::string_view playerId) {
    state->WithPlayer(playerId, [&](Player& player) {
        // The merge happens on a copy, so a patch that does not parse leaves the player as they
        // were.
        Json document = *player.Document();
        MergePatch(document, ParseJson(patch));
        player.Document().Set(std::move(document));
    });
}

void Sandbox::Give(std::string_view itemId, int amount, std::string_view playerId) {
    state->WithPlayer(playerId, [&](Player& player) { player.Give(std::string(itemId), amount); });
}

void Sandbox::SendMail(std::string_view inboxId, std::string_view rewardGroupId, std::string_view playerId) {
    state->WithPlayer(playerId, [&](Player& player) {
        // The reward group is rolled when the mail is sent, so its contents are settled before the
        // player opens it.
        player.SendMail(std::string(inboxId), player.Roll(std::string(rewardGroupId)));
    });
}

void Sandbox::SendSpecialOffer(std::string_view campaignId, std::string_view playerId) {
    // Skips the level and the shown-before check of CatchUpShop, but the campaign must still be a
    // popup package.
    state->WithPlayer(playerId, [&](Player& player) { OfferPackage(player, std::string(campaignId)); });
}

void Sandbox::SignInElsewhere(std::string_view playerId) {
    state->WithPlayer(playerId, [&](Player& player) {
        // The presence is taken out and emptied in one step. The message still needs the old
        // connection and token, so they are kept in a local.
        const World::Presence before = std::exchange(player.world.online[player.Id()], {});
        player.world.Send(before.connectionId, "FORCE_DISCONNECT", "Signed in on another device.", before.bearerToken);
    });
}

void Sandbox::ExpireTokens() {
    state->server.Run([&] {
        state->world.Transact([&] {
            // Only the stored tokens are cleared; player records are not touched.
            for (const std::string& key : state->world.store.Keys("token"))
                state->world.store.Open("token", key).Set(nullptr);
        });
    });
}

void Sandbox::Push(std::string_view event, std::string_view payload, bool compress) {
    // The payload is passed on as given, without being parsed, so malformed text can be sent as
    // well. Nothing in the world changes.
    const HubMessage message{"", std::string(event), compress ? CompressToText(payload) : std::string(payload)};
    state->server.Run([&] { state->server.Send(message); });
}

} // namespace sandbox
