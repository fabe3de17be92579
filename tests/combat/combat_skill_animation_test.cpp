#include "combat/battle_character_test.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/combat_skill_events_handler.h"
#include "game/combat/skills/enemy_phase_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/data/records/skill_data.h"

namespace pellinor {
namespace {

/// A skill on everyone whose animation carries no action event, so that it ends without its last action.
constexpr std::string_view SKILL_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 1},
    "skill_indicator_data": {"everyone": {"id": "everyone", "aoe_type": "All"}},
    "enemy_combat_skill_data": {
        "sweep": {"id": "sweep", "action_ids": ["sweep_hit"], "target_group_filter": "none",
                  "enemy_skill_indicator_id": "everyone", "cooldown": 4, "initial_cooldown": 0,
                  "animation_state_name": "Sweep"}},
    "enemy_phase_skill_data": {
        "roar": {"id": "roar", "action_ids": ["roar_guard", "roar_hit"], "target_group_filter": "none",
                 "enemy_skill_indicator_id": "everyone", "animation_state_name": "Sweep"}},
    "character_skill_action_data": {
        "roar_guard": {"action_id": "roar_guard", "action_class": "shield_direct", "action_value": 5,
                       "target_group": "all", "target_group_filter": "self", "target_condition": "self"},
        "roar_hit": {"action_id": "roar_hit", "action_class": "shield_direct", "action_value": 7,
                     "target_group": "all", "target_group_filter": "self", "target_condition": "self"}}})";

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

TEST_F(CombatSkillAnimationTest, APhaseSkillReportsItsAnimationOnceAndIgnoresCrowdControlAfterIt) {
    const Owned<EnemyPhaseSkillController> roar = MakeOwned<EnemyPhaseSkillController>();
    roar->Initialize(walker.Get(), data->TryGetEnemyPhaseSkillData("roar"), 1, {}, 0);
    std::vector<std::string> heard;
    roar->EventAnimationStarted.Add(&listener, [&](const std::string& id) { heard.push_back("started " + id); });
    roar->EventAnimationStopped.Add(&listener, [&](const std::string& id) { heard.push_back("stopped " + id); });
    EXPECT_FALSE(roar->TriggerSkill());
    roar->SetSkillReady();
    ASSERT_TRUE(roar->TriggerSkill());
    EXPECT_TRUE(roar->IsPlaying());

    // Frostbite does not interrupt it.
    Frames(3);
    roar->OnCharacterGetCrowdControl(CrowdControlTypeEnum::FrostBite);
    EXPECT_TRUE(roar->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !roar->IsPlaying(); }, 2));
    EXPECT_EQ(heard, (std::vector<std::string>{"started roar", "stopped roar"}));

    // A stun after the use has ended has nothing to stop.
    roar->OnCharacterGetCrowdControl(CrowdControlTypeEnum::Stun);
    EXPECT_EQ(heard.size(), 2u);

    // One during a use stops it, once.
    roar->SetSkillReady();
    ASSERT_TRUE(roar->TriggerSkill());
    Frames(3);
    roar->OnCharacterGetCrowdControl(CrowdControlTypeEnum::Stun);
    roar->OnCharacterGetCrowdControl(CrowdControlTypeEnum::Stun);
    EXPECT_FALSE(roar->IsPlaying());
    EXPECT_EQ(heard, (std::vector<std::string>{"started roar", "stopped roar", "started roar", "stopped roar"}));
    roar->Dispose();
}

