/*
 * Declares the object through which the game's features reach each other. It holds two kinds of
 * members: references to services that are owned elsewhere and passed in at construction, and
 * managers that it owns and creates itself. Features fetch either kind through the getters, and
 * follow restarts through the public events. The expected order of calls is the constructor, Init,
 * the start of the machine behind GetStateController, then UpdateLogic repeatedly, and finally
 * Dispose.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// Forward declarations are enough here, because the class only holds and returns pointers to these
// types. A source file that calls a method on a manager must include that manager's own header.
class AnnouncementManager;
class ArenaManager;
class AuthenticationManager;
class BlitzManager;
class CharacterManager;
class ConversationManager;
class CraftingManager;
class DailyAnimaPowerManager;
class DailyResetTimeManager;
class DotNotificationManager;
class EULAManager;
class ErrorMessageController;
class EventLoginManager;
class FriendManager;
class GameDataManager;
class GameDataSoundManager;
class GameDataVersionValidater;
class GameEventServiceManager;
class GameModeManager;
class GameStateController;
class GameTestingController;
class GameplayProgressionManager;
class GameplaySettingManager;
class GetPlayerSignalRManager;
class GraphicSettingsManager;
class GrowthPassManager;
class HangoutManager;
class InboxManager;
class InventoryManager;
class LeaderboardManager;
class LootBoxController;
class MaintenanceManager;
class MixerSoundManager;
class NetworkBackendManager;
class OptionSettingController;
class PelAnalyticsHandler;
class PelLocalNotificationManager;
class PelPushMessagingManager;
class PelServicesHubManager;
class PlayerProfileManager;
class RegionManager;
class RemoteAssetManager;
class RemoteConfigController;
class SaveNavigationDataManager;
class SettingBenchmarkManager;
class ShopManager;
class SpecialEventManager;
class SpecialOfferPopupManager;
class SpecialOfferSignalRManager;
class SquadManager;
class StateNavigationManager;
class StorytellingManager;
class StorytellingStateController;
class SubscriptionManager;
class SweepManager;
class TasksManager;
class TimeManager;
class TowerManager;
class TutorialManager;
class TutorialStateController;
class UserDataManager;
class UserSignInManager;

/// The composition root: creates every feature's manager, advances the top-level and tutorial state machines, and
/// restarts the game without recreating any of them. A manager that comes later in the order of creation is still
/// empty while an earlier one is constructed.
class GameController : public Object {
public:
    /// The long-lived services that the first scene and its initializer own.
    struct Services {
        // GameInitializer fills this struct by position, so the order of the fields is part of the
        // contract: timeManager is the ninth value and regionManager the tenth. A field added or
        // moved here needs the same change there.
        Ref<RemoteConfigController> remoteConfigController;
        Ref<NetworkBackendManager> networkBackendManager;
        Ref<AuthenticationManager> authenticationManager;
        // May be empty: Init then skips the subscription to sign-in failures.
        Ref<UserSignInManager> userSignInManager;
        Ref<UserDataManager> userDataManager;
        Ref<GameDataManager> gameDataManager;
        Ref<RemoteAssetManager> remoteAssetManager;
        Ref<MixerSoundManager> soundManager;
        Ref<TimeManager> timeManager;
        Ref<RegionManager> regionManager;
    };

    /// The first step of every restart, before any data is cleared.
    Event<> EventPreRestart;
    // The last step of RestartGame, raised after the data is cleared and the restart state has
    // been requested.
    Event<> EventPostRestart;
    // Raised through InvokeOnRestartErrorOccured. RestartGame does not raise it itself, not even
    // when it is told to go to the error state.
    Event<> EventRestartErrorOccured;
    // Raised through InvokeOnRestartErrorShown, separately from the event above, so listeners can
    // tell that an error happened from the moment it is displayed.
    Event<> EventRestartErrorShown;
    // Raised through InvokeTransitionToGameplaying and independent of the restart events.
    Event<> EventTransitionToGameplaying;

    // On return every manager has been created, but none has been initialized by the controller.
    // Init must follow before the managers are used.
    explicit GameController(Services services);
    void Init();
    // Shuts the managers down without freeing them. The memory is released when the controller is
    // destroyed.
    void Dispose();
    void UpdateLogic(float deltaTime);
    void OnGamePause(bool isPaused);

    // Acts at once, without consulting IsReadyForGameRestart.
    void RestartGame(bool clearFetchConfig, bool isAccountChanged, bool isGoToErrorState);
    /// False at the points of a battle that a restart must wait for.
    bool IsReadyForGameRestart() const;
    // A restart that keeps the fetched config, reports no change of account and asks the state
    // machine for the error state. Player data still goes through ClearUserData, so this is more
    // than a change of screen.
    void GoToErrorState() { RestartGame(false, false, true); }
    void GoToLobbyState();
    void InvokeTransitionToGameplaying();
    void InvokeOnRestartErrorOccured() { EventRestartErrorOccured(); }
    void InvokeOnRestartErrorShown() { EventRestartErrorShown(); }

    /// Whether the content download has finished since the last restart.
    bool IsRemoteAssetReady() const { return isRemoteAssetReady; }
    // Holds until RestartGame or Dispose sets the flag back to false, so it has to be called again
    // after each restart.
    void SetRemoteAssetReady() { isRemoteAssetReady = true; }

    // The service getters return the stored reference itself, which is set at construction and
    // never replaced afterwards. Callers do not own the service behind it.
    const Ref<RemoteConfigController>& GetRemoteConfigController() const { return services.remoteConfigController; }
    const Ref<NetworkBackendManager>& GetNetworkBackendManager() const { return services.networkBackendManager; }
    const Ref<AuthenticationManager>& GetAuthenticationManager() const { return services.authenticationManager; }
    const Ref<UserSignInManager>& GetUserSignInManager() const { return services.userSignInManager; }
    const Ref<UserDataManager>& GetUserDataManager() const { return services.userDataManager; }
    const Ref<GameDataManager>& GetGameDataManager() const { return services.gameDataManager; }
    const Ref<MixerSoundManager>& GetSoundManager() const { return services.soundManager; }
    const Ref<TimeManager>& GetTimeManager() const { return services.timeManager; }
    const Ref<RegionManager>& GetRegionManager() const { return services.regionManager; }
    // Can be empty if no handler was registered when the controller was constructed. A handler
    // registered later is not picked up.
    const Ref<PelAnalyticsHandler>& GetPelAnalyticsHandler() const { return pelAnalyticsHandler; }

    // The manager getters return a reference to the owner, so ownership stays with the controller
    // and callers cannot replace the manager. During construction the result depends on the order
    // of creation: while TutorialManager is being built, GetErrorMessageController already returns
    // a manager but GetSquadManager is still empty. A reference to the owner taken at that point
    // shows the manager once it has been created.
    const Owned<GameEventServiceManager>& GetGameEventServiceManager() const { return gameEventServiceManager; }
    const Owned<GameDataSoundManager>& GetGameDataSoundManager() const { return gameDataSoundManager; }
    const Owned<ErrorMessageController>& GetErrorMessageController() const { return errorMessageController; }
    const Owned<LootBoxController>& GetRecruitmentManager() const { return recruitmentManager; }
    const Owned<StorytellingManager>& GetStorytellingManager() const { return storytellingManager; }
    const Owned<ConversationManager>& GetConversationManager() const { return conversationManager; }
    const Owned<StorytellingStateController>& GetStorytellingStateController() const {
        return storytellingStateController;
    }
    const Owned<TutorialManager>& GetTutorialManager() const { return tutorialManager; }
    const Owned<TutorialStateController>& GetTutorialStateController() const { return tutorialStateController; }
    const Owned<GameplayProgressionManager>& GetGameplayProgressionManager() const {
        return gameplayProgressionManager;
    }
    // The top-level machine. GameInitializer::OnStart uses this getter to start it, since Init
    // leaves it untouched.
    const Owned<GameStateController>& GetStateController() const { return stateController; }
    const Owned<SquadManager>& GetSquadManager() const { return squadManager; }
    const Owned<CharacterManager>& GetCharacterManager() const { return characterManager; }
    const Owned<DailyResetTimeManager>& GetDailyResetTimeManager() const { return dailyResetTimeManager; }
    const Owned<SweepManager>& GetSweepManager() const { return sweepManager; }
    const Owned<InventoryManager>& GetInventoryManager() const { return inventoryManager; }
    const Owned<CraftingManager>& GetCraftingManager() const { return craftingManager; }
    const Owned<DotNotificationManager>& GetDotNotificationManager() const { return dotNotificationManager; }
    const Owned<ShopManager>& GetShopManager() const { return shopManager; }
    const Owned<TasksManager>& GetTasksManager() const { return tasksManager; }
    const Owned<HangoutManager>& GetHangoutManager() const { return hangoutManager; }
    const Owned<PlayerProfileManager>& GetPlayerProfileManager() const { return playerProfileManager; }
    const Owned<GameModeManager>& GetGameModeManager() const { return gameModeManager; }
    const Owned<InboxManager>& GetInboxManager() const { return inboxManager; }
    const Owned<EventLoginManager>& GetEventLoginManager() const { return eventLoginManager; }
    const Owned<SubscriptionManager>& GetSubscriptionManager() const { return subscriptionManager; }
    const Owned<SpecialEventManager>& GetSpecialEventManager() const { return specialEventManager; }
    const Owned<DailyAnimaPowerManager>& GetDailyAnimaPowerManager() const { return dailyAnimaPowerManager; }
    const Owned<BlitzManager>& GetBlitzManager() const { return blitzManager; }
    const Owned<ArenaManager>& GetArenaManager() const { return arenaManager; }
    const Owned<EULAManager>& GetEULAManager() const { return eulaManager; }
    const Owned<FriendManager>& GetFriendManager() const { return friendManager; }
    const Owned<SpecialOfferPopupManager>& GetSpecialOfferPopupManager() const { return specialOfferPopupManager; }
    const Owned<TowerManager>& GetTowerManager() const { return towerManager; }
    const Owned<StateNavigationManager>& GetStateNavigationManager() const { return stateNavigationManager; }
    const Owned<SaveNavigationDataManager>& GetSaveNavigationDataManager() const { return saveNavigationDataManager; }
    const Owned<GameTestingController>& GetGameTestingController() const { return gameTestingController; }
    const Owned<GameplaySettingManager>& GetGameplaySettingManager() const { return gameplaySettingManager; }
    const Owned<LeaderboardManager>& GetLeaderboardManager() const { return leaderboardManager; }
    // The doubled Get is intended to be read as a getter for a type whose own name begins with
    // Get.
    const Owned<GetPlayerSignalRManager>& GetGetPlayerSignalRManager() const { return getPlayerSignalRManager; }
    const Owned<SpecialOfferSignalRManager>& GetSpecialOfferSignalRManager() const {
        return specialOfferSignalRManager;
    }
    const Owned<PelPushMessagingManager>& GetPushMessagingManager() const { return pushMessagingManager; }
    const Owned<GraphicSettingsManager>& GetGraphicSettingManager() const { return graphicSettingManager; }
    const Owned<OptionSettingController>& GetOptionSettingController() const { return optionSettingController; }
    const Owned<GrowthPassManager>& GetGrowthPassManager() const { return growthPassManager; }
    const Owned<AnnouncementManager>& GetAnnouncementManager() const { return announcementManager; }
    const Owned<MaintenanceManager>& GetMaintenanceManager() const { return maintenanceManager; }
    const Owned<SettingBenchmarkManager>& GetSettingBenchmarkManager() const { return settingBenchmarkManager; }

private:
    // Called once, from the constructor. Calling it again would replace managers while others
    // still hold pointers to the old ones.
    void CreateManagers();

    // Declared ahead of the managers. Members are destroyed in reverse order, so these references
    // outlast every manager that was constructed from them.
    Services services;
    // Found in the shared context rather than passed in, and possibly empty. It is told of a
    // restart after the user data has been cleared.
    Ref<PelServicesHubManager> servicesHubManager;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;
    // Starts as false, so nothing counts as downloaded until SetRemoteAssetReady is called.
    bool isRemoteAssetReady = false;

    // The managers are declared in the order in which CreateManagers fills them. Destruction runs
    // backwards, so settingBenchmarkManager goes first and this one last, and a manager is
    // destroyed before the earlier ones it refers to. Keep both lists in step when adding or
    // moving a manager.
    Owned<GameEventServiceManager> gameEventServiceManager;
    Owned<GameDataSoundManager> gameDataSoundManager;
    Owned<ErrorMessageController> errorMessageController;
    Owned<LootBoxController> recruitmentManager;
    Owned<StorytellingManager> storytellingManager;
    Owned<ConversationManager> conversationManager;
    // Refers to the two members above and to the sound manager, so it must stay below all three to
    // be destroyed before them.
    Owned<StorytellingStateController> storytellingStateController;
    Owned<TutorialManager> tutorialManager;
    Owned<TutorialStateController> tutorialStateController;
    Owned<GameplayProgressionManager> gameplayProgressionManager;
    Owned<GameStateController> stateController;
    Owned<SquadManager> squadManager;
    Owned<CharacterManager> characterManager;
    Owned<DailyResetTimeManager> dailyResetTimeManager;
    Owned<SweepManager> sweepManager;
    Owned<InventoryManager> inventoryManager;
    Owned<CraftingManager> craftingManager;
    Owned<DotNotificationManager> dotNotificationManager;
    Owned<ShopManager> shopManager;
    Owned<TasksManager> tasksManager;
    Owned<HangoutManager> hangoutManager;
    Owned<PlayerProfileManager> playerProfileManager;
    Owned<GameModeManager> gameModeManager;
    Owned<InboxManager> inboxManager;
    Owned<EventLoginManager> eventLoginManager;
    Owned<SubscriptionManager> subscriptionManager;
    Owned<SpecialEventManager> specialEventManager;
    Owned<DailyAnimaPowerManager> dailyAnimaPowerManager;
    Owned<BlitzManager> blitzManager;
    // leaderboardManager keeps its place further down because it is constructed with a pointer to
    // this one.
    Owned<ArenaManager> arenaManager;
    Owned<EULAManager> eulaManager;
    Owned<FriendManager> friendManager;
    Owned<SpecialOfferPopupManager> specialOfferPopupManager;
    Owned<TowerManager> towerManager;
    Owned<GameDataVersionValidater> gameDataVersionValidater;
    Owned<StateNavigationManager> stateNavigationManager;
    Owned<SaveNavigationDataManager> saveNavigationDataManager;
    Owned<GameTestingController> gameTestingController;
    Owned<GameplaySettingManager> gameplaySettingManager;
    Owned<LeaderboardManager> leaderboardManager;
    Owned<GetPlayerSignalRManager> getPlayerSignalRManager;
    Owned<SpecialOfferSignalRManager> specialOfferSignalRManager;
    Owned<PelPushMessagingManager> pushMessagingManager;
    // Has no getter. The controller itself reaches it, to pass on pauses and resumes.
    Owned<PelLocalNotificationManager> localNotificationManager;
    Owned<GraphicSettingsManager> graphicSettingManager;
    // Depends on pushMessagingManager and graphicSettingManager above, and is itself needed by
    // announcementManager and settingBenchmarkManager below.
    Owned<OptionSettingController> optionSettingController;
    Owned<GrowthPassManager> growthPassManager;
    Owned<AnnouncementManager> announcementManager;
    Owned<MaintenanceManager> maintenanceManager;
    Owned<SettingBenchmarkManager> settingBenchmarkManager;
};

} // namespace pellinor
