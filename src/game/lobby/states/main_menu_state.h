#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/tasks_type_enum.h"
#include "game/lobby/states/base_menu_state.h"
#include "game/ui/popups/popup_type_enum.h"

#include <memory>

namespace pellinor {

class AnnouncementHandler;
struct ClaimRewardModel;
struct InboxItemModel;
using InboxList = std::vector<Shared<InboxItemModel>>;
class ApplicationStateHandler;
class ConfirmPopupVisualizer;
class BaseGameEventServiceModule;
enum class DialogSide;
class LobbyController;
class LocalizationManager;
class MainMenuSidebarVisualizer;
class SettingsStateController;
struct PlayerPrefsSpecialOfferSeenData;
struct RemainingProductData;
class SpecialOfferSinglePopupVisualizer;
class ShopPurchaseHandler;
class RewardPopupVisualizer;
class StaminaCurrencyPurchaseHandler;
struct SpecialEventData;
class MainMenuVisualizer;
struct PlayerCharacterModel;
struct PlayerProductPrice;
struct StaminaInfo;
class StaminaManager;
struct TasksEventModel;
struct TasksObjectiveProgressionModel;

/// The lobby's home screen: the lobby character, the counters and the player's strip, the quick menu and the
/// right-side menu. Every feature menu is opened from here. The tutorial follows and steers it through
/// "main-menu/module".
class InboxStateController;

class MainMenuState : public BaseMenuState, public IStateTraversal {
public:
    const Owned<SettingsStateController>& GetSettingsStateController() const { return settingsStateController; }
    /// Seconds that a lobby line stays after its voice has ended.
    static constexpr float HIDE_DIALOG_DELAY_TIME = 2;
    /// Seconds between two banners of the sidebar.
    static constexpr float AUTO_SCROLL_EVENT_BANNER_INTERVAL = 5;

    explicit MainMenuState(const MenuStateParam& param);
    ~MainMenuState() override;

    /// The game-condition group that lets the special-offer popup show.
    static constexpr std::string_view CONDITION_READY_TO_SHOW_SPECIAL_OFFER_SINGLE_POPUP_ID =
        "special_offer_single_popup";
    /// The game-condition group that lets the announcement of the day open by itself.
    static constexpr std::string_view CONDITION_READY_TO_SHOW_ANNOUNCEMENT_ID = "announcement";
    /// Featured products that the sidebar's grid holds at most.
    static constexpr int MAX_SPECIAL_OFFER_TO_SHOW = 3;
    static constexpr std::string_view SHOP_SPECIAL_OFFER_STATE = "ShopSpecialOfferState";

