/*
 * Refreshes the signed-in player's record through the SignalR hub, one refresh at a time. After a
 * delay a request is sent; its acknowledgement starts a timeout, and the record itself arrives in
 * a separate callback. If another backend request is sent meanwhile, the record is also fetched
 * directly. Success, failure, timeout and sign-out all finish in EndRefresh, which reports to the
 * caller and resets the state.
 */
#include "game/data/player/get_player_signalr_manager.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/hub/hub_requests.h"
#include "game/backend/hub/network_signalr_controller.h"
#include "game/backend/models/player_model.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/requests/account_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1}: ", "GetPlayerSignalRManager");

} // namespace

GetPlayerSignalRManager::GetPlayerSignalRManager(GameController& gameController)
    : userDataManager(gameController.GetUserDataManager()), gameDataManager(gameController.GetGameDataManager()),
      networkBackendManager(gameController.GetNetworkBackendManager()),
      errorMessageController(gameController.GetErrorMessageController()) {}

void GetPlayerSignalRManager::Init() {
    SharedContext::Add(this);
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &GetPlayerSignalRManager::OnUserSignedIn);
    subscriptions.Add(userDataManager->EventUserCleared, this, &GetPlayerSignalRManager::OnUserCleared);
    subscriptions.Add(gameDataManager->EventLoadGameDataCompleted, this, &GetPlayerSignalRManager::OnGameDataLoaded);
}

void GetPlayerSignalRManager::Dispose() {
    SharedContext::Remove(this);
    // Called directly to cancel what is still running and to report an open refresh as failed.
    OnUserCleared();
    subscriptions.Clear();
}

void GetPlayerSignalRManager::OnUserSignedIn() {
    // Clearing first keeps a repeated sign-in from registering the handler twice, which would
    // trigger two direct requests per outgoing request.
    whileSignedIn.Clear();
    whileSignedIn.Add(networkBackendManager->OnHTTPRequestCreatedBeforeSending, this,
                      [this](NetworkBackendRequestBase& request, HttpRequest&) { OnRequestSending(request); });
}

void GetPlayerSignalRManager::OnUserCleared() {
    whileSignedIn.Clear();
    // A late answer must not land in the data of whoever signs in next.
    CancelQueuedRequest();
    directRequests.Cancel();
    EndRefresh(false);
}

void GetPlayerSignalRManager::OnGameDataLoaded() {
    // Without a config the previous timeout stays in force.
    if (const Shared<GameConfig> config = gameDataManager->GetGameConfig())
        timeoutDuration = config->DailyResetSignalRTimeoutDuration;
}

void GetPlayerSignalRManager::SendGetPlayerSignalRToBackend(float delayTime, Callback<bool> callback) {
    // A call during a running refresh is refused and its callback is never run; the first caller's
    // callback stays in place.
    if (currentState != State::None) {
        LOG.Error("already requested get player signalR");
        return;
    }
    onEnded = std::move(callback);
    currentState = State::ProcessStarted;
    delayRoutine.Restart(SendGetPlayerSignalRToBackendRoutine(delayTime, userDataManager->GetUserID()));
}

// `playerId` is taken by value because the coroutine outlives the call that starts it. It is the
// user id from before the delay.
Routine GetPlayerSignalRManager::SendGetPlayerSignalRToBackendRoutine(float delayTime, std::string playerId) {
    co_await WaitRealSeconds(delayTime);

    const std::optional<std::string> connectionId = networkBackendManager->SignalRController()->TryGetConnectionId();
    if (!connectionId)
        LOG.Error("Fail to get connectionId when try to get player by id.");
    // An earlier request may still be held here, and replacing it without cancelling would leave
    // its callbacks able to answer.
    CancelQueuedRequest();
    queuedRequest = MakeShared<GetPlayerByIdSignalRBackendRequest>(
        playerId, connectionId.value_or(""), Bind(this, &GetPlayerSignalRManager::OnGetPlayerSignalRRequestCallback),
        Bind(this, &GetPlayerSignalRManager::OnGetPlayerSignalRResponse));
    queuedRequest->RequestToBackend();
}

