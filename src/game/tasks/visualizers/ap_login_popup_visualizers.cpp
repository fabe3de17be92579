/*
 * Turns a meal type or a food id into a popup model, then loads the popup with it. The two
 * visualizers own a converter each, which reads the day's menu and the food table; it exists
 * between Initialize and Dispose, and outside that span ShowPopup returns false. Clicks run the
 * other way, from the popup through the subscriptions made in SubscribePopupEvents to the
 * visualizer's own events or its hide method.
 */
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
APLoginPopupUIModelConverter::GetUIFoodMenuSelectionPopupModel(DailyAnimaPowerMealType mealType) const {
    // A missing manager and a meal without a menu both give nullopt, so they end in the same error
    // and the same empty result.
    const std::optional<std::vector<std::string>> foods =
        dailyAnimaPowerManager ? dailyAnimaPowerManager->TryGetCurrentMealWithType(mealType) : std::nullopt;
    if (!foods) {
        LOG.Error("{0}: Can't get current meal with type {1}", "GetUIFoodMenuSelectionPopupModel",
                  mealType == DailyAnimaPowerMealType::Lunch ? "Lunch" : "Dinner");
        return std::nullopt;
    }
    UIFoodMenuSelectionPopupModel model;
    for (const std::string& foodId : *foods) {
        const Shared<DailyAnimaPowerItemData> food =
            gameDataManager ? gameDataManager->TryGetDailyAnimaPowerItemData(foodId) : nullptr;
        if (!food) {
            LOG.Error("GetUIFoodMenuSelectionPopupModel: Can't find food data for ID {0}", foodId);
            // One unknown food doesn't cost the player the menu: of three ids with one missing
            // from the table, two cards remain. If none is found, the model is still returned,
            // with no cards.
            continue;
        }
        model.FoodCardModels.push_back({.FoodId = foodId,
                                        .FoodName = LocalizationHelper::GetLocalizedString(food->LocalizationNameKey),
                                        .FoodAtlasName = food->ItemAtlasName,
                                        .FoodSpriteName = food->IconSpriteName});
    }
    return model;
}

std::optional<UIFoodCookingAPRechargePopupModel>
APLoginPopupUIModelConverter::GetUIFoodCookingAPRechargePopupModel(const std::string& foodId) const {
    const Shared<DailyAnimaPowerItemData> food =
        gameDataManager ? gameDataManager->TryGetDailyAnimaPowerItemData(foodId) : nullptr;
    if (!food) {
        LOG.Error("GetUIFoodCookingAPRechargePopupModel: Can't find food data for ID {0}", foodId);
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
    // With the converter gone, a later ShowPopup returns false until Initialize builds a new one.
    modelConverter.reset();
    BasePopupVisualizer::Dispose();
}

bool APLoginFoodMenuSelectionPopupVisualizer::ShowPopup(DailyAnimaPowerMealType mealType) {
    const std::optional<UIFoodMenuSelectionPopupModel> model =
        modelConverter ? modelConverter->GetUIFoodMenuSelectionPopupModel(mealType) : std::nullopt;
    // A menu whose foods are all missing from the food table counts as no menu, so an empty popup
    // is not opened.
    if (!model || model->FoodCardModels.empty())
        return false;
    // The callback holds its own copy of the model, because the local one ends with this method.
    // The true below means that the popup was requested, not that it is already on screen.
    LoadAndShow(Bind(this, [model = *model](UIFoodMenuSelectionPopup& popup) { popup.Populate(model); }));
    return true;
}

void APLoginFoodMenuSelectionPopupVisualizer::SubscribePopupEvents(UIFoodMenuSelectionPopup& popup) {
    // The click is passed on and nothing more; taking the menu down is left to a call of
    // HideFoodSelectionPopup.
    subscriptions.Add(popup.EventFoodCardClicked, this,
                      [this](const std::string& foodId) { EventFoodCardClicked(foodId); });
}

void APLoginFoodMenuSelectionPopupVisualizer::HideFoodSelectionPopup() {
    const Ref<UIFoodMenuSelectionPopup> popup = CurrentPopup();
    // Without a current popup no close is reported either, so a second call in a row doesn't raise
    // the event again once the popup is gone.
    if (!popup)
        return;
    popup->HideImmediately();
    CleanupPopup(popup);
    RaiseEventCloseButtonClicked();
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
        modelConverter ? modelConverter->GetUIFoodCookingAPRechargePopupModel(foodId) : std::nullopt;
    if (!model)
        return false;
    LoadAndShow(Bind(this, [model = *model](UIFoodCookingAPRechargePopup& popup) {
        popup.Populate(model);
        // Cooking starts after Populate, so the popup already has its food's name and sprite by
        // then.
        popup.StartFoodCooking();
    }));
    return true;
}

void APLoginCookingResultPopupVisualizer::SubscribePopupEvents(UIFoodCookingAPRechargePopup& popup) {
    subscriptions.Add(popup.EventCloseButtonClicked, this,
                      &APLoginCookingResultPopupVisualizer::HideCookingResultPopup);
}

void APLoginCookingResultPopupVisualizer::HideCookingResultPopup() {
    const Ref<UIFoodCookingAPRechargePopup> popup = CurrentPopup();
    if (!popup)
        return;
    CleanupPopup(popup);
    // Raised last, so listeners run after the popup has been cleaned up.
    RaiseEventCloseButtonClicked();
}

} // namespace pellinor
