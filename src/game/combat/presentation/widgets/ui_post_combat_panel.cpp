/*
 * Plays the fade-in state on the page's animator, either on its own or as a routine that also
 * waits for the animation to end; the state query answers false while no animator is bound.
 */
#include "game/combat/presentation/widgets/ui_post_combat_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UIPostCombatPanel);

void UIPostCombatPanel::Describe(Fields& fields) {
    fields("animator", animator);
}

void UIPostCombatPanel::FadeInBlackBG() {
    animator->Play(FADE_IN_ANIM_ID);
}

Routine UIPostCombatPanel::FadeInBlackBGAndWaitToFinish() {
    FadeInBlackBG();
    co_await WaitAnimationEnd(animator.Get());
}

bool UIPostCombatPanel::IsFadingOrFaded() const {
    return animator && animator->IsInState(FADE_IN_ANIM_ID);
}

} // namespace pellinor
