#pragma once

#include "game/foundation/prelude.h"

// The seven documents of the remote configuration. Any of them may be absent.
namespace pellinor {

/// The settings of one client version.
struct GameEnvironmentConfig {
    void Describe(Fields& fields);
    void AfterRead();

    std::string maintenanceDate;
    /// The zero date means that no maintenance is scheduled.
    DateTime MaintenanceDate;
    bool IsDebug = false;
    bool IsMaintenance = false;
    bool IsCheckBypassMaintenance = false;
    bool IsVersionSupported = false;
    bool IsBypassMaintenance = false;
    std::string RegionSuffix;
    std::string LocalizationVersion = "1.0.0.0";
    std::string LocalizationUrl = "https://cdn.pellinor.invalid/localization.json";
    std::string GameDataVersion;
    std::string GameDataUrl;
    std::string RemoteAssetUriSuffix;
    int RequestTimeOutSec = 60;
    int ConnectionTimeOutSec = 20;
    int MaxRetriesGetRequest = 1;
    /// Both in megabytes.
    float GameDataSize = 1.0f;
    float GameLocalizationSize = 0.7f;
    std::string LogChannelAllowed;
    std::string ReleasePhase;
    std::string ReceiptEncryptionAESKey;
    float SignalRHeartbeatIntervalSec = 10;
    float SignalRHeartbeatTimeoutSec = 5;
    int SignalRTournamentIntervalSec = 3;
    int SignalRTournamentTimeoutSec = 2;
    float SignalRUpdateConnectionIdChangedSec = 1;
    std::vector<int> SignalRReconnectIntervals;
    int MatchMakingJoinGetRoomCount = 2;
    float AnnouncementFetchTimeInterval = 3600;
    std::string ServicesEnvironment;
    bool IsAnalyticsEnabled = false;
    std::string AttributionToken;
    std::string AuthCredential;
    std::string AuthUserName;
    std::string AuthPassword;
};

struct GameEnvironmentMaintenance {
    void Describe(Fields& fields);

    bool IsMaintenance = false;
    /// Both by lower-case language code.
    Map<std::string, std::string> Titles;
    Map<std::string, std::string> Messages;
};

struct GameEnvironmentStore {
    void Describe(Fields& fields);

    std::string StoreiOS;
    std::string StoreAndroid;
};

struct AnnouncementData {
    void Describe(Fields& fields);

    std::string Id;
    std::string Title;
    std::string Url;
    DateTime StartDate;
    DateTime EndDate;
    std::string Language;
};

struct GameEnvironmentAnnouncement {
    static constexpr char NEWS[] = "news";

    void Describe(Fields& fields);
    void AfterRead();

    std::vector<Shared<AnnouncementData>> News;
    /// By category, the news included.
    Map<std::string, std::vector<Shared<AnnouncementData>>> Announcements;
};

struct GameEnvironmentRanking {
    void Describe(Fields& fields);

    Map<std::string, std::string> URLs;
};

/// How toasts are paced. Times are in seconds.
struct ToastMessageData {
    void Describe(Fields& fields);

    float MessageSequenceInterval = 0.3f;
    int MaxMessageOnScreen = 3;
    int MaxMessageStackAmount = 20;
    float MessageLifetime = 1;
    bool MessageShowOnLoadingScreen = true;
    float SeasonMessageLifetime = 1;
};

struct GameEnvironmentNotification {
    void Describe(Fields& fields);

    Shared<ToastMessageData> ToastMessage;
};

struct ServerConfig {
    void Describe(Fields& fields);

    std::string API;
    std::string GameplayAPI;
    std::vector<std::string> BroadcastAPIs;
    std::vector<std::string> BroadcastHubs;
    std::string CDN;
    /// Client versions, or "all".
    std::vector<std::string> SupportedVersions;
};

struct RegionConfig {
    void Describe(Fields& fields);

    Map<std::string, Shared<ServerConfig>> Servers;
};

struct GameEnvironmentRegion {
    void Describe(Fields& fields);

    std::string DefaultServerId;
    Map<std::string, Shared<RegionConfig>> Regions;
};

/// One generation of the documents, current or previewed.
struct PreviewRemoteConfigs {
    bool IsVersionSupported() const { return GameConfig && GameConfig->IsVersionSupported; }
    /// Folds the game settings' two maintenance flags into that of the maintenance settings.
    void MergeMaintenance();

    Shared<GameEnvironmentConfig> GameConfig;
    /// The game settings of this version were there but could not be read, or the reply held no documents at all,
    /// which differs from a version that has none.
    bool IsGameConfigUnreadable = false;
    Shared<GameEnvironmentMaintenance> MaintenanceConfig;
    Shared<GameEnvironmentStore> StoreConfig;
    Shared<GameEnvironmentAnnouncement> AnnouncementConfig;
    Shared<GameEnvironmentRanking> RankingConfig;
    Shared<GameEnvironmentNotification> NotificationConfig;
    Shared<GameEnvironmentRegion> RegionConfig;
};

/// Reads the copies of the documents that are packaged with the program.
class LocalConfigProvider {
public:
    static Shared<PreviewRemoteConfigs> GenerateLocalConfigs();
};

} // namespace pellinor
