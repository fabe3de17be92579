#pragma once

#include "game/foundation/scene/pool.h"
#include "game/modes/arena/widgets/ui_arena_character_slot.h"
#include "game/operation/widgets/ui_operation_character_info_models.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/widgets/reward_item.h"

namespace engine {
class Camera;
} // namespace engine

namespace pellinor {

class GameButton;
class UIDragEventTrigger;
class UIDragEventTriggerParams;
class UIGenericSecondaryButton;
class UIOperationCharacterInfoCardGroup;
class UIOperationTooltipPanel;
class UIToggleableButton;
class UITowerFloorNode;

struct UITowerFloorCharacterGroupModel {
    std::optional<UIArenaCharacterSlotModel> MainCharacterSlotModel;
    std::string MainCharacterBonusText;
    std::optional<std::vector<UIArenaCharacterSlotModel>> SubCharacterSlotModels;
    std::string SubCharacterBonusText;
};

struct UITowerFloorNodeModel {
    int FloorNumber = 0;
    bool IsInteractable = false;
    bool IsLockedObjectEnabled = false;
};

/// One entry per floor in ascending floor order; a floor whose node art did not load has an empty asset.
struct UITowerFloorNodeGroupModel {
    std::vector<Ref<UITowerFloorNode>> FloorNodeAssets;
    std::vector<UITowerFloorNodeModel> FloorNodeModels;
    Ref<engine::Camera> DragReferenceCamera;
    int HighestSelectableFloorNumber = 0;
};

struct UITowerFloorInfoGroupModel {
    std::string FloorNameText;
    std::string FloorNumberText;
    UIOperationCharacterInfoCardGroupModel EnemyCardGroupModel;
    UIRewardItemModels RewardItemModels;
    bool IsSkipSquadButtonOn = false;
    bool IsSkipSquadButtonInteractable = false;
    bool IsEnterButtonInteractable = false;
};

struct UITowerFloorPanelModel {
    UITowerFloorCharacterGroupModel CharacterGroupModel;
    std::optional<UITowerFloorNodeGroupModel> FloorNodeGroupModel;
    std::optional<UITowerFloorInfoGroupModel> FloorInfoGroupModel;
};

/// One floor of the tower's column: its number, its lock, and a glow that the selection turns on and off.
class UITowerFloorNode : public PoolObject<UITowerFloorNode> {
public:
    static constexpr int DEFAULT_UNAVAILABLE_FLOOR_NUMBER = -1;
    static constexpr std::string_view SELECT_TRIGGER = "select";
    static constexpr std::string_view DESELECT_TRIGGER = "deselect";

    Event<Ref<UITowerFloorNode>> EventFloorClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UITowerFloorNodeModel& model);
    void Depopulate();
    void TriggerSelectedAnimation(bool isSelected);
    void Dispose();
    int FloorNumber() const { return floorNumber; }
    RectTransform* Rect() const { return rectTransform.Get(); }

private:
    void OnClicked() { EventFloorClicked(this); }

    Ref<GameButton> button;
    Ref<Text> floorNumberText;
    Ref<SceneObject> lockedObject;
    Ref<Animator> animator;
    Ref<RectTransform> rectTransform;
    int floorNumber = DEFAULT_UNAVAILABLE_FLOOR_NUMBER;
};

/// The column of floors between the ground and the rooftop. It scrolls by drag, never past the point where the
/// highest selectable floor reaches the middle of the view, and glides the selected floor to that middle.
class UITowerFloorNodeGroup : public Component {
public:
    static constexpr float MAX_CONTAINER_Y_POSITION = 0;
    static constexpr float SNAP_POSITION_THRESHOLD = 0.1f;

    Event<Ref<UITowerFloorNode>> EventFloorNodeClicked;
    Event<Ref<UITowerFloorNode>> EventDragEnded;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerFloorNodeGroupModel>& model);
    void Depopulate();
    void SelectFloorNodeAndSnapToScreenCenter(int floorNumber);
    void Dispose();

    const std::vector<Ref<UITowerFloorNode>>& Nodes() const { return floorNodes; }
    bool IsSnapping() const { return snapRoutine.IsRunning(); }
    /// The container's lowest position: the highest selectable floor in the middle of the view.
    float LowestContainerPosition() const;
    /// The node whose middle is nearest to the middle of the view; later nodes win ties.
    Ref<UITowerFloorNode> FindNodeNearestToViewCenter() const;
    RectTransform& Container() const { return *floorNodeContainer; }

