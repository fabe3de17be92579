#include "game/combat/presentation/visualizers/cross_skill_percent_visualizer.h"

#include <gtest/gtest.h>

namespace pellinor {
namespace {

// The partner's chance is shown as a whole percentage, and a half goes to the even neighbour after the product.
TEST(CrossSkillGauge, TheChanceIsAWholePercentageWithHalvesToTheEvenNeighbour) {
    const std::pair<float, int> cases[] = {{0.305f, 30}, {0.315f, 32}, {0.125f, 12}, {0.015f, 2},
                                           {0.5f, 50},   {0.0f, 0},    {1.0f, 100},  {1.25f, 125}};
    for (const auto& [rate, percent] : cases)
        EXPECT_EQ(CrossSkillPercentVisualizer::GetAssistRatePercent(rate), percent) << rate;
}

} // namespace
} // namespace pellinor
