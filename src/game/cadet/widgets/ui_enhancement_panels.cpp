/*
 * Runs the cadet enhancement page, which moves between an info view that lists enhancements and an
 * enhance view with one lockable slot for each. Data flows down: the page splits its model between
 * the two views, they pass the pieces to lines or slots, and those fill a tier badge. Clicks flow
 * up through relayed events until the page or its listeners handle them. Init has to run before
 * Populate, since it creates the lines, slots and sprite loaders. Depopulate blanks the content
 * but keeps the widgets for reuse, while Dispose unsubscribes and releases. Slot animations are
 * started by trigger and then polled by index through the enhance view.
 */
#include "game/cadet/widgets/ui_enhancement_panels.h"

#include "engine/ui/ui_component.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

namespace {

void ClearText(Text* text) {
    if (text)
        LocalizationHelper::ClearLocalizedTextValues(text);
}

// Missing parameters become an empty list, so a model can leave them unset when its key has no
// placeholders.
void SetLocalized(Text* text, const std::string& key, const std::optional<std::vector<std::string>>& params) {
    if (!text)
        return;
    // An empty key means there is nothing to show, so the text of an earlier model is cleared
    // instead of staying on screen.
    if (key.empty())
        return ClearText(text);
    LocalizationHelper::SetLocalizedText(text, key, params.value_or(std::vector<std::string>{}));
}

} // namespace

// The button text key is used up by the base model, so it comes in by reference, while the strings
// that are kept come in by value and are moved into their fields.
UIEnhancementPanelEnhanceButtonModel::UIEnhancementPanelEnhanceButtonModel(std::string materialIconAtlasName,
                                                                           std::string materialIconAssetName,
                                                                           std::string costText,
                                                                           const std::string& buttonTextKey,
                                                                           bool isButtonDisabled)
    : UIGenericSecondaryButtonModel(UIGenericSecondaryButtonModel::FromKey(buttonTextKey, {}, isButtonDisabled)),
      MaterialIconAtlasName(std::move(materialIconAtlasName)), MaterialIconAssetName(std::move(materialIconAssetName)),
      CostText(std::move(costText)) {}

// ---- tier badge

void UIEnhancementTier::Describe(Fields& fields) {
    fields("selectedFrame", selectedFrame);
    // The animator may be absent: Select, DeSelect and Depopulate test for it and otherwise work
    // with the frame alone.
    fields.Optional("selectedFrameAnimator", selectedFrameAnimator);
    fields("icon", icon);
    fields("vfxContainer", vfxContainer);
}

void UIEnhancementTier::Init() {
    // An existing loader is kept, so a repeated Init does not drop the one that has already loaded
    // the icon.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    isInitialized = true;
}

// The flag makes a second call do nothing. The loader is taken out of its member before it is
// disposed, so a later Init sees null and makes a new one.
void UIEnhancementTier::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIEnhancementTier::Populate(const UIEnhancementTierModel& model) {
    // Both names are needed to find a sprite. If either is empty the load is skipped and the icon
    // stays as it was; Depopulate is what unloads it.
    if (icon && spriteLoader && !model.AtlasName.empty() && !model.IconName.empty())
        spriteLoader->LoadSprite(icon.Get(), model.AtlasName, model.IconName, 1, 0);
    // Sets the frame directly without the trigger, so filling a badge that is already selected
    // does not play the selection animation. Select is the animated way.
    selectedFrame->SetActive(model.IsSelected);
    vfxContainer->SetActive(model.IsShowVFX);
}

void UIEnhancementTier::Select() {
    selectedFrame->SetActive(true);
    if (selectedFrameAnimator)
        selectedFrameAnimator->SetTrigger(SELECTED_TRIGGET_HASH);
}

void UIEnhancementTier::DeSelect() {
    selectedFrame->SetActive(false);
    // A trigger that has not been consumed yet would otherwise play the selection animation after
    // the badge was deselected.
    if (selectedFrameAnimator)
        selectedFrameAnimator->ResetTrigger(SELECTED_TRIGGET_HASH);
}

void UIEnhancementTier::Depopulate() {
    if (selectedFrameAnimator)
        selectedFrameAnimator->ResetTrigger(SELECTED_TRIGGET_HASH);
    if (spriteLoader && icon)
        spriteLoader->UnloadSprite(icon.Get());
    selectedFrame->SetActive(false);
    vfxContainer->SetActive(false);
}

