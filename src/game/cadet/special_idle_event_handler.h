#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Animator;
}

namespace pellinor {

class CoroutineHelper;

/// Times a character's idle gesture: after a random pause it fires "IdleSpecial" when the model stands in its plain
/// idle, and reports when the gesture has started and when the model is back.
class SpecialIdleEventHandler : public Component {
public:
    static constexpr std::string_view ANIM_NAME_STATE_IDLE = "ExplorationIdle";
    static constexpr std::string_view ANIM_NAME_STATE_SPECIAL_IDLE = "ExplorationSpecialIdle";
    static constexpr std::string_view ANIM_NAME_TRIGGER_SPECIAL_IDLE = "IdleSpecial";

    /// With the state that has started: the gesture, or the idle after it.
    Event<std::string> EventSpecialIdleStateUpdated;

    void Init();
    void SetupSpecialIdle(engine::Animator* modelAnimator, float minDelay, float maxDelay);
    /// Nothing before `Init`.
    void RestartSpecialIdleProcess();
    /// A gesture under way still completes and reports.
    void StopSpecialIdleProcess();
    void Dispose();

private:
    Routine WaitingRoutine();
    Routine PlayingRoutine();
    bool IsInState(std::string_view state) const;

    Ref<CoroutineHelper> coroutineHelper;
    RoutineSlot waitingRoutine;
    RoutineSlot playingRoutine;
    Ref<engine::Animator> animator;
    float minDelaySeconds = 0;
    float maxDelaySeconds = 0;
};

} // namespace pellinor
