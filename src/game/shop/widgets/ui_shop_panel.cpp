/*
 * Runs the shop's page: the tab bar with its folding groups, the list of product tiles and the
 * refresh button. A tap on a tab first makes it the current tab, which recolours the tabs, opens
 * its group and scrolls it into view, and then raises that tab's event so that the owner can
 * supply content. The content comes back as a model through Populate, which rents new tiles, or
 * Refresh, which reuses those on screen. Badges travel the other way, from each tab to the group
 * that contains it. Init wires the handlers and Dispose takes them off again.
 */
#include "game/shop/widgets/ui_shop_panel.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/data/enums/color_style_enum.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/shop/widgets/ui_growth_pass_panel.h"
#include "game/shop/widgets/ui_shop_arena_panel.h"
#include "game/shop/widgets/ui_shop_devadi_cache_panel.h"
#include "game/shop/widgets/ui_shop_membership_panel.h"
#include "game/shop/widgets/ui_shop_rezozada_panel.h"
#include "game/shop/widgets/ui_shop_special_offer_panel.h"
#include "game/ui/row_turnover.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger TAB_LOG("{0}| ", "UIShopTabButton");

// Zero in all four channels stands for "no colour set". Opaque black does not count as zero,
// because its alpha is not 0.
bool IsZero(Color color) {
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

} // namespace

REGISTER_COMPONENT(UIShopProductNode);
REGISTER_COMPONENT(UIShopTabButton);
REGISTER_COMPONENT(UIShopTabDropDownButton);
REGISTER_COMPONENT(UIShopPanel);
REGISTER_COMPONENT(UIShopCanvas);
REGISTER_COMPONENT(UIShopBGCanvas);

// ---- Product tile

UIShopProductNode::UIShopProductNode() = default;
UIShopProductNode::~UIShopProductNode() = default;

void UIShopProductNode::Describe(Fields& fields) {
    PoolObject<UIShopProductNode>::Describe(fields);
    fields("bgImage", bgImage);
    fields("itemIcon", itemIcon);
    fields("purchaseCurrencyIcon", purchaseCurrencyIcon);
    fields("itemNameText", itemNameText);
    fields("itemAmountText", itemAmountText);
    fields("purchasePriceText", purchasePriceText);
    // A card bought by a tap anywhere on it has no purchase button of its own.
    fields.Optional("purchaseButton", purchaseButton);
    fields("productButton", productButton);
}

void UIShopProductNode::OnRented() {
    PoolObject<UIShopProductNode>::OnRented();
    // Each rental gets its own loader, which OnReturned disposes of, so sprites are not carried
    // from one use of the tile to the next.
    spriteAtlasLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (purchaseButton)
        purchaseButton->EventButtonClicked.Add(this, &UIShopProductNode::OnPurchaseClicked);
    if (productButton)
        productButton->ButtonClicked.Add(this, &UIShopProductNode::OnProductClicked);
}

void UIShopProductNode::OnReturned() {
    PoolObject<UIShopProductNode>::OnReturned();
    if (purchaseButton)
        purchaseButton->EventButtonClicked.Remove(this);
    if (productButton)
        productButton->ButtonClicked.Remove(this);
    if (spriteAtlasLoader)
        spriteAtlasLoader->Dispose();
    // With no loader, Populate still writes the texts but skips the sprites.
    spriteAtlasLoader = nullptr;
}

// Writes a model onto the tile, which may be fresh or already showing another product. The id is
// replaced first and is what both of the tile's buttons report from then on.
void UIShopProductNode::Populate(const UIShopProductNodeModel& model) {
    productID = model.ProductID;
    // Both sides are optional: the model may bring no button data, and the tile may have no
    // button.
    if (model.PurchaseButton && purchaseButton)
        purchaseButton->Populate(*model.PurchaseButton);
    SetItemName(model.LocalizedItemName);
    if (spriteAtlasLoader) {
        // A model that lacks the background's atlas or sprite name leaves the background as it is.
        if (!model.BgSpriteAtlas.empty() && !model.BgSpriteName.empty() && bgImage)
            spriteAtlasLoader->LoadSprite(bgImage.Get(), model.BgSpriteAtlas, model.BgSpriteName, 1, 0);
        if (itemIcon)
            SetItemSprite(model);
        if (purchaseCurrencyIcon)
            spriteAtlasLoader->LoadSprite(purchaseCurrencyIcon.Get(), model.PurchaseCurrencyAtlasName,
                                          model.PurchaseCurrencyIconName, 1, 1);
    }
    SetItemAmount(model.ItemAmountString);
    SetPrice(model.PurchasePriceString);
}

