#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class LoadingVisualizer;
class UIErrorPanel;

/// Drives the panel of the "Error" scene.
class ErrorPanelVisualizer : public Object {
public:
    Event<> EventButtonClicked;

    void Init();
    void Dispose();
    void SetErrorButtonActive(bool isActive);
    void SetErrorButtonText(const std::string& localizationKey);
    void ShowErrorText(const std::string& localizationKey);
    void ShowMaintenanceMessage(const std::string& message);

private:
    Ref<UIErrorPanel> errorPanel;
};

/// The end of the road: one full-screen message, of an unsupported version, a maintenance or a request to restart.
class ErrorState : public BaseLoadSingleSceneGameState {
public:
    static constexpr char DEFAULT_STORE_URI[] = "https://pellinor.invalid/store";

    explicit ErrorState(const GameStateParam& param);
    ~ErrorState() override;

    int Type() const override { return GameStateType::Error; }
    bool IsRestartable() const override { return false; }
    std::string SceneName() const override { return "Error"; }

    /// With the bypass code when the configuration asks for it, unless the scheduled cut-off caused it.
    static std::string BuildMaintenanceMessage(bool isTriggeredBySchedule);

protected:
    void OnExitState() override;
    void OnSceneLoadSuccess() override;
    void OnSceneLoadFailed() override { LogError("ErrorState: OnSceneLoadFailed"); }

private:
    void OnErrorButtonClicked();
    void GoToStore();

    Owned<ErrorPanelVisualizer> errorPanelVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
};

} // namespace pellinor
