#include "game/combat/presentation/widgets/ui_precombat.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UIObjectivePanel);
REGISTER_COMPONENT(UIPrecombat);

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
    objectivePanelModel = model;
    isUsingDesktopConfig = isDesktop;
    hasStartedReplace = false;
    SetObjective(model);
    startButton->ButtonClicked.Add(this, &UIObjectivePanel::OnStartClicked);
    bgButton->ButtonClicked.Add(this, &UIObjectivePanel::OnStartClicked);
}

void UIObjectivePanel::SetObjective(const UIObjectivePanelModel& model) {
    const GameModeEnum mode = model.GameMode;
    isMinimalMode = mode == GameModeEnum::Story || mode == GameModeEnum::Arena || mode == GameModeEnum::Gauntlet;
    isDefaultMode =
        mode == GameModeEnum::Mission || mode == GameModeEnum::AnimaHarvest || mode == GameModeEnum::TacticalDrill;
    uiMissionObjective->SetActive(isDefaultMode);
    uiStoryObjective->SetActive(isMinimalMode);
    if (!isDefaultMode && !isMinimalMode)
        return;
    Text& title = isDefaultMode ? *missionTitleText : *storyTitleText;
    if (!model.LocalizedTitleKey.empty())
        LocalizationHelper::SetLocalizedText(&title, model.LocalizedTitleKey);
    (isDefaultMode ? uiMissionObjective : uiStoryObjective)->SetObjectiveInfo(model.ObjectiveInfoModel);
}

void UIObjectivePanel::SetTrigger(std::string_view trigger) {
    if (animator)
        animator->SetTrigger(trigger);
}

void UIObjectivePanel::Show() {
    AnimatorExtension::ResetAllTriggers(animator.Get());
    SetTrigger(HASH_TRIGGER_SHOW);
    if (isDefaultMode)
        SetTrigger(isUsingDesktopConfig ? HASH_TRIGGER_SHOW_DESKTOP_NORMAL : HASH_TRIGGER_SHOW_NORMAL);
    else if (isMinimalMode && !isUsingDesktopConfig)
        SetTrigger(HASH_TRIGGER_SHOW_STORY);
}

void UIObjectivePanel::Hide() {
    replaceRoutine.Stop();
    hasStartedReplace = false;
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_HIDE);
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
    hasStartedReplace = true;
    replaceRoutine.Restart(ReplaceObjectiveRoutine());
}

Routine UIObjectivePanel::ReplaceObjectiveRoutine() {
    const Ref<UIObjectiveInfo> info =
        isDefaultMode ? uiMissionObjective : (isMinimalMode ? uiStoryObjective : Ref<UIObjectiveInfo>());
    if (!info)
        co_return;
    info->ReplaceObjectiveInfo(objectivePanelModel.ObjectiveInfoModel);
    ResetAndSetTrigger(animator.Get(), HASH_TRIGGER_SHOW_SPECIAL);
    co_await WaitSeconds(WAIT_SPECIAL_ACT_EFFECT_DURATION);
    EventStartButtonClicked();
}

void UIObjectivePanel::Dispose() {
    if (startButton)
        startButton->ButtonClicked.Remove(this);
    if (bgButton)
        bgButton->ButtonClicked.Remove(this);
    replaceRoutine.Stop();
    hasStartedReplace = false;
    isUsingDesktopConfig = false;
    isDefaultMode = false;
    isMinimalMode = false;
}

void UIPrecombat::Describe(Fields& fields) {
    fields("defaultObjectivePanel", defaultObjectivePanel);
    fields("countdownText", countdownText);
    fields("objectiveBg", objectiveBg);
}

void UIPrecombat::Initialize(const UIBasePrecombatModel& model) {
    objectiveBg->SetActive(true);
    defaultObjectivePanel->SetActive(false);
    currentPrecombatPanel = nullptr;
    if (const auto* objective = dynamic_cast<const UIPrecombatModel*>(&model)) {
        defaultObjectivePanel->Initialize(objective->ObjectivePanelModel, objective->IsUsingDesktopConfig);
        defaultObjectivePanel->SetActive(true);
        currentPrecombatPanel = defaultObjectivePanel.Get();
    } else {
        DebugLogHelper::LogError(
            fmt::format("[{}].{}: model[{}] not support", "UIPrecombat", "Initialize", ShortTypeName(typeid(model))));
    }
    defaultObjectivePanel->EventStartButtonClicked.Relay(this, EventStartButtonClicked);
}

void UIPrecombat::ShowUIObjectivePanel() {
    if (currentPrecombatPanel)
        currentPrecombatPanel->Show();
}

void UIPrecombat::HideUIObjectivePanel() {
    if (currentPrecombatPanel)
        currentPrecombatPanel->Hide();
}

bool UIPrecombat::IsObjectivePanelHidden() const {
    return !currentPrecombatPanel || currentPrecombatPanel->IsHideAnimationFinished();
}

void UIPrecombat::Dispose() {
    if (defaultObjectivePanel) {
        defaultObjectivePanel->EventStartButtonClicked.Remove(this);
        defaultObjectivePanel->Dispose();
    }
    currentPrecombatPanel = nullptr;
}

} // namespace pellinor
