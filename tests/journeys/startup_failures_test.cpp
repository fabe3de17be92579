#include "engine/audio/audio_mixer.h"
#include "engine/audio/playlist_controller.h"
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "engine/os/process_settings.h"
#include "engine/scene/asset.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "support/engine/assets_dir.h"
#include "support/engine/scripted_server.h"
#include "support/journey.h"

#include <cstdlib>
#include <fstream>
#include <functional>

namespace pellinor {
namespace {

/// A failure of the start-up, how the sandbox is made to cause it, and what the player must see: the code on the error
/// popup, or the message of the Error screen, where the start-up ends without a code of its own.
struct StartupFailure {
    std::string name;
    std::function<void(sandbox::Sandbox&)> arrange;
    std::string expected;
    /// The part of the start-up that the player reaches before the failure.
    bool isAfterSignIn = false;
};

class StartupFailureJourney : public Journey, public testing::WithParamInterface<StartupFailure> {
protected:
    bool IsIn(GameStateType::Id state) {
        const auto game = SharedContext::Get<GameController>();
        return game && game->GetStateController()->IsCurrentState(state);
    }
    std::string CodeOnScreen() {
        if (IsVisible("errorPopup/errorCodeText"))
            return TextOf("errorPopup/errorCodeText");
        if (IsIn(GameStateType::Error) && IsVisible("errorText") && !TextOf("errorText").empty())
            return "Error screen: " + TextOf("errorText");
        return "";
    }
    /// Plays the start as far as it goes, or until `isFarEnough`, tapping on whatever the player is offered, and
    /// answers the code on the error popup.
    std::string ShownCode(const std::function<bool()>& isFarEnough = {}) {
        const std::pair<GameStateType::Id, const char*> offers[] = {
            {GameStateType::StartLoadingRemote, "downloadAssetPanel/confirmButton"},
            {GameStateType::Login, "loginPanel/guestBtn"},
            {GameStateType::PressStart, "welcomePanel/startButton"}};
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (const std::string code = CodeOnScreen(); !code.empty())
                return code;
            if (isFarEnough && isFarEnough())
                return "";
            for (const auto& [state, button] : offers) {
                try {
                    if (IsIn(state) && IsVisible(button))
                        Tap(button);
                } catch (const DriveError&) {
                }
            }
            Frame();
        }
        return "none";
    }
    /// Once the popup has eased in.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES")) {
            Seconds(0.6);
            Shot(std::filesystem::path(folder) / (name + ".png"));
        }
    }
};

TEST_P(StartupFailureJourney, EndsInItsErrorOnScreen) {
    const StartupFailure& failure = GetParam();
    AllowError("");
    // As an unattended start: the language is chosen and the terms are accepted.
    Service<Preferences>().SetString("language", "EN");
    Service<Preferences>().SetInt("eula", 1);
    if (failure.isAfterSignIn)
        FinishTutorials();
    else
        failure.arrange(Server());
    StartGame();
    if (failure.isAfterSignIn) {
        ShownCode();
        WaitUntil([&] { return IsIn(GameStateType::Lobby); }, "the lobby");
        failure.arrange(Server());
    }
    const std::string shown = ShownCode();
    Picture("startup-" + failure.name);
    EXPECT_THAT(shown, testing::StartsWith(failure.expected));
    // A code comes on a popup, whose button leads on.
    if (!failure.expected.starts_with("Error screen"))
        EXPECT_TRUE(IsVisible("errorPopup/okButton"));
}

