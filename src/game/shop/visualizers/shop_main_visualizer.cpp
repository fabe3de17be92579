/*
 * Loads the shop page and its background page, connects the panel's clicks to this class's events,
 * and turns campaigns, products and tab states into models for the panel. Load starts a routine
 * whose callbacks fill the page pointers; until then, calls that show or populate do nothing.
 * Converting products also records how many of a category can be bought and how many units of each
 * limited product are left, and later queries read those records. Dispose takes things down in a
 * fixed order: detach, dispose the pages, unload them, then drop the data sources.
 */
#include "game/shop/visualizers/shop_main_visualizer.h"

#include "engine/core/format.h"

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/item_tier_enum.h"
#include "game/backend/enums/reward_enums.h"
#include "game/data/enums/color_style_enum.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_possessions.h"
#include "game/data/player/player_shop.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_notification_helpers.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"

#include <charconv>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "ShopMainVisualizer");

// The shop categories that have a tab of the common product list or a tab of their own.
const Map<std::string, UIShopTabTypeEnum> SHOP_TYPE_BY_CATEGORY_LOOKUP = {
    {"SoftCurrency", UIShopTabTypeEnum::General},
    {"Blitz", UIShopTabTypeEnum::Blitz},
    {"Pity", UIShopTabTypeEnum::Shard},
    {"Arena", UIShopTabTypeEnum::PVP},
    {"Rezozada", UIShopTabTypeEnum::Rezozada},
    {"SpecialOffer", UIShopTabTypeEnum::SpecialOffer},
    {"Membership", UIShopTabTypeEnum::MemberShip},
    {"Tower", UIShopTabTypeEnum::Tower},
    {"RecurringShard", UIShopTabTypeEnum::RecurringShard},
};

// Accepts a text only if all of it is an integer: "12" gives 12, while "12x", " 12", an empty text
// and a number too large for int give no value. from_chars stops at the first character it can't
// use and reports success for what came before, so its end pointer has to be compared with the end
// of the text.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Gives the enabled and the disabled state the same key and parameters, so the button's wording
// doesn't change with its state.
UIGenericSecondaryButtonModel ButtonModel(std::string_view key, const std::vector<std::string>& params,
                                          bool isDisabled) {
    UIGenericSecondaryButtonModel model;
    model.IsButtonDisabled = isDisabled;
    model.ButtonTextKey = std::string(key);
    model.DisabledButtonTextKey = std::string(key);
    model.ButtonTextParam = params;
    model.DisabledButtonTextParam = params;
    return model;
}

} // namespace

ShopMainVisualizer::ShopMainVisualizer()
    : uiPageLoader(SharedContext::Get<UIPageLoader>()), gameDataManager(SharedContext::Get<GameDataManager>()) {
    // Without user data both pointers stay null. Every product then counts as not bought yet, and
    // no product is affordable.
    if (const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>()) {
        playerShopConditions = &users->UserData().GetPlayerShopConditions();
        playerWallet = &users->UserData().GetPlayerWallet();
    }
}

ShopMainVisualizer::~ShopMainVisualizer() = default;

// ---- Loading

void ShopMainVisualizer::Load() {
    // A load may start only from None, so the routine isn't started again while it runs or after
    // it has finished.
    if (currentLoadProcessState != LoadProcessState::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load",
                  currentLoadProcessState == LoadProcessState::Loading ? "Loading" : "Loaded");
        return;
    }
    if (hasLoadRoutineStarted) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "Load", "loadRoutine");
        return;
    }
    // Set before the routine starts, so another Load call made during the wait is already turned
    // away.
    currentLoadProcessState = LoadProcessState::Loading;
    hasLoadRoutineStarted = true;
    loadRoutine.Restart(LoadCanvasProcess());
}

