#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// The logos that fade in and out once when the game starts.
class UISplashScreenCanvas : public BaseUICanvas {
public:
    Event<> EventSplashScreenCompleted;

    void Describe(Fields& fields) override;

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
