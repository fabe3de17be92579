/*
 * Joins three things: the loaded lobby panel, the player's data and the lobby character.
 * LoadUIMainMenuPanelComponents has to finish first, since it finds the lobby panel and makes the
 * splash art loader; Subscribe then passes the panel's button events on to this object's own
 * events and listens for changes in the data. A change recomputes badge statuses, which are kept
 * in cache members and handed to the panel as plain on or off flags. Showing the lobby or the side
 * menu refreshes the badges as well. The typed dialog line runs as a coroutine across frames and
 * looks the panel up anew each time.
 */
#include "game/lobby/visualizers/main_menu_visualizer.h"

#include "engine/core/text.h"
#include "game/app/game_controller.h"
#include "game/backend/models/inbox_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/widgets/ui_main_menu.h"
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/announcement_manager.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/badges/economy_dot_notification_verifiers.h"
#include "game/ui/badges/feature_dot_notification_verifiers.h"

#include <cmath>

namespace pellinor {

// Subscribe and the badge updates test the user data manager for null, so a context without one
// costs the data-driven refreshes and some badges, not the buttons.
void MainMenuVisualizer::Init() {
    LobbyMainVisualizer::Init();
    userDataManager = SharedContext::Get<UserDataManager>();
}

// The art goes first and the data subscriptions are cleared before the manager is let go, all
// ahead of the base class's own teardown. DeSpawnSplashArt copes with a loader that was never
// made, so this also works when the panel has not been loaded.
void MainMenuVisualizer::Dispose() {
    DeSpawnSplashArt();
    playerDataSubscriptions.Clear();
    userDataManager = nullptr;
    mainMenuLobbyPanel = nullptr;
    LobbyMainVisualizer::Dispose();
}

Routine MainMenuVisualizer::LoadUIMainMenuPanelComponents(Callback<> callback) {
    if (!HasUIPanel())
        co_await LoadUIPanelComponents();
    // Runs on after the load above as well as when a panel was there from the start. It has no
    // time limit: as long as HasUIPanel stays false, the routine waits here and the callback does
    // not come.
    co_await WaitUntil([this] { return HasUIPanel(); });
    const Ref<UIMainMenu> panel = MainMenuPanel();
    if (!panel) {
        LogError("LoadUIMainMenuPanelComponents: Loading process is completed but the result is null");
        co_return;
    }
    mainMenuLobbyPanel = panel->LobbyPanel();
    // SpawnSplashArt refuses to work without this loader, and DeSpawnSplashArt gives it up, so art
    // can be shown again only after this routine has made a new one.
    splashArtLoader = MakeOwned<SplashArtSimpleLoader>();
    // Without a lobby panel the loader is still made, with a null holder, and the callback still
    // comes.
    splashArtLoader->Init(mainMenuLobbyPanel ? mainMenuLobbyPanel->L2DHolder().Get() : nullptr);
    if (callback)
        callback();
}

void MainMenuVisualizer::Subscribe() {
    if (HasSubscribed())
        return;
    LobbyMainVisualizer::Subscribe();
    // The subscribed state belongs to the base class. If it is still unset after the base call,
    // nothing is connected here, which matches Unsubscribe: that would return early and leave such
    // connections in place.
    if (!HasSubscribed())
        return;
    // Inventory, wallet, character and task changes run the whole of UpdateDotNotifications, while
    // shop conditions and growth passes refresh the shop's dot alone. Nothing here listens for
    // inbox, friend or recruitment changes; those dots move only when their own update methods or
    // ForceUpdateDotNotifications are called.
    if (userDataManager) {
        UserDataModel& user = userDataManager->UserData();
        playerDataSubscriptions.Add(user.GetPlayerInventory().EventPlayerInventoryUpdated, this,
                                    &MainMenuVisualizer::OnPlayerDataUpdated);
        playerDataSubscriptions.Add(user.GetPlayerWallet().EventPlayerWalletUpdated, this,
                                    &MainMenuVisualizer::OnPlayerDataUpdated);
        playerDataSubscriptions.Add(user.GetPlayerCharacter().EventPlayerCharacterUpdated, this,
                                    &MainMenuVisualizer::OnPlayerDataUpdated);
        playerDataSubscriptions.Add(user.GetPlayerTasks().EventPlayerTasksUpdated, this,
                                    [this](const TasksEventTable&) { OnPlayerDataUpdated(); });
        playerDataSubscriptions.Add(user.GetPlayerShopConditions().EventPlayerShopConditionsUpdated, this,
                                    [this](const PlayerShopConditionTable&) { OnShopDataUpdated(); });
        playerDataSubscriptions.Add(user.GetPlayerGrowthPass().EventPlayerGrowthPassesUpdated, this,
                                    [this](const GrowthPassTable&) { OnShopDataUpdated(); });
    }
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetEventLoginManager())
        playerDataSubscriptions.Add(game->GetEventLoginManager()->EventGetEventLoginSuccess, this,
                                    [this](const EventLoginCampaignTable&) { UpdateDotNotifications(); });
    // The second link of a chain: a widget's click reaches UIMainMenu's event, and from there the
    // event of the same name here. `this` is the owner under which each link is stored, and
    // Unsubscribe removes by that owner, so a new relay in this block needs an entry in the list
    // there too.
    UIMainMenu& panel = *MainMenuPanel();
    panel.EventMainPanelEventsButtonClicked.Relay(this, EventMainPanelEventsButtonClicked);
    panel.EventMainPanelOperationButtonClicked.Relay(this, EventMainPanelOperationButtonClicked);
    panel.EventMainPanelHeadquarterButtonClicked.Relay(this, EventMainPanelHeadquarterButtonClicked);
    panel.EventMainPanelInteractButtonClicked.Relay(this, EventMainPanelInteractButtonClicked);
    panel.EventMainPanelRightSideMenuButtonClicked.Relay(this, EventMainPanelRightSideMenuButtonClicked);
    panel.EventQuickMenuRecruitmentButtonClicked.Relay(this, EventQuickMenuRecruitmentButtonClicked);
    panel.EventQuickMenuCadetsButtonClicked.Relay(this, EventQuickMenuCadetsButtonClicked);
    panel.EventQuickMenuEventsButtonClicked.Relay(this, EventQuickMenuEventsButtonClicked);
    panel.EventQuickMenuShopButtonClicked.Relay(this, EventQuickMenuShopButtonClicked);
    panel.EventQuickMenuTasksButtonClicked.Relay(this, EventQuickMenuTasksButtonClicked);
    panel.EventQuickMenuInboxButtonClicked.Relay(this, EventQuickMenuInboxButtonClicked);
    panel.EventRightPanelSquadButtonClicked.Relay(this, EventRightPanelSquadButtonClicked);
    panel.EventRightPanelInventoryButtonClicked.Relay(this, EventRightPanelInventoryButtonClicked);
    panel.EventRightPanelAlchemyButtonClicked.Relay(this, EventRightPanelAlchemyButtonClicked);
    panel.EventRightPanelTasksButtonClicked.Relay(this, EventRightPanelTasksButtonClicked);
    panel.EventRightPanelFriendButtonClicked.Relay(this, EventRightPanelFriendButtonClicked);
    panel.EventRightPanelAnnouncementButtonClicked.Relay(this, EventRightPanelAnnouncementButtonClicked);
    panel.EventRightPanelSettingsButtonClicked.Relay(this, EventRightPanelSettingsButtonClicked);
}