// Uses the loader and the icon without testing them; Populate calls it only when both exist.
void UIShopProductNode::SetItemSprite(const UIShopProductNodeModel& model) {
    switch (model.SpriteHolderType) {
    // Both kinds of holder load the same way, with the holder's name passed as the atlas.
    case SpriteHolderTypeEnum::SpriteSheet:
    case SpriteHolderTypeEnum::SpriteAtlas:
        spriteAtlasLoader->LoadSprite(itemIcon.Get(), model.SpriteHolderName, model.ItemIconName, 1, 1);
        return;
    }
    // A holder read from newer data than this build knows: the icon stays as it was.
    Log::Error("{0} - {1} cannot set item of this type : {2}", "UIShopProductNode", "SetItemSprite",
               static_cast<int>(model.SpriteHolderType));
}

void UIShopProductNode::DePopulate() {
    if (purchaseButton)
        purchaseButton->Depopulate();
}

void UIShopProductNode::SetItemName(const std::string& text) {
    if (itemNameText)
        itemNameText->SetText(text);
}

void UIShopProductNode::SetItemAmount(const std::string& text) {
    if (itemAmountText)
        itemAmountText->SetText(text);
}

void UIShopProductNode::SetPrice(const std::string& text) {
    if (purchasePriceText)
        purchasePriceText->SetText(text);
}

// The purchase button and the tile itself raise separate events, so a listener can tell a purchase
// tap from a tap on the product. A tile without an id raises neither.
void UIShopProductNode::OnPurchaseClicked() {
    if (!productID.empty())
        EventPurchaseButtonClicked(productID);
}

void UIShopProductNode::OnProductClicked() {
    if (!productID.empty())
        EventProductButtonClicked(productID);
}

// ---- Tab button

void UIShopTabButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("buttonText", buttonText);
    fields.Optional("notification", notification);
    fields.Optional("selectedEffect", selectedEffect);
    fields.Optional("SelectedFontMaterial", SelectedFontMaterial);
    fields.Optional("DeselectedFontMaterial", DeselectedFontMaterial);
    fields("SelectedColor", SelectedColor);
    fields("DeselectedColor", DeselectedColor);
}

void UIShopTabButton::OnStart() {
    Component::OnStart();
    // The handler must be added once only, or a single tap would raise the event twice.
    if (isStarted)
        return;
    isStarted = true;
    if (gameButton)
        gameButton->ButtonClicked.Add(this, &UIShopTabButton::OnButtonClicked);
    // Selection and badge may have been set before the tab started, so the stored values are
    // applied again now. This also raises the notification event for a tab that has a badge.
    SetButtonStatus(isSelected);
    SetNotification(hasNotification);
}

// A colour left at zero in the page is read from the style sheet; a style that cannot be read keeps it at zero and
// says which.
void UIShopTabButton::SetupColors() {
    // Once both colours are known this returns at once, which lets SetButtonStatus call it every
    // time. A style that could not be read is tried again at the next status change.
    if (!IsZero(SelectedColor) && !IsZero(DeselectedColor))
        return;
    for (const auto& [style, color] : {std::pair{ColorStyleEnum::ColorShopTabSelected, &SelectedColor},
                                       std::pair{ColorStyleEnum::ColorShopTabNotSelected, &DeselectedColor}}) {
        if (const std::optional<StyleColor> styled = TextStyleUtilities::TryGetColorStyle(style))
            *color = styled->Value;
        else
            TAB_LOG.Error("{}: can't get tab selected color from {}", "SetupColors", EnumName(style));
    }
}

void UIShopTabButton::OnDestroyed() {
    if (gameButton.IsLive())
        gameButton->ButtonClicked.Remove(this);
    Component::OnDestroyed();
}

void UIShopTabButton::OnButtonClicked() {
    EventShopTabButtonClicked();
}

