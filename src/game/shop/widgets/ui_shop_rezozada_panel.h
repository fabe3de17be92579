/*
 * Declares the Rezozada tab: nested models that describe one pack, the pooled card that shows it
 * and the panel that lays the cards out in a row. The panel's Show takes the whole list and fills
 * card after card through the card's own Show. Purchase events rise from card to panel and carry
 * the product id.
 */
#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;
class UISimpleAtlasSpriteLoader;

struct UIShopRezozadaProductInfoModel {
    std::string ProductId;
    std::string ProductPrice;
    std::string RezozadaAmount;
    bool HasBonus = false;
    // Shown only with HasBonus, which switches the ribbon and the extra amount together.
    std::string Bonus;
    std::string ExtraAmount;
};

struct UIShopRezozadaProductStatusModel {
    // Decides whether the limit tag is visible; ProductLimit is only its text.
    bool HaveLimit = false;
    std::string ProductLimit;
};

struct UIShopRezozadaProductImageModel {
    std::string ProductSpriteAtlas;
    std::string ProductSpriteName;
};

struct UIShopRezozadaProductNodeModel {
    UIShopRezozadaProductInfoModel ProductInfoModel;
    UIShopRezozadaProductStatusModel ProductStatusModel;
    UIShopRezozadaProductImageModel ProductImageModel;
};

struct UIShopRezozadaPanelModel {
    // The position is the slot: entry 0 goes to the first card, and cards beyond the end of the
    // list are hidden.
    std::vector<std::optional<UIShopRezozadaProductNodeModel>> ProductNodeModels;
};

/// One Rezozada pack: its image over a faint reflection, the amount, the price, the bonus ribbon with the extra
/// amount and, for a limited pack, the purchases left.
class UIShopRezozadaProductNode : public PoolObject<UIShopRezozadaProductNode> {
public:
    static constexpr float DEFAULT_REFLECT_ALPHA = 0.098f;

    Event<const std::string&> EventPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Show(const std::optional<UIShopRezozadaProductNodeModel>& model);
    void Hide();
    // Fills in only what the card displays. The product id is set by Show, so a card filled
    // through SetNode alone does not report the pack it displays.
    void SetNode(const UIShopRezozadaProductNodeModel& model);
    void SetPrice(const std::string& price);
    void SetAmount(const std::string& amount);
    void SetBonus(bool hasBonus, const std::string& bonus, const std::string& extraAmount);
    void SetLimit(bool haveLimit, const std::string& limit);
    void SetProductImage(const std::string& atlasName, const std::string& spriteName);

    const std::string& ProductId() const { return productId; }

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    void OnPurchaseButtonClicked();

    Ref<Image> productImage;
    Ref<Image> reflectImage;
    Ref<Text> amountText;
    Ref<Text> priceText;
    Ref<SceneObject> limitTagObject;
    Ref<Text> limitText;
    Ref<SceneObject> extraAmountObject;
    Ref<Text> extraAmountText;
    Ref<SceneObject> bonusTagObject;
    Ref<Text> bonusTagText;
    Ref<GameButton> purchaseButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Empty until the first Show and again after Hide; while it is empty, purchase clicks are
    // logged and not reported.
    std::string productId;
};

/// The Rezozada tab's row of pack cards, reused across shows.
class UIShopRezozadaPanel : public Component {
public:
    Event<const std::string&> EventPurchaseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Show(const UIShopRezozadaPanelModel& model);
    void Hide();
    void Dispose();

    const std::vector<Ref<UIShopRezozadaProductNode>>& ProductNodes() const { return productNodes; }
    bool IsShown() const;

private:
    Ref<UIShopRezozadaProductNode> GetProductNode(int index);
    void OnProductButtonClicked(const std::string& productId);

    Ref<UIShopRezozadaProductNode> productNodePrototype;
    Ref<Transform> productContainer;
    // Each card rented since Init, hidden ones included, so its size can exceed the number of
    // packs on display.
    std::vector<Ref<UIShopRezozadaProductNode>> productNodes;
};

} // namespace pellinor
