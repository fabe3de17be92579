/*
 * Asks the backend whether a given id may pass a maintenance, with a reply model that starts out
 * as not allowed.
 */
#pragma once

#include "game/backend/network_backend_request_base.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct MaintenanceBypassModel {
    void Describe(Fields& fields) { fields("IsAllowedToBypass", IsAllowedToBypass); }

    bool IsAllowedToBypass = false;
};

class CheckMaintenanceBypassRequest : public BackendRequest<MaintenanceBypassModel> {
public:
    CheckMaintenanceBypassRequest(const std::string& uniqueId, ResponseCallback callback);
};

} // namespace pellinor
