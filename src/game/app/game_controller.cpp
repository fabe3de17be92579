/*
 * Builds the managers of the game's features, wires them together, and takes them through
 * initialization, updates, restarts and disposal. The constructor publishes the controller in the
 * shared context and creates the managers in one fixed order; Init runs afterwards, when all of
 * them exist. UpdateLogic advances the top-level state machine and then the tutorial one.
 * RestartGame clears data inside the existing managers and sends the top-level machine to its
 * restart state. Dispose shuts managers down but leaves their pointers set, so the objects live
 * until the controller itself is destroyed.
 */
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

// Inside this body the name services means the parameter, which has already been moved from, and
// not the member. Code that needs a service belongs in CreateManagers or must write
// this->services.
GameController::GameController(Services services) : services(std::move(services)) {
    // Registered before CreateManagers, so that the constructor of a manager can already find the
    // controller in the shared context.
    SharedContext::Add(this);
    // These two are looked up once, here. The result can be empty, which is why RestartGame tests
    // servicesHubManager before it uses it.
    servicesHubManager = SharedContext::Get<PelServicesHubManager>();
    pelAnalyticsHandler = SharedContext::Get<PelAnalyticsHandler>();
    CreateManagers();
}

// The order matters: every state machine looks up the game events, the top-level machine's states take the
// storytelling and tutorial machines, and managers take earlier ones.
void GameController::CreateManagers() {
    // Both are dereferenced at once, so Services must arrive with gameDataManager and
    // userDataManager set. The same holds for timeManager and remoteConfigController, which are
    // dereferenced further down.
    GameDataManager& data = *services.gameDataManager;
    UserDataManager& user = *services.userDataManager;

    gameEventServiceManager = MakeOwned<GameEventServiceManager>();
    gameDataSoundManager = MakeOwned<GameDataSoundManager>(&data, services.soundManager.Get());
    // Needed early, because the tutorial, character, sweep, inventory and several later managers
    // receive it by pointer or reference.
    errorMessageController = MakeOwned<ErrorMessageController>(*this);
    recruitmentManager = MakeOwned<LootBoxController>(*this);
    storytellingManager = MakeOwned<StorytellingManager>();
    conversationManager = MakeOwned<ConversationManager>();
    // Dereferences the two managers created just above, so neither of them can move below this
    // line.
    storytellingStateController = MakeOwned<StorytellingStateController>(
        *this, *conversationManager, *storytellingManager, gameDataSoundManager.Get());
    tutorialManager = MakeOwned<TutorialManager>(*this, data, user, *errorMessageController);
    tutorialStateController = MakeOwned<TutorialStateController>(*this, *tutorialManager);
    gameplayProgressionManager = MakeOwned<GameplayProgressionManager>();
    // Only builds the top-level machine. GameInitializer::OnStart starts it, after Init has
    // prepared the managers.
    stateController = MakeOwned<GameStateController>(*this, *storytellingStateController);
    squadManager = MakeOwned<SquadManager>(*this);
    characterManager = MakeOwned<CharacterManager>(&data, &user, errorMessageController.Get());
    // Has to precede hangoutManager and localNotificationManager, which are both given a reference
    // to it.
    dailyResetTimeManager = MakeOwned<DailyResetTimeManager>(&data, services.timeManager);
    sweepManager = MakeOwned<SweepManager>(data, user, *errorMessageController);
    inventoryManager = MakeOwned<InventoryManager>(&data, &user, errorMessageController.Get());
    craftingManager = MakeOwned<CraftingManager>(&data, &user, errorMessageController.Get());
    dotNotificationManager = MakeOwned<DotNotificationManager>();
    shopManager = MakeOwned<ShopManager>(*this, user);
    tasksManager = MakeOwned<TasksManager>(*this);
    hangoutManager = MakeOwned<HangoutManager>(*this, data, user, *services.timeManager, *dailyResetTimeManager,
                                               *errorMessageController);
    playerProfileManager = MakeOwned<PlayerProfileManager>(data, user, *errorMessageController);
    // gameplaySettingManager later receives this one as a plain pointer. If the two lines were
    // swapped, the code would still compile, but an empty pointer would be passed.
    gameModeManager = MakeOwned<GameModeManager>();
    inboxManager = MakeOwned<InboxManager>(user);
    eventLoginManager = MakeOwned<EventLoginManager>(*this, user, data);
    subscriptionManager = MakeOwned<SubscriptionManager>(*this, user, data);
    specialEventManager = MakeOwned<SpecialEventManager>(*this);
    dailyAnimaPowerManager = MakeOwned<DailyAnimaPowerManager>(*this);
    blitzManager = MakeOwned<BlitzManager>(*this, data, user, *errorMessageController);
    arenaManager = MakeOwned<ArenaManager>(*this, data, user, *errorMessageController);
    eulaManager = MakeOwned<EULAManager>(&data);
    friendManager = MakeOwned<FriendManager>(*this, user, data, *services.timeManager, services.regionManager.Get(),
                                             *errorMessageController);
    specialOfferPopupManager = MakeOwned<SpecialOfferPopupManager>(*this);
    towerManager = MakeOwned<TowerManager>(*this, data, user, *errorMessageController);
    gameDataVersionValidater = MakeOwned<GameDataVersionValidater>(*this);
    stateNavigationManager = MakeOwned<StateNavigationManager>();
    saveNavigationDataManager = MakeOwned<SaveNavigationDataManager>();
    gameTestingController = MakeOwned<GameTestingController>(*this);
    gameplaySettingManager = MakeOwned<GameplaySettingManager>(&data, &user, gameModeManager.Get());
    // Takes the arena manager by pointer, so this line must stay below the creation of
    // arenaManager or the leaderboard would be built with an empty one.
    leaderboardManager = MakeOwned<LeaderboardManager>(data, user, *errorMessageController, arenaManager.Get(),
                                                       services.regionManager.Get());
    getPlayerSignalRManager = MakeOwned<GetPlayerSignalRManager>(*this);
    specialOfferSignalRManager = MakeOwned<SpecialOfferSignalRManager>(*this);
    pushMessagingManager = MakeOwned<PelPushMessagingManager>(*this, user, services.userSignInManager.Get());
    localNotificationManager =
        MakeOwned<PelLocalNotificationManager>(data, user, *services.timeManager, *dailyResetTimeManager);
    // Start of a chain: optionSettingController takes this manager and pushMessagingManager, and
    // then announcementManager and settingBenchmarkManager take optionSettingController. Moving
    // one link means checking the others.
    graphicSettingManager = MakeOwned<GraphicSettingsManager>();
    optionSettingController = MakeOwned<OptionSettingController>(
        &data, &user, services.soundManager.Get(), graphicSettingManager.Get(), pushMessagingManager.Get());
    growthPassManager = MakeOwned<GrowthPassManager>(*this, user, data);
    announcementManager = MakeOwned<AnnouncementManager>(*services.remoteConfigController, *optionSettingController,
                                                         *services.timeManager);
    maintenanceManager = MakeOwned<MaintenanceManager>(*this);
    settingBenchmarkManager =
        MakeOwned<SettingBenchmarkManager>(data, *graphicSettingManager, *optionSettingController);
}

