#include "combat/battle_character_test.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/skills/enemy_barrier_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"

namespace pellinor {
namespace {

/// A boss with a barrier every second, an ultimate, and a gauge that pays 100 for it.
constexpr std::string_view BOSS_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "enemy_phase_data": {
        "boss_1": {"id": "boss_1", "character_id": "boss", "phase_number": 1, "is_initial_phase": true,
                   "phases_hp_condition_value": 100, "phase_action_type": "None"}},
    "enemy_barrier_skill_data": {
        "boss": {"id": "boss", "barrier_action_ids": ["boss_shield"], "initial_cooldown": 1, "cooldown": 1}},
    "enemy_ultimate_skill_data": {
        "boss": {"id": "boss_ultimate", "character_id": "boss", "action_ids": ["boss_ultimate_hit"],
                 "cutscene_action_id": "boss_ultimate_hit", "skill_level": 1}},
    "enemy_hyper_gauge_data": {
        "boss": {"id": "boss", "enable_phase": 1, "max_gauge_value": 100, "consume_gauge_at_value": 100,
                 "consume_gauge_action_type": "Ultimate"}}})";

class EnemyCombatTest : public BattleCharacterTest {
protected:
    using State = BaseCharacterCombatController::CombatState;

    EnemyCombatTest() : BattleCharacterTest(BOSS_DATA) {
        AllowError("can't setup skill action value");
        // The barrier's action is not in this document: the cast is looked at, not its shield.
        AllowError("skillActionValues doesn't have data for action id boss_shield");
        walker = Spawn("boss", {0, 0, 0}, 0, 1, {}, true, {}, "EnemyWithCutsceneCharacterController");
        boss = dynamic_cast<EnemyWithCutsceneCharacterController*>(walker.Get());
        boss->InitCutsceneSkill("boss");
        boss->InitCombat(1);
        boss->CombatController()->EnableCombatLogic();
        stepped = {walker};
    }

    State AttackState() const { return boss->CombatController()->AttackState(); }

    Ref<EnemyWithCutsceneCharacterController> boss;
};

TEST_F(EnemyCombatTest, OutsideTheCombatStateTheGaugeAndTheBarrierGoButNotTheUltimate) {
    EnemyHyperGaugeController& gauge = *boss->HyperGaugeController();
    EnemyBarrierSkillController& barrier = *boss->BarrierSkillController();
    EnemyUltimateSkillController& ultimate = *boss->UltimateSkillController();
    gauge.IncreaseGauge(100);
    barrier.StartTimer();
    barrier.UpdateLogic(0.5f);
    EXPECT_FALSE(barrier.IsReadyToUse());
    barrier.UpdateLogic(0.5f);
    ASSERT_TRUE(barrier.IsReadyToUse());
    ASSERT_TRUE(gauge.IsWaitingToConsumeGauge());
    ASSERT_TRUE(ultimate.IsReadyToUse());

    // The gauge comes first. Outside the combat state its ultimate's request is dropped, so it holds the boss no
    // longer than the frame.
    int consumed = 0;
    gauge.EventConsumeHyperGauge.Add(&listener, [&] { ++consumed; });
    Frame();
    EXPECT_EQ(consumed, 1);
    EXPECT_FALSE(ultimate.IsPlaying());
    EXPECT_FALSE(ultimate.IsReadyToUse());
    EXPECT_EQ(gauge.CurrentGauge(), 0);
    EXPECT_TRUE(barrier.IsReadyToUse());
    Frames(2);
    // Then the barrier, which has no casting animation here and so is cast at once.
    EXPECT_FALSE(barrier.IsReadyToUse());
    Frames(2);
    EXPECT_EQ(AttackState(), State::Ready);

    // A ready ultimate is not used outside the battle's combat state.
    ultimate.SetUltimateReady();
    Frames(5);
    EXPECT_TRUE(ultimate.IsReadyToUse());
    EXPECT_FALSE(ultimate.IsPlaying());
    EXPECT_EQ(AttackState(), State::Ready);
}

} // namespace
} // namespace pellinor
