#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/profile_models.h"
#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/social/friend_manager.h"
#include "game/social/states/friend_menu_state.h"
#include "game/social/states/player_profile_states.h"
#include "game/social/visualizers/friend_main_visualizer.h"
#include "game/social/visualizers/friend_pact_member_visualizer.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

#include <set>

namespace pellinor {
namespace {

class FriendJourney : public LobbyJourney {
protected:
    FriendMenuState& FriendMenu() const {
        return static_cast<FriendMenuState&>(*Menus().TryGetStateByIndex(MenuStateTypeEnum::Friend));
    }
    void OpenFriends() {
        // The side menu opens again with the main menu that it was left open in.
        if (!IsVisible("friendButton"))
            Press("rightSideMenuButton");
        Press("friendButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Friend) && FriendMenu().IsReady(); },
                  "the friend screen");
        Seconds(1);
    }
    /// By the tab's place in the bar.
    void OpenTab(FriendTabTypeEnum tab) {
        Press(fmt::format("tabContainer/tabTemplate[{}]/gameButton", tab->SortOrder));
        Seconds(1);
    }
    template <class State>
    State* Tab() const {
        return dynamic_cast<State*>(FriendMenu().GetCurrentFriendState().Get());
    }
    /// The stored relation with that player, as the sandbox keeps it: 0 for none.
    int StoredStatus(const std::string& code) {
        const std::string status = Server().ReadPlayer(fmt::format("/Friends/{}/Status", code));
        return status == "null" ? 0 : std::stoi(status);
    }
    std::vector<std::string> StoredCodes(int status) {
        std::vector<std::string> codes;
        for (const auto& [code, model] : Require<UserDataManager>().UserData().GetPlayerFriend().Friends())
            if (StoredStatus(code) == status)
                codes.push_back(code);
        return codes;
    }
    int Rows() const { return Count(FindAll("nodeContent/FriendListNode-rented")); }
    /// That many accepted friends, "Friend 0" first, in place of the list shown; they stay alive with the fixture.
    void ShowFriends(int count) {
        const DateTime now = Require<TimeManager>().CurrentServerTime();
        shownFriends.clear();
        for (int i = 0; i < count; ++i) {
            auto model = MakeShared<FriendModel>();
            model->Code = fmt::format("FRIEND{:02}", i);
            model->Name = fmt::format("Friend {}", i);
            model->AvatarId = "avatar_max";
            model->Status = FriendStatusEnum::Accepted;
            model->LastLogin = now;
            shownFriends.push_back(model);
        }
        FriendMenu().FriendMainVisualizer()->PopulateFriendListNodes(FriendTabTypeEnum::FriendList, &shownFriends, now,
                                                                     "", false, true, true, true);
        WaitFor("nodeContent/FriendListNode-rented/text=Friend 0");
    }
    std::vector<Shared<FriendModel>> shownFriends;
    std::string MyCode() const { return Require<UserDataManager>().UserData().GetPlayerData().Code(); }
    /// A relation that the other side has too, as the sandbox would have made it.
    void Relate(const std::string& other, int myStatus, int theirStatus) {
        Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"Code": "{0}", "Name": "Rook", "Status": {1},
            "CreatedAt": "2026-01-03T09:00:00Z", "AvatarId": "avatar_max", "XP": 900, "PrefixTitleId": "",
            "SuffixTitleId": ""}}}}}})",
                                        other, myStatus));
        Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"Code": "{0}", "Status": {1},
            "CreatedAt": "2026-01-03T09:00:00Z"}}}}}})",
                                        MyCode(), theirStatus),
                            other);
        Require<FriendManager>().ForceUpdateFriends();
        AwaitBackend();
    }
    void Confirm() {
        Press("ConfirmPopup/confirmButton");
        WaitUntilGone("ConfirmPopup");
        AwaitBackend();
        Seconds(0.5);
    }
};

TEST_F(FriendJourney, TheTabsTheSortingAndTheRowsFollowALiveSwitchToThai) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    ExpectThaiIn(
        {"tabNameText", "tabNameText[3]", "dropdown", "currentFriendAmountText", "lastLoginText", "titleText"});
}

TEST_F(FriendJourney, TheFriendListShowsFriendsAndRemovesOneOnBothSides) {
    EnterLobby();
    OpenFriends();
    const std::vector<std::string> friends = StoredCodes(3);
    ASSERT_EQ(Count(friends), 2) << "the starter's two friends";
    ASSERT_NE(Tab<FriendListState>(), nullptr) << "the screen opens on the friend list";
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    EXPECT_THAT(TextOf("currentFriendAmountText"), testing::HasSubstr("2/"));
    Picture("friends-list");
    // The tabs can be put away and brought back.
    FriendMenu().FriendMainVisualizer()->HideFriendTabPanel();
    EXPECT_FALSE(IsVisible("tabNameText"));
    FriendMenu().FriendMainVisualizer()->ShowFriendTabPanel();
    EXPECT_TRUE(IsVisible("tabNameText"));
    // The pages are loaded once a visit; a second load only says why not.
    ExpectError("Load: Can't perform loading process in Loaded state.");
    FriendMenu().FriendMainVisualizer()->Load();

    const std::string removed = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    Press("nodeContent/FriendListNode-rented[0]/deleteFriendButton");
    WaitFor("ConfirmPopup");
    Picture("friends-remove-question");
    Confirm();
    EXPECT_EQ(StoredStatus(removed), 0);
    WaitUntil([this] { return Rows() == 1; }, "one friend left");

    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}", MyCode()), removed), "null") << "the other side";

    // The player's own request waits after the friends, and is withdrawn.
    const std::string asked = "BOT00011";
    Relate(asked, 1, 2);
    WaitUntil([this] { return Rows() == 2; }, "the request after the friend");
    EXPECT_EQ(TextOf("nodeContent/FriendListNode-rented[1]/uidText"), asked);
    EXPECT_TRUE(IsVisible("nodeContent/FriendListNode-rented[1]/cancelFriendRequestButton"));
    LobbyJourney::Press("nodeContent/FriendListNode-rented[1]/cancelFriendRequestButton");
    Confirm();
    EXPECT_EQ(StoredStatus(asked), 0);
    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}", MyCode()), asked), "null") << "the other side";
    WaitUntil([this] { return Rows() == 1; }, "the withdrawn request to go");

    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    AwaitBackend();
    EXPECT_FALSE(Require<UserDataManager>().UserData().GetPlayerFriend().Friends().contains(removed));
}

