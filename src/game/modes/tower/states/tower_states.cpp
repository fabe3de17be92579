/*
 * Runs the tower part of the operations menu as a state machine of its own, from the campaign
 * overview over the floors of one campaign to the squad step that starts the battle.
 * `OperationTowerState` builds the controller on entry and releases it on exit. The controller
 * fetches the tower data, fetches it again when a campaign is due to end or start, and passes
 * replies on through `EventTowerDataUpdated`. The states share the chosen campaign, floor and
 * stage through `TowerModeHandler`, so a choice must be set there before the change to the state
 * that reads it.
 */
#include "game/modes/tower/states/tower_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/squad_models.h"
#include "game/backend/models/tower_models.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/tower/tower_manager.h"
#include "game/modes/tower/tower_mode_handler.h"
#include "game/modes/tower/visualizers/tower_visualizers.h"
#include "game/operation/states/operation_squad_menu_navigation.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/accumulate_reward_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

// The `GetNavigationProcess` methods compare routes with these names as whole strings; a route
// that differs in spelling leads nowhere.
constexpr std::string_view MAIN_STATE_ROUTE = "TowerMainState";
constexpr std::string_view FLOOR_SELECTION_STATE_ROUTE = "TowerFloorSelectionState";
constexpr std::string_view SQUAD_STATE_ROUTE = "TowerSquadState";
constexpr std::string_view HEADER_TEXT = LocalizationKeys::MainMenu::Operation::Tower::HEADER;
constexpr std::string_view RESET_POPUP_HEADER = LocalizationKeys::MainMenu::Operation::Tower::TOWER_RESET_POPUP_HEADER;
constexpr std::string_view RESET_POPUP_DETAILS =
    LocalizationKeys::MainMenu::Operation::Tower::TOWER_RESET_POPUP_DETAILS;
constexpr std::string_view SHOP_TOWER_STATE = "ShopTowerState";
constexpr std::string_view SHOP_MENU_STATE = "ShopMenuState";

constexpr Logger CONTROLLER_LOG("{0}: ", "TowerStateController");

/// Campaigns without a start date come first.
Rows<TowerCampaignData> CampaignsByStartDate(const GameDataManager& gameData) {
    Rows<TowerCampaignData> campaigns;
    for (const auto& [id, campaign] : gameData.GetAllTowerCampaigns())
        campaigns.push_back(campaign);
    std::stable_sort(campaigns.begin(), campaigns.end(), [](const auto& left, const auto& right) {
        // Two undated campaigns compare as equal, and the stable sort keeps their order. Answering
        // true both ways round would break the strict weak ordering that the sort requires.
        if (!left->StartDate || !right->StartDate)
            return !left->StartDate && right->StartDate;
        return *left->StartDate < *right->StartDate;
    });
    return campaigns;
}

// Relies on `campaigns` being sorted by start date, as the first match is then the nearest one.
// With starts on days 3 and 9 and `now` on day 5, day 9 is returned. A start at exactly `now` no
// longer counts as upcoming, and without `isLeftSide` either side will do.
Shared<TowerCampaignData> FirstUpcoming(const Rows<TowerCampaignData>& campaigns, DateTime now,
                                        std::optional<bool> isLeftSide = std::nullopt) {
    for (const Shared<TowerCampaignData>& campaign : campaigns)
        if ((!isLeftSide || campaign->IsLeftSide == *isLeftSide) && campaign->StartDate && *campaign->StartDate > now)
            return campaign;
    return nullptr;
}

} // namespace

// Operations sub-state.

OperationTowerState::OperationTowerState(const OperationMenuStateParam& param) : BaseOperationMenuState(param) {}

OperationTowerState::~OperationTowerState() = default;

void OperationTowerState::Initialize() {
    BaseOperationMenuState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void OperationTowerState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    SetSelectedGameplayMode(GameplayModeEnum::Tower);
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    // The header bar belongs to the lobby, two levels up. If a parent is missing it stays null,
    // and the tower's states then run without a header.
    Ref<HeaderBarVisualizer> headerBar;
    if (const Ref<OperationMenuState> operations = ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState())
            headerBar = lobby->GetHeaderBarVisualizer();
    // The member is assigned before the machine starts, so that code reached from the first
    // state's entry already finds a controller here.
    towerStateController = MakeOwned<TowerStateController>(gameController, *this, headerBar);
    towerStateController->InitStateMachine();
}

// Shared by exit and `Dispose`. Setting the pointer to null makes a second call do nothing.
void OperationTowerState::ReleaseController() {
    if (towerStateController)
        towerStateController->Dispose();
    towerStateController = nullptr;
}

void OperationTowerState::OnExitState() {
    ReleaseController();
    BaseOperationMenuState::OnExitState();
}

void OperationTowerState::Dispose() {
    ReleaseController();
    BaseOperationMenuState::Dispose();
}

void OperationTowerState::OnBackButtonClicked() {
    // A back click counts here just while the overview is current. The floor state handles its own
    // back step through the header bar's event, and must not lose the tower mode at the same time.
    if (!towerStateController || !towerStateController->IsCurrentState(TowerStateTypeEnum::Main))
        return;
    SetSelectedGameplayMode(GameplayModeEnum::None);
    BaseOperationMenuState::OnBackButtonClicked();
}

void OperationTowerState::OnMainMenuButtonClicked() {
    SetSelectedGameplayMode(GameplayModeEnum::None);
    BaseOperationMenuState::OnMainMenuButtonClicked();
}

// Knows just the overview's route; the deeper routes are handled by `TowerMainState` and
// `TowerFloorSelectionState`. For any other route the coroutine ends without the callback.
Routine OperationTowerState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == MAIN_STATE_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(towerStateController.Get(), TowerStateTypeEnum::Main, callback);
    co_return;
}

REGISTER_OPERATION_MENU_STATE(OperationTowerState);

// The tower's machine.

TowerStateController::TowerStateController(pellinor::GameController* gameController, OperationTowerState& owner,
                                           Ref<HeaderBarVisualizer> headerBarVisualizer)
    : StateController(&owner), gameController(gameController), owner(&owner),
      towerManager(gameController ? gameController->GetTowerManager().Get() : nullptr),
      timeManager(SharedContext::Get<TimeManager>()), headerBarVisualizer(std::move(headerBarVisualizer)) {
    // The member is named with `this->` because the parameter of the same name was moved from in
    // the initializer list and may be empty by now.
    const TowerStateParam param{gameController, this, this, this->headerBarVisualizer};
    AddState<TowerMainState>(param);
    AddState<TowerFloorSelectionState>(param);
    AddState<TowerSquadState>(param);
    InitializeStates();
}

