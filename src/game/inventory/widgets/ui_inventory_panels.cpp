#include "game/inventory/widgets/ui_inventory_panels.h"

#include "engine/ui/scroll_view.h"
#include "game/foundation/logging.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {
constexpr Logger LOG("{0}| ", "UIInventoryPanel");

int TabIndex(InventoryGroupEnum group) {
    const std::vector<InventoryGroupEnum> groups = AllInventoryGroups();
    const auto found = std::ranges::find(groups, group);
    return found == groups.end() ? -1 : int(found - groups.begin());
}
} // namespace

REGISTER_COMPONENT(UIInventoryTab);
REGISTER_COMPONENT(UIItemTypeGroup);
REGISTER_COMPONENT(UIInventoryShardCount);
REGISTER_COMPONENT(UIInventoryGroup);
REGISTER_COMPONENT(UIItemInformationGroup);
REGISTER_COMPONENT(UIInventoryPanel);
REGISTER_COMPONENT(UIInventoryOverlayCanvas);
REGISTER_COMPONENT(UIInventoryCameraCanvas);

// ---- Tabs

void UIInventoryTab::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("button", button);
    fields("selected", selected);
    fields("dot", dot);
    fields("label", label);
}

void UIInventoryTab::OnCreated() {
    button->ButtonClicked.Relay(this, EventClicked);
}

void UIInventoryTab::SetSelected(bool isSelected) {
    selected->SetActive(isSelected);
    label->SetColor(isSelected ? selectedColor : notSelectedColor);
}

void UIInventoryTab::SetDot(bool isShown) {
    dot->SetActive(isShown);
}

bool UIInventoryTab::IsDotShown() const {
    return dot->IsActiveSelf();
}

void UIItemTypeGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("tabs", tabs);
}

void UIItemTypeGroup::OnCreated() {
    const std::vector<InventoryGroupEnum> groups = AllInventoryGroups();
    if (tabs.size() != groups.size())
        LOG.Error("UIItemTypeGroup: {0} tabs for {1} groups.", tabs.size(), groups.size());
    for (size_t i = 0; i < tabs.size() && i < groups.size(); ++i)
        tabs[i]->EventClicked.Add(this, [this, group = groups[i]] { EventTabPressed(group); });
}

void UIItemTypeGroup::SetSelected(InventoryGroupEnum group) {
    const int selected = TabIndex(group);
    for (int i = 0; i < Count(tabs); ++i)
        tabs[i]->SetSelected(i == selected);
}

void UIItemTypeGroup::SetDotNotification(InventoryGroupEnum group, bool isShown) {
    const int index = TabIndex(group);
    if (index >= 0 && index < Count(tabs))
        tabs[index]->SetDot(isShown);
}

bool UIItemTypeGroup::IsDotShown(InventoryGroupEnum group) const {
    const int index = TabIndex(group);
    return index >= 0 && index < Count(tabs) && tabs[index]->IsDotShown();
}

// ---- Item list

void UIInventoryGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("nodeTemplate", nodeTemplate);
    fields("nodeParent", nodeParent);
    fields("scrollRect", scrollRect);
    fields("emptyState", emptyState);
    fields("sortOptionButton", sortOptionButton);
    fields("sortOptionText", sortOptionText);
    fields("sortDirectionButton", sortDirectionButton);
    fields("sortAscendingIcon", sortAscendingIcon);
    fields("sortDescendingIcon", sortDescendingIcon);
}

void UIInventoryGroup::OnCreated() {
    sortDirectionButton->ButtonClicked.Relay(this, EventSortDirectionButtonPressed);
    sortOptionButton->ButtonClicked.Add(this, &UIInventoryGroup::OnSortOptionClicked);
}

void UIInventoryGroup::OnStart() {
    Component::OnStart();
    if (nodeTemplate && nodeTemplate->GetSceneObject()->GetTransform()->Parent())
        nodeTemplate->GetSceneObject()->SetActive(false);
}

