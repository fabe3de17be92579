#pragma once

#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// One counter of the header bar, filled from the wallet, the stamina, the tickets or the inventory.
struct UIHeaderBarItemModel {
    std::string IconAtlasName;
    std::string IconSpriteName;
    std::string AmountText;
    std::string CurrencyString;
    bool IsPlusButtonActive = false;
    bool IsCurrency = false;
};

/// One counter: an icon, an amount and the button that refills it. A press names the currency, or the item.
class UICurrency : public Component {
public:
    static constexpr float SPRITE_START_ALPHA = 0.0f;
    static constexpr float EFFECT_SPRITE_TARGET_ALPHA = 0.0f;
    static constexpr std::string_view ANIM_SHOW_STATE_NAME = "Anim_HeaderBarCurrencyGainTransition";
    static constexpr std::string_view TRIGGER_SHOW_HASH = "Show";

    Event<std::string> EventPlusButtonClicked;
    Event<std::string> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetCurrencyData(const UIHeaderBarItemModel& data);
    void SetIconSprite(const std::string& atlasName, const std::string& spriteName);
    void SetAmountText(const std::string& text) { amountText->SetText(text); }
    /// A currency with nothing to sell keeps its button off whatever this asks.
    void SetActivePlusButton(bool isActive);
    /// Does not restart an effect that is playing.
    void ShowCurrencyGainEffect();

    const std::string& CurrencyString() const { return currencyString; }

private:
    void OnClicked();

    Ref<Image> icon, effectIcon;
    Ref<Text> amountText;
    Ref<ButtonWithEvent> plusButton;
    Ref<SceneObject> plusIcon;
    Ref<Animator> animator;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string currencyString;
    bool isCurrency = false;
    bool isPlusButtonEnabled = true;
    bool offersPurchase = true;
};

/// A row of counters laid out in the page, and the main-menu button beside them.
class UICurrencyPanel : public Component {
public:
    Event<std::string> EventCurrencyPlusButtonClicked;
    Event<std::string> EventCurrencyButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    /// Slot i shows model i; the slots beyond the list hide.
    void UpdateCurrenciesData(const std::vector<UIHeaderBarItemModel>& dataList);
    void UpdateCurrencyAmountText(const std::string& currencyStr, const std::string& amountText);
    void ShowCurrencyGainEffect(const std::string& currencyStr);
    void SetActiveMainMenuButton(bool isActive);
    void SetActiveCurrencyButtons(bool isActive);

    const std::vector<Ref<UICurrency>>& Currencies() const { return currencies; }

private:
    [[nodiscard]] Ref<UICurrency> TryGetCurrency(const std::string& currencyStr) const;

    std::vector<Ref<UICurrency>> currencies;
    Ref<ButtonWithEvent> mainMenuButton;
    bool isSubscribed = false;
};

} // namespace pellinor
