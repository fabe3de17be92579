/*
 * Posts the unique id to the backend's bypass check and leaves sending and reading the reply to
 * the BackendRequest base.
 */
#include "game/backend/config/maintenance_bypass.h"

#include "game/backend/api_path.h"

namespace pellinor {

CheckMaintenanceBypassRequest::CheckMaintenanceBypassRequest(const std::string& uniqueId, ResponseCallback callback)
    : BackendRequest(ApiPath::Main("/api/ClientMaintenance/")
                         .Post("check_bypass", {{BackendParameters::MAINTENANCE_BYPASS_UNIQUE_ID, uniqueId}}),
                     callback) {}

} // namespace pellinor