// A friend's profile that the server does not send leaves the friend list as it was, with no profile screen up.
// A row's avatar is round as its ring is and sits inside it: where the rounding leaves the ring's box, and on the ring,
// the row looks the same with or without the avatar, which shows in the middle.
TEST_F(FriendJourney, ARowsAvatarKeepsWithinItsRoundRing) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    ExpectAvatarWithinItsRing("FriendListNode-rented/showProfileButton/profileIcon");
}

// The level's band across the foot of a row's avatar keeps inside the ring: the ring's lower half looks the same with
// the band or without it.
TEST_F(FriendJourney, ARowsLevelBandLeavesItsAvatarsRingWhole) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    Seconds(0.5);
    const Ref<SceneObject> band = Find("FriendListNode-rented/showProfileButton/levelBand");
    ASSERT_NE(band, nullptr);
    const Rect box = RectOf("FriendListNode-rented/showProfileButton");
    const TexturePtr with = Shot();
    band->SetActive(false);
    Frame();
    const TexturePtr without = Shot();
    band->SetActive(true);
    Frame();
    for (const float degrees : {200.0f, 225.0f, 250.0f, 270.0f, 290.0f, 315.0f, 340.0f}) {
        const Vector2 point = OnRing(box, degrees, 3);
        EXPECT_EQ(with->GetPixel(int(point.x), int(point.y)), without->GetPixel(int(point.x), int(point.y)))
            << "the band covers the ring at " << degrees << " degrees";
    }
    EXPECT_NE(with->GetPixel(int(box.Center().x), int(box.y + 12)),
              without->GetPixel(int(box.Center().x), int(box.y + 12)))
        << "the band shows inside the ring";
}

TEST_F(FriendJourney, AProfileThatCannotBeFetchedLeavesTheFriendListUsable) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    const std::string code = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    for (const char* line : {"Internal Server Error", "GetPlayerProfiles: request has failed", "get_player_profiles"})
        AllowError(line);
    Server().InjectFault(
        {.path = "/api/PlayerProfiles/get_player_profiles", .kind = sandbox::FaultKind::Status500, .always = true});
    const Owned<PlayerProfileMenuHandler>& profiles = Lobby().GetPlayerProfileMenuHandler();
    profiles->ShowPlayerProfile(code, true);
    AwaitBackend();
    Seconds(1);
    Server().ClearFaults();
    EXPECT_FALSE(profiles->IsShown()) << "the profile screen went with its reply";
    if (IsVisible("ConfirmPopup/confirmButton"))
        Confirm();
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Friend));
    EXPECT_TRUE(IsVisible("HeaderBarCanvas/backButton")) << "the way out of the friend screen came back";
    Picture("friends-profile-refused");
    Press("nodeContent/FriendListNode-rented[0]/deleteFriendButton");
    WaitFor("ConfirmPopup");
}

// A full friend list takes no new friend: an invite's accept and a found player's request only say so, and send
// nothing.
TEST_F(FriendJourney, AFullFriendListOnlySaysSoToAnAcceptOrARequest) {
    EnterLobby();
    Require<GameDataManager>().GetGameConfig()->MaxFriend = Require<FriendManager>().CurrentFriendCount();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PendingInvites);
    WaitUntil([this] { return Rows() == 1; }, "the invite");
    const size_t accepts = Server().RequestCount("/api/PlayerFriend/accept");
    Press("nodeContent/FriendListNode-rented[0]/acceptFriendRequestButton");
    WaitFor("ToastPopup_Panel/text=Your friend list is full.");
    Seconds(1);
    EXPECT_EQ(Server().RequestCount("/api/PlayerFriend/accept"), accepts);
    EXPECT_EQ(Rows(), 1) << "the invite stays to be answered";

    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    WaitUntilGone("ToastPopup_Panel/messageText");
    const size_t adds = Server().RequestCount("/api/PlayerFriend/add");
    Press("nodeContent/FriendListNode-rented[0]/sendFriendRequestButton");
    WaitFor("ToastPopup_Panel/text=Your friend list is full.");
    Seconds(1);
    EXPECT_EQ(Server().RequestCount("/api/PlayerFriend/add"), adds);
}

// A request of the player's that runs out while its cancel is asked about is not sent to be cancelled: the list says it
// has expired and leaves it out.
TEST_F(FriendJourney, ARequestThatExpiresWhileItsCancelIsAskedAboutIsDroppedWithoutACancel) {
    EnterLobby();
    const std::string asked = "BOT00013";
    Relate(asked, 1, 2);
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"CreatedAt": "{1}"}}}}}})", asked,
                                    (now - TimeSpan::FromDays(14) + TimeSpan::FromSeconds(30)).ToString()));
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    OpenFriends();
    WaitUntil([this] { return IsVisible("nodeContent/FriendListNode-rented/cancelFriendRequestButton"); },
              "the player's request in the list");
    const int rows = Rows();
    LobbyJourney::Press("nodeContent/FriendListNode-rented/cancelFriendRequestButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(40);
    const size_t cancels = Server().RequestCount("/api/PlayerFriend/cancel");
    Press("ConfirmPopup/confirmButton");
    WaitFor("ToastPopup_Panel/text=This friend request has expired.");
    Seconds(1);
    EXPECT_EQ(Server().RequestCount("/api/PlayerFriend/cancel"), cancels);
    EXPECT_EQ(Rows(), rows - 1);
    EXPECT_FALSE(IsVisible("nodeContent/FriendListNode-rented/cancelFriendRequestButton"));
}

