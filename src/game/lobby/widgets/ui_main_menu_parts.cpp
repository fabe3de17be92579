/*
 * Implements the widgets that make up the lobby page: menu buttons with dots, task nodes, the
 * player's strip and the lobby panel. Describe ties each widget's members to named fields, and the
 * setters then write straight to those members. Clicks travel the other way, from a button through
 * an event of the task node or lobby panel to whoever listens there. The lobby panel has a
 * lifetime to respect: Init creates its sprite loader and relays, and Dispose undoes both. It also
 * remembers the dialog side between ShowDialogNode and SetDialogText.
 */
#include "game/lobby/widgets/ui_main_menu_parts.h"

#include "engine/animation/animator.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/logging.h"
#include "game/lobby/widgets/ui_main_menu_sidebar_panel.h"

#include <array>

namespace pellinor {

void UIMainmenuButton::Describe(Fields& fields) {
    fields("button", button);
    // The two looks may be left out, so SetInteractable tests them before use. The button and the
    // dot are used without a test and must be bound.
    fields.Optional("enableGroupContainer", enableGroupContainer);
    fields.Optional("disableGroupContainer", disableGroupContainer);
    fields("dotNotificationObject", dotNotificationObject);
}

void UIMainmenuButton::SetActiveDotNotification(bool isActive) {
    // A locked button ignores the request in both directions, and nothing is stored for later. For
    // example, true sent while locked leaves the dot hidden, and it is still hidden after
    // unlocking until true is sent again.
    if (button->IsInteractable())
        dotNotificationObject->SetActive(isActive);
}

void UIMainmenuButton::SetInteractable(bool isInteractable) {
    button->SetInteractable(isInteractable);
    // The looks are swapped as a pair. If just one of them is bound, neither is touched, so the
    // button never ends up with its sole look switched off.
    if (enableGroupContainer && disableGroupContainer) {
        enableGroupContainer->SetActive(isInteractable);
        disableGroupContainer->SetActive(!isInteractable);
    }
    // Hidden directly, since SetActiveDotNotification would refuse: the button is already locked
    // by this point.
    if (!isInteractable)
        dotNotificationObject->SetActive(false);
}

REGISTER_COMPONENT(UIMainmenuButton);

void UISideMenuButton::Describe(Fields& fields) {
    // The base must describe its fields too, because the `button` that Button() returns is
    // inherited from it.
    UIToggleableButton::Describe(fields);
    fields.Optional("notificationDot", notificationDot);
}

void UISideMenuButton::SetNotificationDotActive(bool isActive) {
    // The dot is optional, so on a toggle without one this does nothing. Unlike UIMainmenuButton,
    // there is no check for a locked state.
    if (notificationDot)
        notificationDot->SetActive(isActive);
}

REGISTER_COMPONENT(UISideMenuButton);

void UIMainMenuTaskNode::Describe(Fields& fields) {
    fields("detailText", detailText);
    fields("taskTagText", taskTagText);
    fields("button", button);
    fields("shortcutButton", shortcutButton);
    fields("defaultBG", defaultBG);
    fields("completedBG", completedBG);
}

// Both buttons lead to OnClicked, so a listener of EventTaskNodeClicked can't tell which one was
// pressed. The node itself is the owner of both subscriptions, which is what lets Unsubscribe
// remove them by `this`.
void UIMainMenuTaskNode::Subscribe() {
    button->ButtonClicked.Add(this, &UIMainMenuTaskNode::OnClicked);
    shortcutButton->ButtonClicked.Add(this, &UIMainMenuTaskNode::OnClicked);
}

void UIMainMenuTaskNode::Unsubscribe() {
    button->ButtonClicked.Remove(this);
    shortcutButton->ButtonClicked.Remove(this);
}

// Overwrites both texts and the background on every call, so nothing of the previous task remains.
// An empty string in the model blanks its label.
void UIMainMenuTaskNode::Populate(const UIMainMenuTaskNodeModel& model) {
    SetText(detailText, model.DetailText);
    SetText(taskTagText, model.TaskTagText);
    SetBGActive(model.IsTaskCompleted);
}

void UIMainMenuTaskNode::SetText(Text* text, const std::string& displayString) {
    text->SetText(displayString);
}

// The two backgrounds get opposite states, so exactly one of them is switched on after the call.
void UIMainMenuTaskNode::SetBGActive(bool isTaskCompleted) {
    completedBG->SetActive(isTaskCompleted);
    defaultBG->SetActive(!isTaskCompleted);
}

REGISTER_COMPONENT(UIMainMenuTaskNode);

void UIMainmenuPlayerInfoPanel::Describe(Fields& fields) {
    fields("profileIcon", profileIcon);
    fields("nameText", nameText);
    fields("masterLevelText", masterLevelText);
    fields("xpDetailText", xpDetailText);
    fields("xpSlider", xpSlider);
    fields("profileButton", profileButton);
    fields("selectCharacterButton", selectCharacterButton);
}

void UIMainmenuPlayerInfoPanel::SetProfileIcon(const std::string& atlasName, const std::string& spriteName) {
    // Uses the strip's own loader, which exists from construction and is disposed in OnDestroyed.
    // No Init call is needed first, unlike for the lobby panel's background.
    loader.LoadSprite(profileIcon, atlasName, spriteName, 1, 1, {}, true);
}

void UIMainmenuPlayerInfoPanel::SetNameText(const std::string& nameStr) {
    nameText->SetText(nameStr);
}

void UIMainmenuPlayerInfoPanel::SetMasterLevelText(const std::string& levelStr) {
    masterLevelText->SetText(levelStr);
}

void UIMainmenuPlayerInfoPanel::SetXPDetailText(const std::string& xpDetailStr) {
    xpDetailText->SetText(xpDetailStr);
}

void UIMainmenuPlayerInfoPanel::SetSliderValue(float value) {
    // The value is raised to the minimum but not capped here: 0 becomes 0.01, while 0.4 passes
    // through unchanged. The caller must keep the upper end within the image's fill range.
    xpSlider->SetFillAmount(std::max(value, MINIMUM_XP_BAR_VALUE));
}

REGISTER_COMPONENT(UIMainmenuPlayerInfoPanel);

void UIMainMenuQuickMenuPanel::Describe(Fields& fields) {
    fields("recruitmentButton", recruitmentButton);
    fields("cadetButton", cadetButton);
    fields("eventsButton", eventsButton);
    fields("shopButton", shopButton);
    fields("tasksButton", tasksButton);
    fields("inboxButton", inboxButton);
}

REGISTER_COMPONENT(UIMainMenuQuickMenuPanel);

void UIMainMenuRightBar::Describe(Fields& fields) {
    fields("tasksButton", tasksButton);
    fields("smartphoneButton", smartphoneButton);
    fields("announcementButton", announcementButton);
    fields("inboxButton", inboxButton);
    // A plain GameButton, unlike the four above it, so it has no dot and no locked look.
    fields("settingButton", settingButton);
}

REGISTER_COMPONENT(UIMainMenuRightBar);
// Adds no fields to its base, so it needs no Describe of its own, just the registration.
REGISTER_COMPONENT(UIMainmenuPanelWithAnimation);

void UIMainMenuRightPanel::Describe(Fields& fields) {
    fields("squadButton", squadButton);
    fields("inventoryButton", inventoryButton);
    fields("alchemyButton", alchemyButton);
    fields("tasksButton", tasksButton);
    fields("friendButton", friendButton);
    fields("announcementButton", announcementButton);
    fields("settingsButton", settingsButton);
}

REGISTER_COMPONENT(UIMainMenuRightPanel);

void UIMainMenuLobbyPanel::Describe(Fields& fields) {
    fields("characterArtComponent", characterArtComponent);
    fields("l2dHolder", l2dHolder);
    fields("characterArt", characterArt);
    fields("characterBg", characterBg);
    fields("interactButton", interactButton);
    fields("leftDialogNode", leftDialogNode);
    fields("rightDialogNode", rightDialogNode);
    fields("leftDialogText", leftDialogText);
    fields("rightDialogText", rightDialogText);
    fields("sidebarPanel", sidebarPanel);
    fields("playerCodeText", playerCodeText);
    fields("rightSideMenuPanel", rightSideMenuPanel);
    fields("rightSideMenuButton", rightSideMenuButton);
    fields("operationButton", operationButton);
    fields("headquarterButton", headquarterButton);
}

void UIMainMenuLobbyPanel::Init() {
    // Made here and not in the constructor, so PopulateLobbyBG may be called only after Init.
    // Dispose sets it back to null.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Relay passes the click on to the panel's own event and names the panel as owner. Dispose
    // later removes the handlers by that same owner, so a relay added here needs a matching
    // removal there.
    operationButton->ButtonClicked.Relay(this, EventOperationButtonClicked);
    headquarterButton->ButtonClicked.Relay(this, EventHeadquarterButtonClicked);
    interactButton->ButtonClicked.Relay(this, EventInteractButtonClicked);
    rightSideMenuButton->Button()->ButtonClicked.Relay(this, EventRightSideMenuButtonClicked);
    // A short name for the panel. It is dereferenced without a test, so the right-side menu must
    // be bound before Init.
    const UIMainMenuRightPanel& menu = *rightSideMenuPanel;
    menu.SquadButton()->Button()->ButtonClicked.Relay(this, EventRightPanelSquadButtonClicked);
    menu.InventoryButton()->Button()->ButtonClicked.Relay(this, EventRightPanelInventoryButtonClicked);
    menu.AlchemyButton()->Button()->ButtonClicked.Relay(this, EventRightPanelAlchemyButtonClicked);
    menu.TasksButton()->Button()->ButtonClicked.Relay(this, EventRightPanelTasksButtonClicked);
    menu.FriendButton()->Button()->ButtonClicked.Relay(this, EventRightPanelFriendButtonClicked);
    menu.AnnouncementButton()->Button()->ButtonClicked.Relay(this, EventRightPanelAnnouncementButtonClicked);
    menu.SettingsButton()->Button()->ButtonClicked.Relay(this, EventRightPanelSettingsButtonClicked);
}

// Tolerates widgets that are already gone: the buttons, the menu and the loader are each tested
// before use. That also makes a second call, or a call without Init, harmless for the loader.
void UIMainMenuLobbyPanel::Dispose() {
    for (GameButton* button : {operationButton.Get(), headquarterButton.Get(), interactButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    if (rightSideMenuButton)
        rightSideMenuButton->Button()->ButtonClicked.Remove(this);
    if (const Ref<UIMainMenuRightPanel>& menu = rightSideMenuPanel)
        for (const Ref<UIMainmenuButton>& button :
             {menu->SquadButton(), menu->InventoryButton(), menu->AlchemyButton(), menu->TasksButton(),
              menu->FriendButton(), menu->AnnouncementButton(), menu->SettingsButton()})
            if (button)
                button->RemoveListener(this);
    // The loader is told to let go of what it holds before the pointer is dropped.
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    // Forgets the side, so after a new Init dialog text is refused until ShowDialogNode picks one
    // again.
    activeDialogSide = DialogSide::None;
}

void UIMainMenuLobbyPanel::PopulateLobbyBG(const std::string& atlasName, const std::string& spriteName) {
    spriteLoader->LoadSprite(characterBg, atlasName, spriteName, 1, 1, {}, true);
}

void UIMainMenuLobbyPanel::SetDialogText(const std::string& displayText) {
    std::string text = displayText;
    // Turns a backslash followed by the letter n into a real line break. In "Hi\nyou" with the two
    // characters written out, the match is at 2, the two characters become one, and the search
    // resumes at 3, just past the break. The work is done on a copy because the argument is const.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    // The side comes from the last ShowDialogNode call. None, the starting value, falls to the
    // default branch, where the text is dropped and an error logged.
    switch (activeDialogSide) {
    case DialogSide::Right: rightDialogText->SetText(text); break;
    case DialogSide::Left: leftDialogText->SetText(text); break;
    default: LogError("SetDialogText", activeDialogSide);
    }
}

void UIMainMenuLobbyPanel::ShowDialogNode(DialogSide dialogSide) {
    // Stored before the switch, so an unsupported side is remembered as well and a following
    // SetDialogText logs an error instead of writing to the earlier balloon.
    activeDialogSide = dialogSide;
    switch (dialogSide) {
    // Switches on the requested balloon and leaves the other as it was. To move the dialog from
    // one side to the other, call HideDialogNode first.
    case DialogSide::Right: rightDialogNode->SetActive(true); break;
    case DialogSide::Left: leftDialogNode->SetActive(true); break;
    default: LogError("ShowDialogNode", dialogSide);
    }
}

// Does not reset activeDialogSide, so text can still be set while both balloons are hidden.
void UIMainMenuLobbyPanel::HideDialogNode() {
    leftDialogNode->SetActive(false);
    rightDialogNode->SetActive(false);
}

void UIMainMenuLobbyPanel::UpdateTasksDotNotification(bool hasNotification) {
    // Reaches the tasks button of the right-side menu, not the one in the quick menu. Like the
    // next three updates it goes through SetActiveDotNotification and so has no effect on a locked
    // button.
    rightSideMenuPanel->TasksButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenuLobbyPanel::UpdateFriendDotNotification(bool hasNotification) {
    rightSideMenuPanel->FriendButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenuLobbyPanel::UpdateAnnouncementDotNotification(bool hasNotification) {
    rightSideMenuPanel->AnnouncementButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenuLobbyPanel::UpdateInventoryDotNotification(bool hasNotification) {
    rightSideMenuPanel->InventoryButton()->SetActiveDotNotification(hasNotification);
}

void UIMainMenuLobbyPanel::UpdateSideMenuDotNotification(bool hasNotification) {
    // The toggle's dot is not worked out from the dots inside the menu. The caller has to set it
    // whenever the combined state changes.
    rightSideMenuButton->SetNotificationDotActive(hasNotification);
}

void UIMainMenuLobbyPanel::LogError(std::string_view operation, DialogSide dialogSide) const {
    // Indexed by the enum's numeric value, so the order here must follow that of DialogSide. A
    // value past the end is printed as a number: 1 gives "Left", while 3 gives "3".
    constexpr std::array SIDE_NAMES = {"None", "Left", "Right"};
    // The cast to an unsigned type turns a negative value into a huge one, so the single size test
    // below covers both ends.
    const auto side = static_cast<size_t>(dialogSide);
    const std::string sideName = side < SIDE_NAMES.size() ? SIDE_NAMES[side] : std::to_string(side);
    DebugLogHelper::LogError(fmt::format("{}| {}: Dialog side {} is not supported.", ClassName(), operation, sideName));
}

REGISTER_COMPONENT(UIMainMenuLobbyPanel);

} // namespace pellinor
