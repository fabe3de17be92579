/*
 * Declares the component that other systems ask for the client's settings and for the two
 * versioned documents. A caller waits for the initialized status, starts a fetch, and then polls
 * the status or listens to the events; the getters return null for a document that has not
 * arrived. Previews have their own status, callbacks and timer, so they can run without disturbing
 * the settings in use. The text fields in the private part are defaults that Describe exposes by
 * name.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/config/json_file_version_control.h"

namespace pellinor {

/// Fetches the client's environment settings at start-up, previews newer ones while the game runs, and owns the caches
/// of the game-data and localization documents.
class RemoteConfigController : public Component {
public:
    enum class InitStatus { NotInitialized, Initializing, Success, Failure };
    // One set of states serves both paths, each with a variable of its own. Success, Failure and
    // Pending are resting states, while Fetching and ActivatingConfig mean that work is under way.
    enum class ConfigStatus { NotFetch, CheckInternet, Fetching, ActivatingConfig, Success, Failure, Pending };
    using ConfigCallback = Callback<Shared<GameEnvironmentConfig>>;
    using PreviewCallback = Callback<bool, Shared<PreviewRemoteConfigs>>;

    static constexpr char RELEASE_MODE[] = "release";
    static constexpr char ALPHA_1_VERSION[] = "alpha1";
    static constexpr char ALPHA_2_VERSION[] = "alpha2";
    static constexpr char CBT_VERSION[] = "cbt";
    static constexpr char OBT_VERSION[] = "obt";

    Event<> OnRemoteServiceInitializeFailed;
    Event<> OnFetchConfigStarted;
    // Raised when an attempt fails and no retry is left, not for each failed attempt.
    Event<> OnFetchConfigFailAfterRetries;
    // Comes at the end of each successful activation, after the caches have been checked. The game
    // settings may still be null at that point.
    Event<> OnGameConfigGenerated;
    // Follows the callbacks of a successful preview; a failed preview reports only to its
    // callbacks.
    Event<Shared<PreviewRemoteConfigs>> OnPreviewGameConfigGenerated;
    Event<> OnGetGameDataJsonFailed;
    Event<> OnGetLocalizationDataJsonFailed;

    void Describe(Fields& fields) override;

    InitStatus InitializedStatus() const { return initializedStatus; }
    ConfigStatus LastConfigStatus() const { return lastConfigStatus; }
    // Turns true only near the end of an activation, after the success callbacks have run, so
    // inside them it still reads false.
    bool IsGameConfigsGenerated() const { return isGameConfigsGenerated; }
    bool IsGameVersionSupported() const;
    /// The game settings of the running version came but could not be read, so the version cannot be judged.
    bool IsGameConfigUnreadable() const;
    /// Whether the last attempt failed because the configuration server's certificate is not trusted.
    bool IsCertificateRefused() const;
    bool IsMaintenance() const;
    bool IsByPassMaintenance() const;

    // The pointer is shared with the component: ForceByPassMaintenance changes the same object in
    // place, while a new activation puts another object in its stead. A pointer kept from before
    // then shows the old settings.
    Shared<GameEnvironmentConfig> GetGameEnvironmentConfig() const { return current.GameConfig; }
    Shared<GameEnvironmentMaintenance> GetGameEnvironmentMaintenance() const { return current.MaintenanceConfig; }
    Shared<GameEnvironmentStore> GetGameEnvironmentStore() const { return current.StoreConfig; }
    Shared<GameEnvironmentAnnouncement> GetGameEnvironmentAnnouncement() const { return current.AnnouncementConfig; }
    Shared<GameEnvironmentRegion> GetGameEnvironmentRegion() const { return current.RegionConfig; }

    void FetchConfig();
    void ClearFetchConfig();
    bool IsFetchableStatus() const;
    /// Fetches again without replacing the current settings. False when the callback will not be called.
    bool TryGetPreviewConfigs(PreviewCallback callback);
    bool IsMaintenanceKeyConfigAvailable() const;
    // Returns the local set to the caller without installing it as the current settings.
    Shared<PreviewRemoteConfigs> GenerateLocalGameConfigs() const {
        return LocalConfigProvider::GenerateLocalConfigs();
    }

    bool ForceByPassMaintenance();
    void UpdateAnnouncement(Shared<GameEnvironmentAnnouncement> announcement);

    /// Also calls back at once when the settings are there already.
    void AddOnGameConfigGenerateSuccessCallback(const ConfigCallback& callback);
    void RemoveOnGameConfigGenerateSuccessCallback(const ConfigCallback& callback) {
        onGeneratedConfigSuccess.Remove(callback);
    }
    // Removes by owner instead of by callback, for a listener that did not keep the callback it
    // added.
    void RemoveOnGameConfigGenerateSuccessCallback(const Object* owner) { onGeneratedConfigSuccess.Remove(owner); }

    void GetGameDataJson(JsonFileCallback callback);
    void GetLocalizationJson(JsonFileCallback callback);
    bool IsGameDataVersionCached() const;
    // Works without game settings, but the cache exists only after OnCreated.
    void ClearCachedGameData() { gameDataJsonVersionControl->ClearCachedJsonFile(); }
    bool IsLocalizationVersionCached() const;

    void CheckInternetConnection(Callback<bool> resultCallback);

private:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void OnDependenciesChecked(bool isAvailable);
    void Clear();
    void SendFetchAttempt();
    void OnFetchComplete();
    void FailAttempt(ConfigStatus status);
    Routine ManualActivationRoutine();
    void OnActivateAsyncDoneMainThread();
    void CheckCachedGameDataAndLocalization();

    void OnPreviewFetchComplete();
    Routine PreviewManualActivationRoutine();
    void AnswerPreview(const Shared<PreviewRemoteConfigs>& configs);

    std::string KeyOf(const std::string& name) const;
    Shared<PreviewRemoteConfigs> GenerateConfigs() const;
    void GetDocument(JsonFileVersionControl& control, Event<>& failed, JsonFileCallback callback);
    Routine CheckInternetRoutine(Callback<bool> resultCallback);

    // These names are not complete keys: KeyOf adds the release mode in front, and the game
    // settings and regions can get a further ending.
    std::string gameConfigName = "game_config";
    std::string gameMaintenanceName = "game_maintenance";
    std::string gameStoreName = "game_store";
    std::string gameAnnouncementName = "game_announcement";
    std::string gameRankingName = "game_ranking";
    std::string gameNotificationName = "game_notification";
    std::string gameRegionName = "game_region";
    std::string gameDataFolderName = "GameData";
    std::string gameDataFileName = "gamedata";
    std::string gameDataCachedVersionPlayerPrefKey = "gamedata-version";
    std::string localizationFolderName = "Localization";
    std::string localizationFileName = "localization";
    std::string localizationCachedVersionPlayerPrefKey = "localization-version";
    // Counts the retries that follow the first fetch, so 3 allows four fetches and 0 makes the
    // first failure final.
    int retryToFetchConfigCountLimit = 3;
    float cooldownBetweenRetryInSec = 1;
    /// Empty means the address of the remote configuration.
    std::string checkInternetUri;

    InitStatus initializedStatus = InitStatus::NotInitialized;
    ConfigStatus lastConfigStatus = ConfigStatus::NotFetch;
    ConfigStatus lastPreviewStatus = ConfigStatus::NotFetch;
    // Empty until the first activation, which keeps "not known yet" apart from "not supported".
    std::optional<bool> isGameVersionSupported;
    // Guards against finishing one activation twice. Clear resets it; without that, the next
    // activation would be refused.
    bool isGameConfigsGenerated = false;
    PreviewRemoteConfigs current;
    Event<Shared<GameEnvironmentConfig>> onGeneratedConfigSuccess;
    // Starts at zero, and a success sets it back to zero, so OnUpdate has nothing to send until a
    // fetch has filled it.
    int retryToFetchConfigCountLeft = 0;
    std::optional<float> cooldownBeforeRetryInSec;
    // Callers waiting for the preview under way; emptied when it is answered, whether it succeeded
    // or failed.
    std::vector<PreviewCallback> previewConfigCallbacks;
    /// Each owns the completion of an activation under way, so dropping it abandons that activation.
    Owned<Object> activation;
    Owned<Object> previewActivation;
    // Restarted with each activation and stopped when one completes, so the timer of an earlier
    // attempt does not act on a later one.
    RoutineSlot manualActivationRoutine;
    RoutineSlot previewManualActivationRoutine;
    Owned<JsonFileVersionControl> gameDataJsonVersionControl;
    Owned<JsonFileVersionControl> localizationJsonVersionControl;
};

} // namespace pellinor
