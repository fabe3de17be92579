/*
 * Runs the tabs of the shop: a shared base picks the campaigns and products of one category and
 * draws them, the exchange tabs add the showing and hiding of the common list, and the controller
 * registers the tabs and starts one. Populate and Refresh go from the controller to the current
 * tab, which restarts its single routine: prepare the data, draw it, count down to the refresh,
 * then wait for the next campaign. Each tab caches what it took from the parent's ShopModel, so a
 * new catalogue reaches it after ClearAllCachedDatas and a following Populate or Refresh.
 */
#include "game/shop/states/shop_states.h"

#include "game/backend/errors/error_message_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/shop/shop_condition_helper.h"
#include "game/shop/shop_purchase_handler.h"
#include "game/shop/states/shop_menu_state.h"
#include "game/shop/states/shop_tab_states.h"
#include "game/shop/visualizers/shop_main_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "BaseShopState");
constexpr Logger CONTROLLER_LOG("{0}| ", "ShopStateController");
constexpr std::string_view POPULATE_PROCESS = "PopulateCampaignProcess";

// The order in which the tabs are registered; a category opens the first of its tabs.
constexpr ShopStateTypeEnum REGISTRATION_ORDER[] = {ShopStateTypeEnum::General,
                                                    ShopStateTypeEnum::Shards,
                                                    ShopStateTypeEnum::Blitz,
                                                    ShopStateTypeEnum::Arena,
                                                    ShopStateTypeEnum::DevadiDaily,
                                                    ShopStateTypeEnum::DevadiWeekly,
                                                    ShopStateTypeEnum::DevadiMonthly,
                                                    ShopStateTypeEnum::Rezozada,
                                                    ShopStateTypeEnum::GrowthPassSquadProgression,
                                                    ShopStateTypeEnum::GrowthPassStoryClear,
                                                    ShopStateTypeEnum::GrowthPassExpeditionLeader,
                                                    ShopStateTypeEnum::Membership,
                                                    ShopStateTypeEnum::SpecialOffer,
                                                    ShopStateTypeEnum::Tower,
                                                    ShopStateTypeEnum::RecurringShard};

} // namespace

// ---- Base tab

BaseShopState::BaseShopState(const ShopStateParam& param)
    : BaseStateWithParent<ShopMenuState>(param.EventHandler), shopStateController(param.ShopStateController),
      timeManager(SharedContext::Get<TimeManager>()),
      errorMessageController(SharedContext::Get<ErrorMessageController>()),
      analyticsHandler(SharedContext::Get<PelAnalyticsHandler>()) {
    // The pointers are taken once, here, so the parent must already have its visualizers and
    // purchase handler when the tab is built.
    TakeParentReferences();
}

BaseShopState::~BaseShopState() = default;

// Without a parent the pointers stay null; the methods below test them before use, so such a tab
// draws nothing.
void BaseShopState::TakeParentReferences() {
    const Ref<ShopMenuState> parent = ParentState();
    if (!parent)
        return;
    shopPurchaseHandler = parent->ShopPurchaseHandler().Get();
    shopMainVisualizer = parent->ShopMainVisualizer().Get();
    headerBarVisualizer = parent->HeaderBarVisualizer();
    shopManager = parent->ShopManager();
    loadingVisualizer = parent->GetLoadingVisualizer().Get();
}

void BaseShopState::Dispose() {
    // The routine is stopped first, because it works on the campaigns and pointers cleared below.
    mainStateCoroutine.Stop();
    categorizedCampaignList.reset();
    currentShopCampaign = nullptr;
    currentAllShopCampaigns.reset();
    nearestShopCampaign = nullptr;
    currentProducts.reset();
    currentProductsByCampaign.clear();
    shopPurchaseHandler = nullptr;
    shopMainVisualizer = nullptr;
    headerBarVisualizer = nullptr;
    shopManager = nullptr;
    loadingVisualizer = nullptr;
    timeManager = nullptr;
    errorMessageController = nullptr;
    analyticsHandler = nullptr;
    BaseStateWithParent<ShopMenuState>::Dispose();
}

void BaseShopState::OnEnterState() {
    BaseStateWithParent<ShopMenuState>::OnEnterState();
    ResetAnalytic();
}

