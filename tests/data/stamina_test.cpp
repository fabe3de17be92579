/*
 * Checks how stamina recovers with time, what a refill costs, and what a listener hears when a
 * refill call goes wrong. The first fixture sets up the clock, the user data and the stamina
 * manager by hand, so a test writes a stamina model into the user data and reads back what the
 * manager works out from it and the loaded config. The second fixture signs in to a sandbox
 * server, injects a fault into the refill call and then looks at the log, the errors shown and the
 * gains reported.
 */
#include "game/backend/models/holding_models.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/time/time_manager.h"
#include "game_data_test.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// A cap of 10, one point every 300 seconds, with the server's clock at `NOW`.
class StaminaTest : public GameDataTest {
protected:
    static inline const DateTime NOW = DateTime(2024, 3, 1, 12, 0, 0);

    // The clock is set before the user data and the stamina manager are initialised; `After`
    // relies on it standing at `NOW`.
    StaminaTest() {
        time.Init();
        time.SetTimestamp(NOW.Ticks());
        users->Init(nullptr);
        stamina.Init();
        Load(R"({"stamina_config": {"start": 10, "max": 10, "recovery_cycle_sec": 300, "recovery_amount": 1}})");
    }
    // Taken down in the reverse order of the constructor, so the stamina manager goes while the
    // user data and the clock still stand.
    ~StaminaTest() override {
        stamina.Dispose();
        users->Dispose();
        time.Dispose();
    }

    // Stamps the model the given seconds before `NOW`. A negative number puts the stamp ahead of
    // the clock, so -0.4 means 0.4 seconds in the future.
    StaminaInfo After(int current, double secondsSinceStamp) {
        users->UserData().GetPlayerStamina().SetData(MakeShared<StaminaModel>(
            StaminaModel{.LastUpdatedAt = NOW.AddSeconds(-secondsSinceStamp), .Current = current}));
        return stamina.CalculateCurrentStamina();
    }

    TimeManager time;
    Ref<UserDataManager> users = SceneObject::Create("Users")->AddComponent<UserDataManager>();
    StaminaManager stamina;
};

TEST_F(StaminaTest, PointsComeOnePerCycleUpToTheCapAndAStampAheadCountsAsNow) {
    struct Case {
        int current;
        double secondsSinceStamp;
        int stamina, intoCycle, toNextPoint, toFull;
    };
    // Worked for 3 points and 1000 seconds: three full cycles make 6 points with 100 seconds over,
    // so the next point is 200 away and the four missing ones take 4 * 300 - 100 = 1100. At the
    // cap the cycle still runs on, but a count above the cap gives zero for all three times.
    for (const Case& c : std::initializer_list<Case>{
             {3, 0, 3, 0, 300, 2100},
             {3, 299.5, 3, 299, 1, 1801},
             {3, 300, 4, 0, 300, 1800},
             {3, 1000, 6, 100, 200, 1100},
             {3, 100000, 10, 100, 200, 0}, // capped
             {3, -0.4, 3, 0, 300, 2100},   // the server's stamp lies ahead of the client's whole-second clock
             {12, 1000, 12, 0, 0, 0},      // above the cap by a refill: stays as it is
         }) {
        const StaminaInfo info = After(c.current, c.secondsSinceStamp);
        SCOPED_TRACE(c.secondsSinceStamp);
        EXPECT_EQ(info.CurrentStamina, c.stamina);
        // Whole seconds with the fraction dropped: 299.5 reads as 299 into the cycle, which leaves
        // 1 to the next point.
        EXPECT_EQ(info.CurrentIntervalTimeInSeconds, c.intoCycle);
        EXPECT_EQ(info.ReplenishedTimeInSeconds, c.toNextPoint);
        EXPECT_EQ(info.FullyReplenishedTimeInSeconds, c.toFull);
    }
}

