/*
 * Runs the lobby's main menu, from loading its panel to tearing it down. Initialize builds what
 * lasts as long as the state, while OnEnterState builds the popups and fetches the managers for
 * one visit and then starts the panel load. When the panel is in, OnMainMenuPanelLoadCompleted
 * shows it, subscribes to the managers and the view, and runs MainMenuEventProcess, which either
 * hands the player to the special events or fills the panel and queues the popups. From then on
 * the menu is driven by events: button handlers change the menu or open a popup, and manager
 * handlers rewrite the numbers and badges. OnExitState undoes the visit in an order that matters,
 * because subscriptions have to go before the objects they point to.
 */
#include "game/lobby/states/main_menu_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/tasks_models.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/dialog_data.h"
#include "game/data/records/profile_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/special_offer_seen_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/scene/application_state_handler.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/states/lobby_state.h"
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/operation/player_progression_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/settings/states/settings_state_controller.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "game/social/announcement_manager.h"
#include "game/social/friend_manager.h"
#include "game/social/inbox_manager.h"
#include "game/social/states/inbox_state.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::MainMenu;

// Maps the state names that navigation uses to the menus reachable from here. The table is built
// on the first call and not changed afterwards, so the pointer that TryGet returns stays good.
// Friend has a transition in Initialize but no entry here, so a route of that kind finds nothing
// in GetNavigationProcess.
const Map<std::string, MenuStateTypeEnum>& NavigationRoutes() {
    static const Map<std::string, MenuStateTypeEnum> ROUTES = {
        {"OperationMenuState", MenuStateTypeEnum::Operation},
        {"AlchemyMenuState", MenuStateTypeEnum::Alchemy},
        {"InventoryMenuState", MenuStateTypeEnum::Inventory},
        {"CadetMenuState", MenuStateTypeEnum::Cadet},
        {"SquadMenuState", MenuStateTypeEnum::Squad},
        {"ShopMenuState", MenuStateTypeEnum::Shop},
        {"RecruitmentMenuState", MenuStateTypeEnum::Recruit},
        {"SpecialEventMenuState", MenuStateTypeEnum::SpecialEvent},
        {"TasksMenuState", MenuStateTypeEnum::Tasks},
        {"PlayerProfileMenuState", MenuStateTypeEnum::PlayerProfile},
    };
    return ROUTES;
}

// Handed to the navigation manager and not to ChangeMenu, since it names a state that has no entry
// in the table above.
constexpr std::string_view HARD_CURRENCY_SHOP_STATE = "ShopRezozadaState";

} // namespace

MainMenuState::MainMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

MainMenuState::~MainMenuState() = default;

// Builds only what survives from visit to visit; whatever belongs to a single visit is made in
// OnEnterState. The transitions are fixed here once, so a menu that has no state at this moment
// gets none.
void MainMenuState::Initialize() {
    BaseMenuState::Initialize();
    // A menu that is not in the game yet has no state, and so no way in: its button leads nowhere.
    for (const MenuStateTypeEnum destination :
         {MenuStateTypeEnum::Cadet, MenuStateTypeEnum::Squad, MenuStateTypeEnum::Operation,
          MenuStateTypeEnum::Inventory, MenuStateTypeEnum::Recruit, MenuStateTypeEnum::Alchemy,
          MenuStateTypeEnum::Tasks, MenuStateTypeEnum::Shop, MenuStateTypeEnum::PlayerProfile,
          MenuStateTypeEnum::Friend, MenuStateTypeEnum::SpecialEvent})
        if (Controller().HasState(destination))
            AddTransitionTo(destination);
    mainMenuVisualizer = MakeOwned<MainMenuVisualizer>();
    mainMenuVisualizer->Init();
    // Without a game controller the inbox controller stays null, which is why every use of it
    // checks first.
    if (gameController)
        inboxStateController = MakeOwned<InboxStateController>(this, *gameController);
}

// Can run after OnExitState has already released the sidebar and the reward popup, so each pointer
// is tested before it is disposed and cleared afterwards. The view and the inbox controller are
// released only here, because they are kept between visits.
void MainMenuState::Dispose() {
    if (inboxStateController)
        inboxStateController->Dispose();
    inboxStateController = nullptr;
    isRightSideMenuOpen = false;
    isMainMenuPanelLoadCompleted = false;
    isLobbyCharacterComponentsLoadCompleted = false;
    if (mainMenuVisualizer)
        mainMenuVisualizer->Dispose();
    mainMenuVisualizer = nullptr;
    if (sidebarVisualizer)
        sidebarVisualizer->Dispose();
    sidebarVisualizer = nullptr;
    CleanupSpecialOfferPopup();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    BaseMenuState::Dispose();
}

// On the way to the player profile the music counts as playable even where the base class would
// refuse it; in other cases the base class decides.
bool MainMenuState::IsBGMPlayable() const {
    return IsNavigatingTo("PlayerProfileMenuState") || BaseMenuState::IsBGMPlayable();
}

// The order is the rule here: the loading screen goes up first, then the managers and popups are
// set, and the panel load starts last. Its completion calls Subscribe, which uses
// rewardPopupVisualizer without a check and attaches to whichever managers have been found by
// then.
void MainMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    ShowLoadingScreen();
    lobbyController = SharedContext::Get<LobbyController>();
    staminaManager = SharedContext::Get<StaminaManager>();
    applicationStateHandler = SharedContext::Get<ApplicationStateHandler>();
    localizationManager = SharedContext::Get<LocalizationManager>();

    mainMenuEventServiceModule = GameEvents::TryGetModule(Keys::MODULE);
    // A missing module is logged and the menu still opens, as each use of the module checks for
    // null. What runs only through the module then does nothing, the operation button among them.
    if (!mainMenuEventServiceModule)
        LogError(fmt::format("{}| {}: Event module {} doesn't exist.", ClassName(), "Initialize", Keys::MODULE));

    sidebarVisualizer = MakeOwned<MainMenuSidebarVisualizer>();
    sidebarVisualizer->Init();
    offerSinglePopupVisualizer = MakeOwned<SpecialOfferSinglePopupVisualizer>();
    offerSinglePopupVisualizer->Init();
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    announcementHandler = MakeOwned<AnnouncementHandler>();
    announcementHandler->Init();
    announcementHandler->ForceUpdateAnnouncement();
    // News read in the popup can change what the badges should show, so they are worked out again
    // when the player closes it.
    announcementHandler->EventClosedByPlayer.Add(this, &MainMenuState::UpdateAnnouncementDotNotification);
    settingsStateController = MakeOwned<SettingsStateController>(this, SharedContext::Get<GameController>());
    settingsStateController->EventCloseButtonClicked.Add(this, &MainMenuState::OnSettingsCloseButtonClicked);
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    confirmPopupVisualizer->Init();

    // Arriving by an ordinary change of menu ends any saved trail, so the stack is emptied. During
    // a navigation the main menu may be only a stop on the way, and the stack is kept.
    if (!IsNavigating())
        if (const Ref<SaveNavigationDataManager> saved = SharedContext::Get<SaveNavigationDataManager>())
            saved->ClearStack();
    loadPanelRoutine.Restart(LoadMainMenuPanelRoutine());
    if (const Ref<LobbyState> lobby = ParentState())
        lobby->UnloadOperationPageBGM();
}

