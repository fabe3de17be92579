/*
 * Checks how special events, which wrap login calendars, letters and meal tasks, report that
 * something can be claimed and when they next refresh. SetUp puts the login calendar on an
 * unclaimed day and fetches both the calendar and the special events, because the answers depend
 * on the two together. The tests then claim through the manager, inject a broken reply, or change
 * the player on the server and fetch again. The refresh test instead sets the client's clock and
 * asks for the remaining time.
 */
#include "game/backend/models/reward_models.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/time/time_manager.h"
#include "game/tasks/event_login_manager.h"
#include "game/tasks/special_event_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// A signed-in player whose daily login calendar is on its second day, not yet claimed.
class SpecialEventManagerTest : public BackendTest {
protected:
    // The player is edited before the two fetches, so that both see the unclaimed day. One
    // AwaitBackend serves for both requests.
    void SetUp() override {
        AllowError("NetworkBackendManager");
        SignIn();
        Server().EditPlayer(R"({"EventLoginStatus": {"login-daily-01": {"IsTodayClaimed": false,
                                                     "LastClaimedDateTime": "2025-01-14T12:00:00Z"}}})");
        Game().GetEventLoginManager()->GetEventLoginData();
        Events().UpdateCurrentSpecialEvent();
        AwaitBackend();
    }
    SpecialEventManager& Events() { return *Game().GetSpecialEventManager(); }
    /// The special event made of the login calendar.
    std::string LoginEvent() {
        // A special event has its own id and lists the calendars it covers in EventIds, so it is
        // found by type and content. With no match the result is empty, which the caller must
        // check before using it.
        for (const auto& [id, event] : Game().GetUserDataManager()->UserData().GetPlayerSpecialEvent().SpecialEvents())
            if (event->EventType == SpecialEventTypeEnum::Login && Contains(event->EventIds, "login-daily-01"))
                return id;
        return {};
    }
};

// Goes through the whole life of a claim: claimable, claimed, refused, locked and unlocked. The
// claimable checks come first because the claim changes their answers.
TEST_F(SpecialEventManagerTest, AClaimableLoginEventIsClaimedAndNoLongerOpensTheMenuByItself) {
    const std::string special = LoginEvent();
    ASSERT_FALSE(special.empty());
    EXPECT_FALSE(Events().IsSpecialEventLocked());
    EXPECT_TRUE(Events().IsSpecialEventAutoClaimable({"login-daily-01"}, SpecialEventTypeEnum::Login));
    EXPECT_TRUE(Events().HaveAutoClaimableSpecialEvent());
    EXPECT_TRUE(Events().HaveClaimableSpecialEvent());
    // Same calendar id, different type: the type alone turns the answer to false.
    EXPECT_FALSE(Events().IsSpecialEventAutoClaimable({"login-daily-01"}, SpecialEventTypeEnum::Tasks))
        << "a tasks event is never claimed without the player";

    // Both outcomes go into one list, so a single comparison shows that success was raised once
    // and failure not at all.
    std::vector<std::string> raised;
    Events().EventClaimRewardSuccess.Add(Callback<const Shared<ClaimRewardModel>&>(
        Unguarded([&](const Shared<ClaimRewardModel>&) { raised.push_back("claimed"); })));
    Events().EventClaimRewardFailed.Add(Callback<>(Unguarded([&] { raised.push_back("failed"); })));
    const int hardBefore = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Events().ClaimReward(special, "login-daily-01", "");
    AwaitBackend();
    EXPECT_EQ(raised, std::vector<std::string>{"claimed"});
    // The server's record and the client's wallet must both rise by the same 100, so the reply has
    // been applied to the player's data as well.
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), hardBefore + 100);
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency),
              hardBefore + 100);
    EXPECT_FALSE(Events().IsSpecialEventAutoClaimable({"login-daily-01"}, SpecialEventTypeEnum::Login));

    // Nothing is left to claim today: the refusal locks the event button until the lobby loads again.
    ExpectError("OnClaimRewardResponse: request has failed due to");
    Events().ClaimRewardByEvent(special, {"login-daily-01"});
    AwaitBackend();
    EXPECT_EQ(raised.back(), "failed");
    EXPECT_TRUE(Events().IsSpecialEventLocked());
    // Calls the reset directly in place of loading the lobby; it clears the lock that the refused
    // claim left.
    Events().ResetClaimRequestingStatus();
    EXPECT_FALSE(Events().IsSpecialEventLocked());
}

