/*
 * Loads the splash page, starts it on arrival and passes its end on to listeners.
 */
#include "game/app/visualizers/splash_screen_visualizer.h"

#include "game/app/widgets/ui_splash_screen_canvas.h"

namespace pellinor {

void SplashScreenVisualizer::Dispose() {
    splashScreenCanvas.Release();
}

void SplashScreenVisualizer::ShowSplashScreen() {
    splashScreenCanvas.Load(UIPageEnum::SplashScreenCanvas, Bind(this, &SplashScreenVisualizer::OnLoaded));
}

bool SplashScreenVisualizer::IsSplashScreenActive() const {
    // Also false without a page, so it cannot tell a splash still to come from one that is over.
    return splashScreenCanvas && splashScreenCanvas->IsPlaying();
}

void SplashScreenVisualizer::HideSplashScreenCanvas() {
    if (splashScreenCanvas)
        splashScreenCanvas->SetActive(false);
}

void SplashScreenVisualizer::OnLoaded() {
    // Relayed before the start, so even a splash that ended at once would be reported.
    splashScreenCanvas->EventSplashScreenCompleted.Relay(this, EventSplashScreenCompleted);
    splashScreenCanvas->ShowSplashScreen();
}

} // namespace pellinor