// The phase skill's animation events run its actions one by one into the same results; the last one hands all of
// them on, finishes the skill and starts the next use afresh.
TEST_F(CombatSkillAnimationTest, APhaseSkillsLastActionFinishesItWithTheResultsOfAllItsActions) {
    const Owned<EnemyPhaseSkillController> roar = MakeOwned<EnemyPhaseSkillController>();
    roar->Initialize(walker.Get(), data->TryGetEnemyPhaseSkillData("roar"), 1, {}, 0);
    std::vector<ActionResultMap> handedOn;
    int roarFinished = 0;
    roar->EventDoSkillActionsFinished.Add(&listener, [&](const SkillActionResultWithUserModel& done) {
        handedOn.push_back(done.SkillResultByActionIds);
    });
    roar->EventSkillFinished.Add(&listener, [&](BaseSkillController*) { ++roarFinished; });
    roar->SetSkillReady();
    ASSERT_TRUE(roar->TriggerSkill());

    roar->DoPhaseSkillActionByIndex(0);
    EXPECT_FALSE(roar->IsSkillActionFinished());
    EXPECT_EQ(roarFinished, 0);
    ExpectError("DoPhaseSkillActionByIndex: Index -1 is out of range for skill action Ids.");
    roar->DoPhaseSkillActionByIndex(-1);
    roar->DoPhaseSkillActionByIndex(1);

    EXPECT_TRUE(roar->IsSkillActionFinished());
    EXPECT_EQ(roarFinished, 1);
    ASSERT_EQ(handedOn.size(), 1u);
    for (const std::string id : {"roar_guard", "roar_hit"}) {
        const ActionResultList* results = handedOn[0].TryGet(id);
        ASSERT_TRUE(results && results->size() == 1) << id;
        EXPECT_TRUE(results->front()->IsSuccess()) << id;
        EXPECT_EQ(results->front()->Target, walker) << id;
    }
    EXPECT_TRUE(roar->SkillActionResults().empty()) << "the next use starts without them";
    roar->Dispose();
}

/// The sweeper with the component that its skill animations' action events reach.
class CombatSkillEvents : public BattleCharacterTest {
protected:
    CombatSkillEvents() : BattleCharacterTest(SKILL_DATA) {
        AllowError("can't setup skill action value");
        AllowError("Animation events could not be found");
        Mount(R"(<AnimatorController address="Sweeper"><state name="Idle" length="1" loop="true"/>
            <state name="Sweep" length="5" next="Idle"/></AnimatorController>)");
        std::string body = CharacterTemplate("sweeper", {0, 0, 0}, true, "Sweeper");
        body.insert(body.find("<SubstageDetector/>"),
                    R"(<CombatSkillEventsHandler characterController="body" characterCombatController="body"/>)");
        const Ref<SceneObject> object = Build(body);
        walker = object->GetComponent<EnemyCharacterController>();
        auto characterData = MakeShared<EnemyCharacterData>();
        characterData->ID = "sweeper";
        characterData->CombatSkillIds = {"sweep"};
        walker->MarkRented();
        walker->Init(characterData, GameplayFactionEnum::Enemy);
        CharacterStatInfo stats;
        stats.CharacterID = "sweeper";
        stats.Health = 100;
        walker->InitStats(stats);
        events = object->GetComponent<CombatSkillEventsHandler>();
        events->EventPreDoCombatSkillAction.Add(&listener, [this](const auto&) { ++announced; });
        const Ref<BaseCombatSkillController> skill = walker->GetCombatSkillController("sweep");
        skill->StartTimer();
        skill->UpdateLogic(0.1f);
        Frame();
    }

    Ref<CombatSkillEventsHandler> events;
    int announced = 0;
};

