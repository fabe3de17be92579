#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Steps once at a press and, after a pause, again and again until it is stopped. One serves both directions of a
/// counter, since a start ends the hold before it.
///
///     void CountState::OnPlusDown() { repeater.Start(Bind(this, &CountState::Increase)); }
///     void CountState::OnPlusUp() { repeater.Stop(); }
class HoldRepeater : public Object {
public:
    /// Seconds of game time.
    static constexpr float DEFAULT_THRESHOLD = 1;
    static constexpr float DEFAULT_INTERVAL = 0.2f;

    /// The step may take how many came before it in this hold, and may call `Stop`.
    void Start(Callback<int> step, float threshold = DEFAULT_THRESHOLD, float interval = DEFAULT_INTERVAL) {
        routine.Restart(Repeat(std::move(step), threshold, interval));
    }
    void Stop() { routine.Stop(); }
    bool IsRunning() const { return routine.IsRunning(); }

private:
    Routine Repeat(Callback<int> step, float threshold, float interval) {
        for (int count = 0; step; ++count) {
            step(count);
            co_await WaitSeconds(count == 0 ? threshold : interval);
        }
    }

    RoutineSlot routine;
};

} // namespace pellinor
