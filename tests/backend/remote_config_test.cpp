/*
 * Exercises how the game fetches its remote settings, caches the game data document, chooses a
 * server and handles maintenance, against a sandbox server whose documents and faults the tests
 * edit. The usual path is Refetch, which patches a document, drops the settings held and fetches
 * anew, after which the test reads the controller. Tests of the document wait for it through
 * GameDataJson and compare download counts to tell a cached answer from a fresh one. The version
 * watch tests load the game with a short polling interval and let time pass, so their numbers
 * depend on when the polls fall.
 */
#include "engine/core/service.h"
#include "engine/os/files.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "game/app/maintenance_manager.h"
#include "game/app/region_manager.h"
#include "game/backend/config/fetch_config_manager.h"
#include "game/backend/config/json_file_version_control.h"
#include "game/backend/config/maintenance_bypass.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/foundation/time/time_manager.h"
#include "support/backend_test.h"
#include "support/engine/scripted_server.h"

namespace pellinor {
namespace {

using sandbox::FaultKind;
using Texts = std::vector<std::string>;

class RemoteConfigTest : public BackendTest {
protected:
    RemoteConfigController& Config() { return Require<RemoteConfigController>(); }
    // Cuts the base address off the configuration URL, because the server counts requests and
    // injects faults by path. This needs ConfigUrl to begin with BaseUrl.
    std::string ConfigPath() { return Server().ConfigUrl().substr(Server().BaseUrl().size()); }
    // Must name the same file that the controller writes, or the checks that nothing was kept
    // would pass without proving anything.
    std::filesystem::path CacheFile() { return DataDir() / "GameData" / "gamedata"; }
    // Counts over the whole test, relaunches included, so an unchanged number means that the cache
    // answered.
    size_t Downloads() { return Server().RequestCount("gamedata.json"); }

    // The patch changes the keys it names and leaves the rest of the document, so an earlier patch
    // stays in force until another one overrides it. The old settings are cleared before the
    // fetch, which lets one test call this several times.
    void Refetch(std::string_view document, std::string_view patch) {
        Server().EditRemoteConfig(document, patch);
        StartServices();
        Config().ClearFetchConfig();
        FetchConfig();
    }

