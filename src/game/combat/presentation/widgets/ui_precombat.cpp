/*
 * Fills the page before a battle and drives the panel it shows. The run-time type of the page's
 * model picks one panel, which is initialized, activated and kept as the current one; showing,
 * hiding and the hidden query then go through it. A click on either button of a panel leads to the
 * panel's start event, which the page relays as its own. Initialize adds the handlers and Dispose
 * removes them, so the two calls belong together. Hiding is polled: a panel counts as hidden once
 * its hide state has reached its end.
 */
#include "game/combat/presentation/widgets/ui_precombat.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

/// The state that both popups' controllers start in.
constexpr std::string_view POPUP_STATE_HIDDEN = "Hidden";

/// A popup still in its first, hidden state goes straight to the end of its hide: playing the hide from its start
/// would bring it in at full strength for the length of the fade.
void HidePopup(Animator* animator, NameOrHash hideTrigger, NameOrHash hideState) {
    if (animator && animator->IsInState(POPUP_STATE_HIDDEN)) {
        // Clears a show trigger that is still waiting, which could otherwise move the controller
        // on after the jump below.
        AnimatorExtension::ResetAllTriggers(animator);
        // The 1 is the position within the state, its end. IsHideAnimationFinished looks for this
        // state at a normalizedTime of 1 or more, so a popup that was never shown can also count
        // as hidden.
        animator->Play(hideState, 1);
        return;
    }
    ResetAndSetTrigger(animator, hideTrigger);
}

} // namespace

REGISTER_COMPONENT(UIObjectivePanel);
REGISTER_COMPONENT(UIPrecombat);
REGISTER_COMPONENT(UIBaseModifierSlot);
REGISTER_COMPONENT(UIArenaModifierSlot);
REGISTER_COMPONENT(UIBlitzModifierSlot);
REGISTER_COMPONENT(UIGameplayModiferPanel);

void UIBaseModifierSlot::Describe(Fields& fields) {
    fields.Optional("ModifierIcon", ModifierIcon);
    fields.Optional("IconContainer", IconContainer);
    fields("ModifierText", ModifierText);
}

void UIBaseModifierSlot::Populate(const UIBaseModifierSlotModel& model) {
    GetSceneObject()->SetActive(true);
    ModifierText->SetText(model.LocalizedText);
}

void UIArenaModifierSlot::Dispose() {
    // The loader is null until Init has run and again after a first Dispose, so both cases pass
    // through here without effect.
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIArenaModifierSlot::Populate(const UIBaseModifierSlotModel& model) {
    UIBaseModifierSlot::Populate(model);
    // A model of another kind gives null here; the slot then keeps the text set above and is
    // treated as having no icon.
    const auto* arena = dynamic_cast<const UIArenaModifierSlotModel*>(&model);
    // Both names are needed to find a sprite: an atlas name with an empty sprite name gives false,
    // and the icon's container is hidden.
    const bool hasIcon = arena && !arena->ModifierAtlasName.empty() && !arena->ModifierSpriteName.empty();
    if (IconContainer)
        IconContainer->SetActive(hasIcon);
    // hasIcon implies that the cast succeeded, so arena can be read here without another null
    // test.
    if (hasIcon && spriteLoader && ModifierIcon)
        spriteLoader->LoadSprite(ModifierIcon.Get(), arena->ModifierAtlasName, arena->ModifierSpriteName, 1, 1, {},
                                 true);
}

void UIBlitzModifierSlot::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

// The default icons keep the colour that the image has in the page.
void UIBlitzModifierSlot::Populate(const UIBaseModifierSlotModel& model) {
    UIBaseModifierSlot::Populate(model);
    const auto* blitz = dynamic_cast<const UIBlitzModifierSlotModel*>(&model);
    // The text is already set at this point, so a slot with a different model kind, no loader or
    // no image still shows its line.
    if (!blitz || !spriteLoader || !ModifierIcon)
        return;
    // A season modifier needs both names for its own icon. With an atlas name but no asset name it
    // falls to the default season sprite, and a modifier that is not seasonal gets the intensity
    // sprite even if both names are filled.
    if (blitz->IsSeasonModifier && !blitz->SeasonModifierIconAtlasName.empty() &&
        !blitz->SeasonModifierIconAssetName.empty()) {
        spriteLoader->LoadSprite(ModifierIcon.Get(), blitz->SeasonModifierIconAtlasName,
                                 blitz->SeasonModifierIconAssetName, 1, 1, {}, true);
        ModifierIcon->SetColor(NON_DEFAULT_ICON_COLOR);
    } else {
        spriteLoader->LoadSprite(ModifierIcon.Get(), DEFAULT_ICON_ATLAS_NAME,
                                 blitz->IsSeasonModifier ? SEASON_MODIFIER_ICON_SPRITE_NAME
                                                         : INTENSITY_LEVEL_ICON_SPRITE_NAME,
                                 1, 1, {}, true);
    }
}

void UIGameplayModiferPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("startButton", startButton);
    fields("bgButton", bgButton);
    fields("modifierHolder", modifierHolder);
    fields("modifierSlotTemplate", modifierSlotTemplate);
}

