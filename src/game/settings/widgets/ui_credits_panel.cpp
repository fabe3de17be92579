/*
 * Plays the credits as a show animation, a scroll and a hide animation, then raises the end event.
 * A coroutine steps through these phases while OnUpdate moves the content frame by frame, and the
 * two meet through the "done" flags. Init has to come first, since it measures the content and
 * works out how long the scroll takes. Skipping cuts the sequence short but raises the same end
 * event.
 */
#include "game/settings/widgets/ui_credits_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UICreditsPanel);
REGISTER_COMPONENT(UICreditsCanvas);

void UICreditsPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("pointToUpdatePerSecond", pointToUpdatePerSecond);
    fields("curve", curve);
    fields("startingPos", startingPos);
    fields("namelistSizeRef", namelistSizeRef);
    fields("endingSizeRef", endingSizeRef);
    fields("ending", ending);
    fields("nameListGroup", nameListGroup);
    fields("endingGroup", endingGroup);
    fields("movingRect", movingRect);
    fields("skipButton", skipButton);
    fields("skipButtonShowingTime", skipButtonShowingTime);
    fields("showSkipButtonButton", showSkipButtonButton);
}

// These strings are the names by which animation events reach the panel, so they have to match the
// clips exactly.
void UICreditsPanel::OnAnimationEvent(engine::AnimationEventCall& call) {
    call("SetIsShowAnimDone", this, &UICreditsPanel::SetIsShowAnimDone);
    call("SetIsHideAnimDone", this, &UICreditsPanel::SetIsHideAnimDone);
}

void UICreditsPanel::Init() {
    IsPlayShowAnimAnimDone = false;
    IsHideAnimDone = false;
    HideSkipButton();
    // Sizes are read on the next line, so the layout must be rebuilt first or the height could
    // come from an outdated name list.
    engine::RebuildLayout(*namelistSizeRef);
    const float height = namelistSizeRef->Size().y + endingSizeRef->Size().y;
    ending->SetLocalPosition(Vector3(0, height * INVERT_MULTIPLIER, 0));
    endPos = Vector3(0, height, 0);
    // Guards the division below; on a bad speed totalTime keeps its earlier value. For example, a
    // list of 3000 and an ending of 500 give an end position of y = 3500, and from a start at the
    // origin with 100 points per second the scroll takes 35 seconds.
    if (pointToUpdatePerSecond <= 0)
        DebugLogHelper::LogError("UICreditsPanel | pointToUpdatePerSecond should not be less or equal to zero",
                                 LogChannel::All);
    else
        totalTime = glm::distance(startingPos, endPos) / pointToUpdatePerSecond;
    skipButton->ButtonClicked.Add(this, &UICreditsPanel::OnSkipButtonClicked);
    showSkipButtonButton->ButtonClicked.Add(this, &UICreditsPanel::OnShowSkipButtonButtonClicked);
    isInitialized = true;
    showingSkipButtonTimer = skipButtonShowingTime;
}

void UICreditsPanel::Dispose() {
    isInitialized = false;
    if (skipButton)
        skipButton->ButtonClicked.Remove(this);
    if (showSkipButtonButton)
        showSkipButtonButton->ButtonClicked.Remove(this);
    showingSkipButtonTimer = skipButtonShowingTime;
    // Ends the sequence silently: unlike SkipCreditSequence, this raises no end event.
    sequence.Stop();
}

void UICreditsPanel::StartCreditsSequence() {
    // Flags left true by an earlier play would let the waits in CreditsSequence pass at once.
    IsPlayShowAnimAnimDone = false;
    IsHideAnimDone = false;
    IsMovingAnimDone = false;
    // The scroll of an earlier play must not carry over: the frame that sees the show animation done may scroll
    // before the sequence has set the scroll back to its start.
    progress = 0;
    sequence.Restart(CreditsSequence());
}

Routine UICreditsPanel::CreditsSequence() {
    movingRect->SetAnchoredPosition(Vector2(startingPos.x, startingPos.y));
    ResetAndSetTrigger(animator, SHOW_TRIGGER_HASH);
    co_await WaitUntil([this] { return IsPlayShowAnimAnimDone; });
    nameListGroup->SetAlpha(1);
    endingGroup->SetAlpha(1);
    progress = 0;
    co_await WaitUntil([this] { return IsMovingAnimDone; });
    ResetAndSetTrigger(animator, HIDE_TRIGGER_HASH);
    co_await WaitUntil([this] { return IsHideAnimDone; });
    EventCreditsSequenceEnd();
}

void UICreditsPanel::SkipCreditSequence() {
    // Stopped before the event is raised, so the sequence cannot go on to raise it a second time.
    sequence.Stop();
    EventCreditsSequenceEnd();
}

void UICreditsPanel::OnUpdate() {
    if (!isInitialized)
        return;
    // A timer at or above skipButtonShowingTime means no countdown is running. This stands before
    // the early return below so that the button also hides while nothing scrolls.
    if (showingSkipButtonTimer < skipButtonShowingTime) {
        showingSkipButtonTimer += Clock::DeltaTime();
        if (showingSkipButtonTimer >= skipButtonShowingTime)
            HideSkipButton();
    }
    if (!IsPlayShowAnimAnimDone || IsMovingAnimDone)
        return;
    // With totalTime 20 and a frame of 0.05 seconds, progress grows by 0.0025. A totalTime of zero
    // jumps straight to the end and avoids dividing by it.
    progress = totalTime <= 0 ? 1 : Clamp(progress + Clock::DeltaTime() / totalTime, 0.0f, 1.0f);
    // The clamp keeps a curve that overshoots from carrying the content past either end.
    const float distance = Clamp(curve.Evaluate(progress), 0.0f, 1.0f);
    movingRect->SetAnchoredPosition(
        glm::mix(Vector2(startingPos.x, startingPos.y), Vector2(endPos.x, endPos.y), distance));
    if (progress >= 1) {
        IsMovingAnimDone = true;
        // The curve need not evaluate to 1 at its end, so the final position is set outright.
        movingRect->SetAnchoredPosition(Vector2(endPos.x, endPos.y));
    }
}

void UICreditsPanel::ShowSkipButton() {
    // Starts the countdown afresh, so another tap while the button is visible gives it the full
    // time again.
    showingSkipButtonTimer = 0;
    skipButton->SetActive(true);
}

void UICreditsPanel::HideSkipButton() {
    showingSkipButtonTimer = skipButtonShowingTime;
    skipButton->SetActive(false);
}

bool UICreditsPanel::IsSkipButtonShown() const {
    return skipButton->IsActiveSelf();
}

void UICreditsPanel::OnShowSkipButtonButtonClicked() {
    ShowSkipButton();
    EventShowSkipButtonButtonClicked();
}

void UICreditsCanvas::Describe(Fields& fields) {
    // Without this call the fields that the base class describes would be left out.
    BaseUICanvas::Describe(fields);
    fields("creditsPanel", creditsPanel);
}

} // namespace pellinor
