/*
 * Plays the splash logos one after another as a routine: each fades in, stays, and fades out
 * before the next. Completion is announced once, after the last.
 */
#include "game/app/widgets/ui_splash_screen_canvas.h"

namespace pellinor {

REGISTER_COMPONENT(UISplashScreenCanvas);

void UISplashScreenCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("sprites", sprites);
    fields("icon", icon);
    fields.Optional("fadeUpTime", fadeUpTime);
    fields.Optional("fadeDownTime", fadeDownTime);
    fields.Optional("showingTime", showingTime);
}

void UISplashScreenCanvas::DestroySplashScreenCanvas() {
    Destroy(GetSceneObject());
}

Routine UISplashScreenCanvas::ShowSplashScreenProcess() {
    isPlaying = true;
    for (const Shared<Sprite>& sprite : sprites) {
        // An empty entry is skipped and costs no time.
        if (!sprite)
            continue;
        SetIconAlpha(0);
        icon->SetSprite(sprite);
        co_await Fade(fadeUpTime, true);
        // Fade may stop short of its end: with 0.5 seconds and frames of 0.2 its last value is
        // 0.8.
        SetIconAlpha(1);
        co_await WaitRealSeconds(showingTime);
        co_await Fade(fadeDownTime, false);
    }
    SetIconAlpha(0);
    co_await NextFrame();
    SplashScreenCompleted();
    // Cleared after the event, so listeners still see IsPlaying as true.
    isPlaying = false;
}

Routine UISplashScreenCanvas::Fade(float duration, bool isFadingIn) {
    for (float time = 0; time <= duration; time += Clock::DeltaTime()) {
        const float progress = Clamp01(time / duration);
        SetIconAlpha(isFadingIn ? progress : 1 - progress);
        co_await NextFrame();
    }
}

} // namespace pellinor
