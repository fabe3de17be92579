/*
 * Drives a character's animation controller and a special-weapon model controller against small
 * scenes written as XML. The fixture mounts a four-state animator under an address, then builds
 * one object that holds both the animator and the controller, so that a test acts through the
 * controller and steps frames until the animator has followed. Two cases build objects of their
 * own: a controller with no animator, and a weapon list with an empty slot.
 */
#include "engine/animation/animator.h"
#include "engine/animation/name_hash.h"
#include "engine/render/renderer.h"
#include "game/combat/characters/character_animation_controller.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "support/engine/engine_test.h"

namespace pellinor {

namespace {

class CharacterAnimation : public EngineTest {
protected:
    CharacterAnimation() {
        // Attack and Skill name Idle as their next state, which is how an attack ends by itself
        // here. Death has no next state, and its zero fade means no blend has to pass before it
        // counts as playing.
        Mount(
            R"(<AnimatorController address="Fighter" bools="Death isStun Moving" floats="NormalAttackSpeedMultiplier=1">
            <state name="Idle" length="1" loop="true"/>
            <state name="Attack" length="0.5" speed="NormalAttackSpeedMultiplier" next="Idle"/>
            <state name="Skill" length="0.5" next="Idle"/>
            <state name="Death" length="1" when="Death" fade="0"/>
        </AnimatorController>)");
        animation = Build(R"(<object id="root"><Animator controller="Fighter"/>
            <CharacterAnimationController animator="root"/></object>)")
                        ->GetComponent<CharacterAnimationController>();
        animation->Init(false);
        Frame();
    }

    Ref<CharacterAnimationController> animation;
};

TEST_F(CharacterAnimation, ABasicAttackEndsWhenItsStateIsLeftOrItsBlendIsReplaced) {
    int started = 0;
    animation->EventBasicAttackAnimStarted.Add(&listener, [&](int, float, float) { ++started; });
    animation->PlayBasicAttack(HashName("Attack"), 2, 0.1f);
    EXPECT_TRUE(animation->IsPlayingBasicAttackAnimation());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(RunUntil([&] { return !animation->IsPlayingBasicAttackAnimation(); }, 2));
    EXPECT_TRUE(animation->IsPlayingIdleAnimation());

    // A skill takes the animator before the attack's blend arrives: the attack gives up instead of waiting for ever.
    animation->PlayBasicAttack(HashName("Attack"), 1, 0.1f);
    animation->PlayCombatSkillAnim(HashName("Skill"));
    // The limit of 0.2 is shorter than the 0.5 length of Attack at speed 1, so this passes only if
    // the attack gives up, not if it plays through.
    EXPECT_TRUE(RunUntil([&] { return !animation->IsPlayingBasicAttackAnimation(); }, 0.2));
}

TEST_F(CharacterAnimation, MovingFollowsItsFlagAndACutsceneCanBorrowTheControllerAndGiveItBack) {
    const Ref<Animator> animator = animation->GetSceneObject()->GetComponent<Animator>();
    animation->SetMoving(true);
    EXPECT_TRUE(animation->IsMoving());
    EXPECT_TRUE(animator->GetBool(CharacterAnimationController::MOVING_ANIM_ID));
    // No frame is stepped before the checks: the controller's own answer and the animator's flag
    // must both drop within the call.
    animation->ForceStopMoving();
    EXPECT_FALSE(animation->IsMoving());
    EXPECT_FALSE(animator->GetBool(CharacterAnimationController::MOVING_ANIM_ID));

    const Shared<AnimatorController> own = animator->Controller();
    ASSERT_TRUE(own);
    animation->SetRuntimeAnimatorController();
    EXPECT_EQ(animator->Controller(), own) << "nothing cached leaves the animator as it is";
    animation->CacheRuntimeAnimationController();
    animation->RemoveRuntimeAnimatorController();
    EXPECT_FALSE(animator->Controller());
    // This second caching happens while the animator holds no controller. If it overwrote the
    // first one, the next call would have nothing to give back.
    animation->CacheRuntimeAnimationController();
    animation->SetRuntimeAnimatorController();
    EXPECT_EQ(animator->Controller(), own) << "the first cached controller is kept and given back";
}

TEST_F(CharacterAnimation, WithoutAnAnimatorTheAttackEndsAtOnceAndDeathIsOver) {
    AllowError("Missing animator reference");
    const Ref<CharacterAnimationController> bare =
        Build(R"(<object><CharacterAnimationController/></object>)")->GetComponent<CharacterAnimationController>();
    bare->PlayBasicAttack(HashName("Attack"), 1, 0.1f);
    EXPECT_FALSE(bare->IsPlayingBasicAttackAnimation());
    // With no animator to ask, death counts as finished, so a caller waiting for it is not held
    // up.
    EXPECT_TRUE(bare->IsDeathAnimFinished());
    EXPECT_FALSE(bare->IsPlayingIdleAnimation());
}

TEST_F(CharacterAnimation, TheDeathWaitCallsBackOnceTheStateHasPlayedThrough) {
    bool isOver = false;
    animation->TriggerDeath();
    animation->StartWaitForDeathAnimFinishedRoutine(Unguarded([&isOver] { isOver = true; }));
    // Half a second falls inside the Death state's length of 1, so the state must be playing and
    // the callback must still be waiting.
    Seconds(0.5);
    EXPECT_TRUE(animation->IsPlayingDeathAnim());
    EXPECT_FALSE(isOver);
    EXPECT_TRUE(RunUntil([&] { return isOver; }, 2));
}

// Each weapon of the list is switched in turn; an empty slot is named by its place in the list and the others still
// switch.
TEST_F(CharacterAnimation, AWeaponSwitchNamesAnEmptySlotByItsPlaceAndSwitchesTheRest) {
    const Ref<SceneObject> arms =
        Build(R"(<object><SpecialWeaponModelController weaponRenderers="blade0 blade1 blade2"/>
            <model id="blade0"><mesh size="0.2 1 0.2"/></model><model id="blade1"><mesh size="0.2 1 0.2"/></model>
            <model id="blade2"><mesh size="0.2 1 0.2"/></model></object>)");
    // Losing the middle blade empties slot 1 but does not shorten the list: blade2 keeps index 2
    // and must still be reached.
    Destroy(arms->FindById("blade1"));
    Frame();
    ExpectError("SetWeaponSpecialStatusAtRendererIndex: can't find weapon renderer at index 1");
    arms->GetComponent<SpecialWeaponModelController>()->SetAllWeaponSpecialStatus(true);
    for (const char* blade : {"blade0", "blade2"})
        EXPECT_EQ(arms->FindById(blade)->GetComponent<Renderer>()->GetMaterial().GetFloat("_isSpecialMode"), 1)
            << blade;
}

} // namespace

} // namespace pellinor
