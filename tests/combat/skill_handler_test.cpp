#include "skill_action_fixture.h"

#include "game/combat/skills/handlers/cutscene_skill_handlers.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/summons/base_summon_object_controller.h"
#include "game/combat/skills/summons/chris_summon_skill_handler.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/services/assets/asset_manager.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using Faction = GameplayFactionEnum;

class SkillHandlers : public SkillActionTest {
protected:
    SkillHandlers() {
        Load(R"({"game_info": {"game_distance_unit_ratio": 1, "max_machina_point": 10, "initial_machina_point": 4,
                               "machina_point_from_flash": 3, "machina_point_from_cross": 2},
                 "summon_object_data": {
                     "cloud": {"id": "cloud", "prefab_name": "Cloud", "is_single_summon": true},
                     "spark": {"id": "spark", "prefab_name": "Cloud"}},
                 "machina_skill_data": {
                     "m-ready": {"id": "m-ready", "character_id": "ready", "skill_quality": "basic",
                                 "mp_requirement": 3, "target_group_filter": "opposing", "action_ids": ["hit"]},
                     "m-locked": {"id": "m-locked", "character_id": "locked", "skill_quality": "basic",
                                  "mp_requirement": 3, "target_group_filter": "opposing", "action_ids": ["hit"]}}})");
        SharedContext::Add(&assets);
        Mount(R"(<object address="Cloud"><ChrisFlashSummonObjectController/>
                   <object id="vfxContainer"><VFXContainer/></object></object>)");
    }
    ~SkillHandlers() override { SharedContext::Remove(&assets); }

    AssetManager assets;
};

// Points come with each of this side's flash and cross skills, up to the maximum, and go only when there are enough.
TEST_F(SkillHandlers, MachinaPointsGrowWithThisSidesSkillsAndNeverPassTheirBounds) {
    const auto cadet = Spawn("cadet", Faction::Player);
    const auto enemy = Spawn("enemy", Faction::Enemy);
    const Owned<FlashSkillHandler> flash = MakeOwned<FlashSkillHandler>();
    const Owned<CrossSkillHandler> cross = MakeOwned<CrossSkillHandler>();
    const Owned<MachinaPointHandler> points = MakeOwned<MachinaPointHandler>();
    std::vector<int> reported;
    points->EventMachinaPointUpdated.Add(&listener, [&reported](int total) { reported.push_back(total); });
    points->Init(flash.Get(), cross.Get(), Faction::Player);

    flash->EventSkillPrestart(cadet.Get());
    cross->EventSkillPrestart(cadet.Get());
    flash->EventSkillPrestart(enemy.Get());
    flash->EventSkillPrestart(cadet.Get());
    flash->EventSkillPrestart(cadet.Get());
    // Start at 4; +3, +2; the enemy's flash counts on its own side; +3 stops at 10; at 10 nothing is raised.
    EXPECT_EQ(reported, (std::vector{4, 7, 9, 10}));

    struct Case {
        int amount;
        bool isDeducted;
        int left;
    };
    for (const Case& c : {Case{-1, false, 10}, Case{11, false, 10}, Case{0, true, 10}, Case{10, true, 0}}) {
        EXPECT_EQ(points->TryDeductMachinaPoint(c.amount), c.isDeducted) << c.amount;
        EXPECT_EQ(points->CurrentMachinaPoint(), c.left) << c.amount;
    }
    EXPECT_EQ(reported.size(), 6u);
    points->Dispose();
    flash->EventSkillPrestart(cadet.Get());
    EXPECT_EQ(points->CurrentMachinaPoint(), 0);
}

