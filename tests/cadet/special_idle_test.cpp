#include "engine/animation/animator.h"
#include "game/cadet/special_idle_event_handler.h"
#include "game/foundation/coroutine_helper.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// A model that stands idle, waves when "IdleSpecial" fires and walks while "Moving" is set. "Stretch" is a gesture
/// that leads elsewhere than the wave, and "Sit" a pose that the wave can end in.
class SpecialIdle : public EngineTest {
protected:
    SpecialIdle() {
        Mount(R"(<AnimatorController address="Idler" bools="Moving Stretching Sitting" triggers="IdleSpecial">
                <state name="ExplorationIdle" length="1" loop="true"/>
                <state name="ExplorationSpecialIdle" length="1" next="ExplorationIdle"/>
                <state name="Stretch" length="1" next="ExplorationIdle"/>
                <state name="Sit" length="1" loop="true"/>
                <state name="Run" length="1" loop="true"/>
                <transition from="ExplorationIdle" to="Run" when="Moving"/>
                <transition from="Run" to="ExplorationIdle" when="!Moving"/>
                <transition from="ExplorationIdle" to="Stretch" when="IdleSpecial Stretching"/>
                <transition from="ExplorationIdle" to="ExplorationSpecialIdle" when="IdleSpecial !Stretching"/>
                <transition from="ExplorationSpecialIdle" to="Sit" when="Sitting"/>
            </AnimatorController>)");
        helper = SceneObject::Create("Helper")->AddComponent<CoroutineHelper>();
        model = Build(R"(<object><Animator controller="Idler"/><SpecialIdleEventHandler/></object>)");
        animator = model->GetComponent<engine::Animator>();
        idle = model->GetComponent<SpecialIdleEventHandler>();
        idle->EventSpecialIdleStateUpdated.Add(&listener, [this](std::string state) { states.push_back(state); });
        Frame();
    }

    using States = std::vector<std::string>;

    Ref<CoroutineHelper> helper;
    Ref<SceneObject> model;
    Ref<engine::Animator> animator;
    Ref<SpecialIdleEventHandler> idle;
    States states;
};

// With equal bounds the pause is fixed: the model waves after it, reports the wave and its return to the idle, and
// the next pause has begun meanwhile, so it waves again one pause after the first.
TEST_F(SpecialIdle, AnIdleModelWavesAfterEachPauseAndReportsTheWaveAndItsEnd) {
    idle->Init();
    idle->SetupSpecialIdle(animator.Get(), 3, 3);
    idle->RestartSpecialIdleProcess();
    Seconds(2.9);
    EXPECT_TRUE(states.empty());
    Seconds(0.3);
    EXPECT_EQ(states, (States{"ExplorationSpecialIdle"}));
    EXPECT_TRUE(animator->IsInState("ExplorationSpecialIdle"));
    Seconds(1.2);
    EXPECT_EQ(states, (States{"ExplorationSpecialIdle", "ExplorationIdle"}));
    Seconds(1.7);
    EXPECT_EQ(states.size(), 3u);
    idle->Dispose();
}

// A walking model skips its turn; a trigger that leads to another gesture reports nothing; a wave that ends in a
// pose other than the idle reports only its start.
TEST_F(SpecialIdle, ABusyModelOrAnotherGestureReportsNothingOrOnlyTheStart) {
    idle->Init();
    idle->SetupSpecialIdle(animator.Get(), 1, 1);
    animator->SetBool("Moving", true);
    idle->RestartSpecialIdleProcess();
    Seconds(1.5);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_TRUE(states.empty());

    animator->SetBool("Moving", false);
    animator->SetBool("Stretching", true);
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Stretch"));
    EXPECT_TRUE(states.empty());

    idle->StopSpecialIdleProcess();
    animator->SetBool("Stretching", false);
    Seconds(1.5);
    animator->SetBool("Sitting", true);
    idle->RestartSpecialIdleProcess();
    Seconds(2);
    EXPECT_TRUE(animator->IsInState("Sit"));
    EXPECT_EQ(states, (States{"ExplorationSpecialIdle"}));
    idle->Dispose();
}

// Stopping during a wave lets it end and report; no wave follows. Before `Init` nothing starts at all.
TEST_F(SpecialIdle, StoppingLetsAWaveFinishAndNothingRunsBeforeInit) {
    idle->SetupSpecialIdle(animator.Get(), 1, 1);
    idle->RestartSpecialIdleProcess();
    Seconds(3);
    EXPECT_TRUE(states.empty());

    idle->Init();
    idle->RestartSpecialIdleProcess();
    Seconds(1.1);
    ASSERT_EQ(states, (States{"ExplorationSpecialIdle"}));
    idle->StopSpecialIdleProcess();
    Seconds(5);
    EXPECT_EQ(states, (States{"ExplorationSpecialIdle", "ExplorationIdle"}));
    EXPECT_TRUE(animator->IsInState("ExplorationIdle"));
    idle->Dispose();
}

} // namespace
} // namespace pellinor
