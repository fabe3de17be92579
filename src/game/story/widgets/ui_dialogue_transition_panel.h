#pragma once

#include "game/ui/ui_kit.h"

#include "engine/animation/animation_event.h"

namespace pellinor {

class CoroutineHelper;
enum class DialogueTransitionSequence;

/// A full-screen black or white cover. Its animation covers the screen (fade-in) and uncovers it (fade-out) in the
/// asked sequence, and it calls back once covered and once the whole transition is over.
class UIDialogueTransitionPanel : public BaseUIPage, public engine::IAnimationEventReceiver {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Either callback may be empty.
    void Transition(bool isInstant, DialogueTransitionSequence transitionSequence, Callback<> fadeInFinishedCallback,
                    Callback<> fadeOutFinishedCallback);
    bool IsTransitioning() const { return isFadingIn || isFadingOut; }
    /// Called by the cover animation when it ends.
    void SetFadeInFinished() { isFadingIn = false; }
    /// Called by the uncover animation when it ends.
    void SetFadeOutFinished() { isFadingOut = false; }
    void OnAnimationEvent(engine::AnimationEventCall& call) override;

private:
    Routine TransitionRoutine(DialogueTransitionSequence sequence, Callback<> fadeInFinished,
                              Callback<> fadeOutFinished);
    Routine Cover();
    Routine Uncover();
    void PlayTrigger(std::string_view trigger);

    Ref<Animator> animator;
    Ref<Image> transitionImage;
    RoutineSlot transitionCoroutine;
    bool isFadingIn = false;
    bool isFadingOut = false;
};

} // namespace pellinor