// The order matters. The callback is attached before the request, so that even a reply delivered
// at once is heard, and the countdown starts after the request has lowered `IsGetTowerFinished`,
// because it waits for that flag to rise.
void TowerStateController::InitStateMachine() {
    if (towerManager)
        towerManager->EventTowerGetCallback.Add(this, &TowerStateController::OnTowerGetCallback);
    if (headerBarVisualizer)
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &TowerStateController::OnHeaderMainMenuButtonClicked);
    RequestGetTower();
    StartTowerCountdown();
    StartStateMachine(TowerStateTypeEnum::Main);
}

void TowerStateController::RequestGetTower() {
    // The overview's routine and the countdown both wait on this flag. Without a tower manager no
    // reply can come, so the flag is raised again at once; otherwise both would wait for ever.
    IsGetTowerFinished = false;
    if (towerManager)
        towerManager->Get();
    else
        IsGetTowerFinished = true;
}

void TowerStateController::OnTowerGetCallback(bool isSuccess, Shared<TowerGetResponseModel> response) {
    // Raised on failure as well, so that a failed fetch does not keep the overview behind its
    // loading screen. The overview then shows what the user data already holds.
    IsGetTowerFinished = true;
    if (!isSuccess || !response) {
        CONTROLLER_LOG.Error("{}", "Failed to get tower.");
        return;
    }
    EventTowerDataUpdated(response->Tower);
}

void TowerStateController::OnHeaderMainMenuButtonClicked() {
    // The campaign is dropped before leaving, because `TowerMainState` opens a campaign that is
    // still selected as soon as it is entered.
    if (gameController && gameController->GetGameModeManager())
        if (auto* handler =
                dynamic_cast<TowerModeHandler*>(gameController->GetGameModeManager()->GameModeHandler().Get()))
            handler->DeselectCampaign();
    if (owner)
        owner->GoToMainMenu();
}

void TowerStateController::GoToOperationSelection() {
    if (owner)
        owner->GoToAssaultSelectionState();
}

void TowerStateController::StartTowerCountdown() {
    countdownRoutine.Restart(TowerCountdownRoutine());
}

// Gives the shortest time until an active campaign ends or the next campaign starts. Ends in 3600
// and 7200 seconds and a start in 1800 give 1800. The result is negative when an end date has
// already passed, and empty when there is no date to wait for or a needed service is missing.
std::optional<float> TowerStateController::TryGetSecondsToNextRefresh() const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Ref<UserDataManager> userData = SharedContext::Get<UserDataManager>();
    if (!gameData || !timeManager)
        return std::nullopt;
    const DateTime now = timeManager->CurrentServerTime();
    std::optional<float> smallest;
    const auto compete = [&smallest](float seconds) {
        if (!smallest || seconds < *smallest)
            smallest = seconds;
    };
    const Shared<TowerModel> tower = userData ? userData->UserData().GetPlayerTower().Tower() : nullptr;
    // A campaign without game data or without an end date is logged and skipped, so the other
    // campaigns still set the refresh time.
    if (tower)
        for (const auto& [id, info] : tower->ActiveCampaigns) {
            const Shared<TowerCampaignData> campaign = gameData->TryGetTowerCampaignDataById(id);
            if (!campaign) {
                Logger().Error("{}", "TowerStateController: Tower campaign id " + id + " does not exist in game data.");
                continue;
            }
            if (!campaign->EndDate) {
                Logger().Error("{}", "TowerStateController: Tower campaign id " + id + " does not have end date.");
                continue;
            }
            compete(static_cast<float>((*campaign->EndDate - now).TotalSeconds()));
        }
    // `FirstUpcoming` returns just campaigns that have a start date, so `StartDate` can be read
    // without a test.
    if (const Shared<TowerCampaignData> upcoming = FirstUpcoming(CampaignsByStartDate(*gameData), now))
        compete(static_cast<float>((*upcoming->StartDate - now).TotalSeconds()));
    return smallest;
}

Routine TowerStateController::TowerCountdownRoutine() {
    // Waits for the fetch in flight, so that the active campaigns are read after its reply has
    // come in.
    co_await WaitUntil([this] { return IsGetTowerFinished; });
    const std::optional<float> seconds = TryGetSecondsToNextRefresh();
    // With nothing to wait for, the chain of refreshes ends here.
    if (!seconds)
        co_return;
    Logger().Info("{}",
                  fmt::format("{0}: waiting for {1} seconds to refresh tower data.", "TowerStateController", *seconds));
    // A time that has already passed, such as -2 seconds, still gives up one frame, so that rounds
    // that are due at once do not follow each other without a pause.
    if (*seconds > 0)
        co_await WaitRealSeconds(*seconds);
    else
        co_await NextFrame();
    RequestGetTower();
    // Each round starts the routine anew instead of looping. The new one first waits for the reply
    // to the request just sent and then works out the next time from fresh data.
    StartTowerCountdown();
}

// The listeners are removed while the pointers to their sources are still set.
void TowerStateController::Dispose() {
    if (towerManager)
        towerManager->EventTowerGetCallback.Remove(this);
    if (headerBarVisualizer)
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    // The routine uses `this` after each wait, so it has to be stopped before the controller goes
    // away.
    countdownRoutine.Stop();
    towerManager = nullptr;
    headerBarVisualizer = nullptr;
    IsGetTowerFinished = false;
    StateController::Dispose();
}

// The base of the three states.

const std::vector<std::string> BaseTowerState::HEADER_BAR_CURRENCIES = {"TowerCurrency", "HardCurrency"};

BaseTowerState::BaseTowerState(const TowerStateParam& param)
    : BaseStateWithParent(param.EventHandler), gameController(param.GameController),
      towerStateController(param.StateController), headerBarVisualizer(param.HeaderBarVisualizer) {}

// Services are taken anew on each entry and dropped on exit, so code that may run outside that
// span has to test them for null. Derived states call this first, because `PlayerTower` and the
// loading screens rely on what is set here.
void BaseTowerState::OnEnterState() {
    BaseStateWithParent::OnEnterState();
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    towerManager = gameController ? gameController->GetTowerManager().Get() : nullptr;
    timeManager = SharedContext::Get<TimeManager>();
    coroutineHelper = CoroutineHelper::Get();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
}

