#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// One backend request, as its handler sees it. A field that is missing or malformed refuses the call.
class Call {
public:
    Call(World& world, const Request& request) : world(world), request(request) {}

    World& world;
    const Request& request;

    /// May be empty.
    std::string Optional(std::string_view field) const { return request.Field(field); }
    std::string Text(std::string_view field) const;
    std::int64_t Int(std::string_view field, std::int64_t least, std::int64_t most) const;
    /// A number of things to buy, use or repeat.
    std::int64_t Count(std::string_view field) const { return Int(field, 1, MAX_COUNT); }
    bool Flag(std::string_view field) const;
    /// A field that holds a JSON object.
    View Body(std::string_view field = "Data");
    /// The requested page of a list, from the fields "Page" and "HowMany", of at most `most` entries.
    Object Page(const Array& all, std::int64_t most = MAX_COUNT) const;

    /// What the bearer token stands for; null when it is not one that the sandbox gave out.
    Node Session() const;
    /// A new token, which acts for no account.
    std::string NewToken();
    /// Lets the token act for an account. Only a call that carries the account's own credential may call it.
    void SignIn(const std::string& userId);
    /// Refuses the call unless the token acts for this account.
    Node Account(const std::string& userId) const;
    /// The player whom the call names in "PlayerId" (or "Id"), brought up to the present. Refuses the call unless that
    /// player belongs to the token's account.
    Player& Me();
    /// The same for a call that names its player some other way.
    Player& ActAs(const std::string& playerId);
    /// Sends the player's pushes to the call's hub connection from now on, and signs out another device.
    void BindConnection();
    /// The record for a client that is loading its player, and so cannot take pushes about it yet.
    Object LoadPlayer();
    /// Pushes what the call has changed of the player's tasks and passes.
    void Finish();

    static constexpr std::int64_t MAX_COUNT = 9999;

private:
    std::map<std::string, Json, std::less<>> bodies;
    std::optional<Player> me;
    Json tasksBefore;
    Json passesBefore;
};

/// One call of the backend.
struct Route {
    /// The method and the path. The path matches in any letter case.
    std::string_view address;
    /// The code of a refusal that names none of its own.
    std::string_view errorCode;
    Json (*handle)(Call&);
};

using Routes = std::vector<Route>;

Routes AccountRoutes();
Routes ActRoutes();
Routes ArenaRoutes();
Routes BlitzRoutes();
Routes CharacterRoutes();
Routes ItemRoutes();
Routes LootBoxRoutes();
Routes ProfileRoutes();
Routes RewardRoutes();
Routes SocialRoutes();

} // namespace sandbox