// Only a view that has its UI panel but lacks the main panel inside it counts as failed. No view,
// or a view without a UI panel, gives false, so LoadMainMenuPanelRoutine does not send the game to
// the error screen in those cases.
bool MainMenuState::HasMainMenuUILoadFailed() const {
    return mainMenuVisualizer && mainMenuVisualizer->HasUIPanel() && !mainMenuVisualizer->MainMenuPanel();
}

// A panel that fails to come must not leave the screen covered, nor leave a lobby with nothing on it: the routine
// takes the loading screen down and, as for a lobby scene that fails to load, the game goes to its error screen.
Routine MainMenuState::LoadMainMenuPanelRoutine() {
    // Success is handled in the callback; the code after the wait deals with failure alone.
    co_await mainMenuVisualizer->LoadUIMainMenuPanelComponents(
        Bind(this, &MainMenuState::OnMainMenuPanelLoadCompleted));
    if (!HasMainMenuUILoadFailed())
        co_return;
    HideLoadingScreen();
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        game->GoToErrorState();
}

// Raises the loading screen only when nothing else covers the change: a loading lobby has its own
// screen, and a navigation is left alone as well. isShowLoadingScreen records that this menu
// raised it.
void MainMenuState::ShowLoadingScreen() {
    const Ref<LobbyState> lobby = ParentState();
    if ((lobby && lobby->IsLoading()) || IsNavigating())
        return;
    loadingVisualizer->EnableLoadingTransitionScreen();
    isShowLoadingScreen = true;
}

// Takes down only a screen that this menu put up, so one raised by the lobby or by a navigation is
// left standing. A second call does nothing, which lets both the failure path and OnExitState call
// it.
void MainMenuState::HideLoadingScreen() {
    if (!isShowLoadingScreen)
        return;
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    isShowLoadingScreen = false;
}

// Setting the flag first releases a navigation that waits in GetNavigationProcess. Subscribe has
// to come before MainMenuEventProcess, because that step sends the requests for the friend record
// and the login calendars, and their answers are handled by the subscriptions made here. The
// badges come last, once the panel has been filled.
void MainMenuState::OnMainMenuPanelLoadCompleted() {
    isMainMenuPanelLoadCompleted = true;
    const Ref<LobbyState> lobby = ParentState();
    if (lobby && lobby->IsFromExplorationState())
        mainMenuVisualizer->ShowLobbyPanelFromHeadquarter();
    else
        mainMenuVisualizer->ShowLobbyPanel();
    mainMenuVisualizer->ShowRightSideMenuButton();
    if (gameDataManager->GetGameConfig()->IsShowEventDecorations)
        mainMenuVisualizer->ShowEventDecorations();
    else
        mainMenuVisualizer->HideEventDecorations();
    // Listeners get the result of IsAvailable with the event, so they can tell whether the menu is
    // available at the moment it is shown.
    if (mainMenuEventServiceModule)
        mainMenuEventServiceModule->RaiseEvent(Keys::SHOWED, IsAvailable());
    SetUpLobbyCharacterComponents();
    if (const Shared<ForceDisableConfigs>& disabled = gameDataManager->TryGetForceDisableConfig();
        disabled && disabled->DisableFriendButton)
        mainMenuVisualizer->DisableFriendButton();
    Subscribe();
    MainMenuEventProcess();
    mainMenuVisualizer->ForceUpdateDotNotifications();
}

// The entry step, run when the panel has loaded and again on a change of language. It therefore
// has to bear repetition: the calendars are requested only while they are missing, and the popup
// routine is restarted, not started a second time.
void MainMenuState::MainMenuEventProcess() {
    const Ref<GameController> controller = SharedContext::Get<GameController>();
    const TutorialStateController* tutorial = controller ? controller->GetTutorialStateController().Get() : nullptr;
    // VerifyAutoClaimSpecialEvent changes the menu as a side effect, so it must stay last in this
    // condition: a navigation under way, or a tutorial that cannot start yet, has to stop it from
    // being called at all. When it returns true the player is on the way to the special events,
    // and the rest of this step would work on a menu that is being left.
    if (!IsNavigating() && (!tutorial || tutorial->CanStartTutorialSequence()) && VerifyAutoClaimSpecialEvent())
        return;
    if (const Ref<GameController>& game = controller) {
        // Its answer refreshes the friend badge.
        if (game->GetFriendManager())
            game->GetFriendManager()->GetPactMemberRecord();
        // The events' badge waits for the login calendars, and so do the popups.
        if (game->GetEventLoginManager() && !game->GetEventLoginManager()->HasEventLoginData())
            game->GetEventLoginManager()->GetEventLoginData();
    }
    // These three redraw the side menu, the sidebar and the panel's figures from current data
    // without waiting for the requests above; the answers update their own parts later.
    UpdateMenuPanelActiveStatus();
    UpdateSidebarPanel();
    UpdateUIMainMenuComponents();
    popupProcessRoutine.Restart(ShowOrderPopupProcess());
}

// A login reward that the calendars bring takes the player to the special events before anything else: a popup
// opened before they are in would be taken away unseen and counted as seen. The popups come on the way back.
bool MainMenuState::IsAwaitingEventLoginData() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const EventLoginManager* logins = game ? game->GetEventLoginManager().Get() : nullptr;
    // Missing calendars count as awaited only while a request for them is running. A request that
    // has failed therefore ends the wait, and the popups still get their turn.
    return logins && !logins->HasEventLoginData() && logins->IsRequestingEventLoginData();
}

