/*
 * Connects the operation menu to its three chapter selections: tactical drill, anima harvest and
 * the gauntlet. InitSubPanels starts each panel and relays its clicks to events of the menu, so
 * listeners subscribe to the menu and need not know the panels. Models, currency texts and timer
 * settings travel the other way, passed on unchanged to the panel concerned. The Show methods
 * share one path that prepares the board before the chosen selection appears. DisposeSubPanels
 * undoes the relays and must run before the menu goes away.
 */
#include "game/modes/drill/widgets/ui_gauntlet_boss_selection.h"
#include "game/modes/drill/widgets/ui_tactical_drill_mode_selection.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_mode_selection.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"

namespace pellinor {

void UIOperationMenuPanel::DescribeSubPanels(Fields& fields) {
    fields("tacticalDrillPanel", tacticalDrillPanel);
    fields("animaHarvestPanel", animaHarvestPanel);
    fields("gauntletPanel", gauntletPanel);
}

// The chapter selections start switched off; their mode's state shows the one it needs.
void UIOperationMenuPanel::InitSubPanels() {
    tacticalDrillPanel->Initialize(false);
    // Relays are registered under this menu as their owner; DisposeSubPanels removes them by the
    // same owner, so a relay added here needs a matching Remove there.
    tacticalDrillPanel->EventTacticalDrillBackButtonClicked.Relay(this, EventTacticalDrillBackButtonClicked);
    tacticalDrillPanel->EventTacticalDrillModeSelected.Relay(this, EventTacticalDrillModeSelected);
    tacticalDrillPanel->EventTacticalDrillCurrencyButtonClicked.Relay(this, EventTacticalDrillCurrencyButtonClicked);
    animaHarvestPanel->Initialize();
    animaHarvestPanel->EventAnimaHarvestBackButtonClicked.Relay(this, EventAnimaHarvestBackButtonClicked);
    animaHarvestPanel->EventAnimaHarvestModeSelected.Relay(this, EventAnimaHarvestModeSelected);
    gauntletPanel->Init();
    gauntletPanel->EventBossNodeClicked.Relay(this, EventGauntletBossSelected);
    SetActiveSubPanel(false);
}

void UIOperationMenuPanel::DisposeSubPanels() {
    // A panel reference may be empty by the time of disposal, hence the checks. The relays are cut
    // before the panel's own Dispose, so nothing it raises while closing reaches the menu's
    // listeners.
    if (tacticalDrillPanel) {
        tacticalDrillPanel->EventTacticalDrillBackButtonClicked.Remove(this);
        tacticalDrillPanel->EventTacticalDrillModeSelected.Remove(this);
        tacticalDrillPanel->EventTacticalDrillCurrencyButtonClicked.Remove(this);
        tacticalDrillPanel->Dispose();
    }
    if (animaHarvestPanel) {
        animaHarvestPanel->EventAnimaHarvestBackButtonClicked.Remove(this);
        animaHarvestPanel->EventAnimaHarvestModeSelected.Remove(this);
        animaHarvestPanel->Dispose();
    }
    if (gauntletPanel) {
        gauntletPanel->EventBossNodeClicked.Remove(this);
        gauntletPanel->Dispose();
    }
}

void UIOperationMenuPanel::PopulateUITacticalDrillPanel(const UITacticalDrillPanelModel& model) {
    tacticalDrillPanel->Populate(model);
}

void UIOperationMenuPanel::PopulateAnimaHarvestPanel(const UIAnimaHarvestPanelModel& model) {
    animaHarvestPanel->Populate(model);
}

void UIOperationMenuPanel::PopulateGauntletPanel(const std::optional<UIGauntletBossSelectionPanelModel>& model) {
    gauntletPanel->Populate(model);
}

void UIOperationMenuPanel::SetTacticalDrillCurrencyText(const std::string& currencyLocalizationKey,
                                                        const std::vector<std::string>& currencyParams) {
    tacticalDrillPanel->SetCurrencyText(currencyLocalizationKey, currencyParams);
}

void UIOperationMenuPanel::SetActiveTacticalDrillRechargeTimer(bool isActive) {
    tacticalDrillPanel->SetActiveRechargeTimer(isActive);
}

void UIOperationMenuPanel::SetTacticalDrillRechargeTimerText(const std::string& rechargeText) {
    tacticalDrillPanel->SetRechargeTimer(rechargeText);
}

void UIOperationMenuPanel::SetActiveSubPanel(bool isActive) {
    // The list names its base type because the three pointers have different types, from which the
    // compiler could not deduce a common one. Empty references are skipped.
    for (BaseUIPageWithAnimation* panel : std::initializer_list<BaseUIPageWithAnimation*>{
             tacticalDrillPanel.Get(), animaHarvestPanel.Get(), gauntletPanel.Get()})
        if (panel) {
            if (isActive)
                panel->Enable();
            else
                panel->Disable();
        }
}

// The board is switched off and on again before a chapter selection, which leaves the whole page hidden: it eases
// in with the selection while its mode cards stay hidden.
void UIOperationMenuPanel::ShowWithSubPanel(BaseUIPageWithAnimation& subPanel) {
    // Nothing in this method turns off the other two selections; SetActiveSubPanel(false) is the
    // call that disables all three. The panel is dereferenced by the callers, so its reference
    // must be set.
    SetActiveMainPanel(false);
    Show();
    subPanel.Show();
}

void UIOperationMenuPanel::ShowTacticalDrillPanel() {
    ShowWithSubPanel(*tacticalDrillPanel);
}

void UIOperationMenuPanel::ShowAnimaHarvestPanel() {
    ShowWithSubPanel(*animaHarvestPanel);
}

void UIOperationMenuPanel::ShowGauntletPanel() {
    ShowWithSubPanel(*gauntletPanel);
}

} // namespace pellinor
