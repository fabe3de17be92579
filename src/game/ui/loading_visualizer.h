#pragma once

#include "game/foundation/state/loading_state_controllers.h"
#include "game/services/assets/load_handle.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/loading_screen.h"

namespace engine {
class Voice;
}

namespace pellinor {

/// Drives the three screens of the one loading canvas: progress, circle and transition. Without the canvas, each of
/// their operations logs and does nothing.
class LoadingVisualizer : public Object, public ILoadingTransition {
public:
    /// The download-size popup was confirmed.
    Event<> EventLoadDataConfirmed;

    void Init();
    void Dispose() override;
    /// Logs when there is none.
    Ref<ILoadingCanvas> LoadingCanvas() const;

    void EnableLoadingProgressScreen(bool startSlideShow = false, bool isShowLoadingImage = true);
    void DisableLoadingProgressScreen(bool changeLoadingImage = true);
    bool IsLoadingProgressScreenEnabled() const;
    void UpdateLoadingProgress(float value, bool isFinish = false);
    void SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters = {});
    void ResetNowLoadingText() { SetNowLoadingText(LocalizationKeys::Generic::NOW_LOADING); }
    /// Fills the bar over that much real time. The text, if it has a key, counts up to `maxPercent`.
    void StartAutoUpdateLoadingProgress(float totalSeconds, float maxPercent, const std::string& localizationKey = {});
    void StopAutoUpdateLoadingProgress() { autoProgress.Stop(); }

    void EnableSlideShow();
    void DisableSlideShow();
    bool IsLoadingSlideShowFullyLoaded() const;

    void EnableLoadingCircleScreen() { Call(&ILoadingCanvas::EnableLoadingCircleScreen); }
    void DisableLoadingCircleScreen() { Call(&ILoadingCanvas::DisableLoadingCircleScreen); }
    void ShowLoadingCircleBackgroundImage() { Call(&ILoadingCanvas::ShowLoadingCircleBackgroundImage); }
    void HideLoadingCircleBackgroundImage() { Call(&ILoadingCanvas::HideLoadingCircleBackgroundImage); }

    void EnableLoadingTransitionScreen() { Call(&ILoadingCanvas::EnableLoadingTransitionScreen); }
    /// With the page-flip sound.
    void DisableLoadingTransitionScreen();
    /// True while the transition cover is still fading away (false without a canvas).
    bool IsLoadingTransitionScreenHiding() const;
    void ShowLoadingTransition() override { EnableLoadingTransitionScreen(); }
    void HideLoadingTransition() override { DisableLoadingTransitionScreen(); }
    void PlayTransitionSFX();
    bool IsTransitionSFXPlaying() const;
    void UnloadSFX() { transitionSound.Release(); }

    void DisableAllLoadingScreens();
    /// While blocked, the three screens stay as they are.
    void SetBlockPanelEnableStatusChange(bool isBlocked);
    void ShowLoadingSizePopup(const std::string& loadingSizeStr);

private:
    void Call(void (ILoadingCanvas::*operation)()) const;
    void StartTransitionSound();
    Routine FillProgress(float totalSeconds, float maxPercent, std::string key);
    Routine ChangeSlides();

    Subscriptions subscriptions;
    LoadHandle transitionSound;
    Shared<Voice> transitionVoice;
    Owned<ILoadingSlideShow> slideShow;
    RoutineSlot autoProgress, slides;
};

} // namespace pellinor
