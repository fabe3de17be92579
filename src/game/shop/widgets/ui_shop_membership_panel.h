/*
 * Declares a membership card, the models that fill it and the panel that holds several of them. A
 * card can be filled whole from a model or given just a product and a price over its authored
 * content. Purchase taps travel as a product id through the card's event into the panel's event of
 * the same name, so an owner needs to listen to the panel alone. Init must come before sprites are
 * loaded, and Dispose releases what Init set up.
 */
#pragma once

#include <optional>

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/tooltips.h"

namespace pellinor {

class GameButton;
class UISimpleAtlasSpriteLoader;

/// One item of a membership card: its icon and amount.
class UIShopMembershipItemDetail : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<engine::Image> Image;
    Ref<Text> amountText;
};

/// One membership offer: what it is worth, what it grants at once and every day, the price on its button, and a tooltip
/// that explains it. Its content is authored in the template; the tab gives it its product and price.
class UIShopMembershipCardNode : public PoolObject<UIShopMembershipCardNode> {
public:
    using ItemDetail = UIShopMembershipItemDetail;
    // The placeholder takes the amount as text, so an amount that is already shortened, such as
    // "5K", becomes "x5K".
    static constexpr char AMOUNT_STRING_FORMAT[] = "x{0}";

    // The amount is a ready-made string without the "x", which the card adds.
    struct UIShopMembershipCardItemModel {
        std::string ItemAtlasName;
        std::string ItemSpriteName;
        std::string AmountText;
    };
    struct UIShopMembershipCardDetailModel {
        std::string BackgroundAtlasName;
        std::string BackgroundSpriteName;
        std::string ProductValueText;
        std::string HeaderText;
        std::string DetailText;
        std::string GrantedInstanlyText;
        std::string GrantedDailyText;
        std::string RewardDetailText;
        std::string PriceText;
        UITooltipInfoModel TooltipInfoModel;
    };
    // The two item lists fill the card's two rows of slots by position; entries beyond the slots
    // are dropped.
    struct UIShopMembershipCardModel {
        std::string ProductId;
        UIShopMembershipCardDetailModel DetailModel;
        std::vector<UIShopMembershipCardItemModel> GrantedInstantlyItemModelList;
        std::vector<UIShopMembershipCardItemModel> GrantedDailyItemModelList;
    };

    // Carries the product id and is not raised while the card has none.
    Event<const std::string&> EventPurchaseButtonClicked;
    Event<> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    // Called by OnRented for pooled cards and by the panel for cards placed in the page.
    void Init();
    void Dispose();
    void SetData(const std::string& productId, const std::string& price);
    /// Tells how the player's membership stands, as "Active · 30 days left", in the language shown, which it follows;
    /// no days hides the line.
    void SetStanding(std::optional<int> remainingDays);
    void Show(const UIShopMembershipCardModel& model);
    void Hide();
    // Fills the visuals without touching the product id; Show sets both.
    void SetNode(const UIShopMembershipCardModel& model);
    void HideTooltip();
    void SetText(Text* text, const std::string& value);
    void SetSprite(engine::Image* image, const std::string& atlasName, const std::string& spriteName);
    void SetItems(const std::vector<Ref<ItemDetail>>& items, const std::vector<UIShopMembershipCardItemModel>& models);
    void SetAmountText(Text* text, const std::string& value);

    const std::string& ProductId() const { return productId; }
    // Also false when the card has no tooltip at all.
    bool IsTooltipShown() const { return tooltip && tooltip->IsShow(); }

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    void OnPurchaseButtonClicked();
    void OnTooltipButtonClicked();

    Ref<engine::Image> backgroundImage;
    Ref<Text> productValueText;
    Ref<Text> headerText;
    Ref<Text> detailText;
    Ref<Text> grantedInstantlyText;
    // One entry per slot in the template. Entries may be null and are then skipped when filling.
    std::vector<Ref<ItemDetail>> grantedInstantlyItems;
    Ref<Text> grantedDailyText;
    std::vector<Ref<ItemDetail>> grantedDailyItems;
    Ref<Text> rewardDetailText;
    Ref<Text> priceText;
    // Optional, as is the text below it: a card template may leave out the standing line, and
    // SetStanding then does nothing for the missing part.
    Ref<SceneObject> standingObject;
    Ref<Text> standingText;
    Ref<UIGenericTooltip> tooltip;
    Ref<GameButton> purchaseButton;
    Ref<GameButton> tooltipButton;
    // Exists from Init to Dispose and is null otherwise; code that loads or unloads sprites checks
    // it first.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    // Empty means that the card offers nothing to buy at the moment.
    std::string productId;
};

/// The membership tab's two cards, the Essential and the Deluxe.
class UIShopMembershipPanel : public Component {
public:
    // One entry per card, in display order; the position picks the card.
    struct UIShopMembershipPanelModel {
        std::vector<UIShopMembershipCardNode::UIShopMembershipCardModel> CardModelList;
    };

    Event<const std::string&> EventPurchaseButtonClicked;
    Event<> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { CleanupNodes(); }
    void Show();
    void Hide();
    // Fills the cards and then shows the panel, whereas the overload without a model only
    // activates it.
    void Show(const UIShopMembershipPanelModel& model);
    Ref<UIShopMembershipCardNode> GetNode(int index);
    void HideAllTooltips();
    void SetEssentialCardNodeData(const std::string& productId, const std::string& priceText);
    void SetDeluxeCardNodeData(const std::string& productId, const std::string& priceText);

    bool IsShown() const;
    const Ref<UIShopMembershipCardNode>& EssentialCard() const { return essentialCardNode; }
    const Ref<UIShopMembershipCardNode>& DeluxeCard() const { return deluxeCardNode; }

private:
    void CleanupNodes();
    void AddHandlers(UIShopMembershipCardNode& node);
    void OnPurchaseButtonClicked(const std::string& productId);
    void OnTooltipButtonClicked() { EventTooltipButtonClicked(); }

    // The source for cards beyond the placed ones. Without it, models that have no card are
    // skipped.
    Ref<UIShopMembershipCardNode> nodeTemplate;
    std::vector<Ref<UIShopMembershipCardNode>> initialNodes;
    Ref<UIShopMembershipCardNode> essentialCardNode;
    Ref<UIShopMembershipCardNode> deluxeCardNode;
    Ref<Transform> container;
    // The placed cards first, in the order of initialNodes, then the rented ones. CleanupNodes
    // empties it.
    std::vector<Ref<UIShopMembershipCardNode>> nodes;
};

} // namespace pellinor
