/*
 * Gets the region's remote content onto the device in two states that hand over through the shared
 * remote asset manager. The first loads the catalogue, tests that it fits, asks for the download
 * size and, if there is something to fetch, waits for the player to confirm a popup before it
 * starts the download. The second reads the manager's latest status once its scene is loaded, then
 * either goes on at once or follows the download's events. Failures in both end in an error popup
 * whose button restarts the game, so neither state retries by itself.
 */
#include "game/app/states/remote_content_states.h"

#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/region_manager.h"
#include "game/app/visualizers/login_visualizer.h"
#include "game/app/visualizers/welcome_screen_visualizer.h"
#include "game/app/welcome_scene.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/remote_asset_manager.h"
#include "game/services/localization/localization_keys.h"
#include "game/tutorial/progress/tutorial_manager.h"
#include "game/ui/loading_visualizer.h"

#include <cmath>

namespace pellinor {
namespace {

namespace RemoteCodes = ErrorCodes::Remote;
constexpr float REMOTE_CATALOG_LONGEST_PERCENT_SEC = 20.0f;
constexpr float REMOTE_CATALOG_MAX_PERCENT = 99.0f;
// 1024 times 1024, so every megabyte figure made with it is a binary one.
constexpr float MB_IN_BYTES = 1048576.0f;
// The text of a download error that marks a full disk.
constexpr char ERROR_UNABLE_TO_WRITE[] = "Unable to write data";

std::string_view StatusName(DownloadAssetStatusEnum status) {
    // There is no default case, so compilers that check enum switches can point out a status added
    // later. A value outside the list gives an empty name.
    switch (status) {
    case DownloadAssetStatusEnum::None: return "None";
    case DownloadAssetStatusEnum::Success: return "Success";
    case DownloadAssetStatusEnum::FailToStartProcess: return "FailToStartProcess";
    case DownloadAssetStatusEnum::FailToGetDownloadSize: return "FailToGetDownloadSize";
    case DownloadAssetStatusEnum::FailToDownload: return "FailToDownload";
    case DownloadAssetStatusEnum::Canceled: return "Canceled";
    case DownloadAssetStatusEnum::Processing: return "Processing";
    }
    return "";
}

} // namespace

REGISTER_GAME_STATE(StartLoadingRemoteState);
REGISTER_GAME_STATE(WaitingRemoteContentState);

// The division is done in floating point so that a remainder survives to be rounded up: 2621440
// bytes are 2.5 and give 3.
int RemoteContentSizes::OfferedMegabytes(int64_t bytes) {
    return static_cast<int>(std::ceil(static_cast<float>(bytes) / MB_IN_BYTES));
}

// The total is rounded down before the fraction is applied, so the two numbers meet at the end.
// 5767168 bytes are 5.5, shown as 5; at a fraction of 0.5 the downloaded part is 2.5, shown as 2,
// and at 1 the pair is 5 and 5.
std::pair<int, int> RemoteContentSizes::ProgressMegabytes(int64_t totalBytes, float fraction) {
    const int total = static_cast<int>(std::floor(static_cast<float>(totalBytes) / MB_IN_BYTES));
    return {static_cast<int>(std::floor(static_cast<float>(total) * fraction)), total};
}

StartLoadingRemoteState::StartLoadingRemoteState(const GameStateParam& param) : BaseGameState(param) {}
StartLoadingRemoteState::~StartLoadingRemoteState() = default;

void StartLoadingRemoteState::Initialize() {
    BaseGameState::Initialize();
    AddTransitionsTo({GameStateType::WaitingRemoteContent, GameStateType::Error});
}

void StartLoadingRemoteState::OnEnterState() {
    BaseGameState::OnEnterState();
    remoteAssetManager = SharedContext::Get<RemoteAssetManager>();
    // This loading visualizer belongs to the state and goes with it on exit, unlike the game state
    // controller's one, which the waiting state uses.
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    welcomeScreenVisualizer = MakeOwned<WelcomeScreenVisualizer>();
    welcomeScreenVisualizer->Init();
    welcomeScreenVisualizer->EventDownloadAssetConfirmed.Add(this, &StartLoadingRemoteState::OnDownloadAssetConfirmed);
    // Comes last because the routine uses the manager and the loading visualizer without checking
    // them, and later the welcome visualizer as well.
    routine.Restart(LoadingRemoteAssetRoutine());
}

void StartLoadingRemoteState::OnExitState() {
    // Needs the visualizer, so it runs before that is disposed of below.
    StopCatalogWait();
    // Set only while the compatibility check is waiting. Stopping the routine there means its own
    // release is never reached, so the handle is released here.
    if (checkAssetHandle)
        checkAssetHandle->Release();
    checkAssetHandle = nullptr;
    routine.Stop();
    totalSizeInBytesToDownload = 0;
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    loadingVisualizer = nullptr;
    if (welcomeScreenVisualizer)
        welcomeScreenVisualizer->Dispose();
    welcomeScreenVisualizer = nullptr;
    remoteAssetManager = nullptr;
    BaseGameState::OnExitState();
}

// Joins the region's address and the environment's suffix with one slash. An empty result means
// that there is no remote content to load, which the routine treats as a normal case.
std::string StartLoadingRemoteState::BuildCatalogPrefix() const {
    const std::string address = gameController->GetRegionManager()->GetRemoteAssetCDN();
    const auto config = gameController->GetRemoteConfigController()->GetGameEnvironmentConfig();
    std::string suffix = config ? config->RemoteAssetUriSuffix : "";
    // Leading slashes of both kinds go, so "/a/b" becomes "a/b" and the join below adds the only
    // separator. A suffix made of slashes alone finds no other character and is erased whole,
    // which counts as no suffix.
    suffix.erase(0, suffix.find_first_not_of("/\\"));
    if (address.empty() || suffix.empty())
        return {};
    return address + "/" + suffix;
}

// Takes the progress screen down before the download popup appears, and again on exit, which also
// covers the paths that leave without a popup.
void StartLoadingRemoteState::StopCatalogWait() {
    if (!loadingVisualizer)
        return;
    loadingVisualizer->StopAutoUpdateLoadingProgress();
    loadingVisualizer->ResetNowLoadingText();
    loadingVisualizer->UpdateLoadingProgress(0, false);
    loadingVisualizer->DisableLoadingProgressScreen(false);
}

// Each stage starts an asynchronous job and waits until its result is in. A failed stage shows an
// error and ends the routine without changing state, so the popup's button decides what happens
// next.
Routine StartLoadingRemoteState::LoadingRemoteAssetRoutine() {
    loadingVisualizer->EnableLoadingProgressScreen(false, true);
    loadingVisualizer->StartAutoUpdateLoadingProgress(REMOTE_CATALOG_LONGEST_PERCENT_SEC, REMOTE_CATALOG_MAX_PERCENT,
                                                      LocalizationKeys::Generic::REMOTE_ASSET_CATALOG_PROGRESS);
    remoteAssetManager->StopAllProcesses();
    // The waiting state acts on the latest download status, so a result from an earlier run has to
    // be cleared before the branches below that go there without starting a download.
    remoteAssetManager->ResetLatestDownloadAssetStatus();

    const std::string prefix = BuildCatalogPrefix();
    if (prefix.empty()) {
        Log("Remote asset uri prefix is empty. Skip remote asset process.");
        co_return static_cast<void>(ChangeState(GameStateType::WaitingRemoteContent));
    }
    Log("Start loading remote catalog.");
    // Emptied before the call: a value from an earlier entry would end the wait at once, and a
    // reset after the call could wipe an answer that had already arrived.
    isCatalogLoaded.reset();
    remoteAssetManager->StartLoadRemoteCatalogProcess(
        prefix, Bind(this, [this](bool isSuccess) { isCatalogLoaded = isSuccess; }));
    co_await WaitUntil([this] { return isCatalogLoaded.has_value(); });
    if (!*isCatalogLoaded) {
        LogError("Failed to load remote catalog. Fail to progress further because local addressable is not usable.");
        co_return ShowError(RemoteCodes::REMOTE_LOAD_CATALOG);
    }

    Log("Remote catalog loaded, path: " + remoteAssetManager->CatalogPath());
    Log("Start checking that the applied remote catalog is compatible or not.");
    // The test is whether this text asset can be loaded through the catalogue just applied; its
    // content is not read.
    const auto checkHandle = Require<AssetManager>().LoadAssetAsync<TextAsset>(CHECK_LOCAL_CONTENT_TEXT_NAME);
    checkAssetHandle = checkHandle;
    co_await WaitUntil([checkHandle] { return checkHandle->IsDone(); });
    const bool isCompatible = checkHandle->IsSuccess();
    checkHandle->Release();
    // Cleared after the release so that OnExitState does not release the same handle a second
    // time.
    checkAssetHandle = nullptr;
    if (!isCompatible) {
        LogError("Applied remote catalog is version mismatched and incompatible. Fail to progress further because "
                 "local addressable is not usable.");
        co_return ShowError(RemoteCodes::REMOTE_CATALOG_INCOMPACTABLE);
    }

    isSized.reset();
    remoteAssetManager->GetAssetSizeToDownload(PRELOAD_LABEL, Bind(this, [this](bool isSuccess, int64_t size) {
                                                   // The flag and the size are set in the same
                                                   // callback, so the size is there when the wait below
                                                   // sees the flag.
                                                   isSized = isSuccess;
                                                   totalSizeInBytesToDownload = size;
                                               }));
    co_await WaitUntil([this] { return isSized.has_value(); });
    if (!*isSized) {
        LogError("Failed to get remote asset size to download.");
        co_return ShowError(RemoteCodes::REMOTE_GET_ASSET_SIZE);
    }
    Log(fmt::format("Get remote asset to download size: {}", totalSizeInBytesToDownload));
    // Having nothing to fetch is a success. The waiting state is still entered, because it marks
    // the remote assets as ready and leads on to the prewarm.
    if (totalSizeInBytesToDownload < 1) {
        Log("No remote asset to download.");
        co_return static_cast<void>(ChangeState(GameStateType::WaitingRemoteContent));
    }
    // The progress screen makes way for the popup, and the routine ends after showing it. Control
    // comes back through OnDownloadAssetConfirmed.
    StopCatalogWait();
    ShowLoadingSize(totalSizeInBytesToDownload);
}

// No player is signed in during the start-up, so in practice the register events are the ones sent.
static bool IsTutorialFullyCompleted(const GameController& gameController) {
    const auto& tutorial = gameController.GetTutorialManager();
    // A missing tutorial manager counts as not completed, which selects the register events in
    // both states.
    return tutorial && tutorial->IsTutorialFullyCompleted();
}

void StartLoadingRemoteState::ShowLoadingSize(int64_t sizeInBytes) {
    const int megabytes = RemoteContentSizes::OfferedMegabytes(sizeInBytes);
    if (const auto& analytics = gameController->GetPelAnalyticsHandler()) {
        // Analytics get whole hundreds of the offered megabytes: 250 is sent as 2, and anything
        // below 100 as 0.
        const int value = RemoteContentSizes::AnalyticsValue(sizeInBytes);
        IsTutorialFullyCompleted(*gameController) ? analytics->SendGenericDownloadDataOpen(value)
                                                  : analytics->SendRegisterDownloadDataOpen(value);
    }
    welcomeScreenVisualizer->ShowDownloadAssetPopup(true, std::to_string(megabytes),
                                                    WelcomeScreenVisualizer::DownloadMessageType::ContentAsset);
}

void StartLoadingRemoteState::OnDownloadAssetConfirmed() {
    if (const auto& analytics = gameController->GetPelAnalyticsHandler()) {
        const int value = RemoteContentSizes::AnalyticsValue(totalSizeInBytesToDownload);
        IsTutorialFullyCompleted(*gameController) ? analytics->SendGenericDownloadDataStart(value)
                                                  : analytics->SendRegisterDownloadDataStart(value);
    }
    welcomeScreenVisualizer->HideDownloadAssetPopup();
    // The download must be started before the state changes: the waiting state goes straight on
    // when its status says that none was started. The size is read here too, since OnExitState
    // sets it to 0.
    remoteAssetManager->StartDownloadAssetProcess(PRELOAD_LABEL,
                                                  Bind(this, &StartLoadingRemoteState::OnDownloadErrorCallbackOneTime),
                                                  totalSizeInBytesToDownload);
    ChangeState(GameStateType::WaitingRemoteContent);
}

// Picks out a full disk by its message text, to give it an error code of its own. Other messages
// are dropped here, and the waiting state acts on the download's status. The call can come after
// this state has been left, which is why ShowError checks the visualizer.
void StartLoadingRemoteState::OnDownloadErrorCallbackOneTime(std::string errorMessage) {
    if (errorMessage.find(ERROR_UNABLE_TO_WRITE) != std::string::npos)
        ShowError(RemoteCodes::REMOTE_DISK_FULL);
}

// Each error ends in a restart that fetches the configuration again, from the popup's button: a catalogue that could
// not be loaded or does not fit may load on the next try, and a full disk may have been cleared meanwhile.
void StartLoadingRemoteState::ShowError(std::string_view errorCode) {
    // The catalogue wait stops where it is: a bar that counts on under an error would promise progress.
    if (loadingVisualizer)
        loadingVisualizer->StopAutoUpdateLoadingProgress();
    // The button's callback holds the controller and not the state, and tests it when it runs, so
    // it does not depend on this state still being there.
    const Ref<GameController> controller = gameController;
    gameController->GetErrorMessageController()->ShowError(errorCode, true, false, Unguarded([controller] {
                                                               if (controller)
                                                                   controller->RestartGame(true, false, false);
                                                           }));
}

WaitingRemoteContentState::WaitingRemoteContentState(const GameStateParam& param)
    : BaseLoadSingleSceneGameState(param) {}
WaitingRemoteContentState::~WaitingRemoteContentState() = default;

void WaitingRemoteContentState::Initialize() {
    BaseLoadSingleSceneGameState::Initialize();
    AddTransitionsTo({GameStateType::PrewarmShaderGame, GameStateType::Error});
}

// The login visualizer is disposed of here and not in OnExitState, so it outlives the change to
// the next state.
void WaitingRemoteContentState::Dispose() {
    BaseLoadSingleSceneGameState::Dispose();
    if (loginVisualizer)
        loginVisualizer->Dispose();
    loginVisualizer = nullptr;
}

void WaitingRemoteContentState::OnEnterState() {
    gameController->EventPreRestart.Add(this, &WaitingRemoteContentState::OnPreRestart);
    BaseLoadSingleSceneGameState::OnEnterState();
}

void WaitingRemoteContentState::OnExitState() {
    gameController->EventPreRestart.Remove(this);
    // The subscriptions go before the manager reference: the result handler uses that reference
    // without checking it.
    downloadSubscriptions.Clear();
    remoteAssetManager = nullptr;
    routine.Stop();
    BaseLoadSingleSceneGameState::OnExitState();
}

Routine WaitingRemoteContentState::SceneLoadSuccessRoutine() {
    remoteAssetManager = SharedContext::Get<RemoteAssetManager>();
    // A running download is the one case that continues below. Success means that it finished
    // while the scene was loading, None that there was nothing to fetch, and the default takes the
    // failures and a cancelled download.
    switch (remoteAssetManager->LatestDownloadAssetStatus()) {
    case DownloadAssetStatusEnum::Processing: break;
    case DownloadAssetStatusEnum::Success:
        Log("No asset to download or the download is already success. Proceed to next state.");
        SendAnalyticsDownloadCompleted();
        co_return GoToNextState();
    case DownloadAssetStatusEnum::None:
        Log("No asset download has been started, go to next state.");
        co_return GoToNextState();
    default:
        LogError(fmt::format("Fail to download remote asset, reason: {}",
                             StatusName(remoteAssetManager->LatestDownloadAssetStatus())));
        co_return ShowError(RemoteCodes::REMOTE_DOWNLOAD_ASSET);
    }

    const auto progression = remoteAssetManager->TryGetDownloadProgression();
    // A missing progression is only logged: the bar starts at 0 and the next progress event
    // corrects it.
    if (!progression)
        LogError("Failed to get download progress.");
    // No co_await stands between the status check and these subscriptions. With one there, the
    // download could finish unnoticed and the state would wait for a result that had already been
    // sent.
    downloadSubscriptions.Add(remoteAssetManager->EventDownloadProgressUpdated, this,
                              &WaitingRemoteContentState::OnEventDownloadProgressUpdated);
    downloadSubscriptions.Add(remoteAssetManager->EventDownloadResult, this,
                              &WaitingRemoteContentState::OnEventDownloadResult);
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.EnableLoadingProgressScreen(true, true);
    loading.UpdateLoadingProgress(progression ? progression->DownloadProgress : 0, false);

    const auto loader = SharedContext::Get<LoginCanvasLoader>();
    // This ends the login setup alone. The subscriptions stay in place, so the download's result
    // still moves the state on.
    if (!loader)
        co_return LogError("No login cavas loader, cannot process more.");
    // The wait also ends when the loader itself is gone, so that it cannot hang on a canvas that
    // will never come.
    co_await WaitUntil([loader] { return !loader || loader->HasLoginCanvas(); });
    loginVisualizer = MakeOwned<LoginVisualizer>();
    loginVisualizer->Init();
    loginVisualizer->HideLoginPanel();
}

void WaitingRemoteContentState::OnEventDownloadProgressUpdated(int64_t totalDownloadSizeInBytes, float progressAmount) {
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.UpdateLoadingProgress(progressAmount, false);
    const auto [downloaded, total] = RemoteContentSizes::ProgressMegabytes(totalDownloadSizeInBytes, progressAmount);
    loading.SetNowLoadingText(LocalizationKeys::Generic::REMOTE_ASSET_DOWNLOAD_PROGRESS,
                              {std::to_string(downloaded), std::to_string(total)});
}

// A failure shows the error and stays in this state until the popup's button restarts the game;
// success fills the bar and leaves.
void WaitingRemoteContentState::OnEventDownloadResult(DownloadAssetStatusEnum resultStatus) {
    if (resultStatus != DownloadAssetStatusEnum::Success) {
        LogError(fmt::format("Fail to download remote asset, reason: {}", StatusName(resultStatus)));
        return ShowError(RemoteCodes::REMOTE_DOWNLOAD_ASSET);
    }
    gameStateController->GetLoadingVisualizer().UpdateLoadingProgress(1, true);
    // Reads the size and time of the latest download from the manager, so it comes before
    // GoToNextState resets the manager's latest status and leads to the exit that drops the
    // reference.
    SendAnalyticsDownloadCompleted();
    GoToNextState();
}

void WaitingRemoteContentState::SendAnalyticsDownloadCompleted() {
    const auto& analytics = gameController->GetPelAnalyticsHandler();
    if (!analytics)
        return;
    if (!IsTutorialFullyCompleted(*gameController))
        return analytics->SendRegisterDownloadDataComplete();
    const std::optional<int64_t> size = remoteAssetManager->LatestDownloadAssetSizeInBytes();
    const std::optional<double> seconds = remoteAssetManager->LatestDownloadTotalTimeUsedSec();
    // The generic event needs both figures, so if one is missing an error is logged and nothing is
    // sent. The register event above carries no figures and does not depend on them.
    if (!size)
        return LogError("Failed to SendAnalyticsDownloadCompleted() because get download size in bytes.");
    if (!seconds)
        return LogError("Failed to SendAnalyticsDownloadCompleted() because get download time used in seconds.");
    // Only the minutes within the hour are counted.
    const int minutes = static_cast<int>(*seconds / 60) % 60;
    // A download of 3900 seconds took 65 minutes and is sent as 5.
    analytics->SendGenericDownloadDataComplete(RemoteContentSizes::AnalyticsValue(*size), minutes);
}

// The progress screen belongs to the game state controller, and OnExitState leaves it up so that
// the prewarm can carry on with it. A restart has no such follower, so the screen is taken down
// here.
void WaitingRemoteContentState::OnPreRestart() {
    LoadingVisualizer& loading = gameStateController->GetLoadingVisualizer();
    loading.ResetNowLoadingText();
    loading.DisableLoadingProgressScreen(false);
}

void WaitingRemoteContentState::ShowError(std::string_view errorCode) {
    const Ref<GameController> controller = gameController;
    // As in the loading state, the callback depends on the controller alone and not on this state.
    gameController->GetErrorMessageController()->ShowError(errorCode, true, false, Unguarded([controller] {
                                                               if (controller)
                                                                   controller->RestartGame(true, false, false);
                                                           }));
}

void WaitingRemoteContentState::GoToNextState() {
    // A Success left behind would be taken for a new download on the next entry and would send the
    // completion event again. The reset comes before the state change because the exit clears the
    // manager reference.
    remoteAssetManager->ResetLatestDownloadAssetStatus();
    // Set on every path that moves on, including the one where nothing had to be downloaded.
    gameController->SetRemoteAssetReady();
    ChangeState(GameStateType::PrewarmShaderGame);
}

} // namespace pellinor
