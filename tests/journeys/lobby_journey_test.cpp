#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/dialog_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/lobby/widgets/ui_main_menu.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/social/announcement_manager.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/tasks/special_event_manager.h"
#include "game/tasks/tasks_helper.h"
#include "game/tasks/tasks_manager.h"
#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"
#include "game/ui/purchase/stamina_currency_purchase_handler.h"
#include "journeys/lobby_journey.h"
#include "sandbox/util/time.h"

#include <gmock/gmock.h>
#include <map>

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::MainMenu;

std::string SpriteOf(const ScreenDriver& screen, std::string_view path) {
    const Ref<Image> image = screen.Find<Image>(path);
    return image && image->GetSprite() ? image->GetSprite()->Name() : "";
}

TEST_F(LobbyJourney, TheLobbyShowsThePlayerAndACharacterWhoSpeaksWhenTapped) {
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby(R"({"XP": 130, "Avatar": {"Id": "avatar_max"}, "Wallet": {"SoftCurrency": 123456}})");

    EXPECT_EQ(TextOf("playerInfoPanel/masterLevelText"), "3");
    const std::string needed = TextOf("playerInfoPanel/xpDetailText");
    EXPECT_TRUE(needed.starts_with("10/")) << needed << ": 130 is 10 into the third level";
    EXPECT_EQ(SpriteOf(*this, "playerInfoPanel/profileIcon"), "max");
    EXPECT_EQ(TextOf("lobbyCurrency2/amountText"), "123,456");
    EXPECT_EQ(TextOf("lobbyCurrency3/amountText"), "4,800");
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject")) << "the starter's welcome mail is unread";
    EXPECT_TRUE(IsVisible("cadetButton/dotNotificationObject")) << "the starter's shards raise Ashford a quality";
    EXPECT_FALSE(IsVisible("rightDialogNode"));
    // The day's login task is done and waits to be claimed; the festival's first task is still open.
    EXPECT_EQ(TextOf("recurringTaskNode/taskTagText"), "Daily");
    EXPECT_EQ(TextOf("recurringTaskNode/detailText"), "Task complete!");
    EXPECT_EQ(TextOf("specialEventTaskNode/taskTagText"), "Festival");

    Press("interactButton");
    WaitFor("rightDialogNode");
    const std::string firstLine = MainMenu().LatestLobbyDialogLocalizationKey();
    EXPECT_TRUE(firstLine.starts_with("character/ashford/")) << firstLine;
    Press("interactButton"); // a tap during a line changes nothing
    EXPECT_EQ(MainMenu().LatestLobbyDialogLocalizationKey(), firstLine);
    Picture("lobby-16x9");
    WaitUntilGone("rightDialogNode");

    Press("interactButton");
    WaitFor("rightDialogNode");
    EXPECT_NE(MainMenu().LatestLobbyDialogLocalizationKey(), firstLine) << "no line twice in a row";
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("lobby-4x3");
}

TEST_F(LobbyJourney, AtTheTopLevelTheBarIsFullAndTheAvatarStillShows) {
    EnterLobby(R"({"XP": 99999999, "Avatar": {"Id": "avatar_max"}})");
    EXPECT_EQ(TextOf("playerInfoPanel/masterLevelText"), "60");
    EXPECT_EQ(SpriteOf(*this, "playerInfoPanel/profileIcon"), "max");
}

// The avatar is round as its gold ring is and sits inside it, whatever colour the picture's edge has: where the
// rounding leaves the ring's box, and on the ring, the lobby looks the same with or without the avatar.
TEST_F(LobbyJourney, TheAvatarKeepsWithinItsRoundRing) {
    EnterLobby(R"({"Avatar": {"Id": "avatar_lily"}})");
    WaitUntil([this] { return SpriteOf(*this, "playerInfoPanel/profileIcon") == "lily"; }, "Lily's avatar");
    Seconds(0.5);
    ExpectAvatarWithinItsRing("playerInfoPanel/profileIcon");
}

TEST_F(LobbyJourney, PickingAnotherCharacterStoresItAndTheLobbyShowsIt) {
    EnterLobby();
    EXPECT_EQ(SpriteOf(*this, "l2dHolder/character"), "ashford");

    Press("selectCharacterButton");
    WaitFor("characterSelectPopup");
    const Ref<UICharacterIconSelectionPopup> popup =
        MainMenu().GetMainMenuVisualizer()->MainMenuPanel()->CharacterSelectPopup();
    EXPECT_TRUE(popup->IsShown());
    Press("LobbyCharacterNode[1]");
    WaitFor("LobbyCharacterNode[1]/selectedFrame");
    Picture("lobby-character-popup");
    Press("characterSelectPopup/confirmButton");
    WaitUntilGone("characterSelectPopup");
    EXPECT_FALSE(popup->IsShown());

    EXPECT_EQ(Server().ReadPlayer("/ExplorationCharacterId"), R"("max")");
    EXPECT_EQ(MainMenu().LobbyCharacterId(), "max");
    EXPECT_EQ(SpriteOf(*this, "l2dHolder/character"), "max");
    Press("interactButton");
    WaitFor("rightDialogNode");
    EXPECT_TRUE(MainMenu().LatestLobbyDialogLocalizationKey().starts_with("character/max/"));
}

TEST_F(LobbyJourney, ConfirmingTheCharacterAlreadyShownDoesNothing) {
    EnterLobby(R"({"ExplorationCharacterId": "max"})");
    Press("selectCharacterButton");
    Press("LobbyCharacterNode[1]");
    Press("characterSelectPopup/confirmButton");
    Seconds(1);
    EXPECT_TRUE(IsVisible("characterSelectPopup"));
    EXPECT_EQ(Server().RequestCount("update_exploration_character"), 0u);
}

