/*
 * Drives the settings popup in a running game, from the lobby and from the title, and compares
 * what the popup shows with what the managers, the stored preferences and the sandbox server hold.
 * The tab check, the pictures and the closing are shared through a template over the journey
 * fixture, and two derived fixtures add their own way of opening the popup. A test first brings
 * the game to the lobby or the title, then opens the settings, then presses its way through the
 * rows. Game data that a test publishes goes to the server before the game gets that far. From the
 * lobby the popup opens on the gameplay tab, from the title on the graphics tab.
 */
#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/slider.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/services/settings/option_setting_controller.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/states/settings_state_controller.h"
#include "game/settings/visualizers/settings_visualizer.h"
#include "game/settings/widgets/ui_settings_popup.h"
#include "game/ui/widgets/game_toggle.h"
#include "journeys/lobby_journey.h"
#include "journeys/startup_journey.h"

namespace pellinor {
namespace {

/// What both openers check of the popup.
template <class Base>
class SettingsScreen : public Base {
protected:
    /// The selected tab button and the one panel shown.
    void ExpectTab(const std::string& tab) {
        // Each name is the stem of two paths: "audio" gives audioTabButton/selectedBackground and
        // audioPanel. Both must be visible for the chosen tab and hidden for the other four, so a
        // panel left showing after a switch fails just as a missing one does. A new tab has to be
        // added to this list, or its panel goes unchecked.
        for (const char* name : {"gameplay", "graphics", "audio", "account", "others"}) {
            const bool isChosen = tab == name;
            // IsVisible comes from the template parameter Base, so it is found only through
            // this->; the same holds for the other inherited calls in this class.
            EXPECT_EQ(this->IsVisible(fmt::format("SettingPopup/{}TabButton/selectedBackground", name)), isChosen)
                << name;
            EXPECT_EQ(this->IsVisible(fmt::format("SettingPopup/{}Panel", name)), isChosen) << name;
        }
    }
    /// At 16:9 and 4:3; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // With the variable unset this returns before the waits below, so a test cannot count on
        // Pictures to let the screen settle and has to wait by itself where it needs to.
        const char* folder = std::getenv("PELLINOR_PICTURES");
        if (!folder)
            return;
        this->Seconds(0.5);
        this->Shot(std::filesystem::path(folder) / (name + ".png"));
        Screen& screen = Service<Screen>();
        // The size is read before it is changed, because the rest of the test presses its way over
        // the same screen and needs it back.
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        this->Seconds(0.3);
        this->Shot(std::filesystem::path(folder) / (name + "-4x3.png"));
        // The old size gets its own 0.3 seconds to take effect before the caller goes on pressing
        // buttons.
        screen.SetSize(width, height);
        this->Seconds(0.3);
    }
    void CloseSettings() {
        // Waiting for the frame to hide, instead of for a fixed time, lets the caller open the
        // popup again or check the screen behind it at once.
        this->Tap("SettingPopup/closeButton");
        this->WaitUntil([this] { return !this->IsVisible("SettingPopup/frame"); }, "the popup to hide");
    }
};

// Reaches the popup through the lobby's side menu, so that a test needs EnterLobby before
// OpenSettings.
class SettingsLobbyJourney : public SettingsScreen<LobbyJourney> {
protected:
    // Returns with the popup open on its first tab. The assertion inside leaves only this helper
    // when it fails, not the calling test, and it needs the helper to return void.
    void OpenSettings() {
        Press("rightSideMenuButton");
        Frames(2);
        ASSERT_TRUE(MainMenu().IsRightSideMenuOpen());
        // The menu already counts as open after two frames, so the assertion above is no sign that
        // it has settled; this time passes before a button inside it is pressed.
        Seconds(0.6);
        Press("rightSideMenuPanel/settingsButton");
        WaitFor("SettingPopup/closeButton");
        Seconds(0.6);
    }
    // Opens the dropdown of the row and presses the entry by its visible text. The row is an
    // object name and stays the same in every language, while the option must be spelt as the list
    // shows it.
    void ChooseOption(const std::string& row, const std::string& option) {
        Press(row + "/dropdown");
        Press("text=" + option);
    }
};

// Walks through three tabs, changing values on the way, then closes and opens the popup again to
// see that the values were stored and that the first tab is the gameplay tab once more.
TEST_F(SettingsLobbyJourney, TheLobbyOpensTheGameplayTabAndEachTabButtonSwitchesTheTab) {
    EnterLobby();
    OpenSettings();
    ExpectTab("gameplay");
    GameplaySettingManager& gameplay = *Game().GetGameplaySettingManager();
    Pictures("settings-gameplay");

    ChooseOption("cutsceneOptionDropdown", "Skip");
    EXPECT_EQ(gameplay.CurrentCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
    // The dropdown and the checkbox together make one play mode. Skip with the box ticked stays
    // SkipCutscene, and Always with the box ticked gives OnceADayCutscene. Ticking the box while
    // Skip is chosen shows that the tick is kept without overruling the skip.
    Press("onceADayCheckbox/checkboxButton");
    EXPECT_TRUE(gameplay.IsCutscenePlayOncePerDay());
    EXPECT_EQ(gameplay.CurrentCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene) << "skipping stays";
    ChooseOption("cutsceneOptionDropdown", "Always");
    EXPECT_EQ(gameplay.CurrentCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene)
        << "the full cut-scene with the box ticked plays once a day";
    ChooseOption("cameraShakingOptionDropdown", "Off");
    EXPECT_FALSE(gameplay.IsCameraShakingEnabled());

    Press("graphicsTabButton");
    ExpectTab("graphics");
    Pictures("settings-graphics");
    Press("audioTabButton");
    ExpectTab("audio");
    MixerSoundManager& sound = Require<MixerSoundManager>();
    // The mute state is read, not assumed, and the checks below ask for its opposite. Starting
    // unmuted, wasMuted is false, so after the press both the manager's status and the mark on the
    // button must be true.
    const bool wasMuted = sound.GetMasterVolumeMuteStatus();
    Pictures(wasMuted ? "settings-audio-muted" : "settings-audio-unmuted");
    Press("masterMuteToggle");
    EXPECT_NE(sound.GetMasterVolumeMuteStatus(), wasMuted);
    EXPECT_NE(IsVisible("selectedMasterMute"), wasMuted);
    // Compares two comparisons, so that it holds for either starting state: the two sliders share
    // a fill colour exactly when master and music are both muted or both unmuted. With only the
    // master muted both sides are false, which passes.
    EXPECT_EQ(Find<engine::Slider>("masterSlider")->FillColor() == Find<engine::Slider>("bgmSlider")->FillColor(),
              sound.GetMasterVolumeMuteStatus() == sound.GetPlaylistMuteStatus())
        << "a muted volume is drawn in grey";
    Pictures("settings-audio");

    Seconds(0.6);
    CloseSettings();
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::MainMenu));
    // The next OpenSettings begins with the side-menu button again, so the menu has to be closed
    // before it.
    WaitUntil([this] { return !MainMenu().IsRightSideMenuOpen(); }, "the side menu to close with the popup");

