/*
 * Checks the daily login calendar and the daily meal menus through the game's own managers, with
 * the sandbox as backend. A test arranges the player or the game data on the server, lets a
 * manager send its request, waits with AwaitBackend, and then compares the client's state with the
 * server's. Errors that a step should log are announced with ExpectError before the step that
 * causes them. The meal tests need no claim: they script the random draws and read the menus
 * directly.
 */
#include "engine/core/random.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_activities.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/tasks/daily_anima_power_manager.h"
#include "game/tasks/event_login_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class EventLoginManagerTest : public BackendTest {
protected:
    // Signs in before each test, so the tests start with a player already loaded. The error
    // allowance is set first so that it already holds during the sign-in.
    void SetUp() override {
        AllowError("NetworkBackendManager");
        SignIn();
    }
    // Looks the manager up at each call instead of keeping a reference, so a test may restart the
    // game in between.
    EventLoginManager& Logins() { return *Game().GetEventLoginManager(); }
};

// Follows one reward from fetch to claim, then claims again on the same day. The fetch must come
// after the server edit, since it brings the changed status to the client.
TEST_F(EventLoginManagerTest, TodaysLoginRewardIsClaimedOnceAndBothSidesAgree) {
    // The first day was claimed as the account was made; this is the day after.
    Server().EditPlayer(R"({"EventLoginStatus": {"login-daily-01": {"IsTodayClaimed": false,
                                                 "LastClaimedDateTime": "2025-01-14T12:00:00Z"}}})");
    int fetched = 0;
    Logins().EventGetEventLoginSuccess.Add(
        Callback<const EventLoginCampaignTable&>(Unguarded([&](const EventLoginCampaignTable&) { ++fetched; })));
    Logins().GetEventLoginData();
    Logins().GetEventLoginData(); // the first is still in flight
    AwaitBackend();
    // Two requests made back to back raise a single success event, so the second call is absorbed
    // while the first is pending.
    ASSERT_EQ(fetched, 1);
    const EventLoginStatusTable& statuses =
        Game().GetUserDataManager()->UserData().GetPlayerEventLoginStatus().GetPlayerEventLoginStatus();
    ASSERT_TRUE(statuses.contains("login-daily-01"));
    const std::string campaign = "login-daily-01";
    const Shared<EventLoginCampaignModel> calendar = Logins().TryGetEventLoginData(campaign);
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(Logins().IsEventLoginClaimable(campaign));
    EXPECT_FALSE(Logins().IsEventLoginLastRewardClaimed(campaign));

    std::vector<std::string> claimed;
    Logins().OnRewardClaimed =
        Unguarded([&](const std::string& id, const ClaimEventLoginResultModel& reply) { claimed.push_back(id); });
    // The balance is read from the server's own record before the claim. Afterwards both that
    // record and the client's wallet must show it plus 100, which catches a reward granted on one
    // side alone.
    const int hardBefore = std::stoi(Server().ReadPlayer("/Wallet/HardCurrency"));
    Logins().ClaimEventLogin(campaign);
    AwaitBackend();
    EXPECT_EQ(claimed, std::vector<std::string>{campaign});
    EXPECT_EQ(std::stoi(Server().ReadPlayer("/Wallet/HardCurrency")), hardBefore + 100) << "the second day's reward";
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::HardCurrency),
              hardBefore + 100);
    EXPECT_FALSE(Logins().IsEventLoginClaimable(campaign));
    // Two days are claimed by now, the first at the account's creation and the second just above.
    // A calendar of seven rewards would therefore give 2/7.
    EXPECT_FLOAT_EQ(Logins().GetCurrentProgression(campaign, Count(calendar->Rewards)),
                    2.0f / float(Count(calendar->Rewards)));

    // A second claim on the same day is the backend's to refuse, and its own code reaches the player.
    ExpectError("[EventLoginManager] OnClaimEventLoginResult : Claim event login failed.");
    Logins().ClaimEventLogin(campaign);
    AwaitBackend();
    // The list still holds the first claim alone: OnRewardClaimed does not run for a refusal,
    // which reaches the player as an error code instead.
    EXPECT_EQ(claimed.size(), 1u);
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5190003"});
}