TEST_F(LobbyJourney, ARefusedChangeKeepsTheCharacterAndThePopupAndLiftsTheLoadingScreen) {
    EnterLobby();
    Server().InjectFault({.path = "update_exploration_character", .kind = sandbox::FaultKind::Refuse});
    ExpectError("Update exploration character failed");
    AllowError("9999999");
    Press("selectCharacterButton");
    Press("LobbyCharacterNode[1]");
    Press("characterSelectPopup/confirmButton");
    AwaitBackend();

    EXPECT_TRUE(IsVisible("characterSelectPopup"));
    EXPECT_EQ(MainMenu().LobbyCharacterId(), "ashford");
    EXPECT_TRUE(MainMenu().IsAvailable()) << "the loading screen is down";
    EXPECT_EQ(SpriteOf(*this, "l2dHolder/character"), "ashford");
}

TEST_F(LobbyJourney, ANodeNamesTheCharacterShownThereWhenOneHasNoArt) {
    Server().PublishGameData(R"({"player_character_assets_data": {"max": null}})");
    AllowError("max");
    EnterLobby();
    Press("selectCharacterButton");
    Press("LobbyCharacterNode[1]"); // ashford, then anne: max has no node
    Press("characterSelectPopup/confirmButton");
    WaitUntilGone("characterSelectPopup");
    EXPECT_EQ(Server().ReadPlayer("/ExplorationCharacterId"), R"("anne")");
}

TEST_F(LobbyJourney, ALeftLobbyTakesNoAnswerForTheCharacter) {
    EnterLobby();
    const Ref<LobbyController> lobby = SharedContext::Get<LobbyController>();
    int answers = 0;
    lobby->EventExplorationCharacterUpdated.Add(&listener, [&] { ++answers; });
    ExpectError("Duplicated request");
    lobby->UpdateExplorationCharacter("max");
    lobby->UpdateExplorationCharacter("lily");
    AwaitBackend();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Server().RequestCount("update_exploration_character"), 1u);

    Server().InjectFault(
        {.path = "update_exploration_character", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    lobby->UpdateExplorationCharacter("lily");
    Destroy(lobby->GetSceneObject());
    Seconds(3);
    AwaitBackend();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Require<UserDataManager>().UserData().GetPlayerData().ExplorationCharacterId(), "max");
}

TEST_F(LobbyJourney, MenusThatAreNotThereYetLeadNowhere) {
    EnterLobby();
    Press("rightSideMenuButton");
    WaitFor("friendButton");
    EXPECT_FALSE(Menus().ChangeState(MenuStateTypeEnum::Bond));
    EXPECT_FALSE(Menus().ChangeState(MenuStateTypeEnum::MainMenu)) << "the menu that is current is not entered again";
    EXPECT_TRUE(MainMenu().IsRightSideMenuOpen());
    EXPECT_TRUE(IsVisible("inventoryButton/dotNotificationObject")) << "the starter's vials and tickets are unseen";
    Picture("lobby-side-menu");
}

// Each turn of the lobby's canvas ends with the lobby in its place: also when the side menu's turn replaces a home turn
// that has not played yet, and when the way back from the headquarters brings the lobby's panel back.
TEST_F(LobbyJourney, EveryTurnOfTheLobbysCanvasEndsWithTheLobbyInView) {
    EnterLobby();
    Seconds(1);
    const std::vector<std::string> parts = {"operationButton", "headquarterButton", "cadetButton", "inboxButton",
                                            "playerInfoPanel", "interactButton",    "leftColumn"};
    std::map<std::string, Rect> home;
    for (const std::string& part : parts)
        home[part] = RectOf(part);
    const auto misplaced = [&] {
        std::vector<std::string> wrong;
        for (const std::string& part : parts)
            if (!IsVisible(part) || RectOf(part).Center() != home[part].Center())
                wrong.push_back(part);
        return wrong;
    };
    UIMainMenu& canvas = *Find<UIMainMenu>("MainmenuCanvas");

    canvas.ShowLobbyPanel();
    canvas.ShowRightSideMenu();
    Seconds(1);
    EXPECT_TRUE(IsVisible("squadButton")) << "the side menu is open";
    canvas.HideRightSideMenu();
    Seconds(1);
    EXPECT_THAT(misplaced(), testing::IsEmpty()) << "after the side menu replaced the home turn";
    EXPECT_FALSE(IsVisible("squadButton"));

    canvas.ShowHeadquarterPanel();
    Seconds(1);
    EXPECT_FALSE(IsVisible("operationButton")) << "the headquarters put the lobby away";
    canvas.ShowLobbyPanelFromHeadquarter();
    Seconds(1);
    EXPECT_THAT(misplaced(), testing::IsEmpty()) << "back from the headquarters";

    canvas.HideLobbyPanel();
    canvas.ShowLobbyPanel();
    canvas.ShowRightSideMenu();
    canvas.HideRightSideMenu();
    Seconds(1);
    EXPECT_THAT(misplaced(), testing::IsEmpty()) << "after every trigger in one frame";
}

TEST_F(LobbyJourney, TheEventsButtonWaitsForItsTutorialAndTheLobbyPlaysItsMusic) {
    EnterLobby(R"({"Tutorials": []})");
    EXPECT_EQ(Require<GameDataSoundManager>().CurrentBGMId(), "s-lobby-bgm-001");
    ExpectError("OnEventButtonClicked : Unable to use special event feature since player still not completed tutorial");
    Press("eventsButton");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::MainMenu));
}

