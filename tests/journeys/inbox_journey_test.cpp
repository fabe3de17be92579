#include "engine/core/clock.h"
#include "engine/ui/scroll_view.h"
#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/social/inbox_manager.h"
#include "game/social/states/inbox_state.h"
#include "game/social/visualizers/inbox_visualizer.h"
#include "journeys/lobby_journey.h"
#include "sandbox/util/time.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace pellinor {
namespace {

/// Beside the welcome mail, which expires: a gift with an attachment, and a notice read long ago.
constexpr const char* THREE_MAILS = R"({"Inbox": [
    {"Id": "m-welcome", "InboxId": "welcome", "CreatedAt": "2026-01-03T10:00:00Z", "ExpiredAt": "2099-01-01T00:00:00Z",
     "Attachements": [{"Id": "welcome", "ItemId": "SoftCurrency", "Type": 1, "Amount": 1000}]},
    {"Id": "m-gift", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z",
     "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]},
    {"Id": "m-notice", "InboxId": "arena-season", "CreatedAt": "2026-01-03T11:00:00Z",
     "ReadAt": "2026-01-03T11:30:00Z"}]})";

class InboxJourney : public LobbyJourney {
protected:
    InboxState* Inbox() const {
        const Ref<BaseState> state = MainMenu().GetInboxStateController()->CurrentState();
        return state && state->IsStateActive() ? static_cast<InboxState*>(state.Get()) : nullptr;
    }
    const InboxList& PlayerInbox() const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerInbox().InboxList();
    }
    const InboxItemModel* PlayerMail(std::string_view id) const {
        for (const Shared<InboxItemModel>& mail : PlayerInbox())
            if (mail->Id == id)
                return mail.Get();
        return nullptr;
    }
    void CloseRewards() {
        WaitFor("GenericRewardPopup/closeButton");
        Seconds(0.8);
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
};

TEST_F(InboxJourney, ThePlayerReadsClaimsAndDeletesMail) {
    EnterLobby(THREE_MAILS);
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    // Newest first, the newest chosen and counted as read for this visit.
    ASSERT_EQ(Count(Inbox()->CacheInboxList()), 3);
    EXPECT_EQ(Inbox()->CacheInboxList()[0]->Id, "m-gift");
    EXPECT_EQ(Inbox()->CacheInboxList()[1]->Id, "m-notice");
    EXPECT_EQ(Inbox()->SelectedInbox()->Id, "m-gift");
    EXPECT_TRUE(Inbox()->CacheReadInboxIds().contains("m-gift"));
    EXPECT_EQ(TextOf("mailQTYText"), "Mail 3/100");
    EXPECT_EQ(TextOf("unreadMailText"), "Unread: 1");
    EXPECT_FALSE(IsVisible("mailDetail/expireTimeGroup")) << "the gift does not expire, so no clock shows";
    Picture("inbox");

    // A notice without rewards offers nothing to claim.
    Press("InboxPopup/mailNodeContainer/InboxMailNode[1]");
    WaitUntil([this] { return Inbox()->SelectedInbox()->Id == "m-notice"; }, "the notice");
    EXPECT_FALSE(Find<UIPopupMailDetail>("mailDetail")->IsClaimButtonShown());
    EXPECT_FALSE(IsVisible("mailDetail/slotContainer"));

    // Reading another message.
    Press("InboxPopup/mailNodeContainer/InboxMailNode[2]");
    WaitUntil([this] { return Inbox()->SelectedInbox()->Id == "m-welcome"; }, "the welcome mail");
    EXPECT_TRUE(Find<UIPopupMailDetail>("mailDetail")->IsClaimButtonShown());
    EXPECT_NE(TextOf("mailDetail/expireTimeGroup"), "") << "the welcome mail tells its time left";
    // Opened, it counts read, yet its row keeps the mark while its rewards wait; the notice, read long ago, has none.
    EXPECT_EQ(TextOf("unreadMailText"), "Unread: 0");
    EXPECT_TRUE(IsVisible("mailNodeContainer/InboxMailNode[2]/mailNotification"));
    EXPECT_FALSE(IsVisible("mailNodeContainer/InboxMailNode[1]/mailNotification"));

    // Claiming one: the chosen message's rewards.
    Press("claimButton");
    CloseRewards();
    ASSERT_NE(PlayerMail("m-welcome"), nullptr);
    EXPECT_TRUE(PlayerMail("m-welcome")->ClaimedAt.has_value());
    EXPECT_FALSE(Find<UIPopupMailDetail>("mailDetail")->IsClaimButtonShown()) << "a claimed message has no claim";
    EXPECT_EQ(TextOf("unreadMailText"), "Unread: 0") << "the claim marks read a message already counted read";
    EXPECT_FALSE(IsVisible("mailNodeContainer/InboxMailNode[2]/mailNotification")) << "read and claimed";

    // Claiming all takes the gift.
    Press("claimAllButton");
    CloseRewards();
    EXPECT_TRUE(PlayerMail("m-gift")->ClaimedAt.has_value());
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("claimAllButton")->IsInteractable());

    // Deleting read mail: everything is read and claimed now.
    Press("deleteReadButton");
    WaitUntil([this] { return PlayerInbox().empty(); }, "the read mail to go");
    Seconds(0.5);
    EXPECT_TRUE(Inbox()->CacheInboxList().empty());
    EXPECT_TRUE(IsVisible("noMailDetail"));
    // The toast says the inbox is empty; the two places under it say something else, not the same words again.
    EXPECT_EQ(FindAll("text=Your inbox is empty").size(), 1u);
    EXPECT_TRUE(IsVisible("noMailList/text=No mail yet"));
    Picture("inbox-empty");

    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::MainMenu));
}

