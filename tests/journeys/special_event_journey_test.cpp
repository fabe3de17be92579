#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/screen.h"
#include "engine/sdk/telemetry.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/task_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game/inventory/states/inventory_menu_state.h"
#include "game/operation/states/operation_expedition_state.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/subscription_manager.h"
#include "game/social/announcement_manager.h"
#include "game/social/friend_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/states/special_event_menu_state.h"
#include "game/tasks/visualizers/special_event_content_visualizer.h"
#include "game/tasks/visualizers/special_event_visualizer.h"
#include "game/tasks/widgets/ui_ap_login_popups.h"
#include "game/tasks/widgets/ui_special_event_login_panels.h"
#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"
#include "sandbox/util/time.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

class SpecialEventJourney : public LobbyJourney {
protected:
    void EnterLobby(std::string_view playerPatch = {}) {
        LobbyJourney::EnterLobby(playerPatch);
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    }
    SpecialEventMenuState& Events() const {
        return static_cast<SpecialEventMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::SpecialEvent));
    }
    bool IsMenuReady() const {
        return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent) && !Events().IsEntering() &&
               Events().CurrentSubState() == SpecialEventStateTypeEnum::Main && Events().AutoClaimableSpecialEvents() &&
               Events().AutoClaimableSpecialEvents()->empty();
    }
    void WaitForMenu() {
        WaitUntil([this] { return IsMenuReady(); }, "the special events menu");
        Seconds(0.6);
    }
    /// At 16:9, 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
    }
    int ButtonIndex(const std::string& specialEventId) const {
        const std::vector<Shared<SpecialEventData>>& events = Events().SortedSpecialEvents();
        for (int index = 0; index < Count(events); ++index)
            if (events[index]->Id == specialEventId)
                return index;
        return -1;
    }
    void Select(const std::string& specialEventId) {
        const int index = ButtonIndex(specialEventId);
        ASSERT_GE(index, 0) << specialEventId << " is listed";
        Press(fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index));
        WaitUntil([&] { return Events().CurrentSelectedSpecialEventId() == specialEventId; }, specialEventId);
        Seconds(0.5);
    }
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    std::string StoredTask(const std::string& eventId, const std::string& taskId, const std::string& field) {
        return Server().ReadPlayer(
            fmt::format("/TasksEvents/{0}/TasksObjectiveProgressions/{1}/{2}", eventId, taskId, field));
    }
    int ServerInt(const std::string& pointer) {
        const std::string value = Server().ReadPlayer(pointer);
        return value.empty() || value == "null" ? 0 : std::stoi(value);
    }
    /// What the client holds of a currency and of an item, beside what the sandbox stores.
    static int ClientCurrency(CurrencyId currency) {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerWallet().GetPlayerCurrency(currency);
    }
    static int ClientItem(std::string_view itemId) {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().GetOwnedAmount(itemId);
    }
    void ExpectWalletAgrees() {
        for (const CurrencyId currency : {CurrencyId::SoftCurrency, CurrencyId::HardCurrency})
            EXPECT_EQ(ClientCurrency(currency), ServerInt(fmt::format("/Wallet/{0}", currency.Value())))
                << currency.Value();
    }
    template <class T>
    Ref<T> ShownPanel() {
        return Events()
            .SpecialEventVisualizer()
            ->ContentVisualizer()
            ->TryGetContentPanel(Events().CurrentSelectedSpecialEventId())
            .template As<T>();
    }
};

/// The morning's login reward waits: the last one was claimed on an earlier day.
constexpr const char* LOGIN_WAITS = R"({"EventLoginStatus": {"login-daily-01": {
    "LastClaimedDateTime": "2000-01-01T00:00:00Z", "IsTodayClaimed": false}}})";

TEST_F(SpecialEventJourney, TheEventsButtonOpensEveryEventInItsOwnPanelAndAMealIsClaimedAsTheSandboxStoresIt) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    // The membership is left out, since the player has none.
    EXPECT_EQ(ButtonIndex("membership_01"), -1);
    for (const char* id : {"beginner_tasks_01", "maple_festival_01", "daily_login_01", "canteen_01", "pathfinder_01",
                           "winter_lights_01", "monthly_login_01"})
        EXPECT_GE(ButtonIndex(id), 0) << id;
    EXPECT_EQ(Events().SortedSpecialEvents().front()->Id, "winter_lights_01") << "the highest sort order leads";
    // One template for each page the events name: the two task pages, the two calendars, the canteen, the trail and
    // the winter lights.
    EXPECT_EQ(Events().SpecialEventVisualizer()->ContentVisualizer()->LoadedTemplateCount(), 7);

    // The canteen at noon: lunch is ready and dinner waits for six in the evening, as the cards say; lunch is claimed
    // by choosing a food from today's menu, and the cooked food shows before the rewards.
    Select("canteen_01");
    ASSERT_TRUE(ShownPanel<UIAPLoginEventPanel>());
    EXPECT_TRUE(IsVisible("lunchButton/notification"));
    EXPECT_FALSE(IsVisible("dinnerButton/notification")) << "dinner is served from six in the evening";
    Pictures("special-event-canteen");
    ASSERT_EQ(StoredTask("meals-01", "meals-01-01", "IsClaim"), "false");
    const int animaPower = ServerInt("/Stamina/Current");
    Press("lunchButton/gameButton");
    WaitFor("FoodMenuSelectionPopup/foodCard0/gameButton");
    Seconds(0.6);
    Pictures("special-event-meal-menu");
    Press("FoodMenuSelectionPopup/foodCard0/gameButton");
    WaitFor("FoodCookingAPRechargePopup/closeButton");
    EXPECT_FALSE(IsVisible("GenericRewardPopup")) << "the rewards wait for the cooked food";
    const Ref<UIFoodCookingAPRechargePopup> cooking = Find<UIFoodCookingAPRechargePopup>("FoodCookingAPRechargePopup");
    EXPECT_FALSE(cooking->IsCloseButtonInteractable()) << "the dish is still cooking";
    WaitUntil([&] { return cooking->IsCloseButtonInteractable(); }, "the cooked dish");
    Pictures("special-event-meal-cooked");
    Press("FoodCookingAPRechargePopup/closeButton");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(StoredTask("meals-01", "meals-01-01", "IsClaim"), "true");
    EXPECT_GT(ServerInt("/Stamina/Current"), animaPower);
    // The refresh after the claim: lunch is eaten and cannot be pressed again; dinner is not served yet.
    EXPECT_TRUE(IsVisible("lunchButton/claimedBackground"));
    EXPECT_FALSE(IsVisible("lunchButton/notification"));
    EXPECT_FALSE(IsVisible("dinnerButton/claimedBackground"));
    Picture("special-event-canteen-claimed");

    // The freshman course has two terms; the second is shown with its tasks locked until the first is done.
    Select("beginner_tasks_01");
    ASSERT_TRUE(ShownPanel<UISpecialEventTaskPanel>());
    EXPECT_EQ(Events().CurrentSelectedEventId(), "beginner-01");
    EXPECT_TRUE(IsVisible("characterInfo")) << "the course features its cadet";
    // A task's reward tells what it is in the screen's tooltip, which a tap anywhere closes.
    Press("taskContainer/SpecialEventTaskNode[0]/reward0/button");
    WaitFor("tooltipPanel/hideTooltipButton");
    const Ref<UIGenericTooltip> tooltip = Find<UIOperationTooltipPanel>("tooltipPanel")->CurrentDisplayTooltip();
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip->IsShow());
    Pictures("special-event-task-reward-tooltip");
    Tap("tooltipPanel/hideTooltipButton");
    WaitUntilGone("tooltipPanel/hideTooltipButton");
    Press("headerTabContainer/HeaderTabButton[1]");
    WaitUntil([this] { return Events().CurrentSelectedEventId() == "beginner-02"; }, "the second term");
    Frames(2);
    EXPECT_TRUE(IsVisible("taskContainer/SpecialEventTaskNode[0]/lockButton"));
    EXPECT_FALSE(IsVisible("taskContainer/SpecialEventTaskNode[0]/claimButton"));
    Pictures("special-event-beginner-locked-term");
    Press("headerTabContainer/HeaderTabButton[0]");
    WaitUntil([this] { return Events().CurrentSelectedEventId() == "beginner-01"; }, "the first term");
    for (const char* id :
         {"daily_login_01", "maple_festival_01", "beginner_tasks_01", "pathfinder_01", "winter_lights_01"}) {
        Select(id);
        Pictures(std::string("special-event-") + id);
    }
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// A course whose first term is done and all claimed opens on its second term; one whose first term has a reward
// still to claim opens on the first.
TEST_F(SpecialEventJourney, TheLobbysEventTaskNodeOpensTheMenuOnTheEventItShows) {
    EnterLobby();
    ASSERT_EQ(TextOf("specialEventTaskNode/taskTagText"), "Festival");
    Press("specialEventTaskNode/button");
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "maple_festival_01")
        << "the node names the festival's task, not the event the menu opens on by itself";
}

