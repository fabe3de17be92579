/*
 * Stands between the game and the loading canvas, which it looks up in SharedContext at each
 * operation instead of keeping a reference. Most calls are passed straight to the canvas, while
 * this class keeps what lasts longer: the automatic progress routine, the slide show with its
 * routine, and the transition sound. Disabling the progress screen ends both routines, and Dispose
 * also drops the subscription and the sound. Init links the canvas's confirm event to this
 * object's own, so the canvas has to be registered by then for that event to arrive.
 */
#include "game/ui/loading_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {
namespace {

using SoundConfigKeys::UISFX::MAIN_PAGE_FLIP_SFX_SOUND_ID;

constexpr Logger LOG;

} // namespace

// Asks SharedContext directly, so a canvas that is absent at this point is passed over without a
// log entry.
void LoadingVisualizer::Init() {
    if (const auto canvas = SharedContext::Get<ILoadingCanvas>())
        subscriptions.Relay(canvas->EventConfirmButtonClicked, this, EventLoadDataConfirmed);
}

void LoadingVisualizer::Dispose() {
    subscriptions.Clear();
    UnloadSFX();
    DisableSlideShow();
    StopAutoUpdateLoadingProgress();
}

Ref<ILoadingCanvas> LoadingVisualizer::LoadingCanvas() const {
    const auto canvas = SharedContext::Get<ILoadingCanvas>();
    if (!canvas)
        LOG.Error("LoadingCanvas is null.");
    return canvas;
}

// Taking a member pointer lets the canvas operations without parameters share one lookup and null
// check.
void LoadingVisualizer::Call(void (ILoadingCanvas::*operation)()) const {
    if (const auto canvas = LoadingCanvas())
        (canvas.Get()->*operation)();
}

void LoadingVisualizer::EnableLoadingProgressScreen(bool startSlideShow, bool isShowLoadingImage) {
    Call(&ILoadingCanvas::EnableLoadingProgressScreen);
    // This flag outranks startSlideShow: when it is false, neither the image nor the slide show
    // starts.
    if (!isShowLoadingImage)
        return;
    // The slide show is also the fallback when no loading image is registered, even if
    // startSlideShow is false.
    if (const auto image = SharedContext::Get<ILoadingImage>(); image && !startSlideShow)
        image->ShowLoadingImage();
    else
        EnableSlideShow();
}

void LoadingVisualizer::DisableLoadingProgressScreen(bool changeLoadingImage) {
    // Both routines are ended before the screen goes, so no later frame updates its progress or
    // changes a slide.
    StopAutoUpdateLoadingProgress();
    DisableSlideShow();
    Call(&ILoadingCanvas::DisableLoadingProgressScreen);
    if (const auto image = SharedContext::Get<ILoadingImage>(); image && changeLoadingImage)
        image->ChangeLoadingImage();
}

bool LoadingVisualizer::IsLoadingProgressScreenEnabled() const {
    const auto canvas = LoadingCanvas();
    return canvas && canvas->IsLoadingProgressScreenEnabled();
}

void LoadingVisualizer::UpdateLoadingProgress(float value, bool isFinish) {
    if (const auto canvas = LoadingCanvas())
        canvas->UpdateLoadingProgress(value, isFinish);
}

void LoadingVisualizer::SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters) {
    if (const auto canvas = LoadingCanvas())
        canvas->SetNowLoadingText(textKey, parameters);
}

void LoadingVisualizer::StartAutoUpdateLoadingProgress(float totalSeconds, float maxPercent,
                                                       const std::string& localizationKey) {
    // The duration is a divisor in FillProgress, so zero and negative values are turned away here,
    // and a fill already running goes on.
    if (totalSeconds <= 0)
        return LOG.Error("totalSeconds is less than or equal to 0. Fail to StartAutoUpdateLoadingProgress");
    autoProgress.Restart(FillProgress(totalSeconds, Clamp(maxPercent, 0, 100), localizationKey));
}

