/*
 * Shows the counters and passes their presses upward. The panel hands models to its slots by
 * position; each counter keeps the id and derives from the model whether its button may work. A
 * press leaves as one of two events, for a currency or an item, and the panel relays both to its
 * owner. Initialize has to precede the first data, since it creates the loader that the icons
 * need.
 */
#include "game/ui/header/ui_currency.h"

#include "engine/animation/animator.h"

namespace pellinor {

REGISTER_COMPONENT(UICurrency);

void UICurrency::Describe(Fields& fields) {
    fields("icon", icon);
    fields("effectIcon", effectIcon);
    fields("amountText", amountText);
    fields("plusButton", plusButton);
    fields("plusIcon", plusIcon);
    fields("animator", animator);
}

void UICurrency::Initialize() {
    // Kept when Initialize runs again; only Dispose drops it.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    SetActivePlusButton(true);
    // Removing first leaves exactly one handler however often Initialize runs, so one press raises
    // one event.
    plusButton->ButtonClicked.Remove(this);
    plusButton->ButtonClicked.Add(this, &UICurrency::OnClicked);
}

void UICurrency::Dispose() {
    if (plusButton)
        plusButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UICurrency::SetCurrencyData(const UIHeaderBarItemModel& data) {
    currencyString = data.CurrencyString;
    isCurrency = data.IsCurrency;
    SetIconSprite(data.IconAtlasName, data.IconSpriteName);
    amountText->SetText(data.AmountText);
    plusIcon->SetActive(data.IsPlusButtonActive);
    // An item leads to its own screen; a currency only where its plus shows a refill.
    offersPurchase = !isCurrency || data.IsPlusButtonActive;
    // Applies the remembered switch to the new offersPurchase: a button that was turned off stays
    // off when fresh data arrives.
    SetActivePlusButton(isPlusButtonEnabled);
}

// Stores the request as asked and combines it only for the button. Asking true on a soft currency
// counter leaves it off, yet the same slot works once it is given a refillable currency.
void UICurrency::SetActivePlusButton(bool isActive) {
    isPlusButtonEnabled = isActive;
    plusButton->SetInteractable(isActive && offersPurchase);
}

void UICurrency::SetIconSprite(const std::string& atlasName, const std::string& spriteName) {
    // Without a loader, before Initialize or after Dispose, both images stay as they are.
    if (!spriteLoader)
        return;
    spriteLoader->LoadSprite(icon, atlasName, spriteName, 1.0f, SPRITE_START_ALPHA);
    spriteLoader->LoadSprite(effectIcon, atlasName, spriteName, EFFECT_SPRITE_TARGET_ALPHA, 0.0f);
}

void UICurrency::ShowCurrencyGainEffect() {
    if (animator->IsInState(ANIM_SHOW_STATE_NAME))
        return;
    // Clears triggers still pending from earlier, so that Show is the only one set.
    animator->ResetAllTriggers();
    animator->SetTrigger(TRIGGER_SHOW_HASH);
}

// The owner decides what a press leads to.
void UICurrency::OnClicked() {
    if (isCurrency)
        EventPlusButtonClicked(currencyString);
    else
        EventButtonClicked(currencyString);
}

REGISTER_COMPONENT(UICurrencyPanel);

void UICurrencyPanel::Describe(Fields& fields) {
    fields("currencies", currencies);
    // Optional because a panel may have no such button; each use below checks for null.
    fields.Optional("mainMenuButton", mainMenuButton);
}

void UICurrencyPanel::Initialize() {
    if (mainMenuButton) {
        mainMenuButton->ButtonClicked.Remove(this);
        mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
    }
    // The counters' events are relayed once until Dispose clears the flag, while the counters
    // themselves are initialized again on each call.
    if (!std::exchange(isSubscribed, true)) {
        for (const Ref<UICurrency>& currency : currencies) {
            if (!currency)
                continue;
            currency->EventPlusButtonClicked.Relay(this, EventCurrencyPlusButtonClicked);
            currency->EventButtonClicked.Relay(this, EventCurrencyButtonClicked);
        }
    }
    for (const Ref<UICurrency>& currency : currencies) {
        if (currency)
            currency->Initialize();
    }
}

void UICurrencyPanel::Dispose() {
    if (mainMenuButton)
        mainMenuButton->ButtonClicked.Remove(this);
    isSubscribed = false;
    for (const Ref<UICurrency>& currency : currencies) {
        if (!currency)
            continue;
        currency->EventPlusButtonClicked.Remove(this);
        currency->EventButtonClicked.Remove(this);
        currency->Dispose();
    }
}

// With three models, slots 0 to 2 show and the rest hide; models beyond the last slot are not
// shown. A null slot still uses up its index, so the model at that position is skipped.
void UICurrencyPanel::UpdateCurrenciesData(const std::vector<UIHeaderBarItemModel>& dataList) {
    for (size_t slot = 0; slot < currencies.size(); ++slot) {
        const Ref<UICurrency>& currency = currencies[slot];
        if (!currency)
            continue;
        currency->SetActive(slot < dataList.size());
        if (slot < dataList.size())
            currency->SetCurrencyData(dataList[slot]);
    }
}

// Returns the first counter holding this id, or null, on which the callers below do nothing.
Ref<UICurrency> UICurrencyPanel::TryGetCurrency(const std::string& currencyStr) const {
    for (const Ref<UICurrency>& currency : currencies) {
        if (currency && currency->CurrencyString() == currencyStr)
            return currency;
    }
    return nullptr;
}

// Changes the text alone; the next UpdateCurrenciesData overwrites it with the model's amount.
void UICurrencyPanel::UpdateCurrencyAmountText(const std::string& currencyStr, const std::string& amountText) {
    if (const Ref<UICurrency> currency = TryGetCurrency(currencyStr))
        currency->SetAmountText(amountText);
}

void UICurrencyPanel::ShowCurrencyGainEffect(const std::string& currencyStr) {
    if (const Ref<UICurrency> currency = TryGetCurrency(currencyStr))
        currency->ShowCurrencyGainEffect();
}

void UICurrencyPanel::SetActiveMainMenuButton(bool isActive) {
    if (mainMenuButton)
        mainMenuButton->SetActive(isActive);
}

// Reaches hidden slots too, and each counter remembers the setting, so it still holds when a slot
// is shown again.
void UICurrencyPanel::SetActiveCurrencyButtons(bool isActive) {
    for (const Ref<UICurrency>& currency : currencies) {
        if (currency)
            currency->SetActivePlusButton(isActive);
    }
}

} // namespace pellinor
