#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "game/combat/presentation/pause/gameplay_pause_visualizers.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/ui/widgets/base_ui_drag_home_event.h"
#include "game/ui/widgets/game_toggle.h"

namespace engine {
class CanvasGroup;
class LayoutGroup;
} // namespace engine

namespace pellinor {

class UserDataManager;

/// One machina skill in the row of the machina tab.
struct UIPausePopupMachinaSkillNodeModel {
    std::string SkillIconName;
    std::string SkillIconAtlas;
    std::string SkillCostText;
    Color SkillBGColor = Color::WHITE;
    bool IsLocked = false;
    /// Set for automatic use, and not locked.
    bool IsSkillEnabled = false;
    /// Used automatically now: auto machina is on and the skill is enabled.
    bool IsAutoUseEnabled = false;
};

/// The skill chosen in the row, described below it.
struct UIPausePopupSelectedMachinaSkillInfoModel {
    int SkillIndex = 0;
    std::string SkillNameText;
    std::string SkillDescriptionText;
    std::string SkillCostText;
    bool IsLocked = false;
    bool IsAutoUsed = false;
};

/// Lifts a node out of the row while it is dragged and puts it back where it was when the drag ends.
class UIPausePopupMachinaSkillNodeDragEvent : public BaseUIDragHomeEvent {
public:
    void Describe(Fields& fields) override;
    /// `layer` is where the node is drawn while dragged, unless the page names one.
    void Initialize(int index, Transform* layer = nullptr);
    void Dispose();
    int Index() const { return index; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    Ref<Transform> givenDragLayer;
    int index = -1;
};

/// A node's drop target: it glows while a dragged node is over it and reports the node dropped on it.
class UIPausePopupMachinaDroppableArea : public Component,
                                         public IDropHandler,
                                         public IPointerEnterHandler,
                                         public IPointerExitHandler {
public:
    /// The dragged node's index.
    Event<int> EventMachinaSkillNodeSwapped;

    void Describe(Fields& fields) override;
    void SetShowAuraOnPointerEnter(bool isShow);
    void SetActiveAura(bool isActive) { auraObject->SetActive(isActive); }
    bool IsAuraShown() const { return auraObject->IsActiveSelf(); }

    void OnDrop(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    Ref<SceneObject> auraObject;
    bool isShowAura = false;
};

/// One numbered node of the priority row: the skill's icon, cost and automatic-use marks.
class UIPausePopupMachinaSkillNode : public Component {
public:
    Event<> EventBeginDragMachinaNode;
    Event<> EventEndDragMachinaNode;
    /// This node's index, then the dragged node's.
    Event<int, int> EventMachinaSkillNodeSwapped;
    Event<int> EventSkillButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(int index, Transform* dragLayer = nullptr);
    void Populate(const UIPausePopupMachinaSkillNodeModel& model);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void Dispose();
    /// The node's toggle stands on exactly while its skill is the chosen one, also when a drag moved the choice.
    void SetSelectedIconActive(bool isSelected) {
        selectedIcon->SetActive(isSelected);
        skillToggle->SetIsOnWithoutNotify(isSelected);
    }
    void SetShowAuraOnPointerEnter(bool isShow) { nodeDroppableArea->SetShowAuraOnPointerEnter(isShow); }
    void SetSkillAutoUseEnabled(bool isEnabled);
    void SetFrameIcon(bool isEnabled);
    void SetLockedSkillIconActive(bool isActive) { lockedSkillIcon->SetActive(isActive); }

    int NodeIndex() const { return nodeIndex; }
    bool IsSelectedShown() const { return selectedIcon->IsActiveSelf(); }
    bool IsDisableMaskShown() const { return autoUseDisableMask->IsActiveSelf(); }
    std::string CostText() const;

private:
    void SetupColors();
    void OnToggleChanged(bool) { EventSkillButtonClicked(nodeIndex); }
    void OnDropped(int draggedIndex) { EventMachinaSkillNodeSwapped(nodeIndex, draggedIndex); }
    void OnBeginDrag() { EventBeginDragMachinaNode(); }
    void OnEndDrag() { EventEndDragMachinaNode(); }

    Ref<GameToggle> skillToggle;
    Ref<Image> skillIcon;
    Ref<Image> skillBG;
    Ref<Image> skillCostFrame;
    /// The automatic-use mark, an icon of either kind.
    Ref<engine::Graphic> headerIcon;
    Ref<Image> selectedFrame;
    Ref<Text> skillCostText;
    Ref<Text> skillIndexText;
    Ref<SceneObject> autoUseDisableMask;
    Ref<SceneObject> lockedSkillIcon;
    Ref<SceneObject> selectedIcon;
    Ref<UIPausePopupMachinaSkillNodeDragEvent> nodeDragEvent;
    Ref<UIPausePopupMachinaDroppableArea> nodeDroppableArea;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    Color enabledAutoUseIconColor = Color::WHITE, disabledAutoUseIconColor = Color::WHITE;
    Color enabledIndexTextColor = Color::WHITE, disabledIndexTextColor = Color::WHITE;
    Color enabledCostTextColor = Color::WHITE, disabledCostTextColor = Color::WHITE;
    Color enabledCostFrameColor = Color::WHITE, disabledCostFrameColor = Color::WHITE;
    int nodeIndex = -1;
};

/// The machina tab: the squad's machina skills in their order of automatic use, the chosen one's description with its
/// own automatic-use switch, and the switch of auto machina as a whole. It only shows and reports.
class UIPausePopupMachinaPanel : public BaseUIPausePopupPanel {
public:
    static constexpr std::string_view HASH_TRIGGER_ON = "On";
    static constexpr std::string_view HASH_TRIGGER_OFF = "Off";
    static constexpr std::string_view AUTO_ON_ANIM_ID = "Anim_AutoSkillButton_On";
    static constexpr std::string_view AUTO_OFF_ANIM_ID = "Anim_AutoSkillButton_Off";
    static constexpr int ANIMATION_LAYER = -1;
    static constexpr float FINISHED_NORMALIZED_TIME = 1;

    Event<> EventAutoUseButtonClicked;
    Event<> EventSelectedSkillAutoUseButtonClicked;
    Event<int> EventMachinaSkillNodeClicked;
    Event<> EventBeginDragMachinaNode;
    Event<> EventEndDragMachinaNode;
    Event<int, int> EventMachinaSkillNodeSwapped;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetMachinaSkillNodes(const std::vector<UIPausePopupMachinaSkillNodeModel>& models);
    void SetMachinaSkillNodeAtIndex(const UIPausePopupMachinaSkillNodeModel& model, int index);
    void SetSelectedSkillInfo(const UIPausePopupSelectedMachinaSkillInfoModel& info);
    void SetIsSelectedSkillLocked(bool isLocked) { selectedSkillLockedIcon->SetActive(isLocked); }
    void SetAutoUseButton(bool isEnabled) { ShowEndPose(autoUseButtonAnimator.Get(), isEnabled); }
    void PlayAutoUseButtonAnimation(bool isEnabled) { Animate(autoUseButtonAnimator.Get(), isEnabled); }
    void SetSelectedSkillAutoUseButton(bool isEnabled) {
        ShowEndPose(selectedSkillAutoUseButtonAnimator.Get(), isEnabled);
    }
    void PlaySelectedSkillAutoUseButtonAnimation(bool isEnabled) {
        Animate(selectedSkillAutoUseButtonAnimator.Get(), isEnabled);
    }
    void SetMachinaSkillNodeShowAuraOnPointerEnter(bool isShow);

    const std::vector<Ref<UIPausePopupMachinaSkillNode>>& MachinaSkillNodes() const { return machinaSkillNodes; }
    std::string SelectedSkillName() const;

private:
    static void ShowEndPose(engine::Animator* animator, bool isEnabled);
    static void Animate(engine::Animator* animator, bool isEnabled);
    static void SetText(Text* text, const std::string& value);
    void OnAutoUseClicked() { EventAutoUseButtonClicked(); }
    void OnSelectedSkillAutoUseClicked() { EventSelectedSkillAutoUseButtonClicked(); }

    Ref<GameButton> autoUseButton;
    Ref<engine::Animator> autoUseButtonAnimator;
    std::vector<Ref<UIPausePopupMachinaSkillNode>> machinaSkillNodes;
    std::vector<Ref<SceneObject>> arrows;
    Ref<Text> selectedSkillNameText;
    Ref<Text> selectedSkillCostText;
    Ref<Text> selectedSkillDescriptionText;
    Ref<GameButton> selectedSkillAutoUseButton;
    Ref<engine::Animator> selectedSkillAutoUseButtonAnimator;
    Ref<SceneObject> selectedSkillLockedIcon;
    /// Above the row, for the node being dragged.
    Ref<Transform> dragLayer;
    Subscriptions subscriptions;
};

/// Fills the machina tab from the machina skills' statuses and passes its taps, drags and drops on; the battle's
/// pause state turns them into changes of the automatic use.
class GameplayPauseMachinaVisualizer : public BaseGameplayPauseVisualizer {
public:
    Event<> EventAutoUseButtonClicked;
    Event<> EventSelectedSkillAutoUseButtonClicked;
    Event<int> EventMachinaSkillNodeClicked;
    Event<> EventBeginDragMachinaNode;
    Event<> EventEndDragMachinaNode;
    /// The node dropped on, then the node dragged.
    Event<int, int> EventMachinaSkillNodeSwapped;

    void Init();
    void Dispose();
    Ref<BaseUIPausePopupPanel> BaseUIPanel() const override { return uiPanel; }
    void SetUIComponent(UIPausePopupPanel* uiPausePanel) override;
    void SetUIComponent(UIPausePopupMachinaPanel* machinaPanel);
    void ResetUIComponent() override;

    void PopulateMachinaSkillNodes(const std::vector<MachinaSkillStatusModel>& statusModels, bool isAutoUsed);
    void PopulateMachinaSkillNodeAtIndex(int index, const MachinaSkillStatusModel& statusModel, bool isAutoUsed);
    void PopulateMachinaSkillDescription(int index, const MachinaSkillStatusModel& statusModel);
    void SetAutoUseButton(bool isEnabled);
    void PlayAutoUseButtonAnimation(bool isEnabled);
    void PlaySelectedSkillAutoUseButtonAnimation(int skillIndex, bool isEnabled);
    void SetMachinaSkillNodeShowAuraOnPointerEnter(bool isShow);

    [[nodiscard]] std::optional<UIPausePopupMachinaSkillNodeModel>
    TryCreateNodeModel(const MachinaSkillStatusModel& statusModel, bool isAutoUsed) const;

private:
    Ref<UIPausePopupMachinaPanel> uiPanel;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameplayController> gameplayController;
    Subscriptions panelSubscriptions;
};

} // namespace pellinor
