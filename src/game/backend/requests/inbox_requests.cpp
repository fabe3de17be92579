#include "game/backend/requests/inbox_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath INBOX = ApiPath::Main("/api/Inbox/");

} // namespace

ListInboxBackendRequest::ListInboxBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(INBOX.Get("list", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

ReadManyInboxBackendRequest::ReadManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds,
                                                         ResponseCallback responseCallback)
    : BackendRequest(INBOX.Post("read-many", {{PLAYER_ID, playerId}, {INBOX_IDS, inboxIds}}),
                     std::move(responseCallback)) {}

ClaimOneInboxBackendRequest::ClaimOneInboxBackendRequest(const std::string& playerId, const std::string& inboxId,
                                                         ResponseCallback responseCallback)
    : BackendRequest(INBOX.Post("claim-one", {{PLAYER_ID, playerId}, {INBOX_ID, inboxId}}),
                     std::move(responseCallback)) {}

ClaimManyInboxBackendRequest::ClaimManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds,
                                                           ResponseCallback responseCallback)
    : BackendRequest(INBOX.Post("claim-many", {{PLAYER_ID, playerId}, {INBOX_IDS, inboxIds}}),
                     std::move(responseCallback)) {}

DeleteManyInboxBackendRequest::DeleteManyInboxBackendRequest(const std::string& playerId, const std::string& inboxIds,
                                                             bool isForce, ResponseCallback responseCallback)
    : BackendRequest(INBOX.Post("delete-many", {{PLAYER_ID, playerId}, {INBOX_IDS, inboxIds}, {IS_FORCE, isForce}}),
                     std::move(responseCallback)) {}

} // namespace pellinor
