#pragma once

#include "game/foundation/prelude.h"

#include <functional>

namespace pellinor {

/// Waits until the predicate holds, or the seconds of real time have passed.
class [[nodiscard]] WaitUntilWithTimeout : public Wait {
public:
    WaitUntilWithTimeout(std::function<bool()> condition, float seconds)
        : predicate(std::move(condition)), timeoutDuration(seconds) {}

    bool KeepWaiting() override { return !predicate() && Clock::RealTime() - startTime < timeoutDuration; }

private:
    std::function<bool()> predicate;
    double timeoutDuration;
    double startTime = Clock::RealTime();
};

/// Waits that, unlike the engine's, cost no frame when their condition already holds.
class TaskUtility {
public:
    static Routine WaitUntil(std::function<bool()> predicate);
    static Routine WaitUntilWithTimeout(std::function<bool()> predicate, std::function<bool()> timeout);
    /// Seconds as whole milliseconds.
    static int GetDelayDuration(float value) { return FloorToInt(value * 1000); }
};

class TaskExt {
public:
    /// Waits for a started routine, and fails when it outlasts the real time given. The routine itself goes on.
    static Routine TaskWithTimeout(RoutineHandle task, TimeSpan timeout);
};

} // namespace pellinor
