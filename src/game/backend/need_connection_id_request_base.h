#pragma once

#include "game/backend/network_backend_request_base.h"

namespace pellinor {

/// A request that must not be sent before the hub has a connection id.
class NeedConnectionIdRequestBase : public NetworkBackendRequestBase {
public:
    using NetworkBackendRequestBase::NetworkBackendRequestBase;

    /// Waits as long as the game data lets a read of the player wait.
    void StartGetConnectionId(Callback<const std::string&> onSuccess, Callback<> onFailure);
    void StopGetConnectionId() { routine.Stop(); }

private:
    Routine GetConnectionIdRoutine(float timeoutSec, Callback<const std::string&> onSuccess, Callback<> onFailure);

    RoutineSlot routine;
};

} // namespace pellinor
