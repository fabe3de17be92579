/*
 * Checks the combat arithmetic with small hand-worked cases. The first tests call the static
 * formulas on plain stat models; later ones use the shields a model holds, then a stats controller
 * that Init fills from a stat record and that reports changes through events. A controller is
 * initialised before anything else is asked of it, and an error that a test provokes is named just
 * before the call that logs it. The last test builds the stat record of a summoned character. All
 * of them run on the small configuration the fixture loads.
 */
#include "combat_test.h"

#include "engine/core/random.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/damage_log_message_model.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/characters/status/base_status_effect.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/summoned_character_helper.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/skill_action_value.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/records/character_data.h"
#include "game/data/records/status_effect_data.h"

namespace pellinor {

namespace {

// The expected numbers below rest on these values: 5 and 50 are the percent per level and the
// floor of the level penalty, 1.5 and 0.5 the elemental factors, and one game distance unit is
// 0.01 world units. Changing one here means working the cases out again.
constexpr std::string_view FORMULA_DATA = R"({
    "game_info": {"element_weakness_multiplier": 1.5, "element_resistance_multiplier": 0.5,
                  "elite_character_types": ["boss"], "game_distance_unit_ratio": 0.01},
    "combat_formula_config": {"level_penalty_multiplier": 5, "min_level_penalty_multiplier": 50,
                              "blind_status_acc_f_value": -30}})";

// Loads the configuration in its constructor, so each test body starts with the formulas ready to
// use.
class Formulas : public CombatTest {
protected:
    Formulas() { Load(FORMULA_DATA); }

    // Health starts full at 1000, and the tests change only the stats they are about. The level
    // matters even where it is not mentioned, because the defence formula reads the attacker's.
    static CharacterStatsModel Model(int level = 1) {
        CharacterStatsModel model;
        model.Level = level;
        model.Health = model.MaxHealth = 1000;
        return model;
    }
};

TEST_F(Formulas, HitChanceDefenceLevelAndElementalPenaltyFollowTheirCurves) {
    const struct {
        // The first two rows differ in which side is ahead: accuracy above evasion gives a certain
        // hit, not more than 1. The last row has more evasion and less accuracy than the third yet
        // the same result, so 0.25 is the floor.
        float evasion, accuracy, hit;
    } hits[] = {{50, 80, 1}, {300, 100, 500.0f / 700}, {1600, 100, 0.25f}, {2000, 0, 0.25f}};
    for (const auto& c : hits) {
        CharacterStatsModel attacker = Model(), defender = Model();
        attacker.Accuracy = c.accuracy;
        defender.Evasion = c.evasion;
        EXPECT_FLOAT_EQ(GameFormula::GetHitChance(attacker, defender), c.hit) << c.evasion;
    }

    const struct {
        float defense;
        int level;
        // The factor is 1 - D / (D + 200 + 30 × attacker level). At level 10 a defence of 600
        // gives 1 - 600 / (600 + 200 + 300) = 1 - 600 / 1100. A huge defence would bring it close
        // to 0, but it stops at 0.25, so a quarter of the damage still gets through.
        float factor;
    } reductions[] = {{0, 10, 1}, {600, 10, 1 - 600.0f / 1100}, {1e9f, 1, 0.25f}};
    for (const auto& c : reductions) {
        CharacterStatsModel attacker = Model(c.level), defender = Model();
        defender.Defense = c.defense;
        EXPECT_FLOAT_EQ(GameFormula::CalculateDMGReduction(attacker, defender), c.factor) << c.defense;
    }

    // 5 % a level below the defender, never under 50 %.
    const struct {
        int attacker, defender;
        // Two levels below costs 10 %, giving 0.9. Ten levels below lands exactly on the floor,
        // and twenty would reach 0 without it. An attacker above the defender gains nothing.
        float factor;
    } levels[] = {{20, 30, 0.5f}, {28, 30, 0.9f}, {20, 40, 0.5f}, {30, 20, 1}};
    for (const auto& c : levels)
        EXPECT_FLOAT_EQ(GameFormula::CalculateLevelPenaltyMultiplier(c.attacker, c.defender), c.factor) << c.attacker;

    // The penalty is in percent: 30 leaves 1 - 0.3 = 0.7. Both ends are clamped, so 150 gives 0
    // instead of a negative factor and -20 gives 1 instead of a bonus.
    const std::pair<float, float> penalties[] = {{30, 0.7f}, {150, 0}, {-20, 1}, {0, 1}};
    for (const auto& [penalty, factor] : penalties)
        EXPECT_FLOAT_EQ(GameFormula::CalculateElementalPenaltyMultiplier(penalty), factor) << penalty;
}

