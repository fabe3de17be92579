/*
 * Implements the widgets of the alchemy screen, from single nodes and tabs up to the panel and its
 * canvas. Filling goes downward: a Populate call passes a model to a widget, which fills its nodes
 * and hides the spare ones. Clicks go upward through events, with the index a node or row was
 * given when it was set up. The crafting list and the type list copy a hidden template as needed,
 * while the selector and the calculator work with a fixed set of nodes. Handlers added in
 * OnCreated are removed in OnDestroyed, and Depopulate releases the loaded sprites.
 */
#include "game/inventory/widgets/ui_alchemy_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/scroll_view.h"
#include "game/backend/config/game_environment.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/scroll_into_view.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {
namespace {
constexpr Logger LIST_LOG("{0}| ", "UIAlchemyCraftingList");
constexpr Logger LOG("{0}| ", "UIAlchemyPanels");

// Without the remote config or its environment part the answer is false, so the info buttons are
// not held back.
bool IsFocusGroupRelease() {
    const Ref<RemoteConfigController> remoteConfig = SharedContext::Get<RemoteConfigController>();
    const Shared<GameEnvironmentConfig> config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    return config && config->ReleasePhase == RemoteConfigController::ALPHA_2_VERSION;
}

// An empty key clears the text instead of being looked up, so a reused widget does not keep the
// former name. A null text is skipped.
void SetKeyText(Text* text, const std::string& key) {
    if (!text)
        return;
    if (key.empty())
        LocalizationHelper::ClearLocalizedTextValues(text);
    else
        LocalizationHelper::SetLocalizedText(text, key);
}

/// Node i below the model count is shown and filled, the rest are hidden.
template <class Node, class Model>
void FillFixedNodes(const std::vector<Ref<Node>>& nodes, const std::vector<Model>& models) {
    // The node set is fixed, so its size is the limit: with 3 nodes, 2 models hide the third node,
    // and of 5 models the last two are not shown. A hidden node keeps its old contents until it is
    // filled again.
    for (int index = 0; index < Count(nodes); ++index) {
        const bool isShown = index < Count(models);
        nodes[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            nodes[index]->Populate(models[index]);
    }
}
} // namespace

REGISTER_COMPONENT(UIAlchemyCraftingItemNode);
REGISTER_COMPONENT(UIAlchemyCraftingList);
REGISTER_COMPONENT(UIAlchemyMaterialSelector);
REGISTER_COMPONENT(UIAlchemyMaterialCalculator);
REGISTER_COMPONENT(UIAlchemyCraftingResult);
REGISTER_COMPONENT(UIAlchemyTypeRow);
REGISTER_COMPONENT(UIAlchemyTypeList);
REGISTER_COMPONENT(UIAlchemyCraftingAnimator);
REGISTER_COMPONENT(UIAlchemyPanel);
REGISTER_COMPONENT(UIAlchemyOverlayCanvas);
REGISTER_COMPONENT(UIAlchemyCameraCanvas);

void UIAlchemyCraftingItemNodeModel::CopyFrom(const UIAlchemyItemNodeModel& model) {
    BGAtlas = model.BGAtlas;
    BGSprite = model.BGSprite;
    ItemTypeIconAtlas = model.ItemTypeIconAtlas;
    ItemTypeIconSprite = model.ItemTypeIconSprite;
    ItemIconSpriteSheet = model.ItemIconSpriteSheet;
    ItemIconSprite = model.ItemIconSprite;
    IsDisabled = model.IsDisabled;
    IsSelected = model.IsSelected;
    Tier = model.Tier;
    ItemCount = model.ItemCount;
}

// ---- Material node

void UIAlchemyCraftingItemNode::Describe(Fields& fields) {
    UIAlchemyItemNode::Describe(fields);
    fields("itemTypeCountText", itemTypeCountText);
    fields("infoButton", infoButton);
    fields.Optional("countUnderline", countUnderline);
}

void UIAlchemyCraftingItemNode::OnCreated() {
    UIAlchemyItemNode::OnCreated();
    // Read once when the node is created; a config that changes later is not noticed by this node.
    isFocusGroupVersion = IsFocusGroupRelease();
    infoButton->ButtonClicked.Add(this, &UIAlchemyCraftingItemNode::OnInfoClicked);
}

void UIAlchemyCraftingItemNode::OnDestroyed() {
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    UIAlchemyItemNode::OnDestroyed();
}

// Hides the base Populate, which is not virtual: a call through a UIAlchemyItemNode reference
// would fill the picture but leave the type count and the info button as they were.
void UIAlchemyCraftingItemNode::Populate(const UIAlchemyCraftingItemNodeModel& model) {
    UIAlchemyItemNode::Populate(model);
    SetItemTypeCount(model.ItemTypeCountKey, model.ItemTypeCountParams);
    // Both conditions must hold: in the focus group version the button stays hidden even if the
    // model asks for it.
    infoButton->GetSceneObject()->SetActive(model.IsInfoButtonActive && !isFocusGroupVersion);
}

void UIAlchemyCraftingItemNode::SetItemTypeCount(const std::string& key, const std::vector<std::string>& parameters) {
    if (key.empty()) {
        LocalizationHelper::ClearLocalizedTextValues(itemTypeCountText.Get());
        return;
    }
    if (countUnderline)
        countUnderline->SetActive(true);
    LocalizationHelper::SetLocalizedText(itemTypeCountText.Get(), key, parameters);
}

// ---- Crafting list

void UIAlchemyCraftingList::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("content", content);
    fields("viewport", viewport);
    fields("scrollRect", scrollRect);
    fields("originalNode", originalNode);
    fields("dropDown", dropDown);
    fields("sortButton", sortButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
    fields.Optional("emptyState", emptyState);
}

void UIAlchemyCraftingList::OnCreated() {
    itemNodes.clear();
    dropDown->AddListener(Bind(this, &UIAlchemyCraftingList::OnDropDownValueChanged));
    sortButton->ButtonClicked.Add(this, &UIAlchemyCraftingList::OnSortButtonClicked);
}

void UIAlchemyCraftingList::OnStart() {
    Component::OnStart();
    // The template is only a source for copies and must not show as an extra item. It is hidden
    // here; PopulateNodes decides about each copy on its own.
    originalNode->GetSceneObject()->SetActive(false);
}

void UIAlchemyCraftingList::OnDestroyed() {
    for (const Ref<UIAlchemyItemNode>& node : itemNodes)
        if (node)
            node->EventNodeClicked.Remove(this);
    itemNodes.clear();
    if (dropDown)
        dropDown->RemoveListener(this);
    if (sortButton)
        sortButton->ButtonClicked.Remove(this);
}

// Grows the pool to at least count nodes and does not shrink it. With 12 nodes and a count of 15
// it makes three, numbered 12 to 14. The index equals the place in itemNodes, which a click
// reports and SetNodeSelected takes.
void UIAlchemyCraftingList::PrepareNodes(int count) {
    while (Count(itemNodes) < count) {
        Ref<UIAlchemyItemNode> node =
            Instantiate(originalNode.Get(), originalNode->GetSceneObject()->GetTransform()->Parent());
        node->SetNodeIndex(Count(itemNodes));
        node->EventNodeClicked.Add(this, &UIAlchemyCraftingList::OnNodeClicked);
        itemNodes.push_back(node);
    }
}

void UIAlchemyCraftingList::Populate(const UIAlchemyCraftingListModel& model) {
    PopulateNodes(&model.Nodes);
    PopulateDropDown(model.DropDownItemKeys, model.DefaultDropDownItemIndex);
    SetSortAscending(model.IsSortAscending);
}

// A null pointer is an error and changes nothing, whereas an empty list is valid: it hides every
// node and turns on the empty state if there is one.
void UIAlchemyCraftingList::PopulateNodes(const std::vector<UIAlchemyItemNodeModel>* models) {
    if (!models) {
        LIST_LOG.Error("PopulateNodes: Nodes cannot be null. Fail to populate nodes.");
        return;
    }
    // Has to run before the loop, so that each model finds a node. Spare nodes from an earlier,
    // longer list are hidden in the same pass.
    PrepareNodes(Count(*models));
    for (int index = 0; index < Count(itemNodes); ++index) {
        const bool isShown = index < Count(*models);
        itemNodes[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            itemNodes[index]->Populate((*models)[index]);
    }
    if (emptyState)
        emptyState->SetActive(models->empty());
}

// With no keys the options already there stay; DepopulateDropDown is what clears them.
void UIAlchemyCraftingList::PopulateDropDown(const std::vector<std::string>& keys, int defaultIndex) {
    if (keys.empty())
        return;
    dropDown->ClearOptions();
    dropDown->SetLocalizedOptions(keys);
    // Set without notice, so that filling the list is not taken for a choice by the player. A
    // negative index leaves the drop-down's own choice.
    if (defaultIndex >= 0)
        dropDown->SetValueWithoutNotify(defaultIndex);
}

void UIAlchemyCraftingList::SetSortAscending(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

void UIAlchemyCraftingList::SetNodeSelected(int index, bool isSelected) {
    // Before the first fill there are no nodes, and a selection is dropped without an error; after
    // that a wrong index is logged.
    if (itemNodes.empty())
        return;
    if (index < 0 || index >= Count(itemNodes)) {
        LIST_LOG.Error("{0}: Index {1} is out of range, node count is {2}.", "SetNodeSelected", index,
                       Count(itemNodes));
        return;
    }
    itemNodes[index]->SetSelected(isSelected);
    // Only selecting scrolls; clearing the mark on the former node must not move the view away
    // from the new one.
    if (isSelected)
        ScrollToElement(itemNodes[index]->ThisRectTransform());
}

// Two outcomes are logged. Scrolled, already in view and nothing to scroll are ordinary results
// and stay silent.
void UIAlchemyCraftingList::ScrollToElement(const RectTransform& target) {
    switch (ScrollElementIntoView(*scrollRect, *content, *viewport, target)) {
    case ScrollIntoViewResult::NotInContent:
        DebugLogHelper::LogWarning("Target element is not part of the scroll content");
        break;
    case ScrollIntoViewResult::AboveAndBelow:
        LIST_LOG.Error("ScrollToElement : Something's wrong in the calculation, target cannot both be above and under "
                       "viewport at the same time");
        break;
    default: break;
    }
}

void UIAlchemyCraftingList::Depopulate() {
    DepopulateNodes();
    DepopulateDropDown();
}

// The nodes are emptied and hidden but stay in itemNodes, click handlers included, so the next
// PopulateNodes reuses them.
void UIAlchemyCraftingList::DepopulateNodes() {
    for (const Ref<UIAlchemyItemNode>& node : itemNodes) {
        node->DePopulate();
        node->GetSceneObject()->SetActive(false);
    }
}

void UIAlchemyCraftingList::DepopulateDropDown() {
    dropDown->ClearOptions();
}

// ---- Material selector

void UIAlchemyMaterialSelector::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("nodes", nodes);
    fields("backgroundButton", backgroundButton);
}

void UIAlchemyMaterialSelector::OnCreated() {
    for (int index = 0; index < Count(nodes); ++index) {
        // The nodes are active only until OnStart, which hides them again together with the
        // selector.
        nodes[index]->GetSceneObject()->SetActive(true);
        nodes[index]->SetNodeIndex(index);
        nodes[index]->EventNodeClicked.Add(this, &UIAlchemyMaterialSelector::OnNodeClicked);
    }
    backgroundButton->ButtonClicked.Add(this, &UIAlchemyMaterialSelector::OnBackgroundClicked);
}

void UIAlchemyMaterialSelector::OnStart() {
    Component::OnStart();
    for (const Ref<UIAlchemyCraftingItemNode>& node : nodes)
        node->GetSceneObject()->SetActive(false);
    Hide();
}

void UIAlchemyMaterialSelector::OnDestroyed() {
    for (const Ref<UIAlchemyCraftingItemNode>& node : nodes)
        if (node)
            node->EventNodeClicked.Remove(this);
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
}

void UIAlchemyMaterialSelector::OnNodeClicked(const UIItemNodeClickedCallbackModel& model) {
    DebugLogHelper::Log(fmt::format("UIAlchemyMaterialSelector.OnNodeClicked: {0}", model.NodeIndex));
    EventNodeClicked(model);
}

void UIAlchemyMaterialSelector::Populate(const UIAlchemyMaterialSelectorModel& model) {
    // A null list is logged and leaves the nodes as they are; an empty list hides them all.
    if (!model.Nodes) {
        LOG.Error("UIAlchemyMaterialSelectorModel.Nodes is null.");
        return;
    }
    FillFixedNodes(nodes, *model.Nodes);
}

void UIAlchemyMaterialSelector::Show() {
    GetSceneObject()->SetActive(true);
}

void UIAlchemyMaterialSelector::Hide() {
    GetSceneObject()->SetActive(false);
}

// Releases sprites only. The nodes and the selector stay as visible as they were, so hiding is a
// separate call.
void UIAlchemyMaterialSelector::Depopulate() {
    for (const Ref<UIAlchemyCraftingItemNode>& node : nodes)
        node->DePopulate();
}

bool UIAlchemyMaterialSelector::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

// ---- Material calculator

void UIAlchemyMaterialCalculator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("emptyButton", emptyButton);
    fields("numberSelector", numberSelector);
    fields("convertButton", convertButton);
    fields("craftingNodes", craftingNodes);
    fields("materialSelector", materialSelector);
    fields("materialFinder", materialFinder);
}

void UIAlchemyMaterialCalculator::OnCreated() {
    // Each relay is registered under this, the key by which OnDestroyed removes it. An event
    // relayed here needs its entry there as well.
    numberSelector->EventDecreasePointerUp.Relay(this, EventDecreasePointerUp);
    numberSelector->EventDecreasePointerDown.Relay(this, EventDecreasePointerDown);
    numberSelector->EventIncreasePointerUp.Relay(this, EventIncreasePointerUp);
    numberSelector->EventIncreasePointerDown.Relay(this, EventIncreasePointerDown);
    numberSelector->EventMinButtonClicked.Relay(this, EventMinButtonClicked);
    numberSelector->EventMaxButtonClicked.Relay(this, EventMaxButtonClicked);
    emptyButton->ButtonClicked.Relay(this, EventEmptyButtonClicked);
    convertButton->EventButtonClicked.Relay(this, EventConvertButtonClicked);
    for (int index = 0; index < Count(craftingNodes); ++index) {
        craftingNodes[index]->SetNodeIndex(index);
        craftingNodes[index]->EventNodeClicked.Add(this, &UIAlchemyMaterialCalculator::OnNodeClicked);
        craftingNodes[index]->EventInfoClicked.Add(this, &UIAlchemyMaterialCalculator::OnNodeInfoClicked);
    }
}

// Takes back what OnCreated registered. Each part is tested on its own, so a part that is already
// gone does not keep the others from being released.
void UIAlchemyMaterialCalculator::OnDestroyed() {
    if (numberSelector)
        for (Event<>* event : {&numberSelector->EventDecreasePointerUp, &numberSelector->EventDecreasePointerDown,
                               &numberSelector->EventIncreasePointerUp, &numberSelector->EventIncreasePointerDown,
                               &numberSelector->EventMinButtonClicked, &numberSelector->EventMaxButtonClicked})
            event->Remove(this);
    if (emptyButton)
        emptyButton->ButtonClicked.Remove(this);
    if (convertButton)
        convertButton->EventButtonClicked.Remove(this);
    for (const Ref<UIAlchemyCraftingItemNode>& node : craftingNodes) {
        if (!node)
            continue;
        node->EventNodeClicked.Remove(this);
        node->EventInfoClicked.Remove(this);
    }
}

void UIAlchemyMaterialCalculator::Populate(const UIAlchemyMaterialCalculatorModel& model) {
    // Both buttons are set before the null test, so a model without crafting nodes still updates
    // them.
    emptyButton->GetSceneObject()->SetActive(model.IsEmptyButtonActive);
    convertButton->Populate(model.ConvertButton);
    if (!model.CraftingNodes) {
        DebugLogHelper::LogError("Crafting nodes model list are null");
        return;
    }
    // The page fixes how many materials show.
    FillFixedNodes(craftingNodes, *model.CraftingNodes);
}

// Refreshes the convert button alone, for a change that leaves the materials as they are; Populate
// would also refill each shown node and replay its fade.
void UIAlchemyMaterialCalculator::PopulateCraftButton(const UIGenericSecondaryButtonModel& model) {
    convertButton->Populate(model);
}

void UIAlchemyMaterialCalculator::SetNumberText(const std::string& text) {
    numberSelector->SetNumberText(text);
}

void UIAlchemyMaterialCalculator::SetDecreaseSideInteractable(bool isInteractable) {
    numberSelector->SetDecreaseSideInteractable(isInteractable);
}

void UIAlchemyMaterialCalculator::SetIncreaseSideInteractable(bool isInteractable) {
    numberSelector->SetIncreaseSideInteractable(isInteractable);
}

// Unloads the sprites of hidden nodes as well, since one may still hold those of an earlier fill.
void UIAlchemyMaterialCalculator::Depopulate() {
    for (const Ref<UIAlchemyCraftingItemNode>& node : craftingNodes)
        node->DePopulate();
}

bool UIAlchemyMaterialCalculator::IsConvertInteractable() const {
    return convertButton->IsInteractable();
}

bool UIAlchemyMaterialCalculator::IsEmptyButtonShown() const {
    return emptyButton->GetSceneObject()->IsActiveSelf();
}

// ---- Result panel

void UIAlchemyCraftingResult::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("itemNameText", itemNameText);
    fields("itemTypeIcon", itemTypeIcon);
    fields("materialTypeText", materialTypeText);
    fields("ownedNumberText", ownedNumberText);
    fields("animator", animator);
    fields("resultAnimator", resultAnimator);
    fields("itemIcon", itemIcon);
    fields("itemEffectIcon", itemEffectIcon);
    fields("itemCountText", itemCountText);
    fields("materialCalculator", materialCalculator);
}

