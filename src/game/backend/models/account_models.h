#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct PlayerModel;

/// The bearer token that every later request carries.
struct TokenModel {
    void Describe(Fields& fields);

    std::string Token;
};

/// An account's player on one server.
struct PlayerRegionModel {
    void Describe(Fields& fields);

    std::string RegionId;
    std::string ServerId;
    std::string PlayerId;
    DateTime LastPlayedAt;
};

struct SocialLoginModel {
    void Describe(Fields& fields);

    /// The account's id at the provider.
    std::string Id;
    /// The provider's id.
    std::string Name;
};

/// An account, which has at most one player on each server.
struct GameUserModel {
    void Describe(Fields& fields);

    /// Signs a guest in, so it is never logged.
    std::string Id;
    std::vector<Shared<PlayerRegionModel>> PlayerRegionModels;
    Shared<PlayerRegionModel> LastPlayed;
    DateTime CreatedAt;
    std::optional<DateTime> UpdatedAt;
    std::optional<DateTime> LastPlayedAt;
    std::vector<Shared<SocialLoginModel>> SocialLogins;
};

struct RegisterOrGetUserResponseModel {
    void Describe(Fields& fields);

    Shared<GameUserModel> GameUser;
    bool IsNewUser = false;
};

struct RegisteredPlayerByUserResponseModel {
    void Describe(Fields& fields);

    Shared<PlayerModel> Player;
    Shared<GameUserModel> GameUser;
};

} // namespace pellinor
