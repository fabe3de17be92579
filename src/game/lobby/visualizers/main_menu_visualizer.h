#pragma once

#include "game/lobby/visualizers/lobby_main_visualizer.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/ui/badges/dot_notification_manager.h"

namespace pellinor {

enum class DialogSide;
class UIMainMenuLobbyPanel;
class UIMainMenuSidebarPanel;
class UISplashArtControllerBase;
class UserDataManager;

/// The main menu's view of the lobby panel: it relays the eighteen navigation buttons, keeps their dots current,
/// shows and hides the panels, and presents the lobby character and its typed lines.
class MainMenuVisualizer : public LobbyMainVisualizer {
public:
    /// Seconds for each typed character of a line.
    static constexpr float TIME_TO_TYPE_CHAR_IN_DIALOG = 0.01f;

    Event<> EventMainPanelEventsButtonClicked;
    Event<> EventQuickMenuRecruitmentButtonClicked;
    Event<> EventQuickMenuCadetsButtonClicked;
    Event<> EventQuickMenuEventsButtonClicked;
    Event<> EventQuickMenuShopButtonClicked;
    Event<> EventQuickMenuTasksButtonClicked;
    Event<> EventQuickMenuInboxButtonClicked;
    Event<> EventMainPanelOperationButtonClicked;
    Event<> EventMainPanelHeadquarterButtonClicked;
    Event<> EventMainPanelInteractButtonClicked;
    Event<> EventMainPanelRightSideMenuButtonClicked;
    Event<> EventRightPanelSquadButtonClicked;
    Event<> EventRightPanelInventoryButtonClicked;
    Event<> EventRightPanelAlchemyButtonClicked;
    Event<> EventRightPanelTasksButtonClicked;
    Event<> EventRightPanelFriendButtonClicked;
    Event<> EventRightPanelAnnouncementButtonClicked;
    Event<> EventRightPanelSettingsButtonClicked;

    void Init() override;
    void Dispose() override;
    /// Loads the panel, then keeps its lobby panel and calls back; never calls back without the panel.
    Routine LoadUIMainMenuPanelComponents(Callback<> callback);
    void Subscribe() override;
    void Unsubscribe() override;

    void ForceUpdateDotNotifications();
    void UpdateInboxDotNotifications();
    void UpdateShopDotNotifications();
    void UpdateFriendDotNotifications();
    void UpdateRecruitmentNotifications();

    void ShowLobbyPanel();
    void ShowLobbyPanelFromHeadquarter();
    void HideLobbyPanel();
    void ShowRightSideMenu();
    void HideRightSideMenu();
    void ShowRightSideMenuButton();
    void HideRightSideMenuButton();
    void DisableFriendButton();
    void SetEventButtonInteractable(bool isInteractable);
    /// Empty until the panel has loaded.
    Ref<UIMainMenuSidebarPanel> GetMainMenuSidebarPanel() const;

    /// Shows the character's art; the callback comes once it is there, or has failed to come.
    void SpawnSplashArt(const std::string& characterId, Callback<> callback);
    void DeSpawnSplashArt();
    void PopulateLobbyBG(const std::string& characterId);
    /// Types the line into the balloon of the side shown, and ends once the whole of it is there.
    Routine ShowLobbyDialogRoutine(std::string dialogLocalizationKey);
    void ShowDialogNode(DialogSide dialogSide);
    void HideDialogNode();

    const DotNotificationStatus& FriendNotificationStatus() const { return cacheFriendDotNotificationStatus; }
    const DotNotificationStatus& SpecialEventNotificationStatus() const { return cacheSpecialEventNotificationStatus; }

protected:
    void LogError(std::string_view message) const override;

private:
    void UpdateDotNotifications();
    void UpdateSideMenuDotNotifications();
    void OnPlayerDataUpdated() { UpdateDotNotifications(); }
    void OnShopDataUpdated() { UpdateShopDotNotifications(); }

    Ref<UserDataManager> userDataManager;
    Ref<UIMainMenuLobbyPanel> mainMenuLobbyPanel;
    DotNotificationStatus cacheCadetNotificationStatus;
    DotNotificationStatus cacheSpecialEventNotificationStatus;
    DotNotificationStatus cacheTasksNotificationStatus;
    DotNotificationStatus cacheInboxDotNotificationStatus;
    DotNotificationStatus cacheShopDotNotificationStatus;
    DotNotificationStatus cacheAnnouncementDotNotificationStatus;
    DotNotificationStatus cacheFriendDotNotificationStatus;
    DotNotificationStatus cacheRecruitmentDotNotificationStatus;
    DotNotificationStatus cacheInventoryDotNotificationStatus;
    Owned<SplashArtSimpleLoader> splashArtLoader;
    Ref<UISplashArtControllerBase> splashArtController;
    Subscriptions playerDataSubscriptions;
};

} // namespace pellinor
