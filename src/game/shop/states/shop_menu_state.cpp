/*
 * Runs the shop screen: on entry it builds the visualizers, waits for the catalogue and the panel,
 * then hands the tabs to a ShopStateController made for the starting category. Manager, view and
 * popup events are routed here by Subscribe and turned into tab changes, popups, loading screens
 * and analytics. The main routine and the update routine share the request flag, the atlas id and
 * the atlas flag. The tab controller is absent until loading ends, or for the whole visit if no
 * category is available, so handlers test it first. Exit unsubscribes and stops the routines
 * before anything they use is disposed.
 */
#include "game/shop/states/shop_menu_state.h"

#include "engine/core/format.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_purchase_handler.h"
#include "game/shop/visualizers/shop_arena_visualizer.h"
#include "game/shop/visualizers/shop_devadi_cache_visualizer.h"
#include "game/shop/visualizers/shop_growth_pass_visualizer.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/shop/visualizers/shop_membership_visualizer.h"
#include "game/shop/visualizers/shop_rezozada_visualizer.h"
#include "game/shop/visualizers/shop_special_offer_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/text_style_utilities.h"

#include <algorithm>

namespace pellinor {
namespace {

// The two loggers differ only in the separator after the state name; BACK_LOG serves NavigateBack.
constexpr Logger LOG("{0}| ", "ShopMenuState");
constexpr Logger BACK_LOG("{0} : ", "ShopMenuState");

// Maps the state names used as navigation routes to the tabs they open. Tabs without an entry,
// such as Shards or Blitz, cannot be reached through GetNavigationProcess, which ends at once for
// an unknown route.
const Map<std::string, ShopStateTypeEnum>& NavigationRoutes() {
    static const Map<std::string, ShopStateTypeEnum> ROUTES = {
        {"ShopSpecialOfferState", ShopStateTypeEnum::SpecialOffer},
        {"ShopRezozadaState", ShopStateTypeEnum::Rezozada},
        {"ShopMembershipState", ShopStateTypeEnum::Membership},
        {"ShopArenaState", ShopStateTypeEnum::Arena},
        {"ShopTowerState", ShopStateTypeEnum::Tower},
        {"ShopRecurringShardState", ShopStateTypeEnum::RecurringShard},
    };
    return ROUTES;
}

// Gives the failure text sent to analytics. Any reason other than BackendNetworkFailure is
// reported as BackendProcessFailure, so a new enum value needs a branch of its own to be told
// apart.
std::string_view ReasonName(PurchaseInternalFailureReason reason) {
    return reason == PurchaseInternalFailureReason::BackendNetworkFailure ? "BackendNetworkFailure"
                                                                          : "BackendProcessFailure";
}

} // namespace

ShopMenuState::ShopMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

ShopMenuState::~ShopMenuState() = default;

void ShopMenuState::Initialize() {
    BaseMenuState::Initialize();
    // The main menu is the one target this class itself asks SetState for, in GoToMainMenu.
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void ShopMenuState::Dispose() {
    // GetNavigationProcess waits on this flag, so it must not stay true from an earlier visit,
    // when the panel and the tab controller are gone.
    isShopPanelLoadCompleted = false;
    BaseMenuState::Dispose();
}

// Reads the catalogue from the manager each time instead of keeping a copy, so callers see the one
// the manager holds now. The result is null while the state is inactive or has no manager, and
// every caller has to allow for that.
Shared<ShopModel> ShopMenuState::ShopData() const {
    if (!IsStateActive()) {
        LOG.Error("Cannot get cachedShopData when state is inactive.");
        return nullptr;
    }
    return shopManager ? shopManager->ShopData() : nullptr;
}

// ---- Entry and exit

void ShopMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    shopManager = gameController ? gameController->GetShopManager().Get() : nullptr;
    analyticsHandler = gameController ? gameController->GetPelAnalyticsHandler() : nullptr;
    shopPurchaseHandler = MakeOwned<pellinor::ShopPurchaseHandler>();
    // Built before the tab visualizers because each of them is given a pointer to it. For the same
    // reason OnExitState drops them before it drops this one.
    shopMainVisualizer = MakeOwned<pellinor::ShopMainVisualizer>();
    shopRezozadaVisualizer = MakeOwned<pellinor::ShopRezozadaVisualizer>(shopMainVisualizer.Get());
    shopArenaVisualizer = MakeOwned<pellinor::ShopArenaVisualizer>(shopMainVisualizer.Get());
    shopDevadiCacheVisualizer = MakeOwned<pellinor::ShopDevadiCacheVisualizer>(shopMainVisualizer.Get());
    shopSpecialOfferVisualizer = MakeOwned<pellinor::ShopSpecialOfferVisualizer>(shopMainVisualizer.Get());
    shopMembershipVisualizer = MakeOwned<pellinor::ShopMembershipVisualizer>(shopMainVisualizer.Get());
    shopGrowthPassVisualizer = MakeOwned<pellinor::ShopGrowthPassVisualizer>(shopMainVisualizer.Get());
    confirmPopupVisualizer = MakeOwned<ConfirmPopupVisualizer>();
    const Ref<LobbyState> lobby = ParentState();
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    rewardPopupVisualizer = MakeOwned<pellinor::RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    shopPurchaseHandler->Initialize();
    // This popup comes from the purchase handler and is a different object from
    // rewardPopupVisualizer above. It is fetched after the handler's Initialize and must be set
    // before EnterMainState, as Subscribe attaches to it.
    purchaseRewardPopup = shopPurchaseHandler->GetRewardPopupVisualizer();
    confirmPopupVisualizer->Init();
    isFirstTimeEnterState = true;
    // Comes last because Subscribe dereferences the main visualizer, the confirm popup and the
    // purchase handler without testing them.
    EnterMainState();
}

// Subscribes before the routine starts, so that the answer to the catalogue request made there
// finds OnShopReceived attached. Without that handler isRequestingShop would stay true and the
// routine would wait on.
void ShopMenuState::EnterMainState() {
    Subscribe();
    mainStateCoroutine.Restart(MainStateRoutine());
}

// Loads the panel and the catalogue behind the transition screen, then opens the first tab. The
// panel load is started before the wait for the catalogue, so the two overlap. The atlas has to
// wait for the catalogue, since its price list decides what is preloaded.
Routine ShopMenuState::MainStateRoutine() {
    const NavigationData navigationData = GetNavigationAdditionalData();
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    DisableHeaderBar();
    // A load that is already under way or finished is left alone, and the second wait below picks
    // up its result.
    if (shopMainVisualizer->CurrentLoadProcessState() == ShopMainVisualizer::LoadProcessState::None)
        shopMainVisualizer->Load();
    GetShopData();
    // Passes straight through when the manager already had a usable catalogue, because GetShopData
    // then leaves the flag false. Otherwise OnShopReceived clears it.
    co_await WaitUntil([this] { return !isRequestingShop; });

    const Shared<ShopModel> shopData = ShopData();
    // Cleared before PreloadAtlas is called, not after, so that a callback running within the call
    // is not overwritten and the wait below can end.
    isAtlasPreloaded = false;
    preloadedAtlasId = shopMainVisualizer->PreloadAtlas(shopData ? shopData->PlayerProductPriceList
                                                                 : Map<std::string, Shared<PlayerProductPrice>>{},
                                                        Bind(this, [this] { isAtlasPreloaded = true; }));
    // An empty id is taken to mean that there is nothing to wait for, so the flag is set here in
    // place of the callback.
    if (preloadedAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    co_await WaitUntil([this] {
        return isAtlasPreloaded &&
               shopMainVisualizer->CurrentLoadProcessState() == ShopMainVisualizer::LoadProcessState::Loaded;
    });

    // Releases any GetNavigationProcess that is waiting. Nothing from here to the end suspends
    // this routine, so a waiter that resumes later finds the tab controller already created, if
    // there was a category for it.
    isShopPanelLoadCompleted = true;
    EnableHeaderBar();
    shopMainVisualizer->Show();
    // No value means that the configuration or the catalogue was missing, while an empty list
    // means that no category passed the filters. Both leave defaultCategory unset, so no tab
    // controller is created, and both give PopulateShopTabButtons an empty list.
    const std::optional<std::vector<ShopCategoryType>> categories = GetSortedAvailableShopCategory(shopData.Get());
    std::optional<ShopCategoryType> defaultCategory;
    if (categories && !categories->empty())
        defaultCategory = categories->front();
    CreateShopStateController(navigationData, defaultCategory);
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    shopMainVisualizer->PopulateShopTabButtons(categories.value_or(std::vector<ShopCategoryType>{}));
    isFirstTimeEnterState = false;
}

// Takes down what OnEnterState built, in an order that matters. ExitMainState runs first because
// it still needs the manager, the main visualizer and the tab controller. The tab controller goes
// next, then the tab visualizers, and then the main visualizer they point to. The references are
// cleared last, before the base class finishes its own exit.
void ShopMenuState::OnExitState() {
    ExitMainState();
    DisableHeaderBar();
    if (shopStateController)
        shopStateController->Dispose();
    shopStateController = nullptr;
    if (shopRezozadaVisualizer)
        shopRezozadaVisualizer->Dispose();
    if (shopArenaVisualizer)
        shopArenaVisualizer->Dispose();
    if (shopDevadiCacheVisualizer)
        shopDevadiCacheVisualizer->Dispose();
    if (shopSpecialOfferVisualizer)
        shopSpecialOfferVisualizer->Dispose();
    shopSpecialOfferVisualizer = nullptr;
    if (shopMembershipVisualizer)
        shopMembershipVisualizer->Dispose();
    shopMembershipVisualizer = nullptr;
    if (shopGrowthPassVisualizer)
        shopGrowthPassVisualizer->Dispose();
    shopGrowthPassVisualizer = nullptr;
    shopRezozadaVisualizer = nullptr;
    shopArenaVisualizer = nullptr;
    shopDevadiCacheVisualizer = nullptr;
    if (shopMainVisualizer)
        shopMainVisualizer->Dispose();
    if (shopPurchaseHandler)
        shopPurchaseHandler->Dispose();
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->Dispose();
    shopMainVisualizer = nullptr;
    shopPurchaseHandler = nullptr;
    confirmPopupVisualizer = nullptr;
    rewardPopupVisualizer = nullptr;
    purchaseRewardPopup = nullptr;
    headerBarVisualizer = nullptr;
    shopManager = nullptr;
    analyticsHandler = nullptr;
    isShopPanelLoadCompleted = false;
    BaseMenuState::OnExitState();
}

// Ends the running part of the visit but leaves the visualizers alive for OnExitState to dispose.
// Events are detached first and the routines stopped next, so that neither can start new work on
// the view while it is being hidden and its atlas released.
void ShopMenuState::ExitMainState() {
    Unsubscribe();
    isRequestingShop = false;
    mainStateCoroutine.Stop();
    shopUpdateCoroutine.Stop();
    if (shopStateController)
        shopStateController->ClearAllCachedDatas();
    if (shopMainVisualizer) {
        shopMainVisualizer->Hide();
        shopMainVisualizer->UnPreloadAtlas(preloadedAtlasId);
    }
    // Forgetting the id keeps a later ShopUpdateRoutine or exit from releasing the same atlas
    // again.
    preloadedAtlasId = {};
    // The cached product and campaigns belong to the popups of this visit; a confirm handler that
    // finds no refresh campaign does nothing.
    cachedPurchaseProductData = nullptr;
    cachedPurchaseCampaignData = nullptr;
    cachedRefreshCampaignData = nullptr;
}

// Attaches all handlers of this state under the owner this, which is the key Unsubscribe removes
// them by. The flag makes a second call harmless; without it a single click could reach its
// handler twice.
void ShopMenuState::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &ShopMenuState::OnBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &ShopMenuState::OnMainMenuButtonClicked);
    }
    if (shopManager) {
        shopManager->EventPurchaseStarted.Add(this, [this](auto&&...) { OnPurchaseStarted(); });
        shopManager->EventPurchaseFinished.Add(this, &ShopMenuState::OnPurchaseFinished);
        shopManager->EventPurchaseFailed.Add(this, &ShopMenuState::OnPurchaseFailed);
        shopManager->EventShopReceived.Add(this, &ShopMenuState::OnShopReceived);
        shopManager->EventShopRefreshResponded.Add(this, [this](auto&&...) { OnShopRefreshResponded(); });
    }
    // At the daily reset the lobby reads the player again, and with it the purchases that the new day restocks: the
    // shown tab is filled again from them, as after a new catalogue.
    if (const Ref<LobbyState> lobby = ParentState())
        lobby->EventGetPlayerProcessCompleted.Add(this, [this] {
            // While the first catalogue request is open this is skipped, since the main routine
            // will fill the tab itself once the answer is in.
            if (!isRequestingShop)
                shopUpdateCoroutine.Restart(ShopUpdateRoutine());
        });
    // The products' models carry finished texts, so a new language fills the shown tab again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, [this] {
            // Before the controller exists there is no tab to fill, and the first one will be
            // filled in the new language anyway.
            if (shopStateController)
                shopStateController->Refresh();
        });
    pellinor::ShopMainVisualizer& view = *shopMainVisualizer;
    using TabHandler = void (ShopMenuState::*)();
    // Pairs each tab button's event with its handler. A new tab needs a row here, the same event
    // in the list in Unsubscribe, and a handler that calls ChangeTab.
    const std::pair<Event<>*, TabHandler> tabs[] = {
        {&view.EventNormalTabButtonClicked, &ShopMenuState::OnNormalTabButtonClicked},
        {&view.EventShardsTabButtonClicked, &ShopMenuState::OnShardsTabButtonClicked},
        {&view.EventBlitzTabButtonClicked, &ShopMenuState::OnBlitzTabButtonClicked},
        {&view.EventPVPTabButtonClicked, &ShopMenuState::OnPVPTabButtonClicked},
        {&view.EventRezozadaTabButtonClicked, &ShopMenuState::OnRezozadaTabButtonClicked},
        {&view.EventDevadiDailyTabButtonClicked, &ShopMenuState::OnDevadiDailyTabButtonClicked},
        {&view.EventDevadiWeeklyTabButtonClicked, &ShopMenuState::OnDevadiWeeklyTabButtonClicked},
        {&view.EventDevadiMonthlyTabButtonClicked, &ShopMenuState::OnDevadiMonthlyTabButtonClicked},
        {&view.EventGrowthPassStoryClearTabButtonClicked, &ShopMenuState::OnGrowthPassStoryClearTabButtonClicked},
        {&view.EventGrowthPassExpeditionLeaderTabButtonClicked,
         &ShopMenuState::OnGrowthPassExpeditionLeaderTabButtonClicked},
        {&view.EventGrowthPassSquadProgressionTabButtonClicked,
         &ShopMenuState::OnGrowthPassSquadProgressionTabButtonClicked},
        {&view.EventMembershipTabButtonClicked, &ShopMenuState::OnMembershipTabButtonClicked},
        {&view.EventSpecialOfferTabButtonClicked, &ShopMenuState::OnSpecialOfferTabButtonClicked},
        {&view.EventTowerTabButtonClicked, &ShopMenuState::OnTowerTabButtonClicked},
        {&view.EventRecurringShardTabButtonClicked, &ShopMenuState::OnRecurringShardTabButtonClicked},
    };
    for (const auto& [event, handler] : tabs)
        event->Add(this, handler);
    // The purchase button and the product itself lead to the same popup, so a tap on either starts
    // the same purchase path.
    view.EventPurchaseButtonClicked.Add(this, &ShopMenuState::ShowPurchaseProductPopup);
    view.EventProductButtonClicked.Add(this, &ShopMenuState::ShowPurchaseProductPopup);
    view.EventRefreshButtonClicked.Add(this, &ShopMenuState::ShowRefreshConfirmPopup);
    // The confirm popup is used here for the paid refresh alone; each of its three answers ends by
    // clearing cachedRefreshCampaignData.
    confirmPopupVisualizer->EventConfirmButtonClicked.Add(this, &ShopMenuState::OnConfirmRefreshButtonClicked);
    confirmPopupVisualizer->EventCancelButtonClicked.Add(this, &ShopMenuState::OnCancelRefreshButtonClicked);
    confirmPopupVisualizer->EventCloseButtonClicked.Add(this, &ShopMenuState::OnCloseRefreshButtonClicked);
    shopPurchaseHandler->EventPurchaseConfirmButtonClicked.Add(this, &ShopMenuState::OnPurchaseConfirmButtonClicked);
    if (purchaseRewardPopup) {
        purchaseRewardPopup->EventShowUnlockedCharacterStarted.Add(this,
                                                                   &ShopMenuState::OnShowUnlockedCharacterStarted);
        purchaseRewardPopup->EventShowUnlockedCharacterCompleted.Add(this,
                                                                     &ShopMenuState::OnShowUnlockedCharacterCompleted);
    }
}

