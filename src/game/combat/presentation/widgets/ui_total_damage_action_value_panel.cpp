/*
 * Shows a running damage text and drives its animator by triggers, except for a hide at speed 0,
 * which jumps straight to the hidden state.
 */
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UITotalDamageActionValuePanel);

void UITotalDamageActionValuePanel::Describe(Fields& fields) {
    fields("totalDamageText", totalDamageText);
    fields("animator", animator);
}

void UITotalDamageActionValuePanel::SetAnimatorSpeed(float speed) {
    animator->SetSpeed(speed);
}

void UITotalDamageActionValuePanel::HideValue() {
    // A speed of exactly 0 also takes the direct path, since a trigger's transition needs the
    // animator to advance.
    if (animator->Speed() > 0)
        return SetTrigger(HIDE_TRIGGER_HASH);
    animator->Play(HIDDEN_STATE);
}

void UITotalDamageActionValuePanel::SetTrigger(std::string_view trigger) {
    ResetAndSetTrigger(animator.Get(), trigger);
}

} // namespace pellinor
