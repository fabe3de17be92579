/*
 * Connects the operation menu to the arena. OperationArenaState builds a new controller on each
 * entry, and the controller holds the three arena screens, the player's rank, score and claimable
 * rewards, and the routine that watches for a season's start or end. Server answers and defence
 * messages are stored here first and then go out as events. InitStateMachine must run once the
 * controller is built, and Dispose ends its subscriptions and its watch before the references go.
 * The base state gives the screens their shared references and header bar, and the time recorder
 * tells whether a countdown's visible text would change.
 */
#include "game/modes/arena/states/arena_menu_state_controller.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/arena/states/arena_menu_attack_state.h"
#include "game/modes/arena/states/arena_menu_main_state.h"
#include "game/modes/arena/states/arena_menu_squad_state.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/social/leaderboard_manager.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ArenaMenuStateController: ");

// GetNavigationProcess accepts only these names; for any other it ends without a state change and
// without using the callback.
constexpr std::string_view ARENA_ROUTES[] = {"ArenaMenuMainState", "ArenaMenuSquadState", "ArenaMenuAttackState"};

} // namespace

// ---- BaseArenaMenuState

const std::vector<std::string> BaseArenaMenuState::HEADER_BAR_CURRENCIES = {"ArenaCurrency", "StandardArenaTicket",
                                                                            "PrimeArenaTicket"};

// The user data manager is read through the parameter rather than through the gameController
// member, so the result does not depend on the order in which the members are declared.
BaseArenaMenuState::BaseArenaMenuState(const ArenaMenuStateParam& param)
    : BaseStateWithNavigation(param.EventHandler), gameController(param.GameController),
      userDataManager(param.GameController ? param.GameController->GetUserDataManager() : nullptr),
      stateController(param.StateController), headerBarVisualizer(param.HeaderBarVisualizer),
      arenaTicketPurchaseHandler(param.ArenaTicketPurchaseHandler) {}

// Derived states must finish any cleanup that needs these references before they call this.
void BaseArenaMenuState::Dispose() {
    gameController = nullptr;
    userDataManager = nullptr;
    stateController = nullptr;
    headerBarVisualizer = nullptr;
    arenaTicketPurchaseHandler = nullptr;
    BaseStateWithNavigation::Dispose();
}

std::optional<SaveNavigationDataModel> BaseArenaMenuState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetDefaultModel(targetStateName, Name());
}

// Gives an empty string when there is no arena manager or no current season. Callers compare ids,
// so going from "s1" to no season counts as a change just as going to "s2" does.
std::string BaseArenaMenuState::CurrentSeasonId() const {
    const ArenaManager* arena = gameController ? gameController->GetArenaManager().Get() : nullptr;
    const Shared<ArenaCampaignData> season = arena ? arena->GetCurrentArenaCampaign() : nullptr;
    return season ? season->Id : std::string();
}

void BaseArenaMenuState::EnableHeaderBar(const std::string& titleKey) {
    if (!headerBarVisualizer)
        return;
    headerBarVisualizer->Populate(titleKey, true, true, true, HEADER_BAR_CURRENCIES, false);
    headerBarVisualizer->EnableHeaderBar();
}

// ---- ArenaMenuStateController

ArenaMenuStateController::ArenaMenuStateController(pellinor::GameController& gameController, BaseState* ownerState,
                                                   Ref<HeaderBarVisualizer> headerBarVisualizer,
                                                   Ref<ArenaTicketCurrencyPurchaseHandler> arenaTicketPurchaseHandler)
    : StateController(ownerState), gameController(&gameController),
      arenaManager(gameController.GetArenaManager().Get()), timeManager(gameController.GetTimeManager()),
      operationMenuState(dynamic_cast<BaseOperationMenuState*>(ownerState)),
      headerBarVisualizer(std::move(headerBarVisualizer)) {
    // The constructor's own headerBarVisualizer parameter was moved from in the initializer list,
    // so the member has to be named through this. The controller appears twice because it is both
    // the states' event handler and their state controller.
    const ArenaMenuStateParam param{&gameController, this, this, this->headerBarVisualizer,
                                    std::move(arenaTicketPurchaseHandler)};
    AddState<ArenaMenuMainState>(param);
    AddState<ArenaMenuAttackState>(param);
    AddState<ArenaMenuSquadState>(param);
    // Comes after all three are added, since a state's Initialize registers transitions to the
    // others.
    InitializeStates();
}

ArenaMenuStateController::~ArenaMenuStateController() = default;

