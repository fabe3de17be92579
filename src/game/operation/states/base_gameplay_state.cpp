/*
 * Runs the shared life of a mode's sub-state: entering borrows services from the operations
 * parent, leaving stops the sweep repetition and lets those services go. Derived states supply the
 * sweep steps through the two clicked hooks, while the press and release handlers here decide when
 * a step happens. Navigation out of the squad screen goes through OperationSquadMenuNavigation,
 * and the back record is stored under the state's name, which TryGetNavigationData uses to find it
 * again. Most borrowed fields are null outside the time between entry and exit, so the accessors
 * check them first.
 */
#include "game/operation/states/base_gameplay_state.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "game/operation/states/operation_squad_menu_navigation.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view SET_ENABLED_HEADER_BAR = "lobby/set-enabled-header-bar-canvas-group";
constexpr std::string_view SET_HEADER_BAR_ALPHA = "lobby/set-header-bar-canvas-group-alpha";

} // namespace

// The event service manager is taken once, here, and not on entry like the other services. That is
// why OnExitState leaves it alone and only Dispose clears it: a state entered again still needs
// it.
BaseGameplayStateCore::BaseGameplayStateCore(pellinor::GameController* gameController, IStateHandler* eventHandler)
    : BaseStateWithNavigation(eventHandler), gameController(gameController),
      gameEventServiceManager(gameController ? gameController->GetGameEventServiceManager().Get() : nullptr) {}

BaseGameplayStateCore::~BaseGameplayStateCore() = default;

BaseOperationMenuState* BaseGameplayStateCore::OperationParent() const {
    // The cast gives null when the machine's owner is of another type, so callers have to test the
    // result.
    return dynamic_cast<BaseOperationMenuState*>(StateHandler()->GetOwnerState());
}

void BaseGameplayStateCore::OnEnterState() {
    BaseStateWithNavigation::OnEnterState();
    BaseOperationMenuState* parent = OperationParent();
    // Without an operations parent these fields keep their null values and entry still goes on.
    if (parent) {
        gameDataManager = parent->GetGameDataManager();
        userDataManager = parent->GetUserDataManager();
        squadMenuHandler = parent->GetSquadMenuHandler();
        operationMenuVisualizer = parent->GetOperationMenuVisualizer();
        coroutineHelper = parent->GetCoroutineHelper();
        // The header bar belongs to the lobby, two levels above the operations parent, and stays
        // null if either link is missing.
        if (const Ref<OperationMenuState> operations = parent->ParentState())
            if (const Ref<LobbyState> lobby = operations->ParentState())
                headerBarVisualizer = lobby->GetHeaderBarVisualizer();
    }
    gameplayProgressionManager = SharedContext::Get<GameplayProgressionManager>();
    // This must follow the lookup of userDataManager. It is a plain pointer into that manager's
    // data, so DropServices clears the two together.
    playerProgression = userDataManager ? &userDataManager->UserData().GetPlayerGameProgression() : nullptr;
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // The handler is the one the mode manager holds at the moment of entry; a later change of mode
    // is not picked up until the state is entered again.
    gameModeHandler = gameController && gameController->GetGameModeManager()
                          ? gameController->GetGameModeManager()->GameModeHandler()
                          : nullptr;
    SetupEventModules();
}

void BaseGameplayStateCore::OnExitState() {
    // The repetition comes first because its steps call into the derived state, which may use the
    // services dropped on the next line.
    StopRoutines();
    DropServices();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    gameModeHandler = nullptr;
    BaseStateWithNavigation::OnExitState();
}

// Unlike OnExitState, this also gives up the event service manager, so entering the state
// afterwards would find no lobby module.
void BaseGameplayStateCore::Dispose() {
    StopRoutines();
    gameEventServiceManager = nullptr;
    DropServices();
    BaseStateWithNavigation::Dispose();
}

// Shared by exit and disposal. A service newly borrowed in OnEnterState belongs in this list too,
// or its reference outlives the visit to the state.
void BaseGameplayStateCore::DropServices() {
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameplayProgressionManager = nullptr;
    squadMenuHandler = nullptr;
    playerProgression = nullptr;
    headerBarVisualizer = nullptr;
    operationMenuVisualizer = nullptr;
    coroutineHelper = nullptr;
}

// The base version only keeps the flag; it attaches no handlers of its own.
void BaseGameplayStateCore::SubscribeEvents() {
    hasSubscribed = true;
}

void BaseGameplayStateCore::UnsubscribeEvents() {
    hasSubscribed = false;
}

void BaseGameplayStateCore::SetupEventModules() {
    // The lookup runs on every entry. If the module is missing, the error is logged once per entry
    // and the two raise methods below do nothing.
    lobbyEventServiceModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(LOBBY_MODULE_ID) : nullptr;
    if (!lobbyEventServiceModule)
        LogError(fmt::format("{}: Event module lobby/module doesn't exist.", Name()));
}

void BaseGameplayStateCore::RaiseLobbySetHeaderBarCanvasGroupEnabled(bool isEnabled) {
    if (lobbyEventServiceModule)
        lobbyEventServiceModule->RaiseEvent(SET_ENABLED_HEADER_BAR, isEnabled);
}