TEST_F(Formulas, StatsAndPercentStatsAddFlatThenPercentAndClamp) {
    // The percentage applies to the sum of base and flat bonus: (200 + 100) × 1.5 = 450. The last
    // two arguments are the bounds of the result.
    EXPECT_FLOAT_EQ(GameFormula::CalculateStat(200, 100, 0.5f, 0, 1e9f), 450);
    // 200 - 300 = -100 is raised to the lower bound.
    EXPECT_FLOAT_EQ(GameFormula::CalculateStat(200, -300, 0, 0, 1e9f), 0);
    // Only the base is in percent here; the flat bonus is already a fraction. 15 / 100 + 5 = 5.15,
    // and half as much again is 7.725. Dividing the bonus by 100 as well would give 0.3.
    EXPECT_FLOAT_EQ(GameFormula::CalculatePercentStat(15, 5, 0.5f, 0, 100), 7.725f);
    // The delay is capped at 3600 and does not go below 0.
    EXPECT_FLOAT_EQ(GameFormula::GetAttackDelay(5000), 3600);
    EXPECT_FLOAT_EQ(GameFormula::GetAttackDelay(-1), 0);
}

TEST_F(Formulas, GameDistancesFollowTheUnitRatioAndIgnoreHeight) {
    EXPECT_FLOAT_EQ(InGameCoordinateHelper::FromGameDistance(250), 2.5f);
    EXPECT_FLOAT_EQ(InGameCoordinateHelper::ToGameDistance(2.5f), 250);
    // The steps are 3 on x and 4 on z, so 5 world units, which is 5 / 0.01 = 500 in game distance.
    // The 9 units of height are left out; counting them would give more than 1000.
    EXPECT_FLOAT_EQ(InGameCoordinateHelper::GetGameDistanceOnXZPlane({1, 0, 1}, {4, 9, 5}), 500) << "a 3-4-5 step";
}

TEST_F(Formulas, AnActionValueIsScaledByItsMultiplierUntilReset) {
    SkillActionValue value(40, BonusStatTypeEnum::None, 1);
    // 40 × 2.5 = 100. The base of 40 is kept apart from the multiplier, so the next one gives 40 ×
    // 0.5 = 20 and not 100 × 0.5 = 50.
    value.SetActionValueMultiplier(2.5f);
    EXPECT_FLOAT_EQ(value.ActionValue(), 100);
    value.SetActionValueMultiplier(0.5f);
    EXPECT_FLOAT_EQ(value.ActionValue(), 20) << "a new multiplier replaces the old";
    value.ResetActionValueMultiplier();
    EXPECT_FLOAT_EQ(value.ActionValue(), 40);
}

TEST_F(Formulas, NonLethalDamageLeavesOneHealth) {
    const struct {
        // The result is the damage to deal, not the health left. Damage is raised to the minimum
        // (4 becomes 10) and then capped at health - 1 (250 becomes 99). A defender already at 0
        // gets the minimum. The last row shows that the cap comes last: 0.5 - 1 = -0.5 is returned
        // although the minimum is 0.
        float health, minimum, damage, result;
    } cases[] = {{100, 0, 250, 99}, {100, 0, 40, 40}, {0, 5, 250, 5}, {100, 10, 4, 10}, {0.5f, 0, 250, -0.5f}};
    for (const auto& c : cases) {
        CharacterStatsModel defender = Model();
        defender.Health = c.health;
        EXPECT_FLOAT_EQ(GameFormula::CalculateNonLethalDamage(defender, c.minimum, c.damage), c.result) << c.health;
    }
}

