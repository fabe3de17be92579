#include "game/inventory/widgets/ui_alchemy_panels.h"

#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "game/ui/widgets/ui_holdable_button.h"

namespace pellinor {
namespace {
const std::vector<RecipeTypeEnum> TYPES = {RecipeTypeEnum::Refine, RecipeTypeEnum::Fragment, RecipeTypeEnum::Convert};
} // namespace

REGISTER_COMPONENT(UIAlchemyTypeRow);
REGISTER_COMPONENT(UIAlchemyTypeList);
REGISTER_COMPONENT(UIAlchemyCraftingList);
REGISTER_COMPONENT(UIAlchemyMaterialCalculator);
REGISTER_COMPONENT(UIAlchemyCraftingAnimator);
REGISTER_COMPONENT(UIAlchemyPanel);
REGISTER_COMPONENT(UIAlchemyOverlayCanvas);
REGISTER_COMPONENT(UIAlchemyCameraCanvas);

void UIAlchemyTypeRow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("button", button);
    fields("selected", selected);
    fields("label", label);
}

void UIAlchemyTypeRow::OnCreated() {
    button->ButtonClicked.Relay(this, EventClicked);
}

void UIAlchemyTypeRow::SetSelected(bool isSelected) {
    selected->SetActive(isSelected);
    label->SetColor(isSelected ? Color{0.357f, 0.839f, 0.949f, 1} : Color{0.949f, 0.957f, 0.98f, 1});
}

void UIAlchemyTypeList::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("rows", rows);
}

void UIAlchemyTypeList::OnCreated() {
    for (size_t i = 0; i < rows.size() && i < TYPES.size(); ++i)
        rows[i]->EventClicked.Add(this, [this, type = TYPES[i]] { EventTypeRowClicked(type); });
}

void UIAlchemyTypeList::SetSelected(RecipeTypeEnum type) {
    for (size_t i = 0; i < rows.size() && i < TYPES.size(); ++i)
        rows[i]->SetSelected(TYPES[i] == type);
}

// ---- Crafting list

void UIAlchemyCraftingList::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("nodeTemplate", nodeTemplate);
    fields("nodeParent", nodeParent);
    fields("emptyState", emptyState);
    fields("sortButton", sortButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
}

void UIAlchemyCraftingList::OnCreated() {
    sortButton->ButtonClicked.Relay(this, EventSortButtonClicked);
}

void UIAlchemyCraftingList::OnStart() {
    Component::OnStart();
    nodeTemplate->GetSceneObject()->SetActive(false);
}

void UIAlchemyCraftingList::Populate(const std::vector<UIAlchemyItemNodeModel>& models) {
    SetEmpty(models.empty());
    while (Count(nodes) < Count(models)) {
        Ref<UIAlchemyItemNode> node = Instantiate(nodeTemplate.Get(), nodeParent.Get());
        node->SetNodeIndex(Count(nodes));
        node->EventNodeClicked.Add(
            this, [this](const UIItemNodeClickedCallbackModel& clicked) { EventNodeClicked(clicked.NodeIndex); });
        nodes.push_back(node);
    }
    for (int i = 0; i < Count(nodes); ++i) {
        nodes[i]->GetSceneObject()->SetActive(i < Count(models));
        if (i < Count(models))
            nodes[i]->Populate(models[i]);
    }
}

void UIAlchemyCraftingList::SetSelected(int index) {
    for (int i = 0; i < Count(nodes); ++i)
        nodes[i]->SetSelected(i == index);
}

void UIAlchemyCraftingList::SetSortAscending(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

void UIAlchemyCraftingList::SetEmpty(bool isEmpty) {
    emptyState->SetActive(isEmpty);
}

// ---- Calculator

void UIAlchemyMaterialCalculator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("resultNode", resultNode);
    fields("resultNameText", resultNameText);
    fields("resultOwnedText", resultOwnedText);
    fields("materialTemplate", materialTemplate);
    fields("materialParent", materialParent);
    fields("countText", countText);
    fields("decreaseButton", decreaseButton);
    fields("increaseButton", increaseButton);
    fields("minButton", minButton);
    fields("maxButton", maxButton);
    fields("convertButton", convertButton);
}

