#pragma once

#include "game/combat/presentation/widgets/ui_objective_info.h"

namespace pellinor {

struct UIBasePrecombatModel {
    virtual ~UIBasePrecombatModel() = default;
    bool IsUsingDesktopConfig = false;
};

struct UIPrecombatModel : UIBasePrecombatModel {
    UIObjectivePanelModel ObjectivePanelModel;
};

/// A panel that the pre-combat page can show.
class IPrecombatPanel {
public:
    virtual ~IPrecombatPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsHideAnimationFinished() const = 0;
};

/// The stage's objectives with the start button. A special act first swaps in its override objectives, and starts
/// a moment later.
class UIObjectivePanel : public Component, public IPrecombatPanel {
public:
    static constexpr float WAIT_SPECIAL_ACT_EFFECT_DURATION = 2.5f;
    static constexpr std::string_view STATE_HIDE = "Anim_ObjectivePopup_Hide";
    static constexpr std::string_view HASH_TRIGGER_SHOW = "show";
    static constexpr std::string_view HASH_TRIGGER_HIDE = "hide";
    static constexpr std::string_view HASH_TRIGGER_SHOW_NORMAL = "show-normal";
    static constexpr std::string_view HASH_TRIGGER_SHOW_DESKTOP_NORMAL = "show-desktop";
    static constexpr std::string_view HASH_TRIGGER_SHOW_STORY = "show-story";
    static constexpr std::string_view HASH_TRIGGER_SHOW_SPECIAL = "show-special";

    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(const UIObjectivePanelModel& model, bool isUsingDesktopConfig);
    void Show() override;
    void Hide() override;
    bool IsHideAnimationFinished() const override;
    void Dispose();

    bool IsDefaultMode() const { return isDefaultMode; }
    bool IsMinimalMode() const { return isMinimalMode; }
    bool IsReplacing() const { return replaceRoutine.IsRunning(); }
    const Ref<UIObjectiveInfo>& MissionObjective() const { return uiMissionObjective; }
    const Ref<UIObjectiveInfo>& StoryObjective() const { return uiStoryObjective; }

private:
    void SetObjective(const UIObjectivePanelModel& model);
    void OnStartClicked();
    Routine ReplaceObjectiveRoutine();
    void SetTrigger(std::string_view trigger);

    Ref<engine::Animator> animator;
    Ref<GameButton> startButton;
    Ref<GameButton> bgButton;
    Ref<UIObjectiveInfo> uiMissionObjective;
    Ref<Text> missionTitleText;
    Ref<UIObjectiveInfo> uiStoryObjective;
    Ref<Text> storyTitleText;
    UIObjectivePanelModel objectivePanelModel;
    RoutineSlot replaceRoutine;
    bool hasStartedReplace = false;
    bool isUsingDesktopConfig = false;
    bool isDefaultMode = false;
    bool isMinimalMode = false;
};

/// The page before a battle: what the player is about to face, and the start.
class UIPrecombat : public BaseUIPage {
public:
    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(const UIBasePrecombatModel& model);
    void ShowUIObjectivePanel();
    void HideUIObjectivePanel();
    bool IsObjectivePanelHidden() const;
    void ShowUIStartStageCountdown() { countdownText->SetActive(true); }
    void HideUIStartStageCountdown() { countdownText->SetActive(false); }
    void SetCountdownText(const std::string& text) { countdownText->SetText(text); }
    void Dispose();

    const Ref<UIObjectivePanel>& DefaultObjectivePanel() const { return defaultObjectivePanel; }
    bool HasCurrentPanel() const { return currentPrecombatPanel != nullptr; }

private:
    Ref<UIObjectivePanel> defaultObjectivePanel;
    Ref<Text> countdownText;
    Ref<SceneObject> objectiveBg;
    IPrecombatPanel* currentPrecombatPanel = nullptr;
};

} // namespace pellinor