// Requests both pages and waits for them; the setup itself happens in the two callbacks. The state
// becomes Loaded only after each callback has had its turn.
Routine ShopMainVisualizer::LoadCanvasProcess() {
    if (isLoadPageCalled) {
        LOG.Error("LoadCanvasProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    if (!uiPageLoader)
        co_return;
    // Set before the wait, because Unload checks this flag to decide whether there are pages to
    // release. An unload during the wait would otherwise leave them loaded.
    isLoadPageCalled = true;
    currentLoadProcessState = LoadProcessState::Loading;
    co_await pages.Load(*uiPageLoader,
                        {{UIPageEnum::Shop, Bind(this, &ShopMainVisualizer::OnShopPageLoaded)},
                         {UIPageEnum::ShopBGCanvas, Bind(this, &ShopMainVisualizer::OnShopBGPageLoaded)}});
    // The load can count as done a frame before its callback has run.
    if (!mainShopCanvas)
        OnShopPageLoaded(uiPageLoader->TryGetUIPage(UIPageEnum::Shop));
    if (!mainShopBGCanvas)
        OnShopBGPageLoaded(uiPageLoader->TryGetUIPage(UIPageEnum::ShopBGCanvas));
    currentLoadProcessState = LoadProcessState::Loaded;
}

// Can be reached twice for one load, from the page loader and from LoadCanvasProcess after its
// wait; the first test makes the second call do nothing. A null page or one of another type fails
// the cast and ends up in the same error.
void ShopMainVisualizer::OnShopPageLoaded(Ref<BaseUIPage> page) {
    if (mainShopCanvas)
        return;
    mainShopCanvas = dynamic_cast<UIShopCanvas*>(page.Get());
    if (!mainShopCanvas) {
        LOG.Error("LoadCanvasProcess: Canvas can not be null.");
        return;
    }
    mainShopPanel = mainShopCanvas->ShopPanel();
    if (!mainShopPanel) {
        LOG.Error("LoadCanvasProcess: shop panel can not be null.");
        return;
    }
    mainShopPanel->Init();
    Subscribe();
}

// Has the same guard against a second call. The background has no clicks to connect, so Init is
// all it needs.
void ShopMainVisualizer::OnShopBGPageLoaded(Ref<BaseUIPage> page) {
    if (mainShopBGCanvas)
        return;
    mainShopBGCanvas = dynamic_cast<UIShopBGCanvas*>(page.Get());
    if (!mainShopBGCanvas) {
        LOG.Error("LoadCanvasProcess: Shop BG canvas can not be null.");
        return;
    }
    mainShopBGCanvas->Init();
}

// The flag keeps a second call from connecting the panel again, so one click is not passed on
// twice.
void ShopMainVisualizer::Subscribe() {
    if (isSubscribed || !mainShopPanel)
        return;
    isSubscribed = true;
    UIShopPanel& panel = *mainShopPanel;
    // Pairs each panel event without arguments with the event of this class that repeats it. A new
    // tab needs a pair here and an entry in Unsubscribe.
    const std::pair<Event<>*, Event<>*> relays[] = {
        {&panel.EventNormalTabClicked, &EventNormalTabButtonClicked},
        {&panel.EventShardsTabClicked, &EventShardsTabButtonClicked},
        {&panel.EventBlitzTabClicked, &EventBlitzTabButtonClicked},
        {&panel.EventPVPTabClicked, &EventPVPTabButtonClicked},
        {&panel.EventTowerTabClicked, &EventTowerTabButtonClicked},
        {&panel.EventRecurringShardTabClicked, &EventRecurringShardTabButtonClicked},
        {&panel.EventDevadiDailyTabClicked, &EventDevadiDailyTabButtonClicked},
        {&panel.EventDevadiWeeklyTabClicked, &EventDevadiWeeklyTabButtonClicked},
        {&panel.EventDevadiMonthlyTabClicked, &EventDevadiMonthlyTabButtonClicked},
        {&panel.EventGrowthPassStoryClearTabClicked, &EventGrowthPassStoryClearTabButtonClicked},
        {&panel.EventGrowthPassExpeditionLeaderTabClicked, &EventGrowthPassExpeditionLeaderTabButtonClicked},
        {&panel.EventGrowthPassSquadProgressionTabClicked, &EventGrowthPassSquadProgressionTabButtonClicked},
        {&panel.EventMembershipTabClicked, &EventMembershipTabButtonClicked},
        {&panel.EventRezozadaTabClicked, &EventRezozadaTabButtonClicked},
        {&panel.EventSpecialOfferTabClicked, &EventSpecialOfferTabButtonClicked},
        {&panel.EventRefreshButtonClicked, &EventRefreshButtonClicked},
    };
    for (const auto& [source, target] : relays)
        source->Relay(this, *target);
    // These two carry a product id, so they don't fit the table of events without arguments.
    panel.EventPurchaseButtonClicked.Add(this, [this](const std::string& id) { EventPurchaseButtonClicked(id); });
    panel.EventProductButtonClicked.Add(this, [this](const std::string& id) { EventProductButtonClicked(id); });
}

// The flag is cleared even when the panel is already gone: its events were destroyed with it, so
// nothing is left to detach.
void ShopMainVisualizer::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!mainShopPanel.IsLive())
        return;
    UIShopPanel& panel = *mainShopPanel;
    // Has to name everything Subscribe connected: the sixteen relayed events and the two that
    // carry a product id.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventNormalTabClicked, &panel.EventShardsTabClicked, &panel.EventBlitzTabClicked,
             &panel.EventPVPTabClicked, &panel.EventTowerTabClicked, &panel.EventRecurringShardTabClicked,
             &panel.EventDevadiDailyTabClicked, &panel.EventDevadiWeeklyTabClicked, &panel.EventDevadiMonthlyTabClicked,
             &panel.EventGrowthPassStoryClearTabClicked, &panel.EventGrowthPassExpeditionLeaderTabClicked,
             &panel.EventGrowthPassSquadProgressionTabClicked, &panel.EventMembershipTabClicked,
             &panel.EventRezozadaTabClicked, &panel.EventSpecialOfferTabClicked, &panel.EventRefreshButtonClicked,
             &panel.EventPurchaseButtonClicked, &panel.EventProductButtonClicked})
        event->Remove(this);
}