// The frame's active flag is itself the selection state; there is no separate field that could
// drift from what is drawn. A badge without a frame counts as not selected.
bool UIEnhancementTier::IsSelected() const {
    return selectedFrame && selectedFrame->IsActiveSelf();
}

bool UIEnhancementTier::IsGlowShown() const {
    return vfxContainer && vfxContainer->IsActiveSelf();
}

REGISTER_COMPONENT(UIEnhancementTier);

// ---- slot

void UIEnhancementSlot::Describe(Fields& fields) {
    GIBaseAnimator::Describe(fields);
    fields("noEnhancementDisplayText", noEnhancementDisplayText);
    fields("noEnhancementCanvasGroup", noEnhancementCanvasGroup);
    fields("defaultBgCanvasGroup", defaultBgCanvasGroup);
    fields("statGroupCanvasGroup", statGroupCanvasGroup);
    fields("enhanceEffectCanvasGroup", enhanceEffectCanvasGroup);
    fields("tier", tier);
    fields("statInfoText", statInfoText);
}

// The index is the slot's position in the panel's list. Dispose sets it back to -1, which matches
// no position.
void UIEnhancementSlot::Init(int index) {
    if (tier)
        tier->Init();
    slotIndex = index;
    isInitialized = true;
}

void UIEnhancementSlot::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (tier)
        tier->Dispose();
    slotIndex = -1;
}

// Groups are shown and hidden by alpha, not by activating objects, and IsShowingStat reads the
// same alpha back. A group that is not assigned is skipped.
void UIEnhancementSlot::SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (group)
        group->SetAlpha(alpha);
}

// A slot has two faces, and the display text goes to whichever one is shown. Empty or locked gives
// message 1, background 0, stat 0; filled gives message 0, background 1, stat 1.
void UIEnhancementSlot::Populate(const UIEnhancementSlotModel& model) {
    // The effect overlay is hidden for both faces, so nothing of an earlier enhancement stays over
    // the new content.
    SetAlpha(enhanceEffectCanvasGroup, 0);
    if (model.IsEmpty || model.IsSlotLocked) {
        SetAlpha(noEnhancementCanvasGroup, 1);
        SetAlpha(defaultBgCanvasGroup, 0);
        SetAlpha(statGroupCanvasGroup, 0);
        SetLocalized(noEnhancementDisplayText.Get(), model.DisplayTextLocalizationKey, model.DisplayTextParams);
        return;
    }
    SetAlpha(noEnhancementCanvasGroup, 0);
    SetAlpha(defaultBgCanvasGroup, 1);
    SetAlpha(statGroupCanvasGroup, 1);
    SetLocalized(statInfoText.Get(), model.DisplayTextLocalizationKey, model.DisplayTextParams);
    // The tier model is optional; without one the badge keeps the look it had.
    if (tier && model.TierModel)
        tier->Populate(*model.TierModel);
}

void UIEnhancementSlot::Depopulate() {
    if (tier)
        tier->Depopulate();
    ClearText(noEnhancementDisplayText.Get());
    ClearText(statInfoText.Get());
    // With all four groups at 0 neither face is visible until the next Populate picks one.
    for (const Ref<CanvasGroup>& group :
         {noEnhancementCanvasGroup, defaultBgCanvasGroup, statGroupCanvasGroup, enhanceEffectCanvasGroup})
        SetAlpha(group, 0);
    AnimatorExtension::ResetAllTriggers(animator.Get());
}

void UIEnhancementSlot::PlayTrigger(std::string_view trigger) {
    if (!animator)
        return;
    // Pending triggers are dropped first so that the newest request wins: Lock followed at once by
    // Unlock leaves only the unlock trigger set.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(trigger);
}

// True when the state has run through once or is not the current one. At normalized time 0.6 the
// answer is false, at 1.0 it is true, and before the animator has entered the state it is true as
// well. A caller that must tell "not started" from "finished" has to check that the state is
// playing first.
bool UIEnhancementSlot::IsAnimStateCompleted(std::string_view state) const {
    return !IsAnimationPlaying(state) || GetCurrentStateNormalizedTime() >= 1;
}

// Any alpha above 0 counts, so a stat group that is partly faded still reads as showing.
bool UIEnhancementSlot::IsShowingStat() const {
    return statGroupCanvasGroup && statGroupCanvasGroup->Alpha() > 0;
}

