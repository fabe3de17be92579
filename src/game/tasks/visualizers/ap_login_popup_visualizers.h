#pragma once

#include "game/tasks/daily_anima_power_manager.h"
#include "game/tasks/widgets/ui_ap_login_popups.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class GameDataManager;

/// Builds the meal popups' models from the day's menu and the food table.
class APLoginPopupUIModelConverter {
public:
    APLoginPopupUIModelConverter(DailyAnimaPowerManager* dailyAnimaPowerManager, GameDataManager* gameDataManager);
    void Dispose();

    /// Today's foods of the meal; a food missing from the food table is left out.
    [[nodiscard]] std::optional<UIFoodMenuSelectionPopupModel>
    GetUIFoodMenuSelectionPopupModel(DailyAnimaPowerMealType mealType) const;
    [[nodiscard]] std::optional<UIFoodCookingAPRechargePopupModel>
    GetUIFoodCookingAPRechargePopupModel(const std::string& foodId) const;

private:
    Ref<DailyAnimaPowerManager> dailyAnimaPowerManager;
    Ref<GameDataManager> gameDataManager;
};

/// The meal's food menu; a picked food closes it and is reported.
class APLoginFoodMenuSelectionPopupVisualizer : public BasePopupVisualizer<UIFoodMenuSelectionPopup> {
public:
    Event<std::string> EventFoodCardClicked;

    void Initialize(DailyAnimaPowerManager* dailyAnimaPowerManager, GameDataManager* gameDataManager);
    void Dispose() override;
    /// False when the meal has no menu today.
    bool ShowPopup(DailyAnimaPowerMealType mealType);
    /// Removes the menu at once, without its closing animation.
    void HideFoodSelectionPopup();

private:
    void SubscribePopupEvents(UIFoodMenuSelectionPopup& popup) override;

    std::optional<APLoginPopupUIModelConverter> modelConverter;
};

/// The cooked food; closing it is reported once it has gone.
class APLoginCookingResultPopupVisualizer : public BasePopupVisualizer<UIFoodCookingAPRechargePopup> {
public:
    void Initialize(DailyAnimaPowerManager* dailyAnimaPowerManager, GameDataManager* gameDataManager);
    void Dispose() override;
    bool ShowPopup(const std::string& foodId);
    /// The close button: the popup goes at once and the close is reported.
    void HideCookingResultPopup();

private:
    void SubscribePopupEvents(UIFoodCookingAPRechargePopup& popup) override;

    std::optional<APLoginPopupUIModelConverter> modelConverter;
};

} // namespace pellinor
