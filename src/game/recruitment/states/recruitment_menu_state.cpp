/*
 * Runs the lobby's recruitment menu and the behaviour its six inner states share. Entering the
 * menu builds the views and then the state machine, whose states pick up what they need from the
 * menu in their constructor; leaving it clears the roll's data and disposes of both. The selected
 * campaign, loot box, exchange and guarantee counters live in the menu's optional fields, where
 * they outlast a change of inner state. When a roll costs more than the player holds,
 * ShowInsufficientPopup works out whether another currency can buy the shortfall and calls one of
 * two virtual popup methods.
 */
#include "game/recruitment/states/recruitment_menu_state.h"

#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/recruitment/states/recruitment_main_state.h"
#include "game/recruitment/states/recruitment_request_states.h"
#include "game/recruitment/states/recruitment_result_states.h"
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/shop/shop_product_helper.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentMenuState: ");
constexpr Logger STATE_LOG("");
// Compared as a whole with incoming routes. It is plain text, so renaming the state class does not
// change it.
constexpr std::string_view MAIN_ROUTE = "RecruitmentMainState";

// Without a user data service the balance reads as 0, so any positive price counts as
// unaffordable.
int Wallet(CurrencyId currency) {
    const Ref<UserDataManager> user = SharedContext::Get<UserDataManager>();
    return user ? user->UserData().GetPlayerWallet().GetPlayerCurrency(currency) : 0;
}

} // namespace

// ---- RecruitmentMenuState

RecruitmentMenuState::RecruitmentMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

// Defined here, where the view types held by the Owned members are complete; the header only
// forward-declares them.
RecruitmentMenuState::~RecruitmentMenuState() = default;

void RecruitmentMenuState::Initialize() {
    BaseMenuState::Initialize();
    // Registers the transition that GoToMainMenu asks for later.
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

// True already while navigation is heading for the main recruitment route; otherwise the base menu
// decides.
bool RecruitmentMenuState::IsBGMPlayable() const {
    return IsNavigatingTo(MAIN_ROUTE) || BaseMenuState::IsBGMPlayable();
}

void RecruitmentMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    // The namespace prefix is needed: inside this class the plain name means the accessor method
    // of the same name, not the view type.
    recruitmentVisualizer = MakeOwned<pellinor::RecruitmentVisualizer>();
    recruitmentMainVisualizer = MakeOwned<pellinor::RecruitmentMainVisualizer>();
    confirmPopupVisualizer = MakeOwned<pellinor::ConfirmPopupVisualizer>();
    currencyInsufficientPopupVisualizer = MakeOwned<pellinor::CurrencyInsufficientPopupVisualizer>();
    // The states read the views as they are built, and Main is entered at once, before the popups are ready.
    recruitmentStateController = MakeOwned<RecruitmentStateController>(*this);
    recruitmentStateController->Start();
    confirmPopupVisualizer->Init();
    currencyInsufficientPopupVisualizer->Init();
}

void RecruitmentMenuState::OnExitState() {
    // The fields are reset directly instead of through the setters, so the wipe does not depend on
    // their active check. A later visit to the menu starts with no selection, exchange or
    // counters.
    selectedLootBoxID.reset();
    selectedCampaignId.reset();
    cacheLootBoxGuarantee.reset();
    exchangeData.reset();
    // The null checks let the exit run even for a view that was never built.
    if (confirmPopupVisualizer)
        confirmPopupVisualizer->Dispose();
    confirmPopupVisualizer = nullptr;
    if (currencyInsufficientPopupVisualizer)
        currencyInsufficientPopupVisualizer->Dispose();
    currencyInsufficientPopupVisualizer = nullptr;
    if (recruitmentMainVisualizer)
        recruitmentMainVisualizer->Dispose();
    recruitmentMainVisualizer = nullptr;
    if (recruitmentVisualizer)
        recruitmentVisualizer->Dispose();
    recruitmentVisualizer = nullptr;
    if (recruitmentStateController)
        recruitmentStateController->Dispose();
    recruitmentStateController = nullptr;
    BaseMenuState::OnExitState();
}

void RecruitmentMenuState::GoToMainMenu() {
    if (menuStateController)
        menuStateController->ChangeState(MenuStateTypeEnum::MainMenu);
}