// A login or membership reward that can be claimed takes the player to the special events, which claim it.
bool MainMenuState::VerifyAutoClaimSpecialEvent() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const SpecialEventManager* events = game ? game->GetSpecialEventManager().Get() : nullptr;
    if (!events || !mainMenuVisualizer || !mainMenuVisualizer->MainMenuPanel())
        return false;
    const bool isLocked = events->IsSpecialEventLocked();
    // The button is brought up to date on every check, also when the answer turns out to be false,
    // so callers get this refresh even when no reward waits.
    mainMenuVisualizer->SetEventButtonInteractable(!isLocked);
    // Whether a login reward waits is known only once the login calendars are in.
    const bool hasCalendars = game->GetEventLoginManager() && game->GetEventLoginManager()->HasEventLoginData();
    if (isLocked || !hasCalendars || events->IsSpecialEventConditionLocked() ||
        !events->HaveAutoClaimableSpecialEvent())
        return false;
    // A game without the special event menu gives false here, and callers then go on as if no
    // reward were waiting.
    if (!menuStateController || !menuStateController->HasState(MenuStateTypeEnum::SpecialEvent->TypeIndex))
        return false;
    // True only if the machine accepted the change, since callers take true to mean that this menu
    // is being left.
    return menuStateController->ChangeState(MenuStateTypeEnum::SpecialEvent->TypeIndex);
}

// Sets up two groups with different lifetimes. Those in managerSubscriptions last for the whole
// visit, while the input group can be dropped and restored during it. The listeners for enabling
// and disabling interaction belong to the first group: if they went with the input, nothing could
// hear the event that brings the buttons back. Module listeners are in neither collection, so a
// key added here must also be added to the list in Unsubscribe.
void MainMenuState::Subscribe() {
    if (mainMenuEventServiceModule) {
        mainMenuEventServiceModule->AddListener(Keys::MAIN_PANEL_SHOWED, this, &MainMenuState::OnMainPanelShowed);
        mainMenuEventServiceModule->AddListener(Keys::MAIN_PANEL_HIDDEN, this, &MainMenuState::OnMainPanelHidden);
        mainMenuEventServiceModule->AddListener(Keys::MAIN_MENU_ENABLE_INTERACTION, this,
                                                &MainMenuState::OnEnableInteraction);
        mainMenuEventServiceModule->AddListener(Keys::MAIN_MENU_DISABLE_INTERACTION, this,
                                                &MainMenuState::OnDisableInteraction);
    }
    SubscribeToInputEvents();
    SubscribeToSpecialOfferEvents();
    SubscribeToSpecialOfferPopup();
    mainMenuVisualizer->Subscribe();
    if (staminaManager) {
        managerSubscriptions.Add(staminaManager->EventStaminaRefillRespond, this,
                                 &MainMenuState::OnStaminaRefillRespond);
        managerSubscriptions.Add(staminaManager->EventStaminaUpdated, this, &MainMenuState::OnStaminaUpdated);
        // The ticks come only at a point's boundary and not at all at the cap: stamina granted by the mail, a
        // sweep or any other reply shows when it arrives.
        managerSubscriptions.Add(staminaManager->EventStaminaDataUpdated, this, &MainMenuState::OnStaminaDataUpdated);
    }
    // The wallet has one event for all its currencies, so its handler rewrites both amounts
    // without asking which one changed.
    managerSubscriptions.Add(userDataManager->UserData().GetPlayerWallet().EventPlayerWalletUpdated, this,
                             &MainMenuState::OnPlayerWalletUpdated);
    managerSubscriptions.Add(userDataManager->UserData().GetPlayerTasks().EventPlayerTasksUpdated, this,
                             [this](const TasksEventTable&) { OnPlayerTasksUpdated(); });
    // The stamina purchase's reward popup covers the lobby while it stands.
    if (const Ref<StaminaCurrencyPurchaseHandler> stamina = GetStaminaCurrencyPurchaseHandler()) {
        managerSubscriptions.Add(stamina->EventRewardPopupOpened, this, [this] {
            if (lobbyController)
                lobbyController->OnMenuOpened();
        });
        managerSubscriptions.Add(stamina->EventRewardPopupClosed, this, [this] {
            if (lobbyController)
                lobbyController->OnMenuClosed();
        });
    }
    if (applicationStateHandler)
        managerSubscriptions.Add(applicationStateHandler->EventApplicationFocus, this,
                                 &MainMenuState::OnApplicationFocus);
    // A change of language runs the whole entry step again, so that every text is written anew.
    if (localizationManager)
        managerSubscriptions.Add(localizationManager->DataUpdated, this, &MainMenuState::MainMenuEventProcess);
    managerSubscriptions.Add(rewardPopupVisualizer->EventRewardPopupClosed, this, &MainMenuState::OnRewardPopupClosed);
    if (confirmPopupVisualizer) {
        // Close and cancel share one handler, so only the confirm button can lead on to a
        // navigation.
        managerSubscriptions.Add(confirmPopupVisualizer->EventConfirmButtonClicked, this,
                                 &MainMenuState::OnConfirmPopupConfirmed);
        managerSubscriptions.Add(confirmPopupVisualizer->EventCloseButtonClicked, this,
                                 &MainMenuState::OnConfirmPopupDismissed);
        managerSubscriptions.Add(confirmPopupVisualizer->EventCancelButtonClicked, this,
                                 &MainMenuState::OnConfirmPopupDismissed);
    }
    // Reading, deleting and a new list all end in the same badge update, while a received mail and
    // a claim have handlers of their own.
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetInboxManager()) {
        InboxManager& inbox = *game->GetInboxManager();
        managerSubscriptions.Add(inbox.EventInboxNotificationReceived, this, &MainMenuState::OnInboxReceived);
        managerSubscriptions.Add(inbox.EventInboxRead, this, &MainMenuState::OnInboxAnswered);
        managerSubscriptions.Add(inbox.EventInboxDeleted, this, &MainMenuState::OnInboxAnswered);
        managerSubscriptions.Add(inbox.EventInboxClaimed, this, &MainMenuState::OnInboxClaimed);
        // A list asked for while the lobby stands (after the redeem-code page, say) may bring new mail.
        managerSubscriptions.Add(inbox.EventListInboxRespond, this, &MainMenuState::OnInboxAnswered);
    }
    if (lobbyController)
        managerSubscriptions.Add(lobbyController->EventExplorationCharacterUpdated, this,
                                 &MainMenuState::OnExplorationCharacterUpdated);
    // A reading of the player fills the calendars and the special events after the parts whose changes light the
    // dots, so its end lights them again, as the whole record now stands.
    if (const Ref<LobbyState> lobby = ParentState())
        managerSubscriptions.Add(lobby->EventGetPlayerProcessCompleted, this, [this] {
            // The result of the reward check is dropped because nothing here depends on it; the
            // call is made for the change of menu it may cause.
            if (mainMenuVisualizer)
                mainMenuVisualizer->ForceUpdateDotNotifications();
            (void)VerifyAutoClaimSpecialEvent();
        });
    // The calendars arrive after the lobby has looked once; a login reward that waits then opens the special events.
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetEventLoginManager())
        managerSubscriptions.Add(game->GetEventLoginManager()->EventGetEventLoginSuccess, this,
                                 [this](const EventLoginCampaignTable&) {
                                     // Three outcomes: during a navigation nothing happens; if a
                                     // reward waits, the change of menu is made and no offer is
                                     // shown over it; otherwise the offer popup gets its update.
                                     // The navigation test stands first so that the reward check
                                     // cannot pull the player off the route.
                                     if (!IsNavigating() && !VerifyAutoClaimSpecialEvent())
                                         UpdateSpecialOfferSinglePopup();
                                 });
    // A failed request also settles the question of the calendars, so the offer popup is updated
    // then too. No reward check is made, as it would give false without calendars.
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetEventLoginManager())
        managerSubscriptions.Add(game->GetEventLoginManager()->EventGetEventLoginFailed, this,
                                 &MainMenuState::UpdateSpecialOfferSinglePopup);
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetFriendManager())
        managerSubscriptions.Add(game->GetFriendManager()->EventGetPactMemberRecordCompleted, this,
                                 [this](bool isSuccess, const Shared<RentalCharacterRecordModel>&) {
                                     // After a failed answer the badge keeps its last state.
                                     if (isSuccess && mainMenuVisualizer)
                                         mainMenuVisualizer->UpdateFriendDotNotifications();
                                 });
}

