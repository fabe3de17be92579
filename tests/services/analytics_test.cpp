/*
 * Drives the analytics handler through a running game and reads back what the analytics service
 * recorded, by event name and by parameters. The fixture's parameter helper looks at the newest
 * event, so a check has to come before the next recorded send. What goes out depends on state
 * outside the handler: who is signed in, how far the tutorial is, and preferences that outlive a
 * relaunch. The later tests cover that stored state on its own, the remote configuration that
 * switches sending on, and the attribution manager.
 */
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/files.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/services/analytics/attribution_manager_base.h"
#include "game/services/analytics/pel_analytic_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/analytics/pel_analytics_manager.h"
#include "game/services/analytics/services_hub_manager.h"
#include "game/services/analytics/tutorial_analytics_player_prefs.h"
#include "game/settings/graphic_settings_manager.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using Texts = std::vector<std::string>;

// Replaces the game's own tutorial progress, so that a test can change either answer between two
// sends.
struct TutorialProgress : Object, ITutorialProgress {
    bool IsWholeTutorialCompleted() const override { return isCompleted; }
    bool IsTutorialSequenceActive() const override { return isActive; }

    bool isCompleted = false;
    bool isActive = false;
};

class AnalyticsTest : public BackendTest {
protected:
    PelAnalyticsHandler& Handler() { return Require<PelAnalyticsHandler>(); }
    Texts Names() {
        return Select(Service<Analytics>().Recorded(), [](const AnalyticsEvent& event) { return event.name; });
    }
    // The tests compare Keys() with unsorted lists, so the map has to keep the order in which the
    // parameters were recorded.
    Map<std::string, AnalyticsValue> LastParameters() {
        Map<std::string, AnalyticsValue> parameters;
        // At least one event must be recorded: with none, 0 - 1 wraps round to the largest size
        // and there is no such index.
        for (const auto& [key, value] : Service<Analytics>().Recorded().at(Names().size() - 1).parameters)
            parameters[key] = value;
        return parameters;
    }
};

TEST_F(AnalyticsTest, DefaultParametersFollowThePlayerAfterTheEventsOwn) {
    SignIn();
    Service<ProcessSettings>().systemMemoryMegabytes = 6758;
    Handler().SendRegisterDownloadDataOpen(7);
    // The event's own parameter leads, the device's follow, and the player's come last with the
    // region and the server.
    EXPECT_EQ(LastParameters().Keys(),
              (Texts{"remoteAssetSize", "defaultGraphicSettings", "deviceModel", "deviceActualRAM", "deviceRoundedRAM",
                     "processorType", "graphicsDeviceName", "gameDataVersion", "gamePlayerID", "playerLevel",
                     "gameRegionID", "gameServerID"}));
    EXPECT_EQ(LastParameters().at("remoteAssetSize"), AnalyticsValue(int64_t{7}));
    // The device's memory as the graphics settings round it, and the preset that they keep.
    EXPECT_EQ(LastParameters().at("deviceActualRAM"), AnalyticsValue(int64_t{6758}));
    // 6758 / 1024 is about 6.6, so the expected 7 needs rounding; cutting off the fraction would
    // give 6.
    EXPECT_EQ(LastParameters().at("deviceRoundedRAM"), AnalyticsValue(int64_t{7}));
    const std::string preset = Game().GetGraphicSettingManager()->GetDefaultGraphicSetting();
    EXPECT_FALSE(preset.empty());
    EXPECT_EQ(LastParameters().at("defaultGraphicSettings"), AnalyticsValue(preset));
    Service<ProcessSettings>().systemMemoryMegabytes = 0;
    EXPECT_EQ(LastParameters().at("gamePlayerID"), AnalyticsValue(PlayerId()));
    // The pointer is used again after the restart below, so the manager must be the same object
    // then, with only its count reset.
    auto* const manager = dynamic_cast<PelAnalyticsManager*>(&Require<PelServicesHubManager>().AnalyticsManager());
    ASSERT_TRUE(manager);
    EXPECT_EQ(&manager->CustomEventHandler(), &Handler());
    manager->SetLandingMainMenuCount(3);
    EXPECT_EQ(manager->LandingMainMenuCount(), 3);

    Game().RestartGame(false, true, false);
    EXPECT_EQ(manager->LandingMainMenuCount(), 0) << "forgotten with the player";
    Require<ErrorMessageController>().ShowError("5020001");
    EXPECT_EQ(Names().back(), "Generic_error_Popup");
    // Without a signed-in player the event carries no gamePlayerID or playerLevel, while region
    // and server are still known.
    EXPECT_EQ(LastParameters().Keys(), (Texts{"errorCode", "gameDataVersion", "gameRegionID", "gameServerID"}));
    EXPECT_EQ(LastParameters().at("errorCode"), AnalyticsValue("5020001"));
}

