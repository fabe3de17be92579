/*
 * Shows one special offer pack: its texts, background, purchase button, reward lines and a running
 * countdown to its end. Init connects the buttons and creates the sprite loader, Populate fills
 * the panel from a model, Depopulate empties it for reuse, and Dispose gives back what Init and
 * Populate acquired. Two routines work on after Populate returns: one fits the reward lines into a
 * maximum height, the other keeps the remaining time up to date. When lines have to be cut, the
 * info button appears and opens a tooltip with the tooltip model stored by Populate.
 */
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("UIShopSpecialOfferPackInfoPanel| ").On(LogChannel::All);

// Many labels are optional fields, so a null text is simply skipped and callers need no test of
// their own.
void SetText(Text* text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

REGISTER_COMPONENT(UIShopSpecialOfferPackInfoPanel);

// Optional fields may be left out of a layout and are tested before use. The purchase button, the
// line template and the line container are required: Init, Populate and the reward routine use
// them without a test.
void UIShopSpecialOfferPackInfoPanel::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields.Optional("expirationTagGroup", expirationTagGroup);
    fields("nameText", nameText);
    fields.Optional("limitText", limitText);
    fields.Optional("expirationDateText", expirationDateText);
    fields.Optional("descriptionText", descriptionText);
    fields.Optional("summaryText", summaryText);
    fields.Optional("bonusText", bonusText);
    fields.Optional("rewardText", rewardText);
    fields("purchaseButton", purchaseButton);
    fields.Optional("backgroundImage", backgroundImage);
    fields.Optional("tooltipPanel", tooltipPanel);
    fields.Optional("infoButton", infoButton);
    fields("rewardInfoNodeTemplate", rewardInfoNodeTemplate);
    fields.Optional("layoutGroup", layoutGroup);
    fields("rewardInfoContainer", rewardInfoContainer);
    fields.Optional("bannerContentCanvasGroup", bannerContentCanvasGroup);
}

// Has to run before Populate, which needs the sprite loader for the background. Call Dispose
// before running it again, or the buttons are subscribed twice and the rented lines are forgotten
// without being returned.
void UIShopSpecialOfferPackInfoPanel::Init() {
    if (tooltipPanel)
        tooltipPanel->Initialize();
    rewardInfoNodes.clear();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    purchaseButton->EventButtonClicked.Add(this, &UIShopSpecialOfferPackInfoPanel::OnPurchaseButtonClicked);
    if (infoButton)
        infoButton->ButtonClicked.Add(this, &UIShopSpecialOfferPackInfoPanel::OnInfoButtonClicked);
    isInitialized = true;
}

void UIShopSpecialOfferPackInfoPanel::Populate(const UISpecialOfferPackInfoModel* model) {
    if (!model) {
        LOG.Error("Populate: can't populate special offer info panel when UIShopSpecialOfferPackInfoPanel is null");
        return;
    }
    productId = model->PackProductId;
    // The countdown reduces this copy, so the model itself stays as it was given.
    remainingTimeSpan = model->ExpirationTimeSpan;
    SetText(nameText.Get(), model->PackNameString);
    SetText(descriptionText.Get(), model->DescriptionString);
    SetText(summaryText.Get(), model->SummaryString);
    SetText(bonusText.Get(), model->BonusString);
    SetText(limitText.Get(), model->LimitString);
    SetText(rewardText.Get(), model->RewardInfoString);
    // Kept because the tooltip opens later, on a click, when the model passed in may be gone.
    tooltipInfoModel = model->TooltipInfoModel;
    // Both the atlas and the sprite name are needed; with either one empty the image is left
    // untouched.
    if (backgroundImage && spriteLoader && !model->PackBackgroundIconAtlas.empty() &&
        !model->PackBackgroundIconName.empty())
        spriteLoader->LoadSprite(backgroundImage.Get(), model->PackBackgroundIconAtlas, model->PackBackgroundIconName,
                                 1, 0);
    purchaseButton->Populate(model->PurchaseButtonModel);
    // Restarting drops a run that still waits for its frame, so two runs never fill the same
    // lines. The routine takes its models by value, as it goes on after this call has returned.
    if (model->RewardInfoNodeModels)
        rewardInfoRoutine.Restart(PopulateRewardInfoNodes(
            *model->RewardInfoNodeModels, model->ReachedMaxLayoutHeightLastRewardInfoModel, model->MaxLayoutHeight));
    // A tooltip still open would list the rewards of the pack shown before.
    if (tooltipPanel)
        tooltipPanel->HideTooltip();
    if (expirationTagGroup)
        expirationTagGroup->SetActive(!model->IsDisableExpirationTag);
    if (!model->IsDisableExpirationTag)
        countdownRoutine.Restart(CountdownTimerRoutine());
}