TEST_F(InboxJourney, MailReadDuringTheVisitIsReportedWhenThePopupCloses) {
    EnterLobby(THREE_MAILS);
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Inbox()->OnMailNodeClicked(2);
    ExpectError("inbox index out of bound");
    Inbox()->OnMailNodeClicked(3);
    EXPECT_EQ(Inbox()->SelectedInbox()->Id, "m-welcome") << "an index past the list changes nothing";
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    AwaitBackend();
    Seconds(1);
    EXPECT_TRUE(PlayerMail("m-gift")->ReadAt.has_value());
    EXPECT_TRUE(PlayerMail("m-welcome")->ReadAt.has_value());
}

// A message opened and then found expired during the visit leaves the list; the reads of the others still count.
TEST_F(InboxJourney, MailThatExpiredDuringTheVisitDoesNotKeepTheOthersUnread) {
    const std::string soon = sandbox::FormatTime(Server().Now() + std::chrono::seconds(20));
    EnterLobby(R"({"Inbox": [
        {"Id": "m-soon", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z", "ExpiredAt": ")" +
               soon + R"(",
         "Attachements": []},
        {"Id": "m-notice", "InboxId": "arena-season", "CreatedAt": "2026-01-03T11:00:00Z", "Attachements": []}]})");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    ASSERT_EQ(Inbox()->SelectedInbox()->Id, "m-soon");
    Press("InboxPopup/mailNodeContainer/InboxMailNode[1]");
    WaitUntil([this] { return Inbox()->SelectedInbox()->Id == "m-notice"; }, "the notice");
    Seconds(25);
    Inbox()->OnMailNodeClicked(0);
    ASSERT_EQ(Count(Inbox()->CacheInboxList()), 1) << "the expired message leaves the list";
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    AwaitBackend();
    Seconds(1);
    ASSERT_TRUE(PlayerMail("m-notice"));
    EXPECT_TRUE(PlayerMail("m-notice")->ReadAt.has_value());
}

// The machine's clock an hour ahead of the server's: mail that by it has expired is neither listed nor lights the
// Mail button once the notice listed is read, where the button went on counting the gift by the server's time with
// nothing to open behind it.
TEST_F(InboxJourney, MailExpiredByTheMachinesClockLightsNoMailButtonThatTheInboxDoesNotList) {
    const std::string soon = sandbox::FormatTime(Server().Now() + std::chrono::minutes(30));
    EnterLobby(R"({"Inbox": [
        {"Id": "m-soon", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z", "ExpiredAt": ")" +
               soon + R"(",
         "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]},
        {"Id": "m-notice", "InboxId": "arena-season", "CreatedAt": "2026-01-03T11:00:00Z", "Attachements": []}]})");
    ASSERT_TRUE(IsVisible("inboxButton/dotNotificationObject"));
    Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(1).Ticks());
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    ASSERT_EQ(Count(Inbox()->CacheInboxList()), 1);
    EXPECT_EQ(Inbox()->SelectedInbox()->Id, "m-notice") << "the gift has expired";
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    AwaitBackend();
    Seconds(0.5);
    ASSERT_TRUE(PlayerMail("m-notice")->ReadAt.has_value());
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject")) << "the notice was read, and nothing listed waits";
}

