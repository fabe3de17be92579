/*
 * Shows the one message on which the app stops and, for an unsupported version, a button that
 * opens the store. Once the scene is in, ErrorState reads the remote configuration and the
 * maintenance manager, picks a case and hands its text to ErrorPanelVisualizer, which forwards it
 * to the shared panel. A button press travels back through the visualizer's relayed event. Both
 * visualizers last from the scene load to the state's exit.
 */
#include "game/app/states/error_state.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/app/game_controller.h"
#include "game/app/maintenance_manager.h"
#include "game/app/states/fetch_config_state.h"
#include "game/app/widgets/ui_error_popup.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/ui/loading_visualizer.h"

#include <algorithm>

namespace pellinor {

REGISTER_GAME_STATE(ErrorState);

// A missing panel is tolerated: the other methods test the pointer too, so the state still runs
// but shows nothing. Presses are relayed to this object's own event, so a listener need not know
// the panel.
void ErrorPanelVisualizer::Init() {
    errorPanel = SharedContext::Get<UIErrorPanel>();
    if (errorPanel)
        errorPanel->EventButtonClicked.Relay(this, EventButtonClicked);
}

void ErrorPanelVisualizer::Dispose() {
    // The relay has to go before the reference is dropped, as the panel cannot be reached through
    // this object afterwards.
    if (errorPanel)
        errorPanel->EventButtonClicked.Remove(this);
    errorPanel = nullptr;
}

void ErrorPanelVisualizer::SetErrorButtonActive(bool isActive) {
    if (errorPanel)
        errorPanel->SetButtonActive(isActive);
}

void ErrorPanelVisualizer::SetErrorButtonText(const std::string& localizationKey) {
    if (errorPanel)
        errorPanel->SetButtonText(localizationKey);
}

void ErrorPanelVisualizer::ShowErrorText(const std::string& localizationKey) {
    if (errorPanel)
        errorPanel->ShowErrorText(localizationKey);
}

void ErrorPanelVisualizer::ShowMaintenanceMessage(const std::string& message) {
    if (errorPanel)
        errorPanel->ShowMaintenanceMessage(message);
}

ErrorState::ErrorState(const GameStateParam& param) : BaseLoadSingleSceneGameState(param) {}
ErrorState::~ErrorState() = default;

void ErrorState::OnSceneLoadSuccess() {
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    loadingVisualizer->DisableAllLoadingScreens();
    errorPanelVisualizer = MakeOwned<ErrorPanelVisualizer>();
    errorPanelVisualizer->Init();
    errorPanelVisualizer->EventButtonClicked.Add(this, &ErrorState::OnErrorButtonClicked);
    errorPanelVisualizer->SetErrorButtonActive(false);

    const RemoteConfigController& remoteConfig = *gameController->GetRemoteConfigController();
    const bool isScheduled = gameController->GetMaintenanceManager()->HasTriggeredScheduleMaintenance();
    // The version is tested first, so a client that is both outdated and under maintenance is sent
    // to the store. A cut-off triggered by the schedule counts as maintenance even if the
    // configuration does not report one.
    if (!remoteConfig.IsGameVersionSupported()) {
        errorPanelVisualizer->SetErrorButtonActive(true);
        errorPanelVisualizer->ShowErrorText(LocalizationKeys::System::ErrorPanel::NOT_SUPPORT_VERSION);
        errorPanelVisualizer->SetErrorButtonText(LocalizationKeys::System::ErrorPanel::GO_TO_STORE);
    } else if (remoteConfig.IsMaintenance() || isScheduled) {
        errorPanelVisualizer->ShowMaintenanceMessage(BuildMaintenanceMessage(isScheduled));
    } else {
        errorPanelVisualizer->ShowErrorText(LocalizationKeys::System::ErrorPanel::PLEASE_RESTART_APP);
    }
}

std::string ErrorState::BuildMaintenanceMessage(bool isTriggeredBySchedule) {
    const Ref<RemoteConfigController> remoteConfig = SharedContext::Get<RemoteConfigController>();
    std::string language = OptionSettingController::GetLanguageSetting();
    // Messages are looked up by lower-case language, so a setting of "EN" finds "en". The
    // parameter is unsigned because std::tolower is undefined for negative values other than EOF.
    std::ranges::transform(language, language.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string message;
    // Falls back from the player's language to English. With neither text, or without maintenance
    // data, the message stays empty.
    if (const auto maintenance = remoteConfig ? remoteConfig->GetGameEnvironmentMaintenance() : nullptr) {
        if (const std::string* text = maintenance->Messages.TryGet(language))
            message = *text;
        else if (const std::string* english = maintenance->Messages.TryGet("en"))
            message = *english;
    }
    const auto config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    // This is the same id that FetchConfigState sends with its bypass request, so the code on
    // screen matches the one the backend is asked about.
    if (config && config->IsCheckBypassMaintenance && !isTriggeredBySchedule)
        message += "<br><size=50%>Code: " + FetchConfigState::GetMaintenanceBypassUniqueId();
    return message;
}

void ErrorState::OnErrorButtonClicked() {
    const RemoteConfigController& remoteConfig = *gameController->GetRemoteConfigController();
    if (remoteConfig.IsGameVersionSupported())
        return LogError("ErrorState: OnErrorButtonClicked, no supported case found to do any action.");
    GoToStore();
}

void ErrorState::GoToStore() {
    const auto store = gameController->GetRemoteConfigController()->GetGameEnvironmentStore();
    // The default address serves only when there is no store entry. An entry with an empty address
    // ends at the check below and opens nothing.
    const std::string storeUrl = store ? store->StoreAndroid : DEFAULT_STORE_URI;
    if (storeUrl.empty())
        return LogError("ErrorState: storeUrl is null or empty.");
    Service<Device>().OpenUrl(storeUrl);
}

void ErrorState::OnExitState() {
    // The visualizers are made in OnSceneLoadSuccess, so without a scene there is nothing to
    // dispose.
    if (IsSceneLoaded()) {
        if (errorPanelVisualizer)
            errorPanelVisualizer->Dispose();
        if (loadingVisualizer)
            loadingVisualizer->Dispose();
        errorPanelVisualizer = nullptr;
        loadingVisualizer = nullptr;
    }
    BaseLoadSingleSceneGameState::OnExitState();
}

} // namespace pellinor
