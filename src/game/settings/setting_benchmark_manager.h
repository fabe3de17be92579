#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class FPSRecorder;
class GameDataManager;
class GraphicSettingsManager;
class OptionSettingController;

/// The frame-rate benchmark of the first start: whether it is still to run, the timed recording and its result.
class SettingBenchmarkManager : public Object {
public:
    /// Absent or 1 means that the benchmark is still to run; a run stores 0.
    static constexpr char IS_BENCHMARK_COMPLETED_KEY[] = "is_benchmark_completed";

    Event<> EventBenchmarkCompleted;
    /// From 0 to 1.
    Event<float> EventBenchmarkProgressionUpdated;

    SettingBenchmarkManager(GameDataManager& gameDataManager, GraphicSettingsManager& graphicSettingsManager,
                            OptionSettingController& optionSettingController);
    ~SettingBenchmarkManager() override;
    void Init();
    void Dispose();

    static bool IsBenchmarkNeeded();
    /// Restarts the run: waits `delay` seconds, records, then marks the benchmark done.
    void StartBenchmark(float delay);
    /// Clears the recorder only.
    void StopBenchmark();
    /// Stops the run and the recorder, leaving the benchmark still to do.
    void CancelBenchmark();
    bool IsBenchmarkRunning() const { return benchmarkRoutine.IsRunning(); }
    float GetBenchmarkResult() const;
    float GetBenchmarkDuration() const;
    void SetBenchmarkCompleted() { MarkBenchmarkCompleted(); }
    void MarkBenchmarkCompleted();

private:
    Routine StartBenchmarkRoutine(float delay);
    void OnBenchmarkTimeUpdated(float elapsed, float duration);

    Owned<FPSRecorder> fpsRecorder;
    Ref<GameDataManager> gameDataManager;
    RoutineSlot benchmarkRoutine;
};

} // namespace pellinor