// Mirrors Subscribe, so an event added there has to be listed here too. The flag is cleared, so
// the next entry subscribes again, and a handler left behind on a longer-lived object such as the
// manager or the lobby would then be doubled. Each publisher is tested because some of them may be
// absent.
void ShopMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (shopManager)
        for (EventBase* event :
             std::initializer_list<EventBase*>{&shopManager->EventPurchaseStarted, &shopManager->EventPurchaseFinished,
                                               &shopManager->EventPurchaseFailed, &shopManager->EventShopReceived,
                                               &shopManager->EventShopRefreshResponded})
            event->Remove(this);
    if (const Ref<LobbyState> lobby = ParentState())
        lobby->EventGetPlayerProcessCompleted.Remove(this);
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    if (shopMainVisualizer) {
        pellinor::ShopMainVisualizer& view = *shopMainVisualizer;
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &view.EventNormalTabButtonClicked, &view.EventShardsTabButtonClicked, &view.EventBlitzTabButtonClicked,
                 &view.EventPVPTabButtonClicked, &view.EventRezozadaTabButtonClicked,
                 &view.EventDevadiDailyTabButtonClicked, &view.EventDevadiWeeklyTabButtonClicked,
                 &view.EventDevadiMonthlyTabButtonClicked, &view.EventGrowthPassStoryClearTabButtonClicked,
                 &view.EventGrowthPassExpeditionLeaderTabButtonClicked,
                 &view.EventGrowthPassSquadProgressionTabButtonClicked, &view.EventMembershipTabButtonClicked,
                 &view.EventSpecialOfferTabButtonClicked, &view.EventTowerTabButtonClicked,
                 &view.EventRecurringShardTabButtonClicked, &view.EventPurchaseButtonClicked,
                 &view.EventProductButtonClicked, &view.EventRefreshButtonClicked})
            event->Remove(this);
    }
    if (confirmPopupVisualizer)
        for (EventBase* event : std::initializer_list<EventBase*>{&confirmPopupVisualizer->EventConfirmButtonClicked,
                                                                  &confirmPopupVisualizer->EventCancelButtonClicked,
                                                                  &confirmPopupVisualizer->EventCloseButtonClicked})
            event->Remove(this);
    if (shopPurchaseHandler)
        shopPurchaseHandler->EventPurchaseConfirmButtonClicked.Remove(this);
    // Tested with IsLive because the popup was obtained from the purchase handler and is not held
    // as this state's own object.
    if (purchaseRewardPopup.IsLive()) {
        purchaseRewardPopup->EventShowUnlockedCharacterStarted.Remove(this);
        purchaseRewardPopup->EventShowUnlockedCharacterCompleted.Remove(this);
    }
}

