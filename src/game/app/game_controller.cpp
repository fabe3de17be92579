#include "game/app/game_controller.h"
#include "game/ui/badges/dot_notification_manager.h"

#include "game/app/eula_manager.h"
#include "game/app/game_state_controller.h"
#include "game/app/maintenance_manager.h"
#include "game/app/user_sign_in_manager.h"
#include "game/backend/config/game_data_version_validater.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/get_player_signalr_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/squad/squad_manager.h"
#include "game/debug/game_testing_controller.h"
#include "game/exploration/hangout_manager.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/crafting_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/tower/tower_manager.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/sweep_manager.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/analytics/services_hub_manager.h"
#include "game/services/notifications/local_notification_manager.h"
#include "game/services/notifications/push_messaging_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/setting_benchmark_manager.h"
#include "game/shop/growth_pass_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/special_offer_signalr_manager.h"
#include "game/shop/subscription_manager.h"
#include "game/social/announcement_manager.h"
#include "game/social/friend_manager.h"
#include "game/social/inbox_manager.h"
#include "game/social/leaderboard_manager.h"
#include "game/social/player_profile_manager.h"
#include "game/story/conversation_manager.h"
#include "game/story/storytelling_manager.h"
#include "game/story/storytelling_state_controller.h"
#include "game/tasks/daily_anima_power_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_manager.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/tutorial/state/tutorial_state_controller.h"

