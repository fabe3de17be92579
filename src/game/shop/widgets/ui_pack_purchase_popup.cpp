/*
 * Fills and tears down a purchase dialog for one shop pack, with a list of reward rows that grows
 * as needed. Init creates the one sprite loader that the pack images and the rows share and ties
 * four buttons to three outgoing events, so it has to run before Populate. Populate may be called
 * again, and then reuses the rows it already has. Dispose takes the button handlers off and gives
 * the sprites back.
 */
#include "game/shop/widgets/ui_pack_purchase_popup.h"

namespace pellinor {

REGISTER_COMPONENT(UITextWithIconNode);
REGISTER_COMPONENT(UIPackPurchasePopup);

void UITextWithIconNode::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("icon", icon);
    fields("label", label);
}

void UITextWithIconNode::Populate(const UITextWithIconNodeModel& model, UISimpleAtlasSpriteLoader& loader) {
    loader.LoadSprite(icon.Get(), model.IconAtlas, model.IconName);
    label->SetText(model.Text);
}

void UITextWithIconNode::Depopulate(UISimpleAtlasSpriteLoader& loader) {
    loader.UnloadSprite(icon.Get());
    label->SetText("");
}

void UIPackPurchasePopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("packIcon", packIcon);
    fields("packBG", packBG);
    fields("packNameText", packNameText);
    fields("packDescriptionText", packDescriptionText);
    fields("purchaseLimitText", purchaseLimitText);
    fields("confirmButtonText", confirmButtonText);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("outerAreaButton", outerAreaButton);
    fields("rewardNodeTemplate", rewardNodeTemplate);
    fields("rewardInfoContainer", rewardInfoContainer);
}

void UIPackPurchasePopup::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Handlers are registered with this popup as their owner, which is the key Dispose uses to
    // remove them.
    confirmButton->ButtonClicked.Add(this, [this] { EventConfirmButtonClicked(this); });
    cancelButton->ButtonClicked.Add(this, [this] { EventCancelButtonClicked(this); });
    closeButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(this); });
    // Raises the same event as closeButton, so listeners cannot tell the two apart.
    outerAreaButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(this); });
}

void UIPackPurchasePopup::Populate(const UIPackPurchasePopupModel& model) {
    spriteLoader->LoadSprite(packIcon.Get(), model.IconAtlas, model.IconName);
    spriteLoader->LoadSprite(packBG.Get(), model.BGAtlas, model.BGSprite);
    packNameText->SetText(model.LocalizedNameText);
    packDescriptionText->SetText(model.LocalizedDescriptionText);
    purchaseLimitText->SetText(model.LocalizedPurchaseLimitText);
    confirmButtonText->SetText(model.LocalizedConfirmButtonText);
    // A missing list leaves the rows as they were, while an empty list goes on and hides them all.
    if (!model.RewardNodeModels)
        return;
    for (const Ref<UITextWithIconNode>& node : rewardInfoNodes) {
        node->Depopulate(*spriteLoader);
        node->GetSceneObject()->SetActive(false);
    }
    const std::vector<UITextWithIconNodeModel>& models = *model.RewardNodeModels;
    // Rows are added but not removed. With 2 rows and 5 models three are cloned; with 5 rows and 3
    // models none is, and the last two stay hidden by the loop above.
    while (Count(rewardInfoNodes) < Count(models)) {
        const Ref<UITextWithIconNode> node = Instantiate(rewardNodeTemplate.Get(), rewardInfoContainer.Get());
        node->GetSceneObject()->SetActive(false);
        rewardInfoNodes.push_back(node);
    }
    for (int index = 0; index < Count(models); ++index) {
        rewardInfoNodes[index]->GetSceneObject()->SetActive(true);
        rewardInfoNodes[index]->Populate(models[index], *spriteLoader);
    }
}

void UIPackPurchasePopup::Dispose() {
    // Rows hand their sprites back through the loader, so this has to happen before the loader is
    // disposed.
    for (const Ref<UITextWithIconNode>& node : rewardInfoNodes) {
        if (node && spriteLoader)
            node->Depopulate(*spriteLoader);
    }
    for (const Ref<GameButton>& button : {confirmButton, cancelButton, closeButton, outerAreaButton}) {
        if (button)
            button->ButtonClicked.Remove(this);
    }
    // The member is emptied before the call, so a second Dispose finds null and skips the loader.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

} // namespace pellinor
