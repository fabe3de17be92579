/*
 * Gives the rest of the shop one object through which to drive its screen. A campaign, a product
 * list and a category go in, the two converters turn them into optional models, and clicks come
 * back out as events. Loading has its own state, readable through CurrentLoadProcessState, and the
 * accessors hand out whatever panel or canvas is held at that moment, so callers test the result
 * before using it. ShopMembershipVisualizer does so with MainShopPanel to reach its own panel.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/shop_models.h"
#include "game/services/localization/localization_keys.h"
#include "game/shop/widgets/ui_shop_panel.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

// Forward declarations are enough because this header names these four only inside Ref members; a
// source file that calls into them needs their full headers.
class GameDataManager;
class PlayerShopConditions;
class PlayerWallet;
class UIPageLoader;

/// The shop screen's frame: it loads the shop's two pages, turns a campaign and its products into the exchange
/// list's model, works out the tabs' badges, preloads the item icons' atlases and relays the panel's clicks.
class ShopMainVisualizer : public Object {
public:
    enum class LoadProcessState { None, Loading, Loaded };

    // The view owns no characters: it points at the atlas entry's own name, which must be readable
    // at compile time for this constexpr to build.
    static constexpr std::string_view ITEM_TIER_BG_ATLAS_NAME = UISpriteAtlasEnum::ItemTierBackgroundAtlas->AtlasName;
    static constexpr char CURRENCY_ATLAS_NAME[] = "DefaultTextIcon";
    // This and the constants below are localization keys, not display text, so they have to be
    // looked up before they reach a label.
    static constexpr const char* ITEM_AMOUNT_LOCALIZED_KEY = LocalizationKeys::Generic::SHOP_ITEM_AMOUNT;
    static constexpr const char* PURCHASE_BUTTON_LOCALIZED_KEY = LocalizationKeys::Shop::Button::PURCHASE_BUTTON;
    static constexpr const char* REFRESH_BUTTON_LOCALIZED_KEY = LocalizationKeys::Shop::Button::REFRESH_BUTTON;
    static constexpr const char* REFRESH_IN_LOCALIZED_KEY = LocalizationKeys::Shop::Main::REFRESH_IN;
    static constexpr const char* NEXT_SEASON_IN_LOCALIZED_KEY = LocalizationKeys::Shop::Main::NEXT_SEASON_IN_TEXT;
    static constexpr const char* NEXT_SEASON_IN_FORMAT_LOCALIZED_KEY =
        LocalizationKeys::Shop::Main::NEXT_SEASON_IN_FORMAT;

    // These events carry no argument, so a listener learns which tab was clicked only from the
    // event it subscribed to.
    Event<> EventNormalTabButtonClicked, EventShardsTabButtonClicked, EventBlitzTabButtonClicked,
        EventPVPTabButtonClicked, EventTowerTabButtonClicked, EventRecurringShardTabButtonClicked,
        EventDevadiDailyTabButtonClicked, EventDevadiWeeklyTabButtonClicked, EventDevadiMonthlyTabButtonClicked,
        EventGrowthPassStoryClearTabButtonClicked, EventGrowthPassExpeditionLeaderTabButtonClicked,
        EventGrowthPassSquadProgressionTabButtonClicked, EventMembershipTabButtonClicked, EventRezozadaTabButtonClicked,
        EventSpecialOfferTabButtonClicked;
    // The id arrives by reference; a listener that needs it after the call returns must keep its
    // own copy.
    Event<const std::string&> EventPurchaseButtonClicked;
    Event<const std::string&> EventProductButtonClicked;
    Event<> EventRefreshButtonClicked;

    ShopMainVisualizer();
    ~ShopMainVisualizer() override;

    void Load();
    // The returned Guid is the handle that UnPreloadAtlas takes, so the caller has to keep it for
    // as long as it may want to release this preload.
    Guid PreloadAtlas(const Map<std::string, Shared<PlayerProductPrice>>& productInfos, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    std::vector<std::string> GetAtlasToPreload(const Map<std::string, Shared<PlayerProductPrice>>& products) const;
    void Show();
    void Hide();
    void PopulateShopTabButtons(const std::vector<ShopCategoryType>& availableShopCategory);
    void Populate(const Shared<PlayerShopCampaign>& campaign, const std::vector<Shared<PlayerProductPrice>>& products,
                  ShopCategoryType shopCategory);
    void Refresh(const Shared<PlayerShopCampaign>& campaign, const std::vector<Shared<PlayerProductPrice>>& products,
                 ShopCategoryType shopCategory);
    void PopulateRefreshPanel(const Shared<PlayerShopCampaign>& campaign);
    void Depopulate();
    void ShowExchangeShop();
    void HideExchangeShop();
    void UpdateGrowthPassTabsNotificationStatuses();
    void UpdateDevadiCacheTabsNotificationStatuses();
    bool HasShopCategoryAvailableItem(ShopCategoryType category) const;
    // Const, like HasShopCategoryAvailableItem, so asking for an unknown id cannot add an entry to
    // the count maps.
    int GetAvailableProductAmount(const std::string& productId) const;
    /// A price as the product nodes write it: the shortest decimal text that reads back as the same float, never
    /// with an exponent (150, 2.5, 100000).
    static std::string PriceText(float price);
    void SetCurrentTab(UIShopTabTypeEnum tabType);
    void Dispose();

    // The result can be empty, so check it before reading the model; the same holds for the
    // refresh model below.
    std::optional<UIShopPanelModel> ConvertToPanelModel(const Shared<PlayerShopCampaign>& campaign,
                                                        const std::vector<Shared<PlayerProductPrice>>& products,
                                                        ShopCategoryType shopCategory);
    std::optional<UIShopRefreshModel> ConvertShopCampaignToUIRefreshModel(const PlayerShopCampaign& campaign) const;
    static UIShopTabTypeEnum GetUIShopTabTypeFromCategory(ShopCategoryType category);
    // Static, so it cannot read this object's count maps: the answer rests on the tab type and on
    // state held elsewhere.
    static bool HasTabNotification(UIShopTabTypeEnum tabType);

    LoadProcessState CurrentLoadProcessState() const { return currentLoadProcessState; }
    // Returns a reference to the member itself, not a copy, so it shows later changes to the panel
    // and must not be kept beyond this object's life.
    const Ref<UIShopPanel>& MainShopPanel() const { return mainShopPanel; }
    const Ref<UIShopBGCanvas>& MainShopBGCanvas() const { return mainShopBGCanvas; }
    bool IsShown() const;

private:
    Routine LoadCanvasProcess();
    // Both page callbacks receive the base page type, while the members below are typed canvases,
    // so the concrete type has to be recovered before a page is stored.
    void OnShopPageLoaded(Ref<BaseUIPage> page);
    void OnShopBGPageLoaded(Ref<BaseUIPage> page);
    void Subscribe();
    void Unsubscribe();
    void Unload();
    std::vector<UIShopProductNodeModel>
    ConvertProductDatasToUIProductModel(const std::vector<Shared<PlayerProductPrice>>& products,
                                        ShopCategoryType shopCategory);
    // Gives two results: the text as the return value and the stock state through isInStock, which
    // the caller must supply as a variable.
    std::string GetAmountText(const PlayerProductPrice& product, bool& isInStock);

    LoadProcessState currentLoadProcessState = LoadProcessState::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<PlayerShopConditions> playerShopConditions;
    Ref<PlayerWallet> playerWallet;
    UIPageSet pages;
    bool isLoadPageCalled = false;
    bool isSubscribed = false;
    bool hasLoadRoutineStarted = false;
    RoutineSlot loadRoutine;
    Ref<UIShopCanvas> mainShopCanvas;
    Ref<UIShopBGCanvas> mainShopBGCanvas;
    Ref<UIShopPanel> mainShopPanel;
    // Keyed by string although categories are passed around as ShopCategoryType, so reads and
    // writes must turn the category into text in the same way.
    Map<std::string, int> availableItemCountByShopCategory;
    Map<std::string, int> availableProductAmountById;
};

} // namespace pellinor