// Takes back what Subscribe set up. The module's listeners are removed by key, so this must run
// while mainMenuEventServiceModule is still set; OnExitState clears that pointer only afterwards.
void MainMenuState::Unsubscribe() {
    if (mainMenuEventServiceModule)
        for (const std::string_view key : {Keys::MAIN_PANEL_SHOWED, Keys::MAIN_PANEL_HIDDEN,
                                           Keys::MAIN_MENU_ENABLE_INTERACTION, Keys::MAIN_MENU_DISABLE_INTERACTION})
            mainMenuEventServiceModule->RemoveListener(key, this);
    managerSubscriptions.Clear();
    UnsubscribeToInputEvents();
    UnsubscribeToSpecialOfferEvents();
    if (mainMenuVisualizer)
        mainMenuVisualizer->Unsubscribe();
}

// Called both by Subscribe and by OnEnableInteraction, so the flag guards against registering
// twice. With two registrations one tap on the side menu button would run its handler twice,
// taking isRightSideMenuOpen from false to true and back to false, and the menu would not open.
void MainMenuState::SubscribeToInputEvents() {
    if (isSubscribedToInputEvents)
        return;
    isSubscribedToInputEvents = true;
    if (mainMenuEventServiceModule) {
        // The panel's own operation button raises this same key in OnOperationButtonClicked, so a
        // press on the button and an event raised elsewhere end in one handler.
        mainMenuEventServiceModule->AddListener(Keys::OPERATION_BUTTON_CLICKED, this,
                                                &MainMenuState::OnOperationModuleEvent);
        mainMenuEventServiceModule->AddListener(Keys::TUTORIAL_RECRUITMENT_BUTTON_CLICKED, this,
                                                &MainMenuState::OnTutorialRecruitmentButtonClicked);
        mainMenuEventServiceModule->AddListener(Keys::TUTORIAL_EVENT_BUTTON_CLICKED, this, [this](const std::any&) {
            ChangeMenu(MenuStateTypeEnum::SpecialEvent);
        });
        mainMenuEventServiceModule->AddListener(Keys::TUTORIAL_HAMBURGER_BUTTON_CLICKED, this,
                                                [this](const std::any&) { OnRightSideMenuButtonClicked(); });
        mainMenuEventServiceModule->AddListener(Keys::TUTORIAL_TASK_BUTTON_CLICKED, this,
                                                [this](const std::any&) { ChangeMenu(MenuStateTypeEnum::Tasks); });
        mainMenuEventServiceModule->AddListener(Keys::TUTORIAL_CADET_BUTTON_CLICKED, this,
                                                [this](const std::any&) { ChangeMenu(MenuStateTypeEnum::Cadet); });
    }
    // The view is used without a check: it is made in Initialize, and both callers run only after
    // the panel has been loaded.
    MainMenuVisualizer& view = *mainMenuVisualizer;
    inputSubscriptions.Add(view.EventMainPanelOperationButtonClicked, this, &MainMenuState::OnOperationButtonClicked);
    inputSubscriptions.Add(view.EventMainPanelHeadquarterButtonClicked, this,
                           &MainMenuState::OnHeadquarterButtonClicked);
    inputSubscriptions.Add(view.EventMainPanelInteractButtonClicked, this, &MainMenuState::OnInteractionButtonClicked);
    inputSubscriptions.Add(view.EventMainPanelRightSideMenuButtonClicked, this,
                           &MainMenuState::OnRightSideMenuButtonClicked);
    inputSubscriptions.Add(view.EventQuickMenuRecruitmentButtonClicked, this, &MainMenuState::OnRecruitButtonClicked);
    inputSubscriptions.Add(view.EventQuickMenuCadetsButtonClicked, this, &MainMenuState::OnCadetsButtonPressed);
    inputSubscriptions.Add(view.EventQuickMenuEventsButtonClicked, this, &MainMenuState::OnEventButtonClicked);
    inputSubscriptions.Add(view.EventQuickMenuShopButtonClicked, this, &MainMenuState::OnShopButtonClicked);
    inputSubscriptions.Add(view.EventQuickMenuTasksButtonClicked, this, &MainMenuState::OnTasksButtonClicked);
    inputSubscriptions.Add(view.EventQuickMenuInboxButtonClicked, this, &MainMenuState::OnInboxButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelSquadButtonClicked, this, &MainMenuState::OnSquadButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelInventoryButtonClicked, this, &MainMenuState::OnInventoryButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelAlchemyButtonClicked, this, &MainMenuState::OnAlchemyButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelFriendButtonClicked, this, &MainMenuState::OnFriendButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelAnnouncementButtonClicked, this,
                           &MainMenuState::OnAnnouncementButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelTasksButtonClicked, this, &MainMenuState::OnTasksButtonClicked);
    inputSubscriptions.Add(view.EventRightPanelSettingsButtonClicked, this, &MainMenuState::OnSettingsButtonClicked);
    inputSubscriptions.Add(view.EventProfileButtonClicked, this, &MainMenuState::OnEditPlayerProfileButtonClicked);
    inputSubscriptions.Add(view.EventCurrencyPlusButtonClicked, this, &MainMenuState::OnCurrencyPlusButtonClicked);
    // The purchase popup belongs to the lobby's header bar and not to this menu, so there may be
    // none; its two buttons are then not listened to.
    if (const Ref<StaminaCurrencyPurchaseHandler> stamina = GetStaminaCurrencyPurchaseHandler()) {
        inputSubscriptions.Add(stamina->EventCloseButtonClicked, this, &MainMenuState::OnStaminaPurchasePopupAnswered);
        inputSubscriptions.Add(stamina->EventConfirmButtonClicked, this,
                               &MainMenuState::OnStaminaPurchasePopupAnswered);
    }
    inputSubscriptions.Add(view.EventRecurringTaskNodeClicked, this, &MainMenuState::OnRecurringTaskNodeClicked);
    inputSubscriptions.Add(view.EventSpecialEventTaskNodeClicked, this, &MainMenuState::OnSpecialEventTaskNodeClicked);
    inputSubscriptions.Add(view.EventChangeExplorationCharacterButtonClicked, this,
                           &MainMenuState::OnChangeCharacterButtonClicked);
    inputSubscriptions.Add(view.EventChangeExplorationCharacterNodeClicked, this,
                           &MainMenuState::OnChangeCharacterNodeClicked);
    inputSubscriptions.Add(view.EventChangeExplorationCharacterConfirmButtonClicked, this,
                           &MainMenuState::OnChangeCharacterConfirmButtonClicked);
    // The close button, the cancel button and the background are three events of one type,
    // gathered by address so that they share a single handler.
    for (Event<>* closing : {&view.EventChangeExplorationCharacterCloseButtonClicked,
                             &view.EventChangeExplorationCharacterCancelButtonClicked,
                             &view.EventChangeExplorationCharacterBackgroundButtonClicked})
        inputSubscriptions.Add(*closing, this, &MainMenuState::OnChangeCharacterCloseButtonClicked);
}