// An unsupported version's button opens the store's page that the remote settings name; with an empty page it opens
// nothing and says so.
TEST_F(StartupFailureJourney, TheStoreButtonOfAnUnsupportedVersionOpensTheStoresPage) {
    AllowError("");
    const struct {
        const char* name;
        const char* store;
        bool isOpened;
    } CASES[] = {{"named", nullptr, true}, {"empty", R"({"store_android": ""})", false}};
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.name);
        if (&each != CASES)
            StartOver();
        Service<Preferences>().SetString("language", "EN");
        Service<Preferences>().SetInt("eula", 1);
        Server().EditRemoteConfig("game_config", R"({"is_version_supported": false})");
        if (each.store)
            Server().EditRemoteConfig("game_store", each.store);
        StartGame();
        ASSERT_THAT(ShownCode(), testing::StartsWith("Error screen: This version is no longer supported."));
        ASSERT_TRUE(IsVisible("button"));
        const std::size_t opened = Service<Device>().OpenedUrls().size();
        const int refusals = CountLogged("ErrorState: storeUrl is null or empty.");
        Tap("button");
        Frame();
        const std::vector<std::string>& urls = Service<Device>().OpenedUrls();
        if (each.isOpened) {
            ASSERT_EQ(urls.size(), opened + 1);
            EXPECT_THAT(urls.back(), testing::EndsWith("/pages/update"));
        } else {
            EXPECT_EQ(urls.size(), opened);
            EXPECT_EQ(CountLogged("ErrorState: storeUrl is null or empty."), refusals + 1);
        }
        EXPECT_TRUE(IsIn(GameStateType::Error));
    }
}

// A network error restarts the game when it is closed, and the start-up then goes on.
TEST_F(StartupFailureJourney, TheNetworkErrorRetriesOnceClosed) {
    AllowError("");
    Service<Preferences>().SetString("language", "EN");
    Service<Preferences>().SetInt("eula", 1);
    Server().InjectFault({.path = "create-token", .kind = sandbox::FaultKind::Cut, .always = true});
    StartGame();
    EXPECT_EQ(ShownCode(), "1000001");

    Server().ClearFaults();
    Tap("okButton");
    WaitUntil([&] { return IsIn(GameStateType::StartLoadingRemote) || IsIn(GameStateType::Login); }, "the retry", 60);
}

// A restart stops the music; the title's music, which the player heard before an error at the sign-in, plays again
// when the title comes back.
TEST_F(StartupFailureJourney, TheTitlesMusicPlaysAgainAfterARestartFromTheSignIn) {
    AllowError("");
    Service<Preferences>().SetString("language", "EN");
    Service<Preferences>().SetInt("eula", 1);
    const auto isMusicPlaying = [] {
        for (const Ref<PlaylistController>& controller : Service<AudioMixer>().PlaylistControllers())
            if (controller && controller->CurrentVoice() && controller->CurrentVoice()->IsPlaying())
                return true;
        return false;
    };
    Server().InjectFault({.path = "register_or_get", .kind = sandbox::FaultKind::Cut, .always = true});
    StartGame();
    EXPECT_EQ(ShownCode(), "1000001");
    const std::string music = Require<GameDataSoundManager>().CurrentBGMId();
    ASSERT_FALSE(music.empty()) << "the title's music";
    ASSERT_TRUE(isMusicPlaying());

    Server().ClearFaults();
    Tap("okButton");
    WaitUntil([&] { return IsIn(GameStateType::Login) || IsIn(GameStateType::PressStart); }, "the title again", 60);
    WaitUntil(isMusicPlaying, "the title's music again");
    EXPECT_EQ(Require<GameDataSoundManager>().CurrentBGMId(), music);
}

// Settings from a server whose certificate is not trusted: after the retries the popup says so, in the player's
// language, and its button starts the game again.
TEST_F(StartupFailureJourney, AnUntrustedCertificateIsNamedOnThePopupInEnglishAndThai) {
    AllowError("");
    const ScriptedServer secure([](ScriptedConnection&) {}, true);
    const struct {
        const char* language;
        const char* title;
        const char* text;
    } CASES[] = {
        {"EN", "Untrusted server", "The server's certificate is not trusted, so the game did not connect to it."},
        {"TH", "เซิร์ฟเวอร์ไม่น่าเชื่อถือ", "ใบรับรองของเซิร์ฟเวอร์ไม่น่าเชื่อถือ เกมจึงไม่ได้เชื่อมต่อกับเซิร์ฟเวอร์นั้น"},
    };
    for (const auto& each : CASES) {
        SCOPED_TRACE(each.language);
        if (&each != CASES)
            StartOver();
        Service<Preferences>().SetString("language", each.language);
        Service<Preferences>().SetInt("eula", 1);
        StartGame();
        Service<ProcessSettings>().configUrl = secure.Address("/config");
        EXPECT_EQ(ShownCode(), "1000011");
        EXPECT_EQ(TextOf("errorPopup/headerText"), each.title);
        EXPECT_EQ(TextOf("errorPopup/infoText"), each.text);
        EXPECT_TRUE(IsVisible("errorPopup/okButton"));
        Picture(std::string("startup-untrusted-certificate-") + each.language);
    }
}

