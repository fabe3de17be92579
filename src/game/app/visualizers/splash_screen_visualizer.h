#pragma once

#include "game/ui/pages/page_handle.h"

namespace pellinor {

class UISplashScreenCanvas;

/// Loads the splash page and plays it once. A page that never arrives counts as a splash that has ended.
class SplashScreenVisualizer : public Object {
public:
    Event<> EventSplashScreenCompleted;

    void Init() {}
    void Dispose();
    void ShowSplashScreen();
    bool IsSplashScreenActive() const;
    void HideSplashScreenCanvas();

private:
    void OnLoaded();

    PageHandle<UISplashScreenCanvas> splashScreenCanvas;
};

} // namespace pellinor
