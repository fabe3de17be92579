/*
 * Drives an enemy's phases and hyper gauge from a small in-memory data document, without a battle
 * around them. Damage to the enemy's stats moves the phase on; a new phase readies a skill or
 * enables the gauge, and a gauge that reaches its mark readies the ultimate and then pays for it.
 * The gauge's time is passed by hand through UpdateLogic, while Frames steps the engine where an
 * action has to end. The data is loaded before an enemy is spawned, and listeners are added before
 * the hit or update they watch.
 */
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/enemy_phase_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// Phases at 100, 70 and 40 percent: the second readies a phase skill, the third the ultimate. The gauge fills from
/// the second phase on, by 50 a second up to 150, and pays 100 for the ultimate.
constexpr std::string_view BOSS_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "enemy_phase_data": {
        "boss_1": {"id": "boss_1", "character_id": "boss", "phase_number": 1, "is_initial_phase": true,
                   "phases_hp_condition_value": 100, "phase_action_type": "None"},
        "boss_2": {"id": "boss_2", "character_id": "boss", "phase_number": 2, "phases_hp_condition_value": 70,
                   "phase_action_type": "PhaseSkill", "phase_action_param": "boss_quake"},
        "boss_3": {"id": "boss_3", "character_id": "boss", "phase_number": 3, "phases_hp_condition_value": 40,
                   "phase_action_type": "Ultimate"},
        "grunt_1": {"id": "grunt_1", "character_id": "grunt", "phase_number": 1, "is_initial_phase": true,
                    "phases_hp_condition_value": 100, "phase_action_type": "None"}},
    "enemy_phase_skill_data": {
        "boss_quake": {"id": "boss_quake", "character_id": "boss", "action_ids": ["boss_quake_hit"],
                       "animation_state_name": "PhaseSkill1"}},
    "enemy_ultimate_skill_data": {
        "boss": {"id": "boss_ultimate", "character_id": "boss", "action_ids": ["boss_ultimate_hit"],
                 "cutscene_action_id": "boss_ultimate_hit", "skill_level": 1}},
    "enemy_hyper_gauge_data": {
        "boss": {"id": "boss", "initial_gauge_value": 0, "enable_phase": 2, "is_auto_regen_gauge": true,
                 "base_gauge_regen_per_second": 50, "max_gauge_value": 150, "consume_gauge_at_value": 100,
                 "consume_gauge_action_type": "Ultimate"},
        "grunt": {"id": "grunt", "initial_gauge_value": 90, "enable_phase": 1, "is_auto_regen_gauge": true,
                  "base_gauge_regen_per_second": 20, "max_gauge_value": 100, "consume_gauge_at_value": 100,
                  "consume_gauge_action_type": "Ultimate"}}})";

class EnemyPhaseAndGaugeTest : public EngineTest {
protected:
    EnemyPhaseAndGaugeTest() {
        AllowError("GameState event module is missing");
        // The skills' actions are not in this document; only their readiness is looked at here.
        AllowError("can't setup skill action value");
        data->Init(nullptr);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(data->LoadDocument(BOSS_DATA));
    }

    // Makes an enemy whose id picks its records in the document, so "boss" and "grunt" get
    // different phases and gauges. Health is 100, which makes points and percent the same number:
    // the threshold of 70 percent lies at 70 points.
    template <class Enemy>
    Ref<Enemy> Spawn(const std::string& id) {
        Ref<Enemy> enemy = SceneObject::Create(id)->AddComponent<Enemy>();
        auto characterData = MakeShared<EnemyCharacterData>();
        characterData->ID = id;
        enemy->Init(characterData, GameplayFactionEnum::Enemy);
        CharacterStatInfo stats;
        stats.CharacterID = id;
        stats.Health = 100;
        enemy->StatsController()->Init(enemy.Get(), stats, nullptr, enemy->StatusEffectHandler().Get());
        return enemy;
    }

    /// Down to that many points of 100.
    static void HitDownTo(BaseCharacterController& enemy, float health) {
        // The damage is taken from the health at the time of the call: from 100 down to 30 it is
        // 70, then down to 29 it is 1. The target has to lie below the present health, or the
        // damage is zero or negative.
        const float damage = enemy.StatsController()->Health() - health;
        enemy.StatsController()->TakeDamage(damage, ActionClassEnum::DamageDirect, ElementTypeEnum(), Guid());
    }

    // Member initialisers run before the constructor's body, which already needs the manager.
    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
};

