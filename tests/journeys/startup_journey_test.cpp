/*
 * Drives the game from its first screen to the lobby and back through restarts, checking what the
 * player sees, what is stored and what the server and analytics receive. The tests share the
 * fixture's steps, which wait for a panel or state before they tap, so a test that needs to look
 * at a screen replaces one long step with its shorter parts. Checks on events subscribe through
 * the fixture's listener before the step that raises them. Faked answers and edited settings are
 * put in place before StartGame, because the start reads them on its way.
 */
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "engine/sdk/notifications.h"
#include "engine/sdk/telemetry.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/states/initial_state.h"
#include "game/app/widgets/ui_login_canvas.h"
#include "game/foundation/shared_context.h"
#include "game/services/analytics/analytics_event_names.h"
#include "game/services/assets/remote_asset_manager.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/popups/web_view_popup_visualizer.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "journeys/startup_journey.h"

namespace pellinor {
namespace {

namespace Prewarm = AnalyticsEventNames::Register::PrewarmShader;
using Prewarm::PREWARM_SHADER_0, Prewarm::PREWARM_SHADER_25, Prewarm::PREWARM_SHADER_50, Prewarm::PREWARM_SHADER_75,
    Prewarm::PREWARM_SHADER_100;

/// The names of the prewarm's reports to analytics, as sent since the program started.
std::vector<std::string> PrewarmEvents() {
    // The names keep the order of the record, so a caller can check the sequence as well as the
    // count. Nothing is removed from the record here: a test about a later start has to compare
    // with a count taken before it.
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : Service<Analytics>().Recorded())
        if (event.name.starts_with("Register_download_Prewarm_shader"))
            names.push_back(event.name);
    return names;
}

// Follows one start from language to lobby while collecting the states passed, the download's
// fractions and the loading texts, then compares these with the expected road and the stored
// preferences. The observers are attached in the middle of the start, each just ahead of the step
// it watches, so moving a step above its observer loses the first entries.
TEST_F(StartupJourney, AFirstStartGoesThroughEveryScreenToTheLobby) {
    FinishTutorials();
    StartGame();
    // Machine() and the Require calls below go through the controller or services set up with it,
    // so they have to come after this wait.
    WaitUntil([] { return static_cast<bool>(SharedContext::Get<GameController>()); }, "the composition root");
    EXPECT_EQ(CountLogged("[GameInitializer.(InitializeUIPageLoader)] Closest Ui config: " +
                          EnumName(Require<UIPageLoader>().CurrentUIConfiguration())),
              1);
    const GraphicSettingsManager& graphics = *Require<GameController>().GetGraphicSettingManager();
    const GraphicQualityEnum chosenQuality = graphics.CurrentGraphicSetting();
    // With VeryLow chosen, the checks during and after the prewarm would both pass even if the
    // quality were never switched.
    ASSERT_NE(chosenQuality, GraphicQualityEnum::VeryLow) << "the prewarm's own quality would not show";
    std::vector<int> road;
    std::optional<GraphicQualityEnum> qualityAfterPrewarm;
    // Attached before the first screen is answered: FetchConfig is the first entry expected in
    // road, and a later subscription would miss it.
    Machine().OnStarting.Add(Bind(&listener, [&](BaseState& state) {
        road.push_back(state.Type());
        // SettingBenchmark follows PrewarmShaderGame on the road, so its start is the first moment
        // at which the chosen quality must be back. Reading it only in the lobby would not show
        // when it returned.
        if (state.Type() == GameStateType::SettingBenchmark)
            qualityAfterPrewarm = graphics.CurrentGraphicSetting();
    }));
    ChooseLanguageAndAcceptTerms();
    WaitFor("downloadAssetPanel/confirmButton");
    // The pattern wants a whole number that does not begin with zero: "12 MB" passes, while "0 MB"
    // and "1.5 MB" fail.
    EXPECT_THAT(TextOf("downloadSizeText"), testing::MatchesRegex("[1-9][0-9]* MB"));
    std::vector<float> progress;
    // Subscribed before the confirm is tapped, so that the first fractions are recorded too.
    Require<RemoteAssetManager>().EventDownloadProgressUpdated.Add(
        Bind(&listener, [&](int64_t, float fraction) { progress.push_back(fraction); }));
    Tap("downloadAssetPanel/confirmButton");
    // The wait below ends in any state but WaitingRemoteContent, so it would end at once if the
    // game were still at the offer. The bar shows that the download screen is up.
    WaitFor("loadingProgressPanel/sliderBar");
    // The loading line counts the megabytes as they come, against the whole rounded down.
    std::string counted;
    // The condition also samples the line on each poll and keeps the last text that begins with
    // "Downloading", since the line changes once the download is over.
    WaitUntil(
        [&] {
            const std::string text = TextOf("loadingProgressPanel/nowLoadingText");
            if (text.starts_with("Downloading"))
                counted = text;
            // Leaving the state is enough here, whatever comes next; the assertion after the wait
            // names the state that has to follow.
            return Machine().CurrentStateType() != GameStateType::WaitingRemoteContent;
        },
        "the download's end", 60);
    EXPECT_THAT(counted, testing::MatchesRegex("Downloading… [0-9]+ / [0-9]+ MB"));
    // The shaders warm at the lowest quality while the lessons are still ahead, and the chosen one comes back after.
    ASSERT_TRUE(IsIn(GameStateType::PrewarmShaderGame));
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::VeryLow);
    // The assets of the first battle and the common hits are made once behind the loading screen, which counts them.
    std::vector<std::string> warming;
    // Each poll adds the text only if it differs from the last one kept, so a count that stays up
    // for many frames is listed once. Counts may be skipped between polls; just the first and the
    // last are checked, 0/12 and 12/12.
    WaitUntil(
        [&] {
            if (!IsIn(GameStateType::PrewarmShaderGame))
                return true;
            if (const std::string text = TextOf("loadingProgressPanel/nowLoadingText");
                text.starts_with("Preparing") && (warming.empty() || warming.back() != text)) {
                warming.push_back(text);
                // Tested right after an entry is added, so the size is 6 here at most once and one
                // picture is taken. If no count was skipped, that sixth text is 5/12.
                if (const char* folder = std::getenv("PELLINOR_PICTURES"); folder && warming.size() == 6)
                    Shot(std::filesystem::path(folder) / "first-start-prewarm.png");
            }
            return false;
        },
        "the prewarm's end");
    // Stops the test here because front() and back() must not be called on an empty vector.
    ASSERT_FALSE(warming.empty()) << "the prewarm says what it does";
    EXPECT_EQ(warming.front(), "Preparing the academy… 0/12");
    EXPECT_EQ(warming.back(), "Preparing the academy… 12/12");
    SignInAsGuestAndStart();
    EXPECT_EQ(qualityAfterPrewarm, chosenQuality);
    EXPECT_THAT(PrewarmEvents(), testing::ElementsAre(PREWARM_SHADER_0, PREWARM_SHADER_25, PREWARM_SHADER_50,
                                                      PREWARM_SHADER_75, PREWARM_SHADER_100))
        << "each once, in order";