TEST_F(SpecialEventManagerTest, AFetchThatFailsOnTheWayIsAnswered) {
    int failed = 0;
    Events().EventGetSpecialEventFailed.Add(Callback<>(Unguarded([&] { ++failed; })));
    ExpectError("OnSpecialEventGetResponed: request has failed due to");
    AllowError("NetworkBackendRequestBase");
    // A garbage reply is one the client cannot read, unlike a refusal with an error code. It must
    // still end in the failure event.
    Server().InjectFault({.path = "/api/specialevent/get", .kind = sandbox::FaultKind::Garbage});
    Events().UpdateCurrentSpecialEvent();
    AwaitBackend();
    EXPECT_EQ(failed, 1);
    // The events fetched in SetUp are still there: a failed refresh does not empty the player's
    // list.
    EXPECT_FALSE(Game().GetUserDataManager()->UserData().GetPlayerSpecialEvent().SpecialEvents().empty());
}

// The winter lights' calendar pays for the day's login, and its sealed letters can be opened whatever the day.
TEST_F(SpecialEventManagerTest, ASeasonalCalendarStaysClaimableWhileALetterIsHeldAfterTheDaysLogin) {
    // Puts the server's player into the wanted state, brings inventory and login status to the
    // client, then asks whether the event is claimable. The letter count is text because it is
    // pasted into the JSON as a number. A last claim on 15 January counts as today's and one on
    // the 14th as yesterday's.
    const auto claimable = [&](std::string_view letters, bool isTodayClaimed) {
        Server().EditPlayer(fmt::format(R"({{"InventoryItems": {{"box_gift": {{"ItemId": "box_gift", "Type": 8,
            "Amount": {0}}}}}, "EventLoginStatus": {{"login-seasonal-01": {{"LastClaimedDateTime": "{1}"}}}}}})",
                                        letters, isTodayClaimed ? "2025-01-15T12:00:00Z" : "2025-01-14T12:00:00Z"));
        RefreshPlayer();
        Game().GetEventLoginManager()->GetEventLoginData();
        AwaitBackend();
        return Events().IsSpecialEventClaimable("winter_lights_01", {"login-seasonal-01"},
                                                SpecialEventTypeEnum::SeasonalLogin);
    };
    EXPECT_TRUE(claimable("0", false)) << "the day's login waits";
    EXPECT_TRUE(claimable("2", true)) << "a letter waits";
    // With no letter and today's login taken, both sources are used up. The two cases above each
    // leave one source open, so either is enough by itself.
    EXPECT_FALSE(claimable("0", true));
    EXPECT_FALSE(Events().IsSpecialEventAutoClaimable({"login-seasonal-01"}, SpecialEventTypeEnum::SeasonalLogin));

    // The letters alone pay an event of letters; one that the game data lacks pays nothing.
    claimable("1", true);
    // The call above is made for its setup, and its result is dropped. With one letter held and no
    // calendar ids passed, the letter alone must make the event claimable.
    EXPECT_TRUE(Events().IsSpecialEventClaimable("winter_lights_01", {}, SpecialEventTypeEnum::ConsumableItemReward));
    ExpectError("IsConsumableItemRewardClaimable: Can't get special event data by id <no_such_event>");
    // An id that is not in the game data gives false and a logged error, not a crash.
    EXPECT_FALSE(Events().IsSpecialEventClaimable("no_such_event", {}, SpecialEventTypeEnum::ConsumableItemReward));
}

TEST_F(SpecialEventManagerTest, TheRefreshOfATasksEventIsItsNextLoginAfterTimeToday) {
    TimeManager& clock = *Game().GetTimeManager();
    struct Case {
        int hour, minute;
        // Zero and empty mean different things: zero says that a refresh is due this very minute,
        // empty that none is left today.
        std::optional<TimeSpan> wait;
    };
    // The cases fit openings at 12:00 and 18:00. From 4:00 the wait until noon is 8 hours, from
    // 15:30 until 18:00 it is 150 minutes, and at 18:30 both have passed. The search does not run
    // on into tomorrow's noon.
    for (const Case& c : std::initializer_list<Case>{
             {4, 0, TimeSpan::FromHours(8)}, // lunch at noon comes first
             {12, 0, TimeSpan()},            // a time equal to now counts
             {15, 30, TimeSpan::FromMinutes(150)},
             {18, 30, std::nullopt}, // both meals of the day have opened
         }) {
        // Sets the time on the client's own clock, so each case needs no request to the server.
        clock.SetTimestamp(DateTime(2025, 1, 15, c.hour, c.minute, 0).Ticks());
        EXPECT_EQ(Events().TryGetRefreshTasksDuration({"meals-01"}), c.wait) << c.hour << ":" << c.minute;
    }
    EXPECT_FALSE(Events().TryGetSpecialEventRefreshDurationByType({"meals-01"}, SpecialEventTypeEnum::Login));
}

} // namespace
} // namespace pellinor