void UIInventoryGroup::Populate(const std::vector<UIAlchemyItemNodeModel>& models) {
    SetEmptyInventory(models.empty());
    while (Count(nodes) < Count(models)) {
        Ref<UIAlchemyItemNode> node = Instantiate(nodeTemplate.Get(), nodeParent.Get());
        node->SetNodeIndex(Count(nodes));
        node->EventNodeClicked.Add(this, &UIInventoryGroup::OnNodeClicked);
        nodes.push_back(node);
    }
    for (int i = 0; i < Count(nodes); ++i) {
        const bool isShown = i < Count(models);
        nodes[i]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            nodes[i]->Populate(models[i]);
        else
            nodes[i]->DePopulate();
    }
}

void UIInventoryGroup::Depopulate() {
    for (const Ref<UIAlchemyItemNode>& node : nodes) {
        node->DePopulate();
        node->GetSceneObject()->SetActive(false);
    }
}

void UIInventoryGroup::SetSelected(int index) {
    for (int i = 0; i < Count(nodes); ++i)
        nodes[i]->SetSelected(i == index);
}

void UIInventoryGroup::SetEmptyInventory(bool isEmpty) {
    emptyState->SetActive(isEmpty);
    scrollRect->GetSceneObject()->SetActive(!isEmpty);
}

void UIInventoryGroup::PopulateDropDown(const std::vector<std::string>& optionKeys, int index, bool isAscending) {
    sortOptionKeys = optionKeys;
    sortOptionIndex = index;
    if (index >= 0 && index < Count(optionKeys))
        LocalizationHelper::SetLocalizedText(sortOptionText.Get(), optionKeys[index]);
    SetSortDirection(isAscending);
}

void UIInventoryGroup::SetSortDirection(bool isAscending) {
    sortAscendingIcon->SetActive(isAscending);
    sortDescendingIcon->SetActive(!isAscending);
}

void UIInventoryGroup::OnSortOptionClicked() {
    if (sortOptionKeys.empty())
        return;
    EventSortDropDownValueChanged((sortOptionIndex + 1) % Count(sortOptionKeys));
}

int UIInventoryGroup::ShownNodeCount() const {
    return int(std::ranges::count_if(
        nodes, [](const Ref<UIAlchemyItemNode>& node) { return node->GetSceneObject()->IsActiveSelf(); }));
}

// ---- Information

void UIInventoryShardCount::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("fill", fill);
    fields("shardCountText", countText);
}

void UIInventoryShardCount::SetBarValue(const std::string& key, const std::string& maxedKey, float value,
                                        float maxValue) {
    // Nothing more is needed at a maximum of 0: the bar shows full.
    fill->SetFillAmount(maxValue > 0 ? value / maxValue : 1.0f);
    if (maxValue == 0)
        LocalizationHelper::SetLocalizedText(countText.Get(), maxedKey);
    else if (!key.empty())
        LocalizationHelper::SetLocalizedText(countText.Get(), key,
                                             {fmt::format("{}", value), fmt::format("{}", maxValue)});
}

float UIInventoryShardCount::FillAmount() const {
    return fill->FillAmount();
}

void UIItemInformationGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("content", content);
    fields("emptyContent", emptyContent);
    fields("itemNode", itemNode);
    fields("nameText", nameText);
    fields("descriptionText", descriptionText);
    fields("countText", countText);
    fields("shardCountBar", shardCountBar);
    fields("informationFooter", informationFooter);
    fields("footerButton", footerButton);
    fields("footerButtonText", footerButtonText);
    fields("extraFooterButton", extraFooterButton);
    fields("howToGetButton", howToGetButton);
}

void UIItemInformationGroup::OnCreated() {
    footerButton->ButtonClicked.Relay(this, EventFooterButtonPressed);
    extraFooterButton->EventButtonClicked.Relay(this, EventExtraFooterButtonPressed);
    howToGetButton->ButtonClicked.Relay(this, EventHowToGetButtonPressed);
}