// Derived states call this last, since their own clean-up still uses the loading visualizer that
// is released here.
void BaseTowerState::OnExitState() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    towerManager = nullptr;
    timeManager = nullptr;
    coroutineHelper = nullptr;
    BaseStateWithParent::OnExitState();
}

// Also drops the controller and the header bar. These came with the constructor, and `OnExitState`
// keeps them for the next entry.
void BaseTowerState::Dispose() {
    gameDataManager = nullptr;
    userDataManager = nullptr;
    towerManager = nullptr;
    timeManager = nullptr;
    coroutineHelper = nullptr;
    towerStateController = nullptr;
    headerBarVisualizer = nullptr;
    BaseStateWithParent::Dispose();
}

// Has a side effect: it switches the game to the tower mode. The handler is read after the switch,
// and the result is null if the current handler is of another type.
Ref<TowerModeHandler> BaseTowerState::SelectTowerModeHandler() const {
    if (!gameController || !gameController->GetGameModeManager())
        return nullptr;
    GameModeManager& modes = *gameController->GetGameModeManager();
    modes.SelectMode(GameModeEnum::Tower);
    return dynamic_cast<TowerModeHandler*>(modes.GameModeHandler().Get());
}

Shared<TowerModel> BaseTowerState::PlayerTower() const {
    return userDataManager ? userDataManager->UserData().GetPlayerTower().Tower() : nullptr;
}

// The overview.

TowerMainState::TowerMainState(const TowerStateParam& param) : BaseTowerState(param) {}

TowerMainState::~TowerMainState() = default;

void TowerMainState::Initialize() {
    BaseTowerState::Initialize();
    AddTransitionTo(TowerStateTypeEnum::FloorSelection);
}

void TowerMainState::LogEnterState() {
    Log("Entered TowerMainState state");
}

void TowerMainState::LogExitState() {
    Log("Exit TowerMainState state");
}

void TowerMainState::OnEnterState() {
    BaseTowerState::OnEnterState();
    towerModeHandler = SelectTowerModeHandler();
    // Back from a battle, or from a navigation: the campaign chosen before opens again.
    if (towerModeHandler && towerModeHandler->SelectedCampaignData()) {
        // The state is left again before its visualizers have been created, which is one reason
        // why the exit code tests each of them for null.
        OnTowerEnterButtonClicked(towerModeHandler->SelectedCampaignData()->Id);
        return;
    }
    mainVisualizer = MakeOwned<TowerMainVisualizer>();
    mainVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    accumulateRewardPopupVisualizer = MakeOwned<AccumulateRewardPopupVisualizer>();
    accumulateRewardPopupVisualizer->Init();
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(HEADER_TEXT), true, true, true, HEADER_BAR_CURRENCIES, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    // Started last, as the routine works with the visualizers and the header set up above.
    mainRoutine.Restart(MainRoutine());
}

Routine TowerMainState::MainRoutine() {
    // Remembers that the transition screen is up, so that `OnExitState` can take it down if the
    // state is left while the routine is still waiting.
    isShowTransition = true;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (mainVisualizer && !mainVisualizer->IsLoadPanelCalled())
        mainVisualizer->LoadUIComponents({});
    // Two loads run side by side, the panel and the tower data, and the page needs both. On a
    // return from the floors the data flag is usually up already, and just the panel is waited
    // for.
    co_await WaitUntil([this] {
        return (!mainVisualizer || mainVisualizer->IsPanelLoaded()) && towerStateController &&
               towerStateController->IsGetTowerFinished;
    });
    // Connected after the wait, so that no click or data event reaches a half-loaded panel. A
    // fetch that ended earlier raised its event unheard, which is why the routine fills the page
    // itself below.
    Subscribe();
    isShowTransition = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    const Shared<TowerModel> tower = PlayerTower();
    // Without a tower the page stays empty for now; the subscription made above can still fill it
    // on a later update.
    if (!tower)
        co_return;
    PopulateTower(tower->ActiveCampaigns);
    ClaimAvailableReward(tower->ActiveCampaigns);
}

void TowerMainState::Subscribe() {
    if (isSubscribed)
        return;
    // Pairs with `Unsubscribe`. Without the flag a second call would add the handlers again, and
    // one click would be handled twice.
    isSubscribed = true;
    if (headerBarVisualizer)
        headerBarVisualizer->EventBackButtonClicked.Add(this, &TowerMainState::OnHeaderBackButtonClicked);
    if (mainVisualizer) {
        mainVisualizer->EventShopButtonClicked.Add(this, &TowerMainState::OnShopButtonClicked);
        mainVisualizer->EventTowerEnterButtonClicked.Add(this, &TowerMainState::OnTowerEnterButtonClicked);
    }
    if (accumulateRewardPopupVisualizer)
        accumulateRewardPopupVisualizer->EventConfirmButtonClicked.Add(this,
                                                                       &TowerMainState::OnAccumulatePopupConfirmed);
    if (towerManager)
        towerManager->EventTowerClaimAvailableRewardCallback.Add(this, &TowerMainState::OnClaimResponded);
    if (towerStateController)
        towerStateController->EventTowerDataUpdated.Add(this, &TowerMainState::OnTowerDataUpdated);
}

void TowerMainState::Unsubscribe() {
    // Nothing is connected yet when the state is left during loading, or when it went straight on
    // to the floors.
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (headerBarVisualizer)
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
    if (mainVisualizer) {
        mainVisualizer->EventShopButtonClicked.Remove(this);
        mainVisualizer->EventTowerEnterButtonClicked.Remove(this);
    }
    if (accumulateRewardPopupVisualizer)
        accumulateRewardPopupVisualizer->EventConfirmButtonClicked.Remove(this);
    if (towerManager)
        towerManager->EventTowerClaimAvailableRewardCallback.Remove(this);
    if (towerStateController)
        towerStateController->EventTowerDataUpdated.Remove(this);
}

void TowerMainState::OnTowerDataUpdated(const Shared<TowerModel>& tower) {
    if (!tower)
        return;
    PopulateTower(tower->ActiveCampaigns);
    ClaimAvailableReward(tower->ActiveCampaigns);
}

