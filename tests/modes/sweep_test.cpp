/*
 * Checks sweeping, which plays a cleared act several times through one request, from the client's
 * checks to the server's stored player. The fixture edits the player on the test backend and
 * refreshes the client, so both start from the same stars and stamina. Some tests call the
 * manager's checks alone, after changing act or player data in the client's memory. The others
 * register a reply callback, send a sweep and let the backend answer before they compare stamina,
 * play counts and rewards.
 */
#include "game/backend/models/gameplay_models.h"
#include "game/backend/models/progression_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/operation/sweep_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {

namespace {

constexpr const char* CLEARED_ACT = "vesper-hunt_01";

/// A player who has cleared the first anima harvest act with all three stars.
class Sweeping : public BackendTest {
protected:
    void SetUp() override {
        SignIn();
        // Three completed objectives are the stars the act asks for, the empty play counts start
        // the limit at zero, and 60 stamina pays for six clears at 10 each.
        Server().EditPlayer(R"({"GameProgressions": {"Harvest": {"ActProgression": {"vesper-hunt_01":
            {"CompletedObjectives": ["obj-clear", "obj-time-90", "obj-no-death"]}}, "PlayedCounts": {}}},
            "Stamina": {"LastUpdatedAt": null, "Current": 60, "RefillNumber": 0}})");
        // The edit changes the server's copy alone; the client's checks would still run on the
        // player it had at sign-in.
        RefreshPlayer();
    }

    SweepManager& Sweeps() const { return *Game().GetSweepManager(); }
    int Stamina() const { return SharedContext::Get<StaminaManager>()->CalculateCurrentStamina().CurrentStamina; }
    Shared<SquadInfo> Squad() const { return Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main); }
};

} // namespace

TEST_F(Sweeping, ASweepPaysEveryClearAtOnceAndBothSidesAgreeOnTheStaminaLeft) {
    const int before = Stamina();
    ASSERT_TRUE(Sweeps().CanSweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, 3));
    Shared<SweepResponseModel> answer;
    // Counted apart from the reply, because a null reply and no reply would both leave the pointer
    // empty.
    int answers = 0;
    Sweeps().EventSweepRespondCallback.Add(&listener, [&](Shared<SweepResponseModel> reply) {
        answer = std::move(reply);
        ++answers;
    });
    Sweeps().Sweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, Squad(), 3);
    AwaitBackend();

    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Rewards.empty());
    // Three clears at 10 take 60 down to 30. The exact cost is checked only without a level-up;
    // the comparison with the server below holds in both cases.
    if (!answer->PlayerLevelUpResult)
        EXPECT_EQ(Stamina(), before - 3 * 10);
    EXPECT_EQ(Server().ReadPlayer("/Stamina/Current"), std::to_string(Stamina()));
    const Shared<GameProgressionModel> harvest =
        Game().GetUserDataManager()->UserData().GetPlayerGameProgression().TryGetGameProgression(
            GameProgressionEnum::Harvest);
    ASSERT_TRUE(harvest);
    EXPECT_EQ(harvest->PlayedCounts.GetOr(CLEARED_ACT, 0), 3);
    EXPECT_EQ(Server().ReadPlayer("/GameProgressions/Harvest/PlayedCounts/vesper-hunt_01"), "3");
    const sandbox::FieldList fields = Server().LastRequest("/api/gameplaysweep/sweep");
    EXPECT_TRUE(std::ranges::any_of(fields, [](const auto& field) { return field.first == "ConnectionId"; }));
}

