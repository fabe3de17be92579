#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Samples one figure at an interval of real time, and keeps its extremes and its average.
class PerformanceStatsCollector : public Component {
public:
    void StartCounter(float interval);
    void StopCounter() { isRunning = false; }
    /// Folds the current value into the statistics.
    void UpdateStats();

    float Min() const { return min; }
    float Max() const { return max; }
    float CurrentValue() const { return currentValue; }
    double Average() const { return average; }
    double LastSampleTime() const { return lastSampleTime; }
    int IntervalFrameCount() const { return intervalFrameCount; }

protected:
    virtual float GetCurrentValue(double unscaledTime) const = 0;

private:
    void OnUpdate() override;

    float min = 0;
    float max = 0;
    float currentValue = 0;
    double average = 0;
    double lastSampleTime = 0;
    float samplingInterval = 0;
    int intervalFrameCount = 0;
    int64_t sampleCount = 0;
    bool isRunning = false;
};

class FPSCollector : public PerformanceStatsCollector {
public:
    static Ref<FPSCollector> Create();

private:
    float GetCurrentValue(double unscaledTime) const override {
        return float(IntervalFrameCount() / (unscaledTime - LastSampleTime()));
    }
};

} // namespace pellinor