// A null model is accepted: the panel then has no slots, but its buttons are still connected and
// can start the battle.
void UIGameplayModiferPanel::Initialize(const UIBaseGameplayModifierPanelModel* model) {
    modifierSlots.clear();
    if (model && modifierSlotTemplate) {
        for (const Shared<UIBaseModifierSlotModel>& slotModel : model->ModifierSlotModels) {
            // Null entries are skipped, so the slot list can be shorter than the model list: three
            // entries with one null give two slots, and the indexes after the gap no longer match.
            if (!slotModel)
                continue;
            // The template's own class decides which Populate override runs. An icon appears only
            // if that class and the kind of slotModel belong together; otherwise the slot shows
            // less than the model holds.
            const Ref<UIBaseModifierSlot> slot = Instantiate(modifierSlotTemplate, modifierHolder.Get());
            // Init has to come before Populate, because the slots with icons create their sprite
            // loader in it and Populate skips the sprite while there is no loader.
            slot->Init();
            slot->Populate(*slotModel);
            modifierSlots.push_back(slot);
        }
    }
    // The start button and the background button share one handler, so a click on either starts
    // the battle.
    startButton->ButtonClicked.Add(this, &UIGameplayModiferPanel::OnStartClicked);
    bgButton->ButtonClicked.Add(this, &UIGameplayModiferPanel::OnStartClicked);
}

// Every kind of modifier panel plays the blitz show.
void UIGameplayModiferPanel::Show() {
    // A hide trigger left from an earlier call must not compete with the show triggers set below.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    if (!animator)
        return;
    animator->SetTrigger(HASH_TRIGGER_SHOW);
    animator->SetTrigger(HASH_TRIGGER_SHOW_BLITZ);
}

void UIGameplayModiferPanel::Hide() {
    HidePopup(animator.Get(), HASH_TRIGGER_HIDE, STATE_HIDE);
}

bool UIGameplayModiferPanel::IsHideAnimationFinished() const {
    if (!animator)
        return false;
    const AnimatorStateInfo state = animator->CurrentState();
    // The name is tested as well as the time, since another state can also have run to its end.
    // The hide state at 0.6 gives false, at 1 or above it gives true, and a finished show state
    // gives false.
    return state.IsName(STATE_HIDE) && state.normalizedTime >= 1;
}

// The slot objects go with the page.
void UIGameplayModiferPanel::Dispose() {
    if (startButton)
        startButton->ButtonClicked.Remove(this);
    if (bgButton)
        bgButton->ButtonClicked.Remove(this);
    // Disposing a slot lets an icon slot release its sprite loader; this has to happen before the
    // list is cleared, as the list is how the panel reaches its slots.
    for (const Ref<UIBaseModifierSlot>& slot : modifierSlots)
        if (slot)
            slot->Dispose();
    modifierSlots.clear();
}

void UIObjectivePanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("startButton", startButton);
    fields("bgButton", bgButton);
    fields("uiMissionObjective", uiMissionObjective);
    fields("missionTitleText", missionTitleText);
    fields("uiStoryObjective", uiStoryObjective);
    fields("storyTitleText", storyTitleText);
}

void UIObjectivePanel::Initialize(const UIObjectivePanelModel& model, bool isDesktop) {
    // The model is copied because it is needed after this call returns: a later click reads
    // IsSpecialAct, and the replace routine reads the objective data.
    objectivePanelModel = model;
    isUsingDesktopConfig = isDesktop;
    // Lets a special act play its override again when the panel is initialized for another battle.
    hasStartedReplace = false;
    SetObjective(model);
    startButton->ButtonClicked.Add(this, &UIObjectivePanel::OnStartClicked);
    bgButton->ButtonClicked.Add(this, &UIObjectivePanel::OnStartClicked);
}

