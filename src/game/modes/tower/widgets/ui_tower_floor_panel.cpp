/*
 * Runs the tower's floor page as a panel over three groups: the character bonuses, a draggable
 * column of floor nodes, and the information of one floor. Populate hands each group its part of
 * the model, and a missing part leaves that group as it is. Clicks and finished drags travel
 * upward through the groups' events, which the panel relays as its own. The column and the reward
 * list rent their widgets and give them back on Depopulate. Init attaches the listeners and
 * Dispose removes them, so the two calls belong in pairs.
 */
#include "game/modes/tower/widgets/ui_tower_floor_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/tooltips.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {
namespace {

Logger LogOf(std::string_view className) {
    return Logger("{0}| ", std::string(className));
}

} // namespace

void UITowerFloorNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("floorNumberText", floorNumberText);
    fields("lockedObject", lockedObject);
    // The one optional part of a node: TriggerSelectedAnimation checks for it, while Populate uses
    // the others unchecked.
    fields.Optional("animator", animator);
}

void UITowerFloorNode::Init() {
    rectTransform = RectTransform::Of(this);
    // Init runs each time the column rents the node, so an earlier subscription is removed first;
    // otherwise a reused node could report one click twice.
    button->ButtonClicked.Remove(this);
    button->ButtonClicked.Add(this, &UITowerFloorNode::OnClicked);
}

void UITowerFloorNode::Populate(const UITowerFloorNodeModel& model) {
    // This number identifies the node from now on: clicks, drags and selection all go by it.
    floorNumber = model.FloorNumber;
    floorNumberText->SetText(std::to_string(model.FloorNumber));
    button->SetInteractable(model.IsInteractable);
    lockedObject->SetActive(model.IsLockedObjectEnabled);
}

// Clears the number as well as the visuals, so that a node back in the pool no longer answers for
// its former floor.
void UITowerFloorNode::Depopulate() {
    floorNumber = DEFAULT_UNAVAILABLE_FLOOR_NUMBER;
    floorNumberText->SetText("");
    button->SetInteractable(false);
    lockedObject->SetActive(false);
}

void UITowerFloorNode::TriggerSelectedAnimation(bool isSelected) {
    if (!animator) {
        LogOf("UITowerFloorNode").Error("{}", "TriggerSelectedAnimation: Animator is missing.");
        return;
    }
    // Leftover triggers are cleared first. If a node were selected and deselected in quick
    // succession, both triggers could be pending and the older one might still play.
    animator->ResetAllTriggers();
    animator->SetTrigger(isSelected ? SELECT_TRIGGER : DESELECT_TRIGGER);
}

void UITowerFloorNode::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
    rectTransform = nullptr;
}

REGISTER_COMPONENT(UITowerFloorNode);

void UITowerFloorNodeGroup::Describe(Fields& fields) {
    fields("floorNodeContainer", floorNodeContainer);
    fields("groundPiece", groundPiece);
    fields("rooftopPiece", rooftopPiece);
    fields("dragEventTrigger", dragEventTrigger);
    fields("viewport", viewport);
    fields.Optional("floorNodeSnapLerpSpeed", floorNodeSnapLerpSpeed);
}

// Adds the drag handlers without removing earlier ones, so Dispose has to come between two calls.
void UITowerFloorNodeGroup::Init() {
    dragEventTrigger->Initialize();
    dragEventTrigger->Draggable = true;
    floorNodes.clear();
    dragEventTrigger->EventDragStarted.Add(this, &UITowerFloorNodeGroup::OnDragStarted);
    dragEventTrigger->EventDragging.Add(this, &UITowerFloorNodeGroup::OnDragging);
    dragEventTrigger->EventDragEnded.Add(this, &UITowerFloorNodeGroup::OnDragEnded);
}

