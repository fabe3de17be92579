/*
 * Turns taps on five tab buttons into typed events and shows the tab it is told to show. A tap
 * runs from the inner button through UISettingsTabButton to OnTabButtonClicked, which looks up the
 * tab type and raises EventTabButtonClicked. Nothing switches at that point: a subscriber has to
 * answer with SwitchToTab. The two maps filled in Init tie buttons and panels to tab types, and
 * both the lookup and the switching depend on them, so Init comes before either and Dispose ends
 * their use.
 */
#include "game/settings/widgets/ui_settings_popup.h"

#include "game/foundation/logging.h"
#include "game/settings/widgets/ui_settings_panels.h"
#include "game/ui/popups/ui_generic_confirm_popup.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {

REGISTER_COMPONENT(UISettingsTabButton);
REGISTER_COMPONENT(UISettingsPopup);

namespace {
constexpr Logger POPUP_LOG = Logger("{0}| ", "pellinor::UISettingsPopup").On(LogChannel::All);
constexpr Logger TAB_LOG = Logger("{0}| ", "pellinor::UISettingsTabButton").On(LogChannel::All);
} // namespace

void UISettingsTabButton::Describe(Fields& fields) {
    fields("button", button);
    fields("selectedBackground", selectedBackground);
    fields("buttonText", buttonText);
}

void UISettingsTabButton::Init() {
    button->ButtonClicked.Add(this, &UISettingsTabButton::OnClicked);
    // The colours must be loaded before the first SetStatus, which would otherwise paint the text
    // with the all-zero defaults.
    SetupColors();
}

void UISettingsTabButton::SetupColors() {
    // Each style is paired with the address of the member it fills, so one loop loads both colours
    // and handles a missing one alike.
    const std::pair<ColorStyleEnum, Color*> styles[] = {
        {ColorStyleEnum::ColorInactiveSettingsTabText, &defaultTextColor},
        {ColorStyleEnum::ColorActiveSettingsTabText, &selectedTextColor}};
    for (const auto& [style, color] : styles) {
        if (const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style)) {
            *color = found->Value;
            // A found colour skips the fallback below. A missing style resets its colour to zeros
            // and logs the style's name, while the other style is still tried.
            continue;
        }
        *color = Color{0, 0, 0, 0};
        TAB_LOG.Error("{}: can't get color {}", "SetupColors", EnumName(style));
    }
}

void UISettingsTabButton::SetStatus(bool isSelected) {
    buttonText->SetColor(isSelected ? selectedTextColor : defaultTextColor);
    selectedBackground->SetActive(isSelected);
}

// No field keeps the selection. The background's active state, set by SetStatus, is the only
// record, so toggling that object elsewhere also changes this answer.
bool UISettingsTabButton::IsSelected() const {
    return selectedBackground->IsActiveSelf();
}

void UISettingsTabButton::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
}

void UISettingsPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("gameplayTabButton", gameplayTabButton);
    fields("graphicsTabButton", graphicsTabButton);
    fields("audioTabButton", audioTabButton);
    fields("accountTabButton", accountTabButton);
    fields("othersTabButton", othersTabButton);
    fields("gameplayPanel", gameplayPanel);
    fields("graphicsPanel", graphicsPanel);
    fields("audioPanel", audioPanel);
    fields("accountPanel", accountPanel);
    fields("othersPanel", othersPanel);
    fields("graphicWarningPopup", graphicWarningPopup);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    fields("tooltipPanel", tooltipPanel);
    fields("tooltipHolder", tooltipHolder);
}

// No tab is selected here, so the owner calls SwitchToTab afterwards. The maps are filled before
// the click handlers are attached, because OnTabButtonClicked searches tabButtons.
void UISettingsPopup::Init() {
    tabButtons = {{gameplayTabButton, TabTypeEnum::Gameplay},
                  {graphicsTabButton, TabTypeEnum::Graphics},
                  {audioTabButton, TabTypeEnum::Audio},
                  {accountTabButton, TabTypeEnum::Account},
                  {othersTabButton, TabTypeEnum::Others}};
    // The five panel types are stored under their common base, which lets SwitchToTab treat them
    // alike. This method only records the panels and does not call their Init.
    tabPanels = {{Ref<BaseUISettingsPopupPanel>(gameplayPanel.Get()), TabTypeEnum::Gameplay},
                 {Ref<BaseUISettingsPopupPanel>(graphicsPanel.Get()), TabTypeEnum::Graphics},
                 {Ref<BaseUISettingsPopupPanel>(audioPanel.Get()), TabTypeEnum::Audio},
                 {Ref<BaseUISettingsPopupPanel>(accountPanel.Get()), TabTypeEnum::Account},
                 {Ref<BaseUISettingsPopupPanel>(othersPanel.Get()), TabTypeEnum::Others}};
    for (UISettingsTabButton* button : {gameplayTabButton.Get(), graphicsTabButton.Get(), audioTabButton.Get(),
                                        accountTabButton.Get(), othersTabButton.Get()})
        button->Init();
    tooltipPanel->Initialize();
    for (const auto& [button, type] : tabButtons)
        button->EventButtonClicked.Add(this, &UISettingsPopup::OnTabButtonClicked);
    closeButton->ButtonClicked.Add(this, &UISettingsPopup::OnCloseButtonClicked);
    backgroundButton->ButtonClicked.Add(this, &UISettingsPopup::OnBackgroundButtonClicked);
}

void UISettingsPopup::OnTabButtonClicked(UISettingsTabButton* tabButton) {
    // The map is keyed by Ref, so the raw pointer from the event is wrapped for the lookup. A
    // button outside the map is logged and raises no event.
    const auto found = tabButtons.find(Ref<UISettingsTabButton>(tabButton));
    if (found == tabButtons.end()) {
        POPUP_LOG.Error("OnTabButtonClicked: Unable to find setting tab type for tabButton");
        return;
    }
    EventTabButtonClicked(found->second);
}

// Each button and panel is set, not just the two that change. For Audio, the audio pair gets true
// and the other four pairs get false, so repeating a call gives the same result.
void UISettingsPopup::SwitchToTab(TabTypeEnum selectedTabType) {
    for (const auto& [button, type] : tabButtons)
        button->SetStatus(type == selectedTabType);
    for (const auto& [panel, type] : tabPanels)
        panel->SetActive(type == selectedTabType);
}

void UISettingsPopup::Dispose() {
    // Unsubscribing walks tabButtons, so it must come before the map is cleared.
    for (const auto& [button, type] : tabButtons)
        if (button)
            button->EventButtonClicked.Remove(this);
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
    tabButtons.clear();
    tabPanels.clear();
    // The buttons are reached through their own fields, which still hold them after the maps are
    // emptied.
    for (UISettingsTabButton* button : {gameplayTabButton.Get(), graphicsTabButton.Get(), audioTabButton.Get(),
                                        accountTabButton.Get(), othersTabButton.Get()})
        if (button)
            button->Dispose();
    if (tooltipPanel)
        tooltipPanel->Dispose();
}

} // namespace pellinor
