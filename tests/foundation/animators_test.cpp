/*
 * Runs an animator controller with three states and two layers, and checks the helpers that
 * trigger, wait, pause and select layers on it. The fixture mounts the controller first because
 * the object built next refers to it by address. Each test then lets frames or seconds pass and
 * reads the animator's state.
 */
#include "engine/scene/scene_object.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/animation/gi_base_animator.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class Animators : public EngineTest {
protected:
    Animators() {
        Mount(R"(<AnimatorController address="Door" floats="Ratio">
                   <state name="Idle"/>
                   <state name="Open" trigger="Open" length="0.5"/>
                   <state name="Slam" trigger="Slam" length="2"/>
                   <layer name="Wood"/><layer name="Iron"/>
                 </AnimatorController>)");
        door =
            Build(
                R"(<object><Animator controller="Door"/><GIBaseLayerAnimator/><AnimationScaleByScreenRatio/></object>)")
                ->GetComponent<GIBaseLayerAnimator>();
        animator = door->GetAnimator();
    }

    // The wait for the state comes before the wait for its end; otherwise the end of the state
    // being left could be taken for the end of Open.
    Routine Open() {
        ResetAndSetTrigger(animator, "Open");
        co_await WaitForState(animator, "Open");
        co_await WaitAnimationEnd(animator);
    }

    Ref<GIBaseLayerAnimator> door;
    Ref<Animator> animator;
};

TEST_F(Animators, TheFirstRatioWrittenIsTheScreens) {
    EXPECT_NEAR(animator->GetFloat("Ratio"), 16.0f / 9 - 1, 1e-4f);
}

TEST_F(Animators, AWaitLastsThroughAPauseToTheEndOfTheNewState) {
    // This trigger is still pending when the routine starts. Open must win over it, which the clip
    // length of 0.5 at the end confirms.
    animator->SetTrigger("Slam");
    const RoutineHandle opening = StartRoutine(Open());
    // About 0.2 of Open's 0.5 seconds are used up before the pause. The paused second would have
    // ended it if time still counted; the 0.5 seconds after it cover the 0.3 left.
    Seconds(0.2);
    // A state without events gives an empty list, while an unknown name gives nothing and an
    // error.
    ASSERT_TRUE(door->GetAnimationEventsByClipName("Open"));
    EXPECT_TRUE(door->GetAnimationEventsByClipName("Open")->empty());
    ExpectError("No animation state name:Creak in the animator");
    EXPECT_FALSE(door->GetAnimationEventsByClipName("Creak"));
    door->SetPause(true);
    Seconds(1);
    EXPECT_TRUE(opening.IsRunning());
    EXPECT_FALSE(door->IsAnimationStateCompleted("Open")) << "held in it by the pause";
    EXPECT_TRUE(door->IsAnimationStateCompleted("Idle"));
    door->SetPause(false);
    Seconds(0.5);
    EXPECT_FALSE(opening.IsRunning());
    EXPECT_FLOAT_EQ(door->GetCurrentClipLength(), 0.5f);
}

TEST_F(Animators, OnlyTheLatestLayerIsSelectedOnceTheObjectIsActive) {
    door->SetActive(false);
    // Both requests arrive while the object is inactive, so they wait, and the later one replaces
    // the earlier.
    door->SetupAnimatorLayer("Wood");
    door->SetupAnimatorLayer("Iron");
    Frames(3);
    EXPECT_FALSE(door->IsLayerSelected());
    door->SetActive(true);
    Frames(2);
    EXPECT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Wood")), 0);
    EXPECT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Iron")), 1);
}

} // namespace
} // namespace pellinor