void UITowerFloorNodeGroup::Populate(const std::optional<UITowerFloorNodeGroupModel>& model) {
    if (!model)
        return;
    // The two lists are parallel: the asset at an index is the art for the model at the same
    // index. On a mismatch the method leaves before Depopulate, so the column on screen stays.
    if (model->FloorNodeAssets.size() != model->FloorNodeModels.size()) {
        LogOf("UITowerFloorNodeGroup")
            .Error("{}", "Populate: Floor node assets and models can't be null, and must have equal length.");
        return;
    }
    dragEventTrigger->SetReferenceCamera(model->DragReferenceCamera.Get());
    // The old nodes go back before new ones are rented. This also clears the selected and the
    // highest selectable node, which would otherwise point into the former column.
    Depopulate();
    for (size_t index = 0; index < model->FloorNodeAssets.size(); ++index) {
        const Ref<UITowerFloorNode>& asset = model->FloorNodeAssets[index];
        // A floor without art gets no node, so it can be neither clicked nor selected.
        if (!asset)
            continue;
        const Ref<UITowerFloorNode> node =
            asset->Rent(Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, floorNodeContainer.Get());
        // A reused node may still carry the position and scale of its last use, so both are reset
        // under the container.
        node->GetTransform()->SetLocalPosition({0, 0, 0});
        node->GetTransform()->SetLocalScale({1, 1, 1});
        node->Init();
        node->Populate(model->FloorNodeModels[index]);
        node->EventFloorClicked.Add(this, &UITowerFloorNodeGroup::OnFloorNodeClicked);
        floorNodes.push_back(node);
        // Remembered as the limit for scrolling. It stays null when no node has this number.
        if (node->FloorNumber() == model->HighestSelectableFloorNumber)
            highestSelectableFloorNode = node;
    }
    // The new nodes were added to the container after the two fixed pieces, so the order is set
    // again: ground first, floors between, rooftop last.
    groundPiece->GetTransform()->SetAsFirstSibling();
    rooftopPiece->GetTransform()->SetAsLastSibling();
    // NodeY measures where the nodes really stand. Without this, a snap straight after Populate
    // could work with places from before the new nodes were laid out.
    RebuildLayout(*floorNodeContainer);
}

void UITowerFloorNodeGroup::Depopulate() {
    // Walks over a copy, so that a change to floorNodes during the loop cannot break the
    // iteration.
    for (const Ref<UITowerFloorNode>& node : std::vector<Ref<UITowerFloorNode>>(floorNodes)) {
        if (!node)
            continue;
        // Taken off before the node is returned; a leftover subscription would report clicks from
        // a node that is no longer part of this column.
        node->EventFloorClicked.Remove(this);
        node->Depopulate();
        node->Dispose();
        node->Return();
    }
    floorNodes.clear();
    highestSelectableFloorNode = nullptr;
    selectedNode = nullptr;
}

// The container hangs from the view's bottom edge, the ground first and the rooftop last, so its y is 0 with the
// ground in view and goes down to bring the higher floors into view. Places in the column are measured from the
// container's bottom edge.
float UITowerFloorNodeGroup::ViewCenter() const {
    return viewport->GetRect().height * 0.5f - floorNodeContainer->AnchoredPosition().y;
}

// Takes the centre of the node's rect to world space, from there into the container's space, and
// subtracts the container's lower edge. If that edge is at -600, a centre at -450 lies at 150.
// Without a rect the node counts as lying at 0.
float UITowerFloorNodeGroup::NodeY(const UITowerFloorNode& node) const {
    const RectTransform* rect = node.Rect();
    if (!rect)
        return 0;
    const Rect nodeRect = rect->GetRect();
    const Vector3 centre = rect->GetTransform()->TransformPoint(
        Vector3{nodeRect.x + nodeRect.width * 0.5f, nodeRect.y + nodeRect.height * 0.5f, 0});
    return floorNodeContainer->GetTransform()->InverseTransformPoint(centre).y - floorNodeContainer->GetRect().y;
}

// Without the node of the highest selectable floor, nothing but the column's own height limits it.
float UITowerFloorNodeGroup::LowestContainerPosition() const {
    const float containerHeight = floorNodeContainer->GetRect().height;
    if (!highestSelectableFloorNode)
        return -containerHeight;
    return Clamp(viewport->GetRect().height * 0.5f - NodeY(*highestSelectableFloorNode), -containerHeight,
                 MAX_CONTAINER_Y_POSITION);
}

void UITowerFloorNodeGroup::SetContainerY(float y) {
    const Vector2 position = floorNodeContainer->AnchoredPosition();
    floorNodeContainer->SetAnchoredPosition({position.x, y});
}

// The drag takes over from a running snap; otherwise both would keep writing the container's y.
void UITowerFloorNodeGroup::OnDragStarted(Vector3) {
    snapRoutine.Stop();
}