// Releases the pages only if they were requested and the page loader is still set. The pointers
// are cleared together with the flag, so calls made afterwards find null and do nothing instead of
// reaching a released page.
void ShopMainVisualizer::Unload() {
    if (mainShopPanel.IsLive())
        mainShopPanel->DePopulate();
    if (isLoadPageCalled && uiPageLoader) {
        pages.Unload();
        mainShopCanvas = nullptr;
        mainShopBGCanvas = nullptr;
        mainShopPanel = nullptr;
        isLoadPageCalled = false;
    }
    currentLoadProcessState = LoadProcessState::None;
}

void ShopMainVisualizer::Dispose() {
    // Has to come before Unload, which sets mainShopPanel to null; after that the handlers could
    // no longer be reached.
    Unsubscribe();
    if (mainShopPanel.IsLive())
        mainShopPanel->Dispose();
    if (mainShopBGCanvas.IsLive())
        mainShopBGCanvas->Dispose();
    // Has to run while uiPageLoader is still set, because Unload releases the pages only then. The
    // pointer is cleared further down.
    if (currentLoadProcessState != LoadProcessState::None)
        Unload();
    loadRoutine.Stop();
    hasLoadRoutineStarted = false;
    availableItemCountByShopCategory.clear();
    availableProductAmountById.clear();
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    playerShopConditions = nullptr;
}

// ---- Atlases

Guid ShopMainVisualizer::PreloadAtlas(const Map<std::string, Shared<PlayerProductPrice>>& productInfos,
                                      Callback<> callback) {
    // The returned id is what UnPreloadAtlas needs to release these atlases, so the caller has to
    // keep it.
    return UISimpleAtlasSpriteHelper::PreloadAtlases(GetAtlasToPreload(productInfos), std::move(callback));
}

// An empty id is ignored, so a caller can pass one that was never filled.
void ShopMainVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

// Lists the atlases that hold the products' icons. A product is represented by the first item of
// its reward group, the same item its card is built from, so the atlases match the cards. Products
// whose group, item or asset can't be found are passed over.
std::vector<std::string>
ShopMainVisualizer::GetAtlasToPreload(const Map<std::string, Shared<PlayerProductPrice>>& products) const {
    std::vector<std::string> atlases;
    if (!gameDataManager)
        return atlases;
    for (const auto& [productId, product] : products) {
        if (!product)
            continue;
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(product->RewardId);
        if (!group) {
            LOG.Error("GetAtlasToPreload: RewardGroupData for rewardID:{0} doesn't exist in gamedata",
                      product->RewardId);
            continue;
        }
        if (group->Items.empty() || !group->Items.front() || group->Items.front()->ItemID.empty())
            continue;
        const std::string& itemId = group->Items.front()->ItemID;
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("GetAtlasToPreload: AssetDataModel for ItemID:{0} doesn't exist in gamedata", itemId);
            continue;
        }
        // Icons kept in another kind of holder need no atlas. The search keeps each name once, in
        // order of first use: icons in atlases A, B and A give the list A, B.
        if (asset->SpriteHolderType == SpriteHolderTypeEnum::SpriteAtlas &&
            std::ranges::find(atlases, asset->SpriteHolderName) == atlases.end())
            atlases.push_back(asset->SpriteHolderName);
    }
    return atlases;
}

