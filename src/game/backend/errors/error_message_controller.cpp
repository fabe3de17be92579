/*
 * Gathers failures from the request queue, the remote configuration and direct callers, and passes
 * them through ShowError, which drops, shows or delays each one. A plain error goes straight to
 * the listeners of EventShowErrorMessage. One that needs a restart first sets a flag that silences
 * later errors, then waits in a coroutine until the game can be left. The flag outlasts the
 * message and is cleared by EventPreRestart or Dispose. The request queue and the remote
 * configuration controller must exist before construction, since the constructor subscribes to
 * both.
 */
#include "game/backend/errors/error_message_controller.h"

#include "engine/net/http_message.h"
#include "engine/net/http_request.h"
#include "engine/scene/main_loop.h"
#include "game/app/game_controller.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/network_backend_manager.h"
#include "game/backend/network_backend_request_base.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/error_code_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

namespace Network = ErrorCodes::Network;

constexpr Logger LOG = Logger::Named("ErrorMessageController");
/// The hub's bookkeeping, whose failures are not the player's concern.
constexpr std::array<std::string_view, 2> WHITELIST_REQUEST_NAMES{"heartbeat", "update_signalr"};

// One row of the built-in table. A row that omits textGroup gets the general connection text,
// which is why several codes below share one message on screen.
struct FallbackError {
    std::string_view code;
    const char* className;
    const char* message;
    const char* textGroup = "network/default-connection-issue";
};

constexpr FallbackError FALLBACK_ERRORS[] = {
    {ErrorCodes::DEFAULT, "DefaultException", "A default error without specific details.", "generic/default-exception"},
    {Network::INTERNET, "InternetException", "No internet connection.", "network/internet-exception"},
    {Network::NETWORK_REQUEST, "NetworkRequestException", "Fail to make a network request to the backend."},
    {Network::REMOTE_SERVICE_INITIALIZE, "RemoteServiceInitializeException",
     "Fail to initialize the remote configuration service."},
    {Network::REMOTE_SERVICE_CONFIG, "RemoteServiceConfigException",
     "Fail to get the configuration from the remote configuration service."},
    {Network::BACKEND_CONNECTION, "BackendConnectException", "Fail to connect to the backend."},
    {Network::REQUEST_GAME_DATA, "RequestGameDataException", "Fail to get a game data json file from the backend."},
    {Network::REQUEST_LOCALIZATION_DATA, "RequestLocalizationDataException",
     "Fail to get a localization data json from the backend."},
    {Network::CLIENT_VERSION, "ClientVersionNotSupportedException", "The client version is not supported anymore.",
     "force-update/new-version-available"},
    {Network::SIGNAL_R, "SignalRException", "Fail to connect to the signalR hub."},
    {Network::NETWORK_REQUEST_RATE_LIMIT, "NetworkRequestRateLimit",
     "The backend is busy and refused the request; try again shortly.", "network/rate-limit"},
    {Network::UNTRUSTED_CERTIFICATE, "UntrustedCertificateException", "The server's certificate is not trusted.",
     "network/untrusted-certificate"},
    {"1000101", "BackendDisconnectException", "Disconnect from the backend with an usual cause.",
     "network/backend-disconnect"},
};

// Builds a new record on each call, or returns null for an unlisted code. Both substr calls come
// after the search, so they only see the seven-digit codes of the table: 1000007 becomes module
// 100 and code 0007, with the title key error-text/force-update/new-version-available/header.
Shared<const ErrorCodeData> TryGetFallback(std::string_view errorCode) {
    constexpr size_t MODULE_DIGITS = 3;
    const auto* const error = std::ranges::find(FALLBACK_ERRORS, errorCode, &FallbackError::code);
    if (error == std::end(FALLBACK_ERRORS))
        return nullptr;
    auto record = MakeShared<ErrorCodeData>();
    record->ID = record->ErrorCode = errorCode;
    record->Module = errorCode.substr(0, MODULE_DIGITS);
    record->Code = errorCode.substr(MODULE_DIGITS);
    record->ClassName = error->className;
    record->Message = error->message;
    record->LocalizationTitleKey = fmt::format("error-text/{}/header", error->textGroup);
    record->LocalizationMessageKey = fmt::format("error-text/{}/text", error->textGroup);
    return record;
}