void UIAlchemyCraftingResult::OnCreated() {
    // Made only here, so SetItemTypeIcon and SetItemIcon load nothing when called before the
    // widget is created.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIAlchemyCraftingResult::OnDestroyed() {
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIAlchemyCraftingResult::SetText(const Ref<Text>& text, const std::string& key) {
    SetKeyText(text.Get(), key);
}

void UIAlchemyCraftingResult::Populate(const UIAlchemyCraftingResultModel& model, bool isShowSelectionAnimation) {
    // Depopulate switches this object off, so it has to be switched on again before its loop is
    // played.
    animator->GetSceneObject()->SetActive(true);
    animator->Play(DECOR_LOOP_STATE);
    SetItemName(model.ItemNameKey);
    SetItemTypeIcon(model.ItemTypeIconAtlas, model.ItemTypeIconSprite);
    SetMaterialType(model.MaterialTypeTextKey);
    SetOwnedNumber(model.OwnedNumber);
    SetItemIcon(model.ItemIconAtlas, model.ItemIconSprite);
    SetNodeItemCount(model.ItemCount);
    // Passing false updates texts and icons without playing the selection effect again.
    if (isShowSelectionAnimation)
        PlayItemSelectionAnimation();
}

void UIAlchemyCraftingResult::SetItemName(const std::string& key) {
    SetText(itemNameText, key);
}

void UIAlchemyCraftingResult::SetItemTypeIcon(const std::string& atlas, const std::string& sprite) {
    // Atlas and sprite are needed together: with either one empty the icon is hidden rather than
    // left on the former type.
    itemTypeIcon->GetSceneObject()->SetActive(!atlas.empty() && !sprite.empty());
    if (!atlas.empty() && !sprite.empty() && spriteLoader)
        spriteLoader->LoadSprite(itemTypeIcon.Get(), atlas, sprite, 1, 1, {}, true);
}

void UIAlchemyCraftingResult::SetMaterialType(const std::string& key) {
    SetText(materialTypeText, key);
}

void UIAlchemyCraftingResult::SetOwnedNumber(int number) {
    ownedNumberText->SetText(std::to_string(number));
}

void UIAlchemyCraftingResult::SetItemIcon(const std::string& atlas, const std::string& sprite) {
    // Unlike the type icon, the item icon keeps its former picture when a name is missing or the
    // loader is not there.
    if (atlas.empty() || sprite.empty() || !spriteLoader)
        return;
    // The same sprite goes to the plain icon and to the effect icon, so the two show the same
    // item.
    spriteLoader->LoadSprite(itemIcon.Get(), atlas, sprite, 1, 1, {}, true);
    spriteLoader->LoadSprite(itemEffectIcon.Get(), atlas, sprite, 1, 1, {}, true);
}

void UIAlchemyCraftingResult::SetNodeItemCount(int count) {
    LocalizationHelper::SetLocalizedText(itemCountText.Get(), ITEM_COUNT_KEY, {std::to_string(count)});
}

void UIAlchemyCraftingResult::PlayItemSelectionAnimation() {
    // The reset comes first: it drops triggers still waiting from an earlier choice, and after
    // SetTrigger it would also clear the new one.
    resultAnimator->ResetAllTriggers();
    resultAnimator->SetTrigger(SHOW_TRIGGER);
}

void UIAlchemyCraftingResult::Depopulate() {
    animator->GetSceneObject()->SetActive(false);
    if (spriteLoader)
        spriteLoader->UnloadAll();
}

// ---- Recipe-type tabs

void UIAlchemyTypeRow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("icon", icon);
    fields("nameText", nameText);
    fields("button", button);
    fields("selectedGroup", selectedGroup);
    fields("anim", anim);
}