TEST_F(SpecialEventJourney, ACourseOpensOnItsFirstTermWithSomethingLeftToDoOrClaim) {
    EnterLobby(R"({"TasksEvents": {"beginner-01": {"IsCompleted": true, "TasksObjectiveProgressions": {
        "beginner-01-01": {"Id": "beginner-01-01", "IsCompleted": true, "IsClaim": true},
        "beginner-01-02": {"Id": "beginner-01-02", "IsCompleted": true, "IsClaim": true},
        "beginner-01-03": {"Id": "beginner-01-03", "IsCompleted": true, "IsClaim": true},
        "beginner-01-04": {"Id": "beginner-01-04", "IsCompleted": true, "IsClaim": true},
        "beginner-01-05": {"Id": "beginner-01-05", "IsCompleted": true, "IsClaim": true}}}}})");
    Press("eventsButton");
    WaitForMenu();
    Select("beginner_tasks_01");
    EXPECT_EQ(Events().CurrentSelectedEventId(), "beginner-02");
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");

    Server().EditPlayer(R"({"TasksEvents": {"beginner-01": {"TasksObjectiveProgressions": {
        "beginner-01-05": {"IsClaim": false}}}}})");
    RefreshPlayer();
    Press("eventsButton");
    WaitForMenu();
    Select("beginner_tasks_01");
    EXPECT_EQ(Events().CurrentSelectedEventId(), "beginner-01");
}

// The menu fills the cards that its page holds, in order: a card without a food has its place hidden, and foods
// beyond the cards are left out.
TEST_F(SpecialEventJourney, TheMealMenuFillsThePagesCardsAndHidesThePlacesOfTheMissingFoods) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Select("canteen_01");
    Press("lunchButton/gameButton");
    WaitFor("FoodMenuSelectionPopup/foodCard0/gameButton");
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsVisible(fmt::format("FoodMenuSelectionPopup/foodCardHolder{}", i)));
        names.insert(TextOf(fmt::format("FoodMenuSelectionPopup/foodCard{}/foodNameText", i)));
    }
    EXPECT_EQ(names.size(), 3u) << "three different foods today";
    EXPECT_FALSE(names.contains(""));
    EXPECT_EQ(FindAll("FoodMenuSelectionPopup/foodNameText").size(), 3u) << "no card is made beyond the page's";
    // The frame closes below the cards with its own margin, and no empty band.
    const Rect frame = RectOf("FoodMenuSelectionPopup/frame"), card = RectOf("FoodMenuSelectionPopup/foodCardHolder0");
    EXPECT_LT(card.y - frame.y, card.height * 0.25f);

    const Ref<UIFoodMenuSelectionPopup> menu = Find<UIFoodMenuSelectionPopup>("FoodMenuSelectionPopup");
    const auto foods = [](int count) {
        UIFoodMenuSelectionPopupModel model;
        for (int i = 0; i < count; ++i)
            model.FoodCardModels.push_back({.FoodId = fmt::format("food{}", i), .FoodName = fmt::format("Dish {}", i)});
        return model;
    };
    menu->Populate(foods(4));
    EXPECT_EQ(TextOf("FoodMenuSelectionPopup/foodCard2/foodNameText"), "Dish 2");
    EXPECT_EQ(FindAll("FoodMenuSelectionPopup/foodNameText").size(), 3u);
    menu->Populate(foods(2));
    EXPECT_TRUE(IsVisible("FoodMenuSelectionPopup/foodCardHolder1"));
    EXPECT_FALSE(IsVisible("FoodMenuSelectionPopup/foodCardHolder2"));
}

TEST_F(SpecialEventJourney, TheSideBarsTilesHoldTheirNamesAndDaysLeftAndNoScrollBarLiesOverARow) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Select("beginner_tasks_01");
    const int tiles = Count(Events().SortedSpecialEvents());
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        AtEachShape([&] {
            EXPECT_THAT(CoveredByScrollbars(), testing::IsEmpty());
            EXPECT_THAT(CutTexts("buttonParent"), testing::IsEmpty());
            // A name on one line leaves room round the name and the days left; one that wraps pushes the days left
            // onto the tile's edge.
            for (int index = 0; index < tiles; ++index) {
                const std::string tile = fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index);
                const Rect words = RectOf(tile + "/nameContainer"), whole = RectOf(tile);
                const float room = whole.height * 0.1f;
                EXPECT_TRUE(words.y >= whole.y + room && words.YMax() <= whole.YMax() - room)
                    << TextOf(tile) << ": its words run to the tile's edge";
            }
        });
    }
    SwitchLanguage("EN");
}

TEST_F(SpecialEventJourney, ANewPlayersFirstDayOfEveryCalendarIsInTheWalletAndTheLobbyStaysOnItsOwnScreen) {
    Server().EditStarter(R"({"wallet": {"SoftCurrency": 100000}})");
    EnterLobby();
    // The roll call's 10,000, the library card's 5,000 and the winter lights' 8,000 coins of the first day.
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), 100000 + 10000 + 5000 + 8000);
    EXPECT_EQ(TextOf("lobbyCurrency2/amountText"), "123,000");
    for (const char* campaign : {"login-daily-01", "month_login-01", "login-seasonal-01"})
        EXPECT_EQ(Server().ReadPlayer(fmt::format("/EventLoginStatus/{0}/IsTodayClaimed", campaign)), "true")
            << campaign;
    Seconds(1);
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::MainMenu)) << "the first lobby opened on an event";
}

