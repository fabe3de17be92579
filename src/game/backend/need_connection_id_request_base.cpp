/*
 * Waits for the hub's connection id on behalf of a request, looking once per frame until the id is
 * there or the time is up. A wait that runs to its end calls just one of the two callbacks.
 */
#include "game/backend/need_connection_id_request_base.h"

#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void NeedConnectionIdRequestBase::StartGetConnectionId(Callback<const std::string&> onSuccess, Callback<> onFailure) {
    Logger().Info("Start getting signalR connectionId.");
    const float timeoutSec = Require<GameDataManager>().GetSignalRTimeoutForGetPlayerById();
    routine.Restart(GetConnectionIdRoutine(timeoutSec, std::move(onSuccess), std::move(onFailure)));
}

// The callbacks are taken by value because the routine outlives the call that started it.
Routine NeedConnectionIdRequestBase::GetConnectionIdRoutine(float timeoutSec, Callback<const std::string&> onSuccess,
                                                            Callback<> onFailure) {
    const double startTime = Clock::RealTime();
    while (true) {
        // The id is looked for before the time is checked, so even a timeout of 0 gets one try.
        if (const std::optional<std::string> connectionId = Manager().SignalRController()->TryGetConnectionId()) {
            Logger().Info("Successfully getting signalR connectionId: {}", *connectionId);
            onSuccess(*connectionId);
            co_return;
        }
        if (Clock::RealTime() - startTime >= timeoutSec) {
            Logger().Error("Try to get connectionId for a network request has timeout.");
            onFailure();
            co_return;
        }
        // Hands control back until the next frame; without it the loop would block the game.
        co_await NextFrame();
    }
}

} // namespace pellinor