void UIAlchemyTypeRow::OnCreated() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    button->ButtonClicked.Add(this, &UIAlchemyTypeRow::OnClicked);
}

void UIAlchemyTypeRow::OnDestroyed() {
    if (button)
        button->ButtonClicked.Remove(this);
    rowIndex = -1;
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIAlchemyTypeRow::Populate(const UIAlchemyTypeRowModel& model) {
    SetImage(model.IconAtlas, model.IconSprite);
    SetName(model.NameKey);
    SetRowColor(model.RowColor);
    SetIsSelected(model.IsSelected);
}

void UIAlchemyTypeRow::SetImage(const std::string& atlas, const std::string& sprite) {
    if (spriteLoader)
        spriteLoader->LoadSprite(icon.Get(), atlas, sprite, 1, 1, {}, true);
}

void UIAlchemyTypeRow::SetName(const std::string& key) {
    SetKeyText(nameText.Get(), key);
}

void UIAlchemyTypeRow::SetRowColor(const Color& color) {
    icon->SetColor(color);
    nameText->SetColor(color);
}

void UIAlchemyTypeRow::SetIsSelected(bool isSelected) {
    for (const Ref<SceneObject>& mark : selectedGroup)
        mark->SetActive(isSelected);
}

bool UIAlchemyTypeRow::IsSelected() const {
    // The state lives in the scene objects: SetIsSelected switches all marks together, so the
    // first one speaks for the group. A row without marks is reported as not selected.
    return !selectedGroup.empty() && selectedGroup.front()->IsActiveSelf();
}

void UIAlchemyTypeRow::PlayFadeInAnimation() {
    anim->Play(FADE_IN_STATE, 0);
}

void UIAlchemyTypeRow::DePopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
}

