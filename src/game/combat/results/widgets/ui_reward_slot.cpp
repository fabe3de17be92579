/*
 * Fills one reward cell and ties its sprite loader to the time the cell is rented. Renting creates
 * the loader, the setters then load images through it, and returning the cell hides it, disposes
 * of the loader and detaches it from its parent.
 */
#include "game/combat/results/widgets/ui_reward_slot.h"

#include "engine/core/format.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {

void UIRewardSlot::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("rewardIcon", rewardIcon);
    fields("rewardBg", rewardBg);
    fields("amountText", amountText);
    fields("firstTimeText", firstTimeText);
}

void UIRewardSlot::OnRented() {
    PoolObject::OnRented();
    spriteAtlasLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIRewardSlot::OnReturned() {
    if (IsDestroyed())
        return;
    // A cell that is already destroyed never gets here, so the steps below only touch live
    // objects.
    PoolObject::OnReturned();
    Hide();
    if (spriteAtlasLoader)
        spriteAtlasLoader->Dispose();
    spriteAtlasLoader = nullptr;
    GetTransform()->SetParent(nullptr, false);
}

void UIRewardSlot::SetRewardIcon(std::string_view atlasName, std::string_view iconName) {
    // Outside a rental there is no loader, so the request is dropped and the image stays as it
    // was.
    if (spriteAtlasLoader)
        spriteAtlasLoader->LoadSprite(rewardIcon.Get(), atlasName, iconName);
}

void UIRewardSlot::SetRewardBg(std::string_view bgAtlasName, std::string_view bgIconName) {
    if (spriteAtlasLoader)
        spriteAtlasLoader->LoadSprite(rewardBg.Get(), bgAtlasName, bgIconName);
}

void UIRewardSlot::SetAmountText(int amount) {
    // An amount of 250 reads "x250".
    amountText->SetText(engine::Format("x{0}", amount));
}

void UIRewardSlot::SetFirstTimeText(bool isActive) {
    firstTimeText->SetActive(isActive);
}

REGISTER_COMPONENT(UIRewardSlot);

} // namespace pellinor