// Chooses one campaign for each side of the page: an active one if there is one, otherwise the
// nearest upcoming one, otherwise none. Then it starts a countdown for each side that has a
// campaign.
void TowerMainState::PopulateTower(const Map<std::string, Shared<TowerCampaignInfoModel>>& activeCampaigns) {
    if (!gameDataManager || !timeManager || !mainVisualizer)
        return;
    Rows<TowerCampaignData> active;
    for (const auto& [id, info] : activeCampaigns) {
        if (const Shared<TowerCampaignData> campaign = gameDataManager->TryGetTowerCampaignDataById(id))
            active.push_back(campaign);
        else
            LogError("PopulateTower: Tower campaign id " + id + " does not exist in game data.");
    }
    // Read once, so that both sides and the choice of upcoming campaigns are measured from the
    // same moment.
    const DateTime now = timeManager->CurrentServerTime();
    const Rows<TowerCampaignData> byStart = CampaignsByStartDate(*gameDataManager);
    struct Side {
        Shared<TowerCampaignData> Campaign;
        TimeSpan Time;
        bool IsActive = false;
    };
    const auto side = [&](bool isLeft) {
        Side result;
        for (const Shared<TowerCampaignData>& campaign : active)
            if (campaign->IsLeftSide == isLeft) {
                // An active campaign counts down to its end, an upcoming one to its start. An
                // active campaign without an end date gets zero, so its timer shows zero from the
                // beginning.
                result = {campaign, campaign->EndDate ? *campaign->EndDate - now : TimeSpan::Zero(), true};
                return result;
            }
        if (const Shared<TowerCampaignData> upcoming = FirstUpcoming(byStart, now, isLeft))
            result = {upcoming, *upcoming->StartDate - now, false};
        return result;
    };
    const Side left = side(true);
    const Side right = side(false);
    mainVisualizer->Populate(left.Campaign, left.Time, left.IsActive, right.Campaign, right.Time, right.IsActive);
    mainVisualizer->Show();
    isShown = true;
    // `Restart` puts the new countdown in place of the one from an earlier call. Otherwise a data
    // update would leave two routines writing to the same timer.
    if (left.Campaign)
        leftCountdownRoutine.Restart(TowerCountdownRoutine(left.Campaign->Id, left.Time, left.IsActive));
    if (right.Campaign)
        rightCountdownRoutine.Restart(TowerCountdownRoutine(right.Campaign->Id, right.Time, right.IsActive));
}

// The id is taken by value because the coroutine runs on after the caller's argument is gone; a
// reference would dangle after the first wait.
Routine TowerMainState::TowerCountdownRoutine(std::string campaignId, TimeSpan remaining, bool isActive) {
    while (remaining > TimeSpan::Zero()) {
        const float wait = DateTimeHelper::GetWaitingTimeToUpdate(remaining);
        co_await WaitRealSeconds(wait);
        // The time left is reduced by the length of the wait and not read from the clock again:
        // with 90 seconds left and a wait of 30, 60 remain.
        remaining = remaining - TimeSpan::FromSeconds(wait);
        // The last wait may be longer than the time left, so the text is kept from going below
        // zero.
        if (mainVisualizer)
            mainVisualizer->SetCampaignTimerText(campaignId, isActive, std::max(remaining, TimeSpan::Zero()));
    }
    // Also reached without any wait when the time was zero or negative from the start, so the
    // timer text is set in that case too.
    if (mainVisualizer)
        mainVisualizer->SetCampaignTimerText(campaignId, isActive, TimeSpan::Zero());
}

// Looks for the first active campaign with a cleared floor whose reward is unclaimed, adds up the
// rewards of all such floors and shows them. Nothing is claimed until the player confirms. One
// campaign is offered per call, so a second one has to wait for a later call.
void TowerMainState::ClaimAvailableReward(const Map<std::string, Shared<TowerCampaignInfoModel>>& activeCampaigns) {
    Shared<TowerCampaignInfoModel> claimable;
    for (const auto& [id, info] : activeCampaigns) {
        if (!info)
            continue;
        // Floors count from 1, and all up to `HighestFloorCleared` are taken as cleared. With 4
        // cleared and floors 1 and 2 claimed, floor 3 sets `claimable` and ends the loop. With 0
        // cleared the loop does not run.
        for (int floor = 1; floor <= info->HighestFloorCleared && !claimable; ++floor)
            if (std::find(info->ClaimedRewards.begin(), info->ClaimedRewards.end(), floor) ==
                info->ClaimedRewards.end())
                claimable = info;
        if (claimable) {
            // Kept in a member because `OnAccumulatePopupConfirmed` needs it later, when this call
            // has long returned.
            claimableCampaignId = id;
            break;
        }
    }
    if (!claimable || !gameDataManager || !accumulateRewardPopupVisualizer)
        return;
    const Shared<TowerCampaignData> campaign = gameDataManager->TryGetTowerCampaignDataById(claimableCampaignId);
    if (!campaign) {
        LogError("ClaimAvailableReward: Tower campaign id " + claimableCampaignId + " does not exist in game data.");
        return;
    }
    const Rows<TowerFloorData> floors = gameDataManager->TryGetTowerFloorDatasByFloorGroupId(campaign->FloorGroupId);
    if (floors.empty()) {
        LogError("ClaimAvailableReward: Floor group id " + campaign->FloorGroupId + " does not exist in game data.");
        return;
    }
    const std::string title = LocalizationHelper::GetLocalizedString(RESET_POPUP_HEADER);
    // The text is given the floor after the highest cleared one: 4 cleared floors put a 5 in it.
    const std::string description = LocalizationHelper::GetLocalizedString(
        RESET_POPUP_DETAILS, {std::to_string(claimable->HighestFloorCleared + 1)});
    // Summed by item id, so an item that several floors grant is listed once: 10 from floor 3 and
    // 15 from floor 4 show as 25.
    Map<std::string, int> totals;
    for (int number = 1; number <= claimable->HighestFloorCleared; ++number) {
        if (std::find(claimable->ClaimedRewards.begin(), claimable->ClaimedRewards.end(), number) !=
            claimable->ClaimedRewards.end())
            continue;
        const auto floor = std::find_if(floors.begin(), floors.end(),
                                        [number](const auto& candidate) { return candidate->FloorNumber == number; });
        // A floor without game data, like one without a reward group below, is logged and left out
        // of the sum; the other floors are still counted.
        if (floor == floors.end()) {
            LogError(fmt::format("{0}: Floor number {1} does not exist in game data for floor group id {2}.",
                                 "ClaimAvailableReward", number, campaign->FloorGroupId));
            continue;
        }
        const Shared<RewardGameDataModel> rewards =
            gameDataManager->TryGetRewardGroupItemsData((*floor)->RewardGroupId);
        if (!rewards) {
            LogError("ClaimAvailableReward: Reward group id " + (*floor)->RewardGroupId +
                     " does not exist in game data.");
            continue;
        }
        for (const Shared<RewardItemData>& item : rewards->Items)
            totals[item->ItemID] += item->Amount;
    }
    accumulateRewardPopupVisualizer->ShowPopup(title, description, totals);
}