void GetPlayerSignalRManager::OnGetPlayerSignalRRequestCallback(const BaseResponseModel& response) {
    if (!response.IsSuccess) {
        LOG.Error("get player signalR request has failed due to {}", response.Error);
        EndRefresh(false);
    } else if (currentState == State::ProcessStarted) {
        // From here on only the record is awaited, and the timeout covers that wait, not the
        // initial delay.
        currentState = State::WaitForPlayerDataToArrived;
        timeoutRoutine.Restart(TimeoutRoutine());
    }
}

void GetPlayerSignalRManager::OnGetPlayerSignalRResponse(bool isSuccess, Shared<PlayerModel> player) {
    if (!isSuccess || !player) {
        LOG.Error("OnGetPlayerSignalRResponse is not success.");
        EndRefresh(false);
        return;
    }
    // The user may have changed since the request was made, so the id is compared with the current
    // one before anything is stored.
    if (player->Id != userDataManager->GetUserID()) {
        LOG.Error("dropped the record of another player");
        EndRefresh(false);
        return;
    }
    LOG.Info("successfully updated player data by signalR");
    userDataManager->UpdatePlayerData(*player);
    EndRefresh(true);
}

Routine GetPlayerSignalRManager::TimeoutRoutine() {
    co_await WaitRealSeconds(timeoutDuration);

    // Cancelled before the refresh ends, so that a late record does not arrive after the failure
    // has been reported.
    CancelQueuedRequest();
    EndRefresh(false);
    LOG.Error("aborting get player signalR sequence due to timeout");
    errorMessageController->ShowRestartError(ErrorCodes::SignalR::GET_PLAYER_SIGNALR_EXCEPTION);
}

// The two player requests are excluded because they pass through this same event; without that,
// the direct request sent below would trigger another one endlessly.
void GetPlayerSignalRManager::OnRequestSending(const NetworkBackendRequestBase& request) {
    if (currentState == State::None || dynamic_cast<const GetPlayerByIdSignalRBackendRequest*>(&request) ||
        dynamic_cast<const GetPlayerByIdBackendRequest*>(&request))
        return;
    directRequests.Send(MakeShared<GetPlayerByIdBackendRequest>(
        userDataManager->GetUserID(), Bind(this, &GetPlayerSignalRManager::OnGetPlayerResponsed)));
}

// The record goes in before the refresh is reported as ended, as with the hub's push: whoever waits for the refresh
// (the lobby looking for rewards of the new day, say) reads the new record, not the one that it replaces.
void GetPlayerSignalRManager::OnGetPlayerResponsed(const EventResponseModel<PlayerModel>& response) {
    // A successful response without data counts as a failure too, since there is nothing to store.
    const bool isSuccess = response.IsSuccess && response.Data;
    if (isSuccess)
        userDataManager->UpdatePlayerData(*response.Data);
    else
        LOG.Error("get player request has failed due to {}", response.Error);
    EndRefresh(isSuccess);
}

void GetPlayerSignalRManager::EndRefresh(bool isSuccess) {
    // The callback is moved out of the member before it runs, so it is called at most once even if
    // several endings follow each other, such as a direct answer and then a sign-out.
    std::exchange(onEnded, {})(isSuccess);
    currentState = State::None;
    delayRoutine.Stop();
    timeoutRoutine.Stop();
}

void GetPlayerSignalRManager::CancelQueuedRequest() {
    // The member is emptied before the cancel call, so a repeated call finds nothing and does
    // nothing.
    if (const Shared<NetworkBackendRequestBase> request = std::exchange(queuedRequest, nullptr))
        request->CancelTheRequest();
}

} // namespace pellinor
