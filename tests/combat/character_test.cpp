/*
 * Tests characters without a full battle: pooling, stats, status effects, energy, targets,
 * sighting and summons. A fixture loads a small table of game data and mounts one character
 * prefab; characters come from the pool, through a routine that must run to its end, or are built
 * straight from the prefab's markup. InitStats gives a character its numbers and comes before its
 * health or effects are used. Time moves by calls to UpdateLogic with seconds, or by real frames
 * where contacts and enabling matter. Messages that the small data provokes are allowed
 * beforehand, and wanted ones are announced before the call that logs them.
 */
#include "combat_test.h"

#include "engine/navigation/navigation_agent.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/character_sighting_range_trigger.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/summon_spawn_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

namespace {

// The numbers here come back in the checks. The distance ratio 0.01 turns a sighting range of 300
// into 3 units, and 30 percent of the flash skill's cost of 100 gives 30 starting energy. The hero
// is given no basic attack, hence the message about it that the tests allow.
constexpr std::string_view CHARACTER_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 0.01},
    "player_character_global_data": {"target_sighting_range": 300, "initial_energy_percent": 30},
    "player_character_stats_data": {
        "hero": {"id": "hero", "character_type": "playable", "elements": ["Fang"], "base_hp": 500},
        "turret": {"id": "turret", "character_type": "playable", "base_hp": 200, "base_atk": 40}},
    "player_character_assets_data": {"hero": {"id": "hero", "asset_name": "HeroBody"}},
    "player_character_flash_skill_data": {
        "hero-flash": {"id": "hero-flash", "character_id": "hero", "skill_quality": "basic", "cost": 100, "action_ids": ["hero-flash-hit"]}},
    "character_skill_action_data": {"hero-flash-hit": {"action_id": "hero-flash-hit", "action_class": "damage_direct", "action_value": 100}},
    "summon_object_data": {"turret": {"id": "turret", "stat_ref": "base"}},
    "summon_object_stats_data": {"turret": {"id": "turret", "base_hp": 200, "base_atk": 40}},
    "character_status_effect_data": {
        "burn": {"status_effect_id": "burn", "status_effect_group": "damage_over_time", "type": "negative",
                 "expire_condition": "duration", "is_removable": true},
        "stun": {"status_effect_id": "stun", "status_effect_group": "crowd_control", "type": "crowd_control",
                 "expire_condition": "duration", "param_type": "stun", "is_removable": true},
        "mute": {"status_effect_id": "mute", "status_effect_group": "crowd_control", "type": "crowd_control",
                 "expire_condition": "duration", "param_type": "mute", "is_removable": true},
        "taunt": {"status_effect_id": "taunt", "status_effect_group": "crowd_control", "type": "crowd_control",
                  "expire_condition": "duration", "param_type": "taunt", "is_removable": true},
        "frost": {"status_effect_id": "frost", "status_effect_group": "crowd_control", "type": "crowd_control",
                  "expire_condition": "duration", "param_type": "frost_bite", "is_removable": true},
        "guard": {"status_effect_id": "guard", "status_effect_group": "stat_effect", "type": "positive",
                  "expire_condition": "duration", "param_type": "defense_f", "is_removable": true}}})";

// The address equals the hero's asset_name, which is how the pool comes to load this markup. The
// opening tag is exactly 37 characters long, and several tests replace those 37 to build a
// character directly. Whoever changes the tag must change that count too.
constexpr std::string_view HERO_TEMPLATE = R"(<object address="HeroBody" id="root">
    <PlayerCharacterController targetIndicatorPoint="root" skillIndicatorPoint="root" aimingPoint="root"
        characterBarPoint="root" characterCollider="body" animationController="root" movementController="root"
        combatController="root" sightingRangeTrigger="sight"/>
    <CharacterAnimationController/>
    <NavigationAgent/>
    <CharacterMovementController navMeshAgent="root"/>
    <PlayerCombatController/>
    <object id="body"><CapsuleCollider/><CharacterCollisionDetector characterController="root"/></object>
    <object id="sight"><SphereCollider isTrigger="true"/><PlayerCharacterSightingRangeTrigger character="root"/></object>
</object>)";

// Gives each test its own data, asset manager and pool, so idle counts and edited records do not
// carry over from one test to the next.
class BattleCharacters : public CombatTest {
protected:
    BattleCharacters() {
        Load(CHARACTER_DATA);
        AllowError("Missing animator reference");
        Mount(std::string(HERO_TEMPLATE));
        // Registered by address, so it must be taken out before the member is destroyed. The
        // destructor does this in its body, which runs before the members go.
        SharedContext::Add<AssetManager>(&assets);
    }
    ~BattleCharacters() override { SharedContext::Remove<AssetManager>(); }