    OpenSettings();
    ExpectTab("gameplay");
    // The value is the index of the option in the list: Off, chosen before the popup was closed,
    // is 1.
    EXPECT_EQ(Find<DropdownWithEvent>("cameraShakingOptionDropdown/dropdown")->Value(), 1)
        << "the tab is filled from the stored settings";
}

// Back from the arena, whose battles always skip, the tab shows and changes the player's own choice.
TEST_F(SettingsLobbyJourney, AfterTheArenaTheGameplayTabShowsAndChangesTheSavedCutsceneChoice) {
    EnterLobby();
    // The mode is selected before the popup opens, so the tab is filled while the arena is the
    // current mode.
    Game().GetGameModeManager()->SelectMode(GameModeEnum::Arena);
    OpenSettings();
    EXPECT_EQ(Find<DropdownWithEvent>("cutsceneOptionDropdown/dropdown")->Value(), 0) << "Always";
    Press("onceADayCheckbox/checkboxButton");
    GameplaySettingManager& gameplay = *Game().GetGameplaySettingManager();
    // The saved mode is checked while the arena is still selected, since the arena has a current
    // mode of its own. Once a mission is selected, the current mode must follow the saved one.
    EXPECT_EQ(gameplay.SavedCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
    Game().GetGameModeManager()->SelectMode(GameModeEnum::Mission);
    EXPECT_EQ(gameplay.CurrentCutscenePlayMode(), CutscenePlayModeEnum::OnceADayCutscene);
}

// Counts how often a tab is entered and how often the popup reports its closing, since a doubled
// call would leave the screen looking the same.
TEST_F(SettingsLobbyJourney, TheOpenTabIsNotEnteredAgainAndTheBackgroundClosesOnceEvenWhenPressedTwice) {
    EnterLobby();
    OpenSettings();
    SettingsStateController& settings = *MainMenu().GetSettingsStateController();
    int entered = 0, closed = 0;
    // The counters are hooked up after the popup has opened, so the first entering of the gameplay
    // tab is not in them and both start from zero with that tab open.
    settings.OnStarted.Add(&listener, [&entered](BaseState&) { ++entered; });
    settings.EventCloseButtonClicked.Add(&listener, [&closed] { ++closed; });
    Press("gameplayTabButton");
    // Stands for a second opening while the popup is already open; like the press on the open tab,
    // it must not start the tab's state again.
    settings.Initialize(nullptr);
    Seconds(0.5);
    EXPECT_EQ(entered, 0) << "neither the open tab nor a second opening enters a tab";

    // The tap near the corner of the screen hits the background, and raising the visualizer's
    // event straight after it acts as the second press.
    TapAt(Vector2(24, 24));
    settings.GetSettingsVisualizer()->EventCloseButtonClicked();
    WaitUntil([&closed] { return closed > 0; }, "the close");
    // The wait above ends with the first close, so these two seconds give a second one the time to
    // arrive and be counted.
    Seconds(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_FALSE(IsVisible("SettingPopup/frame"));

    OpenSettings();
    // The counter is still hooked to the same controller and stood at 0, so exactly one entering
    // belongs to this opening.
    EXPECT_EQ(entered, 1) << "the next opening enters its first tab afresh";
    ExpectTab("gameplay");
}

// Switches to Thai and back within one opening of the popup; the waits for the row's label show
// that the open tab is refilled without being left.
TEST_F(SettingsLobbyJourney, TheLanguageRefillsTheOpenTabInThai) {
    EnterLobby();
    OpenSettings();
    ChooseOption("languageOptionDropdown", "ไทย");
    EXPECT_EQ(OptionSettingController::GetLanguageSetting(), "TH");
    WaitFor("SettingPopup/text=ภาษา");
    Pictures("settings-gameplay-th");
    Press("graphicsTabButton");
    Pictures("settings-graphics-th");
    Press("audioTabButton");
    Pictures("settings-audio-th");
    // The language row is on the gameplay tab, so the test has to go back there before it can
    // choose English again.
    Press("gameplayTabButton");
    ChooseOption("languageOptionDropdown", "English");
    WaitFor("SettingPopup/text=Language");
}

// The redeem-code page has one address for every language: the sandbox answers the web view in the game's language,
// as it does for the terms and the privacy policy, whose addresses name theirs.
TEST_F(SettingsLobbyJourney, TheWebPagesOfTheOthersTabReadInThaiWhenTheGameDoes) {
    EnterLobby();
    OpenSettings();
    ChooseOption("languageOptionDropdown", "ไทย");
    WaitFor("SettingPopup/text=ภาษา");
    Press("othersTabButton");
    ExpectTab("others");
    const std::string page = "WebViewPopup/pageText";
    // Each entry holds the button, the title expected, words that the Thai page must contain and
    // words of the English page that it must not. The last one catches a page that is served in
    // English under a Thai title.
    for (const auto& [button, title, words, english] :
         {std::tuple{"codeRedeemButton", "แลกโค้ด", "โค้ดของขวัญ", "gift codes"},
          {"termOfServiceButton", "ข้อกำหนดการให้บริการ", "เกมตัวอย่าง", "sample game"}}) {
        SCOPED_TRACE(button);
        Press(button);
        // The text element can be visible while it is still empty, so the wait asks for both
        // before the page is read.
        WaitUntil([&] { return IsVisible(page) && !TextOf(page).empty(); }, "the page");
        EXPECT_EQ(TextOf("WebViewPopup/titleText"), title);
        EXPECT_THAT(TextOf(page), testing::HasSubstr(words));
        EXPECT_THAT(TextOf(page), testing::Not(testing::HasSubstr(english)));
        // The button is a plain character pointer, so comparing it directly would compare
        // addresses; the string_view makes it a comparison of the text.
        if (std::string_view(button) == "codeRedeemButton")
            Pictures("settings-redeem-code-th");
        Press("WebViewPopup/closeButton");
        WaitUntil([this] { return !IsVisible("WebViewPopup/frame"); }, "the web page to close");
    }
}

// In the lobby the player's record is loaded, so the tab has a UID to show; the label and the
// clipboard are both held against the code in that record.
TEST_F(SettingsLobbyJourney, TheAccountTabShowsAGuestItsUIDAndCopiesIt) {
    EnterLobby();
    OpenSettings();
    Press("accountTabButton");
    ExpectTab("account");
    const std::string uid = Require<UserDataManager>().UserData().GetPlayerData().Code();
    EXPECT_EQ(TextOf("uidText"), uid);
    EXPECT_TRUE(IsVisible("guestAccountComponent")) << "no provider is linked";
    EXPECT_FALSE(IsVisible("signOutButton"));
    EXPECT_FALSE(IsVisible("accountNamesComponent"));
    EXPECT_TRUE(IsVisible("googleSignInButton/text=Sign in with Google"));
    Pictures("settings-account");
    Press("uidCopyButton");
    EXPECT_EQ(Service<Device>().ClipboardText(), uid);
}

// Where the game turns voices off for everyone, the audio tab has no voice row, on every visit of the tab.
TEST_F(SettingsLobbyJourney, TheAudioTabLeavesOutTheVoiceRowWhereTheGameTurnsVoicesOff) {
    // Published before EnterLobby, so that the game has this data by the time the audio tab is
    // filled.
    Server().PublishGameData(R"({"force_disable_configs": {"disable_option_settings": ["audio/voice-over"]}})");
    EnterLobby();
    OpenSettings();
    // The gameplay tab is opened between the two visits, because pressing the button of a tab that
    // is already open does not enter it again.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Press("audioTabButton");
        ExpectTab("audio");
        // A slider that must stay shows that the panel is there and filled, so that the missing
        // voice row cannot come from an empty panel or a changed path.
        EXPECT_TRUE(IsVisible("SettingPopup/audioPanel/sfxSlider"));
        EXPECT_FALSE(IsVisible("SettingPopup/audioPanel/voiceSlider"));
        EXPECT_FALSE(IsVisible("SettingPopup/audioPanel/voiceMuteToggle"));
        Press("gameplayTabButton");
        ExpectTab("gameplay");
    }
}

// Where the game switches them off, the others tab has no in-game notification switches, which are then kept off, and
// no credits button, and the account tab no support button, on every visit of the tabs.
TEST_F(SettingsLobbyJourney, TheGameDataTakesAwayTheInGameNotificationsTheCreditsAndTheSupport) {
    Server().PublishGameData(R"({"force_disable_configs": {"disable_option_settings":
        ["others/notification/in-game", "others/credits", "account/support"]}})");
    EnterLobby();
    OptionSettingController& options = *Game().GetOptionSettingController();
    // The switch is still on here although the game data has already taken its button away. The
    // loop below finds it off once the others tab has been opened, so this line shows that the
    // value really changed.
    ASSERT_TRUE(options.IsDailyTaskNotiEnable()) << "on on a fresh install";
    OpenSettings();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Press("othersTabButton");
        ExpectTab("others");
        // This button and the redeem-code one below are not on the list in the game data, and have
        // to survive the removal of their neighbours.
        EXPECT_TRUE(IsVisible("SettingPopup/othersPanel/fullResourceNotiButton"));
        EXPECT_FALSE(IsVisible("SettingPopup/othersPanel/dailyTaskNotiButton"));
        EXPECT_FALSE(IsVisible("SettingPopup/othersPanel/itemAcquiredNotiButton"));
        EXPECT_FALSE(IsVisible("SettingPopup/othersPanel/creditsButton"));
        EXPECT_TRUE(IsVisible("SettingPopup/othersPanel/codeRedeemButton"));
        EXPECT_FALSE(options.IsDailyTaskNotiEnable());
        EXPECT_FALSE(options.IsItemAcquiredNotiEnable());
        // Taken on the second visit, so that the picture shows what a repeated filling of the tab
        // leaves.
        if (visit == 1)
            Pictures("settings-others-switched-off");
        Press("accountTabButton");
        ExpectTab("account");
        EXPECT_FALSE(IsVisible("SettingPopup/accountPanel/contactSupportButton"));
        EXPECT_TRUE(IsVisible("SettingPopup/accountPanel/deleteAccountButton"));
    }
}