void UIAlchemyTypeList::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("originalTypeRow", originalTypeRow);
}

void UIAlchemyTypeList::OnCreated() {
    typeRows.clear();
}

void UIAlchemyTypeList::OnStart() {
    Component::OnStart();
    originalTypeRow->GetSceneObject()->SetActive(false);
}

void UIAlchemyTypeList::OnDestroyed() {
    for (const Ref<UIAlchemyTypeRow>& row : typeRows)
        if (row)
            row->EventRowClicked.Remove(this);
    typeRows.clear();
}

void UIAlchemyTypeList::PrepareRows(int count) {
    // Rows are added, not removed: with 4 rows and a count of 6, rows 4 and 5 are made. The index
    // given here is the one SetRowIsSelected expects.
    while (Count(typeRows) < count) {
        Ref<UIAlchemyTypeRow> row =
            Instantiate(originalTypeRow.Get(), originalTypeRow->GetSceneObject()->GetTransform()->Parent());
        row->SetRowIndex(Count(typeRows));
        row->EventRowClicked.Add(this, &UIAlchemyTypeList::OnRowClicked);
        typeRows.push_back(row);
    }
}

void UIAlchemyTypeList::Populate(const UIAlchemyTypeListModel& model) {
    if (!model.Rows) {
        DebugLogHelper::LogError("Rows cannot be null. Fail to populate.");
        return;
    }
    PrepareRows(Count(*model.Rows));
    FillFixedNodes(typeRows, *model.Rows);
}

