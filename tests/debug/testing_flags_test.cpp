/*
 * Checks the switches that alter the game for testing. Test logs follow a field of the loaded game
 * configuration, while the other flags live in GameTestingController and are raised and lowered
 * through setters. Game data is loaded first in both tests, since the configuration is read from
 * it.
 */
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/debug/game_testing_controller.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

class TestingFlagsTest : public BackendTest {};

TEST_F(TestingFlagsTest, TestLogsRunOnlyWhereTheGameConfigurationAllowsThem) {
    LoadGameData();
    int runs = 0;
    const std::function<void()> count = [&] { ++runs; };
    const Shared<GameConfig>& config = Game().GetGameDataManager()->GetGameConfig();
    // The configuration object is changed in place between calls, so the helper must read the
    // field afresh each time. Only the pass with true runs the action, which leaves the counter at
    // 1.
    for (const bool isAllowed : {false, true}) {
        config->IsAllowTestLog = isAllowed;
        EXPECT_EQ(LogTestingHelper::IsAllowTestLog(), isAllowed);
        LogTestingHelper::DoActionTestLog(count);
        // An empty function must be tolerated in both states; calling an empty std::function would
        // throw std::bad_function_call.
        LogTestingHelper::DoActionTestLog(nullptr);
    }
    EXPECT_EQ(runs, 1);

    // Nothing in the game sets the flags, so every unlock check applies.
    const GameTestingController& flags = *Game().GetGameTestingController();
    EXPECT_FALSE(flags.IsForceUnlockGameplay() || flags.IsFlashSkillMax() || flags.IsCrossSkill100() ||
                 flags.IsCrossSkill0() || flags.IsBlitzGameplayBERequestDisabled());
}

TEST_F(TestingFlagsTest, EachSetterRaisesOnlyItsOwnFlagAndLowersItAgain) {
    LoadGameData();
    GameTestingController& flags = *Game().GetGameTestingController();
    using Setter = void (GameTestingController::*)(bool);
    using Getter = bool (GameTestingController::*)() const;
    // Each setter stands beside the getter of the same flag. A new flag needs its pair here to be
    // covered by the loops below.
    const std::pair<Setter, Getter> pairs[] = {
        {&GameTestingController::SetFlashSkillMax, &GameTestingController::IsFlashSkillMax},
        {&GameTestingController::SetCrossSkill100, &GameTestingController::IsCrossSkill100},
        {&GameTestingController::SetCrossSkill0, &GameTestingController::IsCrossSkill0},
        {&GameTestingController::SetForceUnlockGameplay, &GameTestingController::IsForceUnlockGameplay},
        {&GameTestingController::SetDisableBlitzBERequest, &GameTestingController::IsBlitzGameplayBERequestDisabled},
    };
    for (size_t i = 0; i < std::size(pairs); ++i) {
        (flags.*pairs[i].first)(true);
        // With one flag raised, the whole set is read: for i = 1 only the getter at j = 1 may
        // answer true. A setter that wrote to a neighbour's flag would fail at that index.
        for (size_t j = 0; j < std::size(pairs); ++j)
            EXPECT_EQ((flags.*pairs[j].second)(), i == j) << i << " set, " << j << " read";
        (flags.*pairs[i].first)(false);
        // Lowering the flag matters to the next round too, because a flag left on would break its
        // i == j comparison.
        EXPECT_FALSE((flags.*pairs[i].second)()) << i;
    }
}

} // namespace
} // namespace pellinor