// The keys must match those added in SubscribeToInputEvents, because module listeners are not
// covered by inputSubscriptions.Clear(). Resetting the flag is what allows the next call there to
// register again.
void MainMenuState::UnsubscribeToInputEvents() {
    if (mainMenuEventServiceModule)
        for (const std::string_view key : {Keys::OPERATION_BUTTON_CLICKED, Keys::TUTORIAL_RECRUITMENT_BUTTON_CLICKED,
                                           Keys::TUTORIAL_EVENT_BUTTON_CLICKED, Keys::TUTORIAL_HAMBURGER_BUTTON_CLICKED,
                                           Keys::TUTORIAL_TASK_BUTTON_CLICKED, Keys::TUTORIAL_CADET_BUTTON_CLICKED})
            mainMenuEventServiceModule->RemoveListener(key, this);
    inputSubscriptions.Clear();
    isSubscribedToInputEvents = false;
}

void MainMenuState::ChangeMenu(MenuStateTypeEnum type) {
    SetState(type);
}

// Each of these leads nowhere while its menu is not in the game: the machine refuses a change to a type without a
// state.
void MainMenuState::OnRecruitButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Recruit);
}

// A tutorial that names a campaign opens the recruitment menu on it; without one the menu opens as from its shortcut.
void MainMenuState::OnTutorialRecruitmentButtonClicked(const std::any& campaignId) {
    // The pointer form of any_cast gives null, and does not throw, when the event carries nothing
    // or another type. The type has to match exactly: a campaign id sent as a const char* is not
    // recognised, and the menu then opens without a campaign.
    const std::string* id = std::any_cast<std::string>(&campaignId);
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!id || id->empty() || !game || !game->GetStateNavigationManager())
        return ChangeMenu(MenuStateTypeEnum::Recruit);
    // The campaign can travel only as navigation data, since ChangeMenu takes nothing but the type
    // of the menu.
    game->GetStateNavigationManager()->Navigate(
        "RecruitmentMainState",
        MakeNavigationData({{std::string(StateNavigationAdditionalDataKeys::CAMPAIGN_ID), *id}}));
}

void MainMenuState::OnCadetsButtonPressed() {
    ChangeMenu(MenuStateTypeEnum::Cadet);
}

void MainMenuState::OnEventButtonClicked() {
    // This check covers the panel's button alone; the tutorial's event key goes straight to
    // ChangeMenu.
    if (IsSpecialEventConditionLocked()) {
        LogError(
            "OnEventButtonClicked : Unable to use special event feature since player still not completed tutorial");
        return;
    }
    ChangeMenu(MenuStateTypeEnum::SpecialEvent);
}

void MainMenuState::OnShopButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Shop);
}

void MainMenuState::OnTasksButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Tasks);
}

void MainMenuState::OnInboxButtonClicked() {
    // The inbox runs as a small state machine of its own on top of this menu, so opening it does
    // not leave the main menu and its subscriptions stay in place.
    if (inboxStateController)
        inboxStateController->InitStateMachine();
}

// Leaves the inbox's current state but keeps the controller, which is made once in Initialize and
// is used again at the next opening.
void MainMenuState::CloseInboxPopup() {
    if (!inboxStateController)
        return LogError("Cannot exit inbox state because the controller is null.");
    inboxStateController->ExitCurrentState();
}

void MainMenuState::OnSquadButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Squad);
}

void MainMenuState::OnInventoryButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Inventory);
}

void MainMenuState::OnAlchemyButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Alchemy);
}

void MainMenuState::OnFriendButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::Friend);
}

void MainMenuState::OnAnnouncementButtonClicked() {
    if (announcementHandler)
        announcementHandler->Open();
}

void MainMenuState::OnSettingsButtonClicked() {
    if (settingsStateController)
        settingsStateController->Initialize(nullptr);
}

// The popup is opened from the side menu, which it leaves behind closed: otherwise the lobby would come back with the
// menu still out, and the next tap on its button would shut it instead of opening it.
void MainMenuState::OnSettingsCloseButtonClicked() {
    if (!settingsStateController)
        return LogError("Cannot exit settings state because the controller is null.");
    // The settings are closed before the side menu is redrawn. With the flag now false,
    // UpdateMenuPanelActiveStatus takes its hiding path and tells the lobby that the menu is
    // closed.
    settingsStateController->CloseAndExitCurrentState();
    if (isRightSideMenuOpen) {
        isRightSideMenuOpen = false;
        UpdateMenuPanelActiveStatus();
    }
}

