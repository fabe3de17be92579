/*
 * Gives callers one front for the whole lobby page. Ready-made strings and models go in through
 * setters, which the inline ones pass straight down to the panel that owns the widget, and user
 * actions come back out as Event members. The inline setters test no pointers, so the panels must
 * be bound before they are called. Two of them lean on earlier calls: the background needs the
 * sprite loader made by the lobby panel's Init, and dialog text goes to the side last given to
 * ShowDialogNode. Locking and dot rules are kept by the buttons themselves.
 */
#pragma once

#include "engine/animation/name_hash.h"
#include "game/lobby/widgets/ui_main_menu_parts.h"

namespace pellinor {

// Forward declarations are enough because this header just holds these types in Ref or names them
// in references. The panels that the inline bodies dereference come from the parts header and what
// it includes. An inline body that reaches into one of the types below would need its full header
// here.
class JoystickAreaController;
class UICharacterIconSelectionPopup;
class UIHangoutCharacterPanel;
struct UICharacterIconSelectionPopupModel;
struct UIHangoutCharacterModel;

/// The lobby's main screen: the lobby panel with its character and buttons, the quick menu, the player's strip, the
/// counters, the task nodes and the character popup. It relays every control as an event and shows what it is given.
class UIMainMenu : public BaseUICanvas {
public:
    // The triggers of the page's animator, spelt as the page spells them.
    static constexpr int ANIM_HASH_TRIGGER_SHOW_LOBBY = HashName("ShowHome");
    // Names are hashed at compile time, so a changed letter still compiles and simply yields
    // another hash. Keep the spelling in step with the animator's own trigger names.
    static constexpr int ANIM_HASH_TRIGGER_SHOW_HEADQUARTER = HashName("ShowHeadquater");
    static constexpr int ANIM_HASH_TRIGGER_SHOW_LOBBY_FROM_HEADQUARTER = HashName("ShowHomeFromHeadquater");
    static constexpr int ANIM_HASH_TRIGGER_SHOW_SIDE_PANEL = HashName("ShowSidePanel");
    static constexpr int ANIM_HASH_TRIGGER_HIDE_SIDE_PANEL = HashName("HideSidePanel");
    static constexpr float SHOW_ALPHA_VALUE = 1;
    static constexpr float HIDE_ALPHA_VALUE = 0;

    // Signals from the page to its owner. An event with no argument says just that the control was
    // used, so the listener has to find any state it needs elsewhere.
    Event<> EventMainPanelEventsButtonClicked;
    Event<> EventProfileButtonClicked;
    Event<> EventChangeCharacterButtonClicked;
    Event<> EventRecurringTaskNodeClicked;
    Event<> EventSpecialEventTaskNodeClicked;
    Event<> EventQuickMenuRecruitmentButtonClicked;
    Event<> EventQuickMenuCadetsButtonClicked;
    Event<> EventQuickMenuEventsButtonClicked;
    Event<> EventQuickMenuShopButtonClicked;
    // Tasks can be reached from the quick menu and from the right-side menu, and the two have
    // separate events. A listener that wants both routes must attach to this one and to
    // EventRightPanelTasksButtonClicked.
    Event<> EventQuickMenuTasksButtonClicked;
    Event<> EventQuickMenuInboxButtonClicked;
    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<> EventMainPanelOperationButtonClicked;
    Event<> EventMainPanelHeadquarterButtonClicked;
    Event<> EventMainPanelInteractButtonClicked;
    Event<> EventMainPanelRightSideMenuButtonClicked;
    // These seven mirror the EventRightPanel events of UIMainMenuLobbyPanel, one for each button
    // of the right-side menu. A new button there needs a getter, an event at both levels, and
    // entries in the lobby panel's Init and Dispose.
    Event<> EventRightPanelSquadButtonClicked;
    Event<> EventRightPanelInventoryButtonClicked;
    Event<> EventRightPanelAlchemyButtonClicked;
    Event<> EventRightPanelTasksButtonClicked;
    Event<> EventRightPanelFriendButtonClicked;
    Event<> EventRightPanelAnnouncementButtonClicked;
    Event<> EventRightPanelSettingsButtonClicked;
    Event<> EventChangeCharacterConfirmButtonClicked;
    Event<> EventChangeCharacterCancelButtonClicked;
    Event<> EventChangeCharacterCloseButtonClicked;
    Event<> EventChangeCharacterBackgroundButtonClicked;
    Event<int> EventChangeCharacterNodeClicked;
    // The headquarters' face.
    Event<> EventLobbyButtonClicked;
    Event<> EventHangoutButtonClicked;
    Event<int> EventHangoutPanelCharacterNodeClicked;
    /// With the hangout panel's new shown state.
    Event<bool> EventShowHideButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    // The getters return a reference to the page's own Ref, not a copy. Copy the Ref if it has to
    // outlast the page.
    const Ref<UIMainMenuLobbyPanel>& LobbyPanel() const { return lobbyPanel; }
    const Ref<UICharacterIconSelectionPopup>& CharacterSelectPopup() const { return characterSelectPopup; }
    const Ref<UIMainMenuQuickMenuPanel>& QuickMenuPanel() const { return quickMenuPanelPanel; }
    const Ref<UIHangoutCharacterPanel>& HangoutCharacterPanel() const { return hangoutCharacterPanel; }

