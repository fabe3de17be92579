/*
 * Declares a grid panel of product cards, the card itself and the models that describe a product.
 * A card's model is split into what the product is, its current state for the player and its
 * pictures, and SetNode spreads these over the small setters. The panel calls Show and Hide on
 * cards it keeps, while the pool calls OnRented and OnReturned around the whole rental. Callers
 * need Init first, may repeat Populate, and finish with Dispose.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;
class UISimpleAtlasSpriteLoader;

struct UIShopDevadiCacheProductInfoModel {
    std::string ProductId;
    std::string ProductName;
    std::string ProductPrice;
    // Decides whether a tag is visible; the text in Bonus alone does not bring one up.
    bool HasBonus = false;
    std::string Bonus;
};

struct UIShopDevadiCacheProductStatusModel {
    // Independent of IsLock, so both can be true; the limit then decides which message is shown.
    bool IsReachLimit = false;
    std::string ProductLimit;
    bool IsLock = false;
    std::string UnlockCondition;
    bool HasNotification = false;
};

struct UIShopDevadiCacheProductImageModel {
    std::string ProductSpriteAtlas;
    std::string ProductSpriteName;
    std::string BgSpriteAtlas;
    std::string BgSpriteName;
};

struct UIShopDevadiCacheProductNodeModel {
    UIShopDevadiCacheProductInfoModel ProductInfoModel;
    UIShopDevadiCacheProductStatusModel ProductStatusModel;
    UIShopDevadiCacheProductImageModel ProductImageModel;
};

// Order matters: the entry at position i fills the card at position i.
struct UIShopDevadiCachePanelModel {
    std::vector<UIShopDevadiCacheProductNodeModel> ProductNodeModels;
};

/// One Devadi Cache card: the product on its tier's plate, its name, price and purchases left, a bonus tag, a dot
/// for a free claim and the sold-out cover.
class UIShopDevadiCacheProductNode : public PoolObject<UIShopDevadiCacheProductNode> {
public:
    Event<const std::string&> EventPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Show(const UIShopDevadiCacheProductNodeModel& model);
    // Not a return to the pool: sprites and id are dropped, but the card stays ready for another
    // Show.
    void Hide();
    void SetNode(const UIShopDevadiCacheProductNodeModel& model);
    void SetPrice(const std::string& price);
    void SetProductName(const std::string& productName);
    void SetBonus(bool isLock, bool hasBonus, const std::string& bonus);
    void SetNotification(bool hasNotification);
    void SetLimit(bool isReachLimit, const std::string& limit);
    void SetLock(bool isLock, bool isReachLimit, const std::string& unlockCondition);
    void SetBgImage(const std::string& atlasName, const std::string& spriteName);
    void SetProductImage(const std::string& atlasName, const std::string& spriteName);

    // Empty before the first Show and after Hide.
    const std::string& ProductId() const { return productId; }

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    void OnPurchaseButtonClicked();

    Ref<Image> bgImage;
    Ref<Image> productImage;
    Ref<Text> productNameText;
    Ref<Text> priceText;
    Ref<SceneObject> limitTagObject;
    Ref<Text> limitText;
    Ref<SceneObject> lockedObject;
    Ref<SceneObject> maximumPurchaseObject;
    Ref<Text> unlockConditionText;
    Ref<SceneObject> bonusTagObject;
    Ref<Text> bonusTagText;
    Ref<SceneObject> lockBonusTagObject;
    Ref<Text> lockBonusTagText;
    Ref<SceneObject> notificationObject;
    Ref<GameButton> purchaseButton;
    // Lives from OnRented to OnReturned, which is why the setters that use it check for null.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string productId;
};

/// The Devadi Cache pages' grid of cards, shared by the daily, weekly and monthly tabs.
class UIShopDevadiCachePanel : public Component {
public:
    Event<const std::string&> EventPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIShopDevadiCachePanelModel& model);
    void Show();
    void Hide();
    void Dispose();

    // Also holds the hidden surplus cards, so its size is not the number of products on show.
    const std::vector<Ref<UIShopDevadiCacheProductNode>>& ProductNodes() const { return productNodes; }
    bool IsShown() const;

private:
    // Returns the card at this index or rents one and appends it. The index may be at most one
    // past the last card, and the result is null when there is no prototype.
    Ref<UIShopDevadiCacheProductNode> GetProductNode(int index);
    void OnProductButtonClicked(const std::string& productId);

    Ref<UIShopDevadiCacheProductNode> productNodePrototype;
    Ref<Transform> productContainer;
    std::vector<Ref<UIShopDevadiCacheProductNode>> productNodes;
};

} // namespace pellinor
