/*
 * Takes the client's settings from a fetch through activation to decoded documents, along two
 * separate paths. The main path starts at FetchConfig, retries from OnUpdate, and ends by
 * replacing the current settings and telling the listeners. The preview path starts at
 * TryGetPreviewConfigs, makes one fetch without retries, and hands its result to the waiting
 * callers while the current settings stay as they are. Both paths need the dependency check begun
 * in OnStart to have succeeded, and both put a timer beside the service's activation so that a
 * silent one cannot hold them up. The two document caches are created with the component and
 * cleared when the encryption key changes.
 */
#include "game/backend/config/remote_config_controller.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/net/http_request.h"
#include "engine/net/remote_config.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/encryption.h"

namespace pellinor {

REGISTER_COMPONENT(RemoteConfigController);

namespace {

constexpr Logger LOG = Logger::Named("RemoteConfigController");
constexpr char AES_HASH_SAVE_KEY[] = "aes-hash";
// Shared by both paths: the seconds an activation may stay silent before its routine looks for the
// maintenance key and either finishes the work itself or gives up.
constexpr float WAIT_FOR_MANUAL_ACTIVATION_SEC = 2;

// Details must have the three name fields set below. The strings are copied in from the component,
// so changing a component field after OnCreated does not reach the cache.
template <class Details>
Owned<JsonFileVersionControl> MakeDocumentCache(std::string versionKey, std::string folderName, std::string fileName) {
    const auto details = MakeShared<Details>();
    details->VersionPlayerPrefKey = std::move(versionKey);
    details->FolderName = std::move(folderName);
    details->FileName = std::move(fileName);
    return MakeOwned<JsonFileVersionControl>(details);
}

// The text is never logged: the game settings hold the keys. Answers false for a value that is there but cannot be
// read.
template <class Model>
bool Decode(const std::string& key, Shared<Model>& model) {
    // A missing value counts as success and leaves the model untouched, so a caller has to test
    // the model for null to tell a missing document from one that was read.
    const std::optional<std::string> text = Service<RemoteConfig>().TryGetText(key);
    if (!text) {
        LOG.Info("there is no value for {}.", key);
        return true;
    }
    // The assignment happens only once parsing has succeeded, so a document that throws leaves the
    // model as it was. The exception goes no further, which lets GenerateConfigs carry on with the
    // remaining documents.
    try {
        model = FromJson<Shared<Model>>(*text);
        return true;
    } catch (const std::exception& exception) {
        LOG.Error("fail to deserialize {}. Exception: {}", TypeName<Model>(), exception.what());
        return false;
    }
}

} // namespace

void RemoteConfigController::Describe(Fields& fields) {
    fields("gameConfigName", gameConfigName);
    fields("gameMaintenanceName", gameMaintenanceName);
    fields("gameStoreName", gameStoreName);
    fields("gameAnnouncementName", gameAnnouncementName);
    fields("gameRankingName", gameRankingName);
    fields("gameNotificationName", gameNotificationName);
    fields("gameRegionName", gameRegionName);
    fields("gameDataFolderName", gameDataFolderName);
    fields("gameDataFileName", gameDataFileName);
    fields("gameDataCachedVersionPlayerPrefKey", gameDataCachedVersionPlayerPrefKey);
    fields("localizationFolderName", localizationFolderName);
    fields("localizationFileName", localizationFileName);
    fields("localizationCachedVersionPlayerPrefKey", localizationCachedVersionPlayerPrefKey);
    fields("retryToFetchConfigCountLimit", retryToFetchConfigCountLimit);
    fields("cooldownBetweenRetryInSec", cooldownBetweenRetryInSec);
    fields("checkInternetUri", checkInternetUri);
}

void RemoteConfigController::OnCreated() {
    KeepAcrossLoads(this);
    SharedContext::Add(this);
    gameDataJsonVersionControl = MakeDocumentCache<GameDataVersionFileDetails>(gameDataCachedVersionPlayerPrefKey,
                                                                               gameDataFolderName, gameDataFileName);
    localizationJsonVersionControl = MakeDocumentCache<LocalizationVersionFileDetails>(
        localizationCachedVersionPlayerPrefKey, localizationFolderName, localizationFileName);
    // FetchConfig, ClearFetchConfig and TryGetPreviewConfigs all refuse to work until
    // OnDependenciesChecked turns this into Success.
    initializedStatus = InitStatus::Initializing;
}

void RemoteConfigController::OnStart() {
    Service<RemoteConfig>().CheckDependencies(Bind(this, &RemoteConfigController::OnDependenciesChecked));
}

void RemoteConfigController::OnDestroyed() {
    // Set first, so that a fetch or preview asked for from here on is turned away.
    initializedStatus = InitStatus::NotInitialized;
    gameDataJsonVersionControl->Dispose();
    localizationJsonVersionControl->Dispose();
    SharedContext::Remove(this);
}

// The result is final for this component, since the check is started only from OnStart. After a
// failure the status stays Failure, and listeners learn of it through the event.
void RemoteConfigController::OnDependenciesChecked(bool isAvailable) {
    initializedStatus = isAvailable ? InitStatus::Success : InitStatus::Failure;
    if (isAvailable)
        return LOG.Info("Remote Data is initialized and ready!");
    LOG.Error("the remote configuration is unavailable.");
    OnRemoteServiceInitializeFailed();
}

bool RemoteConfigController::IsGameVersionSupported() const {
    if (!isGameVersionSupported)
        LOG.Error("IsGameVersionSupported still does not have a value. You need to wait until LastConfigStatus is "
                  "success first.");
    // Before the first activation there is no verdict, and the answer is false. That false does
    // not mean the version was rejected, so callers should wait for a successful config status
    // before acting on it.
    return isGameVersionSupported.value_or(false);
}

bool RemoteConfigController::IsGameConfigUnreadable() const {
    return current.IsGameConfigUnreadable;
}

bool RemoteConfigController::IsMaintenance() const {
    if (!current.MaintenanceConfig)
        LOG.Warning("gameEnvironmentMaintenance is null. IsMaintenance will always be reported as false.");
    // Without a maintenance document the game counts as open. The null test has to come first, as
    // it guards the dereference.
    return current.MaintenanceConfig && current.MaintenanceConfig->IsMaintenance;
}

bool RemoteConfigController::IsByPassMaintenance() const {
    if (!current.GameConfig)
        LOG.Warning("gameEnvironmentConfig is null. IsByPassMaintenance will always be reported as false.");
    return current.GameConfig && current.GameConfig->IsBypassMaintenance;
}

// Tells whether a new fetch may begin. Failure and Pending count as idle even while a retry is
// cooling down, so FetchConfig called between two attempts starts over with the full number of
// retries.
bool RemoteConfigController::IsFetchableStatus() const {
    using enum ConfigStatus;
    return Contains(std::array{NotFetch, Success, Failure, Pending}, lastConfigStatus);
}

void RemoteConfigController::FetchConfig() {
    if (initializedStatus != InitStatus::Success)
        return LOG.Error("initializedStatus is not success. Fail to call FetchConfig().");
    if (!IsFetchableStatus())
        return LOG.Error("still fetching config. Do not call FetchConfig() again!");
    // The old results are dropped before the event is raised, so listeners to OnFetchConfigStarted
    // already see the status NotFetch and no game settings.
    Clear();
    OnFetchConfigStarted();
    SendFetchAttempt();
}

// Also cancels a retry that is waiting for its cooldown, because OnUpdate does nothing once the
// status is NotFetch.
void RemoteConfigController::ClearFetchConfig() {
    if (initializedStatus != InitStatus::Success)
        return LOG.Error("initializedStatus is not success. Fail to call ClearFetchConfig().");
    if (!IsFetchableStatus())
        return LOG.Error("still fetching config. Do not call ClearFetchConfig(). The interuption of the workflow is "
                         "still not supported.");
    Clear();
}

// The store links and the regions stay usable until the next generation.
void RemoteConfigController::Clear() {
    // Designated initializers reset each field that is not named here, so a new field of
    // PreviewRemoteConfigs is cleared by default and must be added to this line to survive. The
    // version verdict lives outside this struct and keeps its last value.
    current = {.StoreConfig = current.StoreConfig, .RegionConfig = current.RegionConfig};
    isGameConfigsGenerated = false;
    cooldownBeforeRetryInSec.reset();
    retryToFetchConfigCountLeft = retryToFetchConfigCountLimit;
    lastConfigStatus = ConfigStatus::NotFetch;
}

// Used for the first attempt and for retries alike. It leaves the retry count alone and raises no
// start event, so OnFetchConfigStarted comes once for each accepted FetchConfig.
void RemoteConfigController::SendFetchAttempt() {
    lastConfigStatus = ConfigStatus::Fetching;
    Service<RemoteConfig>().Fetch(Bind(this, &RemoteConfigController::OnFetchComplete));
}

void RemoteConfigController::OnFetchComplete() {
    RemoteConfig& service = Service<RemoteConfig>();
    switch (service.LastFetchStatus()) {
    case RemoteFetchStatus::Success:
        lastConfigStatus = ConfigStatus::ActivatingConfig;
        // Each activation gets a new object to bind to. A late completion from an earlier attempt
        // belongs to an object that is gone, so it cannot finish this one.
        activation = MakeOwned<Object>();
        service.Activate(Bind(activation.Get(), [this] { OnActivateAsyncDoneMainThread(); }));
        return manualActivationRoutine.Restart(ManualActivationRoutine());
    // A fetch that ends as pending is retried just like a failure; the separate status only lets
    // callers tell the two apart.
    case RemoteFetchStatus::Pending: return FailAttempt(ConfigStatus::Pending);
    case RemoteFetchStatus::Throttled:
        LOG.Warning("Fetch throttled until {}", service.ThrottleEndTime().ToString());
        return FailAttempt(ConfigStatus::Failure);
    case RemoteFetchStatus::Failure:
        if (service.LastFetchError().empty())
            LOG.Warning("Fetch failed for unknown reason");
        else
            LOG.Warning("Fetch failed: {}", service.LastFetchError());
        return FailAttempt(ConfigStatus::Failure);
    }
}

bool RemoteConfigController::IsCertificateRefused() const {
    // The service is asked only when the last attempt failed, so what it remembers of an earlier
    // refusal is not reported during a new fetch or after a success.
    return lastConfigStatus == ConfigStatus::Failure && Service<RemoteConfig>().IsCertificateRefused();
}

// Each failed attempt ends here. With retries left it only sets the cooldown, and OnUpdate sends
// the next attempt; with none left it raises the final event, while the status stays at the
// failure.
void RemoteConfigController::FailAttempt(ConfigStatus status) {
    lastConfigStatus = status;
    cooldownBeforeRetryInSec = cooldownBetweenRetryInSec;
    if (retryToFetchConfigCountLeft <= 0)
        OnFetchConfigFailAfterRetries();
}

// Sends the retries. With a limit of 3, the first fetch fails with 3 left, and the following
// attempts leave 2, 1 and 0. When the fourth fetch fails too, FailAttempt finds 0 and reports the
// end.
void RemoteConfigController::OnUpdate() {
    const bool hasFailed = lastConfigStatus == ConfigStatus::Failure || lastConfigStatus == ConfigStatus::Pending;
    if (!hasFailed || retryToFetchConfigCountLeft <= 0)
        return;
    // The time is subtracted inside the condition, once a frame. With a cooldown of 1 second and
    // frames of 0.016 seconds, the 63rd frame brings it to zero or below and lets the retry
    // through.
    if (cooldownBeforeRetryInSec && (*cooldownBeforeRetryInSec -= Clock::DeltaTime()) > 0)
        return;
    cooldownBeforeRetryInSec.reset();
    // The count is lowered within the log call's arguments. Keep the decrement if this message is
    // changed or removed, or the retries would never run out.
    LOG.Info("retrying the fetch; {} more after this.", --retryToFetchConfigCountLeft);
    SendFetchAttempt();
}

/// Takes over from an activation that never reports.
Routine RemoteConfigController::ManualActivationRoutine() {
    co_await WaitSeconds(WAIT_FOR_MANUAL_ACTIVATION_SEC);
    // The presence of the maintenance key is taken as the sign that the fetched values can be
    // read, even though the service has not reported back.
    if (IsMaintenanceKeyConfigAvailable()) {
        LOG.Warning("the activation is stuck, and is completed by hand.");
        co_return OnActivateAsyncDoneMainThread();
    }
    LOG.Error("the configuration cannot be activated by hand because the maintenance key has not arrived.");
    // Dropped before the failure is recorded, so that a completion arriving during the cooldown or
    // the next attempt finds nothing to call.
    activation = nullptr;
    FailAttempt(ConfigStatus::Failure);
}

// Ends the main path with a success, whichever of the two activations comes first. It abandons the
// other one, publishes the settings, and raises its events last.
void RemoteConfigController::OnActivateAsyncDoneMainThread() {
    // The service's completion and the manual activation can both arrive.
    if (isGameConfigsGenerated)
        return LOG.Error("game configs have already been generated. OnActivateAsyncDoneMainThread() will not execute.");
    LOG.Info("activated the values fetched at {}.", Service<RemoteConfig>().LastFetchTime().ToString());
    activation = nullptr;
    manualActivationRoutine.Stop();
    // Replaces the whole set, including the store links and regions that Clear carried over. A
    // document absent from this reply therefore becomes null here.
    current = *GenerateConfigs();
    isGameVersionSupported = current.IsVersionSupported();
    // Set before the listeners run, so that one of them asking for the status already reads
    // Success.
    lastConfigStatus = ConfigStatus::Success;
    // Listeners registered through AddOnGameConfigGenerateSuccessCallback are called only with
    // real game settings. OnGameConfigGenerated further down is raised even when the settings are
    // null.
    if (current.GameConfig)
        onGeneratedConfigSuccess(current.GameConfig);
    retryToFetchConfigCountLeft = 0;
    cooldownBeforeRetryInSec.reset();
    CheckCachedGameDataAndLocalization();
    isGameConfigsGenerated = true;
    OnGameConfigGenerated();
}

// Puts the release mode in front of a document name: "game_store" becomes "release_game_store".
std::string RemoteConfigController::KeyOf(const std::string& name) const {
    return fmt::format("{}_{}", RELEASE_MODE, name);
}

// Builds a fresh set from the values the service holds now and changes nothing in the component,
// which is why the main path and the preview can share it.
Shared<PreviewRemoteConfigs> RemoteConfigController::GenerateConfigs() const {
    auto configs = MakeShared<PreviewRemoteConfigs>();
    Decode(KeyOf(gameMaintenanceName), configs->MaintenanceConfig);
    Decode(KeyOf(gameStoreName), configs->StoreConfig);
    Decode(KeyOf(gameAnnouncementName), configs->AnnouncementConfig);
    Decode(KeyOf(gameRankingName), configs->RankingConfig);
    Decode(KeyOf(gameNotificationName), configs->NotificationConfig);
    // The game settings are stored per application version, with dots turned into underscores:
    // version 1.4.2 reads "release_game_config_1_4_2". Only this document's result is kept,
    // because failing to read it leaves the version undecided.
    configs->IsGameConfigUnreadable = !Decode(
        KeyOf(gameConfigName) + "_" + Replace(Service<Device>().ApplicationVersion(), ".", "_"), configs->GameConfig);
    configs->MergeMaintenance();

    // The region key depends on the game settings, so they must be decoded first. A suffix of "eu"
    // gives "release_game_region_eu"; without settings or suffix the plain "release_game_region"
    // is read.
    std::string regionKey = KeyOf(gameRegionName);
    if (configs->GameConfig && !configs->GameConfig->RegionSuffix.empty())
        regionKey += "_" + configs->GameConfig->RegionSuffix;
    Decode(regionKey, configs->RegionConfig);
    // A reply that holds none of the documents is no answer, and the next fetch may bring them; game settings that
    // are missing beside the others mean that this version has none.
    if (!configs->GameConfig && !configs->MaintenanceConfig && !configs->StoreConfig && !configs->RegionConfig)
        configs->IsGameConfigUnreadable = true;
    return configs;
}

bool RemoteConfigController::IsMaintenanceKeyConfigAvailable() const {
    return Contains(Service<RemoteConfig>().Keys(), KeyOf(gameMaintenanceName));
}

/// Documents kept under another encryption key cannot be read any more.
void RemoteConfigController::CheckCachedGameDataAndLocalization() {
    if (!current.GameConfig)
        return LOG.Error("gameEnvironmentConfig is null. Fail to CheckCachedGameDataAndLocalization");
    // Only a hash of the key is kept in the preferences, and it is compared with the hash of the
    // key that has just arrived.
    const std::string& key = current.GameConfig->ReceiptEncryptionAESKey;
    const std::string hash = key.empty() ? std::string() : EncryptionHelper::GetStringHash(key);
    if (Service<Preferences>().GetString(AES_HASH_SAVE_KEY) == hash)
        return;
    gameDataJsonVersionControl->ClearCachedJsonFile();
    localizationJsonVersionControl->ClearCachedJsonFile();
    // Saved after both caches are cleared. If the game stops in between, the old hash is still
    // there and the next activation clears them again.
    Service<Preferences>().SetString(AES_HASH_SAVE_KEY, hash);
}

// Queues the callback and starts a fetch unless a preview is already under way, in which case one
// fetch answers all who wait. When it returns false the callback has not been stored.
bool RemoteConfigController::TryGetPreviewConfigs(PreviewCallback callback) {
    if (!callback || initializedStatus != InitStatus::Success)
        return false;
    previewConfigCallbacks.push_back(std::move(callback));
    if (lastPreviewStatus == ConfigStatus::Fetching || lastPreviewStatus == ConfigStatus::ActivatingConfig)
        return true;
    lastPreviewStatus = ConfigStatus::Fetching;
    LOG.Info("TryGetPreviewConfigs() is called, start fetching.");
    Service<RemoteConfig>().Fetch(Bind(this, &RemoteConfigController::OnPreviewFetchComplete));
    return true;
}

void RemoteConfigController::OnPreviewFetchComplete() {
    RemoteConfig& service = Service<RemoteConfig>();
    LOG.Info("the preview's fetch has ended with {}.", EnumName(service.LastFetchStatus()));
    if (service.LastFetchStatus() != RemoteFetchStatus::Success)
        return AnswerPreview(nullptr);
    lastPreviewStatus = ConfigStatus::ActivatingConfig;
    previewActivation = MakeOwned<Object>();
    // The result is generated before AnswerPreview runs, so it is complete by the time
    // AnswerPreview drops the object that this completion is bound to.
    service.Activate(Bind(previewActivation.Get(), [this] { AnswerPreview(GenerateConfigs()); }));
    previewManualActivationRoutine.Restart(PreviewManualActivationRoutine());
}

// The preview's counterpart of ManualActivationRoutine. When the key is missing it answers with
// null instead of scheduling a retry.
Routine RemoteConfigController::PreviewManualActivationRoutine() {
    co_await WaitSeconds(WAIT_FOR_MANUAL_ACTIVATION_SEC);
    if (IsMaintenanceKeyConfigAvailable())
        co_return AnswerPreview(GenerateConfigs());
    LOG.Error("the preview cannot be activated by hand because the maintenance key has not arrived.");
    AnswerPreview(nullptr);
}

// Single exit of the preview path; null means failure. It first drops the activation and the
// timer, so that the callers are not answered twice.
void RemoteConfigController::AnswerPreview(const Shared<PreviewRemoteConfigs>& configs) {
    previewActivation = nullptr;
    previewManualActivationRoutine.Stop();
    lastPreviewStatus = configs ? ConfigStatus::Success : ConfigStatus::Failure;
    // The list is emptied before the calls are made. A callback that asks for another preview
    // joins a new list and starts a new fetch, and the loop is not disturbed.
    for (const PreviewCallback& callback : std::exchange(previewConfigCallbacks, {}))
        callback(static_cast<bool>(configs), configs);
    if (configs)
        OnPreviewGameConfigGenerated(configs);
}

// Lifts maintenance for this client in the settings held in memory. The next activation replaces
// them, and the bypass with them.
bool RemoteConfigController::ForceByPassMaintenance() {
    if (!current.GameConfig || !current.MaintenanceConfig)
        return false;
    current.GameConfig->IsMaintenance = false;
    current.GameConfig->IsBypassMaintenance = true;
    // The merge has to follow the two assignments so that it works from the changed flags.
    current.MergeMaintenance();
    return true;
}

void RemoteConfigController::UpdateAnnouncement(Shared<GameEnvironmentAnnouncement> announcement) {
    if (!current.GameConfig)
        return LOG.Error("gameEnvironmentConfig is null. Fail to UpdateAnnouncement");
    if (!announcement)
        return LOG.Error("announcement to update cannot be null.");
    // Lasts until the next Clear or activation, as both replace the announcement.
    current.AnnouncementConfig = std::move(announcement);
}

void RemoteConfigController::AddOnGameConfigGenerateSuccessCallback(const ConfigCallback& callback) {
    onGeneratedConfigSuccess.Add(callback);
    if (lastConfigStatus == ConfigStatus::Success && current.GameConfig)
        callback(current.GameConfig);
}

void RemoteConfigController::GetGameDataJson(JsonFileCallback callback) {
    GetDocument(*gameDataJsonVersionControl, OnGetGameDataJsonFailed, std::move(callback));
}

void RemoteConfigController::GetLocalizationJson(JsonFileCallback callback) {
    GetDocument(*localizationJsonVersionControl, OnGetLocalizationDataJsonFailed, std::move(callback));
}

// Shared by the two document getters. A failure raises the event first and then still calls the
// callback with an empty value, so a caller hears back either way. The event is captured by
// reference, which relies on it being a member of this same component.
void RemoteConfigController::GetDocument(JsonFileVersionControl& control, Event<>& failed, JsonFileCallback callback) {
    control.GetJsonFile(Bind(this, [&failed, callback](const std::optional<std::string>& text) {
        if (!text)
            failed();
        callback(text);
    }));
}

bool RemoteConfigController::IsGameDataVersionCached() const {
    if (!current.GameConfig)
        LOG.Error("gameEnvironmentConfig is still null. Fail to call IsGameDataVersionCached().");
    // Without game settings the answer is false, whatever lies in the cache.
    return current.GameConfig && gameDataJsonVersionControl->IsCachedJsonFileForVersionExists();
}

bool RemoteConfigController::IsLocalizationVersionCached() const {
    if (!current.GameConfig)
        LOG.Error("gameEnvironmentConfig is still null. Fail to call IsLocalizationVersionCached().");
    return current.GameConfig && localizationJsonVersionControl->IsCachedJsonFileForVersionExists();
}

void RemoteConfigController::CheckInternetConnection(Callback<bool> resultCallback) {
    StartRoutine(CheckInternetRoutine(std::move(resultCallback)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time the request is done. The request is a local of the same frame and is released
// when the routine ends.
Routine RemoteConfigController::CheckInternetRoutine(Callback<bool> resultCallback) {
    const Owned<HttpRequest> request = MakeOwned<HttpRequest>(
        HttpMethod::Head, checkInternetUri.empty() ? Service<ProcessSettings>().configUrl : checkInternetUri);
    // A HEAD request asks for the headers alone, which is enough to learn whether the address
    // answers.
    request->Send();
    co_await WaitUntil([&] { return request->IsDone(); });
    resultCallback(request->IsSuccess());
}

} // namespace pellinor
