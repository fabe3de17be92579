#pragma once

#include "engine/animation/animation_event.h"
#include "game/ui/loading_screen.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Slider;
}

namespace pellinor {

/// A layer of the loading canvas that the game switches on and off.
class UIBaseLoadingPanel : public Component {
public:
    virtual void Enable() { SetActive(true); }
    virtual void Disable() { SetActive(false); }
    bool IsEnabled() const { return IsActiveSelf(); }
};

/// The spinner shown over a screen while a request runs.
class UILoadingCirclePanel : public UIBaseLoadingPanel {
public:
    void Describe(Fields& fields) override;
    void ShowBackgroundImage() { backgroundImage->SetActive(true); }
    void HideBackgroundImage() { backgroundImage->SetActive(false); }

private:
    Ref<SceneObject> backgroundImage;
};

/// The bar, the now-loading text and the illustration or slides behind them.
class UILoadingProgressPanel : public UIBaseLoadingPanel {
public:
    void Describe(Fields& fields) override;
    /// The next enable starts with an empty bar.
    void Disable() override;
    void ResetSliderBarValue() { SetProgress(0); }
    void SetProgress(float value);
    void SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters);
    Transform* ImageSequenceHolder() const { return imageSequenceHolder->GetTransform(); }

private:
    Ref<Slider> sliderBar;
    Ref<Text> nowLoadingText;
    Ref<SceneObject> imageSequenceHolder;
};

/// The cover between two menus. Its animation says when the next menu may show, and it plays "Hide" before it goes.
class UILoadingScreenTransitionPanel : public UIBaseLoadingPanel, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(AnimationEventCall& call) override {
        call("SetMenuPanelShowReady", this, &UILoadingScreenTransitionPanel::SetMenuPanelShowReady);
    }
    void Describe(Fields& fields) override;
    void Enable() override;
    void Disable() override;
    /// Called by the cover's animation.
    void SetMenuPanelShowReady() { isMenuPanelShowReadied = true; }
    bool IsMenuPanelShowReadied() const { return isMenuPanelShowReadied; }
    bool IsTransitioning() const { return isTransitioning; }

private:
    Routine HideProcess();

    Ref<Animator> animator;
    bool isMenuPanelShowReadied = true;
    bool isTransitioning = false;
    RoutineSlot hideRoutine;
};

/// Asks whether to download so many megabytes.
class UILoadingSizePopup : public Component {
public:
    Event<> EventConfirmButtonClicked;

    void Describe(Fields& fields) override;
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
    void SetLoadingSizeText(const std::string& loadingSizeStr);

private:
    void OnStart() override;
    void OnConfirmClicked() { EventConfirmButtonClicked(); }

    Ref<GameButton> confirmButton;
    Ref<Text> loadingSizeText;
};

/// The loading canvas, loaded once at start-up and kept across every scene. Its three layers hold still while blocked.
class UILoadingCanvas : public BaseUICanvas, public ILoadingCanvas {
public:
    void Describe(Fields& fields) override;

    void EnableLoadingProgressScreen() override;
    void DisableLoadingProgressScreen() override;
    bool IsLoadingProgressScreenEnabled() const override { return loadingProgressPanel->IsEnabled(); }
    void UpdateLoadingProgress(float value, bool isFinish) override;
    void SetNowLoadingText(const std::string& textKey, const std::vector<std::string>& parameters) override {
        loadingProgressPanel->SetNowLoadingText(textKey, parameters);
    }
    Owned<ILoadingSlideShow> CreateSlideShow() override;
    Transform* GetImageSequenceHolder() const { return loadingProgressPanel->ImageSequenceHolder(); }

    void EnableLoadingCircleScreen() override;
    void DisableLoadingCircleScreen() override;
    void ShowLoadingCircleBackgroundImage() override { loadingCirclePanel->ShowBackgroundImage(); }
    void HideLoadingCircleBackgroundImage() override { loadingCirclePanel->HideBackgroundImage(); }

    void EnableLoadingTransitionScreen() override;
    void DisableLoadingTransitionScreen() override;
    bool IsTransitioning() const override { return loadingScreenTransitionPanel->IsTransitioning(); }
    bool IsMenuPanelShowReadied() const override { return loadingScreenTransitionPanel->IsMenuPanelShowReadied(); }

    void SetBlockPanelEnableStatusChange(bool isBlocked) override { isCanvasStatusChangeBlocked = isBlocked; }
    void ShowLoadingSizePopup(const std::string& fileSizeStr) override;
    void HideLoadingSizePopup() { loadingSizePopup->Disable(); }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnSizeConfirmed();

    Ref<UILoadingSizePopup> loadingSizePopup;
    Ref<UILoadingProgressPanel> loadingProgressPanel;
    Ref<UILoadingCirclePanel> loadingCirclePanel;
    Ref<UILoadingScreenTransitionPanel> loadingScreenTransitionPanel;
    bool isCanvasStatusChangeBlocked = false;
};

} // namespace pellinor
