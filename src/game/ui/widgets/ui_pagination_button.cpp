/*
 * Reports a tap on a pooled button together with its page index, listening from Init until Dispose
 * and passing animation triggers on to the animator.
 */
#include "game/ui/widgets/ui_pagination_button.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UIPaginationButton);

void UIPaginationButton::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("animator", animator);
}

void UIPaginationButton::Init(int pageIndex) {
    index = pageIndex;
    button->ButtonClicked.Add(this, &UIPaginationButton::OnClicked);
}

// Accepts a missing button, whereas Init needs one.
void UIPaginationButton::Dispose() {
    index = 0;
    if (button)
        button->ButtonClicked.Remove(this);
}

void UIPaginationButton::TriggerAnimation(std::string_view trigger) {
    ResetAndSetTrigger(animator, NameOrHash(trigger));
}

} // namespace pellinor