// A route other than the main one ends at once without calling the callback. The callback is taken
// by value because it is used after the wait, when a caller's reference could be gone.
Routine RecruitmentMenuState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route != MAIN_ROUTE)
        co_return;
    // Navigation may ask before the menu has been entered; the wait ends once OnEnterState has
    // created the inner machine.
    co_await WaitUntil([this] { return recruitmentStateController != nullptr; });
    StateNavigationHelper::ChangeStateAndContinue(recruitmentStateController.Get(), RecruitmentStateTypeEnum::Main,
                                                  callback);
}

// Passing nullopt clears the selection. While the menu is inactive the call logs an error and
// leaves the old value, as do the three setters below.
void RecruitmentMenuState::SetRecentSelectedCampaignId(std::optional<std::string> id) {
    if (!IsStateActive())
        return LOG.Error("Cannot set selectedCampaignId when state is inactive.");
    selectedCampaignId = std::move(id);
}

void RecruitmentMenuState::SetRecentSelectedLootBoxID(std::optional<std::string> id) {
    if (!IsStateActive())
        return LOG.Error("Cannot set selectedLootBoxID when state is inactive.");
    selectedLootBoxID = std::move(id);
}

void RecruitmentMenuState::SetRecruitmentExchangeData(std::optional<RecruitmentExchangeModel> data) {
    if (!IsStateActive())
        return LOG.Error("Cannot set RecruitmentExchangeData when state is inactive.");
    exchangeData = std::move(data);
}

void RecruitmentMenuState::SetCacheLootBoxGuarantee(std::optional<Map<std::string, int>> guarantee) {
    if (!IsStateActive())
        return LOG.Error("Cannot set CacheLootBoxGuarantee when state is inactive.");
    cacheLootBoxGuarantee = std::move(guarantee);
}

REGISTER_MENU_STATE(RecruitmentMenuState);

// ---- RecruitmentStateController

RecruitmentStateController::RecruitmentStateController(RecruitmentMenuState& menuState) : StateController(&menuState) {
    // The controller is both the event handler and the state controller of its states. They find
    // the menu through GetOwnerState, which is why it is handed to the base constructor.
    const RecruitmentStateParam param{this, this};
    AddState<RecruitmentMainState>(param);
    AddState<RecruitmentExchangeState>(param);
    AddState<RecruitmentRequestState>(param);
    AddState<RecruitmentResultPreviewState>(param);
    AddState<RecruitmentResultCharacterState>(param);
    AddState<RecruitmentResultSummaryState>(param);
    // Runs last, when all six states have been added.
    InitializeStates();
}

// ---- BaseRecruitmentState

BaseRecruitmentState::BaseRecruitmentState(const RecruitmentStateParam& param)
    : BaseStateWithParent<RecruitmentMenuState>(param.EventHandler), recruitmentStateController(param.StateController) {
    // If the owner is not a recruitment menu, the references stay null and the helpers below skip
    // their work through their null checks. The views are read once, here, so they must exist
    // before the controller is built.
    const auto* menu = dynamic_cast<RecruitmentMenuState*>(param.StateController->GetOwnerState());
    if (!menu)
        return;
    recruitmentVisualizer = menu->RecruitmentVisualizer().Get();
    confirmPopupVisualizer = menu->ConfirmPopupVisualizer().Get();
    currencyInsufficientPopupVisualizer = menu->CurrencyInsufficientPopupVisualizer().Get();
    loadingVisualizer = menu->GetLoadingVisualizer().Get();
    gameController = SharedContext::Get<pellinor::GameController>();
}

BaseRecruitmentState::~BaseRecruitmentState() = default;

// Drops the references without disposing of their targets, which belong to the menu or to shared
// services. Helpers called afterwards find null and do nothing or return an empty result.
void BaseRecruitmentState::Dispose() {
    recruitmentStateController = nullptr;
    recruitmentVisualizer = nullptr;
    confirmPopupVisualizer = nullptr;
    currencyInsufficientPopupVisualizer = nullptr;
    loadingVisualizer = nullptr;
    gameController = nullptr;
    recruitmentEventModule = nullptr;
    BaseStateWithParent<RecruitmentMenuState>::Dispose();
}