// A cadet whose machina skill is still locked has no controller: it is listed locked, unavailable, at level 1, and
// left out of automatic use. The settings written back always have four pairs.
TEST_F(SkillHandlers, MachinaStatusListsLockedSkillsAndAutoSettingsKeepFourSlots) {
    const auto ready = Spawn("ready", Faction::Player);
    const auto locked = Spawn("locked", Faction::Player);
    CharacterStatInfo stats;
    stats.CharacterID = "ready";
    ready->InitMachinaSkill(stats, 4);
    ASSERT_TRUE(ready->GetMachinaSkillController());
    const Owned<MachinaPointHandler> points = MakeOwned<MachinaPointHandler>();
    const Owned<MachinaSkillHandler> machina = MakeOwned<MachinaSkillHandler>();
    machina->Init({ready, locked}, nullptr, points.Get(), {{"locked", true}, {"ready", false}, {"", true}, {"", true}});

    const auto all = machina->GetAllMachinaSkillStatusModels();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::tuple(all[0].MachinaSkillId, all[0].IsLocked, all[0].SkillLevel), std::tuple("m-ready", false, 4));
    EXPECT_EQ(std::tuple(all[1].MachinaSkillId, all[1].IsLocked, all[1].IsAvailable, all[1].SkillLevel),
              std::tuple("m-locked", true, false, 1));
    EXPECT_TRUE(machina->IsSkillLocked(locked->GetUId()));
    const auto outsider = Spawn("outsider", Faction::Player);
    for (const auto& [user, id] : {std::pair(ready.Get(), "m-ready"), std::pair(outsider.Get(), "")}) {
        EXPECT_EQ(machina->IsSkillExisted(user->GetUId()), *id != 0) << user->GetName();
        EXPECT_EQ(machina->GetSkillId(user->GetUId()), id) << user->GetName();
    }

    const auto ordered = machina->GetAllMachinaSkillStatusModelsFromSquadPreset();
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0].MachinaSkillId, "m-ready");
    EXPECT_FALSE(ordered[0].IsAutoUsed);

    const Owned<MachinaAutoHandler> automatic = MakeOwned<MachinaAutoHandler>();
    automatic->Init(nullptr, nullptr, machina.Get(), points.Get(), false, Faction::Player);
    automatic->ToggleMachinaAutoBehaviourAtIndex(0);
    EXPECT_TRUE(automatic->IsMachinaSettingDirty());
    ExpectError("Invalid indices for swapping machina skill.");
    automatic->SwapMachinaSkillPriority(0, 1);
    EXPECT_EQ(automatic->CreateSquadAutoMachinaSettings(),
              (AutoMachinaSettings{{"ready", true}, {"", true}, {"", true}, {"", true}}));
    automatic->Dispose();

    // A new wave initialises the enemy side's handler again: its list is made afresh, the player's order is kept.
    const Owned<MachinaSkillHandler> nextWave = MakeOwned<MachinaSkillHandler>();
    nextWave->Init({locked}, nullptr, points.Get(), {{"locked", true}});
    for (const Faction side : {Faction::Enemy, Faction::Player}) {
        const Owned<MachinaAutoHandler> handler = MakeOwned<MachinaAutoHandler>();
        handler->Init(nullptr, nullptr, machina.Get(), points.Get(), false, side);
        handler->Init(nullptr, nullptr, nextWave.Get(), points.Get(), false, side);
        EXPECT_EQ(handler->OrderedMachinaSkillsStatus().size(), side == Faction::Enemy ? 0u : 1u);
        handler->Dispose();
    }
    nextWave->Dispose();
    // An extra skill is named by its user like the others, and leads the status list.
    ExpectError("[MachinaSkillHandler.SetExtraMachinaSkill] Set null value to extra machina skill should not happen");
    machina->SetExtraMachinaSkill({});
    EXPECT_FALSE(machina->IsExtraMachinaSkill("m-locked"));
    machina->SetExtraMachinaSkill(
        {.SkillUser = outsider.Get(), .MachinaSkillId = "m-locked", .MachinaPointRequire = 2});
    EXPECT_EQ(machina->GetSkillId(outsider->GetUId()), "m-locked");
    EXPECT_TRUE(machina->IsExtraMachinaSkill("m-locked"));
    const auto withExtra = machina->GetAllMachinaSkillStatusModels();
    ASSERT_EQ(withExtra.size(), 3u);
    EXPECT_EQ(std::tuple(withExtra[0].MachinaSkillId, withExtra[0].ElementType, withExtra[0].IsLocked),
              std::tuple("m-locked", ElementTypeEnum(ElementTypeEnum::NONE), false));
    machina->Dispose();
}

// The use of an extra skill is refused in the handler's own words: another skill's id, then too few points for it.
TEST_F(SkillHandlers, AnExtraMachinaSkillThatCannotBeUsedIsRefusedInTheHandlersWords) {
    // The combat state's events, which the handler finds in the shared context.
    GameplayCombatStateEvents events(nullptr, nullptr);
    const auto ready = Spawn("ready", Faction::Player);
    const auto outsider = Spawn("outsider", Faction::Player);
    const Owned<MachinaPointHandler> points = MakeOwned<MachinaPointHandler>();
    const Owned<MachinaSkillHandler> machina = MakeOwned<MachinaSkillHandler>();
    // Before the handler is set up it has no users to map the skill to.
    const ExtraMachinaSkillModel extra{
        .SkillUser = outsider.Get(), .MachinaSkillId = "m-locked", .MachinaPointRequire = 2};
    ExpectError("[MachinaSkillHandler.SetExtraMachinaSkill] skillIdLookup doesn't setup properly before call this "
                "function");
    machina->SetExtraMachinaSkill(extra);
    EXPECT_FALSE(machina->IsExtraMachinaSkill("m-locked"));
    machina->Init({ready}, nullptr, points.Get(), {{"ready", false}});
    machina->SetExtraMachinaSkill(extra);

    const std::string prefix = "[MachinaSkillHandler.SetExtraMachinaSkillAsPendingSkill] ";
    ExpectError(prefix +
                "Target machina skill doesn't match machina skill in player character and extra machina skill");
    events.MachinaSkillUsed(outsider->GetUId(), "m-ready");
    ExpectError(prefix + "Not enough Machina Point to use extra machina skill:m-locked");
    events.MachinaSkillUsed(outsider->GetUId(), "m-locked");
    EXPECT_FALSE(machina->IsSkillPending());
    machina->Dispose();
}