    // Renting is a routine that may take several frames and hands the character to a callback. The
    // callback writes to a local variable by reference, so the routine has to end before this
    // method returns. If nothing is delivered the result is empty, which the callers check for.
    Ref<PlayerCharacterController> Rent() {
        Ref<PlayerCharacterController> rented;
        const RoutineHandle renting = pool->StartRoutine(pool->Rent(
            "hero", GameplayFactionEnum::Player, Unguarded([&rented](Ref<BaseCharacterController> character) {
                rented = character.As<PlayerCharacterController>();
            })));
        EXPECT_TRUE(RunUntil([&] { return !renting.IsRunning(); }));
        return rented;
    }
    // Level and attack are the same for all tests. Fields not set here keep their defaults, so a
    // test that needs more, such as a recharge rate, fills it in afterwards.
    static CharacterStatInfo Stats(std::string id, float health) {
        CharacterStatInfo info;
        info.CharacterID = std::move(id);
        info.Level = 10;
        info.Health = health;
        info.Attack = 50;
        return info;
    }
    // Three seconds with one tick a second make three ticks. Burn(user, 30) thus takes 90 health
    // from a character that lives through it.
    Shared<BaseStatusEffectParam> Burn(ISkillUser* user, float perTick) const {
        Shared<DamageOverTimeEffectParam> burn = MakeShared<DamageOverTimeEffectParam>();
        burn->StatusEffectUser = user;
        burn->StatusEffectID = "burn";
        burn->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
        burn->Duration = 3;
        burn->Value = perTick;
        burn->TriggerDamageInterval = 1;
        return burn;
    }

    AssetManager assets;
    Ref<CharacterPool> pool = SceneObject::Create("Pool")->AddComponent<CharacterPool>();
};

