/*
 * Fills one pooled reward cell from its model and turns a tap on its button into a request for a
 * tooltip. Initialize hooks the button, SetData starts the sprites loading and keeps the reward's
 * data, and a tap sends that kept data out through the event. ClearData empties the cell but
 * leaves the button hooked; Dispose also unhooks it and drops the loader.
 */
#include "game/operation/widgets/ui_generic_act_reward_slot.h"

#include "engine/core/format.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIGenericActRewardSlot::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("icon", icon);
    fields("bg", bg);
    fields("rewardAmount", rewardAmount);
    fields("firstTimeObject", firstTimeObject);
    fields("threeStarsObject", threeStarsObject);
    fields.Optional("claimedTagObject", claimedTagObject);
    fields.Optional("claimedBg", claimedBg);
    fields.Optional("gameButton", gameButton);
    fields.Optional("tooltipHolder", tooltipHolder);
}

void UIGenericActRewardSlot::Initialize() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (gameButton) {
        // Removing first keeps a single subscription when a reused slot is initialized again, so
        // one tap raises one event.
        gameButton->ButtonClicked.Remove(this);
        gameButton->ButtonClicked.Add(this, &UIGenericActRewardSlot::OnClicked);
    }
}

void UIGenericActRewardSlot::SetData(const UIGenericActRewardSlotModel& model) {
    // Dispose drops the loader, so a slot filled again without a new Initialize gets a fresh one
    // here.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    rewardItemInfo = model.RewardItemInfo;
    if (!model.AtlasIconName.empty() && !model.SpriteIconName.empty())
        spriteLoader->LoadSprite(icon.Get(), model.AtlasIconName, model.SpriteIconName, 1, 0);
    if (!model.BgAtlasIconName.empty() && !model.BgSpriteIconName.empty())
        spriteLoader->LoadSprite(bg.Get(), model.BgAtlasIconName, model.BgSpriteIconName, 1, 0);
    rewardAmount->SetActive(model.IsShowAmount);
    rewardAmount->SetText(engine::Format("x{0:n0}", model.Amount));
    firstTimeObject->SetActive(model.IsShowFirstTime);
    threeStarsObject->SetActive(model.IsShowThreeStars);
    for (const Ref<SceneObject>& claimed : {claimedTagObject, claimedBg})
        if (claimed)
            claimed->SetActive(model.IsShowClaimedTag);
}

void UIGenericActRewardSlot::OnClicked() {
    // A slot without a holder offers its own transform as the place for the tooltip.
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
    // The owner may have disposed the slot already; the null checks in Dispose make a second pass
    // harmless.
    Dispose();
    PoolObject::OnDestroyed();
}

REGISTER_COMPONENT(UIGenericActRewardSlot);

} // namespace pellinor