TEST_F(SpecialEventJourney, AWaitingLoginRewardOpensTheMenuByItselfAndIsClaimedForToday) {
    EnterLobby();
    // The next morning: the calendars are fetched again and today's reward waits.
    Server().EditPlayer(LOGIN_WAITS);
    const int day = ServerInt("/EventLoginStatus/login-daily-01/CurrentClaimDay");
    Game().GetEventLoginManager()->GetEventLoginData();
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
    // The rewards come up by themselves: a tap that lands while they fade in, meant for the screen they cover, leaves
    // them up; they close on a tap once they are open.
    WaitFor("GenericRewardPopup/closeButton");
    TapAt(RectOf("GenericRewardPopup/closeButton").Min() + Vector2(40, 40));
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("GenericRewardPopup/closeButton")) << "a tap while the rewards fade in closed them";
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "daily_login_01");
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/login-daily-01/IsTodayClaimed"), "true");
    ExpectWalletAgrees();
    // The calendar was refreshed: the day just claimed shows its claimed look, and the next one its tag.
    const Ref<UISpecialEventLoginPanel> calendar = ShownPanel<UISpecialEventLoginPanel>();
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(IsVisible(fmt::format("rewardContainer/SpecialEventDailyLoginDay[{0}]/claimedContent", day - 1)));
    EXPECT_FALSE(IsVisible(fmt::format("rewardContainer/SpecialEventDailyLoginDay[{0}]/claimedContent", day)));
    EXPECT_GT(calendar->ProgressionValue(), 0);
    // Each day's amount is grouped in thousands, as the wallet writes it: "×10,000", never "×10000".
    const std::vector<Ref<SceneObject>> amounts = FindAll("rewardContainer/bannerRewardAmount");
    ASSERT_FALSE(amounts.empty());
    bool hasThousands = false;
    for (const Ref<SceneObject>& amount : amounts) {
        const std::string text = amount->GetComponent<Text>()->GetText();
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9]{4}"))) << text;
        hasThousands = hasThousands || text.find(',') != std::string::npos;
    }
    EXPECT_TRUE(hasThousands) << "the calendar holds an amount of thousands";
    Pictures("special-event-login-claimed");
}

// The first lobby of a morning whose login reward waits: the events open by themselves to claim it, and the day's news
// and offer, which the lobby would have shown, are not spent behind them but come when the player is back in the lobby.
TEST_F(SpecialEventJourney, TheDaysNewsAndOfferWaitForTheLoginRewardAndShowBackInTheLobby) {
    Service<Preferences>().DeleteKey("AnnouncementSaveData"); // a day without the news shown
    isDismissingSpecialOffers = false;
    bool wasNewsOpen = false, wasOfferShown = false;
    const auto watchPopups = [&] {
        if (!Lobby().GetMenuStateController())
            return false;
        const auto& news = MainMenu().GetAnnouncementHandler();
        const auto& offers = MainMenu().GetOfferSinglePopupVisualizer();
        wasNewsOpen = wasNewsOpen || (news && news->IsActive());
        wasOfferShown = wasOfferShown || (offers && offers->IsShowingPopup());
        return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent);
    };
    // The lobby is entered as EnterLobby does, but the events may open before its panel is seen.
    SignIn();
    Server().EditPlayer(LOGIN_WAITS);
    RefreshPlayer();
    Instantiate("UIRoot");
    pages->Init();
    AllowError("LoadingCanvas is null");
    machine = MakeOwned<LobbyEntryStateController>(Game(), *Game().GetStorytellingStateController());
    machine->EnterLobby();
    WaitUntil(watchPopups, "the automatic opening");
    EXPECT_FALSE(wasNewsOpen) << "the news opened in the lobby only to be taken away by the events";
    EXPECT_FALSE(wasOfferShown) << "the offer showed in the lobby only to be taken away by the events";
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/login-daily-01/IsTodayClaimed"), "true");
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    WaitFor("AnnouncementPopup/AnnouncementNode");
    EXPECT_TRUE(MainMenu().GetAnnouncementHandler()->IsActive());
    WaitUntil([this] { return MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup(); }, "the day's offer");
}

// The day turns while the menu is open: the lobby reads the player again, and the menu fetches its events anew and
// claims the new day's login rewards by itself, as on a fresh entry, without leaving the screen.
TEST_F(SpecialEventJourney, TheDayTurningWhileTheMenuIsOpenClaimsTheNewDaysLoginRewards) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Select("canteen_01");
    Server().EditPlayer(LOGIN_WAITS);
    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    // The new day's gifts come one after the other: the winter lights', the roll call's and the library card's.
    for (int gift = 0; gift < 3; ++gift)
        CloseRewards();
    WaitForMenu();
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent)) << "the screen stays open";
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "monthly_login_01");
    for (const char* campaign : {"login-daily-01", "month_login-01"})
        EXPECT_EQ(Server().ReadPlayer(fmt::format("/EventLoginStatus/{0}/IsTodayClaimed", campaign)), "true")
            << campaign;
    EXPECT_GE(ButtonIndex("canteen_01"), 0) << "the side bar is filled again";
    ASSERT_TRUE(ShownPanel<UISpecialEventLoginPanel>());
    ExpectWalletAgrees();
    // The screen still hears its taps: a banner selects its event, and a course's tab its term.
    Scroll("buttonParent", 10);
    Seconds(0.5);
    Select("pathfinder_01");
    Select("beginner_tasks_01");
    Press("headerTabContainer/HeaderTabButton[1]");
    WaitUntil([this] { return Events().CurrentSelectedEventId() == "beginner-02"; }, "the second term");
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
}

// The player looked in on the events yesterday and is back in the lobby when the day turns: the lobby reads the player
// again and opens the events by itself to claim the new day's login rewards. It does so too when the reading ends by
// the direct read that any other request sent meanwhile brings, whose record must be in before the lobby looks.
TEST_F(SpecialEventJourney, EachDayTurningInTheLobbyOpensTheEventsForTheNewDaysLoginRewards) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    for (const bool isOtherRequestWaiting : {false, true}) {
        SCOPED_TRACE(isOtherRequestWaiting ? "a request goes out while the reading waits"
                                           : "the hub brings the record");
        Press("closeButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        Seconds(1);
        Server().SetTime(Server().Now() + std::chrono::hours(24));
        Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
        if (isOtherRequestWaiting) {
            Frames(2);
            Game().GetFriendManager()->GetPactMemberRecord();
        }
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
        for (int gift = 0; gift < 3; ++gift)
            CloseRewards();
        WaitForMenu();
        for (const char* campaign : {"login-daily-01", "month_login-01", "login-seasonal-01"})
            EXPECT_EQ(Server().ReadPlayer(fmt::format("/EventLoginStatus/{0}/IsTodayClaimed", campaign)), "true")
                << campaign;
        ExpectWalletAgrees();
    }
}

// The day turns while the canteen's menu waits for a dish: the menu, which has no way back, goes with the day that has
// ended, and the canteen, hidden while the dish was chosen, shows again and serves the new day's lunch.
TEST_F(SpecialEventJourney, TheDayTurningWhileADishIsChosenTakesTheMenuAwayAndTheCanteenServesAgain) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Select("canteen_01");
    Press("lunchButton/gameButton");
    WaitFor("FoodMenuSelectionPopup/foodCard0/gameButton");
    Server().EditPlayer(LOGIN_WAITS);
    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    for (int gift = 0; gift < 3; ++gift)
        CloseRewards();
    WaitForMenu();
    EXPECT_FALSE(IsVisible("FoodMenuSelectionPopup")) << "the ended day's menu stayed up";
    Select("canteen_01");
    ASSERT_TRUE(IsVisible("lunchButton/notification")) << "the canteen shows, with lunch ready";
    Press("lunchButton/gameButton");
    Press("FoodMenuSelectionPopup/foodCard0/gameButton");
    WaitUntil(
        [this] {
            return Find<UIFoodCookingAPRechargePopup>("FoodCookingAPRechargePopup")->IsCloseButtonInteractable();
        },
        "the cooked dish");
    Press("FoodCookingAPRechargePopup/closeButton");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(StoredTask("meals-01", "meals-01-01", "IsClaim"), "true");
    EXPECT_TRUE(IsVisible("lunchButton/claimedBackground"));
}

/// The next morning in both calendars: the roll call's and the library card's rewards wait.
constexpr const char* TWO_LOGINS_WAIT = R"({"EventLoginStatus": {
    "login-daily-01": {"LastClaimedDateTime": "2000-01-01T00:00:00Z", "IsTodayClaimed": false},
    "month_login-01": {"LastClaimedDateTime": "2000-01-01T00:00:00Z", "IsTodayClaimed": false}}})";

