#include "combat/battle_character_test.h"
#include "game/combat/characters/enemy_hyper_gauge_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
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

/// A warden whose barrier turns through three wards, each a stack of its own effect, aimed by its data at the
/// warden's opponents, of whom there are none here.
std::string WardenData() {
    std::string actions, effects;
    for (const char* ward : {"a", "b", "c"}) {
        actions += fmt::format(R"({}"ward-{}": {{"action_id": "ward-{}", "action_class": "apply_status_effect",
            "action_class_stats": "none", "action_value": 10, "target_group": "all",
            "target_group_filter": "opposing", "status_effect_id": "se-ward-{}"}})",
                               actions.empty() ? "" : ",", ward, ward, ward);
        effects += fmt::format(R"({}"se-ward-{}": {{"status_effect_id": "se-ward-{}", "status_effect_group":
            "stat_effect", "type": "positive", "expire_condition": "none", "param_type": "defense_p",
            "is_stackable": true, "stack_limit": "9"}})",
                               effects.empty() ? "" : ",", ward, ward);
    }
    return fmt::format(R"({{"game_info": {{"game_distance_unit_ratio": 1}},
        "enemy_barrier_skill_data": {{"warden": {{"id": "warden", "barrier_action_ids": ["ward-a", "ward-b", "ward-c"],
            "initial_cooldown": 1, "cooldown": 1}}}},
        "character_skill_action_data": {{{}}}, "character_status_effect_data": {{{}}}}})",
                       actions, effects);
}

class BarrierRotation : public BattleCharacterTest {
protected:
    BarrierRotation() : BattleCharacterTest(WardenData()) {}
};

// Each cast runs the next ward, back to the first after the last, on the warden alone; without a casting animation
// the ward is cast at once, and a barrier made ready early casts straight away.
TEST_F(BarrierRotation, EachCastRunsTheNextWardOnTheCasterAndStartsOverAfterTheLast) {
    const Ref<EnemyCharacterController> warden = Spawn("warden", {0, 0, 0}, 0, 1);
    EnemyBarrierSkillController& barrier = *warden->BarrierSkillController();
    const auto stacks = [&](const Ref<EnemyCharacterController>& who) {
        std::string counts;
        for (const char* ward : {"se-ward-a", "se-ward-b", "se-ward-c"})
            counts += std::to_string(who->StatusEffectHandler()->GetActiveStatusEffectStack(ward));
        return counts;
    };
    EXPECT_FALSE(barrier.TriggerSkill()) << "cooling down";
    std::vector<std::string> seen;
    for (int cast = 0; cast < 5; ++cast) {
        barrier.SetBarrierReady();
        ASSERT_TRUE(barrier.TriggerSkill());
        EXPECT_FALSE(barrier.IsPlaying());
        seen.push_back(stacks(warden));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "110", "111", "211", "221"}));
}

} // namespace
} // namespace pellinor