    ASSERT_FALSE(progress.empty());
    // Equal neighbours count as sorted, so a repeated fraction passes and one that falls back
    // fails.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_GT(progress.back(), 0.99f);

    using enum GameStateType::Id;
    // The match is exact: a state that is skipped, repeated or added to the start fails it, so a
    // change to the start-up's states has to be made here as well.
    EXPECT_THAT(road, testing::ElementsAre(FetchConfig, WelcomeScreen, StartLoadingRemote, WaitingRemoteContent,
                                           PrewarmShaderGame, SettingBenchmark, Authentication, Login, PressStart,
                                           SkipTutorial, Opening, Tutorial, Lobby));
    const Preferences& preferences = Service<Preferences>();
    EXPECT_EQ(preferences.GetString("language"), "EN");
    // The default of 1 differs from the expected 0, so the check passes only if the start really
    // stored a 0.
    EXPECT_EQ(preferences.GetInt("is_benchmark_completed", 1), 0);
    EXPECT_EQ(preferences.GetInt("eula"), 1);
    EXPECT_EQ(preferences.GetInt(InitialState::NOTIFICATION_PERMISSION_KEY), 1);
    // The prewarm is remembered by application version; a second start of the same version sends
    // no prewarm reports.
    EXPECT_EQ(preferences.GetString("PrewarmGame"), Service<Device>().ApplicationVersion());
    EXPECT_EQ(preferences.GetString("currentProviderId"), "guest");
    ASSERT_EQ(Server().PlayerIds().size(), 1u);
    EXPECT_EQ(Server().RequestCount("register_by_user"), 1u);
}

// A stored language that the game has no texts for, as a garbled preferences file leaves, is asked again rather than
// leaving every label showing its key.
TEST_F(StartupJourney, AnUnknownStoredLanguageIsAskedAgain) {
    Service<Preferences>().SetString("language", "XX");
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    // Signs in by hand and not with SignInAsGuestAndStart, which would go on to the lobby and
    // leave the title's label behind.
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    // The label has to read as a text and not as its key, which shows that the language chosen now
    // has replaced "XX".
    EXPECT_EQ(TextOf("welcomePanel/startButton"), "Start");
    EXPECT_EQ(Service<Preferences>().GetString("language"), "EN");
}

