/*
 * Builds the special event and event login calls, each group with a GET to read state and POSTs to
 * claim. Special events can be claimed one entry at a time or in bulk through a JSON map. Event
 * login has its own base path, and its claim uses its own pair of key constants.
 */
#include "game/backend/requests/special_event_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath SPECIAL_EVENT_API_PATH = ApiPath::Main("api/specialevent");
constexpr ApiPath EVENT_LOGIN = ApiPath::Main("/api/EventLogin/");

} // namespace

SpecialEventGetBackendRequest::SpecialEventGetBackendRequest(const std::string& playerId,
                                                             ResponseCallback responseCallback)
    : BackendRequest(SPECIAL_EVENT_API_PATH.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// Three similar ids map to three keys: SpecialEventId to SPECIAL_EVENT_ID, EventId to
// SPECIAL_EVENT_EVENT_ID, and Id to SPECIAL_EVENT_SPECIFIC_ID. A member left unset is passed on as
// an empty string.
SpecialEventClaimBackendRequest::SpecialEventClaimBackendRequest(const Param& param, ResponseCallback responseCallback)
    : BackendRequest(SPECIAL_EVENT_API_PATH.Post("claim", {{PLAYER_ID, param.PlayerId},
                                                           {SPECIAL_EVENT_ID, param.SpecialEventId},
                                                           {SPECIAL_EVENT_EVENT_ID, param.EventId},
                                                           {SPECIAL_EVENT_SPECIFIC_ID, param.Id}}),
                     std::move(responseCallback)) {}

// The map becomes one JSON field, so a map of S1 to [E1, E2] and S2 to [E3] covers three events in
// one request. An empty map is not filtered out here.
SpecialEventClaimByEventsBackendRequest::SpecialEventClaimByEventsBackendRequest(
    const std::string& playerId, Map<std::string, std::vector<std::string>> specialEventParam,
    ResponseCallback responseCallback)
    : BackendRequest(SPECIAL_EVENT_API_PATH.Post(
                         "claim_by_event",
                         {{PLAYER_ID, playerId}, RequestField::Json(SPECIAL_EVENT_DATA, std::move(specialEventParam))}),
                     std::move(responseCallback)) {}

GetEventLoginBackendRequest::GetEventLoginBackendRequest(const std::string& playerId, ResponseCallback responseCallback)
    : BackendRequest(EVENT_LOGIN.Get("get", {{PLAYER_ID, playerId}}), std::move(responseCallback)) {}

// Sends the player under CLAIM_EVENT_LOGIN_PLAYER_ID, although the matching GET uses PLAYER_ID.
ClaimEventLoginBackendRequest::ClaimEventLoginBackendRequest(const std::string& playerId, const std::string& eventId,
                                                             ResponseCallback responseCallback)
    : BackendRequest(
          EVENT_LOGIN.Post("claim", {{CLAIM_EVENT_LOGIN_PLAYER_ID, playerId}, {CLAIM_EVENT_LOGIN_EVENT_ID, eventId}}),
          std::move(responseCallback)) {}

} // namespace pellinor