// Null both when no game data is registered and when it has not yet obtained its remote
// configuration, so callers need a single test to choose between game data and the built-in table.
Ref<GameDataManager> LoadedGameData() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    return gameData && gameData->HasObtainedRemoteConfig() ? gameData : nullptr;
}

// Keeps an exception from a listener out of the caller. In WaitToRestartRoutine it would otherwise
// end the coroutine before the message is shown, while the flag went on suppressing every other
// error. Only types derived from std::exception are caught.
template <class Action>
void NotifyGuarded(std::string_view operation, Action action) {
    try {
        action();
    } catch (const std::exception& exception) {
        LOG.Error("Exception has occured when calling gameController.{}(). Message: {}", operation, exception.what());
    }
}

} // namespace

ErrorMessageController::ErrorMessageController(GameController& gameController)
    : gameController(&gameController), remoteConfigController(SharedContext::Get<RemoteConfigController>()) {
    SharedContext::Add(this);
    subscriptions.Add(gameController.EventPreRestart, this, &ErrorMessageController::ReleaseRestartError);
    ListenToRequests();
    ListenToRemoteConfig();
}

// The wait is stopped first, as its condition reads gameController through this object.
void ErrorMessageController::Dispose() {
    ReleaseRestartError();
    subscriptions.Clear();
    SharedContext::Remove(this);
}

void ErrorMessageController::ListenToRequests() {
    using Request = NetworkBackendRequestBase;
    NetworkBackendManager& queue = Require<NetworkBackendManager>();
    // The three events share one handler, so a timeout and an exception are treated alike. A
    // refused certificate gets its own code, except for the whitelisted requests: they fall
    // through to ShowNetworkError, which only logs them.
    for (auto* failure : {&queue.OnNetworkConnectionTimeOutOccured, &queue.OnNetworkRequestTimeOutOccured,
                          &queue.OnNetworkExceptionOccured})
        subscriptions.Add(*failure, this, [this](Request& request, HttpRequest& http) {
            if (http.IsCertificateRefused() && !Contains(WHITELIST_REQUEST_NAMES, request.RequestName()))
                ShowRestartError(Network::UNTRUSTED_CERTIFICATE);
            else
                ShowNetworkError(request);
        });

    // The hub's bookkeeping stays silent for a busy server too: a heartbeat that fails is mended by the next one.
    subscriptions.Add(queue.OnNetworkResponseFailureOccured, this,
                      [this](Request& request, const HttpResponse& response) {
                          // A 503 uses ShowError with its defaults, so the game goes on after the
                          // message. Other failure statuses lead to a restart.
                          if (response.statusCode == NETWORK_RATE_LIMIT_STATUS_CODE &&
                              !Contains(WHITELIST_REQUEST_NAMES, request.RequestName()))
                              ShowError(Network::NETWORK_REQUEST_RATE_LIMIT);
                          else
                              ShowNetworkError(request);
                      });
    // The whitelist is not consulted here: an unsupported client version forces the restart
    // message even when a heartbeat brings the news. The envelope may be null, hence the test
    // before its code is read.
    subscriptions.Add(queue.OnHTTPResponseReceivedAndDeserialized, this,
                      [this](Request&, const HttpResponse*, const BaseResponseModel* envelope) {
                          if (envelope && envelope->ErrorCode == Network::CLIENT_VERSION)
                              ShowRestartError(Network::CLIENT_VERSION);
                      });
}