void UIItemInformationGroup::Populate(const UIInformationGroupModel& model) {
    UIAlchemyItemNodeModel node = model.Node;
    node.ItemCount = std::nullopt;
    node.IsSelected = false;
    itemNode->Populate(node);
    LocalizationHelper::SetLocalizedText(nameText.Get(), model.NameKey);
    if (model.DescriptionKey.empty())
        descriptionText->SetText("");
    else
        LocalizationHelper::SetLocalizedText(descriptionText.Get(), model.DescriptionKey);
    if (model.ItemAmountTextKey.empty())
        countText->SetText("");
    else
        LocalizationHelper::SetLocalizedText(countText.Get(), model.ItemAmountTextKey, {model.ItemAmountTextValue});
    SetShardCountBarValue(model.ShardCountBarKey, model.ShardCountBarMaxedKey, model.ShardCountBarValue,
                          model.ShardCountBarMaxValue);
    if (!model.FooterButtonKey.empty())
        LocalizationHelper::SetLocalizedText(footerButtonText.Get(), model.FooterButtonKey);
    SetUseButtonInteractable(model.IsFooterButtonInteractable);
    if (model.ExtraButtonModel)
        extraFooterButton->Populate(*model.ExtraButtonModel);
    SetShowFooter(model.IsFooterShown);
    SetShowFooterExtraButton(model.IsFooterExtraButtonShown);
    SetItemSelected(true);
}

void UIItemInformationGroup::SetItemSelected(bool isSelected) {
    content->SetActive(isSelected);
    emptyContent->SetActive(!isSelected);
    if (materialFinder)
        materialFinder->SetActive(false);
}

void UIItemInformationGroup::SetUseButtonInteractable(bool isInteractable) {
    footerButton->SetInteractable(isInteractable);
}

void UIItemInformationGroup::SetShowFooter(bool isActive) {
    informationFooter->SetActive(isActive);
}

void UIItemInformationGroup::SetShowFooterExtraButton(bool isActive) {
    extraFooterButton->GetSceneObject()->SetActive(isActive);
}

void UIItemInformationGroup::SetShardCountBarActive(bool isActive) {
    if (shardCountBar)
        shardCountBar->GetSceneObject()->SetActive(isActive);
}

void UIItemInformationGroup::SetShardCountBarValue(const std::string& key, const std::string& maxedKey, float value,
                                                   float maxValue) {
    if (!shardCountBar)
        return;
    SetShardCountBarActive(maxValue >= 0);
    shardCountBar->SetBarValue(key, maxedKey, value, maxValue);
}

bool UIItemInformationGroup::IsShardCountBarShown() const {
    return shardCountBar && shardCountBar->GetSceneObject()->IsActiveSelf();
}

void UIItemInformationGroup::SetHowToGetButtonActive(bool isActive) {
    howToGetButton->GetSceneObject()->SetActive(isActive);
}

void UIItemInformationGroup::SetMaterialFinder(UIMaterialFinder* finder) {
    materialFinder = finder;
    if (materialFinder)
        materialFinder->SetActive(false);
}

void UIItemInformationGroup::PopulateMaterialFinder(const MaterialFinderDropAreaModel& model) {
    if (!materialFinder) {
        LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->Populate(&model, true);
}

void UIItemInformationGroup::DePopulateMaterialFinder() {
    if (materialFinder)
        materialFinder->Depopulate();
}

void UIItemInformationGroup::SetMaterialFinderActive(bool isActive) {
    if (!materialFinder) {
        LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->SetActive(isActive);
}

void UIItemInformationGroup::ToggleMaterialFinderActive() {
    if (!materialFinder) {
        LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->ToggleActive();
}

bool UIItemInformationGroup::IsFooterButtonShown() const {
    return informationFooter->IsActiveSelf() && footerButton->GetSceneObject()->IsActiveSelf();
}

bool UIItemInformationGroup::IsFooterExtraButtonShown() const {
    return informationFooter->IsActiveSelf() && extraFooterButton->GetSceneObject()->IsActiveSelf();
}

bool UIItemInformationGroup::IsHowToGetButtonShown() const {
    return howToGetButton->GetSceneObject()->IsActiveSelf();
}

bool UIItemInformationGroup::IsMaterialFinderShown() const {
    return materialFinder && materialFinder->GetSceneObject()->IsActiveSelf();
}

// ---- Panel and canvases

void UIInventoryPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("itemTypeGroup", itemTypeGroup);
    fields("inventoryGroup", inventoryGroup);
    fields("itemInfoGroup", itemInfoGroup);
}

void UIInventoryOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("inventoryPanel", inventoryPanel);
    fields("materialFinder", materialFinder);
}

} // namespace pellinor
