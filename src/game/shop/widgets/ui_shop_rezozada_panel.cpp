/*
 * Runs the row of Rezozada pack cards. The panel turns a list of pack models into cards: a card is
 * rented from the prototype when its slot is first needed, stays in productNodes in slot order and
 * is reused by later calls of Show. Surplus cards are hidden and go back to the pool only in
 * Dispose. Renting a card connects its button and creates its sprite loader, and returning it
 * undoes both. A purchase click travels from the button to the card, which adds its product id,
 * and on through the panel to the panel's listeners.
 */
#include "game/shop/widgets/ui_shop_rezozada_panel.h"

#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr Logger NODE_LOG("{0}| ", "UIShopRezozadaProductNode");
constexpr Logger PANEL_LOG("{0}| ", "UIShopRezozadaPanel");

} // namespace

REGISTER_COMPONENT(UIShopRezozadaProductNode);
REGISTER_COMPONENT(UIShopRezozadaPanel);

// ---- Card

void UIShopRezozadaProductNode::Describe(Fields& fields) {
    PoolObject<UIShopRezozadaProductNode>::Describe(fields);
    fields("productImage", productImage);
    fields("reflectImage", reflectImage);
    fields("amountText", amountText);
    fields("priceText", priceText);
    fields("limitTagObject", limitTagObject);
    fields("limitText", limitText);
    fields("extraAmountObject", extraAmountObject);
    fields("extraAmountText", extraAmountText);
    fields("bonusTagObject", bonusTagObject);
    fields("bonusTagText", bonusTagText);
    fields("purchaseButton", purchaseButton);
}

void UIShopRezozadaProductNode::OnRented() {
    PoolObject<UIShopRezozadaProductNode>::OnRented();
    // Made anew for each rental, because OnReturned disposes of the previous one.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (purchaseButton)
        purchaseButton->ButtonClicked.Add(this, &UIShopRezozadaProductNode::OnPurchaseButtonClicked);
}

void UIShopRezozadaProductNode::OnReturned() {
    // The button may have been destroyed before the card, for instance while a scene closes; then
    // there is nothing left to unsubscribe from.
    if (purchaseButton.IsLive())
        purchaseButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    // SetProductImage and Hide test for null, so they leave the images alone on a card that is not
    // rented.
    spriteLoader = nullptr;
    PoolObject<UIShopRezozadaProductNode>::OnReturned();
}

void UIShopRezozadaProductNode::Show(const std::optional<UIShopRezozadaProductNodeModel>& model) {
    if (!model) {
        NODE_LOG.Error("Show : product model is null");
        return;
    }
    productId = model->ProductInfoModel.ProductId;
    SetNode(*model);
    GetSceneObject()->SetActive(true);
}

// A card without a pack leaves the row: it could not be bought and would show the texts of a pack no longer offered.
void UIShopRezozadaProductNode::Hide() {
    // With an empty id OnPurchaseButtonClicked reports nothing, so a late click cannot buy the
    // pack shown before.
    productId.clear();
    if (spriteLoader) {
        spriteLoader->UnloadSprite(reflectImage.Get());
        spriteLoader->UnloadSprite(productImage.Get());
    }
    GetSceneObject()->SetActive(false);
}

void UIShopRezozadaProductNode::SetNode(const UIShopRezozadaProductNodeModel& model) {
    SetPrice(model.ProductInfoModel.ProductPrice);
    SetAmount(model.ProductInfoModel.RezozadaAmount);
    SetBonus(model.ProductInfoModel.HasBonus, model.ProductInfoModel.Bonus, model.ProductInfoModel.ExtraAmount);
    SetLimit(model.ProductStatusModel.HaveLimit, model.ProductStatusModel.ProductLimit);
    SetProductImage(model.ProductImageModel.ProductSpriteAtlas, model.ProductImageModel.ProductSpriteName);
}

void UIShopRezozadaProductNode::SetPrice(const std::string& price) {
    if (priceText)
        priceText->SetText(price);
}

void UIShopRezozadaProductNode::SetAmount(const std::string& amount) {
    if (amountText)
        amountText->SetText(amount);
}