TEST_F(AnalyticsTest, PlayEventsWaitForTheTutorial) {
    SignIn();
    const Owned<TutorialProgress> tutorial = MakeOwned<TutorialProgress>();
    // The game's own entry makes way for the test's object. `tutorial` keeps the ownership and has
    // to live as long as the handler may ask it.
    SharedContext::Remove<ITutorialProgress>();
    SharedContext::Add<ITutorialProgress>(tutorial.Get());
    Handler().SendGenericScreenVisit("shop");
    tutorial->isCompleted = tutorial->isActive = true;
    Handler().SendRecruitGachaOpenOne("campaign", "SR", 3, false);
    Handler().SendGenericScreenVisit("squad");
    Handler().SendGenericScreenVisit("squad");
    // The visit to "shop" came before the tutorial was completed and was not sent, yet it is
    // remembered as the screen that "squad" was opened over.
    EXPECT_EQ(LastParameters().at("overScreen"), AnalyticsValue("shop"));

    tutorial->isActive = false;
    Handler().SendRecruitGachaOpenOne("campaign", "SR", 3, true);
    EXPECT_EQ(LastParameters().at("isExchanged"), AnalyticsValue(true));
    Game().RestartGame(true, false, false);
    Require<IScreenVisitReporter>().ReportScreenVisit("squad");
    // Five sends and one report leave three events. The early "shop", the gacha during an active
    // sequence and the repeated "squad" are dropped; after the restart "squad" counts as a new
    // visit.
    EXPECT_EQ(Names(), (Texts{"Generic_screen_Visit", "Recruit_gacha_Open_1", "Generic_screen_Visit"}));
}

TEST_F(AnalyticsTest, TutorialEventsGoOutOncePerPlayerAcrossRuns) {
    LoadGameData();
    // Sent with nobody signed in, so it is absent from the names checked below.
    Handler().SendTutorialLandingNaming();
    SignIn();
    Handler().SendTutorialCompleteStory01PreCombat(false);
    Handler().SendTutorialCompleteHunt();
    EXPECT_FALSE(LastParameters().contains("deviceModel"));
    Handler().SendTutorialReroll();
    // The reroll is the exception to once per player: both sends are recorded.
    Handler().SendTutorialReroll();
    EXPECT_EQ(Names(), (Texts{"Tutorial_Complete_story_00_01_pre_New", "Tutorial_Complete_hunt",
                              "Tutorial_Reroll_reroll", "Tutorial_Reroll_reroll"}));
    // The milestones must not be readable by key in the stored file. value() also demands that the
    // file exists, so a run that saved nothing cannot pass here.
    EXPECT_FALSE(ContainsText(TryReadFile(DataDir() / "preferences.json").value(), "TutorialAnalytics-"));

    Relaunch();
    SignIn();
    Handler().SendTutorialCompleteHunt();
    Handler().SendSkipAllTutorialAnalytics();
    // A relaunch starts with an empty record, so all 27 events belong to this second run.
    EXPECT_EQ(Names().size(), 27u);
    EXPECT_EQ(LastParameters().at("isSkip"), AnalyticsValue(true));
}

TEST_F(AnalyticsTest, APopupIsReportedByNameAndTheSquadDeployMilestoneOncePerPlayer) {
    FinishTutorials();
    SignIn();
    Handler().SendGenericScreenPopup("rewardPopup");
    EXPECT_EQ(Names().back(), "Generic_screen_Popup");
    EXPECT_EQ(LastParameters().at("popupName"), AnalyticsValue("rewardPopup"));

    Handler().SendTutorialCompleteSquadDeploy();
    // The whole list is compared below, so this repeat must add nothing after the popup and the
    // first milestone.
    Handler().SendTutorialCompleteSquadDeploy();
    EXPECT_EQ(Names(), (Texts{"Generic_screen_Popup", "Tutorial_Complete_squad_deploy_New"}));
}

