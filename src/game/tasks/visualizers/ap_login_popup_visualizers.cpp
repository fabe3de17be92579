#include "game/tasks/visualizers/ap_login_popup_visualizers.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "APLoginPopupUIModelConverter");

} // namespace

APLoginPopupUIModelConverter::APLoginPopupUIModelConverter(DailyAnimaPowerManager* dailyAnimaPowerManager,
                                                           GameDataManager* gameDataManager)
    : dailyAnimaPowerManager(dailyAnimaPowerManager), gameDataManager(gameDataManager) {}

void APLoginPopupUIModelConverter::Dispose() {
    dailyAnimaPowerManager = nullptr;
    gameDataManager = nullptr;
}

std::optional<UIFoodMenuSelectionPopupModel>
APLoginPopupUIModelConverter::TryCreateFoodMenuSelectionPopupModel(DailyAnimaPowerMealType mealType) const {
    const std::optional<std::vector<std::string>> foods =
        dailyAnimaPowerManager ? dailyAnimaPowerManager->TryGetCurrentMealWithType(mealType) : std::nullopt;
    if (!foods || foods->empty()) {
        LOG.Error("TryCreateFoodMenuSelectionPopupModel: no menu for meal {0}", int(mealType));
        return std::nullopt;
    }
    UIFoodMenuSelectionPopupModel model;
    for (const std::string& foodId : *foods)
        if (const std::optional<UIFoodCookingAPRechargePopupModel> food = TryCreateCookingResultPopupModel(foodId))
            model.FoodCardModels.push_back({.FoodId = foodId,
                                            .FoodName = food->FoodName,
                                            .FoodAtlasName = food->FoodAtlasName,
                                            .FoodSpriteName = food->FoodSpriteName});
    return model;
}

std::optional<UIFoodCookingAPRechargePopupModel>
APLoginPopupUIModelConverter::TryCreateCookingResultPopupModel(const std::string& foodId) const {
    const Shared<DailyAnimaPowerItemData> food =
        gameDataManager ? gameDataManager->TryGetDailyAnimaPowerItemData(foodId) : nullptr;
    if (!food) {
        LOG.Error("TryCreateCookingResultPopupModel: no food data for id {0}", foodId);
        return std::nullopt;
    }
    return UIFoodCookingAPRechargePopupModel{.FoodName =
                                                 LocalizationHelper::GetLocalizedString(food->LocalizationNameKey),
                                             .FoodAtlasName = food->ItemAtlasName,
                                             .FoodSpriteName = food->IconSpriteName};
}

void APLoginFoodMenuSelectionPopupVisualizer::Initialize(DailyAnimaPowerManager* dailyAnimaPowerManager,
                                                         GameDataManager* gameDataManager) {
    modelConverter.emplace(dailyAnimaPowerManager, gameDataManager);
}

void APLoginFoodMenuSelectionPopupVisualizer::Dispose() {
    if (modelConverter)
        modelConverter->Dispose();
    modelConverter.reset();
    BasePopupVisualizer::Dispose();
}

bool APLoginFoodMenuSelectionPopupVisualizer::ShowPopup(DailyAnimaPowerMealType mealType) {
    const std::optional<UIFoodMenuSelectionPopupModel> model =
        modelConverter ? modelConverter->TryCreateFoodMenuSelectionPopupModel(mealType) : std::nullopt;
    if (!model || model->FoodCardModels.empty())
        return false;
    LoadAndShow(Bind(this, [model = *model](UIFoodMenuSelectionPopup& popup) { popup.Populate(model); }));
    return true;
}

void APLoginFoodMenuSelectionPopupVisualizer::SubscribePopupEvents(UIFoodMenuSelectionPopup& popup) {
    subscriptions.Add(popup.EventFoodCardClicked, this, [this, shown = Ref(&popup)](const std::string& foodId) {
        CleanupPopup(shown);
        EventFoodCardClicked(foodId);
    });
}

void APLoginCookingResultPopupVisualizer::Initialize(DailyAnimaPowerManager* dailyAnimaPowerManager,
                                                     GameDataManager* gameDataManager) {
    modelConverter.emplace(dailyAnimaPowerManager, gameDataManager);
}

void APLoginCookingResultPopupVisualizer::Dispose() {
    if (modelConverter)
        modelConverter->Dispose();
    modelConverter.reset();
    BasePopupVisualizer::Dispose();
}

bool APLoginCookingResultPopupVisualizer::ShowPopup(const std::string& foodId) {
    const std::optional<UIFoodCookingAPRechargePopupModel> model =
        modelConverter ? modelConverter->TryCreateCookingResultPopupModel(foodId) : std::nullopt;
    if (!model)
        return false;
    LoadAndShow(Bind(this, [model = *model](UIFoodCookingAPRechargePopup& popup) { popup.Populate(model); }));
    return true;
}

void APLoginCookingResultPopupVisualizer::SubscribePopupEvents(UIFoodCookingAPRechargePopup& popup) {
    AnswerOn(popup, popup.EventCloseButtonClicked, &PopupVisualizerCore::RaiseEventCloseButtonClicked);
}

} // namespace pellinor
