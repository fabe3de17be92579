/*
 * Declares the frame of the shop page and the plain models that feed it. A UIShopPanelModel
 * carries the product tiles, an optional refresh area and the tab they belong to, and UIShopPanel
 * takes it through Populate or Refresh. The panel holds its tiles as pooled UIShopProductNode
 * objects and its tabs as UIShopTabButton objects, three of which are groups that fold. Tiles and
 * tabs report clicks through events, and the panel has events of its own with the same payload, so
 * whoever owns the panel decides what a click leads to. The special tabs' own panels are held as
 * references and handed out by accessors.
 */
#pragma once

#include "engine/core/curve.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/backend/enums/shop_enums.h"
#include "game/data/records/item_data.h"
#include "game/foundation/scene/pool.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/text_style_assets.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

// Forward declarations are enough here, as these classes are only named inside Ref and Owned; a
// source file that calls into them has to include their headers.
class GameButton;
class UISimpleAtlasSpriteLoader;
class UIShopArenaPanel;
class UIShopDevadiCachePanel;
class UIShopRezozadaPanel;
class UIShopSpecialOfferPanel;
class UIShopMembershipPanel;
class UIGrowthPassPanel;

/// The shop's tabs as the panel knows them; the numbers are stable.
enum class UIShopTabTypeEnum {
    // Also the starting value of the panel's currentTab, so it stands for no tab chosen yet.
    None = 0,
    StoryClear = 1,
    ExpeditionLeader = 2,
    SquadProgression = 3,
    General = 4,
    Shard = 5,
    Blitz = 6,
    PVP = 7,
    Tower = 8,
    Rezozada = 9,
    DevadiCacheDaily = 10,
    DevadiCacheWeekly = 11,
    DevadiCacheMonthly = 12,
    MemberShip = 13,
    SpecialOffer = 14,
    // Belongs to EXCHANGE_TABS although its number lies apart from the rest of that group, which
    // runs from 4 to 8. Test membership against the list, since a range check on the number would
    // leave this tab out.
    RecurringShard = 15,
};

// The three lists split the tabs by group. Rezozada, MemberShip and SpecialOffer are in none of
// them, so code that looks for a tab's group must cope with finding none.
inline constexpr UIShopTabTypeEnum EXCHANGE_TABS[] = {UIShopTabTypeEnum::General, UIShopTabTypeEnum::PVP,
                                                      UIShopTabTypeEnum::Shard,   UIShopTabTypeEnum::Blitz,
                                                      UIShopTabTypeEnum::Tower,   UIShopTabTypeEnum::RecurringShard};
// The order is not that of the enum: by number it reads 2, 1, 3, so a walk over the list meets
// ExpeditionLeader first.
inline constexpr UIShopTabTypeEnum GROWTH_PASS_TABS[] = {
    UIShopTabTypeEnum::ExpeditionLeader, UIShopTabTypeEnum::StoryClear, UIShopTabTypeEnum::SquadProgression};
inline constexpr UIShopTabTypeEnum DEVADI_CACHE_TABS[] = {
    UIShopTabTypeEnum::DevadiCacheDaily, UIShopTabTypeEnum::DevadiCacheWeekly, UIShopTabTypeEnum::DevadiCacheMonthly};

/// One tile of the exchange list.
struct UIShopProductNodeModel {
    SpriteHolderTypeEnum SpriteHolderType = SpriteHolderTypeEnum::SpriteSheet;
    std::string ProductID;
    std::string LocalizedItemName;
    // Amount and price arrive as finished text, so formatting and localization are done by whoever
    // builds the model; the tile has no number to work from.
    std::string ItemAmountString;
    std::string PurchasePriceString;
    std::string BgSpriteAtlas;
    std::string BgSpriteName;
    // The holder in which ItemIconName is looked up; SpriteHolderType tells which kind of holder
    // it is.
    std::string SpriteHolderName;
    std::string ItemIconName;
    std::string PurchaseCurrencyAtlasName;
    std::string PurchaseCurrencyIconName;
    // Empty when there is no button model for this tile, so check it before reading.
    std::optional<UIGenericSecondaryButtonModel> PurchaseButton;
};

// Absence has two levels here: the panel model may carry no refresh model at all, or carry one
// whose button is not available.
struct UIShopRefreshModel {
    std::string RefreshDetailString;
    UIGenericSecondaryButtonModel RefreshButton;
    // Starts as false, so a builder that wants the button usable has to say so.
    bool IsRefreshButtonAvailable = false;
};

