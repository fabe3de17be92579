#include "combat/battle_character_test.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/characters/auto_skill/base_auto_skill_behavior.h"
#include "game/combat/characters/enemy_combat_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/targeting/auto_target_helper.h"
#include "game/combat/skills/targeting/base_auto_skill_condition_controller.h"
#include "game/combat/skills/targeting/targeting_helper.h"
#include "game/data/records/skill_data.h"

namespace pellinor {
namespace {

/// Two skills that aim at their user, and one that aims 6 ahead of it with a reach of 2; and a taunt.
constexpr std::string_view SKILL_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "skill_indicator_data": {"circle": {"id": "circle", "aoe_type": "Circle"}},
    "character_status_effect_data": {
        "taunt": {"status_effect_id": "taunt", "status_effect_group": "crowd_control", "type": "crowd_control",
                  "expire_condition": "duration", "param_type": "taunt", "is_removable": true}},
    "enemy_combat_skill_data": {
        "quake": {"id": "quake", "action_ids": ["quake_hit"], "target_group_filter": "none",
                  "enemy_skill_indicator_id": "circle", "size_length": 3, "auto_target_type": "character",
                  "cooldown": 5, "initial_cooldown": 5, "animation_state_name": "CombatSkill1_Attack"},
        "shout": {"id": "shout", "action_ids": ["shout_buff"], "target_group_filter": "none",
                  "enemy_skill_indicator_id": "circle", "size_length": 3, "auto_target_type": "character",
                  "cooldown": 5, "initial_cooldown": 5, "animation_state_name": "CombatSkill2_Attack"},
        "lunge": {"id": "lunge", "action_ids": ["lunge_hit"], "target_group_filter": "none",
                  "enemy_skill_indicator_id": "circle", "size_length": 2, "auto_target_type": "forward",
                  "auto_target_type_param": 6, "cooldown": 5, "initial_cooldown": 5,
                  "animation_state_name": "CombatSkill3_Attack"}}})";

class AutoSkillTest : public BattleCharacterTest {
protected:
    AutoSkillTest() : BattleCharacterTest(SKILL_DATA) {
        // The skills' actions are not in this document; only their choice and use are looked at here.
        AllowError("can't setup skill action value");
    }

    /// A caster of those skills whose combat loop runs, with its skills still cooling down.
    void SpawnCaster(std::vector<std::string> skillIds) {
        walker = Spawn("caster", {0, 0, -10}, 3, 1, std::move(skillIds));
        walker->InitCombat(1);
        walker->CombatController()->EnableCombatLogic();
        walker->MovementController()->EnableMovementLogic();
        stepped = {walker};
    }

    Ref<BaseCombatSkillController> Skill(std::string_view id) const { return walker->GetCombatSkillController(id); }
    BaseAutoSkillBehavior& Behavior() const { return *walker->CombatController()->AutoSkillBehavior(); }

    std::vector<std::string> Queue() const {
        std::vector<std::string> ids;
        for (const Ref<BaseSkillController>& skill : Behavior().SkillQueue())
            ids.push_back(skill->GetSkillData()->Id);
        return ids;
    }
};

TEST_F(AutoSkillTest, AnUnusableSkillWaitsAtTheBackAndAnInterruptedOneKeepsItsTurn) {
    SpawnCaster({"quake", "shout"});
    // Queued, then spent without a target: it is in the queue but no longer ready.
    Skill("quake")->ForceToReady();
    EXPECT_FALSE(Skill("quake")->TriggerSkill());
    Skill("shout")->ForceToReady();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"quake", "shout"}));

    Frame();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"shout", "quake"}));
    EXPECT_FALSE(Behavior().HasSkillToActive());
    Frame();
    // Aimed at its user, it is in range at once: it waits in initiation for the battle to be in combat.
    EXPECT_TRUE(Behavior().IsInInitiationState());
    EXPECT_EQ(walker->CombatController()->AttackState(), BaseCharacterCombatController::CombatState::AutoBehaviorSkill);
    EXPECT_EQ(walker->CombatController()->PlayingCombatSkillController(), Skill("shout"));
    EXPECT_EQ(walker->OverrideTargetCharacter(), walker);

    // Interrupted before it was fired, it is still ready and goes to the back for another turn.
    walker->CombatController()->InterruptAutoSkill();
    EXPECT_TRUE(Behavior().IsInSelectionState());
    EXPECT_EQ(Queue(), (std::vector<std::string>{"quake", "shout"}));
    EXPECT_TRUE(Skill("shout")->IsReady());
    EXPECT_FALSE(walker->OverrideTargetCharacter());
    EXPECT_EQ(walker->CombatController()->AttackState(), BaseCharacterCombatController::CombatState::Ready);
}