// Characters that join later, such as a wave's enemies, are added once each; the dead are refused.
TEST_F(SkillHandlers, LateSkillUsersAreAddedOnceAndTheDeadAreRefused) {
    const auto cadet = Spawn("cadet", Faction::Player);
    const auto late = Spawn("late", Faction::Enemy);
    const auto fallen = Spawn("fallen", Faction::Enemy);
    for (const auto& character : {cadet, late, fallen})
        character->MarkRented(); // as their pool does
    fallen->StatsController()->TakeDamage(5000, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    ASSERT_TRUE(fallen->IsDead());
    const Owned<FlashSkillHandler> flash = MakeOwned<FlashSkillHandler>();
    flash->Init({cadet}, nullptr);
    ExpectError("Dead character can't be add into skill handler");
    flash->UpdateSkillUsers({late, fallen});
    ExpectError("UpdateSkillUser: Fail to update skill user since it already exist in the lookup. UID = <" +
                late->GetUId().ToString() + ">, GameDataID = <late>, Faction = <Enemy>.");
    flash->UpdateSkillUsers({late});
    ExpectError("UpdateSkillUser: Fail to update skill user since it already exist in the lookup. UID = <" +
                cadet->GetUId().ToString() + ">, GameDataID = <cadet>, Faction = <Player>.");
    flash->UpdateSkillUser(cadet.Get());
    ExpectError("Update Skill user with null value");
    flash->UpdateSkillUsers(CharacterList(1));
    flash->Dispose();
}

TEST_F(SkillHandlers, SummonsLoadExpireInTheirOwnTimeAndReplaceTheirOwnersSingleSummon) {
    const auto owner = Spawn("owner", Faction::Player);
    const Owned<SummonManager> summons = MakeOwned<SummonManager>();
    summons->Init();
    std::vector<std::string> events;
    summons->EventSummonNewObject.Add(
        &listener, [&events](ISummonAble* summon) { events.push_back("new " + summon->GetSummonId()); });
    summons->EventSummonObjectExpired.Add(
        &listener, [&events](ISummonAble* summon) { events.push_back("expired " + summon->GetSummonId()); });

    summons->Summon("cloud", 2.0f, {3, 0, 1}, owner, true);
    ASSERT_TRUE(RunUntil([&] { return !summons->SummonedObjectList().empty(); }));
    const Ref<ISummonAble> first = summons->SummonedObjectList().at(0);
    EXPECT_EQ(dynamic_cast<Component*>(first.Get())->GetTransform()->Position(), Vector3(3, 0, 1));
    EXPECT_EQ(summons->GetSummonedObjects(owner->GetUId()).size(), 1u);

    // Expired in its own update once two seconds have counted, cleared in the next.
    summons->UpdateLogic(1.5f);
    summons->UpdateLogic(0.5f);
    EXPECT_TRUE(first->IsExpired());
    EXPECT_EQ(summons->SummonedObjectList().size(), 1u);
    summons->UpdateLogic(0.1f);
    EXPECT_TRUE(summons->SummonedObjectList().empty());
    EXPECT_TRUE(summons->GetSummonedObjects(owner->GetUId()).empty());

    // A second single summon of the same owner ends the first before it loads; others may have many.
    summons->Summon("cloud", {}, VECTOR_ZERO, owner, true);
    summons->Summon("spark", {}, VECTOR_ZERO, owner, true);
    ASSERT_TRUE(RunUntil([&] { return summons->SummonedObjectList().size() == 2; }));
    summons->Summon("cloud", {}, VECTOR_ZERO, owner, true);
    EXPECT_EQ(summons->SummonedObjectList().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return summons->SummonedObjectList().size() == 2; }));
    EXPECT_THAT(events, testing::ElementsAre("new cloud", "expired cloud", "new cloud", "new spark", "expired cloud",
                                             "new cloud"));

    // While a cut-scene is prepared the request waits; it is dropped when the state ends without it.
    summons->SetIsWaitForSkillCutscene(true);
    summons->Summon("spark", {}, VECTOR_ZERO, owner, true);
    Frames(5);
    EXPECT_EQ(summons->SummonedObjectList().size(), 2u);
    summons->TriggerPostCutsceneActions();
    ASSERT_TRUE(RunUntil([&] { return summons->SummonedObjectList().size() == 3; }));
    summons->Summon("spark", {}, VECTOR_ZERO, owner, true);
    summons->ClearActionCaches();
    summons->TriggerPostCutsceneActions();
    Frames(5);
    EXPECT_EQ(summons->SummonedObjectList().size(), 3u);

    // The stage hides and shows every summon's effects at once.
    const auto shown = [&] {
        std::vector<bool> result;
        for (const Ref<ISummonAble>& summon : summons->SummonedObjectList())
            result.push_back(
                dynamic_cast<Component*>(summon.Get())->GetSceneObject()->FindById("vfxContainer")->IsActiveSelf());
        return result;
    };
    summons->SetSummonObjectsActiveStatus(false);
    EXPECT_EQ(shown(), std::vector<bool>(3, false));
    summons->SetSummonObjectsActiveStatus(true);
    EXPECT_EQ(shown(), std::vector<bool>(3, true));
    summons->Dispose();
    EXPECT_TRUE(summons->SummonedObjectList().empty());
}