void MainMenuVisualizer::Unsubscribe() {
    if (!HasSubscribed())
        return;
    // The panel may be gone by now. Its events are then skipped, but the data subscriptions and
    // the base class are still released, so no data change calls back into this object afterwards.
    if (UIMainMenu* panel = MainMenuPanel()) {
        // The events are gathered as base pointers so that one loop can take this owner off all
        // eighteen of them.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &panel->EventMainPanelEventsButtonClicked, &panel->EventMainPanelOperationButtonClicked,
                 &panel->EventMainPanelHeadquarterButtonClicked, &panel->EventMainPanelInteractButtonClicked,
                 &panel->EventMainPanelRightSideMenuButtonClicked, &panel->EventQuickMenuRecruitmentButtonClicked,
                 &panel->EventQuickMenuCadetsButtonClicked, &panel->EventQuickMenuEventsButtonClicked,
                 &panel->EventQuickMenuShopButtonClicked, &panel->EventQuickMenuTasksButtonClicked,
                 &panel->EventQuickMenuInboxButtonClicked, &panel->EventRightPanelSquadButtonClicked,
                 &panel->EventRightPanelInventoryButtonClicked, &panel->EventRightPanelAlchemyButtonClicked,
                 &panel->EventRightPanelTasksButtonClicked, &panel->EventRightPanelFriendButtonClicked,
                 &panel->EventRightPanelAnnouncementButtonClicked, &panel->EventRightPanelSettingsButtonClicked})
            event->Remove(this);
    }
    playerDataSubscriptions.Clear();
    LobbyMainVisualizer::Unsubscribe();
}