// The lines are filled first and measured a frame later, once the layout has taken their texts; the first that does
// not fit becomes "and more", and the tooltip then lists them all.
Routine UIShopSpecialOfferPackInfoPanel::PopulateRewardInfoNodes(std::vector<UIGenericTextWithIconNodeModel> models,
                                                                 UIGenericTextWithIconNodeModel lastModel,
                                                                 float maxLayoutHeight) {
    // Hidden through alpha and not switched off, so the layout still sizes the lines while the
    // unfinished list is out of sight. The last step of the routine brings it back.
    if (bannerContentCanvasGroup)
        bannerContentCanvasGroup->SetAlpha(0);
    for (const Ref<UIGenericTextWithIconNode>& node : rewardInfoNodes) {
        node->Depopulate();
        node->GetSceneObject()->SetActive(false);
    }
    // Rents only what is lacking, so the panel keeps as many lines as the longest list needed and
    // reuses them.
    while (rewardInfoNodes.size() < models.size()) {
        const Ref<UIGenericTextWithIconNode> node = rewardInfoNodeTemplate->Rent(rewardInfoContainer.Get());
        node->GetSceneObject()->SetActive(false);
        // A line from the pool can carry the position and scale of an earlier use.
        node->GetTransform()->SetLocalPosition({0, 0, 0});
        node->GetTransform()->SetLocalScale({1, 1, 1});
        rewardInfoNodes.push_back(node);
    }
    if (infoButton)
        infoButton->GetSceneObject()->SetActive(false);
    for (size_t i = 0; i < rewardInfoNodes.size(); ++i) {
        const bool isUsed = i < models.size();
        rewardInfoNodes[i]->GetSceneObject()->SetActive(isUsed);
        if (isUsed)
            rewardInfoNodes[i]->Populate(models[i]);
    }
    co_await NextFrame();
    float sum = 0;
    bool isOverflow = false;
    for (size_t i = 0; i < rewardInfoNodes.size(); ++i) {
        UIGenericTextWithIconNode& node = *rewardInfoNodes[i];
        if (isOverflow) {
            node.Depopulate();
            node.GetSceneObject()->SetActive(false);
            continue;
        }
        const float height = node.GetNodePreferredHeight();
        // Spacing lies between lines, so the first line has none before it.
        const float spacing = i == 0 || !layoutGroup ? 0 : layoutGroup->Spacing();
        if (sum + height + spacing <= maxLayoutHeight) {
            sum += height + spacing;
            continue;
        }
        // The height of this closing line is not counted, so maxLayoutHeight has to leave room for
        // it.
        node.Populate(lastModel);
        isOverflow = true;
    }
    if (infoButton)
        infoButton->GetSceneObject()->SetActive(isOverflow);
    if (bannerContentCanvasGroup)
        bannerContentCanvasGroup->SetAlpha(1);
}

// Time that has run out reads as none left.
void UIShopSpecialOfferPackInfoPanel::ShowRemainingTime() {
    const TimeSpan shown = std::max(remainingTimeSpan, TimeSpan());
    SetText(expirationDateText.Get(),
            LocalizationHelper::GetLocalizedString(LocalizationKeys::Shop::SpecialOffer::PACK_BANNER_EXPIRATION,
                                                   {DateTimeHelper::GetGenericDateTimeFormat(shown)}));
}

Routine UIShopSpecialOfferPackInfoPanel::CountdownTimerRoutine() {
    // Shown once before the loop, so an offer that is already over still gets its text. Inside the
    // loop the text follows each wait, so the last pass shows zero and the loop then ends.
    ShowRemainingTime();
    while (remainingTimeSpan > TimeSpan()) {
        const float wait = DateTimeHelper::GetWaitingTimeToUpdate(remainingTimeSpan);
        // Real seconds, so a paused or slowed game clock does not hold up the countdown.
        co_await WaitRealSeconds(wait);
        remainingTimeSpan = remainingTimeSpan - TimeSpan::FromSeconds(wait);
        ShowRemainingTime();
    }
}

void UIShopSpecialOfferPackInfoPanel::OnPurchaseButtonClicked() {
    // Until a pack has been populated there is no id, and a click is ignored.
    if (!productId.empty())
        EventPurchaseButtonClicked(productId);
}

void UIShopSpecialOfferPackInfoPanel::OnInfoButtonClicked() {
    // Needs the tooltip, the model stored by Populate and the button as its anchor. Depopulate
    // drops the model, so clicks after it open nothing.
    if (tooltipPanel && tooltipInfoModel && infoButton)
        tooltipPanel->ShowTooltip(*tooltipInfoModel, infoButton->GetTransform(), UITooltipPlacementTypeEnum::Left,
                                  UITooltipAlignmentTypeEnum::Center);
}

// Rented lines and button subscriptions are kept for the next Populate; only Dispose gives them
// up.
void UIShopSpecialOfferPackInfoPanel::Depopulate() {
    for (const Ref<UIGenericTextWithIconNode>& node : rewardInfoNodes) {
        node->Depopulate();
        node->GetSceneObject()->SetActive(false);
    }
    // A countdown left waiting would later write a time into the emptied panel.
    countdownRoutine.Stop();
    for (Text* text :
         {nameText.Get(), limitText.Get(), descriptionText.Get(), summaryText.Get(), bonusText.Get(), rewardText.Get()})
        SetText(text, "");
    tooltipInfoModel.reset();
    if (spriteLoader && backgroundImage)
        spriteLoader->UnloadSprite(backgroundImage.Get());
}

void UIShopSpecialOfferPackInfoPanel::Dispose() {
    for (const Ref<UIGenericTextWithIconNode>& node : rewardInfoNodes)
        if (node)
            node->Return();
    rewardInfoNodes.clear();
    if (purchaseButton)
        purchaseButton->EventButtonClicked.Remove(this);
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    countdownRoutine.Stop();
    // A reward routine still waiting for its frame would otherwise resume after its lines have
    // gone back to the pool.
    rewardInfoRoutine.Stop();
    if (tooltipPanel)
        tooltipPanel->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // Populate and Depopulate test the loader, so they leave the background alone until Init makes
    // a new one.
    spriteLoader = nullptr;
    tooltipInfoModel.reset();
    isInitialized = false;
}

} // namespace pellinor
