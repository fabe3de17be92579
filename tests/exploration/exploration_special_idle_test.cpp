#include "engine/animation/animator.h"
#include "game/cadet/special_idle_event_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

using ExplorationSpecialIdle = BackendTest;

// A character of the headquarters, once its gesture is set up, waves on its own after a pause within the bounds that
// the game data gives the other characters, and never before the shortest of them.
TEST_F(ExplorationSpecialIdle, ACharacterSetUpForItsGestureWavesWithinTheConfiguredPause) {
    LoadGameData();
    const CharacterGlobalConfig& config = *Require<GameDataManager>().GetCharacterGlobalConfig();
    ASSERT_GT(config.ExplorationNPCSpecialIdleMinDelay, 1);
    Mount(R"(<AnimatorController address="Wanderer" triggers="IdleSpecial">
            <state name="ExplorationIdle" length="1" loop="true"/>
            <state name="ExplorationSpecialIdle" length="1" next="ExplorationIdle"/>
            <transition from="ExplorationIdle" to="ExplorationSpecialIdle" when="IdleSpecial"/>
        </AnimatorController>)");
    const Ref<SceneObject> figure = Build(R"(<object id="figure"><Animator controller="Wanderer"/>
        <ExplorationCharacterAnimationController animator="figure" specialIdleEventHandler="figure"/>
        <SpecialIdleEventHandler/></object>)");
    std::vector<std::string> states;
    figure->GetComponent<SpecialIdleEventHandler>()->EventSpecialIdleStateUpdated.Add(
        &listener, [&](std::string state) { states.push_back(state); });
    ExplorationCharacterAnimationController& animation =
        *figure->GetComponent<ExplorationCharacterAnimationController>();
    animation.Init();
    animation.SetupSpecialIdle(false);
    Seconds(config.ExplorationNPCSpecialIdleMinDelay - 0.5);
    EXPECT_TRUE(states.empty());
    Seconds(config.ExplorationNPCSpecialIdleMaxDelay - config.ExplorationNPCSpecialIdleMinDelay + 1);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), "ExplorationSpecialIdle");
    animation.Dispose();
}

} // namespace
} // namespace pellinor
