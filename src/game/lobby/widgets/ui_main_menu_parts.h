#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/ui/header/ui_currency.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace engine {
class CanvasGroup;
}

namespace pellinor {

enum class DialogSide;
class UIMainMenuSidebarPanel;

/// A menu button with a red dot and, optionally, a locked look.
class UIMainmenuButton : public Component {
public:
    void Describe(Fields& fields) override;

    void AddListener(const Callback<>& callback) { button->AddListener(callback); }
    void RemoveListener(const Object* owner) { button->RemoveListener(owner); }
    void ClearListener() { button->ClearListener(); }
    const Ref<GameButton>& Button() const { return button; }
    /// A locked button keeps its dot as it is.
    void SetActiveDotNotification(bool isActive);
    /// Locking also hides the dot.
    void SetInteractable(bool isInteractable);
    bool IsDotNotificationShown() const { return dotNotificationObject && dotNotificationObject->IsActiveSelf(); }

private:
    Ref<GameButton> button;
    Ref<SceneObject> enableGroupContainer;
    Ref<SceneObject> disableGroupContainer;
    Ref<SceneObject> dotNotificationObject;
};

/// The toggle of the right-side menu, with a dot for what waits inside. `SetIsOn` sets the look alone; the main menu
/// decides whether the menu opens.
class UISideMenuButton : public UIToggleableButton {
public:
    void Describe(Fields& fields) override;
    const Ref<ButtonWithEvent>& Button() const { return button; }
    void SetNotificationDotActive(bool isActive);

private:
    Ref<SceneObject> notificationDot;
};

/// What a task node shows.
struct UIMainMenuTaskNodeModel {
    std::string DetailText;
    std::string TaskTagText;
    bool IsTaskCompleted = false;
};

/// A task of the lobby: its tag and description; both of its buttons raise the one event.
class UIMainMenuTaskNode : public Component {
public:
    Event<> EventTaskNodeClicked;

    void Describe(Fields& fields) override;
    void Init() { Subscribe(); }
    void Dispose() { Unsubscribe(); }
    void Subscribe();
    void Unsubscribe();
    void Populate(const UIMainMenuTaskNodeModel& model);
    void SetText(Text* text, const std::string& displayString);
    void SetBGActive(bool isTaskCompleted);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

private:
    void OnClicked() { EventTaskNodeClicked(); }

    Ref<Text> detailText;
    Ref<Text> taskTagText;
    Ref<GameButton> button;
    Ref<GameButton> shortcutButton;
    Ref<SceneObject> defaultBG;
    Ref<SceneObject> completedBG;
};

/// The player's strip: avatar, name, level and experience.
class UIMainmenuPlayerInfoPanel : public Component {
public:
    static constexpr float MINIMUM_XP_BAR_VALUE = 0.01f;

    void Describe(Fields& fields) override;
    const Ref<GameButton>& ProfileButton() const { return profileButton; }
    const Ref<GameButton>& SelectCharacterButton() const { return selectCharacterButton; }
    void SetProfileIcon(const std::string& atlasName, const std::string& spriteName);
    void SetNameText(const std::string& nameStr);
    void SetMasterLevelText(const std::string& levelStr);
    void SetXPDetailText(const std::string& xpDetailStr);
    /// Never below MINIMUM_XP_BAR_VALUE, so that a new level still shows a sliver.
    void SetSliderValue(float value);

private:
    void OnDestroyed() override { loader.Dispose(); }

    Ref<Image> profileIcon;
    Ref<Text> nameText;
    Ref<Text> masterLevelText;
    Ref<Text> xpDetailText;
    Ref<Image> xpSlider;
    Ref<GameButton> profileButton;
    Ref<GameButton> selectCharacterButton;
    UISimpleAtlasSpriteLoader loader;
};

/// The six buttons along the foot of the lobby.
class UIMainMenuQuickMenuPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainmenuButton>& RecruitmentButton() const { return recruitmentButton; }
    const Ref<UIMainmenuButton>& CadetButton() const { return cadetButton; }
    const Ref<UIMainmenuButton>& EventsButton() const { return eventsButton; }
    const Ref<UIMainmenuButton>& ShopButton() const { return shopButton; }
    const Ref<UIMainmenuButton>& TasksButton() const { return tasksButton; }
    const Ref<UIMainmenuButton>& InboxButton() const { return inboxButton; }

private:
    Ref<UIMainmenuButton> recruitmentButton, cadetButton, eventsButton, shopButton, tasksButton, inboxButton;
};