// The game data names the terms without a host, so that they open on whichever server the game talks to.
TEST_F(StartupJourney, TheTermsOfTheFirstStartOpenOnTheServer) {
    StartGame();
    WaitFor("languageSettingPanel/text=English");
    Tap("languageSettingPanel/text=English");
    WaitFor("termOfServicePanel/tosText");
    // FindLink tries points four units apart over the text and gives the first that hits the link,
    // or nothing, hence the assertion before the point is used.
    const std::optional<Vector2> link = FindLink("terms_url_en");
    ASSERT_TRUE(link) << "the terms text links to the terms";
    TapAt(*link);
    // The page opens in the login canvas's own web view, which switches itself off once closed.
    const std::string page = "LogInCanvas/webViewPopup/pageText";
    // The popup can be visible before its page has any text, so both are awaited; the text is
    // asked for only once it is visible.
    WaitUntil([&] { return IsVisible(page) && !TextOf(page).empty(); }, "the terms page");
    EXPECT_THAT(TextOf(page), testing::StartsWith("Pellinor is a sample game."))
        << "the page opens with its text, not again with the title above it";
    EXPECT_THAT(TextOf(page), testing::HasSubstr("play fairly"));
    EXPECT_EQ(TextOf("LogInCanvas/webViewPopup/titleText"), "Terms of Service");
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "first-start-terms.png");
    Tap("LogInCanvas/webViewPopup/closeButton");
    WaitUntilGone(page);
    const Ref<UIWebViewPopup> webView = SharedContext::Get<UILoginCanvas>()->WebViewPopup();
    ASSERT_TRUE(webView);
    // The page's text disappearing does not yet mean that the popup's own object is inactive, so
    // that is awaited separately.
    WaitUntil([&] { return !webView->GetSceneObject()->IsActiveSelf(); }, "the web view switched off");
    // The terms must still take taps after the web view has closed over them, so the start is
    // carried on as far as the download.
    Tap("checkBox");
    Tap("acceptButton");
    Download();
}

// A page of the terms is titled with the words of the link that opened it, whatever the terms' text calls it.
TEST_F(StartupJourney, ATermsPageIsTitledWithTheWordsOfItsLink) {
    StartGame();
    WaitFor("languageSettingPanel/text=English");
    Tap("languageSettingPanel/text=English");
    WaitFor("termOfServicePanel/tosText");
    // The link keeps a known id but gets words found nowhere else, so the title can match only if
    // it is taken from the link itself.
    Find<Text>("termOfServicePanel/tosText")
        ->SetText("Read the <link=privacy_url_en><u>keeping of your records</u></link> before you play.");
    Frames(2);
    const std::optional<Vector2> link = FindLink("privacy_url_en");
    ASSERT_TRUE(link);
    TapAt(*link);
    const std::string title = "LogInCanvas/webViewPopup/titleText";
    WaitUntil([&] { return IsVisible(title); }, "the privacy page");
    EXPECT_EQ(TextOf(title), "keeping of your records");
    Tap("LogInCanvas/webViewPopup/closeButton");
    WaitUntilGone("LogInCanvas/webViewPopup/pageText");
}

// A download offered without the free space for it warns of the space, says what to do and cannot be confirmed; with
// the space the warning goes and the download can be confirmed again. The size reads in megabytes either way.
TEST_F(StartupJourney, ADownloadWithoutTheSpaceForItWarnsAndCannotBeConfirmed) {
    StartGame();
    ChooseLanguageAndAcceptTerms();
    WaitFor("downloadAssetPanel/confirmButton");
    UILoginCanvas& canvas = *SharedContext::Get<UILoginCanvas>();
    const Ref<GameButton> confirm = Find<GameButton>("downloadAssetPanel/confirmButton");
    const std::string defaultKey = "authentication-process/content-download/download/default-text";
    const std::string descriptionKey = "authentication-process/content-download/download/connection-suggestion";
    // Calls the canvas directly with the first field false, so no disk has to be filled. Both
    // calls pass the same keys and size: the changed text and button come from that field alone.
    // The size goes in as "150" and the panel adds the unit.
    canvas.ShowDownloadAssetPopup({false, "150", defaultKey, descriptionKey});
    Frames(2);
    EXPECT_TRUE(IsVisible("downloadAssetPanel/notEnoughDiskSpaceText"));
    EXPECT_EQ(TextOf("downloadAssetPanel/downloadText"), "There is not enough free space. Free some up and try again.");
    EXPECT_EQ(TextOf("downloadAssetPanel/downloadSizeText"), "150 MB");
    EXPECT_FALSE(confirm->Interactable());
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "first-start-download-no-space.png");
    canvas.ShowDownloadAssetPopup({true, "150", defaultKey, descriptionKey});
    Frames(2);
    EXPECT_FALSE(IsVisible("downloadAssetPanel/notEnoughDiskSpaceText"));
    EXPECT_EQ(TextOf("downloadAssetPanel/downloadText"), "New game content is ready to download.");
    EXPECT_TRUE(confirm->Interactable());
    // The popup was shown by the test, but the game is still at its own offer, so the confirm
    // starts the real download.
    Tap("downloadAssetPanel/confirmButton");
    WaitUntil([this] { return Machine().CurrentStateType() != GameStateType::WaitingRemoteContent; },
              "the download's end", 60);
}

