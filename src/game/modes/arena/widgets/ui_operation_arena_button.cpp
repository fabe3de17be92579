/*
 * Copies a model into the two faces of the arena button and turns presses into an event. Set keeps
 * the lock state and unlock condition, because the press handler sends those stored values instead
 * of reading the model again.
 */
#include "game/modes/arena/widgets/ui_operation_arena_button.h"

#include "engine/scene/scene_object.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIOperationArenaButton);

void UIOperationArenaButton::Describe(Fields& fields) {
    fields("button", button);
    fields("unlockModeObject", unlockModeObject);
    fields("ticketAmountText", ticketAmountText);
    fields("lockedModeObject", lockedModeObject);
    fields("lockedLevelText", lockedLevelText);
}

void UIOperationArenaButton::Initialize() {
    button->ButtonClicked.Add(this, &UIOperationArenaButton::OnButtonClicked);
}

void UIOperationArenaButton::Dispose() {
    // The reference is checked because it may be empty when Dispose runs; otherwise the handler
    // registered in Initialize is taken off.
    if (button)
        button->ButtonClicked.Remove(this);
}

void UIOperationArenaButton::Set(const UIOperationArenaButtonModel& model) {
    unlockModeObject->SetActive(!model.IsLocked);
    lockedModeObject->SetActive(model.IsLocked);
    ticketAmountText->SetText(model.TicketAmountText);
    lockedLevelText->SetText(model.LockedLevelText);
    isLocked = model.IsLocked;
    unlockedCondition = model.UnlockCondition;
}

} // namespace pellinor