// ---- Showing

void ShopMainVisualizer::Show() {
    // The two pages are tested separately, since one can be there without the other.
    if (mainShopCanvas)
        mainShopCanvas->Show();
    if (mainShopBGCanvas)
        mainShopBGCanvas->Show();
}

void ShopMainVisualizer::Hide() {
    if (mainShopCanvas)
        mainShopCanvas->Hide();
    if (mainShopBGCanvas)
        mainShopBGCanvas->Hide();
}

// A page that has not been loaded counts as not shown.
bool ShopMainVisualizer::IsShown() const {
    return mainShopCanvas && mainShopCanvas->GetSceneObject()->IsActiveInHierarchy();
}

// Works out a status for each enum value from None to RecurringShard, including tabs whose
// category is not available. RecurringShard has to stay the last value: one placed after it would
// get no status here.
void ShopMainVisualizer::PopulateShopTabButtons(const std::vector<ShopCategoryType>& availableShopCategory) {
    if (!mainShopPanel)
        return;
    UIShopTabButtonsModel model{.AvailableShopCategory = availableShopCategory};
    for (int value = int(UIShopTabTypeEnum::None); value <= int(UIShopTabTypeEnum::RecurringShard); ++value)
        model.ShopTabNotificationStatuses[UIShopTabTypeEnum(value)] = HasTabNotification(UIShopTabTypeEnum(value));
    mainShopPanel->PopulateShopTabButtons(model);
}

// Sends the statuses of the growth pass tabs alone; the available categories and the other tabs
// are not part of this call.
void ShopMainVisualizer::UpdateGrowthPassTabsNotificationStatuses() {
    if (!mainShopPanel)
        return;
    Map<UIShopTabTypeEnum, bool> statuses;
    for (const UIShopTabTypeEnum tab : GROWTH_PASS_TABS)
        statuses[tab] = HasTabNotification(tab);
    mainShopPanel->UpdateShopTabsNotificationStatuses(statuses);
}

// The same partial update, for the cache tabs.
void ShopMainVisualizer::UpdateDevadiCacheTabsNotificationStatuses() {
    if (!mainShopPanel)
        return;
    Map<UIShopTabTypeEnum, bool> statuses;
    for (const UIShopTabTypeEnum tab : DEVADI_CACHE_TABS)
        statuses[tab] = HasTabNotification(tab);
    mainShopPanel->UpdateShopTabsNotificationStatuses(statuses);
}

// Growth pass tabs are answered by their pass category and cache tabs by their refresh condition.
// The remaining tabs, None included, have no source of notifications and give false.
bool ShopMainVisualizer::HasTabNotification(UIShopTabTypeEnum tabType) {
    // The helper takes several conditions, so the single one is wrapped in a local array that
    // lives until the call returns.
    const auto cache = [](ShopConditionEnum condition) {
        const ShopConditionEnum conditions[] = {condition};
        return ShopDevadiCacheNotificationHelper::HasNotification(conditions);
    };
    switch (tabType) {
    case UIShopTabTypeEnum::StoryClear:
        return GrowthPassNotificationHelper::HasNotification(GrowthPassCategoryTypeEnum::StoryClear);
    case UIShopTabTypeEnum::ExpeditionLeader:
        return GrowthPassNotificationHelper::HasNotification(GrowthPassCategoryTypeEnum::ExpeditionLeader);
    case UIShopTabTypeEnum::SquadProgression:
        return GrowthPassNotificationHelper::HasNotification(GrowthPassCategoryTypeEnum::SquadProgression);
    case UIShopTabTypeEnum::DevadiCacheDaily: return cache(ShopConditionEnum::RefreshDaily);
    case UIShopTabTypeEnum::DevadiCacheWeekly: return cache(ShopConditionEnum::RefreshWeekly);
    case UIShopTabTypeEnum::DevadiCacheMonthly: return cache(ShopConditionEnum::RefreshMonthly);
    default: return false;
    }
}

// ---- Models