void UIObjectivePanel::SetObjective(const UIObjectivePanelModel& model) {
    const GameModeEnum mode = model.GameMode;
    // The two flags share no mode, so at most one of them is true. They choose the objective
    // widget and the title here, and later the show triggers and the widget that the override goes
    // to.
    isMinimalMode = mode == GameModeEnum::Story || mode == GameModeEnum::Arena || mode == GameModeEnum::Gauntlet;
    isDefaultMode =
        mode == GameModeEnum::Mission || mode == GameModeEnum::AnimaHarvest || mode == GameModeEnum::TacticalDrill;
    uiMissionObjective->SetActive(isDefaultMode);
    uiStoryObjective->SetActive(isMinimalMode);
    // Other modes end here with both objective widgets inactive and the titles left as they are.
    if (!isDefaultMode && !isMinimalMode)
        return;
    Text& title = isDefaultMode ? *missionTitleText : *storyTitleText;
    // An empty key keeps the title that the text already has instead of blanking it.
    if (!model.LocalizedTitleKey.empty())
        LocalizationHelper::SetLocalizedText(&title, model.LocalizedTitleKey);
    (isDefaultMode ? uiMissionObjective : uiStoryObjective)->SetObjectiveInfo(model.ObjectiveInfoModel);
}

void UIObjectivePanel::SetTrigger(std::string_view trigger) {
    if (animator)
        animator->SetTrigger(trigger);
}

// The general show trigger is set in all modes, and a second one picks the layout. Mission on
// desktop sets "show" and "show-desktop", Mission elsewhere "show" and "show-normal", and Story
// off desktop "show" and "show-story". Story on desktop sets just "show".
void UIObjectivePanel::Show() {
    AnimatorExtension::ResetAllTriggers(animator.Get());
    SetTrigger(HASH_TRIGGER_SHOW);
    if (isDefaultMode)
        SetTrigger(isUsingDesktopConfig ? HASH_TRIGGER_SHOW_DESKTOP_NORMAL : HASH_TRIGGER_SHOW_NORMAL);
    else if (isMinimalMode && !isUsingDesktopConfig)
        SetTrigger(HASH_TRIGGER_SHOW_STORY);
}

void UIObjectivePanel::Hide() {
    // A special act may still be in its wait. If the routine went on, it would raise the start
    // event after the panel had been told to hide.
    replaceRoutine.Stop();
    hasStartedReplace = false;
    HidePopup(animator.Get(), HASH_TRIGGER_HIDE, STATE_HIDE);
}

bool UIObjectivePanel::IsHideAnimationFinished() const {
    if (!animator)
        return false;
    const AnimatorStateInfo state = animator->CurrentState();
    return state.IsName(STATE_HIDE) && state.normalizedTime >= 1;
}

// A special act plays its override once; the clicks during its effect are ignored.
void UIObjectivePanel::OnStartClicked() {
    if (!objectivePanelModel.IsSpecialAct) {
        EventStartButtonClicked();
        return;
    }
    if (hasStartedReplace)
        return;
    // Stays set after the routine has ended, so further clicks do not raise the start event a
    // second time. Initialize, Hide and Dispose clear it.
    hasStartedReplace = true;
    replaceRoutine.Restart(ReplaceObjectiveRoutine());
}

Routine UIObjectivePanel::ReplaceObjectiveRoutine() {
    const Ref<UIObjectiveInfo> info =
        isDefaultMode ? uiMissionObjective : (isMinimalMode ? uiStoryObjective : Ref<UIObjectiveInfo>());
    if (!info)
        co_return;
    // The new objectives are put in before the trigger is set, so the special effect plays over
    // content that is already replaced.
    info->ReplaceObjectiveInfo(objectivePanelModel.ObjectiveInfoModel);
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_SHOW_SPECIAL);
    // The start event follows 2.5 seconds after the click. Hide and Dispose end the routine during
    // this wait, and then the event is not raised.
    co_await WaitSeconds(WAIT_SPECIAL_ACT_EFFECT_DURATION);
    EventStartButtonClicked();
}

void UIObjectivePanel::Dispose() {
    if (startButton)
        startButton->ButtonClicked.Remove(this);
    if (bgButton)
        bgButton->ButtonClicked.Remove(this);
    // Keeps the waiting routine from coming back to a panel that has been disposed.
    replaceRoutine.Stop();
    hasStartedReplace = false;
    isUsingDesktopConfig = false;
    isDefaultMode = false;
    isMinimalMode = false;
}

