#pragma once

#include "game/ui/loading_screen.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class UILoadingCanvas;

/// Brings in the loading canvas, which then stays for the whole run.
class LoadingScreenLoader : public Object {
public:
    void Init() {}
    void LoadLoadingScreen();
    /// True after a failure too.
    bool IsLoadDone() const { return !loadingCanvas.IsLoading(); }
    bool HasLoadingCanvas() const;
    void UnloadLoadingScreen() { loadingCanvas.Release(); }
    void Dispose() { UnloadLoadingScreen(); }

private:
    PageHandle<UILoadingCanvas> loadingCanvas;
};

/// The one illustration of the progress screen, another one each time it changes.
class LoadingImageVisualizer : public Object, public ILoadingImage {
public:
    static constexpr char LOADING_IMAGE_PREFIX[] = "LoadingImage-";
    static constexpr int FIRST_LOADING_IMAGE_NUMBER = 1;
    static constexpr int LAST_LOADING_IMAGE_NUMBER = 4;

    void Init();
    void Dispose();
    void ShowLoadingImage() override;
    void HideLoadingImage();
    void ChangeLoadingImage() override;
    void UnloadLoadingImage() { loadingImage.Release(); }
    bool IsLoadDone() const { return loadingImage.IsLoaded(); }
    int CachedLoadingImageNumber() const { return cachedLoadingImageNumber; }

private:
    void SetupLoadingImage();

    Ref<UILoadingCanvas> loadingCanvas;
    LoadHandle loadingImage;
    int cachedLoadingImageNumber = 0;
};

/// Four slides shown one after another while content downloads; each cycle starts with the first and shuffles the rest.
class SlideShowVisualizer : public Object, public ILoadingSlideShow {
public:
    static constexpr char LOADING_PREFIX[] = "PrewarmLoadingImage-";
    static constexpr int LAST_SLIDE_NUMBER = 4;
    static constexpr int START_SHUFFLE_INDEX = 1;

    explicit SlideShowVisualizer(Transform* parentTransform);
    bool IsFullyLoaded() const { return loadingCount == 0; }
    bool IsAnySlideLoading() const override { return !IsFullyLoaded(); }
    void ShowNextSlide() override;
    void Dispose() override;

    /// Shuffles from `startIndex` on; the entries before it stay.
    static void Shuffle(std::vector<std::string>& names, int startIndex);

private:
    struct Container {
        std::string Name;
        LoadHandle Instance;
    };

    void BuildCycle();
    void SetSlideActive(const std::string& name, bool isActive);

    Map<std::string, Shared<Container>> slides;
    std::vector<std::string> queue;
    int loadingCount = 0;
    std::string lastShownName;
};

} // namespace pellinor
