#pragma once

#include "engine/animation/name_hash.h"
#include "game/foundation/prelude.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// Sets the trigger after clearing all others, so that a stale one cannot fire later. A missing animator is ignored.
void ResetAndSetTrigger(Animator* animator, NameOrHash trigger);

namespace AnimatorExtension {
void ResetAllTriggers(Animator* animator);
}

/// Waits until the state is current. It also ends when the animator goes, or after the seconds of real time given.
class [[nodiscard]] WaitForState : public Wait {
public:
    WaitForState(Animator* watched, NameOrHash state, float timeoutSeconds = FLOAT_INFINITY);
    bool KeepWaiting() override;

private:
    Ref<Animator> animator;
    int stateHash;
    double deadline;
};

/// Waits for the end of the animation that has just been started. An animator that cannot play is no wait.
class [[nodiscard]] WaitAnimationEnd : public Wait {
public:
    explicit WaitAnimationEnd(Animator* watched);
    bool KeepWaiting() override;

private:
    Ref<Animator> animator;
};

} // namespace pellinor