// Goes through the others tab from top to bottom: a notification switch, a social link, the
// redeem-code page, and the credits twice, first skipped and then left to run out.
TEST_F(SettingsLobbyJourney, TheOthersTabSwitchesANotificationAndTheCreditsRestoreTheMusicWhenSkipped) {
    EnterLobby();
    OptionSettingController& options = *Game().GetOptionSettingController();
    GameDataSoundManager& sounds = Require<GameDataSoundManager>();
    EXPECT_FALSE(options.IsFullResourceNotiEnable()) << "off on a fresh install";
    EXPECT_TRUE(options.IsDailyTaskNotiEnable()) << "on on a fresh install";
    OpenSettings();
    Press("othersTabButton");
    ExpectTab("others");
    Press("fullResourceNotiButton");
    EXPECT_TRUE(options.IsFullResourceNotiEnable());
    Press("fullResourceNotiButton");
    EXPECT_FALSE(options.IsFullResourceNotiEnable()) << "a second press goes back";
    Pictures("settings-others");

    // A reference to the device's own list, so addresses opened later in the test appear in it
    // without asking again.
    const std::vector<std::string>& opened = Service<Device>().OpenedUrls();
    Press("discordButton");
    // Has to stop the test when it fails, since back() on an empty vector is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://pellinor.example/chat") << "a social link opens in the browser";
    // Counted before the web page opens, to be compared after it has closed.
    const std::size_t listings = Server().RequestCount("list");
    Press("codeRedeemButton");
    // The sandbox serves the redeem-code page, with the player's code and connection in its address.
    const std::string page = "WebViewPopup/pageText";
    WaitUntil([&] { return IsVisible(page) && !TextOf(page).empty(); }, "the redeem-code page");
    EXPECT_THAT(TextOf(page), testing::HasSubstr("gift codes"));
    EXPECT_EQ(TextOf("WebViewPopup/titleText"), "Redeem Code");
    Pictures("settings-redeem-code");
    Press("WebViewPopup/openInBrowserButton");
    const std::string uid = Require<UserDataManager>().UserData().GetPlayerData().Code();
    // The address carries the player's code as UID, followed by the connection's id, of which only
    // the name is checked.
    EXPECT_THAT(opened.back(), testing::HasSubstr("/pages/redeem?UID=" + uid + "&ConnectionId="));
    EXPECT_TRUE(opened.back().starts_with("http://")) << "the page lies on the server: " << opened.back();
    Press("WebViewPopup/closeButton");
    WaitUntil([this] { return !IsVisible("WebViewPopup/frame"); }, "the web page to close");
    // The listing is a request to the server, so the backend has to finish its work before the
    // count is read. The check asks for growth and not for exactly one more.
    AwaitBackend();
    EXPECT_GT(Server().RequestCount("list"), listings) << "closing a web page lists the inbox again";

    // Remembered before the credits replace it. It can be empty, in which case the default lobby
    // music is expected afterwards, here and after the second run.
    const std::string lobbyMusic = sounds.CurrentBGMId();
    Press("creditsButton");
    WaitFor("Credit_Canvas/frame");
    Seconds(2);
    EXPECT_EQ(sounds.CurrentBGMId(), "s-credit-bgm-001");
    Pictures("settings-credits");
    // The skip button is hidden until the screen has been tapped once, so skipping takes two taps.
    EXPECT_FALSE(IsVisible("Credit_Canvas/skipButton"));
    Tap("Credit_Canvas/showSkipButtonButton");
    WaitFor("Credit_Canvas/skipButton");
    Seconds(0.6);
    Tap("Credit_Canvas/skipButton");
    WaitUntil([this] { return !IsVisible("Credit_Canvas/frame"); }, "the credits to go");
    EXPECT_EQ(sounds.CurrentBGMId(), lobbyMusic.empty() ? "s-lobby-bgm-001" : lobbyMusic);
    ExpectTab("others");

    Press("creditsButton");
    // The credits' music must be seen to start first: without this wait, the next one, for any
    // other music, would be met at once by the lobby's.
    WaitUntil([&sounds] { return sounds.CurrentBGMId() == "s-credit-bgm-001"; }, "the credits' music");
    // The credits run their full length here, so the wait gets a limit of its own, 60.
    WaitUntil([&sounds] { return sounds.CurrentBGMId() != "s-credit-bgm-001"; }, "the credits to end by themselves",
              60);
    EXPECT_EQ(sounds.CurrentBGMId(), lobbyMusic.empty() ? "s-lobby-bgm-001" : lobbyMusic);
    EXPECT_FALSE(IsVisible("Credit_Canvas/frame"));
}

