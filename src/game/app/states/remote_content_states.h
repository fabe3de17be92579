#pragma once

#include "game/app/states/base_game_state.h"

namespace pellinor {

class AssetHandleBase;
class LoadingVisualizer;
class LoginVisualizer;
class RemoteAssetManager;
class WelcomeScreenVisualizer;
enum class DownloadAssetStatusEnum;

/// What the content download shows and sends, in whole megabytes.
struct RemoteContentSizes {
    static constexpr int ANALYTICS_MB_DIVIDER = 100;

    /// Rounded up: any size from one byte to 1 MiB offers 1.
    static int OfferedMegabytes(int64_t bytes);
    /// Rounded down, with the downloaded part of it rounded down as well.
    static std::pair<int, int> ProgressMegabytes(int64_t totalBytes, float fraction);
    static int AnalyticsValue(int64_t bytes) { return OfferedMegabytes(bytes) / ANALYTICS_MB_DIVIDER; }
};

/// Loads the region's content catalogue, checks it, sizes the download and offers it to the player.
class StartLoadingRemoteState : public BaseGameState {
public:
    static constexpr char CHECK_LOCAL_CONTENT_TEXT_NAME[] = "content_check";
    static constexpr char PRELOAD_LABEL[] = "Preload";

    explicit StartLoadingRemoteState(const GameStateParam& param);
    ~StartLoadingRemoteState() override;

    int Type() const override { return GameStateType::StartLoadingRemote; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine LoadingRemoteAssetRoutine();
    std::string BuildCatalogPrefix() const;
    void StopCatalogWait();
    void ShowLoadingSize(int64_t sizeInBytes);
    void OnDownloadAssetConfirmed();
    void OnDownloadErrorCallbackOneTime(std::string errorMessage);
    void ShowError(std::string_view errorCode);

    Ref<RemoteAssetManager> remoteAssetManager;
    Owned<LoadingVisualizer> loadingVisualizer;
    Owned<WelcomeScreenVisualizer> welcomeScreenVisualizer;
    Shared<AssetHandleBase> checkAssetHandle;
    int64_t totalSizeInBytesToDownload = 0;
    std::optional<bool> isCatalogLoaded;
    std::optional<bool> isSized;
    RoutineSlot routine;
};

/// Shows the download's progress, and goes on to the prewarm once it has succeeded.
class WaitingRemoteContentState : public BaseLoadSingleSceneGameState {
public:
    explicit WaitingRemoteContentState(const GameStateParam& param);
    ~WaitingRemoteContentState() override;

    int Type() const override { return GameStateType::WaitingRemoteContent; }
    std::string SceneName() const override { return "Welcome"; }
    void Initialize() override;
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnSceneLoadSuccess() override { routine.Restart(SceneLoadSuccessRoutine()); }
    void OnSceneLoadFailed() override { ChangeState(GameStateType::Error); }

private:
    Routine SceneLoadSuccessRoutine();
    void OnEventDownloadProgressUpdated(int64_t totalDownloadSizeInBytes, float progressAmount);
    void OnEventDownloadResult(DownloadAssetStatusEnum resultStatus);
    void OnPreRestart();
    void SendAnalyticsDownloadCompleted();
    void ShowError(std::string_view errorCode);
    void GoToNextState();

    Ref<RemoteAssetManager> remoteAssetManager;
    Owned<LoginVisualizer> loginVisualizer;
    Subscriptions downloadSubscriptions;
    RoutineSlot routine;
};

} // namespace pellinor