// Each menu plays its own music and the profile keeps what plays; a change between two feature menus is refused. A
// navigation that passes a menu on its way deeper leaves that menu's music out, unless the menu asks for it.
TEST_F(LobbyJourney, EachMenuPlaysItsMusicAndANavigationPassingAMenuOnItsWayDeeperLeavesItsMusicOut) {
    EnterLobby();
    GameDataSoundManager& sounds = Require<GameDataSoundManager>();
    StateNavigationManager& navigation = *Game().GetStateNavigationManager();
    navigation.GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    const auto go = [&](MenuStateTypeEnum menu) {
        ASSERT_TRUE(Menus().ChangeState(menu)) << menu.Value();
        Seconds(1.5);
    };
    // The music ids played from here until the navigation has ended, each once in its order.
    const auto navigate = [&](std::string_view destination) {
        std::vector<std::string> played;
        navigation.Navigate(destination);
        for (double waited = 0; waited < 20 && (navigation.IsNavigating() || waited < 1); waited += FRAME) {
            if (played.empty() || played.back() != sounds.CurrentBGMId())
                played.push_back(sounds.CurrentBGMId());
            Frame();
        }
        EXPECT_FALSE(navigation.IsNavigating()) << destination;
        Seconds(1);
        if (played.back() != sounds.CurrentBGMId())
            played.push_back(sounds.CurrentBGMId());
        return played;
    };
    using ::testing::ElementsAre;
    EXPECT_EQ(sounds.CurrentBGMId(), "s-lobby-bgm-001");
    go(MenuStateTypeEnum::PlayerProfile);
    EXPECT_EQ(sounds.CurrentBGMId(), "s-lobby-bgm-001") << "the profile has no music of its own";
    go(MenuStateTypeEnum::MainMenu);
    go(MenuStateTypeEnum::Cadet);
    EXPECT_EQ(sounds.CurrentBGMId(), "s-cadet-bgm-001");
    EXPECT_FALSE(Menus().ChangeState(MenuStateTypeEnum::Shop)) << "feature menus meet only through the main menu";
    EXPECT_FALSE(Menus().ChangeState(MenuStateTypeEnum::Bond)) << "a type without a menu";
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
    EXPECT_EQ(sounds.CurrentBGMId(), "s-cadet-bgm-001");

    EXPECT_THAT(navigate("MainStoryChapterSelectionState"), ElementsAre("s-cadet-bgm-001", "s-story-bgm-001"))
        << "the main menu and the operations are passed on the way";
    // Started from the friends, who keep the lobby's tune: the cadets' is the recruitment's too.
    go(MenuStateTypeEnum::MainMenu);
    go(MenuStateTypeEnum::Friend);
    EXPECT_THAT(navigate("RecruitmentMainState"), ElementsAre("s-lobby-bgm-001", "s-recruitment-bgm-001"))
        << "the recruitment plays on the way to its main page";
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Recruit));
    go(MenuStateTypeEnum::MainMenu);
    go(MenuStateTypeEnum::Cadet);
    EXPECT_THAT(navigate("PlayerProfileMenuState"), ElementsAre("s-cadet-bgm-001", "s-lobby-bgm-001"))
        << "the main menu plays on the way to the profile";
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::PlayerProfile));
}

// A feature menu left by its home button brings the lobby back with the side menu shut; left by its back button, the
// lobby comes back with the side menu as it was.
TEST_F(LobbyJourney, AFeatureMenusHomeButtonShutsTheSideMenuAndItsBackButtonLeavesItAsItWas) {
    EnterLobby();
    const auto openInventory = [this] {
        Press("rightSideMenuButton");
        Press("inventoryButton");
        WaitUntil(
            [this] {
                return Menus().IsCurrentState(MenuStateTypeEnum::Inventory) &&
                       static_cast<InventoryMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Inventory))
                           .IsShown();
            },
            "the inventory");
        Seconds(0.6);
    };
    const auto backInTheLobby = [this] {
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the lobby");
        Seconds(1);
    };
    openInventory();
    Press("mainMenuButton");
    backInTheLobby();
    EXPECT_FALSE(IsVisible("squadButton")) << "home shuts the side menu";
    EXPECT_FALSE(Menus().IsForceCloseMainmenuRightPanel()) << "and the lobby has used the word";

    openInventory();
    Press("backButton");
    backInTheLobby();
    EXPECT_TRUE(IsVisible("squadButton")) << "back leaves it open, as it was";
}

TEST_F(LobbyJourney, TheMainMenuTellsTheTutorialWhenItShowsAndLeaves) {
    SignIn();
    std::vector<std::string> heard;
    Subscriptions subscriptions;
    GameEvents::Listen(subscriptions, Keys::SHOWED, &listener, [&](const std::any& available) {
        heard.push_back(GameEvents::TryGetParam<bool>(available) == true ? "showed, available" : "showed, covered");
    });
    GameEvents::Listen(subscriptions, Keys::EXITED, &listener, [&](const std::any&) { heard.push_back("exited"); });
    EnterLobby();
    machine->Dispose();
    EXPECT_EQ(heard, (std::vector<std::string>{"showed, available", "exited"}));
}

TEST_F(LobbyJourney, ButtonsComeBackWhenTheTutorialEnablesThemAgain) {
    EnterLobby();
    GameEvents::Raise(Keys::MAIN_MENU_DISABLE_INTERACTION);
    Press("interactButton");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("rightDialogNode"));

    GameEvents::Raise(Keys::MAIN_MENU_ENABLE_INTERACTION);
    Press("interactButton");
    WaitFor("rightDialogNode");
}

TEST_F(LobbyJourney, ASingleLineRepeatsAndACharacterWithoutLinesStaysQuiet) {
    Server().PublishGameData(R"({"lobby_character_dialog": {
        "ashford": {"dialog_localization_keys": ["character/ashford/line-1", "character/ashford/line-2"],
                    "dialog_vo_ids": ["s-vo-mid"]},
        "max": null}})");
    ExpectError("doesn't contain VO Id for dialog at index 1");
    EnterLobby();
    for (int tap = 0; tap < 2; ++tap) {
        Press("interactButton");
        WaitFor("rightDialogNode");
        EXPECT_EQ(MainMenu().LatestLobbyDialogLocalizationKey(), "character/ashford/line-1");
        WaitUntilGone("rightDialogNode");
    }

    ExpectError("Unable to find dialog data for character max");
    Press("selectCharacterButton");
    Press("LobbyCharacterNode[1]");
    Press("characterSelectPopup/confirmButton");
    WaitUntilGone("characterSelectPopup");
    Press("interactButton");
    Seconds(0.5);
    EXPECT_FALSE(MainMenu().IsShowingLobbyDialog());
    EXPECT_FALSE(IsVisible("rightDialogNode"));
}

