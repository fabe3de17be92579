/*
 * Fills the growth pass tab: a bar of pass buttons, the selected pass's texts and a track of
 * reward levels. Populate on the outer panel passes each part of the model down to its child, and
 * clicks travel back up through events, from a reward group to the reward panel to the outer
 * panel. Pass buttons and reward groups are pooled: they are instantiated when a longer list
 * arrives, hidden when unused and reused for the next pass. Init must come before Populate,
 * because it creates the sprite loaders and hooks up the buttons and scrolls.
 */
#include "game/shop/widgets/ui_growth_pass_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

#include <fmt/format.h>

namespace pellinor {
namespace {

using ScrollMode = UIAutoSmoothScroll::UIAutoScrollingModeEnum;

// Lets a layout leave out optional objects, since an unset reference is skipped.
void Activate(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

// Each component is registered here under its class, next to the Describe methods that bind its
// named fields.
REGISTER_COMPONENT(UIGrowthPassInfoPanel);
REGISTER_COMPONENT(UIGrowthPassRewardGroup);
REGISTER_COMPONENT(UIGrowthPassRewardPanel);
REGISTER_COMPONENT(UIGrowthPassPanel);

// ---- Info

void UIGrowthPassInfoPanel::Describe(Fields& fields) {
    fields("headerText", headerText);
    fields("descriptionText", descriptionText);
    fields("limitText", limitText);
}

void UIGrowthPassInfoPanel::Populate(const UIGrowthPassInfoPanelModel& model) {
    headerText->SetText(model.HeaderString);
    descriptionText->SetText(model.DescriptionString);
    limitText->SetText(model.LimitTagString);
}

void UIGrowthPassInfoPanel::Depopulate() {
    headerText->SetText("");
    descriptionText->SetText("");
    limitText->SetText("");
}

// ---- Reward group

void UIGrowthPassRewardGroup::Describe(Fields& fields) {
    fields("taskText", taskText);
    fields("taskTag", taskTag);
    fields("stampTag", stampTag);
    fields("stamTagAnim", stamTagAnim);
    fields("chainToNextReward", chainToNextReward);
    fields("rewardButton", rewardButton);
    fields("freeRewardSlot", freeRewardSlot);
    fields("premiumRewardIcon", premiumRewardIcon);
    fields("premiumRewardAmount", premiumRewardAmount);
    fields("premiumClaimedTag", premiumClaimedTag);
    fields("freeRewardNotification", freeRewardNotification);
    fields("premiumRewardNotification", premiumRewardNotification);
    fields("rewardGroupBackground", rewardGroupBackground);
    fields("defaultBackground", defaultBackground);
    fields("availableBackground", availableBackground);
    fields("halfClaimedBackground", halfClaimedBackground);
    fields("fullyClaimedBackground", fullyClaimedBackground);
    fields("premiumLockIcon", premiumLockIcon);
    fields("premiumLockOverlay", premiumLockOverlay);
    fields("freeLockOverlay", freeLockOverlay);
}

void UIGrowthPassRewardGroup::Init() {
    // The slot and the loader must be ready before the first Populate, which puts data into the
    // slot and loads the premium icon.
    freeRewardSlot->Initialize();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    rewardButton->ButtonClicked.Add(this, &UIGrowthPassRewardGroup::OnRewardButtonClicked);
}

void UIGrowthPassRewardGroup::Dispose() {
    // Children are checked with IsLive because they may already be destroyed when this runs.
    if (rewardButton.IsLive())
        rewardButton->ButtonClicked.Remove(this);
    if (freeRewardSlot.IsLive())
        freeRewardSlot->Dispose();
    ClearData();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIGrowthPassRewardGroup::ClearData() {
    objectiveTierParentId.clear();
    growthPassId.clear();
    // Dropping the cached info makes the next click build it from the new ids; kept, it would
    // claim a level of the pass shown before. Texts and sprites are not touched here.
    infoModel.reset();
    hasClaimedFreeReward = false;
    hasClaimedPremiumReward = false;
    isTaskCleared = false;
}

bool UIGrowthPassRewardGroup::IsButtonInteractable() const {
    // An unset button counts as not interactable.
    return rewardButton && rewardButton->IsInteractable();
}

void UIGrowthPassRewardGroup::Populate(const UIGrowthPassRewardGroupModel* model, bool isLastReward) {
    if (!model)
        return;
    // Groups are reused, so flags and ids of the previous level must go first. A reward node
    // without a model leaves its claimed flag untouched, and it then stays false from here.
    ClearData();
    // Set before the two node methods run, because both read it to choose overlays and
    // notifications. They in turn set the claimed flags used further down.
    isTaskCleared = model->IsTaskCleared;
    objectiveTierParentId = model->ObjectiveTierParentId;
    growthPassId = model->GrowthPassId;
    taskText->SetText(model->TaskString);
    PopulateFreeTierRewardNode(*model);
    PopulatePremiumTierRewardNode(*model);

    const bool cleared = isTaskCleared, free = hasClaimedFreeReward, premium = hasClaimedPremiumReward;
    // The first match wins. An uncleared task gets the default background whatever the flags say,
    // and a claimed premium reward is tested before the free one. A cleared level with only the
    // free reward claimed gets the half-claimed background.
    const Shared<Sprite>& shown = !cleared  ? defaultBackground
                                  : premium ? fullyClaimedBackground
                                  : free    ? halfClaimedBackground
                                            : availableBackground;
    // A background that is not assigned leaves the current sprite in place.
    if (shown)
        rewardGroupBackground->SetSprite(shown);
    // The task tag goes away as soon as either reward is claimed, while the stamp below also needs
    // the task to be cleared.
    Activate(taskTag, !free && !premium);
    Activate(stampTag, cleared && (free || premium));
    Activate(chainToNextReward, !isLastReward);
    // The one button serves both rewards. With premium held, a cleared level stays clickable while
    // either is unclaimed, so free claimed and premium unclaimed is still clickable. Without
    // premium only an available, unclaimed free reward counts.
    const bool isInteractable =
        cleared && (model->IsPremium ? (!free || !premium) : (model->IsFreeTierAvailable && !free));
    rewardButton->SetInteractable(isInteractable);
}

void UIGrowthPassRewardGroup::PopulateFreeTierRewardNode(const UIGrowthPassRewardGroupModel& model) {
    // A level with no free tier hides the slot and leaves hasClaimedFreeReward false.
    if (!model.IsFreeTierAvailable) {
        freeRewardSlot->GetSceneObject()->SetActive(false);
        return;
    }
    if (!model.FreeRewardNodeModel)
        return;
    hasClaimedFreeReward = model.FreeRewardNodeModel->IsShowClaimedTag;
    freeRewardSlot->GetSceneObject()->SetActive(true);
    freeRewardSlot->SetData(*model.FreeRewardNodeModel);
    // The overlay and the notification are exact opposites: a free reward is either covered,
    // because it is locked or already claimed, or flagged as ready to claim.
    Activate(freeLockOverlay, !isTaskCleared || hasClaimedFreeReward);
    Activate(freeRewardNotification, isTaskCleared && !hasClaimedFreeReward);
}

void UIGrowthPassRewardGroup::PopulatePremiumTierRewardNode(const UIGrowthPassRewardGroupModel& model) {
    if (!model.PremiumRewardNodeModel)
        return;
    const UIGenericActRewardSlotModel& premium = *model.PremiumRewardNodeModel;
    // The claimed state comes from the slot model's tag flag; there is no separate field for it in
    // the group model.
    hasClaimedPremiumReward = premium.IsShowClaimedTag;
    if (spriteLoader)
        spriteLoader->LoadSprite(premiumRewardIcon.Get(), premium.AtlasIconName, premium.SpriteIconName, 1, 0);
    // An amount of 50 reads "x50".
    premiumRewardAmount->SetText(fmt::format(fmt::runtime(AMOUNT_FORMAT), premium.Amount));
    Activate(premiumLockIcon, !model.IsPremium);
    Activate(premiumLockOverlay, !isTaskCleared || hasClaimedPremiumReward);
    Activate(premiumClaimedTag, hasClaimedPremiumReward);
    // Unlike the free reward, this also needs the premium pass, so a cleared level without premium
    // shows the lock icon and no notification.
    Activate(premiumRewardNotification, isTaskCleared && model.IsPremium && !hasClaimedPremiumReward);
}

// The stamp shows before the claim is answered.
void UIGrowthPassRewardGroup::OnRewardButtonClicked() {
    // Built on the first click after a Populate and reused until ClearData resets it.
    if (!infoModel)
        infoModel = UIGrowthPassRewardInfoModel{growthPassId, objectiveTierParentId};
    // Plays only while the free reward is unclaimed. If it was claimed earlier on a cleared level,
    // Populate has already put the stamp up, and a click for the premium reward leaves it still.
    if (!hasClaimedFreeReward) {
        Activate(stampTag, true);
        if (stamTagAnim)
            ResetAndSetTrigger(stamTagAnim.Get(), SHOW_TRIGGER_HASH);
    }
    EventRewardButtonClicked(*infoModel);
}

// ---- Reward panel

void UIGrowthPassRewardPanel::Describe(Fields& fields) {
    fields("claimAllButton", claimAllButton);
    fields("purchasePremiumButton", purchasePremiumButton);
    fields("background", background);
    fields("originalRewardGroup", originalRewardGroup);
    fields("rewardGroupContainer", rewardGroupContainer);
    fields("rewardScroll", rewardScroll);
}

void UIGrowthPassRewardPanel::Init() {
    rewardGroups.clear();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // An original that sits under a parent is hidden, so that only its copies appear in the track.
    // One without a parent is left as it is.
    if (originalRewardGroup && originalRewardGroup->GetSceneObject()->GetTransform()->Parent())
        originalRewardGroup->GetSceneObject()->SetActive(false);
    rewardScroll->Init();
    claimAllButton->EventButtonClicked.Add(this, &UIGrowthPassRewardPanel::OnClaimAllClicked);
    purchasePremiumButton->EventButtonClicked.Add(this, &UIGrowthPassRewardPanel::OnPurchaseClicked);
}

void UIGrowthPassRewardPanel::Populate(const UIGrowthPassRewardPanelModel& model) {
    // Taken before the id is overwritten, to tell a refresh of the same pass from a switch to
    // another.
    const std::string previousPassId = growthPassId;
    growthPassId = model.GrowthPassId;
    premiumPassProductId = model.PremiumPassProductId;
    if (spriteLoader)
        spriteLoader->LoadSprite(background.Get(), model.BackgroundAtlasName, model.BackgroundIconName, 1, 1);
    PopulateRewardGroups(model);
    PopulateButtons(model.ClaimAllButtonModel, model.PremiumPurchaseButtonModel);
    // Repopulating the same pass, after a claim, keeps the track where the player left it.
    if (growthPassId == previousPassId)
        return;
    // A newly shown pass starts at its first level and then glides to the target from there, if
    // the model names one.
    rewardScroll->SetPositionTo(DEFAULT_CHILD_INDEX, ScrollMode::ScrollToFirst);
    if (model.TargetTierParentId.empty())
        return;
    int target = -1;
    // The search stops at the first match. Spare groups past the end of this pass cannot match,
    // because their ids were cleared and an empty target has already returned above.
    for (int index = 0; index < Count(rewardGroups) && target < 0; ++index)
        if (rewardGroups[index] && rewardGroups[index]->ObjectiveTierParentId() == model.TargetTierParentId)
            target = index;
    rewardScroll->SmoothScrollTo(target, ScrollMode::ScrollToFirst);
}

void UIGrowthPassRewardPanel::PopulateRewardGroups(const UIGrowthPassRewardPanelModel& model) {
    // The pool only grows here. With 6 groups kept and 10 levels in the model, 4 more are made;
    // with 4 levels, none.
    while (Count(rewardGroups) < Count(model.RewardGroupModels)) {
        const Ref<UIGrowthPassRewardGroup> group = Instantiate(originalRewardGroup.Get(), rewardGroupContainer.Get());
        group->GetSceneObject()->SetActive(false);
        // Init and the subscription run once for each copy, at creation. Repeating them on reuse
        // would add the handlers again and send one click several times.
        group->Init();
        group->EventRewardButtonClicked.Add(
            this, [this](const UIGrowthPassRewardInfoModel& info) { EventRewardButtonClicked(info); });
        rewardGroups.push_back(group);
    }
    // Clears every group, including those that will stay hidden, so that a spare one keeps no id
    // from an earlier pass.
    DepopulateRewardGroups();
    // The pool keeps the levels of a longer pass; the link stops at the last level shown, not the last one kept.
    const int count = Count(model.RewardGroupModels);
    // With 10 groups kept and 6 levels, indexes 0 to 5 are shown, index 5 is the last reward and
    // has no link, and 6 to 9 are hidden.
    for (int index = 0; index < Count(rewardGroups); ++index) {
        const Ref<UIGrowthPassRewardGroup>& group = rewardGroups[index];
        group->GetSceneObject()->SetActive(index < count);
        if (index < count)
            group->Populate(&model.RewardGroupModels[index], index == count - 1);
    }
}

void UIGrowthPassRewardPanel::PopulateButtons(const std::optional<UIGenericSecondaryButtonModel>& claimAllModel,
                                              const std::optional<UIGenericSecondaryButtonModel>& purchaseModel) {
    // A missing model leaves its button as it was.
    if (claimAllModel)
        claimAllButton->Populate(*claimAllModel);
    if (purchaseModel) {
        purchasePremiumButton->Populate(*purchaseModel);
        // A disabled purchase button is hidden altogether, not just greyed out; the claim-all
        // button has no such rule.
        purchasePremiumButton->GetSceneObject()->SetActive(!purchaseModel->IsButtonDisabled);
    }
}

void UIGrowthPassRewardPanel::DepopulateRewardGroups() {
    // Resets the groups' data only; they stay in the pool and keep their visibility.
    for (const Ref<UIGrowthPassRewardGroup>& group : rewardGroups)
        if (group)
            group->ClearData();
}

void UIGrowthPassRewardPanel::Dispose() {
    if (claimAllButton.IsLive())
        claimAllButton->EventButtonClicked.Remove(this);
    if (purchasePremiumButton.IsLive())
        purchasePremiumButton->EventButtonClicked.Remove(this);
    for (const Ref<UIGrowthPassRewardGroup>& group : rewardGroups)
        if (group.IsLive()) {
            // The relay is removed before the group is disposed and the list cleared, while the
            // group can still be reached.
            group->EventRewardButtonClicked.Remove(this);
            group->Dispose();
        }
    if (spriteLoader)
        spriteLoader->Dispose();
    if (rewardScroll.IsLive())
        rewardScroll->Dispose();
    rewardGroups.clear();
    // With the id gone, a later Populate of the same pass counts as a new one and resets the
    // scroll position.
    growthPassId.clear();
    premiumPassProductId.clear();
    spriteLoader = nullptr;
}

// ---- Panel

void UIGrowthPassPanel::Describe(Fields& fields) {
    fields("infoPanel", infoPanel);
    fields("rewardPanel", rewardPanel);
    fields("originalPackButton", originalPackButton);
    fields("packContainer", packContainer);
    fields("smoothScroll", smoothScroll);
}

void UIGrowthPassPanel::Init() {
    packButtons.clear();
    // The same rule as for the reward group original: hidden only when it has a parent.
    if (originalPackButton && originalPackButton->GetSceneObject()->GetTransform()->Parent())
        originalPackButton->GetSceneObject()->SetActive(false);
    rewardPanel->Init();
    smoothScroll->Init();
    // The three relays below pass the reward panel's events on unchanged, so that listeners need
    // only this outer panel.
    rewardPanel->EventRewardButtonClicked.Add(
        this, [this](const UIGrowthPassRewardInfoModel& info) { EventRewardButtonClicked(info); });
    rewardPanel->EventPremiumPurchaseButtonClicked.Add(this,
                                                       [this](const std::string& productId, const std::string& passId) {
                                                           EventPremiumPurchaseButtonClicked(productId, passId);
                                                       });
    rewardPanel->EventClaimAllClicked.Add(this,
                                          [this](const std::string& passId) { EventClaimAllButtonClicked(passId); });
}

void UIGrowthPassPanel::Populate(const std::optional<UIGrowthPassPanelModel>& model) {
    // An empty model keeps whatever is on screen; clearing is the job of Depopulate.
    if (!model)
        return;
    PopulatePackButtons(model->PackModels);
    PopulatePack(model->InfoPanelModel, model->RewardPanelModel);
}

void UIGrowthPassPanel::PopulatePack(const std::optional<UIGrowthPassInfoPanelModel>& infoModel,
                                     const std::optional<UIGrowthPassRewardPanelModel>& rewardPanelModel) {
    // Both parts are required, so the header never changes to another pass while the track still
    // shows the old one.
    if (!infoModel || !rewardPanelModel)
        return;
    infoPanel->Populate(*infoModel);
    rewardPanel->Populate(*rewardPanelModel);
}

void UIGrowthPassPanel::PopulatePackButtons(
    const std::optional<std::vector<UIGenericHeaderTabButtonModel>>& packModels) {
    if (!packModels)
        return;
    std::string selected;
    // If several models are marked as selected, the first one decides where the bar scrolls.
    for (const UIGenericHeaderTabButtonModel& model : *packModels)
        if (model.IsSelected && selected.empty())
            selected = model.HeaderTabId;
    // Pooled like the reward groups: each new button is initialised and subscribed once, then
    // reused.
    while (Count(packButtons) < Count(*packModels)) {
        const Ref<UIGenericHeaderTabButton> button = Instantiate(originalPackButton.Get(), packContainer.Get());
        button->GetSceneObject()->SetActive(false);
        button->Init();
        button->EventHeaderTabButtonClicked.Add(this, &UIGrowthPassPanel::OnPackButtonClicked);
        packButtons.push_back(button);
    }
    // Buttons beyond the list are hidden but kept. With 5 buttons and 3 passes, indexes 3 and 4
    // are switched off.
    for (int index = 0; index < Count(packButtons); ++index) {
        const bool isUsed = index < Count(*packModels);
        packButtons[index]->GetSceneObject()->SetActive(isUsed);
        if (isUsed)
            packButtons[index]->Populate((*packModels)[index]);
    }
    // Runs after the buttons have their new ids, since the scroll looks the pass up by id. With
    // none selected, the text is empty and the bar stays put.
    AutoScrollToPack(selected);
}

void UIGrowthPassPanel::AutoScrollToPack(const std::string& growthPassId) {
    if (growthPassId.empty())
        return;
    int index = -1;
    // Position in the pool equals position in the list, so the index found is passed on as the
    // scroll target.
    for (int position = 0; position < Count(packButtons) && index < 0; ++position)
        if (packButtons[position]->HeaderTabId() == growthPassId)
            index = position;
    smoothScroll->SmoothScrollTo(index, ScrollMode::ScrollToFullyRevealTarget);
}

void UIGrowthPassPanel::OnPackButtonClicked(const std::string& growthPassId) {
    // A click brings the tab fully into view and then reports it. The selected look does not
    // change here; that takes SetPackButtonStatus or a new Populate.
    AutoScrollToPack(growthPassId);
    EventPackButtonClicked(growthPassId);
}

void UIGrowthPassPanel::SetPackButtonStatus(const std::string& growthPassId, bool isSelected) {
    // Every button is set, not just the named one. Selecting "A" marks A and unmarks the rest,
    // while passing false unmarks them all, whatever the id.
    for (const Ref<UIGenericHeaderTabButton>& button : packButtons)
        if (button)
            button->SetStatus(isSelected && button->HeaderTabId() == growthPassId);
}

void UIGrowthPassPanel::Show() {
    GetSceneObject()->SetActive(true);
}

void UIGrowthPassPanel::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIGrowthPassPanel::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

void UIGrowthPassPanel::Depopulate() {
    infoPanel->Depopulate();
    // The reward panel keeps its current pass id, so filling the same pass again does not move the
    // track.
    rewardPanel->DepopulateRewardGroups();
    for (const Ref<UIGenericHeaderTabButton>& button : packButtons)
        if (button)
            button->Depopulate();
}

void UIGrowthPassPanel::Dispose() {
    if (rewardPanel.IsLive()) {
        // Handlers come off first; the reward panel itself is disposed further down.
        rewardPanel->EventRewardButtonClicked.Remove(this);
        rewardPanel->EventPremiumPurchaseButtonClicked.Remove(this);
        rewardPanel->EventClaimAllClicked.Remove(this);
    }
    for (const Ref<UIGenericHeaderTabButton>& button : packButtons)
        if (button.IsLive()) {
            button->EventHeaderTabButtonClicked.Remove(this);
            button->Dispose();
        }
    if (rewardPanel.IsLive())
        rewardPanel->Dispose();
    if (smoothScroll.IsLive())
        smoothScroll->Dispose();
    // After this the pool is empty, so buttons would be instantiated again by a later Populate.
    packButtons.clear();
}

} // namespace pellinor
