/*
 * Runs two routines side by side: an endless loop waits a random time, then restarts a second
 * routine that plays one gesture and reports its progress. Each has its own slot, so the wait can
 * stop while a gesture finishes. `Init` and `SetupSpecialIdle` come before the first restart.
 */
#include "game/cadet/special_idle_event_handler.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/coroutine_helper.h"

namespace pellinor {

void SpecialIdleEventHandler::Init() {
    coroutineHelper = CoroutineHelper::Get();
}

void SpecialIdleEventHandler::SetupSpecialIdle(engine::Animator* modelAnimator, float minDelay, float maxDelay) {
    animator = modelAnimator;
    minDelaySeconds = minDelay;
    maxDelaySeconds = maxDelay;
}

void SpecialIdleEventHandler::RestartSpecialIdleProcess() {
    if (coroutineHelper)
        waitingRoutine.Restart(WaitingRoutine());
}

void SpecialIdleEventHandler::StopSpecialIdleProcess() {
    if (coroutineHelper)
        waitingRoutine.Stop();
}

void SpecialIdleEventHandler::Dispose() {
    if (coroutineHelper) {
        waitingRoutine.Stop();
        playingRoutine.Stop();
    }
    coroutineHelper = nullptr;
    animator = nullptr;
    minDelaySeconds = maxDelaySeconds = 0;
}

// Without an animator the answer is false for any state, which also ends the waits in
// `PlayingRoutine`.
bool SpecialIdleEventHandler::IsInState(std::string_view state) const {
    return animator && animator->IsInState(state);
}

// The next pause begins at once, while the gesture of this turn plays.
Routine SpecialIdleEventHandler::WaitingRoutine() {
    while (true) {
        co_await WaitSeconds(Random::Range(minDelaySeconds, maxDelaySeconds));
        playingRoutine.Restart(PlayingRoutine());
    }
}

Routine SpecialIdleEventHandler::PlayingRoutine() {
    // A busy character skips this turn.
    if (!IsInState(ANIM_NAME_STATE_IDLE))
        co_return;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(ANIM_NAME_TRIGGER_SPECIAL_IDLE);
    // The trigger need not change the state at once, so wait until idle is left; if another state
    // follows, the check below ends the turn without an event.
    co_await WaitWhile([this] { return IsInState(ANIM_NAME_STATE_IDLE); });
    if (!IsInState(ANIM_NAME_STATE_SPECIAL_IDLE))
        co_return;
    EventSpecialIdleStateUpdated(std::string(ANIM_NAME_STATE_SPECIAL_IDLE));
    co_await WaitWhile([this] { return IsInState(ANIM_NAME_STATE_SPECIAL_IDLE); });
    // A gesture interrupted by some other state reports no return to idle.
    if (IsInState(ANIM_NAME_STATE_IDLE))
        EventSpecialIdleStateUpdated(std::string(ANIM_NAME_STATE_IDLE));
}

REGISTER_COMPONENT(SpecialIdleEventHandler);

} // namespace pellinor