TEST_F(FriendJourney, PendingInvitesAreAcceptedAtOnceAndRefusedAfterAQuestion) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PendingInvites);
    ASSERT_NE(Tab<FriendPendingInvitesState>(), nullptr);
    const std::vector<std::string> pending = StoredCodes(2);
    ASSERT_EQ(Count(pending), 1);
    WaitUntil([this] { return Rows() == 1; }, "the invite");
    Picture("friends-invites");

    Press("nodeContent/FriendListNode-rented[0]/acceptFriendRequestButton");
    AwaitBackend();
    WaitUntil([this] { return Rows() == 0; }, "the invite to be answered");
    EXPECT_EQ(StoredStatus(pending[0]), 3);
    EXPECT_TRUE(IsVisible("emptyFriendListGroup"));
    EXPECT_THAT(TextOf("emptyResultText"), testing::HasSubstr("no pending invites"));

    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}/Status", MyCode()), pending[0]), "3") << "the other side";

    // A second invite, from another player, is refused.
    const std::string stranger = "BOT00012";
    Relate(stranger, 2, 1);
    OpenTab(FriendTabTypeEnum::PendingInvites);
    WaitUntil([this] { return Rows() == 1; }, "the second invite");
    EXPECT_EQ(TextOf("nodeContent/FriendListNode-rented[0]/denyFriendRequestButton"), "Decline")
        << "the button reads as the question it asks";
    Press("nodeContent/FriendListNode-rented[0]/denyFriendRequestButton");
    WaitFor("ConfirmPopup");
    EXPECT_THAT(TextOf("ConfirmPopup"), testing::HasSubstr("Decline Request"));
    Press("ConfirmPopup/cancelButton");
    WaitUntilGone("ConfirmPopup");
    EXPECT_EQ(StoredStatus(stranger), 2) << "closing the question sends nothing";
    Press("nodeContent/FriendListNode-rented[0]/denyFriendRequestButton");
    Confirm();
    EXPECT_EQ(StoredStatus(stranger), 0);
    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}", MyCode()), stranger), "null") << "the other side";
    WaitUntil([this] { return Rows() == 0; }, "the refused invite to go");
}

// An invite left unanswered for the configured days can no longer be accepted: it is on no list, and neither the
// invites' counter nor their dot counts it. One a minute younger still counts.
TEST_F(FriendJourney, AnExpiredInviteIsCountedNowhere) {
    EnterLobby();
    const std::string stale = "BOT00011", young = "BOT00012";
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    for (const auto& [code, age] : {std::pair{stale, TimeSpan::FromDays(14)},
                                    std::pair{young, TimeSpan::FromDays(14) - TimeSpan::FromSeconds(60)}}) {
        Relate(code, 2, 1);
        Server().EditPlayer(
            fmt::format(R"({{"Friends": {{"{0}": {{"CreatedAt": "{1}"}}}}}})", code, (now - age).ToString()));
    }
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PendingInvites);
    ASSERT_EQ(Count(StoredCodes(2)), 3) << "the starter's invite and these two";
    WaitUntil([this] { return Rows() == 2; }, "the invites that can be answered");
    EXPECT_THAT(TextOf("currentPendingRequestAmountText"), testing::HasSubstr("Pending 2/"));

    for (int answered = 1; answered <= 2; ++answered) {
        Press("nodeContent/FriendListNode-rented[0]/denyFriendRequestButton");
        Confirm();
        WaitUntil([this, answered] { return Rows() == 2 - answered; }, "the refused invite to go");
    }
    EXPECT_EQ(StoredStatus(stale), 2) << "the expired invite is still on the server";
    EXPECT_TRUE(IsVisible("emptyFriendListGroup"));
    EXPECT_THAT(TextOf("currentPendingRequestAmountText"), testing::HasSubstr("Pending 0/"));
    EXPECT_FALSE(IsVisible(
        fmt::format("tabContainer/tabTemplate[{}]/notification", FriendTabTypeEnum::PendingInvites->SortOrder)));
    EXPECT_FALSE(Require<FriendManager>().HasPendingFriendRequests());
    Picture("friends-invites-expired");
}

// An invite that runs out while the screen is open leaves the invites' tab with nothing to answer: when its list is
// drawn again without the invite, the tab's dot goes out with it.
TEST_F(FriendJourney, AnInviteThatExpiresWhileTheScreenIsOpenTakesTheTabsDotWithIt) {
    EnterLobby();
    const std::vector<std::string> invites = StoredCodes(2);
    ASSERT_EQ(Count(invites), 1) << "the starter's invite";
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"CreatedAt": "{1}"}}}}}})", invites[0],
                                    (now - TimeSpan::FromDays(14) + TimeSpan::FromSeconds(30)).ToString()));
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    if (!IsVisible("friendButton"))
        Press("rightSideMenuButton");
    ASSERT_TRUE(IsVisible("friendButton/dotNotificationObject")) << "the lobby shows the invite";
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PendingInvites);
    WaitUntil([this] { return Rows() == 1; }, "the invite about to expire");
    const std::string dot =
        fmt::format("tabContainer/tabTemplate[{}]/notification", FriendTabTypeEnum::PendingInvites->SortOrder);
    ASSERT_TRUE(IsVisible(dot)) << "an invite is there to answer";

    Seconds(40);
    OpenTab(FriendTabTypeEnum::FriendList);
    OpenTab(FriendTabTypeEnum::PendingInvites);
    WaitUntil([this] { return Rows() == 0; }, "the expired invite to leave the list");
    EXPECT_THAT(TextOf("currentPendingRequestAmountText"), testing::HasSubstr("Pending 0/"));
    EXPECT_FALSE(IsVisible(dot)) << "nothing is left to answer";
    Picture("friends-invites-expired-while-open");

    Press("mainMenuButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");
    AwaitBackend();
    if (!IsVisible("friendButton"))
        Press("rightSideMenuButton");
    EXPECT_FALSE(IsVisible("friendButton/dotNotificationObject")) << "the lobby counts what the tabs count";
}

// A search lists neither the player nor friends; a page that leaves fewer than half a page of others to show brings the
// next page at once, and the list then shows what both gave.
TEST_F(FriendJourney, ASearchPageOfMostlyFriendsBringsTheNextPageAtOnce) {
    EnterLobby();
    // Of the first page of players whose names hold an "e", six become friends.
    const std::vector<std::string> friends = {"BOT00021", "BOT00019", "BOT00017", "BOT00013", "BOT00011", "BOT00010"};
    for (const std::string& code : friends)
        Relate(code, 3, 3);
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    const size_t searches = Server().RequestCount("search_by_key");
    Tap("searchBarInputField");
    Type("e");
    ScreenTest::Press(Key::Enter);
    AwaitBackend();
    Seconds(1);
    EXPECT_EQ(Server().RequestCount("search_by_key"), searches + 2) << "the first page and, at once, the second";
    const auto last = Server().LastRequest("search_by_key");
    EXPECT_NE(std::ranges::find(last, std::pair<std::string, std::string>("page", "2")), last.end());
    std::set<std::string> shown;
    for (const Ref<SceneObject>& row : FindAll("nodeContent/FriendListNode-rented/uidText"))
        shown.insert(row->GetComponent<Text>()->PlainText());
    EXPECT_EQ(shown, (std::set<std::string>{"BOT00006", "BOT00007", "BOT00009", "BOT00022"}))
        << "the first page's three others and the second page's one";
    EXPECT_FALSE(shown.contains(MyCode()));
}

