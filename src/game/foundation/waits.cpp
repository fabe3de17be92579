/*
 * Polls once per frame in coroutines, testing before each yield.
 */
#include "game/foundation/waits.h"

#include <stdexcept>

namespace pellinor {

Routine TaskUtility::WaitUntil(std::function<bool()> predicate) {
    while (!predicate())
        co_await NextFrame();
}

Routine TaskUtility::WaitUntilWithTimeout(std::function<bool()> predicate, std::function<bool()> timeout) {
    // The predicate is asked first, so once it holds the timeout is not called.
    while (!predicate() && !timeout())
        co_await NextFrame();
}

Routine TaskExt::TaskWithTimeout(RoutineHandle task, TimeSpan timeout) {
    const double deadline = Clock::RealTime() + timeout.TotalSeconds();
    while (task.IsRunning()) {
        // A task found finished counts as done, even past the deadline.
        if (Clock::RealTime() >= deadline)
            throw std::runtime_error("Update operation timed out");
        co_await NextFrame();
    }
}

} // namespace pellinor