void UIShopTabButton::SetButtonStatus(bool selected) {
    // Stored before the early return below, so OnStart can apply it again.
    isSelected = selected;
    SetupColors();
    if (selectedEffect)
        selectedEffect->SetActive(selected);
    if (!buttonText)
        return;
    // A colour that no style could give leaves the label as the page drew it rather than invisible.
    if (const Color color = selected ? SelectedColor : DeselectedColor; !IsZero(color))
        buttonText->SetColor(color);
    // The outline style is optional for each state. Without one the label keeps the outline it
    // has.
    if (const std::optional<TextOutlineStyle>& material = selected ? SelectedFontMaterial : DeselectedFontMaterial)
        material->ApplyTo(*buttonText);
}

// A tab without a badge has nothing to tell its group.
void UIShopTabButton::SetNotification(bool value) {
    if (!notification)
        return;
    // The flag is written before the event goes out, because a group answers the event by asking
    // its tabs for their current flags. The event is raised even when the value has not changed.
    hasNotification = value;
    notification->SetActive(value);
    EventNotificationStatusUpdated(value);
}

void UIShopTabButton::Show() {
    GetSceneObject()->SetActive(true);
}

void UIShopTabButton::Hide() {
    GetSceneObject()->SetActive(false);
}

// ---- Drop-down group

void UIShopTabDropDownButton::Describe(Fields& fields) {
    UIShopTabButton::Describe(fields);
    fields("arrow", arrow);
    fields("downArrowSprite", downArrowSprite);
    fields("upArrowSprite", upArrowSprite);
    fields("buttonList", buttonList);
    fields("tabGroup", tabGroup);
    fields("tabGroupButtons", tabGroupButtons);
}

void UIShopTabDropDownButton::OnStart() {
    // Read before the base call, which sets the flag; read afterwards it would be true even on the
    // first start.
    const bool wasStarted = isStarted;
    UIShopTabButton::OnStart();
    if (wasStarted)
        return;
    if (buttonList) {
        RectTransform& rect = *RectTransform::Of(buttonList.Get());
        // The authored width and size rules are remembered here because folding replaces the
        // rules, and FinishFold needs them to give the list back to its content.
        buttonListWidth = rect.Size().x;
        contentHeightRule = rect.GetSizeRule(VERTICAL);
        contentWidthRule = rect.GetSizeRule(HORIZONTAL);
        if (!isShowingDropdown) {
            // The content's rule is taken off before the height is set by hand, so that the rule
            // does not decide the height of the folded list.
            rect.SetSizeRule(VERTICAL, SizeRule{});
            rect.SetSize(VERTICAL, BUTTON_LIST_MIN_HEIGHT);
            buttonList->SetActive(false);
        }
    }
    // The arrow took its colour with the label's at the first selection above.
    if (arrow)
        arrow->SetGlyph(isShowingDropdown ? upArrowSprite : downArrowSprite);
    for (const Ref<UIShopTabButton>& button : tabGroupButtons)
        if (button)
            button->EventNotificationStatusUpdated.Add(this, &UIShopTabDropDownButton::OnTabNotificationUpdated);
    // The shop sets its tabs' badges as it shows the group, before the group's first frame: a badge set then reached
    // no listener, and a folded group would hide what waits inside it until opened.
    if (std::ranges::any_of(tabGroupButtons,
                            [](const Ref<UIShopTabButton>& button) { return button && button->HasNotification(); }))
        SetNotification(true);
}

void UIShopTabDropDownButton::OnDestroyed() {
    // The fold routine holds a reference to the list's rectangle between frames, so it is stopped
    // before the group goes away.
    foldRoutine.Stop();
    for (const Ref<UIShopTabButton>& button : tabGroupButtons)
        if (button.IsLive())
            button->EventNotificationStatusUpdated.Remove(this);
    UIShopTabButton::OnDestroyed();
}

// A tap on the group's header toggles the group, so tapping an open one folds it. The toggle comes
// before the event; the panel's listener then folds the other groups and leaves this one as it is.
void UIShopTabDropDownButton::OnButtonClicked() {
    SetDropdownStatus(!isShowingDropdown);
    EventShopTabButtonClicked();
}

// Colours the arrow like the label. As with the label, a colour still at zero is not applied.
void UIShopTabDropDownButton::SetButtonStatus(bool selected) {
    UIShopTabButton::SetButtonStatus(selected);
    if (const Color color = selected ? SelectedColor : DeselectedColor; arrow && !IsZero(color))
        arrow->SetColor(color);
}