/// Not shown; the panel model keeps a place for it.
struct UIShopKeeperModel {
    Shared<Sprite> ShopkeeperSprite;
    std::string ShopkeeperLocalizedDialog;
};

struct UIShopPanelModel {
    // Takes its arguments by value and moves them, so a caller can move a long product list in
    // without copying it. As this constructor is declared, the model has no default one; having no
    // data is expressed by the empty optional that Populate and Refresh accept.
    UIShopPanelModel(std::vector<UIShopProductNodeModel> productModels, std::optional<UIShopRefreshModel> refreshModel,
                     UIShopTabTypeEnum specificTab, std::optional<UIShopKeeperModel> shopkeeperModel = std::nullopt)
        : ProductModels(std::move(productModels)), ShopRefreshModel(std::move(refreshModel)),
          ShopkeeperModel(std::move(shopkeeperModel)), SpecificTab(specificTab) {}

    std::vector<UIShopProductNodeModel> ProductModels;
    std::optional<UIShopRefreshModel> ShopRefreshModel;
    std::optional<UIShopKeeperModel> ShopkeeperModel;
    // The constructor overwrites this initial value, so None is found here only if the caller
    // passed it.
    UIShopTabTypeEnum SpecificTab = UIShopTabTypeEnum::None;
};

// The two members speak different enums: categories come as ShopCategoryType, badges are keyed by
// the panel's own tab type. Whoever fills or reads both has to map between them.
struct UIShopTabButtonsModel {
    std::vector<ShopCategoryType> AvailableShopCategory;
    // A tab may have no entry at all, so a reader has to decide what an absent key means and not
    // assume that each tab is listed.
    Map<UIShopTabTypeEnum, bool> ShopTabNotificationStatuses;
};

/// A product tile: its tier background, icon, name, purchases left and price, with a purchase button. Clicking the
/// tile or the button reports the product.
class UIShopProductNode : public PoolObject<UIShopProductNode> {
public:
    // The ID is passed by reference. A listener that keeps it beyond the call must copy it, as a
    // pooled tile can take on another product later.
    Event<const std::string&> EventProductButtonClicked;
    Event<const std::string&> EventPurchaseButtonClicked;

    // Constructor and destructor have no body here, so they can be defined where
    // UISimpleAtlasSpriteLoader is a complete type; in this header it is only declared, while the
    // tile owns one.
    UIShopProductNode();
    ~UIShopProductNode() override;

    void Describe(Fields& fields) override;
    void Populate(const UIShopProductNodeModel& model);
    void DePopulate();
    void SetItemName(const std::string& text);
    void SetItemAmount(const std::string& text);
    void SetPrice(const std::string& text);

    const std::string& ProductID() const { return productID; }
    const Ref<UIGenericSecondaryButton>& PurchaseButton() const { return purchaseButton; }
    const Ref<Text>& ItemAmountText() const { return itemAmountText; }
    const Ref<Text>& PriceText() const { return purchasePriceText; }

protected:
    // Tiles are reused through the pool and not rebuilt, so whatever a rental acquires or
    // subscribes to has to be given up on return, or it carries over into the next use.
    void OnRented() override;
    void OnReturned() override;

private:
    void OnPurchaseClicked();
    void OnProductClicked();
    /// Either kind of holder gives the icon by atlas and sprite name.
    void SetItemSprite(const UIShopProductNodeModel& model);

    Ref<Image> bgImage;
    Ref<Image> itemIcon;
    Ref<Image> purchaseCurrencyIcon;
    Ref<Text> itemNameText;
    Ref<Text> itemAmountText;
    Ref<Text> purchasePriceText;
    Ref<UIGenericSecondaryButton> purchaseButton;
    Ref<GameButton> productButton;
    Owned<UISimpleAtlasSpriteLoader> spriteAtlasLoader;
    std::string productID;
};

/// One tab of the shop's bar: its label, selected look and badge.
class UIShopTabButton : public Component {
public:
    Event<> EventShopTabButtonClicked;
    // Its bool matches UIShopTabDropDownButton::OnTabNotificationUpdated. One tab reporting false
    // does not settle the badge of its group, which stays on while another tab of the group has
    // one.
    Event<bool> EventNotificationStatusUpdated;

