/*
 * Puts combat utility effects on spawned characters and checks what the static functions of
 * CombatUtilityEffectHelper then answer for damage, heals, status durations, heal caps and target
 * lists. Effects go in through a character's status effect handler, and the helper finds them from
 * the characters it is handed, so the characters are the only state that setup and check share.
 * Effects pile up within a test, which makes the order of giving, checking and removing part of
 * each test.
 */
#include "combat/battle_character_test.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/characters/status/combat_utility_effect_helper.h"
#include "game/combat/characters/status/status_effect_params.h"

namespace pellinor {
namespace {

class CombatUtilityTest : public BattleCharacterTest {
protected:
    // GoogleTest builds a new fixture for every test, so effects given to these two do not carry
    // over into the next one.
    CombatUtilityTest() {
        attacker = Spawn("attacker", {0, 0, -2}, 0, 1);
        defender = Spawn("defender", {0, 0, 2}, 0, 1);
    }

    /// A utility effect of that many percent on the character.
    static void Give(BaseCharacterController& character, CombatUtilityEffectTypeEnum type, float percent,
                     StatusEffectTypeEnum polarity = StatusEffectTypeEnum::Positive) {
        auto param = MakeShared<CombatUtilityEffectParam>();
        // The id joins type and percentage, so heal caps of 80 and 50 on one character count as
        // two effects. Giving the same pair twice would repeat the id.
        param->StatusEffectID = fmt::format("{}_{}", type.Value(), percent);
        // Polarity is set apart from the sign of the percentage: a value of -50 still goes in as
        // Positive unless the caller says otherwise.
        param->Type = polarity;
        param->CombatUtilityType = type;
        param->Value = percent;
        param->Duration = 30;
        character.StatusEffectHandler()->DebugAddStatusEffect(param, true, true);
    }

    Ref<EnemyCharacterController> attacker;
    Ref<EnemyCharacterController> defender;
};

TEST_F(CombatUtilityTest, FinalDamageIsScaledByBothSidesAndNeverTurnsIntoHealing) {
    using Type = CombatUtilityEffectTypeEnum;
    struct Case {
        float dealt;
        float taken;
        float damage; // of 100
    };
    const Case cases[] = {
        {0, 0, 100},   // no effect
        {30, -50, 80}, // 1 + 0.3 - 0.5
        {50, 50, 200}, // 1 + 0.5 + 0.5
        {-80, -50, 0}, // 1 - 0.8 - 0.5 is below 0: nothing, not a heal
        {-100, 0, 0},
    };
    for (const Case& row : cases) {
        // Each row needs a pair of its own. On a shared pair the third row would meet the 30 and
        // -50 of the second as well as its own 50 and 50.
        const Ref<EnemyCharacterController> user = Spawn("user", {1, 0, -2}, 0, 1);
        const Ref<EnemyCharacterController> target = Spawn("target", {1, 0, 2}, 0, 1);
        // A zero means no effect at all rather than an effect of 0, so the first row checks a pair
        // that carries none.
        if (row.dealt != 0)
            Give(*user, Type::AdjustFinalDamageDealt, row.dealt);
        if (row.taken != 0)
            Give(*target, Type::AdjustFinalDamageTaken, row.taken);
        EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingDamage(100, ActionRangeTypeEnum(), user.Get(),
                                                                                target.Get()),
                        row.damage)
            << row.dealt << " " << row.taken;
    }
}

TEST_F(CombatUtilityTest, HealsAndDebuffsAreScaledAndBuffsKeepTheirDuration) {
    using Type = CombatUtilityEffectTypeEnum;
    Give(*attacker, Type::AdjustFinalHealDealt, 20);
    Give(*defender, Type::AdjustFinalHealTaken, -150);
    // 1 + 0.2 - 1.5 is below 0: the heal does nothing rather than hurt.
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(50, attacker.Get(), defender.Get()), 0);
    // With the roles swapped neither percentage applies: the defender has no effect on heals dealt
    // and the attacker none on heals taken, so 50 stays 50.
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(50, defender.Get(), attacker.Get()), 50);

    Give(*attacker, Type::AdjustFinalDebuffDurationDealt, 50);
    Give(*defender, Type::AdjustFinalDebuffDurationTaken, -25);
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(4, StatusEffectTypeEnum::Negative,
                                                                                  attacker.Get(), defender.Get()),
                    5); // 4 x (1 + 0.5 - 0.25)
    // The same two effects are still in place; only the polarity differs, and without that
    // distinction this would be 5 too.
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalStatusEffectDuration(4, StatusEffectTypeEnum::Positive,
                                                                                  attacker.Get(), defender.Get()),
                    4);
}

