#pragma once

#include "engine/core/date_time.h"
#include "game/data/game_data_types.h"
#include "game/modes/chapter_act_visualizer.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameTestingController;
class PlayerGameProgression;
class UITacticalDrillPanel;
struct TacticalDrillActData;
struct TacticalDrillModeChapterData;
struct UIGenericActInfoModel;
struct UIGenericSecondaryButtonModel;

/// The drill's act page: it turns a chapter, its acts and the player's progress and tickets into the page's models
/// and relays the page's buttons to the act step.
class TacticalDrillVisualizer : public ChapterActVisualizer<UITacticalDrillPanel> {
public:
    static constexpr std::string_view SWEEP_BUTTON_KEY =
        LocalizationKeys::MainMenu::Operation::TacticalDrills::SWEEP_BUTTON;

    Event<> EventTacticalDrillCurrencyButtonClicked;

    void SetTacticalDrillData(const TacticalDrillModeChapterData& modeData,
                              const Rows<TacticalDrillActData>& actDataList, TacticalDrillActData& currentActData,
                              const PlayerGameProgression& playerProgression, int currentCurrency, int maxCurrency,
                              TimeSpan rechargeTime, bool isFocusActIndex, bool isAvailableToPlay);
    void SetCurrencyText(int currentCurrency, int maxCurrency);
    void SetActiveRechargeTimer(bool isActive);
    void SetRechargeTimerText(TimeSpan rechargeTime);
    void SetSweepData(int sweepCount, int totalCurrencyRequired, int currentCurrency, bool isEnableDecreaseButton,
                      bool isEnableIncreaseButton, bool isAvailableToPlay, const std::string& localizationKey);

    /// Two texts: the ticket icon, then the amount, in the error colour when the tickets do not reach it.
    static std::vector<std::string> GetButtonParams(int requiredAmount, int currentCurrency);
    /// Three texts: the ticket icon, the current count (in the error colour below 1) and the maximum.
    static std::vector<std::string> GetCurrencyParams(int currentCurrency, int maxCurrency);

protected:
    UIPageEnum ActInfoPageEnum() const override { return UIPageEnum::TacticalDrill; }
    void OnLoadActInfoPageCompleted(BaseUIOperationActInfoPanel& actInfoPanel) override;
    void SubscribePageEvents(UITacticalDrillPanel& page) override;
    void UnsubscribePageEvents(UITacticalDrillPanel& page) override;

private:
    UIGenericActInfoModel CreateActInfoModel(const TacticalDrillModeChapterData& modeData,
                                             TacticalDrillActData& currentActData,
                                             const PlayerGameProgression& playerProgression, int currentCurrency,
                                             bool isAvailableToPlay) const;
};

} // namespace pellinor