TEST_F(SpecialEventJourney, TwoWaitingLoginRewardsAreClaimedOneAfterTheOther) {
    EnterLobby();
    Server().EditPlayer(TWO_LOGINS_WAIT);
    Game().GetEventLoginManager()->GetEventLoginData();
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
    // The roll call leads by its sort order; the library card waits for its popup to be closed.
    CloseRewards();
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/login-daily-01/IsTodayClaimed"), "true");
    WaitUntil([this] { return Events().CurrentSelectedSpecialEventId() == "monthly_login_01"; }, "the library card");
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(0.8);
    Pictures("special-event-monthly-login-reward");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/month_login-01/IsTodayClaimed"), "true");
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/month_login-01/CurrentClaimDay"), "3");
    // The second day is claimed and keeps its reward in view under the mark.
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[1]/claimedObject"));
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[1]/bannerRewardIcon"));
    // Today is the day just claimed and the next day is the third: each tag stands on one day only.
    EXPECT_EQ(FindAll("rewardContainer/TodayTag").size(), 1u);
    EXPECT_EQ(FindAll("rewardContainer/NextTag").size(), 1u);
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[1]/TodayTag"));
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[2]/NextTag"));
    ExpectWalletAgrees();
    Pictures("special-event-monthly-login");
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");

    // Opened again on the same day, the calendar is drawn from the claimed day: today is still the second day, and
    // the third, claimed next, has the next tag and the focus.
    Press("eventsButton");
    WaitForMenu();
    Scroll("buttonParent", -10);
    Seconds(0.5);
    Select("monthly_login_01");
    EXPECT_EQ(FindAll("rewardContainer/TodayTag").size(), 1u);
    EXPECT_EQ(FindAll("rewardContainer/NextTag").size(), 1u);
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[1]/TodayTag"));
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[2]/NextTag"));
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMonthlyLoginDay[2]/FocusTag"));
    Pictures("special-event-monthly-login-reopened");
}

/// The roll call's seventh and last morning: six days are claimed and the last waits.
constexpr const char* LAST_ROLL_CALL_WAITS = R"({"EventLoginStatus": {"login-daily-01": {
    "ClaimedRewardIds": ["login-daily-01-day-01", "login-daily-01-day-02", "login-daily-01-day-03",
        "login-daily-01-day-04", "login-daily-01-day-05", "login-daily-01-day-06"],
    "CurrentClaimDay": 7, "LastClaimedDateTime": "2000-01-01T00:00:00Z", "IsTodayClaimed": false}}})";

// Claiming a calendar's last day takes it out of the events listed from then on, but its button stays on the side bar
// until the menu is entered again: its dot goes with the claim, as every other button's does.
TEST_F(SpecialEventJourney, TheLastDayOfACalendarClaimedTakesItsButtonsDotAway) {
    EnterLobby();
    Server().EditPlayer(LAST_ROLL_CALL_WAITS);
    Game().GetEventLoginManager()->GetEventLoginData();
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Server().ReadPlayer("/EventLoginStatus/login-daily-01/CurrentClaimDay"), "8");
    EXPECT_EQ(ButtonIndex("daily_login_01"), -1) << "the finished roll call is no longer listed";
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "daily_login_01");
    bool isButtonShown = false;
    for (int index = 0; IsVisible(fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index)); ++index) {
        const std::string button = fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index);
        if (Find<UISpecialEventBannerButton>(button)->SpecialEventId() != "daily_login_01")
            continue;
        isButtonShown = true;
        EXPECT_FALSE(IsVisible(button + "/notification")) << "the roll call has nothing more to claim";
    }
    EXPECT_TRUE(isButtonShown) << "the roll call's button stays while the menu is open";
    ExpectWalletAgrees();
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    Press("eventsButton");
    WaitForMenu();
    for (int index = 0; IsVisible(fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index)); ++index)
        EXPECT_NE(Find<UISpecialEventBannerButton>(fmt::format("buttonParent/SpecialEventBannerButton[{0}]", index))
                      ->SpecialEventId(),
                  "daily_login_01")
            << "entered again, the menu leaves the finished roll call out";
}

/// A Lantern Club membership bought yesterday, with its first day not yet paid.
constexpr const char* A_MEMBER = R"({"Subscriptions": {"membership-essential": [
    {"ClaimedIndexes": [], "LastClaimedAt": null, "IsActive": true}]}})";

TEST_F(SpecialEventJourney, AMembersDailyStarglassIsPaidByItselfOnceADay) {
    EnterLobby();
    Server().EditPlayer(A_MEMBER);
    RefreshPlayer();
    const int starglass = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Press("eventsButton");
    // The day's pay is claimed on entry, and the club is shown with it.
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "membership_01");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), starglass + 40);
    EXPECT_EQ(ClientCurrency(CurrencyId::HardCurrency), starglass + 40);
    EXPECT_EQ(Server().ReadPlayer("/Subscriptions/membership-essential/0/ClaimedIndexes"), "[0]");
    ASSERT_TRUE(ShownPanel<UIMembershipEventPanel>());
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventMembershipRewardSlot[0]/claimedGroup")) << "the day just paid";
    EXPECT_TRUE(IsVisible("essentialArtwork"));
    EXPECT_FALSE(IsVisible("deluxeArtwork"));
    EXPECT_EQ(TextOf("extendButton/buttonText"), "Extend");
    ExpectThaiIn({"body/headerText", "remainingDayText"});
    Pictures("special-event-membership");
    // Extending leads to the membership shop, and back comes to the club again, with nothing more paid.
    Press("extendButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Shop); }, "the shop");
    Seconds(1);
    Press("backButton");
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "membership_01");
    EXPECT_FALSE(IsVisible("GenericRewardPopup"));
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), starglass + 40);
}

/// A Lantern Club Deluxe membership bought yesterday, with its first day not yet paid.
constexpr const char* A_DELUXE_MEMBER = R"({"Subscriptions": {"membership-deluxe": [
    {"ClaimedIndexes": [], "LastClaimedAt": null, "IsActive": true}]}})";

// The deluxe club pays its day by itself as the plain one does: its Starglass and its vial reach the wallet and the
// bag.
TEST_F(SpecialEventJourney, ADeluxeMembersDailyPayComesByItself) {
    EnterLobby();
    Server().EditPlayer(A_DELUXE_MEMBER);
    RefreshPlayer();
    const int starglass = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Press("eventsButton");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "membership_02");
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), starglass + 80);
    EXPECT_EQ(ClientCurrency(CurrencyId::HardCurrency), starglass + 80);
    EXPECT_EQ(Server().ReadPlayer("/Subscriptions/membership-deluxe/0/ClaimedIndexes"), "[0]");
    ASSERT_TRUE(ShownPanel<UIMembershipEventPanel>());
    EXPECT_TRUE(IsVisible("deluxeArtwork"));
    EXPECT_FALSE(IsVisible("essentialArtwork"));
    EXPECT_EQ(TextOf("deluxeArtwork/text"), "Lantern Club Deluxe")
        << "the club's art bears the name that the shop sells";
    EXPECT_EQ(ButtonIndex("membership_01"), -1) << "the plain club, not held, is not listed";
    // The vial lasts a week from its day: the bag holds it as a unit with the expiry that the server gave it.
    const std::vector<Shared<InventoryItemDetailModel>> vials =
        SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().TryGetInventoryItemDetailsByGameDataId(
            "vial_volatile");
    ASSERT_EQ(vials.size(), 1u) << "the vial just paid is held as a unit";
    EXPECT_EQ(Server().ReadPlayer("/InventoryItemDetails/" + vials[0]->Id + "/GameDataId"), R"("vial_volatile")");
}

/// A member away for a long while, with one day of the club still unpaid.
constexpr const char* A_MEMBER_BACK = R"({"Subscriptions": {"membership-essential": [
    {"ClaimedIndexes": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
        26, 27, 28], "LastClaimedAt": "2000-01-01T05:00:00Z", "IsActive": true}]}})";