void BaseShopState::OnExitState() {
    ResetAnalytic();
    BaseStateWithParent<ShopMenuState>::OnExitState();
}

void BaseShopState::LogEnterState() {
    LOG.Info("ShopStateController: Entered {0} state", Name());
}

void BaseShopState::LogExitState() {
    LOG.Info("ShopStateController: Exit {0} state", Name());
}

// A type that the controller does not have yet gets no transition, so this must run after all tabs
// have been added.
void BaseShopState::AddTransitionsToOtherTabs() {
    for (const ShopStateTypeEnum type : ShopStateTypeEnum::Members())
        if (type->TypeIndex != Type() && shopStateController && shopStateController->HasState(type))
            AddTransitionTo(type);
}

// Campaign dates are compared with server time. The UTC clock of the device stands in when there
// is no time manager, as after Dispose.
DateTime BaseShopState::Now() const {
    return timeManager ? timeManager->CurrentServerTime() : DateTime::UtcNow();
}

// Null has two meanings: the tab is inactive, which is logged, or it has no running campaign,
// which is not.
Shared<PlayerShopCampaign> BaseShopState::CachedShopCampaign() const {
    if (!IsStateActive()) {
        LOG.Error("Cannot get shop campaign when state is inactive.");
        return nullptr;
    }
    return currentShopCampaign;
}

// Unlike Dispose, this keeps the service pointers, so the tab can be filled again. It also ends
// the countdown and the wait for the next campaign; they start again with the next Populate or
// Refresh.
void BaseShopState::ClearAllCacheDatas() {
    mainStateCoroutine.Stop();
    categorizedCampaignList.reset();
    nearestShopCampaign = nullptr;
    currentProducts.reset();
    currentShopCampaign = nullptr;
    currentAllShopCampaigns.reset();
    currentProductsByCampaign.clear();
}

bool BaseShopState::HasShopAvailableItem() const {
    return shopMainVisualizer && shopMainVisualizer->HasShopCategoryAvailableItem(shopCategory());
}

// The flag lets a visit out once even if Populate restarts the routine several times, and it is
// set even when there is no analytics handler.
void BaseShopState::SendAnalyticShopPageVisit() {
    if (isVisitPageAnalyticEventSend)
        return;
    isVisitPageAnalyticEventSend = true;
    if (analyticsHandler)
        analyticsHandler->SendShopPageVisit(AnalyticShopPage(), HasShopAvailableItem());
}

void BaseShopState::SendAnalyticShopPageLeave() {
    if (analyticsHandler)
        analyticsHandler->SendShopPageLeave(AnalyticShopPage(), HasShopAvailableItem());
}

// The map key plays no part; the category of the campaign itself decides. Null entries are dropped
// here, which is why TrySetupCurrentShopCampaign can read the dates without a null test. The
// result keeps the order of the catalogue, and that order later decides which running campaign is
// shown.
bool BaseShopState::TryGetShopCampaignDataByCategory(
    const Map<std::string, std::vector<Shared<PlayerShopCampaign>>>* campaigns,
    std::vector<Shared<PlayerShopCampaign>>& list) const {
    list.clear();
    if (!campaigns)
        return false;
    for (const auto& [key, entries] : *campaigns)
        for (const Shared<PlayerShopCampaign>& campaign : entries)
            if (campaign && campaign->Category == shopCategory())
                list.push_back(campaign);
    return !list.empty();
}

// The start is included and the end is not: a campaign from 10:00 to 12:00 is available at 10:00
// sharp and no longer at 12:00 sharp. When two campaigns follow each other, just one is available
// at the change. A campaign without a start or an end is not available at any time.
bool BaseShopState::IsCampaignAvailable(DateTime now, const PlayerShopCampaign* campaign) {
    return campaign && campaign->StartDate && campaign->EndDate && *campaign->StartDate <= now &&
           *campaign->EndDate > now;
}

// An unset list of running campaigns counts as inactive. ApplyNearestShopCampaignProcess relies on
// this to force a new choice.
bool BaseShopState::IsCurrentShopCampaignActive() const {
    return currentAllShopCampaigns && currentShopCampaign && currentShopCampaign->EndDate &&
           *currentShopCampaign->EndDate > Now();
}

