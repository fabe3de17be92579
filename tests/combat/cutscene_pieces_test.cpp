/*
 * Builds two cut-scene components from inline markup, with no battle around them, and reads the
 * result from their Animator or from their own answers. The fixture mounts the animator
 * controllers, and each test then builds an object that names one by its address, or none where no
 * animation is needed.
 */
#include "engine/animation/animator.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/widgets/ui_skill_cutin_panels.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// The small pieces of a skill cut-scene that stand on their own: the cross-skill flash and the stand-in model.
class CutscenePieces : public EngineTest {
protected:
    // Show has a trigger, while Skip_Combat01 has none and no state leads to it, so it can only be
    // entered by name. Both fall back to Idle after half a second.
    CutscenePieces() {
        Mount(R"(<AnimatorController address="CrossFlash" triggers="Show">
                <state name="Idle" length="1" loop="true"/>
                <state name="Show" trigger="Show" length="0.5" next="Idle"/>
            </AnimatorController>
            <AnimatorController address="StandIn">
                <state name="Idle" length="1" loop="true"/>
                <state name="Skip_Combat01" length="0.5" next="Idle"/>
            </AnimatorController>)");
    }
};

TEST_F(CutscenePieces, TheCrossSkillFlashPlaysAtTheSpeedItIsGiven) {
    const Ref<SceneObject> object = Build(
        R"(<object id="flash"><Animator controller="CrossFlash"/><UICrossSkillTransition animator="flash"/></object>)");
    const Ref<Animator> animator = object->GetComponent<Animator>();
    // One frame lets the animator settle in Idle, so that Show later can only come from the call.
    Frame();
    ASSERT_TRUE(animator->IsInState("Idle"));
    object->GetComponent<UICrossSkillTransition>()->ShowCrossSkillTransition(2);
    // The speed changes at once, but the state is read only after another frame has taken the
    // trigger. At speed 2 the 0.5 s of Show last 0.25 s, longer than that frame.
    EXPECT_FLOAT_EQ(animator->Speed(), 2);
    Frame();
    EXPECT_TRUE(animator->IsInState("Show"));
}

TEST_F(CutscenePieces, AStandInJumpsToTheStateOfASkippedCutsceneAndTellsWhetherItHasASpecialWeapon) {
    const Ref<SceneObject> plain = Build(R"(<object id="model"><Animator controller="StandIn"/>
        <CharacterAnimationController animator="model"/><CutsceneCharacter animationController="model"/></object>)");
    const Ref<CutsceneCharacter> standIn = plain->GetComponent<CutsceneCharacter>();
    Frame();
    EXPECT_FALSE(standIn->IsContainSpecialWeapon());
    // No frame runs between the call and the check: the jump itself must change the state.
    standIn->TriggerSkipCutsceneAnimation("Skip_Combat01");
    EXPECT_TRUE(plain->GetComponent<Animator>()->IsInState("Skip_Combat01"));
    ExpectError("TriggerSkipCutsceneAnimation: animationState can't be null");
    // An empty name is reported as an error and leaves the current state alone.
    standIn->TriggerSkipCutsceneAnimation("");
    EXPECT_TRUE(plain->GetComponent<Animator>()->IsInState("Skip_Combat01"));

    // This model has no animator or animation controller; the weapon controller it refers to is
    // enough for the answer.
    const Ref<SceneObject> armed = Build(R"(<object id="model"><SpecialWeaponModelController/>
        <CutsceneCharacter specialWeaponModelController="model"/></object>)");
    EXPECT_TRUE(armed->GetComponent<CutsceneCharacter>()->IsContainSpecialWeapon());
}

} // namespace
} // namespace pellinor
