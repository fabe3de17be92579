#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class SettingBenchmarkManager;
class WelcomeSceneManager;

/// The first start's frame-rate benchmark: a busy scene over the welcome scene at the highest preset, whose average
/// frame rate chooses the preset that becomes the default.
class SettingBenchmarkState : public BaseLoadAdditiveSceneGameState {
public:
    static constexpr float BENCHMARK_DELAY = 1;
    static constexpr int BENCHMARK_FRAME_RATE = 60;
    static constexpr GameStateType::Id NEXT_STATE = GameStateType::Authentication;

    explicit SettingBenchmarkState(const GameStateParam& param);
    ~SettingBenchmarkState() override;

    int Type() const override { return GameStateType::SettingBenchmark; }
    void Initialize() override;
    std::string SceneName() const override { return "SettingBenchmark"; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override;
    void OnUnloadAdditiveSceneSuccess() override;

private:
    void OnBenchmarkCompleted();
    void OnBenchmarkProgressionUpdated(float progress);

    Ref<SettingBenchmarkManager> settingBenchmarkManager;
    Ref<WelcomeSceneManager> welcomeSceneManager;
    int currentTargetFrameRate = 30;
};

} // namespace pellinor