void UIPrecombat::Describe(Fields& fields) {
    fields("defaultObjectivePanel", defaultObjectivePanel);
    fields.Optional("blitzModifierPanel", blitzModifierPanel);
    fields.Optional("arenaModifierPanel", arenaModifierPanel);
    fields.Optional("towerModifierPanel", towerModifierPanel);
    fields("countdownText", countdownText);
    fields("objectiveBg", objectiveBg);
}

void UIPrecombat::Initialize(const UIBasePrecombatModel& model) {
    objectiveBg->SetActive(true);
    // All panels are switched off before one is chosen, so a page initialized again with another
    // kind of model does not keep the earlier panel on screen.
    defaultObjectivePanel->SetActive(false);
    for (const Ref<UIGameplayModiferPanel>& panel : {blitzModifierPanel, arenaModifierPanel, towerModifierPanel})
        if (panel)
            panel->SetActive(false);
    currentPrecombatPanel = nullptr;
    const auto chooseModifierPanel = [this](const Ref<UIGameplayModiferPanel>& panel,
                                            const Shared<UIBaseGameplayModifierPanelModel>& panelModel) {
        // The modifier panels are optional in the page. If the matching one is absent, no panel
        // becomes current, showing and hiding do nothing, and the page reports itself hidden.
        if (!panel)
            return;
        panel->Initialize(panelModel.Get());
        panel->SetActive(true);
        currentPrecombatPanel = panel.Get();
    };
    // The model types tested here are siblings under the same base, so the order of the tests does
    // not affect the choice. A plain base model matches none of them and ends in the error below.
    if (const auto* blitz = dynamic_cast<const UIBlitzPrecombatModel*>(&model)) {
        chooseModifierPanel(blitzModifierPanel, blitz->BlitzObjectivePanelModel);
    } else if (const auto* arena = dynamic_cast<const UIArenaPrecombatModel*>(&model)) {
        chooseModifierPanel(arenaModifierPanel, arena->ArenaObjectivePanelModel);
    } else if (const auto* tower = dynamic_cast<const UITowerPrecombatModel*>(&model)) {
        chooseModifierPanel(towerModifierPanel, tower->TowerObjectivePanelModel);
    } else if (const auto* objective = dynamic_cast<const UIPrecombatModel*>(&model)) {
        defaultObjectivePanel->Initialize(objective->ObjectivePanelModel, objective->IsUsingDesktopConfig);
        defaultObjectivePanel->SetActive(true);
        currentPrecombatPanel = defaultObjectivePanel.Get();
    } else {
        DebugLogHelper::LogError(
            fmt::format("[{}].{}: model[{}] not support", "UIPrecombat", "Initialize", ShortTypeName(typeid(model))));
    }
    // The relays are set on the panels that exist, not just the chosen one, and Dispose removes
    // them over the same set.
    defaultObjectivePanel->EventStartButtonClicked.Relay(this, EventStartButtonClicked);
    for (const Ref<UIGameplayModiferPanel>& panel : {blitzModifierPanel, arenaModifierPanel, towerModifierPanel})
        if (panel)
            panel->EventStartButtonClicked.Relay(this, EventStartButtonClicked);
}

void UIPrecombat::ShowUIObjectivePanel() {
    if (currentPrecombatPanel)
        currentPrecombatPanel->Show();
}

void UIPrecombat::HideUIObjectivePanel() {
    if (currentPrecombatPanel)
        currentPrecombatPanel->Hide();
}

// No current panel counts as hidden, so a caller that polls this before going on is not held up by
// a page with nothing to hide.
bool UIPrecombat::IsObjectivePanelHidden() const {
    return !currentPrecombatPanel || currentPrecombatPanel->IsHideAnimationFinished();
}

void UIPrecombat::Dispose() {
    if (defaultObjectivePanel) {
        defaultObjectivePanel->EventStartButtonClicked.Remove(this);
        defaultObjectivePanel->Dispose();
    }
    for (const Ref<UIGameplayModiferPanel>& panel : {blitzModifierPanel, arenaModifierPanel, towerModifierPanel}) {
        if (!panel)
            continue;
        panel->EventStartButtonClicked.Remove(this);
        panel->Dispose();
    }
    // The pointer does not own its panel, so it is cleared to keep later Show and Hide calls from
    // reaching a disposed one.
    currentPrecombatPanel = nullptr;
}

} // namespace pellinor