private:
    float ViewCenter() const;
    float NodeY(const UITowerFloorNode& node) const;
    void SetContainerY(float y);
    void OnDragStarted(Vector3 position);
    void OnDragging(const UIDragEventTriggerParams& params);
    void OnDragEnded();
    void OnFloorNodeClicked(Ref<UITowerFloorNode> node) { EventFloorNodeClicked(node); }
    Routine SnapSelectedNodeToScreenCenterRoutine();

    Ref<RectTransform> floorNodeContainer;
    Ref<RectTransform> groundPiece;
    Ref<RectTransform> rooftopPiece;
    Ref<UIDragEventTrigger> dragEventTrigger;
    Ref<RectTransform> viewport;
    float floorNodeSnapLerpSpeed = 8;
    std::vector<Ref<UITowerFloorNode>> floorNodes;
    Ref<UITowerFloorNode> highestSelectableFloorNode;
    Ref<UITowerFloorNode> selectedNode;
    RoutineSlot snapRoutine;
};

/// The campaign's featured character and the other characters that its modifiers strengthen, with their bonuses.
class UITowerFloorCharacterGroup : public Component {
public:
    Event<Transform*> EventMainCharacterMoreInfoButtonClicked;
    Event<Transform*> EventSubCharacterMoreInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerFloorCharacterGroupModel>& model);
    void Depopulate();
    void Dispose();

private:
    void OnMainMoreInfoClicked();
    void OnSubMoreInfoClicked();

    Ref<UIArenaCharacterSlot> mainCharacterSlot;
    std::vector<Ref<UIArenaCharacterSlot>> subCharacterSlots;
    Ref<Text> mainBonusText;
    Ref<Text> subBonusText;
    Ref<GameButton> mainMoreInfoButton;
    Ref<GameButton> subMoreInfoButton;
};

/// The selected floor: its name and number, its enemies, its rewards, the skip-squad switch and the enter button.
class UITowerFloorInfoGroup : public Component {
public:
    Event<Transform*> EventCardWeaknessTooltipButtonClicked;
    Event<Transform*> EventCardResistanceTooltipButtonClicked;
    Event<> EventSkipSquadButtonClicked;
    Event<> EventEnterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerFloorInfoGroupModel>& model);
    void PopulateIsSkipSquad(bool isSkip);
    void Depopulate();
    void Dispose();
    const std::vector<Ref<UIRewardItem>>& RewardItems() const { return rewardItems; }

private:
    void SetText(Text* text, const std::string& value);
    void PopulateRewards(const UIRewardItemModels& models);
    void ReturnRewards();
    void OnWeakness(Transform* holder) { EventCardWeaknessTooltipButtonClicked(holder); }
    void OnResistance(Transform* holder) { EventCardResistanceTooltipButtonClicked(holder); }
    void OnSkipSquadClicked() { EventSkipSquadButtonClicked(); }
    void OnEnterClicked() { EventEnterButtonClicked(); }

    Ref<Text> floorNameText;
    Ref<Text> floorNumberText;
    Ref<UIOperationCharacterInfoCardGroup> enemyCardGroup;
    Ref<UIRewardItem> rewardItemTemplate;
    Ref<Transform> rewardContainer;
    Ref<UIToggleableButton> skipSquadButton;
    Ref<UIGenericSecondaryButton> enterButton;
    std::vector<Ref<UIRewardItem>> rewardItems;
};

/// The floor page of one tower: the floor column, the characters that the tower favours and the selected floor's
/// information. It passes every event of its three parts on.
class UITowerFloorPanel : public BaseUIPage {
public:
    Event<Transform*> EventMainCharacterMoreInfoButtonClicked;
    Event<Transform*> EventSubCharacterMoreInfoButtonClicked;
    Event<Ref<UITowerFloorNode>> EventFloorNodeClicked;
    Event<Ref<UITowerFloorNode>> EventFloorNodeDragEnded;
    Event<Transform*> EventCardWeaknessTooltipButtonClicked;
    Event<Transform*> EventCardResistanceTooltipButtonClicked;
    Event<> EventSkipSquadButtonClicked;
    Event<> EventEnterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UITowerFloorPanelModel>& model);
    void Depopulate();
    void PopulateFloorInfo(const std::optional<UITowerFloorInfoGroupModel>& model);
    void PopulateFloorInfoIsSkipSquad(bool isSkip);
    void SelectFloorNodeAndSnapToScreenCenter(int floorNumber);
    void Dispose();

    const Ref<UIOperationTooltipPanel>& TooltipPanel() const { return tooltipPanel; }
    const Ref<UITowerFloorNodeGroup>& NodeGroup() const { return floorNodeGroup; }

private:
    Ref<UITowerFloorCharacterGroup> characterGroup;
    Ref<UITowerFloorNodeGroup> floorNodeGroup;
    Ref<UITowerFloorInfoGroup> floorInfoGroup;
    Ref<UIOperationTooltipPanel> tooltipPanel;
};

} // namespace pellinor
