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
#include "game/inventory/material_finder_helper.h"
#include "game/lobby/states/lobby_state.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/player_prefs_game_progression.h"
#include "game/operation/states/base_operation_menu_state.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/squad/squad_menu_handler.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {
namespace {

constexpr std::string_view INVENTORY_STATE = "InventoryMenuState";
constexpr std::string_view SET_ENABLED_HEADER_BAR = "lobby/set-enabled-header-bar-canvas-group";
constexpr std::string_view SET_HEADER_BAR_ALPHA = "lobby/set-header-bar-canvas-group-alpha";

} // namespace

BaseGameplayStateCore::BaseGameplayStateCore(pellinor::GameController* gameController, IStateHandler* eventHandler)
    : BaseStateWithNavigation(eventHandler), gameController(gameController),
      gameEventServiceManager(gameController ? gameController->GetGameEventServiceManager().Get() : nullptr) {}

BaseGameplayStateCore::~BaseGameplayStateCore() = default;

BaseOperationMenuState* BaseGameplayStateCore::OperationParent() const {
    return dynamic_cast<BaseOperationMenuState*>(StateHandler()->GetOwnerState());
}

void BaseGameplayStateCore::OnEnterState() {
    BaseStateWithNavigation::OnEnterState();
    BaseOperationMenuState* parent = OperationParent();
    if (parent) {
        gameDataManager = parent->GetGameDataManager();
        userDataManager = parent->GetUserDataManager();
        squadMenuHandler = parent->GetSquadMenuHandler();
        operationMenuVisualizer = parent->GetOperationMenuVisualizer();
        coroutineHelper = parent->GetCoroutineHelper();
        if (const Ref<OperationMenuState> operations = parent->ParentState())
            if (const Ref<LobbyState> lobby = operations->ParentState())
                headerBarVisualizer = lobby->GetHeaderBarVisualizer();
    }
    gameplayProgressionManager = SharedContext::Get<GameplayProgressionManager>();
    playerProgression = userDataManager ? &userDataManager->UserData().GetPlayerGameProgression() : nullptr;
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    gameModeHandler = gameController && gameController->GetGameModeManager()
                          ? gameController->GetGameModeManager()->GameModeHandler()
                          : nullptr;
    SetupEventModules();
}

void BaseGameplayStateCore::OnExitState() {
    StopRoutines();
    DropServices();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    gameModeHandler = nullptr;
    BaseStateWithNavigation::OnExitState();
}

void BaseGameplayStateCore::Dispose() {
    StopRoutines();
    gameEventServiceManager = nullptr;
    DropServices();
    BaseStateWithNavigation::Dispose();
}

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

void BaseGameplayStateCore::SubscribeEvents() {
    hasSubscribed = true;
}

void BaseGameplayStateCore::UnsubscribeEvents() {
    hasSubscribed = false;
}

void BaseGameplayStateCore::SetupEventModules() {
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
    if (own.IsRunning())
        return;
    (isIncrease ? decreaseRoutine : increaseRoutine).Stop();
    own.Restart(RepeatRoutine(isIncrease));
}

// One step at once, the second after the hold threshold, then one at every interval until the release.
Routine BaseGameplayStateCore::RepeatRoutine(bool isIncrease) {
    const float interval = isIncrease ? SWEEP_COUNT_INCREASE_INTERVAL : SWEEP_COUNT_DECREASE_INTERVAL;
    float wait = SWEEP_HOLD_TIME_THRESHOLD;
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
    return squadMenuHandler ? squadMenuHandler->CurrentCharacterSlotIndex() : 0;
}

std::string BaseGameplayStateCore::CurrentCadetMenuSelectedCharacterId() const {
    return squadMenuHandler ? squadMenuHandler->CurrentCadetMenuSelectedCharacterId() : std::string();
}

NavigationData BaseGameplayStateCore::CreateNavigateBackAdditionalDataContainer() {
    auto container = MakeShared<AdditionalDataContainer>();
    container->AdditionalData[Name()] =
        CachedSquadMenuStateModel(ActiveSquadMenu(), SquadCharacterSlotIndex(), CurrentCadetMenuSelectedCharacterId());
    return container;
}

std::optional<BaseGameplayStateCore::NavigationRecord> BaseGameplayStateCore::TryGetNavigationData() {
    const NavigationData data = GetNavigationAdditionalData();
    if (!data)
        return std::nullopt;
    const std::optional<std::string> actId =
        data->TryGetAdditionalDataValue<std::string>(StateNavigationAdditionalDataKeys::ACT_ID);
    if (!actId || actId->empty())
        return std::nullopt;
    NavigationRecord record{*actId};
    if (const auto squad = data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name())) {
        record.SubMenu = squad->SquadMenuType;
        record.SlotIndex = squad->SquadCharacterSlotIndex;
        record.CharacterId = squad->CadetsMenuSelectedCharacterId;
    }
    return record;
}

void BaseGameplayStateCore::OnNavigateToOperation(const ActDataMaterialFinderModel& actData) {
    if (!gameController)
        return;
    const Ref<StorytellingManager> story = gameController->GetStorytellingManager().Get();
    const int storyType = actData.GameMode == GameModeEnum::Story && story ? static_cast<int>(story->CurrentStoryType())
                                                                           : static_cast<int>(StoryType::Main);
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(
            AnalyticScreenName(),
            PelAnalyticHelper::GetAnalyticScreenByStateName(
                MaterialFinderHelper::GetNavigationStateByGameMode(actData.GameMode, storyType)),
            actData.ItemId);
    MaterialFinderHelper::OnMaterialDropAreaNodeClicked(actData, Name(), nullptr,
                                                        *gameController->GetSaveNavigationDataManager(),
                                                        *gameController->GetStateNavigationManager(), storyType);
}

void BaseGameplayStateCore::OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel) {
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "alchemy", recipeModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderAlchemyNodeClicked(recipeModel, Name(), back,
                                                             *gameController->GetSaveNavigationDataManager(),
                                                             *gameController->GetStateNavigationManager());
}

void BaseGameplayStateCore::OnNavigateToShop(const ShopDataMaterialFinderModel& shopModel) {
    if (!gameController)
        return;
    const NavigationData back = CreateNavigateBackAdditionalDataContainer();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    if (const Ref<PelAnalyticsHandler> analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendItemMaterialFinder(AnalyticScreenName(), "shop", shopModel.ItemId);
    MaterialFinderHelper::OnMaterialFinderShopNodeClicked(shopModel, Name(), back,
                                                          *gameController->GetSaveNavigationDataManager(),
                                                          *gameController->GetStateNavigationManager());
}

void BaseGameplayStateCore::OnNavigateToInventory(const NavigationData& additionalDataContainer) {
    if (!gameController)
        return;
    gameController->GetSaveNavigationDataManager()->PushDataToStack(INVENTORY_STATE, Name(),
                                                                    CreateNavigateBackAdditionalDataContainer());
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    gameController->GetStateNavigationManager()->Navigate(INVENTORY_STATE, additionalDataContainer);
}

} // namespace pellinor
