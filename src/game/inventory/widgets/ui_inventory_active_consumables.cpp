/*
 * Shows a row of consumable buttons whose nodes are rented from a pool and given back when the row
 * is cleared. Populate sets up one node per model and stores it in itemNodes; DePopulate takes the
 * same nodes apart and returns them. A node's position in that vector is also its index, and the
 * row's per-button setters find their node by it, ignoring an index that is out of range.
 */
#include "game/inventory/widgets/ui_inventory_active_consumables.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UIInventoryActiveItemButtonNode);
REGISTER_COMPONENT(UIInventoryActiveConsumables);

// ---- Button

void UIInventoryActiveItemButtonNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("buttonBg", buttonBg);
    fields("buttonIcon", buttonIcon);
    fields("buttonPlusIcon", buttonPlusIcon);
    fields("timerText", timerText);
}

// Runs at each rent rather than once per object, because Dispose drops both the loader and the
// click handler before the node returns to the pool. Pair every call with a Dispose.
void UIInventoryActiveItemButtonNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    button->ButtonClicked.Add(this, &UIInventoryActiveItemButtonNode::OnClicked);
}

void UIInventoryActiveItemButtonNode::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
    nodeIndex = -1;
    // The field is emptied before the loader is disposed, so the null checks in the other methods
    // already treat the node as having no loader, and a second Dispose skips this step.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIInventoryActiveItemButtonNode::Populate(const UIActiveConsumableItemNodeModel& model) {
    // There is no loader before Init or after Dispose, and the call then does nothing.
    if (!spriteLoader)
        return;
    spriteLoader->LoadSprite(buttonBg.Get(), model.BGAtlas, model.BGSprite, 1, 1, {}, true);
    SetButtonIcon(model.ItemIconAtlas, model.ItemIconSprite);
}

// Unloads the sprites but keeps the loader, so the node can be populated again without another
// Init.
void UIInventoryActiveItemButtonNode::DePopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
}

void UIInventoryActiveItemButtonNode::SetButtonIcon(const std::string& atlas, const std::string& sprite) {
    if (spriteLoader)
        spriteLoader->LoadSprite(buttonIcon.Get(), atlas, sprite, 1, 1, {}, true);
}

// Populate doesn't load this icon, so a caller that shows the plus sign sets it here.
void UIInventoryActiveItemButtonNode::SetButtonPlusIcon(const std::string& atlas, const std::string& sprite) {
    if (spriteLoader)
        spriteLoader->LoadSprite(buttonPlusIcon.Get(), atlas, sprite, 1, 1, {}, true);
}

void UIInventoryActiveItemButtonNode::SetButtonTimerText(const std::string& text) {
    timerText->SetText(text);
}

void UIInventoryActiveItemButtonNode::SetButtonTimerTextActive(bool isActive) {
    timerText->GetSceneObject()->SetActive(isActive);
}

void UIInventoryActiveItemButtonNode::SetButtonBgColor(const Color& color) {
    buttonBg->SetColor(color);
}

void UIInventoryActiveItemButtonNode::SetActiveButton(bool isActive) {
    button->GetSceneObject()->SetActive(isActive);
}

void UIInventoryActiveItemButtonNode::SetActiveButtonIcon(bool isActive) {
    buttonIcon->GetSceneObject()->SetActive(isActive);
}

void UIInventoryActiveItemButtonNode::SetActiveButtonPlusIcon(bool isActive) {
    buttonPlusIcon->GetSceneObject()->SetActive(isActive);
}

// ---- Row

void UIInventoryActiveConsumables::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("countText", countText);
    fields("nodeContainer", nodeContainer);
    fields("buttonTemplate", buttonTemplate);
}

void UIInventoryActiveConsumables::OnCreated() {
    itemNodes.clear();
}

void UIInventoryActiveConsumables::OnDestroyed() {
    DePopulate();
}

// Appends to the row: with three nodes present, the next one gets index 3. Call DePopulate first
// to replace them. Null is logged and leaves the row as it was; an empty vector adds nothing.
void UIInventoryActiveConsumables::Populate(const std::vector<UIActiveConsumableItemNodeModel>* nodeModels) {
    if (!nodeModels) {
        DebugLogHelper::LogError("Nodes cannot be null. Fail to populate nodes.");
        return;
    }
    for (const UIActiveConsumableItemNodeModel& model : *nodeModels) {
        Ref<UIInventoryActiveItemButtonNode> node = buttonTemplate->Rent(nodeContainer.Get());
        // Has to come before Populate, which returns early without the loader made here and would
        // leave the node without its sprites.
        node->Init();
        node->Populate(model);
        // Taken before the push_back below, so the count equals the position the node is about to
        // get: 0 for the first, 2 for the third.
        node->SetNodeIndex(Count(itemNodes));
        node->EventNodeClicked.Add(this, &UIInventoryActiveConsumables::OnNodeClicked);
        itemNodes.push_back(node);
    }
}

void UIInventoryActiveConsumables::DePopulate() {
    // Empties the member before the loop starts, so anything that reads the row during the cleanup
    // finds no nodes, and a repeated call has nothing to return twice.
    for (const Ref<UIInventoryActiveItemButtonNode>& node : std::exchange(itemNodes, {})) {
        if (!node)
            continue;
        // Must precede Dispose, which drops the loader that this call unloads through.
        node->DePopulate();
        node->GetSceneObject()->SetActive(false);
        node->EventNodeClicked.Remove(this);
        node->Dispose();
        // Comes last, so the pool gets the node back without this row's handler or a loader
        // attached.
        node->Return();
    }
}

// Nodes handed in here are treated like rented ones: the next DePopulate disposes them and returns
// them to their pool.
void UIInventoryActiveConsumables::SetActiveItemButtons(std::vector<Ref<UIInventoryActiveItemButtonNode>> buttons) {
    itemNodes = std::move(buttons);
}

void UIInventoryActiveConsumables::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
}

void UIInventoryActiveConsumables::SetCountText(const std::string& text) {
    countText->SetText(text);
}

// With three nodes, 0 to 2 give a node, while -1 and 3 give null, which the setters below take as
// nothing to do.
Ref<UIInventoryActiveItemButtonNode> UIInventoryActiveConsumables::TryGetButton(int index) const {
    return index >= 0 && index < Count(itemNodes) ? itemNodes[index] : nullptr;
}

void UIInventoryActiveConsumables::SetActiveItemButton(int index, bool isActive) {
    if (const Ref<UIInventoryActiveItemButtonNode> node = TryGetButton(index))
        node->SetActiveButton(isActive);
}

void UIInventoryActiveConsumables::SetActiveItemButtonIcon(int index, bool isActive) {
    if (const Ref<UIInventoryActiveItemButtonNode> node = TryGetButton(index))
        node->SetActiveButtonIcon(isActive);
}

void UIInventoryActiveConsumables::SetActiveItemButtonPlusIcon(int index, bool isActive) {
    if (const Ref<UIInventoryActiveItemButtonNode> node = TryGetButton(index))
        node->SetActiveButtonPlusIcon(isActive);
}

void UIInventoryActiveConsumables::SetActiveItemButtonBgColor(int index, const Color& color) {
    if (const Ref<UIInventoryActiveItemButtonNode> node = TryGetButton(index))
        node->SetButtonBgColor(color);
}

} // namespace pellinor
