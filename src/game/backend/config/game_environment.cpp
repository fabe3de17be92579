/*
 * Maps the JSON documents of the remote configuration onto their structs and loads the packaged
 * copies. Each Describe ties JSON member names to fields, and the two AfterRead methods check or
 * derive what the plain mapping cannot express. GenerateLocalConfigs reads the seven packaged
 * documents one by one into a single generation, then merges the maintenance flags, which needs
 * the game and maintenance documents to be in place. A document that fails to load is logged and
 * stays null, so readers of a generation have to test each pointer.
 */
#include "game/backend/config/game_environment.h"

#include "engine/core/json.h"
#include "engine/scene/asset.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG;

// Appends the extension itself, so "Configs/Local/store" looks up "Configs/Local/store.json" and
// the first match is read. The model is assigned only after parsing has succeeded; a missing file
// or an exception leaves it as it was, and the caller carries on with the next document.
template <class Model>
void LoadPackaged(const std::string& path, Shared<Model>& model) {
    const std::vector<AssetFile> files = AssetLibrary::Files(path + ".json");
    if (files.empty())
        return LOG.Error("Failed to load game config file at path: {}", path);
    try {
        model = FromJson<Shared<Model>>(files.front().read());
    } catch (const std::exception& exception) {
        LOG.Error("Failed to load game config file at path: {}. Exception: {}", path, exception.what());
    }
}

} // namespace

// The strings are the names used in the documents and do not follow one style, as "IsDebug" next
// to "is_maintenance" shows. A field can be renamed freely, but its string has to keep matching
// the documents.
void GameEnvironmentConfig::Describe(Fields& fields) {
    // Read as text here; AfterRead turns it into the MaintenanceDate that other code uses.
    fields("maintenance_date", maintenanceDate);
    fields("IsDebug", IsDebug);
    fields("is_maintenance", IsMaintenance);
    fields("is_check_bypass_maintenance", IsCheckBypassMaintenance);
    fields("is_version_supported", IsVersionSupported);
    fields("is_bypass_maintenance", IsBypassMaintenance);
    fields("region_suffix", RegionSuffix);
    fields("localization_version", LocalizationVersion);
    fields("localization_url", LocalizationUrl);
    fields("game_data_version", GameDataVersion);
    fields("game_data_url", GameDataUrl);
    fields("remote_asset_uri_suffix", RemoteAssetUriSuffix);
    fields("request_time_out_sec", RequestTimeOutSec);
    fields("connection_time_out_sec", ConnectionTimeOutSec);
    fields("max_retries_get_request", MaxRetriesGetRequest);
    fields("game_data_size", GameDataSize);
    fields("game_localization_size", GameLocalizationSize);
    fields("log_channel", LogChannelAllowed);
    fields("release_phase", ReleasePhase);
    fields("receipt_encryption_aes_key", ReceiptEncryptionAESKey);
    fields("signalr_heartbeat_interval_sec", SignalRHeartbeatIntervalSec);
    fields("signalr_heartbeat_timeout_sec", SignalRHeartbeatTimeoutSec);
    fields("signalr_tournament_interval_sec", SignalRTournamentIntervalSec);
    fields("signalr_tournament_timeout_sec", SignalRTournamentTimeoutSec);
    fields("signalr_update_connection_id_changed_sec", SignalRUpdateConnectionIdChangedSec);
    fields("signalr_reconnect_intervals", SignalRReconnectIntervals);
    fields("match_making_join_get_room_count", MatchMakingJoinGetRoomCount);
    fields("announcement_fetch_time_interval", AnnouncementFetchTimeInterval);
    fields("services_environment", ServicesEnvironment);
    fields("is_analytics_enabled", IsAnalyticsEnabled);
    fields("attribution_token", AttributionToken);
    fields("auth_credential", AuthCredential);
    fields("auth_username", AuthUserName);
    fields("auth_password", AuthPassword);
}