// Returns true only if the popup was opened, because ShowOrderPopupProcess then waits for it to
// close. Each refusal comes before the day is marked, so a later entry on the same day can still
// show the news.
bool MainMenuState::TryShowAnnouncementOnceADay() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!announcementHandler || !game || !game->GetAnnouncementManager())
        return false;
    AnnouncementManager& announcements = *game->GetAnnouncementManager();
    const Owned<TutorialStateController>& tutorial = game->GetTutorialStateController();
    // A main menu passed through on the way elsewhere, as on the way back from a battle to its act, is left before
    // the news could be read, so the day is not spent there.
    const bool isPassingThrough = IsNavigating() && !IsNavigatingTo(Name());
    // A navigation whose target is this very menu is not passing through, so the news may open at
    // the end of it. A missing tutorial controller counts as no tutorial running.
    if (isPassingThrough || !GameConditionHelper::IsPassGameCondition(CONDITION_READY_TO_SHOW_ANNOUNCEMENT_ID) ||
        announcements.HasDisplayedToday() || (tutorial && tutorial->HasActiveTutorialSequence()))
        return false;
    // The day counts as used once the popup opens, whatever the player then does in it.
    announcements.MarkDisplayedToday();
    announcementHandler->Open();
    return true;
}

// Offers the way into the arena to a player who has unlocked it but has no channel yet, which is
// read from an empty channel id. A running tutorial holds it back, as it does the announcement.
bool MainMenuState::TryShowUnlockArenaPopup() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const TutorialStateController* tutorial = game ? game->GetTutorialStateController().Get() : nullptr;
    if (!PlayerProgressionHelper::IsGameModeUnlocked(GameModeEnum::Arena) ||
        (tutorial && tutorial->HasActiveTutorialSequence()) || !userDataManager->GetArenaChannelId().empty())
        return false;
    // No once-only rule: the popup returns on every entry until the player has a channel.
    currentConfirmPopupType = PopupTypeEnum::Unlock;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->ShowConfirmPopup(
            PopupTypeEnum::Unlock,
            ConfirmPopupKeys{
                .descriptionKey = LocalizationKeys::MainMenu::Operation::Arena::Popup::UNLOCK_MESSAGE,
                .titleKey = LocalizationKeys::MainMenu::Operation::Arena::Popup::UNLOCK_HEADER,
                .confirmButtonKey = LocalizationKeys::MainMenu::Operation::Arena::Popup::UNLOCK_CONFIRM_BUTTON,
                .isHideCancelButton = true,
            });
    return true;
}

// Shows the popups one after another so that they do not cover each other: first the calendars
// must be settled, then the announcement closed, and only then comes the arena popup. If there is
// no announcement to show, the arena popup follows at once.
Routine MainMenuState::ShowOrderPopupProcess() {
    co_await WaitWhile([] { return IsAwaitingEventLoginData(); });
    // A handler that has been released counts as closed, so the wait does not read through a null
    // pointer.
    if (TryShowAnnouncementOnceADay())
        co_await WaitUntil([this] { return !announcementHandler || !announcementHandler->IsActive(); });
    TryShowUnlockArenaPopup();
}

// One popup serves several purposes, so the type stored when it was shown decides what confirming
// means. It is copied and cleared before the navigation starts, so a second confirm finds None and
// does nothing.
void MainMenuState::OnConfirmPopupConfirmed() {
    const PopupTypeEnum confirmed = currentConfirmPopupType;
    currentConfirmPopupType = PopupTypeEnum::None;
    if (confirmed == PopupTypeEnum::Unlock)
        StateNavigationHelper::Navigate("ArenaMenuAttackState");
}

// A refused or failed request has changed no mail, so the badge is left as it is.
void MainMenuState::OnInboxAnswered(bool isSuccess) {
    if (isSuccess && mainMenuVisualizer)
        mainMenuVisualizer->UpdateInboxDotNotifications();
}

void MainMenuState::UpdateAnnouncementDotNotification() {
    // The announcement handler is created before the panel is loaded, so the panel may not be
    // there yet when this runs.
    if (mainMenuVisualizer && mainMenuVisualizer->MainMenuPanel())
        mainMenuVisualizer->ForceUpdateDotNotifications();
}

void MainMenuState::OnEditPlayerProfileButtonClicked() {
    ChangeMenu(MenuStateTypeEnum::PlayerProfile);
}

// Without a game controller or a special event manager the answer is false, so the button is not
// blocked by a missing manager.
bool MainMenuState::IsSpecialEventConditionLocked() const {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    return game && game->GetSpecialEventManager() && game->GetSpecialEventManager()->IsSpecialEventConditionLocked();
}

// Raises the event and does not change the menu itself; the listener added in
// SubscribeToInputEvents does the work. Other listeners to the key learn of the press in this way
// too.
void MainMenuState::OnOperationButtonClicked() {
    if (mainMenuEventServiceModule)
        mainMenuEventServiceModule->RaiseEvent(Keys::OPERATION_BUTTON_CLICKED);
}

void MainMenuState::OnHeadquarterButtonClicked() {
    if (const Ref<LobbyState> lobby = ParentState())
        lobby->GoToExplorationState();
}

// Only flips the flag; showing, hiding and telling the lobby are left to
// UpdateMenuPanelActiveStatus, so the flag and the panel do not drift apart.
void MainMenuState::OnRightSideMenuButtonClicked() {
    isRightSideMenuOpen = !isRightSideMenuOpen;
    UpdateMenuPanelActiveStatus();
}

// Brings the side menu in line with isRightSideMenuOpen, unless the menu machine has asked for it
// to be closed. That request works once: with the flag true and a request pending, the request is
// cleared, the flag becomes false and the menu is hidden. The next tap then turns the flag to true
// and opens the menu as usual.
void MainMenuState::UpdateMenuPanelActiveStatus() {
    if (menuStateController->IsForceCloseMainmenuRightPanel()) {
        menuStateController->SetForceCloseRightSidePanelStatus(false);
        isRightSideMenuOpen = false;
    } else if (isRightSideMenuOpen) {
        mainMenuVisualizer->ShowRightSideMenu();
        if (lobbyController)
            lobbyController->OnMenuOpened();
        // Returns before the offer popup is updated, so that step is left for when the side menu
        // is closed.
        return;
    }
    UpdateSpecialOfferSinglePopup();
    mainMenuVisualizer->HideRightSideMenu();
    if (lobbyController)
        lobbyController->OnMenuClosed();
}

