#include "game/backend/requests/hangout_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath HANGOUT = ApiPath::Main("/api/hangout/");
constexpr ApiPath PLAYER = ApiPath::Main("/api/Player/");

} // namespace

CharacterHangoutBackendRequest::CharacterHangoutBackendRequest(const std::string& playerId,
                                                               const std::string& characterIds,
                                                               ResponseCallback responseCallback)
    : BackendRequest(HANGOUT.Post("hangout", {{PLAYER_ID, playerId}, {CHARACTER_IDS, characterIds}}),
                     std::move(responseCallback)) {}

GetHangoutCharacterBackendRequest::GetHangoutCharacterBackendRequest(const std::string& playerId,
                                                                     ResponseCallback responseCallback)
    : BackendRequest(HANGOUT.Get("get_characters", {}, {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

ResetHangoutCharacterBackendRequest::ResetHangoutCharacterBackendRequest(const std::string& playerId,
                                                                         ResponseCallback responseCallback)
    : BackendRequest(HANGOUT.Post("reset_characters", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

UpdateExplorationCharacterIdBackendRequest::UpdateExplorationCharacterIdBackendRequest(
    const std::string& playerId, const std::string& newCharacterId, ResponseCallback responseCallback)
    : BackendRequest(
          PLAYER.Post("update_exploration_character", {{REGISTER_ID, playerId}, {CHARACTER_ID, newCharacterId}}),
          std::move(responseCallback)) {}

} // namespace pellinor