TEST_F(EnemyPhaseAndGaugeTest, OneHitEntersOnePhaseAndEachPhaseStartsItsAction) {
    const Ref<EnemyWithCutsceneCharacterController> boss = Spawn<EnemyWithCutsceneCharacterController>("boss");
    boss->InitCutsceneSkill("boss");
    std::vector<int> phases;
    // Added after the spawn, so the list holds changes only and the starting phase 1 is not in it.
    boss->PhaseController()->EventPhaseChanged.Add(&listener, [&](int phase) { phases.push_back(phase); });
    // The map's key is the phase's id, boss_2, while the skill behind it is boss_quake, named by
    // phase_action_param.
    const Shared<EnemyPhaseSkillController> quake = boss->PhaseSkillControllersByPhaseId().GetOr("boss_2");
    ASSERT_TRUE(quake);
    ASSERT_TRUE(quake->PhaseSkillData());
    EXPECT_EQ(quake->PhaseSkillData()->ActionIds, (std::vector<std::string>{"boss_quake_hit"}))
        << "the phase's parameter names its skill";
    int quakeReady = 0;
    quake->EventSkillReady.Add(&listener, [&](BaseSkillController*) { ++quakeReady; });
    EXPECT_EQ(boss->PhaseController()->PhaseNumber(), 1);

    // From 100 to 30 crosses both thresholds, but one hit enters one phase.
    HitDownTo(*boss, 30);
    // No frame is stepped between the hit and these checks, so the phase change and the skill's
    // readiness must come about within the damage call.
    EXPECT_EQ(phases, (std::vector{2}));
    EXPECT_EQ(quakeReady, 1);
    EXPECT_TRUE(quake->IsReady());
    // Health 30 is already under the third phase's 40, but the ultimate waits for that phase to be
    // entered, not for the health alone.
    EXPECT_FALSE(boss->UltimateSkillController()->IsReadyToUse());

    // A single point is enough to enter the third phase, since 29 is still under 40; the threshold
    // skipped by the big hit is not lost.
    HitDownTo(*boss, 29);
    EXPECT_EQ(phases, (std::vector{2, 3}));
    EXPECT_TRUE(boss->UltimateSkillController()->IsReadyToUse());

    // Past the last phase nothing changes.
    HitDownTo(*boss, 5);
    EXPECT_EQ(phases, (std::vector{2, 3}));
}

TEST_F(EnemyPhaseAndGaugeTest, TheGaugeFillsFromItsPhaseAndPaysForTheUltimate) {
    const Ref<EnemyWithCutsceneCharacterController> boss = Spawn<EnemyWithCutsceneCharacterController>("boss");
    boss->InitCutsceneSkill("boss");
    EnemyHyperGaugeController& gauge = *boss->HyperGaugeController();
    const Ref<EnemyUltimateSkillController> ultimate = boss->UltimateSkillController().Get();
    std::vector<float> shown;
    gauge.EventCurrentHyperGaugeUpdated.Add(&listener, [&](float value) { shown.push_back(value); });
    int readyCount = 0;
    gauge.EventReadyToConsumeHyperGauge.Add(&listener, [&] { ++readyCount; });

    // Phase 1: regeneration and increases are ignored.
    gauge.UpdateLogic(1);
    gauge.IncreaseGauge(30);
    EXPECT_FALSE(gauge.IsEnable());
    EXPECT_EQ(gauge.CurrentGauge(), 0);

    // Health 60 passes the threshold of 70 but not that of 40. It enters phase 2, which is the
    // gauge's enable_phase, without the third phase readying the ultimate by another way.
    HitDownTo(*boss, 60);
    ASSERT_TRUE(gauge.IsEnable());
    // Each call passes one second and adds 50: the first leaves 50, short of the mark, and the
    // second reaches 100, where the gauge starts to wait and the ultimate becomes ready.
    gauge.UpdateLogic(1);
    EXPECT_FALSE(gauge.IsWaitingToConsumeGauge());
    gauge.UpdateLogic(1);
    EXPECT_TRUE(gauge.IsWaitingToConsumeGauge());
    EXPECT_TRUE(ultimate->IsReadyToUse());
    // The third second fills the gauge to its maximum of 150 and the fourth adds nothing, yet the
    // update event still fires, hence 150 twice. Readiness was announced at 100 and is not
    // repeated while the gauge waits.
    gauge.UpdateLogic(1);
    gauge.UpdateLogic(1);
    EXPECT_EQ(shown, (std::vector<float>{50, 100, 150, 150}));
    EXPECT_EQ(readyCount, 1);

    // Consuming takes off the cost of 100 instead of emptying the gauge, so 150 leaves 50.
    ASSERT_TRUE(gauge.ConsumeGauge());
    EXPECT_EQ(gauge.CurrentGauge(), 50);
    EXPECT_FALSE(gauge.IsWaitingToConsumeGauge());
    EXPECT_TRUE(gauge.IsPlayingAction());
    // No battle state takes the ultimate's request here: it is dropped at once, spent, rather than left playing.
    EXPECT_FALSE(ultimate->IsPlaying());
    EXPECT_FALSE(ultimate->IsReadyToUse());

    ExpectError("hyper gauge is not enable or not ready to consume");
    EXPECT_FALSE(gauge.ConsumeGauge());

    // The gauge plays its action until the ultimate stops playing.
    Frames(2);
    EXPECT_FALSE(gauge.IsPlayingAction());

    // Left at 50, it is ready again once it has regained 50.
    gauge.UpdateLogic(1);
    // 50 and another 50 reach the mark of 100 again, and the second announcement shows that
    // consuming lets the event fire anew.
    EXPECT_TRUE(gauge.IsWaitingToConsumeGauge());
    EXPECT_EQ(readyCount, 2);
}