void BaseRecruitmentState::LogEnterState() {
    STATE_LOG.Info("RecruitmentStateController: Entered {0} state", Name());
    // Entering also looks up the event module afresh. An override that skips this base method
    // leaves RaiseModuleEvent with the module from an earlier entry, or with none.
    recruitmentEventModule = GameEvents::TryGetModule(RECRUITMENT_EVENT_MODULE_ID);
}

void BaseRecruitmentState::LogExitState() {
    STATE_LOG.Info("RecruitmentStateController: Exit {0} state", Name());
}

void BaseRecruitmentState::OnExitState() {
    UnloadRecruitmentSound();
    // The exchange offer lasts only as long as the state. Data that a following state needs must
    // be stored on the menu before this runs.
    isInsufficientExchangeAble = false;
    cacheExchangeCurrency.reset();
    BaseStateWithParent<RecruitmentMenuState>::OnExitState();
}

// Fetched on every call and null once the state is disposed of, so callers have to check the
// result.
Ref<LootBoxController> BaseRecruitmentState::RecruitmentManager() const {
    return gameController ? gameController->GetRecruitmentManager().Get() : nullptr;
}

void BaseRecruitmentState::RaiseModuleEvent(std::string_view eventId, const std::any& param) const {
    if (recruitmentEventModule)
        recruitmentEventModule->RaiseEvent(eventId, param);
}

// A missing service and a missing reward both give nullopt and the same error message.
std::optional<RewardDataContainer> BaseRecruitmentState::TryGetCurrentReward() const {
    const Ref<LootBoxController> manager = RecruitmentManager();
    std::optional<RewardDataContainer> reward = manager ? manager->TryGetCurrentReward() : std::nullopt;
    if (!reward)
        LOG.Error("[BaseRecruitmentState].TryGetCurrentReward : cannot get recruit reward");
    return reward;
}

void BaseRecruitmentState::ExitFromRecruitResult() {
    // The result view belongs to the menu and outlives the state, so it has to be hidden before
    // Main takes over.
    if (recruitmentVisualizer)
        recruitmentVisualizer->HideRecruitmentResult();
    if (recruitmentStateController)
        recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Main);
}

void BaseRecruitmentState::LoadRecruitmentSound(Set<std::string> soundIds, Callback<> onLoaded) {
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    if (!sounds) {
        // With no sound service the callback still runs, at once and before this method returns,
        // so a caller waiting for it is not left hanging.
        if (onLoaded)
            onLoaded();
        return;
    }
    // There is room for one load id, so the previous set is released first; overwriting the id
    // would leave that set loaded with no way to unload it.
    UnloadRecruitmentSound();
    recruitmentSoundLoadId = sounds->LoadSoundId(std::move(soundIds), std::move(onLoaded));
}

void BaseRecruitmentState::UnloadRecruitmentSound() {
    if (!recruitmentSoundLoadId)
        return;
    if (const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>())
        sounds->UnloadSoundId(*recruitmentSoundLoadId);
    // Cleared even when the sound service is gone, which makes a second call do nothing.
    recruitmentSoundLoadId.reset();
}

void BaseRecruitmentState::CopyGuaranteeCounters() {
    const Ref<RecruitmentMenuState> menu = ParentState();
    const Ref<LootBoxController> manager = RecruitmentManager();
    if (!menu)
        return;
    // Starts from an empty map, so a campaign without counters does not keep those of the campaign
    // rolled before. When counters are found, the map is copied, and later changes by the service
    // do not alter the snapshot.
    menu->SetCacheLootBoxGuarantee(Map<std::string, int>{});
    const std::string campaignId = menu->RecentSelectedCampaignId().value_or("");
    if (const Map<std::string, int>* counters =
            manager ? manager->TryGetLootBoxGuaranteeByCampaignId(campaignId) : nullptr)
        menu->SetCacheLootBoxGuarantee(*counters);
}