// A row of the first page of a search still follows its request after the next page has been brought by scrolling.
TEST_F(FriendJourney, ARowOfAnEarlierSearchPageFollowsItsRequestAfterTheNextPageCame) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    Tap("searchBarInputField");
    Type("e");
    ScreenTest::Press(Key::Enter);
    AwaitBackend();
    Seconds(1);
    const int firstPage = Rows();
    ASSERT_GT(firstPage, 0);
    const std::string first = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    for (int i = 0; i < 20 && Rows() == firstPage; ++i) {
        Scroll("scrollRect", -3);
        AwaitBackend();
        Seconds(0.3);
    }
    ASSERT_GT(Rows(), firstPage) << "the next page is appended";
    int row = -1;
    for (int i = 0; i < Rows() && row < 0; ++i)
        if (TextOf(fmt::format("nodeContent/FriendListNode-rented[{}]/uidText", i)) == first)
            row = i;
    ASSERT_GE(row, 0);
    Scroll("scrollRect", 60);
    Seconds(0.5);
    const int shown = Rows();
    LobbyJourney::Press(fmt::format("nodeContent/FriendListNode-rented[{}]/sendFriendRequestButton", row));
    AwaitBackend();
    Seconds(0.5);
    // The sandbox's bots answer at once, so the player asked is a friend now and his row of the first page goes.
    EXPECT_EQ(StoredStatus(first), 3);
    EXPECT_EQ(Rows(), shown - 1);
    for (int i = 0; i < Rows(); ++i)
        EXPECT_NE(TextOf(fmt::format("nodeContent/FriendListNode-rented[{}]/uidText", i)), first);
}

// A suggested player who becomes a friend at once leaves the list, and the next one moves up under the pointer: the
// second click of a double click on "Add Friend" asks nobody, and the player moved up is asked only when clicked.
TEST_F(FriendJourney, ADoubleClickOnAddFriendAsksOnlyThePlayerClicked) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() >= 2; }, "the suggestions");
    Seconds(1);
    const std::string first = TextOf("nodeContent/FriendListNode-rented[0]/uidText");
    const std::string second = TextOf("nodeContent/FriendListNode-rented[1]/uidText");
    const Vector2 button = Reach("nodeContent/FriendListNode-rented[0]/sendFriendRequestButton");
    TapAt(button);
    AwaitBackend();
    WaitUntil([&] { return TextOf("nodeContent/FriendListNode-rented[0]/uidText") == second; },
              "the next player under the pointer");
    TapAt(button);
    AwaitBackend();
    EXPECT_EQ(StoredStatus(first), 3);
    EXPECT_EQ(StoredStatus(second), 0) << "the second click of the double click asked the player moved up";
    EXPECT_THAT(TextOf("currentFriendAmountText"), testing::HasSubstr("3/"));

    LobbyJourney::Press("nodeContent/FriendListNode-rented[0]/sendFriendRequestButton");
    AwaitBackend();
    EXPECT_EQ(StoredStatus(second), 3) << "a click of its own asks him";
}

TEST_F(FriendJourney, APlayerFoundByCodeIsAskedAndBecomesAFriendOnBothSides) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    ASSERT_NE(Tab<FriendRequestsState>(), nullptr);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    EXPECT_TRUE(IsVisible("requestTabGroup"));
    Picture("friends-suggestions");

    const std::string other = "BOT00010";
    Tap("searchBarInputField");
    Type(other);
    ScreenTest::Press(Key::Enter);
    AwaitBackend();
    WaitUntil([this, other] { return Rows() == 1 && TextOf("nodeContent/FriendListNode-rented[0]/uidText") == other; },
              "the player found by code");
    Picture("friends-search");

    // The sandbox's bots answer a request at once: the new friend leaves the search rather than offer a withdrawal
    // that the server would refuse.
    EXPECT_THAT(TextOf("currentFriendAmountText"), testing::HasSubstr("2/"));
    LobbyJourney::Press("nodeContent/FriendListNode-rented[0]/sendFriendRequestButton");
    AwaitBackend();
    EXPECT_EQ(StoredStatus(other), 3);
    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}/Status", MyCode()), other), "3") << "the other side";
    Seconds(0.5);
    EXPECT_EQ(Rows(), 0) << "no row offers to withdraw from a friend";
    EXPECT_FALSE(IsVisible("cancelFriendRequestButton"));
    EXPECT_THAT(TextOf("currentFriendAmountText"), testing::HasSubstr("3/")) << "the count above the rows takes him in";
    OpenTab(FriendTabTypeEnum::FriendList);
    WaitUntil([this] { return Rows() == 3; }, "the new friend in the list");
}

// A player on the find-players tab who asks the player meanwhile has sent the request: his row offers to ask him back,
// which makes the two friends, and never to withdraw a request that the player did not send.
TEST_F(FriendJourney, ASuggestedPlayerWhoAsksMeanwhileIsOfferedAFriendRequestAndNoWithdrawal) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    const std::string row = "nodeContent/FriendListNode-rented[0]";
    const std::string asker = TextOf(row + "/uidText");
    Relate(asker, 2, 1);
    Seconds(0.5);
    EXPECT_EQ(TextOf(row + "/uidText"), asker);
    EXPECT_FALSE(IsVisible(row + "/cancelFriendRequestButton"));
    ASSERT_TRUE(IsVisible(row + "/sendFriendRequestButton"));
    LobbyJourney::Press(row + "/sendFriendRequestButton");
    AwaitBackend();
    EXPECT_EQ(StoredStatus(asker), 3);
    EXPECT_EQ(Server().ReadPlayer(fmt::format("/Friends/{}/Status", MyCode()), asker), "3") << "the other side";
}