TEST_F(Formulas, OutgoingDamageMultipliesItsFactorsInOrder) {
    CharacterStatsModel attacker = Model(20);
    attacker.DMGMultiplier = 0.2f;
    // Bonuses by skill type are kept side by side, and only the one that matches the skill used
    // joins the damage multiplier.
    attacker.SetSkillDMGMultiplierByType(MultiplierSkillTypeEnum::CombatSkill, 0.3f);
    attacker.SetSkillDMGMultiplierByType(MultiplierSkillTypeEnum::FlashSkill, 5); // does not count for a combat skill
    attacker.DMGToEliteMultiplier = 0.5f;
    // Keeps the critical roll out of the expected product, so the result does not depend on
    // chance.
    attacker.CriticalStrikeRate = 0;
    // One element meets a weakness and the other a resistance, which forces the formula to choose
    // between 1.5 and 0.5.
    attacker.Elements = {ElementTypeEnum::Fang, ElementTypeEnum::Blood};
    CharacterStatsModel defender = Model(30);
    defender.Defense = 600;
    defender.DMGTakenMultiplier = 0.1f;
    // The configuration lists bosses as elite, and this is what lets the attacker's elite bonus of
    // 0.5 count.
    defender.CharacterType = CharacterTypeEnum::Boss;
    defender.Weaknesses = {ElementTypeEnum::Blood};
    defender.Resistances = {ElementTypeEnum::Fang};

    // The log record is optional: the second call below leaves it out.
    DamageLogMessageModel record;
    const OutGoingDamageResult result = GameFormula::CalculateOutgoingDamage(
        attacker, defender, 1000, 0, AdditionalFormulaParams::For(CharacterSkillTypeEnum::Combat), true, false,
        &record);
    // M = 1 + 0.2 + 0.3 + 0.5 (elite) = 2; T = 1.1; R = 1 - 600 / (600 + 200 + 600) = 4/7; K = 1; P = 1; L = 0.5;
    // E = 1.5, the weakness winning over the resistance.
    const float expected = 1.5f * ((((((2.0f * 1000) * 1.1f) * (1 - 600.0f / 1400)) * 1) * 1) * 0.5f);
    // In round numbers: 1000 × 2 × 1.1 × 4/7 is about 1257, halved by the level penalty and raised
    // by the weakness to about 943.
    EXPECT_FLOAT_EQ(result.Damage, expected);
    EXPECT_TRUE(result.IsWeak);
    // Resistance is not reported when a weakness wins, even though one of the attacker's elements
    // is resisted.
    EXPECT_FALSE(result.IsResist);
    EXPECT_FALSE(result.IsCriticalHit);
    EXPECT_FLOAT_EQ(record.DamageMultiplier, 2);
    // The record keeps the flash bonus of 5 although it took no part in the multiplier of 2: it
    // logs the attacker's whole table, not just what was used.
    EXPECT_FLOAT_EQ(record.MultiplierBySkillTypes.at(MultiplierSkillTypeEnum::FlashSkill), 5);
    EXPECT_FLOAT_EQ(record.LevelPenaltyMultiplier, 0.5f);

    // Without Blood there is no weakness left, so the resistance to Fang takes effect.
    attacker.Elements = {ElementTypeEnum::Fang};
    const OutGoingDamageResult resisted = GameFormula::CalculateOutgoingDamage(
        attacker, defender, 1000, 0, AdditionalFormulaParams::For(CharacterSkillTypeEnum::Combat), false, true);
    EXPECT_TRUE(resisted.IsResist);
    // The 0.5 here is the resistance. The two flags are swapped against the first call and the
    // level penalty is gone, otherwise the levels 20 and 30 would halve the damage once more.
    EXPECT_FLOAT_EQ(resisted.Damage, 0.5f * (((2.0f * 1000) * 1.1f) * (1 - 600.0f / 1400)));
}

TEST_F(Formulas, TotalsAreFlooredAtZero) {
    CharacterStatsModel model = Model();
    // These bonuses are added to a base of 1, so the raw totals are -1, -0.5 and -2. Without the
    // floor, damage and healing would change sign.
    model.DMGTakenMultiplier = -2;
    model.HealingMultiplier = -1.5f;
    model.DMGMultiplier = -3;
    EXPECT_FLOAT_EQ(model.GetTotalDMGTakenMultiplier(), 0);
    EXPECT_FLOAT_EQ(model.GetTotalHealingMultiplier(), 0);
    EXPECT_FLOAT_EQ(model.GetTotalDMGMultiplier(MultiplierSkillTypeEnum::BasicAttack, false, false, false), 0);
}

