#pragma once

#include "game/services/assets/load_handle.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class BlitzUIModelConverter;
class UIBlitzScoreInfoPanel;

/// Copies of the blitz screen's parts that the blitz tutorials talk about: the score panel, filled with the player's
/// standing, and the intensity button, with a marker over the button for a frame. Each stands where the real part
/// stands on that screen shape.
class UITutorialBlitzPanel : public BaseUIPage {
public:
    Event<> EventIntensityButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetActiveScoreInfoPanel(bool isActive);
    void SetActiveIntensityButton(bool isActive) { intensityButton->SetActive(isActive); }
    /// The lock or the flame, as the real button shows for the selected difficulty.
    void SetIntensityLocked(bool isLocked);
    const Ref<UIBlitzScoreInfoPanel>& ScoreInfoPanel() const { return scoreInfoPanel; }
    RectTransform* GetIntensityHighlightArea() const { return RectTransform::Of(intensityHighlightArea.Get()); }

private:
    void OnIntensityButtonClicked();

    Ref<UIBlitzScoreInfoPanel> scoreInfoPanel;
    Ref<CanvasGroup> scoreInfoGroup;
    Ref<SceneObject> scoreInfoEffect;
    Ref<GameButton> intensityButton;
    Ref<SceneObject> intensityLockIndicator;
    Ref<SceneObject> intensityUnlockIndicator;
    Ref<SceneObject> intensityHighlightArea;
    bool isInitialized = false;
};

/// The blitz tutorials' page over the shared tutorial canvas; it counts as loaded once the page and the element
/// atlas are there.
class TutorialBlitzVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventIntensityButtonClicked;

    TutorialBlitzVisualizer();
    ~TutorialBlitzVisualizer() override;
    void Init();
    void Dispose() override;

    /// The standing as the blitz screen shows it: the rank's tier icon, the rank, and the scores, "-" when zero.
    void SetScoreInfoPanel(const std::string& campaignId, int rank, int dailyScore, int totalScore);
    void SetActiveScoreInfoPanel(bool isActive) { OnPanel(&UITutorialBlitzPanel::SetActiveScoreInfoPanel, isActive); }
    void SetActiveIntensityButton(bool isActive) { OnPanel(&UITutorialBlitzPanel::SetActiveIntensityButton, isActive); }
    void SetIntensityLocked(bool isLocked) { OnPanel(&UITutorialBlitzPanel::SetIntensityLocked, isLocked); }
    /// Null without a page.
    RectTransform* GetIntensityHighlightArea() const {
        return mainPanel ? mainPanel->GetIntensityHighlightArea() : nullptr;
    }
    /// The tutorial canvas's scale, (1, 1) before it has loaded.
    Vector2 GetCanvasScale() const;
    const Ref<UITutorialBlitzPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialBlitzPanel; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;
    void OnPanelLoadStarted() override;
    bool IsExtraLoadDone() const override { return !elementAtlas.IsLoading(); }

private:
    void OnPanel(void (UITutorialBlitzPanel::*action)(bool), bool isActive);

    std::unique_ptr<BlitzUIModelConverter> blitzModelConverter;
    Ref<UITutorialBlitzPanel> mainPanel;
    LoadHandle elementAtlas;
    Subscriptions subscriptions;
};

} // namespace pellinor
