/*
 * Shows one boss at a time and reports clicks through public events without acting on them itself.
 * Its owner calls Initialize, binds the events, fills the page with SetGauntletDrillData and
 * finishes with Dispose.
 */
#pragma once

#include "game/data/game_data_types.h"
#include "game/operation/visualizers/base_operation_visualizer.h"

namespace pellinor {

class GameTestingController;
class PlayerGameProgression;
class UIGauntletStageSelectionPanel;
struct TacticalDrillActData;
struct TacticalDrillModeChapterData;

/// The gauntlet's act page: a boss's difficulties, its portrait and ground, the time to the weekly reset and the
/// chosen difficulty's rewards and entry.
class GauntletVisualizer : public BaseOperationVisualizer<UIGauntletStageSelectionPanel> {
public:
    Event<> EventNextModeButtonClicked;
    Event<> EventPreviousModeButtonClicked;
    Event<std::string> EventActButtonClicked;
    Event<> EventEnemyInfoButtonClicked;

    void Initialize() override;
    void Dispose() override;
    void ShowUI();
    void HideUI();
    // currentCurrency only affects the colour of the price. isAvailableToPlay alone enables the
    // entry button, and isSkipChapterSelection turns off both boss arrows.
    void SetGauntletDrillData(const TacticalDrillModeChapterData& modeData,
                              const Rows<TacticalDrillActData>& actDataList, TacticalDrillActData& currentActData,
                              const PlayerGameProgression& playerProgression, int currentCurrency,
                              bool isSkipChapterSelection, bool isAvailableToPlay);
    const Ref<UIGauntletStageSelectionPanel>& Page() const { return uiActInfoPanel; }

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::Gauntlet; }
    void OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void OnNextClicked();
    void OnPreviousClicked();
    bool IsForceUnlocked() const;
    // True while the page's buttons are bound; it keeps SubscribeEvent from binding them twice.
    bool isPageSubscribed = false;
    // Null before Initialize and after Dispose, which counts as not force unlocked.
    Ref<GameTestingController> gameTestingController;
};

} // namespace pellinor