void ArenaMenuStateController::InitStateMachine() {
    if (arenaManager) {
        subscriptions.Add(arenaManager->EventGetArenaCallback, this, &ArenaMenuStateController::OnGetArenaCallback);
        subscriptions.Add(arenaManager->EventClaimArenaDefenseRewardCallback, this,
                          &ArenaMenuStateController::OnClaimArenaDefenseRewardCallback);
        subscriptions.Add(arenaManager->EventArenaDefenseSignalRCallback, this,
                          &ArenaMenuStateController::OnArenaDefenseSignalRCallback);
    }
    if (headerBarVisualizer)
        subscriptions.Add(headerBarVisualizer->EventMainMenuButtonClicked, this,
                          &ArenaMenuStateController::OnMainMenuButtonClicked);
    // The order matters. The subscriptions above are in place before the request, so its answer
    // cannot be missed. The season watch starts after the request, so its first wait sees the
    // request under way and does not judge the season too early. The main screen opens last, with
    // both running.
    RequestGetArena();
    StartSeasonChangedTracking();
    StartStateMachine(ArenaMenuStateTypeEnum::Main);
}

void ArenaMenuStateController::RequestGetArena() {
    // Cleared before the call, because an answer given inside Get sets it to true and must not be
    // overwritten.
    isGetRankFinished = false;
    if (arenaManager)
        arenaManager->Get();
}

bool ArenaMenuStateController::IsGetArenaRequesting() const {
    return arenaManager && arenaManager->IsGetRequesting();
}

void ArenaMenuStateController::OnGetArenaCallback(bool isSuccess, const Shared<GetArenaResponseModel>& model) {
    // Set before the test for failure, so that whoever waits for the fetch is released in either
    // case. After a failure the earlier rank, score and count stay as they were and no event is
    // raised.
    isGetRankFinished = true;
    if (!isSuccess || !model) {
        LOG.Error("Failed to get arena.");
        return;
    }
    LOG.Info("Get Arena Callback Invoked.");
    // All values are stored before the first event goes out, so a listener to the rank that also
    // reads the score gets the new one. The events are raised even when nothing changed.
    currentRank = model->Rank;
    currentScore = model->Score;
    claimableDefenseRewardCount = model->ClaimableDefenseRewardCount;
    if (const Ref<UserDataManager> userData = gameController->GetUserDataManager())
        userData->UserData().GetPlayerArena().SetChannelId(model->ChannelId);
    EventCurrentRankUpdated(currentRank);
    EventCurrentScoreUpdated(currentScore);
    EventClaimableDefenseRewardCountUpdated(claimableDefenseRewardCount);
}

void ArenaMenuStateController::OnClaimArenaDefenseRewardCallback(bool isSuccess,
                                                                 const Shared<ClaimArenaDefenseRewardModel>&) {
    if (!isSuccess) {
        LOG.Error("Failed to claim arena defense reward.");
        return;
    }
    // A successful claim takes all rewards, so the count is set to zero here without another
    // fetch. A later defence message can raise it again.
    claimableDefenseRewardCount = 0;
    EventClaimableDefenseRewardCountUpdated(0);
}

// Applies a pushed update and announces only what differs: with the rank still 12 and the score
// moving from 900 to 880, only the score event is raised. Screens are thus not refreshed for
// values they already show.
void ArenaMenuStateController::OnArenaDefenseSignalRCallback(const UpdateArenaDefenseSignalRModel& model) {
    if (model.Rank != currentRank) {
        currentRank = model.Rank;
        EventCurrentRankUpdated(currentRank);
    }
    if (model.Score != currentScore) {
        currentScore = model.Score;
        EventCurrentScoreUpdated(currentScore);
    }
    if (model.ClaimableDefenseRewardCount != claimableDefenseRewardCount) {
        claimableDefenseRewardCount = model.ClaimableDefenseRewardCount;
        EventClaimableDefenseRewardCountUpdated(claimableDefenseRewardCount);
    }
}

void ArenaMenuStateController::RequestListTopRankArenaLeaderboard(const std::string& campaignId) {
    // The previous list is dropped at once, so a finished request with no list means that this one
    // failed and never that older entries are still valid.
    topRankItemModels.reset();
    isRequestingListTopRankFinished = false;
    const Ref<UserDataManager> userData = gameController->GetUserDataManager();
    const std::string channelId = userData ? userData->GetArenaChannelId() : std::string();
    if (channelId.empty()) {
        LOG.Error("RequestListTopRankArenaLeaderboard: Can't list arena leaderboard when player didn't join any arena "
                  "channel yet.");
        // No request goes out on this path and no callback will come, so the flag has to be set
        // here or a waiter would wait forever. The same holds for the missing leaderboard below.
        isRequestingListTopRankFinished = true;
        return;
    }
    const Ref<LeaderboardManager> leaderboard = gameController->GetLeaderboardManager().Get();
    if (!leaderboard) {
        isRequestingListTopRankFinished = true;
        return;
    }
    // The top five are asked apart from the leaderboard popup's windows, whose scrolling shares the list event: the
    // answer is this request's own, whichever window the board asks for meanwhile.
    leaderboard->ListTopRankArenaLeaderboard(campaignId, channelId, MIN_TOP_RANK_INDEX, MAX_TOP_RANK_INDEX,
                                             Bind(this, &ArenaMenuStateController::OnListArenaLeaderboardCallback));
}