TEST_F(BattleCharacters, APooledCharacterComesBackWithANewIdWhileOldHoldersStillTellItApart) {
    AllowError("Fail to get basic attack");
    const Shared<BaseCharacterData> hero = data->TryGetCharacterData("hero");
    // One hero is loaded ahead of time, so the counts and identity checks below concern a single
    // known object.
    const RoutineHandle preloading = pool->StartRoutine(pool->PreloadCharacters({{hero, 1}}));
    ASSERT_TRUE(RunUntil([&] { return !preloading.IsRunning(); }));
    ASSERT_EQ(pool->IdleCount("hero"), 1);

    const Ref<PlayerCharacterController> first = Rent();
    ASSERT_TRUE(first);
    first->InitStats(Stats("hero", 500));
    // Kept as a copy, because returning the character empties its own id.
    const Guid firstId = first->GetUId();
    EXPECT_FALSE(firstId.IsEmpty());
    EXPECT_FALSE(first->IsDead());

    // Results, shots and routines keep the character and the id of the use they saw.
    const DamageTakenInfo result =
        first->StatsController()->TakeDamage(100, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(result.DefenderUId, firstId);
    ASSERT_TRUE(first->StatusEffectHandler()->TryAddStatusEffect(Burn(first.Get(), 10)));
    // The effect is held from outside the handler on purpose. The return disposes it, but the
    // object lives on as long as this pointer does, as it would with a routine or a shot still
    // under way.
    const Shared<BaseStatusEffect> burning =
        first->StatusEffectHandler()->ActiveStatusEffectContainer().at("burn").front();

    pool->Return(first);
    EXPECT_TRUE(first->IsReturned());
    EXPECT_TRUE(first->IsDead()); // back in the pool it counts as dead, whatever its health
    EXPECT_TRUE(first->GetUId().IsEmpty());
    EXPECT_TRUE(burning->IsDisposed());
    // Returning the character has already disposed it, so a direct Dispose must be turned away
    // with this message.
    ExpectError("already disposed but call disposed again");
    first->Dispose();
    // A second return only warns.
    pool->Return(first);
    // Still 1: a second entry for the same character would let two renters hold it at once.
    EXPECT_EQ(pool->IdleCount("hero"), 1);

    const Ref<PlayerCharacterController> second = Rent();
    ASSERT_EQ(second.Get(), first.Get()); // the very object, the one returned last
    second->InitStats(Stats("hero", 500));
    // The pointer is the same for both uses and cannot tell them apart; the id can. A result
    // stored during the first use therefore does not match the second.
    EXPECT_NE(second->GetUId(), firstId);
    EXPECT_NE(result.DefenderUId, second->GetUId());
    // The 100 damage of the first use is gone, as InitStats starts the health afresh.
    EXPECT_FLOAT_EQ(second->StatsController()->Health(), 500);
    EXPECT_FALSE(second->StatusEffectHandler()->HasActiveStatusEffect());
    // The old use's effect, still held, no longer reaches the new use.
    burning->UpdateLogic(5);
    // Five seconds would cover the three ticks of the burn, but a disposed effect deals nothing,
    // so the health stays at 500.
    EXPECT_FLOAT_EQ(second->StatsController()->Health(), 500);
}

TEST_F(BattleCharacters, DamageOverTimeTicksEachWholeIntervalAndADeathInATickWaitsForIt) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    hero->InitStats(Stats("hero", 100));
    std::vector<float> ticks;
    int deaths = 0;
    hero->EventCharacterDamageTaken.Add(
        &listener, [&](BaseCharacterController*, const DamageTakenInfo& info) { ticks.push_back(info.DamageValue); });
    // The battle resets a dead character's effects from inside the tick that killed it.
    hero->EventCharacterDied.Add(&listener, [&](BaseCharacterController* character) {
        ++deaths;
        character->StatusEffectHandler()->Reset();
    });
    ASSERT_TRUE(hero->StatusEffectHandler()->TryAddStatusEffect(Burn(hero.Get(), 30)));
    // Ticks fall at 1 s and at 2 s, and the half second left over is carried into the next update.
    // Health goes from 100 to 70 to 40.
    hero->StatusEffectHandler()->UpdateLogic(2.5f);
    EXPECT_EQ(ticks, (std::vector<float>{30, 30}));
    // The carried 0.5 s and this 0.5 s complete the third interval just as the duration of 3 s
    // ends. That tick must not be lost to the expiry; it leaves 10 health.
    hero->StatusEffectHandler()->UpdateLogic(0.5f); // the third tick, in the frame that ends it
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(hero->StatusEffectHandler()->HasActiveStatusEffect());

    ASSERT_TRUE(hero->StatusEffectHandler()->TryAddStatusEffect(Burn(hero.Get(), 30)));
    // The first tick takes 30 from the 10 health left and kills. The handler then resets the
    // effects while the update is still working on them, so the update must cope with its effects
    // going away, and the two intervals left must not bring a second death.
    hero->StatusEffectHandler()->UpdateLogic(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_FALSE(hero->StatusEffectHandler()->HasActiveStatusEffect());
}

TEST_F(BattleCharacters, ASummonDiesOnceHoweverItGoes) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> owner = Rent();
    ASSERT_TRUE(owner);
    owner->InitStats(Stats("hero", 500));
    // The first 37 characters are the opening tag with its address. Replacing them gives a plain
    // object with the same components and references, built without the pool.
    const Ref<PlayerCharacterController> turret =
        Build(std::string(HERO_TEMPLATE).replace(0, 37, "<object id=\"root\">"))
            ->GetComponent<PlayerCharacterController>();
    // No stage here: the walk and the tutorial hooks find nothing.
    AllowError("Sample position failed");
    AllowError("GameState event module is missing");
    int deaths = 0;
    // Starts as true so that the last check also fails if the handler did not run at all.
    bool wasDeadWhenAnnounced = true;
    const Guid summon = Guid::NewGuid();
    // The summon gets its id from the caller, and takes on the owner's id and data id, which are
    // compared with the owner below.
    turret->InitSummon(summon, "turret", 10.0f, data->TryGetSummonObjectData("turret"), owner.Get());
    EXPECT_EQ(turret->SummonedGuid(), summon);
    EXPECT_EQ(std::pair(turret->OwnerGuid(), turret->GetOwnerGameDataId()),
              std::pair(owner->GetUId(), owner->GetGameDataID()));
    EXPECT_EQ(turret->SummonDuration(), 10.0f);
    EXPECT_FALSE(turret->IsExpireWhenWaveEnd() || turret->IsExpireWhenOwnerDied()) << "its data sets neither";
    turret->EventCharacterDied.Add(&listener, [&](BaseCharacterController* character) {
        ++deaths;
        wasDeadWhenAnnounced = character->IsDead();
    });
    EXPECT_EQ(turret->GetOwnerGuid(), owner->GetUId());
    EXPECT_FLOAT_EQ(turret->StatsController()->MaxHealth(), 200);
    turret->DeploySummon();

    // 500 damage against 200 health kills it long before its 10 seconds are over. Death and expiry
    // are kept apart: the summon is dead, yet neither expiry flag is set.
    turret->StatsController()->TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(turret->IsExpired());
    EXPECT_FALSE(turret->IsSummonExpired());
    // Eleven seconds go past the duration of 10, so the fallen summon now expires as well, which
    // must not announce its death again.
    for (int second = 0; second < 11; ++second)
        turret->UpdateLogic(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(turret->IsExpired());
    EXPECT_TRUE(turret->IsSummonExpired());
    EXPECT_TRUE(turret->IsDead());
    // The handlers run before the character counts as dead, so one that asks IsDead is told false.
    // Code that listens for a death must go by the event itself.
    EXPECT_FALSE(wasDeadWhenAnnounced);
}

// A combat-level parameter that names no skill of the owner leaves level 1, and its line begins with the method's name.
TEST_F(BattleCharacters, ASummonsUnknownCombatLevelSourceLeavesLevelOneInItsOwnWords) {
    AllowError("Fail to get basic attack");
    AllowError("Sample position failed");
    AllowError("GameState event module is missing");
    const Ref<PlayerCharacterController> owner = Rent();
    ASSERT_TRUE(owner);
    owner->InitStats(Stats("hero", 500));
    // Each row pairs a parameter with the whole text of its message, since the check at the end
    // compares complete lines.
    const struct {
        const char* param;
        const char* line;
    } cases[] = {
        {"basic_attack", "SetupSummonCombat Doesn't support SkillTypeEnum : basic_attack"},
        {"flash", "SetupSummonCombat: the owner has no flash skill; the summon stays at level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const Ref<PlayerCharacterController> turret =
            Build(std::string(HERO_TEMPLATE).replace(0, 37, "<object id=\"root\">"))
                ->GetComponent<PlayerCharacterController>();
        // Works on a copy of the record, so the parameter of one row does not stay behind in the
        // data that the next row reads.
        Shared<SummonObjectData> summonData = MakeShared<SummonObjectData>(*data->TryGetSummonObjectData("turret"));
        summonData->CombatLevelReferenceParams = {c.param};
        ExpectError(c.line);
        // Marks where the log stands. The second pass finds the first one's lines already there,
        // and they must not be counted again.
        const size_t before = Logged().size();
        turret->InitSummon(Guid::NewGuid(), "turret", 10.0f, summonData, owner.Get());
        EXPECT_EQ(turret->CombatLevel(), 1);
        std::vector<std::string> lines;
        for (size_t i = before; i < Logged().size(); ++i)
            if (Logged()[i].text.find("SetupSummonCombat") != std::string::npos)
                lines.push_back(Logged()[i].text);
        // Comparing the lists asks for exactly one such line: a missing line, a repeated one or
        // another wording fails.
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

TEST_F(BattleCharacters, CrowdControlsGateEachKindOfSkill) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    hero->InitStats(Stats("hero", 500));
    using T = CharacterSkillTypeEnum;
    // This order is the order of the columns in the table below, so the two must be changed
    // together.
    const std::vector<CharacterSkillTypeEnum> kinds = {T::BasicAttack, T::Flash,   T::Combat,
                                                       T::Machina,     T::Passive, T::Ultimate};
    // Per crowd control, whether each kind above is allowed.
    const struct {
        const char* id;
        CrowdControlTypeEnum type;
        // Read against the kinds above: stun leaves just the passive, mute leaves the basic attack
        // and the passive, taunt blocks machina alone and frost bite blocks combat skills alone.
        std::vector<bool> allowed;
    } cases[] = {
        {"", {}, {true, true, true, true, true, true}},
        {"stun", CrowdControlTypeEnum::Stun, {false, false, false, false, true, false}},
        {"mute", CrowdControlTypeEnum::Mute, {true, false, false, false, true, false}},
        {"taunt", CrowdControlTypeEnum::Taunt, {true, true, true, false, true, true}},
        {"frost", CrowdControlTypeEnum::FrostBite, {true, true, false, true, true, true}},
    };
    for (const auto& c : cases) {
        // Each row starts with no effects, or the stun of one row would still block skills in the
        // next.
        hero->StatusEffectHandler()->RemoveAllActiveStatusEffect();
        if (*c.id) {
            Shared<CrowdControlEffectParam> param = MakeShared<CrowdControlEffectParam>();
            param->StatusEffectID = c.id;
            param->ExpireCondition = StatusEffectExpireConditionEnum::Duration;
            param->Duration = 5;
            param->CrowdControlType = c.type;
            ASSERT_TRUE(hero->StatusEffectHandler()->TryAddStatusEffect(param));
        }
        std::vector<bool> allowed;
        for (CharacterSkillTypeEnum kind : kinds)
            allowed.push_back(hero->IsSkillable(kind));
        EXPECT_EQ(allowed, c.allowed) << c.id;
    }
    // A default skill type is none of the kinds, so it is refused with a message and not let
    // through.
    ExpectError("IsSkillable| Skill type is null");
    EXPECT_FALSE(hero->IsSkillable({}));
}

TEST_F(BattleCharacters, ACharacterEntersCombatWithItsFirstTargetAndLeavesItWithItsLastOpponent) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    const Ref<PlayerCharacterController> first = Rent();
    const Ref<PlayerCharacterController> second = Rent();
    ASSERT_TRUE(hero && first && second);
    // None of the three has been returned, so the pool must hand out separate characters. With one
    // object behind both names, the switch of targets below would show nothing.
    ASSERT_NE(first.Get(), second.Get());
    CharacterStatInfo stats = Stats("hero", 500);
    stats.BaseCharacterData = data->TryGetCharacterData("hero");
    hero->InitStats(stats);
    // Out of combat the hero walks to the next zone, and there is no stage here.
    AllowError("Sample position failed");
    int entered = 0, left = 0;
    hero->EventCharacterEnterCombat.Add(&listener, [&](BaseCharacterController*) { ++entered; });
    hero->EventCharacterLeftCombat.Add(&listener, [&](BaseCharacterController*) { ++left; });

    hero->SetTarget(first.Get());
    hero->SetTarget(second.Get());
    EXPECT_EQ(entered, 1) << "a new target for a character in combat is no second entry";
    EXPECT_EQ(hero->GetCurrentTarget().Get(), second.Get());
    // The forced target lies over the normal one without replacing it, so clearing it brings the
    // second character back with no new call to SetTarget.
    hero->SetOverrideTarget(first.Get());
    EXPECT_EQ(hero->GetCurrentTarget().Get(), first.Get()) << "a skill's forced target goes first";
    hero->SetOverrideTarget(nullptr);
    EXPECT_EQ(hero->GetCurrentTarget().Get(), second.Get());

    // The event is raised by hand, so no opponent has to walk out of range for the hero to leave
    // combat.
    hero->SightingRangeTrigger()->EventAllOpponentLeftSightingRange();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(hero->GetCurrentTarget());
    EXPECT_TRUE(hero->IsCoolDownAfterCombat());
    hero->SetTarget(first.Get());
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(hero->IsCoolDownAfterCombat()) << "a new target ends the cool-down";

    // The hero's one element, and none past it.
    EXPECT_EQ(hero->GetElement(0), ElementTypeEnum::Fang);
    // An index past the end or below zero gives NONE and does not read outside the list.
    EXPECT_EQ(hero->GetElement(1), ElementTypeEnum::NONE);
    EXPECT_EQ(hero->GetElement(-1), ElementTypeEnum::NONE);
}

TEST_F(BattleCharacters, ATableOfStatsIsWrittenUntilAStatThatCannotBe) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    hero->InitStats(Stats("hero", 500));
    using S = CharacterStatTypeEnum;
    ExpectError("can't set character");
    ExpectError("can't modify stat for character");
    AllowError("Cannot find stat shield");
    AllowError("Fail to set stat with type shield");
    // Stats are written one after another and nothing is rolled back. Attack is already 99 when
    // Shield fails, so an answer of false can still leave part of the table applied.
    EXPECT_FALSE(CharacterStatModificationHelper::TryModifyCharacterStats(hero, {{S::Attack, 99}, {S::Shield, 5}}));
    EXPECT_FLOAT_EQ(hero->StatsController()->Attack(), 99); // written before the failure
    // For a list of characters the answer is true although the one stat given cannot be written,
    // so the result does not tell whether the stats were applied.
    EXPECT_TRUE(CharacterStatModificationHelper::TryModifyCharactersStats({hero}, {{S::Shield, 5}}));

    // 1000 damage against 500 health. A dead character is refused before a stat is written, so
    // Attack keeps its 99 and does not become 1.
    hero->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_FALSE(CharacterStatModificationHelper::TryModifyCharacterStats(hero, {{S::Attack, 1}}));
    EXPECT_FLOAT_EQ(hero->StatsController()->Attack(), 99);
}

TEST_F(BattleCharacters, ADamageRecordPrintsWhatItKnows) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    DamageLogMessageModel missed;
    missed.SetBasicInfo(hero.Get(), nullptr, nullptr, true, false, false, false, false);
    EXPECT_TRUE(missed.AttackerName.empty()); // nothing is written without both users
    // With both users given, the record is filled in. The fourth argument is the hit flag, now
    // false, which the message prints as False.
    missed.SetBasicInfo(hero.Get(), hero.Get(), nullptr, false, false, false, false, false);
    const std::string direct = missed.ToDamageDirectLogMessage();
    EXPECT_NE(direct.find("[IsHit] : <color=yellow>False </color>"), std::string::npos);
    EXPECT_EQ(direct.find("Formula"), std::string::npos); // a miss shows the basic section only

    DamageLogMessageModel tick;
    tick.SetBasicInfo(hero.Get(), hero.Get(), nullptr, true, true, false, false, false);
    tick.BaseDamage = 100;
    tick.CritDMGMultiplier = 1.5f;
    // The fields are set independently: 100 * 1.5 would be 150, so finding 135 in the text shows
    // that the message prints this field and does not work the damage out itself.
    tick.OutgoingDamage = 135;
    const std::string text = tick.ToDamageOverTimeLogMessage();
    EXPECT_NE(text.find("[BaseDamage] : <color=yellow>100 </color>"), std::string::npos);
    EXPECT_NE(text.find("[FinalCritDMG] : <color=yellow>1.5 </color>"), std::string::npos);
    EXPECT_NE(text.find("[OUTGOING DMG]</color> : <color=yellow>135 </color>"), std::string::npos);
}

