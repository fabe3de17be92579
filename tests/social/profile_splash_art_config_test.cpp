/*
 * Exercises the lookup of a splash art placement by cadet id and layout type. A helper fills the
 * table's public list, and the tests then read placements back through the lookup's pointer
 * output. The pair of id and layout must match as a whole, and later edits of the list do not
 * reach the answers.
 */
#include "game/social/widgets/ui_player_profile_splash_art_config.h"

#include <gtest/gtest.h>

using namespace pellinor;

namespace {

void Fill(UIPlayerProfileSplashArtConfig& table) {
    table.idToConfigList = {
        {"ashford", {{"Solo", {0, 0}, {1, 1}}, {"Duo", {-12, 4}, {0.9f, 0.9f}}}},
        {"max", {{"Solo", {3, 0}, {1.1f, 1.1f}}}},
    };
}

} // namespace

TEST(ProfileSplashArtConfig, APlacementIsFoundOnlyForItsCadetAndLayoutWithoutFallback) {
    UIPlayerProfileSplashArtConfig table;
    Fill(table);
    const UIPlayerProfileSplashArtDetailConfig* config = nullptr;
    ASSERT_TRUE(table.TryGetSplashArtConfigByIdAndLayoutType("ashford", DisplayTypeEnum::Duo, config));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Position(), Vector2(-12, 4));
    EXPECT_EQ(config->Scale(), Vector2(0.9f, 0.9f));

    struct Miss {
        const char* id;
        DisplayTypeEnum type;
    };
    for (const Miss& miss : {Miss{"max", DisplayTypeEnum::Duo}, Miss{"anne", DisplayTypeEnum::Solo},
                             Miss{"ashford", DisplayTypeEnum::Memory}}) {
        // The pointer starts on a real entry, so the null check shows that a failed lookup clears
        // its output instead of leaving the old value.
        config = &table.idToConfigList[0].configs[0];
        EXPECT_FALSE(table.TryGetSplashArtConfigByIdAndLayoutType(miss.id, miss.type, config)) << miss.id;
        EXPECT_EQ(config, nullptr) << miss.id;
    }
}

TEST(ProfileSplashArtConfig, TheLookupKeepsTheListAsItWasAtFirstUse) {
    UIPlayerProfileSplashArtConfig table;
    Fill(table);
    const UIPlayerProfileSplashArtDetailConfig* config = nullptr;
    ASSERT_TRUE(table.TryGetSplashArtConfigByIdAndLayoutType("max", DisplayTypeEnum::Solo, config));
    // The first lookup has already run, so neither the new cadet nor the moved position may show:
    // "anne" is not found and "max" still answers (3, 0), not (99, 99).
    table.idToConfigList.push_back({"anne", {{"Solo", {}, {1, 1}}}});
    table.idToConfigList[1].configs[0].position = {99, 99};
    EXPECT_FALSE(table.TryGetSplashArtConfigByIdAndLayoutType("anne", DisplayTypeEnum::Solo, config));
    ASSERT_TRUE(table.TryGetSplashArtConfigByIdAndLayoutType("max", DisplayTypeEnum::Solo, config));
    EXPECT_EQ(config->Position(), Vector2(3, 0));
}