// Runs after the constructor, when every manager exists, so an Init may reach managers that were
// still empty while its own manager was being constructed. Managers that are not named here get no
// Init call from the controller. The top-level state machine is not started here either.
void GameController::Init() {
    // The failures of sign-in reach the player through the error messages.
    if (const Ref<UserSignInManager>& signIn = services.userSignInManager) {
        // The handler captures its own copy of this reference, so it depends neither on the local
        // variable nor on the controller's this pointer.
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
    sweepManager->Init();
    inventoryManager->Init();
    craftingManager->Init();
    dotNotificationManager->Init();
    hangoutManager->Init();
    // The tutorial machine was constructed with this manager, so the manager is initialized before
    // the machine starts on the next line.
    tutorialManager->Init();
    tutorialStateController->InitStateMachine();
    blitzManager->Init();
    arenaManager->Init();
    gameplaySettingManager->Init();
    leaderboardManager->Init();
    getPlayerSignalRManager->Init();
    specialOfferSignalRManager->Init();
    specialOfferPopupManager->Init();
    announcementManager->Init();
    towerManager->Init();
    settingBenchmarkManager->Init();
}

// The top-level machine and the testing controller are left to the end of the application. The conversations are
// disposed after the storytelling machine that plays them, so that their loaded pages and sounds are released.
void GameController::Dispose() {
    // Content counts as not downloaded from here on, as it does after a restart.
    isRemoteAssetReady = false;
    // Goes first, while the option settings that it was constructed with have not been disposed
    // yet.
    announcementManager->Dispose();
    // Takes the owner by reference and skips an empty one. It calls Dispose without releasing the
    // object, so after this method the getters still return pointers, but to managers that have
    // been shut down.
    const auto dispose = [](const auto& manager) {
        if (manager)
            manager->Dispose();
    };
    dispose(gameDataVersionValidater);
    dispose(recruitmentManager);
    dispose(characterManager);
    dispose(squadManager);
    dispose(gameModeManager);
    dispose(errorMessageController);
    dispose(storytellingManager);
    dispose(gameplayProgressionManager);
    dispose(stateNavigationManager);
    dispose(saveNavigationDataManager);
    dispose(dailyResetTimeManager);
    dispose(sweepManager);
    dispose(inventoryManager);
    dispose(craftingManager);
    dispose(dotNotificationManager);
    dispose(shopManager);
    dispose(tasksManager);
    dispose(hangoutManager);
    dispose(playerProfileManager);
    dispose(gameDataSoundManager);
    dispose(storytellingStateController);
    dispose(conversationManager);
    dispose(tutorialManager);
    dispose(tutorialStateController);
    dispose(gameplaySettingManager);
    dispose(gameEventServiceManager);
    dispose(inboxManager);
    dispose(eventLoginManager);
    dispose(specialEventManager);
    dispose(dailyAnimaPowerManager);
    dispose(blitzManager);
    dispose(arenaManager);
    dispose(eulaManager);
    dispose(leaderboardManager);
    dispose(getPlayerSignalRManager);
    dispose(specialOfferSignalRManager);
    dispose(graphicSettingManager);
    dispose(optionSettingController);
    dispose(growthPassManager);
    dispose(pushMessagingManager);
    dispose(friendManager);
    dispose(specialOfferPopupManager);
    dispose(subscriptionManager);
    dispose(localNotificationManager);
    dispose(maintenanceManager);
    dispose(towerManager);
    dispose(settingBenchmarkManager);
}

// Passes on both directions, true for a pause and false for a resume. The local notifications are
// the only part of the controller that hears of it.
void GameController::OnGamePause(bool isPaused) {
    localNotificationManager->OnGamePause(isPaused);
}

// The order is fixed: the tutorial machine runs after whatever the top-level state did in the same
// update. The storytelling machine is not advanced here.
void GameController::UpdateLogic(float deltaTime) {
    if (stateController)
        stateController->UpdateLogic(deltaTime);
    if (tutorialStateController)
        tutorialStateController->UpdateLogic(deltaTime);
}

// RestartGame does not ask this question itself, so a caller that has to wait for a suitable
// moment must check here first.
bool GameController::IsReadyForGameRestart() const {
    const Ref<BaseState> state = stateController ? stateController->CurrentState() : nullptr;
    if (!state) {
        LOG.Error("CurrentState is null.");
        // Without a current state there is nothing to wait for, so the restart is allowed.
        // Returning false would keep a waiting caller waiting for as long as no state exists.
        return true;
    }
    return state->IsReadyForGameRestart();
}

// Only changes the state. Unlike RestartGame it clears no data and raises no restart event, and it
// needs stateController to be set.
void GameController::GoToLobbyState() {
    stateController->ChangeState(GameStateType::Lobby);
}

// Clears the session in place and then enters the restart state. clearFetchConfig also drops the
// fetched remote config, isAccountChanged is handed to the user data, and isGoToErrorState is
// handed to the state machine. For example, GoToErrorState passes false, false, true: the fetched
// config stays, ClearUserData gets false and GoToRestartState gets true.
void GameController::RestartGame(bool clearFetchConfig, bool isAccountChanged, bool isGoToErrorState) {
    // Listeners run while the player data and the download flag still hold their old values, so
    // this is their last chance to read them.
    EventPreRestart();
    // Cleared before the state change, so that the states entered next see the content as not
    // ready until SetRemoteAssetReady is called again.
    isRemoteAssetReady = false;
    services.userDataManager->ClearUserData(isAccountChanged);
    if (servicesHubManager)
        servicesHubManager->NotifyGamePreRestart();
    if (clearFetchConfig)
        services.remoteConfigController->ClearFetchConfig();
    if (hangoutManager)
        hangoutManager->ClearHangoutData();
    // Requests of the old session are cleared before the state machine moves on, so they do not
    // carry over into the restart.
    services.networkBackendManager->ClearAllRequests();
    if (dailyAnimaPowerManager)
        dailyAnimaPowerManager->ClearCurrentMeal();
    // The handlers hold the last account's selections and sessions, which the states entered next must not see.
    if (gameModeManager)
        gameModeManager->Restart();
    stateController->GoToRestartState(isGoToErrorState);
    // The pool is a separate object that may be absent even when the arena manager exists, hence
    // the double check. It is emptied after the restart state has been requested but before
    // EventPostRestart.
    if (arenaManager && arenaManager->ArenaOpponentPoolManager())
        arenaManager->ArenaOpponentPoolManager()->ClearCachedOpponents();
    // By now all the clearing above is done and GoToRestartState has returned, so listeners find
    // the cleared data.
    EventPostRestart();
}

// Lets code outside the controller announce the transition. It only logs and raises the event; no
// state is changed here.
void GameController::InvokeTransitionToGameplaying() {
    LOG.Info("InvokeTransitionToGameplaying");
    EventTransitionToGameplaying();
}

} // namespace pellinor