TEST_F(AnalyticsTest, AWholeTutorialSkipIsKeptPerPlayerAndNeedsAPlayer) {
    TutorialAnalyticsPlayerPrefs record;
    // No player is loaded yet, so the value is dropped. Loading P1 afterwards still answers false,
    // which shows that it was not held back for the next player.
    record.SaveIsFullTutorialSkippedInPlayerPrefs(true);
    EXPECT_FALSE(record.IsFullSkipTutorial()) << "nobody is signed in";

    record.Load("P1");
    EXPECT_FALSE(record.IsFullSkipTutorial());
    record.SaveIsFullTutorialSkippedInPlayerPrefs(true);
    EXPECT_EQ(Service<Preferences>().GetInt(PreferenceKeyEncryption::Encrypt("FullSkipTutorial:P1")), 1)
        << "under the player's own encrypted key";
    // A fresh object can know the answer only from the preferences. Loading P2 into it must then
    // replace P1's answer.
    TutorialAnalyticsPlayerPrefs again;
    again.Load("P1");
    EXPECT_TRUE(again.IsFullSkipTutorial());
    again.Load("P2");
    EXPECT_FALSE(again.IsFullSkipTutorial());
}

TEST_F(AnalyticsTest, TheConfigurationDecidesWhatIsInitialised) {
    const struct {
        std::string environment;
        // isEnabled goes into the configuration and isSent is the expected outcome. They differ
        // for "moon": analytics is enabled there, but nothing is sent for that environment.
        bool isEnabled, isSent;
    } CASES[] = {{"staging", true, true}, {"production", false, false}, {"moon", true, false}};
    for (const auto& each : CASES) {
        Relaunch();
        // Doubled braces come out as single ones, so the first case yields
        // {"services_environment": "staging", "is_analytics_enabled": true}. The edit precedes
        // Connect so that the game meets it while connecting.
        Server().EditRemoteConfig("game_config",
                                  fmt::format(R"({{"services_environment": "{}", "is_analytics_enabled": {}}})",
                                              each.environment, each.isEnabled));
        Connect();
        Handler().SendAccountLogout();
        EXPECT_EQ(Names().size(), each.isSent ? 1u : 0u) << each.environment;
        EXPECT_EQ(Require<AttributionManagerBase>().IsInitialized(), each.isSent);
        // The crash reporter is told the environment even in the two cases where no event is sent.
        EXPECT_EQ(Service<CrashReporter>().UserMetadata().at("environment"), each.environment);
    }
}

TEST_F(AnalyticsTest, TheTestMessageAlsoReachesAnAttachedAttributionManager) {
    Connect();
    Handler().SendTestMessage("before");
    // Only messages sent after this call reach the attribution record; "before" is not delivered
    // later.
    Handler().AddManager(&Require<AttributionManagerBase>());
    Handler().SendTestMessage("after");
    const std::string record = TryReadFile(DataDir() / "records" / "attribution.jsonl").value();
    EXPECT_TRUE(ContainsText(record, "qz7mwk") && ContainsText(record, "eventToken") && ContainsText(record, "after"));
    EXPECT_FALSE(ContainsText(record, "before"));
}

TEST_F(AnalyticsTest, AttributionAnswersTheTrackingQuestionAndThreeDifferentIds) {
    Connect();
    AttributionManagerBase& attribution = Require<AttributionManagerBase>();
    Set<std::string> ids;
    const auto note = Unguarded([&](const std::string& id) { ids.insert(id); });
    attribution.RequestAtt({});
    attribution.GetIdfv(note);
    attribution.GetIdfa(note);
    attribution.GetAdid(note);
    Frames(2);
    EXPECT_EQ(attribution.GetAttStatus(), Attribution::TRACKING_AUTHORIZED);
    // A set drops duplicates, so 3 means that every request was answered and that no two ids are
    // equal.
    EXPECT_EQ(ids.size(), 3u);
}

} // namespace
} // namespace pellinor
