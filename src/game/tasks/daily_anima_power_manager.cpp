/*
 * Draws each meal's menu the first time it is asked for and keeps it in a map keyed by meal type,
 * so later requests get a copy of the stored menu. The subscription made in the constructor
 * empties the map when the daily reset passes, and the next request draws afresh. A request that
 * fails a check stores nothing, so the next one tries again.
 */
#include "game/tasks/daily_anima_power_manager.h"

#include "engine/core/random.h"
#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/daily_reset_time_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("DailyAnimaPowerManager: ");

} // namespace

DailyAnimaPowerManager::DailyAnimaPowerManager(GameController& gameController)
    : gameDataManager(gameController.GetGameDataManager()),
      dailyResetTimeManager(gameController.GetDailyResetTimeManager().Get()) {
    if (dailyResetTimeManager)
        subscriptions.Add(dailyResetTimeManager->EventPassDailyResetTime, this,
                          &DailyAnimaPowerManager::ClearCurrentMeal);
}

void DailyAnimaPowerManager::Dispose() {
    subscriptions.Clear();
    gameDataManager = nullptr;
    dailyResetTimeManager = nullptr;
}

std::optional<std::vector<std::string>>
DailyAnimaPowerManager::TryGetCurrentMealWithType(DailyAnimaPowerMealType mealType) {
    if (const std::vector<std::string>* chosen = currentDailyAnimaPowerMealByType.TryGet(mealType))
        return *chosen;
    const auto& foods = gameDataManager->GetDailyAnimaPowerItemData();
    if (foods.empty()) {
        LOG.Error("TryGetCurrentMealWithType: Can't get current meal because game data doesn't contain any "
                  "DailyAnimaPowerItemData.");
        return std::nullopt;
    }
    const Shared<GameConfig> config = gameDataManager->GetGameConfig();
    const int amount = config ? config->DailyAnimaPowerFoodPerMealAmount : 0;
    // Enough food for every meal is demanded up front, so the first menu drawn cannot leave the
    // second short: at 3 foods per meal, 5 foods are refused although one menu would fit.
    if (Count(foods) < amount * MEAL_COUNT) {
        LOG.Error("{0}: Can't get appropriate food for each meal because FoodPerMealAmount is equal to {1} which is "
                  "invalid for current food amount {2}",
                  "TryGetCurrentMealWithType", amount, Count(foods));
        return std::nullopt;
    }
    Set<std::string> used;
    for (const auto& [type, menu] : currentDailyAnimaPowerMealByType)
        if (type != mealType)
            for (const std::string& food : menu)
                used.insert(food);
    std::vector<std::string> available;
    for (const auto& [id, food] : foods)
        if (!used.contains(id))
            available.push_back(id);
    // The total can suffice and this still fail: with 6 foods, 3 per meal and both Lunch and
    // Dinner stored, a request for None finds nothing left.
    if (Count(available) < amount) {
        LOG.Error("{0}: Not enough available foods for {1}. Available: {2}, Required: {3}", "TryGetCurrentMealWithType",
                  "mealType", Count(available), amount);
        return std::nullopt;
    }
    std::vector<std::string> menu;
    // Each pick is erased from the candidates, so a menu never repeats a food. With 5 candidates
    // and 3 wanted, the index is drawn from 5, then 4, then 3.
    while (Count(menu) < amount) {
        const size_t index = Random::Index(available.size());
        menu.push_back(available[index]);
        available.erase(available.begin() + std::ptrdiff_t(index));
    }
    currentDailyAnimaPowerMealByType[mealType] = menu;
    return menu;
}

} // namespace pellinor
