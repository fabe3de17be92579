/*
 * Drives a column of collapsible campaign groups, each with its own pooled product cards. The
 * panel hands model number i to group slot number i, and the group rents one card per product and
 * returns them all before the next fill. Clicks travel the other way: a card raises an event with
 * its product id, and the group passes it on under its own event. A click on a group's toggle only
 * reports the group's index; the folding happens when the owner calls ToggleShowCampaignGroup.
 */
#include "game/shop/widgets/ui_shop_arena_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIShopArenaCampaignGroup);
REGISTER_COMPONENT(UIShopArenaPanel);

// ---- Campaign group

void UIShopArenaCampaignGroup::Describe(Fields& fields) {
    fields("animator", animator);
    fields("productListContainer", productListContainer);
    fields("refreshText", refreshText);
    fields("toggleButton", toggleButton);
    fields("shopItemNodeTemplate", shopItemNodeTemplate);
}

void UIShopArenaCampaignGroup::Init(int groupIndex) {
    // Drops the references only; handing cards back to the pool is the work of ClearProductNodes.
    shopProductNodes.clear();
    index = groupIndex;
    // A template with a parent sits in the scene and would show up as an extra card, so it is
    // hidden. One without a parent is left alone.
    if (shopItemNodeTemplate && shopItemNodeTemplate->GetSceneObject()->GetTransform()->Parent())
        shopItemNodeTemplate->GetSceneObject()->SetActive(false);
    AddListener();
}

void UIShopArenaCampaignGroup::Dispose() {
    // The toggle is silenced first, then the cards go back to the pool.
    RemoveListener();
    ClearProductNodes();
}

void UIShopArenaCampaignGroup::AddListener() {
    if (toggleButton)
        toggleButton->ButtonClicked.Add(this, &UIShopArenaCampaignGroup::OnToggleButtonClicked);
}

void UIShopArenaCampaignGroup::RemoveListener() {
    if (toggleButton.IsLive())
        toggleButton->ButtonClicked.Remove(this);
}

void UIShopArenaCampaignGroup::Populate(const std::optional<std::vector<UIShopProductNodeModel>>& productModels,
                                        const std::optional<std::string>& refreshDetailString) {
    PopulateProducts(productModels);
    PopulateRefresh(refreshDetailString);
}

void UIShopArenaCampaignGroup::PopulateProducts(
    const std::optional<std::vector<UIShopProductNodeModel>>& productModels) {
    // Runs before the check for a missing list, so no list and an empty list both leave the group
    // without cards.
    ClearProductNodes();
    if (!productModels)
        return;
    for (const UIShopProductNodeModel& model : *productModels) {
        const Ref<UIShopProductNode> node = CreateProductItemNode(productListContainer.Get());
        // Null means there is no template to rent from; the product is then skipped and nothing is
        // added to the list.
        if (!node)
            continue;
        node->GetSceneObject()->SetActive(true);
        // Subscribed anew on each rental and removed in ClearProductNodes. A card that kept its
        // old handler would report one click twice after being rented here again.
        node->EventProductButtonClicked.Add(this, [this](const std::string& id) { EventProductButtonClicked(id); });
        node->EventPurchaseButtonClicked.Add(this, [this](const std::string& id) { EventPurchaseButtonClicked(id); });
        node->Populate(model);
        shopProductNodes.push_back(node);
    }
}

void UIShopArenaCampaignGroup::PopulateRefresh(const std::optional<std::string>& refreshDetailString) {
    // A missing string blanks the text, so the previous campaign's refresh time does not linger.
    if (refreshText)
        refreshText->SetText(refreshDetailString.value_or(""));
}

Ref<UIShopProductNode> UIShopArenaCampaignGroup::CreateProductItemNode(Transform* parentTransform) {
    if (!shopItemNodeTemplate)
        return nullptr;
    Ref<UIShopProductNode> node = shopItemNodeTemplate->Rent(parentTransform);
    Transform* transform = node->GetSceneObject()->GetTransform();
    // A rented card may carry a transform from earlier use or from its new parent, so position,
    // rotation and scale are put back to neutral.
    transform->SetLocalPosition({});
    transform->SetLocalRotation(QUATERNION_IDENTITY);
    transform->SetLocalScale({1, 1, 1});
    return node;
}

void UIShopArenaCampaignGroup::ClearProductNodes() {
    for (const Ref<UIShopProductNode>& node : shopProductNodes)
        if (node.IsLive()) {
            // Handlers come off while the card is still held; once returned, it may be rented by
            // someone else and must not report to this group.
            node->EventProductButtonClicked.Remove(this);
            node->EventPurchaseButtonClicked.Remove(this);
            node->Return();
        }
    shopProductNodes.clear();
}