// The terms ease in where the languages were, their box under the button of English: the second click of a double
// click on English is not taken for the box, which only the player's own click ticks.
TEST_F(StartupJourney, ADoubleClickOnALanguageLeavesTheTermsUnticked) {
    StartGame();
    WaitFor("languageSettingPanel/text=English");
    // The point is kept because the second click must land on the same spot, where the language
    // button may no longer be found by name.
    const Vector2 english = Reach("languageSettingPanel/text=English");
    TapAt(english);
    Seconds(0.06);
    TapAt(english);
    WaitFor("termOfServicePanel/acceptButton");
    // Gives the panel time to come to rest, so that the box's rectangle is compared where it
    // finally lies.
    Seconds(1);
    const Ref<GameToggle> box = Find<GameToggle>("termOfServicePanel/checkBox");
    // Guards the test itself: if the layout moved the box away from this point, the second click
    // would miss it and an unticked box would prove nothing.
    ASSERT_TRUE(RectOf("termOfServicePanel/checkBox").Contains(english)) << "the box lies under the button";
    EXPECT_FALSE(box->IsOn()) << "the second click ticked the terms";
    EXPECT_FALSE(Find<GameButton>("termOfServicePanel/acceptButton")->Interactable());
    Tap("checkBox");
    EXPECT_TRUE(box->IsOn());
    Tap("acceptButton");
    Download();
}

// A first start tells analytics of each step it passes, with what the player chose; the prompt for notifications goes
// out once the analytics services have started, and only once.
TEST_F(StartupJourney, AFirstStartTellsAnalyticsOfEachStep) {
    FinishTutorials();
    FirstStart();
    std::vector<std::string> names;
    std::map<std::string, std::map<std::string, AnalyticsValue>> fields;
    for (const AnalyticsEvent& event : Service<Analytics>().Recorded())
        if (!event.name.starts_with("Register_download_Prewarm_shader")) {
            names.push_back(event.name);
            // insert does not overwrite, so if an event were sent twice, the values of the first
            // would stay. The exact list of names below rules out such repeats.
            fields[event.name].insert(event.parameters.begin(), event.parameters.end());
        }
    EXPECT_THAT(names,
                testing::ElementsAre("Register_Complete_notificationPrompt", "Register_Landing_languageSelection",
                                     "Register_Complete_languageSelection", "Register_Landing_pdpa",
                                     "Register_Complete_pdpaAgree", "Register_download_Data_Open_New",
                                     "Register_download_Data_Start_New", "Register_download_Data_Complete_New",
                                     "Register_Landing_login", "Account_logIn", "Register_Complete_logIn",
                                     "Register_Landing_press_start", "Register_Complete_press_start"));
    // Looking up an event that was not sent gives an empty entry and so answers false. A false
    // answer therefore means something only together with the list of names checked above.
    const auto has = [&](const std::string& name, const std::string& key) { return fields[name].contains(key); };
    EXPECT_EQ(fields["Register_Complete_notificationPrompt"]["allowSelection"], AnalyticsValue(true));
    EXPECT_EQ(fields["Register_Complete_languageSelection"]["language"], AnalyticsValue(std::string("EN")));
    EXPECT_EQ(fields["Register_download_Data_Open_New"]["remoteAssetSize"],
              fields["Register_download_Data_Start_New"]["remoteAssetSize"]);
    for (const char* key : {"defaultGraphicSettings", "deviceModel", "deviceActualRAM", "deviceRoundedRAM",
                            "processorType", "graphicsDeviceName"})
        EXPECT_TRUE(has("Register_download_Data_Complete_New", key)) << key;
    EXPECT_EQ(fields["Account_logIn"]["loginType"], AnalyticsValue(std::string("guest")));
    EXPECT_EQ(fields["Account_logIn"]["autoLogin"], AnalyticsValue(false));
    EXPECT_EQ(fields["Register_Complete_logIn"]["newUser"], AnalyticsValue(true));
    EXPECT_TRUE(has("Register_Complete_press_start", "gamePlayerID"));
    EXPECT_FALSE(has("Register_Landing_login", "gamePlayerID")) << "no player is signed in yet";
    EXPECT_EQ(Service<Preferences>().GetInt("AnalyticsNotificationSent", -1), 1);

    // The second start goes straight to the title, with language, terms, download and sign-in
    // already settled, so PressStart is enough.
    RestartGame();
    PressStart();
    // At most one and not exactly one, so the check holds whether or not the record outlives the
    // restart.
    EXPECT_LE(std::ranges::count(Service<Analytics>().Recorded(), std::string("Register_Complete_notificationPrompt"),
                                 &AnalyticsEvent::name),
              1);
}