// Succeeds if a campaign runs now or one is still to come, so after true currentShopCampaign may
// be null. hasNewCampaign tells the caller that the choice was made afresh and that products
// gathered earlier may no longer fit.
bool BaseShopState::TrySetupCurrentShopCampaign(bool& hasNewCampaign) {
    hasNewCampaign = false;
    if (!categorizedCampaignList)
        return false;
    const DateTime now = Now();
    // While the chosen campaign has not ended it is kept, even if another one has begun meanwhile.
    if (IsCurrentShopCampaignActive())
        return true;
    // From here on the list is set, even if it stays empty; TryCollectCampaignProducts
    // dereferences it without a test.
    currentAllShopCampaigns.emplace();
    nearestShopCampaign = nullptr;
    // Example at 12:00: a campaign from 10:00 to 12:00 is dropped, one from 12:00 to 14:00 is
    // running, and of two that begin at 15:00 and 13:00 the second becomes the nearest. With equal
    // starts the earlier entry stays, since the comparison is strict.
    for (const Shared<PlayerShopCampaign>& campaign : *categorizedCampaignList) {
        if (IsCampaignAvailable(now, campaign.Get()))
            currentAllShopCampaigns->push_back(campaign);
        else if (campaign->StartDate && *campaign->StartDate > now &&
                 (!nearestShopCampaign || *campaign->StartDate < *nearestShopCampaign->StartDate))
            nearestShopCampaign = campaign;
    }
    // If several campaigns run at once, the first in catalogue order is the one shown, but the
    // whole list goes into the product search.
    currentShopCampaign = currentAllShopCampaigns->empty() ? nullptr : currentAllShopCampaigns->front();
    hasNewCampaign = true;
    return currentShopCampaign || nearestShopCampaign;
}

// Returns the catalogue once the campaigns of the category are sorted out, or null after logging
// the reason. The logger and the method name come from the caller, so the error line names the
// process that asked.
Shared<ShopModel> BaseShopState::TrySetupShopCampaigns(const Logger& log, std::string_view method,
                                                       bool& hasNewCampaign) {
    const Ref<ShopMenuState> parent = ParentState();
    Shared<ShopModel> shopData = parent ? parent->ShopData() : nullptr;
    const std::string& category = shopCategory().Value();
    if (!shopData) {
        log.Error("{0}: can't start populating shop {1} tab due to shop data is null ", method, category);
        return nullptr;
    }
    // The list is stored just when something was found, so a category that came up empty is looked
    // up again on the next call.
    if (!categorizedCampaignList) {
        std::vector<Shared<PlayerShopCampaign>> list;
        if (!TryGetShopCampaignDataByCategory(&shopData->PlayerShopCampaignList, list)) {
            log.Error("{0}: shop {1} tab doesn't have any available campaign for populating", method, category);
            return nullptr;
        }
        categorizedCampaignList = std::move(list);
    }
    hasNewCampaign = false;
    if (!TrySetupCurrentShopCampaign(hasNewCampaign)) {
        log.Error("{0}: shop {1} can't setup current campaign", method, category);
        return nullptr;
    }
    return shopData;
}

// Needs currentAllShopCampaigns to be set, which TrySetupShopCampaigns ensures when it succeeds.
// The results are gathered in locals and moved together, so the flat list and the one by campaign
// stay in step.
bool BaseShopState::TryCollectCampaignProducts(const Logger& log, std::string_view method, const ShopModel& shopData) {
    std::vector<Shared<PlayerProductPrice>> products;
    ShopManager::ProductsByCampaign byCampaign;
    if (!shopManager || !shopManager->TryGetProductsFromShopCampaigns(&shopData.PlayerProductPriceList,
                                                                      *currentAllShopCampaigns, products, byCampaign)) {
        log.Error("{0}: shop {1} tab doesn't have any available products for populating", method,
                  shopCategory().Value());
        return false;
    }
    currentProducts = std::move(products);
    currentProductsByCampaign = std::move(byCampaign);
    return true;
}

