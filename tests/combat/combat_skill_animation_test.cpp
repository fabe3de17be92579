#include "combat/battle_character_test.h"
#include "game/combat/skills/base_combat_skill_controller.h"

namespace pellinor {
namespace {

/// A skill on everyone whose animation carries no action event, so that it ends without its last action.
constexpr std::string_view SKILL_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "skill_indicator_data": {"everyone": {"id": "everyone", "aoe_type": "All"}},
    "enemy_combat_skill_data": {
        "sweep": {"id": "sweep", "action_ids": ["sweep_hit"], "target_group_filter": "none",
                  "enemy_skill_indicator_id": "everyone", "cooldown": 4, "initial_cooldown": 0,
                  "animation_state_name": "Sweep"}}})";

class CombatSkillAnimationTest : public BattleCharacterTest {
protected:
    CombatSkillAnimationTest() : BattleCharacterTest(SKILL_DATA) {
        AllowError("can't setup skill action value");
        Mount(R"(<AnimatorController address="Sweeper" bools="Moving">
            <state name="Idle" length="1" loop="true"/>
            <state name="Sweep" length="0.5" next="Idle"/>
        </AnimatorController>)");
        walker = Spawn("sweeper", {0, 0, 0}, 0, 1, {"sweep"}, true, "Sweeper");
        skill = walker->GetCombatSkillController("sweep");
        skill->EventSkillFinished.Add(&listener, [this](BaseSkillController*) { ++finished; });
        skill->StartTimer();
        skill->UpdateLogic(0.1f);
        Frame();
    }

    Ref<BaseCombatSkillController> skill;
    int finished = 0;
};

TEST_F(CombatSkillAnimationTest, AnAnimationThatEndsBeforeItsLastActionStillPutsTheSkillAway) {
    ExpectError("Animation events could not be found");
    ASSERT_TRUE(skill->IsReady());
    ASSERT_TRUE(skill->TriggerSkill());
    EXPECT_TRUE(skill->IsPlaying());
    EXPECT_EQ(walker->AimingCombatSkillId(), "sweep");
    EXPECT_FALSE(skill->IsReady());

    ASSERT_TRUE(RunUntil([&] { return !skill->IsPlaying(); }, 2));
    EXPECT_EQ(walker->AimingCombatSkillId(), "");
    EXPECT_EQ(finished, 0);
    // The cool-down started at the trigger.
    skill->UpdateLogic(3.9f);
    EXPECT_FALSE(skill->IsReady());
    skill->UpdateLogic(0.1f);
    EXPECT_TRUE(skill->IsReady());
}

TEST_F(CombatSkillAnimationTest, OnlyACrowdControlThatInterruptsSkillsStopsIt) {
    AllowError("Animation events could not be found");
    ASSERT_TRUE(skill->TriggerSkill());
    Frames(3);
    skill->OnCharacterGetCrowdControl(CrowdControlTypeEnum::Taunt);
    EXPECT_TRUE(skill->IsPlaying());
    skill->OnCharacterGetCrowdControl(CrowdControlTypeEnum::Stun);
    EXPECT_FALSE(skill->IsPlaying());
    EXPECT_EQ(walker->AimingCombatSkillId(), "");
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(skill->IsReady());
}

} // namespace
} // namespace pellinor
