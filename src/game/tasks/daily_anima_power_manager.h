#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class DailyResetTimeManager;
class GameController;
class GameDataManager;

enum class DailyAnimaPowerMealType { None = 0, Lunch = 1, Dinner = 2 };

/// Chooses the foods on the menu of each daily meal: a random pick from the game data's foods, fixed for the rest of
/// the day, with no food on two menus at once.
class DailyAnimaPowerManager : public Object {
public:
    static constexpr int MEAL_COUNT = 2;

    explicit DailyAnimaPowerManager(GameController& gameController);
    void Dispose();

    /// The same menu, in the same order, until the daily reset or a restart.
    [[nodiscard]] std::optional<std::vector<std::string>> TryGetCurrentMealWithType(DailyAnimaPowerMealType mealType);
    void ClearCurrentMeal() { currentDailyAnimaPowerMealByType.clear(); }

private:
    Ref<GameDataManager> gameDataManager;
    Ref<DailyResetTimeManager> dailyResetTimeManager;
    Map<DailyAnimaPowerMealType, std::vector<std::string>> currentDailyAnimaPowerMealByType;
    Subscriptions subscriptions;
};

} // namespace pellinor
