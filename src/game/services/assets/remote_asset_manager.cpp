/*
 * Loads a content catalogue, keeps it up to date, and measures or downloads what a label needs.
 * Catalogue work runs in catalogRoutine and downloads in downloadRoutine, but starting either goes
 * through StopAllProcesses, so the two never run side by side. Each engine operation is held in a
 * member, where a stop can release it. Catalogue loads and size queries answer through callbacks;
 * downloads report through events, and failures also through a one-time error callback.
 */
#include "game/services/assets/remote_asset_manager.h"

#include "engine/content/remote_content.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("RemoteAssetManager").On(LogChannel::All);

// Logs a standard exception thrown by a listener instead of letting it unwind into the caller,
// where it would cut the download routine or its cleanup short.
template <class... Args, class... Values>
void RaiseGuarded(std::string_view name, const Event<Args...>& event, Values... values) {
    try {
        event(values...);
    } catch (const std::exception& exception) {
        LOG.Error("exception while calling {}: {}", name, exception.what());
    }
}

template <class T>
void ReleaseOperation(Shared<Operation<T>>& operation) {
    // The member is null before Release runs, so releasing twice does nothing the second time.
    if (operation)
        std::exchange(operation, nullptr)->Release();
}

} // namespace

REGISTER_COMPONENT(RemoteAssetManager);

void RemoteAssetManager::OnCreated() {
    SharedContext::Add(this);
    buildTargetString = "Android";
}

void RemoteAssetManager::OnDestroyed() {
    if (isInitialized)
        Dispose();
    SharedContext::Remove(this);
}

void RemoteAssetManager::Dispose() {
    Service<AssetPathVariables>().RemoteLoadPath.clear();
    // Must come before the reset, which refuses to work while the download routine is running.
    StopAllProcesses();
    ResetLatestDownloadAssetStatus();
    isInitialized = false;
}

void RemoteAssetManager::StopAllProcesses() {
    // The routines stop before their operations are released, because their wait conditions read
    // those members.
    catalogRoutine.Stop();
    downloadRoutine.Stop();
    ReleaseOperation(catalogStep);
    ReleaseOperation(callerSizeQuery);
    ReleaseOperation(downloadSizeQuery);
    ReleaseOperation(download);
    // Dropped so that a later download cannot report its error to the caller of this one.
    downloadErrorCallbackOneTime = {};
}

void RemoteAssetManager::StartLoadRemoteCatalogProcess(const std::string& prefixUri, Callback<bool> loadDoneCallback) {
    // This ends a running download as well, without a Canceled event, since that one is raised by
    // StopDownloadAssetProcess.
    StopAllProcesses();
    if (prefixUri.empty()) {
        LOG.Error("prefixUri cannot be null or empty.");
        loadDoneCallback(false);
        return;
    }
    catalogRoutine.Restart(LoadRemoteCalatogRoutine(TrimEnd(prefixUri, FOLDER_SEPARATOR), std::move(loadDoneCallback)));
}

Routine RemoteAssetManager::LoadRemoteCalatogRoutine(std::string prefixUri, Callback<bool> loadDoneCallback) {
    // With the prefix "cdn/eu/", whose trailing separator the caller has trimmed, the path is
    // "cdn/eu/Android/catalog_root.json".
    const std::string path = Join({prefixUri, buildTargetString, CATALOG_ROOT_NAME}, FOLDER_SEPARATOR);
    LOG.Info("caching is READY!");

    // A catalogue already loaded from this path is not loaded again; the routine goes straight to
    // the update check.
    if (path != catalogPath) {
        Service<AssetPathVariables>().RemoteLoadPath = prefixUri;
        // Cleared for the time of the load, so that after a failed or stopped load the next call
        // does not take the catalogue for loaded.
        catalogPath.clear();
        co_await RunCatalogStep(Service<RemoteContent>().LoadCatalog(path), "LoadContentCatalog");
        if (!catalogStep->IsSuccess())
            co_return FinishCatalogProcess(loadDoneCallback, false);
        catalogPath = path;
    }

    co_await RunCatalogStep(Service<RemoteContent>().CheckForUpdate(), "CheckForCatalogUpdates");
    // A successful check with a true result leads to the update. That replaces catalogStep, so the
    // last line reports on whichever step ran last: the check when there was nothing to apply,
    // otherwise the update.
    if (catalogStep->IsSuccess() && catalogStep->Result())
        co_await RunCatalogStep(Service<RemoteContent>().ApplyUpdate(), "UpdateCatalogs");
    FinishCatalogProcess(loadDoneCallback, catalogStep->IsSuccess());
}