void ErrorMessageController::ListenToRemoteConfig() {
    subscriptions.Add(remoteConfigController->OnRemoteServiceInitializeFailed, this, [this] {
        LOG.Error("The remote configuration has failed to initialize.");
        HideLoadingPopup();
        // Passing true makes the message wait until the game can be left and silences later
        // errors, but the callback then quits the app and does not restart it.
        ShowError(Network::REMOTE_SERVICE_INITIALIZE, true, false, Bind(this, &ErrorMessageController::CloseApp));
    });
    subscriptions.Add(remoteConfigController->OnFetchConfigFailAfterRetries, this, [this] {
        LOG.Error("Fail to featch config after several reties.");
        HideLoadingPopup();
        ShowRestartError(remoteConfigController->IsCertificateRefused() ? Network::UNTRUSTED_CERTIFICATE
                                                                        : Network::REMOTE_SERVICE_CONFIG);
    });
    subscriptions.Add(remoteConfigController->OnGetGameDataJsonFailed, this,
                      [this] { OnDocumentFailed(Network::REQUEST_GAME_DATA); });
    subscriptions.Add(remoteConfigController->OnGetLocalizationDataJsonFailed, this,
                      [this] { OnDocumentFailed(Network::REQUEST_LOCALIZATION_DATA); });
}

// During a maintenance the documents are withheld on purpose, and the error is suppressed like any other.
void ErrorMessageController::OnDocumentFailed(std::string_view errorCode) {
    // Runs before ShowError decides on suppression, so the loading popup is hidden even when no
    // message follows.
    HideLoadingPopup();
    ShowRestartError(errorCode);
}

void ErrorMessageController::OnAuthenticationFailed(const std::string& errorCode,
                                                    const std::vector<std::string>& parameters, bool isNeededToRestart,
                                                    bool isHideButton, Callback<> afterConfirm) {
    // The values are captured by copy because the popup closes long after this call has returned.
    // afterConfirm runs before the restart, and also when no restart is wanted.
    const Callback<> onClosed = Bind(this, [this, isNeededToRestart, afterConfirm] {
        afterConfirm();
        if (isNeededToRestart)
            RestartGame();
    });
    ShowError(errorCode, isNeededToRestart, false, onClosed, isHideButton, parameters);
}

void ErrorMessageController::ShowNetworkError(const NetworkBackendRequestBase& requestBase) {
    if (Contains(WHITELIST_REQUEST_NAMES, requestBase.RequestName()))
        return LOG.Info("requestName: {}, the popup will not be shown since it is under the white list.",
                        requestBase.RequestName());
    ShowRestartError(Network::NETWORK_REQUEST);
}

void ErrorMessageController::ShowRestartError(std::string_view errorCode) {
    ShowError(errorCode, true, false, Bind(this, &ErrorMessageController::RestartGame));
}

void ErrorMessageController::ShowError(std::string_view errorCode, bool isNeededToRestart, bool isAutoClose,
                                       Callback<> onClosedCallback, bool isHideButton,
                                       std::vector<std::string> localizationMessageParams) {
    if (errorCode.empty())
        return LOG.Error("errorCode cannot be null or empty.");
    // A suppressed error is dropped, not queued, and its onClosedCallback is never called. Callers
    // must not rely on that callback for work that has to happen.
    if (const std::string_view reason = SuppressionOf(errorCode); !reason.empty())
        return LOG.Info("errorCode: {} will not be shown {}.", errorCode, reason);

    // IsLocalizationKey keeps its default of true, so the popup uses the record's localization
    // keys. CloseCountdownSec is 4 seconds for an error that closes itself and empty otherwise.
    ErrorMessageDetails details{.ErrorCodeInfo = RecordOrDefault(errorCode),
                                .LocalizationMessageParams = std::move(localizationMessageParams),
                                .IsNeedToRestart = isNeededToRestart,
                                .CloseCountdownSec = isAutoClose ? std::optional(AUTO_CLOSE_TIME_SEC) : std::nullopt,
                                .OnClosedCallback = std::move(onClosedCallback),
                                .IsHideButton = isHideButton};
    if (!isNeededToRestart)
        return EventShowErrorMessage(details);
    // Set before the routine starts, so that an error raised by a listener of the restart
    // notification is already suppressed. The first restart error wins: if 1000001 is waiting, a
    // following 1000003 is only logged.
    isWaitingToShowRestartMessage = true;
    waitToRestartRoutine.Restart(WaitToRestartRoutine(std::move(details)));
}

