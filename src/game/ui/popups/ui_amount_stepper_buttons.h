#pragma once

#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {

/// The buttons of a popup that picks an amount: held steps down and up, the least and the most, and the popup's
/// confirm, cancel and close (the dark area around it closes it too). The popup raises their presses as its own.
struct UIAmountStepperButtons {
    Ref<UIHoldableButton> decreaseButton, increaseButton;
    Ref<UIGenericSecondaryButton> minButton, maxButton, confirmButton;
    Ref<GameButton> cancelButton, closeButton, outerAreaButton;

    void DescribeStepperButtons(Fields& fields) {
        fields("decreaseButton", decreaseButton);
        fields("increaseButton", increaseButton);
        fields("minButton", minButton);
        fields("maxButton", maxButton);
        fields("confirmButton", confirmButton);
        fields("cancelButton", cancelButton);
        fields("closeButton", closeButton);
        fields("outerAreaButton", outerAreaButton);
    }

    /// `TPopup` has the events `EventDecreasePointerDown` and so on, and answers confirm, cancel and close with itself.
    template <class TPopup>
    void RelayStepperButtons(TPopup& popup) {
        decreaseButton->EventButtonPointerDown.Relay(&popup, popup.EventDecreasePointerDown);
        decreaseButton->EventButtonPointerUp.Relay(&popup, popup.EventDecreasePointerUp);
        increaseButton->EventButtonPointerDown.Relay(&popup, popup.EventIncreasePointerDown);
        increaseButton->EventButtonPointerUp.Relay(&popup, popup.EventIncreasePointerUp);
        minButton->EventButtonClicked.Relay(&popup, popup.EventMinButtonClicked);
        maxButton->EventButtonClicked.Relay(&popup, popup.EventMaxButtonClicked);
        confirmButton->EventButtonClicked.Add(&popup, [&popup] { popup.EventConfirmButtonClicked(&popup); });
        cancelButton->ButtonClicked.Add(&popup, [&popup] { popup.EventCancelButtonClicked(&popup); });
        closeButton->ButtonClicked.Add(&popup, [&popup] { popup.EventCloseButtonClicked(&popup); });
        outerAreaButton->ButtonClicked.Add(&popup, [&popup] { popup.EventCloseButtonClicked(&popup); });
    }

    void UnsubscribeStepperButtons(Object* popup) {
        for (const Ref<UIHoldableButton>& side : {decreaseButton, increaseButton}) {
            if (side) {
                side->EventButtonPointerDown.Remove(popup);
                side->EventButtonPointerUp.Remove(popup);
            }
        }
        for (const Ref<UIGenericSecondaryButton>& button : {minButton, maxButton, confirmButton}) {
            if (button)
                button->EventButtonClicked.Remove(popup);
        }
        for (const Ref<GameButton>& button : {cancelButton, closeButton, outerAreaButton}) {
            if (button)
                button->ButtonClicked.Remove(popup);
        }
    }
};

} // namespace pellinor