// Makes the same choice as the first showing after the load, so the panel returns in the manner
// that fits where the player came from.
void MainMenuState::OnMainPanelShowed(const std::any&) {
    const Ref<LobbyState> lobby = ParentState();
    if (lobby && lobby->IsFromExplorationState())
        mainMenuVisualizer->ShowLobbyPanelFromHeadquarter();
    else
        mainMenuVisualizer->ShowLobbyPanel();
    mainMenuVisualizer->ShowRightSideMenuButton();
}

void MainMenuState::OnMainPanelHidden(const std::any&) {
    mainMenuVisualizer->HideLobbyPanel();
    mainMenuVisualizer->HideRightSideMenuButton();
}

// Disabling also stops the visualizer's relays, so enabling must bring them back with the state's own handlers, or
// every button would stay dead until the next visit.
void MainMenuState::OnEnableInteraction(const std::any&) {
    SubscribeToInputEvents();
    SubscribeToSpecialOfferEvents();
    mainMenuVisualizer->Subscribe();
}

// Only input stops. The manager subscriptions stay, so stamina, currencies and badges keep
// changing while the buttons are off.
void MainMenuState::OnDisableInteraction(const std::any&) {
    UnsubscribeToInputEvents();
    mainMenuVisualizer->Unsubscribe();
}

// The order settles what the lobby hears last. If the side menu is still open behind the popup,
// UpdateMenuPanelActiveStatus reports a menu opened after this report of one closed, and the lobby
// stays covered.
void MainMenuState::OnRewardPopupClosed() {
    if (lobbyController)
        lobbyController->OnMenuClosed();
    UpdateMenuPanelActiveStatus();
    UpdateUIMainMenuComponents();
}

// Losing the focus needs nothing. On the return all figures are read again at once, without
// waiting for the next event from a manager.
void MainMenuState::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        UpdateUIMainMenuComponents();
}

// The full redraw, used on entry, on return to the game and after a reward popup. The event
// handlers below rewrite only their own figures, so a figure added to the panel needs a place here
// as well as in its handler.
void MainMenuState::UpdateUIMainMenuComponents() {
    PlayerWallet& wallet = userDataManager->UserData().GetPlayerWallet();
    mainMenuVisualizer->UpdateCurrenciesData();
    // Without a stamina manager the panel shows 0.
    mainMenuVisualizer->SetStaminaText(staminaManager ? staminaManager->CalculateCurrentStamina().CurrentStamina : 0);
    mainMenuVisualizer->SetSoftCurrencyText(wallet.GetPlayerCurrency(CurrencyId::SoftCurrency));
    mainMenuVisualizer->SetHardCurrencyText(wallet.GetPlayerCurrency(CurrencyId::HardCurrency));
    UpdateUIMainMenuPlayerProfilePanelComponents();
    UpdateUIMainMenuRecurringTaskComponent();
    UpdateUIMainMenuSpecialEventTaskComponent();
}

// Fills in name, level, code, experience and avatar. The level is worked out from the player's
// experience on each call, so it needs no update of its own when experience is gained.
void MainMenuState::UpdateUIMainMenuPlayerProfilePanelComponents() {
    PlayerData& player = userDataManager->UserData().GetPlayerData();
    const GameDataManager::PlayerLevelProgress level = gameDataManager->GetPlayerLevel(userDataManager->GetUserXP());
    mainMenuVisualizer->SetNameText(player.Name());
    mainMenuVisualizer->SetMasterLevelText(std::to_string(level.Level));
    mainMenuVisualizer->SetPlayerCodeText(player.Code());
    // At the top level there is no next requirement to measure against, so the bar is simply full
    // and the experience text is not written.
    if (level.IsReachMaxLevel) {
        mainMenuVisualizer->SetSliderValue(1);
    } else if (const Shared<PlayerXPData>* levelData = gameDataManager->GetPlayerXPData().TryGet(level.Level)) {
        // Experience is stored as a running total, so the start of the level is taken off both
        // figures. For a level that starts at 1000 with the next at 1500, a player with 1200 has
        // 200 of 500 and the bar stands at 0.4.
        const float current = static_cast<float>(player.XP() - (*levelData)->CumulativeXPRequired);
        const float needed = static_cast<float>(level.NextLevelXPRequired - (*levelData)->CumulativeXPRequired);
        mainMenuVisualizer->SetXPDetailText(current, needed);
        // Two levels with the same requirement would make the divisor 0; the bar is then shown
        // full instead of dividing by it.
        mainMenuVisualizer->SetSliderValue(needed > 0 ? current / needed : 1);
    } else {
        LogError(fmt::format("{}|{}: Player XP data for level:{} does not exist", ClassName(),
                             "UpdateUIMainMenuPlayerProfilePanelComponents", level.Level));
        // With no record for the level there is no starting point to count from, so the bar is
        // emptied and the text is not written.
        mainMenuVisualizer->SetSliderValue(0);
    }
    // The avatar is set whatever the experience showed, also at the top level.
    const std::string avatarId = userDataManager->UserData().GetPlayerProfile().AvatarId();
    // An avatar id without a record is logged and no new icon is set; the rest of the panel has
    // been filled by then.
    if (const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(avatarId))
        mainMenuVisualizer->SetProfileIcon(avatar->IconAtlas, avatar->IconName);
    else
        LogError(fmt::format("{}|{}: Unable to find avatar data for {}.", ClassName(),
                             "UpdateUIMainMenuPlayerProfilePanelComponents", avatarId));
}

// The text is rewritten after every answer, but the effect plays only for a real gain: an answer
// with 0 corrects the number without celebrating it.
void MainMenuState::OnStaminaRefillRespond(int staminaGain) {
    mainMenuVisualizer->SetStaminaText(staminaManager->CalculateCurrentStamina().CurrentStamina);
    if (staminaGain > 0)
        mainMenuVisualizer->ShowStaminaCurrencyGainEffect();
}

// The tick brings its own figure, so nothing has to be calculated here, unlike in the two handlers
// around it.
void MainMenuState::OnStaminaUpdated(const StaminaInfo& staminaInfo) {
    mainMenuVisualizer->SetStaminaText(staminaInfo.CurrentStamina);
}

void MainMenuState::OnStaminaDataUpdated() {
    mainMenuVisualizer->SetStaminaText(staminaManager->CalculateCurrentStamina().CurrentStamina);
}