UIShopTabTypeEnum ShopMainVisualizer::GetUIShopTabTypeFromCategory(ShopCategoryType category) {
    // A category missing from the table is logged and becomes None; the caller still builds its
    // panel model with the products.
    if (const UIShopTabTypeEnum* type = SHOP_TYPE_BY_CATEGORY_LOOKUP.TryGet(category.Value()))
        return *type;
    LOG.Error("{0}: shopCategoryType {1} not supported yet", "GetUIShopTabTypeFromCategory", category.Value());
    return UIShopTabTypeEnum::None;
}

// A null campaign reaches the panel as an empty optional. No product is converted in that case, so
// the category's count keeps its former value.
void ShopMainVisualizer::Populate(const Shared<PlayerShopCampaign>& campaign,
                                  const std::vector<Shared<PlayerProductPrice>>& products,
                                  ShopCategoryType shopCategory) {
    if (mainShopPanel)
        mainShopPanel->Populate(ConvertToPanelModel(campaign, products, shopCategory));
}

// Converts everything again just as Populate does, so the counts and the remaining amounts are
// brought up to date too; only the call on the panel differs.
void ShopMainVisualizer::Refresh(const Shared<PlayerShopCampaign>& campaign,
                                 const std::vector<Shared<PlayerProductPrice>>& products,
                                 ShopCategoryType shopCategory) {
    if (mainShopPanel)
        mainShopPanel->Refresh(ConvertToPanelModel(campaign, products, shopCategory));
}

// A null campaign is skipped here and not passed on, because the conversion takes a reference.
void ShopMainVisualizer::PopulateRefreshPanel(const Shared<PlayerShopCampaign>& campaign) {
    if (mainShopPanel && campaign)
        mainShopPanel->PopulateRefresh(ConvertShopCampaignToUIRefreshModel(*campaign));
}

void ShopMainVisualizer::Depopulate() {
    if (mainShopPanel)
        mainShopPanel->DePopulate();
}

void ShopMainVisualizer::ShowExchangeShop() {
    if (mainShopPanel)
        mainShopPanel->ShowExchangeShop();
}

void ShopMainVisualizer::HideExchangeShop() {
    if (mainShopPanel)
        mainShopPanel->HideExchangeShop();
}

void ShopMainVisualizer::SetCurrentTab(UIShopTabTypeEnum tabType) {
    if (mainShopPanel)
        mainShopPanel->SetCurrentTab(tabType);
}

// Answers from the last conversion of this category. One that was never converted counts as having
// nothing to buy.
bool ShopMainVisualizer::HasShopCategoryAvailableItem(ShopCategoryType category) const {
    const int* count = availableItemCountByShopCategory.TryGet(category.Value());
    return count && *count > 0;
}

// The fixed form gives the shortest digits that read back as the same float, with no exponent and
// no influence of the locale: 4.99 becomes "4.99" and 100 becomes "100". to_chars writes no
// terminating null, so the string is built from the two pointers. The buffer has room for the
// largest float, which has 39 digits.
std::string ShopMainVisualizer::PriceText(float price) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// Zero can mean that nothing is left or that no amount was recorded for this product.
int ShopMainVisualizer::GetAvailableProductAmount(const std::string& productId) const {
    const int* amount = availableProductAmountById.TryGet(productId);
    return amount ? *amount : 0;
}

// Only a missing campaign gives no model. The refresh part is optional by itself, so a campaign
// without conditions still gets its products and its tab. The conversion also updates the counts,
// which is why this method is not const.
std::optional<UIShopPanelModel>
ShopMainVisualizer::ConvertToPanelModel(const Shared<PlayerShopCampaign>& campaign,
                                        const std::vector<Shared<PlayerProductPrice>>& products,
                                        ShopCategoryType shopCategory) {
    if (!campaign)
        return std::nullopt;
    std::vector<UIShopProductNodeModel> productModels = ConvertProductDatasToUIProductModel(products, shopCategory);
    return UIShopPanelModel(std::move(productModels), ConvertShopCampaignToUIRefreshModel(*campaign),
                            GetUIShopTabTypeFromCategory(shopCategory));
}