/// The same, with a second membership stacked behind the first.
constexpr const char* A_MEMBER_BACK_WITH_TWO = R"({"Subscriptions": {"membership-essential": [
    {"ClaimedIndexes": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
        26, 27, 28], "LastClaimedAt": "2000-01-01T05:00:00Z", "IsActive": true},
    {"ClaimedIndexes": [], "LastClaimedAt": null, "IsActive": true}]}})";

TEST_F(SpecialEventJourney, AMemberBackAfterTheClubsDaysRanOutIsPaidItsLastDayAndTheNextMembershipTakesOver) {
    const auto remaining = [] {
        const auto status =
            SharedContext::Get<SubscriptionManager>()->TryGetSubscriptionStatusInfo("membership-essential");
        return status && status->IsActive ? status->RemainingDays : -1;
    };
    EnterLobby();
    for (const bool isStacked : {false, true}) {
        SCOPED_TRACE(isStacked ? "two memberships" : "one membership");
        Server().EditPlayer(isStacked ? A_MEMBER_BACK_WITH_TWO : A_MEMBER_BACK);
        RefreshPlayer();
        const int starglass = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
        Press("eventsButton");
        // The last day, which the game showed claimable, is the one paid; a stacked membership is not touched.
        CloseRewards();
        WaitForMenu();
        EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), starglass + 40);
        EXPECT_THAT(Server().ReadPlayer("/Subscriptions/membership-essential/0/ClaimedIndexes"),
                    testing::EndsWith(",28,29]"));
        EXPECT_EQ(Server().ReadPlayer("/Subscriptions/membership-essential/0/IsActive"), "true");
        ASSERT_TRUE(ShownPanel<UIMembershipEventPanel>());
        EXPECT_EQ(remaining(), isStacked ? 30 : 0);
        EXPECT_THAT(TextOf("remainingDayText"), testing::HasSubstr(isStacked ? "30" : "0"));
        if (isStacked)
            Pictures("special-event-membership-last-day");

        // At the day's turn, which opens the events for the day's login rewards, the spent membership ends: the game
        // does not ask for it again, and a stacked one pays its first day.
        Press("closeButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        Seconds(1);
        Server().SetTime(Server().Now() + std::chrono::hours(24));
        Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
        for (int popup = 0; popup < 6 && !IsMenuReady(); ++popup) {
            WaitUntil([this] { return IsMenuReady() || IsVisible("GenericRewardPopup/closeButton"); },
                      "a reward or the menu");
            if (!IsMenuReady())
                CloseRewards();
        }
        WaitForMenu();
        EXPECT_THAT(ShownErrors(), testing::Not(testing::Contains("5260001")));
        EXPECT_EQ(Server().ReadPlayer("/Subscriptions/membership-essential/0/IsActive"), "false");
        EXPECT_THAT(Server().ReadPlayer("/Subscriptions/membership-essential/0/ClaimedIndexes"),
                    testing::EndsWith(",28,29]"));
        if (!isStacked) {
            EXPECT_EQ(remaining(), -1);
            EXPECT_EQ(ButtonIndex("membership_01"), -1) << "the club is left out once it has ended";
            Press("closeButton");
            WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
            continue;
        }
        EXPECT_EQ(Server().ReadPlayer("/Subscriptions/membership-essential/1/ClaimedIndexes"), "[0]");
        EXPECT_EQ(remaining(), 29);
        Select("membership_01");
        EXPECT_THAT(TextOf("remainingDayText"), testing::HasSubstr("29"));
        Pictures("special-event-membership-next-period");
    }
}

TEST_F(SpecialEventJourney, ALobbyBannerOpensItsEvent) {
    EnterLobby();
    const Ref<UISpecialEventSidebarSlideShow> slideShow = Find<UISpecialEventSidebarSlideShow>("eventSlideShow");
    ASSERT_TRUE(slideShow);
    const std::string bannerId = slideShow->ShownBannerId();
    ASSERT_FALSE(bannerId.empty());
    Press(fmt::format("bannerContainer/LobbyEventBanner[{0}]", slideShow->CurrentIndex()));
    WaitForMenu();
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), bannerId);
    EXPECT_TRUE(Find<UISpecialEventSideBarPanel>("specialEventSideBarPanel")->TryGetButton(bannerId)->IsSelected());
}

/// The course leaves the menu once both terms are claimed, while its banner stays in the lobby: the banner then opens
/// the menu on the event it would open on by itself, not on an empty page.
TEST_F(SpecialEventJourney, TheBannerOfAFinishedCourseOpensTheMenuOnAnotherEvent) {
    std::string tasks;
    for (int term = 1; term <= 2; ++term) {
        std::string objectives;
        for (int task = 1; task <= 5; ++task)
            objectives += fmt::format(R"({}"beginner-{:02}-{:02}": {{"IsCompleted": true, "IsClaim": true}})",
                                      task > 1 ? ", " : "", term, task);
        tasks += fmt::format(R"({}"beginner-{:02}": {{"IsCompleted": true, "TasksObjectiveProgressions": {{{}}}}})",
                             term > 1 ? ", " : "", term, objectives);
    }
    EnterLobby(fmt::format(R"({{"TasksEvents": {{{}}}}})", tasks));
    const Ref<UISpecialEventSidebarSlideShow> slideShow = Find<UISpecialEventSidebarSlideShow>("eventSlideShow");
    ASSERT_TRUE(slideShow);
    int course = -1;
    for (int index = 0; index < slideShow->BannerCount(); ++index)
        if (slideShow->BannerIdAt(index) == "beginner_tasks_01")
            course = index;
    ASSERT_GE(course, 0) << "the course's banner is in the lobby";
    slideShow->AutoScrollEventBannerToIndex(course);
    WaitUntil([&] { return slideShow->ShownBannerId() == "beginner_tasks_01"; }, "the course's banner");
    Seconds(0.5);
    Press("eventSlideShow");
    WaitForMenu();
    ASSERT_EQ(ButtonIndex("beginner_tasks_01"), -1) << "the finished course is not listed";
    const std::string shown = Events().CurrentSelectedSpecialEventId();
    ASSERT_GE(ButtonIndex(shown), 0) << "a listed event is shown, not " << shown;
    EXPECT_TRUE(Find<UISpecialEventSideBarPanel>("specialEventSideBarPanel")->TryGetButton(shown)->IsSelected());
    EXPECT_TRUE(Events().SpecialEventVisualizer()->ContentVisualizer()->TryGetContentPanel(shown));
    Pictures("special-event-finished-course-banner");
}