TEST_F(StaminaTest, RefillsArePricedAlongTheLadderFromTheRungsAlreadyUsed) {
    Load(R"({"stamina_config": {"max": 10, "recovery_cycle_sec": 300, "refill_steps": {
        "a": {"refill_cost": 50, "refill_currency": "HardCurrency", "refill_amount": 5},
        "b": {"refill_cost": 100, "refill_currency": "HardCurrency", "refill_amount": 6},
        "c": {"refill_cost": 7, "refill_currency": "SoftCurrency", "refill_amount": 7},
        "d": {"refill_cost": 200, "refill_currency": "HardCurrency", "refill_amount": 8}}}})");
    users->UserData().GetPlayerWallet().SetData(
        CurrencyAmounts{{CurrencyId::HardCurrency, 120}, {CurrencyId::SoftCurrency, 9}});
    // Writes a fresh model on every call, so the rungs used in one case don't carry over to the
    // next.
    const auto priced = [&](int used, int count) {
        users->UserData().GetPlayerStamina().SetData(
            MakeShared<StaminaModel>(StaminaModel{.LastUpdatedAt = NOW, .Current = 0, .RefillNumber = used}));
        return stamina.TryGetStaminaRefillInfo(count);
    };
    // With one rung used, two more are "b" and "c": 100 hard, 7 soft and 6 + 7 = 13 points, which
    // the wallet of 120 and 9 covers. From the start, "a" and "b" cost 150 hard, more than 120.
    // With all four rungs used, a count of 3 is expected to price "a" alone, and a count of 0
    // costs nothing.
    const struct {
        int used, count;
        int hard, soft, amount;
        bool isEnough;
    } cases[] = {{1, 2, 100, 7, 13, true}, {0, 2, 150, 0, 11, false}, {4, 3, 50, 0, 5, true}, {2, 0, 0, 0, 0, true}};
    for (const auto& c : cases) {
        const std::optional<StaminaRefillInfo> info = priced(c.used, c.count);
        ASSERT_TRUE(info) << c.used << " " << c.count;
        EXPECT_EQ(std::tuple(info->RefillCost.GetOr(CurrencyId::HardCurrency),
                             info->RefillCost.GetOr(CurrencyId::SoftCurrency), info->RefillAmount,
                             info->HasEnoughCurrency, info->RefillNumber),
                  std::tuple(c.hard, c.soft, c.amount, c.isEnough, c.used))
            << c.used << " " << c.count;
    }
    // One rung used and four wanted would reach a fifth, past the end of the ladder, so no info
    // comes back.
    ExpectError("can't create StaminaRefillInfo due to exceed refill limit with refill count equal 4");
    EXPECT_FALSE(priced(1, 4));
}

// A refusal shows its code and is logged with no blank after the handler's name; a lost call is logged with one and
// leaves its message to the request queue. Both report that nothing was gained, so the refill popup lets go.
class StaminaRefills : public BackendTest {};

TEST_F(StaminaRefills, ARefillThatFailsReportsNothingGainedAndOnlyARefusalShowsItsCode) {
    AllowError("NetworkBackendManager");
    SignIn();
    Server().Give("HardCurrency", 1000);
    RefreshPlayer();
    StaminaManager& stamina = Require<StaminaManager>();
    Object listener;
    std::vector<int> gains;
    stamina.EventStaminaRefillRespond.Add(&listener, [&](int gain) { gains.push_back(gain); });
    const struct {
        sandbox::FaultKind kind;
        std::string line;
        bool isCodeShown;
    } cases[] = {
        {sandbox::FaultKind::Refuse,
         "StaminaManager| OnStaminaRefillResponsed:refill stamina request has failed due to ", true},
        // The request queue shows its own message for a lost call.
        {sandbox::FaultKind::Cut, "StaminaManager| OnStaminaRefillResponsed: refill stamina request has failed due to ",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectError(c.line);
        // Errors shown by an earlier case stay in the list, so its length is noted here and the
        // count below starts after it.
        const size_t shown = ShownErrors().size();
        Server().InjectFault({.path = "/api/stamina/refill", .kind = c.kind});
        stamina.RefillStamina(1);
        AwaitBackend();
        EXPECT_EQ(CountLogged(c.line), 1);
        const std::vector<std::string> errors = ShownErrors();
        // The flag is compared as a number: true wants the code exactly once, false not at all.
        EXPECT_EQ(std::count(errors.begin() + static_cast<long>(shown), errors.end(), "5090001"), c.isCodeShown);
    }
    EXPECT_EQ(gains, std::vector({-1, -1}));
}

TEST_F(StaminaRefills, ARefillWhoseReplyLacksTheStaminaKeepsTheFiguresAndStillReportsItsGain) {
    SignIn();
    Server().Give("HardCurrency", 1000);
    // The server's record is changed first and then fetched, so 7 is what the client holds before
    // the refill.
    Server().EditPlayer(R"({"Stamina": {"Current": 7}})");
    RefreshPlayer();
    StaminaManager& stamina = Require<StaminaManager>();
    Object listener;
    std::vector<int> gains;
    stamina.EventStaminaRefillRespond.Add(&listener, [&](int gain) { gains.push_back(gain); });
    // This draw removes the reply's stamina record, and leaves the rest of it as it was.
    ExpectError("SetStaminaData: StaminaModel is null");
    // The seed is fixed so that the same part of the reply is removed on every run.
    Server().InjectFault({.path = "/api/stamina/refill", .kind = sandbox::FaultKind::Mutate, .seed = 179});
    stamina.RefillStamina(1);
    AwaitBackend();
    EXPECT_EQ(Game().GetUserDataManager()->UserData().GetPlayerStamina().LastUpdatedStamina(), 7);
    // A gain of 0 marks a call that went through without a figure, unlike the -1 of a failed one.
    EXPECT_EQ(gains, std::vector({0}));
}

} // namespace
} // namespace pellinor