// Works out from the Restriction condition and the player's recorded purchases how many units can
// still be bought. With a limit of 5 and 2 used, 3 are left: the text receives "3" and "5", and
// isInStock becomes true. Without a readable limit the text is empty, isInStock stays false and no
// amount is recorded.
std::string ShopMainVisualizer::GetAmountText(const PlayerProductPrice& product, bool& isInStock) {
    isInStock = false;
    const JsonValue* restriction = product.ShopConditions.TryGet(ShopConditionEnum::Restriction);
    const std::optional<int> limit = restriction ? ParseInt(restriction->Text()) : std::nullopt;
    if (!limit)
        return {};
    const int used = playerShopConditions ? playerShopConditions->GetShopProductRestrictionCount(product.ProductId) : 0;
    const int left = *limit - used;
    isInStock = left > 0;
    // Keyed by the product id alone, so the latest conversion replaces the amount whatever
    // category it was made for.
    availableProductAmountById[product.ProductId] = left;
    return LocalizationHelper::GetLocalizedString(ITEM_AMOUNT_LOCALIZED_KEY,
                                                  {std::to_string(left), std::to_string(*limit)});
}

// Makes one card for each product whose reward group, first item and asset can all be found. The
// others are left out, so the result can be shorter than the input.
std::vector<UIShopProductNodeModel>
ShopMainVisualizer::ConvertProductDatasToUIProductModel(const std::vector<Shared<PlayerProductPrice>>& products,
                                                        ShopCategoryType shopCategory) {
    // A reference into the map, counted up in place; nothing in the loop touches this map, so it
    // stays valid. The entry is created for a new category, and the reset keeps repeated calls
    // from adding up.
    int& availableCount = availableItemCountByShopCategory[shopCategory.Value()];
    availableCount = 0;
    std::vector<UIShopProductNodeModel> models;
    if (!gameDataManager)
        return models;
    for (const Shared<PlayerProductPrice>& product : products) {
        if (!product)
            continue;
        const Shared<RewardGameDataModel> group = gameDataManager->TryGetRewardGroupItemsData(product->RewardId);
        if (!group) {
            LOG.Error("ConvertProductDatasToUIProductModel: RewardGroupData for rewardID:{0} doesn't exist in gamedata",
                      product->RewardId);
            continue;
        }
        if (group->Items.empty() || !group->Items.front() || group->Items.front()->ItemID.empty())
            continue;
        const std::string& itemId = group->Items.front()->ItemID;
        const Shared<AssetDataModel> asset = gameDataManager->TryGetItemAssetData(itemId);
        if (!asset) {
            LOG.Error("ConvertProductDatasToUIProductModel: AssetDataModel for ItemID:{0} doesn't exist in gamedata",
                      itemId);
            continue;
        }
        // A product without a price, or priced in an unknown currency, is shown but cannot be bought.
        CurrencyId currency;
        float price = 0;
        // Only the first entry of the price list is used: its key names the currency and its value
        // is the price.
        if (!product->PriceList.empty()) {
            currency = CurrencyId::FromString(product->PriceList.begin()->first);
            price = product->PriceList.begin()->second;
        }
        // The currency is tested first, so an empty price list, which leaves the price at 0,
        // doesn't pass as affordable.
        const bool isAffordable =
            currency && playerWallet && playerWallet->HasEnoughCurrency(static_cast<int64_t>(price), currency);
        std::string priceText = PriceText(price);
        // The colour speaks of the wallet alone: a product that is sold out but affordable keeps
        // the normal price colour, though its button is disabled.
        if (!isAffordable)
            TextStyleUtilities::ApplyColorStyleToString(priceText, ColorStyleEnum::ColorStatusErrorText);
        bool isInStock = false;
        std::string amountText = GetAmountText(*product, isInStock);
        // The same pair of conditions enables the button below, so the count equals the number of
        // cards that can be bought now.
        if (isAffordable && isInStock)
            ++availableCount;
        // Tier and currency may be missing, and each is tested before it is read; the sprite name
        // is then empty.
        models.push_back(UIShopProductNodeModel{
            .SpriteHolderType = asset->SpriteHolderType,
            .ProductID = product->ProductId,
            .LocalizedItemName = LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey),
            .ItemAmountString = std::move(amountText),
            .PurchasePriceString = std::move(priceText),
            .BgSpriteAtlas = std::string(ITEM_TIER_BG_ATLAS_NAME),
            .BgSpriteName = asset->Tier ? std::string(asset->Tier->ShopBgSpriteName) : std::string(),
            .SpriteHolderName = asset->SpriteHolderName,
            .ItemIconName = asset->SpriteIconName,
            .PurchaseCurrencyAtlasName = CURRENCY_ATLAS_NAME,
            .PurchaseCurrencyIconName = currency ? std::string(currency->SpriteIconName) : std::string(),
            .PurchaseButton = ButtonModel(PURCHASE_BUTTON_LOCALIZED_KEY, {}, !(isAffordable && isInStock)),
        });
    }
    return models;
}