/// A bar of buttons down the right edge: tasks, the phone, the announcements, the inbox and the settings. It only
/// holds its buttons; the page that places it wires them.
class UIMainMenuRightBar : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainmenuButton>& TasksButton() const { return tasksButton; }
    const Ref<UIMainmenuButton>& SmartphoneButton() const { return smartphoneButton; }
    const Ref<UIMainmenuButton>& AnnouncementButton() const { return announcementButton; }
    const Ref<UIMainmenuButton>& InboxButton() const { return inboxButton; }
    const Ref<GameButton>& SettingButton() const { return settingButton; }

private:
    Ref<UIMainmenuButton> tasksButton, smartphoneButton, announcementButton, inboxButton;
    Ref<GameButton> settingButton;
};

/// A lobby page that eases in and out as every animated page does.
class UIMainmenuPanelWithAnimation : public BaseUIPageWithAnimation {};

/// The menu that slides in from the right.
class UIMainMenuRightPanel : public Component {
public:
    void Describe(Fields& fields) override;
    const Ref<UIMainmenuButton>& SquadButton() const { return squadButton; }
    const Ref<UIMainmenuButton>& InventoryButton() const { return inventoryButton; }
    const Ref<UIMainmenuButton>& AlchemyButton() const { return alchemyButton; }
    const Ref<UIMainmenuButton>& TasksButton() const { return tasksButton; }
    const Ref<UIMainmenuButton>& FriendButton() const { return friendButton; }
    const Ref<UIMainmenuButton>& AnnouncementButton() const { return announcementButton; }
    const Ref<UIMainmenuButton>& SettingsButton() const { return settingsButton; }
    /// Nothing brings it back while the page lives.
    void DisableFriendButton() { friendButton->SetActive(false); }

private:
    Ref<UIMainmenuButton> squadButton, inventoryButton, alchemyButton, tasksButton, friendButton, announcementButton,
        settingsButton;
};

/// The lobby's face: the character, the two speech balloons, the big buttons and the right-side menu.
class UIMainMenuLobbyPanel : public Component {
public:
    Event<> EventRightSideMenuButtonClicked;
    Event<> EventOperationButtonClicked;
    Event<> EventHeadquarterButtonClicked;
    Event<> EventInteractButtonClicked;
    Event<> EventRightPanelSquadButtonClicked;
    Event<> EventRightPanelInventoryButtonClicked;
    Event<> EventRightPanelAlchemyButtonClicked;
    Event<> EventRightPanelTasksButtonClicked;
    Event<> EventRightPanelFriendButtonClicked;
    Event<> EventRightPanelAnnouncementButtonClicked;
    Event<> EventRightPanelSettingsButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    const Ref<SceneObject>& CharacterArtComponent() const { return characterArtComponent; }
    const Ref<Transform>& L2DHolder() const { return l2dHolder; }
    const Ref<Image>& CharacterArt() const { return characterArt; }
    const Ref<GameButton>& InteractButton() const { return interactButton; }
    const Ref<UIMainMenuRightPanel>& RightSideMenuPanel() const { return rightSideMenuPanel; }
    const Ref<UISideMenuButton>& RightSideMenuButton() const { return rightSideMenuButton; }
    const Ref<UIMainMenuSidebarPanel>& SidebarPanel() const { return sidebarPanel; }

    void SetPlayerCodeText(const std::string& playerCodeStr) { playerCodeText->SetText(playerCodeStr); }
    void PopulateLobbyBG(const std::string& atlasName, const std::string& spriteName);
    /// Writes into the balloon of the side shown last; "\n" as two characters becomes a line break.
    void SetDialogText(const std::string& displayText);
    void ShowDialogNode(DialogSide dialogSide);
    void HideDialogNode();
    void SetRightSideMenuButtonStatus(bool isOn) { rightSideMenuButton->SetIsOn(isOn); }
    void UpdateTasksDotNotification(bool hasNotification);
    void UpdateFriendDotNotification(bool hasNotification);
    void UpdateAnnouncementDotNotification(bool hasNotification);
    void UpdateInventoryDotNotification(bool hasNotification);
    void UpdateSideMenuDotNotification(bool hasNotification);

private:
    void LogError(std::string_view operation, DialogSide dialogSide) const;

    Ref<SceneObject> characterArtComponent;
    Ref<Transform> l2dHolder;
    Ref<Image> characterArt;
    Ref<Image> characterBg;
    Ref<GameButton> interactButton;
    Ref<SceneObject> leftDialogNode;
    Ref<SceneObject> rightDialogNode;
    Ref<Text> leftDialogText;
    Ref<Text> rightDialogText;
    Ref<UIMainMenuSidebarPanel> sidebarPanel;
    Ref<Text> playerCodeText;
    Ref<UIMainMenuRightPanel> rightSideMenuPanel;
    Ref<UISideMenuButton> rightSideMenuButton;
    Ref<GameButton> operationButton;
    Ref<GameButton> headquarterButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    DialogSide activeDialogSide{};
};

} // namespace pellinor