// A player whose request to the player has expired is asked anew, not accepted: the server makes it a request of the
// player's own, and the found player's row then offers to withdraw it rather than to ask again.
TEST_F(FriendJourney, AskingBackAPlayerWhoseRequestExpiredShowsTheRequestAsSent) {
    EnterLobby();
    const std::string asker = "BOT00010";
    Relate(asker, 2, 1);
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"CreatedAt": "{1}"}}}}}})", asker,
                                    (now - TimeSpan::FromDays(15)).ToString()));
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    Tap("searchBarInputField");
    Type(asker);
    ScreenTest::Press(Key::Enter);
    AwaitBackend();
    const std::string row = "nodeContent/FriendListNode-rented[0]";
    WaitUntil([&] { return Rows() == 1 && TextOf(row + "/uidText") == asker; }, "the player found by code");
    ASSERT_TRUE(IsVisible(row + "/sendFriendRequestButton")) << "an expired request is not the player's to withdraw";

    // As the server answers the asking for a player who is no bot.
    Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"Status": 1, "CreatedAt": "{1}"}}}}}})", asker,
                                    Require<TimeManager>().CurrentServerTime().ToString()));
    Require<FriendManager>().ForceUpdateFriends();
    AwaitBackend();
    Seconds(0.5);
    EXPECT_EQ(TextOf(row + "/uidText"), asker);
    EXPECT_TRUE(IsVisible(row + "/cancelFriendRequestButton")) << "the request sent can be withdrawn";
    EXPECT_FALSE(IsVisible(row + "/sendFriendRequestButton"));
}

TEST_F(FriendJourney, TheLentCadetIsChangedAndItsBorrowingsPayOut) {
    EnterLobby(R"({"Private": {"Renters": {"BOT00024": {"Code": "BOT00024", "Name": "Wren", "XP": 400,
        "AvatarId": "avatar_jeff", "PrefixTitleId": "", "SuffixTitleId": "", "RentRecords": [
        {"Id": "rent-1", "RecordCharacter": {"CharacterId": "max", "Quality": 1, "XP": 0},
         "RentDate": "2026-01-02T10:00:00Z", "Claimable": true},
        {"Id": "rent-2", "RecordCharacter": {"CharacterId": "max", "Quality": 1, "XP": 0},
         "RentDate": "2026-01-03T08:00:00Z", "Claimable": true}]}}}})");
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    EXPECT_FALSE(pact->PactMemberVisualizer()->IsSplashArtLoading()) << "the panel comes with the lent cadet's art";
    Seconds(1);
    ASSERT_EQ(Count(pact->PactMemberRecordModels()), 2);
    EXPECT_EQ(pact->PactMemberRecordModels()[0].RentDate->ToString("dd"), "03") << "the latest borrowing first";
    Picture("friends-pact-member");

    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    EXPECT_TRUE(pact->IsSelectingPactMember());
    Seconds(0.5);
    Picture("friends-pact-member-choose");
    const std::string before = pact->PactMemberCharacterId();
    const auto slots = FindAll("slotContainer/SquadCharacterSlot-rented");
    ASSERT_GE(Count(slots), 2);
    // The lent cadet's tag follows a change of language while the list is open.
    std::string tag;
    for (int i = 0; i < Count(slots) && tag.empty(); ++i)
        if (const std::string label = fmt::format("slotContainer/SquadCharacterSlot-rented[{}]/highlightText", i);
            IsVisible(label))
            tag = label;
    ASSERT_FALSE(tag.empty()) << "the lent cadet stands out";
    EXPECT_EQ(TextOf(tag), "Chosen");
    ExpectThaiIn({tag});
    SwitchLanguage("TH");
    Picture("friends-pact-member-choose-thai");
    SwitchLanguage("EN");
    std::string chosen;
    for (int i = 0; i < Count(slots) && chosen.empty(); ++i) {
        LobbyJourney::Press(fmt::format("slotContainer/SquadCharacterSlot-rented[{}]/slotButton", i));
        if (pact->PactMemberVisualizer()->Panel()->SelectedCharacterId() != before)
            chosen = pact->PactMemberVisualizer()->Panel()->SelectedCharacterId();
    }
    ASSERT_FALSE(chosen.empty());
    LobbyJourney::Press("confirmButton");
    AwaitBackend();
    WaitUntil([&] { return pact->PactMemberCharacterId() == chosen; }, "the new pact member");
    EXPECT_EQ(Server().ReadPlayer("/Private/LentCharacterId"), fmt::format("\"{}\"", chosen));
    EXPECT_FALSE(pact->IsSelectingPactMember());

    EXPECT_TRUE(
        IsVisible(fmt::format("tabContainer/tabTemplate[{}]/notification", FriendTabTypeEnum::PactMember->SortOrder)))
        << "borrowings wait to be claimed";
    const std::string wallet = Server().ReadPlayer("/Wallet");
    LobbyJourney::Press("pactRewardButton");
    WaitFor("PactRewardPopup/claimButton");
    Seconds(0.8);
    EXPECT_EQ(Count(FindAll("rewardContainer/nodeTemplate")), 2);
    // Each row lies on its own painted band across the whole row, the second in the other shade.
    const Ref<Image> firstBand = Find<Image>("rewardContainer/nodeTemplate[0]/backgroundImage");
    const Ref<Image> secondBand = Find<Image>("rewardContainer/nodeTemplate[1]/backgroundImage");
    EXPECT_GT(firstBand->Box().fill.a, 0.5f) << "the band is painted";
    EXPECT_GT(secondBand->Box().fill.a, 0.5f);
    EXPECT_NE(firstBand->Box().fill, secondBand->Box().fill) << "neighbouring rows alternate";
    EXPECT_EQ(RectOf("rewardContainer/nodeTemplate[0]/backgroundImage"), RectOf("rewardContainer/nodeTemplate[0]"));
    // While rows are listed the claim button glows round its whole edge.
    ASSERT_TRUE(IsVisible("PactRewardPopup/claimableEffect"));
    const Rect glow = RectOf("PactRewardPopup/claimableEffect");
    const Rect claim = RectOf("PactRewardPopup/claimButton");
    EXPECT_TRUE(glow.x < claim.x && glow.y < claim.y && glow.XMax() > claim.XMax() && glow.YMax() > claim.YMax())
        << "the glow stands round the claim button";
    Picture("friends-pact-rewards");
    LobbyJourney::Press("PactRewardPopup/claimButton");
    AwaitBackend();
    WaitFor("GenericRewardPopup/closeButton");
    Seconds(0.8);
    Picture("friends-pact-rewards-claimed");
    Tap("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    EXPECT_NE(Server().ReadPlayer("/Wallet"), wallet);
    EXPECT_EQ(Server().ReadPlayer("/Private/Renters/BOT00024/RentRecords/0/Claimable"), "false");
    WaitUntil(
        [pact] { return std::ranges::none_of(pact->PactMemberRecordModels(), &PactMemberRecordModel::IsClaimable); },
        "the rows to show the claim");
    LobbyJourney::Press("PactRewardPopup/closeButton");
    WaitUntilGone("PactRewardPopup");
    const std::string pactDot =
        fmt::format("tabContainer/tabTemplate[{}]/notification", FriendTabTypeEnum::PactMember->SortOrder);
    EXPECT_FALSE(IsVisible(pactDot)) << "nothing is left to claim, and the tab says so";
}

