/*
 * Runs the screen transition as a coroutine that animator triggers start and animation events move
 * on. Transition either finishes on the spot or starts TransitionRoutine, which awaits Cover,
 * Uncover or both. Each of these raises a flag, sets its trigger and waits until the matching
 * animation event lowers the flag.
 */
#include "game/story/widgets/ui_dialogue_transition_panel.h"

#include "game/foundation/animation/animator_helpers.h"
#include "game/story/dialogue_content_handlers.h"

#include "engine/animation/animator.h"

namespace pellinor {

REGISTER_COMPONENT(UIDialogueTransitionPanel);

void UIDialogueTransitionPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("transitionImage", transitionImage);
}

void UIDialogueTransitionPanel::Init() {
    isFadingIn = false;
    isFadingOut = false;
}

void UIDialogueTransitionPanel::Dispose() {
    transitionCoroutine.Stop();
    isFadingIn = false;
    isFadingOut = false;
}

void UIDialogueTransitionPanel::OnAnimationEvent(engine::AnimationEventCall& call) {
    // The strings must equal the event names set in the animation clips, as these calls are what
    // end the waits in Cover and Uncover.
    call("SetFadeInFinished", this, &UIDialogueTransitionPanel::SetFadeInFinished);
    call("SetFadeOutFinished", this, &UIDialogueTransitionPanel::SetFadeOutFinished);
}

void UIDialogueTransitionPanel::PlayTrigger(std::string_view trigger) {
    if (!animator)
        return;
    // A trigger stays set until the animator uses it, so one left from an earlier request could
    // otherwise fire after this one.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(trigger);
}

void UIDialogueTransitionPanel::Transition(bool isInstant, DialogueTransitionSequence transitionSequence,
                                           Callback<> fadeInFinishedCallback, Callback<> fadeOutFinishedCallback) {
    const auto callBoth = [&] {
        if (fadeInFinishedCallback)
            fadeInFinishedCallback();
        if (fadeOutFinishedCallback)
            fadeOutFinishedCallback();
    };
    if (isInstant) {
        transitionCoroutine.Stop();
        PlayTrigger("Hide");
        // Both callbacks run before Transition returns, the fade-in one first.
        callBoth();
        return;
    }
    isFadingIn = false;
    isFadingOut = false;
    switch (transitionSequence) {
    case DialogueTransitionSequence::FadeInAndOut:
    case DialogueTransitionSequence::FadeIn:
    case DialogueTransitionSequence::FadeOut:
        transitionCoroutine.Restart(TransitionRoutine(transitionSequence, std::move(fadeInFinishedCallback),
                                                      std::move(fadeOutFinishedCallback)));
        return;
    default: PlayTrigger("Hide"); callBoth();
    }
}

Routine UIDialogueTransitionPanel::TransitionRoutine(DialogueTransitionSequence sequence, Callback<> fadeInFinished,
                                                     Callback<> fadeOutFinished) {
    if (sequence != DialogueTransitionSequence::FadeOut)
        co_await Cover();
    // Runs for each sequence. FadeOut alone calls it at once, before uncovering; FadeIn alone
    // covers, then calls both callbacks one after the other.
    if (fadeInFinished)
        fadeInFinished();
    if (sequence != DialogueTransitionSequence::FadeIn)
        co_await Uncover();
    if (fadeOutFinished)
        fadeOutFinished();
}

Routine UIDialogueTransitionPanel::Cover() {
    // Raised before the trigger, so that the event that lowers it cannot come first and be lost.
    isFadingIn = true;
    PlayTrigger("FadeIn");
    co_await WaitUntil([this] { return !isFadingIn; });
    if (animator)
        animator->ResetTrigger("FadeIn");
}

Routine UIDialogueTransitionPanel::Uncover() {
    isFadingOut = true;
    PlayTrigger("FadeOut");
    co_await WaitUntil([this] { return !isFadingOut; });
    if (animator)
        animator->ResetTrigger("FadeOut");
}

} // namespace pellinor