    void Describe(Fields& fields) override;
    // Virtual, like Show, Hide and OnButtonClicked, because a group replaces these.
    // SetNotification is not, so plain tabs and groups share one way of handling the badge.
    virtual void SetButtonStatus(bool isSelected);
    void SetNotification(bool hasNotification);
    virtual void Show();
    virtual void Hide();
    bool HasNotification() const { return hasNotification; }
    bool IsSelected() const { return isSelected; }

protected:
    void OnStart() override;
    void OnDestroyed() override;
    virtual void OnButtonClicked();
    void SetupColors();

    Ref<GameButton> gameButton;
    Ref<Text> buttonText;
    Ref<SceneObject> notification;
    Ref<SceneObject> selectedEffect;
    /// The label's outline while selected and while not; a label without one keeps the page's own.
    std::optional<TextOutlineStyle> SelectedFontMaterial;
    std::optional<TextOutlineStyle> DeselectedFontMaterial;
    /// Read from the colour styles at the first selection while either is the zero colour.
    Color SelectedColor{0, 0, 0, 0};
    // Four zeros count as unset, so transparent black cannot serve as a real label colour.
    Color DeselectedColor{0, 0, 0, 0};
    bool hasNotification = false;
    bool isSelected = false;
    bool isStarted = false;
};

/// A group of tabs that folds open under its own button; its badge is on while any of its tabs has one.
class UIShopTabDropDownButton : public UIShopTabButton {
public:
    static constexpr float ANIMATION_TIME_SEC = 0.8f;
    static constexpr float LERP_SPEED = 2.0f;
    static constexpr float BUTTON_LIST_MIN_HEIGHT = 0;

    void Describe(Fields& fields) override;
    void SetButtonStatus(bool isSelected) override;
    void SetDropdownStatus(bool open);
    void Show() override;
    void Hide() override;
    // True while the fold routine runs, whatever height it is heading for, so it does not tell
    // opening from closing.
    bool IsFolding() const { return foldRoutine.IsRunning(); }

protected:
    void OnStart() override;
    void OnDestroyed() override;
    void OnButtonClicked() override;

private:
    // The target height is taken by value, so the routine has its own copy while it is suspended
    // between frames.
    Routine FoldRoutine(float targetHeight);
    void FinishFold(float targetHeight);
    void OnTabNotificationUpdated(bool hasTabNotification);

    Ref<Text> arrow;
    std::string downArrowSprite = "chevron-down";
    std::string upArrowSprite = "chevron-up";
    Ref<SceneObject> buttonList;
    Ref<SceneObject> tabGroup;
    // Runs from 0 to 1 on both axes, easing at either end, so it expects a share of progress and
    // not a time in seconds.
    Curve animationCurve = Curve::EaseInOut(0, 0, 1, 1);
    std::vector<Ref<UIShopTabButton>> tabGroupButtons;
    RoutineSlot foldRoutine;
    float buttonListWidth = 0;
    SizeRule contentHeightRule;
    SizeRule contentWidthRule;
    // Being open is a state of its own beside the inherited isSelected and the running fold; a
    // change to one should consider the other two.
    bool isShowingDropdown = false;
};

/// The frame of the shop: the tab bar with its three groups, the exchange area's product list and refresh area.
class UIShopPanel : public BasePanel {
public:
    // One event for each tab type except None, fifteen in all, and none for the three group
    // buttons. The General tab goes by Normal here. A new tab type needs an event, a button and an
    // entry in the lookup.
    Event<> EventNormalTabClicked, EventPVPTabClicked, EventShardsTabClicked, EventBlitzTabClicked,
        EventTowerTabClicked, EventRecurringShardTabClicked, EventGrowthPassExpeditionLeaderTabClicked,
        EventGrowthPassStoryClearTabClicked, EventGrowthPassSquadProgressionTabClicked, EventDevadiDailyTabClicked,
        EventDevadiWeeklyTabClicked, EventDevadiMonthlyTabClicked, EventMembershipTabClicked, EventRezozadaTabClicked,
        EventSpecialOfferTabClicked;
    Event<const std::string&> EventProductButtonClicked;
    Event<const std::string&> EventPurchaseButtonClicked;
    Event<> EventRefreshButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const std::optional<UIShopPanelModel>& model);
    void Refresh(const std::optional<UIShopPanelModel>& model);
    void PopulateRefresh(const std::optional<UIShopRefreshModel>& refreshModel);
    void PopulateShopTabButtons(const std::optional<UIShopTabButtonsModel>& model);
    // Takes only the badges, so they can change without a new list of available categories.
    void UpdateShopTabsNotificationStatuses(const Map<UIShopTabTypeEnum, bool>& statuses);
    void SetCurrentTab(UIShopTabTypeEnum tabType);
    void ShowExchangeShop();
    void HideExchangeShop();
    void DePopulate();

    UIShopTabTypeEnum CurrentTab() const { return currentTab; }
    const std::vector<Ref<UIShopProductNode>>& ProductNodes() const { return shopProductNodes; }
    // The Ref comes back by value and should be tested before use: None, for one, has no button
    // field.
    Ref<UIShopTabButton> TabButton(UIShopTabTypeEnum tabType) const;
    const Ref<UIGenericSecondaryButton>& RefreshButton() const { return refreshButton; }
    bool IsExchangeShopShown() const;
    const Ref<UIShopRezozadaPanel>& RezozadaPanel() const { return rezozadaPanel; }
    const Ref<UIShopArenaPanel>& ArenaPanel() const { return arenaPanel; }
    const Ref<UIShopDevadiCachePanel>& DevadiCachePanel() const { return devadiCachePanel; }
    const Ref<UIShopSpecialOfferPanel>& SpecialOfferPanel() const { return specialOfferPanel; }
    const Ref<UIShopMembershipPanel>& MembershipPanel() const { return membershipPanel; }
    const Ref<UIGrowthPassPanel>& GrowthPassPanel() const { return growthPassPanel; }

