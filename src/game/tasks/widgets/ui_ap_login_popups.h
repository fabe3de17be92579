#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/popups/popup.h"
#include "game/ui/row_list.h"

namespace pellinor {

class ButtonWithEvent;

struct UIFoodCardModel {
    std::string FoodId;
    std::string FoodName; // already localised
    std::string FoodAtlasName;
    std::string FoodSpriteName;
};

struct UIFoodMenuSelectionPopupModel {
    std::vector<UIFoodCardModel> FoodCardModels;
};

struct UIFoodCookingAPRechargePopupModel {
    std::string FoodName; // already localised
    std::string FoodAtlasName;
    std::string FoodSpriteName;
};

/// One food on a meal's menu: its picture and name, and the tap that chooses it.
class UIFoodCard : public Component {
public:
    Event<std::string> EventFoodCardClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIFoodCardModel& model);
    void Depopulate();
    void Dispose();

private:
    void OnClicked() { EventFoodCardClicked(foodId); }

    Ref<Text> foodNameText;
    Ref<Image> foodImage;
    Ref<ButtonWithEvent> gameButton;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string foodId;
};

/// The foods of one meal today. It has no way back: it closes when the player picks a food.
class UIFoodMenuSelectionPopup : public Popup {
public:
    Event<std::string> EventFoodCardClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIFoodMenuSelectionPopupModel& model);
    void Depopulate() { foodCards.Resize(0); }

private:
    RowList<UIFoodCard> foodCards;
};

/// The chosen food, cooked; its close button lets the screen show what the meal paid.
class UIFoodCookingAPRechargePopup : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIFoodCookingAPRechargePopupModel& model);
    void Dispose();

private:
    Ref<Image> foodImage;
    Ref<Text> foodNameText;
    Ref<ButtonWithEvent> closeButton;
    UISimpleAtlasSpriteLoader spriteLoader;
    bool isSubscribed = false;
};

} // namespace pellinor
