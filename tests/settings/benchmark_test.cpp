/*
 * Checks when the benchmark counts as still to do, what a run reports and what a cancelled one
 * leaves behind. The stored completion key links the tests: marking the benchmark completed writes
 * zero, and IsBenchmarkNeeded reads it back. Listeners are added before a run starts, and game
 * time is then stepped forward until the run ends or should have ended.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/settings/fps_recorder.h"
#include "game/settings/setting_benchmark_manager.h"
#include "support/backend_test.h"

#include <cmath>

namespace pellinor {
namespace {

class BenchmarkTest : public BackendTest {
protected:
    SettingBenchmarkManager& Benchmark() { return *Game().GetSettingBenchmarkManager(); }
};

TEST_F(BenchmarkTest, ItIsNeededUntilARunStoresZero) {
    for (const auto& [stored, isNeeded] : {std::pair(std::optional<int>(), true), std::pair(std::optional(1), true),
                                           std::pair(std::optional(0), false), std::pair(std::optional(7), false)}) {
        // Clears the value of the turn before, so that the first case really has no key. Only a
        // missing key or 1 means needed, while 0 and 7 both count as done.
        Service<Preferences>().DeleteKey(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY);
        if (stored)
            Service<Preferences>().SetInt(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY, *stored);
        EXPECT_EQ(SettingBenchmarkManager::IsBenchmarkNeeded(), isNeeded) << stored.value_or(-1);
    }
}

TEST_F(BenchmarkTest, MarkingItCompletedWithoutARunStoresZeroAndAnnouncesIt) {
    LoadGameData();
    int completions = 0;
    Benchmark().EventBenchmarkCompleted.Add(&listener, [&] { ++completions; });
    ASSERT_TRUE(SettingBenchmarkManager::IsBenchmarkNeeded());
    Benchmark().SetBenchmarkCompleted();
    EXPECT_FALSE(SettingBenchmarkManager::IsBenchmarkNeeded());
    EXPECT_EQ(Service<Preferences>().GetInt(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(BenchmarkTest, ARunRecordsRealFramesReportsProgressAndMarksItDone) {
    LoadGameData();
    std::vector<float> progress;
    int completions = 0;
    Benchmark().EventBenchmarkProgressionUpdated.Add(&listener, [&](float value) { progress.push_back(value); });
    Benchmark().EventBenchmarkCompleted.Add(&listener, [&] { ++completions; });

    Benchmark().StartBenchmark(1);
    // Started with 1, the run reports nothing in its first 0.9 seconds.
    Seconds(0.9);
    EXPECT_TRUE(progress.empty());
    // The 2 spare seconds cover the wait before the run and leave a margin.
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }, Benchmark().GetBenchmarkDuration() + 2));

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(SettingBenchmarkManager::IsBenchmarkNeeded());
    // Steps of FRAME seconds should average 1 / FRAME frames a second.
    EXPECT_NEAR(Benchmark().GetBenchmarkResult(), 1 / FRAME, 0.5);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_FLOAT_EQ(progress.back(), 1);
}

TEST_F(BenchmarkTest, ACancelledRunLeavesTheBenchmarkToDo) {
    StartServices();
    int completions = 0;
    Benchmark().EventBenchmarkCompleted.Add(&listener, [&] { ++completions; });
    Benchmark().StartBenchmark(0);
    Seconds(1);
    EXPECT_TRUE(Benchmark().IsBenchmarkRunning());
    Benchmark().CancelBenchmark();
    // Waits longer than a whole run, so one that had gone on would have completed by now.
    Seconds(Benchmark().GetBenchmarkDuration() + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Benchmark().IsBenchmarkRunning());
    EXPECT_TRUE(SettingBenchmarkManager::IsBenchmarkNeeded());
}

TEST_F(BenchmarkTest, ARecordingOfNoDurationTakesOneSample) {
    StartServices();
    FPSRecorder recorder;
    recorder.Init();
    std::vector<std::pair<float, float>> times;
    recorder.EventBenchmarkTimeUpdated.Add(
        &listener, [&](float elapsed, float duration) { times.emplace_back(elapsed, duration); });
    // The single sample is taken inside this call, as no frame runs before the checks.
    recorder.StartRecording(0);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.Samples().size(), 1u);
    EXPECT_EQ(times.size(), 1u);
    recorder.Clear();
    // With no samples there is no average, and NaN needs isnan because it never equals itself.
    EXPECT_TRUE(std::isnan(recorder.GetAverageFPS()));
}

} // namespace
} // namespace pellinor
