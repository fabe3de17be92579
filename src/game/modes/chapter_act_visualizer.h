#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/operation/visualizers/base_operation_visualizer.h"

namespace pellinor {

class UIAnimaHarvestPanel;
class UITacticalDrillPanel;
struct GameplayModeActData;
struct UIGenericActInfoModel;

/// The act's objectives as the three lines of the act-information block, done or not, with the sweep open when every
/// one is done and the sweep requirement naming how many there are.
void FillActObjectives(UIGenericActInfoModel& model, GameModeEnum mode, const GameplayModeActData& act);

/// The act page of a mode whose chapters the player steps through, the drill's and the harvest's: the next and
/// previous buttons put away an open reward tooltip and are relayed, as is the act chosen. `TPanel` is the page; its
/// events beyond these are the mode's to bind.
template <class TPanel>
class ChapterActVisualizer : public BaseOperationVisualizer<TPanel> {
public:
    Event<> EventNextModeButtonClicked;
    Event<> EventPreviousModeButtonClicked;
    Event<std::string> EventActSelected;

    void ShowUI();
    void HideUI();
    const Ref<TPanel>& Page() const { return this->uiActInfoPanel; }

protected:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;
    /// The page's own events beyond the chapters' and the acts'.
    virtual void SubscribePageEvents(TPanel&) {}
    virtual void UnsubscribePageEvents(TPanel&) {}

private:
    void OnNextClicked();
    void OnPreviousClicked();

    bool isPageSubscribed = false;
};

extern template class ChapterActVisualizer<UITacticalDrillPanel>;
extern template class ChapterActVisualizer<UIAnimaHarvestPanel>;

} // namespace pellinor