// Each step is clamped, so the column stops at its limits: at -880 with a lowest position of -900,
// a move of -50 ends at -900 and not at -930.
void UITowerFloorNodeGroup::OnDragging(const UIDragEventTriggerParams& params) {
    const float y = floorNodeContainer->AnchoredPosition().y + params.DeltaPosition.y;
    SetContainerY(Clamp(y, LowestContainerPosition(), MAX_CONTAINER_Y_POSITION));
}

// Only reports the nearest node and leaves the column where it is. An empty column reports
// nothing.
void UITowerFloorNodeGroup::OnDragEnded() {
    if (const Ref<UITowerFloorNode> node = FindNodeNearestToViewCenter())
        EventDragEnded(node);
}

// Relies on the nodes standing in order along the column: distances fall towards the middle and
// then rise, so the first node farther away than the one before ends the search. Distances of 300,
// 100 and 150 return the second node. On a tie the later node wins, and if the distance never
// rises, the last one is returned.
Ref<UITowerFloorNode> UITowerFloorNodeGroup::FindNodeNearestToViewCenter() const {
    const float center = ViewCenter();
    Ref<UITowerFloorNode> previous;
    float previousDistance = 0;
    for (const Ref<UITowerFloorNode>& node : floorNodes) {
        if (!node)
            continue;
        const float distance = std::abs(NodeY(*node) - center);
        if (previous && distance > previousDistance)
            return previous;
        previous = node;
        previousDistance = distance;
    }
    return previous;
}

void UITowerFloorNodeGroup::SelectFloorNodeAndSnapToScreenCenter(int floorNumber) {
    if (selectedNode)
        selectedNode->TriggerSelectedAnimation(false);
    // Cleared before the search, so an unknown number leaves no floor selected instead of the
    // previous one.
    selectedNode = nullptr;
    // The loop runs to the end, so if two nodes had the same number, the later one would be
    // selected.
    for (const Ref<UITowerFloorNode>& node : floorNodes)
        if (node && node->FloorNumber() == floorNumber)
            selectedNode = node;
    if (selectedNode)
        selectedNode->TriggerSelectedAnimation(true);
    else
        LogOf("UITowerFloorNodeGroup")
            .Error("{}", fmt::format("{0}: Can't find floor node with floor number {1}.", "SetSelectedFloorNode",
                                     floorNumber));
    // Started even when no node was found; the routine then logs that and ends without moving the
    // column.
    snapRoutine.Restart(SnapSelectedNodeToScreenCenterRoutine());
}

Routine UITowerFloorNodeGroup::SnapSelectedNodeToScreenCenterRoutine() {
    if (!selectedNode) {
        LogOf("UITowerFloorNodeGroup")
            .Error("{}", "SnapSelectedNodeToScreenCenterRoutine: Selected floor node can't be null.");
        co_return;
    }
    // The target is fixed before the first wait, so the routine does not touch selectedNode again
    // and a Depopulate in between does not disturb it. The limits are those of a drag, so a floor
    // near the ground is brought only as close to the middle as they allow.
    const float target = Clamp(viewport->GetRect().height * 0.5f - NodeY(*selectedNode), LowestContainerPosition(),
                               MAX_CONTAINER_Y_POSITION);
    // Each frame covers a share of the distance that is left. With a frame of 0.02 s and a speed
    // of 10 the share is 0.2, so the way from 0 to -100 goes over -20 and -36. Steps of this kind
    // only approach the target, hence the threshold and the exact placement afterwards.
    while (std::abs(floorNodeContainer->AnchoredPosition().y - target) > SNAP_POSITION_THRESHOLD) {
        co_await NextFrame();
        // Capped at 1, so that a long frame lands on the target: 0.5 s at a speed of 10 would give
        // 5 and shoot far past it.
        const float t = Clamp(Clock::DeltaTime() * floorNodeSnapLerpSpeed, 0.0f, 1.0f);
        const float y = floorNodeContainer->AnchoredPosition().y;
        SetContainerY(y + (target - y) * t);
    }
    SetContainerY(target);
}