// Releases the previous step and publishes the new one in catalogStep, where the caller reads the
// outcome and StopAllProcesses can release it. The parameter keeps its own share for the wait and
// the error text.
Routine RemoteAssetManager::RunCatalogStep(Shared<Operation<bool>> step, std::string stepName) {
    ReleaseOperation(catalogStep);
    catalogStep = step;
    co_await WaitUntil([&] { return step->IsDone(); });
    if (!step->IsSuccess())
        LOG.Error("fail to {}. {}", stepName, step->Error());
}

void RemoteAssetManager::FinishCatalogProcess(const Callback<bool>& loadDoneCallback, bool isSuccess) {
    // Before the callback, which may start the next process.
    if (!isSuccess)
        StopAllProcesses();
    // Stopped by hand, since the routine is still executing here and IsLoadingRemoteCatalog would
    // otherwise be true inside the callback.
    catalogRoutine.Stop();
    ReleaseOperation(catalogStep);
    loadDoneCallback(isSuccess);
}

void RemoteAssetManager::GetAssetSizeToDownload(const std::string& assetLabelName, Callback<bool, int64_t> callback) {
    if (assetLabelName.empty() || !callback) {
        LOG.Error("assetLabelName or callback cannot be null or empty");
        callback(false, 0);
        return;
    }
    // This query is kept apart from downloadSizeQuery, which belongs to the download routine, so
    // asking for a size does not disturb a running download.
    if (callerSizeQuery) {
        LOG.Warning("GetAssetSizeToDownload is currently running. The old one will be canceled.");
        ReleaseOperation(callerSizeQuery);
    }
    callerSizeQuery = Service<RemoteContent>().GetDownloadSize(
        assetLabelName, Bind(this, [this, callback](int64_t size) {
            const bool isSuccess = callerSizeQuery->IsSuccess();
            if (!isSuccess)
                LOG.Error("GetAssetSizeToDownload fails to get asset size with exception: {}",
                          callerSizeQuery->Error());
            // Released after its outcome is read but before the callback, which may then ask for
            // another size without cancelling anything.
            ReleaseOperation(callerSizeQuery);
            callback(isSuccess, size);
        }));
}

void RemoteAssetManager::StartDownloadAssetProcess(const std::string& assetLabelName,
                                                   Callback<std::string> downloadErrorCallback,
                                                   std::optional<int64_t> totalDownloadSizeInBytes) {
    // Runs before the label is checked, so even a call with an empty label cancels the current
    // download.
    StopDownloadAssetProcess();
    if (assetLabelName.empty()) {
        LOG.Error("assetLabelName cannot be null or empty.");
        RaiseGuarded("EventDownloadResult", EventDownloadResult, DownloadAssetStatusEnum::FailToStartProcess);
        return;
    }
    downloadErrorCallbackOneTime = std::move(downloadErrorCallback);
    downloadRoutine.Restart(DownloadAssetMainProcess(assetLabelName, totalDownloadSizeInBytes));
}

void RemoteAssetManager::StopDownloadAssetProcess() {
    // Read first, because StopAllProcesses ends the routine and the answer with it.
    const bool wasDownloading = downloadRoutine.IsRunning();
    StopAllProcesses();
    if (wasDownloading)
        RaiseGuarded("EventDownloadResult", EventDownloadResult, DownloadAssetStatusEnum::Canceled);
}