void TowerMainState::OnAccumulatePopupConfirmed() {
    if (claimableCampaignId.empty() || !towerManager)
        return;
    // Set so that `OnExitState` can take the loading circle down if the state is left before the
    // reply arrives.
    isShowLoadingCircle = true;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    towerManager->ClaimAvailableReward(claimableCampaignId);
}

void TowerMainState::OnClaimResponded(bool isSuccess, Shared<TowerClaimAvailableRewardResponseModel> response) {
    isShowLoadingCircle = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    // Cleared after a failure as well. The next tower update that finds an unclaimed reward sets
    // it again and shows the popup once more.
    claimableCampaignId.clear();
    if (!isSuccess || !response || !rewardPopupVisualizer)
        return;
    rewardPopupVisualizer->ShowRewards(response->Rewards, false);
}

// Serves the button and the automatic reopening in `OnEnterState`. The campaign has to be set in
// the handler before the state changes, because the floor state reads it on entry and turns back
// without it.
void TowerMainState::OnTowerEnterButtonClicked(std::string campaignId) {
    if (towerModeHandler && towerModeHandler->TrySetupSelectCampaignInfo(campaignId)) {
        if (towerStateController)
            towerStateController->ChangeState(TowerStateTypeEnum::FloorSelection);
        return;
    }
    LogError("OnTowerEnterButtonClicked: cannot set selected campaign info of " + campaignId + ".");
}

void TowerMainState::OnHeaderBackButtonClicked() {
    // If another page led here, back returns to that page; otherwise it leads to the operation
    // selection.
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    if (towerStateController)
        towerStateController->GoToOperationSelection();
}

void TowerMainState::OnShopButtonClicked() {
    // Passes the overview's own route along, the one that
    // `OperationTowerState::GetNavigationProcess` accepts on the way back from the shop.
    StateNavigationHelper::NavigateWithPushData(SHOP_TOWER_STATE, SHOP_MENU_STATE, MAIN_STATE_ROUTE, {});
}

// A way back into the floors or the squad step of a tower: the campaign chosen then is still selected, and entering
// this state has already opened its floors.
Routine TowerMainState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    // The squad route is not accepted here: it is handled one step further on, by the floor state.
    if (route != FLOOR_SELECTION_STATE_ROUTE || !towerStateController)
        co_return;
    // When the floors are already open, the callback gets that state directly and no change is
    // made. Otherwise the change needs a selected campaign, since without one the floor state
    // would go straight back to the overview.
    if (towerStateController->IsCurrentState(TowerStateTypeEnum::FloorSelection))
        callback(towerStateController->TryGetStateByIndex(TowerStateTypeEnum::FloorSelection).As<IStateTraversal>());
    else if (towerModeHandler && towerModeHandler->SelectedCampaignData())
        StateNavigationHelper::ChangeStateAndContinue(towerStateController.Get(), TowerStateTypeEnum::FloorSelection,
                                                      callback);
}

void TowerMainState::OnExitState() {
    // The handlers are removed while their visualizers still exist, and the routines are stopped
    // before the visualizers they draw on are disposed of.
    Unsubscribe();
    mainRoutine.Stop();
    leftCountdownRoutine.Stop();
    rightCountdownRoutine.Stop();
    claimableCampaignId.clear();
    // Takes down just the screens that this state itself has left up. The loading visualizer lives
    // until the base's `OnExitState` at the end, so this has to come before it.
    if (loadingVisualizer) {
        if (isShowLoadingCircle)
            loadingVisualizer->DisableLoadingCircleScreen();
        if (isShowTransition)
            loadingVisualizer->DisableLoadingTransitionScreen();
    }
    isShowLoadingCircle = false;
    isShowTransition = false;
    isShown = false;
    for (Owned<RewardPopupVisualizer>* popup : {&rewardPopupVisualizer})
        if (*popup) {
            (*popup)->Dispose();
            *popup = nullptr;
        }
    if (accumulateRewardPopupVisualizer)
        accumulateRewardPopupVisualizer->Dispose();
    accumulateRewardPopupVisualizer = nullptr;
    if (mainVisualizer)
        mainVisualizer->Dispose();
    mainVisualizer = nullptr;
    towerModeHandler = nullptr;
    BaseTowerState::OnExitState();
}

// The floors of one campaign.

TowerFloorSelectionState::TowerFloorSelectionState(const TowerStateParam& param) : BaseTowerState(param) {}

TowerFloorSelectionState::~TowerFloorSelectionState() = default;

void TowerFloorSelectionState::Initialize() {
    BaseTowerState::Initialize();
    AddTransitionTo(TowerStateTypeEnum::Main);
    AddTransitionTo(TowerStateTypeEnum::Squad);
}

void TowerFloorSelectionState::LogEnterState() {
    Log("Entered TowerFloorSelectionState state");
}

void TowerFloorSelectionState::LogExitState() {
    Log("Exit TowerFloorSelectionState state");
}

void TowerFloorSelectionState::OnEnterState() {
    BaseTowerState::OnEnterState();
    towerModeHandler = SelectTowerModeHandler();
    floorSelectionVisualizer = MakeOwned<TowerFloorSelectionVisualizer>();
    floorSelectionVisualizer->Init();
    selectedCampaign = towerModeHandler ? towerModeHandler->SelectedCampaignData() : nullptr;
    const Shared<TowerModel> tower = PlayerTower();
    // Null when the selected campaign is no longer among the active ones, for example because it
    // ended during a battle.
    playerCampaignInfo = selectedCampaign && tower ? tower->ActiveCampaigns.GetOr(selectedCampaign->Id) : nullptr;
    // `EnterStateRoutine` and the click handlers use the campaign without testing it, so the state
    // must not go on when one of the two is missing.
    if (!selectedCampaign || !playerCampaignInfo) {
        LogError("OnEnterState: Selected campaign data and player campaignInfo can't be null.");
        LeaveToMain();
        return;
    }
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(selectedCampaign->LocalizationName, true, true, true, HEADER_BAR_CURRENCIES,
                                      false);
        headerBarVisualizer->EnableHeaderBar();
    }
    // Connected before the panel has loaded, unlike in `TowerMainState`, so the back button works
    // during loading. The handlers that need a loaded panel are held back by `isLoaded` or
    // `isSquadSkippable`, which are still false.
    Subscribe();
    enterRoutine.Restart(EnterStateRoutine());
}