// Stamina is left out on purpose of this handler's scope: it changes over time and has its own
// events from the stamina manager.
void MainMenuState::OnPlayerWalletUpdated() {
    PlayerWallet& wallet = userDataManager->UserData().GetPlayerWallet();
    mainMenuVisualizer->SetSoftCurrencyText(wallet.GetPlayerCurrency(CurrencyId::SoftCurrency));
    mainMenuVisualizer->SetHardCurrencyText(wallet.GetPlayerCurrency(CurrencyId::HardCurrency));
}

// One event serves all the plus buttons, so the currency is told apart by its id as text. Hard
// currency leads to the shop, stamina opens the purchase popup over the lobby, and any other id is
// logged and goes nowhere. A new currency with a plus button needs a branch here.
void MainMenuState::OnCurrencyPlusButtonClicked(const std::string& currencyString) {
    if (currencyString == CurrencyId(CurrencyId::HardCurrency).Value()) {
        if (navigationManager)
            navigationManager->Navigate(HARD_CURRENCY_SHOP_STATE);
        return;
    }
    if (currencyString != CurrencyId(CurrencyId::StaminaCurrency).Value()) {
        LogError(currencyString + " does not have implemented purchase method");
        return;
    }
    if (const Ref<StaminaCurrencyPurchaseHandler> stamina = GetStaminaCurrencyPurchaseHandler())
        stamina->ShowPurchasePopup();
}

// The handler is looked up afresh on each call and not stored, because it belongs to the header
// bar, which is there only while the lobby is loaded. Null is an expected answer that callers have
// to check for.
Ref<StaminaCurrencyPurchaseHandler> MainMenuState::GetStaminaCurrencyPurchaseHandler() const {
    const Ref<LobbyState> lobby = ParentState();
    if (!lobby || !lobby->GetHeaderBarHandler())
        return nullptr;
    return lobby->GetHeaderBarHandler()->StaminaCurrencyPurchaseHandler();
}

void MainMenuState::OnStaminaPurchasePopupAnswered() {
    if (lobbyController)
        lobbyController->OnMenuOpened();
}

// Carries a navigation one step further, from this menu to the one the route names. A name that is
// not in the table ends the routine without a change of menu and without touching the callback.
Routine MainMenuState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    const MenuStateTypeEnum* type = NavigationRoutes().TryGet(route);
    if (!type)
        co_return;
    const MenuStateTypeEnum destination = *type;
    // The navigation may arrive while the panel is still loading. Waiting for the flag makes sure
    // that the load is over before this menu is left; OnExitState clears the flag, so a later
    // visit waits for its own load.
    co_await WaitUntil([this] { return isMainMenuPanelLoadCompleted; });
    StateNavigationHelper::ChangeStateAndContinue(menuStateController.Get(), destination, callback);
}

// Ends the visit. Unsubscribe runs before the popups are disposed and the managers cleared, since
// the subscriptions point to events inside them. The view is only hidden, because it is made in
// Initialize and used again on the next entry. isRightSideMenuOpen is not reset here: a side menu
// that was open is shown again on the way back, unless the menu machine asks for it to be closed.
void MainMenuState::OnExitState() {
    if (inboxStateController)
        inboxStateController->ExitCurrentState();
    // To the lobby, leaving for another menu is the same as a menu opening over it, so it gets the
    // same report.
    if (lobbyController)
        lobbyController->OnMenuOpened();
    HideLoadingScreen();
    UnloadLobbyVO();
    if (mainMenuVisualizer)
        mainMenuVisualizer->DeSpawnSplashArt();
    // Raised while the module pointer is still set and before this state's own listeners are
    // removed.
    if (mainMenuEventServiceModule)
        mainMenuEventServiceModule->RaiseEvent(Keys::EXITED);
    isMainMenuPanelLoadCompleted = false;
    isLobbyCharacterComponentsLoadCompleted = false;
    Unsubscribe();
    // The menu can be left before its panel has arrived, and then there is nothing to hide.
    if (mainMenuVisualizer && mainMenuVisualizer->HasUIPanel() && mainMenuVisualizer->MainMenuPanel()) {
        mainMenuVisualizer->HideLobbyPanel();
        mainMenuVisualizer->HideRightSideMenu();
        mainMenuVisualizer->HideRightSideMenuButton();
        mainMenuVisualizer->HideDialogNode();
        mainMenuVisualizer->HideCharacterSelectPopup();
    }
    // From here on go the objects that OnEnterState created; each is made anew on the next entry,
    // so none may be used between visits.
    if (sidebarVisualizer)
        sidebarVisualizer->Dispose();
    sidebarVisualizer = nullptr;
    CleanupSpecialOfferPopup();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    rewardPopupVisualizer = nullptr;
    if (announcementHandler)
        announcementHandler->Dispose();
    announcementHandler = nullptr;
    if (settingsStateController)
        settingsStateController->Dispose();
    settingsStateController = nullptr;
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    // A popup left unanswered must not give its meaning to a confirmation on the next visit.
    currentConfirmPopupType = PopupTypeEnum::None;
    // The managers are fetched again on entry, so what is held here is valid for one visit only.
    lobbyController = nullptr;
    staminaManager = nullptr;
    applicationStateHandler = nullptr;
    localizationManager = nullptr;
    mainMenuEventServiceModule = nullptr;
    // The rest is what was remembered about characters, dialogs and tasks during the visit. It is
    // emptied so that the next entry starts from current data and not from indexes into an older
    // list.
    cachedOwnedCharacterIds.clear();
    lobbyCharacterId.clear();
    selectedCharacterId.clear();
    dialogLocalizationKeyToVOIdMapper.reset();
    latestLobbyDialogLocalizationKey.clear();
    isShowingLobbyDialog = false;
    incompleteRecurringTask = nullptr;
    incompleteSpecialEventTask = nullptr;
    specialEventTaskId.clear();
    lastSpecialEventIndex = 0;
    currentSpecialEventIndex = 0;
    hasClaimableRecurringTask = false;
    hasClaimableSpecialEventTask = false;
    BaseMenuState::OnExitState();
}

// The routines work on this state and its popups, and several of them wait. One left running could
// resume after the visit: the popup routine, for instance, treats a released announcement handler
// as closed and would go on to the arena popup. A new routine slot has to be stopped here too.
void MainMenuState::CleanupStateRoutines() {
    BaseMenuState::CleanupStateRoutines();
    loadPanelRoutine.Stop();
    loadLobbyCharacterRoutine.Stop();
    showLobbyDialogRoutine.Stop();
    popupProcessRoutine.Stop();
    waitForShopDataRoutine.Stop();
    StopSidebarRoutines();
}

REGISTER_MENU_STATE(MainMenuState);

} // namespace pellinor
