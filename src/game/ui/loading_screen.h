#pragma once

#include "game/foundation/prelude.h"

// What the UI kit asks of the loading screen, which belongs to the start-up flow.
namespace pellinor {

class ILoadingSlideShow {
public:
    virtual ~ILoadingSlideShow() = default;
    virtual bool IsAnySlideLoading() const = 0;
    virtual void ShowNextSlide() = 0;
    virtual void Dispose() = 0;
};

/// The single loading illustration. It registers in SharedContext under this type.
class ILoadingImage {
public:
    virtual ~ILoadingImage() = default;
    virtual void ShowLoadingImage() = 0;
    virtual void ChangeLoadingImage() = 0;
};

/// The loading canvas. It registers in SharedContext under this type.
class ILoadingCanvas {
public:
    /// The download-size popup was confirmed.
    Event<> EventConfirmButtonClicked;

    virtual ~ILoadingCanvas() = default;

    virtual void EnableLoadingProgressScreen() = 0;
    virtual void DisableLoadingProgressScreen() = 0;
    virtual bool IsLoadingProgressScreenEnabled() const = 0;
    virtual void UpdateLoadingProgress(float value, bool isFinish) = 0;
    virtual void SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters) = 0;
    /// A slide show in the canvas's image holder, which has begun to load its slides.
    virtual Owned<ILoadingSlideShow> CreateSlideShow() = 0;

    virtual void EnableLoadingCircleScreen() = 0;
    virtual void DisableLoadingCircleScreen() = 0;
    virtual void ShowLoadingCircleBackgroundImage() = 0;
    virtual void HideLoadingCircleBackgroundImage() = 0;

    virtual void EnableLoadingTransitionScreen() = 0;
    virtual void DisableLoadingTransitionScreen() = 0;
    virtual bool IsTransitioning() const = 0;
    virtual bool IsMenuPanelShowReadied() const = 0;

    virtual void SetBlockPanelEnableStatusChange(bool isBlocked) = 0;
    virtual void ShowLoadingSizePopup(const std::string& fileSizeStr) = 0;
};

} // namespace pellinor
