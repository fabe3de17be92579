/*
 * Fills and drives the scrolled grid of inventory items, and the extra parts each node has over
 * the base item node. PopulateNodes makes any nodes the models need, then fills or hides each one
 * by its index. The nodes stay in itemNodes between fills, so DePopulate only empties and hides
 * them, and OnDestroyed lets them go. The position in that list is also the node's own index,
 * which selection, scrolling and the hiding of dots rely on.
 */
#include "game/inventory/widgets/ui_inventory_item_list.h"

#include "engine/ui/scroll_view.h"
#include "game/foundation/logging.h"
#include "game/inventory/widgets/scroll_into_view.h"
#include "game/ui/row_turnover.h"

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "UIInventoryItemList");
} // namespace

REGISTER_COMPONENT(UIInventoryItemNode);
REGISTER_COMPONENT(UIInventoryItemList);

// ---- Node

void UIInventoryItemNode::Describe(Fields& fields) {
    UIAlchemyItemNode::Describe(fields);
    // Optional, so a page can do without it; SetLockedUsageTimer checks for null for this reason.
    fields.Optional("lockedUsageTimer", lockedUsageTimer);
    fields("timer", timer);
    fields("timerText", timerText);
    fields("notificationDot", notificationDot);
}

// The base part is filled first, then the dot and timer. The timer text is written only for an
// expirable item; for others the old text remains, out of sight because the timer is switched off.
void UIInventoryItemNode::PopulateInventoryItem(const UIInventoryItemNodeModel& model) {
    Populate(model);
    SetItemExpirable(model.IsExpirable);
    SetActiveDotNotification(model.HasNotification);
    if (model.IsExpirable)
        SetExpireTimerText(EXPIRE_TIMER_KEY, {model.TimerTextValue});
}

// The count is the inventory's own text; the underline of the base node stays as the page has it.
void UIInventoryItemNode::SetItemCount(std::optional<int> count) {
    // Only a missing count hides the text. A count of 0 is still a value and is shown as "0".
    itemCountText->GetSceneObject()->SetActive(count.has_value());
    if (count)
        LocalizationHelper::SetLocalizedText(itemCountText.Get(), ITEM_COUNT_KEY, {std::to_string(*count)});
}

void UIInventoryItemNode::SetActiveDotNotification(bool isActive) {
    notificationDot->SetActive(isActive);
}

void UIInventoryItemNode::SetItemExpirable(bool isExpirable) {
    timer->SetActive(isExpirable);
}

void UIInventoryItemNode::SetExpireTimerText(const std::string& key, const std::vector<std::string>& values) {
    LocalizationHelper::SetLocalizedText(timerText.Get(), key, values);
}

void UIInventoryItemNode::SetLockedUsageTimer(bool isActive) {
    if (lockedUsageTimer)
        lockedUsageTimer->SetActive(isActive);
}

bool UIInventoryItemNode::IsDotShown() const {
    return notificationDot->IsActiveSelf();
}

bool UIInventoryItemNode::IsTimerShown() const {
    return timer->IsActiveSelf();
}

std::string UIInventoryItemNode::TimerText() const {
    return timerText->GetText();
}

// ---- List

void UIInventoryItemList::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("scrollRect", scrollRect);
    fields("nodeContainer", nodeContainer);
    fields("viewport", viewport);
    fields("nodeTemplate", nodeTemplate);
}

void UIInventoryItemList::OnCreated() {
    itemNodes.clear();
}

void UIInventoryItemList::OnStart() {
    Component::OnStart();
    // The template lies in the grid; a live one would be a node of its own.
    if (nodeTemplate && nodeTemplate->GetSceneObject()->GetTransform()->Parent())
        nodeTemplate->GetSceneObject()->SetActive(false);
}

// The handlers are removed first, so that a node still alive elsewhere can't call into a destroyed
// list. The list is cleared last because both earlier steps walk through it.
void UIInventoryItemList::OnDestroyed() {
    for (const Ref<UIInventoryItemNode>& node : itemNodes)
        if (node)
            node->EventNodeClicked.Remove(this);
    DePopulate();
    itemNodes.clear();
}

// Only the shortfall is made: with 3 nodes present and a count of 5, nodes 3 and 4 are added, and
// with a count of 2 nothing happens. The click handler is added here, once per node, so refilling
// the list doesn't make one click report twice.
void UIInventoryItemList::PrepareNodes(int count) {
    for (int index = Count(itemNodes); index < count; ++index) {
        Ref<UIInventoryItemNode> node = Instantiate(nodeTemplate.Get(), nodeContainer.Get());
        node->SetNodeIndex(index);
        node->EventNodeClicked.Add(this, &UIInventoryItemList::OnNodeClicked);
        itemNodes.push_back(node);
    }
}

void UIInventoryItemList::PopulateNodes(const std::vector<std::optional<UIInventoryItemNodeModel>>* models) {
    // A null list leaves the nodes as they were. An empty list is valid and switches all of them
    // off.
    if (!models) {
        DebugLogHelper::LogError("Nodes cannot be null. Fail to populate nodes.");
        return;
    }
    PrepareNodes(Count(*models));
    for (int index = 0; index < Count(itemNodes); ++index) {
        const Ref<UIInventoryItemNode>& node = itemNodes[index];
        // False both for a surplus node and for an empty slot within the list. With 5 nodes and 3
        // models of which the second is empty, nodes 0 and 2 are shown and 1, 3 and 4 are hidden.
        const bool hasModel = index < Count(*models) && (*models)[index].has_value();
        node->GetSceneObject()->SetActive(hasModel);
        if (hasModel)
            RefillRow(*node, [&] { node->PopulateInventoryItem(*(*models)[index]); });
    }
}

void UIInventoryItemList::DePopulate() {
    for (const Ref<UIInventoryItemNode>& node : itemNodes) {
        if (!node)
            continue;
        node->DePopulate();
        node->GetSceneObject()->SetActive(false);
    }
}

// Every node is told whether it is the selected one, so the earlier selection is cleared in the
// same pass. An index outside the list, such as -1, deselects all nodes and doesn't scroll.
void UIInventoryItemList::SetSelectedNode(int nodeIndex) {
    for (const Ref<UIInventoryItemNode>& node : itemNodes)
        node->SetSelected(node->NodeIndex() == nodeIndex);
    if (nodeIndex >= 0 && nodeIndex < Count(itemNodes))
        ScrollToElementInView(itemNodes[nodeIndex]->ThisRectTransform());
}

void UIInventoryItemList::HideTargetNodeNotification(int nodeIndex) {
    if (nodeIndex < 0 || nodeIndex >= Count(itemNodes)) {
        LOG.Error("HideTargetNodeNotification: Node index out of range!");
        return;
    }
    itemNodes[nodeIndex]->SetActiveDotNotification(false);
}

// ScrollElementIntoView gets the geometry and its result is only reported here: two results are
// logged, and the rest pass silently.
void UIInventoryItemList::ScrollToElementInView(const RectTransform& target) {
    switch (ScrollElementIntoView(*scrollRect, *nodeContainer, *viewport, target)) {
    case ScrollIntoViewResult::NotInContent:
        DebugLogHelper::LogWarning("Target element is not part of the scroll content");
        break;
    case ScrollIntoViewResult::AboveAndBelow:
        LOG.Error("ScrollToElementInView : Something's wrong in the calculation, target cannot both be above and "
                  "under viewport at the same time");
        break;
    default: break;
    }
}

} // namespace pellinor
