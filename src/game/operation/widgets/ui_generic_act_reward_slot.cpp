#include "game/operation/widgets/ui_generic_act_reward_slot.h"

#include "engine/core/format.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIGenericActRewardSlot::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("iconImage", iconImage);
    fields("bgImage", bgImage);
    fields("amountText", amountText);
    fields("firstTimeTag", firstTimeTag);
    fields("threeStarsTag", threeStarsTag);
    fields.Optional("claimedTagObject", claimedTagObject);
    fields.Optional("claimedBg", claimedBg);
    fields.Optional("gameButton", gameButton);
    fields.Optional("tooltipHolder", tooltipHolder);
}

void UIGenericActRewardSlot::Initialize() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (gameButton) {
        gameButton->ButtonClicked.Remove(this);
        gameButton->ButtonClicked.Add(this, &UIGenericActRewardSlot::OnClicked);
    }
}

void UIGenericActRewardSlot::SetData(const UIGenericActRewardSlotModel& model) {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    rewardItemInfo = model.RewardItemInfo;
    if (!model.AtlasIconName.empty() && !model.SpriteIconName.empty())
        spriteLoader->LoadSprite(iconImage.Get(), model.AtlasIconName, model.SpriteIconName);
    if (!model.BgAtlasIconName.empty() && !model.BgSpriteIconName.empty())
        spriteLoader->LoadSprite(bgImage.Get(), model.BgAtlasIconName, model.BgSpriteIconName);
    amountText->SetActive(model.IsShowAmount);
    amountText->SetText(engine::Format("x{0:n0}", model.Amount));
    firstTimeTag->SetActive(model.IsShowFirstTime);
    threeStarsTag->SetActive(model.IsShowThreeStars);
    for (const Ref<SceneObject>& claimed : {claimedTagObject, claimedBg})
        if (claimed)
            claimed->SetActive(model.IsShowClaimedTag);
}

void UIGenericActRewardSlot::OnClicked() {
    EventRewardButtonClicked(UIRewardItemButtonInfoModel{rewardItemInfo, GetTransform(),
                                                         tooltipHolder ? tooltipHolder.Get() : GetTransform()});
}

void UIGenericActRewardSlot::ClearData() {
    if (spriteLoader)
        spriteLoader->Dispose();
    rewardItemInfo = {};
}

void UIGenericActRewardSlot::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    rewardItemInfo = {};
}

void UIGenericActRewardSlot::OnDestroyed() {
    Dispose();
    PoolObject::OnDestroyed();
}

REGISTER_COMPONENT(UIGenericActRewardSlot);

} // namespace pellinor