void UIShopTabDropDownButton::SetDropdownStatus(bool open) {
    // Asking for the state the group is already in does nothing, so the panel can call this for
    // every group on each tab change without restarting an animation.
    if (open == isShowingDropdown)
        return;
    // Set before any folding starts, because FinishFold reads it to decide whether the list ends
    // up open or switched off.
    isShowingDropdown = open;
    if (arrow)
        arrow->SetGlyph(open ? upArrowSprite : downArrowSprite);
    if (!buttonList)
        return;
    // The list must be active before it is measured and animated. When closing, it stays active
    // until FinishFold switches it off.
    buttonList->SetActive(true);
    RectTransform& rect = *RectTransform::Of(buttonList.Get());
    // The column that holds the group gives the list its width. At the first activation the page was not laid out
    // yet, and a folded list takes no room, so the width is measured again now that the list is shown.
    if (rect.GetSizeRule(HORIZONTAL).mode != SizeMode::Fixed) {
        // A width that is not fixed comes from the layout, so the layout has to be rebuilt before
        // the width is read.
        RebuildLayout(rect);
        buttonListWidth = rect.Size().x;
    }
    float target = BUTTON_LIST_MIN_HEIGHT;
    if (open) {
        // The height that the list's content asks for, measured under its own rule.
        const float current = rect.Size().y;
        // The content's rule is put back just long enough to ask for the preferred height. The
        // current height is then restored, so the animation starts from where the list stands and
        // not from its full size.
        rect.SetSizeRule(VERTICAL, contentHeightRule);
        target = PreferredSize(rect, VERTICAL);
        rect.SetSize(VERTICAL, current);
    }
    // From here the height is driven by hand until FinishFold.
    rect.SetSizeRule(VERTICAL, SizeRule{});
    // A group that is not visible has nothing to animate, so the list goes straight to its final
    // state.
    if (!GetSceneObject()->IsActiveInHierarchy()) {
        FinishFold(target);
        return;
    }
    // Replaces a fold still under way. Each step starts from the current size, so a list reversed
    // halfway turns round from the height it had reached.
    foldRoutine.Restart(FoldRoutine(target));
}

// Puts the list in its resting state. An open list gets its content rule back and can grow with
// its content again; a closed one is switched off. The caller must have made sure that buttonList
// exists.
void UIShopTabDropDownButton::FinishFold(float targetHeight) {
    RectTransform& rect = *RectTransform::Of(buttonList.Get());
    rect.SetSize(VERTICAL, targetHeight);
    rect.SetSizeRule(HORIZONTAL, contentWidthRule);
    if (isShowingDropdown)
        rect.SetSizeRule(VERTICAL, contentHeightRule);
    else
        buttonList->SetActive(false);
    // Done last, so that the layout is computed from the rules and the active state just set.
    RebuildLayout(rect);
}

// Eases the list towards its target size over ANIMATION_TIME_SEC. Each step covers a share of the
// distance that remains, not of the whole distance.
Routine UIShopTabDropDownButton::FoldRoutine(float targetHeight) {
    RectTransform& rect = *RectTransform::Of(buttonList.Get());
    float elapsed = 0;
    // The loop tests its time at the end, so at least one step is taken.
    do {
        // A step counts as at least 1/60 s. The routine therefore still ends if the clock reports
        // 0, and on a faster display it takes about 60 steps a second, since it also waits for dt.
        const float dt = std::max(engine::Clock::DeltaTime(), 1.0f / 60);
        // The curve's value times LERP_SPEED can leave the range 0 to 1; the clamp keeps a step
        // from overshooting the target or moving away from it.
        const float fraction =
            std::clamp(animationCurve.Evaluate(elapsed / ANIMATION_TIME_SEC) * LERP_SPEED, 0.0f, 1.0f);
        const Vector2 size = rect.Size();
        rect.SetSize(HORIZONTAL, size.x + (buttonListWidth - size.x) * fraction);
        // With a height of 100, a target of 300 and a fraction of 0.25, this step gives 150; the
        // same fraction next time gives 187.5.
        rect.SetSize(VERTICAL, size.y + (targetHeight - size.y) * fraction);
        RebuildLayout(rect);
        elapsed += dt;
        co_await WaitSeconds(dt);
    } while (elapsed < ANIMATION_TIME_SEC);
    // The steps may stop short of the target, so the exact height is set here together with the
    // final rules.
    FinishFold(targetHeight);
}

