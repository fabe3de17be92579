#pragma once

#include "game/data/game_data_types.h"
#include "game/operation/visualizers/base_operation_visualizer.h"

namespace pellinor {

class PlayerGameProgression;
class UIAnimaHarvestPanel;
struct AnimaHarvestActData;
struct AnimaHarvestModeChapterData;
struct UIGenericActInfoModel;
struct UIGenericSecondaryButtonModel;

/// The harvest's act page: it turns a ground, its acts and the player's progress and stamina into the page's models
/// and relays the page's buttons to the act step.
class AnimaHarvestVisualizer : public BaseOperationVisualizer<UIAnimaHarvestPanel> {
public:
    Event<> EventNextModeButtonClicked;
    Event<> EventPreviousModeButtonClicked;
    Event<std::string> EventActSelected;

    void ShowUI();
    void HideUI();
    void SetAnimaHarvestData(const AnimaHarvestModeChapterData& modeData, const Rows<AnimaHarvestActData>& actDataList,
                             AnimaHarvestActData& currentActData, const PlayerGameProgression& playerProgression,
                             bool isFocusActIndex, bool isAvailableToPlay, bool isCurrencyEnoughToEnterAct);
    void SetSweepData(int sweepCount, int totalCurrencyRequired, bool isEnableDecreaseButton,
                      bool isEnableIncreaseButton, bool isAvailableToPlay, bool isCurrencyEnoughForSweep);
    const Ref<UIAnimaHarvestPanel>& Page() const { return uiActInfoPanel; }

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::AnimaHarvest; }
    void OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void OnNextClicked();
    void OnPreviousClicked();
    bool isPageSubscribed = false;
};

} // namespace pellinor
