/*
 * Binds a selector popup's four buttons and passes their presses on as the popup's own events,
 * with the popup as the key under which the relays are later removed.
 */
#include "game/social/widgets/base_selector_ui_popup.h"

#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

void BaseSelectorUIPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
}

// Needs all four buttons bound, as each is dereferenced directly.
void BaseSelectorUIPopup::Subscribe() {
    confirmButton->EventButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventBackgroundButtonClicked);
}

void BaseSelectorUIPopup::Unsubscribe() {
    // Unlike in Subscribe, a button may be null here and is then skipped.
    if (confirmButton)
        confirmButton->EventButtonClicked.Remove(this);
    // The confirm button stays out of this loop because its event has another name.
    for (const Ref<GameButton>* button : {&cancelButton, &closeButton, &backgroundButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

} // namespace pellinor
