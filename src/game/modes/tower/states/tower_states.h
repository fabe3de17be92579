#pragma once

#include "engine/core/date_time.h"
#include "game/foundation/state/state_controller.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "game/operation/states/operation_squad_menu_navigation.h"

namespace pellinor {

class AccumulateRewardPopupVisualizer;
class HeaderBarVisualizer;
class RewardPopupVisualizer;
class SquadMenuHandler;
class SquadManager;
class TimeManager;
class TowerFloorSelectionVisualizer;
class TowerMainVisualizer;
class TowerManager;
class TowerModeHandler;
class TowerStateController;
struct TowerCampaignData;
struct TowerCampaignInfoModel;
struct TowerClaimAvailableRewardResponseModel;
struct TowerFloorData;
struct TowerGetResponseModel;
struct TowerModel;

/// What each of the tower's states is built with.
struct TowerStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    TowerStateController* StateController;
    Ref<HeaderBarVisualizer> HeaderBarVisualizer;
};

/// The operations sub-state "Tower": the two towers of the season, the floors of one, and the squad step before a
/// floor's battle, in a machine of its own.
class OperationTowerState : public BaseOperationMenuState {
public:
    explicit OperationTowerState(const OperationMenuStateParam& param);
    ~OperationTowerState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Tower->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "operations"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    const Owned<TowerStateController>& GetTowerStateController() const { return towerStateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;
    void OnMainMenuButtonClicked() override;

private:
    void ReleaseController();

    Owned<TowerStateController> towerStateController;
};

/// The tower's machine. It asks for the player's tower on entry, and again whenever an active campaign ends or a
/// campaign starts, so that the screens follow the season.
class TowerStateController : public StateController {
public:
    Event<const Shared<TowerModel>&> EventTowerDataUpdated;

    TowerStateController(pellinor::GameController* gameController, OperationTowerState& owner,
                         Ref<HeaderBarVisualizer> headerBarVisualizer);
    void InitStateMachine();
    void RequestGetTower();
    void StartTowerCountdown();
    void GoToOperationSelection();
    void Dispose() override;

    bool IsGetTowerFinished = false;
    bool IsSkipSquad = false;
    OperationTowerState& Owner() const { return *owner; }
    /// The smallest wait until an active campaign ends or a campaign starts, in seconds; none when nothing is due.
    [[nodiscard]] std::optional<float> TryGetSecondsToNextRefresh() const;

private:
    void OnTowerGetCallback(bool isSuccess, Shared<TowerGetResponseModel> response);
    void OnHeaderMainMenuButtonClicked();
    Routine TowerCountdownRoutine();

    pellinor::GameController* gameController;
    Ref<OperationTowerState> owner;
    Ref<TowerManager> towerManager;
    Ref<TimeManager> timeManager;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    RoutineSlot countdownRoutine;
};

/// The base of the tower's three states: the services that they share while they are active.
class BaseTowerState : public BaseStateWithParent<BaseOperationMenuState> {
public:
    static const std::vector<std::string> HEADER_BAR_CURRENCIES;

    explicit BaseTowerState(const TowerStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    /// The tower mode handler, selected in the game-mode manager.
    Ref<TowerModeHandler> SelectTowerModeHandler() const;
    /// The player's tower, none before the first answer.
    Shared<TowerModel> PlayerTower() const;

    pellinor::GameController* gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<TowerManager> towerManager;
    Ref<TimeManager> timeManager;
    Ref<CoroutineHelper> coroutineHelper;
    Ref<TowerStateController> towerStateController;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
};

/// The overview of the left and the right tower with their timers. On entry it offers, through the reset popup, the
/// rewards of cleared floors that have not been paid out.
class TowerMainState : public BaseTowerState, public IStateTraversal {
public:
    explicit TowerMainState(const TowerStateParam& param);
    ~TowerMainState() override;

