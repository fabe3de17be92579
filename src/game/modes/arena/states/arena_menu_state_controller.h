#pragma once

#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/state/state_controller.h"
#include "game/foundation/state/state_types.h"
#include "game/operation/states/base_operation_menu_state.h"

namespace pellinor {

class ArenaManager;
class ArenaMenuStateController;
class ArenaTicketCurrencyPurchaseHandler;
class HeaderBarVisualizer;
class TimeManager;
struct ArenaLeaderboardItemModel;
struct ClaimArenaDefenseRewardModel;
struct GetArenaResponseModel;
struct UpdateArenaDefenseSignalRModel;

/// What every screen of the arena menu is built from.
struct ArenaMenuStateParam {
    pellinor::GameController* GameController;
    IStateHandler* EventHandler;
    ArenaMenuStateController* StateController;
    Ref<pellinor::HeaderBarVisualizer> HeaderBarVisualizer;
    Ref<pellinor::ArenaTicketCurrencyPurchaseHandler> ArenaTicketPurchaseHandler;
};

/// The base of the arena's three screens: the services they share, and the lobby header bar that each fills with
/// the arena's currencies.
class BaseArenaMenuState : public BaseStateWithNavigation, public IBacktrackNavigator {
public:
    /// The arena points and the two kinds of ticket, in the order in which the header bar shows them.
    static const std::vector<std::string> HEADER_BAR_CURRENCIES;

    explicit BaseArenaMenuState(const ArenaMenuStateParam& param);

    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;

protected:
    /// Shows the header bar with the arena's currencies under the given title.
    void EnableHeaderBar(const std::string& titleKey);
    /// The id of the season that the arena holds now (the one that ended last between seasons), or the empty text.
    [[nodiscard]] std::string CurrentSeasonId() const;

    pellinor::GameController* gameController;
    Ref<UserDataManager> userDataManager;
    Ref<ArenaMenuStateController> stateController;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Ref<ArenaTicketCurrencyPurchaseHandler> arenaTicketPurchaseHandler;
};

/// The arena menu's machine: the main screen, the attack screen and the squad screen. It keeps the player's arena
/// record for as long as the arena is open and tells the screens when a season starts or ends.
class ArenaMenuStateController : public StateController {
public:
    static constexpr int MIN_TOP_RANK_INDEX = 0;
    static constexpr int MAX_TOP_RANK_INDEX = 4;
    static constexpr int NONE_RANK_VALUE = 0;

    Event<int> EventCurrentRankUpdated;
    Event<int> EventCurrentScoreUpdated;
    Event<int> EventClaimableDefenseRewardCountUpdated;
    Event<bool> EventSeasonChanged;

    ArenaMenuStateController(pellinor::GameController& gameController, BaseState* ownerState,
                             Ref<HeaderBarVisualizer> headerBarVisualizer,
                             Ref<ArenaTicketCurrencyPurchaseHandler> arenaTicketPurchaseHandler);
    ~ArenaMenuStateController() override;

    void Dispose() override;
    void InitStateMachine();
    void RequestGetArena();
    void RequestListTopRankArenaLeaderboard(const std::string& campaignId);
    /// False in a gap between seasons, and when the game data has no season at all.
    bool IsDuringSeason() const;
    void SelectSquadType(SquadTypeEnum squadType) { selectedSquadType = squadType; }
    void GoToMainMenuState();
    void GoToOperationSelection();

    int ClaimableDefenseRewardCount() const { return claimableDefenseRewardCount; }
    int CurrentRank() const { return currentRank; }
    int CurrentScore() const { return currentScore; }
    SquadTypeEnum SelectedSquadType() const { return selectedSquadType; }
    /// Empty until the top of a season has been fetched, and when the fetch failed.
    const std::optional<std::vector<Shared<ArenaLeaderboardItemModel>>>& TopRankItemModels() const {
        return topRankItemModels;
    }
    bool IsRequestingListTopRankFinished() const { return isRequestingListTopRankFinished; }
    bool IsGetRankFinished() const { return isGetRankFinished; }
    bool IsGetArenaRequesting() const;

private:
    void StartSeasonChangedTracking();
    Routine SeasonChangedTrackingRoutine();
    void OnGetArenaCallback(bool isSuccess, const Shared<GetArenaResponseModel>& model);
    void OnClaimArenaDefenseRewardCallback(bool isSuccess, const Shared<ClaimArenaDefenseRewardModel>& model);
    void OnArenaDefenseSignalRCallback(const UpdateArenaDefenseSignalRModel& model);
    void OnListArenaLeaderboardCallback(bool isSuccess, const std::vector<Shared<ArenaLeaderboardItemModel>>& items);
    void OnMainMenuButtonClicked() { GoToMainMenuState(); }

    pellinor::GameController* gameController;
    Ref<ArenaManager> arenaManager;
    Ref<TimeManager> timeManager;
    Ref<BaseOperationMenuState> operationMenuState;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    std::optional<std::vector<Shared<ArenaLeaderboardItemModel>>> topRankItemModels;
    int claimableDefenseRewardCount = 0;
    int currentRank = 0;
    int currentScore = 0;
    SquadTypeEnum selectedSquadType;
    bool isRequestingListTopRankFinished = false;
    bool isGetRankFinished = false;
    RoutineSlot seasonChangedTrackingRoutine;
    Subscriptions subscriptions;
};

/// The operations menu's arena: it hides the operations page and runs the arena's own machine while it is active.
class OperationArenaState : public BaseOperationMenuState {
public:
    explicit OperationArenaState(const OperationMenuStateParam& param);
    ~OperationArenaState() override;

    int Type() const override { return OperationMenuStateTypeEnum::Arena->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "arena"; }
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;
    const Owned<ArenaMenuStateController>& StateController() const { return stateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;

private:
    void DisposeController();

    Owned<ArenaMenuStateController> stateController;
    OperationMenuStateParam param;
};

/// The last remaining time that a countdown shows, so that its label is rewritten only when the text would change:
/// once a minute above a minute, once a second below.
class TimeRemainRecorder {
public:
    void SetShownValue(TimeSpan timeSpan) {
        shownTimeSpan = timeSpan;
        hasValue = true;
    }
    static bool IsShownOnlySeconds(TimeSpan timeSpan);
    bool IsSameAsRecordedValue(TimeSpan timeSpan) const;
    std::string GetLocalizedShownTime() const;

private:
    bool hasValue = false;
    TimeSpan shownTimeSpan;
};

} // namespace pellinor
