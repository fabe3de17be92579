#include "game/operation/widgets/ui_generic_act_reward_slot.h"

namespace pellinor {

void UIGenericActRewardSlot::Describe(Fields& fields) {
    fields("iconImage", iconImage);
    fields("bgImage", bgImage);
    fields("amountText", amountText);
    fields("firstTimeTag", firstTimeTag);
    fields("threeStarsTag", threeStarsTag);
}

void UIGenericActRewardSlot::Initialize() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIGenericActRewardSlot::SetData(const UIGenericActRewardSlotModel& model) {
    Initialize();
    itemId = model.RewardItemInfo.ItemId;
    if (!model.AtlasIconName.empty() && !model.SpriteIconName.empty())
        spriteLoader->LoadSprite(iconImage.Get(), model.AtlasIconName, model.SpriteIconName);
    if (!model.BgAtlasIconName.empty() && !model.BgSpriteIconName.empty())
        spriteLoader->LoadSprite(bgImage.Get(), model.BgAtlasIconName, model.BgSpriteIconName);
    amountText->SetActive(model.IsShowAmount);
    amountText->SetText("x" + std::to_string(model.Amount));
    firstTimeTag->SetActive(model.IsShowFirstTime);
    threeStarsTag->SetActive(model.IsShowThreeStars);
}

void UIGenericActRewardSlot::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    itemId.clear();
}

REGISTER_COMPONENT(UIGenericActRewardSlot);

} // namespace pellinor
