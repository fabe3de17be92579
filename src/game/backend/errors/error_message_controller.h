#pragma once

#include "game/backend/errors/error_codes.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameController;
class NetworkBackendRequestBase;
class RemoteConfigController;
struct ErrorCodeData;

/// What the error popup is asked to show.
struct ErrorMessageDetails {
    /// Otherwise the record's plain title and message are shown.
    bool IsLocalizationKey = true;
    Shared<const ErrorCodeData> ErrorCodeInfo;
    std::vector<std::string> LocalizationMessageParams;
    bool IsNeedToRestart = false;
    std::optional<float> CloseCountdownSec;
    Callback<> OnClosedCallback;
    bool IsHideButton = false;
};

/// Turns error codes, and the failures of the request queue and the remote configuration, into messages for the player.
/// After an error that needs a restart, nothing more is shown until the game has restarted.
///
///     errors->ShowError(ErrorCodes::Sweep::SWEEP_EXCEPTION);
class ErrorMessageController : public Object {
public:
    static constexpr float AUTO_CLOSE_TIME_SEC = 4;
    static constexpr int NETWORK_RATE_LIMIT_STATUS_CODE = 503;

    Event<const ErrorMessageDetails&> EventShowErrorMessage;
    /// Raised before a failure of the start-up, so that a loading popup does not cover the message.
    Event<> EventForceHideLoadingPopup;

    explicit ErrorMessageController(GameController& gameController);
    void Dispose();

    /// `isNeededToRestart` only holds the message until the game can be left: restarting is up to `onClosedCallback`.
    void ShowError(std::string_view errorCode, bool isNeededToRestart = false, bool isAutoClose = false,
                   Callback<> onClosedCallback = {}, bool isHideButton = false,
                   std::vector<std::string> localizationMessageParams = {});
    /// Shows an error whose closing restarts the game.
    void ShowRestartError(std::string_view errorCode);
    void ShowNetworkError(const NetworkBackendRequestBase& requestBase);
    /// The listener of sign-in's failures.
    void OnAuthenticationFailed(const std::string& errorCode, const std::vector<std::string>& parameters,
                                bool isNeededToRestart, bool isHideButton, Callback<> afterConfirm);
    /// From the game data once that is there, else from the built-in table.
    [[nodiscard]] Shared<const ErrorCodeData> TryGetErrorCodeInfo(std::string_view errorCode) const;

    /// A code is not shown while it has been added more often than removed.
    void AddWhiteListErrorCode(std::string_view errorCode) { ++whiteListErrorCode[errorCode]; }
    void RemoveWhiteListErrorCode(std::string_view errorCode);
    bool IsWaitingToShowRestartMessage() const { return isWaitingToShowRestartMessage; }

    void RestartGame();
    void CloseApp();
    void HideLoadingPopup() { EventForceHideLoadingPopup(); }
    /// Once until the next restart.
    void InvokeOnRestartErrorOccured();
    void InvokeOnRestartErrorShown();

private:
    void ListenToRequests();
    void ListenToRemoteConfig();
    void OnDocumentFailed(std::string_view errorCode);
    void ReleaseRestartError();
    std::string_view SuppressionOf(std::string_view errorCode) const;
    Shared<const ErrorCodeData> RecordOrDefault(std::string_view errorCode) const;
    Routine WaitToRestartRoutine(ErrorMessageDetails details);

    Ref<GameController> gameController;
    Ref<RemoteConfigController> remoteConfigController;
    Map<std::string, int> whiteListErrorCode;
    RoutineSlot waitToRestartRoutine;
    bool isWaitingToShowRestartMessage = false;
    bool hasInvokedRestartErrorOccured = false;
    Subscriptions subscriptions;
};

} // namespace pellinor