// The time left of the mail on show counts down while the popup stays open, and stops at none once the mail expires.
TEST_F(InboxJourney, TheTimeLeftOfTheMailOnShowCountsDown) {
    const std::string soon = sandbox::FormatTime(Server().Now() + std::chrono::seconds(3 * 60 + 30));
    EnterLobby(R"({"Inbox": [
        {"Id": "m-soon", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z", "ExpiredAt": ")" +
               soon + R"(",
         "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]}]})");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/expireTimeText");
    EXPECT_EQ(TextOf("InboxPopup/expireTimeText"), "3m");
    Seconds(70);
    EXPECT_EQ(TextOf("InboxPopup/expireTimeText"), "2m");
    Seconds(150);
    EXPECT_EQ(TextOf("InboxPopup/expireTimeText"), "0s") << "the mail has expired";
    Seconds(5);
    EXPECT_EQ(TextOf("InboxPopup/expireTimeText"), "0s");
}

// Anima power taken from the mail shows on the lobby's counter once the popup closes, as the diamonds do; at the cap
// nothing regenerates, so no later tick would bring it there.
TEST_F(InboxJourney, AnimaPowerClaimedFromTheMailShowsOnTheLobbyCounter) {
    EnterLobby(R"({"Inbox": [{"Id": "m-spare", "InboxId": "stamina-overflow", "CreatedAt": "2026-01-03T12:00:00Z",
        "Attachements": [{"Id": "spare", "ItemId": "AnimaPower", "Type": 1, "Amount": 15},
                         {"Id": "spare", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]}]})");
    ASSERT_EQ(TextOf("lobbyCurrency1/amountText"), "120/120");
    ASSERT_EQ(TextOf("lobbyCurrency3/amountText"), "4,800");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    Press("claimButton");
    CloseRewards();
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    EXPECT_EQ(Server().ReadPlayer("/Stamina/Current"), "135");
    EXPECT_EQ(TextOf("lobbyCurrency3/amountText"), "4,850");
    EXPECT_EQ(TextOf("lobbyCurrency1/amountText"), "135/120");
}

// A cadet that a mail brings is shown on its own; the mail comes back once the cadet has been seen, and closes and
// opens again as ever.
TEST_F(InboxJourney, TheMailComesBackAfterTheNewCadetItBroughtIsShown) {
    EnterLobby(R"({"Inbox": [{"Id": "m-cadet", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z",
        "Attachements": [{"Id": "gift", "ItemId": "nora", "Type": 6, "Amount": 1},
                         {"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 5}]}]})");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    Press("claimButton");
    WaitFor("ResultRecruitOverlayCanvas/okButton");
    EXPECT_FALSE(IsVisible("InboxPopup/mailNodeContainer")) << "the new cadet is shown alone";
    Seconds(0.6);
    Press("ResultRecruitOverlayCanvas/okButton");
    CloseRewards();
    Seconds(0.8);
    EXPECT_TRUE(PlayerMail("m-cadet")->ClaimedAt.has_value());
    EXPECT_TRUE(IsVisible("InboxPopup/mailNodeContainer/InboxMailNode")) << "the mail is back once the cadet was seen";
    Picture("inbox-after-new-cadet");
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox again");
    WaitFor("InboxPopup/mailNodeContainer/InboxMailNode");
}

// Mail that a fresh list brings while the lobby stands, as after the redeem-code page, lights the Mail button.
TEST_F(InboxJourney, MailThatAFreshListBringsLightsTheMailButton) {
    EnterLobby(R"({"Inbox": [{"Id": "m-notice", "InboxId": "arena-season", "CreatedAt": "2026-01-03T11:00:00Z",
        "ReadAt": "2026-01-03T11:30:00Z", "Attachements": []}]})");
    ASSERT_FALSE(IsVisible("inboxButton/dotNotificationObject")) << "only read mail without attachments";
    Server().EditPlayer(R"({"Inbox": [{"Id": "m-gift", "InboxId": "gift", "CreatedAt": "2026-01-03T12:00:00Z",
        "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]}]})");
    SharedContext::Get<GameController>()->GetInboxManager()->ListInbox();
    AwaitBackend();
    Seconds(0.5);
    ASSERT_NE(PlayerMail("m-gift"), nullptr);
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject"));
}