void UIShopArenaCampaignGroup::Depopulate() {
    // Empties the cards but keeps them rented, subscribed and listed, unlike ClearProductNodes.
    for (const Ref<UIShopProductNode>& node : shopProductNodes)
        if (node.IsLive())
            node->DePopulate();
}

void UIShopArenaCampaignGroup::Show() {
    // The flag changes even without an animator, so ToggleShow goes on alternating.
    isShowed = true;
    if (animator)
        ResetAndSetTrigger(animator.Get(), SHOW_TRIGGER_KEY);
}

void UIShopArenaCampaignGroup::Hide() {
    isShowed = false;
    if (animator)
        ResetAndSetTrigger(animator.Get(), HIDE_TRIGGER_KEY);
}

void UIShopArenaCampaignGroup::ToggleShow() {
    if (isShowed)
        Hide();
    else
        Show();
}

void UIShopArenaCampaignGroup::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
}

// ---- Panel

void UIShopArenaPanel::Describe(Fields& fields) {
    fields("productCampaignGroup", productCampaignGroup);
}

void UIShopArenaPanel::Init() {
    for (int index = 0; index < Count(productCampaignGroup); ++index) {
        const Ref<UIShopArenaCampaignGroup>& group = productCampaignGroup[index];
        if (!group)
            continue;
        // The slot position becomes the group's index, and empty slots still count. With slots A,
        // null, C, group C gets 2, which is the same number UpdateRefreshDetail and
        // ToggleShowCampaignGroup use to find it.
        group->Init(index);
        group->EventProductButtonClicked.Add(this, [this](const std::string& id) { EventProductButtonClicked(id); });
        group->EventToggleButtonClicked.Add(this, [this](int at) { EventCampaignGroupToggleButtonClicked(at); });
    }
}

void UIShopArenaPanel::Dispose() {
    // Unsubscribes from every live group before the second loop disposes any, so nothing a group
    // raises during its teardown reaches the panel.
    for (const Ref<UIShopArenaCampaignGroup>& group : productCampaignGroup)
        if (group.IsLive()) {
            group->EventProductButtonClicked.Remove(this);
            group->EventToggleButtonClicked.Remove(this);
        }
    for (const Ref<UIShopArenaCampaignGroup>& group : productCampaignGroup)
        if (group.IsLive())
            group->Dispose();
}

void UIShopArenaPanel::Populate(const UIShopArenaPanelModel& shopModel) {
    // Every group past the campaigns on sale leaves the column: one left standing would still show the cards of a
    // campaign that has ended.
    const int count = Count(shopModel.ProductCampaignModels);
    for (int index = 0; index < Count(productCampaignGroup); ++index) {
        const Ref<UIShopArenaCampaignGroup>& group = productCampaignGroup[index];
        // With 3 groups and 2 models, slots 0 and 1 are switched on and slot 2 off. A hidden group
        // keeps its rented cards until it is filled again or disposed.
        if (group)
            group->SetActive(index < count);
        if (index >= count || !group)
            continue;
        const UIShopArenaProductCampaignModel& model = shopModel.ProductCampaignModels[index];
        group->Populate(model.ProductModels, model.RefreshDetailString);
        // Each fill unfolds the group, so one the player had folded opens again on a refresh.
        group->Show();
    }
}

void UIShopArenaPanel::Depopulate() {
    for (const Ref<UIShopArenaCampaignGroup>& group : productCampaignGroup)
        if (group.IsLive())
            group->Depopulate();
}

void UIShopArenaPanel::Show() {
    GetSceneObject()->SetActive(true);
}

void UIShopArenaPanel::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIShopArenaPanel::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

void UIShopArenaPanel::UpdateRefreshDetail(int index, const std::optional<std::string>& refreshDetailString) {
    // The index comes from the caller, so one that is negative, past the end or on an empty slot
    // is ignored.
    if (index < 0 || index >= Count(productCampaignGroup) || !productCampaignGroup[index])
        return;
    productCampaignGroup[index]->PopulateRefresh(refreshDetailString);
}

void UIShopArenaPanel::ToggleShowCampaignGroup(int index) {
    if (index < 0 || index >= Count(productCampaignGroup) || !productCampaignGroup[index])
        return;
    productCampaignGroup[index]->ToggleShow();
}

} // namespace pellinor