TEST_F(BattleCharacters, AnOpponentSeenTwiceIsListedOnceAndLeavesOnce) {
    AllowError("Fail to get basic attack");
    AllowError("missing or invalid layer"); // the template has no animator
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    // The hero is switched on because its sighting trigger has to take part in the frames run
    // below.
    hero->GetSceneObject()->SetActive(true);
    hero->InitStats(Stats("hero", 500));
    // An opponent whose body has two colliders.
    std::string xml = std::string(HERO_TEMPLATE).replace(0, 37, "<object id=\"root\" position=\"0 0 2\">");
    // Goes in before the last closing tag, which makes the arm a child of the root. Its detector
    // names the same character as the body's, so one foe reports through two colliders.
    xml.insert(
        xml.rfind("</object>"),
        R"(<object id="arm" position="0 0 0.5"><SphereCollider/><CharacterCollisionDetector characterController="root"/></object>)");
    const Ref<PlayerCharacterController> foe = Build(xml)->GetComponent<PlayerCharacterController>();
    foe->Init(data->TryGetCharacterData("hero"), GameplayFactionEnum::Enemy);
    foe->InitStats(Stats("hero", 500));

    CharacterSightingRangeTrigger& sight = *hero->SightingRangeTrigger();
    int entered = 0, left = 0;
    sight.EventOpponentEnteredSightingRange.Add(&listener, [&] { ++entered; });
    sight.EventAllOpponentLeftSightingRange.Add(&listener, [&] { ++left; });
    EXPECT_FLOAT_EQ(sight.SightingRange(), 3);

    // The foe stands 2 units away, within the range of 3. This sweep sees it, and the contacts of
    // its two colliders report it again, yet it must come to one entry and one event.
    sight.ForceUpdateSightingCheck();
    Frames(2); // the trigger contacts of both colliders arrive too
    EXPECT_EQ(sight.CharacterControllers().size(), 1u);
    EXPECT_EQ(entered, 1);

    // 50 units is far past the range, so both colliders leave, and the two departures together
    // must raise the event a single time.
    foe->GetTransform()->SetPosition({0, 0, 50});
    Frames(2);
    EXPECT_TRUE(sight.CharacterControllers().empty());
    EXPECT_FALSE(sight.HasDetected());
    EXPECT_EQ(left, 1);
}