void UIAlchemyMaterialCalculator::OnCreated() {
    decreaseButton->EventButtonPointerDown.Relay(this, EventDecreasePointerDown);
    decreaseButton->EventButtonPointerUp.Relay(this, EventDecreasePointerUp);
    increaseButton->EventButtonPointerDown.Relay(this, EventIncreasePointerDown);
    increaseButton->EventButtonPointerUp.Relay(this, EventIncreasePointerUp);
    minButton->EventButtonClicked.Relay(this, EventMinButtonClicked);
    maxButton->EventButtonClicked.Relay(this, EventMaxButtonClicked);
    convertButton->EventButtonClicked.Relay(this, EventConvertButtonClicked);
}

void UIAlchemyMaterialCalculator::OnStart() {
    Component::OnStart();
    materialTemplate->GetSceneObject()->SetActive(false);
}

void UIAlchemyMaterialCalculator::Populate(const UIAlchemyMaterialCalculatorModel& model) {
    resultNode->Populate(model.ResultNode);
    LocalizationHelper::SetLocalizedText(resultNameText.Get(), model.ResultNameKey);
    LocalizationHelper::SetLocalizedText(resultOwnedText.Get(), "inventory/information/item-count-text",
                                         {std::to_string(model.ResultOwnedAmount)});
    while (Count(materials) < Count(model.Materials)) {
        Ref<UIAlchemyItemNode> node = Instantiate(materialTemplate.Get(), materialParent.Get());
        materials.push_back(node);
    }
    for (int i = 0; i < Count(materials); ++i) {
        const bool isShown = i < Count(model.Materials);
        materials[i]->GetSceneObject()->SetActive(isShown);
        if (!isShown)
            continue;
        const UIAlchemyCalculatorMaterialModel& material = model.Materials[i];
        UIAlchemyItemNodeModel node = material.Node;
        node.ItemCount = std::nullopt;
        node.IsDisabled = material.OwnedAmount < material.RequiredAmount;
        materials[i]->Populate(node);
        materials[i]->SetItemCount(material.RequiredAmount);
    }
}

void UIAlchemyMaterialCalculator::SetCount(int count, bool canDecrease, bool canIncrease) {
    countText->SetText(std::to_string(count));
    decreaseButton->SetInteractable(canDecrease, false);
    minButton->SetInteractable(canDecrease);
    increaseButton->SetInteractable(canIncrease, false);
    maxButton->SetInteractable(canIncrease);
}

void UIAlchemyMaterialCalculator::SetConvertButton(bool isEnabled, const std::string& costText) {
    UIGenericSecondaryButtonModel model = UIGenericSecondaryButtonModel::FromText(costText, !isEnabled);
    convertButton->Populate(model);
    convertButton->SetInteractable(isEnabled);
}

bool UIAlchemyMaterialCalculator::IsConvertInteractable() const {
    return convertButton->IsInteractable();
}

// ---- Crafting overlay

void UIAlchemyCraftingAnimator::Show() {
    playOut.Stop();
    GetSceneObject()->SetActive(true);
}

void UIAlchemyCraftingAnimator::End() {
    playOut.Restart(PlayOut());
}

Routine UIAlchemyCraftingAnimator::PlayOut() {
    co_await WaitSeconds(PLAY_OUT_SECONDS);
    EventCraftingAnimationCompleted();
}

void UIAlchemyCraftingAnimator::Hide() {
    playOut.Stop();
    GetSceneObject()->SetActive(false);
}

void UIAlchemyPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("typeList", typeList);
    fields("craftingList", craftingList);
    fields("calculator", calculator);
    fields("craftingAnimator", craftingAnimator);
}

void UIAlchemyOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("panel", panel);
}

} // namespace pellinor