// Opens the popup from the title screen, where the guest is signed in but the player's record has
// not been loaded.
class SettingsTitleJourney : public SettingsScreen<StartupJourney> {
protected:
    // Plays a first start up to the title: language and terms, download, guest sign-in. It waits
    // for the game state and then for the start button, since the next step needs the title's
    // widgets as well as its state.
    void ReachTheTitle() {
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
    }
    // The title has a settings button of its own, so no side menu is involved.
    void OpenSettings() {
        WaitFor("settingButton");
        Tap("settingButton");
        WaitFor("SettingPopup/closeButton");
        Seconds(0.6);
    }
};

TEST_F(SettingsTitleJourney, TheTitleOpensTheGraphicsTabAndAChangedValueOutlivesARestart) {
    FinishTutorials();
    ReachTheTitle();
    OpenSettings();
    ExpectTab("graphics");
    GraphicSettingsManager& graphics = *Require<GameController>().GetGraphicSettingManager();
    const GraphicQualityEnum before = graphics.CurrentGraphicSetting();
    // Picks a preset that differs from the current one, so that the choice is a real change: High
    // turns to Low, and anything else, such as Medium, to High.
    const GraphicQualityEnum chosen =
        before == GraphicQualityEnum::High ? GraphicQualityEnum::Low : GraphicQualityEnum::High;
    Tap("graphicSettingsDropdown/dropdown");
    WaitFor(chosen == GraphicQualityEnum::High ? "text=High" : "text=Low");
    Tap(chosen == GraphicQualityEnum::High ? "text=High" : "text=Low");
    EXPECT_EQ(graphics.CurrentGraphicSetting(), chosen);
    Pictures("settings-title-graphics");

    Tap("gameplayTabButton");
    ExpectTab("gameplay");
    CloseSettings();
    EXPECT_TRUE(IsIn(GameStateType::PressStart));

    RestartGame();
    WaitForState(GameStateType::PressStart);
    // The manager is fetched again, because the reference taken before the restart need not
    // outlive it.
    EXPECT_EQ(Require<GameController>().GetGraphicSettingManager()->CurrentGraphicSetting(), chosen);
    OpenSettings();
    ExpectTab("graphics");
    EXPECT_EQ(Find<DropdownWithEvent>("graphicSettingsDropdown/dropdown")->CaptionText()->GetText(),
              chosen == GraphicQualityEnum::High ? "High" : "Low");
    CloseSettings();
    PressStart();
}

