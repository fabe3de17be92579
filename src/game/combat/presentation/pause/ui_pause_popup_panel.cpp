/*
 * Turns the toggles and buttons of the pause popup into events and switches its tabs on request.
 * Initialize builds the list that pairs each tab toggle with its state, and subscribing,
 * unsubscribing and tab selection all work through that list. Dispose undoes this in reverse
 * order. The container around the popup passes both calls on and turns itself on and off together
 * with the popup.
 */
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"

#include "game/combat/presentation/pause/ui_pause_machina_panel.h"
#include "game/combat/presentation/pause/ui_pause_overview_panel.h"
#include "game/combat/presentation/pause/ui_pause_setting_panel.h"
#include "game/combat/presentation/pause/ui_pause_squad_panel.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(BaseUIPausePopupPanel);
REGISTER_COMPONENT(UIPausePopupPanel);
REGISTER_COMPONENT(UIPopupContainer);

namespace {

constexpr Logger LOG = Logger("{0}| ", "UIPausePopupPanel");

} // namespace

void UIPausePopupPanel::Describe(Fields& fields) {
    fields("overviewTabToggle", overviewTabToggle);
    fields("squadTabToggle", squadTabToggle);
    fields("machinaTabToggle", machinaTabToggle);
    fields("settingTabToggle", settingTabToggle);
    fields("uiOverviewPanel", uiOverviewPanel);
    fields.Optional("uiMachinaPanel", uiMachinaPanel);
    fields.Optional("uiSquadPanel", uiSquadPanel);
    fields("uiSettingPanel", uiSettingPanel);
    fields("backgroundButton", backgroundButton);
    fields("closeButton", closeButton);
    fields("resumeButton", resumeButton);
    fields("restartButton", restartButton);
    fields("forfeitButton", forfeitButton);
    fields("buttonGroup", buttonGroup);
    fields("enabledAutoMachinaIcon", enabledAutoMachinaIcon);
    fields("disabledAutoMachinaIcon", disabledAutoMachinaIcon);
}

void UIPausePopupPanel::Initialize() {
    // Built before Subscribe, which walks it. Dispose empties it, so the next Initialize pairs the
    // toggles afresh.
    if (toggleToStateTypeMapper.empty())
        toggleToStateTypeMapper = {{overviewTabToggle, GameplayPauseStateTypeEnum::StageOverview},
                                   {squadTabToggle, GameplayPauseStateTypeEnum::SquadDetail},
                                   {machinaTabToggle, GameplayPauseStateTypeEnum::Machina},
                                   {settingTabToggle, GameplayPauseStateTypeEnum::Setting}};
    if (uiSquadPanel)
        uiSquadPanel->Init();
    Subscribe();
}

void UIPausePopupPanel::Dispose() {
    if (uiSquadPanel)
        uiSquadPanel->Dispose();
    // Has to come before the list is cleared, since the toggles to unsubscribe from are found
    // through it.
    Unsubscribe();
    toggleToStateTypeMapper.clear();
}

void UIPausePopupPanel::Subscribe() {
    for (const auto& [toggle, tab] : toggleToStateTypeMapper) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // It is captured by value, as the handler outlives this loop.
        const GameplayPauseStateTypeEnum tabState = tab;
        toggle->EventToggleValueChanged.Add(this,
                                            [this, tabState](bool isOn) { OnTabToggleValueChanged(isOn, tabState); });
    }
    backgroundButton->ButtonClicked.Add(this, &UIPausePopupPanel::OnBackgroundClicked);
    closeButton->ButtonClicked.Add(this, &UIPausePopupPanel::OnCloseClicked);
    restartButton->ButtonClicked.Add(this, &UIPausePopupPanel::OnRestartClicked);
    forfeitButton->ButtonClicked.Add(this, &UIPausePopupPanel::OnForfeitClicked);
    resumeButton->ButtonClicked.Add(this, &UIPausePopupPanel::OnResumeClicked);
}

void UIPausePopupPanel::Unsubscribe() {
    // Toggles and buttons are checked here, unlike in Subscribe, since they may be destroyed
    // before the popup is disposed of.
    for (const auto& [toggle, tab] : toggleToStateTypeMapper)
        if (toggle)
            toggle->EventToggleValueChanged.Remove(this);
    for (const Ref<ButtonWithEvent>* button :
         {&backgroundButton, &closeButton, &restartButton, &forfeitButton, &resumeButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

void UIPausePopupPanel::ResetPausePopupTabState(GameplayPauseStateTypeEnum tabState) {
    for (const auto& [toggle, tab] : toggleToStateTypeMapper) {
        if (tab != tabState)
            continue;
        // SetIsOn leads through OnTabToggleValueChanged to EventTabClicked. A caller that needs
        // the tab's content refreshed cannot count on that event when the tab is already selected.
        if (!toggle->IsOn())
            toggle->SetIsOn(true);
        return;
    }
    // Reached for a state without a toggle, and for any state while the list is empty, that is
    // before Initialize or after Dispose.
    LOG.Error("{}: invalid tab state {}", "ResetPausePopupTabState", tabState.Value());
}

void UIPausePopupPanel::UpdateAutoMachinaStatusIcon(bool isOn) {
    enabledAutoMachinaIcon->SetActive(isOn);
    disabledAutoMachinaIcon->SetActive(!isOn);
}

void UIPausePopupPanel::OnTabToggleValueChanged(bool isOn, GameplayPauseStateTypeEnum tabState) {
    // Going from one tab to another can report twice, off for the old toggle and on for the new.
    // Passing on only the second gives one click per change.
    if (isOn)
        EventTabClicked(tabState);
}

void UIPopupContainer::Describe(Fields& fields) {
    fields("pausePopup", pausePopup);
}

void UIPopupContainer::Initialize() {
    pausePopup->Initialize();
}

void UIPopupContainer::Dispose() {
    if (pausePopup)
        pausePopup->Dispose();
}

void UIPopupContainer::OpenPausePopup() {
    // The container is turned on first, so the popup opens under an active parent; closing goes
    // the other way round.
    EnablePopupPanel();
    pausePopup->Open();
}

void UIPopupContainer::ClosePausePopup() {
    pausePopup->Close();
    DisablePopupPanel();
}

} // namespace pellinor
