/*
 * Shows a grid of pooled product cards and reports which one the player wants to buy. The panel
 * rents cards as the list grows, keeps them for later fills, hides the surplus and returns them
 * all in Dispose. A card holds a sprite loader for the length of its rental and a product id while
 * it is shown. A click runs from the button to the card, which adds its id, then to the panel,
 * which passes the id on to its own listeners.
 */
#include "game/shop/widgets/ui_shop_devadi_cache_panel.h"

#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr Logger NODE_LOG("{0} | ", "UIShopDevadiCacheProductNode");
constexpr Logger PANEL_LOG("{0} | ", "UIShopDevadiCachePanel");

// Lets a card layout leave out optional parts: a null reference is skipped.
void Activate(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

REGISTER_COMPONENT(UIShopDevadiCacheProductNode);
REGISTER_COMPONENT(UIShopDevadiCachePanel);

// ---- Card

void UIShopDevadiCacheProductNode::Describe(Fields& fields) {
    PoolObject<UIShopDevadiCacheProductNode>::Describe(fields);
    fields("bgImage", bgImage);
    fields("productImage", productImage);
    fields("productNameText", productNameText);
    fields("priceText", priceText);
    fields("limitTagObject", limitTagObject);
    fields("limitText", limitText);
    fields("lockedObject", lockedObject);
    fields("maximumPurchaseObject", maximumPurchaseObject);
    fields("unlockConditionText", unlockConditionText);
    fields("bonusTagObject", bonusTagObject);
    fields("bonusTagText", bonusTagText);
    fields("lockBonusTagObject", lockBonusTagObject);
    fields("lockBonusTagText", lockBonusTagText);
    fields("notificationObject", notificationObject);
    fields("purchaseButton", purchaseButton);
}

void UIShopDevadiCacheProductNode::OnRented() {
    PoolObject<UIShopDevadiCacheProductNode>::OnRented();
    // Made per rental and disposed in OnReturned, so a card waiting in the pool holds no loader.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (purchaseButton)
        purchaseButton->ButtonClicked.Add(this, &UIShopDevadiCacheProductNode::OnPurchaseButtonClicked);
}

void UIShopDevadiCacheProductNode::OnReturned() {
    if (purchaseButton.IsLive())
        purchaseButton->ButtonClicked.Remove(this);
    // Sprites are released before the base class finishes the return.
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    PoolObject<UIShopDevadiCacheProductNode>::OnReturned();
}

void UIShopDevadiCacheProductNode::Show(const UIShopDevadiCacheProductNodeModel& model) {
    // Set before the card becomes active, so a click on a visible card finds the id of the product
    // it shows.
    productId = model.ProductInfoModel.ProductId;
    SetNode(model);
    GetSceneObject()->SetActive(true);
}

void UIShopDevadiCacheProductNode::Hide() {
    // Hide keeps the card rented with its loader and click handler in place. Clearing the id makes
    // OnPurchaseButtonClicked refuse a click until the next Show.
    productId.clear();
    if (spriteLoader) {
        spriteLoader->UnloadSprite(bgImage.Get());
        spriteLoader->UnloadSprite(productImage.Get());
    }
    GetSceneObject()->SetActive(false);
}

void UIShopDevadiCacheProductNode::SetNode(const UIShopDevadiCacheProductNodeModel& model) {
    const UIShopDevadiCacheProductInfoModel& info = model.ProductInfoModel;
    const UIShopDevadiCacheProductStatusModel& status = model.ProductStatusModel;
    const UIShopDevadiCacheProductImageModel& image = model.ProductImageModel;
    SetPrice(info.ProductPrice);
    SetProductName(info.ProductName);
    // The lock state goes in as well, since it decides which of the two bonus tags appears.
    SetBonus(status.IsLock, info.HasBonus, info.Bonus);
    SetNotification(status.HasNotification);
    SetLimit(status.IsReachLimit, status.ProductLimit);
    SetLock(status.IsLock, status.IsReachLimit, status.UnlockCondition);
    SetBgImage(image.BgSpriteAtlas, image.BgSpriteName);
    SetProductImage(image.ProductSpriteAtlas, image.ProductSpriteName);
}

void UIShopDevadiCacheProductNode::SetPrice(const std::string& price) {
    if (priceText)
        priceText->SetText(price);
}

void UIShopDevadiCacheProductNode::SetProductName(const std::string& productName) {
    if (productNameText)
        productNameText->SetText(productName);
}

void UIShopDevadiCacheProductNode::SetBonus(bool isLock, bool hasBonus, const std::string& bonus) {
    // At most one tag is on. A bonus on a locked product lights lockBonusTagObject, on an unlocked
    // one bonusTagObject, and without a bonus both are off. Both texts are set either way.
    Activate(bonusTagObject, hasBonus && !isLock);
    Activate(lockBonusTagObject, hasBonus && isLock);
    if (bonusTagText)
        bonusTagText->SetText(bonus);
    if (lockBonusTagText)
        lockBonusTagText->SetText(bonus);
}

void UIShopDevadiCacheProductNode::SetNotification(bool hasNotification) {
    Activate(notificationObject, hasNotification);
}

void UIShopDevadiCacheProductNode::SetLimit(bool isReachLimit, const std::string& limit) {
    if (!limitText)
        return;
    // Once the limit is reached the remaining count gives way to the object that SetLock switches
    // on.
    limitText->GetSceneObject()->SetActive(!isReachLimit);
    limitText->SetText(limit);
}

void UIShopDevadiCacheProductNode::SetLock(bool isLock, bool isReachLimit, const std::string& unlockCondition) {
    // One cover serves both causes. With isLock false and isReachLimit true, the cover and
    // maximumPurchaseObject are on and the condition text is off.
    Activate(lockedObject, isLock || isReachLimit);
    Activate(maximumPurchaseObject, isReachLimit);
    if (!unlockConditionText)
        return;
    // Depends on the limit alone: a product both locked and at its limit shows the maximum notice
    // instead of the unlock condition.
    unlockConditionText->GetSceneObject()->SetActive(!isReachLimit);
    unlockConditionText->SetText(unlockCondition);
}

void UIShopDevadiCacheProductNode::SetBgImage(const std::string& atlasName, const std::string& spriteName) {
    // The loader exists only while the card is rented, so outside a rental this does nothing.
    if (spriteLoader && bgImage)
        spriteLoader->LoadSprite(bgImage.Get(), atlasName, spriteName, 1, 0);
}

void UIShopDevadiCacheProductNode::SetProductImage(const std::string& atlasName, const std::string& spriteName) {
    if (spriteLoader && productImage)
        spriteLoader->LoadSprite(productImage.Get(), atlasName, spriteName, 1, 0);
}

void UIShopDevadiCacheProductNode::OnPurchaseButtonClicked() {
    // An empty id means the card shows no product, so the click is logged and goes no further.
    if (productId.empty()) {
        NODE_LOG.Error("OnPurchaseButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

// ---- Panel

void UIShopDevadiCachePanel::Describe(Fields& fields) {
    fields("productNodePrototype", productNodePrototype);
    fields("productContainer", productContainer);
}

void UIShopDevadiCachePanel::Init() {
    productNodes.clear();
    // Only a prototype placed under a parent is hidden; one without a parent is not touched.
    if (productNodePrototype && productNodePrototype->GetSceneObject()->GetTransform()->Parent())
        productNodePrototype->GetSceneObject()->SetActive(false);
}

void UIShopDevadiCachePanel::Populate(const UIShopDevadiCachePanelModel& model) {
    const int count = Count(model.ProductNodeModels);
    // Goes up from 0, which GetProductNode relies on: a new card is appended and so lands at the
    // index asked for.
    for (int index = 0; index < count; ++index)
        if (const Ref<UIShopDevadiCacheProductNode> node = GetProductNode(index))
            node->Show(model.ProductNodeModels[index]);
    // After 5 products a fill with 3 hides cards 3 and 4 but keeps them rented, and a later fill
    // with 5 shows them again. An empty model hides every card.
    for (int index = count; index < Count(productNodes); ++index)
        if (productNodes[index])
            productNodes[index]->Hide();
}

void UIShopDevadiCachePanel::Show() {
    GetSceneObject()->SetActive(true);
}

void UIShopDevadiCachePanel::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIShopDevadiCachePanel::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

void UIShopDevadiCachePanel::Dispose() {
    for (const Ref<UIShopDevadiCacheProductNode>& node : productNodes)
        if (node.IsLive()) {
            // Unsubscribes before the return, so the card's next renter does not send clicks here.
            node->EventPurchaseButtonClicked.Remove(this);
            node->Return();
        }
    productNodes.clear();
}

Ref<UIShopDevadiCacheProductNode> UIShopDevadiCachePanel::GetProductNode(int index) {
    // Reused cards leave at this point, so the handler below is added just once per rental.
    if (index < Count(productNodes))
        return productNodes[index];
    // Without a prototype the list does not grow, and Populate skips the product.
    if (!productNodePrototype)
        return nullptr;
    Ref<UIShopDevadiCacheProductNode> node = productNodePrototype->Rent(productContainer.Get());
    node->EventPurchaseButtonClicked.Add(this, &UIShopDevadiCachePanel::OnProductButtonClicked);
    productNodes.push_back(node);
    return node;
}

void UIShopDevadiCachePanel::OnProductButtonClicked(const std::string& productId) {
    if (productId.empty()) {
        PANEL_LOG.Error("OnProductButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

} // namespace pellinor