RecruitmentExchangeOffer BaseRecruitmentState::TryExchangeCurrency(CurrencyId targetCurrency, int targetAmount,
                                                                   const std::string& exchangeProductId) {
    RecruitmentExchangeOffer offer;
    if (exchangeProductId.empty()) {
        LOG.Info("TryExchangeCurrency : There is no product id for exchange");
        return offer;
    }
    const std::optional<ShopProductHelper::PriceList> prices =
        ShopProductHelper::TryGetPriceListByProductId(exchangeProductId);
    if (!prices) {
        LOG.Error("TryExchangeCurrency : There is an product id [{0}] for exchange. But didn't exist in shop or didn't "
                  "have price list",
                  exchangeProductId);
        return offer;
    }
    // Set before the loop, so a price list without entries still counts as an offer, though an
    // unaffordable one with no currency and a price of 0.
    offer.HasOffer = true;
    offer.CurrentAmount = Wallet(targetCurrency);
    // Only the shortfall is bought: a target of 300 with 120 in the wallet gives 180. Callers
    // should have found the wallet short first, since a balance of 300 or more gives zero or less.
    offer.ExchangeAmount = targetAmount - offer.CurrentAmount;
    for (const auto& [currencyText, unitPrice] : *prices) {
        offer.ExchangeCurrency = CurrencyId::FromString(currencyText);
        // For a shortfall of 180 and a unit price of 2 the cost is 360. A wallet with 400 of this
        // currency ends the search; one with 200 moves on to the next entry, which overwrites
        // these three fields.
        offer.ExchangePrice = offer.ExchangeAmount * static_cast<int>(unitPrice);
        offer.IsEnoughCurrency = Wallet(offer.ExchangeCurrency) >= offer.ExchangePrice;
        if (offer.IsEnoughCurrency)
            return offer;
    }
    LOG.Info("TryExchangeCurrency : They have price data to exchange but not enough currency");
    // The meaning changes here: for an unaffordable offer CurrentAmount is the balance of the last
    // paying currency tried, 200 in the example, instead of the 120 held of the target currency.
    offer.CurrentAmount = Wallet(offer.ExchangeCurrency);
    return offer;
}

void BaseRecruitmentState::ShowInsufficientPopup(const std::string& exchangeProductId, CurrencyId targetCurrency,
                                                 int targetPrice) {
    const RecruitmentExchangeOffer offer = TryExchangeCurrency(targetCurrency, targetPrice, exchangeProductId);
    // Set before the early return, so a popup without an offer also resets the flag left by an
    // earlier one.
    isInsufficientExchangeAble = offer.IsEnoughCurrency;
    if (!offer.HasOffer)
        return ShowInsufficientCurrencyPopup(targetCurrency, targetPrice);
    // Cached even when the player cannot afford it, so check isInsufficientExchangeAble before
    // acting on it. The quantity is the shortfall, not the full price of the roll.
    cacheExchangeCurrency = RecruitmentExchangeModel{
        exchangeProductId, offer.ExchangeCurrency ? offer.ExchangeCurrency.Value() : "", offer.ExchangeAmount};
    ShowInsufficientExchangePopup(isInsufficientExchangeAble, offer.ExchangeCurrency, targetCurrency,
                                  offer.ExchangePrice, offer.ExchangeAmount, offer.CurrentAmount);
}

// Default display, which a state can replace by overriding it. The balance is read again here
// because without an offer none was worked out.
void BaseRecruitmentState::ShowInsufficientCurrencyPopup(CurrencyId targetCurrency, int targetPrice) {
    if (currencyInsufficientPopupVisualizer)
        currencyInsufficientPopupVisualizer->ShowPopup(targetCurrency, Wallet(targetCurrency), targetPrice, true);
}

void BaseRecruitmentState::ShowInsufficientExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency,
                                                         CurrencyId targetCurrency, int exchangePrice,
                                                         int exchangeAmount, int currentAmount) {
    // The confirm sound is tied to the exchange being possible; an unaffordable offer passes None.
    if (currencyInsufficientPopupVisualizer)
        currencyInsufficientPopupVisualizer->ShowExchangePopup(
            isExchangeAble, exchangeCurrency, targetCurrency, exchangePrice, exchangeAmount, currentAmount,
            isExchangeAble ? GameButtonSFXTypeEnum::RecruitmentButtonClick : GameButtonSFXTypeEnum::None);
}

} // namespace pellinor
