#include "combat_test.h"

#include "game/combat/characters/character_pool.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

namespace {

constexpr std::string_view CHARACTER_DATA = R"({
    "game_info": {"game_distance_unit_ratio": 0.01},
    "player_character_global_data": {"target_sighting_range": 300, "initial_energy_percent": 30},
    "player_character_stats_data": {
        "hero": {"id": "hero", "character_type": "playable", "elements": ["Fang"], "base_hp": 500},
        "turret": {"id": "turret", "character_type": "playable", "base_hp": 200, "base_atk": 40}},
    "player_character_assets_data": {"hero": {"id": "hero", "asset_name": "HeroBody"}},
    "summon_object_data": {"turret": {"id": "turret", "stat_ref": "base"}},
    "summon_object_stats_data": {"turret": {"id": "turret", "base_hp": 200, "base_atk": 40}},
    "character_status_effect_data": {
        "burn": {"status_effect_id": "burn", "status_effect_group": "damage_over_time", "type": "negative",
                 "expire_condition": "duration", "is_removable": true},
        "guard": {"status_effect_id": "guard", "status_effect_group": "stat_effect", "type": "positive",
                  "expire_condition": "duration", "param_type": "defense_f", "is_removable": true}}})";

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

class BattleCharacters : public CombatTest {
protected:
    BattleCharacters() {
        Load(CHARACTER_DATA);
        AllowError("Missing animator reference");
        Mount(std::string(HERO_TEMPLATE));
        SharedContext::Add<AssetManager>(&assets);
    }
    ~BattleCharacters() override { SharedContext::Remove<AssetManager>(); }

    Ref<PlayerCharacterController> Rent() {
        Ref<PlayerCharacterController> rented;
        const RoutineHandle renting = pool->StartRoutine(pool->Rent(
            "hero", GameplayFactionEnum::Player, Unguarded([&rented](Ref<BaseCharacterController> character) {
                rented = character.As<PlayerCharacterController>();
            })));
        EXPECT_TRUE(RunUntil([&] { return !renting.IsRunning(); }));
        return rented;
    }
    static CharacterStatInfo Stats(std::string id, float health) {
        CharacterStatInfo info;
        info.CharacterID = std::move(id);
        info.Level = 10;
        info.Health = health;
        info.Attack = 50;
        return info;
    }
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
    const RoutineHandle preloading = pool->StartRoutine(pool->PreloadCharacters({{hero, 1}}));
    ASSERT_TRUE(RunUntil([&] { return !preloading.IsRunning(); }));
    ASSERT_EQ(pool->IdleCount("hero"), 1);

    const Ref<PlayerCharacterController> first = Rent();
    ASSERT_TRUE(first);
    first->InitStats(Stats("hero", 500));
    const Guid firstId = first->GetUId();
    EXPECT_FALSE(firstId.IsEmpty());
    EXPECT_FALSE(first->IsDead());

    // Results, shots and routines keep the character and the id of the use they saw.
    const DamageTakenInfo result =
        first->StatsController()->TakeDamage(100, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(result.DefenderUId, firstId);
    ASSERT_TRUE(first->StatusEffectHandler()->TryAddStatusEffect(Burn(first.Get(), 10)));
    const Shared<BaseStatusEffect> burning =
        first->StatusEffectHandler()->ActiveStatusEffectContainer().at("burn").front();

    pool->Return(first);
    EXPECT_TRUE(first->IsReturned());
    EXPECT_TRUE(first->IsDead()); // back in the pool it counts as dead, whatever its health
    EXPECT_TRUE(first->GetUId().IsEmpty());
    EXPECT_TRUE(burning->IsDisposed());
    ExpectError("already disposed but call disposed again");
    first->Dispose();
    // A second return only warns.
    pool->Return(first);
    EXPECT_EQ(pool->IdleCount("hero"), 1);

    const Ref<PlayerCharacterController> second = Rent();
    ASSERT_EQ(second.Get(), first.Get()); // the very object, the one returned last
    second->InitStats(Stats("hero", 500));
    EXPECT_NE(second->GetUId(), firstId);
    EXPECT_NE(result.DefenderUId, second->GetUId());
    EXPECT_FLOAT_EQ(second->StatsController()->Health(), 500);
    EXPECT_FALSE(second->StatusEffectHandler()->HasActiveStatusEffect());
    // The old use's effect, still held, no longer reaches the new use.
    burning->UpdateLogic(5);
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
    hero->StatusEffectHandler()->UpdateLogic(2.5f);
    EXPECT_EQ(ticks, (std::vector<float>{30, 30}));
    hero->StatusEffectHandler()->UpdateLogic(0.5f); // the third tick, in the frame that ends it
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(hero->StatusEffectHandler()->HasActiveStatusEffect());

    ASSERT_TRUE(hero->StatusEffectHandler()->TryAddStatusEffect(Burn(hero.Get(), 30)));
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
    const Ref<PlayerCharacterController> turret =
        Build(std::string(HERO_TEMPLATE).replace(0, 37, "<object id=\"root\">"))
            ->GetComponent<PlayerCharacterController>();
    // No stage here: the walk and the tutorial hooks find nothing.
    AllowError("Sample position failed");
    AllowError("GameState event module is missing");
    int deaths = 0;
    bool wasDeadWhenAnnounced = true;
    turret->InitSummon(Guid::NewGuid(), "turret", 10.0f, data->TryGetSummonObjectData("turret"), owner.Get());
    turret->EventCharacterDied.Add(&listener, [&](BaseCharacterController* character) {
        ++deaths;
        wasDeadWhenAnnounced = character->IsDead();
    });
    EXPECT_EQ(turret->GetOwnerGuid(), owner->GetUId());
    EXPECT_FLOAT_EQ(turret->StatsController()->MaxHealth(), 200);
    turret->DeploySummon();

    turret->StatsController()->TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(turret->IsExpired());
    for (int second = 0; second < 11; ++second)
        turret->UpdateLogic(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(turret->IsExpired());
    EXPECT_TRUE(turret->IsDead());
    EXPECT_FALSE(wasDeadWhenAnnounced);
}

} // namespace

} // namespace pellinor