// The preset list offers Custom only while the settings are custom: a sub-setting changed by hand turns the preset
// to Custom and lists it, and choosing a preset again takes it off the list.
TEST_F(SettingsTitleJourney, TheGraphicsPresetListsCustomOnlyWhileASubSettingWasChangedByHand) {
    FinishTutorials();
    ReachTheTitle();
    OpenSettings();
    ExpectTab("graphics");
    GraphicSettingsManager& graphics = *Require<GameController>().GetGraphicSettingManager();
    // Sets a preset that is not custom through the manager while the tab is open; the two frames
    // let the rows catch up before the list is read.
    graphics.SelectMainGraphicQuality(GraphicQualityEnum::High);
    Frames(2);
    const Ref<DropdownWithEvent> preset = Find<DropdownWithEvent>("graphicSettingsDropdown/dropdown");
    const Ref<DropdownWithEvent> render = Find<DropdownWithEvent>("renderQualityDropdown/dropdown");
    ASSERT_TRUE(preset && render);
    // A copy, kept as the list without Custom for the comparisons further down.
    const std::vector<std::string> presets = preset->Options();
    EXPECT_THAT(presets, testing::Not(testing::Contains("Custom")));
    EXPECT_EQ(preset->CaptionText()->GetText(), "High");

    // Goes to index 1 from 0 and to 0 from anything else, so the value changes whatever it was.
    render->SetValue(render->Value() == 0 ? 1 : 0);
    Frames(2);
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::Custom);
    EXPECT_EQ(preset->Options().size(), presets.size() + 1);
    EXPECT_EQ(preset->Options().back(), "Custom");
    EXPECT_EQ(preset->CaptionText()->GetText(), "Custom");

    // The index is looked up in the list without Custom but used on the longer one. That works
    // because Custom stands at the end and leaves the places before it alone: an entry third in
    // the short list has index 2 in both.
    preset->SetValue(int(std::ranges::find(presets, "High") - presets.begin()));
    Frames(2);
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::High);
    EXPECT_EQ(preset->Options(), presets);
    EXPECT_EQ(preset->CaptionText()->GetText(), "High");
    CloseSettings();
}

