#pragma once

#include <cstdint>

namespace engine {

/// All of the program's time, in seconds. It moves only when the main loop advances it, once a frame.
class Clock {
public:
    /// The length of this frame, times the time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled time since the start.
    static double Time();
    /// Unscaled time since the start.
    static double RealTime();
    static int64_t FrameCount();

    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// The device's date and time in ticks of 100 ns since year 1: the system's at the start, plus the real time.
    static int64_t UtcTicks();
    static void SetUtcTicks(int64_t ticks);

    /// Begins the next frame. Scaled time takes at most `maximumStep` of it, so that a stall is not replayed.
    static void Advance(double seconds, double maximumStep);
};

} // namespace engine
