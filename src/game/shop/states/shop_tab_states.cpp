/*
 * Runs the shop tabs that draw their own panels instead of the common exchange list: arena,
 * Rezozada, special offers, memberships, growth passes and Devadi caches. On entry a tab connects
 * its visualizer's button events, sets up the campaigns and products of its category with the base
 * state, and draws them; on exit it reports the leave, disconnects and hides the panel before the
 * base state's own exit runs. A click comes back as a product or pass id, which the tab resolves
 * against the shop data it holds. For a purchase, the product and its campaign go to the purchase
 * handler first and the popup opens second. Panels, managers and shop data can each be missing, so
 * the steps test for them and either skip their work or log an error.
 */
#include "game/shop/states/shop_tab_states.h"

#include "engine/core/service.h"
#include "engine/input/input.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/reward_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/reward_data.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/shop/growth_pass_manager.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_purchase_handler.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/states/shop_menu_state.h"
#include "game/shop/subscription_manager.h"
#include "game/shop/visualizers/shop_arena_visualizer.h"
#include "game/shop/visualizers/shop_devadi_cache_visualizer.h"
#include "game/shop/visualizers/shop_growth_pass_visualizer.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/shop/visualizers/shop_membership_visualizer.h"
#include "game/shop/visualizers/shop_rezozada_visualizer.h"
#include "game/shop/visualizers/shop_special_offer_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger ARENA_LOG("{0}| ", "ShopArenaState");
constexpr Logger REZOZADA_LOG("{0}| ", "ShopRezozadaState");
constexpr Logger OFFER_LOG("{0}| ", "ShopSpecialOfferState");
constexpr Logger MEMBERSHIP_LOG("{0}| ", "ShopMembershipState");
// The lines of the tab's own steps, as the arena's product lookup, carry the class apart from the step.
constexpr Logger ARENA_STEP_LOG("ShopArenaState | ");
constexpr Logger MEMBERSHIP_STEP_LOG("ShopMembershipState | ");
constexpr Logger PASS_LOG("{0}| ", "BaseShopGrowthPassState");
constexpr Logger DEVADI_LOG("{0}| ", "BaseShopDevadiCacheState");
// Passed to the base set-up steps as the method name, so an error they write names the step of the
// tab that asked for it.
constexpr std::string_view SETUP_DATA = "SetupData";

} // namespace

// ---- Arena

ShopArenaState::ShopArenaState(const ShopStateParam& param) : BaseShopState(param) {
    // Without a parent menu state there is no panel to take, so the methods below test the pointer
    // before they use it.
    if (const Ref<ShopMenuState> parent = ParentState())
        shopArenaVisualizer = parent->ShopArenaVisualizer().Get();
}

void ShopArenaState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

// The countdowns stop first, because they draw on the visualizer and rebuild the product cache
// that the next lines drop.
void ShopArenaState::Dispose() {
    CleanupCoroutines();
    shopArenaVisualizer = nullptr;
    cacheSortedProductsById.clear();
    BaseShopState::Dispose();
}

void ShopArenaState::OnEnterState() {
    BaseShopState::OnEnterState();
    EnterMainState();
}

// Populating comes first, so the cache that a product click is looked up in has been set up before
// the click handlers are connected.
void ShopArenaState::EnterMainState() {
    Populate();
    Subscribe();
    SendAnalyticShopPageVisit();
}

// Undoes the entry in reverse order: the leave report, the handlers, the panel, and the base state
// last.
void ShopArenaState::OnExitState() {
    SendAnalyticShopPageLeave();
    Unsubscribe();
    ExitMainState();
    BaseShopState::OnExitState();
}

void ShopArenaState::ExitMainState() {
    // A countdown that ran out after the panel was emptied would fill it again through
    // ReapplyShopCampaign, so the countdowns stop before Depopulate.
    CleanupCoroutines();
    Depopulate();
    if (shopArenaVisualizer)
        shopArenaVisualizer->HideArenaPanel();
}

void ShopArenaState::Subscribe() {
    // The flag keeps a second call from adding the handlers twice. With no visualizer it stays
    // unset, so a later call can still subscribe.
    if (isSubscribed || !shopArenaVisualizer)
        return;
    isSubscribed = true;
    shopArenaVisualizer->EventProductButtonClicked.Add(this, &ShopArenaState::OnProductButtonClicked);
    shopArenaVisualizer->EventCampaignGroupToggleButtonClicked.Add(this,
                                                                   &ShopArenaState::OnCampaignGroupToggleButtonClicked);
}

void ShopArenaState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (shopArenaVisualizer) {
        // Handlers are taken off by their owner, so one call with this state is enough and the
        // method need not be named again.
        shopArenaVisualizer->EventProductButtonClicked.Remove(this);
        shopArenaVisualizer->EventCampaignGroupToggleButtonClicked.Remove(this);
    }
}

void ShopArenaState::Populate() {
    // The result is not looked at: after a failed set-up the panel is still drawn, from whatever
    // currentProductsByCampaign holds, and the reason is in the log.
    SetupData();
    if (headerBarVisualizer)
        headerBarVisualizer->SetActiveCurrencies(shopCategory()->ActiveCurrencies());
    if (!shopArenaVisualizer)
        return;
    shopArenaVisualizer->PopulateArenaPanel(currentProductsByCampaign);
    shopArenaVisualizer->ShowArenaPanel();
    shopArenaVisualizer->SetMainPanelTabToArena();
    // Comes after SetupData because each countdown is bound to a position in the campaign list,
    // and SetupData settles that order.
    SetupUpdateCampaignRefreshDetailProcess();
}

// After a purchase the panel shows the purchases left again; the campaigns stay as they were chosen.
void ShopArenaState::Refresh() {
    ReapplyShopCampaign();
}

void ShopArenaState::Depopulate() {
    if (shopArenaVisualizer)
        shopArenaVisualizer->DepopulateArenaPanel();
}

// A set that holds no campaign (none had begun when it was chosen) is chosen again, so a campaign that begins since is
// found.
bool ShopArenaState::IsCurrentShopCampaignActive() const {
    if (!currentAllShopCampaigns || currentAllShopCampaigns->empty())
        return false;
    // The clock is read once, so every campaign is compared with the same instant.
    const DateTime now = Now();
    // The set counts as active only while all its campaigns run. With ends at 10:00 and 12:00 it
    // stops being active at 10:00, although the second campaign goes on. A campaign that is null
    // or has no end date makes the whole set inactive as well.
    return std::ranges::all_of(*currentAllShopCampaigns, [now](const Shared<PlayerShopCampaign>& campaign) {
        return campaign && campaign->EndDate && *campaign->EndDate > now;
    });
}