// Deleting moves the choice off mail that was read before this visit; a press that finds nothing to delete says so,
// and a refused claim shows its error and leaves the mail to claim.
TEST_F(InboxJourney, DeletingReadMailAndARefusedClaimLeaveTheRightMailChosen) {
    EnterLobby(R"({"Inbox": [
        {"Id": "m-news", "InboxId": "arena-season", "CreatedAt": "2026-01-03T12:00:00Z"},
        {"Id": "m-gift", "InboxId": "gift", "CreatedAt": "2026-01-03T11:00:00Z",
         "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]},
        {"Id": "m-old", "InboxId": "welcome", "CreatedAt": "2026-01-03T10:00:00Z", "ReadAt": "2026-01-03T10:30:00Z",
         "Attachements": [{"Id": "welcome", "ItemId": "SoftCurrency", "Type": 1, "Amount": 1000}]}]})");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    Press("InboxPopup/mailNodeContainer/InboxMailNode[1]");
    Press("InboxPopup/mailNodeContainer/InboxMailNode[2]");
    WaitUntil([this] { return Inbox()->SelectedInbox()->Id == "m-old"; }, "the old mail");

    // Only the news is read without rewards waiting; the old mail, read before, gives the choice to the first left.
    Press("deleteReadButton");
    WaitUntil([this] { return !PlayerMail("m-news"); }, "the news to go");
    Seconds(0.5);
    ASSERT_EQ(Count(Inbox()->CacheInboxList()), 2);
    EXPECT_EQ(Inbox()->SelectedInbox()->Id, "m-gift");
    EXPECT_FALSE(Inbox()->CacheReadInboxIds().contains("m-news"));

    // Both left hold rewards, so nothing is read mail to delete.
    Press("deleteReadButton");
    WaitFor("text=No read mail to delete.");
    EXPECT_TRUE(FindAll("text=Read mail has been deleted.").empty());
    EXPECT_EQ(Count(PlayerInbox()), 2);

    Instantiate("ErrorPopupCanvas");
    AllowError("A test asked for this refusal");
    Server().InjectFault({.path = "/api/Inbox/claim-one", .kind = sandbox::FaultKind::Refuse});
    Press("claimButton");
    WaitFor("errorPopup/okButton");
    Seconds(0.4);
    Picture("inbox-claim-refused");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5180001");
    EXPECT_FALSE(PlayerMail("m-gift")->ClaimedAt.has_value());
    EXPECT_EQ(Inbox()->SelectedInbox()->Id, "m-gift");
    EXPECT_TRUE(Find<UIPopupMailDetail>("mailDetail")->IsClaimButtonShown()) << "the mail can be claimed again";
}

// A row tells when its mail came in the device's own time: late in the evening by the server's clock is the next
// morning seven hours east of it.
TEST_F(InboxJourney, ARowDatesItsMailInTheDevicesOwnTime) {
    struct EastOfTheServer {
        EastOfTheServer() : before(std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt) {
            setenv("TZ", "UTC-7", 1);
            tzset();
        }
        ~EastOfTheServer() {
            before ? setenv("TZ", before->c_str(), 1) : unsetenv("TZ");
            tzset();
        }
        std::optional<std::string> before;
    } east;
    EnterLobby(R"({"Inbox": [{"Id": "m-late", "InboxId": "gift", "CreatedAt": "2026-01-03T23:30:00Z",
        "Attachements": [{"Id": "gift", "ItemId": "HardCurrency", "Type": 1, "Amount": 50}]}]})");
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer/InboxMailNode/dateText");
    EXPECT_EQ(TextOf("InboxMailNode/dateText"), "2026-01-04");
    EXPECT_EQ(TextOf("InboxMailNode/timeText"), "06:30");
}

