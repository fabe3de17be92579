/*
 * Checks the numbers behind character growth: quality and limit breaks, levels read from XP
 * tables, squad bonuses, and what is logged when a record is missing. A test loads a small JSON
 * document into the fixture's game data and then asks a calculator built on that same data.
 * Calculators look the data up when called, so a document loaded after a calculator was made still
 * counts. Where a record is missing, the result is an empty set of bonuses and a logged line, not
 * a failure.
 */
#include "game/data/character/stat_calculators.h"
#include "game/data/character_helper.h"
#include "game_data_test.h"

namespace pellinor {
namespace {

class StatGrowth : public GameDataTest {
protected:
    // Doubled braces are literal ones in a format string, so the single pair near the end is where
    // the threshold goes.
    void LoadThreshold(int threshold) {
        Load(fmt::format(R"({{"game_info": {{"character_high_quality_threshold": {}}}}})", threshold));
    }
    /// A base of 100 and 50 from levels, growing 10% a normal quality step and 20% a high one.
    float Bonus(int quality, int limitBreak) const { return growth.GetBonusStat(quality, limitBreak, 100, 50, 10, 20); }

    // Built from the base fixture's `data`, which exists before this member does, and kept across
    // the documents a test loads.
    CharacterProgressionStatCalculator growth{nullptr, data.Get()};
};

TEST_F(StatGrowth, QualityMultipliesBaseLimitBreaksAndLevelsWhileEachLimitBreakAddsTheBase) {
    LoadThreshold(6); // qualities 1 to 5 are normal
    struct Case {
        int quality, limitBreak;
        float bonus;
    };
    // Quality 1 is the starting point and adds nothing. Quality 7 is six steps up: four normal
    // ones to quality 5, then two high ones, since a step is high once it arrives at the threshold
    // of 6 or above. At quality 3 with two limit breaks, the breaks add 200 and the two normal
    // steps multiply 100 + 50 + 200 = 350 by 1.21, a gain of 73.5, so the bonus is 273.5.
    for (const Case& c : std::initializer_list<Case>{
             {1, 0, 0},
             {1, 1, 100},
             {3, 0, 150 * (1.1f * 1.1f - 1)},
             {5, 0, 150 * (1.4641f - 1)},
             {7, 0, 150 * (1.4641f * 1.2f * 1.2f - 1)},
             {3, 2, 200 + 350 * (1.1f * 1.1f - 1)},
         })
        EXPECT_NEAR(Bonus(c.quality, c.limitBreak), c.bonus, 1e-3) << c.quality << "/" << c.limitBreak;
    EXPECT_FALSE(CharacterHelper::IsHighQuality(5));

    // A new document moves the threshold for the calculator and the screens alike.
    LoadThreshold(4);
    EXPECT_EQ(CharacterHelper::HighQualityThreshold(), 4);
    EXPECT_TRUE(CharacterHelper::IsHighQuality(5));
    // With the threshold at 4, only the steps to 2 and 3 are normal; those to 4 and 5 are high.
    EXPECT_NEAR(Bonus(5, 0), 150 * (1.1f * 1.1f * 1.2f * 1.2f - 1), 1e-3);
}

// Levels are read down from the cap in a cumulative table: below level 1 both requirements are level 1's, and at the
// cap nothing is left to reach. Gear levels read their own table the same way.
TEST_F(StatGrowth, ALevelIsTheHighestUnderTheCapWhoseCumulativeXPIsReached) {
    constexpr std::string_view TABLE = R"({"1": {"level": 1, "cumulative_xp_required": 10},
        "2": {"level": 2, "cumulative_xp_required": 100}, "3": {"level": 3, "cumulative_xp_required": 300},
        "4": {"level": 4, "cumulative_xp_required": 600}})";
    // The numbered placeholder puts the same table into both documents, so one list of cases
    // serves characters and gear.
    Load(fmt::format(R"({{"player_character_xp_data": {0}, "character_equipment_xp_data": {0}}})", TABLE));
    const AnimaGearStatCalculator gear{nullptr, data.Get()};
    struct Case {
        int xp, cap;
        LevelInfo expected;
    };
    // 299 XP has passed 100 but not 300, so it is level 2. 5000 XP under a cap of 3 stops at level
    // 3, although the table's level 4 asks for just 600. With no XP under a cap of 1 the level
    // counts as the highest, yet its next requirement still reads 10.
    for (const Case& c : std::initializer_list<Case>{
             {0, 4, {1, 0, 10, 10, false}},
             {10, 4, {1, 10, 10, 100, false}},
             {299, 4, {2, 299, 100, 300, false}},
             {300, 4, {3, 300, 300, 600, false}},
             {5000, 4, {4, 5000, 600, 0, true}},
             {5000, 3, {3, 5000, 300, 0, true}},
             {0, 1, {1, 0, 10, 10, true}},
         }) {
        for (const LevelInfo& level :
             {growth.GetCharacterLevel(static_cast<float>(c.xp), c.cap), gear.GetAnimaGearLevel(c.xp, c.cap)}) {
            EXPECT_EQ(std::tuple(level.Level, level.CurrentXP, level.CurrentLevelXPRequired, level.NextLevelXPRequired,
                                 level.IsReachMaxLevel),
                      std::tuple(c.expected.Level, c.expected.CurrentXP, c.expected.CurrentLevelXPRequired,
                                 c.expected.NextLevelXPRequired, c.expected.IsReachMaxLevel))
                << c.xp << " under " << c.cap;
        }
    }

