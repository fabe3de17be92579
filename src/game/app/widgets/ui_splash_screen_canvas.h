#pragma once

#include "engine/animation/animation_event.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The logos that fade in and out once when the game starts. An animation of its page may end it, or remove it.
class UISplashScreenCanvas : public BaseUICanvas, public IAnimationEventReceiver {
public:
    Event<> EventSplashScreenCompleted;

    void Describe(Fields& fields) override;
    void OnAnimationEvent(AnimationEventCall& call) override {
        call("SplashScreenCompleted", this, &UISplashScreenCanvas::SplashScreenCompleted);
        call("DestroySplashScreenCanvas", this, &UISplashScreenCanvas::DestroySplashScreenCanvas);
    }

    void ShowSplashScreen() { showRoutine.Restart(ShowSplashScreenProcess()); }
    void StopShowingSplashScreen() { showRoutine.Stop(); }
    bool IsPlaying() const { return isPlaying; }
    void SetIconAlpha(float alpha) { icon->SetAlpha(alpha); }
    void SplashScreenCompleted() { EventSplashScreenCompleted(); }
    void DestroySplashScreenCanvas();

private:
    void OnDestroyed() override { StopShowingSplashScreen(); }
    Routine ShowSplashScreenProcess();
    /// Fades run on the scaled frame time.
    Routine Fade(float duration, bool isFadingIn);

    std::vector<Shared<Sprite>> sprites;
    Ref<Image> icon;
    float fadeUpTime = 0.5f;
    float fadeDownTime = 0.5f;
    float showingTime = 1;
    bool isPlaying = false;
    RoutineSlot showRoutine;
};

} // namespace pellinor
