#pragma once

#include "game/backend/request_slot.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class UserDataManager;
struct PlayerModel;
struct TowerClaimAvailableRewardResponseModel;
struct TowerEndResponseModel;
struct TowerGetResponseModel;
struct TowerModel;
struct TowerResultModel;
struct TowerStartModel;
struct TowerStartResponseModel;
template <class T>
struct EventResponseModel;

/// The tower's backend client: it gets the player's tower state, starts and ends floors and claims the rewards of
/// cleared floors, keeps the player data current from the replies, and remembers whether the player skips the squad
/// screen.
class TowerManager : public Object {
public:
    static constexpr const char* IS_SKIP_SQUAD = "operation/towers/is-skip-squad";

    /// Each with the reply, or none on failure.
    Event<bool, Shared<TowerGetResponseModel>> EventTowerGetCallback;
    Event<bool, Shared<TowerStartResponseModel>> EventTowerStartCallback;
    Event<bool, Shared<TowerEndResponseModel>> EventTowerEndCallback;
    Event<bool, Shared<TowerClaimAvailableRewardResponseModel>> EventTowerClaimAvailableRewardCallback;

    TowerManager(GameController& gameController, GameDataManager& gameDataManager, UserDataManager& userDataManager,
                 ErrorMessageController& errorMessageController);
    void Init();
    void Dispose();

    /// Each sends nothing while a request of its kind is in flight.
    void Get();
    void Start(TowerStartModel start);
    void End(TowerResultModel result);
    void ClaimAvailableReward(const std::string& campaignId);
    bool IsGetRequesting() const { return towerGetBackendRequest.IsRequesting(); }

    [[nodiscard]] Shared<TowerModel> GetPlayerTowerModel() const;
    void SetIsSkipSquad(bool isSkip);
    bool GetIsSkipSquad() const;

private:
    void OnUserSignedIn();
    void OnUserCleared(bool isAccountChanged);
    void OnTowerGetResponsed(const EventResponseModel<TowerGetResponseModel>& response);
    void OnTowerStartResponsed(const EventResponseModel<TowerStartResponseModel>& response);
    void OnTowerEndResponsed(const EventResponseModel<TowerEndResponseModel>& response);
    void
    OnTowerClaimAvailableRewardResponsed(const EventResponseModel<TowerClaimAvailableRewardResponseModel>& response);
    /// Logs and shows the failure of one kind.
    void ReportFailure(std::string_view what, const std::string& error, const char* errorCode);

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    std::string playerId;
    RequestSlot towerGetBackendRequest;
    RequestSlot towerStartBackendRequest;
    RequestSlot towerEndBackendRequest;
    RequestSlot towerClaimAvailableRewardBackendRequest;
    Subscriptions subscriptions;
    bool isDisposed = false;
};

} // namespace pellinor
