/*
 * Declares the requests that read and claim special events and event logins. The single and bulk
 * special event claims share a reply model, so both feed the same reward handling, while event
 * login has separate models for its read and its claim.
 */
#pragma once

#include "game/backend/models/special_event_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct SpecialEventGetBackendRequest : BackendRequest<SpecialEventUpdatedResponseModel> {
    SpecialEventGetBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct SpecialEventClaimBackendRequest : BackendRequest<SpecialEventClaimRewardResponseModel> {
    // Groups four strings under names so that they are not passed as a row of look-alike
    // arguments. Positional initialisation still depends on the member order.
    struct Param {
        std::string PlayerId;
        std::string SpecialEventId;
        std::string EventId;
        /// The task entry.
        std::string Id;
    };

    SpecialEventClaimBackendRequest(const Param& param, ResponseCallback responseCallback);
};

/// Takes event ids by special event id.
struct SpecialEventClaimByEventsBackendRequest : BackendRequest<SpecialEventClaimRewardResponseModel> {
    // Taken by value, so a caller that no longer needs its map can move it in and avoid copying
    // the lists.
    SpecialEventClaimByEventsBackendRequest(const std::string& playerId,
                                            Map<std::string, std::vector<std::string>> specialEventParam,
                                            ResponseCallback responseCallback);
};

struct GetEventLoginBackendRequest : BackendRequest<GetEventLoginDataResponse> {
    GetEventLoginBackendRequest(const std::string& playerId, ResponseCallback responseCallback);
};

struct ClaimEventLoginBackendRequest : BackendRequest<ClaimEventLoginResultModel> {
    ClaimEventLoginBackendRequest(const std::string& playerId, const std::string& eventId,
                                  ResponseCallback responseCallback);
};

} // namespace pellinor
