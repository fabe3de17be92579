/*
 * Checks the wording of enhancement bonuses without any scene: the value range printed for a
 * grade, and the localization key and parameters that describe a slot. The inputs are plain
 * records filled in by two small helpers, and the functions under test are static, so the cases do
 * not depend on each other.
 */
#include "game/backend/models/character_models.h"
#include "game/cadet/visualizers/enhancement_popup_visualizers.h"
#include "game/cadet/visualizers/enhancement_visualizer_helper.h"
#include "game/data/records/progression_data.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

// The limits are the stat's values at 0 and 100 percent quality; a tier's percentages pick a point
// between them.
EnhancementStatData Stat(std::string_view type, float least, float most) {
    EnhancementStatData stat;
    stat.StatType = BonusStatTypeEnum::FromString(type);
    stat.MinStat = least;
    stat.MaxStat = most;
    return stat;
}

EnhancementTierData Tier(float minPercent, float maxPercent) {
    EnhancementTierData tier;
    tier.Tier = EnhancementTierEnum::S;
    tier.MinQualityPercent = minPercent;
    tier.MaxQualityPercent = maxPercent;
    return tier;
}

// The top of a grade's range takes its percentage rounded half to even; the bottom takes it as it stands. A flat bonus
// reads as plain numbers, unless the stat it adds to is itself a share.
TEST(EnhancementTexts, AGradesRangeRoundsOnlyItsTopPercentage) {
    struct Case {
        EnhancementStatData stat;
        EnhancementTierData tier;
        std::string text;
    };
    // Each bound is least + (most - least) × percent. For 2 to 12 at 80 that is 2 + 10 × 0.8 = 10.
    // At the top, 99.5 becomes 100 and 98.5 becomes 98, both the nearest even number, while 90.5
    // at the bottom is kept.
    for (const Case& c : {
             Case{Stat("attack_p", 2, 12), Tier(80, 100), "10%-12%"},
             Case{Stat("attack_p", 0, 100), Tier(90.5f, 99.5f), "90.5%-100%"},
             Case{Stat("attack_p", 0, 100), Tier(0, 98.5f), "0%-98%"},
             Case{Stat("attack_p", 0, 10), Tier(15, 30), "1.5%-3%"},
             Case{Stat("attack_f", 30, 50), Tier(80, 100), "46-50"},
             Case{Stat("critical_rate_f", 0, 10), Tier(15, 30), "1.5%-3%"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EnhancementChanceInfoVisualizer::GetRangeText(c.tier, c.stat), c.text);
    }
}

TEST(EnhancementTexts, ASlotReadsAsLockedEmptyOrItsBonus) {
    EXPECT_EQ(EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(true, nullptr),
              "cadet/enhance/enhance-panel/enhance-slot/locked");
    EXPECT_EQ(EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextLocalizationKey(false, nullptr),
              "cadet/enhance/enhance-panel/footer/unlock-empty-desc");
    EXPECT_EQ(
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(true, nullptr, CharacterRarityEnum::Epic, 6),
        (std::vector<std::string>{"6", "14"}))
        << "the quality and the rarity's inline icon";
    // An unlocked slot without a bonus has no parameters at all, which differs from an empty list.
    EXPECT_FALSE(
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(false, nullptr, CharacterRarityEnum::Rare, 0));
    // A filled slot yields the name of a gradient chosen by its tier, then the value without a
    // percent sign.
    EnhancementModel bonus;
    bonus.BonusStatType = BonusStatTypeEnum::FromString("attack_p");
    bonus.Value = 9.5f;
    bonus.TierEnum = EnhancementTierEnum::A;
    EXPECT_EQ(
        EnhancementVisualizerHelper::GetEnhancementSlotDisplayTextParams(false, &bonus, CharacterRarityEnum::Rare, 0),
        (std::vector<std::string>{"GradientText_RarityTier_4_Vertical", "9.5"}));
    EXPECT_FALSE(EnhancementVisualizerHelper::GetUIEnhancementTierModel(nullptr));
}

} // namespace
} // namespace pellinor