TEST_F(LobbyJourney, AfterTheDailyResetTheLobbyReadsThePlayerOnceAndRestartsTheCountdown) {
    SignIn();
    Game().GetDailyResetTimeManager()->SetIsPassDailyResetTime(true);
    const size_t readsBefore = Server().RequestCount("/api/Player/get");
    EnterLobby();
    int refreshes = 0;
    Lobby().EventGetPlayerProcessCompleted.Add(&listener, [&] { ++refreshes; });
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 1);
    EXPECT_FALSE(Game().GetDailyResetTimeManager()->IsPassDailyResetTime());

    Server().InjectFault(
        {.path = "/api/Player/get", .kind = sandbox::FaultKind::Delay, .delay = std::chrono::seconds(2)});
    Lobby().SendGetPlayer();
    machine->Dispose(); // leaving the lobby withdraws the request
    Seconds(3);
    AwaitBackend();
    EXPECT_EQ(refreshes, 0);
}

// A reading after the daily reset that fails leaves the reset marked as passed, and the next lobby reads again.
TEST_F(LobbyJourney, AReadingAfterTheDailyResetThatFailsIsSentAgainByTheNextLobby) {
    SignIn();
    Game().GetDailyResetTimeManager()->SetIsPassDailyResetTime(true);
    const size_t readsBefore = Server().RequestCount("/api/Player/get");
    ExpectError("OnFinishedGetPlayerFromBackend: get player request has failed due to");
    AllowError("NetworkBackendManager");
    Server().InjectFault({.path = "/api/Player/get", .kind = sandbox::FaultKind::Refuse, .errorCode = "4000002"});
    EnterLobby();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 1);
    EXPECT_TRUE(Game().GetDailyResetTimeManager()->IsPassDailyResetTime());

    machine->Dispose();
    machine = MakeOwned<LobbyEntryStateController>(Game(), *Game().GetStorytellingStateController());
    machine->EnterLobby();
    WaitUntil([this] { return Lobby().IsSceneLoaded() && !Lobby().IsLoading(); }, "the lobby again");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 2);
    EXPECT_FALSE(Game().GetDailyResetTimeManager()->IsPassDailyResetTime());
}

// A special event that starts or ends is read the same way: one reading of the player, which restarts the event
// countdown and tells the menus.
TEST_F(LobbyJourney, WhenASpecialEventTurnsTheLobbyReadsThePlayerOnce) {
    EnterLobby();
    int refreshes = 0;
    Lobby().EventGetPlayerProcessCompleted.Add(&listener, [&] { ++refreshes; });
    const size_t readsBefore = Server().RequestCount("/api/Player/get");
    Game().GetSpecialEventManager()->EventPassSpecialEventRefreshTime();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/Player/get"), readsBefore + 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Game().GetSpecialEventManager()->IsPassSpecialEventResetTime());
}

// A reading of the player brings the calendars after the wallet and the tasks, whose changes light the dots; its end
// lights them again, so the events' dot follows the calendars as they now stand and not as they stood before.
TEST_F(LobbyJourney, AReadingOfThePlayerShowsTheEventsDotAsItsCalendarsNowStand) {
    EnterLobby(R"({"TasksEvents": {"meals-01": {"TasksObjectiveProgressions": {
        "meals-01-01": {"IsClaim": true}, "meals-01-02": {"IsClaim": true}}}}})");
    const auto isEventsDotShown = [this] {
        return MainMenu()
            .GetMainMenuVisualizer()
            ->MainMenuPanel()
            ->QuickMenuPanel()
            ->EventsButton()
            ->IsDotNotificationShown();
    };
    ASSERT_FALSE(isEventsDotShown()) << "the day's meals are eaten and nothing else of the events waits";
    // The calendars as they stood before today's login reward was claimed elsewhere.
    const EventLoginStatusTable& statuses =
        Game().GetUserDataManager()->UserData().GetPlayerEventLoginStatus().GetPlayerEventLoginStatus();
    const Shared<EventLoginStatusModel> roll = statuses.GetOr("login-daily-01");
    ASSERT_TRUE(roll);
    ASSERT_TRUE(roll->IsTodayClaimed);
    roll->IsTodayClaimed = false;
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    ASSERT_TRUE(isEventsDotShown());

    Lobby().SendGetPlayer();
    AwaitBackend();
    Seconds(0.5);
    EXPECT_FALSE(isEventsDotShown()) << "the calendars read say that nothing waits";
    EXPECT_FALSE(IsVisible("quickMenuPanelPanel/eventsButton/dotNotificationObject"));
}

// The banners glide on every five seconds; the last one is moved in front of the first, so the next turn goes on
// forward to the first again. A dot turns to its banner at once, and a drag moves the carousel by a banner.
TEST_F(LobbyJourney, TheSidebarTurnsThroughTheRunningEventsAndADotTurnsItAtOnce) {
    EnterLobby();
    Seconds(0.5);
    const Ref<UISpecialEventSidebarSlideShow> slides = Find<UISpecialEventSidebarSlideShow>("eventSlideShow");
    EXPECT_EQ(slides->ShownBannerId(), "maple_festival_01") << "the newest event comes first";
    EXPECT_EQ(TextOf("sidebarPanel/tagText"), "Ends in 20d 11h");
    Seconds(5.2);
    EXPECT_EQ(slides->ShownBannerId(), "beginner_tasks_01");
    EXPECT_EQ(MainMenu().CurrentSpecialEventIndex(), 0) << "the last banner went in front of the first";
    EXPECT_EQ(slides->BannerIdAt(0), "beginner_tasks_01");
    EXPECT_EQ(TextOf("bannerContainer/LobbyEventBanner[0]/tagText"), "Ends in 19d 11h")
        << "the course runs for a month of the server's clock";
    Picture("lobby-banner-turning");
    Seconds(5.2);
    EXPECT_EQ(slides->ShownBannerId(), "maple_festival_01") << "forward again, to the first";

    Press("dotContainer/dot[1]");
    Seconds(0.6);
    EXPECT_EQ(slides->ShownBannerId(), "beginner_tasks_01") << "a dot turns it at once";
    Seconds(4);
    EXPECT_EQ(slides->ShownBannerId(), "beginner_tasks_01") << "a dot starts the interval again";

    const Rect banner = RectOf("bannerScroll");
    DragAt(banner.Center() + Vector2{150, 0}, banner.Center() - Vector2{150, 0});
    Seconds(0.6);
    EXPECT_EQ(slides->ShownBannerId(), "maple_festival_01") << "dragged on by one";
}

