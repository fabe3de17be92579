/*
 * Drives the battle screen: it passes clicks from its child widgets up as its own events, and
 * turns calls from outside into animator triggers, texts and visibility changes. Initialize
 * collects the objects that a cut-scene hides, sets up the machina panel, subscribes to the
 * children and shows the root canvas; Dispose drops the subscriptions and empties that list.
 * Visibility is handled in three separate ways, by the canvas group, by animator triggers and by
 * the active flags of single objects, and changing one does not reset the others.
 */
#include "game/combat/presentation/widgets/ui_main_combat.h"

#include "engine/animation/animator.h"
#include "engine/ui/ui_component.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UIReleaseToCancelArea);
REGISTER_COMPONENT(UIMainCombat);

void UIMainCombat::Describe(Fields& fields) {
    fields("rootCanvas", rootCanvas);
    fields("uiFlashSkillPanel", uiFlashSkillPanel);
    fields("uiMachinaSkillPanel", uiMachinaSkillPanel);
    fields("cancelButton", cancelButton);
    fields("skipCutsceneButton", skipCutsceneButton);
    fields("stageDataGroupObject", stageDataGroupObject);
    fields("remainingEnemy", remainingEnemy);
    fields("stageNameText", stageNameText);
    fields("uiSettingsGroup", uiSettingsGroup);
    fields("gameplayTimer", gameplayTimer);
    fields("gameplaySong", gameplaySong);
    fields("panelAnimator", panelAnimator);
    fields("stageDataAnimator", stageDataAnimator);
    fields("settingAnimator", settingAnimator);
    fields("characterGroupAnimator", characterGroupAnimator);
}

// The described references must be in place by now, as they are used here without a null check. Of
// the children, only the machina panel gets its own Initialize here; the settings group's one
// needs starting values that this method does not have.
void UIMainCombat::Initialize() {
    hideDuringCutsceneObjects = {uiFlashSkillPanel->GetSceneObject(), uiSettingsGroup->GetSceneObject(),
                                 stageDataGroupObject, uiMachinaSkillPanel->GetSceneObject(),
                                 skipCutsceneButton->GetSceneObject()};
    uiMachinaSkillPanel->Initialize();
    Subscribe();
    ShowRootCanvasGroup();
}

// Each child is checked first, so one that was not set is skipped.
void UIMainCombat::Dispose() {
    if (uiFlashSkillPanel)
        uiFlashSkillPanel->Dispose();
    if (uiSettingsGroup)
        uiSettingsGroup->Dispose();
    if (gameplayTimer)
        gameplayTimer->Dispose();
    if (uiMachinaSkillPanel)
        uiMachinaSkillPanel->Dispose();
    Unsubscribe();
    // With the list empty, ShowUIComponents and HideUIComponents do nothing until the next
    // Initialize fills it again.
    hideDuringCutsceneObjects.clear();
}

// A pause click goes from the button to the settings group's event and from there to the event of
// the same name here. The settings events are relayed directly, while the other two pass through a
// handler of this class.
void UIMainCombat::Subscribe() {
    uiSettingsGroup->EventPauseButtonClicked.Relay(this, EventPauseButtonClicked);
    uiSettingsGroup->EventAutoButtonClicked.Relay(this, EventAutoButtonClicked);
    uiSettingsGroup->EventCombatSpeedLevelUpdated.Relay(this, EventCombatSpeedLevelUpdated);
    uiFlashSkillPanel->EventFlashSkillBlockerClicked.Add(this, &UIMainCombat::OnFlashSkillBlockerClicked);
    skipCutsceneButton->EventButtonClicked.Add(this, &UIMainCombat::OnSkipCutsceneButtonClicked);
}

void UIMainCombat::Unsubscribe() {
    if (uiSettingsGroup) {
        uiSettingsGroup->EventPauseButtonClicked.Remove(this);
        uiSettingsGroup->EventAutoButtonClicked.Remove(this);
        uiSettingsGroup->EventCombatSpeedLevelUpdated.Remove(this);
    }
    if (uiFlashSkillPanel)
        uiFlashSkillPanel->EventFlashSkillBlockerClicked.Remove(this);
    if (skipCutsceneButton)
        skipCutsceneButton->EventButtonClicked.Remove(this);
}