// The catalogue's wait bar counts up while the catalogue loads and stops when loading it fails.
TEST_F(StartupFailureJourney, TheCatalogueWaitStopsAtItsError) {
    AllowError("");
    Service<Preferences>().SetString("language", "EN");
    Service<Preferences>().SetInt("eula", 1);
    Server().InjectFault({.path = "catalog_root.json", .kind = sandbox::FaultKind::Status503, .always = true});
    StartGame();
    EXPECT_EQ(ShownCode(), "2000500");
    Picture("startup-catalogue-error");
    EXPECT_TRUE(IsVisible("errorPopup/okButton")) << "a catalogue that failed may load on the next try";
    const std::string shown = TextOf("loadingProgressPanel/nowLoadingText");
    EXPECT_THAT(shown, testing::Not(testing::IsEmpty()));
    Seconds(3);
    EXPECT_EQ(TextOf("loadingProgressPanel/nowLoadingText"), shown);
}

// A build whose content lacks the lobby's main menu page, as an older build against newer content, does not leave the
// player before an empty lobby: it ends in the error screen.
TEST_F(StartupFailureJourney, ALobbyWithoutItsMainMenuPageEndsInTheErrorScreen) {
    FinishTutorials();
    AllowError("");
    Service<Preferences>().SetString("language", "EN");
    Service<Preferences>().SetInt("eula", 1);
    const std::string page = "lobby/main_menu.xml";
    std::ifstream file(AssetsDir() / "content" / page, std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(file), {}};
    ASSERT_THAT(original, testing::HasSubstr("MainmenuCanvas"));
    StartGame();
    // The downloaded content is in by the time the player signs in; the page goes from it then.
    EXPECT_EQ(ShownCode([&] { return IsIn(GameStateType::Login) || IsIn(GameStateType::PressStart); }), "");
    AssetLibrary::MountFile(page, "<assets/>");
    const std::string shown = ShownCode();
    AssetLibrary::MountFile(page, original);
    EXPECT_THAT(shown, testing::StartsWith("Error screen: "));
    EXPECT_TRUE(IsIn(GameStateType::Error))
        << "in state " << SharedContext::Get<GameController>()->GetStateController()->CurrentStateType();
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailureJourney,
    testing::Values(StartupFailure{"NoServer",
                                   [](sandbox::Sandbox& server) {
                                       server.InjectFault(
                                           {.path = "/api/", .kind = sandbox::FaultKind::Cut, .always = true});
                                   },
                                   "1000001"},
                    StartupFailure{"RefusedToken",
                                   [](sandbox::Sandbox& server) {
                                       server.InjectFault({.path = "create-token",
                                                           .kind = sandbox::FaultKind::Refuse,
                                                           .always = true,
                                                           .errorCode = "4000601"});
                                   },
                                   "4000601"},
                    StartupFailure{"Maintenance", [](sandbox::Sandbox& server) { server.SetMaintenance(true); },
                                   "Error screen: The academy is closed for maintenance."},
                    StartupFailure{"UnsupportedVersion",
                                   [](sandbox::Sandbox& server) {
                                       server.EditRemoteConfig("game_config", R"({"is_version_supported": false})");
                                   },
                                   "Error screen: This version is no longer supported."},
                    StartupFailure{"DamagedGameSettings",
                                   [](sandbox::Sandbox& server) {
                                       server.EditRemoteConfig("game_config", R"({"request_time_out_sec": []})");
                                   },
                                   "1000003"},
                    StartupFailure{"FailedDownload",
                                   [](sandbox::Sandbox& server) {
                                       server.InjectFault(
                                           {.path = ".bundle", .kind = sandbox::FaultKind::Status500, .always = true});
                                   },
                                   "2000502"},
                    StartupFailure{"SecondSignIn", [](sandbox::Sandbox& server) { server.SignInElsewhere(); },
                                   "4000802", true}),
    [](const testing::TestParamInfo<StartupFailure>& info) { return info.param.name; });

} // namespace
} // namespace pellinor