// Brings campaigns, products, the lookup cache and the display order up to date in one pass. It
// returns false when the shop data, the campaign set or the products are missing; the later steps
// are then skipped, and the cache and order stay as they were.
bool ShopArenaState::SetupData() {
    bool hasNewCampaign = false;
    const Shared<ShopModel> shopData = TrySetupShopCampaigns(ARENA_LOG, SETUP_DATA, hasNewCampaign);
    if (!shopData)
        return false;
    if (!currentAllShopCampaigns) {
        ARENA_LOG.Error("{0}: shop {1} doesn't have active campaigns", SETUP_DATA, shopCategory().Value());
        return false;
    }
    // Products are collected again only when the campaigns were picked afresh or no products are
    // held. The order of the tests matters, since TryCollectCampaignProducts does its work as part
    // of the condition.
    if ((hasNewCampaign || currentProductsByCampaign.empty()) &&
        !TryCollectCampaignProducts(ARENA_LOG, SETUP_DATA, *shopData))
        return false;
    // Rebuilt on each successful pass, even when the products were kept, so a refresh after a
    // purchase sorts them anew.
    cacheSortedProductsById = ShopProductHelper::GetSortedProducts(currentProductsByCampaign);
    // The groups and the countdowns follow one order: the campaign that lasts longest first.
    const auto endOf = [](const Shared<PlayerShopCampaign>& campaign) {
        // A missing campaign or end date falls back to a default DateTime, so the sorts below have
        // a value to compare for each entry.
        return campaign && campaign->EndDate ? *campaign->EndDate : DateTime();
    };
    // Both lists are sorted by the same key because a countdown tells the panel its index in the
    // campaign list, while the panel was filled from the product list. Campaigns with 3, 9 and 5
    // days left come out as 9, 5, 3 in both. The sort is stable, so campaigns that end together
    // keep the order they had.
    std::ranges::stable_sort(*currentAllShopCampaigns, std::greater<>(), endOf);
    std::ranges::stable_sort(currentProductsByCampaign, std::greater<>(),
                             [&endOf](const ShopManager::CampaignProducts& entry) { return endOf(entry.campaign); });
    LogCurrentCampaignInfo();
    return true;
}

void ShopArenaState::CleanupCoroutines() {
    for (RoutineSlot& slot : updateCampaignRefreshDetailCoroutines)
        slot.Stop();
    updateCampaignRefreshDetailCoroutines.clear();
}

// Replaces all countdowns with one for each current campaign. Old ones must go first, as their
// indexes belong to the previous order.
void ShopArenaState::SetupUpdateCampaignRefreshDetailProcess() {
    CleanupCoroutines();
    if (!currentAllShopCampaigns)
        return;
    // The list gets its full size before the first countdown starts, so the slots do not move
    // while routines run in them.
    updateCampaignRefreshDetailCoroutines.resize(currentAllShopCampaigns->size());
    for (int index = 0; index < Count(*currentAllShopCampaigns); ++index)
        updateCampaignRefreshDetailCoroutines[index].Restart(
            UpdateCampaignRefreshDetailProcess(index, (*currentAllShopCampaigns)[index]));
}

// Counts down to one campaign's refresh and then re-applies the campaigns. The campaign is taken
// by value, so the routine holds its own share of it across the waits even if the tab's lists are
// replaced meanwhile.
Routine ShopArenaState::UpdateCampaignRefreshDetailProcess(int index, Shared<PlayerShopCampaign> campaign) {
    if (!campaign)
        co_return;
    // The first refresh condition found decides. A campaign without one, or whose value is not
    // text, simply has no countdown, and that is not logged as an error.
    const auto condition = std::ranges::find_if(
        campaign->Conditions(), [](const auto& entry) { return ShopConditionHelper::IsRefreshCondition(entry.first); });
    if (condition == campaign->Conditions().end() || !condition->second.IsString())
        co_return;
    const std::optional<TimeSpan> timeLeft =
        ShopConditionHelper::TryGetRefreshTimeSpanFromShopCondition(condition->first, condition->second);
    // The condition exists here but its value gives no time span, so unlike the case above this is
    // logged.
    if (!timeLeft) {
        ARENA_LOG.Error("{0}: can't get refresh time span with refresh shopCondition {1} and value {2}",
                        "UpdateCampaignRefreshDetailProcess", int(condition->first), condition->second.Text());
        co_return;
    }
    TimeSpan left = *timeLeft;
    // A span that is already spent when the countdown starts (a schedule the clock cannot place) reads the same once
    // more at once: re-applying the campaigns would start this countdown again, and again, without end.
    if (left <= TimeSpan())
        co_return;
    // The time left is reduced by what the clock says has passed, not by the wait that was asked
    // for, so late wake-ups do not add up. With 90 seconds left and a wait of 60 that really took
    // 61, 29 seconds remain.
    while (left > TimeSpan()) {
        const DateTime before = Now();
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        // The panel receives the campaign and not the time left, so what it shows does not depend
        // on this routine's own count.
        if (shopArenaVisualizer)
            shopArenaVisualizer->UpdateCampaignRefreshDetail(index, *campaign);
        left = left - (Now() - before);
    }
    // Has to stay the last step: it replaces the whole list of countdown slots, including the one
    // this routine was started in.
    ReapplyShopCampaign();
}

// Used after a purchase and when a countdown ends. It redraws the panel and restarts the
// countdowns but, unlike Populate, leaves the header currencies, the panel's visibility and the
// selected tab alone. SetupData goes first, because it can change both the campaigns and their
// order.
void ShopArenaState::ReapplyShopCampaign() {
    SetupData();
    if (shopArenaVisualizer)
        shopArenaVisualizer->PopulateArenaPanel(currentProductsByCampaign);
    SetupUpdateCampaignRefreshDetailProcess();
}

std::optional<ShopProductHelper::ProductAndCampaign> ShopArenaState::TryGetProduct(const std::string& productId) const {
    std::optional<ShopProductHelper::ProductAndCampaign> found =
        ShopProductHelper::TryGetProduct(productId, &cacheSortedProductsById);
    // An entry without a campaign is treated like an unknown id, since the purchase handler is
    // given the campaign along with the product.
    if (!found || !found->campaign) {
        ARENA_STEP_LOG.Error("TryGetProduct: can't setup products due to missing shopCampaign");
        return std::nullopt;
    }
    return found;
}

void ShopArenaState::OnProductButtonClicked(const std::string& productId) {
    if (const std::optional<ShopProductHelper::ProductAndCampaign> product = TryGetProduct(productId))
        PurchaseProduct(*product);
}

void ShopArenaState::PurchaseProduct(const ShopProductHelper::ProductAndCampaign& product) {
    if (!shopPurchaseHandler)
        return;
    // The handler is told what is being bought before its popup opens; the popup call itself
    // carries no product.
    shopPurchaseHandler->SetPurchaseProductData(product.product, product.campaign);
    shopPurchaseHandler->ShowPurchasePopup();
    SendAnalyticShopItemView(product.product->ProductId);
}

void ShopArenaState::SendAnalyticShopItemView(const std::string& productId) {
    // The event includes how many purchases are still available, which comes from the main
    // visualizer, so without that visualizer nothing is sent.
    if (analyticsHandler && shopMainVisualizer)
        analyticsHandler->SendShopItemView(AnalyticShopPage(), productId,
                                           shopMainVisualizer->GetAvailableProductAmount(productId));
}

void ShopArenaState::OnCampaignGroupToggleButtonClicked(int index) {
    if (shopArenaVisualizer)
        shopArenaVisualizer->ToggleShowCampaignGroup(index);
}

