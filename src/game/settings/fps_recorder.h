#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Samples the frame rate of every frame for a while, and tells how far it is.
class FPSRecorder : public Object {
public:
    /// The average, when a recording ends.
    Event<float> EventAverageFPSRecorded;
    /// Elapsed and requested seconds, each recorded frame.
    Event<float, float> EventBenchmarkTimeUpdated;

    void Init();
    /// The first sample is taken in this frame.
    void StartRecording(float duration);
    /// Nothing is a number, so no samples give NaN.
    float GetAverageFPS() const;
    void Clear();
    void Dispose() { Clear(); }

    bool IsRecording() const { return isRecording; }
    const std::vector<float>& Samples() const { return fpsSamples; }

private:
    Routine Record();

    std::vector<float> fpsSamples;
    float recordDuration = 0;
    float timer = 0;
    bool isRecording = false;
    RoutineSlot recordRoutine;
};

} // namespace pellinor
