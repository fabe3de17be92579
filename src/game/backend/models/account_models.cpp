/*
 * Gives the account, region and sign-in models their JSON keys; the strings are the wire names, so
 * a member can be renamed freely while its string has to stay.
 */
#include "game/backend/models/account_models.h"

#include "game/backend/models/player_model.h"

namespace pellinor {

void TokenModel::Describe(Fields& fields) {
    fields("Token", Token);
}

void PlayerRegionModel::Describe(Fields& fields) {
    fields("RegionId", RegionId);
    fields("ServerId", ServerId);
    fields("PlayerId", PlayerId);
    fields("LastPlayedAt", LastPlayedAt);
}

void SocialLoginModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("Name", Name);
}

void GameUserModel::Describe(Fields& fields) {
    fields("Id", Id);
    fields("PlayerRegionModels", PlayerRegionModels);
    fields("LastPlayed", LastPlayed);
    fields("CreatedAt", CreatedAt);
    fields("UpdatedAt", UpdatedAt);
    // Optional here, unlike the LastPlayedAt of PlayerRegionModel.
    fields("LastPlayedAt", LastPlayedAt);
    fields("SocialLogins", SocialLogins);
}

void RegisterOrGetUserResponseModel::Describe(Fields& fields) {
    fields("GameUser", GameUser);
    fields("IsNewUser", IsNewUser);
}

void RegisteredPlayerByUserResponseModel::Describe(Fields& fields) {
    // The header only forward-declares PlayerModel; its definition comes from the player_model.h
    // include above.
    fields("Player", Player);
    fields("GameUser", GameUser);
}

} // namespace pellinor