// The borrowings are listed latest first, a record without a date leading; of two at the same moment the one still to
// claim comes first, from whichever friend.
TEST_F(FriendJourney, TheBorrowingsListTheLatestFirstAndOfTwoAtOneMomentTheClaimableOne) {
    EnterLobby(R"({"Private": {"Renters": {
        "BOT00024": {"Code": "BOT00024", "Name": "Wren", "XP": 400, "RentRecords": [
            {"Id": "old", "RecordCharacter": {"CharacterId": "max"}, "RentDate": "2025-01-10T10:00:00Z", "Claimable": true},
            {"Id": "paid", "RecordCharacter": {"CharacterId": "max"}, "RentDate": "2025-01-12T08:00:00Z", "Claimable": false}]},
        "BOT00025": {"Code": "BOT00025", "Name": "Pell", "XP": 400, "RentRecords": [
            {"Id": "owed", "RecordCharacter": {"CharacterId": "anne"}, "RentDate": "2025-01-12T08:00:00Z", "Claimable": true},
            {"Id": "undated", "RecordCharacter": {"CharacterId": "anne"}, "Claimable": false}]}}}})");
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    std::vector<std::tuple<std::string, std::string, bool>> rows;
    for (const PactMemberRecordModel& row : pact->PactMemberRecordModels())
        rows.emplace_back(row.Code, row.RentDate ? row.RentDate->ToString("dd") : "", row.IsClaimable);
    EXPECT_EQ(
        rows,
        (std::vector<std::tuple<std::string, std::string, bool>>{
            {"BOT00025", "", false}, {"BOT00025", "12", true}, {"BOT00024", "12", false}, {"BOT00024", "10", true}}));
}

// When the player's own profile cannot be read, the pact tab still opens on a blank card: no level, no name and no
// art, and no error beyond the refused request.
TEST_F(FriendJourney, APactTabWhoseProfileIsRefusedShowsABlankCard) {
    EnterLobby();
    OpenFriends();
    for (const char* line : {"Internal Server Error", "GetPlayerProfiles: request has failed", "get_player_profiles"})
        AllowError(line);
    Server().InjectFault(
        {.path = "/api/PlayerProfiles/get_player_profiles", .kind = sandbox::FaultKind::Status500, .always = true});
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    Server().ClearFaults();
    if (IsVisible("ConfirmPopup/confirmButton"))
        Confirm();
    Seconds(0.5);
    EXPECT_EQ(pact->PactMemberCharacterId(), "");
    EXPECT_TRUE(IsVisible("pactCharacterInfo")) << "the card keeps its place";
    EXPECT_EQ(TextOf("pactCharacterInfo/nameText"), "");
    EXPECT_FALSE(IsVisible("pactCharacterInfo/levelRow")) << "no level of nobody";
    Picture("friends-pact-member-profile-refused");
    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
}

// A cadet picked in the chooser keeps the "Chosen" mark when the list is sorted again, and is the one then lent: the
// mark never stands on the cadet lent before while the card and the confirm hold the new one.
TEST_F(FriendJourney, ACadetPickedForLendingKeepsItsMarkThroughANewSortAndIsTheOneLent) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    Seconds(0.5);
    const std::string before = pact->PactMemberCharacterId();
    const auto marked = [this] {
        std::vector<std::string> ids;
        const auto slots = FindAll("slotContainer/SquadCharacterSlot-rented");
        for (int i = 0; i < Count(slots); ++i)
            if (IsVisible(fmt::format("slotContainer/SquadCharacterSlot-rented[{}]/highlightText", i)))
                ids.push_back(slots[i]->GetComponent<UISquadCharacterSlot>()->Id());
        return ids;
    };
    ASSERT_EQ(marked(), std::vector<std::string>{before});
    const auto slots = FindAll("slotContainer/SquadCharacterSlot-rented");
    std::string picked;
    for (int i = 0; i < Count(slots) && picked.empty(); ++i)
        if (const std::string id = slots[i]->GetComponent<UISquadCharacterSlot>()->Id(); id != before) {
            LobbyJourney::Press(fmt::format("slotContainer/SquadCharacterSlot-rented[{}]/slotButton", i));
            picked = id;
        }
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(marked(), std::vector<std::string>{picked});

    LobbyJourney::Press("pactSortButton/pactSortToggle");
    Seconds(0.5);
    EXPECT_EQ(marked(), std::vector<std::string>{picked}) << "the new order keeps the pick";
    EXPECT_EQ(pact->PactMemberVisualizer()->ChosenCharacterId(), picked);

    LobbyJourney::Press("confirmButton");
    AwaitBackend();
    WaitUntil([&] { return pact->PactMemberCharacterId() == picked; }, "the picked cadet lent");
    EXPECT_EQ(Server().ReadPlayer("/Private/LentCharacterId"), fmt::format("\"{}\"", picked));
}

