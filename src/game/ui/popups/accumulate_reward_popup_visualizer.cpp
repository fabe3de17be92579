/*
 * Shows a popup with a list of rewards and a claim button, and reports whether it was claimed or
 * just closed. The visualizer turns the rewards into a model, loads the popup and passes the model
 * on. The popup fills rented nodes, shows itself and waits for a click or a close. Either way it
 * hides, raises one event and then destroys itself, so a popup object serves for one answer.
 */
#include "game/ui/popups/accumulate_reward_popup_visualizer.h"

#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIAccumulateRewardNode);
REGISTER_COMPONENT(UIGenericAccumulateRewardPopup);

void UIAccumulateRewardNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("image", image);
    fields("amountText", amountText);
}

void UIAccumulateRewardNode::Populate(const std::optional<UIRewardItemModel>& model) {
    if (!model)
        return;
    // Uses spriteLoader unchecked, so Init must have run. A model without an atlas or sprite name
    // still shows its amount.
    if (image && !model->AtlasName.empty() && !model->SpriteName.empty())
        spriteLoader->LoadSprite(image, model->AtlasName, model->SpriteName, 1, 0);
    amountText->SetText(model->AmountStr);
}

void UIAccumulateRewardNode::Depopulate() {
    // Either may be missing: Dispose drops the loader, and the image is treated as optional
    // throughout.
    if (spriteLoader && image)
        spriteLoader->UnloadSprite(image);
    amountText->SetText("");
}

void UIAccumulateRewardNode::Dispose() {
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIGenericAccumulateRewardPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    // Title and description may be absent from a template, which is why ShowPopup checks them; the
    // container, button and node template are used unchecked.
    fields.Optional("titleText", titleText);
    fields.Optional("descriptionText", descriptionText);
    fields("rewardNodeContainer", rewardNodeContainer);
    fields("confirmButton", confirmButton);
    fields("rewardNodeTemplate", rewardNodeTemplate);
}

void UIGenericAccumulateRewardPopup::ShowPopup(const std::optional<UIGenericAccumulateRewardPopupModel>& model) {
    if (!model)
        return;
    PopulateRewardNodes(model->RewardItemModels);
    if (titleText)
        titleText->SetText(model->TitleString);
    if (descriptionText)
        descriptionText->SetText(model->DescriptionString);
    confirmButton->Populate(model->ConfirmButtonModel);
    Show();
}

void UIGenericAccumulateRewardPopup::Show() {
    Popup::Show();
    confirmButton->EventButtonClicked.Add(this, &UIGenericAccumulateRewardPopup::OnClaimClicked);
}

void UIGenericAccumulateRewardPopup::PopulateRewardNodes(const UIRewardItemModels& models) {
    // An empty list returns before anything is touched, so existing nodes stay as they were.
    if (models.empty())
        return;
    // Lets go of the sprites from an earlier fill before the nodes are reused.
    for (const Ref<UIAccumulateRewardNode>& node : rewardNodes)
        node->Depopulate();
    // The list grows to the largest count seen and does not shrink: with 5 nodes and 3 models
    // nothing is rented, and nodes 3 and 4 are switched off below.
    while (Count(rewardNodes) < Count(models)) {
        const Ref<UIAccumulateRewardNode> node = rewardNodeTemplate->Rent(rewardNodeContainer);
        node->GetTransform()->SetLocalScale({1, 1, 1});
        node->Init();
        rewardNodes.push_back(node);
    }
    for (int index = 0; index < Count(rewardNodes); ++index) {
        const bool isShown = index < Count(models);
        rewardNodes[index]->SetActive(isShown);
        if (isShown)
            rewardNodes[index]->Populate(models[index]);
    }
}

void UIGenericAccumulateRewardPopup::OnClaimClicked() {
    // Calls the base version on purpose, since this class's Close would start the routine that
    // answers as closed.
    Popup::Close();
    // Claiming and closing stop each other's routine, so only the later of the two gives an
    // answer.
    closeRoutine.Stop();
    confirmRoutine.Restart(AnswerAfterHidden(true));
}

void UIGenericAccumulateRewardPopup::Close() {
    Popup::Close();
    confirmRoutine.Stop();
    closeRoutine.Restart(AnswerAfterHidden(false));
}

Routine UIGenericAccumulateRewardPopup::AnswerAfterHidden(bool isClaimed) {
    // The answer waits until the popup is hidden, and the listeners receive it before it is
    // destroyed.
    co_await WaitHideAndSetDisable();
    (isClaimed ? EventConfirmButtonClicked : EventPopupClosed)(this);
    // Has to come last: it stops the routine that runs this code and destroys the object.
    Dispose();
}

// Answers as closed at once, without waiting for the hide. The click handler goes first, so no
// claim can follow, and Dispose stops an answer that is still pending.
void UIGenericAccumulateRewardPopup::CloseImmediately() {
    Popup::Close();
    confirmButton->EventButtonClicked.Remove(this);
    EventPopupClosed(this);
    Dispose();
}

void UIGenericAccumulateRewardPopup::Dispose() {
    if (confirmButton)
        confirmButton->Depopulate();
    confirmRoutine.Stop();
    closeRoutine.Stop();
    // Taking the list out first leaves nothing for a second pass. Nodes may have been destroyed
    // before the popup, hence the check.
    for (const Ref<UIAccumulateRewardNode>& node : std::exchange(rewardNodes, {})) {
        if (node.IsLive())
            node->Dispose();
    }
    Destroy(GetSceneObject());
}

void AccumulateRewardPopupVisualizer::ShowPopup(const std::string& titleString, const std::string& descriptionString,
                                                const Map<std::string, int>& rewards,
                                                GameButtonSFXTypeEnum customConfirmSFX) {
    // Built now and captured by value, so the caller's strings and rewards need not last until the
    // popup has loaded.
    const auto model =
        ConvertToUIGenericAccumulateRewardPopupModel(titleString, descriptionString, rewards, customConfirmSFX);
    LoadAndShow(Bind(this, [model](UIGenericAccumulateRewardPopup& popup) { popup.ShowPopup(model); }));
}

UIGenericAccumulateRewardPopupModel AccumulateRewardPopupVisualizer::ConvertToUIGenericAccumulateRewardPopupModel(
    const std::string& titleString, const std::string& descriptionString, const Map<std::string, int>& rewards,
    GameButtonSFXTypeEnum customConfirmSFX) {
    UIGenericSecondaryButtonModel button =
        UIGenericSecondaryButtonModel::FromKey(LocalizationKeys::Generic::CLAIM_BUTTON);
    button.DisabledButtonTextKey.clear();
    button.ButtonSFXType = customConfirmSFX;
    return {
        .TitleString = titleString,
        .DescriptionString = descriptionString,
        .RewardItemModels =
            RewardItemHelper::ConvertToRewardItemModelList(rewards, true, false).value_or(UIRewardItemModels()),
        .ConfirmButtonModel = button,
    };
}

void AccumulateRewardPopupVisualizer::SubscribePopupEvents(UIGenericAccumulateRewardPopup& popup) {
    // Passes a claim on through the visualizer's own confirm event.
    AnswerOn(popup, popup.EventConfirmButtonClicked, &PopupVisualizerCore::RaiseEventConfirmButtonClicked);
}

} // namespace pellinor
