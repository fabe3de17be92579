/*
 * Fills and drives the chapter selection of the tactical drill: a panel that rents cards from a
 * pooled template, and the cards themselves. Populate hands each entry of the panel model to the
 * card at the same index, and the card takes its picture, texts, elements and rewards from it. A
 * click travels the other way: the card raises its event with the mode ID it was last given, and
 * the panel passes that on through its own event. A card must be initialized before it gets data,
 * because its sprite loader is created there.
 */
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void SetRecommendElementSlots(const std::vector<Ref<UIGenericRecommendElements>>& slots,
                              const std::vector<UIRecommendElementsWithIconModel>& models) {
    // The slots set the bound of the loop, so models beyond the last slot are not shown. With five
    // slots and two models, indices 0 and 1 are shown and filled, while 2, 3 and 4 are switched
    // off.
    for (size_t index = 0; index < slots.size(); ++index) {
        if (!slots[index])
            continue;
        const bool isShown = index < models.size();
        slots[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            slots[index]->SetData(models[index]);
    }
}

void UITacticalDrillModeSelectionNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("button", button);
    fields("background", background);
    fields("modeNameText", modeNameText);
    fields("bonusStatText", bonusStatText);
    fields("recommendElements", recommendElements);
    fields("featuredRewards", featuredRewards);
}

void UITacticalDrillModeSelectionNode::Initialize() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (const Ref<UIGenericRecommendElements>& element : recommendElements)
        element->Initialize();
    for (const Ref<UIRewardItem>& reward : featuredRewards)
        reward->Initialize();
    // Clearing first keeps a repeated Initialize from adding OnClicked a second time, which would
    // raise the event twice for one click.
    button->ClearListener();
    button->ButtonClicked.Add(this, &UITacticalDrillModeSelectionNode::OnClicked);
}

void UITacticalDrillModeSelectionNode::SetData(const UITacticalDrillModeDataModel& model) {
    // Kept for OnClicked, which sends it with the event, so a reused card reports the chapter it
    // shows now.
    modeID = model.ModeID;
    modeNameText->SetText(LocalizationHelper::GetLocalizedString(model.LocalizationNameKey));
    spriteLoader->LoadSprite(background.Get(), model.BgAtlasName, model.BgAssetName, 1, 1, {}, true);
    SetRecommendElementSlots(recommendElements, model.RecommendElements);
    bonusStatText->SetText(
        LocalizationHelper::GetLocalizedString(model.BonusStatLocalizationKey, {model.BonusStatParam}));
    // The same rule as for the element slots: reward widgets past the end of the model are hidden,
    // so a reused card does not keep rewards of the chapter it showed before.
    for (size_t index = 0; index < featuredRewards.size(); ++index) {
        const bool isShown = index < model.FeaturedRewards.size();
        featuredRewards[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            featuredRewards[index]->SetData(model.FeaturedRewards[index]);
    }
}

void UITacticalDrillModeSelectionNode::Dispose() {
    // The loader is null before Initialize and after an earlier Dispose, and then there is nothing
    // to unload. The picture is released first because the loader itself has to do it.
    if (spriteLoader) {
        spriteLoader->UnloadSprite(background.Get());
        spriteLoader->Dispose();
    }
    spriteLoader = nullptr;
    if (button)
        button->ClearListener();
    for (const Ref<UIGenericRecommendElements>& element : recommendElements)
        if (element)
            element->Dispose();
    for (const Ref<UIRewardItem>& reward : featuredRewards)
        if (reward)
            reward->Dispose();
    modeID.clear();
}

REGISTER_COMPONENT(UITacticalDrillModeSelectionNode);

void UITacticalDrillModeSelectionPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("nodeTemplate", nodeTemplate);
    fields("container", container);
    fields("backButton", backButton);
    fields("currencyButton", currencyButton);
    fields("rechargeObject", rechargeObject);
    fields("rechargeTimer", rechargeTimer);
    fields("currencyText", currencyText);
}

// The flag is the operations menu's; the panel shows itself when it is told to.
void UITacticalDrillModeSelectionPanel::Initialize(bool) {
    // Only the panel's own buttons are wired here; cards are initialized one by one as Populate
    // rents them.
    backButton->ClearListener();
    backButton->ButtonClicked.Add(this, &UITacticalDrillModeSelectionPanel::OnBackClicked);
    currencyButton->ClearListener();
    currencyButton->ButtonClicked.Add(this, &UITacticalDrillModeSelectionPanel::OnCurrencyClicked);
}

void UITacticalDrillModeSelectionPanel::Populate(const UITacticalDrillPanelModel& model) {
    // Only the shortfall is rented: with three cards in the list and five chapters in the model,
    // the loop runs twice.
    if (modeNodeList.size() < model.ModeDatas.size()) {
        // The container stays inactive while cards are rented, positioned and initialized, and is
        // switched back on once the list is long enough.
        container->GetSceneObject()->SetActive(false);
        while (modeNodeList.size() < model.ModeDatas.size()) {
            const Ref<UITacticalDrillModeSelectionNode> node =
                nodeTemplate->Rent(Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, container.Get());
            node->GetTransform()->SetLocalPosition({0, 0, 0});
            node->Initialize();
            // Subscribed once, when the card is rented. Later fills reuse the card without passing
            // here, so one click is still reported once.
            node->EventModeSelected.Add(this, &UITacticalDrillModeSelectionPanel::OnModeSelected);
            modeNodeList.push_back(node);
        }
        container->GetSceneObject()->SetActive(true);
    }
    // The list is at least as long as the model by now, so the index is valid for both.
    for (size_t index = 0; index < model.ModeDatas.size(); ++index)
        modeNodeList[index]->SetData(model.ModeDatas[index]);
    SetCurrencyText(model.CurrencyLocalizationKey, model.CurrencyParams);
    SetActiveRechargeTimer(model.IsShowRecharge);
    SetRechargeTimer(model.RechargeTimerText);
}

void UITacticalDrillModeSelectionPanel::SetCurrencyText(const std::string& localizationKey,
                                                        const std::vector<std::string>& parameters) {
    currencyText->SetText(LocalizationHelper::GetLocalizedString(localizationKey, parameters));
}

void UITacticalDrillModeSelectionPanel::SetActiveRechargeTimer(bool isActive) {
    rechargeObject->SetActive(isActive);
}

void UITacticalDrillModeSelectionPanel::SetRechargeTimer(const std::string& text) {
    rechargeTimer->SetText(text);
}

void UITacticalDrillModeSelectionPanel::Dispose() {
    for (const Ref<UITacticalDrillModeSelectionNode>& node : modeNodeList)
        if (node) {
            // The panel lets go of the card's event before the list drops its reference to the
            // card.
            node->EventModeSelected.Remove(this);
            node->Dispose();
        }
    // With the list empty, a later Populate rents, initializes and subscribes its cards anew.
    modeNodeList.clear();
    if (backButton)
        backButton->ClearListener();
    if (currencyButton)
        currencyButton->ClearListener();
}

REGISTER_COMPONENT(UITacticalDrillModeSelectionPanel);

} // namespace pellinor