// A deployed character sees at once the opponents ahead along the stage, however far, but not those behind it nor its
// allies; a sweep that sees nobody clears the sighting without telling that everyone left.
TEST_F(BattleCharacters, TheDeploySweepSeesOpponentsAheadOnly) {
    AllowError("Fail to get basic attack");
    AllowError("missing or invalid layer");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    hero->GetSceneObject()->SetActive(true);
    hero->InitStats(Stats("hero", 500));
    // Builds a character straight from the markup and puts it at a point on the stage. The faction
    // decides whether the hero takes it for an opponent.
    const auto place = [&](GameplayFactionEnum faction, Vector3 position) {
        const Ref<PlayerCharacterController> other =
            Build(std::string(HERO_TEMPLATE).replace(0, 37, "<object id=\"root\">"))
                ->GetComponent<PlayerCharacterController>();
        other->Init(data->TryGetCharacterData("hero"), faction);
        other->InitStats(Stats("hero", 500));
        other->GetTransform()->SetPosition(position);
        return other;
    };
    // At 40 units this one is far outside the range of 3, so only the sweep can find it. The enemy
    // behind is about as far away and the ally is nearer, so distance does not explain why they
    // are left out.
    const Ref<PlayerCharacterController> ahead = place(GameplayFactionEnum::Enemy, {1, 0, 40});
    const Ref<PlayerCharacterController> behind = place(GameplayFactionEnum::Enemy, {0, 0, -40});
    const Ref<PlayerCharacterController> ally = place(GameplayFactionEnum::Player, {0, 0, 20});

    CharacterSightingRangeTrigger& sight = *hero->SightingRangeTrigger();
    int entered = 0, left = 0;
    sight.EventOpponentEnteredSightingRange.Add(&listener, [&] { ++entered; });
    sight.EventAllOpponentLeftSightingRange.Add(&listener, [&] { ++left; });
    sight.ForceUpdateSightingCheck();
    EXPECT_EQ(sight.CharacterControllers(), CharacterList{ahead});
    EXPECT_TRUE(sight.HasDetected());
    EXPECT_EQ(entered, 1);

    // The enemy is still 40 ahead but now 10 to the side. The sweep covers a limited width: 1 to
    // the side was seen, 10 is not.
    ahead->GetTransform()->SetPosition({10, 0, 40});
    sight.ForceUpdateSightingCheck();
    EXPECT_TRUE(sight.CharacterControllers().empty());
    EXPECT_FALSE(sight.HasDetected());
    EXPECT_EQ(entered, 1);
    // Here the sweep differs from a foe walking out of the trigger's range, which does raise this
    // event.
    EXPECT_EQ(left, 0);
}