TEST_F(Formulas, RollsSucceedAtOrBelowTheirChance) {
    CharacterStatsModel attacker = Model(), defender = Model();
    attacker.CriticalStrikeRate = 1;
    EXPECT_TRUE(GameFormula::CriticalCheck(attacker));
    // A chance above 1 passes like a certain one, and no chance at all counts as no condition, so
    // it passes too.
    EXPECT_TRUE(GameFormula::FixedChanceCheck(150.0f));
    EXPECT_TRUE(GameFormula::FixedChanceCheck(std::nullopt));
    // An assist check without a character fails quietly instead of reading through the null
    // pointer.
    EXPECT_FALSE(GameFormula::AssistCheck(nullptr));
    defender.CrowdControlResistance = -1; // a chance of 2 is clamped to 1
    EXPECT_TRUE(GameFormula::EffectCheck(attacker, defender, 1));
}

TEST_F(Formulas, ShieldsBreakShortestFirstAndRunOut) {
    CharacterStatsModel model = Model();
    std::vector<std::string> broken;
    std::vector<std::pair<float, float>> updates;
    int allBroken = 0, allDepleted = 0;
    // The model tells a single shield broken by damage, any change of the total, the loss of the
    // last shield to damage and the loss of the last one to time apart, and each has its own
    // event.
    model.EventShieldBroken.Add(&listener, [&](const std::string& id) { broken.push_back(id); });
    model.EventShieldUpdated.Add(&listener, [&](float before, float after) { updates.emplace_back(before, after); });
    model.EventAllShieldBroken.Add(&listener, [&] { ++allBroken; });
    model.EventAllShieldDepleted.Add(&listener, [&] { ++allDepleted; });

    model.GainShield("long", 50, 5);
    model.GainShield("short", 30, 2);
    // DeductShield returns the shield total that is left. The short one has less time, so it goes
    // first: 30 of the 40 break it, the other 10 come off the long one, and 80 - 40 = 40 remain.
    EXPECT_FLOAT_EQ(model.DeductShield(40), 40);
    EXPECT_EQ(broken, std::vector<std::string>{"short"});
    EXPECT_EQ(updates.back(), std::pair(80.0f, 40.0f));
    // The long shield still holds 40, so not everything is broken yet.
    EXPECT_EQ(allBroken, 0);
    EXPECT_FLOAT_EQ(model.DeductShield(40), 0); // exactly its amount breaks it
    EXPECT_EQ(allBroken, 1);
    // With no shield left the call is harmless and returns 0.
    EXPECT_FLOAT_EQ(model.DeductShield(10), 0);

    model.GainShield("a", 10, 1);
    model.GainShield("a", 20, 3); // replaced, not added
    model.GainShield("b", 5, 3);
    // The second "a" takes the place of the first: 20 + 5 = 25. Adding them up would give 35.
    EXPECT_FLOAT_EQ(model.TotalShield(), 25);
    // The new "a" has its own 3 seconds, not the 1 of the one it replaced. It expires together
    // with "b", and the event comes once for both.
    model.DeductShieldDuration(3);
    EXPECT_EQ(allDepleted, 1);
    EXPECT_TRUE(model.Shield.empty());
}

TEST_F(Formulas, StatTableReadsAndWritesByType) {
    CharacterStatsModel model = Model();
    model.Health = 250;
    model.SetSkillDMGMultiplierByType(MultiplierSkillTypeEnum::CrossSkill, 0.4f);
    using S = CharacterStatTypeEnum;
    // Reads are optional values. The health percentage is derived, 250 / 1000, while the skill
    // multiplier comes back as the bare bonus of 0.4 without the base of 1.
    EXPECT_EQ(CharacterStatModificationHelper::TryGetStat(&model, S::HPPercentage), 0.25f);
    EXPECT_EQ(CharacterStatModificationHelper::TryGetStat(&model, S::DMGCrossSkillMultiplier), 0.4f);
    EXPECT_TRUE(CharacterStatModificationHelper::TrySetStat(&model, S::Attack, 77));
    EXPECT_FLOAT_EQ(model.Attack, 77);
    ExpectError("Fail to set stat with type shield");
    ExpectError("Fail to get stat with type none");
    // A shield total comes from separate shields and cannot be written as a stat. Unsupported
    // types are logged and refused through the return value.
    EXPECT_FALSE(CharacterStatModificationHelper::TrySetStat(&model, S::Shield, 1));
    EXPECT_FALSE(CharacterStatModificationHelper::TryGetStat(&model, S::None));
}