    int Type() const override { return TowerStateTypeEnum::Main->TypeIndex; }
    void Initialize() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    bool IsShown() const { return isShown; }
    const std::string& ClaimableCampaignId() const { return claimableCampaignId; }
    void OnTowerEnterButtonClicked(std::string campaignId);

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    Routine MainRoutine();
    Routine TowerCountdownRoutine(std::string campaignId, TimeSpan remaining, bool isActive);
    void Subscribe();
    void Unsubscribe();
    void PopulateTower(const Map<std::string, Shared<TowerCampaignInfoModel>>& activeCampaigns);
    void ClaimAvailableReward(const Map<std::string, Shared<TowerCampaignInfoModel>>& activeCampaigns);
    void OnTowerDataUpdated(const Shared<TowerModel>& tower);
    void OnHeaderBackButtonClicked();
    void OnShopButtonClicked();
    void OnAccumulatePopupConfirmed();
    void OnClaimResponded(bool isSuccess, Shared<TowerClaimAvailableRewardResponseModel> response);

    Ref<TowerModeHandler> towerModeHandler;
    Owned<TowerMainVisualizer> mainVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<AccumulateRewardPopupVisualizer> accumulateRewardPopupVisualizer;
    RoutineSlot mainRoutine;
    RoutineSlot leftCountdownRoutine;
    RoutineSlot rightCountdownRoutine;
    std::string claimableCampaignId;
    bool isSubscribed = false;
    bool isShowLoadingCircle = false;
    bool isShowTransition = false;
    bool isShown = false;
};

/// The floors of one campaign: the column to pick a floor from, and the chosen floor's enemies and rewards.
class TowerFloorSelectionState : public BaseTowerState, public IStateTraversal {
public:
    static constexpr int UNSET_FLOOR_NUMBER = std::numeric_limits<int32_t>::min();

    explicit TowerFloorSelectionState(const TowerStateParam& param);
    ~TowerFloorSelectionState() override;

    int Type() const override { return TowerStateTypeEnum::FloorSelection->TypeIndex; }
    void Initialize() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    int HighestUnlockedFloorNumber() const { return highestUnlockedFloorNumber; }
    int CurrentSelectedFloorNumber() const { return currentSelectedFloorNumber; }
    bool IsSquadSkippable() const { return isSquadSkippable; }
    bool IsSettingSkipSquad() const { return isSettingSkipSquad; }
    bool IsLoaded() const { return isLoaded; }
    void SelectFloor(int floorNumber);
    void OnSkipSquadButtonClicked();
    void OnEnterButtonClicked();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    Routine EnterStateRoutine();
    void Subscribe();
    void Unsubscribe();
    void OnTowerDataUpdated(const Shared<TowerModel>& tower);
    void OnHeaderBackButtonClicked();
    void LeaveToMain();
    const std::vector<int>& ClaimedRewards() const;

    Ref<TowerModeHandler> towerModeHandler;
    Owned<TowerFloorSelectionVisualizer> floorSelectionVisualizer;
    RoutineSlot enterRoutine;
    Shared<TowerCampaignData> selectedCampaign;
    Shared<TowerCampaignInfoModel> playerCampaignInfo;
    int highestUnlockedFloorNumber = UNSET_FLOOR_NUMBER;
    int currentSelectedFloorNumber = UNSET_FLOOR_NUMBER;
    bool isSquadSkippable = false;
    bool isSettingSkipSquad = false;
    bool isSubscribed = false;
    bool isLoaded = false;
};

/// The squad step before a floor's battle; the player's skip setting passes straight on to the battle.
class TowerSquadState : public BaseTowerState, public IStateTraversal {
public:
    explicit TowerSquadState(const TowerStateParam& param);
    ~TowerSquadState() override;

    int Type() const override { return TowerStateTypeEnum::Squad->TypeIndex; }
    void Initialize() override;
    std::string AnalyticScreenName() const override { return "squad"; }
    NavigationData CreateNavigateBackAdditionalDataContainer();
    void StartStage();

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

private:
    Routine EnterStateRoutine();
    void Subscribe();
    void Unsubscribe();
    void OnStartStageCallback(bool isSuccess);
    void OnHideSquadMenu(bool isGoToMainMenu);
    OperationSquadMenuNavigation::Origin NavigationOrigin() const;

    Ref<TowerModeHandler> towerModeHandler;
    Ref<SquadManager> squadManager;
    Ref<SquadMenuHandler> squadMenuHandler;
    RoutineSlot enterRoutine;
    Shared<TowerCampaignData> selectedCampaign;
    Shared<TowerFloorData> selectedFloor;
    bool isSubscribed = false;
    bool isStarting = false;
};

} // namespace pellinor