// True promises that currentShopCampaign and currentProducts are both set, and the callers
// dereference the products on that promise.
bool BaseShopState::PrepareCampaignPopulateData() {
    bool hasNewCampaign = false;
    const Shared<ShopModel> shopData = TrySetupShopCampaigns(LOG, POPULATE_PROCESS, hasNewCampaign);
    if (!shopData)
        return false;
    // The campaign is still to come, so there is nothing to draw yet. This is not an error: the
    // routine goes on and waits for the start.
    if (!currentShopCampaign && nearestShopCampaign)
        return false;
    // The same campaign with products already gathered needs no second search.
    if (!hasNewCampaign && currentProducts)
        return true;
    return TryCollectCampaignProducts(LOG, POPULATE_PROCESS, *shopData);
}

void BaseShopState::LogCurrentCampaignInfo() const {
    const std::string& category = shopCategory().Value();
    if (!currentShopCampaign) {
        LOG.Info("Category [{0}] doesn't has current available campaign", category);
        return;
    }
    if (!currentProducts || currentProducts->empty()) {
        LOG.Error("Category [{0}] has campaign but doesn't has products", category);
        return;
    }
    std::string text = "Category [" + category + "] Current campaign : " + currentShopCampaign->ShopCampaignId;
    text += "products : ";
    for (const Shared<PlayerProductPrice>& product : *currentProducts)
        text += "\n " + product->ProductId;
    LOG.Info("{0}", text);
}

// Restart replaces the routine that is under way, so a tab never has two countdowns at once.
void BaseShopState::Populate() {
    if (headerBarVisualizer)
        headerBarVisualizer->SetActiveCurrencies(shopCategory()->ActiveCurrencies());
    mainStateCoroutine.Restart(MainStateRoutine());
}

// Leaves the currencies of the header as they are and sends no page visit, since the player is
// still on the same tab.
void BaseShopState::Refresh() {
    mainStateCoroutine.Restart(RefreshStateRoutine());
}

// Stopping the routine also drops the wait for the next campaign, so a tab that was left does not
// redraw itself later.
void BaseShopState::Depopulate() {
    if (shopMainVisualizer)
        shopMainVisualizer->Depopulate();
    mainStateCoroutine.Stop();
}

// The steps do not depend on the first one succeeding. A tab with just a future campaign draws
// nothing, yet still reports the visit and goes on to wait for the start.
Routine BaseShopState::MainStateRoutine() {
    PopulateCampaignProcess();
    SendAnalyticShopPageVisit();
    co_await PopulateRefreshPanelProcess();
    co_await ApplyNearestShopCampaignProcess();
}

Routine BaseShopState::RefreshStateRoutine() {
    RefreshCampaignProcess();
    co_await PopulateRefreshPanelProcess();
    co_await ApplyNearestShopCampaignProcess();
}

void BaseShopState::PopulateCampaignProcess() {
    if (!PrepareCampaignPopulateData())
        return;
    LogCurrentCampaignInfo();
    if (shopMainVisualizer)
        shopMainVisualizer->Populate(currentShopCampaign, *currentProducts, shopCategory());
}

// Differs from PopulateCampaignProcess in calling Refresh on the visualizer instead of Populate.
void BaseShopState::RefreshCampaignProcess() {
    if (!PrepareCampaignPopulateData())
        return;
    LogCurrentCampaignInfo();
    if (shopMainVisualizer)
        shopMainVisualizer->Refresh(currentShopCampaign, *currentProducts, shopCategory());
}

// Ends at once if there is no running campaign, no refresh condition, or a condition whose value
// is not a string. Just the first refresh condition found is used.
Routine BaseShopState::PopulateRefreshPanelProcess() {
    if (!currentShopCampaign)
        co_return;
    const auto condition = std::ranges::find_if(currentShopCampaign->Conditions(), [](const auto& entry) {
        return ShopConditionHelper::IsRefreshCondition(entry.first);
    });
    if (condition == currentShopCampaign->Conditions().end() || !condition->second.IsString())
        co_return;
    const std::optional<TimeSpan> timeLeft =
        ShopConditionHelper::TryGetRefreshTimeSpanFromShopCondition(condition->first, condition->second);
    if (!timeLeft) {
        LOG.Error("{0}: can't get refresh time span with refresh shopCondition {1} and value {2}",
                  "PopulateRefreshPanelProcess", int(condition->first), condition->second.Text());
        co_return;
    }
    TimeSpan left = *timeLeft;
    // The time that really passed is subtracted, not the time asked for. With 90 seconds left, a
    // wait of 30 during which the clock moves on by 31 leaves 59, so late wake-ups do not add up.
    // The panel is first updated after the first wait.
    while (left > TimeSpan()) {
        const DateTime before = Now();
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        if (shopMainVisualizer)
            shopMainVisualizer->PopulateRefreshPanel(currentShopCampaign);
        left = left - (Now() - before);
    }
}