TEST_F(BattleCharacters, TheStartSideIsAUnitVectorAndTheNextZoneIsWalkedToOutOfCombat) {
    AllowError("Fail to get basic attack");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    hero->InitStats(Stats("hero", 500));
    // The vector is divided by its length: (0, 0, -4) / 4 is (0, 0, -1). The side to go toward is
    // the opposite of it.
    hero->InitStartSide({0, 0, -4});
    EXPECT_EQ(hero->NormalizedStartSideVector(), Vector3(0, 0, -1));
    EXPECT_EQ(hero->NormalizedTowardSideVector(), Vector3(0, 0, 1));
    hero->InitStartSide({0, 0.000001f, 0});
    EXPECT_EQ(hero->NormalizedStartSideVector(), VECTOR_ZERO) << "too short to have a direction";
    EXPECT_EQ(hero->NormalizedTowardSideVector(), VECTOR_ZERO);

    // Cleared first, so that the flag read afterwards must have been set by MoveToNextZone.
    hero->MovementController()->SetIsMovingToNextZone(false);
    hero->MoveToNextZone();
    EXPECT_TRUE(hero->MovementController()->IsMovingToNextZone());
}

TEST_F(BattleCharacters, EnergyFillsFromItsInitialShareAndAFullBarReadiesTheFlashSkill) {
    AllowError("Fail to get basic attack");
    AllowError("Sample position failed");
    AllowError("GameState event module is missing");
    const Ref<PlayerCharacterController> hero = Rent();
    ASSERT_TRUE(hero);
    CharacterStatInfo stats = Stats("hero", 500);
    stats.AnimaRechargeRate = 0.25f; // 5 a second
    hero->InitStats(stats);
    hero->InitFlashSkill(stats, 1);
    ASSERT_TRUE(hero->GetFlashSkillController()->IsInitialized());
    EXPECT_FLOAT_EQ(hero->Energy(), 30);

    int readied = 0;
    std::vector<float> reported;
    hero->GetFlashSkillController()->EventSkillReady.Add(&listener, [&] { ++readied; });
    hero->EventEnergyUpdated.Add(&listener, [&](const std::string&, float energy, float cost) {
        reported.push_back(energy);
        EXPECT_FLOAT_EQ(cost, 100);
    });
    // 30 + 14 * 5 = 100, so the fourteenth second fills the bar exactly. Each of the fourteen
    // updates changes the energy and sends one report.
    for (int second = 0; second < 14; ++second)
        hero->UpdateLogic(1);
    EXPECT_FLOAT_EQ(hero->Energy(), 100);
    EXPECT_EQ(readied, 1);
    EXPECT_EQ(reported.size(), 14u);
    // The bar is full, so a further second changes nothing: no fifteenth report and no second
    // ready event.
    hero->UpdateLogic(1);
    EXPECT_EQ(std::pair(readied, reported.size()), std::pair(1, size_t(14)));

    // Spent, then set full by a skill: the next frame readies the skill once, though the bar did not fill.
    hero->DeductEnergy(250);
    // Taking 250 from 100 stops at 0 and does not go below it.
    EXPECT_FLOAT_EQ(hero->Energy(), 0);
    // The skill was readied by the first full bar. It has to be marked as not ready again, or
    // there would be no change left for the next frame to announce.
    hero->GetFlashSkillController()->SetSkillNotReady();
    hero->SetEnergy(100);
    // The first update readies the skill; the second shows that the event does not repeat while
    // the bar stays full.
    hero->UpdateLogic(1);
    hero->UpdateLogic(1);
    EXPECT_EQ(readied, 2);
    EXPECT_TRUE(hero->GetFlashSkillController()->IsReady());

    // A dead character's bar does not grow.
    hero->DeductEnergy(100);
    hero->StatsController()->TakeDamage(1000, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    // For a living hero this second would bring 5 energy.
    hero->UpdateLogic(1);
    EXPECT_FLOAT_EQ(hero->Energy(), 0);
}

// A summoned object's navigation agent is on for its first frame only, so that the object lands on the walkable ground
// and then stands where it landed; switched off before that frame is over, it keeps the agent as it is.
TEST_F(BattleCharacters, ASummonedObjectsAgentIsOnForItsFirstFrameOnly) {
    // The markup has the agent disabled, so finding it enabled right after the build shows that
    // the controller switched it on.
    const Ref<SceneObject> landed = Build(
        R"(<object id="root"><NavigationAgent enabled="false"/><SummonSpawnController navMeshAgent="root"/></object>)");
    const Ref<NavigationAgent> agent = landed->GetComponent<NavigationAgent>();
    EXPECT_TRUE(agent->IsEnabled()) << "on when the object comes on";
    Frames(2);
    EXPECT_FALSE(agent->IsEnabled()) << "off after its first frame";

    // Going off and on again counts as a new start, so the agent, off by now, is switched on once
    // more.
    landed->SetActive(false);
    landed->SetActive(true);
    EXPECT_TRUE(agent->IsEnabled());
    // The object goes off before a frame has passed, so the step that would disable the agent has
    // not run yet. It must not run later either, and the agent stays enabled through the two
    // frames.
    landed->SetActive(false);
    Frames(2);
    EXPECT_TRUE(agent->IsEnabled()) << "the wait ended with the object";

    ExpectError("navMeshAgent is not assigned.");
    Build(R"(<object><SummonSpawnController/></object>)");
}

} // namespace

} // namespace pellinor