TEST_F(AutoSkillTest, AnApproachThatEndsOutOfRangeLeavesTheSkillAtTheHead) {
    SpawnCaster({"lunge"});
    Skill("lunge")->ForceToReady();
    Frames(2);
    ASSERT_TRUE(walker->MovementController()->IsApproachingTarget());
    EXPECT_EQ(walker->CombatController()->AttackState(), BaseCharacterCombatController::CombatState::AutoBehaviorSkill);
    // Approaching, it may not attack.
    EXPECT_FALSE(walker->IsActionable());

    ASSERT_TRUE(RunUntil([&] { return !walker->MovementController()->IsApproachingTarget(); }, 10));
    // It walked to 2 short of the point 6 ahead; from there the point is 6 ahead again.
    EXPECT_NEAR(WalkerPosition().z, -6, 0.2f);
    EXPECT_TRUE(Behavior().IsInSelectionState());
    EXPECT_FALSE(Behavior().HasSkillToActive());
    EXPECT_EQ(Queue(), (std::vector<std::string>{"lunge"}));
    EXPECT_TRUE(Skill("lunge")->IsReady());
}

TEST_F(AutoSkillTest, AWaveEndLeavesTheMachineOfTheFallenStopped) {
    SpawnCaster({"shout"});
    Skill("shout")->ForceToReady();
    Frames(2);
    ASSERT_TRUE(Behavior().IsInInitiationState());
    // The hit that fells it may end the wave too, and the wave's end sends every character back to selection.
    walker->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    ASSERT_TRUE(walker->IsDead());
    Behavior().CleanupAvailableSkill();
    Behavior().ForceToSelectionState();
    EXPECT_FALSE(Behavior().IsInSelectionState()) << "a stopped machine is started only by the combat logic";
    EXPECT_FALSE(Behavior().HasSkillToActive());
    Frames(3);
    EXPECT_FALSE(Behavior().HasSkillToActive());
}

TEST_F(AutoSkillTest, SkillsPutInFrontComeFirstInTheirOrderAndTheAttackStateFollowsEachCommand) {
    SpawnCaster({"quake", "shout", "lunge"});
    Skill("quake")->ForceToReady();
    Skill("shout")->ForceToReady();
    ASSERT_EQ(Queue(), (std::vector<std::string>{"quake", "shout"}));
    Behavior().InsertSkillToQueueFront({Skill("lunge"), Skill("shout")});
    EXPECT_EQ(Queue(), (std::vector<std::string>{"lunge", "shout", "quake", "shout"}));

    using State = BaseCharacterCombatController::CombatState;
    BaseCharacterCombatController& combat = *walker->CombatController();
    combat.StopBasicAttackSequence();
    EXPECT_EQ(combat.AttackState(), State::Stop);
    combat.CancelNormalAttackOnSkillAutoTrigger();
    EXPECT_EQ(combat.AttackState(), State::Ready);
    combat.StopBasicAttackSequence();
    combat.DisableCombatLogic();
    combat.CancelNormalAttackOnSkillAutoTrigger();
    EXPECT_EQ(combat.AttackState(), State::None) << "with combat logic off, ready means none";
}

TEST_F(AutoSkillTest, ATauntedCharacterTurnsOnItsTaunterUntilTheTauntEnds) {
    SpawnCaster({});
    const Ref<EnemyCharacterController> near = Spawn("near", {0, 0, -9}, 0, 1);
    const Ref<EnemyCharacterController> taunter = Spawn("taunter", {0, 0, 5}, 0, 1);
    TargetingHelper::SetTarget(walker.Get(), near.Get());
    Shared<CrowdControlEffectParam> taunt = MakeShared<CrowdControlEffectParam>();
    taunt->StatusEffectID = "taunt";
    taunt->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
    taunt->Duration = 5;
    taunt->CrowdControlType = CrowdControlTypeEnum::Taunt;
    taunt->StatusEffectUser = taunter.Get();
    ASSERT_TRUE(walker->StatusEffectHandler()->TryAddStatusEffect(taunt));
    Frame();
    EXPECT_EQ(walker->CombatController()->TauntTarget().Get(), static_cast<ISkillUser*>(taunter.Get()));
    EXPECT_EQ(walker->TargetCharacter(), taunter) << "the taunter, though another stands nearer";
    EXPECT_EQ(walker->GetCurrentTarget(), taunter) << "as a skill's user sees it";

    walker->StatusEffectHandler()->RemoveAllActiveStatusEffect();
    Frame();
    EXPECT_FALSE(walker->CombatController()->TauntTarget());
}