// Returns the reason for the log, or an empty view when the error may be shown. The order of the
// tests only decides which reason is logged if several apply.
std::string_view ErrorMessageController::SuppressionOf(std::string_view errorCode) const {
    if (isWaitingToShowRestartMessage)
        return "because now waiting to show a restart message";
    if (remoteConfigController->IsMaintenance())
        return "during the maintenance mode";
    if (whiteListErrorCode.contains(errorCode))
        return "since it is under the white list";
    return {};
}

// Takes the details by value, since the coroutine outlives the call to ShowError and a reference
// would dangle after the first suspension. Listeners hear of the error before the wait, the player
// after it.
Routine ErrorMessageController::WaitToRestartRoutine(ErrorMessageDetails details) {
    InvokeOnRestartErrorOccured();
    co_await WaitUntil([this] { return gameController->IsReadyForGameRestart(); });
    EventShowErrorMessage(details);
}

// Stops the pending wait before the flags are reset; a wait left running could show the old
// message in the restarted game.
void ErrorMessageController::ReleaseRestartError() {
    waitToRestartRoutine.Stop();
    isWaitingToShowRestartMessage = false;
    hasInvokedRestartErrorOccured = false;
}

Shared<const ErrorCodeData> ErrorMessageController::TryGetErrorCodeInfo(std::string_view errorCode) const {
    // Once the game data is loaded its answer is final, even when it is null: the built-in table
    // is not searched as well.
    if (const Ref<GameDataManager> gameData = LoadedGameData())
        return gameData->TryGetErrorCodeInfo(errorCode);
    return TryGetFallback(errorCode);
}

// Never returns null. A code without a record is logged and replaced by 9999999 from the same
// source; if loaded game data lacks that too, the built-in entry is used.
Shared<const ErrorCodeData> ErrorMessageController::RecordOrDefault(std::string_view errorCode) const {
    if (auto record = TryGetErrorCodeInfo(errorCode))
        return record;
    LOG.Error("Fail to get errorCode {} {}.", errorCode,
              LoadedGameData() ? "from gameDataManager" : "in fallbackErrorCodeInfos");
    const Shared<const ErrorCodeData> defaultRecord = TryGetErrorCodeInfo(ErrorCodes::DEFAULT);
    return defaultRecord ? defaultRecord : TryGetFallback(ErrorCodes::DEFAULT);
}

void ErrorMessageController::RemoveWhiteListErrorCode(std::string_view errorCode) {
    // The entry has to go at zero because SuppressionOf tests only whether the code is present.
    // After two additions, one removal leaves 1 and the code stays hidden; the second gives 0 and
    // erases it. A removal without an addition gives -1 and is erased as well, so it cannot cancel
    // a later addition.
    if (--whiteListErrorCode[errorCode] <= 0)
        whiteListErrorCode.erase(errorCode);
}

void ErrorMessageController::RestartGame() {
    // By the parameter names in GameLifecycle, this clears the fetched configuration, keeps the
    // account and does not go to the error state. The restart raises EventPreRestart, which lifts
    // the suppression through ReleaseRestartError.
    gameController->RestartGame(true, false, false);
}

void ErrorMessageController::CloseApp() {
    MainLoop::RequestQuit();
}

void ErrorMessageController::InvokeOnRestartErrorOccured() {
    // The exchange sets the flag before the listeners run, so a nested call does nothing and a
    // listener that throws is not notified again.
    if (!std::exchange(hasInvokedRestartErrorOccured, true))
        NotifyGuarded("InvokeOnRestartErrorOccured", [this] { gameController->InvokeOnRestartErrorOccured(); });
}

// Has no flag of its own, so each call notifies the listeners.
void ErrorMessageController::InvokeOnRestartErrorShown() {
    NotifyGuarded("InvokeOnRestartErrorShown", [this] { gameController->InvokeOnRestartErrorShown(); });
}

} // namespace pellinor