namespace pellinor {
namespace {

// Where the game configuration allows test logs, a loaded character lists its components; elsewhere it says nothing.
TEST_F(BattleCharacters, ALoadedCharacterListsItsComponentsOnlyWhereTestLogsAreAllowed) {
    AllowError("Fail to get basic attack");
    ASSERT_TRUE(data->GetGameConfig());
    const Shared<BaseCharacterData> hero = data->TryGetCharacterData("hero");
    for (const bool isAllowed : {false, true}) {
        // The flag is changed in the loaded config itself and must be set before the preload whose
        // messages are gathered.
        data->GetGameConfig()->IsAllowTestLog = isAllowed;
        const size_t before = Logged().size();
        // The preload takes the number of idle characters wanted in total, not an increase: 1 in
        // the first pass and 2 in the second. Raising it by one makes each pass load a new
        // character, and it is the loading that writes the list.
        const int wanted = pool->IdleCount("hero") + 1;
        const RoutineHandle preloading = pool->StartRoutine(pool->PreloadCharacters({{hero, wanted}}));
        ASSERT_TRUE(RunUntil([&] { return !preloading.IsRunning(); }));
        ASSERT_EQ(pool->IdleCount("hero"), wanted) << "loaded either way";
        std::vector<std::string> listed;
        for (size_t index = before; index < Logged().size(); ++index)
            if (Logged()[index].text.find(" has component ") != std::string::npos)
                listed.push_back(Logged()[index].text);
        if (!isAllowed) {
            EXPECT_THAT(listed, testing::IsEmpty());
            continue;
        }
        // An assertion and not a mere expectation, because the two lines below read entries 0 and
        // 1 and would go past the end of a shorter list.
        ASSERT_GE(listed.size(), 2u);
        // The Transform comes at index 0, ahead of the controller that the markup names first.
        // Just the end of the line is compared, so text before the object's name does not matter.
        EXPECT_THAT(listed[0], testing::EndsWith("HeroBody has component Transform at index 0"));
        EXPECT_THAT(listed[1], testing::EndsWith("HeroBody has component PlayerCharacterController at index 1"));
    }
}

} // namespace
} // namespace pellinor
