/*
 * Declares the header bar's model, its panel of widgets and the canvas page around that panel. A
 * caller fills the model and hands it to the page, which passes each value to the panel, and the
 * panel to the widget concerned. Both classes carry the same four click events, because the page
 * repeats what the panel reports. Currency data takes a separate path, straight from the page to
 * the currency panel.
 */
#pragma once

#include "game/ui/header/ui_currency.h"

namespace engine {
class CanvasGroup;
}

namespace pellinor {

class UIArenaModifierPanel;

// Its flags start as false, so a default-built model hides the title, the back button group, the
// main menu button and the modifier.
struct UIHeaderBarPageModel {
    std::string HeaderLocalizationKey;
    /// Absent or empty: the title takes no parameters.
    std::optional<std::vector<std::string>> HeaderLocalizationParams;
    bool IsMainMenuButtonActive = false;
    bool IsBackButtonGroupActive = false;
    bool IsHeaderTextActive = false;
    bool IsModifierActive = false;
    // Read only when IsModifierActive is true; it is handed to the modifier panel and does not
    // decide whether that panel is active.
    bool HasModifier = false;
    std::string ModifierLocalizationKey;
    std::string ModifierIconAtlasName;
    std::string ModifierIconAssetName;
};

/// The strip itself: the back button, the title, the modifier and the counters.
class UIHeaderBarPanel : public Component {
public:
    Event<> EventBackButtonClicked;
    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<std::string> EventCurrencyButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();

    void SetActiveMainMenuButton(bool isActive) { currencyPanel->SetActiveMainMenuButton(isActive); }
    void SetActiveBackButtonGroup(bool isActive) { backButtonGroup->SetActive(isActive); }
    // Defined in the source file because UIArenaModifierPanel is only forward-declared here, and
    // calling its methods needs the full type.
    void SetActiveModifierPanel(bool isActive);
    void SetModifierPanel(bool hasModifier, const std::string& iconAtlasName, const std::string& iconAssetName,
                          const std::string& localizationKey);
    void SetActiveHeaderText(bool isActive) { headerText->SetActive(isActive); }
    void SetLocalizedHeaderText(const std::string& key, const std::vector<std::string>& parameters = {});
    void SetActiveCurrencyButtons(bool isActive) { currencyPanel->SetActiveCurrencyButtons(isActive); }
    void SetActiveCurrencyPanel(bool isActive) { currencyPanel->SetActive(isActive); }

    const Ref<UICurrencyPanel>& CurrencyPanel() const { return currencyPanel; }

private:
    Ref<SceneObject> backButtonGroup;
    Ref<ButtonWithEvent> backButton;
    Ref<Text> headerText;
    Ref<UICurrencyPanel> currencyPanel;
    Ref<UIArenaModifierPanel> modifierPanel;
    // Guards the currency relays only; the back button's relay is renewed at each Initialize.
    bool isSubscribed = false;
};

/// The header bar's canvas, loaded once per lobby and shown by the menus that want it.
class UIHeaderBarPage : public BaseUICanvas {
public:
    Event<> EventBackButtonClicked;
    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<std::string> EventCurrencyButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void Populate(const UIHeaderBarPageModel& model);
    // Populate calls this first; called by itself, it changes the title and leaves the other parts
    // alone.
    void SetHeader(const UIHeaderBarPageModel& model);
    // Populate sets no counter data, so the counters need this call as well.
    void UpdateCurrenciesData(const std::vector<UIHeaderBarItemModel>& dataList) {
        headerBarPanel->CurrencyPanel()->UpdateCurrenciesData(dataList);
    }
    void ShowCurrencyGainEffect(const std::string& currencyStrValue) {
        headerBarPanel->CurrencyPanel()->ShowCurrencyGainEffect(currencyStrValue);
    }
    void SetActiveCanvasGroupComponent(bool isEnable);
    void SetCanvasGroupAlpha(float value);
    const Ref<UIHeaderBarPanel>& HeaderBarPanel() const { return headerBarPanel; }

private:
    Ref<UIHeaderBarPanel> headerBarPanel;
    Ref<CanvasGroup> canvasGroup;
    bool isSubscribed = false;
};

} // namespace pellinor