// Turns the campaign's conditions into the refresh line and its button. No conditions at all, or a
// period or cost that can't be read, give no model. A campaign with a cost but no refresh period
// still gets one, with an empty time text.
std::optional<UIShopRefreshModel>
ShopMainVisualizer::ConvertShopCampaignToUIRefreshModel(const PlayerShopCampaign& campaign) const {
    if (campaign.Conditions().empty())
        return std::nullopt;
    std::optional<ShopConditionEnum> refreshKind;
    const JsonValue* refreshValue = nullptr;
    const JsonValue* costValue = nullptr;
    // Takes the first refresh period and the first cost in a single pass. The pointers lead to
    // values held in the conditions, so these must not change until the model is built.
    for (const auto& [condition, value] : campaign.Conditions()) {
        if (!refreshKind && ShopConditionHelper::IsRefreshCondition(condition)) {
            refreshKind = condition;
            refreshValue = &value;
        }
        if (!costValue && condition == ShopConditionEnum::RefreshCost)
            costValue = &value;
    }
    std::string timeText;
    if (refreshKind) {
        const std::optional<std::string> text =
            ShopConditionHelper::TryGetRefreshTimeStringFromShopCondition(*refreshKind, *refreshValue);
        if (!text) {
            LOG.Error("{0}: can't get refresh time string with refresh shopCondition {1} and value {2}",
                      "ConvertShopCampaignToUIRefreshModel", EnumName(*refreshKind), refreshValue->Text());
            return std::nullopt;
        }
        timeText = *text;
    }
    // Without a cost condition the price stays 0 and the button counts as affordable, but the
    // model marks it as not available.
    int price = 0;
    CurrencyId currency = CurrencyId::None;
    if (costValue) {
        const std::optional<ShopConditionHelper::RefreshInfo> info =
            ShopConditionHelper::TryGetRefreshInfoFromShopCondition(*costValue, campaign.ShopCampaignId);
        if (!info) {
            LOG.Error("{0}: can't get refresh cost with refresh shopCondition value equal {1} and campagin id : {2}",
                      "ConvertShopCampaignToUIRefreshModel", costValue->Text(), campaign.ShopCampaignId);
            return std::nullopt;
        }
        price = info->refreshPrice;
        currency = info->refreshCurrency;
    }
    // A price of zero or less skips the wallet, so a free refresh is possible without a currency
    // and even without a wallet.
    const bool isAffordable = price <= 0 || (playerWallet && playerWallet->HasEnoughCurrency(price, currency));
    std::string detail;
    // A seasonal refresh builds its line in two steps: the label is coloured first and then put
    // into a second text with the time, so the colour covers the label alone. An empty refreshKind
    // compares unequal, so a campaign without a period takes the other branch.
    if (refreshKind == ShopConditionEnum::RefreshSeasonal) {
        std::string label = LocalizationHelper::GetLocalizedString(NEXT_SEASON_IN_LOCALIZED_KEY);
        TextStyleUtilities::ApplyColorStyleToString(label, ColorStyleEnum::ColorShopNextSeasonIn);
        detail = LocalizationHelper::GetLocalizedString(NEXT_SEASON_IN_FORMAT_LOCALIZED_KEY, {label, timeText});
    } else {
        detail = LocalizationHelper::GetLocalizedString(REFRESH_IN_LOCALIZED_KEY, {timeText});
    }
    std::string priceText = ToText(price, "N0");
    if (!isAffordable)
        TextStyleUtilities::ApplyColorStyleToString(priceText, ColorStyleEnum::ColorStatusErrorText);
    // The icon index goes into the button text as its first parameter, ahead of the price; -1
    // stands for no currency.
    const std::string iconIndex = std::to_string(currency ? currency->SpriteIconIndex : -1);
    return UIShopRefreshModel{
        .RefreshDetailString = std::move(detail),
        .RefreshButton = ButtonModel(REFRESH_BUTTON_LOCALIZED_KEY, {iconIndex, priceText}, !isAffordable),
        .IsRefreshButtonAvailable = costValue != nullptr,
    };
}

} // namespace pellinor