// The frame-rate row caps the game at once, with the physics step that goes with the cap, and the choice outlives a
// restart.
TEST_F(SettingsTitleJourney, TheFrameRateRowCapsTheGameAtOnceAndTheChoiceOutlivesARestart) {
    FinishTutorials();
    ReachTheTitle();
    OpenSettings();
    ExpectTab("graphics");
    // The entry has to appear before it can be tapped, and two frames pass afterwards so that the
    // new cap is in force when it is checked.
    const auto choose = [this](const char* option) {
        Tap("frameRateDropdown/dropdown");
        WaitFor(std::string("text=") + option);
        Tap(std::string("text=") + option);
        Frames(2);
    };
    // Looks the dropdown up on each call, so it can be used again after the restart.
    const auto caption = [this] {
        return Find<DropdownWithEvent>("frameRateDropdown/dropdown")->CaptionText()->GetText();
    };
    const std::string other = caption() == "30 FPS" ? "60 FPS" : "30 FPS";
    const bool isThirty = other == "30 FPS";
    choose(other.c_str());
    EXPECT_EQ(caption(), other);
    EXPECT_EQ(Clock::TargetFrameRate(), isThirty ? 30 : 60);
    // The physics step is not simply one over the cap: at 30 FPS it is 1/30, about 0.033 seconds,
    // while at 60 FPS it is 0.02 and not 1/60.
    EXPECT_FLOAT_EQ(Clock::FixedDeltaTime(), isThirty ? 1.0f / 30 : 0.02f);
    EXPECT_EQ(Require<GameController>().GetOptionSettingController()->GetFpsSetting(),
              isThirty ? FrameRateSettingEnum::Low : FrameRateSettingEnum::High);
    CloseSettings();

    RestartGame();
    WaitForState(GameStateType::PressStart);
    OpenSettings();
    ExpectTab("graphics");
    EXPECT_EQ(caption(), other);
    EXPECT_EQ(Clock::TargetFrameRate(), isThirty ? 30 : 60);
    CloseSettings();
}