// The events' badge waits for the login calendars, without which a login reward's claim cannot be known; their arrival
// refreshes the badges.
void MainMenuVisualizer::UpdateDotNotifications() {
    // With no panel or no user data nothing is computed, so the cached statuses keep their last
    // values.
    if (!MainMenuPanel() || !userDataManager)
        return;
    cacheCadetNotificationStatus = CharacterDotNotificationHelper::GetAllCharactersUpgradeStatus();
    // The tasks menu's dot is for what its tabs list; the canteen's meals have the events' dot.
    cacheTasksNotificationStatus = TasksDotNotificationHelper::GetUnclaimedMainTasksStatus(
        TasksHelper::GetTasksTabEventModel(userDataManager->UserData().GetPlayerTasks().Tasks()));
    // When the game controller, the login calendars or the announcement manager are not there, the
    // matching cache is left alone, and the panel below is given its last known value rather than
    // a cleared one.
    if (const Ref<GameController> game = SharedContext::Get<GameController>()) {
        if (game->GetEventLoginManager() && game->GetEventLoginManager()->HasEventLoginData())
            cacheSpecialEventNotificationStatus = SpecialEventDotNotificationHelper::GetUnclaimedSpecialEventStatus();
        if (game->GetAnnouncementManager())
            cacheAnnouncementDotNotificationStatus = game->GetAnnouncementManager()->GetNotificationStatus();
    }
    cacheInventoryDotNotificationStatus = InventoryDotNotificationHelper::GetAllInventoryNotificationStatus();
    UIMainMenu& panel = *MainMenuPanel();
    panel.UpdateCadetDotNotifications(cacheCadetNotificationStatus.HasNotification());
    panel.UpdateTasksDotNotifications(cacheTasksNotificationStatus.HasNotification());
    panel.UpdateSpecialEventDotNotifications(cacheSpecialEventNotificationStatus.HasNotification());
    panel.UpdateAnnouncementDotNotifications(cacheAnnouncementDotNotificationStatus.HasNotification());
    panel.UpdateInventoryDotNotifications(cacheInventoryDotNotificationStatus.HasNotification());
    // Has to come last: the side menu's dot reads the announcement and inventory caches, which
    // were refreshed only just above.
    UpdateSideMenuDotNotifications();
}

// The side menu's dot stands for what lies inside the menu, so one of the three statuses is
// enough: friends off, announcements on and inventory off gives a lit dot, and it goes out only
// when all three are off. It reads caches and computes nothing itself, so callers refresh those
// first. It does not test the panel either; both callers have done so.
void MainMenuVisualizer::UpdateSideMenuDotNotifications() {
    MainMenuPanel()->UpdateSideMenuDotNotification(cacheFriendDotNotificationStatus.HasNotification() ||
                                                   cacheAnnouncementDotNotificationStatus.HasNotification() ||
                                                   cacheInventoryDotNotificationStatus.HasNotification());
}

void MainMenuVisualizer::UpdateInboxDotNotifications() {
    if (!MainMenuPanel() || !userDataManager)
        return;
    cacheInboxDotNotificationStatus = InboxDotNotificationHelper::GetInboxStatus();
    MainMenuPanel()->UpdateInboxDotNotifications(cacheInboxDotNotificationStatus.HasNotification());
}

void MainMenuVisualizer::UpdateShopDotNotifications() {
    if (!MainMenuPanel())
        return;
    cacheShopDotNotificationStatus = ShopDotNotificationHelper::GetShopStatus();
    MainMenuPanel()->UpdateShopDotNotifications(cacheShopDotNotificationStatus.HasNotification());
}