// Keeps the group's badge lit while at least one of its tabs has one. A badge that appears settles
// the matter at once; one that goes out requires a look at the others. With badges on two tabs,
// clearing the first leaves the group lit and clearing the second turns it off.
void UIShopTabDropDownButton::OnTabNotificationUpdated(bool hasTabNotification) {
    if (hasTabNotification) {
        SetNotification(true);
        return;
    }
    const bool anyLeft = std::ranges::any_of(
        tabGroupButtons, [](const Ref<UIShopTabButton>& button) { return button && button->HasNotification(); });
    if (!anyLeft)
        SetNotification(false);
}

// Shows and hides tabGroup instead of the button's own scene object, which is what the base class
// does.
void UIShopTabDropDownButton::Show() {
    if (tabGroup)
        tabGroup->SetActive(true);
}

void UIShopTabDropDownButton::Hide() {
    if (tabGroup)
        tabGroup->SetActive(false);
}

// ---- Panel

void UIShopPanel::Describe(Fields& fields) {
    BasePanel::Describe(fields);
    fields("shopItemNodeTemplate", shopItemNodeTemplate);
    fields("productListContainer", productListContainer);
    fields("refreshText", refreshText);
    fields("refreshButton", refreshButton);
    fields("exchangeShopButton", exchangeShopButton);
    fields("normalTabButton", normalTabButton);
    fields("pvpTabButton", pvpTabButton);
    fields("shardsTabButton", shardsTabButton);
    fields("blitzTabButton", blitzTabButton);
    fields("towerTabButton", towerTabButton);
    fields("recurringShardTabButton", recurringShardTabButton);
    fields("growthPassShopButton", growthPassShopButton);
    fields("storyClearTabButton", storyClearTabButton);
    fields("expeditionLeaderTabButton", expeditionLeaderTabButton);
    fields("squadProgressionTabButton", squadProgressionTabButton);
    fields("devadiCacheShopButton", devadiCacheShopButton);
    fields("devadiCacheDailyTabButton", devadiCacheDailyTabButton);
    fields("devadiCacheWeeklyTabButton", devadiCacheWeeklyTabButton);
    fields("devadiCacheMonthlyTabButton", devadiCacheMonthlyTabButton);
    fields("membershipButton", membershipButton);
    fields("rezozadaShopButton", rezozadaShopButton);
    fields("specialOfferButton", specialOfferButton);
    fields("exchangeShopPanel", exchangeShopPanel);
    fields("tabScroll", tabScroll);
    fields("rezozadaPanel", rezozadaPanel);
    fields("arenaPanel", arenaPanel);
    fields("devadiCachePanel", devadiCachePanel);
    fields("specialOfferPanel", specialOfferPanel);
    fields("membershipPanel", membershipPanel);
    fields("growthPassPanel", growthPassPanel);
}

