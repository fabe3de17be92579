/*
 * Runs the header bar in two layers: a panel that holds the widgets, and a canvas page that wraps
 * the panel for callers. Clicks travel upward, from a widget's event to the panel's event and on
 * to the page's event of the same name, so a listener on the page needs no access to the widgets.
 * Data travels downward: a model is split into calls that switch or fill the panel's parts.
 * Initialize adds the relays, and Dispose takes them off so that a later Initialize can add them
 * anew.
 */
#include "game/ui/header/ui_header_bar_page.h"

#include "engine/ui/ui_component.h"
#include "game/modes/arena/widgets/ui_arena_modifier_panel.h"

namespace pellinor {

REGISTER_COMPONENT(UIHeaderBarPanel);

void UIHeaderBarPanel::Describe(Fields& fields) {
    fields("backButtonGroup", backButtonGroup);
    fields("backButton", backButton);
    fields("headerText", headerText);
    fields("currencyPanel", currencyPanel);
    fields("modifierPanel", modifierPanel);
}

void UIHeaderBarPanel::Initialize() {
    // Clear drops the handlers already on the button, so repeated calls leave one relay; the
    // currency relays below depend on the flag instead.
    backButton->ButtonClicked.Clear();
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    // The exchange reads the old flag and sets it in one step: the first call sees false and
    // subscribes, a second sees true and skips the block.
    if (!std::exchange(isSubscribed, true)) {
        currencyPanel->EventCurrencyPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
        currencyPanel->EventCurrencyButtonClicked.Relay(this, EventCurrencyButtonClicked);
        currencyPanel->EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
    }
    currencyPanel->Initialize();
    modifierPanel->Init();
}

// Copes with widgets that are unset, and resets the flag so that Initialize subscribes again
// afterwards.
void UIHeaderBarPanel::Dispose() {
    if (backButton)
        backButton->ButtonClicked.Clear();
    isSubscribed = false;
    if (currencyPanel) {
        currencyPanel->EventCurrencyPlusButtonClicked.Remove(this);
        currencyPanel->EventCurrencyButtonClicked.Remove(this);
        currencyPanel->EventMainMenuButtonClicked.Remove(this);
        currencyPanel->Dispose();
    }
    if (modifierPanel)
        modifierPanel->Dispose();
}

void UIHeaderBarPanel::SetActiveModifierPanel(bool isActive) {
    modifierPanel->SetActive(isActive);
}

void UIHeaderBarPanel::SetModifierPanel(bool hasModifier, const std::string& iconAtlasName,
                                        const std::string& iconAssetName, const std::string& localizationKey) {
    modifierPanel->Populate(hasModifier, iconAtlasName, iconAssetName, localizationKey);
}

void UIHeaderBarPanel::SetLocalizedHeaderText(const std::string& key, const std::vector<std::string>& parameters) {
    LocalizationHelper::SetLocalizedText(headerText, key, parameters);
}

REGISTER_COMPONENT(UIHeaderBarPage);

void UIHeaderBarPage::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("headerBarPanel", headerBarPanel);
    fields("canvasGroup", canvasGroup);
}

// The panel is initialized on each call, but the page's own relays are added only on the first
// call after construction or Dispose.
void UIHeaderBarPage::Initialize() {
    headerBarPanel->Initialize();
    if (std::exchange(isSubscribed, true))
        return;
    headerBarPanel->EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    headerBarPanel->EventCurrencyPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
    headerBarPanel->EventCurrencyButtonClicked.Relay(this, EventCurrencyButtonClicked);
    headerBarPanel->EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

void UIHeaderBarPage::Dispose() {
    if (!headerBarPanel)
        return;
    headerBarPanel->EventBackButtonClicked.Remove(this);
    headerBarPanel->EventCurrencyPlusButtonClicked.Remove(this);
    headerBarPanel->EventCurrencyButtonClicked.Remove(this);
    headerBarPanel->EventMainMenuButtonClicked.Remove(this);
    isSubscribed = false;
    headerBarPanel->Dispose();
}

void UIHeaderBarPage::Populate(const UIHeaderBarPageModel& model) {
    SetHeader(model);
    headerBarPanel->SetActiveMainMenuButton(model.IsMainMenuButtonActive);
    headerBarPanel->SetActiveBackButtonGroup(model.IsBackButtonGroupActive);
    // An inactive modifier is only hidden: its last icon and text stay until a model with
    // IsModifierActive set fills them again.
    headerBarPanel->SetActiveModifierPanel(model.IsModifierActive);
    if (model.IsModifierActive)
        headerBarPanel->SetModifierPanel(model.HasModifier, model.ModifierIconAtlasName, model.ModifierIconAssetName,
                                         model.ModifierLocalizationKey);
}

// A hidden title returns early and keeps its last text, so the key is not read when
// IsHeaderTextActive is false.
void UIHeaderBarPage::SetHeader(const UIHeaderBarPageModel& model) {
    headerBarPanel->SetActiveHeaderText(model.IsHeaderTextActive);
    if (!model.IsHeaderTextActive)
        return;
    if (model.HeaderLocalizationParams && !model.HeaderLocalizationParams->empty())
        headerBarPanel->SetLocalizedHeaderText(model.HeaderLocalizationKey, *model.HeaderLocalizationParams);
    else
        headerBarPanel->SetLocalizedHeaderText(model.HeaderLocalizationKey);
}

void UIHeaderBarPage::SetActiveCanvasGroupComponent(bool isEnable) {
    canvasGroup->SetEnabled(isEnable);
}

void UIHeaderBarPage::SetCanvasGroupAlpha(float value) {
    canvasGroup->SetAlpha(value);
}

} // namespace pellinor