TEST_F(LobbyJourney, ALineIsTypedOutOneOrTwoLettersAFrameAndThenShownWhole) {
    EnterLobby();
    MainMenuVisualizer& view = *MainMenu().GetMainMenuVisualizer();
    view.ShowDialogNode(DialogSide::Right);
    Frames(20); // the balloon pops up
    const Ref<Text> balloon = Find<Text>("rightDialogText");
    const std::string line = "Point me at the trouble, Captain.";
    RoutineSlot typing;
    typing.Restart(view.ShowLobbyDialogRoutine("character/ashford/line-1"));
    EXPECT_EQ(balloon->GetText(), "") << "the first frame shows an empty balloon";
    size_t shown = 0;
    while (typing.IsRunning()) {
        Frame();
        const size_t now = balloon->GetText().size();
        EXPECT_LE(now - shown, 2u) << "at sixty frames a second a line gains one or two letters a frame";
        shown = now;
    }
    EXPECT_EQ(balloon->GetText(), line);
}

TEST_F(LobbyJourney, TheBalloonTakesLineBreaksAndWritesNothingBeforeASideIsShown) {
    EnterLobby();
    UIMainMenuLobbyPanel& panel = *MainMenu().GetMainMenuVisualizer()->MainMenuPanel()->LobbyPanel();
    ExpectError("SetDialogText: Dialog side None is not supported.");
    panel.SetDialogText("never shown");
    panel.ShowDialogNode(DialogSide::Right);
    Frames(20);
    EXPECT_EQ(TextOf("rightDialogText"), "");

    panel.HideDialogNode();
    panel.ShowDialogNode(DialogSide::Left);
    Frames(20);
    const Ref<Text> left = Find<Text>("leftDialogText");
    panel.SetDialogText(R"(One\nTwo)");
    EXPECT_EQ(left->GetText(), "One\nTwo");
    panel.HideDialogNode();
    panel.SetDialogText("still the left one");
    EXPECT_EQ(left->GetText(), "still the left one");
}

TEST_F(LobbyJourney, ALockedButtonHidesItsDotAndKeepsItHiddenUntilTheNextBadge) {
    EnterLobby();
    UIMainMenu& canvas = *MainMenu().GetMainMenuVisualizer()->MainMenuPanel();
    const Ref<UIMainmenuButton> inbox = canvas.QuickMenuPanel()->InboxButton();
    ASSERT_TRUE(IsVisible("inboxButton/dotNotificationObject"));
    inbox->SetInteractable(false);
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject"));
    EXPECT_TRUE(IsVisible("inboxButton/disableGroupContainer"));
    inbox->SetActiveDotNotification(true);
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject")) << "a locked button leaves its dot as it is";
    inbox->SetInteractable(true);
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject"));
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject"));

    canvas.SetSliderValue(0);
    EXPECT_FLOAT_EQ(Find<Image>("xpSlider")->FillAmount(), UIMainmenuPlayerInfoPanel::MINIMUM_XP_BAR_VALUE);
    canvas.SetSliderValue(0.5f);
    EXPECT_FLOAT_EQ(Find<Image>("xpSlider")->FillAmount(), 0.5f);
}

// The tasks button's dot is for the tasks menu's own tasks; the beginner and campaign tasks and the canteen's meals
// have the events' dot.
TEST_F(LobbyJourney, TheTasksDotCountsOnlyTheTasksOfTheTasksMenu) {
    EnterLobby();
    const TasksEventTable& tasks = Game().GetUserDataManager()->UserData().GetPlayerTasks().Tasks();
    const auto setAll = [&](TasksTypeEnum type, bool isReady) {
        for (const auto& [eventId, event] : tasks)
            if (event && event->Type == type)
                for (const auto& [taskId, task] : event->TasksObjectiveProgressions) {
                    task->IsCompleted = isReady;
                    task->IsClaim = false;
                }
    };
    for (TasksTypeEnum type : {TasksTypeEnum::Daily, TasksTypeEnum::Weekly, TasksTypeEnum::Achievement})
        setAll(type, false);
    setAll(TasksTypeEnum::Beginner, true);
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_FALSE(IsVisible("tasksButton/dotNotificationObject")) << "a beginner task waits, on the events' side";

    // The canteen's meals are daily tasks that the canteen shows and claims, not the tasks menu.
    ASSERT_TRUE(tasks.contains("meals-01"));
    for (const auto& [taskId, task] : tasks.GetOr("meals-01")->TasksObjectiveProgressions)
        task->IsCompleted = true;
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_FALSE(IsVisible("tasksButton/dotNotificationObject")) << "a meal waits, in the canteen";

    setAll(TasksTypeEnum::Weekly, true);
    MainMenu().GetMainMenuVisualizer()->ForceUpdateDotNotifications();
    EXPECT_TRUE(IsVisible("tasksButton/dotNotificationObject"));
}

// A badge change that comes while the lobby is put away leaves its dots as they were; the lobby's return shows them as
// they are then, so a dot lit before does not stay lit with nothing left to claim.
TEST_F(LobbyJourney, ABadgeChangeWhileTheLobbyIsPutAwayShowsWhenTheLobbyComesBack) {
    EnterLobby();
    ASSERT_TRUE(IsVisible("quickMenuPanelPanel/tasksButton/dotNotificationObject")) << "the day's login task waits";
    PlayerTasks& playerTasks = Game().GetUserDataManager()->UserData().GetPlayerTasks();
    GameEvents::Raise(Keys::MAIN_PANEL_HIDDEN);
    for (const auto& [eventId, event] : playerTasks.Tasks())
        if (event)
            for (const auto& [taskId, task] : event->TasksObjectiveProgressions)
                task->IsClaim = true;
    playerTasks.RaisePlayerTasksUpdated();
    const UIMainMenu& canvas = *MainMenu().GetMainMenuVisualizer()->MainMenuPanel();
    EXPECT_TRUE(canvas.QuickMenuPanel()->TasksButton()->IsDotNotificationShown())
        << "a button that cannot be pressed keeps its dot";

    GameEvents::Raise(Keys::MAIN_PANEL_SHOWED);
    Seconds(0.5);
    EXPECT_FALSE(canvas.QuickMenuPanel()->TasksButton()->IsDotNotificationShown()) << "nothing is left to claim";
    EXPECT_FALSE(IsVisible("quickMenuPanelPanel/tasksButton/dotNotificationObject"));
}

