/*
 * Runs a mission battle frame by frame against one boss and watches its phase and gauge
 * controllers. The fixture rewrites the courtyard waves before the battle is entered, then each
 * test finds the boss among the enemies and steps the battle itself. One test listens to events
 * while the fight runs by itself; the other sets the game speed and fills the gauge by hand.
 */
#include "battle_run.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/enemy_phase_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"

namespace pellinor {

/// A boss whose second phase starts at half its health and whose gauge regains 2 a second from the start.
class BossBattle : public BattleRun {
protected:
    void EnterBossBattle() {
        SignIn();
        // The four lists describe the same enemy by index, so they are kept at equal length, here
        // one entry each.
        for (const char* wave : TEST_COURTYARD_WAVES) {
            Wave(wave).EnemyIDs = {"regius_umbra"};
            Wave(wave).EnemySpawnIndices = {0};
            Wave(wave).EnemyLevel = {1};
            Wave(wave).EnemyCombatSkillsLevels = {1};
        }
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    }

    // Skips empty entries in the enemy list and gives null when the boss is absent, so callers
    // assert the result before using it.
    Ref<EnemyCharacterController> FindBoss() const {
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters()) {
            if (enemy && enemy->GetGameDataID() == "regius_umbra")
                return dynamic_cast<EnemyCharacterController*>(enemy.Get());
        }
        return nullptr;
    }

    /// One frame of the battle.
    void Step() {
        // The battle receives what the time controller returns for the frame, not the frame length
        // itself; this is how a game speed set on the controller reaches it.
        battle->UpdateLogic(SharedContext::Get<TimeController>()->UpdateLogic(static_cast<float>(FRAME)));
        Frame();
    }
};

TEST_F(BossBattle, TheBossChangesPhaseAtHalfItsHealthAndItsGaugeFillsWhileItFights) {
    EnterBossBattle();
    const Ref<EnemyCharacterController> boss = FindBoss();
    ASSERT_TRUE(boss);
    ASSERT_TRUE(boss->PhaseController());
    ASSERT_TRUE(boss->HyperGaugeController());
    std::vector<int> phases;
    float healthAtPhase = 0;
    boss->PhaseController()->EventPhaseChanged.Add(&listener, [&](int phase) {
        phases.push_back(phase);
        // The share of health is taken inside the callback, at the moment of the change, since
        // later blows would lower it.
        healthAtPhase = boss->StatsController()->Health() / boss->StatsController()->MaxHealth();
    });
    std::vector<float> gauge;
    boss->HyperGaugeController()->EventCurrentHyperGaugeUpdated.Add(&listener,
                                                                    [&](float value) { gauge.push_back(value); });

    // Stops at the first phase change, at the end of the stage or after 7200 steps, so a boss that
    // does not change phase fails the next check instead of hanging the test.
    for (int frame = 0; frame < 60 * 120 && phases.empty() && !battle->IsStageCompleted(); ++frame)
        Step();
    ASSERT_EQ(phases, (std::vector{2}));
    EXPECT_LE(healthAtPhase, 0.5f);
    // The lower bound shows that the change came soon after the half was crossed, not at some much
    // later blow.
    EXPECT_GT(healthAtPhase, 0.3f);
    // Regaining 2 a second while it has someone in sight, the gauge rises and never falls before it is paid out.
    ASSERT_GT(gauge.size(), 60u);
    EXPECT_TRUE(std::ranges::is_sorted(gauge));
    EXPECT_GT(gauge.back(), 10);
    EXPECT_LE(gauge.back(), 100);

    ASSERT_TRUE(Fight());
    LeaveBattle();
}

// A lesson pauses the battle to speak of a boss's full gauge: the blow waits for the resume and comes at once after.
TEST_F(BossBattle, AFullGaugeWaitsWhileTheBattleStandsPausedAndIsPaidOutOnTheResume) {
    EnterBossBattle();
    const Ref<EnemyCharacterController> boss = FindBoss();
    ASSERT_TRUE(boss && boss->HyperGaugeController());
    EnemyHyperGaugeController& gauge = *boss->HyperGaugeController();
    for (int frame = 0; frame < 60; ++frame)
        Step();
    TimeController& time = *SharedContext::Get<TimeController>();
    time.SetGameSpeed(GameSpeedEnum::Paused);
    gauge.EnableHyperGauge();
    // Far more than the gauge holds; the check below that it equals its maximum shows that the
    // surplus is dropped.
    gauge.IncreaseGauge(1000);
    ASSERT_TRUE(gauge.IsWaitingToConsumeGauge());
    // The steps go on during the pause, so it is the paused speed that holds the blow back and not
    // a lack of updates.
    for (int frame = 0; frame < 120; ++frame)
        Step();
    EXPECT_TRUE(gauge.IsWaitingToConsumeGauge()) << "the blow came while the battle stood paused";
    EXPECT_EQ(gauge.CurrentGauge(), gauge.MaxGauge());

    time.SetGameSpeed(GameSpeedEnum::Combat);
    for (int frame = 0; frame < 120 && gauge.IsWaitingToConsumeGauge(); ++frame)
        Step();
    EXPECT_FALSE(gauge.IsWaitingToConsumeGauge()) << "the resumed battle pays the gauge out";
    // Below the maximum is enough, as the exact value after paying out is not part of the rule.
    EXPECT_LT(gauge.CurrentGauge(), gauge.MaxGauge());
}

} // namespace pellinor