TEST_F(AutoSkillTest, ANormalAttackConditionRegistersWithItsCombatAndIsMetByEveryThirdStart) {
    const Ref<SceneObject> object = Build(R"(<object id="fighter"><EnemyCombatController/>
        <AutoSkillConditionNormalAttack combatController="fighter" amountToTriggerSkill="2"/></object>)");
    const Ref<AutoSkillConditionNormalAttack> condition = object->GetComponent<AutoSkillConditionNormalAttack>();
    int met = 0;
    condition->SkillConditionMet.Add(&listener, [&met] { ++met; });
    condition->Init();
    EXPECT_EQ(object->GetComponent<EnemyCombatController>()->AutoSkillConditionController(), condition);

    std::vector<bool> starts;
    for (int i = 0; i < 6; ++i)
        starts.push_back(condition->UpdateAndCheckSkillCondition());
    EXPECT_EQ(starts, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(met, 2);
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

class AutoFlashSkillTest : public EngineTest {
protected:
    AutoFlashSkillTest() {
        AllowError("GameState event module is missing");
        behavior->Init(nullptr);
    }
    ~AutoFlashSkillTest() override { behavior->Dispose(); }

    Owned<PlayerCharacterAutoSkillBehavior> behavior = MakeOwned<PlayerCharacterAutoSkillBehavior>();
};

TEST_F(AutoFlashSkillTest, AfterTheSkillInputOrAnEncounterAnOverrideReturnsToItsOwnValue) {
    // Forced to auto, as an arena opponent is, while the player fights by hand (no auto-combat setting is on).
    behavior->SetIsEnableAutoFlashSkillStatus(true);
    behavior->SetIsAllowSetAutoFlashSkillStatus(true);
    behavior->OnSkillInputStarted();
    EXPECT_FALSE(behavior->IsEnableAutoFlashSkill());
    behavior->OnSkillInputStopped();
    EXPECT_TRUE(behavior->IsEnableAutoFlashSkill());
    behavior->OnEncounterStarted();
    EXPECT_FALSE(behavior->IsEnableAutoFlashSkill());
    behavior->OnEncounterCompleted();
    EXPECT_TRUE(behavior->IsEnableAutoFlashSkill());

    // Without the override it follows the player's setting, which is off.
    behavior->SetIsAllowSetAutoFlashSkillStatus(false);
    behavior->OnSkillInputStarted();
    behavior->OnSkillInputStopped();
    EXPECT_FALSE(behavior->IsEnableAutoFlashSkill());
}

// An area is aimed beside its target, turned 75 degrees either way from the side it faces, on the side nearer the
// middle of the ground it stands on; off every ground both sides are as near, and the first turn is taken.
TEST_F(AutoSkillTest, AnAreaIsAimedBesideItsTargetOnTheSideNearerTheMiddleOfItsGround) {
    const Ref<EnemyCharacterController> target = Spawn("target", {0, 0, 0}, 0, 1);
    target->InitStartSide({0, 0, -1});
    const float side = 2 * std::sin(glm::radians(75.0f));
    const float ahead = 2 * std::cos(glm::radians(75.0f));

    const Vector3 offGround = AutoTargetHelper::GetAimPositionForAreaTargetType(target.Get(), 2);
    EXPECT_NEAR(offGround.x, -side, 1e-4);
    EXPECT_NEAR(offGround.z, ahead, 1e-4);

    const Ref<SceneObject> piece =
        Build(R"(<object><SubstageContainer walkableCollider="ground" enemySpawnPoints="spawns"/>
        <object id="ground" position="4 0 0" scale="10 1 10"><BoxCollider/></object>
        <object id="spawns"><EnemySpawnPointTemplate transformsHolder="points" playerFormationTransform="places"/>
            <object id="points"><TransformsHolder positions=""/></object>
            <object id="places"><FormationsHolder parentTransforms=""/></object></object></object>)");
    Frame();
    target->UpdateCurrentSubstage({{0, piece->GetComponent<SubstageContainer>()}});
    const Vector3 onGround = AutoTargetHelper::GetAimPositionForAreaTargetType(target.Get(), 2);
    EXPECT_NEAR(onGround.x, side, 1e-4) << "the ground's middle lies towards +x";
    EXPECT_NEAR(onGround.z, ahead, 1e-4);
}
} // namespace
} // namespace pellinor
