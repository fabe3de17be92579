/*
 * Drives one accept button and a pair of animator triggers: the button is subscribed from start
 * until destruction, and each press hides the panel before the stored callback runs.
 */
#include "game/ui/popups/ui_caution_popup.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {
namespace {

const NameOrHash SHOW_TRIGGER_KEY("popup-show");
const NameOrHash HIDE_TRIGGER_KEY("popup-hide");

} // namespace

REGISTER_COMPONENT(UICautionPopup);

void UICautionPopup::Describe(Fields& fields) {
    fields("animator", animator);
    fields("acceptButton", acceptButton);
}

void UICautionPopup::OnStart() {
    acceptButton->ButtonClicked.Add(this, &UICautionPopup::OnAccepted);
}

void UICautionPopup::OnDestroyed() {
    if (acceptButton.IsLive())
        acceptButton->ButtonClicked.Remove(this);
}

void UICautionPopup::Show() {
    ResetAndSetTrigger(animator, SHOW_TRIGGER_KEY);
}

void UICautionPopup::Hide() {
    ResetAndSetTrigger(animator, HIDE_TRIGGER_KEY);
}

void UICautionPopup::OnAccepted() {
    // Hiding comes first, so a callback that calls Show() sets its trigger after the hide one.
    Hide();
    onAccept();
}

} // namespace pellinor
