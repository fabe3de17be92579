/*
 * Runs a shader prewarm behind the loading screen and stores the application version it succeeded
 * for, so that later starts with the same version go straight on. The base state owns the
 * sequence: entry checks the stored version, lowers the graphic quality, waits for the slide show
 * and starts the manager, whose callbacks move the bar and end the run; exit stops the work and
 * restores the quality. The concrete state hooks into that sequence to send analytics at progress
 * thresholds and to choose between the benchmark and sign-in. Its enter, progress, finish and exit
 * overrides do their own part first and then call the base.
 */
#include "game/app/states/prewarm_shader_state.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/assets/prewarm_shader_manager.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/setting_benchmark_manager.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/loading_visualizer.h"

#include <cmath>

namespace pellinor {

REGISTER_GAME_STATE(PrewarmShaderGameState);

namespace {

// Fractions on the same 0 to 1 scale as the reported progress, because ReportProgress compares the
// two directly.
constexpr float PROGRESS_OF_0_PERCENT = 0;
constexpr float PROGRESS_OF_25_PERCENT = 0.25f;
constexpr float PROGRESS_OF_50_PERCENT = 0.5f;
constexpr float PROGRESS_OF_75_PERCENT = 0.75f;
constexpr float PROGRESS_OF_100_PERCENT = 1.0f;
constexpr float SECONDS_IN_MINUTE = 60;

std::string Joined(const std::vector<std::string>& labels) {
    return fmt::format("{}", fmt::join(labels, ", "));
}

} // namespace

void BasePrewarmShaderState::OnEnterState() {
    BaseGameState::OnEnterState();
    const std::string version = Service<Device>().ApplicationVersion();
    // A match ends the state before the manager is fetched or the quality is touched, so
    // OnExitState has to cope with a state that never started its work.
    if (Service<Preferences>().GetString(PrewarmVersionKey()) == version) {
        Log("Already prewarm shader with label: " + Joined(PrewarmLabels()) + " for version: " + version +
            ", skipping prewarm process.");
        return GoToNextState();
    }
    CacheAndSetGraphicSettingToVeryLow();
    startTimeAt = Clock::RealTime();
    Log("Start prewarming shader with label: " + Joined(PrewarmLabels()) + " for version " + version);
    prewarmShaderManager = SharedContext::Get<PrewarmShaderManager>();
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    if (!loading.IsLoadingProgressScreenEnabled())
        loading.EnableLoadingProgressScreen(IsEnableSlideShowWhileLoading(), true);
    // The download's count would otherwise stay up until the first report of the prewarm.
    loading.ResetNowLoadingText();
    loading.UpdateLoadingProgress(0, false);
    // The hook runs before the prewarm starts, so the derived state has its start time and first
    // threshold in place before a progress report can come in.
    OnBeforePrewarmStarted();
    StartPrewarmShader();
}

// During the tutorial the prewarm runs at the lowest quality, and the player's setting comes back afterwards.
void BasePrewarmShaderState::CacheAndSetGraphicSettingToVeryLow() {
    const auto& tutorial = gameController->GetTutorialManager();
    const auto& graphics = gameController->GetGraphicSettingManager();
    // A missing tutorial manager counts as an unfinished tutorial, so the quality is still lowered
    // then.
    if (!graphics || (tutorial && tutorial->IsTutorialFullyCompleted()))
        return;
    const GraphicQualityEnum current = graphics->CurrentGraphicSetting();
    // With a custom setting nothing is cached and nothing is changed, so the prewarm runs at that
    // setting and OnExitState has nothing to restore.
    if (current == GraphicQualityEnum::Custom)
        return LogError("Graphic setting is set to custom, unable to cache the value. This should not happen when "
                        "player is still not completing tutorial.");
    cachedGraphicQuality = current;
    graphics->SelectMainGraphicQuality(GraphicQualityEnum::VeryLow);
}

void BasePrewarmShaderState::StartPrewarmShader() {
    // The state is passed as a parameter and not captured: a coroutine copies its parameters into
    // its own frame, while captures live in the lambda object, which is a temporary that is gone
    // once this statement ends.
    slideShowWait.Restart([](BasePrewarmShaderState* self) -> Routine {
        co_await WaitUntil(
            [self] { return self->gameStateController->GetLoadingVisualizer().IsLoadingSlideShowFullyLoaded(); });
        // Without a manager the run counts as failed: OnFinished stores no version but still moves
        // on, so start-up does not stop here.
        if (!self->prewarmShaderManager)
            co_return self->OnFinished(false);
        self->prewarmShaderManager->StartPrewarm(self->PrewarmLabels(),
                                                 Bind(self, &BasePrewarmShaderState::OnProgressUpdated),
                                                 Bind(self, &BasePrewarmShaderState::OnFinished));
    }(this));
}

void BasePrewarmShaderState::OnProgressUpdated(float progress, int currentCount, int totalCount) {
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.SetNowLoadingText(PrewarmLocalizationKey(), {std::to_string(currentCount), std::to_string(totalCount)});
    loading.UpdateLoadingProgress(progress, progress >= 1);
}

// A failed prewarm is not remembered, so it runs again at the next start.
void BasePrewarmShaderState::OnFinished(bool isSuccess) {
    const std::string version = Service<Device>().ApplicationVersion();
    Log(fmt::format("Prewarm shader operation finished with label for version: {}, IsSuccess: {}", version,
                    isSuccess ? "True" : "False"));
    Log(fmt::format("Total time takes to prewarm in seconds: {}", Clock::RealTime() - startTimeAt));
    if (isSuccess)
        Service<Preferences>().SetString(PrewarmVersionKey(), version);
    GoToNextState();
}

void BasePrewarmShaderState::OnExitState() {
    // A derived state that returns false keeps the screen and its text up for the state that
    // follows.
    if (IsDisableLoadingProgressScreenAfterExit()) {
        LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
        loading.ResetNowLoadingText();
        loading.DisableLoadingProgressScreen(false);
    }
    slideShowWait.Stop();
    // The manager is null when the prewarm was skipped, and the quality below is empty unless it
    // was really lowered, so both are checked before use.
    if (prewarmShaderManager)
        prewarmShaderManager->StopPrewarm();
    prewarmShaderManager = nullptr;
    if (cachedGraphicQuality) {
        // The exchange empties the cache as it restores, so an old value cannot be applied again
        // after a later entry that lowers nothing.
        if (const auto& graphics = gameController->GetGraphicSettingManager())
            graphics->SelectMainGraphicQuality(*std::exchange(cachedGraphicQuality, std::nullopt));
    }
    startTimeAt = 0;
    BaseGameState::OnExitState();
}

PrewarmShaderGameState::PrewarmShaderGameState(const GameStateParam& param) : BasePrewarmShaderState(param) {}
PrewarmShaderGameState::~PrewarmShaderGameState() = default;

void PrewarmShaderGameState::Initialize() {
    BasePrewarmShaderState::Initialize();
    AddTransitionsTo({GameStateType::Authentication, GameStateType::SettingBenchmark, GameStateType::Error});
}

void PrewarmShaderGameState::OnEnterState() {
    // The list must be filled before the base's entry, which calls OnBeforePrewarmStarted and
    // through it reports the first threshold. Rebuilding it also clears the done flags for a new
    // run.
    progressToActionList = {{PROGRESS_OF_0_PERCENT, &PrewarmShaderGameState::Send0},
                            {PROGRESS_OF_25_PERCENT, &PrewarmShaderGameState::Send25},
                            {PROGRESS_OF_50_PERCENT, &PrewarmShaderGameState::Send50},
                            {PROGRESS_OF_75_PERCENT, &PrewarmShaderGameState::Send75},
                            {PROGRESS_OF_100_PERCENT, &PrewarmShaderGameState::Send100}};
    BasePrewarmShaderState::OnEnterState();
}

void PrewarmShaderGameState::OnExitState() {
    // A benchmark change still in its delay must not fire once the state has been left.
    benchmarkChange.Stop();
    progressToActionList.clear();
    startPrewarmTime = 0;
    BasePrewarmShaderState::OnExitState();
}

void PrewarmShaderGameState::OnBeforePrewarmStarted() {
    startPrewarmTime = Clock::RealTime();
    ReportProgress(PROGRESS_OF_0_PERCENT);
}

void PrewarmShaderGameState::OnProgressUpdated(float progress, int currentCount, int totalCount) {
    ReportProgress(progress);
    BasePrewarmShaderState::OnProgressUpdated(progress, currentCount, totalCount);
}

void PrewarmShaderGameState::OnFinished(bool isSuccess) {
    // A failed run reports the last threshold too. Thresholds that no progress report reached go
    // out with it, in ascending order.
    ReportProgress(PROGRESS_OF_100_PERCENT);
    BasePrewarmShaderState::OnFinished(isSuccess);
}

// No player is signed in during start-up, so the tutorial is never complete here and every threshold reports.
void PrewarmShaderGameState::ReportProgress(float progress) {
    if (progressToActionList.empty())
        return LogError("ProgressToActionList is null");
    // The entries are in ascending order, so the first one above the progress ends the search. If
    // 0 has been sent and the next report is 0.6, the entries for 0.25 and 0.5 both fire and 0.75
    // breaks the loop; a later 0.7 sends nothing, because the flags are already set.
    for (ProgressToDoAction& action : progressToActionList) {
        if (action.Progress > progress)
            break;
        if (!std::exchange(action.HasDoneAction, true))
            (this->*action.ActionToDo)();
    }
}

// Whole minutes since OnBeforePrewarmStarted, rounded down: 59 seconds give 0 and 150 seconds give
// 2.
int PrewarmShaderGameState::MinutesElapsed() const {
    return static_cast<int>(std::floor((Clock::RealTime() - startPrewarmTime) / SECONDS_IN_MINUTE));
}

void PrewarmShaderGameState::Send0() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterDownloadPrewarmShader0();
}
void PrewarmShaderGameState::Send25() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterDownloadPrewarmShader25(MinutesElapsed());
}
void PrewarmShaderGameState::Send50() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterDownloadPrewarmShader50(MinutesElapsed());
}
void PrewarmShaderGameState::Send75() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterDownloadPrewarmShader75(MinutesElapsed());
}
void PrewarmShaderGameState::Send100() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler())
        analytics->SendRegisterDownloadPrewarmShader100(MinutesElapsed());
}

// Absent or 1 until the benchmark has run, which stores 0.
bool PrewarmShaderGameState::IsBenchmarkNeeded() const {
    // The state lookup keeps GoToNextState from asking for a benchmark state that the controller
    // does not have; sign-in follows instead.
    return gameController->GetSettingBenchmarkManager() &&
           gameStateController->HasState(GameStateType::SettingBenchmark) &&
           SettingBenchmarkManager::IsBenchmarkNeeded();
}

void PrewarmShaderGameState::GoToNextState() {
    if (IsBenchmarkNeeded())
        return benchmarkChange.Restart(ChangeToBenchmark());
    ChangeState(GameStateType::Authentication);
}

// Runs in the benchmarkChange slot, so leaving the state during the delay cancels the change.
Routine PrewarmShaderGameState::ChangeToBenchmark() {
    co_await WaitSeconds(CHANGE_TO_BENCHMARK_DELAY);
    ChangeState(GameStateType::SettingBenchmark);
}

} // namespace pellinor
