/*
 * Checks the decisions made at the end of a battle without fighting one: who is named MVP, when
 * the defeat fade begins, and which state the player returns to. The first two are static
 * functions called with plain values; the third asks a host state built from an empty parameter.
 * Expected results stand in tables or single checks, so a new rule is added as a row.
 */
#include "combat_test.h"

#include "game/combat/states/gameplay_post_combat_state.h"
#include "game/combat/states/gameplay_result_state.h"
#include "game/combat/states/gameplaying_state.h"

namespace pellinor {

TEST(BattleResultMvp, IsTheNamedOneElseTheMostDamageInWholePointsTheFirstAmongEquals) {
    struct Case {
        std::string named;
        std::vector<std::pair<std::string, float>> damage;
        std::string mvp;
    };
    // Fractions are cut off, not rounded: 1234.2 and 1234.9 both count as 1234, so the first
    // listed wins, while rounding would give the second row to brisa with 1235. In the third row
    // 11.5 and 11.9 tie at 11, above ashford's 10. A named id wins even with 1 point against 900.
    const Case cases[] = {
        {"", {{"ashford", 1234.9f}, {"brisa", 1234.2f}}, "ashford"},
        {"", {{"ashford", 1234.2f}, {"brisa", 1234.9f}}, "ashford"},
        {"", {{"ashford", 10}, {"brisa", 11.5f}, {"corin", 11.9f}}, "brisa"},
        {"corin", {{"ashford", 900}, {"corin", 1}}, "corin"},
        {"", {}, ""},
    };
    for (const Case& test : cases) {
        BattleReportData report;
        report.MVPCharacterID = test.named;
        for (const auto& [id, amount] : test.damage)
            report.CharacterStats[id] = amount;
        EXPECT_EQ(GameplayResultState::GetMvpCharacterId(&report), test.mvp);
    }
    EXPECT_EQ(GameplayResultState::GetMvpCharacterId(nullptr), "") << "no report, no MVP";
}

TEST(BattlePostCombat, TheDefeatFadeStartsAtTheOffsetBeforeTheClipEndsOrAtOnce) {
    // The result is a share of the clip, not seconds: a 4 second clip with an offset of 3 gives (4
    // - 3) / 4 = 0.25.
    EXPECT_FLOAT_EQ(GameplayPostCombatState::GetFadeStartTime(4, 3), 0.25f);
    EXPECT_FLOAT_EQ(GameplayPostCombatState::GetFadeStartTime(2, 3), 0) << "a clip shorter than the offset";
    EXPECT_FLOAT_EQ(GameplayPostCombatState::GetFadeStartTime(3, 3), 0);
    // A length of zero must give 0, not the outcome of a division by zero.
    EXPECT_FLOAT_EQ(GameplayPostCombatState::GetFadeStartTime(0, 3), 0) << "no clip playing";
}

class BattleHostDestination : public CombatTest {
protected:
    GamePlayingState host{GameStateParam{}};
};

TEST_F(BattleHostDestination, EachModeReturnsToItsMenuAndASelectedNextStageToItsSquad) {
    struct Case {
        GameModeEnum mode;
        std::string_view destination;
        std::string_view withNextStage;
    };
    const Case cases[] = {
        {GameModeEnum::Mission, "OperationExpeditionState", "OperationExpeditionState"},
        {GameModeEnum::Blitz, "OperationBlitzState", "OperationBlitzState"},
        {GameModeEnum::AnimaHarvest, "AnimaHarvestActSelectionState", "AnimaHarvestSquadState"},
        {GameModeEnum::TacticalDrill, "TacticalDrillActSelectionState", "TacticalDrillSquadState"},
        {GameModeEnum::Gauntlet, "GauntletActSelectionState", "GauntletSquadState"},
        {GameModeEnum::Arena, "ArenaMenuAttackState", "ArenaMenuAttackState"},
        {GameModeEnum::Tower, "TowerMainState", "TowerMainState"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(host.GetDestinationStateName(test.mode, false), test.destination) << test.mode.Value();
        EXPECT_EQ(host.GetDestinationStateName(test.mode, true), test.withNextStage) << test.mode.Value();
    }
    // An unsupported mode logs this error and yields an empty name.
    AllowError("Game mode None is not supported.");
    EXPECT_EQ(host.GetDestinationStateName(GameModeEnum::None, false), "");
}

} // namespace pellinor
