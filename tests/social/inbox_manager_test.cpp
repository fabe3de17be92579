/*
 * Follows messages through the inbox manager: claimed, refused, pushed, read and deleted. The
 * manager sends the request and the results land in the player data, so the tests compare the held
 * inbox and wallet with the server's copy and with the events raised. SetUp signs in first and
 * then subscribes, and `claims` gathers each claim's outcome as a word for the whole test.
 * Expected log texts are registered before the call that causes them.
 */
#include "game/backend/models/reward_models.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/social/inbox_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// A signed-in player, whose welcome message carries 300 hard and 10000 soft currency.
class InboxManagerTest : public BackendTest {
protected:
    void SetUp() override {
        AllowError("NetworkBackendManager");
        SignIn();
        inbox = Game().GetInboxManager().Get();
        inbox->EventInboxClaimed.Add(Callback<bool, const Shared<ClaimRewardModel>&>(
            Unguarded([this](bool ok, const Shared<ClaimRewardModel>& r) {
                // Tells four outcomes apart, so a success without a reward or a failure that
                // carries one shows up as a wrong word.
                claims.push_back(ok ? (r ? "paid" : "paid nothing") : (r ? "failed with a reward" : "failed"));
            })));
    }

    Ref<InboxManager> inbox;
    const PlayerInbox::Items& Held() { return Game().GetUserDataManager()->UserData().GetPlayerInbox().InboxList(); }
    // The client's balance. The server's own is read separately, so that a difference between the
    // two is noticed.
    int Hard() {
        return Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency);
    }
    std::vector<std::string> claims;
};

TEST_F(InboxManagerTest, ClaimingAMessagePaysItsAttachmentsOnBothSidesAndASecondClaimWaits) {
    ASSERT_EQ(Held().size(), 1u);
    const std::string welcome = Held()[0]->Id;
    const int hardBefore = Hard();

    // Belongs to the second claim below, which is refused on the client while the first one is
    // unanswered. That is why one request and one "paid" are expected.
    ExpectError("SendClaimOneInboxRequestToBackend: There is ongoing request, do nothing.");
    inbox->ClaimInbox(welcome);
    inbox->ClaimInbox(welcome);
    AwaitBackend();

    EXPECT_EQ(claims, std::vector<std::string>{"paid"});
    EXPECT_EQ(Server().RequestCount("/api/Inbox/claim-one"), 1u);
    EXPECT_EQ(Hard(), hardBefore + 300);
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), hardBefore + 300);
    // Claiming does not take the message away: it stays in the inbox with its claim time set.
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_TRUE(Held()[0]->ClaimedAt);
    // An unset time reads as the text "null" in the server's data.
    EXPECT_NE(Server().ReadPlayer("/Inbox/0/ClaimedAt"), "null");
}

TEST_F(InboxManagerTest, ARefusedClaimChangesNothingAndEmptyInputSendsNothing) {
    const std::string welcome = Held()[0]->Id;
    const int hardBefore = Hard();
    ExpectError("OnClaimOneInboxResponsed: Claim one inbox request failed due to ");
    // The backend refuses this claim with a code, and the client must then leave both the wallet
    // and the message as they were.
    Server().InjectFault({.path = "/api/Inbox/claim-one", .kind = sandbox::FaultKind::Refuse, .errorCode = "5180001"});
    inbox->ClaimInbox(welcome);
    AwaitBackend();
    EXPECT_EQ(claims, std::vector<std::string>{"failed"});
    EXPECT_EQ(Hard(), hardBefore);
    EXPECT_FALSE(Held()[0]->ClaimedAt);

    ExpectError("ClaimManyInboxes: inboxIds can't be null or empty.");
    ExpectError("ClaimInbox: inboxId can't be null or empty.");
    ExpectError("DeleteManyInboxes: inboxIds can't be null or empty.");
    inbox->ClaimManyInboxes({});
    inbox->ClaimInbox("");
    inbox->DeleteManyInboxes({}, true);
    AwaitBackend();
    // Still the one "failed" from the refused claim: empty input is logged but raises no claim
    // event and sends no claim-many request.
    EXPECT_EQ(claims.size(), 1u);
    EXPECT_EQ(Server().RequestCount("/api/Inbox/claim-many"), 0u);
}

TEST_F(InboxManagerTest, PushedMessagesAreAppendedAsTheyComeAndAnUnreadablePushIsDropped) {
    std::vector<int> received;
    inbox->EventInboxNotificationReceived.Add(
        Callback<const InboxList&>(Unguarded([&](const InboxList& items) { received.push_back(Count(items)); })));
    // Pushes are the only source of new messages here, so the test stops at once if the manager
    // does not listen.
    ASSERT_TRUE(inbox->IsListeningNotifications());
    Server().SendMail("gift", "rw-daily-01-01");
    AwaitBackend();
    ASSERT_EQ(Held().size(), 2u);
    // The pushed message goes behind the welcome message, which keeps index 0.
    EXPECT_EQ(Held()[1]->InboxId, "gift");

    // The same message again is appended again: the push is not compared with what the inbox holds.
    const std::string again = ToJson(InboxList{Held()[1], Held()[1]});
    ExpectError("InboxNotification signal data cannot be read");
    Server().Push("INBOX_NOTIFICATION", again);
    // JSON that is cut off. It is logged and raises no event, so `received` ends with the sizes of
    // the two readable pushes, 1 and 2.
    Server().Push("INBOX_NOTIFICATION", "[{\"Id\": ");
    AwaitBackend();
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
    // The welcome message, the first gift and the two repeated ones.
    ASSERT_EQ(Held().size(), 4u);
    EXPECT_EQ(Held()[3]->Id, Held()[1]->Id);
    EXPECT_NE(Held()[3].Get(), Held()[1].Get()) << "each is a copy";
}

TEST_F(InboxManagerTest, ReadingAndDeletingReplaceTheInboxFromTheReply) {
    // Copied as a string, because the replies below replace the held messages and the last one
    // leaves none to ask.
    const std::string welcome = Held()[0]->Id;
    std::vector<std::string> answers;
    inbox->EventInboxRead.Add(Callback<bool>(Unguarded([&](bool ok) { answers.push_back(ok ? "read" : "not read"); })));
    inbox->EventInboxDeleted.Add(
        Callback<bool>(Unguarded([&](bool ok) { answers.push_back(ok ? "deleted" : "not deleted"); })));

    inbox->ReadManyInboxes({welcome});
    AwaitBackend();
    EXPECT_TRUE(Held()[0]->ReadAt);

    ExpectError("OnDeleteManyInboxResponsed: Delete many inbox request failed due to ");
    inbox->DeleteManyInboxes({welcome}, false); // unclaimed, so the backend keeps it
    AwaitBackend();
    // The last field of the request sent. The flag travels as the word "False" with a capital
    // letter.
    EXPECT_EQ(Server().LastRequest("/api/Inbox/delete-many").back(),
              (std::pair<std::string, std::string>{"IsForce", "False"}));
    EXPECT_EQ(Held().size(), 1u);

    // The same message, still unclaimed, is deleted once the flag is true, so the flag is what
    // overrides the refusal above.
    inbox->DeleteManyInboxes({welcome}, true);
    AwaitBackend();
    EXPECT_TRUE(Held().empty());
    EXPECT_EQ(answers, (std::vector<std::string>{"read", "not deleted", "deleted"}));
}

} // namespace
} // namespace pellinor