// An event is read as its animation wrote it: a position past the skill's actions is an error unless the event says
// it may be missing, an unreadable hit effect is logged and dropped, and an action that the playing skill holds no
// value for is neither announced nor run. Without a skill being aimed every event is ignored.
TEST_F(CombatSkillEvents, AnActionEventIsReadAsItsAnimationWroteItAndNothingRunsWithoutItsValue) {
    events->DoCombatSkillActionByIndex("5");
    events->DoCombatSkillAction("sweep_hit,0");
    EXPECT_EQ(CountLogged("CombatSkillEventsHandler| "), 0) << "no skill is aimed";

    const Ref<BaseCombatSkillController> skill = walker->GetCombatSkillController("sweep");
    ASSERT_TRUE(skill->TriggerSkill());
    walker->CombatController()->SetPlayingCombatSkill(skill); // as the automatic use does
    ASSERT_EQ(walker->AimingCombatSkillId(), "sweep");
    events->DoCombatSkillActionByIndex("5,0,1");
    EXPECT_EQ(CountLogged("CombatSkillEventsHandler| "), 0) << "allowed to be missing";

    const struct {
        std::string input;
        std::string logged;
    } refused[] = {
        {"5", "CombatSkillEventsHandler| DoCombatSkillActionByIndex Combat Skill <sweep> Action Index <5> Not Found"},
        {"x,0", "CombatSkillEventsHandler| DoCombatSkillActionByIndex: Couldn't parse <x> to integer for skill id "
                "<sweep>."},
        {"0,0,yes", "CombatSkillEventsHandler| GetIsIgnoreNotFoundIndex: Cannot parse <yes> to int, please check "
                    "your input"},
    };
    for (const auto& event : refused) {
        ExpectError(event.logged);
        events->DoCombatSkillActionByIndex(event.input);
    }
    ExpectError("CombatSkillEventsHandler| TryGetHitIndex: Cannot parse <big> to int, please check your input");
    const std::string noValue = "CombatSkillEventsHandler| DoCombatSkillProcess: Fail to get action value from action "
                                "id <sweep_hit>. This may occur when action id in character prefab not match with "
                                "game data.";
    ExpectError(noValue);
    events->DoCombatSkillAction("sweep_hit,big");
    EXPECT_EQ(CountLogged(noValue), 2) << "the action at position 0 and the one named";
    EXPECT_EQ(announced, 0);
}

/// A skill aimed at a ring, which needs an indicator of its own.
class SkillIndicatorWiring : public BattleCharacterTest {
protected:
    SkillIndicatorWiring()
        : BattleCharacterTest(R"({
            "game_info": {"game_distance_unit_ratio": 1},
            "skill_indicator_data": {"ring": {"id": "ring", "aoe_type": "Circle", "radius": 2}},
            "enemy_combat_skill_data": {
                "slam": {"id": "slam", "action_ids": ["slam_hit"], "target_group_filter": "none",
                         "enemy_skill_indicator_id": "ring", "cooldown": 4, "initial_cooldown": 0,
                         "animation_state_name": "Slam"}}})") {
        AllowError("can't setup skill action value");
        walker = Spawn("slammer", {0, 0, 0}, 0, 1, {"slam"});
    }
};

/// A ring skill whose animator files the skill's action events, on a character whose idle clip is longer than the
/// skill's own, as the cast's are.
class AimedCombatSkill : public BattleCharacterTest {
protected:
    AimedCombatSkill()
        : BattleCharacterTest(R"({
            "game_info": {"game_distance_unit_ratio": 1},
            "enemy_assets_data": {"slammer": {"id": "slammer", "animator_layer": "Body"}},
            "skill_indicator_data": {"ring": {"id": "ring", "aoe_type": "Circle", "radius": 2}},
            "enemy_combat_skill_data": {
                "slam": {"id": "slam", "action_ids": ["slam_hit"], "target_group_filter": "opposing",
                         "enemy_skill_indicator_id": "ring", "cooldown": 4, "initial_cooldown": 0,
                         "animation_state_name": "Slam"}}})") {
        AllowError("can't setup skill action value");
        AllowError("nothing receives the event \"DoCombatSkillAction");
        Mount(R"(<AnimatorController address="Slammer">
            <state name="Idle" length="1.8" loop="true"/>
            <state name="Slam" length="1.2" next="Idle">
                <event at="0.58" call="DoCombatSkillActionByIndex" value="0"/>
                <event at="0.88" call="DoCombatSkillActionByIndex" value="0"/>
                <StateEventOwnerExtension ownerId="Body" parameter="CombatSkill" call="DoCombatSkillAction"/>
            </state>
            <layer name="Body"/>
        </AnimatorController>)");
        walker = Spawn("slammer", {0, 0, 0}, 0, 1, {"slam"}, true, "Slammer");
        skill = walker->GetCombatSkillController("slam");
        skill->StartTimer();
        Frames(3);
        skill->SetMainTarget(walker.Get());
        skill->UpdateLogic(FRAME);
    }

    Ref<BaseCombatSkillController> skill;
};

