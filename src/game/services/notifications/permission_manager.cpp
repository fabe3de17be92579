/*
 * Runs the notification permission request as a routine, which either finishes at once or waits
 * for the player's answer.
 */
#include "game/services/notifications/permission_manager.h"

#include "engine/core/service.h"
#include "engine/sdk/notifications.h"

namespace pellinor {

Routine BasePermissionManager::RequestNotificationRoutine() {
    OnRequestNotificationPermissionCompleted();
    co_await NextFrame();
}

Routine AndroidPermissionManager::RequestNotificationRoutine() {
    const Ref<NotificationPermission> permission = &Service<NotificationPermission>();
    permission->Request();
    // Checks again while the request is pending, without blocking the game; the answer is read
    // only afterwards.
    co_await WaitWhile([&] { return permission->Status() == PermissionStatus::RequestPending; });
    OnRequestNotificationPermissionCompleted();
    isNotificationPermissionAllowed = permission->Status() == PermissionStatus::Allowed;
}

} // namespace pellinor