// ---- Rezozada

ShopRezozadaState::ShopRezozadaState(const ShopStateParam& param) : BaseShopState(param) {
    if (const Ref<ShopMenuState> parent = ParentState())
        ShopRezozadaVisualizer = parent->ShopRezozadaVisualizer().Get();
}

void ShopRezozadaState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

// Unlike the arena tab, this one also disposes the visualizer it took from the parent, and then
// drops its pointer before the base is disposed.
void ShopRezozadaState::Dispose() {
    cacheSortedProductsById.clear();
    if (ShopRezozadaVisualizer)
        ShopRezozadaVisualizer->Dispose();
    ShopRezozadaVisualizer = nullptr;
    BaseShopState::Dispose();
}

// Drawing is not called directly here. Populate belongs to the base, and this tab adds its panel
// in the campaign steps it overrides below.
void ShopRezozadaState::OnEnterState() {
    BaseShopState::OnEnterState();
    if (ShopRezozadaVisualizer)
        ShopRezozadaVisualizer->EventPurchaseButtonClicked.Add(this, &ShopRezozadaState::OnPurchaseButtonClicked);
    Populate();
}

void ShopRezozadaState::OnExitState() {
    SendAnalyticShopPageLeave();
    Depopulate();
    if (ShopRezozadaVisualizer) {
        ShopRezozadaVisualizer->EventPurchaseButtonClicked.Remove(this);
        ShopRezozadaVisualizer->HideRezozadaPanel();
    }
    BaseShopState::OnExitState();
}

// The base step runs first because ShowPanel reads the products held in currentProductsByCampaign.
void ShopRezozadaState::PopulateCampaignProcess() {
    BaseShopState::PopulateCampaignProcess();
    ShowPanel();
}

void ShopRezozadaState::RefreshCampaignProcess() {
    BaseShopState::RefreshCampaignProcess();
    ShowPanel();
}

// Shared by populate and refresh, so the panel and the cache that clicks are looked up in are
// always built from the same products.
void ShopRezozadaState::ShowPanel() {
    cacheSortedProductsById = ShopProductHelper::GetSortedProductsWithoutLimit(&currentProductsByCampaign);
    if (ShopRezozadaVisualizer)
        ShopRezozadaVisualizer->ShowRezozadaPanel(cacheSortedProductsById, shopCategory());
}

// Answers from the list built by the last ShowPanel. It is therefore false until the tab has been
// drawn once, and this class's exit code leaves the list in place, so the answer outlives the
// visit until Dispose.
bool ShopRezozadaState::HasShopAvailableItem() const {
    return !cacheSortedProductsById.empty();
}

void ShopRezozadaState::OnPurchaseButtonClicked(const std::string& productId) {
    const std::optional<ShopProductHelper::ProductAndCampaign> found =
        ShopProductHelper::TryGetProduct(productId, &cacheSortedProductsById);
    // The product, its campaign and the purchase handler are tested together, so a missing handler
    // ends here with the same log line as an unknown id.
    if (!found || !found->product || !found->campaign || !shopPurchaseHandler) {
        REZOZADA_LOG.Error("OnPurchaseButtonClicked: can't get product with {0}", productId);
        return;
    }
    // A pack is bought whole, so it opens the pack popup with everything it brings.
    shopPurchaseHandler->SetPurchaseProductData(found->product, found->campaign);
    shopPurchaseHandler->ShowPackPurchasePopup();
    if (analyticsHandler && shopMainVisualizer)
        analyticsHandler->SendShopItemView(AnalyticShopPage(), productId,
                                           shopMainVisualizer->GetAvailableProductAmount(productId));
}

// ---- Special offers

ShopSpecialOfferState::ShopSpecialOfferState(const ShopStateParam& param) : BaseShopState(param) {
    if (const Ref<ShopMenuState> parent = ParentState())
        ShopSpecialOfferVisualizer = parent->ShopSpecialOfferVisualizer().Get();
}

// Defined in the source file, where the included headers make the owned toast popup a complete
// type.
ShopSpecialOfferState::~ShopSpecialOfferState() = default;

void ShopSpecialOfferState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

void ShopSpecialOfferState::Dispose() {
    cacheSortedProductsById.clear();
    if (ShopSpecialOfferVisualizer)
        ShopSpecialOfferVisualizer->Dispose();
    ShopSpecialOfferVisualizer = nullptr;
    cachedPurchaseProductId.clear();
    specialOfferPopupManager = nullptr;
    BaseShopState::Dispose();
}

// The toast popup and the offer manager are fetched on each entry and released on exit. Both must
// be in place before EnterMainState, since Subscribe connects to the manager and drawing asks it
// which popup offers remain.
void ShopSpecialOfferState::OnEnterState() {
    BaseShopState::OnEnterState();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    specialOfferPopupManager = SharedContext::Get<SpecialOfferPopupManager>();
    EnterMainState();
}

void ShopSpecialOfferState::EnterMainState() {
    // Read before Populate, because the populate step uses the id up when it selects the pack.
    // Without navigation data, or without this key in it, the stored id is left as it is.
    if (const NavigationData data = GetNavigationAdditionalData())
        if (const std::optional<std::string> productId = data->TryGetAdditionalDataValue<std::string>(NAVIGATION_KEY))
            navigationProductId = *productId;
    Subscribe();
    Populate();
}

void ShopSpecialOfferState::OnExitState() {
    SendAnalyticShopPageLeave();
    // Has to come before the manager pointer is cleared below: Unsubscribe needs that pointer to
    // take this state's handler off the manager, which is not owned by the tab.
    ExitMainState();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    cachedPurchaseProductId.clear();
    specialOfferPopupManager = nullptr;
    BaseShopState::OnExitState();
}

void ShopSpecialOfferState::ExitMainState() {
    Unsubscribe();
    Depopulate();
    if (ShopSpecialOfferVisualizer)
        ShopSpecialOfferVisualizer->HideSpecialOfferPanel();
}

void ShopSpecialOfferState::Subscribe() {
    if (isSubscribed)
        return;
    // Set even when the visualizer or the manager is missing, so Unsubscribe tests each of them
    // again before removing handlers.
    isSubscribed = true;
    if (ShopSpecialOfferVisualizer) {
        ShopSpecialOfferVisualizer->EventPurchaseButtonClicked.Add(this,
                                                                   &ShopSpecialOfferState::OnPurchaseButtonClicked);
        ShopSpecialOfferVisualizer->EventSpecialOfferPackButtonClicked.Add(
            this, &ShopSpecialOfferState::OnSpecialOfferPackButtonClicked);
    }
    if (specialOfferPopupManager)
        specialOfferPopupManager->EventSpecialOfferUpdated.Add(this, &ShopSpecialOfferState::OnSpecialOfferUpdated);
}

void ShopSpecialOfferState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (ShopSpecialOfferVisualizer) {
        ShopSpecialOfferVisualizer->EventPurchaseButtonClicked.Remove(this);
        ShopSpecialOfferVisualizer->EventSpecialOfferPackButtonClicked.Remove(this);
    }
    if (specialOfferPopupManager)
        specialOfferPopupManager->EventSpecialOfferUpdated.Remove(this);
}