// Backing out of the chooser after picking another cadet puts the lent cadet back on the card, closes the chooser and
// brings back the header's way home and its currencies; confirming the cadet already lent sends nothing.
TEST_F(FriendJourney, BackingOutOfTheChooserKeepsTheLentCadetAndConfirmingItAgainSendsNothing) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    Seconds(0.5);
    const std::string lent = pact->PactMemberCharacterId();
    const std::string lentName = TextOf("pactCharacterInfo/nameText");
    ASSERT_FALSE(lentName.empty());
    EXPECT_TRUE(IsVisible("headerBarPanel/mainMenuButton"));
    EXPECT_TRUE(IsVisible("headerBarPanel/currency1"));

    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("headerBarPanel/mainMenuButton")) << "the chooser has no way home";
    EXPECT_FALSE(IsVisible("headerBarPanel/currency1"));
    const auto slots = FindAll("slotContainer/SquadCharacterSlot-rented");
    for (int i = 0; i < Count(slots); ++i)
        if (slots[i]->GetComponent<UISquadCharacterSlot>()->Id() != lent) {
            LobbyJourney::Press(fmt::format("slotContainer/SquadCharacterSlot-rented[{}]/slotButton", i));
            break;
        }
    Seconds(0.5);
    ASSERT_NE(TextOf("pactCharacterInfo/nameText"), lentName) << "the card shows the cadet picked";

    const size_t sets = Server().RequestCount("/api/PlayerRentalCharacter/set");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([pact] { return !pact->IsSelectingPactMember(); }, "the chooser to close");
    Seconds(0.5);
    EXPECT_EQ(TextOf("pactCharacterInfo/nameText"), lentName);
    EXPECT_EQ(pact->PactMemberCharacterId(), lent);
    EXPECT_TRUE(IsVisible("headerBarPanel/mainMenuButton"));
    EXPECT_TRUE(IsVisible("headerBarPanel/currency1"));
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Friend)) << "the back closes the chooser, not the screen";

    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    Seconds(0.5);
    LobbyJourney::Press("confirmButton");
    WaitUntil([pact] { return !pact->IsSelectingPactMember(); }, "the chooser to close");
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/PlayerRentalCharacter/set"), sets);
    EXPECT_EQ(pact->PactMemberCharacterId(), lent);
}

// The ring and glow round the chosen cadet's tile reach beyond it; the chooser's edge cuts none of them, though the
// chosen cadet stands first, in the list's first column and row.
TEST_F(FriendJourney, TheRingRoundTheChosenCadetStandsWholeInsideTheChooser) {
    EnterLobby();
    OpenFriends();
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    Press("pactMemberSelectionButton");
    WaitFor("slotContainer/SquadCharacterSlot-rented");
    Seconds(0.5);
    AtEachShape([&] {
        const Rect list = RectOf("slotList");
        int rings = 0;
        for (int i = 0; IsVisible(fmt::format("slotList/aura[{}]", i)); ++i, ++rings) {
            const Rect ring = RectOf(fmt::format("slotList/aura[{}]", i));
            // Its glow spreads about a tenth of the ring's width beyond it, and the list keeps nearly all of it.
            const float glow = ring.width * 0.1f;
            EXPECT_GE(ring.x - glow, list.x) << "ring " << i;
            EXPECT_GE(ring.y - glow, list.y) << "ring " << i;
            EXPECT_LE(ring.XMax() + glow, list.XMax()) << "ring " << i;
            EXPECT_LE(ring.YMax() + glow, list.YMax()) << "ring " << i;
        }
        EXPECT_EQ(rings, 1) << "the lent cadet alone has a ring";
    });
}

// The pact member tab hides the list's panel; a list tab chosen after it shows its rows again.
TEST_F(FriendJourney, AListTabChosenAfterThePactMemberTabShowsItsRows) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    OpenTab(FriendTabTypeEnum::PactMember);
    FriendPactMemberState* pact = Tab<FriendPactMemberState>();
    ASSERT_NE(pact, nullptr);
    WaitUntil([pact] { return pact->IsPanelShown(); }, "the pact member panel");
    OpenTab(FriendTabTypeEnum::FriendList);
    WaitUntil([this] { return Rows() == 2; }, "the two friends again");
    Seconds(0.5);
    Picture("friends-list-after-pact-member");
    EXPECT_TRUE(IsVisible("nodeContent/FriendListNode-rented/deleteFriendButton")) << "each row offers its removal";
}

// Friends are grouped by status in the tab's order and sorted by the time since their last login, keeping the friend
// data's order among equals; a request is expired from the moment it is as old as the configured days.
TEST_F(FriendJourney, TheListGroupsSortsAndLeavesOutExpiredRequests) {
    EnterLobby();
    OpenFriends();
    FriendListState* list = Tab<FriendListState>();
    ASSERT_NE(list, nullptr);
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    const auto entry = [](std::string code, FriendStatusEnum status, std::optional<DateTime> lastLogin,
                          std::optional<DateTime> createdAt) {
        auto model = MakeShared<FriendModel>();
        model->Code = std::move(code);
        model->Status = status;
        model->LastLogin = lastLogin;
        model->CreatedAt = createdAt;
        return model;
    };
    const DateTime hourAgo = now - TimeSpan::FromHours(1);
    BaseFriendState::FriendModelMap friends;
    for (const auto& model : {entry("asked-old", FriendStatusEnum::Requested, hourAgo, now - TimeSpan::FromDays(14)),
                              entry("first", FriendStatusEnum::Accepted, hourAgo, std::nullopt),
                              entry("asked-young", FriendStatusEnum::Requested, hourAgo,
                                    now - TimeSpan::FromDays(14) + TimeSpan::FromSeconds(1)),
                              entry("second", FriendStatusEnum::Accepted, hourAgo, std::nullopt),
                              entry("recent", FriendStatusEnum::Accepted, now, std::nullopt),
                              entry("asked-undated", FriendStatusEnum::Requested, hourAgo, std::nullopt)})
        friends[model->Code] = model;
    const auto codes = [&](bool isAscending) {
        std::vector<std::string> shown;
        const auto displayed =
            list->GetDisplayingFriendModels(friends, list->DisplayingFriendStatuses(), 0, isAscending);
        for (const Shared<FriendModel>& model : displayed.value())
            shown.push_back(model->Code);
        return shown;
    };
    EXPECT_EQ(codes(true), (std::vector<std::string>{"recent", "first", "second", "asked-young"}));
    EXPECT_EQ(codes(false), (std::vector<std::string>{"first", "second", "recent", "asked-young"}));
    ExpectError("can't get sortingTypeEnum from dropdown index 1");
    EXPECT_FALSE(list->GetDisplayingFriendModels(friends, list->DisplayingFriendStatuses(), 1, true).has_value());
}

// A row refreshed from a fetched profile keeps what it learned when the list recycles it on a scroll.
// A friend who has gone up levels since the player signed in shows the level reached when the friend screen is
// opened again: the screen asks for the friend list as it opens.
TEST_F(FriendJourney, TheFriendScreenShowsAFriendsLevelAsItIsNow) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    const auto levelOf = [this](std::string_view code) {
        for (int row = 0; row < Rows(); ++row)
            if (TextOf(fmt::format("nodeContent/FriendListNode-rented[{}]/uidText", row)) == code)
                return TextOf(fmt::format("nodeContent/FriendListNode-rented[{}]/levelText", row));
        return std::string("no row");
    };
    EXPECT_EQ(levelOf("BOT00024"), "1");
    Press("HeaderBarCanvas/backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::MainMenu); }, "the main menu");

    // Acorn plays on, to the third level.
    Server().EditPlayer(R"({"XP": 130})", "BOT00024");
    const std::size_t listings = Server().RequestCount("/api/PlayerFriend/list");
    OpenFriends();
    AwaitBackend();
    Seconds(0.5);
    EXPECT_EQ(Server().RequestCount("/api/PlayerFriend/list"), listings + 1) << "one list as the screen opens";
    EXPECT_EQ(levelOf("BOT00024"), "3");
    const Shared<FriendModel> acorn = Require<FriendManager>().TryGetFriendModel("BOT00024");
    ASSERT_NE(acorn, nullptr);
    EXPECT_EQ(acorn->XP, 130) << "kept with the player's friends";
}