// Mail of a kind that this game data does not know has no row; a press on a row still opens the mail it shows.
TEST_F(InboxJourney, MailWithoutATemplateIsNotListedAndEveryRowOpensItsOwnMail) {
    std::string mails = THREE_MAILS;
    mails.insert(mails.find("{\"Id\": \"m-notice\""),
                 R"({"Id": "m-unknown", "InboxId": "no-such-template", "CreatedAt": "2026-01-03T11:30:00Z"},
    )");
    ExpectError("no inbox data with id no-such-template");
    EnterLobby(mails.c_str());
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    ASSERT_EQ(Count(FindAll("InboxPopup/mailNodeContainer/InboxMailNode")), 3);
    EXPECT_EQ(Count(Inbox()->CacheInboxList()), 3);
    EXPECT_EQ(TextOf("mailQTYText"), "Mail 3/100");
    EXPECT_EQ(TextOf("unreadMailText"), "Unread: 1") << "the unlisted mail is not counted unread";
    Picture("inbox-unknown-mail-left-out");
    for (const auto& [row, id] : {std::pair{1, "m-notice"}, {2, "m-welcome"}, {0, "m-gift"}}) {
        Press(fmt::format("InboxPopup/mailNodeContainer/InboxMailNode[{}]", row));
        WaitUntil([this, id] { return Inbox()->SelectedInbox()->Id == id; }, id);
    }
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    AwaitBackend();
    Seconds(1);
    EXPECT_FALSE(PlayerMail("m-unknown")->ReadAt.has_value()) << "mail the player never saw is not reported read";
}

// However much mail a server sends, the list makes only the rows in sight: ten thousand and one messages open at once,
// and the oldest, at the foot of the list, opens when its row is pressed.
TEST_F(InboxJourney, TenThousandMailsOpenAtOnceWithOnlyTheRowsInSight) {
    constexpr int MAILS = 10'001;
    std::string mails = R"({"Inbox": [)";
    for (int i = 0; i < MAILS; ++i)
        mails += fmt::format(R"({}{{"Id": "m-{}", "InboxId": "gift", "CreatedAt": "2026-01-03T{:02}:{:02}:{:02}Z"}})",
                             i ? "," : "", i, 10 + i / 3600, i / 60 % 60, i % 60);
    EnterLobby(mails + "]}");
    const auto started = std::chrono::steady_clock::now();
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer/InboxMailNode");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 2.5) << "the inbox took this long to open";
    Seconds(0.8);
    const auto rows = [this] { return Count(Find("InboxPopup/mailNodeContainer")->GetTransform()->Children()); };
    EXPECT_LE(rows(), 12) << "rows beyond those in sight";
    EXPECT_EQ(TextOf("mailQTYText"), fmt::format("Mail {}/100", MAILS));
    ASSERT_EQ(Inbox()->SelectedInbox()->Id, fmt::format("m-{}", MAILS - 1)) << "the newest first";

    Find<ScrollView>("InboxPopup/scrollRect")->SetVerticalNormalizedPosition(0);
    Seconds(0.8);
    EXPECT_LE(rows(), 12);
    Ref<SceneObject> lowest;
    for (const Ref<SceneObject>& row : FindAll("InboxPopup/mailNodeContainer/InboxMailNode"))
        if (!lowest || RectTransform::Of(row.Get())->ScreenRect().y < RectTransform::Of(lowest.Get())->ScreenRect().y)
            lowest = row;
    ASSERT_TRUE(lowest);
    TapAt(RectTransform::Of(lowest.Get())->ScreenRect().Center());
    WaitUntil([this] { return Inbox()->SelectedInbox()->Id == "m-0"; }, "the oldest mail");
    EXPECT_NEAR(Find<ScrollView>("InboxPopup/scrollRect")->VerticalNormalizedPosition(), 0, 0.001)
        << "choosing a message keeps the list where it was scrolled";
    Picture("inbox-ten-thousand-mails-foot");
}

// Mail sent while the lobby stands lights the Mail button as the hub tells of it, once the mail before it was claimed.
TEST_F(InboxJourney, MailSentWhileTheLobbyStandsLightsTheMailButtonAgain) {
    EnterLobby(R"({"Inbox": [{"Id": "m-notice", "InboxId": "arena-season", "CreatedAt": "2026-01-03T11:00:00Z",
        "ReadAt": "2026-01-03T11:30:00Z", "Attachements": []}]})");
    ASSERT_FALSE(IsVisible("inboxButton/dotNotificationObject"));
    Server().SendMail("gift", "rw-exped_01_n_01-first", PlayerId());
    AwaitBackend();
    Seconds(1);
    EXPECT_TRUE(IsVisible("inboxButton/dotNotificationObject"));
    Press("inboxButton");
    WaitUntil([this] { return Inbox() && Inbox()->IsPopupLoaded(); }, "the inbox");
    WaitFor("InboxPopup/mailNodeContainer");
    Seconds(0.8);
    Press("claimAllButton");
    CloseRewards();
    Press("InboxPopup/backButton");
    WaitUntil([this] { return !Inbox(); }, "the inbox to close");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("inboxButton/dotNotificationObject"));
}

} // namespace
} // namespace pellinor