REGISTER_COMPONENT(UIEnhancementSlot);

void UILockableStatEnhancementSlot::Describe(Fields& fields) {
    UIEnhancementSlot::Describe(fields);
    fields("lockBgCanvasGroup", lockBgCanvasGroup);
    fields("lockButton", lockButton);
}

void UILockableStatEnhancementSlot::Init(int index) {
    UIEnhancementSlot::Init(index);
    if (lockButton)
        lockButton->ButtonClicked.Add(this, &UILockableStatEnhancementSlot::OnLockButtonClicked);
}

// The base Dispose clears the initialized flag tested here, so it has to come last; called first,
// it would make this guard return before the click handler is removed.
void UILockableStatEnhancementSlot::Dispose() {
    if (!isInitialized)
        return;
    if (lockButton)
        lockButton->ButtonClicked.Remove(this);
    UIEnhancementSlot::Dispose();
}

// Two different locks meet here. IsSlotLocked means the slot shows a message and no stat, while
// IsEnhancementLocked applies to a filled slot and swaps its background. The base call must come
// first because it sets the default background to 1, which is then overridden: for a locked
// enhancement it goes from 1 to 0 and the lock background goes to 1.
void UILockableStatEnhancementSlot::Populate(const UILockableStatEnhancementSlotModel& model) {
    UIEnhancementSlot::Populate(model);
    if (model.IsEmpty || model.IsSlotLocked) {
        // There is no enhancement to lock here, so the button is disabled. The base call has
        // already hidden the default background.
        SetAlpha(lockBgCanvasGroup, 0);
        lockButton->SetInteractable(false);
        return;
    }
    // Needed because the same widget may have been filled as empty before, which left the button
    // disabled.
    lockButton->SetInteractable(true);
    SetAlpha(defaultBgCanvasGroup, model.IsEnhancementLocked ? 0 : 1);
    SetAlpha(lockBgCanvasGroup, model.IsEnhancementLocked ? 1 : 0);
}

// Only presentation: it selects the badge and fires the trigger, without touching the model or
// setting the background alphas. Populate is what sets those from IsEnhancementLocked.
void UILockableStatEnhancementSlot::Lock() {
    if (tier)
        tier->Select();
    PlayTrigger(LOCK_ENHANCEMENT_TRIGGER_HASH);
}

void UILockableStatEnhancementSlot::Unlock() {
    if (tier)
        tier->DeSelect();
    PlayTrigger(UNLOCK_ENHANCEMENT_TRIGGET_HASH);
}

REGISTER_COMPONENT(UILockableStatEnhancementSlot);

// ---- info view

void UIEnhancementInfoSlot::Describe(Fields& fields) {
    fields("tier", tier);
    fields("text", text);
}

void UIEnhancementInfoSlot::Init() {
    // The badge makes its sprite loader in Init; without it, the badge's Populate skips the icon.
    tier->Init();
    isInitialized = true;
}

void UIEnhancementInfoSlot::Populate(const UIEnhancementInfoSlotModel& model) {
    SetLocalized(text.Get(), model.StatInfoLocalizationKey, model.StatInfoParams);
    tier->Populate(model.TierModel);
}

void UIEnhancementInfoSlot::Depopulate() {
    ClearText(text.Get());
    tier->Depopulate();
}

void UIEnhancementInfoSlot::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (tier)
        tier->Dispose();
}

REGISTER_COMPONENT(UIEnhancementInfoSlot);

void UIEnhancementInfoPanel::Describe(Fields& fields) {
    fields("lineTemplate", lineTemplate);
    fields("container", container);
    fields("noEnhancementText", noEnhancementText);
}

// Adds slotCount lines to the list, so a second call without Dispose in between would append
// another set. Lines stay hidden until Populate has a model for them.
void UIEnhancementInfoPanel::Init(int slotCount) {
    for (int i = 0; i < slotCount; ++i) {
        const Ref<UIEnhancementInfoSlot> line = Instantiate(lineTemplate.Get(), container.Get());
        line->Init();
        line->SetActive(false);
        slots.push_back(line);
    }
    isInitialized = true;
}

