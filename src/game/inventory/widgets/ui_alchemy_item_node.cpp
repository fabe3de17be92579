/*
 * Draws one item from a model and reports clicks on it. Populate loads the sprites through the
 * node's own loader, then sets overlays, stars and count; DePopulate gives the sprites back but
 * keeps the node for another fill. SetNodeIndex should be called before clicks matter, since the
 * index is what a click carries to its listeners. The loader is made on creation or on the first
 * load, whichever comes first, and is disposed with the node.
 */
#include "game/inventory/widgets/ui_alchemy_item_node.h"

#include "engine/animation/animator.h"
#include "engine/core/format.h"

namespace pellinor {

REGISTER_COMPONENT(UIAlchemyItemNode);

void UIAlchemyItemNode::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("thisRectTransform", thisRectTransform);
    fields("bg", bg);
    fields("itemTypeIcon", itemTypeIcon);
    fields("itemIcon", itemIcon);
    fields("itemIconFullSize", itemIconFullSize);
    fields("itemDisabled", itemDisabled);
    fields("itemSelected", itemSelected);
    fields("button", button);
    fields("itemCountText", itemCountText);
    fields("itemCountUnderline", itemCountUnderline);
    fields("tierStars", tierStars);
    fields("tooltipReferencePoint", tooltipReferencePoint);
    fields.Optional("Anim", Anim);
}

void UIAlchemyItemNode::OnCreated() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    button->ButtonClicked.Add(this, &UIAlchemyItemNode::OnButtonClicked);
}

void UIAlchemyItemNode::OnDestroyed() {
    if (button)
        button->ButtonClicked.Remove(this);
    nodeIndex = -1;
    // The field is emptied before the loader is disposed, so a later DePopulate finds no loader
    // and does nothing.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIAlchemyItemNode::OnButtonClicked() {
    EventNodeClicked({nodeIndex, tooltipReferencePoint});
}

void UIAlchemyItemNode::Load(const Ref<Image>& image, const std::string& atlas, const std::string& sprite) {
    // A node may be filled before it is first shown, as a material finder's is, when it has not been created yet.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(image.Get(), atlas, sprite, 1, 1, {}, true);
}

void UIAlchemyItemNode::Populate(const UIAlchemyItemNodeModel& model) {
    Load(bg, model.BGAtlas, model.BGSprite);
    Load(itemTypeIcon, model.ItemTypeIconAtlas, model.ItemTypeIconSprite);
    // Two images share the role of the icon; only the one in use is shown and loaded.
    itemIcon->GetSceneObject()->SetActive(!model.IsFullSizeIcon);
    itemIconFullSize->GetSceneObject()->SetActive(model.IsFullSizeIcon);
    Load(model.IsFullSizeIcon ? itemIconFullSize : itemIcon, model.ItemIconSpriteSheet, model.ItemIconSprite);
    SetDisabled(model.IsDisabled);
    SetSelected(model.IsSelected);
    if (model.IsShowStars)
        SetTierStars(model.Tier);
    else
        DisableTierStars();
    SetItemCount(model.ItemCount);
    // Anim is an optional field, so a node without one simply skips the fade.
    if (Anim)
        Anim->Play(FADE_IN_STATE, 0);
}

void UIAlchemyItemNode::SetDisabled(bool isDisabled) {
    itemDisabled->SetActive(isDisabled);
}

void UIAlchemyItemNode::SetSelected(bool isSelected) {
    itemSelected->SetActive(isSelected);
}

void UIAlchemyItemNode::SetTierStars(int tier) {
    // With five stars and tier 3, stars 0 to 2 are lit; a tier of 0 turns all off, and one above
    // the star count lights all.
    for (int index = 0; index < Count(tierStars); ++index)
        tierStars[index]->SetActive(index < tier);
}

void UIAlchemyItemNode::DisableTierStars() {
    for (const Ref<SceneObject>& star : tierStars)
        star->SetActive(false);
}

// The base node shows the count as it is; the inventory's node writes its own text. A count of none, as the
// material finder gives, leaves the text empty, so the line under it goes too.
void UIAlchemyItemNode::SetItemCount(std::optional<int> count) {
    itemCountText->GetSceneObject()->SetActive(count.has_value());
    // A count of 0 keeps the text object active but empty, and hides the line.
    itemCountUnderline->SetActive(count && *count > 0);
    itemCountText->SetText(count && *count > 0 ? "x" + ToText(*count, "N0") : "");
}

void UIAlchemyItemNode::DePopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
}

} // namespace pellinor