TEST_F(EventLoginManagerTest, AFailedFetchIsAnsweredAndARestartForgetsTheCampaigns) {
    Logins().GetEventLoginData();
    AwaitBackend();
    // Takes whichever campaign comes first in the player's status table, so the check depends on
    // no particular id, but the table must not be empty.
    ASSERT_TRUE(Logins().TryGetEventLoginData(Game()
                                                  .GetUserDataManager()
                                                  ->UserData()
                                                  .GetPlayerEventLoginStatus()
                                                  .GetPlayerEventLoginStatus()
                                                  .begin()
                                                  ->first));

    int failed = 0;
    Logins().EventGetEventLoginFailed.Add(Callback<>(Unguarded([&] { ++failed; })));
    ExpectError("[EventLoginManager] OnGetEventLoginResponsed : Get event login data has failed.");
    // Injected after the first fetch has completed, so that the refusal meets the second one. The
    // failure event must then fire exactly once, so that a listener is not left waiting.
    Server().InjectFault({.path = "/api/EventLogin/get", .kind = sandbox::FaultKind::Refuse, .errorCode = "5200005"});
    Logins().GetEventLoginData();
    AwaitBackend();
    EXPECT_EQ(failed, 1);

    Game().RestartGame(false, false, false);
    EXPECT_FALSE(Logins().TryGetEventLoginData("anything"));
}

// The menus share one pool: six foods at three per meal are used up exactly, so lunch and dinner
// can differ completely but with nothing to spare.
TEST_F(EventLoginManagerTest, EachMealGetsItsOwnFoodsForTheDayUntilTheReset) {
    DailyAnimaPowerManager& meals = *Game().GetDailyAnimaPowerManager();
    std::vector<std::string> foods;
    for (const auto& [id, food] : Game().GetGameDataManager()->GetDailyAnimaPowerItemData())
        foods.push_back(id);
    ASSERT_EQ(foods.size(), 6u);
    // Scripted zeros make the draw predictable: the meal asked for first receives the first three
    // foods in table order, as the check after the reset relies on.
    Random::Script({0, 0, 0});
    const auto lunch = meals.TryGetCurrentMealWithType(DailyAnimaPowerMealType::Lunch);
    const auto dinner = meals.TryGetCurrentMealWithType(DailyAnimaPowerMealType::Dinner);
    ASSERT_TRUE(lunch && dinner);
    ASSERT_EQ(lunch->size(), 3u);
    ASSERT_EQ(dinner->size(), 3u);
    for (const std::string& food : *lunch)
        EXPECT_FALSE(Contains(*dinner, food)) << food << " is on both menus";
    // Asking again must return the stored menu, not a new draw.
    EXPECT_EQ(meals.TryGetCurrentMealWithType(DailyAnimaPowerMealType::Lunch), lunch) << "fixed for the day";

    // The daily reset forgets both menus: dinner, asked first, may now take the foods of the day's lunch.
    Game().GetDailyResetTimeManager()->EventPassDailyResetTime();
    Random::Script({0, 0, 0});
    const auto nextDinner = meals.TryGetCurrentMealWithType(DailyAnimaPowerMealType::Dinner);
    const auto nextLunch = meals.TryGetCurrentMealWithType(DailyAnimaPowerMealType::Lunch);
    ASSERT_TRUE(nextDinner && nextLunch);
    // The comparison covers order as well as content. Dinner is now asked for first, so it gets
    // foods one to three, and lunch must make do with the other three.
    const std::vector<std::string> firstFoods(foods.begin(), foods.begin() + 3);
    EXPECT_EQ(*nextDinner, firstFoods) << "drawn anew from every food";
    for (const std::string& food : *nextLunch)
        EXPECT_FALSE(Contains(*nextDinner, food));
}

// Two meals of four foods need eight, and the game data has six. The manager then logs an error
// and gives no menu at all, not a shorter one.
TEST_F(EventLoginManagerTest, TooFewFoodsForTwoMealsGiveNoMenu) {
    Server().PublishGameData(R"({"game_info": {"daily_ap_food_per_meal_amount": 4}})");
    // SetUp has already signed in with the old game data, so the game is launched and signed in
    // again to load the published amount.
    Relaunch();
    SignIn();
    ExpectError("Can't get appropriate food for each meal because FoodPerMealAmount is equal to 4 which is invalid "
                "for current food amount 6");
    EXPECT_FALSE(Game().GetDailyAnimaPowerManager()->TryGetCurrentMealWithType(DailyAnimaPowerMealType::Lunch));
}

} // namespace
} // namespace pellinor