// ---- Header bar and catalogue

void ShopMenuState::DisableHeaderBar() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

void ShopMenuState::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    // Populates the bar with the shop's title before it is made visible. Code that only needs to
    // bring the bar back calls the visualizer directly, as OnShowUnlockedCharacterCompleted does.
    headerBarVisualizer->Populate(std::string(TITLE_KEY), true, true, true, std::nullopt, false, std::nullopt,
                                  std::vector<std::string>{});
    headerBarVisualizer->EnableHeaderBar();
}

void ShopMenuState::GetShopData() {
    if (!shopManager || shopManager->IsReadyToUseShop())
        return;
    // Set before the request goes out, so that an answer delivered within the call is still
    // recognised as the first one. Set afterwards, the flag would stay true with no answer left to
    // clear it.
    isRequestingShop = true;
    shopManager->GetShopData();
}

// Lists the categories whose tabs can be shown, in display order. A key passes if at least one of
// its campaigns is available now, the configuration does not disable it, and the tab controller
// supports its category. With three campaigns of which one is available, the tab stays.
std::optional<std::vector<ShopCategoryType>>
ShopMenuState::GetSortedAvailableShopCategory(const ShopModel* shopModel) const {
    const Ref<TimeManager> timeManager = SharedContext::Get<TimeManager>();
    // Availability is judged by server time, so that a wrong device clock does not open or close
    // campaigns; the local UTC clock stands in only when there is no time manager.
    const DateTime now = timeManager ? timeManager->CurrentServerTime() : DateTime::UtcNow();
    // A missing configuration stops the listing altogether, since without it a tab that was meant
    // to be disabled could not be recognised.
    const Shared<ForceDisableConfigs> config = gameDataManager ? gameDataManager->TryGetForceDisableConfig() : nullptr;
    if (!config) {
        LOG.Error("GetSortedAvailableShopCategory: can't get force disable config");
        return std::nullopt;
    }
    if (!shopModel) {
        LOG.Error("GetSortedAvailableShopCategory: shop model is null");
        return std::nullopt;
    }
    std::vector<ShopCategoryType> categories;
    for (const auto& [key, campaigns] : shopModel->PlayerShopCampaignList) {
        const bool isAvailable = std::ranges::any_of(campaigns, [now](const Shared<PlayerShopCampaign>& campaign) {
            return ShopManager::IsCampaignAvailable(now, campaign.Get());
        });
        // The disabled list is compared with the raw catalogue key, before it is converted to a
        // category.
        if (!isAvailable || std::ranges::find(config->DisableShopTabArray, key) != config->DisableShopTabArray.end())
            continue;
        // Only a category with a tab of its own can be opened.
        const ShopCategoryType category = ShopCategoryType::FromString(key);
        if (std::ranges::find(ShopStateController::SupportedCategories(), category) ==
            ShopStateController::SupportedCategories().end())
            continue;
        categories.push_back(category);
    }
    // Sorts ascending by SortOrder, with the column's default for a category that has no record.
    // Being stable, it keeps catalogue order among equals: orders 30, 10, 10 become the two tens
    // as they stood, then 30. The front element becomes the default tab.
    std::ranges::stable_sort(categories, {}, [](ShopCategoryType category) {
        return category ? category->SortOrder : ShopCategoryColumns::DEFAULT_SORTORDER;
    });
    return categories;
}

