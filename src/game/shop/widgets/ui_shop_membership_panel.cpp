/*
 * Fills membership cards and passes their taps upward, from a card's button to the card's event
 * and from there to the panel's own event. The panel works on one list of cards: those placed in
 * the page come first, and further ones are rented from a template when a model asks for more.
 * Both kinds go through the same Init and Dispose, called by the panel for placed cards and by the
 * pool hooks for rented ones. Sprites can be loaded only between those two calls, because the
 * card's loader exists only then.
 */
#include "game/shop/widgets/ui_shop_membership_panel.h"

#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/widgets/game_button.h"

#include <algorithm>
#include <fmt/format.h>

namespace pellinor {
namespace {

constexpr Logger NODE_LOG("{0} | ", "UIShopMembershipCardNode");
constexpr Logger PANEL_LOG("{0} | ", "UIShopMembershipPanel");
constexpr char STANDING_KEY[] = "shop/membership/card/standing";

} // namespace

REGISTER_COMPONENT(UIShopMembershipItemDetail);
REGISTER_COMPONENT(UIShopMembershipCardNode);
REGISTER_COMPONENT(UIShopMembershipPanel);

void UIShopMembershipItemDetail::Describe(Fields& fields) {
    fields("Image", Image);
    fields("amountText", amountText);
}

// ---- Card

void UIShopMembershipCardNode::Describe(Fields& fields) {
    PoolObject<UIShopMembershipCardNode>::Describe(fields);
    fields("backgroundImage", backgroundImage);
    fields("productValueText", productValueText);
    fields("headerText", headerText);
    fields("detailText", detailText);
    fields("grantedInstantlyText", grantedInstantlyText);
    fields("grantedInstantlyItems", grantedInstantlyItems);
    fields("grantedDailyText", grantedDailyText);
    fields("grantedDailyItems", grantedDailyItems);
    fields("rewardDetailText", rewardDetailText);
    fields("priceText", priceText);
    fields("tooltip", tooltip);
    fields("purchaseButton", purchaseButton);
    fields("tooltipButton", tooltipButton);
    fields.Optional("standingObject", standingObject);
    fields.Optional("standingText", standingText);
}

// The day count is tested for presence, not for its value: 0 still writes the line and shows the
// object, while nullopt clears the text and hides it. The text goes through the localization
// helper with a key, unlike SetText, which empties the key.
void UIShopMembershipCardNode::SetStanding(std::optional<int> remainingDays) {
    if (standingText) {
        if (remainingDays)
            LocalizationHelper::SetLocalizedText(standingText.Get(), STANDING_KEY, {std::to_string(*remainingDays)});
        else
            LocalizationHelper::SetLocalizedTextOrClear(standingText.Get(), "");
    }
    if (standingObject)
        standingObject->SetActive(remainingDays.has_value());
}

void UIShopMembershipCardNode::Init() {
    // The loader is made before anything can fill the card, since SetSprite silently does nothing
    // without one.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    HideTooltip();
    purchaseButton->ButtonClicked.Add(this, &UIShopMembershipCardNode::OnPurchaseButtonClicked);
    tooltipButton->ButtonClicked.Add(this, &UIShopMembershipCardNode::OnTooltipButtonClicked);
}

// Undoes Init. The buttons are tested with IsLive because during teardown they may already be gone
// before the card is. Clearing the loader makes a second call harmless and turns later sprite
// loads into no-ops.
void UIShopMembershipCardNode::Dispose() {
    if (purchaseButton.IsLive())
        purchaseButton->ButtonClicked.Remove(this);
    if (tooltipButton.IsLive())
        tooltipButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIShopMembershipCardNode::OnRented() {
    // The base is set up first here and torn down last in OnReturned, so the card's own work runs
    // inside the base's rented state.
    PoolObject<UIShopMembershipCardNode>::OnRented();
    Init();
}

void UIShopMembershipCardNode::OnReturned() {
    Dispose();
    PoolObject<UIShopMembershipCardNode>::OnReturned();
}

// Replaces just the product and the price and leaves the rest of the card as authored. The id
// stored here is what a tap on the purchase button will report.
void UIShopMembershipCardNode::SetData(const std::string& id, const std::string& price) {
    productId = id;
    SetText(priceText.Get(), price);
}

void UIShopMembershipCardNode::Show(const UIShopMembershipCardModel& model) {
    productId = model.ProductId;
    SetNode(model);
}

// Empties the card without changing its active state. With the id cleared, a tap on the purchase
// button ends in the log instead of an event.
void UIShopMembershipCardNode::Hide() {
    productId.clear();
    // Before Init and after Dispose there is no loader, hence no sprite of this card to unload.
    if (!spriteLoader)
        return;
    spriteLoader->UnloadSprite(backgroundImage.Get());
    for (const std::vector<Ref<ItemDetail>>* items : {&grantedInstantlyItems, &grantedDailyItems})
        for (const Ref<ItemDetail>& item : *items)
            if (item)
                spriteLoader->UnloadSprite(item->Image.Get());
}

void UIShopMembershipCardNode::SetNode(const UIShopMembershipCardModel& model) {
    const UIShopMembershipCardDetailModel& detail = model.DetailModel;
    SetSprite(backgroundImage.Get(), detail.BackgroundAtlasName, detail.BackgroundSpriteName);
    SetText(productValueText.Get(), detail.ProductValueText);
    SetText(headerText.Get(), detail.HeaderText);
    SetText(detailText.Get(), detail.DetailText);
    SetText(grantedInstantlyText.Get(), detail.GrantedInstanlyText);
    SetText(grantedDailyText.Get(), detail.GrantedDailyText);
    SetText(rewardDetailText.Get(), detail.RewardDetailText);
    SetText(priceText.Get(), detail.PriceText);
    // The tooltip only receives its data here; it opens when its button is tapped.
    if (tooltip)
        tooltip->SetTooltipData(detail.TooltipInfoModel);
    SetItems(grantedInstantlyItems, model.GrantedInstantlyItemModelList);
    SetItems(grantedDailyItems, model.GrantedDailyItemModelList);
}

void UIShopMembershipCardNode::HideTooltip() {
    if (tooltip)
        tooltip->Hide();
}

// The card's authored texts carry their keys. A text given here takes the place of its key for good, so that neither
// a card that starts after it was filled nor a change of language brings the authored words back over it.
void UIShopMembershipCardNode::SetText(Text* text, const std::string& value) {
    if (!text)
        return;
    // The key is emptied before the value is written, so the value is the last thing put on the
    // label.
    if (const Ref<LocalizedText> localized = text->GetComponent<LocalizedText>())
        localized->SetLocalizedText("");
    text->SetText(value);
}

void UIShopMembershipCardNode::SetSprite(engine::Image* image, const std::string& atlasName,
                                         const std::string& spriteName) {
    if (spriteLoader && image)
        spriteLoader->LoadSprite(image, atlasName, spriteName, 1, 0);
}

// A card's slots are fixed by its template; a list that is shorter than the slots leaves the rest as they were.
void UIShopMembershipCardNode::SetItems(const std::vector<Ref<ItemDetail>>& items,
                                        const std::vector<UIShopMembershipCardItemModel>& models) {
    // The shorter list sets the limit: with 3 slots and 5 models, the last 2 models are not shown.
    const int count = std::min(Count(items), Count(models));
    for (int index = 0; index < count; ++index) {
        // A missing slot still uses up its model, so the other items keep their positions: if slot
        // 1 is null, model 2 still goes to slot 2.
        if (!items[index])
            continue;
        SetSprite(items[index]->Image.Get(), models[index].ItemAtlasName, models[index].ItemSpriteName);
        SetAmountText(items[index]->amountText.Get(), models[index].AmountText);
    }
}

// Wraps the amount in the card's format, so "30" is shown as "x30". The format is a class constant
// passed as a runtime string, which means fmt checks it when the call runs.
void UIShopMembershipCardNode::SetAmountText(Text* text, const std::string& value) {
    SetText(text, fmt::format(fmt::runtime(AMOUNT_STRING_FORMAT), value));
}

void UIShopMembershipCardNode::OnPurchaseButtonClicked() {
    if (productId.empty()) {
        NODE_LOG.Error("OnPurchaseButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

void UIShopMembershipCardNode::OnTooltipButtonClicked() {
    // A tap while the tooltip is open is ignored, so the event is raised once per opening.
    if (!tooltip || tooltip->IsShow())
        return;
    // The tooltip opens before the event goes out. A listener that answers by calling
    // HideAllTooltips therefore closes this one as well.
    tooltip->Show();
    EventTooltipButtonClicked();
}

// ---- Panel

void UIShopMembershipPanel::Describe(Fields& fields) {
    fields("nodeTemplate", nodeTemplate);
    fields("initialNodes", initialNodes);
    fields("essentialCardNode", essentialCardNode);
    fields("deluxeCardNode", deluxeCardNode);
    fields("container", container);
}

void UIShopMembershipPanel::Init() {
    // The working list starts as a copy, so cards rented later are added to it while initialNodes
    // still tells which ones belong to the page.
    nodes = initialNodes;
    for (const Ref<UIShopMembershipCardNode>& node : nodes)
        if (node) {
            // Placed cards are not rented, so OnRented does not run for them and the panel has to
            // call Init itself.
            node->Init();
            AddHandlers(*node);
        }
    // A template with a parent sits in the scene and would show as an extra card, so it is
    // switched off. One without a parent is left alone.
    if (nodeTemplate && nodeTemplate->GetSceneObject()->GetTransform()->Parent())
        nodeTemplate->GetSceneObject()->SetActive(false);
}

void UIShopMembershipPanel::AddHandlers(UIShopMembershipCardNode& node) {
    node.EventPurchaseButtonClicked.Add(this, &UIShopMembershipPanel::OnPurchaseButtonClicked);
    node.EventTooltipButtonClicked.Add(this, &UIShopMembershipPanel::OnTooltipButtonClicked);
}

void UIShopMembershipPanel::CleanupNodes() {
    for (const Ref<UIShopMembershipCardNode>& node : nodes) {
        if (!node.IsLive())
            continue;
        // The handlers go before the card does, so a card that returns to the pool and is rented
        // again does not still report to this panel.
        node->EventPurchaseButtonClicked.Remove(this);
        node->EventTooltipButtonClicked.Remove(this);
        // Placed cards stay in the page and are only disposed of; the others came from the pool
        // and go back to it.
        if (std::ranges::find(initialNodes, node) != initialNodes.end())
            node->Dispose();
        else
            node->Return();
    }
    nodes.clear();
}

void UIShopMembershipPanel::Show() {
    GetSceneObject()->SetActive(true);
}

void UIShopMembershipPanel::Hide() {
    GetSceneObject()->SetActive(false);
}

bool UIShopMembershipPanel::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

// Models are matched to cards by position. With 2 cards and 3 models a third card is rented; with
// 2 cards and 1 model the second card is emptied by its Hide. The panel is activated last, once
// its cards are filled.
void UIShopMembershipPanel::Show(const UIShopMembershipPanelModel& model) {
    const int count = Count(model.CardModelList);
    for (int index = 0; index < count; ++index)
        if (const Ref<UIShopMembershipCardNode> node = GetNode(index))
            node->Show(model.CardModelList[index]);
    for (int index = count; index < Count(nodes); ++index)
        if (nodes[index])
            nodes[index]->Hide();
    Show();
}

// Gives the card at a position, renting one when the list is too short. It adds a single card per
// call, so positions must be asked for in ascending order, as Show does: with 2 cards in the list,
// index 2 rents the card that becomes nodes[2]. The result is null for an empty slot or when there
// is no template.
Ref<UIShopMembershipCardNode> UIShopMembershipPanel::GetNode(int index) {
    if (index < Count(nodes))
        return nodes[index];
    if (!nodeTemplate)
        return nullptr;
    Ref<UIShopMembershipCardNode> node = nodeTemplate->Rent(container.Get());
    // The scale is set after renting, so the card does not depend on what the new parent or an
    // earlier use left on it.
    node->GetTransform()->SetLocalScale({1, 1, 1});
    AddHandlers(*node);
    nodes.push_back(node);
    return node;
}

void UIShopMembershipPanel::HideAllTooltips() {
    for (const Ref<UIShopMembershipCardNode>& node : nodes)
        if (node)
            node->HideTooltip();
}

// Reaches the card through its own reference rather than by its position in the list, so it does
// not depend on the order of the cards.
void UIShopMembershipPanel::SetEssentialCardNodeData(const std::string& productId, const std::string& priceText) {
    if (essentialCardNode)
        essentialCardNode->SetData(productId, priceText);
}

void UIShopMembershipPanel::SetDeluxeCardNodeData(const std::string& productId, const std::string& priceText) {
    if (deluxeCardNode)
        deluxeCardNode->SetData(productId, priceText);
}

void UIShopMembershipPanel::OnPurchaseButtonClicked(const std::string& productId) {
    if (productId.empty()) {
        PANEL_LOG.Error("OnPurchaseButtonClicked : productId is empty");
        return;
    }
    EventPurchaseButtonClicked(productId);
}

} // namespace pellinor
