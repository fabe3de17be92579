/*
 * Clears and sets animator triggers, and provides two waits that look at the animator afresh
 * whenever KeepWaiting is called.
 */
#include "game/foundation/animation/animator_helpers.h"

#include "engine/animation/animator.h"

namespace pellinor {

void ResetAndSetTrigger(Animator* animator, NameOrHash trigger) {
    AnimatorExtension::ResetAllTriggers(animator);
    if (animator)
        animator->SetTrigger(trigger);
}

void AnimatorExtension::ResetAllTriggers(Animator* animator) {
    if (animator)
        animator->ResetAllTriggers();
}

// The deadline is fixed here, at construction: built at 10 s with a timeout of 2, the wait gives
// up at 12. An infinite timeout gives an infinite deadline.
WaitForState::WaitForState(Animator* watched, NameOrHash state, float timeoutSeconds)
    : animator(watched), stateHash(state.hash), deadline(Clock::RealTime() + timeoutSeconds) {}

bool WaitForState::KeepWaiting() {
    return animator.IsLive() && !animator->IsInState(stateHash) && Clock::RealTime() < deadline;
}

WaitAnimationEnd::WaitAnimationEnd(Animator* watched) : animator(watched) {}

bool WaitAnimationEnd::KeepWaiting() {
    return animator.IsLive() && animator->IsInitialized() && !animator->IsFinished();
}

} // namespace pellinor