protected:
    void OnDestroyed() override;

private:
    // Ties a tab type to its button and its click event. The event is a plain pointer without
    // ownership, so what it points to must outlive the entry.
    struct TabEntry {
        UIShopTabTypeEnum type;
        Ref<UIShopTabButton> button;
        Event<>* event;
    };

    void Clear();
    Ref<UIShopProductNode> RentNode();
    std::vector<Ref<UIShopTabDropDownButton>> GroupButtons() const;
    /// Follows the current tab while the groups fold, so that it ends in view in the tab bar.
    Routine RevealCurrentTab();

    Ref<UIShopProductNode> shopItemNodeTemplate;
    Ref<Transform> productListContainer;
    Ref<Text> refreshText;
    Ref<UIGenericSecondaryButton> refreshButton;
    Ref<UIShopTabDropDownButton> exchangeShopButton;
    Ref<UIShopTabButton> normalTabButton, pvpTabButton, shardsTabButton, blitzTabButton, towerTabButton,
        recurringShardTabButton;
    Ref<UIShopTabDropDownButton> growthPassShopButton;
    Ref<UIShopTabButton> storyClearTabButton, expeditionLeaderTabButton, squadProgressionTabButton;
    Ref<UIShopTabDropDownButton> devadiCacheShopButton;
    Ref<UIShopTabButton> devadiCacheDailyTabButton, devadiCacheWeeklyTabButton, devadiCacheMonthlyTabButton;
    Ref<UIShopTabButton> membershipButton, rezozadaShopButton, specialOfferButton;
    Ref<SceneObject> exchangeShopPanel;
    Ref<ScrollView> tabScroll;
    Ref<UIShopRezozadaPanel> rezozadaPanel;
    Ref<UIShopArenaPanel> arenaPanel;
    Ref<UIShopDevadiCachePanel> devadiCachePanel;
    Ref<UIShopSpecialOfferPanel> specialOfferPanel;
    Ref<UIShopMembershipPanel> membershipPanel;
    Ref<UIGrowthPassPanel> growthPassPanel;

    std::vector<Ref<UIShopProductNode>> shopProductNodes;
    // A list and not a map, so finding a type means walking the entries, and their order is kept.
    std::vector<TabEntry> shopTabButtonByUIShopTabTypeLookup;
    // Keyed by text, while the model lists ShopCategoryType values, so a category must be turned
    // into the same text when storing and when looking up.
    Map<std::string, Ref<UIShopTabButton>> shopTabButtonByCategoryLookup;
    UIShopTabTypeEnum currentTab = UIShopTabTypeEnum::None;
    // Room for a single reveal, since two running for different tabs would pull the same scroll
    // view to two places.
    RoutineSlot revealRoutine;
    bool isInitialized = false;
};

class UIShopCanvas : public BaseUICanvas {
public:
    void Describe(Fields& fields) override;
    const Ref<UIShopPanel>& ShopPanel() const { return shopPanel; }

private:
    Ref<UIShopPanel> shopPanel;
};

/// The shop's background: its canvas and its render camera come from the base.
class UIShopBGCanvas : public BaseUIBGCanvas {};

} // namespace pellinor