// Changes one row only. To move the selection, the caller also has to clear the former row and
// give it its colour back. With 4 rows, 0 to 3 are accepted; other values are logged and ignored.
void UIAlchemyTypeList::SetRowIsSelected(int row, const Color& color, bool isSelected) {
    if (row < 0 || row >= Count(typeRows)) {
        DebugLogHelper::LogError(
            fmt::format("Fail to {0} because rowIndex: {1} is out of range.", "SetRowIsSelected", row));
        return;
    }
    typeRows[row]->SetRowColor(color);
    typeRows[row]->SetIsSelected(isSelected);
}

void UIAlchemyTypeList::PlayFadeInAnimation() {
    // Spare rows stay in the list while hidden, and only rows that are active play the fade.
    for (const Ref<UIAlchemyTypeRow>& row : typeRows)
        if (row->GetSceneObject()->IsActiveSelf())
            row->PlayFadeInAnimation();
}

// The rows are kept for the next Populate, which shows and fills them again.
void UIAlchemyTypeList::Depopulate() {
    for (const Ref<UIAlchemyTypeRow>& row : typeRows) {
        row->DePopulate();
        row->GetSceneObject()->SetActive(false);
    }
}

// ---- Crafting animation

void UIAlchemyCraftingAnimator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("animator", animator);
}