// Picks the starting tab and creates the controller for it. A category carried in the navigation
// data wins over the default, but the default must exist even then: without one there is no
// controller, and tab clicks do nothing.
void ShopMenuState::CreateShopStateController(const NavigationData& navigationData,
                                              std::optional<ShopCategoryType> defaultShopCategory) {
    if (!defaultShopCategory) {
        LOG.Error("CreateShopStateController: defaultShopCategory is null abort creating shopStateController");
        return;
    }
    ShopCategoryType category = *defaultShopCategory;
    if (navigationData)
        if (const std::optional<ShopCategoryType> requested =
                navigationData->TryGetAdditionalDataValue<ShopCategoryType>(
                    StateNavigationAdditionalDataKeys::SHOP_TYPE))
            category = *requested;
    shopStateController = MakeOwned<pellinor::ShopStateController>(this, category);
}

// Separates two kinds of answer by isRequestingShop. The answer to this screen's own first request
// only clears the flag, which wakes MainStateRoutine, or shows an error and leaves for the main
// menu. Any other successful answer is an update to an open shop and refills it; a failed one is
// logged and the old content stays.
void ShopMenuState::OnShopReceived(bool isSuccess, Shared<ShopModel>) {
    if (isRequestingShop) {
        isRequestingShop = false;
        if (!isSuccess) {
            if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
                errors->ShowError(ErrorCodes::Shop::GET_SHOP_EXCEPTION);
            GoToMainMenu();
        }
        return;
    }
    if (!isSuccess) {
        LOG.Error("{0}: shop receive failed", "OnShopReceived");
        return;
    }
    shopUpdateCoroutine.Restart(ShopUpdateRoutine());
}