// The trigger may already be gone when this runs, so it is checked both times. The handlers come
// off before the nodes are returned, so no drag can reach a column that is being emptied.
void UITowerFloorNodeGroup::Dispose() {
    if (dragEventTrigger) {
        dragEventTrigger->EventDragStarted.Remove(this);
        dragEventTrigger->EventDragging.Remove(this);
        dragEventTrigger->EventDragEnded.Remove(this);
    }
    Depopulate();
    snapRoutine.Stop();
    if (dragEventTrigger)
        dragEventTrigger->Dispose();
    floorNodes.clear();
}

REGISTER_COMPONENT(UITowerFloorNodeGroup);

void UITowerFloorCharacterGroup::Describe(Fields& fields) {
    fields("mainCharacterSlot", mainCharacterSlot);
    fields("subCharacterSlots", subCharacterSlots);
    fields("mainBonusText", mainBonusText);
    fields("subBonusText", subBonusText);
    fields("mainMoreInfoButton", mainMoreInfoButton);
    fields("subMoreInfoButton", subMoreInfoButton);
}

void UITowerFloorCharacterGroup::Init() {
    mainCharacterSlot->Init();
    for (const Ref<UIArenaCharacterSlot>& slot : subCharacterSlots)
        slot->Init();
    mainMoreInfoButton->ButtonClicked.Add(this, &UITowerFloorCharacterGroup::OnMainMoreInfoClicked);
    subMoreInfoButton->ButtonClicked.Add(this, &UITowerFloorCharacterGroup::OnSubMoreInfoClicked);
}

// The button's transform goes along with the event, so that the tooltip can be placed beside it.
void UITowerFloorCharacterGroup::OnMainMoreInfoClicked() {
    EventMainCharacterMoreInfoButtonClicked(mainMoreInfoButton->GetTransform());
}

void UITowerFloorCharacterGroup::OnSubMoreInfoClicked() {
    EventSubCharacterMoreInfoButtonClicked(subMoreInfoButton->GetTransform());
}

void UITowerFloorCharacterGroup::Populate(const std::optional<UITowerFloorCharacterGroupModel>& model) {
    if (!model)
        return;
    // Without a main character the slot is emptied, so it does not go on showing the previous one.
    if (model->MainCharacterSlotModel)
        mainCharacterSlot->Populate(*model->MainCharacterSlotModel);
    else
        mainCharacterSlot->SetEmpty();
    mainBonusText->SetText(model->MainCharacterBonusText);
    // A missing list is not the same as an empty one: a missing list is logged and leaves the
    // slots and the bonus text untouched, while an empty list empties each slot and still sets the
    // text.
    if (!model->SubCharacterSlotModels) {
        LogOf("UITowerFloorCharacterGroup").Error("{}", "Populate: Sub character models can't be null.");
        return;
    }
    const std::vector<UIArenaCharacterSlotModel>& subModels = *model->SubCharacterSlotModels;
    if (subModels.size() > subCharacterSlots.size())
        LogOf("UITowerFloorCharacterGroup")
            .Error("{}", "Populate: Sub character models is more than UI slots. Some character will not be shown.");
    // Runs over the slots and not over the models. Two models in four slots leave the last two
    // empty; of five models in four slots the fifth is not shown.
    for (size_t index = 0; index < subCharacterSlots.size(); ++index) {
        const Ref<UIArenaCharacterSlot>& slot = subCharacterSlots[index];
        if (index < subModels.size())
            slot->Populate(subModels[index]);
        else
            slot->SetEmpty();
    }
    subBonusText->SetText(model->SubCharacterBonusText);
}

void UITowerFloorCharacterGroup::Depopulate() {
    if (mainCharacterSlot)
        mainCharacterSlot->Depopulate();
    for (const Ref<UIArenaCharacterSlot>& slot : subCharacterSlots)
        if (slot)
            slot->Depopulate();
}