/// Each button of the side bar lights its frame while its event is shown and dims it when another is chosen, and
/// the side bar scrolls to a chosen event that lies below the fold.
TEST_F(SpecialEventJourney, TheSideBarLightsTheShownEventAndBringsItIntoView) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    const Ref<UISpecialEventSideBarPanel> sideBar = Find<UISpecialEventSideBarPanel>("specialEventSideBarPanel");
    const auto frameOf = [this](const std::string& id) {
        return fmt::format("buttonParent/SpecialEventBannerButton[{0}]/selectedFrame", ButtonIndex(id));
    };
    for (const auto& [shown, dimmed] : std::vector<std::pair<std::string, std::string>>{
             {"canteen_01", "winter_lights_01"}, {"maple_festival_01", "canteen_01"}}) {
        Select(shown);
        EXPECT_TRUE(sideBar->TryGetButton(shown)->IsSelected()) << shown;
        EXPECT_FALSE(sideBar->TryGetButton(dimmed)->IsSelected()) << dimmed;
        EXPECT_TRUE(IsVisible(frameOf(shown))) << shown << "'s frame is lit";
        EXPECT_FALSE(IsVisible(frameOf(dimmed))) << dimmed << "'s frame has faded";
    }
    // The festival ends in three weeks and shows its days; the canteen runs for years and shows none.
    const auto buttonOf = [this](const std::string& id) {
        return fmt::format("buttonParent/SpecialEventBannerButton[{0}]", ButtonIndex(id));
    };
    ASSERT_TRUE(IsVisible(buttonOf("maple_festival_01") + "/timerText"));
    const int festivalDays = std::stoi(TextOf(buttonOf("maple_festival_01") + "/timerText"));
    EXPECT_TRUE(festivalDays == 20 || festivalDays == 21) << festivalDays;
    EXPECT_EQ(TextOf(buttonOf("maple_festival_01") + "/timerText"), fmt::format("{} DAYS LEFT", festivalDays));
    SwitchLanguage("TH");
    EXPECT_EQ(TextOf(buttonOf("maple_festival_01") + "/timerText"), fmt::format("เหลืออีก {} วัน", festivalDays));
    SwitchLanguage("EN");
    EXPECT_FALSE(IsVisible(buttonOf("canteen_01") + "/timerContainer"));
    EXPECT_TRUE(IsVisible(buttonOf("canteen_01") + "/label"));
    Pictures("special-event-side-bar-selected");

    // The library card is the last of the list, below the side bar's fold: choosing it scrolls down to it.
    const std::string libraryCard =
        fmt::format("buttonParent/SpecialEventBannerButton[{0}]", ButtonIndex("monthly_login_01"));
    Events().SetCurrentSelectedSpecialEvent("monthly_login_01");
    WaitUntil([this] { return Events().CurrentSelectedSpecialEventId() == "monthly_login_01"; }, "the library card");
    Seconds(0.5);
    EXPECT_NO_THROW(Reach(libraryCard)) << "the library card is in view";
    EXPECT_TRUE(IsVisible(frameOf("monthly_login_01")));
    Pictures("special-event-side-bar-below-the-fold");
}

/// The course's last task of the first term brings Nora: the screen steps aside for her welcome and comes back with
/// the course's button still lit beside its page.
TEST_F(SpecialEventJourney, TheSideBarKeepsTheShownEventLitAfterANewCadetsWelcome) {
    EnterLobby(R"({"TasksEvents": {"beginner-01": {"TasksObjectiveProgressions": {
        "beginner-01-05": {"IsCompleted": true}}}}})");
    Press("eventsButton");
    WaitForMenu();
    Select("beginner_tasks_01");
    const std::string frame =
        fmt::format("buttonParent/SpecialEventBannerButton[{0}]/selectedFrame", ButtonIndex("beginner_tasks_01"));
    ASSERT_TRUE(IsVisible(frame));
    Press("claimAllButton");
    WaitFor("ResultRecruitOverlayCanvas/okButton");
    Seconds(0.6);
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitForMenu();
    EXPECT_NE(Server().ReadPlayer("/Characters").find("\"nora\""), std::string::npos);
    EXPECT_EQ(Events().CurrentSelectedSpecialEventId(), "beginner_tasks_01");
    EXPECT_TRUE(IsVisible(frame)) << "the course's button is still lit";
    Pictures("special-event-side-bar-after-welcome");
}

/// Each event the player opens is reported as a page visit, and the one left, for another or by closing the menu,
/// as a page leave; the default shown on entry counts as no visit.
TEST_F(SpecialEventJourney, OpeningAndLeavingAnEventReportsItsPageVisitAndLeave) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    const std::string shownFirst = Events().CurrentSelectedSpecialEventId();
    ASSERT_NE(shownFirst, "daily_login_01");
    const size_t before = Service<Analytics>().Recorded().size();
    Select("daily_login_01");
    Select("maple_festival_01");
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");

    std::vector<std::string> pages;
    const std::vector<AnalyticsEvent>& recorded = Service<Analytics>().Recorded();
    for (size_t index = before; index < recorded.size(); ++index) {
        const AnalyticsEvent& event = recorded[index];
        if (!event.name.starts_with("SpecialEvent_page_"))
            continue;
        ASSERT_EQ(event.parameters.front().first, "specialEventID");
        pages.push_back(event.name + " " + std::get<std::string>(event.parameters.front().second));
    }
    EXPECT_THAT(pages, testing::ElementsAre(
                           "SpecialEvent_page_Leave " + shownFirst, "SpecialEvent_page_Visit daily_login_01",
                           "SpecialEvent_page_Leave daily_login_01", "SpecialEvent_page_Visit maple_festival_01",
                           "SpecialEvent_page_Leave maple_festival_01"));
}

TEST_F(SpecialEventJourney, ACalendarShowsItsDaysLeftOnEveryVisit) {
    EnterLobby();
    for (int visit = 1; visit <= 2; ++visit) {
        Press("eventsButton");
        WaitForMenu();
        Scroll("buttonParent", -10);
        Seconds(0.5);
        Select("monthly_login_01");
        EXPECT_TRUE(IsVisible("timeRemainText")) << "visit " << visit;
        if (visit == 2)
            Pictures("special-event-monthly-login-again");
        Press("closeButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    }
}

/// Two of the festival's stalls are ready, their rewards not yet claimed.
constexpr const char* TWO_STALLS_READY = R"({"TasksEvents": {"maple-festival-01": {"TasksObjectiveProgressions": {
    "maple-festival-01-01": {"IsCompleted": true}, "maple-festival-01-02": {"IsCompleted": true}}}}})";

TEST_F(SpecialEventJourney, ClaimAllTakesEveryReadyTaskOfTheEventAtOnce) {
    EnterLobby(TWO_STALLS_READY);
    const auto shards = [this] { return ServerInt("/InventoryItems/shard_momiji/Amount"); };
    const int shardsBefore = shards();
    Press("eventsButton");
    WaitForMenu();
    Select("maple_festival_01");
    const Ref<UISpecialEventTaskPanel> festival = ShownPanel<UISpecialEventTaskPanel>();
    ASSERT_TRUE(festival);
    // Ready tasks lead the list.
    ASSERT_GE(Count(festival->TaskNodes()), 2);
    EXPECT_EQ(festival->TaskNodes()[0]->TaskId(), "maple-festival-01-01");
    EXPECT_TRUE(IsVisible("headerTabContainer/HeaderTabButton[0]/notification"));
    Pictures("special-event-festival-ready");
    Press("claimAllButton");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(StoredTask("maple-festival-01", "maple-festival-01-01", "IsClaim"), "true");
    EXPECT_EQ(StoredTask("maple-festival-01", "maple-festival-01-02", "IsClaim"), "true");
    EXPECT_EQ(StoredTask("maple-festival-01", "maple-festival-01-03", "IsClaim"), "false");
    EXPECT_EQ(shards(), shardsBefore + 20);
    EXPECT_EQ(ClientItem("shard_momiji"), shards());
    // The refresh: nothing is left to claim, the claimed tasks went to the end under their overlay, the dot is gone.
    EXPECT_TRUE(IsVisible("claimAllButton/disabledButton")) << "nothing is left to claim";
    EXPECT_EQ(festival->TaskNodes()[0]->TaskId(), "maple-festival-01-03");
    EXPECT_TRUE(IsVisible("taskContainer/SpecialEventTaskNode[3]/claimedOverlay"));
    EXPECT_FALSE(IsVisible("headerTabContainer/HeaderTabButton[0]/notification"));
    Pictures("special-event-festival-claimed");
}

/// Only the festival's first stall is ready to claim.
constexpr const char* FIRST_STALL_READY = R"({"TasksEvents": {"maple-festival-01": {"TasksObjectiveProgressions": {
    "maple-festival-01-01": {"IsCompleted": true}}}}})";