Routine BaseShopState::ApplyNearestShopCampaignProcess() {
    if (!nearestShopCampaign || !nearestShopCampaign->StartDate)
        co_return;
    // The routine gets here only after the refresh countdown has ended, and the campaign may have
    // begun by then. The lower bound of zero turns a start in the past into an immediate change.
    const double seconds = std::max(0.0, (*nearestShopCampaign->StartDate - Now()).TotalSeconds());
    LOG.Info("nearest shop campaign for {0} id {1} will be apply in : {2} seconds", shopCategory().Value(),
             nearestShopCampaign->ShopCampaignId, seconds);
    co_await WaitSeconds(float(seconds));
    currentShopCampaign = nearestShopCampaign;
    // Without this reset the current campaign could count as active and the old products would be
    // kept. The new choice compares the dates again, so if the wait ends a little early the
    // campaign becomes the nearest once more and the tab waits for the rest.
    currentAllShopCampaigns.reset();
    // Refresh restarts the slot in which this routine itself runs, so it has to remain the last
    // step.
    Refresh();
}

// ---- Exchange tabs

void BaseShopExchangeState::Initialize() {
    BaseShopState::Initialize();
    AddTransitionsToOtherTabs();
}

// The base is entered first, because it resets the analytics state before Populate starts the
// routine that sends the visit.
void BaseShopExchangeState::OnEnterState() {
    BaseShopState::OnEnterState();
    EnterMainState();
}

// The leave event asks the visualizer whether the category has an available item, so it goes out
// before ExitMainState empties the list.
void BaseShopExchangeState::OnExitState() {
    SendAnalyticShopPageLeave();
    ExitMainState();
    BaseShopState::OnExitState();
}

void BaseShopExchangeState::EnterMainState() {
    // The special offer, arena, membership and growth pass tabs leave the common list as they filled it; a campaign
    // that has not begun yet fills nothing, and their goods would stand under this tab.
    if (shopMainVisualizer)
        shopMainVisualizer->Depopulate();
    Populate();
    if (shopMainVisualizer)
        shopMainVisualizer->ShowExchangeShop();
}

void BaseShopExchangeState::ExitMainState() {
    Depopulate();
    if (shopMainVisualizer)
        shopMainVisualizer->HideExchangeShop();
}

// ---- Controller

ShopStateController::ShopStateController(BaseState* ownerState, ShopCategoryType shopType)
    : StateController(ownerState), param(this, this) {
    AddState<ShopGeneralState>(param);
    AddState<ShopShardsState>(param);
    AddState<ShopBlitzState>(param);
    AddState<ShopArenaState>(param);
    AddState<ShopDevadiDailyState>(param);
    AddState<ShopDevadiWeeklyState>(param);
    AddState<ShopDevadiMonthlyState>(param);
    AddState<ShopRezozadaState>(param);
    AddState<ShopGrowthPassSquadProgressionState>(param);
    AddState<ShopGrowthPassStoryClearState>(param);
    AddState<ShopGrowthPassExpeditionLeaderState>(param);
    AddState<ShopMembershipState>(param);
    AddState<ShopSpecialOfferState>(param);
    AddState<ShopTowerState>(param);
    AddState<ShopRecurringShardState>(param);
    // The search by category walks this list and not the states, so a tab that is added above but
    // absent from REGISTRATION_ORDER cannot be opened through its category.
    for (const ShopStateTypeEnum type : REGISTRATION_ORDER)
        registrationOrder.push_back(type->TypeIndex);
    InitializeStates();
    InitStateMachine(shopType);
}