void UIEnhancementInfoPanel::Populate(const UIEnhancementInfoPanelModel& model) {
    // An empty list means that Init has not run, or ran with a count of 0. The fallback text is
    // shown so that the view is not blank.
    if (slots.empty()) {
        noEnhancementText->SetActive(true);
        Logger().On(LogChannel::All).Error("UIEnhancementInfoPanel Missing Initialization");
        return;
    }
    bool isAnyShown = false;
    for (size_t j = 0; j < slots.size(); ++j) {
        const bool hasModel = j < model.UIEnhancementInfoSlotModels.size() && model.UIEnhancementInfoSlotModels[j];
        slots[j]->SetActive(hasModel);
        if (hasModel)
            slots[j]->Populate(*model.UIEnhancementInfoSlotModels[j]);
        isAnyShown = isAnyShown || hasModel;
    }
    noEnhancementText->SetActive(!isAnyShown);
}

// The page calls this before Populate, so the fallback text already has the right wording when
// Populate decides whether to show it.
void UIEnhancementInfoPanel::SetNoEnhancementTextKey(std::string_view key) {
    if (const Ref<LocalizedText> text = noEnhancementText->GetComponentInChildren<LocalizedText>(true))
        text->SetLocalizedText(key);
}

// Refills the content of one line only. It neither activates the line nor updates the fallback
// text, so a hidden line stays hidden until the next Populate. An index out of range is ignored
// without a log entry.
void UIEnhancementInfoPanel::UpdateSlot(int slotIndex, const UIEnhancementInfoSlotModel& model) {
    if (slotIndex >= 0 && slotIndex < Count(slots))
        slots[size_t(slotIndex)]->Populate(model);
}

void UIEnhancementInfoPanel::Depopulate() {
    for (const Ref<UIEnhancementInfoSlot>& line : slots)
        line->Depopulate();
}

void UIEnhancementInfoPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    for (const Ref<UIEnhancementInfoSlot>& line : slots) {
        if (!line)
            continue;
        // The line is disposed before its scene object is destroyed, so that its badge can release
        // the sprite loader while the object still exists.
        line->Dispose();
        Destroy(line->GetSceneObject());
    }
    // Emptying the list lets Init build a new set, and makes a Populate before that report the
    // missing initialization.
    slots.clear();
}

int UIEnhancementInfoPanel::ShownLineCount() const {
    return int(std::ranges::count_if(
        slots, [](const Ref<UIEnhancementInfoSlot>& line) { return line && line->IsActiveSelf(); }));
}

REGISTER_COMPONENT(UIEnhancementInfoPanel);

// ---- enhance view

UIEnhancementPanel::UIEnhancementPanel() = default;
UIEnhancementPanel::~UIEnhancementPanel() = default;

void UIEnhancementPanel::Describe(Fields& fields) {
    fields("lockContent", lockContent);
    fields("unlockContent", unlockContent);
    fields("unlockLevelText", unlockLevelText);
    fields("slotTemplate", slotTemplate);
    fields("slotContainer", slotContainer);
    fields("infoButton", infoButton);
    fields("enhanceButton", enhanceButton);
    fields("enhanceSelectionButton", enhanceSelectionButton);
    fields("defaultEnhanceItemIcon", defaultEnhanceItemIcon);
    fields("defaultEnhanceCostText", defaultEnhanceCostText);
    fields("disableEnhanceItemIcon", disableEnhanceItemIcon);
    fields("disableEnhanceCostText", disableEnhanceCostText);
    fields("infoText", infoText);
    // The coin fields are optional, and UpdateEnhanceButton shows a coin price only when both the
    // group and the text are there.
    fields.Optional("coinCostGroup", coinCostGroup);
    fields.Optional("coinCostText", coinCostText);
    fields.Optional("sufficientCoinCostColor", sufficientCoinCostColor);
    fields.Optional("insufficientCoinCostColor", insufficientCoinCostColor);
}

void UIEnhancementPanel::LogError(std::string_view message) const {
    Logger("{0}: ", "UIEnhancementPanel").On(LogChannel::All).Error("{}", message);
}

// Creates the slots and relays their events and those of the buttons to the panel's own events, so
// listeners subscribe once to the panel and not to every slot. Each relay is registered under this
// panel, which is how Dispose removes it.
void UIEnhancementPanel::Init(int slotCount) {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (int i = 0; i < slotCount; ++i) {
        const Ref<UILockableStatEnhancementSlot> slot = Instantiate(slotTemplate.Get(), slotContainer.Get());
        // Activated explicitly, so the copy is shown even if the template is kept inactive in the
        // scene.
        slot->SetActive(true);
        slot->Init(i);
        slot->EventLockButtonClicked.Relay(this, EventLockSlotButtonClicked);
        slots.push_back(slot);
    }
    infoButton->ButtonClicked.Relay(this, EventInfoButtonClicked);
    enhanceButton->EventButtonClicked.Relay(this, EventEnhanceButtonClicked);
    enhanceSelectionButton->EventButtonClicked.Relay(this, EventEnhanceSelectionButtonClicked);
    isInitialized = true;
}

