/*
 * Pins down how a bond experience total is turned into levels by the static helpers of
 * BondXpHelper. Small hand-built tables go in, and the tests read back the current and next level,
 * the maximum flag and the levels gained between two totals. Nothing is loaded from game data, so
 * each expectation follows from the few numbers in its test.
 */
#include "game/data/character/bond_xp_helper.h"
#include "game/data/records/progression_data.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

using testing::ElementsAreArray;

// Files each record under its own level, so key and Level agree.
BondXpHelper::Table TableOf(std::initializer_list<std::pair<int, int>> levels) {
    BondXpHelper::Table table;
    for (const auto& [level, xp] : levels) {
        const auto data = MakeShared<BondXPData>();
        data->Level = level;
        data->CumulativeXPRequired = xp;
        table.TryAdd(level, data);
    }
    return table;
}

std::vector<int> LevelsOf(const std::vector<Shared<BondXPData>>& records) {
    std::vector<int> levels;
    for (const Shared<BondXPData>& record : records)
        levels.push_back(record->Level);
    return levels;
}

TEST(BondLevels, ATotalReachesTheHighestLevelWhoseRequirementItMeets) {
    const BondXpHelper::Table table = TableOf({{1, 0}, {2, 100}, {3, 250}, {4, 450}});
    struct Case {
        float xp;
        int current, next;
        bool isMax;
    };
    // The totals sit just under and exactly on a requirement: 99.9 is still level 1, while 100 is
    // level 2 with 3 next. From 450 on there is no higher level, so next repeats level 4 and the
    // maximum flag is set.
    for (const Case& c : {Case{0, 1, 2, false}, Case{99.9f, 1, 2, false}, Case{100, 2, 3, false},
                          Case{449.9f, 3, 4, false}, Case{450, 4, 4, true}, Case{1000, 4, 4, true}}) {
        SCOPED_TRACE(c.xp);
        const std::optional<BondXpHelper::Levels> levels = BondXpHelper::TryGetLevelInfo(c.xp, table);
        ASSERT_TRUE(levels);
        EXPECT_EQ(levels->CurrentLevel->Level, c.current);
        EXPECT_EQ(levels->NextLevel->Level, c.next);
        EXPECT_EQ(levels->IsMaxLevel, c.isMax);
        EXPECT_EQ(BondXpHelper::CheckMaxLevel(c.xp, table), c.isMax);
    }
    // Below even the first requirement, the first level is both current and next.
    const std::optional<BondXpHelper::Levels> early = BondXpHelper::TryGetLevelInfo(5, TableOf({{1, 10}, {2, 100}}));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->CurrentLevel->Level, 1);
    EXPECT_EQ(early->NextLevel->Level, 1);
}

// A level that the first total had already reached is not gained again; one that the last total just reaches is.
TEST(BondLevels, TheLevelsGainedLieAboveTheFirstTotalAndUpToTheLast) {
    const BondXpHelper::Table table = TableOf({{1, 0}, {2, 100}, {3, 250}, {4, 450}});
    struct Case {
        float from, to;
        std::vector<int> gained;
    };
    // From 250 to 250 gains nothing, because the first total had already met level 3.
    for (const Case& c : {Case{90, 260, {2, 3}}, Case{100, 260, {3}}, Case{250, 250, {}}, Case{0, 5000, {2, 3, 4}}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_THAT(LevelsOf(BondXpHelper::GetLevelsAchieved(c.from, c.to, table)), ElementsAreArray(c.gained));
    }
}

// Without a table nothing is reached, and each check says which one found it empty.
using BondLevelReports = EngineTest;

TEST_F(BondLevelReports, AnEmptyTableGivesNoLevelsAndIsReported) {
    ExpectError("BondXpHelper| CheckMaxLevel : bondLevelXpRequirement is null or empty");
    ExpectError("BondXpHelper| TryGetLevelInfo : bondLevelXpRequirement is null or empty");
    EXPECT_FALSE(BondXpHelper::TryGetLevelInfo(10, {}));
    // Counted before the direct CheckMaxLevel call below, so this one line can only come from
    // inside TryGetLevelInfo.
    EXPECT_EQ(CountLogged("CheckMaxLevel : bondLevelXpRequirement is null or empty"), 1)
        << "the level check asks for the maximum first";
    EXPECT_FALSE(BondXpHelper::CheckMaxLevel(10, {}));
    EXPECT_TRUE(BondXpHelper::GetLevelsAchieved(0, 10, {}).empty());
}

} // namespace
} // namespace pellinor