TEST_F(EnemyPhaseAndGaugeTest, AGaugeForAnUltimateThatTheEnemyLacksNeverBecomesReady) {
    const Ref<EnemyCharacterController> grunt = Spawn<EnemyCharacterController>("grunt");
    EnemyHyperGaugeController& gauge = *grunt->HyperGaugeController();
    // The grunt's enable_phase is 1, its initial phase, so the gauge works from the spawn on
    // without a hit.
    ASSERT_TRUE(gauge.IsEnable());
    ExpectError("has no ultimate skill");
    // From 90, the first second would give 110 and is held at 100. The three further seconds find
    // the gauge full again, and the count of one below shows that the lacking ultimate is logged
    // once, not at each update.
    for (int second = 0; second < 4; ++second)
        gauge.UpdateLogic(1);
    EXPECT_EQ(gauge.CurrentGauge(), 100);
    EXPECT_FALSE(gauge.IsWaitingToConsumeGauge());
    EXPECT_EQ(CountLogged("has no ultimate skill"), 1);
    ExpectError("not enable or not ready to consume");
    EXPECT_FALSE(gauge.ConsumeGauge());
    EXPECT_FALSE(gauge.IsPlayingAction());
}

TEST_F(EnemyPhaseAndGaugeTest, ClampingBringsAGaugeThatStartsOutOfRangeBackWithinItsMaximum) {
    // The list holds phase 1 alone while the gauge asks for phase 2, so the gauge starts disabled
    // and must stay so through the clamping.
    const std::vector<Shared<EnemyPhaseData>> phases{MakeShared<EnemyPhaseData>(EnemyPhaseData{
        .PhaseNumber = 1,
        .IsInitialPhase = true,
    })};
    struct Case {
        float initial, clamped;
    };
    for (const Case c : {Case{250, 150}, Case{-20, 0}, Case{80, 80}}) {
        // Hides the fixture's data manager of the same name inside the loop; the controller gets
        // its record directly, not from the loaded document.
        auto data = MakeShared<EnemyHyperGaugeData>();
        data->InitialGaugeValue = c.initial;
        data->MaxGaugeValue = 150;
        data->EnablePhase = 2;
        EnemyHyperGaugeController gauge(nullptr, data, phases);
        EXPECT_EQ(gauge.CurrentGauge(), c.initial) << "the starting value is taken as it is";
        gauge.ClampGauge();
        EXPECT_EQ(gauge.CurrentGauge(), c.clamped) << c.initial;
        EXPECT_FALSE(gauge.IsEnable()) << "clamping neither enables the gauge nor makes it ready";
        EXPECT_FALSE(gauge.IsWaitingToConsumeGauge());
    }
}

TEST_F(EnemyPhaseAndGaugeTest, ACombatSkillWithoutDataIsLoggedAndLeftOut) {
    ExpectError("EnemyCombatSkillData could not be found: nowhere");
    const Ref<EnemyCharacterController> grunt = SceneObject::Create("grunt")->AddComponent<EnemyCharacterController>();
    // Set up by hand instead of through Spawn, because the skill ids have to be in the character
    // data before Init reads them.
    auto characterData = MakeShared<EnemyCharacterData>();
    characterData->ID = "grunt";
    characterData->CombatSkillIds = {"nowhere"};
    grunt->Init(characterData, GameplayFactionEnum::Enemy);
    // The skill is left out altogether, with no null entry in its place for later loops to trip
    // over.
    EXPECT_TRUE(grunt->CombatSkillControllers().empty());
}

} // namespace
} // namespace pellinor
