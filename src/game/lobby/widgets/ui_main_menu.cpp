/*
 * Gathers the main menu's widgets behind one canvas: their clicks come out as events of this
 * class, and calls from outside go to the widget concerned. Init readies the widgets and connects
 * them, and Dispose takes that apart again, so the two belong in a pair. Visibility works on two
 * levels: SetShown switches the canvas as a whole, while animator triggers move between the lobby,
 * the headquarters and the side menu. The badge setters only display the flags they are given.
 */
#include "game/lobby/widgets/ui_main_menu.h"

#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"

namespace pellinor {

// The keys are strings of their own, so renaming a member does not change its key; the joystick's
// key already differs from its member in the first letter. Only the event decorations are marked
// optional. Init and most methods use the other parts without a null test.
void UIMainMenu::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("currencyPanel", currencyPanel);
    fields("eventsButton", eventsButton);
    fields("recurringTaskNode", recurringTaskNode);
    fields("specialEventTaskNode", specialEventTaskNode);
    fields("quickMenuPanelPanel", quickMenuPanelPanel);
    fields("playerInfoPanel", playerInfoPanel);
    fields("animator", animator);
    fields("canvasGroup", canvasGroup);
    fields("lobbyPanel", lobbyPanel);
    fields.Optional("eventDecorations", eventDecorations);
    fields("characterSelectPopup", characterSelectPopup);
    fields("hangoutButton", hangoutButton);
    fields("lobbyButton", lobbyButton);
    fields("hangoutCharacterPanel", hangoutCharacterPanel);
    fields("JoystickAreaController", joystickAreaController);
}

// The widgets are readied before their events are connected. Each relay is stored under `this` as
// its owner, which is also what Dispose passes to remove it.
void UIMainMenu::Init() {
    currencyPanel->Initialize();
    characterSelectPopup->Init();
    recurringTaskNode->Subscribe();
    specialEventTaskNode->Subscribe();
    lobbyPanel->Init();
    hangoutCharacterPanel->Init();

    eventsButton->ButtonClicked.Relay(this, EventMainPanelEventsButtonClicked);
    hangoutButton->ButtonClicked.Relay(this, EventHangoutButtonClicked);
    lobbyButton->ButtonClicked.Relay(this, EventLobbyButtonClicked);
    currencyPanel->EventCurrencyPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
    const UIMainMenuQuickMenuPanel& quickMenu = *quickMenuPanelPanel;
    // The quick menu's entries wrap a button, so the relay is placed on the inner one, while
    // Dispose goes through the wrapper's RemoveListener.
    quickMenu.EventsButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuEventsButtonClicked);
    quickMenu.RecruitmentButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuRecruitmentButtonClicked);
    quickMenu.CadetButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuCadetsButtonClicked);
    quickMenu.TasksButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuTasksButtonClicked);
    quickMenu.ShopButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuShopButtonClicked);
    quickMenu.InboxButton()->Button()->ButtonClicked.Relay(this, EventQuickMenuInboxButtonClicked);
    playerInfoPanel->ProfileButton()->ButtonClicked.Relay(this, EventProfileButtonClicked);
    playerInfoPanel->SelectCharacterButton()->ButtonClicked.Relay(this, EventChangeCharacterButtonClicked);
    recurringTaskNode->EventTaskNodeClicked.Relay(this, EventRecurringTaskNodeClicked);
    specialEventTaskNode->EventTaskNodeClicked.Relay(this, EventSpecialEventTaskNodeClicked);

    // The lobby panel has already gathered its own buttons' clicks, so this is one more link in
    // the chain. Some names gain a prefix on the way: EventOperationButtonClicked comes out as
    // EventMainPanelOperationButtonClicked.
    UIMainMenuLobbyPanel& lobby = *lobbyPanel;
    lobby.EventOperationButtonClicked.Relay(this, EventMainPanelOperationButtonClicked);
    lobby.EventHeadquarterButtonClicked.Relay(this, EventMainPanelHeadquarterButtonClicked);
    lobby.EventInteractButtonClicked.Relay(this, EventMainPanelInteractButtonClicked);
    lobby.EventRightSideMenuButtonClicked.Relay(this, EventMainPanelRightSideMenuButtonClicked);
    lobby.EventRightPanelSquadButtonClicked.Relay(this, EventRightPanelSquadButtonClicked);
    lobby.EventRightPanelInventoryButtonClicked.Relay(this, EventRightPanelInventoryButtonClicked);
    lobby.EventRightPanelAlchemyButtonClicked.Relay(this, EventRightPanelAlchemyButtonClicked);
    lobby.EventRightPanelTasksButtonClicked.Relay(this, EventRightPanelTasksButtonClicked);
    lobby.EventRightPanelFriendButtonClicked.Relay(this, EventRightPanelFriendButtonClicked);
    lobby.EventRightPanelAnnouncementButtonClicked.Relay(this, EventRightPanelAnnouncementButtonClicked);
    lobby.EventRightPanelSettingsButtonClicked.Relay(this, EventRightPanelSettingsButtonClicked);

    UICharacterIconSelectionPopup& popup = *characterSelectPopup;
    popup.EventConfirmButtonClicked.Relay(this, EventChangeCharacterConfirmButtonClicked);
    popup.EventCancelButtonClicked.Relay(this, EventChangeCharacterCancelButtonClicked);
    popup.EventCloseButtonClicked.Relay(this, EventChangeCharacterCloseButtonClicked);
    popup.EventBackgroundButtonClicked.Relay(this, EventChangeCharacterBackgroundButtonClicked);
    popup.EventCharacterNodeClicked.Relay(this, EventChangeCharacterNodeClicked);
    hangoutCharacterPanel->EventShowHideButonClicked.Relay(this, EventShowHideButtonClicked);
    hangoutCharacterPanel->EventCharacterNodeClicked.Relay(this, EventHangoutPanelCharacterNodeClicked);
}

