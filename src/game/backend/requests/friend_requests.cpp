#include "game/backend/requests/friend_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath PLAYER_FRIEND = ApiPath::Main("api/PlayerFriend");
constexpr ApiPath FRIEND_SUGGESTION = ApiPath::Main("api/FriendSuggestion");
constexpr ApiPath RENTAL_RECORD = ApiPath::Main("api/PlayerRentalCharacterRecord");
constexpr ApiPath RENTAL_REWARD = ApiPath::Main("api/PlayerRentalCharacterReward");
constexpr ApiPath RENTAL_CHARACTER = ApiPath::Main("/api/PlayerRentalCharacter/");

} // namespace

AddFriendBackendRequest::AddFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                                                 const std::string& serverId, ResponseCallback responseCallback)
    : BackendRequest(PLAYER_FRIEND.Post("add", {{PLAYER_FRIEND_PLAYER_ID, playerId},
                                                {PLAYER_FRIEND_FRIEND_CODE, friendCode},
                                                {SERVER_ID, serverId}}),
                     std::move(responseCallback)) {}

AcceptFriendBackendRequest::AcceptFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                                                       ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER_FRIEND.Post("accept", {{PLAYER_FRIEND_PLAYER_ID, playerId}, {PLAYER_FRIEND_FRIEND_CODE, friendCode}}),
          std::move(responseCallback)) {}

DenyFriendBackendRequest::DenyFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                                                   ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER_FRIEND.Post("deny", {{PLAYER_FRIEND_PLAYER_ID, playerId}, {PLAYER_FRIEND_FRIEND_CODE, friendCode}}),
          std::move(responseCallback)) {}

CancelFriendBackendRequest::CancelFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                                                       ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER_FRIEND.Post("cancel", {{PLAYER_FRIEND_PLAYER_ID, playerId}, {PLAYER_FRIEND_FRIEND_CODE, friendCode}}),
          std::move(responseCallback)) {}

RemoveFriendBackendRequest::RemoveFriendBackendRequest(const std::string& playerId, const std::string& friendCode,
                                                       ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER_FRIEND.Post("remove", {{PLAYER_FRIEND_PLAYER_ID, playerId}, {PLAYER_FRIEND_FRIEND_CODE, friendCode}}),
          std::move(responseCallback)) {}

ListFriendsBackendRequest::ListFriendsBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(PLAYER_FRIEND.Get("list", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

SearchPlayerByKeyBackendRequest::SearchPlayerByKeyBackendRequest(const std::string& searchKey, int howMany,
                                                                 int pageNumber, ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER_FRIEND.Get("search_by_key", {{"keyword", searchKey}, {"howMany", howMany}, {"page", pageNumber}}),
          std::move(responseCallback)) {}

GetFriendSuggestionBackendRequest::GetFriendSuggestionBackendRequest(const std::string& playerId,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(FRIEND_SUGGESTION.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

GetPactMemberSuggestionBackendRequest::GetPactMemberSuggestionBackendRequest(const std::string& playerId,
                                                                             ResponseCallback responseCallback)
    : BackendRequest(FRIEND_SUGGESTION.Get("get_rental_suggestion", {{PLAYER_ID, playerId}}),
                     std::move(responseCallback)) {}

GetPactMemberRecordBackendRequest::GetPactMemberRecordBackendRequest(const std::string& playerCode,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(RENTAL_RECORD.Get("get", {{PLAYER_CODE, playerCode}}), std::move(responseCallback)) {}

ClaimPactMemberRewardBackendRequest::ClaimPactMemberRewardBackendRequest(const std::string& playerId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(RENTAL_REWARD.Post("claim", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

UpdatePactMemberCharacterBackendRequest::UpdatePactMemberCharacterBackendRequest(const std::string& playerId,
                                                                                 const std::string& characterId,
                                                                                 ResponseCallback responseCallback)
    : BackendRequest(RENTAL_CHARACTER.Post("set", {{PLAYER_ID, playerId}, {CHARACTER_ID, characterId}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