// A record with just enough filled in for a controller. The move speed of 5 is also the base of
// the move speed floor tested below.
CharacterStatInfo Stats(float attack, float health = 1000) {
    CharacterStatInfo info;
    info.CharacterID = "hero";
    info.Level = 10;
    info.Attack = attack;
    info.Health = health;
    info.BaseMoveSpeed = 5;
    return info;
}

TEST_F(Formulas, StatsTakeBonusesThenFinalEffectsEachClamped) {
    Owned<CharacterStatsController> owned = MakeOwned<CharacterStatsController>();
    Owned<CharacterStatusEffectHandler> effects = MakeOwned<CharacterStatusEffectHandler>();
    effects->Init(nullptr);
    const BonusStatInfo bonus({{BonusStatTypeEnum::Attack, 100}, {BonusStatTypeEnum::AttackPercent, 0.5f}});
    owned->Init(nullptr, Stats(200), &bonus, effects.Get());
    // (200 + 100) + 300 × 0.5
    EXPECT_FLOAT_EQ(owned->Attack(), 450);

    // A final effect is added after the percentage: 450 + 50 = 500. Among the flat bonuses it
    // would have given (200 + 100 + 50) × 1.5 = 525.
    AdjustFinalStatParam param{"fs", nullptr, BonusStatTypeEnum::Attack, 50};
    EXPECT_TRUE(owned->TryAddFinalStatEffect(param, true));
    EXPECT_FLOAT_EQ(owned->Attack(), 500);
    ExpectError("can't add finalStatModifier");
    // The id is the key. A second effect with the same id is refused, not stacked, and one removal
    // brings back 450.
    EXPECT_FALSE(owned->TryAddFinalStatEffect(param, true));
    EXPECT_TRUE(owned->TryRemoveFinalStatEffect("fs"));
    EXPECT_FLOAT_EQ(owned->Attack(), 450);

    // Move speed never falls under a fifth of the full model's.
    EXPECT_FLOAT_EQ(owned->CalcStat(CharacterStatTypeEnum::MoveSpeed, 5, -100, 0), 1);
}

TEST_F(Formulas, TheStatDebuggerReplacesTheStatsKeepsTheCostAndRefillsHealth) {
    Owned<CharacterStatsController> stats = MakeOwned<CharacterStatsController>();
    // A controller also works without bonuses and without a status effect handler.
    stats->Init(nullptr, Stats(100, 1000), nullptr, nullptr);
    stats->SetInitialFlashSkillCost(40);
    // Starting at 300 of 1000 tells a refill from a kept value or a kept fraction, which would be
    // 240 of 800.
    stats->SetHealth(300, ActionClassEnum::None);

    CharacterStatInfo edited = Stats(250, 800);
    edited.AnimaRechargeRate = 1.5f;
    edited.HealingMultiplier = 0.3f;
    // 1 - 2 = -1, which the total must bring up to 0.
    edited.CrowdControlMultiplier = -2;
    stats->UpdateStatDebugger(edited);
    EXPECT_FLOAT_EQ(stats->Attack(), 250);
    EXPECT_EQ(std::pair(stats->Health(), stats->MaxHealth()), std::pair(800.0f, 800.0f));
    EXPECT_FLOAT_EQ(stats->FlashSkillCost(), 40) << "the cost is not part of the edited stats";
    EXPECT_FLOAT_EQ(stats->FlashSkillRechargeRate(), 1.5f);
    EXPECT_FLOAT_EQ(stats->TotalHealingMultiplier(), 1.3f) << "on top of the base of 1";
    EXPECT_FLOAT_EQ(stats->TotalCrowdControlMultiplier(), 0) << "a total never falls below 0";
}