void UITowerFloorCharacterGroup::Dispose() {
    for (const Ref<GameButton>& button : {mainMoreInfoButton, subMoreInfoButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (mainCharacterSlot)
        mainCharacterSlot->Dispose();
    for (const Ref<UIArenaCharacterSlot>& slot : subCharacterSlots)
        if (slot)
            slot->Dispose();
}

REGISTER_COMPONENT(UITowerFloorCharacterGroup);

void UITowerFloorInfoGroup::Describe(Fields& fields) {
    fields("floorNameText", floorNameText);
    fields("floorNumberText", floorNumberText);
    fields("enemyCardGroup", enemyCardGroup);
    fields("rewardItemTemplate", rewardItemTemplate);
    fields("rewardContainer", rewardContainer);
    fields("skipSquadButton", skipSquadButton);
    fields("enterButton", enterButton);
}

void UITowerFloorInfoGroup::Init() {
    enemyCardGroup->Init();
    rewardItems.clear();
    enemyCardGroup->EventCardWeaknessTooltipButtonClicked.Add(this, &UITowerFloorInfoGroup::OnWeakness);
    enemyCardGroup->EventCardResistanceTooltipButtonClicked.Add(this, &UITowerFloorInfoGroup::OnResistance);
    // The listener is bound to this object, which is how RemoveListener finds it in Dispose.
    skipSquadButton->AddListener(Bind(this, &UITowerFloorInfoGroup::OnSkipSquadClicked));
    enterButton->EventButtonClicked.Add(this, &UITowerFloorInfoGroup::OnEnterClicked);
}

// A missing text is logged and skipped, so the rest of the floor information is still filled in.
void UITowerFloorInfoGroup::SetText(Text* text, const std::string& value) {
    if (!text) {
        LogOf("UITowerFloorInfoGroup").Error("{}", "SetText: Text mesh component is missing.");
        return;
    }
    text->SetText(value);
}

void UITowerFloorInfoGroup::Populate(const std::optional<UITowerFloorInfoGroupModel>& model) {
    if (!model)
        return;
    SetText(floorNameText.Get(), model->FloorNameText);
    SetText(floorNumberText.Get(), model->FloorNumberText);
    enemyCardGroup->Populate(&model->EnemyCardGroupModel);
    PopulateRewards(model->RewardItemModels);
    skipSquadButton->SetIsOn(model->IsSkipSquadButtonOn);
    skipSquadButton->SetInteractable(model->IsSkipSquadButtonInteractable);
    enterButton->SetInteractableDirectly(model->IsEnterButtonInteractable);
}

// Changes only the on state; whether the button can be pressed stays as the last Populate set it.
void UITowerFloorInfoGroup::PopulateIsSkipSquad(bool isSkip) {
    skipSquadButton->SetIsOn(isSkip);
}

// Rents only the items that are lacking and hides surplus ones instead of returning them. Going
// from three rewards to one leaves the second and third item inactive, and going back to three
// rents nothing.
void UITowerFloorInfoGroup::PopulateRewards(const UIRewardItemModels& models) {
    while (rewardItems.size() < models.size()) {
        const Ref<UIRewardItem> item = rewardItemTemplate->Rent(rewardContainer.Get());
        item->GetTransform()->SetLocalPosition({0, 0, 0});
        item->GetTransform()->SetLocalScale({1, 1, 1});
        // Runs once for each rented item, not on each Populate; later floors only give it new
        // data.
        item->Initialize();
        rewardItems.push_back(item);
    }
    for (size_t index = 0; index < rewardItems.size(); ++index) {
        const bool isShown = index < models.size();
        rewardItems[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            rewardItems[index]->SetData(models[index]);
    }
}

// Gives back hidden items as well as shown ones. The list is empty afterwards, so the next
// PopulateRewards rents from scratch.
void UITowerFloorInfoGroup::ReturnRewards() {
    for (const Ref<UIRewardItem>& item : std::vector<Ref<UIRewardItem>>(rewardItems))
        if (item) {
            item->Dispose();
            item->Return();
        }
    rewardItems.clear();
}

// Also runs as part of Dispose, when some widgets may already be gone, hence the checks that
// Populate does without.
void UITowerFloorInfoGroup::Depopulate() {
    if (floorNameText)
        floorNameText->SetText("");
    if (floorNumberText)
        floorNumberText->SetText("");
    if (enemyCardGroup)
        enemyCardGroup->Depopulate();
    ReturnRewards();
    if (skipSquadButton) {
        skipSquadButton->SetIsOn(false);
        skipSquadButton->SetInteractable(false);
    }
    if (enterButton)
        enterButton->SetInteractableDirectly(false);
}

void UITowerFloorInfoGroup::Dispose() {
    if (enemyCardGroup) {
        enemyCardGroup->EventCardWeaknessTooltipButtonClicked.Remove(this);
        enemyCardGroup->EventCardResistanceTooltipButtonClicked.Remove(this);
    }
    if (skipSquadButton)
        skipSquadButton->RemoveListener(this);
    if (enterButton)
        enterButton->EventButtonClicked.Remove(this);
    // The listeners are already off at this point, so switching the skip button off in here cannot
    // pass for a press by the player. The card group is emptied first and disposed after.
    Depopulate();
    if (enemyCardGroup)
        enemyCardGroup->Dispose();
    rewardItems.clear();
}

REGISTER_COMPONENT(UITowerFloorInfoGroup);

void UITowerFloorPanel::Describe(Fields& fields) {
    fields("characterGroup", characterGroup);
    fields("floorNodeGroup", floorNodeGroup);
    fields("floorInfoGroup", floorInfoGroup);
    fields("tooltipPanel", tooltipPanel);
}

// The groups are set up first and then linked: each relay passes a group's event on as the panel's
// own, so a listener needs to know only the panel and not its groups.
void UITowerFloorPanel::Init() {
    characterGroup->Init();
    floorNodeGroup->Init();
    floorInfoGroup->Init();
    tooltipPanel->Initialize();
    characterGroup->EventMainCharacterMoreInfoButtonClicked.Relay(this, EventMainCharacterMoreInfoButtonClicked);
    characterGroup->EventSubCharacterMoreInfoButtonClicked.Relay(this, EventSubCharacterMoreInfoButtonClicked);
    floorNodeGroup->EventFloorNodeClicked.Relay(this, EventFloorNodeClicked);
    floorNodeGroup->EventDragEnded.Relay(this, EventFloorNodeDragEnded);
    floorInfoGroup->EventCardWeaknessTooltipButtonClicked.Relay(this, EventCardWeaknessTooltipButtonClicked);
    floorInfoGroup->EventCardResistanceTooltipButtonClicked.Relay(this, EventCardResistanceTooltipButtonClicked);
    floorInfoGroup->EventSkipSquadButtonClicked.Relay(this, EventSkipSquadButtonClicked);
    floorInfoGroup->EventEnterButtonClicked.Relay(this, EventEnterButtonClicked);
}

// None does not clear the page; that takes a call to Depopulate.
void UITowerFloorPanel::Populate(const std::optional<UITowerFloorPanelModel>& model) {
    if (!model)
        return;
    characterGroup->Populate(model->CharacterGroupModel);
    floorNodeGroup->Populate(model->FloorNodeGroupModel);
    floorInfoGroup->Populate(model->FloorInfoGroupModel);
}

void UITowerFloorPanel::Depopulate() {
    characterGroup->Depopulate();
    floorNodeGroup->Depopulate();
    floorInfoGroup->Depopulate();
}

// Touches only the information group, so the column keeps its scroll position and its selected
// floor.
void UITowerFloorPanel::PopulateFloorInfo(const std::optional<UITowerFloorInfoGroupModel>& model) {
    if (model)
        floorInfoGroup->Populate(model);
}

void UITowerFloorPanel::PopulateFloorInfoIsSkipSquad(bool isSkip) {
    floorInfoGroup->PopulateIsSkipSquad(isSkip);
}

void UITowerFloorPanel::SelectFloorNodeAndSnapToScreenCenter(int floorNumber) {
    floorNodeGroup->SelectFloorNodeAndSnapToScreenCenter(floorNumber);
}

void UITowerFloorPanel::Dispose() {
    // The relays are cut before the groups are disposed, so nothing raised during their teardown
    // leaves the panel. The list mirrors the eight relays made in Init, and a new relay needs an
    // entry in both places.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &characterGroup->EventMainCharacterMoreInfoButtonClicked,
             &characterGroup->EventSubCharacterMoreInfoButtonClicked, &floorNodeGroup->EventFloorNodeClicked,
             &floorNodeGroup->EventDragEnded, &floorInfoGroup->EventCardWeaknessTooltipButtonClicked,
             &floorInfoGroup->EventCardResistanceTooltipButtonClicked, &floorInfoGroup->EventSkipSquadButtonClicked,
             &floorInfoGroup->EventEnterButtonClicked})
        event->Remove(this);
    characterGroup->Dispose();
    floorNodeGroup->Dispose();
    floorInfoGroup->Dispose();
    tooltipPanel->Dispose();
}

REGISTER_COMPONENT(UITowerFloorPanel);

} // namespace pellinor
