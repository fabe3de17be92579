/*
 * Drives the food widgets of the meal flow: a menu popup that hands its template cards one food
 * each, and a second popup that shows the chosen food while it cooks. A tap travels from a card's
 * button to the card, which adds its food id, and on through a relay to the menu popup's own
 * event. Each popup wires its relays once, guarded by a flag, and ends Populate by showing itself,
 * so it can be filled again. Disposing a popup drops its relays and disposes the sprite loaders.
 */
#include "game/tasks/widgets/ui_ap_login_popups.h"

#include "engine/animation/animator.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr Logger CARD_LOG("UIFoodCard: ");
constexpr Logger COOKING_LOG("UIFoodCookingAPRechargePopup: ");
constexpr Logger SELECTION_LOG("UIFoodMenuSelectionPopup| ");

} // namespace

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

void UIFoodCard::OnClicked() {
    // The id is empty before the first Populate and again after Depopulate, so a tap on an
    // unfilled card ends here and raises nothing.
    if (foodId.empty()) {
        CARD_LOG.Error("Food card id is not set. Cannot handle click event.");
        return;
    }
    EventFoodCardClicked(foodId);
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
    fields("foodCards", foodCards);
    fields("foodCardHolders", foodCardHolders);
}

void UIFoodMenuSelectionPopup::Init() {
    // Populate calls Init on every fill; without the flag each fill would add the click handlers
    // and relays once more.
    if (std::exchange(isInitialized, true))
        return;
    for (const Ref<UIFoodCard>& card : foodCards)
        if (card)
            card->Init();
    // A mismatch is only logged, since Populate checks its index against both lists; a spare card
    // without a holder simply stays visible.
    if (foodCardHolders.size() != foodCards.size())
        SELECTION_LOG.Error("{0}: Food card holders count {1} is not equal to food cards count {2} , please check the "
                            "popup's template.",
                            "Init", foodCardHolders.size(), foodCards.size());
    for (const Ref<UIFoodCard>& card : foodCards)
        if (card)
            card->EventFoodCardClicked.Relay(this, EventFoodCardClicked);
}

void UIFoodMenuSelectionPopup::Populate(const UIFoodMenuSelectionPopupModel& model) {
    Init();
    // With 3 cards and 2 foods, cards 0 and 1 are filled and holder 2 is hidden.
    for (std::size_t i = 0; i < foodCards.size(); ++i) {
        if (i < model.FoodCardModels.size()) {
            if (foodCards[i])
                foodCards[i]->Populate(model.FoodCardModels[i]);
        } else if (i < foodCardHolders.size() && foodCardHolders[i]) {
            foodCardHolders[i]->SetActive(false);
        }
    }
    // HideImmediately leaves the object inactive, so it is switched on again before Show.
    GetSceneObject()->SetActive(true);
    Show();
}

void UIFoodMenuSelectionPopup::Depopulate() {
    for (const Ref<UIFoodCard>& card : foodCards)
        if (card)
            card->Depopulate();
}

void UIFoodMenuSelectionPopup::Dispose() {
    // This also runs from OnDestroyed, when a card may already be gone, hence the check for a live
    // one.
    for (const Ref<UIFoodCard>& card : foodCards)
        if (card.IsLive()) {
            card->EventFoodCardClicked.Remove(this);
            card->Dispose();
        }
    // With the list empty, a second call, such as OnDestroyed after an explicit Dispose, finds
    // nothing to do.
    foodCards.clear();
}

void UIFoodMenuSelectionPopup::HideImmediately() {
    SetHide();
    GetSceneObject()->SetActive(false);
}

void UIFoodCookingAPRechargePopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("foodImage", foodImage);
    fields("foodNameText", foodNameText);
    fields("closeButton", closeButton);
    fields.Optional("cookingAnimator", animator);
}

void UIFoodCookingAPRechargePopup::StartFoodCooking() {
    if (!animator) {
        COOKING_LOG.Error("StartFoodCooking: animator is null");
        return;
    }
    // Running in the slot lets Dispose stop the wait.
    cookingRoutine.Restart(CookingRoutine());
}

Routine UIFoodCookingAPRechargePopup::CookingRoutine() {
    closeButton->SetInteractable(false);
    // An animator that disappears during the wait also ends it, so the close button is not left
    // locked.
    co_await WaitUntil([this] { return !animator || animator->CurrentState().IsName(IDLE_COOKING_ANIM_ID); });
    closeButton->SetInteractable(true);
}

bool UIFoodCookingAPRechargePopup::IsCloseButtonInteractable() const {
    return closeButton && closeButton->Interactable();
}

void UIFoodCookingAPRechargePopup::Populate(const UIFoodCookingAPRechargePopupModel& model) {
    foodNameText->SetText(model.FoodName);
    spriteLoader.LoadSprite(foodImage.Get(), model.FoodAtlasName, model.FoodSpriteName);
    // Populate can run for food after food, while the relay must be added once; Dispose resets the
    // flag.
    if (!std::exchange(isSubscribed, true))
        closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    GetSceneObject()->SetActive(true);
    Show();
}

void UIFoodCookingAPRechargePopup::Dispose() {
    // Stopped first, because the routine uses the animator and the close button whenever it
    // resumes.
    cookingRoutine.Stop();
    spriteLoader.Dispose();
    if (std::exchange(isSubscribed, false) && closeButton.IsLive())
        closeButton->ButtonClicked.Remove(this);
}

} // namespace pellinor