// The friend status also counts towards the side menu's dot, so that dot is worked out again once
// the new status is in the cache.
void MainMenuVisualizer::UpdateFriendDotNotifications() {
    if (!MainMenuPanel())
        return;
    cacheFriendDotNotificationStatus = FriendDotNotificationHelper::GetAllFriendStatus();
    MainMenuPanel()->UpdateFriendDotNotifications(cacheFriendDotNotificationStatus.HasNotification());
    UpdateSideMenuDotNotifications();
}

void MainMenuVisualizer::UpdateRecruitmentNotifications() {
    if (!MainMenuPanel())
        return;
    cacheRecruitmentDotNotificationStatus = RecruitmentDotNotificationHelper::GetRecruitmentStatus();
    MainMenuPanel()->UpdateRecruitmentDotNotificatons(cacheRecruitmentDotNotificationStatus.HasNotification());
}

// The first call sets the side menu's dot from the friend status of the last refresh;
// UpdateFriendDotNotifications then sets it again from the fresh one, so the dot ends up right
// whatever the first pass showed.
void MainMenuVisualizer::ForceUpdateDotNotifications() {
    UpdateDotNotifications();
    UpdateInboxDotNotifications();
    UpdateShopDotNotifications();
    UpdateFriendDotNotifications();
    UpdateRecruitmentNotifications();
}

// Needs a loaded panel, as do the other show methods, whereas the hide methods accept that it is
// missing. The full refresh matters here because the inbox, friend and recruitment dots have no
// data subscription to keep them current while the lobby is away.
void MainMenuVisualizer::ShowLobbyPanel() {
    MainMenuPanel()->ShowLobbyPanel();
    ForceUpdateDotNotifications();
}

void MainMenuVisualizer::ShowLobbyPanelFromHeadquarter() {
    MainMenuPanel()->ShowLobbyPanelFromHeadquarter();
    ForceUpdateDotNotifications();
}

void MainMenuVisualizer::HideLobbyPanel() {
    if (MainMenuPanel())
        MainMenuPanel()->HideLobbyPanel();
}

void MainMenuVisualizer::ShowRightSideMenu() {
    MainMenuPanel()->ShowRightSideMenu();
    ForceUpdateDotNotifications();
}

void MainMenuVisualizer::HideRightSideMenu() {
    if (MainMenuPanel())
        MainMenuPanel()->HideRightSideMenu();
}

void MainMenuVisualizer::ShowRightSideMenuButton() {
    MainMenuPanel()->ShowRightSideMenuButton();
}

void MainMenuVisualizer::HideRightSideMenuButton() {
    if (MainMenuPanel())
        MainMenuPanel()->HideRightSideMenuButton();
}

// Reaches the side menu through the kept lobby panel, so it may be called only after
// LoadUIMainMenuPanelComponents has found one and before Dispose drops it.
void MainMenuVisualizer::DisableFriendButton() {
    mainMenuLobbyPanel->RightSideMenuPanel()->DisableFriendButton();
}

void MainMenuVisualizer::SetEventButtonInteractable(bool isInteractable) {
    MainMenuPanel()->SetEventButtonInteractable(isInteractable);
}

Ref<UIMainMenuSidebarPanel> MainMenuVisualizer::GetMainMenuSidebarPanel() const {
    return mainMenuLobbyPanel ? mainMenuLobbyPanel->SidebarPanel() : nullptr;
}

void MainMenuVisualizer::SpawnSplashArt(const std::string& characterId, Callback<> callback) {
    if (!MainMenuPanel() || !splashArtLoader) {
        LogError("MainMenuPanel is null");
        return;
    }
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LogError(fmt::format("SpawnSplashArt: game data doesn't contain asset data for characterId : {}", characterId));
        // A character without asset data is logged but still reported as finished, so that a
        // caller waiting on the callback can carry on without the art.
        if (callback)
            callback();
        return;
    }
    splashArtLoader->SpawnSplashArt(characterId, mainMenuLobbyPanel->CharacterArt().Get(), nullptr,
                                    Bind(this, [this, callback](Ref<SceneObject> art) {
                                        // Null art means that the load brought nothing. The
                                        // animation is then skipped and the callback still comes,
                                        // as it does for art that lacks a controller.
                                        if (art) {
                                            splashArtController = art->GetComponent<UISplashArtControllerBase>();
                                            if (splashArtController)
                                                splashArtController->PlayAnimation();
                                            else
                                                LogError("OnSplashArtSpawned: UISplashArtController is null");
                                        }
                                        if (callback)
                                            callback();
                                    }));
}

