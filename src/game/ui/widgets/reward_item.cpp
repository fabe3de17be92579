/*
 * Fills one pooled reward cell from a model and empties it again for reuse. SetData switches
 * between two looks, plain icon or character portrait, then loads the matching sprites through
 * spriteLoader. Initialize creates that loader and Dispose releases it, so a cell can take data
 * only between those two calls. Depopulate hands the sprites back but keeps the loader and the
 * click handler, so the same cell can be filled again.
 */
#include "game/ui/widgets/reward_item.h"

#include "engine/ui/layout_group.h"

namespace pellinor {

REGISTER_COMPONENT(UIRewardItem);
REGISTER_COMPONENT(UIRewardGroupItem);

void UIRewardItem::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("tooltipReferencePoint", tooltipReferencePoint);
    fields("button", button);
    fields("iconImage", iconImage);
    fields("bgImage", bgImage);
    fields("amountText", amountText);
    fields("claimedObject", claimedObject);
    fields.Optional("characterIconContainer", characterIconContainer);
    fields.Optional("characterIconImage", characterIconImage);
    fields("characterFrame", characterFrame);
}

void UIRewardItem::Initialize() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(iconImage->GetSprite());
    button->ButtonClicked.Add(this, &UIRewardItem::OnRewardClicked);
}

void UIRewardItem::SetData(const std::optional<UIRewardItemModel>& data) {
    if (!data)
        return;
    SetIcon(*data);
    SetAmountText(*data);
    claimedObject->SetActive(data->IsShowClaimedObject);
}

void UIRewardItem::SetIconsMaterial(bool isMonotone) {
    iconImage->SetGreyscale(isMonotone);
    bgImage->SetGreyscale(isMonotone);
}

void UIRewardItem::Depopulate() {
    if (spriteLoader) {
        spriteLoader->UnloadSprite(bgImage);
        spriteLoader->UnloadSprite(iconImage);
        if (characterIconImage)
            spriteLoader->UnloadSprite(characterIconImage);
        spriteLoader->UnloadSprite(characterFrame);
    }
    amountText->SetText("");
    claimedObject->SetActive(false);
    // Goes back to the plain look, so a cell that last showed a character does not keep its
    // portrait active.
    SetActiveIcon(false);
}

void UIRewardItem::Dispose() {
    if (button)
        button->ButtonClicked.Remove(this);
    // The member is emptied before the loader is disposed, so a second Dispose, or a Depopulate
    // after it, finds no loader to use.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIRewardItem::SetIcon(const UIRewardItemModel& itemModel) {
    SetActiveIcon(itemModel.IsCharacterReward);
    if (itemModel.IsCharacterReward)
        LoadCharacterIcon(itemModel);
    else
        LoadIcon(itemModel);
}

void UIRewardItem::SetAmountText(const UIRewardItemModel& itemModel) {
    // A character cell hides its amount even when the model asks for it with IsShowAmount.
    amountText->SetActive(itemModel.IsShowAmount && !itemModel.IsCharacterReward);
    amountText->SetText(itemModel.AmountStr);
}

void UIRewardItem::SetActiveIcon(bool isActive) {
    // The portrait fields are optional. Without them a character cell still hides the plain icon,
    // and LoadCharacterIcon fills just the background and the frame.
    if (characterIconContainer)
        characterIconContainer->SetActive(isActive);
    if (characterIconImage)
        characterIconImage->SetActive(isActive);
    iconImage->SetActive(!isActive);
}

void UIRewardItem::LoadIcon(const UIRewardItemModel& itemModel) {
    spriteLoader->LoadSprite(iconImage, itemModel.AtlasName, itemModel.SpriteName);
    spriteLoader->LoadSprite(bgImage, itemModel.BgAtlasName, itemModel.BgSpriteName);
}

void UIRewardItem::LoadCharacterIcon(const UIRewardItemModel& itemModel) {
    if (characterIconImage)
        spriteLoader->LoadSprite(characterIconImage, itemModel.AtlasName, itemModel.SpriteName);
    spriteLoader->LoadSprite(bgImage, itemModel.BgAtlasName, itemModel.BgSpriteName);
    spriteLoader->LoadSprite(characterFrame, itemModel.CharacterRarityFrameAtlasName,
                             itemModel.CharacterRarityFrameSpriteName);
}

void UIRewardGroupItem::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("layoutGroup", layoutGroup);
    fields("itemParent", itemParent);
}

} // namespace pellinor