// A stored cap that the row does not offer (written by hand) is read as the default cap: the game runs at the rate
// that the row shows, and choosing the other rate and then the shown one takes effect each time.
TEST_F(SettingsTitleJourney, AStoredFrameRateThatTheRowDoesNotOfferRunsAndShowsTheDefault) {
    FinishTutorials();
    ReachTheTitle();
    // Written while the game runs, so it needs the restart below for the start-up to read it.
    Service<Preferences>().SetInt("fps", 45);
    RestartGame();
    WaitForState(GameStateType::PressStart);
    OpenSettings();
    ExpectTab("graphics");
    const auto caption = [this] {
        return Find<DropdownWithEvent>("frameRateDropdown/dropdown")->CaptionText()->GetText();
    };
    const std::string shown = caption();
    const int rate = shown == "30 FPS" ? 30 : 60;
    // The line above takes every caption but "30 FPS" for 60, so the test stops here if the row
    // shows something else.
    ASSERT_THAT(shown, testing::AnyOf("30 FPS", "60 FPS"));
    EXPECT_EQ(Clock::TargetFrameRate(), rate);
    EXPECT_FLOAT_EQ(Clock::FixedDeltaTime(), rate == 30 ? 1.0f / 30 : 0.02f);
    // The other rate comes first, since choosing the one already shown would change nothing. If
    // the row shows 60 FPS, the loop chooses 30 and then 60.
    for (const std::string& option : {rate == 30 ? std::string("60 FPS") : std::string("30 FPS"), shown}) {
        Tap("frameRateDropdown/dropdown");
        WaitFor("text=" + option);
        Tap("text=" + option);
        Frames(2);
        EXPECT_EQ(caption(), option);
        EXPECT_EQ(Clock::TargetFrameRate(), option == "30 FPS" ? 30 : 60);
    }
    // The last choice has replaced the 45 written by hand with the rate shown.
    EXPECT_EQ(Service<Preferences>().GetInt("fps"), rate);
    CloseSettings();
}

// Where the game data locks the graphics, every row of the graphics tab stays shut, on each visit of the tab.
TEST_F(SettingsTitleJourney, GraphicsLockedByTheGameDataCannotBeChangedOnAnyVisitOfTheTab) {
    Server().PublishGameData(
        R"({"force_disable_configs": {"disable_option_settings": ["graphics/graphic-settings"]}})");
    FinishTutorials();
    ReachTheTitle();
    OpenSettings();
    // Used for both visits. The assertion comes before the pointer is used; when it fails it
    // leaves the lambda, not the test.
    const auto expectShut = [this] {
        ExpectTab("graphics");
        for (const char* row :
             {"graphicSettingsDropdown", "frameRateDropdown", "renderQualityDropdown", "characterQualityDropdown",
              "environmentDetailDropdown", "lightAndShadowQualityDropdown", "antiAliasingDropdown",
              "specialEffectsQualityDropdown", "shaderQualityDropdown"}) {
            const Ref<DropdownWithEvent> dropdown = Find<DropdownWithEvent>(std::string(row) + "/dropdown");
            ASSERT_TRUE(dropdown) << row;
            EXPECT_FALSE(dropdown->IsInteractable()) << row;
        }
    };
    expectShut();
    EXPECT_EQ(Find<DropdownWithEvent>("graphicSettingsDropdown/dropdown")->CaptionText()->GetText(), "Medium");
    // Another tab in between makes the second check meet a graphics tab that was entered and
    // filled anew.
    Tap("audioTabButton");
    ExpectTab("audio");
    Tap("graphicsTabButton");
    expectShut();
    CloseSettings();
}