void TowerFloorSelectionState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (towerStateController)
        towerStateController->EventTowerDataUpdated.Add(this, &TowerFloorSelectionState::OnTowerDataUpdated);
    if (headerBarVisualizer)
        headerBarVisualizer->EventBackButtonClicked.Add(this, &TowerFloorSelectionState::OnHeaderBackButtonClicked);
    // Dereferenced without a test because `OnEnterState` creates the visualizer before it calls
    // this method.
    TowerFloorSelectionVisualizer& view = *floorSelectionVisualizer;
    view.EventFloorNodeClicked.Add(this, &TowerFloorSelectionState::SelectFloor);
    view.EventFloorNodeDragEnded.Add(this, &TowerFloorSelectionState::SelectFloor);
    view.EventSkipSquadButtonClicked.Add(this, &TowerFloorSelectionState::OnSkipSquadButtonClicked);
    view.EventEnterButtonClicked.Add(this, &TowerFloorSelectionState::OnEnterButtonClicked);
}

void TowerFloorSelectionState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (towerStateController)
        towerStateController->EventTowerDataUpdated.Remove(this);
    if (headerBarVisualizer)
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
    if (floorSelectionVisualizer)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &floorSelectionVisualizer->EventFloorNodeClicked, &floorSelectionVisualizer->EventFloorNodeDragEnded,
                 &floorSelectionVisualizer->EventSkipSquadButtonClicked,
                 &floorSelectionVisualizer->EventEnterButtonClicked})
            event->Remove(this);
}

const std::vector<int>& TowerFloorSelectionState::ClaimedRewards() const {
    // Static, so that the returned reference stays valid when there is no campaign info.
    static const std::vector<int> NONE;
    return playerCampaignInfo ? playerCampaignInfo->ClaimedRewards : NONE;
}

// Loads the panel, works out which floors are open and whether the squad step can be skipped, and
// then selects the highest open floor.
Routine TowerFloorSelectionState::EnterStateRoutine() {
    Rows<TowerFloorData> floors =
        gameDataManager ? gameDataManager->TryGetTowerFloorDatasByFloorGroupId(selectedCampaign->FloorGroupId)
                        : Rows<TowerFloorData>{};
    // Checked before the loading screen goes up, so this return leaves no screen behind. The code
    // below also needs at least one floor for `floors.front()`.
    if (floors.empty()) {
        LogError("EnterStateRoutine: Fail to find floor data list for floor group id <" +
                 selectedCampaign->FloorGroupId + ">.");
        co_return;
    }
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    // If the state is left during this wait, the lines below do not run; `OnExitState` then takes
    // the transition screen down.
    co_await floorSelectionVisualizer->LoadUIComponentRoutine(selectedCampaign->Id);
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    // The lowest and highest numbers are searched for, so the floors need not come in order or
    // start at 1.
    int lowest = floors.front()->FloorNumber;
    int highest = lowest;
    for (const Shared<TowerFloorData>& floor : floors) {
        lowest = std::min(lowest, floor->FloorNumber);
        highest = std::max(highest, floor->FloorNumber);
    }
    // The floor after the highest cleared one is open, kept within the floors that exist. With
    // floors 1 to 20, 0 cleared gives 1, 7 cleared gives 8, and 20 cleared gives 20 instead of 21.
    highestUnlockedFloorNumber = Clamp(playerCampaignInfo->HighestFloorCleared + 1, lowest, highest);
    const Ref<GameTestingController> testing =
        gameController ? gameController->GetGameTestingController().Get() : nullptr;
    // Comes after the clamp, so that the testing switch overrides the player's progress and opens
    // all floors.
    if (testing && testing->IsForceUnlockGameplay())
        highestUnlockedFloorNumber = highest;
    currentSelectedFloorNumber = highestUnlockedFloorNumber;
    const Shared<SquadInfo> squad = gameController && gameController->GetSquadManager()
                                        ? gameController->GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Tower)
                                        : nullptr;
    // Skipping needs an active tower squad with at least one character, as the stage would
    // otherwise start with nobody. The stored setting is ignored while that is not the case.
    isSquadSkippable = squad && squad->CharacterCount() > 0;
    isSettingSkipSquad = isSquadSkippable && towerManager && towerManager->GetIsSkipSquad();
    floorSelectionVisualizer->PopulatePanel(selectedCampaign->Id, highestUnlockedFloorNumber, ClaimedRewards(),
                                            isSquadSkippable, isSettingSkipSquad);
    floorSelectionVisualizer->SelectFloorNodeAndSnapToScreenCenter(currentSelectedFloorNumber);
    // Raised last, because `SelectFloor` and `OnEnterButtonClicked` use the floor numbers set
    // above and do nothing before this point.
    isLoaded = true;
}

void TowerFloorSelectionState::SelectFloor(int floorNumber) {
    // Clicks and drags both end up here. A locked floor is ignored, so the selection cannot go
    // beyond `highestUnlockedFloorNumber`.
    if (!isLoaded || floorNumber > highestUnlockedFloorNumber)
        return;
    // The floor info is filled again just for a different floor, but the snap below is done in
    // either case, so a drag that ends on the current floor still centres it.
    if (floorNumber != currentSelectedFloorNumber) {
        currentSelectedFloorNumber = floorNumber;
        floorSelectionVisualizer->PopulateFloorInfo(selectedCampaign->Id, floorNumber, highestUnlockedFloorNumber,
                                                    ClaimedRewards(), isSquadSkippable, isSettingSkipSquad);
    }
    floorSelectionVisualizer->SelectFloorNodeAndSnapToScreenCenter(floorNumber);
}

void TowerFloorSelectionState::OnSkipSquadButtonClicked() {
    if (!isSquadSkippable) {
        LogError("OnSkipSquadButtonClicked: Squad is unskippable, the skip button should not be interactable.");
        return;
    }
    isSettingSkipSquad = !isSettingSkipSquad;
    // Stored in the tower manager, from which `EnterStateRoutine` reads it on the next entry; this
    // state's own copy is reset on exit.
    if (towerManager)
        towerManager->SetIsSkipSquad(isSettingSkipSquad);
    floorSelectionVisualizer->PopulateFloorInfoIsSkipSquad(isSettingSkipSquad);
}