void UIShopPanel::Init() {
    // Handlers are added below, so a repeated call must not get through. Dispose clears the flag
    // and with it allows a new Init.
    if (isInitialized)
        return;
    isInitialized = true;
    shopProductNodes.clear();
    // A template that sits in the page would otherwise appear as a tile of its own.
    if (shopItemNodeTemplate && shopItemNodeTemplate->GetSceneObject()->GetTransform()->Parent())
        shopItemNodeTemplate->GetSceneObject()->SetActive(false);
    // Maps a catalogue category to the button that is shown or hidden with it. For the growth pass
    // and the cache that button is the whole group, not a tab inside it.
    shopTabButtonByCategoryLookup = {
        {ShopCategoryType::SoftCurrency.Value(), normalTabButton},
        {ShopCategoryType::Pity.Value(), shardsTabButton},
        {ShopCategoryType::Arena.Value(), pvpTabButton},
        {ShopCategoryType::Blitz.Value(), blitzTabButton},
        {ShopCategoryType::Membership.Value(), membershipButton},
        {ShopCategoryType::GrowthPass.Value(), growthPassShopButton.Get()},
        {ShopCategoryType::DevadiCache.Value(), devadiCacheShopButton.Get()},
        {ShopCategoryType::Rezozada.Value(), rezozadaShopButton},
        {ShopCategoryType::SpecialOffer.Value(), specialOfferButton},
        {ShopCategoryType::Tower.Value(), towerTabButton},
        {ShopCategoryType::RecurringShard.Value(), recurringShardTabButton},
    };
    using T = UIShopTabTypeEnum;
    // Ties each tab to its button and to the event its tap raises. The groups' header buttons are
    // left out, since they select no tab themselves. The event pointers refer to members of this
    // panel.
    shopTabButtonByUIShopTabTypeLookup = {
        {T::General, normalTabButton, &EventNormalTabClicked},
        {T::PVP, pvpTabButton, &EventPVPTabClicked},
        {T::Shard, shardsTabButton, &EventShardsTabClicked},
        {T::Blitz, blitzTabButton, &EventBlitzTabClicked},
        {T::Tower, towerTabButton, &EventTowerTabClicked},
        {T::RecurringShard, recurringShardTabButton, &EventRecurringShardTabClicked},
        {T::ExpeditionLeader, expeditionLeaderTabButton, &EventGrowthPassExpeditionLeaderTabClicked},
        {T::StoryClear, storyClearTabButton, &EventGrowthPassStoryClearTabClicked},
        {T::SquadProgression, squadProgressionTabButton, &EventGrowthPassSquadProgressionTabClicked},
        {T::DevadiCacheDaily, devadiCacheDailyTabButton, &EventDevadiDailyTabClicked},
        {T::DevadiCacheWeekly, devadiCacheWeeklyTabButton, &EventDevadiWeeklyTabClicked},
        {T::DevadiCacheMonthly, devadiCacheMonthlyTabButton, &EventDevadiMonthlyTabClicked},
        {T::MemberShip, membershipButton, &EventMembershipTabClicked},
        {T::Rezozada, rezozadaShopButton, &EventRezozadaTabClicked},
        {T::SpecialOffer, specialOfferButton, &EventSpecialOfferTabClicked},
    };
    if (refreshButton)
        refreshButton->EventButtonClicked.Add(this, [this] { EventRefreshButtonClicked(); });
    for (const TabEntry& entry : shopTabButtonByUIShopTabTypeLookup)
        if (entry.button)
            entry.button->EventShopTabButtonClicked.Add(this, [this, type = entry.type, event = entry.event] {
                // The tab becomes current before its event is raised, so listeners find the bar
                // already switched. A tap on the current tab changes nothing in the bar but still
                // raises the event. Type and event are captured by value, so the handler does not
                // depend on the table's entry.
                SetCurrentTab(type);
                (*event)();
            });
    for (const Ref<UIShopTabDropDownButton>& group : GroupButtons())
        group->EventShopTabButtonClicked.Add(this, [this, clicked = group.Get()] {
            // The tapped group has already toggled itself by now, so only the others are folded
            // and at most the tapped one stays open.
            for (const Ref<UIShopTabDropDownButton>& other : GroupButtons())
                if (other.Get() != clicked)
                    other->SetDropdownStatus(false);
        });
}

// Leaves out groups that the page does not have, so callers can use the results without a null
// test.
std::vector<Ref<UIShopTabDropDownButton>> UIShopPanel::GroupButtons() const {
    std::vector<Ref<UIShopTabDropDownButton>> groups;
    for (const Ref<UIShopTabDropDownButton>& group : {exchangeShopButton, growthPassShopButton, devadiCacheShopButton})
        if (group)
            groups.push_back(group);
    return groups;
}

void UIShopPanel::OnDestroyed() {
    // Runs before the base is torn down, while the panel's own references can still be used.
    Dispose();
    BasePanel::OnDestroyed();
}

void UIShopPanel::Dispose() {
    Clear();
    if (refreshButton.IsLive())
        refreshButton->EventButtonClicked.Remove(this);
    // The table is walked here before it is cleared below; cleared first, it would leave the
    // handlers attached.
    for (const TabEntry& entry : shopTabButtonByUIShopTabTypeLookup)
        if (entry.button.IsLive())
            entry.button->EventShopTabButtonClicked.Remove(this);
    // Names the groups directly and tests each with IsLive, since a group may be destroyed before
    // the panel.
    for (const Ref<UIShopTabDropDownButton>& group : {exchangeShopButton, growthPassShopButton, devadiCacheShopButton})
        if (group.IsLive())
            group->EventShopTabButtonClicked.Remove(this);
    revealRoutine.Stop();
    shopTabButtonByUIShopTabTypeLookup.clear();
    shopTabButtonByCategoryLookup.clear();
    isInitialized = false;
}

void UIShopPanel::Clear() {
    for (const Ref<UIShopProductNode>& node : shopProductNodes)
        if (node.IsLive()) {
            // RentNode adds these handlers at every rental, so they must come off before the tile
            // returns to the pool; otherwise a reused tile would report a tap twice or to the
            // wrong panel.
            node->EventProductButtonClicked.Remove(this);
            node->EventPurchaseButtonClicked.Remove(this);
            node->Return();
        }
    shopProductNodes.clear();
}

