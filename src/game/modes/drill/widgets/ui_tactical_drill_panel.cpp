/*
 * Shows the acts of one drill chapter: a header with the chapter's name, bonus, elements and
 * ticket counter, a row of acts, and the information of the chosen act. SetData splits one model
 * among these three parts, while the currency and timer setters reach only the header, so they can
 * be refreshed without a full fill. Clicks and act choices rise from the child widgets to the
 * panel, which raises its own events for them. Initialize must come before SetData, and Dispose
 * takes the subscriptions down before the children.
 */
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UITacticalDrillHeader::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("modeName", modeName);
    fields("modeBG", modeBG);
    fields("rechargeObject", rechargeObject);
    fields("rechargeTimer", rechargeTimer);
    fields("currencyText", currencyText);
    fields("currencyButton", currencyButton);
    fields("recommendElements", recommendElements);
    fields("bonusStatText", bonusStatText);
}

void UITacticalDrillHeader::Initialize() {
    // SetData loads a picture only while this loader exists, so the header has to be initialized
    // first for its background to change.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (const Ref<UIGenericRecommendElements>& element : recommendElements)
        element->Initialize();
    // Old listeners go first, so that initializing the header again does not make one click raise
    // the currency event twice.
    currencyButton->ClearListener();
    currencyButton->ButtonClicked.Add(this, &UITacticalDrillHeader::OnCurrencyClicked);
}

void UITacticalDrillHeader::SetData(const UITacticalDrillHeaderModel& model) {
    modeName->SetText(LocalizationHelper::GetLocalizedString(model.LocalizationName));
    // The drill's header names no picture; the page's own art stays.
    if (spriteLoader && !model.BgAtlasName.empty() && !model.BgAssetName.empty())
        spriteLoader->LoadSprite(modeBG.Get(), model.BgAtlasName, model.BgAssetName, 1, 1, {}, true);
    // The counter and timer go through the same setters that the panel calls on their own, so a
    // full fill and a partial refresh give the same result.
    SetCurrencyText(model.CurrencyLocalizationKey, model.CurrencyParams);
    SetActiveRechargeTimer(model.IsShowRecharge);
    SetRechargeTimer(model.RechargeTimerText);
    // This helper is shared with the chapter cards; element slots without a model are hidden.
    SetRecommendElementSlots(recommendElements, model.RecommendElements);
    bonusStatText->SetText(
        LocalizationHelper::GetLocalizedString(model.BonusStatLocalizationKey, {model.BonusStatParam}));
}

void UITacticalDrillHeader::SetCurrencyText(const std::string& localizationKey,
                                            const std::vector<std::string>& parameters) {
    currencyText->SetText(LocalizationHelper::GetLocalizedString(localizationKey, parameters));
}

void UITacticalDrillHeader::SetActiveRechargeTimer(bool isActive) {
    rechargeObject->SetActive(isActive);
}

void UITacticalDrillHeader::SetRechargeTimer(const std::string& text) {
    rechargeTimer->SetText(text);
}

void UITacticalDrillHeader::Dispose() {
    // The picture is unloaded through the loader, so this must happen before the loader is
    // disposed of and dropped. A second Dispose finds null and skips it.
    if (spriteLoader) {
        spriteLoader->UnloadSprite(modeBG.Get());
        spriteLoader->Dispose();
    }
    spriteLoader = nullptr;
    if (currencyButton)
        currencyButton->ClearListener();
    for (const Ref<UIGenericRecommendElements>& element : recommendElements)
        if (element)
            element->Dispose();
}

REGISTER_COMPONENT(UITacticalDrillHeader);

void UITacticalDrillPanel::Describe(Fields& fields) {
    BaseUIOperationActInfoPanel::Describe(fields);
    fields("tacticalDrillHeader", tacticalDrillHeader);
    fields("actSelection", actSelection);
    fields("previousButton", previousButton);
    fields("nextButton", nextButton);
}

void UITacticalDrillPanel::Initialize() {
    BaseUIOperationActInfoPanel::Initialize();
    previousButton->ClearListener();
    previousButton->ButtonClicked.Add(this, &UITacticalDrillPanel::OnPreviousClicked);
    nextButton->ClearListener();
    nextButton->ButtonClicked.Add(this, &UITacticalDrillPanel::OnNextClicked);
    // The header and the act row are set up before SubscribeEvent attaches the panel to their
    // events.
    tacticalDrillHeader->Initialize();
    actSelection->Initialize();
    SubscribeEvent();
}

void UITacticalDrillPanel::SubscribeEvent() {
    // The flag makes the call repeatable: a second one returns here and adds no handler twice.
    if (IsSubscribed)
        return;
    IsSubscribed = true;
    BaseUIOperationActInfoPanel::SubscribeEvent();
    tacticalDrillHeader->EventTacticalDrillCurrencyButtonClicked.Add(this, &UITacticalDrillPanel::OnCurrencyClicked);
    actSelection->EventActSelected.Add(this, &UITacticalDrillPanel::OnActSelected);
}

void UITacticalDrillPanel::UnSubscribeEvent() {
    // Without a matching subscription there is nothing to remove, so Dispose can call this
    // whatever the state.
    if (!IsSubscribed)
        return;
    IsSubscribed = false;
    // Unlike in SubscribeEvent, the children are tested for null, because this also runs during
    // teardown.
    if (tacticalDrillHeader)
        tacticalDrillHeader->EventTacticalDrillCurrencyButtonClicked.Remove(this);
    if (actSelection)
        actSelection->EventActSelected.Remove(this);
    // The base lets go last, the reverse of SubscribeEvent, where it attaches first.
    BaseUIOperationActInfoPanel::UnSubscribeEvent();
}

void UITacticalDrillPanel::SetData(const UITacticalDrillModel& model) {
    tacticalDrillHeader->SetData(model.HeaderModel);
    actSelection->SetData(model.ActSelectionModel);
    // The act information has no widget of its own in this class; the inherited method takes it.
    SetActInfoData(model.ActInfoModel);
}

void UITacticalDrillPanel::SetCurrencyText(const std::string& currencyLocalizationKey,
                                           const std::vector<std::string>& currencyParams) {
    tacticalDrillHeader->SetCurrencyText(currencyLocalizationKey, currencyParams);
}

void UITacticalDrillPanel::SetActiveRechargeTimer(bool isActive) {
    tacticalDrillHeader->SetActiveRechargeTimer(isActive);
}

void UITacticalDrillPanel::SetRechargeTimerText(const std::string& rechargeText) {
    tacticalDrillHeader->SetRechargeTimer(rechargeText);
}

void UITacticalDrillPanel::Dispose() {
    // The events are released while the header and act row are still undisposed, so their own
    // teardown can no longer reach the panel's handlers.
    UnSubscribeEvent();
    if (tacticalDrillHeader)
        tacticalDrillHeader->Dispose();
    if (actSelection)
        actSelection->Dispose();
    if (previousButton)
        previousButton->ClearListener();
    if (nextButton)
        nextButton->ClearListener();
    // The base is disposed of last, after everything this class added to it.
    BaseUIOperationActInfoPanel::Dispose();
}

REGISTER_COMPONENT(UITacticalDrillPanel);

} // namespace pellinor