void UIShopRezozadaProductNode::SetBonus(bool hasBonus, const std::string& bonus, const std::string& extraAmount) {
    if (extraAmountObject)
        extraAmountObject->SetActive(hasBonus);
    if (bonusTagObject)
        bonusTagObject->SetActive(hasBonus);
    // The texts are written even without a bonus, so a reused card does not keep the words of
    // another pack under its hidden ribbon.
    if (extraAmountText)
        extraAmountText->SetText(extraAmount);
    if (bonusTagText)
        bonusTagText->SetText(bonus);
}

void UIShopRezozadaProductNode::SetLimit(bool haveLimit, const std::string& limit) {
    if (limitTagObject)
        limitTagObject->SetActive(haveLimit);
    if (limitText)
        limitText->SetText(limit);
}

void UIShopRezozadaProductNode::SetProductImage(const std::string& atlasName, const std::string& spriteName) {
    if (!spriteLoader)
        return;
    if (productImage)
        spriteLoader->LoadSprite(productImage.Get(), atlasName, spriteName, 1, 0);
    // The same sprite as the product image, drawn at an alpha of 0.098, about 25 out of 255.
    if (reflectImage)
        spriteLoader->LoadSprite(reflectImage.Get(), atlasName, spriteName, DEFAULT_REFLECT_ALPHA, 0);
}

void UIShopRezozadaProductNode::OnPurchaseButtonClicked() {
    if (productId.empty()) {
        NODE_LOG.Error("OnPurchaseButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

// ---- Panel

void UIShopRezozadaPanel::Describe(Fields& fields) {
    fields("productNodePrototype", productNodePrototype);
    fields("productContainer", productContainer);
}

void UIShopRezozadaPanel::Init() {
    // Only forgets the cards without returning them, so Dispose has to come before a second Init.
    productNodes.clear();
    // A prototype that sits in the scene under a parent would show as an extra card, so it is
    // switched off.
    if (productNodePrototype && productNodePrototype->GetSceneObject()->GetTransform()->Parent())
        productNodePrototype->GetSceneObject()->SetActive(false);
}

void UIShopRezozadaPanel::Show(const UIShopRezozadaPanelModel& model) {
    const int count = Count(model.ProductNodeModels);
    for (int index = 0; index < count; ++index)
        if (const Ref<UIShopRezozadaProductNode> node = GetProductNode(index))
            node->Show(model.ProductNodeModels[index]);
    // Covers a list shorter than the last one: with five cards rented and three models, cards 3
    // and 4 are hidden and wait for a longer list.
    for (int index = count; index < Count(productNodes); ++index)
        if (productNodes[index])
            productNodes[index]->Hide();
    // Switched on last, so the cards are already filled when the row appears.
    GetSceneObject()->SetActive(true);
}

// The cards stay rented and keep their packs and images; the next Show fills them again.
void UIShopRezozadaPanel::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIShopRezozadaPanel::IsShown() const {
    // Reads the panel's own switch, so it can be true while a parent keeps the panel out of sight.
    return GetSceneObject()->IsActiveSelf();
}

void UIShopRezozadaPanel::Dispose() {
    for (const Ref<UIShopRezozadaProductNode>& node : productNodes)
        if (node.IsLive()) {
            // Unsubscribed before the return, as the card could otherwise be rented again
            // elsewhere and still report to this panel.
            node->EventPurchaseButtonClicked.Remove(this);
            node->Return();
        }
    productNodes.clear();
}

// Adds at most one card at the end, so indices must rise from 0 without gaps, as in Show. With one
// card held, asking for index 3 would put the new card in slot 1. Gives null when a new card is
// needed and there is no prototype.
Ref<UIShopRezozadaProductNode> UIShopRezozadaPanel::GetProductNode(int index) {
    if (index < Count(productNodes))
        return productNodes[index];
    if (!productNodePrototype)
        return nullptr;
    Ref<UIShopRezozadaProductNode> node = productNodePrototype->Rent(productContainer.Get());
    // Init may have switched the prototype off, so the card is switched on whatever state it comes
    // in.
    node->GetSceneObject()->SetActive(true);
    node->EventPurchaseButtonClicked.Add(this, &UIShopRezozadaPanel::OnProductButtonClicked);
    productNodes.push_back(node);
    return node;
}

void UIShopRezozadaPanel::OnProductButtonClicked(const std::string& productId) {
    if (productId.empty()) {
        PANEL_LOG.Error("OnProductButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

} // namespace pellinor