// A null model leaves the panel as it is. Otherwise exactly one of the lock and unlock contents is
// active, chosen by IsEnhanceable. The unlock level and both buttons are updated in either case,
// but slot models are applied only when enhancing is available.
void UIEnhancementPanel::Populate(const UIEnhancementPanelModel* model) {
    if (!model)
        return;
    lockContent->SetActive(!model->IsEnhanceable);
    unlockContent->SetActive(model->IsEnhanceable);
    SetLocalized(infoText.Get(), model->InfoDisplayTextLocalizationKey, model->InfoDisplayTextParams);
    unlockLevelText->SetText(std::to_string(model->UnlockLevel));
    UpdateEnhanceButton(model->UIEnhanceButtonModel);
    UpdateSelectButton(model->UISelectButtonModel);
    if (model->IsEnhanceable)
        UpdateSlots(&model->UIEnhancementSlotModels);
}

// Icon and cost are written to both the default and the disabled look, so the price is right
// whichever of them the button shows.
void UIEnhancementPanel::UpdateEnhanceButton(const UIEnhancementPanelEnhanceButtonModel& model) {
    for (const Ref<Image>& icon : {defaultEnhanceItemIcon, disableEnhanceItemIcon})
        if (icon && spriteLoader && !model.MaterialIconAtlasName.empty() && !model.MaterialIconAssetName.empty())
            spriteLoader->LoadSprite(icon.Get(), model.MaterialIconAtlasName, model.MaterialIconAssetName, 1, 0);
    defaultEnhanceCostText->SetText(model.CostText);
    disableEnhanceCostText->SetText(model.CostText);
    // The button holds one price; the coins beside the material are spent as well, so they show too.
    if (coinCostGroup && coinCostText) {
        // An empty coin text means there is no coin cost, and the whole group is hidden.
        coinCostGroup->SetActive(!model.CoinCostText.empty());
        coinCostText->SetText(model.CoinCostText);
        // Short of them, they read as every other growth price that the wallet does not cover.
        coinCostText->SetColor(model.IsCoinCostShort ? insufficientCoinCostColor : sufficientCoinCostColor);
    }
    enhanceButton->Populate(model);
}

void UIEnhancementPanel::UpdateSelectButton(const UIGenericSecondaryButtonModel& model) {
    enhanceSelectionButton->Populate(model);
}

void UIEnhancementPanel::UpdateSlots(const std::vector<std::optional<UILockableStatEnhancementSlotModel>>* models) {
    if (slots.empty()) {
        LogError(" Missing Initialization");
        return;
    }
    if (!models) {
        LogError("UIEnhancementPanel Slot model could not be null");
        return;
    }
    // Stops at the shorter of the two lists, and an absent model leaves its slot unchanged, unlike
    // the info view, which hides the line. With 3 slots and the models {A, none, C}, slots 0 and 2
    // are refilled and slot 1 keeps its content.
    for (size_t i = 0; i < slots.size() && i < models->size(); ++i)
        if ((*models)[i])
            slots[i]->Populate(*(*models)[i]);
}

// Checks for initialization, model and index in that order, logs the first failure and leaves all
// slots untouched in that case.
void UIEnhancementPanel::UpdateSlot(int slotIndex, const UILockableStatEnhancementSlotModel* model) {
    if (slots.empty())
        return LogError("UIEnhancementPanel Missing Initialization");
    if (!model)
        return LogError("UIEnhancementPanel Slot model could not be null");
    if (slotIndex < 0 || slotIndex >= Count(slots))
        return LogError("UIEnhancementPanel Invalid slot index");
    slots[size_t(slotIndex)]->Populate(*model);
}