// The member is emptied before the loader is disposed, so anything that looks at it during the
// disposal finds none, and a second call does nothing to the loader.
void MainMenuVisualizer::DeSpawnSplashArt() {
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
    splashArtController = nullptr;
}

// When the asset data is missing the panel is not touched, so the background that was there stays.
void MainMenuVisualizer::PopulateLobbyBG(const std::string& characterId) {
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LogError(
            fmt::format("PopulateLobbyBG: game data doesn't contain asset data for characterId : {}", characterId));
        return;
    }
    MainMenuPanel()->PopulateLobbyBG(asset->LobbyBGAtlas, asset->LobbyBGImageName);
}

// Whole characters, so that a Thai or accented letter is never cut. The characters that one frame earns appear in the
// next, and the step that finds the line complete shows all of it.
Routine MainMenuVisualizer::ShowLobbyDialogRoutine(std::string dialogLocalizationKey) {
    // The key is taken by value, so the coroutine's frame holds its own copy and the caller's
    // string may go away while the line is being typed.
    const std::string text = LocalizationHelper::GetLocalizedString(dialogLocalizationKey);
    // Counting and cutting are done on code points, and the buffer is encoded back to UTF-8 for
    // the panel. An empty text gives a length of 0: the loop is skipped and the empty line is set
    // once at the end.
    const std::u32string units = DecodeUtf8(text);
    const int length = Count(units);
    int currentCharacterIndex = 0;
    int prevCharacterIndex = 0;
    float timer = 0;
    std::u32string buffer;
    buffer.reserve(length);
    while (currentCharacterIndex < length) {
        // With frames of 0.016 seconds and 0.01 per character, the first frame earns 1, shows
        // nothing yet and keeps 0.006. The second has 0.022, earns 2, shows 1 character and moves
        // the index to 3. The third has 0.018, earns 1 and shows 3 characters.
        timer += Clock::DeltaTime();
        const int earned = static_cast<int>(std::floor(timer / TIME_TO_TYPE_CHAR_IN_DIALOG));
        currentCharacterIndex = std::clamp(currentCharacterIndex, 0, length);
        // Adds only what is new since the last frame. The index can jump past the end, but the
        // loop does not run again then, so the range stays within the text.
        buffer.append(units, prevCharacterIndex, currentCharacterIndex - prevCharacterIndex);
        // The panel can go away between frames, so it is looked up each time; without one the
        // typing keeps its pace and simply shows nothing.
        if (const Ref<UIMainMenu> panel = MainMenuPanel())
            panel->SetLobbyDialogText(EncodeUtf8(buffer));
        prevCharacterIndex = currentCharacterIndex;
        currentCharacterIndex += earned;
        // Only the time of whole characters is taken off. The rest carries over to the next frame,
        // so the typing speed does not depend on the frame rate.
        timer -= static_cast<float>(earned) * TIME_TO_TYPE_CHAR_IN_DIALOG;
        co_await NextFrame();
    }
    // The loop can end with earned characters not yet shown: at length 5, an index going from 3 to
    // 6 leaves two of them over. Setting the full text covers those.
    if (const Ref<UIMainMenu> panel = MainMenuPanel())
        panel->SetLobbyDialogText(text);
}

void MainMenuVisualizer::ShowDialogNode(DialogSide dialogSide) {
    MainMenuPanel()->ShowDialogNode(dialogSide);
}

void MainMenuVisualizer::HideDialogNode() {
    if (MainMenuPanel())
        MainMenuPanel()->HideDialogNode();
}

void MainMenuVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("MainMenuVisualizer| {}", message), LogChannel::All);
}

} // namespace pellinor