void ArenaMenuStateController::OnListArenaLeaderboardCallback(
    bool isSuccess, const std::vector<Shared<ArenaLeaderboardItemModel>>& items) {
    // Set on failure as well, so that waiting ends. The list then stays empty from the reset made
    // when the request began.
    isRequestingListTopRankFinished = true;
    if (!isSuccess) {
        LOG.Error("Failed to get list top rank arena leaderboard");
        return;
    }
    topRankItemModels = items;
}

// The start belongs to the season and the end does not: for a season from 10:00 to 12:00, 10:00
// gives true and 12:00 gives false. Server time is used, not the device's clock. Without a
// campaign, a clock or either date the answer is false.
bool ArenaMenuStateController::IsDuringSeason() const {
    const Shared<ArenaCampaignData> campaign = arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr;
    if (!campaign) {
        LOG.Error("No arena campaign data found, cannot determine if during season.");
        return false;
    }
    if (!timeManager || !campaign->StartDate || !campaign->EndDate)
        return false;
    const DateTime now = timeManager->CurrentServerTime();
    return now >= *campaign->StartDate && now < *campaign->EndDate;
}

void ArenaMenuStateController::StartSeasonChangedTracking() {
    seasonChangedTrackingRoutine.Restart(SeasonChangedTrackingRoutine());
}

// Server time moves in whole seconds, so the test after the wait can still find the season running by a fraction of a
// second; the loop then waits again for the remainder, and each event carries the test of its own moment.
Routine ArenaMenuStateController::SeasonChangedTrackingRoutine() {
    while (true) {
        // A fetch under way is waited out on every round, so the season is not judged while its
        // data may still be changing.
        co_await WaitUntil([this] { return !IsGetArenaRequesting(); });
        if (!arenaManager || !timeManager)
            co_return;
        DateTime target;
        if (IsDuringSeason()) {
            // The dereferences rely on IsDuringSeason having just found both the campaign and its
            // end date, with no suspension in between. A co_await placed between the two would
            // break that.
            target = *arenaManager->GetCurrentArenaCampaign()->EndDate;
            LOG.Info("Waiting for {0} seconds until the current season ends.",
                     static_cast<float>((target - timeManager->CurrentServerTime()).TotalSeconds()));
        } else {
            const Shared<ArenaCampaignData> next = arenaManager->GetNextArenaCampaign();
            if (!next) {
                LOG.Error("Next campaign is null, cannot determine time to wait for season change.");
                // Without a next season there is nothing to wait for, so the watch ends here and
                // no further season events come until StartSeasonChangedTracking runs again.
                co_return;
            }
            if (!next->StartDate)
                co_return;
            target = *next->StartDate;
            LOG.Info("Waiting for {0} seconds until the next season starts.",
                     static_cast<float>((target - timeManager->CurrentServerTime()).TotalSeconds()));
        }
        const double wait = (target - timeManager->CurrentServerTime()).TotalSeconds();
        // A target that is 0.3 seconds away is waited for, while one already passed, such as -0.4,
        // only yields a frame. That yield is needed: without it the loop could go round without
        // ever suspending and freeze the game.
        if (wait > 0)
            co_await WaitRealSeconds(static_cast<float>(wait));
        else
            co_await NextFrame();
        LOG.Info("Season change time reached, is during season: {0}", IsDuringSeason() ? "True" : "False");
        // The opponents go before the event, so that a screen which answers it by asking for
        // opponents is not given those cached under the old season.
        if (arenaManager && arenaManager->ArenaOpponentPoolManager())
            arenaManager->ArenaOpponentPoolManager()->ClearCachedOpponents();
        EventSeasonChanged(IsDuringSeason());
    }
}

// The pointer is null when the owner is not an operation menu state, and also after Dispose; the
// call then does nothing.
void ArenaMenuStateController::GoToMainMenuState() {
    if (operationMenuState)
        operationMenuState->GoToMainMenu();
}

void ArenaMenuStateController::GoToOperationSelection() {
    if (operationMenuState)
        operationMenuState->GoToAssaultSelectionState();
}

// Subscriptions and the season watch stop first, because the arena callback uses gameController
// without a test. Rank and count are reset without events, as nobody should react any more, and
// the base class comes last.
void ArenaMenuStateController::Dispose() {
    subscriptions.Clear();
    seasonChangedTrackingRoutine.Stop();
    gameController = nullptr;
    arenaManager = nullptr;
    timeManager = nullptr;
    operationMenuState = nullptr;
    claimableDefenseRewardCount = 0;
    currentRank = 0;
    headerBarVisualizer = nullptr;
    StateController::Dispose();
}