// The claimed stall drops to the end, and the next one moves up under the pointer with its go button where the claim
// button was: the second click of a double click on "Claim" does not take the player away.
TEST_F(SpecialEventJourney, ADoubleClickOnClaimDoesNotGoWhereTheTaskMovedUpLeads) {
    EnterLobby(FIRST_STALL_READY);
    Press("eventsButton");
    WaitForMenu();
    Select("maple_festival_01");
    const Ref<UISpecialEventTaskPanel> festival = ShownPanel<UISpecialEventTaskPanel>();
    ASSERT_TRUE(festival);
    ASSERT_EQ(festival->TaskNodes()[0]->TaskId(), "maple-festival-01-01");
    ASSERT_TRUE(IsVisible("taskContainer/SpecialEventTaskNode[1]/shortcutButton"));
    const Vector2 button = Reach("taskContainer/SpecialEventTaskNode[0]/claimButton");
    TapAt(button);
    WaitUntil([&] { return festival->TaskNodes()[0]->TaskId() == "maple-festival-01-02"; },
              "the next stall under the pointer", 0.4);
    ASSERT_TRUE(RectOf("taskContainer/SpecialEventTaskNode[0]/shortcutButton").Contains(button))
        << "the go button is under the pointer";
    TapAt(button);
    Seconds(0.5);
    EXPECT_EQ(StoredTask("maple-festival-01", "maple-festival-01-01", "IsClaim"), "true");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent))
        << "the second click went where the next stall leads";
}

/// The pathfinder's first leg is cleared, its reward not yet taken.
constexpr const char* FIRST_LEG_CLEARED = R"({"TasksEvents": {"pathfinder-01": {"TasksObjectiveProgressions": {
    "pathfinder-01-01": {"IsCompleted": true}}}}})";

TEST_F(SpecialEventJourney, AnExpeditionLeadersReadyRewardIsClaimedFromItsButton) {
    EnterLobby(FIRST_LEG_CLEARED);
    const int starglass = ServerInt("/Wallet/HardCurrency");
    Press("eventsButton");
    WaitForMenu();
    Select("pathfinder_01");
    const Ref<UIExpeditionLeaderEventPanel> trail = ShownPanel<UIExpeditionLeaderEventPanel>();
    ASSERT_TRUE(trail);
    // The trail's legs lie in Whisperwood, whose ground it shows; the ruins' ground keeps an empty eclipse at its
    // middle for a figure to stand in, and this page's figure stands aside.
    const Ref<SceneObject> background = trail->GetSceneObject()->FindById("contentBackground");
    ASSERT_TRUE(background);
    const Ref<Image> ground = background->GetComponent<Image>();
    WaitUntil([&] { return background->IsActiveSelf() && ground->GetSprite(); }, "the background's art");
    EXPECT_EQ(ground->GetSprite()->Name(), "forest");
    EXPECT_TRUE(IsVisible("reward0/notificationObject")) << "the cleared leg is ready";
    EXPECT_TRUE(IsVisible("reward1/inProgressBackground"));
    ExpectThaiIn({"reward0/claimableRewardNameText", "reward1/inProgressRewardNameText", "timeRemainText"});
    SwitchLanguage("TH");
    EXPECT_THAT(TextOf("timeRemainText"), testing::AllOf(testing::StartsWith("เหลืออีก "), testing::EndsWith(" วัน")))
        << "the days read as one phrase";
    SwitchLanguage("EN");
    Pictures("special-event-pathfinder-ready");
    Press("reward0/rewardButton");
    CloseRewards();
    WaitForMenu();
    EXPECT_EQ(StoredTask("pathfinder-01", "pathfinder-01-01", "IsClaim"), "true");
    EXPECT_EQ(ServerInt("/Wallet/HardCurrency"), starglass + 100);
    ExpectWalletAgrees();
    EXPECT_TRUE(IsVisible("reward0/claimedTag"));
    EXPECT_FALSE(IsVisible("reward0/notificationObject"));
    EXPECT_FALSE(trail->RewardButtons()[0]->IsClaimable());
    Pictures("special-event-pathfinder-claimed");
}

// A leg of the trail still ahead takes the player to the expedition, where it is walked, and claims nothing: to the
// latest open act, as the leg's own act waits behind the acts before it.
TEST_F(SpecialEventJourney, AnExpeditionLeadersRewardStillAheadLeadsToTheExpedition) {
    EnterLobby(FIRST_LEG_CLEARED);
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("eventsButton");
    WaitForMenu();
    Select("pathfinder_01");
    const Ref<UIExpeditionLeaderEventPanel> trail = ShownPanel<UIExpeditionLeaderEventPanel>();
    ASSERT_TRUE(trail);
    ASSERT_FALSE(trail->RewardButtons()[1]->IsClaimable());
    Press("reward1/rewardButton");
    const auto expedition = [this]() -> OperationExpeditionState* {
        auto* operations =
            dynamic_cast<OperationMenuState*>(Menus().TryGetStateByIndex(MenuStateTypeEnum::Operation).Get());
        if (!Menus().IsCurrentState(MenuStateTypeEnum::Operation) || !operations || !operations->GetCurrentState() ||
            operations->GetCurrentState()->Type() != OperationMenuStateTypeEnum::Expedition->TypeIndex)
            return nullptr;
        return static_cast<OperationExpeditionState*>(operations->GetCurrentState().Get());
    };
    WaitUntil([&] { return expedition() && expedition()->IsLoaded(); }, "the expedition");
    EXPECT_EQ(expedition()->CurrentActData()->ID, "exped_01_n_01");
    EXPECT_EQ(StoredTask("pathfinder-01", "pathfinder-01-01", "IsClaim"), "false") << "the ready leg still waits";
}

/// Two sealed letters of the winter lights wait in the bag.
constexpr const char* TWO_LETTERS =
    R"({"InventoryItems": {"box_gift": {"ItemId": "box_gift", "Type": 8, "Amount": 2}}})";

TEST_F(SpecialEventJourney, ALetterIsOpenedFromTheSeasonalCalendarAndTheSandboxTakesExactlyOne) {
    EnterLobby(TWO_LETTERS);
    Press("eventsButton");
    WaitForMenu();
    Select("winter_lights_01");
    ASSERT_TRUE(ShownPanel<UISeasonalLoginEventPanel>());
    // The calendar's days with two rewards show both, each with its own button.
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventSeasonalLoginDay[1]/topRewardContent"));
    EXPECT_TRUE(IsVisible("rewardContainer/SpecialEventSeasonalLoginDay[1]/bottomInfoButton"));
    EXPECT_FALSE(IsVisible("rewardContainer/SpecialEventSeasonalLoginDay[0]/topRewardContent"));
    // The tooltip tells what a letter can hold, and a tap beside it closes it.
    Press("tooltipButton");
    WaitFor("tooltip/headerText");
    Pictures("special-event-winter-lights-tooltip");
    Press("hideTooltipButton");
    WaitUntilGone("tooltip/headerText");
    WaitFor("claimButton");
    Seconds(0.6);
    Tap("claimButton");
    ASSERT_NE(Events().CurrentSubState(), SpecialEventStateTypeEnum::Main);
    // A second click while the claim is on its way, past the button's own pause, sends nothing more.
    Events().SpecialEventVisualizer()->ContentVisualizer()->EventClaimConsumableItemRewardButtonClicked();
    // The letter's one reward is a cadet: the reveal hides the events page, and its end brings the page back.
    WaitFor("ResultRecruitOverlayCanvas/okButton");
    EXPECT_FALSE(IsVisible("specialEventSideBarPanel"));
    Press("ResultRecruitOverlayCanvas/okButton");
    WaitForMenu();
    EXPECT_TRUE(IsVisible("specialEventSideBarPanel"));
    EXPECT_TRUE(
        SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter("rosetta"));
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/box_gift/Amount"), "1");
    EXPECT_EQ(ClientItem("box_gift"), 1);
    EXPECT_FALSE(IsVisible("claimButton/disabledButton")) << "one letter is left";
}