// Refills the shop after new catalogue or player data. It clears the tabs' cached data, swaps the
// preloaded atlas for one that fits the current price list, waits, and then refreshes the open
// tab. If it runs while the main routine is still waiting, both wait on the same atlas flag, and
// this one ends without a controller to refresh.
Routine ShopMenuState::ShopUpdateRoutine() {
    if (shopStateController)
        shopStateController->ClearAllCachedDatas();
    shopMainVisualizer->UnPreloadAtlas(preloadedAtlasId);
    preloadedAtlasId = {};
    const Shared<ShopModel> shopData = ShopData();
    // As in MainStateRoutine, the flag is cleared before the call so that an immediate callback
    // counts.
    isAtlasPreloaded = false;
    preloadedAtlasId = shopMainVisualizer->PreloadAtlas(shopData ? shopData->PlayerProductPriceList
                                                                 : Map<std::string, Shared<PlayerProductPrice>>{},
                                                        Bind(this, [this] { isAtlasPreloaded = true; }));
    if (preloadedAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    // An inactive state also ends the wait, because the atlas or panel may then not finish
    // loading; the test below leaves before the view is touched.
    co_await WaitUntil([this] {
        return !IsStateActive() || (isAtlasPreloaded && shopMainVisualizer->CurrentLoadProcessState() ==
                                                            ShopMainVisualizer::LoadProcessState::Loaded);
    });
    if (!IsStateActive() || !shopStateController)
        co_return;
    if (isFirstTimeEnterState)
        shopStateController->Populate();
    else
        shopStateController->Refresh();
}

// ---- Tabs and purchases

void ShopMenuState::ChangeTab(ShopStateTypeEnum tab) {
    if (!shopStateController || shopStateController->IsCurrentState(tab))
        return;
    shopStateController->ChangeState(tab);
}

// The button names and the tab names do not always agree: Normal opens General here, and PVP opens
// Arena below.
void ShopMenuState::OnNormalTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::General);
}