void GameEnvironmentConfig::AfterRead() {
    // Every local encryption uses the key; none is an option, but one that AES cannot take leaves nothing working.
    constexpr size_t AES_KEY_SIZES[] = {0, 16, 24, 32};
    // The length of the text itself counts: a key of 16 characters passes, one of 20 throws and
    // the settings as a whole are refused.
    if (std::ranges::find(AES_KEY_SIZES, ReceiptEncryptionAESKey.size()) == std::end(AES_KEY_SIZES))
        throw JsonError("The receipt encryption key is not a valid size for AES");
    // MaintenanceDate keeps its zero value, which stands for no scheduled maintenance.
    if (maintenanceDate.empty())
        return;
    // An unreadable date is milder than a bad key: it is logged, MaintenanceDate stays zero, and
    // the rest of the settings remain usable.
    const std::optional<DateTime> date = DateTime::TryParse(maintenanceDate);
    if (!date)
        return LOG.Error("Failed to parse maintenance date: {}", maintenanceDate);
    MaintenanceDate = *date;
    LOG.Info("Found maintenance date: {}", maintenanceDate);
}

void GameEnvironmentMaintenance::Describe(Fields& fields) {
    fields("is_maintenance", IsMaintenance);
    fields("titles", Titles);
    fields("messages", Messages);
}

void GameEnvironmentStore::Describe(Fields& fields) {
    fields("store_ios", StoreiOS);
    fields("store_android", StoreAndroid);
}

void AnnouncementData::Describe(Fields& fields) {
    fields("id", Id);
    fields("title", Title);
    fields("url", Url);
    fields("start_date", StartDate);
    fields("end_date", EndDate);
    fields("language", Language);
}

void GameEnvironmentAnnouncement::Describe(Fields& fields) {
    fields("news", News);
    fields("Announcements", Announcements);
}

// Makes the separate news list reachable by category like the others. With two entries in News and
// one already under "news" in Announcements, the two replace the one; an empty News leaves that
// category untouched. Both lists then point to the same entries, so a change to an entry shows in
// both.
void GameEnvironmentAnnouncement::AfterRead() {
    if (!News.empty())
        Announcements[NEWS] = News;
}

void GameEnvironmentRanking::Describe(Fields& fields) {
    fields("urls", URLs);
}

void ToastMessageData::Describe(Fields& fields) {
    fields("message_sequence_interval", MessageSequenceInterval);
    fields("max_message_on_screen", MaxMessageOnScreen);
    fields("max_message_stack_amount", MaxMessageStackAmount);
    fields("message_lifetime", MessageLifetime);
    fields("message_show_on_loadingScreen", MessageShowOnLoadingScreen);
    fields("ss_message_lifetime", SeasonMessageLifetime);
}

void GameEnvironmentNotification::Describe(Fields& fields) {
    fields("toast_message", ToastMessage);
}

void ServerConfig::Describe(Fields& fields) {
    fields("api", API);
    fields("gameplay", GameplayAPI);
    fields("broadcast_api", BroadcastAPIs);
    fields("broadcast_hub", BroadcastHubs);
    fields("cdn", CDN);
    fields("supported_versions", SupportedVersions);
}

void RegionConfig::Describe(Fields& fields) {
    fields("servers", Servers);
}

// The lookup has two levels: a region name leads to a RegionConfig, whose server id leads to the
// ServerConfig with the addresses.
void GameEnvironmentRegion::Describe(Fields& fields) {
    fields("default_server_id", DefaultServerId);
    fields("regions", Regions);
}

// Does nothing unless both documents are there. Bypass wins over everything: with bypass on, the
// result is false even if both flags are set; with it off, one flag is enough, so false and true
// give true. Only the maintenance document changes, and merging twice gives the same result as
// merging once.
void PreviewRemoteConfigs::MergeMaintenance() {
    if (GameConfig && MaintenanceConfig)
        MaintenanceConfig->IsMaintenance =
            !GameConfig->IsBypassMaintenance && (MaintenanceConfig->IsMaintenance || GameConfig->IsMaintenance);
}

Shared<PreviewRemoteConfigs> LocalConfigProvider::GenerateLocalConfigs() {
    LOG.Info("LocalConfigProvider: GenerateLocalConfig() called.");
    auto configs = MakeShared<PreviewRemoteConfigs>();
    LoadPackaged("Configs/Local/game_config", configs->GameConfig);
    LoadPackaged("Configs/Local/maintenance", configs->MaintenanceConfig);
    LoadPackaged("Configs/Local/store", configs->StoreConfig);
    LoadPackaged("Configs/Local/announcement", configs->AnnouncementConfig);
    LoadPackaged("Configs/Local/ranking", configs->RankingConfig);
    LoadPackaged("Configs/Local/notification", configs->NotificationConfig);
    LoadPackaged("Configs/Local/region", configs->RegionConfig);
    configs->MergeMaintenance();
    return configs;
}

} // namespace pellinor