    // Without any levels the answer falls back to level 1 with zero requirements, and it does not
    // claim to be at the cap.
    Load(R"({"player_character_xp_data": {}})");
    const LevelInfo empty = growth.GetCharacterLevel(50, 4);
    EXPECT_EQ(std::tuple(empty.Level, empty.CurrentLevelXPRequired, empty.NextLevelXPRequired, empty.IsReachMaxLevel),
              std::tuple(1, 0.0f, 0.0f, false));
}

// A squad-bonus row with more types than values adds the bonuses that have a value and names the first that has none.
TEST_F(StatGrowth, ASquadBonusWithoutAValueIsLeftOutAndNamed) {
    Load(R"({"squad_bonus_element": {"3": {"elements": 3, "bonus_type": ["attack_p", "max_hp_f", "defense_p"],
        "bonus_value": [10, 250]}}})");
    ExpectError("SquadElementStatCalculator| GetBonusStatsFromSquadElement: can't get bonus value for defense_p.");
    const SquadElementStatCalculator elements{nullptr, data.Get()};
    const BonusStatInfo bonuses = elements.GetBonusStatsFromSquadElement(3);
    // Percent bonuses are stored as fractions, so 10 becomes 0.1, while the flat 250 is kept as it
    // is.
    EXPECT_NEAR(bonuses.GetBonusStat(BonusStatTypeEnum::AttackPercent), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(bonuses.GetBonusStat(BonusStatTypeEnum::MaxHP), 250);
    EXPECT_EQ(bonuses.GetBonusStat(BonusStatTypeEnum::DefensePercent), 0);
}

// Each calculator tells a missing record under its own name, and a lookup under the method that looked.
TEST_F(StatGrowth, AMissingRecordIsLoggedUnderTheCalculatorAndTheMethodThatLooked) {
    // The document holds no characters, bonds or squad bonuses, so the lookups below come back
    // without a record.
    Load(R"({"character_equipment_tier_level_data": {"1": {"max_level": 5}}})");
    const std::vector<std::string> lines = {
        "CharacterProgressionStatCalculator| GetBonusStatsFromLevel: doesn't contain base character data for ID : "
        "ghost",
        "CharacterProgressionStatCalculator| GetBonusStatsFromQualityAndLimitBreak: doesn't contain base character "
        "data for ID : ghost",
        "AnimaGearStatCalculator| GetBonusStatsFromAnimaGearPath: doesn't contain base character data for ID : ghost",
        "BondStatCalculator| GetBonusStatsFromBondTypeAtXp: failed to get bond level info",
        "SquadElementStatCalculator| GetBonusStatsFromSquadElement: can't get squad bonus element data from 3 "
        "elements.",
        "BondStatCalculator | Calculate: No current squad, please call method with squad param",
    };
    for (const std::string& line : lines)
        ExpectError(line);
    AllowError("BondXpHelper| "); // no bond levels either

    EXPECT_TRUE(growth.GetBonusStatsFromLevel("ghost", 2).BonusStatDict().empty());
    EXPECT_TRUE(growth.GetBonusStatsFromQualityAndLimitBreak("ghost", 3, 1, {}).BonusStatDict().empty());
    const AnimaGearStatCalculator gear{nullptr, data.Get()};
    EXPECT_TRUE(
        gear.GetBonusStatsFromAnimaGearPath("ghost", EquipmentAttributeEnum::Offensive, 0, 1).BonusStatDict().empty());
    const BondStatCalculator bond{nullptr, data.Get()};
    EXPECT_TRUE(bond.GetBonusStatsFromBondTypeAtXp(10, BondTypeEnum::Friend).BonusStatDict().empty());
    BonusStatInfo bonuses;
    // The null squad is what brings out the last line in the list.
    bond.Calculate("ghost", bonuses, nullptr, {});
    EXPECT_TRUE(bonuses.BonusStatDict().empty());
    const SquadElementStatCalculator elements{nullptr, data.Get()};
    EXPECT_TRUE(elements.GetBonusStatsFromSquadElement(3).BonusStatDict().empty());

    // Exactly once each: a miss must not be told again by a caller further up.
    for (const std::string& line : lines)
        EXPECT_EQ(CountLogged(line), 1) << line;
}

} // namespace
} // namespace pellinor