// ---- OperationArenaState

OperationArenaState::OperationArenaState(const OperationMenuStateParam& param)
    : BaseOperationMenuState(param), param(param) {}

OperationArenaState::~OperationArenaState() = default;

void OperationArenaState::Initialize() {
    BaseOperationMenuState::Initialize();
    AddTransitionTo(OperationMenuStateTypeEnum::Selection);
}

void OperationArenaState::OnEnterState() {
    BaseOperationMenuState::OnEnterState();
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    // Both stay null when the chain up to the lobby is incomplete; EnableHeaderBar and
    // InitStateMachine test for a missing header bar.
    Ref<HeaderBarVisualizer> headerBar;
    Ref<ArenaTicketCurrencyPurchaseHandler> ticketPurchase;
    if (const Ref<OperationMenuState> operations = ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState()) {
            headerBar = lobby->GetHeaderBarVisualizer();
            if (lobby->GetHeaderBarHandler())
                ticketPurchase = lobby->GetHeaderBarHandler()->ArenaTicketCurrencyPurchaseHandler();
        }
    // Leaving here means the arena has no controller, so the other methods of this class test
    // stateController before using it.
    if (!param.GameController)
        return;
    // The member is assigned before the machine starts, so that anything the first screen's entry
    // calls back on this object already finds the controller.
    stateController = MakeOwned<ArenaMenuStateController>(*param.GameController, this, headerBar, ticketPurchase);
    stateController->InitStateMachine();
}

// Called from both exit and Dispose; the null left by the first call makes the second do nothing.
void OperationArenaState::DisposeController() {
    if (stateController)
        stateController->Dispose();
    stateController = nullptr;
}

// The header bar belongs to the lobby and outlives the arena: left up, the arena's title, back button and currencies
// would stay over the main menu, which has no header of its own, with nothing listening to its buttons.
void OperationArenaState::OnExitState() {
    // The screens are disposed before the header bar is turned off, so that nothing they do with
    // it while closing is left on display.
    DisposeController();
    if (const Ref<OperationMenuState> operations = ParentState())
        if (const Ref<LobbyState> lobby = operations->ParentState())
            if (const Ref<HeaderBarVisualizer> headerBar = lobby->GetHeaderBarVisualizer())
                headerBar->DisableHeaderBar();
    BaseOperationMenuState::OnExitState();
}

void OperationArenaState::Dispose() {
    DisposeController();
    BaseOperationMenuState::Dispose();
}

// Only the main screen lets the back button leave the arena from here. On the squad or attack
// screen, or without a controller, this handler ignores the press.
void OperationArenaState::OnBackButtonClicked() {
    if (stateController && stateController->IsCurrentState(ArenaMenuStateTypeEnum::Main))
        BaseOperationMenuState::OnBackButtonClicked();
}

Routine OperationArenaState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (std::ranges::find(ARENA_ROUTES, route) == std::end(ARENA_ROUTES) || !stateController)
        co_return;
    // Whatever the route, the change is to the main screen; the route's name is not passed on,
    // only the callback.
    StateNavigationHelper::ChangeStateAndContinue(stateController.Get(), ArenaMenuStateTypeEnum::Main, callback);
}

REGISTER_OPERATION_MENU_STATE(OperationArenaState);

// ---- TimeRemainRecorder

bool TimeRemainRecorder::IsShownOnlySeconds(TimeSpan timeSpan) {
    // Any fraction below a full minute counts: 59.9 seconds gives true and 60 seconds gives false.
    return timeSpan.TotalMinutes() < 1;
}

bool TimeRemainRecorder::IsSameAsRecordedValue(TimeSpan timeSpan) const {
    // Before the first recording nothing counts as the same, so the first value is always treated
    // as new.
    if (!hasValue)
        return false;
    // The parts are compared, not the total. 2h 5m 10s and 2h 5m 40s are the same, since seconds
    // do not matter there, while 2h 5m 0s and 2h 4m 59s differ after a single second.
    if (shownTimeSpan.Days() != timeSpan.Days() || shownTimeSpan.Hours() != timeSpan.Hours() ||
        shownTimeSpan.Minutes() != timeSpan.Minutes())
        return false;
    // Days, hours and minutes are equal by now, so testing the new span alone tells that both are
    // in their last minute. From there each second counts: 45 and 44 seconds differ.
    if (!IsShownOnlySeconds(timeSpan))
        return true;
    return shownTimeSpan.Seconds() == timeSpan.Seconds();
}

// Formats the recorded span rather than the present one, so a new value must be recorded before
// its text is asked for.
std::string TimeRemainRecorder::GetLocalizedShownTime() const {
    return DateTimeHelper::GetGenericDateTimeFormat(shownTimeSpan);
}

} // namespace pellinor
