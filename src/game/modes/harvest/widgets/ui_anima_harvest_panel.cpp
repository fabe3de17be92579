/*
 * Drives the act page of one hunting ground: a header with name, description and picture, the list
 * of acts, and the details of the chosen act. SetData splits one model among these three parts,
 * and clicks on the act list and the previous and next buttons go to the panel's handlers.
 * Initialize must come before SetData, and Dispose undoes the subscriptions before it takes the
 * parts down.
 */
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIAnimaHarvestHeader::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("modeName", modeName);
    fields("modeDesc", modeDesc);
    fields("modeBG", modeBG);
}

void UIAnimaHarvestHeader::Initialize() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIAnimaHarvestHeader::SetData(const UIAnimaHarvestHeaderModel& model) {
    modeName->SetText(LocalizationHelper::GetLocalizedString(model.LocalizationName));
    modeDesc->SetText(LocalizationHelper::GetLocalizedString(model.LocalizationDesc));
    // Without a loader, before Initialize or after Dispose, the texts are still set but the
    // picture is not loaded.
    if (spriteLoader)
        spriteLoader->LoadSprite(modeBG.Get(), model.BgAtlasName, model.BgAssetName, 1, 1, {}, true);
}

void UIAnimaHarvestHeader::Dispose() {
    if (spriteLoader) {
        // The picture is unloaded before its loader is disposed and dropped; the null loader then
        // makes a second Dispose harmless.
        spriteLoader->UnloadSprite(modeBG.Get());
        spriteLoader->Dispose();
    }
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UIAnimaHarvestHeader);

void UIAnimaHarvestPanel::Describe(Fields& fields) {
    BaseUIOperationActInfoPanel::Describe(fields);
    fields("animaHarvestHeader", animaHarvestHeader);
    fields("actSelection", actSelection);
    fields("previousButton", previousButton);
    fields("nextButton", nextButton);
}

void UIAnimaHarvestPanel::Initialize() {
    BaseUIOperationActInfoPanel::Initialize();
    previousButton->ClearListener();
    previousButton->ButtonClicked.Add(this, &UIAnimaHarvestPanel::OnPreviousClicked);
    nextButton->ClearListener();
    nextButton->ButtonClicked.Add(this, &UIAnimaHarvestPanel::OnNextClicked);
    animaHarvestHeader->Initialize();
    actSelection->Initialize();
    // Comes after the act list is initialized, so the selection handler is attached to a list that
    // is ready.
    SubscribeEvent();
}

void UIAnimaHarvestPanel::SubscribeEvent() {
    // The flag keeps a repeated call from attaching OnActSelected twice, which would handle one
    // click two times.
    if (IsSubscribed)
        return;
    IsSubscribed = true;
    BaseUIOperationActInfoPanel::SubscribeEvent();
    actSelection->EventActSelected.Add(this, &UIAnimaHarvestPanel::OnActSelected);
}

void UIAnimaHarvestPanel::UnSubscribeEvent() {
    if (!IsSubscribed)
        return;
    IsSubscribed = false;
    // The act list is tested because this also runs from Dispose, when the component may already
    // be gone.
    if (actSelection)
        actSelection->EventActSelected.Remove(this);
    BaseUIOperationActInfoPanel::UnSubscribeEvent();
}

void UIAnimaHarvestPanel::SetData(const UIAnimaHarvestModel& model) {
    animaHarvestHeader->SetData(model.HeaderModel);
    actSelection->SetData(model.ActSelectionModel);
    SetActInfoData(model.ActInfoModel);
}

void UIAnimaHarvestPanel::Dispose() {
    // Runs first, while the act list is still intact, so its handler is removed before the list
    // itself is disposed. The base class is disposed last, after the parts added here.
    UnSubscribeEvent();
    if (animaHarvestHeader)
        animaHarvestHeader->Dispose();
    if (actSelection)
        actSelection->Dispose();
    if (previousButton)
        previousButton->ClearListener();
    if (nextButton)
        nextButton->ClearListener();
    BaseUIOperationActInfoPanel::Dispose();
}

REGISTER_COMPONENT(UIAnimaHarvestPanel);

} // namespace pellinor