TEST_F(LobbyJourney, NavigationGoesOnOnlyTowardsTheMenusBelowTheMainMenu) {
    EnterLobby();
    std::vector<std::string> reached;
    const NavigationCallback record = Bind(&listener, [&](IStateTraversal* next) {
        reached.push_back(next ? dynamic_cast<BaseState&>(*next).Name() : "nothing");
    });
    RoutineSlot step;
    step.Restart(MainMenu().GetNavigationProcess("FriendMenuState", record));
    EXPECT_FALSE(step.IsRunning()) << "the friends menu is reached by its button alone";
    step.Restart(MainMenu().GetNavigationProcess("TasksMenuState", record));
    Frames(2);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Tasks));
    step.Restart(Lobby().GetNavigationProcess("MainMenuState", record));
    Frames(2);
    EXPECT_EQ(reached, (std::vector<std::string>{"TasksMenuState", "MainMenuState"}));
}

TEST_F(LobbyJourney, TheSeasonsDecorationsFollowTheConfiguration) {
    Server().PublishGameData(R"({"game_info": {"is_show_event_decorations": true}})");
    EnterLobby();
    EXPECT_TRUE(IsVisible("festivalLanterns"));
    Picture("lobby-festival");
}

TEST_F(LobbyJourney, ClosingARewardPopupUncoversTheLobbyAndRefreshesIt) {
    EnterLobby();
    int uncovered = 0;
    SharedContext::Get<LobbyController>()->EventMenuClosed.Add(&listener, [&] { ++uncovered; });
    MainMenu().GetRewardPopupVisualizer()->ShowRewards(Map<std::string, int>{{"SoftCurrency", 500}});
    Press("GenericRewardPopup/closeButton");
    Seconds(1.5); // it answers once it has faded out
    EXPECT_EQ(uncovered, 2) << "once for the popup, once for the right-side menu that stays closed";
    EXPECT_FALSE(MainMenu().IsRightSideMenuOpen());
}

// The stamina purchase's reward popup covers the lobby while it stands, and only while the main menu is current.
TEST_F(LobbyJourney, TheStaminaPurchasesRewardPopupCoversAndUncoversTheLobby) {
    EnterLobby();
    int covered = 0, uncovered = 0;
    LobbyController& lobby = *SharedContext::Get<LobbyController>();
    lobby.EventMenuOpened.Add(&listener, [&] { ++covered; });
    lobby.EventMenuClosed.Add(&listener, [&] { ++uncovered; });
    StaminaCurrencyPurchaseHandler& stamina = *Lobby().GetHeaderBarHandler()->StaminaCurrencyPurchaseHandler();
    stamina.EventRewardPopupOpened();
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(uncovered, 0);
    stamina.EventRewardPopupClosed();
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(uncovered, 1);

    ASSERT_TRUE(Menus().ChangeState(MenuStateTypeEnum::Tasks));
    Frames(2);
    const int coveredAway = covered, uncoveredAway = uncovered;
    stamina.EventRewardPopupOpened();
    stamina.EventRewardPopupClosed();
    EXPECT_EQ(covered, coveredAway);
    EXPECT_EQ(uncovered, uncoveredAway);
}

// The tasks' news lies over the lobby without taking its presses, and news that comes while a popup is up waits for
// it to close; a popup that opens over news on screen sends that news away.
TEST_F(LobbyJourney, TaskNewsLeavesTheLobbysButtonsUsableAndWaitsForAPopup) {
    EnterLobby();
    // The day's login task is done and waits to be claimed.
    const TasksEventTable tasks = Game().GetUserDataManager()->UserData().GetPlayerTasks().Tasks();
    const auto tell = [&] { Game().GetTasksManager()->EventTaskProgressionUpdatedSuccess(tasks); };
    tell();
    WaitFor("ToastPopup_Panel/messageText");
    Seconds(0.5);
    EXPECT_THAT(MisplacedPressables("lobbyPanel"), testing::IsEmpty());
    Picture("lobby-task-news");
    MainMenu().GetRewardPopupVisualizer()->ShowRewards(Map<std::string, int>{{"SoftCurrency", 500}});
    WaitFor("GenericRewardPopup/closeButton");
    WaitUntilGone("ToastPopup_Panel/messageText");

    tell();
    Seconds(2);
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText"));
    Press("GenericRewardPopup/closeButton");
    WaitFor("ToastPopup_Panel/messageText");
    WaitUntilGone("ToastPopup_Panel/messageText");

    // A popup of the lobby's own, which the kit does not show, holds the news as well.
    Press("selectCharacterButton");
    WaitFor("characterSelectPopup");
    tell();
    Seconds(2);
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/messageText"));
    Press("characterSelectPopup/cancelButton");
    WaitUntilGone("characterSelectPopup");
    WaitFor("ToastPopup_Panel/messageText");
    Tap("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
}

// The backend sends a task event whole whenever anything of it changed: only the tasks that moved since the player's
// record make news, once, and a claimed task or one of a tab still locked makes none.
TEST_F(LobbyJourney, TaskNewsComesOnceForEachStepOfAnOpenTaskAndNeverForAClaimedOrLockedOne) {
    EnterLobby();
    Object listener;
    std::vector<std::string> news;
    Game().GetTasksManager()->EventTaskProgressionUpdatedSuccess.Add(&listener, [&](const TasksEventTable& tasks) {
        for (const ToastText& text : TasksHelper::GetCompletedOrUpdatedTasksProgressionMessages(tasks))
            news.push_back(text.Render());
    });
    int pushes = 0;
    const auto push = [&](std::string_view patch = "{}") {
        Server().EditPlayer(patch);
        const std::string stamp = sandbox::FormatTime(Server().Now() + std::chrono::seconds(++pushes));
        Server().Push("UPDATE_TASKS_PROGRESSION", fmt::format(R"({{"UpdatedAt": "{}", "UpdatedPlayerTasks": {}}})",
                                                              stamp, Server().ReadPlayer("/TasksEvents")));
        AwaitBackend();
        Seconds(0.2);
        return std::exchange(news, {});
    };
    const auto progress = [](std::string_view event, std::string_view task, int amount) {
        return fmt::format(
            R"({{"TasksEvents": {{"{0}": {{"TasksObjectiveProgressions": {{"{1}": {{"ConditionProgressions":
            {{"gc-{1}": {{"Progression": {2}}}}}}}}}}}}}}})",
            event, task, amount);
    };

    EXPECT_THAT(push(), testing::IsEmpty()) << "nothing moved, though every event came again";
    Seconds(0.6);
    Picture("lobby-task-news-unchanged");
    const std::vector<std::string> step = push(progress("daily-01", "daily-01-02", 1));
    ASSERT_EQ(step.size(), 1u);
    EXPECT_THAT(step[0], testing::HasSubstr("(1/3)"));
    Seconds(0.6);
    Picture("lobby-task-news-step");
    EXPECT_THAT(push(), testing::IsEmpty()) << "the same step again";

    // The login task is done: its completion was news when it came, and once claimed it is none.
    EXPECT_THAT(
        push(R"({"TasksEvents": {"daily-01": {"TasksObjectiveProgressions": {"daily-01-01": {"IsClaim": true}}}}})"),
        testing::IsEmpty());
    // The second term of the beginner tasks opens once the first is done.
    EXPECT_THAT(push(progress("beginner-02", "beginner-02-01", 1)), testing::IsEmpty()) << "a locked term";
}