    std::optional<std::string> GameDataJson() {
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // a document. A single optional could not tell "not answered yet" from "answered with
        // nothing".
        std::optional<std::optional<std::string>> result;
        Config().GetGameDataJson(Unguarded([&](const std::optional<std::string>& text) { result.emplace(text); }));
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value();
    }
};

// The rows take neither flag, each flag alone, and both flags with the bypass, which outweighs
// them.
TEST_F(RemoteConfigTest, MaintenanceIsEitherFlagUnlessBypassed) {
    const struct {
        bool inMaintenance, inGameConfig, isBypassed, expected;
    } CASES[] = {{false, false, false, false},
                 {true, false, false, true},
                 {false, true, false, true},
                 {true, true, true, false}};
    for (const auto& each : CASES) {
        // This document is edited before Refetch, whose fetch reads both. The doubled braces are
        // literal ones to fmt, so true gives {"is_maintenance": true}.
        Server().EditRemoteConfig("game_maintenance", fmt::format(R"({{"is_maintenance": {}}})", each.inMaintenance));
        Refetch("game_config", fmt::format(R"({{"is_maintenance": {}, "is_bypass_maintenance": {}}})",
                                           each.inGameConfig, each.isBypassed));
        EXPECT_EQ(Config().IsMaintenance(), each.expected);
    }
}

TEST_F(RemoteConfigTest, TheSuffixPicksTheRegionsAndBadSettingsAreUnsupported) {
    // With the suffix "eu" the regions come from game_region_eu, so the default server is eu_1.
    Server().EditRemoteConfig("game_region_eu", R"({"default_server_id": "eu_1"})");
    Refetch("game_config", R"({"region_suffix": "eu"})");
    EXPECT_EQ(Config().GetGameEnvironmentRegion()->DefaultServerId, "eu_1");
    EXPECT_EQ(Config().GetGameEnvironmentAnnouncement()->Announcements.at("news").size(), 4u);
    EXPECT_TRUE(Config().IsGameVersionSupported());

    ExpectError("fail to deserialize GameEnvironmentConfig");
    ExpectError("gameEnvironmentConfig is null");
    ExpectError("Fail to get gameDataVersion");
    ExpectError("The game settings of version 1.0.0 could not be read.");
    // An array where a number belongs makes the whole document fail to deserialize, so there are
    // no settings at all, not settings with one default value.
    Refetch("game_config", R"({"request_time_out_sec": []})");
    EXPECT_FALSE(Config().IsGameVersionSupported());
    EXPECT_TRUE(Config().IsGameConfigUnreadable());
    // The log of the failure must not quote the settings' password.
    EXPECT_EQ(CountLogged("sandbox-password"), 0);

    // Every local encryption takes the key, so one that AES cannot take is as bad a setting.
    Refetch("game_config", R"({"request_time_out_sec": 60})");
    ASSERT_TRUE(Config().IsGameVersionSupported());
    EXPECT_FALSE(Config().IsGameConfigUnreadable());
    // AES takes keys of 16, 24 or 32 bytes, and "short" has 5.
    Refetch("game_config", R"({"receipt_encryption_aes_key": "short"})");
    EXPECT_FALSE(Config().IsGameVersionSupported());
    EXPECT_TRUE(Config().IsGameConfigUnreadable());
    EXPECT_EQ(CountLogged("not a valid size for AES"), 1);
}

// A version whose game settings are gone beside the other documents is retired; a reply that holds no document at
// all, as a refusal, is no answer, and another fetch may bring one.
TEST_F(RemoteConfigTest, AVersionWithoutSettingsIsRetiredAndAReplyWithoutDocumentsIsUnread) {
    AllowError("");
    Refetch("game_config", "null");
    EXPECT_FALSE(Config().IsGameVersionSupported());
    // Both cases here report an unsupported version, so this flag alone separates a retired
    // version from an answer that could not be read.
    EXPECT_FALSE(Config().IsGameConfigUnreadable());

    Server().InjectFault({.path = ConfigPath(), .kind = FaultKind::Refuse});
    Refetch("game_config", R"({"request_time_out_sec": 60})");
    EXPECT_FALSE(Config().IsGameVersionSupported());
    EXPECT_TRUE(Config().IsGameConfigUnreadable());
}

// A configuration server whose certificate is not trusted is named as such, in the log and to the player.
TEST_F(RemoteConfigTest, AnUntrustedCertificateIsToldAsSuchAfterTheRetries) {
    ExpectError("Fail to featch config after several reties.");
    // The scripted handler does nothing, as the client gives up at the certificate, before it
    // sends a request.
    const ScriptedServer secure([](ScriptedConnection&) {}, true);
    StartServices();
    Service<ProcessSettings>().configUrl = secure.Address("/config");
    Config().FetchConfig();
    // Four attempts a second apart take about three seconds, so five cover them and the error that
    // follows.
    Seconds(5);
    ASSERT_EQ(ShownErrors(), Texts{"1000011"});
    // One line for each of the four attempts.
    EXPECT_EQ(CountLogged("Fetch failed: SSL certificate problem: self-signed certificate"), 4);
    EXPECT_EQ(CountLogged("unknown reason"), 0);
}

// The attempts fall at about 0, 1, 2 and 3 seconds. At 2.5 seconds three have been made and
// nothing is shown yet; five seconds later the count has stopped at four and a single error is up.
TEST_F(RemoteConfigTest, FourFailedAttemptsASecondApartEndInOneRestartError) {
    ExpectError("Fail to featch config after several reties.");
    StartServices();
    // Without always, a fault is spent on one request and the second attempt would succeed.
    Server().InjectFault({.path = ConfigPath(), .always = true});
    Config().FetchConfig();
    Seconds(2.5);
    EXPECT_EQ(Server().RequestCount(ConfigPath()), 3u);
    EXPECT_EQ(ShownErrors(), Texts{});
    Seconds(5);
    EXPECT_EQ(Server().RequestCount(ConfigPath()), 4u);
    ASSERT_EQ(ShownErrors(), Texts{"1000003"});

    // The faults go before the error is closed, because closing it starts the game over and the
    // new fetch has to get an answer.
    Server().ClearFaults();
    Callback(LastError().OnClosedCallback)();
    SignIn();
    EXPECT_FALSE(Game().GetErrorMessageController()->IsWaitingToShowRestartMessage());
}

TEST_F(RemoteConfigTest, APreviewAnswersEveryCallerAndLeavesTheCurrentSettings) {
    FetchConfig();
    Server().EditRemoteConfig("game_config", R"({"release_phase": "cbt"})");
    Texts phases;
    // The configs are read on success alone; a failed preview is noted without touching them.
    const auto note = Unguarded([&](bool isSuccess, Shared<PreviewRemoteConfigs> configs) {
        phases.push_back(isSuccess ? configs->GameConfig->ReleasePhase : "failed");
    });
    EXPECT_TRUE(Config().TryGetPreviewConfigs(note));
    EXPECT_TRUE(Config().TryGetPreviewConfigs(note));
    Seconds(3);
    // Makes the next preview fail. It is not tried again, as the request count below shows.
    Server().InjectFault({.path = ConfigPath()});
    Config().TryGetPreviewConfigs(note);
    Seconds(3);

    EXPECT_EQ(phases, (Texts{"cbt", "cbt", "failed"}));
    // One request for the first fetch, one shared by the two callers that asked together, and one
    // for the failed preview.
    EXPECT_EQ(Server().RequestCount(ConfigPath()), 3u);
    EXPECT_EQ(Config().GetGameEnvironmentConfig()->ReleasePhase, "obt");
}

TEST_F(RemoteConfigTest, ThePackagedCopiesDecodeAndTheConnectionCanBeChecked) {
    StartServices();
    // Returns its result directly, with no fetch of the remote configuration before it.
    const Shared<PreviewRemoteConfigs> local = Config().GenerateLocalGameConfigs();
    EXPECT_TRUE(local->IsVersionSupported());
    EXPECT_TRUE(local->MaintenanceConfig && local->StoreConfig && local->AnnouncementConfig && local->RankingConfig &&
                local->NotificationConfig);
    EXPECT_EQ(local->GameConfig->RequestTimeOutSec, 60);
    EXPECT_TRUE(local->RegionConfig->Regions.at("local")->Servers.contains(local->RegionConfig->DefaultServerId));

    std::vector<bool> verdicts;
    // The fault is spent on the first check, so the verdicts are false and then true.
    Server().InjectFault({.path = ConfigPath(), .kind = FaultKind::Cut});
    for (int i = 0; i < 2; ++i) {
        Config().CheckInternetConnection(Unguarded([&](bool isOnline) { verdicts.push_back(isOnline); }));
        // Lets the first check be answered before the second begins, which keeps the verdicts in
        // order.
        Frames(5);
    }
    EXPECT_EQ(verdicts, (std::vector{false, true}));
}

TEST_F(RemoteConfigTest, ADocumentIsKeptEncryptedUntilItsVersionOrTheKeyChanges) {
    Refetch("game_config", R"({"game_data_size": 2.3, "game_localization_size": 0})");
    // The size of 2.3 is rounded up to 3. Once the document is cached, as after the relaunch
    // below, nothing is left to download and the answer is "0".
    EXPECT_EQ(MakeOwned<FetchConfigManager>(Config())->GetDownloadSizeInMB(), "3");
    const std::string document = GameDataJson().value();
    // Plain JSON would contain an opening brace, which the encrypted text does not.
    EXPECT_EQ(TryReadFile(CacheFile())->find('{'), std::string::npos);

    Relaunch();
    FetchConfig();
    EXPECT_EQ(MakeOwned<FetchConfigManager>(Config())->GetDownloadSizeInMB(), "0");
    EXPECT_TRUE(GameDataJson() == document);
    // Still the download from before the relaunch, so the second answer came from the file.
    EXPECT_EQ(Downloads(), 1u);

    Refetch("game_config", R"({"game_data_version": "11"})");
    GameDataJson();
    EXPECT_EQ(Downloads(), 2u);
    // The version is stored apart from the file, and a later start compares it with the one in the
    // settings.
    EXPECT_EQ(Service<Preferences>().GetString("gamedata-version"), "11");

    Refetch("game_config", R"({"receipt_encryption_aes_key": ""})");
    // The version is still 11 here, so it is the changed key that makes the kept copy count as
    // missing.
    EXPECT_FALSE(Config().IsGameDataVersionCached());
    GameDataJson();
    EXPECT_TRUE(TryReadFile(CacheFile()) == document);
}

TEST_F(RemoteConfigTest, ADamagedCacheIsDownloadedAgain) {
    ExpectError("fail to TryLoadJsonDataFromFilePath");
    FetchConfig();
    const std::string document = GameDataJson().value();
    const std::string whole = TryReadFile(CacheFile()).value();
    // The first damage cannot be decoded at all. The second keeps the length and stays within the
    // base64 alphabet, so it is found out only after decoding. The stored version still matches in
    // both cases, so the file's content has to give it away.
    for (const std::string& damaged :
         {std::string("not base64"), std::string(whole).replace(whole.size() / 2, 64, 64, 'A')}) {
        const size_t before = Downloads();
        ASSERT_TRUE(TryWriteFile(CacheFile(), damaged));
        EXPECT_TRUE(GameDataJson() == document);
        // Exactly one more download, which also writes a whole file again for the next round to
        // damage.
        EXPECT_EQ(Downloads(), before + 1);
    }
}

TEST_F(RemoteConfigTest, AMissingDocumentIsAnErrorExceptDuringMaintenance) {
    ExpectError("Failed to load GameData JSON");
    Server().SetMaintenance(true);
    FetchConfig();
    EXPECT_FALSE(GameDataJson());
    // Gives an error the time to appear; without it the empty list would prove nothing.
    Frames(2);
    EXPECT_EQ(ShownErrors(), Texts{});

    ExpectError("JsonFileVersionControl");
    Server().SetMaintenance(false);
    Refetch("game_config", "{}");
    // One failed download is enough for the error, since the document is not asked for again by
    // itself.
    Server().InjectFault({.path = "gamedata.json"});
    EXPECT_FALSE(GameDataJson());
    Frames(2);
    EXPECT_EQ(ShownErrors(), Texts{"1000005"});
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

// A body cut short, one that is no JSON, or the backend's envelope of a refusal would otherwise be kept as the
// document and served at every later start.
TEST_F(RemoteConfigTest, AReplyThatIsNoDocumentIsAnErrorAndIsNotKept) {
    ExpectError("JsonFileVersionControl");
    ExpectError("Failed to load GameData JSON");
    FetchConfig();
    size_t shown = 0;
    for (const FaultKind kind : {FaultKind::Refuse, FaultKind::Garbage, FaultKind::Truncate}) {
        SCOPED_TRACE(int(kind));
        Server().InjectFault({.path = "gamedata.json", .kind = kind});
        EXPECT_FALSE(GameDataJson());
        Frames(2);
        // The list of shown errors grows over the rounds, so the expected size goes 1, 2, 3.
        ASSERT_EQ(ShownErrors().size(), ++shown);
        EXPECT_EQ(ShownErrors().back(), "1000005");
        EXPECT_FALSE(std::filesystem::exists(CacheFile()));
        // Closes the error and fetches the settings again, so that the next round starts with
        // settings in place.
        Callback(LastError().OnClosedCallback)();
        FetchConfig();
    }
    // With no fault left the document arrives and is kept, so the three failures left nothing that
    // stands in its way.
    EXPECT_TRUE(GameDataJson());
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
}

TEST_F(RemoteConfigTest, ADocumentWithoutAFileNameIsServedButNotKept) {
    ExpectError("JsonFileVersionControl: jsonFilePath cannot be null or empty.");
    FetchConfig();
    // FileName stays unset, so there is no path to write to, though the download itself can go on.
    const auto details = MakeShared<GameDataVersionFileDetails>();
    details->VersionPlayerPrefKey = "unnamed-version";
    details->FolderName = "GameData";
    JsonFileVersionControl files(details);
    std::optional<std::optional<std::string>> answer;
    files.GetJsonFile(Unguarded([&](const std::optional<std::string>& text) { answer.emplace(text); }));
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->has_value());
    // A version saved without its file would claim a copy that does not exist.
    EXPECT_FALSE(Service<Preferences>().HasKey("unnamed-version"));
    files.Dispose();
}

TEST_F(RemoteConfigTest, ASecondAskWhileTheFirstRunsIsAnsweredWithNothingAndTheFirstGoesOn) {
    ExpectError("JsonFileVersionControl: getJsonFileRoutine is still running! Cannot call GetJsonFile() again during "
                "this time.");
    FetchConfig();
    // A folder and a version key of its own keep this test apart from the controller's cache, so
    // the first ask has to download.
    const auto details = MakeShared<GameDataVersionFileDetails>();
    details->VersionPlayerPrefKey = "second-ask-version";
    details->FolderName = "SecondAsk";
    details->FileName = "gamedata";
    JsonFileVersionControl files(details);
    std::optional<std::optional<std::string>> first, second;
    files.GetJsonFile(Unguarded([&](const std::optional<std::string>& text) { first.emplace(text); }));
    files.GetJsonFile(Unguarded([&](const std::optional<std::string>& text) { second.emplace(text); }));
    // No frame has run since the call, so the refusal comes from within GetJsonFile itself, while
    // the first ask is still open.
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->has_value());
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(first->has_value());
    EXPECT_TRUE(Service<Preferences>().HasKey("second-ask-version"));
    files.Dispose();
}

// Starts from loaded game data with a polling interval of two seconds, so that a few seconds of
// game time cover several polls. The interval is published before loading, because the game reads
// it from that data.
class VersionWatchTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        Server().PublishGameData(R"({"game_info": {"preview_data_fetching_interval": 2}})");
        LoadGameData();
        Game().EventPreRestart.Add(&listener, [this] { ++restarts; });
    }

    // Counts the restarts announced since the game was loaded.
    int restarts = 0;
};