void TowerFloorSelectionState::OnEnterButtonClicked() {
    if (!isLoaded || !gameDataManager || !towerModeHandler)
        return;
    const Shared<TowerFloorData> floor = gameDataManager->TryGetTowerFloorDataByCampaignIdAndFloorNumber(
        selectedCampaign->Id, currentSelectedFloorNumber);
    // The stage is set up before the change of state, because `TowerSquadState` takes the floor
    // from the handler when it is entered.
    if (floor && towerModeHandler->TrySetupSelectStageInfo(floor->Id)) {
        if (towerStateController) {
            // Handed over through the controller, which outlives the change; `isSettingSkipSquad`
            // is cleared when this state exits.
            towerStateController->IsSkipSquad = isSettingSkipSquad;
            towerStateController->ChangeState(TowerStateTypeEnum::Squad);
        }
        return;
    }
    LogError(fmt::format("{0}: Fail to setup selected stage using tower floor with number <{1}> ",
                         "OnEnterButtonClicked", currentSelectedFloorNumber) +
             "from campaign with Id <" + selectedCampaign->Id + ">.");
}

// The floor chosen before the player left for another menu is set up again, and its squad step opens.
Routine TowerFloorSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route != SQUAD_STATE_ROUTE || !towerModeHandler || !towerStateController)
        co_return;
    // If the handler no longer knows a floor, no change is made and the player stays on the floor
    // page.
    const Shared<TowerFloorData> floor = towerModeHandler->SelectedFloorData();
    if (floor && towerModeHandler->TrySetupSelectStageInfo(floor->Id))
        StateNavigationHelper::ChangeStateAndContinue(towerStateController.Get(), TowerStateTypeEnum::Squad, callback);
}

// The campaign must be dropped before the change. `TowerMainState` opens a selected campaign on
// entry, so it would otherwise send the player straight back here.
void TowerFloorSelectionState::LeaveToMain() {
    if (towerModeHandler)
        towerModeHandler->DeselectCampaign();
    if (towerStateController)
        towerStateController->ChangeState(TowerStateTypeEnum::Main);
}

void TowerFloorSelectionState::OnHeaderBackButtonClicked() {
    LeaveToMain();
}

void TowerFloorSelectionState::OnTowerDataUpdated(const Shared<TowerModel>& tower) {
    // Reacts just when the open campaign has left the active list, as after its end. An update
    // that still contains it leaves the page as it is.
    if (tower && selectedCampaign && !tower->ActiveCampaigns.contains(selectedCampaign->Id))
        LeaveToMain();
}

void TowerFloorSelectionState::OnExitState() {
    Unsubscribe();
    // Stopped before the fields below are cleared, since the routine reads `selectedCampaign` and
    // the visualizer after its wait.
    enterRoutine.Stop();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    if (floorSelectionVisualizer)
        floorSelectionVisualizer->Dispose();
    floorSelectionVisualizer = nullptr;
    selectedCampaign = nullptr;
    playerCampaignInfo = nullptr;
    // The numbers and flags go back to their unloaded values, so that on the next entry clicks are
    // ignored until the new panel is ready.
    highestUnlockedFloorNumber = UNSET_FLOOR_NUMBER;
    currentSelectedFloorNumber = UNSET_FLOOR_NUMBER;
    isSquadSkippable = false;
    isSettingSkipSquad = false;
    isLoaded = false;
    towerModeHandler = nullptr;
    BaseTowerState::OnExitState();
}

// The squad step.

TowerSquadState::TowerSquadState(const TowerStateParam& param) : BaseTowerState(param) {}

TowerSquadState::~TowerSquadState() = default;

void TowerSquadState::Initialize() {
    BaseTowerState::Initialize();
    AddTransitionTo(TowerStateTypeEnum::FloorSelection);
}

void TowerSquadState::LogEnterState() {
    Log("Entered TowerSquadState state");
}

void TowerSquadState::LogExitState() {
    Log("Exit TowerSquadState state");
}

void TowerSquadState::OnEnterState() {
    BaseTowerState::OnEnterState();
    towerModeHandler = SelectTowerModeHandler();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    // The squad menu belongs to the parent state. If it cannot be had, `EnterStateRoutine` starts
    // the stage without showing a menu.
    if (const Ref<BaseOperationMenuState> parent = ParentState())
        squadMenuHandler = parent->GetSquadMenuHandler();
    selectedCampaign = towerModeHandler ? towerModeHandler->SelectedCampaignData() : nullptr;
    selectedFloor = towerModeHandler ? towerModeHandler->SelectedFloorData() : nullptr;
    // Goes back one step. If the campaign is missing as well, the floor state goes back in turn,
    // so a lost selection ends at the overview.
    if (!selectedCampaign || !selectedFloor) {
        LogError("OnEnterState: Selected campaign and floor data can't be null.");
        if (towerStateController)
            towerStateController->ChangeState(TowerStateTypeEnum::FloorSelection);
        return;
    }
    // Connected before the routine starts, because with a skipped squad step the routine starts
    // the stage at once, and the result comes through `EventStartStageCallback`.
    Subscribe();
    enterRoutine.Restart(EnterStateRoutine());
}

void TowerSquadState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (squadMenuHandler) {
        SquadMenuHandler& squadMenu = *squadMenuHandler;
        squadMenu.EventHideSquadMenu.Add(this, &TowerSquadState::OnHideSquadMenu);
        squadMenu.EventDeployButtonClicked.Add(this, &TowerSquadState::StartStage);
        // The shortcuts are lambdas so that the origin and the data for the way back are collected
        // at the moment of the click. They are added under `this`, which lets `Remove(this)` find
        // them again.
        squadMenu.EventMaterialFinderNavigateToOperation.Add(this, [this](const ActDataMaterialFinderModel& actData) {
            OperationSquadMenuNavigation::NavigateToOperation(NavigationOrigin(), actData);
        });
        squadMenu.EventMaterialFinderNavigateToAlchemy.Add(this, [this](const RecipeDataMaterialFinderModel& recipe) {
            OperationSquadMenuNavigation::NavigateToAlchemy(NavigationOrigin(), recipe,
                                                            CreateNavigateBackAdditionalDataContainer());
        });
        squadMenu.EventMaterialFinderNavigateToShop.Add(this, [this](const ShopDataMaterialFinderModel& shop) {
            OperationSquadMenuNavigation::NavigateToShop(NavigationOrigin(), shop,
                                                         CreateNavigateBackAdditionalDataContainer());
        });
        squadMenu.EventNavigateToInventory.Add(this, [this](const Shared<AdditionalDataContainer>& container) {
            OperationSquadMenuNavigation::NavigateToInventory(NavigationOrigin(), container,
                                                              CreateNavigateBackAdditionalDataContainer());
        });
    }
    if (towerModeHandler)
        towerModeHandler->EventStartStageCallback.Add(this, &TowerSquadState::OnStartStageCallback);
}

