/*
 * Measures the device's frame rate in an additive scene and turns the average into a graphics
 * preset. Entry raises the frame rate target and subscribes to the benchmark manager, the loaded
 * scene starts the run, and its completion saves the preset and unloads the scene, which leads to
 * the next state. A failed scene load skips the measurement and goes on directly. Exit puts back
 * the frame rate target, the loading screen and the welcome canvas however the state is left.
 */
#include "game/app/states/setting_benchmark_state.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/welcome_scene.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/setting_benchmark_manager.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

constexpr const char* PREPARING_TEXT_KEY = LocalizationKeys::Generic::LOADING_PREPARING;

/// The preset that an average frame rate earns; a rate that is not a number earns the lowest.
GraphicQualityEnum PresetForFrameRate(float average, const GameConfig& config) {
    // The order matters, because the first threshold reached wins and the rest are not looked at.
    // With thresholds of 55, 45, 35 and 25, an average of 47 fails the first, reaches the second
    // and earns High, while 20 reaches none and falls through to VeryLow.
    const std::pair<float, GraphicQualityEnum> bands[] = {
        {config.VeryHighSettingFPSStartThreshold, GraphicQualityEnum::VeryHigh},
        {config.HighSettingFPSStartThreshold, GraphicQualityEnum::High},
        {config.MediumSettingFPSStartThreshold, GraphicQualityEnum::Medium},
        {config.LowSettingFPSStartThreshold, GraphicQualityEnum::Low}};
    for (const auto& [threshold, preset] : bands) {
        // Comparing with >= is false for a value that is not a number, so such an average also
        // falls through to the end.
        if (average >= threshold)
            return preset;
    }
    return GraphicQualityEnum::VeryLow;
}

} // namespace

REGISTER_GAME_STATE(SettingBenchmarkState);

SettingBenchmarkState::SettingBenchmarkState(const GameStateParam& param) : BaseLoadAdditiveSceneGameState(param) {}
SettingBenchmarkState::~SettingBenchmarkState() = default;

void SettingBenchmarkState::Initialize() {
    BaseLoadAdditiveSceneGameState::Initialize();
    AddTransitionsTo({NEXT_STATE, GameStateType::Error});
}

void SettingBenchmarkState::OnEnterState() {
    gameController->GetGraphicSettingManager()->UpdateRenderScaleSetting(Is3DScene());
    BaseLoadAdditiveSceneGameState::OnEnterState();
    // Read before the target is overwritten, because OnExitState restores this value.
    currentTargetFrameRate = Clock::TargetFrameRate();
    Clock::SetTargetFrameRate(BENCHMARK_FRAME_RATE);
    settingBenchmarkManager = gameController->GetSettingBenchmarkManager().Get();
    welcomeSceneManager = SharedContext::Get<WelcomeSceneManager>();

    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    // An earlier state may have left the progress screen on, and then it is kept as it is.
    if (!loading.IsLoadingProgressScreenEnabled())
        loading.EnableLoadingProgressScreen(false, false);
    if (welcomeSceneManager)
        welcomeSceneManager->HideCanvas();
    loading.UpdateLoadingProgress(0);
    // Both handlers are registered under this object, and OnExitState removes them by the same
    // key.
    settingBenchmarkManager->EventBenchmarkCompleted.Add(this, &SettingBenchmarkState::OnBenchmarkCompleted);
    settingBenchmarkManager->EventBenchmarkProgressionUpdated.Add(
        this, &SettingBenchmarkState::OnBenchmarkProgressionUpdated);
}

void SettingBenchmarkState::OnSceneLoadSuccess() {
    // The run is measured at the highest preset. OnBenchmarkCompleted then replaces it with the
    // earned one.
    gameController->GetGraphicSettingManager()->SelectMainGraphicQuality(GraphicQualityEnum::VeryHigh);
    settingBenchmarkManager->StartBenchmark(BENCHMARK_DELAY);
}

// The benchmark stays to do, and runs at the next start.
void SettingBenchmarkState::OnSceneLoadFailed() {
    // Nothing was measured, so Medium is selected without being saved as the default. There is no
    // scene to unload, so the state changes at once.
    gameController->GetGraphicSettingManager()->SelectMainGraphicQuality(GraphicQualityEnum::Medium);
    ChangeState(NEXT_STATE);
}

void SettingBenchmarkState::OnBenchmarkProgressionUpdated(float progress) {
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.SetNowLoadingText(PREPARING_TEXT_KEY);
    // The second argument turns true only at full progress: 0.5 passes false, 1 passes true.
    loading.UpdateLoadingProgress(progress, progress >= 1);
}

void SettingBenchmarkState::OnBenchmarkCompleted() {
    const float average = settingBenchmarkManager->GetBenchmarkResult();
    const Shared<GameConfig>& config = gameController->GetGameDataManager()->GetGameConfig();
    // Without a loaded configuration a default-built one supplies the thresholds, so a preset is
    // still chosen.
    const GraphicQualityEnum preset = PresetForFrameRate(average, config ? *config : GameConfig{});
    GraphicSettingsManager& graphics = *gameController->GetGraphicSettingManager();
    // Saving makes the preset the default under its name, and the next line applies it now.
    graphics.MainGraphicsQualitySettings().SaveDefaultSetting(EnumName(preset));
    graphics.SelectMainGraphicQuality(preset);
    Log(fmt::format("Benchmark average {:.2f} FPS chose the {} preset.", average, EnumName(preset)));
    // The next state is not requested here but in OnUnloadAdditiveSceneSuccess, so the benchmark
    // scene is gone before the game goes on.
    UnloadAdditiveScene();
}

void SettingBenchmarkState::OnUnloadAdditiveSceneSuccess() {
    BaseLoadAdditiveSceneGameState::OnUnloadAdditiveSceneSuccess();
    ChangeState(NEXT_STATE);
}

void SettingBenchmarkState::OnExitState() {
    Clock::SetTargetFrameRate(currentTargetFrameRate);
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.ResetNowLoadingText();
    loading.DisableLoadingProgressScreen(false);
    if (welcomeSceneManager)
        welcomeSceneManager->ShowCanvas();
    if (settingBenchmarkManager) {
        // The handlers go before the cancel, so that nothing the cancel raises can reach a state
        // that is being left.
        settingBenchmarkManager->EventBenchmarkCompleted.Remove(this);
        settingBenchmarkManager->EventBenchmarkProgressionUpdated.Remove(this);
        // Leaving early stops the whole run, so an unfinished benchmark is never marked done.
        settingBenchmarkManager->CancelBenchmark();
    }
    settingBenchmarkManager = nullptr;
    welcomeSceneManager = nullptr;
    BaseLoadAdditiveSceneGameState::OnExitState();
}

} // namespace pellinor
