#pragma once

#include "game/backend/models/response_model.h"
#include "game/backend/request_group.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class NetworkBackendManager;
class UserDataManager;
struct PlayerModel;

/// Refreshes the whole player after the daily reset without every client asking in the same second: after a delay, it
/// queues a read whose answer the hub pushes. Any other request sent meanwhile triggers a direct read instead.
class GetPlayerSignalRManager : public Object {
public:
    enum class State { None, ProcessStarted, WaitForPlayerDataToArrived };

    explicit GetPlayerSignalRManager(GameController& gameController);
    void Init();
    void Dispose();

    State CurrentState() const { return currentState; }
    /// One refresh runs at a time. The delay is in real seconds.
    void SendGetPlayerSignalRToBackend(float delayTime, Callback<bool> callback);

private:
    void OnUserSignedIn();
    void OnUserCleared();
    void OnGameDataLoaded();
    void OnRequestSending(const NetworkBackendRequestBase& request);
    void OnGetPlayerSignalRRequestCallback(const BaseResponseModel& response);
    void OnGetPlayerSignalRResponse(bool isSuccess, Shared<PlayerModel> player);
    void OnGetPlayerResponsed(const EventResponseModel<PlayerModel>& response);

    Routine SendGetPlayerSignalRToBackendRoutine(float delayTime, std::string playerId);
    Routine TimeoutRoutine();
    void EndRefresh(bool isSuccess);
    void CancelQueuedRequest();

    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<NetworkBackendManager> networkBackendManager;
    Ref<ErrorMessageController> errorMessageController;

    State currentState = State::None;
    Callback<bool> onEnded;
    float timeoutDuration = 0;
    Shared<NetworkBackendRequestBase> queuedRequest;
    RequestGroup directRequests;
    RoutineSlot delayRoutine;
    RoutineSlot timeoutRoutine;
    Subscriptions subscriptions;
    Subscriptions whileSignedIn;
};

} // namespace pellinor