/// An indicator that only keeps what it was filled to.
class FillRecorder : public BaseSkillIndicator {
public:
    void SetSize(const IAOESkillData&) override {}
    Vector3 CalculateTargets(Vector3 aimPosition, BaseCharacterController*, CharacterList&) override {
        return aimPosition;
    }
    void SetFillingSize(float normalizedValue) override { fillings.push_back(normalizedValue); }
    Transform* GetIndicatorTransform() const override { return GetTransform(); }

    std::vector<float> fillings;
};

// Without an indicator there is nothing to fill, but the skill's animation is still followed to its end, so that
// the automatic use that waits for it goes on.
TEST_F(AimedCombatSkill, WithoutAnIndicatorItsAnimationStillEnds) {
    ASSERT_TRUE(skill->IsReady());
    ASSERT_TRUE(skill->TriggerSkill());
    EXPECT_TRUE(RunUntil(
        [&] {
            skill->UpdateLogic(FRAME);
            return !skill->IsPlaying();
        },
        3));
}

// The last opponent can leave the fighter's sight while the skill winds up; the animation goes on all the same, and
// so does the skill, which leaves its fighter free once the animation is over.
TEST_F(AimedCombatSkill, ItsAnimationEndsAlsoWhenCombatEndsBeforeItsFirstAction) {
    ASSERT_TRUE(skill->TriggerSkill());
    skill->StopTimer();
    EXPECT_TRUE(RunUntil(
        [&] {
            skill->UpdateLogic(FRAME);
            return !skill->IsPlaying();
        },
        3));
}

// The indicator fills between the skill's first and last action events, as shares of the skill's own clip: empty
// until 0.58 s into the animation, full from 0.88 s on.
TEST_F(AimedCombatSkill, ItsIndicatorFillsBetweenItsFirstAndLastActions) {
    const Ref<FillRecorder> indicator = SceneObject::Create("ring")->AddComponent<FillRecorder>();
    skill->SetSkillIndicator(indicator.Get());
    ASSERT_TRUE(skill->TriggerSkill());
    float elapsed = 0;
    float startedAt = -1;
    float filledAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            skill->UpdateLogic(FRAME);
            elapsed += static_cast<float>(FRAME);
            if (startedAt < 0 && !indicator->fillings.empty())
                startedAt = elapsed;
            if (filledAt < 0 && !indicator->fillings.empty() && indicator->fillings.back() == 1)
                filledAt = elapsed;
            return !skill->IsPlaying();
        },
        3));
    EXPECT_NEAR(startedAt, 0.58f, 0.05f);
    EXPECT_LT(indicator->fillings.front(), 0.1f);
    EXPECT_NEAR(filledAt, 0.88f, 0.05f);
}

// The character's faults are logged in the words the log readers search for, each naming its class once.
TEST_F(SkillIndicatorWiring, AMissingIndicatorAndAnEmptyAddedEffectAreLoggedInTheirOwnWords) {
    ExpectError("BaseCharacterController:SetCombatSkillIndicators: can't find skillIndicator for  SkillID :slam");
    walker->SetCombatSkillIndicators({{"another", Ref<BaseSkillIndicator>()}});

    ExpectError("EnemyCharacterController| OnStatusEffectAdded: Successfully added status effect can't be null.");
    walker->StatusEffectHandler()->EventStatusEffectAdded(StatusEffectReceiveInfo{.IsAddSuccess = true});
    EXPECT_EQ(CountLogged("BaseCharacterController| "), 0) << "no line carries the class twice";
}

} // namespace
} // namespace pellinor