void BaseGameplayStateCore::RaiseLobbySetFullyVisibleHeaderBar() {
    if (lobbyEventServiceModule)
        lobbyEventServiceModule->RaiseEvent(SET_HEADER_BAR_ALPHA, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
}

void BaseGameplayStateCore::OnDecreaseSweepPointerDown() {
    StartRepeat(false);
}

void BaseGameplayStateCore::OnIncreaseSweepPointerDown() {
    StartRepeat(true);
}

void BaseGameplayStateCore::OnDecreaseSweepPointerUp() {
    decreaseRoutine.Stop();
}

void BaseGameplayStateCore::OnIncreaseSweepPointerUp() {
    increaseRoutine.Stop();
}

// Pressing one button of the pair stops the other's repetition; a second press of a running one starts nothing.
void BaseGameplayStateCore::StartRepeat(bool isIncrease) {
    RoutineSlot& own = isIncrease ? increaseRoutine : decreaseRoutine;
    // A repeated press must not restart the routine: that would give an extra immediate step and
    // begin the long first wait again.
    if (own.IsRunning())
        return;
    (isIncrease ? decreaseRoutine : increaseRoutine).Stop();
    // Since the opposite routine has just been stopped, the count is never pushed up and down at
    // the same time.
    own.Restart(RepeatRoutine(isIncrease));
}

// One step at once, the second after the hold threshold, then one at every interval until the release.
Routine BaseGameplayStateCore::RepeatRoutine(bool isIncrease) {
    const float interval = isIncrease ? SWEEP_COUNT_INCREASE_INTERVAL : SWEEP_COUNT_DECREASE_INTERVAL;
    // The first wait is the hold threshold and later ones are the interval, so a short tap gives
    // exactly one step. Holding for 1.5 seconds gives steps at about 0, 1.0, 1.2 and 1.4 seconds,
    // four in all.
    float wait = SWEEP_HOLD_TIME_THRESHOLD;
    // The loop has no end of its own; it runs until a release, a press of the other button, exit
    // or disposal stops the slot.
    while (true) {
        if (isIncrease)
            OnIncreaseSweepButtonClicked();
        else
            OnDecreaseSweepButtonClicked();
        co_await WaitSeconds(wait);
        wait = interval;
    }
}

void BaseGameplayStateCore::StopRoutines() {
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
}

SquadMenuSubstateTypeEnum BaseGameplayStateCore::ActiveSquadMenu() const {
    return squadMenuHandler ? squadMenuHandler->ActiveSquadMenu() : SquadMenuSubstateTypeEnum();
}

int BaseGameplayStateCore::SquadCharacterSlotIndex() const {
    // Without a handler the answer is 0, which is also a valid index in the record's default, so
    // it does not show that the handler is missing.
    return squadMenuHandler ? squadMenuHandler->CurrentCharacterSlotIndex() : 0;
}

std::string BaseGameplayStateCore::CurrentCadetMenuSelectedCharacterId() const {
    return squadMenuHandler ? squadMenuHandler->CurrentCadetMenuSelectedCharacterId() : std::string();
}

NavigationData BaseGameplayStateCore::CreateNavigateBackAdditionalDataContainer() {
    return OperationSquadMenuNavigation::CreateNavigateBackAdditionalDataContainer(Name(), squadMenuHandler.Get());
}

std::optional<BaseGameplayStateCore::NavigationRecord> BaseGameplayStateCore::TryGetNavigationData() {
    const NavigationData data = GetNavigationAdditionalData();
    if (!data)
        return std::nullopt;
    // The act ID is the one required part. If it is missing or empty, the whole record is refused,
    // even when squad data is present.
    const std::optional<std::string> actId =
        data->TryGetAdditionalDataValue<std::string>(StateNavigationAdditionalDataKeys::ACT_ID);
    if (!actId || actId->empty())
        return std::nullopt;
    NavigationRecord record{*actId};
    // The key is this state's name, the same one CreateNavigateBackAdditionalDataContainer passes
    // on, so renaming a state breaks the match. Without an entry the record keeps its defaults:
    // slot 0 and an empty character ID.
    if (const auto squad = data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name())) {
        record.SubMenu = squad->SquadMenuType;
        record.SlotIndex = squad->SquadCharacterSlotIndex;
        record.CharacterId = squad->CadetsMenuSelectedCharacterId;
    }
    return record;
}

// Holds a raw pointer to the loading visualizer, which OnExitState disposes of, so build it anew
// for each navigation and do not keep it.
OperationSquadMenuNavigation::Origin BaseGameplayStateCore::NavigationOrigin() const {
    return {gameController, loadingVisualizer.Get(), Name(), AnalyticScreenName()};
}

void BaseGameplayStateCore::OnNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    // The only one of the four routes that passes no back data.
    OperationSquadMenuNavigation::NavigateToOperation(NavigationOrigin(), actData);
}

void BaseGameplayStateCore::OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    OperationSquadMenuNavigation::NavigateToAlchemy(NavigationOrigin(), recipeModel,
                                                    CreateNavigateBackAdditionalDataContainer());
}

void BaseGameplayStateCore::OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    OperationSquadMenuNavigation::NavigateToShop(NavigationOrigin(), shopModel,
                                                 CreateNavigateBackAdditionalDataContainer());
}

void BaseGameplayStateCore::OnNavigateToInventory(const NavigationData& additionalDataContainer) {
    OperationSquadMenuNavigation::NavigateToInventory(NavigationOrigin(), additionalDataContainer,
                                                      CreateNavigateBackAdditionalDataContainer());
}

} // namespace pellinor
