/*
 * Holds the time of the current frame in one shared `ClockState`. `Advance` moves it on by one
 * frame, and the getters only read it, so their values stay the same between two calls. The UTC
 * time is derived from a start value and the real time elapsed.
 */
#include "engine/core/clock.h"

#include "engine/core/service.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr int64_t TICKS_PER_SECOND = 10'000'000;
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

int64_t SystemTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>;
    // `system_clock` counts from the Unix epoch, so the constant shifts its count to the scale
    // used here.
    return UNIX_EPOCH_TICKS +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct ClockState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realTime = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
    // The UTC ticks at real time 0.
    int64_t startTicks = SystemTicks();
};

ClockState& State() {
    return Service<ClockState>();
}

int64_t ElapsedTicks() {
    // Real time of 2.5 seconds gives 25000000 ticks.
    return std::llround(State().realTime * TICKS_PER_SECOND);
}

} // namespace

float Clock::DeltaTime() {
    return State().deltaTime;
}
float Clock::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Clock::Time() {
    return State().time;
}
double Clock::RealTime() {
    return State().realTime;
}
int64_t Clock::FrameCount() {
    return State().frameCount;
}
void Clock::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops the scaled time instead of turning it back.
    State().timeScale = std::max(0.0f, scale);
}
float Clock::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Clock::SetFixedDeltaTime(float step) {
    // Kept above zero, at a thousandth of a second or more.
    State().fixedDeltaTime = std::max(0.001f, step);
}
int Clock::TargetFrameRate() {
    return State().targetFrameRate;
}
void Clock::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
int64_t Clock::UtcTicks() {
    return State().startTicks + ElapsedTicks();
}
void Clock::SetUtcTicks(int64_t ticks) {
    // Moves the start so that `UtcTicks` gives `ticks` right now: setting 1000 after 400 elapsed
    // ticks stores 600.
    State().startTicks = ticks - ElapsedTicks();
}

void Clock::Advance(double seconds, double maximumStep) {
    ClockState& state = State();
    state.unscaledDeltaTime = static_cast<float>(seconds);
    // Capped before it is scaled. A frame of 0.5 seconds with a maximum of 0.1 and a scale of 2
    // gives 0.2, while the unscaled and real times take the full 0.5.
    state.deltaTime = static_cast<float>(std::min(seconds, maximumStep)) * state.timeScale;
    state.realTime += seconds;
    state.time += state.deltaTime;
    ++state.frameCount;
}

} // namespace engine
