#pragma once

#include "game/data/game_data_types.h"
#include "game/modes/chapter_act_visualizer.h"

namespace pellinor {

class PlayerGameProgression;
class UIAnimaHarvestPanel;
struct AnimaHarvestActData;
struct AnimaHarvestModeChapterData;
struct UIGenericActInfoModel;
struct UIGenericSecondaryButtonModel;

/// The harvest's act page: it turns a ground, its acts and the player's progress and stamina into the page's models
/// and relays the page's buttons to the act step.
class AnimaHarvestVisualizer : public ChapterActVisualizer<UIAnimaHarvestPanel> {
public:
    void SetAnimaHarvestData(const AnimaHarvestModeChapterData& modeData, const Rows<AnimaHarvestActData>& actDataList,
                             AnimaHarvestActData& currentActData, const PlayerGameProgression& playerProgression,
                             bool isFocusActIndex, bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct);
    void SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                      bool isEnableIncreaseButton, bool isAvailableToPlay, bool isCurrencyEnoughForSweep);

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::AnimaHarvest; }
    void OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) override;
};

} // namespace pellinor