// The order is fixed: the base step prepares the products, PopulateSpecialOffer builds the cache
// from them, and only then can the navigated pack be found in it.
void ShopSpecialOfferState::PopulateCampaignProcess() {
    BaseShopState::PopulateCampaignProcess();
    PopulateSpecialOffer();
    SelectNavigationPack();
}

void ShopSpecialOfferState::RefreshCampaignProcess() {
    BaseShopState::RefreshCampaignProcess();
    PopulateSpecialOffer();
    SelectNavigationPack();
}

// A pack named by the navigation is selected and scrolled to once.
void ShopSpecialOfferState::SelectNavigationPack() {
    if (navigationProductId.empty())
        return;
    // The stored id is emptied before the pack is looked for, so it is used up even when the pack
    // is not on offer. A later refresh then leaves the player's own selection alone.
    const std::string productId = std::exchange(navigationProductId, {});
    if (!cacheSortedProductsById.contains(productId))
        return;
    OnSpecialOfferPackButtonClicked(productId);
    if (ShopSpecialOfferVisualizer)
        ShopSpecialOfferVisualizer->AutoScrollToPack(productId);
}

// Returns a copy without the popup offers that have run out, keeping the order of the rest. An
// ordinary campaign passes whatever the map says. Given ordinary A and popup packages B and C,
// with only C in the remaining map, the result is A and C.
ShopManager::ProductsByCampaign ShopSpecialOfferState::FilterSpecialOfferPopup(
    const ShopManager::ProductsByCampaign& productsByCampaign,
    const std::optional<Map<std::string, TimeSpan>>& remainingPopupCampaigns) const {
    ShopManager::ProductsByCampaign filtered;
    for (const ShopManager::CampaignProducts& entry : productsByCampaign) {
        // Entries with no campaign are dropped here, as there are no conditions to judge them by.
        if (!entry.campaign)
            continue;
        const bool isPopupPackage = entry.campaign->Conditions().contains(ShopConditionEnum::PopupPackage);
        // No map at all counts the same as a map without this campaign, so when there is no offer
        // manager every popup package is left out.
        if (isPopupPackage &&
            (!remainingPopupCampaigns || !remainingPopupCampaigns->contains(entry.campaign->ShopCampaignId)))
            continue;
        filtered.push_back(entry);
    }
    return filtered;
}

// Rebuilds the offer list, settles which pack is selected, and draws both. It runs for populate
// and refresh alike, so a selection that is still valid survives a redraw.
void ShopSpecialOfferState::PopulateSpecialOffer() {
    const std::optional<Map<std::string, TimeSpan>> remaining =
        specialOfferPopupManager ? specialOfferPopupManager->GetSortedPurchasableRemainingCampaigns() : std::nullopt;
    cacheSortedProductsById =
        ShopProductHelper::GetSortedProducts(FilterSpecialOfferPopup(currentProductsByCampaign, remaining));
    // The selection is kept while its pack is still listed and below its purchase limit. Otherwise
    // it moves to the first pack in the list, or to none when the list is empty.
    const ShopProductHelper::ProductAndCampaign* selected = cacheSortedProductsById.TryGet(cachedPurchaseProductId);
    if (cachedPurchaseProductId.empty() || !selected || !selected->product ||
        ShopConditionHelper::IsProductReachLimit(*selected->product))
        cachedPurchaseProductId =
            cacheSortedProductsById.empty() ? std::string() : cacheSortedProductsById.begin()->first;
    // Left unset when the manager or its remaining campaigns are missing, and the panel is then
    // drawn without this data.
    std::optional<Map<std::string, RemainingProductData>> remainingProducts;
    if (specialOfferPopupManager && remaining)
        remainingProducts = specialOfferPopupManager->GetSortedRemainingProductsByCampaigns(*remaining);
    // Tested only now, so the cache and the selection above are current even when there is no
    // panel to draw.
    if (!ShopSpecialOfferVisualizer)
        return;
    if (shopMainVisualizer)
        shopMainVisualizer->SetCurrentTab(UIShopTabTypeEnum::SpecialOffer);
    ShopSpecialOfferVisualizer->PopulateSpecialOfferPanel(cacheSortedProductsById, cachedPurchaseProductId,
                                                          remainingProducts);
    ShopSpecialOfferVisualizer->ShowSpecialOfferPanel();
}

// Serves both a click on a pack and the jump from navigation. An id that is not in the cache is
// logged and leaves the selection unchanged.
void ShopSpecialOfferState::OnSpecialOfferPackButtonClicked(const std::string& productId) {
    const std::optional<ShopProductHelper::ProductAndCampaign> found =
        ShopProductHelper::TryGetProduct(productId, &cacheSortedProductsById);
    if (!found || !found->product || !found->campaign) {
        OFFER_LOG.Error("OnSpecialOfferPackButtonClicked: can't get product with {0}", productId);
        return;
    }
    // Remembered so that the next PopulateSpecialOffer draws this pack as the selected one.
    cachedPurchaseProductId = productId;
    // The remaining campaigns are asked for again instead of being kept from the last draw,
    // because their time spans shrink while the panel is open.
    if (ShopSpecialOfferVisualizer)
        ShopSpecialOfferVisualizer->PopulateSpecialOfferSelectedPack(
            *found->product, *found->campaign,
            specialOfferPopupManager ? specialOfferPopupManager->GetSortedPurchasableRemainingCampaigns()
                                     : std::nullopt);
}

void ShopSpecialOfferState::OnPurchaseButtonClicked(const std::string& productId) {
    const std::optional<ShopProductHelper::ProductAndCampaign> found =
        ShopProductHelper::TryGetProduct(productId, &cacheSortedProductsById);
    if (!found || !found->product || !found->campaign) {
        OFFER_LOG.Error("OnPurchaseButtonClicked: can't get product with {0}", productId);
        return;
    }
    const PlayerShopCampaign& campaign = *found->campaign;
    // Checked again at the click, since the limit can be reached or the campaign can end after the
    // panel was drawn.
    bool isExpired = ShopConditionHelper::IsProductReachLimit(*found->product) ||
                     !ShopManager::IsCampaignAvailable(Now(), &campaign);
    // A popup package has a further limit of its own: its campaign may still be running while its
    // popup offer has run out. With no manager there is no map, and the pack counts as expired.
    if (!isExpired && campaign.Conditions().contains(ShopConditionEnum::PopupPackage)) {
        const std::optional<Map<std::string, TimeSpan>> remaining =
            specialOfferPopupManager ? specialOfferPopupManager->GetSortedPurchasableRemainingCampaigns()
                                     : std::nullopt;
        isExpired = !remaining || !remaining->contains(campaign.ShopCampaignId);
    }
    if (isExpired) {
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(PACK_EXPIRED_KEY);
        // Redraws the tab from current data and returns, so an expired pack leads to a message and
        // a new list but never to the purchase popup.
        Populate();
        return;
    }
    if (!shopPurchaseHandler)
        return;
    shopPurchaseHandler->SetPurchaseProductData(found->product, found->campaign);
    shopPurchaseHandler->ShowPackPurchasePopup();
    if (analyticsHandler && shopMainVisualizer)
        analyticsHandler->SendShopItemView(AnalyticShopPage(), productId,
                                           shopMainVisualizer->GetAvailableProductAmount(productId));
}