void TowerSquadState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    // Has to name each squad menu event that `Subscribe` adds to. The menu outlives this state, so
    // an event left out here would go on calling a state that has been left.
    if (squadMenuHandler)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &squadMenuHandler->EventHideSquadMenu, &squadMenuHandler->EventDeployButtonClicked,
                 &squadMenuHandler->EventMaterialFinderNavigateToOperation,
                 &squadMenuHandler->EventMaterialFinderNavigateToAlchemy,
                 &squadMenuHandler->EventMaterialFinderNavigateToShop, &squadMenuHandler->EventNavigateToInventory})
            event->Remove(this);
    if (towerModeHandler)
        towerModeHandler->EventStartStageCallback.Remove(this);
}

Routine TowerSquadState::EnterStateRoutine() {
    // A missing squad menu takes the same path as a skipped step: the active tower squad is sent
    // into the stage directly.
    if ((towerStateController && towerStateController->IsSkipSquad) || !squadMenuHandler) {
        StartStage();
        co_return;
    }
    const Shared<StageData> stage =
        gameDataManager ? gameDataManager->TryGetTowerStageDataById(selectedFloor->StageId) : nullptr;
    if (!stage) {
        LogError("EnterStateRoutine: Fail to find tower stage data with Id <" + selectedFloor->StageId + ">.");
        co_return;
    }
    // The text list holds the localized campaign name and the floor number, such as "7" for floor
    // 7.
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Tower, GameModeEnum::Tower, std::nullopt, std::nullopt, stage->Name,
        std::vector<std::string>{LocalizationHelper::GetLocalizedString(selectedCampaign->LocalizationName),
                                 std::to_string(selectedFloor->FloorNumber)},
        nullptr, std::nullopt, std::nullopt, true));
}

void TowerSquadState::StartStage() {
    // `isStarting` holds off a second deploy click while the first start is still waiting for its
    // result.
    if (isStarting || !towerModeHandler || !squadManager)
        return;
    // Read at the moment of the start, so that changes made in the squad menu are included.
    const Shared<SquadInfo> squad = squadManager->TryGetActiveSquadInfo(SquadTypeEnum::Tower);
    if (!squad)
        return;
    // Set before the call: `OnStartStageCallback` ignores results while the flag is down, so one
    // that came during the call would be lost.
    isStarting = true;
    towerModeHandler->StartSelectedStage(squad);
    if (loadingVisualizer) {
        loadingVisualizer->EnableLoadingProgressScreen(false, true);
        loadingVisualizer->UpdateLoadingProgress(0);
    }
}

void TowerSquadState::OnStartStageCallback(bool isSuccess) {
    // Passes over results of a start that was not made from here.
    if (!isStarting)
        return;
    isStarting = false;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingProgressScreen(true);
    // After a failure the progress screen is gone and `isStarting` is down, so the player stays on
    // this step and can deploy again.
    if (!isSuccess)
        return;
    const Shared<SquadInfo> squad = squadManager ? squadManager->TryGetActiveSquadInfo(SquadTypeEnum::Tower) : nullptr;
    const std::string stageId =
        towerModeHandler && towerModeHandler->SelectedStageInfo() ? towerModeHandler->SelectedStageInfo()->ActID : "";
    if (squad && gameController && gameController->GetPelAnalyticsHandler()) {
        PelAnalyticsHandler& analytics = *gameController->GetPelAnalyticsHandler();
        // The squad's index counts from 0 and is reported from 1, so index 0 is sent as squad 1.
        analytics.SendOperationsGameplayDeploy(squad->AverageLevel, stageId, squad->BonusElement,
                                               squad->SquadIndex + 1);
        // Empty slots are passed over. Each event carries the size of the whole squad: three
        // characters give three events, each with the count 3.
        for (const std::string& characterId : squad->Characters)
            if (!characterId.empty())
                analytics.SendOperationsGameplayDeployCharacter(stageId, characterId, squad->CharacterCount());
    }
    // Comes last, because the events above read the squad manager and the mode handler, which
    // `OnExitState` drops once this state is left.
    if (gameController)
        gameController->InvokeTransitionToGameplaying();
}

void TowerSquadState::OnHideSquadMenu(bool isGoToMainMenu) {
    // The menu hides for two reasons, and the flag tells them apart: a way out to the main menu,
    // which the parent handles, or one step back to the floors.
    if (isGoToMainMenu) {
        if (const Ref<BaseOperationMenuState> parent = ParentState())
            parent->GoToMainMenu();
        return;
    }
    if (towerStateController)
        towerStateController->ChangeState(TowerStateTypeEnum::FloorSelection);
}

// The squad menu's shortcuts leave the tower from this step, so the way back names it.
OperationSquadMenuNavigation::Origin TowerSquadState::NavigationOrigin() const {
    // Holds plain pointers, among them the loading visualizer that is released on exit, so an
    // origin is made anew for each click and must not be kept.
    return {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()};
}

NavigationData TowerSquadState::CreateNavigateBackAdditionalDataContainer() {
    return OperationSquadMenuNavigation::CreateNavigateBackAdditionalDataContainer(Name(), squadMenuHandler.Get());
}

void TowerSquadState::OnExitState() {
    // Needs the squad menu and the mode handler to remove the callbacks, so it runs before both
    // are set to null.
    Unsubscribe();
    enterRoutine.Stop();
    // Lowered here too, so that a start whose result did not arrive in time does not block
    // deploying on the next entry.
    isStarting = false;
    squadManager = nullptr;
    squadMenuHandler = nullptr;
    selectedCampaign = nullptr;
    selectedFloor = nullptr;
    towerModeHandler = nullptr;
    BaseTowerState::OnExitState();
}

} // namespace pellinor