void ShopMenuState::OnShardsTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Shards);
}

void ShopMenuState::OnBlitzTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Blitz);
}

void ShopMenuState::OnPVPTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Arena);
}

void ShopMenuState::OnRezozadaTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Rezozada);
}

void ShopMenuState::OnDevadiDailyTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::DevadiDaily);
}

void ShopMenuState::OnDevadiWeeklyTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::DevadiWeekly);
}

void ShopMenuState::OnDevadiMonthlyTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::DevadiMonthly);
}

void ShopMenuState::OnGrowthPassStoryClearTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::GrowthPassStoryClear);
}

void ShopMenuState::OnGrowthPassExpeditionLeaderTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::GrowthPassExpeditionLeader);
}

void ShopMenuState::OnGrowthPassSquadProgressionTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::GrowthPassSquadProgression);
}

void ShopMenuState::OnMembershipTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Membership);
}

void ShopMenuState::OnSpecialOfferTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::SpecialOffer);
}

void ShopMenuState::OnTowerTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::Tower);
}

void ShopMenuState::OnRecurringShardTabButtonClicked() {
    ChangeTab(ShopStateTypeEnum::RecurringShard);
}

// Caches the product and its campaign, hands them to the purchase handler and only then shows its
// popup, so the popup opens on the right product. The view event is sent last, so a product that
// could not be set up is not counted as viewed.
void ShopMenuState::ShowPurchaseProductPopup(const std::string& productId) {
    if (!SetupPurchaseProduct(productId))
        return;
    // SetupPurchaseProduct succeeds even when the open tab gives no campaign, so the campaign has
    // to be tested here.
    if (!cachedPurchaseProductData || !cachedPurchaseCampaignData || !shopPurchaseHandler) {
        LOG.Error("{0}: can't start purchase due to data is invalid", "ShowPurchaseProductPopup");
        return;
    }
    shopPurchaseHandler->SetPurchaseProductData(cachedPurchaseProductData, cachedPurchaseCampaignData);
    shopPurchaseHandler->ShowPurchasePopup();
    SendAnalyticShopItemView(productId);
}

// Looks the product up by id in the current catalogue and takes the campaign from the open tab. It
// returns false when the catalogue or the product is missing, and an unknown id also drops the
// product cached earlier, so that it cannot be bought in its place.
bool ShopMenuState::SetupPurchaseProduct(const std::string& productId) {
    const Shared<ShopModel> shopData = ShopData();
    if (!shopData) {
        LOG.Error("{0}: can't setup purchase product cause shop data player product list is null",
                  "SetupPurchaseProduct");
        return false;
    }
    // Two tests are needed: the id may be absent from the map, or present with a null entry.
    const Shared<PlayerProductPrice>* product = shopData->PlayerProductPriceList.TryGet(productId);
    if (!product || !*product) {
        LOG.Error("{0}: can't setup purchase product cause product id {1} doesn't exist", "SetupPurchaseProduct",
                  productId);
        cachedPurchaseProductData = nullptr;
        return false;
    }
    cachedPurchaseProductData = *product;
    cachedPurchaseCampaignData = shopStateController ? shopStateController->GetCurrentStateShopCampaign() : nullptr;
    return true;
}

// The purchase handler has sent the purchase of the product the player confirmed.
void ShopMenuState::OnPurchaseConfirmButtonClicked(const std::string& productId) {
    SendAnalyticShopItemPurchase(productId);
}

void ShopMenuState::OnPurchaseStarted() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
}