// Unlike Init, this tests the widgets before using them, because some may be gone by the time the
// menu is taken down. One missing widget then does not keep the rest from being released.
void UIMainMenu::Dispose() {
    if (eventsButton)
        eventsButton->ButtonClicked.Remove(this);
    if (currencyPanel) {
        currencyPanel->EventCurrencyPlusButtonClicked.Remove(this);
        currencyPanel->Dispose();
    }
    if (quickMenuPanelPanel)
        for (const Ref<UIMainmenuButton>& button :
             {quickMenuPanelPanel->EventsButton(), quickMenuPanelPanel->RecruitmentButton(),
              quickMenuPanelPanel->CadetButton(), quickMenuPanelPanel->TasksButton(), quickMenuPanelPanel->ShopButton(),
              quickMenuPanelPanel->InboxButton()})
            if (button)
                button->RemoveListener(this);
    if (playerInfoPanel) {
        playerInfoPanel->ProfileButton()->ButtonClicked.Remove(this);
        playerInfoPanel->SelectCharacterButton()->ButtonClicked.Remove(this);
    }
    if (characterSelectPopup)
        characterSelectPopup->Dispose();
    // Undoes both steps that Init took for each task node: the click relay and the node's own
    // Subscribe.
    for (const Ref<UIMainMenuTaskNode>& node : {recurringTaskNode, specialEventTaskNode})
        if (node) {
            node->EventTaskNodeClicked.Remove(this);
            node->Unsubscribe();
        }
    if (lobbyPanel)
        lobbyPanel->Dispose();
    for (const Ref<GameButton>& button : {hangoutButton, lobbyButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (hangoutCharacterPanel) {
        // The listeners go first, so nothing that happens while the nodes are cleared and the
        // panel is disposed reaches this menu's events.
        hangoutCharacterPanel->EventShowHideButonClicked.Remove(this);
        hangoutCharacterPanel->EventCharacterNodeClicked.Remove(this);
        hangoutCharacterPanel->Depopulate();
        hangoutCharacterPanel->Dispose();
    }
}

void UIMainMenu::ShowHangoutCharacterPanel() {
    hangoutCharacterPanel->GetSceneObject()->SetActive(true);
}

void UIMainMenu::HideHangoutCharacterPanel() {
    hangoutCharacterPanel->GetSceneObject()->SetActive(false);
}

void UIMainMenu::ShowHangoutButton() {
    hangoutButton->GetSceneObject()->SetActive(true);
}

void UIMainMenu::HideHangoutButton() {
    hangoutButton->GetSceneObject()->SetActive(false);
}

void UIMainMenu::PopulateHangoutCharacterPanel(const std::vector<UIHangoutCharacterModel>& models) {
    hangoutCharacterPanel->PopulateHangoutCharacterNodes(models);
}

void UIMainMenu::ForceUpdateHangoutCharacterPanelStatus(bool isShow) {
    hangoutCharacterPanel->ForceUpdateStatus(isShow);
}

void UIMainMenu::ResetJoystick() {
    joystickAreaController->ResetJoyStick();
}

// The show and hide methods start their animations through here; the one other use of the animator
// is the plain reset in HideRightSideMenu.
void UIMainMenu::SetTrigger(int trigger) {
    ResetAndSetTrigger(animator, trigger);
}

// The three settings have to change together. With the alpha alone lowered, an invisible menu
// would still take touches and block whatever lies behind it. The scene object stays active, so
// hiding the menu this way does not deactivate its components.
void UIMainMenu::SetShown(bool isShown) {
    canvasGroup->SetAlpha(isShown ? SHOW_ALPHA_VALUE : HIDE_ALPHA_VALUE);
    canvasGroup->SetInteractable(isShown);
    canvasGroup->SetBlocksRaycasts(isShown);
}

void UIMainMenu::ShowLobbyPanel() {
    SetShown(true);
    // The art and the interact button are switched on again because ShowHeadquarterPanel turns
    // them off one by one; SetShown alone would not bring them back.
    lobbyPanel->CharacterArtComponent()->SetActive(true);
    lobbyPanel->InteractButton()->SetActive(true);
    SetTrigger(ANIM_HASH_TRIGGER_SHOW_LOBBY);
}

// Takes the same steps as ShowLobbyPanel and differs only in the trigger, so a change to what the
// lobby needs when shown belongs in both.
void UIMainMenu::ShowLobbyPanelFromHeadquarter() {
    SetShown(true);
    lobbyPanel->CharacterArtComponent()->SetActive(true);
    lobbyPanel->InteractButton()->SetActive(true);
    SetTrigger(ANIM_HASH_TRIGGER_SHOW_LOBBY_FROM_HEADQUARTER);
}

// No trigger is sent, so the canvas disappears at once. The switches on the art and the interact
// button stay as they are, and so does the record of whether the side menu is out.
void UIMainMenu::HideLobbyPanel() {
    SetShown(false);
}

// Switches off the lobby's parts only. SetShown is not called, so the canvas keeps the visibility
// it had, and the widgets shared with the headquarters, such as the currency panel, are left
// alone.
void UIMainMenu::ShowHeadquarterPanel() {
    lobbyPanel->CharacterArtComponent()->SetActive(false);
    lobbyPanel->InteractButton()->SetActive(false);
    lobbyPanel->SetActive(false);
    SetTrigger(ANIM_HASH_TRIGGER_SHOW_HEADQUARTER);
}

// Collects the rectangles of the widgets that lie over the headquarters view. A widget that is
// missing or has no RectTransform is left out, so the result holds up to seven entries and can be
// empty: with just the hangout button missing it holds six. Whether a widget is active is not
// looked at, so hidden ones are included.
std::vector<Ref<RectTransform>> UIMainMenu::HeadquarterCoveringRects() const {
    std::vector<Ref<RectTransform>> rects;
    // The widgets are of different types, so the list's element type is spelled out; they meet
    // only at the Component base.
    for (const Component* part : std::initializer_list<const Component*>{
             playerInfoPanel.Get(), currencyPanel.Get(), lobbyButton.Get(), recurringTaskNode.Get(),
             specialEventTaskNode.Get(), hangoutButton.Get(), hangoutCharacterPanel.Get()})
        if (part)
            if (RectTransform* rect = RectTransform::Of(part->GetSceneObject()))
                rects.emplace_back(rect);
    return rects;
}

void UIMainMenu::ShowRightSideMenu() {
    lobbyPanel->SetRightSideMenuButtonStatus(true);
    SetTrigger(ANIM_HASH_TRIGGER_SHOW_SIDE_PANEL);
    // HideRightSideMenu reads this to decide whether there is anything to slide out.
    isRightSideMenuShown = true;
}

// A menu that is already hidden would otherwise slide out once more from full view.
void UIMainMenu::HideRightSideMenu() {
    // The button's status is set even if the menu was already hidden, so the two cannot drift
    // apart. After one show, the first hide sends the trigger and clears the flag; a second hide
    // only resets the triggers, so none that is still pending plays later.
    lobbyPanel->SetRightSideMenuButtonStatus(false);
    if (isRightSideMenuShown)
        SetTrigger(ANIM_HASH_TRIGGER_HIDE_SIDE_PANEL);
    else
        AnimatorExtension::ResetAllTriggers(animator);
    isRightSideMenuShown = false;
}

void UIMainMenu::UpdateCadetDotNotifications(bool hasNotification) {
    quickMenuPanelPanel->CadetButton()->SetActiveDotNotification(hasNotification);
}

// Tasks can be reached from two places, the quick menu and the lobby's side panel, so both dots
// take the same flag.
void UIMainMenu::UpdateTasksDotNotifications(bool hasNotification) {
    quickMenuPanelPanel->TasksButton()->SetActiveDotNotification(hasNotification);
    lobbyPanel->UpdateTasksDotNotification(hasNotification);
}

void UIMainMenu::UpdateSpecialEventDotNotifications(bool hasNotification) {
    quickMenuPanelPanel->EventsButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenu::UpdateAnnouncementDotNotifications(bool hasNotification) {
    lobbyPanel->UpdateAnnouncementDotNotification(hasNotification);
}

void UIMainMenu::UpdateInventoryDotNotifications(bool hasNotification) {
    lobbyPanel->UpdateInventoryDotNotification(hasNotification);
}

void UIMainMenu::UpdateInboxDotNotifications(bool hasNotification) {
    quickMenuPanelPanel->InboxButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenu::UpdateShopDotNotifications(bool hasNotification) {
    quickMenuPanelPanel->ShopButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenu::UpdateFriendDotNotifications(bool hasNotification) {
    lobbyPanel->UpdateFriendDotNotification(hasNotification);
}

void UIMainMenu::UpdateRecruitmentDotNotificatons(bool hasNotification) {
    quickMenuPanelPanel->RecruitmentButton()->SetActiveDotNotification(hasNotification);
}

// This flag is not derived from the other dots here. The caller combines the statuses and has to
// call again whenever one of them changes.
void UIMainMenu::UpdateSideMenuDotNotification(bool hasNotification) {
    lobbyPanel->UpdateSideMenuDotNotification(hasNotification);
}

void UIMainMenu::PopulateCharacterSelectPanel(const UICharacterIconSelectionPopupModel& model) {
    characterSelectPopup->Populate(&model);
}

void UIMainMenu::ShowCharacterSelectPanel() {
    characterSelectPopup->Show();
}

void UIMainMenu::HideCharacterSelectPanel() {
    characterSelectPopup->Hide();
}

// Having no decorations is normal, since the field is optional; empty entries in the list are
// passed over.
void UIMainMenu::SetEventDecorationsActive(bool isActive) {
    for (const Ref<SceneObject>& decoration : eventDecorations)
        if (decoration)
            decoration->SetActive(isActive);
}

REGISTER_COMPONENT(UIMainMenu);

} // namespace pellinor