// Chris's cloud names each action its summon data leaves out, and refuses a summon without any actions at all.
TEST_F(SkillHandlers, ChrisCloudsNameTheActionsTheirDataLacks) {
    const auto chris = Spawn("chris", Faction::Player);
    ChrisSummonSkillHandler handler;
    handler.Init();
    ExpectError("Action IDs is null or empty, something went wrong.");
    handler.SetupSummonActions(chris, "chris-summon", {});
    for (const std::string type : {"Heal", "AttackUp", "CritDamageUp"})
        ExpectError("Action type " + type + " is missing from summon actionIds param.");
    handler.SetupSummonActions(chris, "chris-summon", {"hit"});
    handler.Dispose();
}

// Chris's cloud lowers the accuracy of whoever stands in it, once; an ally is healed in its first frame inside and
// then every three seconds of game time, the interval keeping what a long frame carried past them. Only the last
// cloud to let a character go takes the lowered accuracy away.
TEST_F(SkillHandlers, ChrisCloudsServeAnAllyInItsFirstFrameAndThenEveryThreeSeconds) {
    const auto chris = Spawn("chris", Faction::Player);
    const auto ally = Spawn("ally", Faction::Player);
    const auto enemy = Spawn("enemy", Faction::Enemy);
    for (const auto& character : {chris, ally, enemy})
        character->MarkRented(); // as their pool does
    ChrisSummonSkillHandler handler;
    handler.Init();
    handler.SetupSummonActions(chris, "chris-summon", {"weaken", "heal", "shield", "shield"});
    handler.EnableCombatLogic();
    ally->StatsController()->TakeDamage(900, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    handler.AddCharacterReference(ally.Get());
    handler.AddCharacterReference(enemy.Get());
    handler.AddCharacterReference(enemy.Get()); // inside two clouds

    std::vector<float> healths;
    for (const float frame : {0.1f, 2.8f, 0.5f, 2.5f, 0.2f}) {
        const float before = Health(ally);
        handler.UpdateLogic(frame);
        healths.push_back(Health(ally) - before);
    }
    // Healed at once (interval 3.1 → 0.1), not at 2.9, at 3.4 (→ 0.4), not at 2.9, at 3.1.
    EXPECT_GT(healths[0], 0);
    EXPECT_EQ(healths[1], 0);
    EXPECT_GT(healths[2], 0);
    EXPECT_EQ(healths[3], 0);
    EXPECT_GT(healths[4], 0);
    EXPECT_EQ(Stacks(ally, "atk-down"), 1);
    EXPECT_EQ(Stacks(enemy, "atk-down"), 1);
    EXPECT_EQ(Health(enemy), 1000);

    // Leaving one of its two clouds keeps the enemy inside; leaving the second ends the lowered accuracy for good.
    handler.RemoveCharacterReference(enemy.Get(), false);
    enemy->StatusEffectHandler()->RemoveStatusEffectStack("atk-down", 1);
    handler.UpdateLogic(0.1f);
    EXPECT_EQ(Stacks(enemy, "atk-down"), 1);
    handler.RemoveCharacterReference(enemy.Get(), true);
    EXPECT_EQ(Stacks(enemy, "atk-down"), 0);
    handler.UpdateLogic(0.1f);
    EXPECT_EQ(Stacks(enemy, "atk-down"), 0);
    ExpectError("Character is not in the summon area, cannot remove reference to summon.");
    handler.RemoveCharacterReference(enemy.Get(), true);
    handler.Dispose();
    EXPECT_EQ(Stacks(ally, "atk-down"), 0);
}

} // namespace
} // namespace pellinor
