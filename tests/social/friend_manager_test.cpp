/*
 * Exercises the friend manager against the sandbox backend: requests accepted, denied and removed,
 * snapshots pushed by the server, and the pact member calls. Actions go out as requests, and the
 * friend table comes back in a list reply or a pushed snapshot that lands in the player data, so
 * the tests call AwaitBackend before they read the outcome. Injected faults hold back a push or
 * refuse a reply, to separate what the client does itself from what the server tells it. Listeners
 * are added before the call whose event they record.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/models/reward_models.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/social/friend_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

constexpr std::string_view BOT = "BOT00001";

/// A signed-in player whom a bot has asked to be friends, beside the starter's two friends and one request.
class FriendManagerTest : public BackendTest {
protected:
    // Writes the request straight into the server's player and then fetches the list, so the
    // client learns of it. Status 2 is a pending request, and accepting turns it into 3. `{0}`
    // puts the code in twice, as the key and as the field, and doubled braces are literal.
    void AskedByBot(std::string_view code = BOT) {
        Server().EditPlayer(fmt::format(R"({{"Friends": {{"{0}": {{"Code": "{0}", "Name": "Starling", "Status": 2,
                                            "CreatedAt": "2025-01-15T11:00:00Z"}}}}}})",
                                        code));
        Friends().ForceUpdateFriends();
        AwaitBackend();
    }

    // The request layer logs every refusal that the backend sends.
    FriendManagerTest() { AllowError("NetworkBackendManager"); }

    FriendManager& Friends() { return *Game().GetFriendManager(); }
    // The table in the player data, read past the manager, to check what a snapshot really
    // changed.
    const FriendTable& Held() { return Game().GetUserDataManager()->UserData().GetPlayerFriend().Friends(); }

    /// Every raise of `EventFriendUpdated`, with the size of its table.
    std::vector<std::pair<bool, int>> updates;
    // Stores the size at the moment of the event and not the table itself, which may change later.
    // A failed update arrives with an empty table and is kept as {false, 0}.
    void RecordUpdates() {
        Friends().EventFriendUpdated.Add(Callback<bool, const FriendTable&>(Unguarded(
            [this](bool isSuccess, const FriendTable& table) { updates.emplace_back(isSuccess, Count(table)); })));
    }
};

TEST_F(FriendManagerTest, AnAcceptedRequestBecomesANewFriendOnBothSidesAndIsSavedForTheNextStart) {
    SignIn();
    AskedByBot();
    // The starter's own request and the bot's.
    EXPECT_EQ(Friends().CurrentPendingFriendRequestCount(), 2);
    EXPECT_EQ(Friends().NewFriendCount(), 2) << "friends accepted before the first start are new";
    // Empties the record of new friends, so that the bot is the only code that can appear in it
    // later.
    Friends().CleanupNewFriendsRecord();

    std::vector<bool> accepted;
    Friends().EventAcceptFriendCompleted.Add(Callback<bool>(Unguarded([&](bool ok) { accepted.push_back(ok); })));
    Friends().AcceptFriend(std::string(BOT));
    Friends().AcceptFriend(std::string(BOT)); // a second tap while the first is in flight
    AwaitBackend();

    EXPECT_EQ(accepted, std::vector<bool>{true});
    // One request for two calls: the second was dropped while the first was unanswered, and it
    // raised no event of its own either.
    EXPECT_EQ(Server().RequestCount("/api/PlayerFriend/accept"), 1u);
    EXPECT_EQ(Server().ReadPlayer("/Friends/BOT00001/Status"), "3");
    EXPECT_EQ(Friends().CurrentFriendCount(), 3) << "the hub's snapshot reached the player data";
    EXPECT_EQ(Friends().CurrentPendingFriendRequestCount(), 1);
    EXPECT_EQ(Friends().NewFriendCodes(), std::vector<std::string>{std::string(BOT)});
    // The list is saved under a key with the player's code, as codes joined by commas with the
    // newest at the end.
    EXPECT_TRUE(Service<Preferences>()
                    .GetString("friends" + Game().GetUserDataManager()->GetUserCode())
                    .ends_with(",BOT00001"));

    Friends().CleanupNewFriendsRecord();
    EXPECT_EQ(Friends().NewFriendCount(), 0);
    Relaunch();
    SignIn();
    EXPECT_EQ(Friends().NewFriendCount(), 0) << "the saved list already holds the friend";
}

TEST_F(FriendManagerTest, AFriendIsFoundByCodeAndRequestsArePendingUntilAnswered) {
    SignIn();
    AskedByBot();
    const Shared<FriendModel> bot = Friends().TryGetFriendModel(std::string(BOT));
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->Name, "Starling");
    EXPECT_FALSE(Friends().TryGetFriendModel("NOBODY99"));
    EXPECT_TRUE(Friends().HasPendingFriendRequests());

    // The vector is a copy that shares the models, so the denials in the loop can change the
    // manager's table without disturbing the iteration.
    const std::vector<Shared<FriendModel>> pending = Friends().GetFriend(FriendStatusEnum::Pending).value();
    EXPECT_EQ(pending.size(), 2u);
    for (const Shared<FriendModel>& request : pending) {
        Friends().DenyFriend(request->Code);
        AwaitBackend();
    }
    EXPECT_FALSE(Friends().HasPendingFriendRequests()) << "every request was denied";
}

TEST_F(FriendManagerTest, ASecondSignInAfterARestartListensToTheFriendsOnce) {
    SignIn();
    // A restart keeps the process going, unlike the relaunch above. Had the second sign-in added a
    // second listener, the bot's code could be recorded twice.
    Game().RestartGame(false, false, false);
    SignIn();
    AskedByBot();
    Friends().CleanupNewFriendsRecord();
    Friends().AcceptFriend(std::string(BOT));
    AwaitBackend();
    EXPECT_EQ(Friends().NewFriendCodes(), std::vector<std::string>{std::string(BOT)});
}

TEST_F(FriendManagerTest, RemovedEntriesStayHiddenUntilAListSaysTheyAreGoneAndAFailedListKeepsThem) {
    SignIn();
    AskedByBot();
    // The denial succeeds but no snapshot follows, so the count can fall from 2 to 1 only through
    // the manager's own set of removed codes.
    Server().InjectFault({.path = "/api/PlayerFriend/deny", .kind = sandbox::FaultKind::NoPush});
    Friends().DenyFriend(std::string(BOT));
    AwaitBackend();
    EXPECT_EQ(Friends().CurrentPendingFriendRequestCount(), 1) << "hidden at once, before any snapshot";
    EXPECT_TRUE(Friends().ShouldUpdateFriends());

    RecordUpdates();
    ExpectError("OnGetFriendListResponsed : Get friend list has failed.");
    // The fault is spent on this one request: the same call further down gets its list.
    Server().InjectFault({.path = "/api/PlayerFriend/list", .kind = sandbox::FaultKind::Refuse});
    Friends().ForceUpdateFriends();
    AwaitBackend();
    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{false, 0}}));
    EXPECT_TRUE(Friends().RemovedFriendCodes().contains(std::string(BOT))) << "a refused list proves nothing";

    // A list that arrives without the bot confirms the removal, so the code no longer has to be
    // hidden. The table then has 3 entries, the starter's two friends and one request.
    Friends().ForceUpdateFriends();
    AwaitBackend();
    EXPECT_TRUE(Friends().RemovedFriendCodes().empty());
    EXPECT_EQ(updates.back(), std::make_pair(true, 3));
}

TEST_F(FriendManagerTest, AnOlderSnapshotIsNotDrawnAndAnUndecodableOneChangesNothing) {
    SignIn();
    AskedByBot();
    RecordUpdates();
    ExpectError("OnFriendUpdated: got exception");
    // The snapshot is dated long before the table held and has no friends in it. Applying it would
    // wipe all four entries, so {true, 4} shows that it was passed over.
    Server().Push("UPDATE_FRIENDS", R"({"UpdatedAt": "2000-01-01T00:00:00Z", "UpdatedFriends": {}})");
    AwaitBackend();
    Server().Push("UPDATE_FRIENDS", "{not json");
    AwaitBackend();

    EXPECT_EQ(updates, (std::vector<std::pair<bool, int>>{{true, 4}, {false, 0}}))
        << "the stale snapshot is answered with the table that the player data kept";
    EXPECT_EQ(Count(Held()), 4);
}

TEST_F(FriendManagerTest, AFailedFriendActionShowsTheBackendsCodeAndHidesNothing) {
    SignIn();
    AskedByBot();
    std::vector<bool> removed;
    Friends().EventRemoveFriendCompleted.Add(Callback<bool>(Unguarded([&](bool ok) { removed.push_back(ok); })));
    ExpectError("OnRemoveFriendResponsed : Remove friend has failed.");
    Friends().RemoveFriend(std::string(BOT)); // not a friend yet: the backend refuses
    AwaitBackend();
    EXPECT_EQ(removed, std::vector<bool>{false});
    // The code must not stay in the removed set after a refusal, or the bot's pending request
    // would disappear from the player's view.
    EXPECT_TRUE(Friends().RemovedFriendCodes().empty());
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"9999999"});
}

TEST_F(FriendManagerTest, ThePactMemberRecordIsCachedBeforeItsEventAndAnEmptyClaimFailsQuietly) {
    SignIn();
    // Stays -1 if the event never comes, becomes 0 if it comes with a failure or before the record
    // is cached, and 1 if the cache is already filled.
    int seenByListener = -1;
    Friends().EventGetPactMemberRecordCompleted.Add(
        Callback<bool, Shared<RentalCharacterRecordModel>>(Unguarded([&](bool ok, Shared<RentalCharacterRecordModel>) {
            seenByListener = ok && Friends().CachedRentalCharacterRecordModel() ? 1 : 0;
        })));
    Friends().GetPactMemberRecord();
    AwaitBackend();
    EXPECT_EQ(seenByListener, 1);
    EXPECT_EQ(Friends().GetUnclaimedPactMemberRewardCount(), 0);

    std::vector<bool> claimed;
    Friends().EventClaimPactMemberRewardCompleted.Add(Callback<bool, Shared<ClaimRewardModel>>(
        Unguarded([&](bool ok, Shared<ClaimRewardModel> reward) { claimed.push_back(ok && reward); })));
    ExpectError("OnClaimPactMemberRewardResponsed : Claim pact member reward has failed.");
    Friends().ClaimPactReward();
    // Dropped while the first claim is in flight. The empty character code on the next line is
    // turned away before a request is made, as the counts below show.
    Friends().ClaimPactReward();
    Friends().UpdatePactMemberCharacter("");
    AwaitBackend();
    EXPECT_EQ(claimed, std::vector<bool>{false});
    EXPECT_EQ(Server().RequestCount("/api/PlayerRentalCharacterReward/claim"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/PlayerRentalCharacter/set"), 0u);
    // The failed claim is logged and reported through its event, but the player sees no error
    // message, unlike after a failed removal.
    EXPECT_TRUE(ShownErrors().empty());

    std::vector<int> suggested;
    // Keeps -1 for a failure, so that it cannot be mistaken for a successful but empty list.
    Friends().EventGetPactMemberSuggestionCompleted.Add(Callback<bool, const FriendSuggestionList&>(
        Unguarded([&](bool ok, const FriendSuggestionList& list) { suggested.push_back(ok ? Count(list) : -1); })));
    Friends().GetPactMemberSuggestion();
    AwaitBackend();
    ASSERT_EQ(suggested.size(), 1u);
    EXPECT_GT(suggested[0], 0) << "the bots lend their characters";
}

TEST_F(FriendManagerTest, AnAccountChangeLeavesNothingOfThePreviousPlayer) {
    SignIn();
    AskedByBot();
    // Without the push the denied code stays in the removed set, which gives the restart something
    // to clear.
    Server().InjectFault({.path = "/api/PlayerFriend/deny", .kind = sandbox::FaultKind::NoPush});
    Friends().DenyFriend(std::string(BOT));
    Friends().GetPactMemberRecord();
    AwaitBackend();
    // Built before the restart, while the user code is still that of the player who is leaving.
    const std::string key = "friends" + Game().GetUserDataManager()->GetUserCode();
    ASSERT_FALSE(Friends().RemovedFriendCodes().empty());
    ASSERT_TRUE(Friends().CachedRentalCharacterRecordModel());
    // Written by hand so that the key surely exists and its absence after the restart means
    // something.
    Service<Preferences>().SetString(key, std::string(BOT));

    Friends().AcceptFriend("BOT00002"); // in flight at the restart
    // Called without waiting for the accept above. The second argument is true here and false in
    // the other restarts of these tests, and the saved friend list is gone afterwards.
    Game().RestartGame(false, true, false);
    EXPECT_TRUE(Friends().RemovedFriendCodes().empty());
    EXPECT_FALSE(Friends().CachedRentalCharacterRecordModel());
    EXPECT_FALSE(Service<Preferences>().HasKey(key));
    EXPECT_EQ(Friends().NewFriendCount(), 0);
}

} // namespace
} // namespace pellinor