// News held behind a popup while the language changes comes in the new language, and a line on screen follows a
// change too.
TEST_F(LobbyJourney, TaskNewsIsWrittenInTheLanguageOfTheMomentItShows) {
    EnterLobby();
    const TasksEventTable tasks = Game().GetUserDataManager()->UserData().GetPlayerTasks().Tasks();
    MainMenu().GetRewardPopupVisualizer()->ShowRewards(Map<std::string, int>{{"SoftCurrency", 500}});
    WaitFor("GenericRewardPopup/closeButton");
    Game().GetTasksManager()->EventTaskProgressionUpdatedSuccess(tasks);
    Seconds(1);
    SwitchLanguage("TH");
    Press("GenericRewardPopup/closeButton");
    WaitFor("ToastPopup_Panel/messageText");
    Seconds(0.5);
    EXPECT_EQ(LatinWordsShown("ToastPopup_Panel"), "");
    Picture("lobby-task-news-th");
    SwitchLanguage("EN");
    EXPECT_TRUE(IsVisible("ToastPopup_Panel/text=Log in"));
}

// A long toast keeps clear of what the top row holds, the counters above all: between them where there is room,
// under them where there is not, and then beside or past what the page shows there, as the lobby's event banner, at
// every shape of screen and in Thai.
TEST_F(LobbyJourney, ALongToastLiesOverNothingOfTheTopRow) {
    EnterLobby();
    Owned<ToastPopupVisualizer> toasts = MakeOwned<ToastPopupVisualizer>();
    toasts->Init();
    const ToastText longText{.Key = "task/toast-message/objective-update",
                             .Parameters = {ParameterDetails::Key("event/pathfinder_01/desc"),
                                            ParameterDetails::Key("event/monthly_login_01/desc"),
                                            ParameterDetails::Plain("3"), ParameterDetails::Plain("10")}};
    // The lines that show together lie clear of the row, and of the page's titles and central content below it:
    // where the two find no such place together, the short one waits for the long one to go.
    const auto expectShownClear = [&](const std::string& picture) {
        AtEachShape([&] {
            std::vector<Ref<SceneObject>> held;
            for (const char* path : {"plusButton", "playerInfoPanel", "headerText", "backButton", "mainMenuButton",
                                     "bannerScroll", "currencyIcon", "actTitleText", "recommendLevelText"})
                std::ranges::move(FindAll(path), std::back_inserter(held));
            ASSERT_FALSE(held.empty());
            for (const Ref<SceneObject>& text : FindAll("ToastPopup_Panel/messageText")) {
                const Rect line = RectTransform::Of(text->GetTransform()->Parent()->GetSceneObject())->ScreenRect();
                for (const Ref<SceneObject>& thing : held)
                    EXPECT_FALSE(line.Overlaps(RectTransform::Of(thing.Get())->ScreenRect()))
                        << text->GetComponent<Text>()->GetText() << " lies over " << thing->Path();
            }
            Picture(picture + "-" + std::to_string(Service<Screen>().Width()));
        });
    };
    const auto expectClear = [&](const std::string& picture) {
        for (const char* language : {"EN", "TH"}) {
            SCOPED_TRACE(language);
            SwitchLanguage(language);
            const std::string name = std::string(language) == "TH" ? picture + "-th" : picture;
            toasts->ShowToastMessages({longText, ToastText::Written("Saved")});
            WaitFor("ToastPopup_Panel/messageText");
            Seconds(0.3);
            expectShownClear(name);
            WaitFor("ToastPopup_Panel/text=Saved");
            Seconds(0.3);
            expectShownClear(name + "-saved");
            WaitUntilGone("ToastPopup_Panel/messageText");
        }
        SwitchLanguage("EN");
    };
    expectClear("lobby-long-toast");
    Tap("operationButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Operation); }, "the operations menu");
    WaitFor("mainMenuButton");
    Seconds(1);
    expectClear("operations-long-toast");
    // The expedition's header counts the stamina.
    Press("expeditionButton/operationButton");
    WaitFor("Operation_ExpeditionPanel");
    Seconds(1);
    expectClear("expedition-long-toast");
    toasts->Dispose();
}

// The experience bar's fill grows out of a round cap; where the two meet, along every row of the bar, no line of
// another shade shows, at any shape of screen.
TEST_F(LobbyJourney, TheExperienceBarsCapAndFillMeetWithoutASeam) {
    EnterLobby(R"({"XP": 60})");
    ASSERT_EQ(TextOf("xpDetailText"), "10/70");
    Seconds(1);
    AtEachShape([this] {
        const TexturePtr picture = Shot();
        const Rect cap = RectOf("xpCap"), fill = RectOf("xpSlider");
        const float end = fill.x + fill.width * Find<Image>("xpSlider")->FillAmount();
        // Inside the hairline of the track, from the cap's middle to where the fill's own round end begins.
        float worst = 0;
        for (int y = int(cap.y) + 4; y < int(cap.YMax()) - 4; y++)
            for (int x = int(cap.x + cap.width / 2); x < int(end - cap.height / 2); x++) {
                const Color left = picture->GetPixel(x, y), right = picture->GetPixel(x + 1, y);
                worst = std::max(
                    {worst, std::abs(left.r - right.r), std::abs(left.g - right.g), std::abs(left.b - right.b)});
            }
        EXPECT_LT(worst, 0.04f) << "a seam in the experience bar";
        Picture("lobby-experience-bar-" + std::to_string(Service<Screen>().Width()));
    });
}

TEST_F(LobbyJourney, AnotherLanguageWritesTheLobbyAnew) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Frames(2);
    EXPECT_EQ(TextOf("recurringTaskNode/taskTagText"), "ประจำวัน");
    EXPECT_EQ(TextOf("sidebarPanel/titleText"), "เทศกาลใบเมเปิล");
    // The offer tile's name, two lines in Thai, keeps to its band under the picture.
    EXPECT_EQ(TextOf("offerGrid/text"), "กล่องของขวัญเมเปิล");
    EXPECT_FALSE(RectOf("offerGrid/image").Overlaps(RectOf("offerGrid/text")));
    Picture("lobby-thai");
}