void ShopSpecialOfferState::Depopulate() {
    if (ShopSpecialOfferVisualizer)
        ShopSpecialOfferVisualizer->DepopulateSpecialOfferPanel();
    // This override does not call the base version, so it stops the state's main routine itself;
    // left running, that routine could act on a panel already emptied.
    mainStateCoroutine.Stop();
}

// ---- Memberships

ShopMembershipState::ShopMembershipState(const ShopStateParam& param) : BaseShopState(param) {}

ShopMembershipState::~ShopMembershipState() = default;

void ShopMembershipState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

// This tab fetches its panel and managers on each entry and drops them on exit, so they are set
// only while the tab is shown. TryGetStatus and IsReachMaxLimit depend on them.
void ShopMembershipState::OnEnterState() {
    BaseShopState::OnEnterState();
    if (const Ref<ShopMenuState> parent = ParentState())
        membershipVisualizer = parent->ShopMembershipVisualizer().Get();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init();
    gameDataManager = SharedContext::Get<GameDataManager>();
    subscriptionManager = SharedContext::Get<SubscriptionManager>();
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<GameEventServiceManager> events = game ? game->GetGameEventServiceManager().Get() : nullptr;
    lobbyEventModule = events ? events->TryGetEventServiceModule(LOBBY_MODULE_ID) : nullptr;
    // A missing module is logged but does not stop the tab from opening; the tooltip code then
    // skips its header bar events.
    if (!lobbyEventModule)
        MEMBERSHIP_LOG.Error("{0}: Event module {1} doesn't exist.", "OnEnterState", LOBBY_MODULE_ID);
    EnterMainState();
}

void ShopMembershipState::EnterMainState() {
    Subscribe();
    Populate();
    // Started after the panel is drawn, and stopped first on exit because it uses the visualizer
    // and the lobby module.
    detectTouchToCloseTooltipCoroutine.Restart(DetectTouchToCloseTooltipRoutine());
}

void ShopMembershipState::OnExitState() {
    SendAnalyticShopPageLeave();
    detectTouchToCloseTooltipCoroutine.Stop();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    toastPopupVisualizer = nullptr;
    gameDataManager = nullptr;
    subscriptionManager = nullptr;
    // Unsubscribe and Depopulate both work through membershipVisualizer, so that pointer is
    // cleared only after them.
    Unsubscribe();
    Depopulate();
    membershipVisualizer = nullptr;
    lobbyEventModule = nullptr;
    isTooltipShowed = false;
    BaseShopState::OnExitState();
}

// There is no flag against double subscription here, so each call needs its matching Unsubscribe.
// Without a visualizer the purchase event is not connected either.
void ShopMembershipState::Subscribe() {
    if (!membershipVisualizer)
        return;
    membershipVisualizer->EventPurchaseButtonClicked.Add(this, &ShopMembershipState::OnPurchaseButtonClicked);
    membershipVisualizer->EventTooltipButtonClicked.Add(this, &ShopMembershipState::OnTooltipButtonClicked);
    if (shopManager)
        shopManager->EventPurchaseFinished.Add(this, &ShopMembershipState::OnPurchaseFinished);
}

// A membership just bought shows its standing at once.
void ShopMembershipState::OnPurchaseFinished(bool isSuccess, PurchaseStatusEnum, Shared<PurchaseSuccessInfo>) {
    // A failed purchase yields no ids, so nothing is redrawn. After a successful one only the
    // standings change; prices and ids on the cards stay.
    const std::optional<MembershipProducts> ids = isSuccess ? TryGetMemberShipProductId() : std::nullopt;
    if (ids && membershipVisualizer)
        membershipVisualizer->SetCardStandings(GetStandingDays(ids->essentialProductId),
                                               GetStandingDays(ids->deluxeProductId));
}

void ShopMembershipState::Unsubscribe() {
    // Done before the visualizer test, so the shop manager loses this handler even when there is
    // no panel.
    if (shopManager)
        shopManager->EventPurchaseFinished.Remove(this);
    if (!membershipVisualizer)
        return;
    membershipVisualizer->EventPurchaseButtonClicked.Remove(this);
    membershipVisualizer->EventTooltipButtonClicked.Remove(this);
}

// Finds the two membership products in the first campaign of the category. It also stores the
// category's campaigns, which HasShopAvailableItem and OnPurchaseButtonClicked read later, so it
// does more than look up ids.
std::optional<ShopMembershipState::MembershipProducts> ShopMembershipState::TryGetMemberShipProductId() {
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    std::vector<Shared<PlayerShopCampaign>> campaigns;
    // The order of the tests matters: the list is filled by the lookup, and its first entry is
    // read only after the lookup has succeeded.
    if (!shopData || !TryGetShopCampaignDataByCategory(&shopData->PlayerShopCampaignList, campaigns) ||
        !campaigns.front()) {
        MEMBERSHIP_STEP_LOG.Error("Populate: can't populate due to no product");
        return std::nullopt;
    }
    categorizedCampaignList = campaigns;
    // Sorted as a copy, because the campaign is shared and its own id list must keep its order.
    std::vector<std::string> ids = campaigns.front()->ProductIdList;
    const auto sortOrder = [&shopData](const std::string& id) {
        const Shared<PlayerProductPrice>* product = shopData->PlayerProductPriceList.TryGet(id);
        return product && *product ? (*product)->SortOrder : 0;
    };
    // The lowest SortOrder becomes the essential card and the next one the deluxe card. For ids a
    // and b with SortOrder 20 and 10, b is essential and a is deluxe. An id with no product counts
    // as 0, and equal values keep the campaign's order.
    std::ranges::stable_sort(ids, {}, sortOrder);
    // Both cards need a product, so fewer than two is an error; ids after the second are not used.
    if (ids.size() < 2) {
        MEMBERSHIP_STEP_LOG.Error("Populate: can't populate due to no product");
        return std::nullopt;
    }
    return MembershipProducts{ids[0], ids[1]};
}

