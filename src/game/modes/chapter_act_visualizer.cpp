/*
 * Fills the three objective lines of an act-information model and, separately, drives the act page
 * shared by the drill and harvest modes. FillActObjectives is a free function that writes to
 * nothing but the model it is given. The visualizer hooks the page's events in SubscribeEvent and
 * passes them on through its own public events, with isPageSubscribed keeping the hooks and their
 * removal in pairs.
 */
#include "game/modes/chapter_act_visualizer.h"

#include "game/combat/battle/objective_localization_helper.h"
#include "game/data/records/act_data.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
#include "game/modes/harvest/widgets/ui_anima_harvest_panel.h"
#include "game/operation/player_progression_helper.h"
#include "game/operation/widgets/ui_generic_act_info.h"

namespace pellinor {

void FillActObjectives(UIGenericActInfoModel& model, GameModeEnum mode, const GameplayModeActData& act) {
    constexpr int OBJECTIVE_COUNT = 3;
    const std::array<bool, 3> completed = PlayerProgressionHelper::IsObjectivesCompleted(mode, act);
    std::optional<UIGenericActObjectiveModel>* lines[] = {&model.FirstObjectiveModel, &model.SecondObjectiveModel,
                                                          &model.ThirdObjectiveModel};
    bool isEveryObjectivePassed = true;
    int objectiveCount = 0;
    // Objective keys run from 1 while both arrays start at 0, hence the star - 1 below.
    for (int star = 1; star <= OBJECTIVE_COUNT; ++star) {
        const Shared<ObjectiveData>* objective = act.Objectives.TryGet(star);
        // A missing objective still gets an empty model in its line, but it neither blocks the
        // sweep nor enters the count: with stars 1 and 3 present and passed, CanSweep is true and
        // the requirement reads "2".
        if (!objective || !*objective) {
            *lines[star - 1] = UIGenericActObjectiveModel{};
            continue;
        }
        ++objectiveCount;
        isEveryObjectivePassed = isEveryObjectivePassed && completed[star - 1];
        *lines[star - 1] = MakeActObjectiveLine(**objective, completed[star - 1]);
    }
    model.CanSweep = isEveryObjectivePassed;
    model.SweepRequirementParam = std::to_string(objectiveCount);
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::ShowUI() {
    if (this->uiActInfoPanel)
        this->uiActInfoPanel->Show();
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::HideUI() {
    if (this->uiActInfoPanel)
        this->uiActInfoPanel->Hide();
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::SubscribeEvent() {
    BaseOperationVisualizer<TPanel>::SubscribeEvent();
    // The base part runs on each call, but the page is hooked once; without a page the flag stays
    // false, so a later call can still hook it.
    if (isPageSubscribed || !this->uiActInfoPanel)
        return;
    isPageSubscribed = true;
    TPanel& page = *this->uiActInfoPanel;
    page.EventNextModeButtonClicked.Add(this, &ChapterActVisualizer::OnNextClicked);
    page.EventPreviousModeButtonClicked.Add(this, &ChapterActVisualizer::OnPreviousClicked);
    page.EventActSelected.Relay(this, EventActSelected);
    SubscribePageEvents(page);
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::UnsubscribeEvent() {
    if (isPageSubscribed && this->uiActInfoPanel) {
        TPanel& page = *this->uiActInfoPanel;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &page.EventNextModeButtonClicked, &page.EventPreviousModeButtonClicked, &page.EventActSelected})
            event->Remove(this);
        UnsubscribePageEvents(page);
    }
    isPageSubscribed = false;
    BaseOperationVisualizer<TPanel>::UnsubscribeEvent();
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::OnNextClicked() {
    this->HideTooltip();
    EventNextModeButtonClicked();
}

template <class TPanel>
void ChapterActVisualizer<TPanel>::OnPreviousClicked() {
    this->HideTooltip();
    EventPreviousModeButtonClicked();
}

// The member bodies live in this .cpp, so a new page type needs its own instantiation here and an
// extern line in the header.
template class ChapterActVisualizer<UITacticalDrillPanel>;
template class ChapterActVisualizer<UIAnimaHarvestPanel>;

} // namespace pellinor