    void ShowHangoutCharacterPanel();
    void HideHangoutCharacterPanel();
    void ShowHangoutButton();
    void HideHangoutButton();
    void PopulateHangoutCharacterPanel(const std::vector<UIHangoutCharacterModel>& models);
    void ForceUpdateHangoutCharacterPanelStatus(bool isShow);
    void ResetJoystick();

    void ShowLobbyPanel();
    void ShowLobbyPanelFromHeadquarter();
    /// Transparent and deaf to touches; plays nothing.
    void HideLobbyPanel();
    void ShowHeadquarterPanel();
    /// The parts of the headquarters' face that the scene's balloons must not stand over: the way back to the lobby,
    /// the task nodes, the hangout button and the list of the day's cadets.
    std::vector<Ref<RectTransform>> HeadquarterCoveringRects() const;
    void ShowRightSideMenu();
    void HideRightSideMenu();
    // Shows or hides the toggle itself. Whether the menu behind it is open is a separate matter,
    // handled by ShowRightSideMenu and HideRightSideMenu.
    void ShowRightSideMenuButton() { lobbyPanel->RightSideMenuButton()->SetActive(true); }
    void HideRightSideMenuButton() { lobbyPanel->RightSideMenuButton()->SetActive(false); }

    // Works without any Init on the player's strip, whose sprite loader is a plain member that
    // lives as long as the strip does.
    void SetProfileIcon(const std::string& atlasName, const std::string& spriteName) {
        playerInfoPanel->SetProfileIcon(atlasName, spriteName);
    }
    void SetNameText(const std::string& nameStr) { playerInfoPanel->SetNameText(nameStr); }
    void SetXPDetailText(const std::string& xpDetailStr) { playerInfoPanel->SetXPDetailText(xpDetailStr); }
    void SetMasterLevelText(const std::string& levelStr) { playerInfoPanel->SetMasterLevelText(levelStr); }
    void SetSliderValue(float value) { playerInfoPanel->SetSliderValue(value); }
    void SetPlayerCodeText(const std::string& playerCodeStr) { lobbyPanel->SetPlayerCodeText(playerCodeStr); }
    // Call this between the lobby panel's Init and Dispose. Outside that span its sprite loader is
    // null and the call would dereference it.
    void PopulateLobbyBG(const std::string& atlasName, const std::string& spriteName) {
        lobbyPanel->PopulateLobbyBG(atlasName, spriteName);
    }
    // Call ShowDialogNode first, because the text has no side of its own. With no side chosen, the
    // lobby panel logs an error and drops the text.
    void SetLobbyDialogText(const std::string& displayText) { lobbyPanel->SetDialogText(displayText); }
    void ShowDialogNode(DialogSide dialogSide) { lobbyPanel->ShowDialogNode(dialogSide); }
    // Hides both balloons but leaves the chosen side remembered, so a later SetLobbyDialogText
    // still writes to that balloon while it is hidden.
    void HideDialogNode() { lobbyPanel->HideDialogNode(); }

