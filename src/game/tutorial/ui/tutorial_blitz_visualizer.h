#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/services/assets/load_handle.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class BlitzUIModelConverter;
class UIBlitzRoomInfoPanel;
class UIBlitzScoreInfoPanel;
struct SquadInfo;

/// Copies of the blitz screen's room panels. In squad-button mode the rooms' details and recommendations fade and the
/// squad buttons are marked; a press on a room's squad button names the room.
class UITutorialBlitzStageInfoPanel : public Component {
public:
    Event<int> EventSquadButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetActive(bool isActive);
    void SetActiveSquadButtons(bool isActive);
    void SetInteractable(bool isInteractable);
    const std::vector<Ref<UIBlitzRoomInfoPanel>>& RoomInfoPanels() const { return roomInfoPanels; }

private:
    void CollectRoomParts();
    void OnSquadButtonClicked(int index);

    Ref<CanvasGroup> canvasGroup;
    Ref<SceneObject> stageInfoEffect;
    std::vector<Ref<UIBlitzRoomInfoPanel>> roomInfoPanels;
    std::vector<Ref<SceneObject>> roomInfoComponents;
    std::vector<Ref<SceneObject>> squadButtonEffectComponents;
    std::vector<Ref<CanvasGroup>> recommendationInfoGroups;
    bool isInitialized = false;
};

/// Copies of the blitz screen's parts that the blitz tutorials talk about: the two room panels, the score panel, filled
/// with the player's standing, and the intensity button, with a marker over the button for a frame. Each stands where
/// the real part stands on that screen shape.
class UITutorialBlitzPanel : public BaseUIPage {
public:
    Event<int> EventSquadButtonClicked;
    Event<> EventIntensityButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetActiveScoreInfoPanel(bool isActive);
    void SetActiveIntensityButton(bool isActive) { intensityButton->SetActive(isActive); }
    /// The lock or the flame, as the real button shows for the selected difficulty.
    void SetIntensityLocked(bool isLocked);
    const Ref<UIBlitzScoreInfoPanel>& ScoreInfoPanel() const { return scoreInfoPanel; }
    const Ref<UITutorialBlitzStageInfoPanel>& StageInfoPanel() const { return stageInfoPanel; }
    RectTransform* GetIntensityHighlightArea() const { return RectTransform::Of(intensityHighlightArea.Get()); }

private:
    void OnIntensityButtonClicked();

    Ref<UITutorialBlitzStageInfoPanel> stageInfoPanel;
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
    Event<int> EventSquadButtonClicked;
    Event<> EventIntensityButtonClicked;

    TutorialBlitzVisualizer();
    ~TutorialBlitzVisualizer() override;
    void Init();
    void Dispose() override;

    /// The standing as the blitz screen shows it: the rank's tier icon, the rank, and the scores, "-" when zero.
    void SetScoreInfoPanel(const std::string& campaignId, int rank, int dailyScore, int totalScore);
    /// The first two rooms of the campaign at this difficulty, each with the squad of its index and the elements that
    /// its enemy waves are weak to.
    void SetStageInfoPanel(const std::string& campaignId, DifficultyEnum selectedDifficulty,
                           const std::array<Shared<SquadInfo>, 2>& squadInfos);
    void SetActiveRoomInfoPanels(bool isActive);
    void SetActiveSquadButtons(bool isActive);
    void SetInteractableSquadButtons(bool isInteractable);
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
    /// What the lines about the rooms and about the standing point at, which the dialog keeps clear of.
    std::vector<Ref<SceneObject>> RoomInfoAreas() const;
    std::vector<Ref<SceneObject>> ScoreInfoAreas() const;

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialBlitzPanel; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;
    void OnPanelLoadStarted() override;
    bool IsExtraLoadDone() const override { return !elementAtlas.IsLoading(); }
    bool IsLoadUndoneWithoutCanvas() const override { return true; }

private:
    void OnPanel(void (UITutorialBlitzPanel::*action)(bool), bool isActive);
    void OnStageInfoPanel(void (UITutorialBlitzStageInfoPanel::*action)(bool), bool isActive);
    std::vector<ElementTypeEnum> GetRecommendedElements(const std::vector<std::string>& substageIds) const;

    std::unique_ptr<BlitzUIModelConverter> blitzModelConverter;
    Ref<UITutorialBlitzPanel> mainPanel;
    LoadHandle elementAtlas;
    Subscriptions subscriptions;
};

} // namespace pellinor