// The one place where tiles are taken from the pool and wired. The result is null without a
// template, and callers then skip the product. The caller fills the tile and adds it to
// shopProductNodes, through which Clear finds it again.
Ref<UIShopProductNode> UIShopPanel::RentNode() {
    if (!shopItemNodeTemplate)
        return nullptr;
    Ref<UIShopProductNode> node = shopItemNodeTemplate->Rent(productListContainer.Get());
    // Needed because Init may have switched the template off and Refresh switches off surplus
    // tiles.
    node->GetSceneObject()->SetActive(true);
    node->EventProductButtonClicked.Add(this, [this](const std::string& id) { EventProductButtonClicked(id); });
    node->EventPurchaseButtonClicked.Add(this, [this](const std::string& id) { EventPurchaseButtonClicked(id); });
    return node;
}

// Rebuilds the list from scratch: every old tile goes back to the pool and each product gets a
// rented one. An absent model leaves the page as it is.
void UIShopPanel::Populate(const std::optional<UIShopPanelModel>& model) {
    if (!model)
        return;
    SetCurrentTab(model->SpecificTab);
    PopulateRefresh(model->ShopRefreshModel);
    // Must be taken before Clear, which returns the old tiles and empties the list; the call at
    // the end compares the new rows with it.
    const std::vector<RowLook> shown = RowLook::OfEach(shopProductNodes);
    Clear();
    for (const UIShopProductNodeModel& product : model->ProductModels)
        if (const Ref<UIShopProductNode> node = RentNode()) {
            node->Populate(product);
            shopProductNodes.push_back(node);
        }
    RowLook::HoldBackClicksWhereChanged(shopProductNodes, shown);
}

// Updates the list in place and keeps tiles at their positions. With 5 tiles and 3 products, tiles
// 0 to 2 are refilled and 3 and 4 are switched off but kept. If 6 products follow, all 5 are used
// again and one more is rented.
void UIShopPanel::Refresh(const std::optional<UIShopPanelModel>& model) {
    if (!model)
        return;
    SetCurrentTab(model->SpecificTab);
    PopulateRefresh(model->ShopRefreshModel);
    const int count = Count(model->ProductModels);
    for (int position = 0; position < Count(shopProductNodes); ++position) {
        const Ref<UIShopProductNode>& node = shopProductNodes[position];
        if (!node)
            continue;
        node->GetSceneObject()->SetActive(position < count);
        if (position < count)
            RefillRow(*node, [&] { node->Populate(model->ProductModels[position]); });
    }
    // Starts after the last existing tile. The start is computed once, so the tiles added inside
    // the loop do not shift it.
    for (int position = Count(shopProductNodes); position < count; ++position)
        if (const Ref<UIShopProductNode> node = RentNode()) {
            node->Populate(model->ProductModels[position]);
            shopProductNodes.push_back(node);
        }
}

// An absent model clears the text and hides the button, which is how DePopulate resets this part.
void UIShopPanel::PopulateRefresh(const std::optional<UIShopRefreshModel>& refreshModel) {
    if (refreshText)
        refreshText->SetText(refreshModel ? refreshModel->RefreshDetailString : std::string());
    const bool isAvailable = refreshModel && refreshModel->IsRefreshButtonAvailable;
    if (refreshButton) {
        refreshButton->GetSceneObject()->SetActive(isAvailable);
        // The button is available only if a model is present, so reading from the model is valid
        // inside this test.
        if (isAvailable)
            refreshButton->Populate(refreshModel->RefreshButton);
    }
}

// Shows the buttons whose category is on offer and hides the other buttons in the category table.
// An empty list of categories hides them all, while an absent model changes nothing.
void UIShopPanel::PopulateShopTabButtons(const std::optional<UIShopTabButtonsModel>& model) {
    if (!model)
        return;
    for (const auto& [category, button] : shopTabButtonByCategoryLookup)
        if (button) {
            const bool isAvailable = std::ranges::any_of(
                model->AvailableShopCategory, [&](const ShopCategoryType& type) { return type.Value() == category; });
            if (isAvailable)
                button->Show();
            else
                button->Hide();
        }
    // The exchange group has no category of its own and stays, whichever of its tabs the catalogue offers.
    UpdateShopTabsNotificationStatuses(model->ShopTabNotificationStatuses);
}

