#include "game/tasks/widgets/ui_ap_login_popups.h"

#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIFoodCard);
REGISTER_COMPONENT(UIFoodMenuSelectionPopup);
REGISTER_COMPONENT(UIFoodCookingAPRechargePopup);

void UIFoodCard::Describe(Fields& fields) {
    fields("foodNameText", foodNameText);
    fields("foodImage", foodImage);
    fields("gameButton", gameButton);
}

void UIFoodCard::Init() {
    gameButton->ButtonClicked.Add(this, &UIFoodCard::OnClicked);
}

void UIFoodCard::Populate(const UIFoodCardModel& model) {
    foodId = model.FoodId;
    foodNameText->SetText(model.FoodName);
    spriteLoader.LoadSprite(foodImage.Get(), model.FoodAtlasName, model.FoodSpriteName);
}

void UIFoodCard::Depopulate() {
    spriteLoader.UnloadAll();
    foodId.clear();
}

void UIFoodCard::Dispose() {
    spriteLoader.Dispose();
}

void UIFoodMenuSelectionPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    foodCards.Describe(fields, "foodCardTemplate", "foodCardHolder");
    foodCards.OnCreated(
        Bind(this, [this](UIFoodCard& card) { card.EventFoodCardClicked.Relay(this, EventFoodCardClicked); }));
}

void UIFoodMenuSelectionPopup::Populate(const UIFoodMenuSelectionPopupModel& model) {
    foodCards.Populate(model.FoodCardModels);
    GetSceneObject()->SetActive(true);
    Show();
}

void UIFoodCookingAPRechargePopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("foodImage", foodImage);
    fields("foodNameText", foodNameText);
    fields("closeButton", closeButton);
}

void UIFoodCookingAPRechargePopup::Populate(const UIFoodCookingAPRechargePopupModel& model) {
    foodNameText->SetText(model.FoodName);
    spriteLoader.LoadSprite(foodImage.Get(), model.FoodAtlasName, model.FoodSpriteName);
    if (!std::exchange(isSubscribed, true))
        closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    GetSceneObject()->SetActive(true);
    Show();
}

void UIFoodCookingAPRechargePopup::Dispose() {
    spriteLoader.Dispose();
    if (std::exchange(isSubscribed, false) && closeButton.IsLive())
        closeButton->ButtonClicked.Remove(this);
}

} // namespace pellinor