TEST_F(LobbyJourney, TheDaysFirstEntryShowsTheNewsThenTheArenaInvitationAndTheNextEntryNeither) {
    Service<Preferences>().DeleteKey("AnnouncementSaveData"); // a day without the news shown
    isDismissingSpecialOffers = false;
    SignIn();
    PlayerArena& arena = Game().GetUserDataManager()->UserData().GetPlayerArena();
    const std::string channel = arena.ChannelId();
    arena.SetChannelId(""); // the arena is open but the player has never entered it
    EnterLobby();
    WaitFor("AnnouncementPopup/AnnouncementNode");
    Seconds(1);
    EXPECT_EQ(MainMenu().CurrentConfirmPopupType(), PopupTypeEnum::None) << "the invitation waits for the news";
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton"));
    Tap("AnnouncementPopup/closeButton"); // the news lies over the day's offers
    WaitFor("ConfirmPopup/confirmButton");
    EXPECT_EQ(MainMenu().CurrentConfirmPopupType(), PopupTypeEnum::Unlock);
    EXPECT_FALSE(IsVisible("ConfirmPopup/cancelButton"));
    Seconds(0.6);
    Picture("lobby-arena-unlock");
    EXPECT_TRUE(MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup()) << "the offers go their own way";

    // Back in the lobby the same day, with a channel now: neither the news, nor the invitation, nor a seen offer.
    arena.SetChannelId(channel.empty() ? "arena-1" : channel);
    ASSERT_TRUE(Menus().ChangeState(MenuStateTypeEnum::Squad));
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Squad); }, "the squad menu");
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton")) << "leaving the lobby takes the invitation down";
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    WaitUntil([this] { return MainMenu().IsMainMenuUILoadCompleted(); }, "the lobby's panel");
    Seconds(2);
    EXPECT_FALSE(MainMenu().GetAnnouncementHandler()->IsActive());
    EXPECT_EQ(MainMenu().CurrentConfirmPopupType(), PopupTypeEnum::None);
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton"));
    EXPECT_FALSE(MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup());
}

TEST_F(LobbyJourney, OneTapOnTheSideMenuButtonOpensTheMenuAsSoonAsTheLobbyIsOpen) {
    EnterLobby(); // the newcomer's special offer is closed on the way in
    Tap("rightSideMenuButton");
    Frames(2);
    EXPECT_TRUE(MainMenu().IsRightSideMenuOpen());
    WaitFor("rightSideMenuPanel/settingsButton");
    Press("rightSideMenuButton");
    Frames(2);
    EXPECT_FALSE(MainMenu().IsRightSideMenuOpen()) << "a second tap closes it";
}

// A way that ends on a screen with no screens below it, a menu, a tab or the headquarters, ends as arrived there, as
// a way to a menu with screens below it does; the tutorial looks for a lesson to start only after such an arrival.
TEST_F(LobbyJourney, AWayToAScreenWithNothingBelowItEndsAsArrivedThere) {
    EnterLobby();
    StateNavigationManager& navigation = *Game().GetStateNavigationManager();
    navigation.GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    std::vector<std::string> ends;
    navigation.EventNavigationEnd.Add(&listener, [&](bool isReached, const std::string& state) {
        ends.push_back(fmt::format("{} {}", isReached, state));
    });
    const std::vector<std::string> destinations = {"CadetMenuState",  "SquadMenuState",       "PlayerProfileMenuState",
                                                   "ShopTowerState",  "TasksTabsWeeklyState", "ArenaMenuAttackState",
                                                   "ExplorationState"};
    for (const std::string& destination : destinations) {
        navigation.Navigate(destination);
        for (double waited = 0; waited < 20 && navigation.IsNavigating(); waited += FRAME)
            Frame();
        Seconds(1);
    }
    EXPECT_THAT(ends,
                ::testing::ElementsAre("true CadetMenuState", "true SquadMenuState", "true PlayerProfileMenuState",
                                       "true ShopTowerState", "true TasksTabsWeeklyState", "true ArenaMenuAttackState",
                                       "true ExplorationState"));
}

TEST_F(LobbyJourney, HeaderBarEventsOfTheWrongTypeAreLoggedAndIgnored) {
    EnterLobby();
    ExpectError("OnModuleEventSetEnabledHeaderBarCanvasGroup: event param is not boolean");
    GameEvents::Raise(GameEventKeys::Lobby::SET_ENABLED_HEADER_BAR_CANVAS_GROUP, 0.5f);
    ExpectError("OnModuleEventSetHeaderBarCanvasGroupAlpha: event param is not float");
    GameEvents::Raise(GameEventKeys::Lobby::SET_HEADER_BAR_CANVAS_GROUP_ALPHA, true);
}

} // namespace
} // namespace pellinor