// Touches only the tabs named in the map; the others keep their badges. A type without a button is
// skipped.
void UIShopPanel::UpdateShopTabsNotificationStatuses(const Map<UIShopTabTypeEnum, bool>& statuses) {
    for (const auto& [type, hasNotification] : statuses)
        if (const Ref<UIShopTabButton> button = TabButton(type))
            button->SetNotification(hasNotification);
}

// Null covers both a type that is not in the table and a tab that the page does not have. Before
// Init and after Dispose the table is empty, so the result is null for every type.
Ref<UIShopTabButton> UIShopPanel::TabButton(UIShopTabTypeEnum tabType) const {
    for (const TabEntry& entry : shopTabButtonByUIShopTabTypeLookup)
        if (entry.type == tabType)
            return entry.button;
    return nullptr;
}

void UIShopPanel::SetCurrentTab(UIShopTabTypeEnum tabType) {
    // Populate and Refresh pass their tab on every call. Stopping here keeps a group that the
    // player has folded by hand from springing open at each refresh of the same tab.
    if (tabType == currentTab)
        return;
    currentTab = tabType;
    for (const TabEntry& entry : shopTabButtonByUIShopTabTypeLookup)
        if (entry.button)
            entry.button->SetButtonStatus(currentTab == entry.type);
    const auto setGroup = [this](const Ref<UIShopTabDropDownButton>& group, std::span<const UIShopTabTypeEnum> tabs) {
        if (!group)
            return;
        // The group that contains the current tab is marked as selected and opened, and the others
        // are folded. A tab that belongs to no group folds all three.
        const bool isInGroup = std::ranges::find(tabs, currentTab) != tabs.end();
        group->SetButtonStatus(isInGroup);
        group->SetDropdownStatus(isInGroup);
    };
    setGroup(exchangeShopButton, EXCHANGE_TABS);
    setGroup(growthPassShopButton, GROWTH_PASS_TABS);
    setGroup(devadiCacheShopButton, DEVADI_CACHE_TABS);
    // Comes after the groups were told to open or fold, because the routine follows them while
    // they move. Without a button to show, a reveal still running for the previous tab is stopped.
    if (tabScroll && TabButton(currentTab))
        revealRoutine.Restart(RevealCurrentTab());
    else
        revealRoutine.Stop();
}

Routine UIShopPanel::RevealCurrentTab() {
    // A tab chosen from elsewhere, such as the towers' store, may lie below the bar's fold, and its group opens over
    // several frames: the bar keeps it in view until every group rests.
    while (true) {
        // Looked up again in each frame, since the page can change between frames; the routine
        // ends if the tab or the scroll view is gone.
        const Ref<UIShopTabButton> tab = TabButton(currentTab);
        if (!tab || !tabScroll)
            co_return;
        // A tab inside a list that is not active yet cannot be scrolled to, so this frame is
        // skipped and the loop goes on while a group is folding.
        if (tabScroll->IsActiveAndEnabled() && tab->GetSceneObject()->IsActiveInHierarchy())
            tabScroll->ScrollIntoView(*RectTransform::Of(tab->GetSceneObject()));
        const std::vector<Ref<UIShopTabDropDownButton>> groups = GroupButtons();
        // Tested after the scrolling, so the tab is brought into view once even when no group is
        // moving.
        if (std::ranges::none_of(groups, [](const Ref<UIShopTabDropDownButton>& group) { return group->IsFolding(); }))
            co_return;
        co_await NextFrame();
    }
}

void UIShopPanel::ShowExchangeShop() {
    if (exchangeShopPanel)
        exchangeShopPanel->SetActive(true);
}

void UIShopPanel::HideExchangeShop() {
    if (exchangeShopPanel)
        exchangeShopPanel->SetActive(false);
}

// Reads the panel's own switch, so it can be true while a parent is inactive. A page without this
// panel counts as not shown.
bool UIShopPanel::IsExchangeShopShown() const {
    return exchangeShopPanel && exchangeShopPanel->IsActiveSelf();
}

// Returns the tiles and clears the refresh row, but keeps the handlers and the current tab, so the
// panel can be populated again without another Init.
void UIShopPanel::DePopulate() {
    Clear();
    PopulateRefresh(std::nullopt);
}

// ---- Canvas

void UIShopCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("shopPanel", shopPanel);
}

} // namespace pellinor