// Both prices are resolved before any card is touched, so a missing price leaves the cards as they
// were instead of half filled. The early returns also skip Show and the visit report.
void ShopMembershipState::Populate() {
    if (headerBarVisualizer)
        headerBarVisualizer->SetActiveCurrencies(shopCategory()->ActiveCurrencies());
    if (shopMainVisualizer)
        shopMainVisualizer->SetCurrentTab(UIShopTabTypeEnum::MemberShip);
    const std::optional<MembershipProducts> ids = TryGetMemberShipProductId();
    if (!ids)
        return;
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const auto priceOf = [&shopData](const std::string& id) -> std::optional<ProductPriceInfo> {
        const Shared<PlayerProductPrice>* product = shopData ? shopData->PlayerProductPriceList.TryGet(id) : nullptr;
        if (!product || !*product)
            return std::nullopt;
        return ShopProductHelper::TryGetDisplayPrice(id, &(*product)->PriceList);
    };
    const std::optional<ProductPriceInfo> essential = priceOf(ids->essentialProductId);
    if (!essential) {
        MEMBERSHIP_STEP_LOG.Error("Populate: can't populate essential pack due to no product price");
        return;
    }
    const std::optional<ProductPriceInfo> deluxe = priceOf(ids->deluxeProductId);
    if (!deluxe) {
        MEMBERSHIP_STEP_LOG.Error("Populate: can't populate deluxe pack due to no product price");
        return;
    }
    if (!membershipVisualizer)
        return;
    membershipVisualizer->SetEssentialCardNodeData(ids->essentialProductId, essential->PriceText);
    membershipVisualizer->SetDeluxeCardNodeData(ids->deluxeProductId, deluxe->PriceText);
    membershipVisualizer->SetCardStandings(GetStandingDays(ids->essentialProductId),
                                           GetStandingDays(ids->deluxeProductId));
    membershipVisualizer->Show();
    SendAnalyticShopPageVisit();
}

void ShopMembershipState::Depopulate() {
    if (membershipVisualizer)
        membershipVisualizer->Hide();
}

// Follows a chain from the product to its reward, to the reward's first item, to the subscription
// named by that item's action parameters. A gap anywhere gives no status, and outside a visit both
// managers are null, so the result is none then too.
std::optional<SubscriptionStatusInfo> ShopMembershipState::TryGetStatus(const std::string& productId) const {
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const Shared<PlayerProductPrice>* product = shopData ? shopData->PlayerProductPriceList.TryGet(productId) : nullptr;
    const Shared<RewardGameDataModel> reward = product && *product && gameDataManager
                                                   ? gameDataManager->TryGetRewardDataByRewardID((*product)->RewardId)
                                                   : nullptr;
    if (!reward || reward->Items.empty() || !reward->Items.front() || !subscriptionManager)
        return std::nullopt;
    return subscriptionManager->TryGetSubscriptionStatusInfo(reward->Items.front()->ActionParameters);
}

// A membership bought and running says so on its card, with the days it still pays.
std::optional<int> ShopMembershipState::GetStandingDays(const std::string& productId) const {
    const std::optional<SubscriptionStatusInfo> status = TryGetStatus(productId);
    // None means no running membership, which differs from an active one on its last day: that one
    // returns its RemainingDays even if the number is 0.
    if (!status || !status->IsActive)
        return std::nullopt;
    return status->RemainingDays;
}

// The two kinds of missing data are read in opposite ways. Without a product or reward the limit
// counts as reached, which blocks the purchase; without a subscription status it counts as not
// reached, so the product can be bought.
bool ShopMembershipState::IsReachMaxLimit(const std::string& productId) const {
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const Shared<PlayerProductPrice>* product = shopData ? shopData->PlayerProductPriceList.TryGet(productId) : nullptr;
    if (!product || !*product) {
        MEMBERSHIP_STEP_LOG.Error("IsReachMaxLimit: can't find product price for id {0}", productId);
        return true;
    }
    const Shared<RewardGameDataModel> reward =
        gameDataManager ? gameDataManager->TryGetRewardDataByRewardID((*product)->RewardId) : nullptr;
    if (!reward || reward->Items.empty() || !reward->Items.front()) {
        MEMBERSHIP_STEP_LOG.Error("IsReachMaxLimit: can't find reward data by id {0}", (*product)->RewardId);
        return true;
    }
    const std::optional<SubscriptionStatusInfo> status =
        subscriptionManager ? subscriptionManager->TryGetSubscriptionStatusInfo(reward->Items.front()->ActionParameters)
                            : std::nullopt;
    return status && status->IsReachMaxLimit;
}

bool ShopMembershipState::HasShopAvailableItem() const {
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    if (!shopData || !categorizedCampaignList || categorizedCampaignList->empty() || !categorizedCampaignList->front())
        return false;
    // These ids are in the campaign's own order, not sorted as for the cards. For a pair that
    // makes no difference, as the test below treats both alike.
    const std::vector<std::string>& ids = categorizedCampaignList->front()->ProductIdList;
    if (ids.size() < 2)
        return false;
    // One membership below its limit is enough. With essential at its limit and deluxe not, this
    // is !(true && false), so true.
    return !(IsReachMaxLimit(ids[0]) && IsReachMaxLimit(ids[1]));
}

void ShopMembershipState::OnPurchaseButtonClicked(const std::string& productId) {
    // The limit is tested before anything else, so the player gets a message instead of a popup
    // for a purchase that cannot be made.
    if (IsReachMaxLimit(productId)) {
        MEMBERSHIP_STEP_LOG.Info("OnPurchaseButtonClicked: can't purchase due to max limit");
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(LIMIT_TOAST_KEY);
        return;
    }
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const Shared<PlayerProductPrice>* product = shopData ? shopData->PlayerProductPriceList.TryGet(productId) : nullptr;
    if (!product || !*product || !categorizedCampaignList || categorizedCampaignList->empty() || !shopPurchaseHandler)
        return;
    // The campaign is the first one in the list stored by TryGetMemberShipProductId, the same one
    // the card's product id came from.
    shopPurchaseHandler->SetPurchaseProductData(*product, categorizedCampaignList->front());
    shopPurchaseHandler->ShowPackPurchasePopup();
}

void ShopMembershipState::OnTooltipButtonClicked() {
    if (lobbyEventModule) {
        lobbyEventModule->RaiseEvent(SET_ENABLED_HEADER_BAR, true);
        lobbyEventModule->RaiseEvent(SET_HEADER_BAR_ALPHA, FULLY_VISIBLE_HEADER_BAR_CANVAS_GROUP_ALPHA);
    }
    // Set even without the lobby module, so the next press still closes the tooltip.
    isTooltipShowed = true;
}

// The press that opens a tooltip begins in the frame of its click, so the watch starts a frame later.
Routine ShopMembershipState::DetectTouchToCloseTooltipRoutine() {
    co_await NextFrame();
    // The loop has no exit of its own; it ends when OnExitState stops the slot it runs in.
    while (true) {
        // A press matters only while a tooltip is open. Clearing the flag below keeps later
        // presses from hiding the header bar again.
        if (Service<Input>().PrimaryPressBegan() && isTooltipShowed) {
            if (membershipVisualizer)
                membershipVisualizer->HideAllTooltips();
            if (lobbyEventModule)
                lobbyEventModule->RaiseEvent(SET_ENABLED_HEADER_BAR, false);
            isTooltipShowed = false;
        }
        co_await NextFrame();
    }
}

// ---- Growth passes

BaseShopGrowthPassState::BaseShopGrowthPassState(const ShopStateParam& param) : BaseShopState(param) {
    if (const Ref<ShopMenuState> parent = ParentState())
        ShopGrowthPassVisualizer = parent->ShopGrowthPassVisualizer().Get();
}

BaseShopGrowthPassState::~BaseShopGrowthPassState() = default;

void BaseShopGrowthPassState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