TEST_F(CombatUtilityTest, TheLowestHealCapHoldsTheHealBelowItsShareOfMaxHealth) {
    using Type = CombatUtilityEffectTypeEnum;
    CharacterStatsController& stats = *defender->StatsController();
    stats.TakeDamage(60, ActionClassEnum::DamageDirect, ElementTypeEnum::NONE, attacker->GetUId());
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::GetHealCapMultiplier(defender.Get()), 1);
    // Of several caps the lowest holds: 80 and 50 give 0.5, not a sum or a product of the two.
    Give(*defender, Type::HealCap, 80);
    Give(*defender, Type::HealCap, 50);
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::GetHealCapMultiplier(defender.Get()), 0.5f);
    // At 40 of 100, a heal of 30 may lift it to 50 only.
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(30, attacker.Get(), defender.Get()), 10);
    // 40 + 5 = 45 stays under the cap's 50, so the whole heal passes.
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(5, attacker.Get(), defender.Get()), 5);
    // This heal goes straight to the stats and not through the helper. Once the health is at 50 or
    // more no room is left, and the answer stops at 0 instead of going negative.
    stats.TakeHealing(20, ActionClassEnum::HealDirect, attacker->GetUId());
    EXPECT_FLOAT_EQ(CombatUtilityEffectHelper::CalculateFinalOutgoingHeal(30, attacker.Get(), defender.Get()), 0);
}

TEST_F(CombatUtilityTest, AnUntargetableCharacterIsLeftOutOfThatKindOfSkillOnly) {
    using Type = CombatUtilityEffectTypeEnum;
    auto untargetable = [this](const char* id) {
        auto param = MakeShared<CombatUtilityEffectParam>();
        param->StatusEffectID = id;
        param->Type = StatusEffectTypeEnum::Positive;
        param->CombatUtilityType = Type::UntargetableWithSkillType;
        // The inner quotes belong to the JSON text, so this parses to a string value that names
        // the skill type to hide from.
        param->ActionParam = JsonValue::Parse(R"("flash")");
        param->Duration = 30;
        defender->StatusEffectHandler()->DebugAddStatusEffect(param, false, true);
    };
    untargetable("hidden");
    untargetable("veiled");
    const CharacterList both{attacker, defender};
    const auto filtered = [&](CharacterSkillTypeEnum skillType) {
        return CombatUtilityEffectHelper::FilterAutoSkillTargetsBySkillType(skillType, both);
    };
    EXPECT_EQ(filtered(CharacterSkillTypeEnum::Flash), CharacterList{attacker});
    EXPECT_EQ(filtered(CharacterSkillTypeEnum::Combat), both);
    // Removal goes by id, which is why the two effects need different ones: taking one away must
    // leave the other at work.
    defender->StatusEffectHandler()->RemoveStatusEffect("hidden");
    EXPECT_EQ(filtered(CharacterSkillTypeEnum::Flash), CharacterList{attacker}) << "one effect still hides it";
    defender->StatusEffectHandler()->RemoveStatusEffect("veiled");
    EXPECT_EQ(filtered(CharacterSkillTypeEnum::Flash), both);
}

} // namespace
} // namespace pellinor
