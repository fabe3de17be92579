#pragma once

#include "game/backend/models/inbox_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/request_slot.h"

namespace pellinor {

// `inboxIds` are message ids joined by commas.

struct ListInboxBackendRequest : BackendRequest<ListInboxResultModel> {
    ListInboxBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct ReadManyInboxBackendRequest : BackendRequest<PlayerModel> {
    ReadManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds,
                                ResponseCallback responseCallback);
};

struct ClaimOneInboxBackendRequest : BackendRequest<ClaimInboxResultModel> {
    ClaimOneInboxBackendRequest(const std::string& playerId, const std::string& inboxId,
                                ResponseCallback responseCallback);
};

struct ClaimManyInboxBackendRequest : BackendRequest<ClaimInboxResultModel> {
    ClaimManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds,
                                 ResponseCallback responseCallback);
};

struct DeleteManyInboxBackendRequest : BackendRequest<PlayerModel> {
    DeleteManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds, bool isForce,
                                  ResponseCallback responseCallback);
};

} // namespace pellinor
