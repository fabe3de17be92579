#pragma once

#include "game/backend/models/hangout_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

/// `characterIds` is the exploration character's id and the met character's, joined by a comma.
struct CharacterHangoutBackendRequest : ConnectionIdRequest<CharacterHangoutResponseModel> {
    CharacterHangoutBackendRequest(const std::string& playerId, const std::string& characterIds,
                                   ResponseCallback responseCallback);
};

struct GetHangoutCharacterBackendRequest : BackendRequest<HangoutCharacterResponseModel> {
    GetHangoutCharacterBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct ResetHangoutCharacterBackendRequest : BackendRequest<HangoutCharacterResponseModel> {
    ResetHangoutCharacterBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct UpdateExplorationCharacterIdBackendRequest : BackendRequest<UpdateExplorationCharacterResponseModel> {
    UpdateExplorationCharacterIdBackendRequest(const std::string& playerId, const std::string& newCharacterId,
                                               ResponseCallback responseCallback);
};

} // namespace pellinor