TEST_F(VersionWatchTest, NewGameDataAsksForARestartThoughAPollHasFailed) {
    // Set after loading, so it hits the first poll and not the fetch that loading needs.
    Server().InjectFault({.path = ConfigPath()});
    Seconds(5);
    // One fetch while loading and polls at about two and four seconds. The first poll fails and is
    // logged once; the second succeeds and finds the version unchanged.
    EXPECT_EQ(Server().RequestCount(ConfigPath()), 3u);
    EXPECT_EQ(
        CountLogged("GameDataVersionValidater : OnPreviewConfigGeneratedCallback: Generate PreviewConfig has failed."),
        1);
    EXPECT_EQ(ShownErrors(), Texts{});

    ExpectError("Game Data Version is obsoleted");
    Server().EditRemoteConfig("game_config", R"({"game_data_version": "next"})");
    Seconds(5);
    ASSERT_EQ(ShownErrors(), Texts{"1000009"});
    Callback(LastError().OnClosedCallback)();
    EXPECT_EQ(restarts, 1);
    // The restart has dropped the old settings, so the new run must fetch them again.
    EXPECT_FALSE(Config().IsGameConfigsGenerated());
}

// A device that was let through the maintenance plays on; any other is sent back to the start, where the maintenance
// is shown.
TEST_F(VersionWatchTest, AMaintenanceSwitchedOnRestartsTheGameUnlessThisDeviceBypassesIt) {
    // The bypassed round goes first, because it expects an empty list of shown errors and that
    // list is not emptied between rounds.
    for (const bool isBypassed : {true, false}) {
        SCOPED_TRACE(isBypassed ? "bypassed" : "not bypassed");
        Server().SetMaintenance(false);
        Refetch("game_config", "{}");
        LoadGameData();
        if (isBypassed)
            ASSERT_TRUE(Config().ForceByPassMaintenance());
        else
            ExpectError("Game Data Version is obsoleted");
        // Switched on after loading, so that the watching poll finds it and not the start of the
        // game.
        Server().SetMaintenance(true);
        Seconds(5);
        EXPECT_EQ(ShownErrors(), isBypassed ? Texts{} : Texts{"1000009"});
    }
}

