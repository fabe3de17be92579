/*
 * Turns pointer events on a button into the start and end of a hold, and passes them on through a
 * quantity row. `UIHoldableButton` raises a pointer down only while hovered and available, and
 * notes it in `isHeld`, so that the matching pointer up gets out even if the button is disabled in
 * between. `UINumberSelect` relays the events of its four buttons as its own and does no counting.
 */
#include "game/ui/widgets/ui_holdable_button.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("UINumberSelect| ");

} // namespace

REGISTER_COMPONENT(UIHoldableButton);

void UIHoldableButton::Describe(Fields& fields) {
    fields.Optional("button", button);
    fields.Optional("isHeldEnabled", isHeldEnabled);
}

void UIHoldableButton::OnCreated() {
    Button();
}

// The template usually puts the holdable part on the secondary button itself. A list fills its rows while they are
// still hidden, before they are first active, so the button is looked up at its first use.
const Ref<UIGenericSecondaryButton>& UIHoldableButton::Button() const {
    if (!button)
        button = GetComponent<UIGenericSecondaryButton>();
    return button;
}

void UIHoldableButton::SetInteractable(bool isInteractable, bool isUsingTextWithSpriteGroup) {
    // Calling `Button` first matters, since it fills the `button` used on the next line.
    if (Button())
        button->SetInteractable(isInteractable, isUsingTextWithSpriteGroup);
}

void UIHoldableButton::OnPointerEnter(PointerEventData&) {
    isHovered = true;
}

void UIHoldableButton::OnPointerDown(PointerEventData&) {
    if (!isHovered || !isHeldEnabled || !IsButtonAvailable())
        return;
    isHeld = true;
    EventButtonPointerDown();
}

void UIHoldableButton::OnPointerUp(PointerEventData&) {
    // When a press takes a counter to its limit and the owner disables the button, `isHeld` still
    // lets the release through, so a repeat can stop.
    if (!isHeldEnabled || (!IsButtonAvailable() && !isHeld))
        return;
    isHeld = false;
    EventButtonPointerUp();
}

// Raises a pointer up even if no hold was running, for instance when a pointer just passes over,
// so listeners must accept one without a pointer down.
void UIHoldableButton::OnPointerExit(PointerEventData&) {
    isHovered = false;
    isHeld = false;
    EventButtonPointerUp();
}

REGISTER_COMPONENT(UINumberSelect);

void UINumberSelect::Describe(Fields& fields) {
    fields.Optional("numberText", numberText);
    fields("decreaseButton", decreaseButton);
    fields("increaseButton", increaseButton);
    fields("minButton", minButton);
    fields("maxButton", maxButton);
}

void UINumberSelect::OnCreated() {
    decreaseButton->EventButtonPointerDown.Relay(this, EventDecreasePointerDown);
    decreaseButton->EventButtonPointerUp.Relay(this, EventDecreasePointerUp);
    increaseButton->EventButtonPointerDown.Relay(this, EventIncreasePointerDown);
    increaseButton->EventButtonPointerUp.Relay(this, EventIncreasePointerUp);
    minButton->EventButtonClicked.Relay(this, EventMinButtonClicked);
    maxButton->EventButtonClicked.Relay(this, EventMaxButtonClicked);
}

// Removes the six relays that `OnCreated` made under `this`, skipping any button that is not set.
void UINumberSelect::OnDestroyed() {
    for (const Ref<UIHoldableButton>& side : {decreaseButton, increaseButton}) {
        if (side) {
            side->EventButtonPointerDown.Remove(this);
            side->EventButtonPointerUp.Remove(this);
        }
    }
    for (const Ref<UIGenericSecondaryButton>& end : {minButton, maxButton}) {
        if (end)
            end->EventButtonClicked.Remove(this);
    }
}

void UINumberSelect::SetNumberText(const std::string& text) {
    if (!numberText) {
        LOG.Error("SetNumberText: Number Text is not assigned in UINumberSelect.");
        return;
    }
    numberText->SetText(text);
}

void UINumberSelect::SetDecreaseSideInteractable(bool value) {
    // Passing true hides both labels and shows the group of icon and text for the new state.
    decreaseButton->SetInteractable(value, true);
    minButton->SetInteractable(value, true);
}

void UINumberSelect::SetIncreaseSideInteractable(bool value) {
    increaseButton->SetInteractable(value, true);
    maxButton->SetInteractable(value, true);
}

} // namespace pellinor