TEST_F(Formulas, MaxHealthChangeKeepsTheHealthFraction) {
    Owned<CharacterStatsController> stats = MakeOwned<CharacterStatsController>();
    Owned<CharacterStatusEffectHandler> effects = MakeOwned<CharacterStatusEffectHandler>();
    effects->Init(nullptr);
    const BonusStatInfo none;
    stats->Init(nullptr, Stats(100, 1000), &none, effects.Get());
    stats->SetHealth(500, ActionClassEnum::None);
    std::vector<float> reported;
    // Added after the health was set to 500, so it hears only what the change of maximum causes.
    stats->EventCharacterHPUpdated.Add(&listener,
                                       [&](float, float after, ActionClassEnum) { reported.push_back(after); });
    AdjustFinalStatParam param{"hp", nullptr, BonusStatTypeEnum::MaxHP, -200};
    ASSERT_TRUE(stats->TryAddFinalStatEffect(param, true));
    EXPECT_FLOAT_EQ(stats->MaxHealth(), 800);
    // Half of 1000 stays half of 800. The adjusted health is also announced, so bars that follow
    // the event stay right.
    EXPECT_FLOAT_EQ(stats->Health(), 400);
    EXPECT_EQ(reported.back(), 400);
}

TEST_F(Formulas, IntakeGoesThroughShieldsThenHealthAndDiesOnce) {
    Owned<CharacterStatsController> stats = MakeOwned<CharacterStatsController>();
    stats->Init(nullptr, Stats(100, 500), nullptr, nullptr);
    int aboutToDie = 0, died = 0;
    stats->EventCharacterAboutToDead.Add(&listener, [&](BaseCharacterController*) { ++aboutToDie; });
    stats->EventCharacterDied.Add(&listener, [&] { ++died; });

    stats->GainShield("s", 30, 10, ActionClassEnum::ShieldDirect, Guid());
    const DamageTakenInfo hit = stats->TakeDamage(100, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    // The shield takes 30 and health the other 70, so 500 becomes 430. The damage value reported
    // is the whole hit of 100, with the shielded part included.
    EXPECT_EQ(std::tuple(hit.DamageValue, hit.HPBefore, hit.HPAfter, hit.ShieldBefore, hit.ShieldAfter),
              std::tuple(100.0f, 500.0f, 430.0f, 30.0f, 0.0f));

    const HealingReceivedInfo heal = stats->TakeHealing(300, ActionClassEnum::HealDirect, Guid());
    // The same holds for healing: 300 is reported although only 70 fitted under the maximum.
    EXPECT_EQ(std::tuple(heal.HealingAmount, heal.HPBefore, heal.HPAfter), std::tuple(300.0f, 430.0f, 500.0f));

    stats->TakeDamage(600, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    // Each death event comes once, and the later hits on the dead character must not raise it
    // again.
    EXPECT_EQ(std::pair(aboutToDie, died), std::pair(1, 1));
    EXPECT_TRUE(stats->IsDead());
    stats->TakeDamage(50, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(died, 1);

    // Once its death is announced, healing (a heal over time, say) leaves it at 0, so it cannot die again.
    stats->TakeHealing(200, ActionClassEnum::HealOverTime, Guid());
    EXPECT_FLOAT_EQ(stats->Health(), 0);
    EXPECT_TRUE(stats->IsDead());
    stats->TakeDamage(50, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_EQ(died, 1);
}

TEST_F(Formulas, ShieldsCountDownEachFrameOnlyWhileTheyHoldSomething) {
    Owned<CharacterStatsController> stats = MakeOwned<CharacterStatsController>();
    stats->Init(nullptr, Stats(100, 500), nullptr, nullptr);
    std::vector<std::string> depleted;
    stats->EventShieldDepleted.Add(&listener,
                                   [&](const ShieldDepleteInfo& info) { depleted.push_back(info.ShieldId); });

    // An empty shield with nothing else held waits: the countdown needs a total above 0.
    stats->GainShield("empty", 0, 3, ActionClassEnum::ShieldDirect, Guid());
    stats->UpdateShieldDuration(5);
    EXPECT_TRUE(depleted.empty());
    EXPECT_FLOAT_EQ(stats->GetMaxRemainingShieldDuration(), 3);

    // Beside one that holds something it counts down with it.
    stats->GainShield("held", 10, 2, ActionClassEnum::ShieldDirect, Guid());
    // Both lose 1.5 seconds: "empty" has 1.5 left and "held" 0.5.
    stats->UpdateShieldDuration(1.5f);
    EXPECT_TRUE(depleted.empty());
    EXPECT_FLOAT_EQ(stats->GetMaxRemainingShieldDuration(), 1.5f);
    stats->UpdateLogic(0.5f); // the frame's update counts them down
    // "held" has reached 0 and goes. "empty" is down to 1 second and, with the total back at 0,
    // stays there however long the next frame is.
    EXPECT_EQ(depleted, std::vector<std::string>{"held"});
    EXPECT_FLOAT_EQ(stats->TotalShield(), 0);
    stats->UpdateLogic(5);
    EXPECT_EQ(depleted, std::vector<std::string>{"held"}) << "the empty one is left to wait again";
    EXPECT_FLOAT_EQ(stats->GetMaxRemainingShieldDuration(), 1);
}

TEST_F(Formulas, BlockedDeathWaitsAndAboutToDieCanSave) {
    Owned<CharacterStatsController> stats = MakeOwned<CharacterStatsController>();
    stats->Init(nullptr, Stats(100, 100), nullptr, nullptr);
    int aboutToDie = 0, died = 0;
    stats->EventCharacterAboutToDead.Add(&listener, [&](BaseCharacterController*) { ++aboutToDie; });
    stats->EventCharacterDied.Add(&listener, [&] { ++died; });
    stats->BlockDeadEvent();
    stats->TakeDamage(150, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    // Blocking holds back the death itself, not the warning before it.
    EXPECT_EQ(std::pair(aboutToDie, died), std::pair(1, 0));
    EXPECT_FALSE(stats->IsDead());
    // Healing at 0 before the death is announced still works.
    stats->TakeHealing(0, ActionClassEnum::HealDirect, Guid());
    stats->ResumeDeadEvent();
    // Resuming runs the whole sequence again, warning included, so listeners must expect to be
    // warned twice for one death.
    EXPECT_EQ(std::pair(aboutToDie, died), std::pair(2, 1));

    Owned<CharacterStatsController> saved = MakeOwned<CharacterStatsController>();
    saved->Init(nullptr, Stats(100, 100), nullptr, nullptr);
    saved->EventCharacterAboutToDead.Add(
        &listener, [&](BaseCharacterController*) { saved->TakeHealing(1, ActionClassEnum::CheatDeath, Guid()); });
    saved->TakeDamage(500, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, Guid());
    EXPECT_FLOAT_EQ(saved->Health(), 1);
    EXPECT_FALSE(saved->IsDead());
}

TEST_F(Formulas, SummonRecordsCopyTheOwnerOrBuildFromData) {
    CharacterStatsModel owner = Model(12);
    owner.Health = 300; // current, not maximum
    owner.Attack = 80;
    auto summonData = MakeShared<PlayableCharacterData>();
    summonData->BaseHP = 900;
    summonData->BaseCriticalRate = 15;
    SummonObjectData byOwner;
    byOwner.StatReferenceType = StatReferenceTypeEnum::Owner;
    byOwner.CustomStats = {BonusStatTypeEnum::AttackRange, BonusStatTypeEnum::Attack};
    byOwner.CustomStatsValue = {5}; // one short: only the whole pair counts
    ExpectError("only whole pairs are applied");
    const CharacterStatInfo copied =
        SummonedCharacterHelper::CreateCustomCharacterStat("s", summonData, byOwner, &owner);
    // A copy of the owner takes the level, the current health and the attack from the owner's
    // model. The attack stays 80 because its custom entry has no value to go with it.
    EXPECT_EQ(std::tuple(copied.Level, copied.Health, copied.Attack), std::tuple(12, 300.0f, 80.0f));
    // Custom distances are given in game units and converted: 5 × 0.01 = 0.05.
    EXPECT_FLOAT_EQ(copied.BaseAttackRange, 5 * 0.01f);

    SummonObjectData byBase;
    byBase.StatReferenceType = StatReferenceTypeEnum::Base;
    const CharacterStatInfo built = SummonedCharacterHelper::CreateCustomCharacterStat("s", summonData, byBase, &owner);
    // Built from data, the health is the record's 900, but the level is still the owner's.
    EXPECT_EQ(std::tuple(built.Level, built.Health), std::tuple(12, 900.0f));
    // The data holds the critical rate in percent, the stat record as a fraction: 15 becomes 0.15.
    EXPECT_FLOAT_EQ(built.CritRate, 0.15f);
}

} // namespace

} // namespace pellinor