// Closes the loading circle first, whatever the result, so that it does not cover the error.
// Success needs both the flag and the Success status; anything else shows the purchase error and
// sends no success event.
void ShopMenuState::OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum status, Shared<PurchaseSuccessInfo> info) {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (!isSuccess || status != PurchaseStatusEnum::Success) {
        if (const Ref<ErrorMessageController> errors = SharedContext::Get<ErrorMessageController>())
            errors->ShowError(ErrorCodes::Shop::PURCHASE_EXCEPTION);
        return;
    }
    // The purchase may have changed what is left to buy, so the open tab is filled again before
    // the success event asks for the product's available amount.
    if (shopStateController)
        shopStateController->Refresh();
    if (info && info->PurchasedProduct)
        SendAnalyticShopItemPurchaseSuccess(info->PurchasedProduct->Id);
}

void ShopMenuState::OnPurchaseFailed(const std::string& productId, PurchaseInternalFailureReason reason) {
    SendAnalyticShopItemPurchaseFail(productId, ReasonName(reason));
}

// ---- Refresh

void ShopMenuState::ShowRefreshConfirmPopup() {
    cachedRefreshCampaignData = shopStateController ? shopStateController->GetCurrentStateShopCampaign() : nullptr;
    if (!cachedRefreshCampaignData)
        return;
    const JsonValue* value = cachedRefreshCampaignData->Conditions().TryGet(ShopConditionEnum::RefreshCost);
    const std::optional<ShopConditionHelper::RefreshInfo> info =
        value
            ? ShopConditionHelper::TryGetRefreshInfoFromShopCondition(*value, cachedRefreshCampaignData->ShopCampaignId)
            : std::nullopt;
    if (!info) {
        LOG.Error("{0}: can't get refresh cost with refresh shopCondition value equal {1} and campagin id : {2}",
                  "ShowRefreshConfirmPopup", value ? value->Text() : std::string(),
                  cachedRefreshCampaignData->ShopCampaignId);
        return;
    }
    // With no refreshes left the number is drawn in the error colour and the confirm button below
    // is disabled, so the player sees why the refresh is refused.
    std::string left = std::to_string(info->availableRefreshLeft);
    if (info->availableRefreshLeft == 0)
        TextStyleUtilities::ApplyColorStyleToString(left, ColorStyleEnum::ColorStatusErrorText);
    // An index of -1 stands for a cost without a currency record.
    const int iconIndex = info->refreshCurrency ? info->refreshCurrency->SpriteIconIndex : -1;
    // The order of the description's parameters is fixed by the text: icon index, price, refreshes
    // left, maximum. Icon 12, price 50, 2 left of 3 gives "12", "50", "2", "3".
    confirmPopupVisualizer->ShowConfirmPopup(
        PopupTypeEnum::Refresh,
        ConfirmPopupKeys{.descriptionKey = LocalizationKeys::Shop::Popup::Refresh::TEXT,
                         .descriptionParams = {std::to_string(iconIndex), ToText(info->refreshPrice, "N0"), left,
                                               std::to_string(info->maxRefreshCount)},
                         .titleKey = LocalizationKeys::Shop::Popup::Refresh::TITLE,
                         .confirmButtonKey = LocalizationKeys::System::ConfirmPopup::TITLE,
                         .isConfirmButtonDisabled = info->availableRefreshLeft <= 0});
}

// Sends the refresh for the cached campaign and covers the screen until OnShopRefreshResponded.
// The cache is cleared after its id has been used, so a second confirm finds nothing and does not
// pay twice.
void ShopMenuState::OnConfirmRefreshButtonClicked() {
    if (!cachedRefreshCampaignData)
        return;
    if (shopManager)
        shopManager->RefreshShop(cachedRefreshCampaignData->ShopCampaignId);
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    cachedRefreshCampaignData = nullptr;
}

void ShopMenuState::OnCancelRefreshButtonClicked() {
    cachedRefreshCampaignData = nullptr;
}

void ShopMenuState::OnCloseRefreshButtonClicked() {
    cachedRefreshCampaignData = nullptr;
}

void ShopMenuState::OnShopRefreshResponded() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
}

// ---- Back and main menu

void ShopMenuState::OnMainMenuButtonClicked() {
    if (!IsStateActive())
        return;
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(true);
    GoToMainMenu();
}

void ShopMenuState::GoToMainMenu() {
    SetState(MenuStateTypeEnum::MainMenu);
}

// Tells whether a way back was saved under this name. OnBackButtonClicked asks it for the shop
// state and for the open tab, which have separate entries.
bool ShopMenuState::HasNavigationBackData(std::string_view substateName) const {
    const Ref<SaveNavigationDataManager> saved =
        gameController ? gameController->GetSaveNavigationDataManager().Get() : nullptr;
    return saved && saved->HasStackData(substateName);
}

// Tries three ways back in turn: an entry saved for the shop state itself, then one saved for the
// open tab, then the main menu.
void ShopMenuState::OnBackButtonClicked() {
    if (!IsStateActive())
        return;
    if (HasNavigationBackData(STATE_NAME)) {
        // The qualified call is deliberate: the plain NavigateBack of this class looks under the
        // open tab's name and would not find the shop's own entry.
        BaseMenuState::NavigateBack();
        return;
    }
    const Ref<BaseState> tab = shopStateController ? shopStateController->CurrentState() : nullptr;
    if (tab && HasNavigationBackData(tab->Name())) {
        NavigateBack();
        return;
    }
    GoToMainMenu();
}