    void SetStaminaText(const std::string& text) { SetCurrencyText(CurrencyId::StaminaCurrency, text); }
    void SetSoftCurrencyText(const std::string& text) { SetCurrencyText(CurrencyId::SoftCurrency, text); }
    void SetHardCurrencyText(const std::string& text) { SetCurrencyText(CurrencyId::HardCurrency, text); }
    void ShowGainStaminaCurrencyEffect() {
        // The constant is wrapped in a CurrencyId first because the currency panel is keyed by the
        // raw Value(), as in SetCurrencyText.
        currencyPanel->ShowCurrencyGainEffect(pellinor::CurrencyId(CurrencyId::StaminaCurrency).Value());
    }
    void UpdateCurrenciesData(const std::vector<UIHeaderBarItemModel>& dataList) {
        currencyPanel->UpdateCurrenciesData(dataList);
    }

    // Fills in the texts and the background but does not make the node visible. Showing and hiding
    // are separate calls, so a hidden node can be filled before it appears.
    void PopulateRecurringTaskNode(const UIMainMenuTaskNodeModel& model) { recurringTaskNode->Populate(model); }
    void PopulateSpecialEventTaskNode(const UIMainMenuTaskNodeModel& model) { specialEventTaskNode->Populate(model); }
    void ShowRecurringTaskNode() { recurringTaskNode->Show(); }
    void HideRecurringTaskNode() { recurringTaskNode->Hide(); }
    void ShowSpecialEventTaskNode() { specialEventTaskNode->Show(); }
    void HideSpecialEventTaskNode() { specialEventTaskNode->Hide(); }

    void UpdateCadetDotNotifications(bool hasNotification);
    void UpdateTasksDotNotifications(bool hasNotification);
    void UpdateSpecialEventDotNotifications(bool hasNotification);
    void UpdateAnnouncementDotNotifications(bool hasNotification);
    void UpdateInventoryDotNotifications(bool hasNotification);
    void UpdateInboxDotNotifications(bool hasNotification);
    void UpdateShopDotNotifications(bool hasNotification);
    void UpdateFriendDotNotifications(bool hasNotification);
    void UpdateRecruitmentDotNotificatons(bool hasNotification);
    void UpdateSideMenuDotNotification(bool hasNotification);
    // Locking the events button also clears its dot, and dot updates are ignored while it stays
    // locked. Unlocking does not bring the dot back, so set it again afterwards.
    void SetEventButtonInteractable(bool isInteractable) {
        quickMenuPanelPanel->EventsButton()->SetInteractable(isInteractable);
    }

    void PopulateCharacterSelectPanel(const UICharacterIconSelectionPopupModel& model);
    void ShowCharacterSelectPanel();
    void HideCharacterSelectPanel();
    void ShowEventDecorations() { SetEventDecorationsActive(true); }
    void HideEventDecorations() { SetEventDecorationsActive(false); }

private:
    /// Resets every trigger first, so that one left pending by an earlier call never fires after this one.
    void SetTrigger(int trigger);
    void SetShown(bool isShown);
    void SetEventDecorationsActive(bool isActive);

    // Shared by the three currency setters, which differ just in the constant they pass. The text
    // is shown as given, so any formatting must be done by the caller.
    void SetCurrencyText(pellinor::CurrencyId currency, const std::string& text) {
        currencyPanel->UpdateCurrencyAmountText(currency.Value(), text);
    }

    Ref<UICurrencyPanel> currencyPanel;
    Ref<GameButton> eventsButton;
    Ref<UIMainMenuTaskNode> recurringTaskNode;
    Ref<UIMainMenuTaskNode> specialEventTaskNode;
    Ref<UIMainMenuQuickMenuPanel> quickMenuPanelPanel;
    Ref<UIMainmenuPlayerInfoPanel> playerInfoPanel;
    Ref<Animator> animator;
    Ref<CanvasGroup> canvasGroup;
    Ref<UIMainMenuLobbyPanel> lobbyPanel;
    std::vector<Ref<SceneObject>> eventDecorations;
    Ref<UICharacterIconSelectionPopup> characterSelectPopup;
    Ref<GameButton> hangoutButton;
    Ref<GameButton> lobbyButton;
    Ref<UIHangoutCharacterPanel> hangoutCharacterPanel;
    Ref<JoystickAreaController> joystickAreaController;
    // Starts false, so the page begins by treating the side menu as closed. The toggle's SetIsOn
    // changes its look alone, which is why the page has a flag of its own.
    bool isRightSideMenuShown = false;
};

} // namespace pellinor
