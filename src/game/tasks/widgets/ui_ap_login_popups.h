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
    void OnClicked();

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
    void Init();
    /// Fills the template's cards in order; a card with no food has its holder hidden, and foods beyond the cards
    /// are left out.
    void Populate(const UIFoodMenuSelectionPopupModel& model);
    void Depopulate();
    void Dispose();
    /// Gone at once, without its closing animation.
    void HideImmediately();

protected:
    void OnDestroyed() override { Dispose(); }

private:
    std::vector<Ref<UIFoodCard>> foodCards;
    std::vector<Ref<SceneObject>> foodCardHolders;
    bool isInitialized = false;
};

/// The chosen food, cooked; its close button lets the screen show what the meal paid, once the cooking is over.
class UIFoodCookingAPRechargePopup : public Popup {
public:
    /// The state that the cooking animation ends in.
    static constexpr std::string_view IDLE_COOKING_ANIM_ID = "Anim_AfterFoodCookingIdle";

    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIFoodCookingAPRechargePopupModel& model);
    /// The close button waits for the cooking animation to reach its last state.
    void StartFoodCooking();
    void Dispose();
    bool IsCloseButtonInteractable() const;

private:
    Routine CookingRoutine();

    Ref<Image> foodImage;
    Ref<Text> foodNameText;
    Ref<ButtonWithEvent> closeButton;
    Ref<Animator> animator;
    UISimpleAtlasSpriteLoader spriteLoader;
    RoutineSlot cookingRoutine;
    bool isSubscribed = false;
};

} // namespace pellinor
