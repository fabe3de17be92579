/*
 * Keeps a running minimum, maximum and mean of a figure that a subclass computes, sampled from the
 * per-frame update once the real-time interval has passed.
 */
#include "game/foundation/scene/performance_stats_collector.h"

#include "engine/scene/scene_object.h"

#include <limits>

namespace pellinor {

void PerformanceStatsCollector::StartCounter(float interval) {
    samplingInterval = interval;
    average = 0;
    min = std::numeric_limits<float>::max();
    max = -min;
    sampleCount = 0;
    intervalFrameCount = 0;
    lastSampleTime = Clock::RealTime();
    isRunning = true;
}

void PerformanceStatsCollector::UpdateStats() {
    min = std::min(min, currentValue);
    max = std::max(max, currentValue);
    // Moves the mean without storing a sum: after a first sample of 10, a 20 gives 10 + (20 - 10)
    // / 2 = 15.
    average += (currentValue - average) / double(++sampleCount);
}

void PerformanceStatsCollector::OnUpdate() {
    if (!isRunning)
        return;
    ++intervalFrameCount;
    const double now = Clock::RealTime();
    if (now <= lastSampleTime + samplingInterval)
        return;
    // The subclass reads the frame count and the previous sample time here, so both are reset only
    // afterwards.
    currentValue = GetCurrentValue(now);
    lastSampleTime = now;
    intervalFrameCount = 0;
    UpdateStats();
}

Ref<FPSCollector> FPSCollector::Create() {
    return SceneObject::Create("FPSCollector")->AddComponent<FPSCollector>();
}

} // namespace pellinor