namespace pellinor {
namespace {

constexpr Logger LOG("GameController|");

} // namespace

GameController::GameController(Services services) : services(std::move(services)) {
    SharedContext::Add(this);
    servicesHubManager = SharedContext::Get<PelServicesHubManager>();
    pelAnalyticsHandler = SharedContext::Get<PelAnalyticsHandler>();
    CreateManagers();
}

// The order matters: every state machine looks up the game events, and managers take earlier ones.
void GameController::CreateManagers() {
    GameDataManager& data = *services.gameDataManager;
    UserDataManager& user = *services.userDataManager;

    gameEventServiceManager = MakeOwned<GameEventServiceManager>();
    gameDataSoundManager = MakeOwned<GameDataSoundManager>(&data, services.soundManager.Get());
    errorMessageController = MakeOwned<ErrorMessageController>(*this);
    recruitmentManager = MakeOwned<LootBoxController>(*this);
    storytellingManager = MakeOwned<StorytellingManager>();
    conversationManager = MakeOwned<ConversationManager>();
    tutorialManager = MakeOwned<TutorialManager>(*this, data, user, *errorMessageController);
    tutorialStateController = MakeOwned<TutorialStateController>(*this, *tutorialManager);
    stateController = MakeOwned<GameStateController>(*this);

    dailyResetTimeManager = MakeOwned<DailyResetTimeManager>(&data, services.timeManager);

    gameDataVersionValidater = MakeOwned<GameDataVersionValidater>(*this);
    squadManager = MakeOwned<SquadManager>(*this);
    characterManager = MakeOwned<CharacterManager>(&data, &user, errorMessageController.Get());
    inventoryManager = MakeOwned<InventoryManager>(&data, &user, errorMessageController.Get());
    craftingManager = MakeOwned<CraftingManager>(&data, &user, errorMessageController.Get());
    dotNotificationManager = MakeOwned<DotNotificationManager>();
    shopManager = MakeOwned<ShopManager>(*this, user);
    subscriptionManager = MakeOwned<SubscriptionManager>(*this, user, data);
    growthPassManager = MakeOwned<GrowthPassManager>(*this, user, data);
    specialOfferSignalRManager = MakeOwned<SpecialOfferSignalRManager>(*this);
    specialOfferPopupManager = MakeOwned<SpecialOfferPopupManager>(*this);
    gameModeManager = MakeOwned<GameModeManager>();
    storytellingStateController = MakeOwned<StorytellingStateController>(
        *this, *conversationManager, *storytellingManager, gameDataSoundManager.Get());
    gameplayProgressionManager = MakeOwned<GameplayProgressionManager>();
    gameplaySettingManager = MakeOwned<GameplaySettingManager>(&data, &user, gameModeManager.Get());
    stateNavigationManager = MakeOwned<StateNavigationManager>();
    saveNavigationDataManager = MakeOwned<SaveNavigationDataManager>();

    getPlayerSignalRManager = MakeOwned<GetPlayerSignalRManager>(*this);
    pushMessagingManager = MakeOwned<PelPushMessagingManager>(*this, user);
    localNotificationManager =
        MakeOwned<PelLocalNotificationManager>(data, user, *services.timeManager, *dailyResetTimeManager);
    gameTestingController = MakeOwned<GameTestingController>(*this);
    graphicSettingManager = MakeOwned<GraphicSettingsManager>();
    optionSettingController = MakeOwned<OptionSettingController>(&data, &user, graphicSettingManager.Get());
    settingBenchmarkManager =
        MakeOwned<SettingBenchmarkManager>(data, *graphicSettingManager, *optionSettingController);

    eulaManager = MakeOwned<EULAManager>(&data);
    announcementManager = MakeOwned<AnnouncementManager>(*services.remoteConfigController, *optionSettingController,
                                                         *services.timeManager);
    tasksManager = MakeOwned<TasksManager>(*this);
    eventLoginManager = MakeOwned<EventLoginManager>(*this, user, data);
    dailyAnimaPowerManager = MakeOwned<DailyAnimaPowerManager>(*this);
    specialEventManager = MakeOwned<SpecialEventManager>(*this);
    inboxManager = MakeOwned<InboxManager>(user);
    playerProfileManager = MakeOwned<PlayerProfileManager>(data, user, *errorMessageController);
    friendManager = MakeOwned<FriendManager>(*this, user, data, *services.timeManager, services.regionManager.Get(),
                                             *errorMessageController);
    maintenanceManager = MakeOwned<MaintenanceManager>(*this);
    towerManager = MakeOwned<TowerManager>(*this, data, user, *errorMessageController);
    blitzManager = MakeOwned<BlitzManager>(*this, data, user, *errorMessageController);
    arenaManager = MakeOwned<ArenaManager>(*this, data, user, *errorMessageController);
    leaderboardManager = MakeOwned<LeaderboardManager>(data, user, *errorMessageController, arenaManager.Get(),
                                                       services.regionManager.Get());
    sweepManager = MakeOwned<SweepManager>(data, user, *errorMessageController);
    hangoutManager = MakeOwned<HangoutManager>(*this, data, user, *services.timeManager, *dailyResetTimeManager,
                                               *errorMessageController);
}

void GameController::Init() {
    // The failures of sign-in reach the player through the error messages.
    if (const Ref<UserSignInManager>& signIn = services.userSignInManager) {
        const Ref<ErrorMessageController> errors = errorMessageController.Get();
        signIn->EventGameUserAuthenticationFailure.Add(
            Bind(errorMessageController.Get(), [errors](const GameUserAuthenticationFailureParam& failure) {
                errors->OnAuthenticationFailed(failure.ErrorCode, failure.ErrorCodeParams, failure.IsNeededToRestart,
                                               failure.IsHidePopupConfirmButton, failure.AfterPopupConfirmCallback);
            }));
    }
    gameDataSoundManager->Init();
    gameModeManager->Init();
    storytellingManager->Init();
    gameplayProgressionManager->Init();
    gameplaySettingManager->Init();
    inventoryManager->Init();
    craftingManager->Init();
    specialOfferSignalRManager->Init();
    specialOfferPopupManager->Init();
    dotNotificationManager->Init();
    tutorialManager->Init();
    tutorialStateController->InitStateMachine();
    settingBenchmarkManager->Init();
    getPlayerSignalRManager->Init();
    towerManager->Init();
    blitzManager->Init();
    arenaManager->Init();
    leaderboardManager->Init();
    sweepManager->Init();
    hangoutManager->Init();
    announcementManager->Init();
}

void GameController::Dispose() {
    isRemoteAssetReady = false;
    gameDataVersionValidater->Dispose();
    storytellingStateController->Dispose();
    conversationManager->Dispose();
    storytellingManager->Dispose();
    characterManager->Dispose();
    inventoryManager->Dispose();
    craftingManager->Dispose();
    shopManager->Dispose();
    subscriptionManager->Dispose();
    growthPassManager->Dispose();
    specialOfferSignalRManager->Dispose();
    specialOfferPopupManager->Dispose();
    recruitmentManager->Dispose();
    dotNotificationManager->Dispose();
    squadManager->Dispose();
    errorMessageController->Dispose();
    stateNavigationManager->Dispose();
    saveNavigationDataManager->Dispose();
    dailyResetTimeManager->Dispose();
    gameDataSoundManager->Dispose();
    gameEventServiceManager->Dispose();
    eulaManager->Dispose();
    getPlayerSignalRManager->Dispose();
    optionSettingController->Dispose();
    settingBenchmarkManager->Dispose();
    graphicSettingManager->Dispose();
    tutorialStateController->Dispose();
    tutorialManager->Dispose();
    pushMessagingManager->Dispose();
    localNotificationManager->Dispose();
    maintenanceManager->Dispose();
    friendManager->Dispose();
    tasksManager->Dispose();
    eventLoginManager->Dispose();
    dailyAnimaPowerManager->Dispose();
    specialEventManager->Dispose();
    inboxManager->Dispose();
    playerProfileManager->Dispose();
    announcementManager->Dispose();
    gameplaySettingManager->Dispose();
    gameplayProgressionManager->Dispose();
    gameModeManager->Dispose();
    towerManager->Dispose();
    blitzManager->Dispose();
    leaderboardManager->Dispose();
    arenaManager->Dispose();
    sweepManager->Dispose();
    hangoutManager->Dispose();
}

void GameController::OnGamePause(bool isPaused) {
    localNotificationManager->OnGamePause(isPaused);
}

void GameController::UpdateLogic(float deltaTime) {
    if (stateController)
        stateController->UpdateLogic(deltaTime);
    if (tutorialStateController)
        tutorialStateController->UpdateLogic(deltaTime);
}

bool GameController::IsReadyForGameRestart() const {
    const Ref<BaseState> state = stateController ? stateController->CurrentState() : nullptr;
    if (!state) {
        LOG.Error("CurrentState is null.");
        return true;
    }
    return state->IsReadyForGameRestart();
}

void GameController::GoToLobbyState() {
    stateController->ChangeState(GameStateType::Lobby);
}

void GameController::RestartGame(bool clearFetchConfig, bool isAccountChanged, bool isGoToErrorState) {
    EventPreRestart();
    isRemoteAssetReady = false;
    services.userDataManager->ClearUserData(isAccountChanged);
    if (arenaManager && arenaManager->ArenaOpponentPoolManager())
        arenaManager->ArenaOpponentPoolManager()->ClearCachedOpponents();
    if (hangoutManager)
        hangoutManager->ClearHangoutData();
    // The handlers hold the last account's selections and sessions.
    gameModeManager->Restart();
    if (dailyAnimaPowerManager)
        dailyAnimaPowerManager->ClearCurrentMeal();
    if (servicesHubManager)
        servicesHubManager->NotifyGamePreRestart();
    if (clearFetchConfig)
        services.remoteConfigController->ClearFetchConfig();
    services.networkBackendManager->ClearAllRequests();
    stateController->GoToRestartState(isGoToErrorState);
    EventPostRestart();
}

void GameController::InvokeTransitionToGameplaying() {
    LOG.Info("InvokeTransitionToGameplaying");
    EventTransitionToGameplaying();
}

} // namespace pellinor