void UIMainCombat::Trigger(const Ref<Animator>& animator, std::string_view trigger) {
    ResetAndSetTrigger(animator.Get(), trigger);
}

void UIMainCombat::ShowRootCanvasGroup() {
    rootCanvas->SetAlpha(1);
    rootCanvas->SetInteractable(true);
    rootCanvas->SetBlocksRaycasts(true);
}

// Alpha alone would only make the screen invisible; the other two flags keep the unseen widgets
// from reacting to input or blocking it for what lies behind.
void UIMainCombat::HideRootCanvasGroup() {
    rootCanvas->SetAlpha(0);
    rootCanvas->SetInteractable(false);
    rootCanvas->SetBlocksRaycasts(false);
}

void UIMainCombat::DisableStageData() {
    stageDataGroupObject->SetActive(false);
}

void UIMainCombat::ShowAsAfterStartSequence() {
    // Each animator's state answers to the name of the trigger that leads to it; played at its end, it holds its last
    // pose.
    const std::pair<const Ref<Animator>*, std::string_view> ends[] = {
        {&panelAnimator, SHOW_UI_PANEL_TRIGGER_KEY},
        {&stageDataAnimator, HIDE_STAGE_NAME_TRIGGER_KEY},
        {&settingAnimator, SHOW_SETTING_TRIGGER_KEY},
        {&characterGroupAnimator, SHOW_CHARACTER_GROUP_TRIGGER_KEY}};
    for (const auto& [animator, state] : ends) {
        if (!*animator)
            continue;
        // A trigger still waiting could start a transition after Play and lose the end pose, so
        // all are cleared first.
        AnimatorExtension::ResetAllTriggers(animator->Get());
        (*animator)->Play(state, 1);
    }
}

void UIMainCombat::SetRemainingEnemyText(const std::string& text) {
    remainingEnemy->SetText(text);
}

void UIMainCombat::SetStageName(const std::string& text) {
    stageNameText->SetText(text);
}

// The disable flag holds back only showing; HideMachinaPanel works whatever its value.
void UIMainCombat::ShowMachinaPanel() {
    if (!isDisableMachinaPanel)
        uiMachinaSkillPanel->Show();
}

void UIMainCombat::HideMachinaPanel() {
    uiMachinaSkillPanel->Hide();
}

void UIMainCombat::ShowCancelSkillButton() {
    cancelButton->Show();
}

void UIMainCombat::HideCancelButton() {
    cancelButton->Hide();
}

void UIMainCombat::SetFlashSkillCharacterInputStatus(const std::string& characterId, bool isActive) {
    uiFlashSkillPanel->SetCharacterInputStatus(characterId, isActive);
}

void UIMainCombat::SetMachinaSkillCharacterInputStatus(Guid characterUId, bool isActive) {
    uiMachinaSkillPanel->SetCharacterInputStatus(characterUId, isActive);
}

void UIMainCombat::UpdateGameSpeed(CombatSpeedLevel level) {
    uiSettingsGroup->UpdateGameSpeed(level);
}

void UIMainCombat::ShowUIComponents() {
    for (const Ref<SceneObject>& object : hideDuringCutsceneObjects) {
        if (!object)
            continue;
        // Without this check, the end of a cut-scene would bring back a machina panel that had
        // been disabled, since its object is in the list too.
        if (isDisableMachinaPanel && uiMachinaSkillPanel && object == uiMachinaSkillPanel->GetSceneObject())
            continue;
        object->SetActive(true);
    }
}

void UIMainCombat::HideUIComponents() {
    for (const Ref<SceneObject>& object : hideDuringCutsceneObjects)
        if (object)
            object->SetActive(false);
}

} // namespace pellinor