void UIAlchemyCraftingAnimator::OnAnimationEvent(AnimationEventCall& call) {
    // The name is matched against the event placed in the animation, so the two have to stay
    // equal.
    call("OnAnimationCompleted", this, &UIAlchemyCraftingAnimator::OnAnimationCompleted);
}

void UIAlchemyCraftingAnimator::Show() {
    GetSceneObject()->SetActive(true);
}

void UIAlchemyCraftingAnimator::Hide() {
    GetSceneObject()->SetActive(false);
}

void UIAlchemyCraftingAnimator::StartCraftingAnimation() {
    // The loop flag is already on when the start trigger is set, so transitions that test it see
    // it as on. The triggers are reset before the new one is set, or the reset would clear it too.
    animator->SetBool(IS_CRAFTING_LOOP, true);
    animator->ResetAllTriggers();
    animator->SetTrigger(CRAFTING_START);
}

void UIAlchemyCraftingAnimator::EndCraftingAnimation() {
    // Only lifts the loop flag. That the animation is over is reported separately, through
    // OnAnimationCompleted.
    animator->SetBool(IS_CRAFTING_LOOP, false);
}

// ---- Panel and canvas

void UIAlchemyPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("panelAnimator", panelAnimator);
    fields("typeList", typeList);
    fields("craftingList", craftingList);
    fields("craftingResult", craftingResult);
    fields("craftingAnimator", craftingAnimator);
}

