#pragma once

#include "engine/content/operation.h"
#include "game/foundation/prelude.h"

namespace pellinor {

enum class DownloadAssetStatusEnum {
    None,
    Success,
    FailToStartProcess,
    FailToGetDownloadSize,
    FailToDownload,
    Canceled,
    Processing
};

/// Reached as `Service<AssetPathVariables>()`.
struct AssetPathVariables {
    /// The content-server prefix of the loaded catalogue.
    std::string RemoteLoadPath;
};

/// The gateway to the region's content catalogue: loads it, sizes a label and downloads it.
class RemoteAssetManager : public Component {
public:
    struct DownloadProgression {
        int64_t ToDownloadSizeInBytes = 0;
        float DownloadProgress = 0;
    };

    static constexpr auto FOLDER_SEPARATOR = "/";
    static constexpr auto CATALOG_ROOT_NAME = "catalog_root.json";

    Event<> EventStartDownloadProcess;
    Event<int64_t> EventDownloadSizeGet;
    /// The total bytes and the fraction done, every frame of a download.
    Event<int64_t, float> EventDownloadProgressUpdated;
    Event<DownloadAssetStatusEnum> EventDownloadResult;

    void Init() { isInitialized = true; }
    void Dispose();

    /// Stops whatever runs first. A load that is stopped never calls back.
    void StartLoadRemoteCatalogProcess(const std::string& prefixUri, Callback<bool> loadDoneCallback);
    /// Calls back with success and the bytes that the label still needs.
    void GetAssetSizeToDownload(const std::string& assetLabelName, Callback<bool, int64_t> callback);
    /// Without a size, it asks for one first.
    void StartDownloadAssetProcess(const std::string& assetLabelName, Callback<std::string> downloadErrorCallback = {},
                                   std::optional<int64_t> totalDownloadSizeInBytes = {});
    /// Raises `Canceled` when a download was running.
    void StopDownloadAssetProcess();
    /// Raises nothing.
    void StopAllProcesses();
    void ResetLatestDownloadAssetStatus();
    /// Nothing unless a download runs. The size is 0 when the download was given its size.
    [[nodiscard]] std::optional<DownloadProgression> TryGetDownloadProgression() const;

    bool IsInitialized() const { return isInitialized; }
    bool IsLoadingRemoteCatalog() const { return catalogRoutine.IsRunning(); }
    DownloadAssetStatusEnum LatestDownloadAssetStatus() const { return latestDownloadAssetStatus; }
    const std::string& LatestDownloadAssetError() const { return latestDownloadAssetError; }
    std::optional<double> LatestDownloadTotalTimeUsedSec() const { return latestDownloadTotalTimeUsedSec; }
    std::optional<int64_t> LatestDownloadAssetSizeInBytes() const { return latestDownloadAssetSizeInBytes; }
    const std::string& CatalogPath() const { return catalogPath; }

private:
    void OnCreated() override;
    void OnDestroyed() override;

    Routine LoadRemoteCalatogRoutine(std::string prefixUri, Callback<bool> loadDoneCallback);
    Routine RunCatalogStep(Shared<Operation<bool>> step, std::string stepName);
    void FinishCatalogProcess(const Callback<bool>& loadDoneCallback, bool isSuccess);
    Routine DownloadAssetMainProcess(std::string label, std::optional<int64_t> size);
    void FinishDownloadAssetProcess(DownloadAssetStatusEnum status, std::string error = {});

    bool isInitialized = false;
    std::string buildTargetString;
    DownloadAssetStatusEnum latestDownloadAssetStatus = DownloadAssetStatusEnum::None;
    std::string latestDownloadAssetError;
    std::optional<double> latestDownloadTotalTimeUsedSec;
    std::optional<int64_t> latestDownloadAssetSizeInBytes;
    std::optional<double> startDownloadGameTime;
    std::string catalogPath;
    Callback<std::string> downloadErrorCallbackOneTime;

    Shared<Operation<bool>> catalogStep;
    Shared<Operation<int64_t>> callerSizeQuery;
    Shared<Operation<int64_t>> downloadSizeQuery;
    Shared<Operation<bool>> download;
    RoutineSlot catalogRoutine;
    RoutineSlot downloadRoutine;
};

} // namespace pellinor
