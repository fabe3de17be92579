/*
 * Steps skill controllers by hand, with no owner and no battle, and checks when their cool-downs
 * end and how that is announced. The fixture supplies the game data and builds combat skill
 * records; each test passes a record to Initialize, feeds time through UpdateLogic and disposes of
 * the controller at the end. Combat skills count time only after StartTimer, while the machina
 * skill counts from Initialize on.
 */
#include "game/combat/skills/base_combat_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class SkillCooldownTest : public EngineTest {
protected:
    SkillCooldownTest() {
        AllowError("can't setup skill action value");
        // The document holds only game_info, so action ids such as slam_hit have no record in it.
        // The error allowed above may therefore be logged without failing a test.
        data->Init(nullptr);
        EXPECT_TRUE(data->LoadDocument(R"({"game_info": {"game_distance_unit_ratio": 1}})"));
    }

    static Shared<EnemyCombatSkillData> CombatSkill(float cooldown, float initialCooldown) {
        auto data = MakeShared<EnemyCombatSkillData>();
        data->Id = "slam";
        data->ActionIds = {"slam_hit"};
        data->AnimationStateName = "CombatSkill1_Attack";
        data->Cooldown = cooldown;
        data->InitialCooldown = initialCooldown;
        return data;
    }

    // Default member initialisers run before the constructor's body, so the manager already exists
    // when Init and LoadDocument are called there.
    Ref<GameDataManager> data = SceneObject::Create("GameData")->AddComponent<GameDataManager>();
};

/// Steps of half a second. Out of combat the timer holds its value.
TEST_F(SkillCooldownTest, CombatSkillsCoolDownOnlyInCombat) {
    struct Case {
        float cooldown;
        float initialCooldown;
        std::string inCombat; // one letter a step: c in combat, o out of it
        int readyAtStep;      // counted from 1; 0 when never
    };
    // Ready comes after initialCooldown / 0.5 steps in combat, and at the first one at the
    // earliest. The initial value is not capped by the cool-down: 5 / 0.5 gives step 10 although
    // cooldown is 2.
    const Case cases[] = {
        {2, 2, "cccccc", 4},  // a full cool-down before the first use
        {2, 0, "ccc", 1},     // ready on the first update in combat
        {2, -1, "c", 1},      // an initial cool-down below 0 is as good as 0
        {3, 1, "cccc", 2},    // starts 2 seconds in
        {2, 2, "ccooocc", 7}, // two steps, three held out of combat, two more
        {2, 5, "cccccccccccc", 10},
        {2, 2, "oooooo", 0},
    };
    for (const Case& row : cases) {
        const Owned<EnemyCombatSkillController> owned = MakeOwned<EnemyCombatSkillController>();
        EnemyCombatSkillController& skill = *owned;
        skill.Initialize(nullptr, CombatSkill(row.cooldown, row.initialCooldown), 1, {}, 0);
        int readyEvents = 0;
        int readyAt = 0;
        skill.EventSkillReady.Add(&listener, [&](BaseSkillController*) { ++readyEvents; });
        for (size_t step = 0; step < row.inCombat.size(); ++step) {
            // StartTimer is called again on each step in combat, so a repeated call must keep the
            // progress made; otherwise "cccccc" would never get ready.
            if (row.inCombat[step] == 'c')
                skill.StartTimer();
            else
                skill.StopTimer();
            skill.UpdateLogic(0.5f);
            if (skill.IsReady() && readyAt == 0)
                readyAt = static_cast<int>(step) + 1;
        }
        EXPECT_EQ(readyAt, row.readyAtStep) << row.cooldown << " " << row.initialCooldown << " " << row.inCombat;
        // Updates go on after the skill is ready, two more in the first case, and must not raise
        // the event again.
        EXPECT_EQ(readyEvents, row.readyAtStep ? 1 : 0) << row.inCombat;
        skill.Dispose();
    }
}

TEST_F(SkillCooldownTest, AStartWithoutItsTargetStillRestartsTheCooldown) {
    const Owned<EnemyCombatSkillController> owned = MakeOwned<EnemyCombatSkillController>();
    EnemyCombatSkillController& skill = *owned;
    skill.Initialize(nullptr, CombatSkill(2, 0), 1, {}, 0);
    // Even with an initial cool-down of 0, a combat skill becomes ready only in an update with its
    // timer running, not in Initialize.
    EXPECT_FALSE(skill.TriggerSkill()); // not ready yet
    skill.StartTimer();
    skill.UpdateLogic(0.1f);
    ASSERT_TRUE(skill.IsReady());
    EXPECT_FALSE(skill.TriggerSkill()); // aimed, and nobody to aim at
    EXPECT_FALSE(skill.IsReady());
    EXPECT_FALSE(skill.IsPlaying());
    // 1.9 seconds after the failed start the skill is still short of its 2, and 0.1 more completes
    // them. The timer needs no second StartTimer.
    skill.UpdateLogic(1.9f);
    EXPECT_FALSE(skill.IsReady());
    skill.UpdateLogic(0.1f);
    EXPECT_TRUE(skill.IsReady());

    // Forcing the cool-down to its end readies it once.
    skill.TriggerSkill();
    int readyEvents = 0;
    skill.EventSkillReady.Add(&listener, [&](BaseSkillController*) { ++readyEvents; });
    skill.ForceToReady();
    skill.ForceToReady();
    EXPECT_EQ(readyEvents, 1);
    skill.Dispose();
}

TEST_F(SkillCooldownTest, MachinaSkillsTellTheirCooldownOnceASecond) {
    auto data = MakeShared<MachinaSkillData>();
    data->Id = "overdrive";
    data->ActionIds = {"overdrive_boost"};
    data->Cooldown = 10;
    data->InitialCooldown = 10;
    const Owned<MachinaSkillController> owned = MakeOwned<MachinaSkillController>();
    MachinaSkillController& skill = *owned;
    skill.Initialize(nullptr, data, 1, {}, 0);
    EXPECT_FALSE(skill.IsReady());
    std::vector<std::string> heard;
    // All three events write to one list, so the order between them is checked as well as their
    // number.
    skill.EventMachinaSkillCooldownUpdated.Add(
        &listener, [&](const std::string& id, float left) { heard.push_back(fmt::format("{} {}", id, left)); });
    skill.EventSkillReady.Add(&listener, [&](BaseSkillController*) { heard.push_back("ready"); });
    skill.EventMachinaSkillReady.Add(&listener, [&] { heard.push_back("machina ready"); });
    // 21 steps make 10.5 seconds, just past the cool-down of 10.
    for (int step = 0; step < 21; ++step)
        skill.UpdateLogic(0.5f);
    const std::vector<std::string> expected = {"overdrive 9", "overdrive 8", "overdrive 7", "overdrive 6",
                                               "overdrive 5", "overdrive 4", "overdrive 3", "overdrive 2",
                                               "overdrive 1", "overdrive 0", "ready",       "machina ready"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(skill.IsReady());
    skill.Dispose();

    data->InitialCooldown = 0;
    const Owned<MachinaSkillController> atOnce = MakeOwned<MachinaSkillController>();
    atOnce->Initialize(nullptr, data, 1, {}, 0);
    // Unlike a combat skill, a machina skill with no initial cool-down is ready straight from
    // Initialize, before any update.
    EXPECT_TRUE(atOnce->IsReady());
    atOnce->Dispose();
}

} // namespace
} // namespace pellinor