void UIAlchemyPanel::OnCreated() {
    craftingAnimator->EventCraftingAnimationCompleted.Add(this, &UIAlchemyPanel::OnCraftingAnimationCompleted);
}

void UIAlchemyPanel::OnDestroyed() {
    if (craftingAnimator)
        craftingAnimator->EventCraftingAnimationCompleted.Remove(this);
}

// Only active rows take part in the fade, so the type list should be populated before the panel is
// shown.
void UIAlchemyPanel::Show() {
    panelAnimator->Play(FADE_IN_STATE);
    typeList->PlayFadeInAnimation();
}

void UIAlchemyPanel::Hide() {
    // Plays the fade-out only; the panel's object is not switched off here.
    panelAnimator->Play(FADE_OUT_STATE);
}

void UIAlchemyPanel::ShowCraftingAnimation() {
    craftingAnimator->Show();
}

void UIAlchemyPanel::HideCraftingAnimation() {
    craftingAnimator->Hide();
}

void UIAlchemyPanel::StartCraftingAnimation() {
    craftingAnimator->StartCraftingAnimation();
}

void UIAlchemyPanel::EndCraftingAnimation() {
    craftingAnimator->EndCraftingAnimation();
}

// The calculator belongs to the result widget, so a panel without one gives null. MaterialSelector
// and MaterialFinder go through here and pass that null on, which callers have to test for.
Ref<UIAlchemyMaterialCalculator> UIAlchemyPanel::MaterialCalculator() const {
    return craftingResult ? craftingResult->MaterialCalculator() : nullptr;
}

Ref<UIAlchemyMaterialSelector> UIAlchemyPanel::MaterialSelector() const {
    const Ref<UIAlchemyMaterialCalculator> calculator = MaterialCalculator();
    return calculator ? calculator->MaterialSelector() : nullptr;
}

Ref<UIMaterialFinder> UIAlchemyPanel::MaterialFinder() const {
    const Ref<UIAlchemyMaterialCalculator> calculator = MaterialCalculator();
    return calculator ? calculator->MaterialFinder() : nullptr;
}

void UIAlchemyOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("alchemyPanel", alchemyPanel);
}

} // namespace pellinor