// Shared lookup for all the calls by slot index. A bad index gives null and a log entry naming the
// caller, such as "Lock: Index slot:5 doesn't exist". The pointer is borrowed, as the list keeps
// the reference.
UILockableStatEnhancementSlot* UIEnhancementPanel::TryGetSlot(std::string_view operation, int slotIndex) const {
    if (slotIndex >= 0 && slotIndex < Count(slots))
        return slots[size_t(slotIndex)].Get();
    LogError(fmt::format("{0}: Index slot:{1} doesn't exist", operation, slotIndex));
    return nullptr;
}

void UIEnhancementPanel::Lock(int slotIndex) {
    if (auto* slot = TryGetSlot("Lock", slotIndex))
        slot->Lock();
}

void UIEnhancementPanel::Unlock(int slotIndex) {
    if (auto* slot = TryGetSlot("Unlock", slotIndex))
        slot->Unlock();
}

void UIEnhancementPanel::PlayEnhanceIntroAnim(int slotIndex) {
    if (auto* slot = TryGetSlot("PlayEnhanceIntroAnim", slotIndex))
        slot->PlayEnhanceIntroAnim();
}

void UIEnhancementPanel::PlayReEnhanceIntroAnim(int slotIndex) {
    if (auto* slot = TryGetSlot("PlayReEnhanceIntroAnim", slotIndex))
        slot->PlayReEnhanceIntroAnim();
}

void UIEnhancementPanel::PlayEnhanceOutroAnim(int slotIndex) {
    if (auto* slot = TryGetSlot("PlayEnhanceOutroAnim", slotIndex))
        slot->PlayEnhanceOutroAnim();
}

// A missing slot answers true, so that a presentation waiting on it ends.
bool UIEnhancementPanel::IsEnhanceIntroAnimPlaying(int slotIndex) const {
    // The lookup logs on every failed call, so polling with a bad index writes one error per poll.
    const auto* slot = TryGetSlot("IsEnhanceIntroAnimPlaying", slotIndex);
    return !slot || slot->IsEnhanceIntroAnimPlaying();
}

bool UIEnhancementPanel::IsReEnhanceIntroAnimPlaying(int slotIndex) const {
    const auto* slot = TryGetSlot("IsReEnhanceIntroAnimPlaying", slotIndex);
    return !slot || slot->IsReEnhanceIntroAnimPlaying();
}

bool UIEnhancementPanel::IsEnhanceOutroAnimPlaying(int slotIndex) const {
    const auto* slot = TryGetSlot("IsEnhanceOutroAnimPlaying", slotIndex);
    return !slot || slot->IsEnhanceOutroAnimPlaying();
}

bool UIEnhancementPanel::IsEnhanceIntroAnimCompleted(int slotIndex) const {
    const auto* slot = TryGetSlot("IsEnhanceIntroAnimCompleted", slotIndex);
    return !slot || slot->IsEnhanceIntroAnimCompleted();
}

bool UIEnhancementPanel::IsReEnhanceIntroAnimCompleted(int slotIndex) const {
    const auto* slot = TryGetSlot("IsReEnhanceIntroAnimCompleted", slotIndex);
    return !slot || slot->IsReEnhanceIntroAnimCompleted();
}

bool UIEnhancementPanel::IsEnhanceOutroAnimCompleted(int slotIndex) const {
    const auto* slot = TryGetSlot("IsEnhanceOutroAnimCompleted", slotIndex);
    return !slot || slot->IsEnhanceOutroAnimCompleted();
}

void UIEnhancementPanel::Depopulate() {
    lockContent->SetActive(false);
    unlockContent->SetActive(false);
    // The loader is null before Init and after Dispose, when there are no sprites to unload.
    if (spriteLoader) {
        spriteLoader->UnloadSprite(defaultEnhanceItemIcon.Get());
        spriteLoader->UnloadSprite(disableEnhanceItemIcon.Get());
    }
    ClearText(infoText.Get());
    unlockLevelText->SetText("");
    defaultEnhanceCostText->SetText("");
    // Slots are only blanked, not removed, so the next Populate can fill them without another
    // Init.
    for (const Ref<UILockableStatEnhancementSlot>& slot : slots)
        slot->Depopulate();
}

void UIEnhancementPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    if (enhanceButton)
        enhanceButton->EventButtonClicked.Remove(this);
    if (enhanceSelectionButton)
        enhanceSelectionButton->EventButtonClicked.Remove(this);
    if (slots.empty())
        return;
    for (const Ref<UILockableStatEnhancementSlot>& slot : slots) {
        if (!slot)
            continue;
        // The relay is removed before the slot is disposed, so nothing the slot does while closing
        // down reaches the panel's listeners.
        slot->EventLockButtonClicked.Remove(this);
        slot->Dispose();
    }
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

