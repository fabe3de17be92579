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

/// Asks the backend whether this device may play through a maintenance, and lifts the maintenance if it may.
class MaintenanceBypassCheck : public Object {
public:
    /// The code that a player reads out to be let in. It is made on first use and kept.
    static std::string MaintenanceId();

    /// Creates the token first. Needs the configuration and the server's addresses.
    void Start(Callback<bool> onChecked);

private:
    void OnTokenCreated(bool isSuccess, const std::string&, int64_t);
    void OnAnswered(const EventResponseModel<MaintenanceBypassModel>& response);

    Callback<bool> callback;
    Subscriptions tokenSubscription;
    RequestSlot request;
};

} // namespace pellinor
