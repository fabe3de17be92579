#pragma once

#include "engine/animation/animation_event.h"
#include "engine/core/curve.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
class CanvasGroup;
} // namespace engine

namespace pellinor {

/// The credits as one sequence: the show animation, a scroll of the names and the closing block from a start to an end
/// position measured from their heights, then the hide animation. A tap anywhere reveals a skip button for a while.
class UICreditsPanel : public Component, public engine::IAnimationEventReceiver {
public:
    static constexpr std::string_view SHOW_TRIGGER_HASH = "Show";
    static constexpr std::string_view HIDE_TRIGGER_HASH = "Hide";
    static constexpr float INVERT_MULTIPLIER = -1;

    Event<> EventSkipButtonClicked;
    Event<> EventShowSkipButtonButtonClicked;
    Event<> EventCreditsSequenceEnd;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(engine::AnimationEventCall& call) override;
    void Init();
    void Dispose();
    /// Restarts from the top.
    void StartCreditsSequence();
    /// Stops at once and reports the end, without the hide animation.
    void SkipCreditSequence();
    void SetIsShowAnimDone() { IsPlayShowAnimAnimDone = true; }
    void SetIsHideAnimDone() { IsHideAnimDone = true; }

    bool IsPlayShowAnimAnimDone = false;
    bool IsHideAnimDone = false;
    bool IsMovingAnimDone = false;

    float TotalTime() const { return totalTime; }
    float Progress() const { return progress; }
    bool IsSkipButtonShown() const;

protected:
    void OnUpdate() override;

private:
    Routine CreditsSequence();
    void ShowSkipButton();
    void HideSkipButton();
    void OnShowSkipButtonButtonClicked();
    void OnSkipButtonClicked() { EventSkipButtonClicked(); }

    Ref<engine::Animator> animator;
    float pointToUpdatePerSecond = 100;
    engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1);
    Vector3 startingPos{0};
    Vector3 endPos{0};
    Ref<RectTransform> namelistSizeRef;
    Ref<RectTransform> endingSizeRef;
    Ref<Transform> ending;
    Ref<engine::CanvasGroup> nameListGroup;
    Ref<engine::CanvasGroup> endingGroup;
    Ref<RectTransform> movingRect;
    Ref<GameButton> skipButton;
    float skipButtonShowingTime = 3;
    Ref<GameButton> showSkipButtonButton;
    RoutineSlot sequence;
    float progress = 0;
    float totalTime = 0;
    float showingSkipButtonTimer = 0;
    bool isInitialized = false;
};

/// The credits page; its panel does the work.
class UICreditsCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UICreditsPanel>& CreditsPanel() const { return creditsPanel; }

private:
    Ref<UICreditsPanel> creditsPanel;
};

} // namespace pellinor