TEST_F(VersionWatchTest, APublishedMaintenanceDateCutsTheGameOffOnTime) {
    // Seven seconds leave room for a poll to learn the date first. At 5.5 seconds nothing has
    // happened, and at 8.5 the restart has come.
    Server().EditRemoteConfig("game_config",
                              fmt::format(R"({{"maintenance_date": "{}"}})", ServerNow().AddSeconds(7).ToString()));
    Seconds(5.5);
    EXPECT_EQ(restarts, 0);
    Seconds(3);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(Game().GetMaintenanceManager()->HasTriggeredScheduleMaintenance());
    // Unlike the restart for a new version, this one leaves the settings in place.
    EXPECT_TRUE(Config().IsGameConfigsGenerated());
}

TEST_F(RemoteConfigTest, AMaintenanceNeedsServerTimeAndCanBeCalledOff) {
    using enum MaintenanceManager::ScheduleResult;
    ExpectError("CurrentServerTime cannot be default");
    StartServices();
    MaintenanceManager& maintenance = *Game().GetMaintenanceManager();
    // Nothing has connected yet, so there is no server time to compare with, and even the latest
    // possible date is turned down.
    EXPECT_EQ(maintenance.Schedule(DateTime::MaxValue()), InvalidServerTime);
    Connect();
    EXPECT_EQ(maintenance.Schedule(ServerNow().AddSeconds(1)), Success);
    // A default date calls off the pending maintenance. The two seconds below pass the cancelled
    // date, which was one second ahead.
    EXPECT_EQ(maintenance.Schedule(DateTime()), Stopped);
    Seconds(2);
    EXPECT_FALSE(maintenance.HasTriggeredScheduleMaintenance());
    // A date that is not in the future is reported as passed, yet it triggers the maintenance at
    // once.
    EXPECT_EQ(maintenance.Schedule(ServerNow()), TimeAlreadyPassed);
    EXPECT_TRUE(maintenance.HasTriggeredScheduleMaintenance());
}