// A claimed day of the winter lights that gave two rewards keeps both amounts readable: the tick stands clear of them.
TEST_F(SpecialEventJourney, AClaimedDayOfTwoRewardsKeepsBothAmountsInViewBesideItsTick) {
    EnterLobby(R"({"EventLoginStatus": {"login-seasonal-01": {"ClaimedRewardIds": ["login-seasonal-01-day-01",
        "login-seasonal-01-day-02"], "CurrentClaimDay": 3}}})");
    Press("eventsButton");
    WaitForMenu();
    Select("winter_lights_01");
    ASSERT_TRUE(ShownPanel<UISeasonalLoginEventPanel>());
    const std::string day = "rewardContainer/SpecialEventSeasonalLoginDay[1]";
    ASSERT_TRUE(IsVisible(day + "/claimedObject")) << "the second day is claimed";
    ASSERT_TRUE(IsVisible(day + "/topRewardContent"));
    const Rect tick = RectOf(day + "/claimedTick");
    for (const char* amount : {"topAmount", "bottomAmount"}) {
        EXPECT_FALSE(TextOf(day + "/" + amount).empty()) << amount;
        EXPECT_FALSE(tick.Overlaps(RectOf(day + "/" + amount))) << "the tick over the " << amount;
    }
    Pictures("special-event-winter-lights-claimed-pair");
}

/// The whole game, from start-up, so that errors show their popup.
class SpecialEventErrorJourney : public RoadJourney {
protected:
    /// A player who has played every lesson through.
    SpecialEventErrorJourney() { FinishTutorials(); }
    SpecialEventMenuState& Events() {
        return static_cast<SpecialEventMenuState&>(
            *Lobby().GetMenuStateController()->TryGetStateByIndex(MenuStateTypeEnum::SpecialEvent));
    }
    bool IsMenuReady() {
        return Lobby().GetMenuStateController()->IsCurrentState(MenuStateTypeEnum::SpecialEvent) &&
               !Events().IsEntering() && Events().CurrentSubState() == SpecialEventStateTypeEnum::Main &&
               Events().AutoClaimableSpecialEvents() && Events().AutoClaimableSpecialEvents()->empty();
    }
};

TEST_F(SpecialEventErrorJourney, ARefusedClaimEndsInAPopupAndLeavesTheTaskToClaim) {
    FirstStart();
    WaitForLobby();
    Press("eventsButton");
    WaitUntil([this] { return IsMenuReady(); }, "the special events menu");
    const std::vector<Shared<SpecialEventData>>& events = Events().SortedSpecialEvents();
    const auto canteen = std::ranges::find_if(events, [](const auto& event) { return event->Id == "canteen_01"; });
    ASSERT_NE(canteen, events.end());
    Press(fmt::format("buttonParent/SpecialEventBannerButton[{0}]", canteen - events.begin()));
    WaitUntil([this] { return Events().CurrentSelectedSpecialEventId() == "canteen_01"; }, "the canteen");
    Server().InjectFault({.path = "/api/specialevent/claim", .kind = sandbox::FaultKind::Refuse});
    AllowError("OnClaimRewardResponse");
    AllowError("NetworkBackendManager");
    AllowError("OnClaimRewardFailed");
    Press("lunchButton/gameButton");
    Press("FoodMenuSelectionPopup/foodCard0/gameButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5190003");
    if (const char* folder = std::getenv("PELLINOR_PICTURES")) {
        Seconds(0.6);
        Shot(std::filesystem::path(folder) / "special-event-error.png");
    }
    Press("errorPopup/okButton");
    WaitUntil([this] { return IsMenuReady() && !IsVisible("errorPopup/okButton"); }, "the menu again");
    EXPECT_EQ(Server().ReadPlayer("/TasksEvents/meals-01/TasksObjectiveProgressions/meals-01-01/IsClaim"), "false");
    WaitUntil(
        [this] {
            return Find<UIFoodCookingAPRechargePopup>("FoodCookingAPRechargePopup")->IsCloseButtonInteractable();
        },
        "the cooked dish");
    Press("FoodCookingAPRechargePopup/closeButton");
    WaitUntilGone("FoodCookingAPRechargePopup");
    // The meal can still be claimed once the server answers.
    Press("lunchButton/gameButton");
    Press("FoodMenuSelectionPopup/foodCard0/gameButton");
    WaitUntil(
        [this] {
            return Find<UIFoodCookingAPRechargePopup>("FoodCookingAPRechargePopup")->IsCloseButtonInteractable();
        },
        "the cooked dish");
    Press("FoodCookingAPRechargePopup/closeButton");
    WaitFor("GenericRewardPopup/closeButton");
    EXPECT_EQ(Server().ReadPlayer("/TasksEvents/meals-01/TasksObjectiveProgressions/meals-01-01/IsClaim"), "true");
}

// The day turns while another menu is open: home from it, the lobby opens the events and every calendar pays its day.
TEST_F(SpecialEventJourney, HomeAfterTheDayTurnedInAnotherMenuPaysEveryCalendarsNewDay) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    Seconds(1);
    Press("rightSideMenuButton");
    Press("inventoryButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory); }, "the inventory");
    Seconds(1);
    Server().SetTime(Server().Now() + std::chrono::hours(24));
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    Seconds(5);
    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
    for (int gift = 0; gift < 3; ++gift) {
        SCOPED_TRACE(gift);
        CloseRewards();
    }
    WaitForMenu();
    for (const char* campaign : {"login-daily-01", "month_login-01", "login-seasonal-01"})
        EXPECT_EQ(Server().ReadPlayer(fmt::format("/EventLoginStatus/{0}/IsTodayClaimed", campaign)), "true")
            << campaign;
    ExpectWalletAgrees();
}

// The game's own clock runs to the backend's midnight, in the lobby or in another menu left for home afterwards.
TEST_F(SpecialEventJourney, TheGamesOwnMidnightPaysEveryCalendarsNewDay) {
    EnterLobby();
    Press("eventsButton");
    WaitForMenu();
    Press("closeButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    Seconds(1);
    for (const bool isInOtherMenu : {false, true}) {
        SCOPED_TRACE(isInOtherMenu ? "in the inventory" : "in the lobby");
        if (isInOtherMenu) {
            if (IsVisible("AnnouncementPopup/bgButton")) {
                Tap("AnnouncementPopup/closeButton");
                WaitUntilGone("AnnouncementPopup");
            }
            Press("rightSideMenuButton");
            Press("inventoryButton");
            WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Inventory); }, "the inventory");
            Seconds(1);
        }
        const sandbox::Time midnight = std::chrono::floor<std::chrono::days>(Server().Now()) + std::chrono::days(1);
        Server().SetTime(midnight - std::chrono::milliseconds(2600));
        SharedContext::Get<TimeManager>()->SetTimestamp(sandbox::ToTicks(Server().Now()));
        Game().GetDailyResetTimeManager()->SetGetPlayerProcessCompleted();
        Seconds(8);
        if (isInOtherMenu)
            Press("mainMenuButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::SpecialEvent); }, "the automatic opening");
        for (int gift = 0; gift < 3; ++gift) {
            SCOPED_TRACE(gift);
            CloseRewards();
        }
        WaitForMenu();
        for (const char* campaign : {"login-daily-01", "month_login-01", "login-seasonal-01"})
            EXPECT_EQ(Server().ReadPlayer(fmt::format("/EventLoginStatus/{0}/IsTodayClaimed", campaign)), "true")
                << campaign;
        ExpectWalletAgrees();
        Press("closeButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
        Seconds(1);
    }
}

} // namespace
} // namespace pellinor
