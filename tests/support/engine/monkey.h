#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// What a monkey does: random presses, holds, drags and back keys, repeatable from its seed.
struct MonkeyPlan {
    int actions = 1000;
    uint64_t seed = 1;
    /// Screens that may cover the game for a while, such as a loading screen, but never for longer than
    /// `stuckLimitSeconds` at a stretch.
    std::vector<std::string> waitScreens;
    double stuckLimitSeconds = 90;
    /// Runs when the program has asked to quit, and should start it again.
    std::function<void()> restart;
};

struct MonkeyReport {
    int presses = 0, holds = 0, drags = 0, backKeys = 0, misses = 0, restarts = 0;
    double seconds = 0;
    /// The longest time that a wait screen stayed up.
    double longestWait = 0;
};

} // namespace engine