TEST_F(RemoteConfigTest, TheChosenServerIsKeptWhileItIsSupported) {
    // The game runs as 1.0.0. An empty version list keeps local_1 available, old_1 accepts just
    // 0.9.0 and drops out with its region, and sea_1 names the running version.
    Refetch("game_region", R"({"regions": {
        "local": {"servers": {"local_1": {"supported_versions": []}}},
        "old": {"servers": {"old_1": {"supported_versions": ["0.9.0"]}}},
        "sea": {"servers": {"sea_1": {"supported_versions": ["1.0.0"], "cdn": "https://sea/cdn\\/"}}}}})");
    EXPECT_EQ(Require<RegionManager>().SupportedRegionServer()->RegionInfos.Keys(), (Texts{"local", "sea"}));
    ExpectError("ServerId old_1 is not supported");
    Require<RegionManager>().SelectServer("sea_1");
    // Refused with an error, so the choice of sea_1 stands and is what the relaunch finds.
    Require<RegionManager>().SelectServer("old_1");

    Relaunch();
    FetchConfig();
    RegionManager& regions = Require<RegionManager>();
    EXPECT_EQ(regions.TryGetSelectedOrDefaultRegionId(), "sea");
    // The backslash and the slash at the end of the configured address are trimmed.
    EXPECT_EQ(regions.GetRemoteAssetCDN(), "https://sea/cdn");

    ExpectError("Saved ServerId: sea_1 is not supported anymore");
    // A null in the patch removes the region and the saved server with it. The choice falls back
    // to local_1, and the saved id is erased so that it is not tried again.
    Refetch("game_region", R"({"regions": {"sea": null}})");
    EXPECT_EQ(regions.TryGetSelectedOrDefaultServerId(), "local_1");
    EXPECT_FALSE(Service<Preferences>().HasKey("SavedServerId"));
}

// Built on the bare engine fixture, so that no remote configuration controller exists.
class JsonFileWithoutSettings : public EngineTest {};

TEST_F(JsonFileWithoutSettings, ADocumentAskedForWithNoSettingsIsAnsweredWithNothing) {
    ExpectError("remoteConfigController cannot be null");
    JsonFileVersionControl files(MakeShared<GameDataVersionFileDetails>());
    std::optional<std::optional<std::string>> answer;
    files.GetJsonFile(Unguarded([&](const std::optional<std::string>& text) { answer.emplace(text); }));
    // Answered within the call, as there is nothing to wait for.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

} // namespace
} // namespace pellinor