void BaseShopGrowthPassState::Dispose() {
    ShopGrowthPassVisualizer = nullptr;
    GrowthPassManager = nullptr;
    cachedSelectedGrowthPassId.clear();
    BaseShopState::Dispose();
}

void BaseShopGrowthPassState::OnEnterState() {
    BaseShopState::OnEnterState();
    // The namespace is spelled out because the member of the same name hides the type inside this
    // class.
    GrowthPassManager = SharedContext::Get<pellinor::GrowthPassManager>();
    Subscribe();
    Populate();
}

void BaseShopGrowthPassState::OnExitState() {
    SendAnalyticShopPageLeave();
    Unsubscribe();
    Depopulate();
    cachedSelectedGrowthPassId.clear();
    BaseShopState::OnExitState();
}

void BaseShopGrowthPassState::Subscribe() {
    if (GrowthPassManager) {
        // The event carries the pass table but the handler takes no argument, so a lambda stands
        // between them. It is registered under this state, which is how Unsubscribe can remove it.
        GrowthPassManager->EventGrowthPassProgressionUpdatedSuccess.Add(
            this, [this](const GrowthPassTable&) { OnGrowthPassProgressionUpdatedSuccess(); });
        GrowthPassManager->EventClaimRewardSuccess.Add(this, &BaseShopGrowthPassState::OnClaimRewardSuccess);
        GrowthPassManager->EventClaimRewardFailed.Add(this, &BaseShopGrowthPassState::OnClaimRewardFailed);
    }
    if (ShopGrowthPassVisualizer) {
        ShopGrowthPassVisualizer->EventClaimAllButtonClicked.Add(this,
                                                                 &BaseShopGrowthPassState::OnClaimAllButtonClicked);
        ShopGrowthPassVisualizer->EventPackButtonClicked.Add(this, &BaseShopGrowthPassState::OnPackButtonClicked);
        ShopGrowthPassVisualizer->EventRewardButtonClicked.Add(this, &BaseShopGrowthPassState::OnRewardButtonClicked);
        ShopGrowthPassVisualizer->EventPremiumPurchaseButtonClicked.Add(
            this, &BaseShopGrowthPassState::OnPremiumPurchaseButtonClicked);
    }
}

// Removal needs only the owner and not the handler's signature, so events of different types can
// go through one list of their common base.
void BaseShopGrowthPassState::Unsubscribe() {
    if (GrowthPassManager)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &GrowthPassManager->EventGrowthPassProgressionUpdatedSuccess,
                 &GrowthPassManager->EventClaimRewardSuccess, &GrowthPassManager->EventClaimRewardFailed})
            event->Remove(this);
    if (ShopGrowthPassVisualizer)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &ShopGrowthPassVisualizer->EventClaimAllButtonClicked,
                 &ShopGrowthPassVisualizer->EventPackButtonClicked, &ShopGrowthPassVisualizer->EventRewardButtonClicked,
                 &ShopGrowthPassVisualizer->EventPremiumPurchaseButtonClicked})
            event->Remove(this);
}

void BaseShopGrowthPassState::SetupData() {
    bool hasNewCampaign = false;
    const Shared<ShopModel> shopData = TrySetupShopCampaigns(PASS_LOG, SETUP_DATA, hasNewCampaign);
    if (!shopData)
        return;
    // With no campaign running but one on its way there is nothing to collect yet. Leaving here
    // keeps TryCollectCampaignProducts from logging an error for an ordinary wait.
    if (!currentShopCampaign && nearestShopCampaign)
        return;
    // The same campaign with products already held needs no new collection, so redraws after a
    // claim or a progress update reuse them.
    if (!hasNewCampaign && currentProducts) {
        LogCurrentCampaignInfo();
        return;
    }
    if (!TryCollectCampaignProducts(PASS_LOG, SETUP_DATA, *shopData))
        return;
    LogCurrentCampaignInfo();
}

// Draws the whole tab on entry and again after a successful claim. The tab notifications are
// updated last, once the panel has been filled with the current passes.
void BaseShopGrowthPassState::Populate() {
    SetupData();
    if (headerBarVisualizer)
        headerBarVisualizer->SetActiveCurrencies(shopCategory()->ActiveCurrencies());
    if (shopMainVisualizer)
        shopMainVisualizer->SetCurrentTab(tabType());
    if (ShopGrowthPassVisualizer) {
        // The remembered pass id tells the panel which pass to show as selected; it is empty when
        // the player has picked none since it was last cleared.
        ShopGrowthPassVisualizer->PopulateGrowthPassPanel(currentProductsByCampaign, growthPassCategory(),
                                                          cachedSelectedGrowthPassId);
        ShopGrowthPassVisualizer->ShowGrowthPassPanel();
    }
    if (shopMainVisualizer)
        shopMainVisualizer->UpdateGrowthPassTabsNotificationStatuses();
    SendAnalyticShopPageVisit();
}

void BaseShopGrowthPassState::Depopulate() {
    if (!ShopGrowthPassVisualizer)
        return;
    ShopGrowthPassVisualizer->DepopulateGrowthPassPanel();
    ShopGrowthPassVisualizer->HideGrowthPassPanel();
}

bool BaseShopGrowthPassState::HasShopAvailableItem() const {
    // The visualizer gives the answer, so without one the tab reports nothing available.
    return ShopGrowthPassVisualizer &&
           ShopGrowthPassVisualizer->HasAvailableItem(growthPassCategory(), cachedSelectedGrowthPassId);
}

void BaseShopGrowthPassState::OnRewardButtonClicked(const std::string& growthPassId,
                                                    const std::string& objectiveTierParentId) {
    // Stored before the claim is sent, because the handlers of its outcome redraw the panel and
    // must show the same pass.
    cachedSelectedGrowthPassId = growthPassId;
    if (GrowthPassManager)
        GrowthPassManager->ClaimLevelReward(growthPassId, objectiveTierParentId);
    // The loading circle stays up until OnClaimRewardSuccess or OnClaimRewardFailed takes it down.
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
}

void BaseShopGrowthPassState::OnClaimAllButtonClicked(const std::string& growthPassId) {
    cachedSelectedGrowthPassId = growthPassId;
    if (GrowthPassManager)
        GrowthPassManager->ClaimAll(growthPassId);
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
}

void BaseShopGrowthPassState::OnPackButtonClicked(const std::string& growthPassId) {
    // The pass picked stays the one shown when the tab is drawn again, e.g. by a progress push from the server.
    cachedSelectedGrowthPassId = growthPassId;
    if (ShopGrowthPassVisualizer)
        ShopGrowthPassVisualizer->PopulateGrowthPassSelectedPack(growthPassId, currentProductsByCampaign);
}

