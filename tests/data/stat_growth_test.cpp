#include "game/data/character/stat_calculators.h"
#include "game/data/character_helper.h"
#include "game_data_test.h"

namespace pellinor {
namespace {

class StatGrowth : public GameDataTest {
protected:
    void LoadThreshold(int threshold) {
        Load(fmt::format(R"({{"game_info": {{"character_high_quality_threshold": {}}}}})", threshold));
    }
    /// A base of 100 and 50 from levels, growing 10% a normal quality step and 20% a high one.
    float Bonus(int quality, int limitBreak) const { return growth.GetBonusStat(quality, limitBreak, 100, 50, 10, 20); }

    CharacterProgressionStatCalculator growth{nullptr, data.Get()};
};

TEST_F(StatGrowth, QualityMultipliesBaseLimitBreaksAndLevelsWhileEachLimitBreakAddsTheBase) {
    LoadThreshold(6); // qualities 1 to 5 are normal
    struct Case {
        int quality, limitBreak;
        float bonus;
    };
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
    EXPECT_NEAR(Bonus(5, 0), 150 * (1.1f * 1.1f * 1.2f * 1.2f - 1), 1e-3);
}

} // namespace
} // namespace pellinor
