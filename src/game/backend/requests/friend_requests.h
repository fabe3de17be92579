#pragma once

#include "game/backend/models/friend_models.h"
#include "game/backend/models/reward_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

using FriendSuggestionList = std::vector<Shared<FriendSuggestionModel>>;

struct AddFriendBackendRequest : ConnectionIdRequest<JsonValue> {
    AddFriendBackendRequest(const std::string& playerId, const std::string& friendCode, const std::string& serverId,
                            ResponseCallback responseCallback);
};

struct AcceptFriendBackendRequest : ConnectionIdRequest<JsonValue> {
    AcceptFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                               ResponseCallback responseCallback);
};

struct DenyFriendBackendRequest : ConnectionIdRequest<JsonValue> {
    DenyFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                             ResponseCallback responseCallback);
};

struct CancelFriendBackendRequest : ConnectionIdRequest<JsonValue> {
    CancelFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                               ResponseCallback responseCallback);
};

struct RemoveFriendBackendRequest : ConnectionIdRequest<JsonValue> {
    RemoveFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                               ResponseCallback responseCallback);
};

struct ListFriendsBackendRequest : BackendRequest<FriendsUpdatedResponseModel> {
    ListFriendsBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct SearchPlayerByKeyBackendRequest : BackendRequest<PagingModel<FriendSearchModel>> {
    SearchPlayerByKeyBackendRequest(const std::string& searchKey, int howMany, int pageNumber,
                                    ResponseCallback responseCallback);
};

struct GetFriendSuggestionBackendRequest : BackendRequest<FriendSuggestionList> {
    GetFriendSuggestionBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct GetPactMemberSuggestionBackendRequest : BackendRequest<FriendSuggestionList> {
    GetPactMemberSuggestionBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct GetPactMemberRecordBackendRequest : BackendRequest<RentalCharacterRecordModel> {
    GetPactMemberRecordBackendRequest(const std::string& playerCode, ResponseCallback responseCallback);
};

struct ClaimPactMemberRewardBackendRequest : BackendRequest<ClaimRewardModel> {
    ClaimPactMemberRewardBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct UpdatePactMemberCharacterBackendRequest : BackendRequest<RentalCharacterModel> {
    UpdatePactMemberCharacterBackendRequest(const std::string& playerId, const std::string& characterId,
                                            ResponseCallback responseCallback);
};

} // namespace pellinor