// A device judged able to run the low preset is warned when a higher one is chosen, also after other tabs were opened
// first.
TEST_F(SettingsTitleJourney, AHigherPresetIsWarnedAboutAfterAnotherTabWasOpenedFirst) {
    FinishTutorials();
    ReachTheTitle();
    GraphicSettingsManager& graphics = *Require<GameController>().GetGraphicSettingManager();
    // Low is stored as the device's default and then selected as the current preset, both before
    // the popup opens, so that choosing High goes above what the device is judged able to run.
    graphics.MainGraphicsQualitySettings().SaveDefaultSetting("Low");
    graphics.SelectMainGraphicQuality(GraphicQualityEnum::Low);
    OpenSettings();
    ExpectTab("graphics");
    Tap("audioTabButton");
    ExpectTab("audio");
    Tap("graphicsTabButton");
    ExpectTab("graphics");
    // Coming back to the tab with Low still selected must not raise the warning; only the choice
    // below does.
    EXPECT_FALSE(IsVisible("graphicWarningPopup/text=High Graphics"));

    Tap("graphicSettingsDropdown/dropdown");
    WaitFor("text=High");
    Tap("text=High");
    // The preset is in force while the warning is shown: the popup informs and does not hold the
    // change back.
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::High);
    WaitFor("graphicWarningPopup/text=High Graphics");
    Pictures("settings-title-graphics-warning");

    Tap("graphicWarningPopup/text=Got It");
    WaitUntil([this] { return !IsVisible("graphicWarningPopup/text=High Graphics"); }, "the warning to go");
    Tap("gameplayTabButton");
    ExpectTab("gameplay");
    CloseSettings();
}

// Tries the deletion three times: cancelled, refused by the server, and accepted. The request
// count goes 0, 1, 2, which shows that cancelling sends nothing and that each confirmation sends
// one request.
TEST_F(SettingsTitleJourney, DeletingTheAccountAsksFirstThenRestartsToTheSignInButtons) {
    ReachTheTitle();
    OpenSettings();
    Tap("accountTabButton");
    ExpectTab("account");
    EXPECT_FALSE(IsVisible("signOutButton")) << "a guest has nothing to sign out of";
    EXPECT_EQ(TextOf("uidText"), "");
    EXPECT_FALSE(IsVisible("uidCopyButton")) << "the UID arrives with the player's record, after the title";
    Pictures("settings-title-account");
    Seconds(0.6);
    Tap("deleteAccountButton");
    WaitFor("text=Your account and all of its progress");
    Seconds(0.6);
    Tap("ConfirmPopup/cancelButton");
    Seconds(1);
    EXPECT_TRUE(IsIn(GameStateType::PressStart)) << "cancelling does nothing";
    EXPECT_EQ(Server().RequestCount("delete_cascade"), 0u);

    // A deletion that the server refuses says so and leaves the player signed in, on the title with the tab open.
    ExpectError("A test asked for this refusal");
    // Injected after the cancelled try, so that it meets the first request really sent. It is used
    // up by that one: the next deletion goes through without the fault being cleared.
    Server().InjectFault({.path = "/api/GameUser/delete_cascade", .kind = sandbox::FaultKind::Refuse});
    Tap("deleteAccountButton");
    WaitFor("text=Your account and all of its progress");
    Seconds(0.6);
    Tap("ConfirmPopup/confirmButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText").find("4000507") != std::string::npos, true)
        << TextOf("errorPopup/errorCodeText");
    // Gives a restart time to happen, so that still being on the title means that none was set
    // off.
    Seconds(2);
    EXPECT_TRUE(IsIn(GameStateType::PressStart)) << "no restart";
    Seconds(0.6);
    Tap("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    ExpectTab("account");
    EXPECT_EQ(Server().RequestCount("delete_cascade"), 1u);

    Tap("deleteAccountButton");
    WaitFor("text=Your account and all of its progress");
    Seconds(0.6);
    Tap("ConfirmPopup/confirmButton");
    // The guest button belongs to the sign-in panel, which the title no longer showed, so its
    // return is the sign of the restart.
    WaitFor("loginPanel/guestBtn");
    EXPECT_EQ(Server().RequestCount("delete_cascade"), 2u);
}

// A provider linked from the account tab turns its button to the linked look, and the player, no longer a guest, may
// sign out, which restarts the game to the sign-in buttons.
TEST_F(SettingsTitleJourney, ALinkedProvidersButtonTurnsToLinkedAndASignOutRestartsToTheSignInButtons) {
    ReachTheTitle();
    OpenSettings();
    Tap("accountTabButton");
    ExpectTab("account");
    EXPECT_FALSE(IsVisible("signOutButton"));
    Tap("googleSignInButton");
    WaitFor("googleSignInButton/text=Linked with Google");
    EXPECT_EQ(Server().RequestCount("bind_social"), 1u);
    // Linking one provider leaves the other's button as it was.
    EXPECT_TRUE(IsVisible("facebookSignInButton/text=Sign in with Facebook"));
    EXPECT_FALSE(IsVisible("guestAccountComponent"));
    Pictures("settings-title-account-linked");
    // The sign-out button was hidden for the guest, so its appearance is awaited before it is
    // pressed.
    WaitFor("signOutButton");
    Seconds(0.6);
    Tap("signOutButton");
    WaitFor("loginPanel/guestBtn");
}

} // namespace
} // namespace pellinor
