#pragma once

#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

/// Tells its owner when a finger goes down on a secondary button and when the hold ends, so that the owner can
/// repeat a step for as long as the button is held. A hold that began always ends with a pointer up, also when the
/// button stopped taking presses meanwhile (a counter that reached its limit).
class UIHoldableButton : public Component,
                         public IPointerUpHandler,
                         public IPointerDownHandler,
                         public IPointerEnterHandler,
                         public IPointerExitHandler {
public:
    Event<> EventButtonPointerDown;
    Event<> EventButtonPointerUp;

    void Describe(Fields& fields) override;
    void SetInteractable(bool isInteractable, bool isUsingTextWithSpriteGroup);
    /// Without one named, the secondary button beside it, found also before the object is first active.
    const Ref<UIGenericSecondaryButton>& Button() const;

    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnCreated() override;

private:
    bool IsButtonAvailable() const { return !Button() || Button()->IsInteractable(); }

    bool isHovered = false;
    /// Between a raised pointer down and the pointer up that ends it.
    bool isHeld = false;
    mutable Ref<UIGenericSecondaryButton> button;
    bool isHeldEnabled = true;
};

/// A quantity row: a number between a − and a + holdable button, with min and max buttons. It knows neither the
/// number nor its bounds; the owner sets the text and which sides take presses.
class UINumberSelect : public Component {
public:
    Event<> EventDecreasePointerUp, EventDecreasePointerDown, EventIncreasePointerUp, EventIncreasePointerDown;
    Event<> EventMinButtonClicked, EventMaxButtonClicked;

    void Describe(Fields& fields) override;
    void SetNumberText(const std::string& text);
    void SetDecreaseSideInteractable(bool value);
    void SetIncreaseSideInteractable(bool value);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Ref<Text> numberText;
    Ref<UIHoldableButton> decreaseButton, increaseButton;
    Ref<UIGenericSecondaryButton> minButton, maxButton;
};

} // namespace pellinor