// The product comes from the shop data by id, but its campaign has to be searched for among the
// campaigns now on show, as the purchase handler needs both.
void BaseShopGrowthPassState::OnPremiumPurchaseButtonClicked(const std::string& productId,
                                                             const std::string& growthPassId) {
    cachedSelectedGrowthPassId = growthPassId;
    const Ref<ShopMenuState> parent = ParentState();
    const Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const Shared<PlayerProductPrice>* product = shopData ? shopData->PlayerProductPriceList.TryGet(productId) : nullptr;
    Shared<PlayerShopCampaign> campaign;
    // The first campaign that lists the product wins, and the test for an empty campaign skips the
    // search after that. If the product is in the second and third entries, the second is used.
    for (const ShopManager::CampaignProducts& entry : currentProductsByCampaign)
        if (!campaign && std::ranges::any_of(entry.products, [&productId](const Shared<PlayerProductPrice>& each) {
                return each && each->ProductId == productId;
            }))
            campaign = entry.campaign;
    if (!product || !*product || !campaign || !shopPurchaseHandler) {
        PASS_LOG.Error("OnPremiumPurchaseButtonClicked: can't get product with {0}", productId);
        return;
    }
    shopPurchaseHandler->SetPurchaseProductData(*product, campaign);
    shopPurchaseHandler->ShowPackPurchasePopup();
}

void BaseShopGrowthPassState::OnClaimRewardSuccess(Shared<ClaimRewardModel> model) {
    // Taken down before the model is tested, so a success without a model does not leave the
    // loading screen up.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (!model)
        return;
    if (const Ref<ShopMenuState> parent = ParentState(); parent && parent->RewardPopupVisualizer())
        parent->RewardPopupVisualizer()->ShowRewards(model->Rewards, false);
    // Populate reads the remembered pass to show it again, so the id is cleared only after the
    // redraw.
    Populate();
    cachedSelectedGrowthPassId.clear();
}

void BaseShopGrowthPassState::OnClaimRewardFailed() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    // A level puts up its stamp as it is pressed; refused, the track is drawn again from what the player holds, so
    // that no level shows a claim that was not made.
    if (ShopGrowthPassVisualizer)
        ShopGrowthPassVisualizer->PopulateGrowthPassPanel(currentProductsByCampaign, growthPassCategory(),
                                                          cachedSelectedGrowthPassId);
    cachedSelectedGrowthPassId.clear();
}

// ---- Devadi Cache

BaseShopDevadiCacheState::BaseShopDevadiCacheState(const ShopStateParam& param) : BaseShopState(param) {
    if (const Ref<ShopMenuState> parent = ParentState())
        ShopDevadiVisualizer = parent->ShopDevadiCacheVisualizer().Get();
}

void BaseShopDevadiCacheState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

void BaseShopDevadiCacheState::Dispose() {
    ShopDevadiVisualizer = nullptr;
    cacheSortedProductsById.clear();
    BaseShopState::Dispose();
}

// MarkSeenPage runs before Populate, which refreshes the notification statuses of the cache tabs.
void BaseShopDevadiCacheState::OnEnterState() {
    MarkSeenPage();
    BaseShopState::OnEnterState();
    Subscribe();
    Populate();
}

void BaseShopDevadiCacheState::OnExitState() {
    SendAnalyticShopPageLeave();
    if (ShopDevadiVisualizer)
        ShopDevadiVisualizer->HideDevadiCachePanel();
    // The qualified call goes straight to the base version and bypasses any override, so an
    // override in a derived tab would not run on this exit.
    BaseShopState::Depopulate();
    Unsubscribe();
    BaseShopState::OnExitState();
}

void BaseShopDevadiCacheState::Subscribe() {
    if (isSubscribed || !ShopDevadiVisualizer)
        return;
    // Set only once a visualizer is known to exist, so after a call without one, a later call can
    // still connect the handler.
    isSubscribed = true;
    ShopDevadiVisualizer->EventPurchaseButtonClicked.Add(this, &BaseShopDevadiCacheState::OnPurchaseButtonClicked);
}

void BaseShopDevadiCacheState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (ShopDevadiVisualizer)
        ShopDevadiVisualizer->EventPurchaseButtonClicked.Remove(this);
}

bool BaseShopDevadiCacheState::SetupData() {
    bool hasNewCampaign = false;
    const Shared<ShopModel> shopData = TrySetupShopCampaigns(DEVADI_LOG, SETUP_DATA, hasNewCampaign);
    if (!shopData)
        return false;
    if (!currentShopCampaign && nearestShopCampaign)
        return false;
    // The lookup cache below is built from the products as they are collected. When the products
    // are kept, the cache that was made from them is kept too, unlike the arena tab, which
    // rebuilds it each time.
    if (!hasNewCampaign && currentProducts) {
        LogCurrentCampaignInfo();
        return true;
    }
    if (!TryCollectCampaignProducts(DEVADI_LOG, SETUP_DATA, *shopData))
        return false;
    cacheSortedProductsById = ShopProductHelper::GetSortedProducts(currentProductsByCampaign);
    LogCurrentCampaignInfo();
    return true;
}

void BaseShopDevadiCacheState::Populate() {
    SetupData();
    if (headerBarVisualizer)
        headerBarVisualizer->SetActiveCurrencies(shopCategory()->ActiveCurrencies());
    if (shopMainVisualizer)
        shopMainVisualizer->SetCurrentTab(tabType());
    if (ShopDevadiVisualizer) {
        // The derived tab supplies the condition, and HasShopAvailableItem asks the panel about
        // that same condition.
        ShopDevadiVisualizer->PopulateDevadiCachePanel(currentProductsByCampaign, shopCondition());
        ShopDevadiVisualizer->ShowDevadiCachePanel();
    }
    if (shopMainVisualizer)
        shopMainVisualizer->UpdateDevadiCacheTabsNotificationStatuses();
    SendAnalyticShopPageVisit();
}

bool BaseShopDevadiCacheState::HasShopAvailableItem() const {
    return ShopDevadiVisualizer && ShopDevadiVisualizer->HasShopConditionAvailableItem(shopCondition());
}

void BaseShopDevadiCacheState::OnPurchaseButtonClicked(const std::string& productId) {
    const std::optional<ShopProductHelper::ProductAndCampaign> found =
        ShopProductHelper::TryGetProduct(productId, &cacheSortedProductsById);
    // Clicks are resolved through the cache built in SetupData, so a product that was not in it
    // when it was last built is refused here.
    if (!found || !found->product || !found->campaign) {
        DEVADI_LOG.Error("ShopDevadiDailyState | TryGetProduct: can't setup products due to missing shopCampaign");
        return;
    }
    const std::optional<ProductPriceInfo> price =
        ShopProductHelper::TryGetDisplayPrice(productId, &found->product->PriceList);
    // Without a price the tab cannot tell a free pack from a paid one, so it shows an error and
    // buys nothing.
    if (!price) {
        if (errorMessageController)
            errorMessageController->ShowError(ErrorCodes::Shop::PURCHASE_EXCEPTION);
        return;
    }
    // A free pack is bought at once, with no currency and a fixed quantity, and no popup asks the
    // player to confirm. Paid packs go on to the pack popup below.
    if (price->IsFree) {
        if (shopManager)
            shopManager->Purchase(*found->campaign, productId, CurrencyId::None, DEFAULT_PURCHASE_FREE_PACK_QUANTITY);
        return;
    }
    if (!shopPurchaseHandler)
        return;
    shopPurchaseHandler->SetPurchaseProductData(found->product, found->campaign);
    shopPurchaseHandler->ShowPackPurchasePopup();
}

} // namespace pellinor