REGISTER_COMPONENT(UIEnhancementPanel);

// ---- page

void UIMainEnhancementPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("infoPanel", infoPanel);
    fields("enhancePanel", enhancePanel);
    fields("detailsButton", detailsButton);
}

// Both views get the same count, so a slot index means the same enhancement position in each of
// them.
void UIMainEnhancementPanel::Init(int slotCount) {
    infoPanel->Init(slotCount);
    enhancePanel->Init(slotCount);
    isInitialized = true;
    detailsButton->Init();
    detailsButton->EventAnimaGearButtonPressed.Add(this, &UIMainEnhancementPanel::OnDetailsButtonPressed);
}

// The click is only passed on. Changing the view takes a separate call to GoToEnhanceState or
// GoToInfoState.
void UIMainEnhancementPanel::OnDetailsButtonPressed() {
    EventDetailsButtonClicked();
}

void UIMainEnhancementPanel::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (detailsButton) {
        detailsButton->Dispose();
        detailsButton->EventAnimaGearButtonPressed.Remove(this);
    }
    if (infoPanel)
        infoPanel->Dispose();
    if (enhancePanel)
        enhancePanel->Dispose();
}

// Puts the page back in the info view whatever it showed before. The state is set directly without
// an animator trigger, and a later GoToEnhanceState then passes its guard.
void UIMainEnhancementPanel::Populate(const UIMainEnhancementPanelModel& model) {
    currentState = UIEnhancementStateEnum::Info;
    infoPanel->SetActive(true);
    enhancePanel->SetActive(false);
    // A hidden details button marks the preview case, which has its own wording for an empty list.
    infoPanel->SetNoEnhancementTextKey(model.IsHideDetailButton
                                           ? LocalizationKeys::Cadet::Enhancement::INFO_EMPTY_PREVIEW
                                           : LocalizationKeys::Cadet::Enhancement::INFO_EMPTY);
    infoPanel->Populate(model.UIEnhancementInfoPanelModel);
    // The enhance view is filled while still inactive, so its content is ready when
    // GoToEnhanceState shows it. Without a model it is not touched.
    if (model.UIEnhancementPanelModel)
        enhancePanel->Populate(&*model.UIEnhancementPanelModel);
    detailsButton->SetActive(!model.IsHideDetailButton);
    detailsButton->SetActiveNotification(model.IsShowDetailNotification);
}

void UIMainEnhancementPanel::UpdateInfoPanelSlot(int slotIndex, const UIEnhancementInfoSlotModel& model) {
    infoPanel->UpdateSlot(slotIndex, model);
}

void UIMainEnhancementPanel::UpdateEnhancePanelSlot(int slotIndex, const UILockableStatEnhancementSlotModel& model) {
    enhancePanel->UpdateSlot(slotIndex, &model);
}

void UIMainEnhancementPanel::UpdateDetailButton(bool isShowNotification) {
    detailsButton->SetActiveNotification(isShowNotification);
}

void UIMainEnhancementPanel::SetHighlightDetailsButtonStatus(bool status) {
    detailsButton->SetSelectedStatus(status);
}

void UIMainEnhancementPanel::GoToEnhanceState() {
    // A repeated request is ignored, as firing the trigger again would replay the transition.
    if (currentState == UIEnhancementStateEnum::Enhance)
        return;
    currentState = UIEnhancementStateEnum::Enhance;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(TO_ENHANCE_STATE_HASH);
    // Populate left this view inactive, so it has to be activated for the transition to show it.
    // The info view is not switched off here.
    enhancePanel->SetActive(true);
    detailsButton->SetSelectedStatus(true);
}

// The enhance view stays active; the animation takes it away.
void UIMainEnhancementPanel::GoToInfoState() {
    // Covers a call before any switch to the enhance view too: Populate sets the state to Info, so
    // no exit animation plays.
    if (currentState == UIEnhancementStateEnum::Info)
        return;
    currentState = UIEnhancementStateEnum::Info;
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(EXIT_ENHANCE_STATE_HASH);
    detailsButton->SetSelectedStatus(false);
}

REGISTER_COMPONENT(UIMainEnhancementPanel);

} // namespace pellinor