Routine RemoteAssetManager::DownloadAssetMainProcess(std::string label, std::optional<int64_t> size) {
    // A listener may stop this routine, which then runs on until its next wait.
    const RoutineHandle self = downloadRoutine.Handle();
    startDownloadGameTime = Clock::RealTime();
    latestDownloadAssetStatus = DownloadAssetStatusEnum::Processing;
    RaiseGuarded("EventStartDownloadProcess", EventStartDownloadProcess);

    // A size given by the caller skips this block: no query is made, EventDownloadSizeGet is not
    // raised, and even a size of 0 goes on to the transfer.
    if (!size && self.IsRunning()) {
        downloadSizeQuery = Service<RemoteContent>().GetDownloadSize(label);
        co_await WaitUntil([this] { return downloadSizeQuery->IsDone(); });
        if (!downloadSizeQuery->IsSuccess()) {
            LOG.Error("fail to get download size, asset label: {}", label);
            co_return FinishDownloadAssetProcess(DownloadAssetStatusEnum::FailToGetDownloadSize,
                                                 downloadSizeQuery->Error());
        }
        size = downloadSizeQuery->Result();
        RaiseGuarded("EventDownloadSizeGet", EventDownloadSizeGet, *size);
        // Nothing is left to fetch, so the download succeeds without a transfer or a progress
        // event.
        if (*size < 1 && self.IsRunning())
            co_return FinishDownloadAssetProcess(DownloadAssetStatusEnum::Success);
    }
    if (!self.IsRunning())
        co_return;

    // The local share outlives a stop from a listener, which empties the download member while the
    // loop below still reads the operation.
    const Shared<Operation<bool>> transfer = download = Service<RemoteContent>().Download(label);
    latestDownloadAssetSizeInBytes = size;
    RaiseGuarded("EventDownloadProgressUpdated", EventDownloadProgressUpdated, *size, 0.0f);
    // The test follows the event, so listeners also get a report from the frame in which the
    // transfer ended, and at least one frame passes even for an instant transfer.
    do {
        co_await NextFrame();
        RaiseGuarded("EventDownloadProgressUpdated", EventDownloadProgressUpdated, *size, transfer->Progress());
    } while (!transfer->IsDone());
    // A listener may have stopped the download in the frame that completed it. Without this check
    // a second result would follow the Canceled event.
    if (!self.IsRunning())
        co_return;

    if (transfer->IsSuccess())
        co_return FinishDownloadAssetProcess(DownloadAssetStatusEnum::Success);
    LOG.Error("fail to download dependencies, asset label: {}", label);
    FinishDownloadAssetProcess(DownloadAssetStatusEnum::FailToDownload, transfer->Error());
}

// Records the outcome, tells the error callback, cleans up and then raises the result, in that
// order. The error arrives by value, so it does not depend on the operation that is released on
// the way.
void RemoteAssetManager::FinishDownloadAssetProcess(DownloadAssetStatusEnum status, std::string error) {
    latestDownloadAssetStatus = status;
    latestDownloadAssetError = error;
    if (startDownloadGameTime)
        latestDownloadTotalTimeUsedSec = Clock::RealTime() - *startDownloadGameTime;
    // Has to happen before StopAllProcesses, which clears this callback.
    if (!error.empty())
        downloadErrorCallbackOneTime(error);
    // The routine is stopped before the event, so a listener that starts the next download does
    // not set off a Canceled event for this one.
    StopAllProcesses();
    RaiseGuarded("EventDownloadResult", EventDownloadResult, status);
}

void RemoteAssetManager::ResetLatestDownloadAssetStatus() {
    if (downloadRoutine.IsRunning()) {
        LOG.Error("fail to ResetLatestDownloadAssetStatus because the process is currently running.");
        return;
    }
    latestDownloadAssetStatus = DownloadAssetStatusEnum::None;
    latestDownloadAssetError.clear();
    latestDownloadTotalTimeUsedSec.reset();
    startDownloadGameTime.reset();
}

std::optional<RemoteAssetManager::DownloadProgression> RemoteAssetManager::TryGetDownloadProgression() const {
    if (!downloadRoutine.IsRunning())
        return std::nullopt;
    // The size query stays in its member after it completes, until StopAllProcesses, so its result
    // can be read throughout the transfer. Before the transfer begins the progress is 0.
    return DownloadProgression{downloadSizeQuery ? downloadSizeQuery->Result() : 0,
                               download ? download->Progress() : 0};
}

} // namespace pellinor
