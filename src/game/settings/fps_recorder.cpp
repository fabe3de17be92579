/*
 * Samples the frame rate once per frame for a requested number of seconds, then reports the
 * average. StartRecording resets the state and restarts the Record routine, which raises a
 * progress event each frame and ends itself once the timer reaches the duration. The samples stay
 * readable until the next start, Init or Clear.
 */
#include "game/settings/fps_recorder.h"

#include "game/foundation/logging.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace pellinor {

namespace {
constexpr Logger LOG("FPSRecorder| ");
}

void FPSRecorder::Init() {
    fpsSamples.clear();
    isRecording = false;
}

void FPSRecorder::StartRecording(float duration) {
    recordDuration = duration;
    fpsSamples.clear();
    timer = 0;
    isRecording = true;
    recordRoutine.Restart(Record());
}

Routine FPSRecorder::Record() {
    while (isRecording) {
        const float frameTime = Clock::UnscaledDeltaTime();
        timer += frameTime;
        // A frame of 0.02 s gives 50; a frame time of zero gives 0 instead of a division by zero.
        fpsSamples.push_back(frameTime > 0 ? 1 / frameTime : 0);
        EventBenchmarkTimeUpdated(timer, recordDuration);
        if (recordDuration <= timer) {
            // Cleared before the event, so a listener already sees IsRecording() as false.
            isRecording = false;
            if (EventAverageFPSRecorded.HasListeners())
                EventAverageFPSRecorded(GetAverageFPS());
        }
        co_await NextFrame();
    }
}

float FPSRecorder::GetAverageFPS() const {
    if (fpsSamples.empty())
        return std::numeric_limits<float>::quiet_NaN();
    // This is the mean of the per-frame rates, not frames divided by time: frames of 0.01 s and
    // 0.03 s give (100 + 33.3) / 2 = 66.7.
    const float average =
        std::accumulate(fpsSamples.begin(), fpsSamples.end(), 0.0f) / static_cast<float>(fpsSamples.size());
    const auto [minimum, maximum] = std::ranges::minmax(fpsSamples);
    LOG.Info("<color=green>FPS recording over: <{}> seconds</color>", recordDuration);
    LOG.Info("<color=green>Average FPS: <{:.2f}>, Min FPS: <{:.2f}>, Max FPS: <{:.2f}></color>", average, minimum,
             maximum);
    LOG.Info("<color=green>FPS Cap: <{}></color>", Clock::TargetFrameRate());
    return average;
}

void FPSRecorder::Clear() {
    recordRoutine.Stop();
    fpsSamples.clear();
    isRecording = false;
    recordDuration = 0;
    timer = 0;
}

} // namespace pellinor