// Goes back by the entry saved for the open tab. It pops the entry, so the same step is not taken
// again, and logs an error if there is none.
void ShopMenuState::NavigateBack() {
    const Ref<BaseState> tab = shopStateController ? shopStateController->CurrentState() : nullptr;
    const Ref<SaveNavigationDataManager> saved =
        gameController ? gameController->GetSaveNavigationDataManager().Get() : nullptr;
    std::optional<SaveNavigationDataManager::NavigationDataContainer> data;
    if (tab && saved)
        data = saved->TryPopStackData(tab->Name());
    if (!data) {
        BACK_LOG.Error("NavigateBack - Cannot navigate back due to no stack data!!, Check "
                       "HasNavigationBackData() before calling");
        return;
    }
    // The controller needs no test here, since data can only have come from a manager that was
    // obtained through it.
    gameController->GetStateNavigationManager()->Navigate(data->DestinationStateName, data->AdditionalData);
}

// Opens the tab named by a navigation route once the panel has loaded, then continues through the
// callback. The route is taken by value because a coroutine outlives the call that started it, and
// a reference could dangle. An unknown route, or a tab the shop does not hold, ends here without
// the callback.
Routine ShopMenuState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    const ShopStateTypeEnum* tab = NavigationRoutes().TryGet(route);
    if (!tab)
        co_return;
    const ShopStateTypeEnum target = *tab;
    co_await WaitUntil([this] { return isShopPanelLoadCompleted; });
    // A tab that this shop does not hold ends the way here, on the tab that is open.
    if (!shopStateController || !shopStateController->HasState(target)) {
        LOG.Info("GetNavigationProcess: no {0} tab to open", target.Value());
        co_return;
    }
    StateNavigationHelper::ChangeStateAndContinue(shopStateController.Get(), target, callback);
}

// Clears the screen of the shop while the purchase reward popup presents an unlocked character;
// the Completed handler brings it back.
void ShopMenuState::OnShowUnlockedCharacterStarted() {
    DisableHeaderBar();
    if (shopMainVisualizer)
        shopMainVisualizer->Hide();
}

void ShopMenuState::OnShowUnlockedCharacterCompleted() {
    // Calls the visualizer directly, not this class's EnableHeaderBar, so the bar is shown again
    // without being populated anew.
    if (headerBarVisualizer)
        headerBarVisualizer->EnableHeaderBar();
    if (shopMainVisualizer)
        shopMainVisualizer->Show();
}

// ---- Analytics

Ref<BaseShopState> ShopMenuState::CurrentShopTab(std::string_view operation) const {
    const Ref<BaseShopState> tab = shopStateController ? shopStateController->CurrentShopState() : nullptr;
    if (!tab)
        LOG.Error("{0} : Analytics will not be send because because it is not a BaseShopState", operation);
    return tab;
}

// Like the three senders below, it reads the page and the available amount at the moment of
// sending, so they describe the tab that is open then, which may differ from the one where the
// purchase began. The main visualizer is used untested, because these are reached through events
// attached only while it exists.
void ShopMenuState::SendAnalyticShopItemView(const std::string& productId) {
    if (const Ref<BaseShopState> tab = CurrentShopTab("SendAnalyticShopItemView"); tab && analyticsHandler)
        analyticsHandler->SendShopItemView(tab->AnalyticShopPage(), productId,
                                           shopMainVisualizer->GetAvailableProductAmount(productId));
}

void ShopMenuState::SendAnalyticShopItemPurchase(const std::string& productId) {
    if (const Ref<BaseShopState> tab = CurrentShopTab("SendAnalyticShopItemPurchase"); tab && analyticsHandler)
        analyticsHandler->SendShopItemPurchase(tab->AnalyticShopPage(), productId,
                                               shopMainVisualizer->GetAvailableProductAmount(productId));
}

void ShopMenuState::SendAnalyticShopItemPurchaseSuccess(const std::string& productId) {
    if (const Ref<BaseShopState> tab = CurrentShopTab("SendAnalyticShopItemPurchaseSuccess"); tab && analyticsHandler)
        analyticsHandler->SendShopItemPurchaseSuccess(tab->AnalyticShopPage(), productId,
                                                      shopMainVisualizer->GetAvailableProductAmount(productId));
}

void ShopMenuState::SendAnalyticShopItemPurchaseFail(const std::string& productId, std::string_view reason) {
    if (const Ref<BaseShopState> tab = CurrentShopTab("SendAnalyticShopItemPurchaseFail"); tab && analyticsHandler)
        analyticsHandler->SendShopItemPurchaseFail(tab->AnalyticShopPage(), productId,
                                                   shopMainVisualizer->GetAvailableProductAmount(productId), reason);
}

REGISTER_MENU_STATE(ShopMenuState);

} // namespace pellinor