TEST_F(Sweeping, AnActIsSweptOnlyWhenClearedWellEnoughWithinItsLimitAndPaidFor) {
    // Held by reference: the values assigned below change the record that the manager reads in its
    // checks.
    GameplayModeActData& act =
        *Game().GetGameDataManager()->TryGetGameplayModeActDataByID(CLEARED_ACT, GameModeEnum::AnimaHarvest);
    EXPECT_FALSE(Sweeps().CanSweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, 7)) << "60 stamina pays for six";
    EXPECT_TRUE(Sweeps().CanSweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, 6));
    EXPECT_FALSE(Sweeps().CanSweep("vesper-hunt_02", GameModeEnum::AnimaHarvest, 1)) << "never cleared";

    act.ObjectivesCountForSweep = 4;
    EXPECT_FALSE(Sweeps().IsSweepUnlockAndAvailable(CLEARED_ACT, GameModeEnum::AnimaHarvest, 1));
    // Back to the three stars the player has, so that the daily limit alone decides the next
    // checks.
    act.ObjectivesCountForSweep = 3;

    act.DailyLimit = 5;
    Game()
        .GetUserDataManager()
        ->UserData()
        .GetPlayerGameProgression()
        .TryGetGameProgression(GameProgressionEnum::Harvest)
        ->PlayedCounts[CLEARED_ACT] = 4;
    // With 4 of 5 plays used, 4 + 1 reaches the limit and is allowed, while 4 + 2 = 6 passes it.
    const struct {
        int count;
        bool isAllowed;
    } limits[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& limit : limits)
        EXPECT_EQ(Sweeps().IsSweepUnlockAndAvailable(CLEARED_ACT, GameModeEnum::AnimaHarvest, limit.count),
                  limit.isAllowed)
            << limit.count;
    Game()
        .GetUserDataManager()
        ->UserData()
        .GetPlayerGameProgression()
        .TryGetGameProgression(GameProgressionEnum::Harvest)
        ->PlayedCounts[CLEARED_ACT] = 5;
    // The sum 5 + 0 would still fit the limit, yet a count of zero is refused once no play is
    // left.
    EXPECT_FALSE(Sweeps().IsSweepUnlockAndAvailable(CLEARED_ACT, GameModeEnum::AnimaHarvest, 0));

    ExpectError("SweepManager| Sweep: can't start sweep vesper-hunt_01 with sweep count equal 1");
    Sweeps().Sweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, Squad(), 1);
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/gameplaysweep/sweep"), 0u) << "a refused sweep sends nothing";

    ExpectError("SweepManager| IsCurrencyEnoughForSweep: Unsupport game mode: Gauntlet");
    EXPECT_FALSE(Sweeps().IsCurrencyEnoughForSweep("regius-gauntlet_01", GameModeEnum::Gauntlet, 1));
}

TEST_F(Sweeping, ADrillSweepNeedsTheActsTicketsForEveryClear) {
    TacticalDrillActData& act = *Game().GetGameDataManager()->TryGetTacticalDrillActDataByID("artillery-drill_01");
    // Three clears at 2 tickets need 6, so 5 held is one short and 6 is just enough.
    act.DrillsTicketRequiredAmount = 2;
    PlayerDrillsTicket& tickets = Game().GetUserDataManager()->UserData().GetPlayerDrillsTicket();
    for (const auto& [held, isEnough] : {std::pair(5, false), std::pair(6, true)}) {
        auto model = MakeShared<PlayerDrillsTicketModel>();
        model->Current = held;
        tickets.SetData({{DrillsTicketTypeEnum::TacticalDrillTicket, model}});
        EXPECT_EQ(Sweeps().IsCurrencyEnoughForSweep("artillery-drill_01", GameModeEnum::TacticalDrill, 3), isEnough)
            << held;
    }
}

TEST_F(Sweeping, ARefusedSweepIsAnsweredWithNothingAndChangesNoData) {
    const int before = Stamina();
    // No refresh follows, so the client still counts three stars, passes its own check and sends
    // the request; the refusal comes from the server.
    Server().EditPlayer(R"({"GameProgressions": {"Harvest": {"ActProgression": {"vesper-hunt_01":
        {"CompletedObjectives": ["obj-clear"]}}}}})");
    int answers = 0;
    // Starts as a real object, so that the empty answer at the end can only come from the
    // callback.
    Shared<SweepResponseModel> answer = MakeShared<SweepResponseModel>();
    Sweeps().EventSweepRespondCallback.Add(&listener, [&](Shared<SweepResponseModel> reply) {
        answer = std::move(reply);
        ++answers;
    });
    ExpectError("SweepManager| OnSweepRespond:sweep request has failed due to");
    ExpectError("error message: The act has too few stars to be swept.");
    Sweeps().Sweep(CLEARED_ACT, GameModeEnum::AnimaHarvest, Squad(), 1);
    AwaitBackend();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5110001"});
    EXPECT_EQ(Stamina(), before);
}

} // namespace pellinor