TEST_F(FriendJourney, ARowRefreshedFromAProfileStaysFreshAfterItScrollsAwayAndBack) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    const DateTime now = Require<TimeManager>().CurrentServerTime();
    ShowFriends(14);
    ASSERT_LT(Rows(), 14) << "the list rents only the rows it shows";
    const Owned<FriendMainVisualizer>& visualizer = FriendMenu().FriendMainVisualizer();

    GetPlayerProfilesResponseModel reply;
    reply.Code = "FRIEND00";
    reply.Name = "Renamed";
    reply.LastLogin = now;
    reply.Avatar = MakeShared<AvatarModel>();
    reply.Avatar->Id = "avatar_max";
    reply.Title = MakeShared<PlayerTitleModel>();
    reply.Title->TitleByType[TitleType::Prefix] = "";
    reply.Title->TitleByType[TitleType::Suffix] = "";
    visualizer->UpdateFriendListNode(reply, FriendTabTypeEnum::FriendList, FriendStatusEnum::Accepted, now);
    WaitFor("nodeContent/FriendListNode-rented/text=Renamed");
    const auto isRenamedShown = [this] { return !FindAll("nodeContent/FriendListNode-rented/text=Renamed").empty(); };
    const auto scroll = [this](int notches) {
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            Scroll("scrollRect", notches < 0 ? -1 : 1);
            Seconds(0.6);
        }
    };
    scroll(-6);
    ASSERT_FALSE(isRenamedShown()) << "the row went back to the pool";
    scroll(10);
    EXPECT_TRUE(isRenamedShown()) << "the row rented again shows the fetched profile";
    EXPECT_TRUE(FindAll("nodeContent/FriendListNode-rented/text=Friend 0").empty());
}

// However many notches a scroll down stops at, the first friends come back when the list goes back up, by the wheel
// or by dragging.
TEST_F(FriendJourney, TheFirstFriendsComeBackWhereverAScrollDownStops) {
    EnterLobby();
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    const auto isShown = [this](int row) {
        return !FindAll(fmt::format("nodeContent/FriendListNode-rented/text=Friend {}", row)).empty();
    };
    const auto wheel = [this](int notches) {
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            Scroll("scrollRect", notches < 0 ? -1 : 1);
            Seconds(0.6);
        }
    };
    for (const bool isBackByWheel : {true, false}) {
        for (const int down : {3, 4, 5, 6}) {
            SCOPED_TRACE(fmt::format("{} notches down, back by {}", down, isBackByWheel ? "the wheel" : "drags"));
            ShowFriends(14);
            wheel(-down);
            if (down >= 4)
                ASSERT_FALSE(isShown(0)) << "the first rows went back to the pool";
            if (isBackByWheel) {
                wheel(down + 4);
            } else {
                const Vector2 top = Reach("scrollRect") + Vector2(0, 120);
                for (int pull = 0; pull < 3; ++pull) {
                    DragAt(top, top - Vector2(0, 240));
                    Seconds(0.6);
                }
            }
            EXPECT_TRUE(isShown(0) && isShown(1)) << "the first friends are rented again";
            WaitFor("nodeContent/FriendListNode-rented[0]/text=Friend 0");
        }
    }
}

// A lent cadet becomes a whole squad slot; a missing or unknown one becomes none, said in the log where it is a fault.
TEST_F(FriendJourney, ALentCadetBecomesAWholeSlotAndAMissingOneNone) {
    EnterLobby();
    const FriendUIModelConverter converter(&Require<GameDataManager>(), &Require<CharacterManager>());
    RentalCharacterModel lent;
    lent.Id = "max";
    lent.Quality = 2;
    const std::optional<UISquadCharacterSlotModel> slot = converter.GetUISquadCharacterSlot(&lent);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->Id, "max");
    EXPECT_EQ(slot->Quality, 2);
    EXPECT_GE(slot->Level, 1);
    for (const std::string* name :
         {&slot->CharacterIconAtlasName, &slot->CharacterIconSpriteName, &slot->CharacterRoleSpriteName,
          &slot->ElementIconSpriteName, &slot->RarityIconSpriteName})
        EXPECT_FALSE(name->empty());

    RentalCharacterModel unknown;
    unknown.Id = "nobody";
    const std::pair<const RentalCharacterModel*, const char*> cases[] = {
        {nullptr, "GetUISquadCharacterSlot: Fail to create ui model due to missing rentalCharacterModel"},
        {&unknown, "GetUISquadCharacterSlot: Fail to find data of character nobody."}};
    for (const auto& [rental, line] : cases) {
        ExpectError(line);
        EXPECT_FALSE(converter.GetUISquadCharacterSlot(rental).has_value()) << line;
    }
    const RentalCharacterModel none;
    const int errorsBefore = CountLogged("GetUISquadCharacterSlot");
    EXPECT_FALSE(converter.GetUISquadCharacterSlot(&none).has_value());
    EXPECT_EQ(CountLogged("GetUISquadCharacterSlot"), errorsBefore) << "no cadet lent is no fault";
}

TEST_F(FriendJourney, TheFriendScreenReadsInThaiAndFitsAFourByThreeScreen) {
    EnterLobby();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    OpenFriends();
    WaitUntil([this] { return Rows() == 2; }, "two friends");
    Picture("friends-list-th-16x9");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Seconds(0.5);
    Picture("friends-list-th-4x3");
    OpenTab(FriendTabTypeEnum::Requests);
    WaitUntil([this] { return Rows() > 0; }, "the suggestions");
    Picture("friends-suggestions-th-4x3");
    Service<Screen>().SetSize(1920, 1080);
    Frames(2);
}

} // namespace
} // namespace pellinor
