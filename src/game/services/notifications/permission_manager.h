#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Asks for the permission to show notifications. On a platform without such a question, the request ends at once.
class BasePermissionManager : public Object {
public:
    void Dispose() { requestRoutine.Stop(); }

    void RequestNotificationPermission() { requestRoutine.Restart(RequestNotificationRoutine()); }
    /// Whether the request has finished, whatever the answer.
    bool HasUserAuthorizedNotificationPermission() const { return isNotificationPermissionGranted; }
    bool HasUserAllowedNotificationPermission() const { return isNotificationPermissionAllowed; }

protected:
    virtual Routine RequestNotificationRoutine();
    void OnRequestNotificationPermissionCompleted() { isNotificationPermissionGranted = true; }

    bool isNotificationPermissionAllowed = false;

private:
    bool isNotificationPermissionGranted = false;
    RoutineSlot requestRoutine;
};

class AndroidPermissionManager : public BasePermissionManager {
protected:
    Routine RequestNotificationRoutine() override;
};

using IOSPermissionManager = BasePermissionManager;
/// The one that the game uses, on every platform.
using PermissionManager = AndroidPermissionManager;

} // namespace pellinor