    int Type() const override { return MenuStateTypeEnum::MainMenu->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "exploration"; }
    bool IsBGMPlayable() const override;
    void CleanupStateRoutines() override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    const Owned<MainMenuVisualizer>& GetMainMenuVisualizer() const { return mainMenuVisualizer; }
    const Owned<MainMenuSidebarVisualizer>& GetSidebarVisualizer() const { return sidebarVisualizer; }
    /// The rewards that the main menu's own popups hand out; it exists while the main menu is current.
    const Owned<RewardPopupVisualizer>& GetRewardPopupVisualizer() const { return rewardPopupVisualizer; }
    const Owned<SpecialOfferSinglePopupVisualizer>& GetOfferSinglePopupVisualizer() const {
        return offerSinglePopupVisualizer;
    }
    const Owned<AnnouncementHandler>& GetAnnouncementHandler() const { return announcementHandler; }
    const Owned<InboxStateController>& GetInboxStateController() const { return inboxStateController; }
    /// Ends the inbox popup's state; the inbox button opens it again.
    void CloseInboxPopup();
    /// `Unlock` while the arena-unlock popup is open, else `None`.
    PopupTypeEnum CurrentConfirmPopupType() const { return currentConfirmPopupType; }
    /// The panel and the lobby character have both loaded in this visit.
    /// The header bar's, which the stamina plus of the lobby opens too; empty outside a loaded lobby.
    Ref<StaminaCurrencyPurchaseHandler> GetStaminaCurrencyPurchaseHandler() const;
    bool IsMainMenuUILoadCompleted() const {
        return isMainMenuPanelLoadCompleted && isLobbyCharacterComponentsLoadCompleted;
    }
    /// The panel's load has ended without a panel; nothing more will come of this visit.
    bool HasMainMenuUILoadFailed() const;
    /// Neither covered by this state's loading screen nor by the right-side menu.
    bool IsAvailable() const { return !isShowLoadingScreen && !isRightSideMenuOpen; }
    bool IsRightSideMenuOpen() const { return isRightSideMenuOpen; }
    bool IsShowingLobbyDialog() const { return isShowingLobbyDialog; }
    const std::string& LobbyCharacterId() const { return lobbyCharacterId; }
    const std::string& LatestLobbyDialogLocalizationKey() const { return latestLobbyDialogLocalizationKey; }
    int CurrentSpecialEventIndex() const { return currentSpecialEventIndex; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    // Entry and exit.
    void ShowLoadingScreen();
    void HideLoadingScreen();
    Routine LoadMainMenuPanelRoutine();
    void OnMainMenuPanelLoadCompleted();
    void MainMenuEventProcess();
    void Subscribe();
    void Unsubscribe();
    void SubscribeToInputEvents();
    void UnsubscribeToInputEvents();
    void UpdateMenuPanelActiveStatus();

    // Buttons and module events.
    void ChangeMenu(MenuStateTypeEnum type);
    void OnOperationButtonClicked();
    void OnRecruitButtonClicked();
    void OnTutorialRecruitmentButtonClicked(const std::any& campaignId);
    void OnCadetsButtonPressed();
    void OnEventButtonClicked();
    void OnShopButtonClicked();
    void OnTasksButtonClicked();
    void OnInboxButtonClicked();
    void OnSquadButtonClicked();
    void OnInventoryButtonClicked();
    void OnAlchemyButtonClicked();
    void OnFriendButtonClicked();
    void OnEditPlayerProfileButtonClicked();
    void OnAnnouncementButtonClicked();
    void OnSettingsButtonClicked();
    void OnSettingsCloseButtonClicked();
    /// Once a server day, when the announcements have opened for the player and no tutorial runs; whether it opened.
    bool TryShowAnnouncementOnceADay();
    /// On every entry until the player has an arena channel; whether it showed.
    bool TryShowUnlockArenaPopup();
    /// The announcement of the day, then the arena-unlock popup once the announcement is closed.
    Routine ShowOrderPopupProcess();
    void OnConfirmPopupConfirmed();
    void OnConfirmPopupDismissed() { currentConfirmPopupType = PopupTypeEnum::None; }
    void UpdateAnnouncementDotNotification();
    void OnInboxAnswered(bool isSuccess);
    void OnInboxReceived(const InboxList&) { OnInboxAnswered(true); }
    void OnInboxClaimed(bool isSuccess, const Shared<ClaimRewardModel>&) { OnInboxAnswered(isSuccess); }
    bool IsSpecialEventConditionLocked() const;
    void OnOperationModuleEvent(const std::any&) { ChangeMenu(MenuStateTypeEnum::Operation); }
    void OnHeadquarterButtonClicked();
    void OnRightSideMenuButtonClicked();
    void OnMainPanelShowed(const std::any&);
    void OnMainPanelHidden(const std::any&);
    void OnEnableInteraction(const std::any&);
    void OnDisableInteraction(const std::any&);
    void OnApplicationFocus(bool hasFocus);
    void OnRewardPopupClosed();

    // Counters and the player's strip.
    void UpdateUIMainMenuComponents();
    void UpdateUIMainMenuPlayerProfilePanelComponents();
    void OnStaminaRefillRespond(int staminaGain);
    void OnStaminaUpdated(const StaminaInfo& staminaInfo);
    void OnStaminaDataUpdated();
    void OnPlayerWalletUpdated();
    void OnCurrencyPlusButtonClicked(const std::string& currencyString);
    void OnStaminaPurchasePopupAnswered();

    // The sidebar.
    void UpdateSidebarPanel();
    Routine WaitForShopDataRoutine();
    void ShowSidebarPanel();
    void PopulateUISidebar(const std::vector<Shared<SpecialEventData>>& events,
                           const std::vector<Shared<PlayerProductPrice>>& featuredProducts,
                           const std::optional<Map<std::string, TimeSpan>>& campaigns);
    void PopulateOfferGrid(const std::vector<Shared<PlayerProductPrice>>& featuredProducts,
                           const std::optional<Map<std::string, TimeSpan>>& campaigns);
    Routine CountdownSpecialOfferCampaignRoutine(TimeSpan remainingTime);
    void PopulateEventBanner(const std::vector<Shared<SpecialEventData>>& events);
    Routine CountdownSpecialEventRoutine(std::string bannerId, TimeSpan remainingTime);
    void RestartAutoScroll();
    Routine AutoScrollSpecialEventRoutine(float interval);
    void StopSidebarRoutines();
    void SubscribeToSpecialOfferEvents();
    void UnsubscribeToSpecialOfferEvents();
    void OnSpecialEventButtonClicked(const std::string& eventId);
    static NavigationData CreateSpecialEventAdditionalDataContainer(const std::string& eventId);
    static NavigationData CreateSpecialOfferAdditionalData(const std::string& offerId);
    void OnSpecialEventPaginationButtonClicked(int index);
    void OnSpecialEventShownIndexChanged(int index);
    void OnSpecialEventEndDragTriggered(int index);
    void OnOfferButtonClicked(const std::string& offerId);
    void OnOfferPopupButtonClicked();
    void ShowSpecialOffersPopup();
    /// A pack bought while the running offers are open leaves them: they are filled again in place, on the same page.
    void RefillSpecialOffersPopup();
    void OnSpecialOffersPopupCloseButtonClicked();
    void OnToShopButtonClicked();
    /// The shop's page of offers sells the product; while the shop has no such page, the pack's purchase popup does.
    void PurchaseSpecialOffer(const std::string& productId);

    /// Answers whether it moved the menus to the special events.
    bool VerifyAutoClaimSpecialEvent();
    static bool IsAwaitingEventLoginData();

    // The special-offer popup: one unseen offer at a time.
    void SubscribeToSpecialOfferPopup();
    void UpdateSpecialOfferSinglePopup();
    Map<std::string, RemainingProductData> GetSpecialOfferSortedRemainingProductsByCampaigns();
    void TryShowUnseenSpecialOfferSinglePopup();
    void OnSpecialOfferPopupCancelled();
    void OnSpecialOfferPurchaseButtonClicked(const std::string& productId, TimeSpan remainingTime);
    void CleanupSpecialOfferPopup();

    // The task nodes.
    void UpdateUIMainMenuRecurringTaskComponent();
    void UpdateUIMainMenuSpecialEventTaskComponent();
    void OnPlayerTasksUpdated();
    void OnRecurringTaskNodeClicked();
    void OnSpecialEventTaskNodeClicked();
    void NavigateToTasksState();
    bool CanFollowTaskShortcut(const Shared<TasksObjectiveProgressionModel>& task) const;
    [[nodiscard]] Shared<TasksEventModel> TryGetTasksEventStatus(const std::string& tasksEventId) const;

    // The lobby character.
    void SetUpLobbyCharacterComponents();
    void LoadLobbyCharacterComponents(const std::string& characterId);
    Routine LoadLobbyCharacterComponentsRoutine(std::string characterId);
    void LoadLobbyVO(const std::string& characterId, Callback<> callback);
    void SetUpLobbyDialogData(const std::string& characterId);
    void UnloadLobbyVO();
    void OnInteractionButtonClicked();
    Routine ShowLobbyDialogRoutine();
    void OnChangeCharacterButtonClicked();
    void OnChangeCharacterNodeClicked(int index);
    void OnChangeCharacterConfirmButtonClicked();
    void OnChangeCharacterCloseButtonClicked();
    void OnExplorationCharacterUpdated();

    Owned<MainMenuVisualizer> mainMenuVisualizer;
    Owned<MainMenuSidebarVisualizer> sidebarVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<InboxStateController> inboxStateController;
    Owned<AnnouncementHandler> announcementHandler;
    Owned<SettingsStateController> settingsStateController;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<SpecialOfferSinglePopupVisualizer> offerSinglePopupVisualizer;
    /// Sells an offer from its popup while the shop has no page of offers.
    Owned<ShopPurchaseHandler> offerPurchaseHandler;
    std::unique_ptr<PlayerPrefsSpecialOfferSeenData> cachedPlayerSpecialOfferSeenData;
    std::unique_ptr<Map<std::string, RemainingProductData>> cachedUnseenSpecialOfferProducts;
    Ref<LobbyController> lobbyController;
    Ref<StaminaManager> staminaManager;
    Ref<BaseGameEventServiceModule> mainMenuEventServiceModule;
    Ref<ApplicationStateHandler> applicationStateHandler;
    Ref<LocalizationManager> localizationManager;
    Subscriptions managerSubscriptions;
    Subscriptions inputSubscriptions;

    RoutineSlot loadPanelRoutine;
    RoutineSlot loadLobbyCharacterRoutine;
    RoutineSlot showLobbyDialogRoutine;
    std::vector<std::unique_ptr<RoutineSlot>> countdownSpecialEventRoutines;
    RoutineSlot autoScrollSpecialEventRoutine;
    RoutineSlot countdownSpecialOfferCampaignRoutine;
    RoutineSlot waitForShopDataRoutine;
    RoutineSlot popupProcessRoutine;
    Subscriptions sidebarSubscriptions;

    bool isMainMenuPanelLoadCompleted = false;
    bool isLobbyCharacterComponentsLoadCompleted = false;
    bool isShowLoadingScreen = false;
    /// The characters as the popup was opened, in the order of its nodes.
    std::vector<std::string> cachedOwnedCharacterIds;
    std::string lobbyCharacterId;
    std::string selectedCharacterId;
    Guid lobbyVOLoadId;
    /// Each line's key with its voice, in the order of the character's lines.
    std::optional<Map<std::string, std::string>> dialogLocalizationKeyToVOIdMapper;
    std::string latestLobbyDialogLocalizationKey;
    DialogSide cachedDialogSide{};
    bool isShowingLobbyDialog = false;
    bool isRightSideMenuOpen = false;
    /// `Unlock` while the arena-unlock popup is open.
    PopupTypeEnum currentConfirmPopupType = PopupTypeEnum::None;
    bool isSubscribedToInputEvents = false;
    bool isSubscribedToSpecialOfferEvents = false;
    int lastSpecialEventIndex = 0;
    int currentSpecialEventIndex = 0;
    TasksTypeEnum recurringTaskType = TasksTypeEnum::Daily;
    Shared<TasksObjectiveProgressionModel> incompleteRecurringTask;
    bool hasClaimableRecurringTask = false;
    std::string specialEventTaskId;
    Shared<TasksObjectiveProgressionModel> incompleteSpecialEventTask;
    bool hasClaimableSpecialEventTask = false;
};

} // namespace pellinor