// A player who refuses notifications is remembered as such, and the start goes on.
TEST_F(StartupJourney, ARefusedNotificationPermissionIsStoredAndTheStartGoesOn) {
    Service<NotificationPermission>().SetAnswer(PermissionStatus::Denied);
    StartGame();
    // Reaching the language panel is the proof that the refusal did not stop the start. The
    // default of -1 below tells a stored refusal, 0, from no answer stored.
    WaitFor("languageSettingPanel/text=English");
    EXPECT_EQ(Service<Preferences>().GetInt(InitialState::NOTIFICATION_PERMISSION_KEY, -1), 0);
}

// Compares a second start with the first through the server's players, the download event and the
// prewarm reports, none of which may show anything new.
TEST_F(StartupJourney, ASecondStartRestoresTheSamePlayerAndDownloadsNothing) {
    FinishTutorials();
    FinishTutorials();
    FirstStart();
    const std::vector<std::string> players = Server().PlayerIds();

    RestartGame();
    // Counted before the second start is played through, so a report that it sends appears as a
    // difference.
    const size_t prewarmEventsBefore = PrewarmEvents().size();
    // The subscription below needs the manager that belongs to the restarted game, and has to be
    // in place before a download could begin.
    WaitUntil([] { return static_cast<bool>(SharedContext::Get<RemoteAssetManager>()); }, "the first scene");
    int downloads = 0;
    Require<RemoteAssetManager>().EventStartDownloadProcess.Add(Bind(&listener, [&] { ++downloads; }));
    PressStart();

    EXPECT_EQ(downloads, 0);
    EXPECT_EQ(PrewarmEvents().size(), prewarmEventsBefore) << "the shaders of this version are warm already";
    EXPECT_EQ(Server().PlayerIds(), players);
    EXPECT_EQ(Server().RequestCount("register_or_get"), 1u) << "the guest is restored by its id";
}

// The title screens name the release phase and the game data's version that the remote settings give; the lobby shows
// neither.
TEST_F(StartupJourney, TheTitleScreensNameTheReleasePhaseAndTheGameDataVersion) {
    FinishTutorials();
    // Edited before StartGame because the settings are fetched early in the start. The phase is
    // shown translated, "cbt" as "Closed Beta", while the version is shown as given.
    Server().EditRemoteConfig("game_config", R"({"release_phase": "cbt", "game_data_version": "2027.1"})");
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    EXPECT_EQ(Find<Text>("versionNumberText")->GetText(), "2027.1");
    EXPECT_EQ(TextOf("releasePhaseText"), "Closed Beta");
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "title-version.png");
    Tap("startButton");
    WaitForState(GameStateType::Lobby);
    EXPECT_FALSE(IsVisible("versionNumberText"));
    EXPECT_FALSE(IsVisible("releasePhaseText"));
}

// Restarts through the running game's own controller, not with the fixture's RestartGame. The
// machine is in the lobby when asked, so the wait for the title inside PressStart cannot be met by
// the title passed earlier; that wait also allows for the controller being absent for a while.
TEST_F(StartupJourney, ASoftRestartComesBackToTheTitleScreen) {
    FinishTutorials();
    FinishTutorials();
    FirstStart();
    WaitFor("lobbyPanel");
    Require<GameController>().RestartGame(true, false, false);
    PressStart();
    WaitFor("lobbyPanel");
}

} // namespace
} // namespace pellinor