// If no tab has the category, the machine is not started. There is then no current state, and
// Populate, Refresh and Depopulate just log an error with the name "none".
void ShopStateController::InitStateMachine(ShopCategoryType shopType) {
    int index = 0;
    if (!TryGetStateTypeIndexWithShopCategoryType(shopType, index)) {
        CONTROLLER_LOG.Error("{0}: failed to init state machine with shop category {1}", "InitStateMachine",
                             shopType.Value());
        return;
    }
    StartStateMachine(index);
}

// The index is set to 0 on failure too, so the return value has to be tested before the index is
// used. When several tabs share a category, the first in registration order wins.
bool ShopStateController::TryGetStateTypeIndexWithShopCategoryType(ShopCategoryType categoryType,
                                                                   int& stateTypeIndex) const {
    stateTypeIndex = 0;
    if (states.empty()) {
        CONTROLLER_LOG.Error("TryGetStateTypeIndexWithShopCategoryType: missing states");
        return false;
    }
    for (const int index : registrationOrder)
        if (const auto* shopState = dynamic_cast<const BaseShopState*>(FindState(index)))
            if (shopState->ShopCategory() == categoryType) {
                stateTypeIndex = shopState->Type();
                return true;
            }
    return false;
}

// Built on the first call and shared afterwards, so the returned reference stays valid for later
// use.
const std::vector<ShopCategoryType>& ShopStateController::SupportedCategories() {
    static const std::vector<ShopCategoryType> CATEGORIES = {
        ShopCategoryType::SoftCurrency, ShopCategoryType::Pity,           ShopCategoryType::Blitz,
        ShopCategoryType::Tower,        ShopCategoryType::RecurringShard, ShopCategoryType::Arena,
        ShopCategoryType::Rezozada,     ShopCategoryType::DevadiCache,    ShopCategoryType::SpecialOffer,
        ShopCategoryType::Membership,   ShopCategoryType::GrowthPass};
    return CATEGORIES;
}

// Null both when no state is running and when the current one is not a shop tab, because the cast
// of a null pointer gives null.
Ref<BaseShopState> ShopStateController::CurrentShopState() const {
    return dynamic_cast<BaseShopState*>(CurrentState().Get());
}

void ShopStateController::Populate() {
    if (const Ref<BaseShopState> state = CurrentShopState())
        state->Populate();
    else
        CONTROLLER_LOG.Error("{0}: can't populate {1} cause this state is not {2}", "Populate",
                             CurrentState() ? CurrentState()->Name() : "none", "BaseShopState");
}

void ShopStateController::Refresh() {
    if (const Ref<BaseShopState> state = CurrentShopState())
        state->Refresh();
    else
        CONTROLLER_LOG.Error("{0}: can't refresh {1} cause this state is not {2}", "Refresh",
                             CurrentState() ? CurrentState()->Name() : "none", "BaseShopState");
}

void ShopStateController::Depopulate() {
    if (const Ref<BaseShopState> state = CurrentShopState())
        state->Depopulate();
    else
        CONTROLLER_LOG.Error("{0}: can't depopulate {1} cause this state is not {2}", "Depopulate",
                             CurrentState() ? CurrentState()->Name() : "none", "BaseShopState");
}

// Goes through all tabs and not just the current one, since a tab visited earlier still holds
// campaigns from the previous catalogue. The current tab loses its running routine as well and
// needs a Populate or Refresh afterwards.
void ShopStateController::ClearAllCachedDatas() {
    for (const auto& [index, state] : states)
        if (auto* shopState = dynamic_cast<BaseShopState*>(state.Get()))
            shopState->ClearAllCacheDatas();
        else
            CONTROLLER_LOG.Error("{0}: can't clear cached datas from {1} cause this state is not {2}",
                                 "ClearAllCachedDatas", state->Name(), "BaseShopState");
}

// Null covers three cases: no shop tab is current, the tab is not active, or its category has no
// running campaign.
Shared<PlayerShopCampaign> ShopStateController::GetCurrentStateShopCampaign() const {
    const Ref<BaseShopState> state = CurrentShopState();
    return state ? state->CachedShopCampaign() : nullptr;
}

} // namespace pellinor
