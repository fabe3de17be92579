/*
 * Shows the harvest's chapters as cards inside a panel with a back button. Populate rents cards
 * from a pooled template as needed and fills them in model order. A click on a card sends its
 * stored mode id to the panel, which raises its own event with the same id for outside listeners.
 * Initialize has to run on a card before SetData, as it creates the sprite loader that SetData
 * uses.
 */
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIAnimaHarvestModeSelectionNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("background", background);
    fields("modeNameText", modeNameText);
}

void UIAnimaHarvestModeSelectionNode::Initialize() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Earlier listeners are cleared first, so a pooled card that is initialized again reports a
    // click once, not twice.
    button->ClearListener();
    button->ButtonClicked.Add(this, &UIAnimaHarvestModeSelectionNode::OnClicked);
}

void UIAnimaHarvestModeSelectionNode::SetData(const UIAnimaHarvestModeDataModel& model) {
    modeID = model.ModeID;
    modeNameText->SetText(LocalizationHelper::GetLocalizedString(model.LocalizationNameKey));
    spriteLoader->LoadSprite(background.Get(), model.BgAtlasName, model.BgAssetName, 1, 1, {}, true);
}

void UIAnimaHarvestModeSelectionNode::Dispose() {
    if (spriteLoader) {
        // The sprite is unloaded while the loader still exists. Setting the loader to null
        // afterwards makes a repeated Dispose skip this block.
        spriteLoader->UnloadSprite(background.Get());
        spriteLoader->Dispose();
    }
    spriteLoader = nullptr;
    if (button)
        button->ClearListener();
    modeID.clear();
}

REGISTER_COMPONENT(UIAnimaHarvestModeSelectionNode);

void UIAnimaHarvestModeSelectionPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("nodeTemplate", nodeTemplate);
    fields("container", container);
    fields("backButton", backButton);
}

void UIAnimaHarvestModeSelectionPanel::Initialize() {
    backButton->ClearListener();
    backButton->ButtonClicked.Add(this, &UIAnimaHarvestModeSelectionPanel::OnBackClicked);
}

void UIAnimaHarvestModeSelectionPanel::Populate(const UIAnimaHarvestPanelModel& model) {
    // Rents only the shortfall. With 3 cards in the list and 5 chapters in the model the loop adds
    // 2, and the first 3 are reused with new data.
    if (modeNodeList.size() < model.ModeDatas.size()) {
        container->GetSceneObject()->SetActive(false);
        while (modeNodeList.size() < model.ModeDatas.size()) {
            const Ref<UIAnimaHarvestModeSelectionNode> node =
                nodeTemplate->Rent(Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, container.Get());
            node->GetTransform()->SetLocalPosition({0, 0, 0});
            node->Initialize();
            // Subscribed once, when the card is rented; reused cards never pass through here
            // again, so a selection is not reported twice.
            node->EventModeSelected.Add(this, &UIAnimaHarvestModeSelectionPanel::OnModeSelected);
            modeNodeList.push_back(node);
        }
        container->GetSceneObject()->SetActive(true);
    }
    for (size_t index = 0; index < model.ModeDatas.size(); ++index)
        modeNodeList[index]->SetData(model.ModeDatas[index]);
}

void UIAnimaHarvestModeSelectionPanel::Dispose() {
    for (const Ref<UIAnimaHarvestModeSelectionNode>& node : modeNodeList)
        if (node) {
            // The panel's handler is removed before the card is disposed. Clearing the list
            // afterwards makes a later Populate rent its cards from the start.
            node->EventModeSelected.Remove(this);
            node->Dispose();
        }
    modeNodeList.clear();
    if (backButton)
        backButton->ClearListener();
}

REGISTER_COMPONENT(UIAnimaHarvestModeSelectionPanel);

} // namespace pellinor