// The key is taken by value because the routine lives on over many frames, when the caller's
// string may be gone.
Routine LoadingVisualizer::FillProgress(float totalSeconds, float maxPercent, std::string key) {
    for (const double start = Clock::RealTime();; co_await NextFrame()) {
        // With totalSeconds 4 and maxPercent 90, two seconds in gives a fraction of 0.5: the bar
        // gets 0.5 and the text 45. At the end the bar gets 1 and the text 90, since maxPercent
        // limits the text alone. The subtraction is done in double, so a large clock value does
        // not cost precision.
        const float fraction = Clamp01(float(Clock::RealTime() - start) / totalSeconds);
        UpdateLoadingProgress(fraction);
        if (!key.empty())
            SetNowLoadingText(key, {std::to_string(FloorToInt(maxPercent * fraction))});
        // Tested after the update, so the full value is sent once before the routine ends.
        if (fraction >= 1)
            break;
    }
}

void LoadingVisualizer::EnableSlideShow() {
    // A slide show that already exists is kept, so a repeated call neither reloads the slides nor
    // restarts their timing.
    if (slideShow)
        return;
    if (const auto canvas = LoadingCanvas()) {
        slideShow = canvas->CreateSlideShow();
        slides.Restart(ChangeSlides());
    }
}

Routine LoadingVisualizer::ChangeSlides() {
    // No slide is shown until all have finished loading; the first then appears at once and the
    // interval is waited before each later one.
    while (slideShow->IsAnySlideLoading())
        co_await NextFrame();
    const float interval = Require<GameDataManager>().GetGameConfig()->SlideShowChangeInterval;
    for (;; co_await WaitRealSeconds(interval))
        slideShow->ShowNextSlide();
}

void LoadingVisualizer::DisableSlideShow() {
    // The routine uses slideShow without a null check, so it must stop before the pointer is
    // cleared.
    slides.Stop();
    if (slideShow)
        std::exchange(slideShow, nullptr)->Dispose();
}

bool LoadingVisualizer::IsLoadingSlideShowFullyLoaded() const {
    if (slideShow)
        return !slideShow->IsAnySlideLoading();
    // Answering true keeps a caller that waits for the slides from waiting forever when there is
    // no slide show.
    LOG.Error("LoadingSlideShowVisualizer is null. You did not enable the slide show when enable loading progress.");
    return true;
}

void LoadingVisualizer::DisableLoadingTransitionScreen() {
    const auto canvas = LoadingCanvas();
    if (!canvas)
        return;
    canvas->DisableLoadingTransitionScreen();
    // Asked after the disable call, so the sound plays only if the canvas reports a transition
    // under way at that point.
    if (canvas->IsTransitioning())
        PlayTransitionSFX();
}

// Looks the canvas up without the logging helper, so asking every frame does not fill the log when
// there is none.
bool LoadingVisualizer::IsLoadingTransitionScreenHiding() const {
    const auto canvas = SharedContext::Get<ILoadingCanvas>();
    return canvas && canvas->IsTransitioning();
}

// Does nothing while the sound plays or loads, starts it at once if loaded, and otherwise loads it
// first and starts it from the load's callback.
void LoadingVisualizer::PlayTransitionSFX() {
    if (IsTransitionSFXPlaying() || transitionSound.IsLoading())
        return;
    if (transitionSound.IsLoaded())
        return StartTransitionSound();
    transitionSound.Load(LoadSource::Sounds({MAIN_PAGE_FLIP_SFX_SOUND_ID}),
                         Bind(this, &LoadingVisualizer::StartTransitionSound));
}

void LoadingVisualizer::StartTransitionSound() {
    // A failed start leaves the voice null, which IsTransitionSFXPlaying reports as not playing,
    // so a later call may try again.
    const auto result = Require<GameDataSoundManager>().StartPlay(MAIN_PAGE_FLIP_SFX_SOUND_ID, true, false);
    transitionVoice = result ? result->ActingVoice : nullptr;
}

bool LoadingVisualizer::IsTransitionSFXPlaying() const {
    return transitionVoice && transitionVoice->IsPlaying();
}

void LoadingVisualizer::DisableAllLoadingScreens() {
    DisableLoadingProgressScreen(true);
    DisableLoadingCircleScreen();
    DisableLoadingTransitionScreen();
}

void LoadingVisualizer::SetBlockPanelEnableStatusChange(bool isBlocked) {
    if (const auto canvas = LoadingCanvas())
        canvas->SetBlockPanelEnableStatusChange(isBlocked);
}

void LoadingVisualizer::ShowLoadingSizePopup(const std::string& loadingSizeStr) {
    if (const auto canvas = LoadingCanvas())
        canvas->ShowLoadingSizePopup(loadingSizeStr);
}

} // namespace pellinor
