/*
 * Runs the frame-rate benchmark as a coroutine around a recorder and keeps a stored flag that
 * tells whether it still has to run. Init must come before a run starts or a result is read, since
 * it creates the recorder. The recorder reports elapsed time, which is passed on as a fraction.
 */
#include "game/settings/setting_benchmark_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/settings/fps_recorder.h"

#include <algorithm>

namespace pellinor {

SettingBenchmarkManager::SettingBenchmarkManager(GameDataManager& gameData, GraphicSettingsManager&,
                                                 OptionSettingController&)
    : gameDataManager(&gameData) {}

SettingBenchmarkManager::~SettingBenchmarkManager() = default;

void SettingBenchmarkManager::Init() {
    fpsRecorder = MakeOwned<FPSRecorder>();
    fpsRecorder->Init();
    fpsRecorder->EventBenchmarkTimeUpdated.Add(this, &SettingBenchmarkManager::OnBenchmarkTimeUpdated);
}

void SettingBenchmarkManager::Dispose() {
    // The routine goes first because it uses the recorder that is released below.
    benchmarkRoutine.Stop();
    if (fpsRecorder) {
        fpsRecorder->EventBenchmarkTimeUpdated.Remove(this);
        fpsRecorder->Dispose();
    }
    fpsRecorder = nullptr;
    gameDataManager = nullptr;
}

bool SettingBenchmarkManager::IsBenchmarkNeeded() {
    return Service<Preferences>().GetInt(IS_BENCHMARK_COMPLETED_KEY, 1) == 1;
}

void SettingBenchmarkManager::StartBenchmark(float delay) {
    benchmarkRoutine.Restart(StartBenchmarkRoutine(delay));
}

Routine SettingBenchmarkManager::StartBenchmarkRoutine(float delay) {
    // The duration is read before the delay, so a config that changes during the wait doesn't
    // affect this run.
    const float duration = GetBenchmarkDuration();
    co_await WaitSeconds(delay);
    fpsRecorder->StartRecording(duration);
    co_await WaitUntil([this] { return !fpsRecorder->IsRecording(); });
    MarkBenchmarkCompleted();
}

void SettingBenchmarkManager::StopBenchmark() {
    if (fpsRecorder)
        fpsRecorder->Clear();
}

void SettingBenchmarkManager::CancelBenchmark() {
    // Stopping the routine before clearing the recorder keeps the end of the recording from
    // marking the benchmark as completed.
    benchmarkRoutine.Stop();
    StopBenchmark();
}

float SettingBenchmarkManager::GetBenchmarkResult() const {
    return fpsRecorder->GetAverageFPS();
}

float SettingBenchmarkManager::GetBenchmarkDuration() const {
    const Shared<GameConfig>& config = gameDataManager->GetGameConfig();
    return config ? config->FPSRecordDuration : GameConfig{}.FPSRecordDuration;
}

void SettingBenchmarkManager::MarkBenchmarkCompleted() {
    // The flag is stored before the event is raised, so a listener that asks IsBenchmarkNeeded
    // already gets false.
    Service<Preferences>().SetInt(IS_BENCHMARK_COMPLETED_KEY, 0);
    Service<Preferences>().Save();
    EventBenchmarkCompleted();
}

void SettingBenchmarkManager::OnBenchmarkTimeUpdated(float elapsed, float duration) {
    // 3 of 12 seconds gives 0.25 and an overrun to 12.1 gives 1; a duration of 0 gives 0 instead
    // of a division by zero.
    EventBenchmarkProgressionUpdated(duration > 0 ? std::min(elapsed / duration, 1.0f) : 0.0f);
}

} // namespace pellinor
