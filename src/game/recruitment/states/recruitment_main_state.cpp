/*
 * Runs the recruitment screen where the player picks a campaign, previews cadets and starts a
 * roll. Entering it creates the popups, subscribes to their events and loads the main panel; a
 * campaign update is then copied, sorted, preloaded and shown, and SelectCampaign fills the panel
 * and the header from it. A roll button leads to a confirmation, straight to the Request state, or
 * to a popup that offers an exchange or the shop. The selected campaign id lives in the parent
 * menu state, while the copied lookups, the chosen reward and the pending price live here and are
 * emptied on exit. Late answers are dropped once the state is no longer active.
 */
#include "game/recruitment/states/recruitment_main_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/loot_box_models.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"
#include "game/recruitment/visualizers/recruitment_modal_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentMainState: ");
const std::string ANALYTIC_SCREEN_NAME = "recruitment";
constexpr std::string_view HEADER_TITLE_KEY = LocalizationKeys::Recruitment::HEADER;
namespace Keys = GameEventKeys::Recruitment;

} // namespace

// Shown in the header for a campaign whose IsDisplayCurrency is off; other campaigns build their
// list from their prices in SelectCampaign.
const std::vector<std::string> RecruitmentMainState::DEFAULT_HEADER_CURRENCY_IDS = {"HardCurrency"};

RecruitmentMainState::~RecruitmentMainState() = default;

// Registers the two states this one asks for: Exchange from OnCurrencyPopupConfirm and Request
// from Recruit.
void RecruitmentMainState::Initialize() {
    BaseRecruitmentState::Initialize();
    AddTransitionTo(RecruitmentStateTypeEnum::Exchange);
    AddTransitionTo(RecruitmentStateTypeEnum::Request);
}

// Saves the selected campaign along with the way back, so that ApplySaveNavigationData can put it
// into the menu again. Without a menu the model is built with no campaign.
std::optional<SaveNavigationDataModel> RecruitmentMainState::GetNavigationBackData(const std::string& targetStateName) {
    const Ref<RecruitmentMenuState> menu = ParentState();
    return NavigationPathHelper::GetModelForRecruitment(targetStateName,
                                                        menu ? menu->RecentSelectedCampaignId() : std::nullopt);
}

void RecruitmentMainState::ApplySaveNavigationData(const AdditionalDataContainer& additionalData) {
    const std::optional<std::string> campaignId =
        additionalData.TryGetAdditionalDataValue<std::string>(StateNavigationAdditionalDataKeys::CAMPAIGN_ID);
    // Data without a campaign id leaves the menu's present selection alone instead of clearing it.
    if (!campaignId)
        return;
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->SetRecentSelectedCampaignId(*campaignId);
}

// The order matters. Subscribe uses both new visualizers without a null check, so they are made
// first, and the listeners must be in place before EntryRoutine asks for the campaigns, or the
// update it waits for could pass unheard.
void RecruitmentMainState::OnEnterState() {
    BaseRecruitmentState::OnEnterState();
    gameController = SharedContext::Get<pellinor::GameController>();
    // The header is reached through the menu and its lobby. Either may be absent, so
    // headerBarVisualizer can stay null and its users check for that.
    const Ref<RecruitmentMenuState> menu = ParentState();
    const Ref<LobbyState> lobby = menu ? menu->ParentState() : nullptr;
    headerBarVisualizer = lobby ? lobby->GetHeaderBarVisualizer() : nullptr;
    mainVisualizer = menu ? menu->RecruitmentMainVisualizer().Get() : nullptr;
    characterSelectVisualizer = MakeOwned<RecruitmentCharacterSelectVisualizer>();
    modalVisualizer = MakeOwned<RecruitmentModalVisualizer>();
    modalVisualizer->Load();
    Subscribe();
    mainRoutine.Restart(EntryRoutine());
}

void RecruitmentMainState::Subscribe() {
    if (recruitmentEventModule) {
        recruitmentEventModule->AddListener(Keys::TUTORIAL_ROLL_BUTTON_CLICKED, this,
                                            &RecruitmentMainState::OnTutorialRollButtonClicked);
        recruitmentEventModule->AddListener(Keys::TUTORIAL_CONFIRM_OPEN_BUTTON_CLICKED, this,
                                            &RecruitmentMainState::OnTutorialConfirmOpenButtonClicked);
        recruitmentEventModule->AddListener(Keys::TUTORIAL_BACK_BUTTON_CLICKED, this,
                                            &RecruitmentMainState::OnTutorialBackButtonClicked);
    }
    if (const Ref<LootBoxController> manager = RecruitmentManager()) {
        subscriptions.Add(manager->AvailableCampaignUpdated, this, &RecruitmentMainState::OnAvailableCampaignUpdated);
        subscriptions.Add(manager->EventLootBoxSelectFeatureRewardFinished, this,
                          &RecruitmentMainState::OnSelectFeatureRewardFinished);
    }
    if (mainVisualizer) {
        subscriptions.Add(mainVisualizer->EventRollButtonClicked, this, &RecruitmentMainState::OnRollButtonClicked);
        subscriptions.Add(mainVisualizer->EventBannerButtonClicked, this, &RecruitmentMainState::OnBannerButtonClicked);
        subscriptions.Add(mainVisualizer->EventChangeCadetButtonClicked, this,
                          &RecruitmentMainState::OnChangeCadetButtonClicked);
        subscriptions.Add(mainVisualizer->EventDetailButtonClicked, this, &RecruitmentMainState::OnDetailButtonClicked);
        subscriptions.Add(mainVisualizer->EventDetailCharacterButtonClicked, this,
                          &RecruitmentMainState::OnDetailCharacterButtonClicked);
        subscriptions.Add(mainVisualizer->EventGachaInfoButtonClicked, this,
                          &RecruitmentMainState::OnGachaInfoButtonClicked);
    }
    subscriptions.Add(modalVisualizer->EventConfirmButtonClicked, this, &RecruitmentMainState::OnConfirmPopupConfirm);
    subscriptions.Add(modalVisualizer->EventCancelButtonClicked, this, &RecruitmentMainState::OnConfirmPopupDismissed);
    if (currencyInsufficientPopupVisualizer)
        subscriptions.Add(currencyInsufficientPopupVisualizer->EventConfirmButtonClicked, this,
                          &RecruitmentMainState::OnCurrencyPopupConfirm);
    subscriptions.Add(characterSelectVisualizer->EventCharacterSelected, this,
                      &RecruitmentMainState::OnCharacterSelected);
    subscriptions.Add(characterSelectVisualizer->EventChooseCharacterButtonClicked, this,
                      &RecruitmentMainState::OnChooseCharacterButtonClicked);
    subscriptions.Add(characterSelectVisualizer->EventCharacterDetailButtonClicked, this,
                      &RecruitmentMainState::OnCharacterDetailButtonClicked);
    // The header's listeners are kept in a list of their own, because a cadet preview drops just
    // these and leaves the rest of the screen listening.
    SubscribeHeaderBar();
}

void RecruitmentMainState::SubscribeHeaderBar() {
    // This runs again after each cadet preview; clearing first keeps a button from being answered
    // twice.
    headerBarSubscriptions.Clear();
    if (!headerBarVisualizer)
        return;
    headerBarSubscriptions.Add(headerBarVisualizer->EventBackButtonClicked, this,
                               &RecruitmentMainState::OnBackButtonClicked);
    headerBarSubscriptions.Add(headerBarVisualizer->EventMainMenuButtonClicked, this,
                               &RecruitmentMainState::OnMainMenuButtonClicked);
}

// The tutorial keys go through the event module and not through a subscription list, so they are
// removed by hand. A key added in Subscribe must be added here too.
void RecruitmentMainState::Unsubscribe() {
    subscriptions.Clear();
    headerBarSubscriptions.Clear();
    if (recruitmentEventModule)
        for (const std::string_view key :
             {Keys::TUTORIAL_ROLL_BUTTON_CLICKED, Keys::TUTORIAL_CONFIRM_OPEN_BUTTON_CLICKED,
              Keys::TUTORIAL_BACK_BUTTON_CLICKED})
            recruitmentEventModule->RemoveListener(key, this);
}

// Covers the screen with the loading transition and does not lift it: OnCampaignAssetsReady does
// that once the campaigns can be shown, or OnExitState if the player leaves earlier.
Routine RecruitmentMainState::EntryRoutine() {
    ShowLoadingTransition(true);
    // Load is called from the None state alone, so a panel left loaded by an earlier visit is used
    // as it is.
    if (mainVisualizer && mainVisualizer->CurrentState() == RecruitmentMainVisualizer::State::None)
        mainVisualizer->Load();
    // Waits for the end of loading, whatever its outcome, and goes straight on when there is no
    // main visualizer.
    co_await WaitUntil([this] {
        return !mainVisualizer || mainVisualizer->CurrentState() != RecruitmentMainVisualizer::State::Loading;
    });
    // The result pages are asked for ahead of the first roll. The flag stays set until the
    // recruitment visualizer is disposed, so entering this state again does not start a second
    // load.
    if (recruitmentVisualizer && !recruitmentVisualizer->IsStartLoadRecruitmentResult()) {
        recruitmentVisualizer->LoadUIRecruitmentResult({});
        recruitmentVisualizer->PreloadDefaultComponent();
    }
    // Must follow the wait above: OnAvailableCampaignUpdated throws away an update that arrives
    // while the main visualizer is still loading.
    if (const Ref<LootBoxController> manager = RecruitmentManager())
        manager->SelectAllCampaign();
    RaiseModuleEvent(Keys::MAIN_PANEL_SHOWED);
}

// Takes a private copy of the campaigns in display order, then preloads their assets. The screen
// itself changes later, in OnCampaignAssetsReady.
void RecruitmentMainState::OnAvailableCampaignUpdated(const LootBoxController::CampaignMap* lookup,
                                                      const LootBoxCampaignAdditionalData& additionalData) {
    if (!IsStateActive())
        return;
    if (!mainVisualizer || mainVisualizer->CurrentState() == RecruitmentMainVisualizer::State::Loading) {
        LOG.Warning("mainVisualizer must be loaded before it can be populated. MainVisualizer state is Loading");
        return;
    }
    if (!lookup)
        return;
    updatedCampaignAdditionalData = additionalData;
    std::vector<std::string> ids = lookup->Keys();
    // Campaigns go by ascending Sort, and a campaign without data counts as 0. The sort is stable,
    // so equal values keep the order of the lookup's keys: A=20, B=10, C=10 becomes B, C, A.
    std::ranges::stable_sort(ids, {}, [lookup](const std::string& id) {
        const Shared<LootBoxCampaignData>& data = lookup->at(id).CampaignData;
        return data ? data->Sort : 0;
    });
    updatedCampaignLookup.clear();
    campaignLookupOrder.clear();
    for (const std::string& id : ids) {
        // The count is read before the campaign is inserted, so it is the zero-based position: the
        // first id gets 0, the second 1. OnBannerButtonClicked compares banner indexes with these
        // numbers.
        campaignLookupOrder[id] = Count(updatedCampaignLookup);
        updatedCampaignLookup[id] = lookup->at(id);
    }
    hasLookup = true;
    mainVisualizer->PreloadAssets(updatedCampaignLookup, updatedCampaignAdditionalData,
                                  Bind(this, &RecruitmentMainState::OnCampaignAssetsReady));
}

// Runs after each campaign update, not just the first, so an update while the screen is open fills
// the panel again and keeps the player's campaign if it is still offered.
void RecruitmentMainState::OnCampaignAssetsReady() {
    if (!IsStateActive() || !mainVisualizer)
        return;
    ShowMainPanel(true);
    EnableHeaderBar();
    ShowLoadingTransition(false);
    mainVisualizer->Populate(updatedCampaignLookup);
    const Ref<RecruitmentMenuState> menu = ParentState();
    // The id is copied and then cleared in the menu, because SelectCampaign does nothing for a
    // campaign that is already the recent one. If the menu held A and it were not cleared,
    // SelectCampaign(A, false) would return early and leave the panel without its campaign.
    const std::string selected = menu && menu->RecentSelectedCampaignId() ? *menu->RecentSelectedCampaignId() : "";
    if (menu)
        menu->SetRecentSelectedCampaignId(std::nullopt);
    if (updatedCampaignLookup.empty())
        return;
    // With no earlier selection, or one that has left the lookup, the first campaign is opened.
    if (selected.empty() || !updatedCampaignLookup.contains(selected))
        SelectCampaign(updatedCampaignLookup.Keys().front(), false);
    else
        SelectCampaign(selected, false);
}

// Makes a campaign the current one: marks it seen, stores its id in the menu, fills the panel and
// sets the header's currencies. isRePopulate forces this for the campaign already selected, which
// is needed after its featured reward has changed.
void RecruitmentMainState::SelectCampaign(const std::string& campaignId, bool isRePopulate) {
    const Ref<RecruitmentMenuState> menu = ParentState();
    if (!menu)
        return;
    if (menu->RecentSelectedCampaignId() == campaignId && !isRePopulate)
        return;
    // Looked up before anything is stored, so an unknown id leaves the former selection untouched.
    const LootBoxDataByCampaign* campaign = updatedCampaignLookup.TryGet(campaignId);
    if (!campaign || !campaign->CampaignData) {
        LOG.Error("Fail to SelectCampaign() because campaign Id: {0} cannot be found in the lookup.", campaignId);
        return;
    }
    if (const Ref<LootBoxController> manager = RecruitmentManager())
        manager->GetRecruitmentSeenCampaignManager().AddSeenCampaign(campaignId);
    menu->SetRecentSelectedCampaignId(campaignId);
    bool isRewardChosen = false;
    if (const LootBoxCampaignInfoModel* info =
            updatedCampaignAdditionalData.PlayerCampaignInfoByCampaignId.TryGet(campaignId)) {
        // An empty reward id means that the player has not chosen yet, which below decides whether
        // the choice popup must open.
        currentSelectedReward = info->SelectedRewardFromPool;
        isRewardChosen = !currentSelectedReward.empty();
    }
    if (mainVisualizer)
        mainVisualizer->SelectAndPopulateCampaign(*campaign, updatedCampaignAdditionalData,
                                                  campaignLookupOrder.GetOr(campaignId));
    const LootBoxCampaignData& data = *campaign->CampaignData;
    if (data.IsDisplayCurrency) {
        currentHeaderBarCurrencies.clear();
        // Collects each price's currency once, in the order of the prices, and puts HardCurrency
        // at the end if no price uses it. Prices in X, X and Y give X, Y, HardCurrency; prices in
        // HardCurrency and X give just those two.
        for (const auto& [id, price] : campaign->PriceDataById) {
            const std::string currency = price && price->CurrencyID ? price->CurrencyID.Value() : "";
            if (!currency.empty() &&
                std::ranges::find(currentHeaderBarCurrencies, currency) == currentHeaderBarCurrencies.end())
                currentHeaderBarCurrencies.push_back(currency);
        }
        if (std::ranges::find(currentHeaderBarCurrencies, "HardCurrency") == currentHeaderBarCurrencies.end())
            currentHeaderBarCurrencies.push_back("HardCurrency");
    } else {
        currentHeaderBarCurrencies = DEFAULT_HEADER_CURRENCY_IDS;
    }
    // An open choice popup keeps its state: the header stays as the popup left it and the popup is
    // not shown a second time.
    if (characterSelectVisualizer->HasActivePopup())
        return;
    EnableHeaderBar();
    // A beginner campaign with featured rewards cannot be used before a choice is made, so the
    // popup stands alone with the panel and the header hidden. OnChooseCharacterButtonClicked
    // brings the panel back.
    if (data.BannerType == LootBoxBannerTypeEnum::Beginner && !data.FeatureRewards.empty() && !isRewardChosen) {
        characterSelectVisualizer->ShowPopup(*campaign, updatedCampaignAdditionalData);
        ShowMainPanel(false);
        DisableHeaderBar();
    }
}

// Turns the banner's position back into a campaign id; an index that matches no campaign is
// ignored.
void RecruitmentMainState::OnBannerButtonClicked(int bannerIndex) {
    for (const auto& [id, position] : campaignLookupOrder)
        if (position == bannerIndex)
            return SelectCampaign(id, false);
}

// Finds the price behind the pressed button and decides how the roll goes on: at once, after a
// confirmation, or through the popup for a missing currency.
void RecruitmentMainState::OnRollButtonClicked(int buttonPos) {
    if (!hasLookup)
        return LOG.Error("Fail to process OnRollButtonClicked() because updatedCampaignLookup is null.");
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::string campaignId = menu && menu->RecentSelectedCampaignId() ? *menu->RecentSelectedCampaignId() : "";
    const LootBoxDataByCampaign* campaign = updatedCampaignLookup.TryGet(campaignId);
    if (!campaign || !campaign->CampaignData)
        return LOG.Error("Unable to show modal popup because unable to find campaign data with campaign id: {0}.",
                         campaignId);
    // Both are kept as members because the popups answer later: OnConfirmPopupConfirm and
    // OnCurrencyPopupConfirm read the pending price from here.
    toOpenLootBoxCampaignData = campaign->CampaignData;
    toOpenLootBoxPriceData = nullptr;
    for (const auto& [id, price] : campaign->PriceDataById)
        if (price && price->ButtonPos == buttonPos)
            toOpenLootBoxPriceData = price;
    if (!toOpenLootBoxPriceData)
        return LOG.Error("Unable to find a selectedPriceData from buttonPos: {0} of campaign id: {1}.", buttonPos,
                         campaignId);
    const Ref<LootBoxController> manager = RecruitmentManager();
    const LootBoxPriceData& price = *toOpenLootBoxPriceData;
    if (manager && manager->CanOpen(price.ID)) {
        // Stored before either way forward, since neither Recruit nor OnConfirmPopupConfirm writes
        // the loot box id to the menu.
        menu->SetRecentSelectedLootBoxID(price.ID);
        // A campaign that does not display its currency is rolled without asking for confirmation.
        if (!toOpenLootBoxCampaignData->IsDisplayCurrency)
            return Recruit(price.ID);
        displayedPopupType = PopupType::Confirmation;
        modalVisualizer->ShowConfirmModal(price.CurrencyID, price.Price, price.Amount);
        return;
    }
    // The pending price stays set here, so that accepting an exchange still knows which loot box
    // was meant.
    ShowInsufficientPopup(toOpenLootBoxCampaignData->ExchangeProductId, price.CurrencyID, price.Price);
}

// Reached from the modal's button and from the tutorial. The pending price is cleared before the
// roll starts, so a second confirmation finds none and returns.
void RecruitmentMainState::OnConfirmPopupConfirm() {
    if (!toOpenLootBoxPriceData)
        return;
    // A copy, because the price data may go away once the pointer below is reset.
    const std::string id = toOpenLootBoxPriceData->ID;
    toOpenLootBoxPriceData = nullptr;
    const bool wasConfirmation = displayedPopupType == PopupType::Confirmation;
    displayedPopupType = PopupType::None;
    if (wasConfirmation)
        Recruit(id);
}

void RecruitmentMainState::Recruit(const std::string& lootBoxId) {
    const Ref<LootBoxController> manager = RecruitmentManager();
    // Checked again although OnRollButtonClicked has done so, as a confirmation popup may have
    // stood open in between.
    if (!manager || !manager->CanOpen(lootBoxId))
        return;
    // Paid from what the wallet holds: an exchange offered earlier and refused bought nothing for this roll.
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->SetRecruitmentExchangeData(std::nullopt);
    // Done before the change of state, as on the exchange path, because OnExitState empties this
    // state's campaign data.
    CopyGuaranteeCounters();
    recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Request);
}

void RecruitmentMainState::ShowInsufficientCurrencyPopup(CurrencyId targetCurrency, int targetPrice) {
    // Recording the kind of popup lets OnCurrencyPopupConfirm, which serves both currency popups,
    // tell them apart.
    displayedPopupType = PopupType::InsufficientCurrency;
    BaseRecruitmentState::ShowInsufficientCurrencyPopup(targetCurrency, targetPrice);
}

void RecruitmentMainState::ShowInsufficientExchangePopup(bool isExchangeAble, CurrencyId exchangeCurrency,
                                                         CurrencyId targetCurrency, int exchangePrice,
                                                         int exchangeAmount, int currentAmount) {
    displayedPopupType = PopupType::InsufficientExchange;
    BaseRecruitmentState::ShowInsufficientExchangePopup(isExchangeAble, exchangeCurrency, targetCurrency, exchangePrice,
                                                        exchangeAmount, currentAmount);
}

// Goes to the Exchange state only if the exchange popup is the one shown, the exchange is
// possible, and both the pending price and the exchange currency are known. In any other case,
// such as a plain lack of currency, confirming leads to the shop.
void RecruitmentMainState::OnCurrencyPopupConfirm() {
    const Ref<RecruitmentMenuState> menu = ParentState();
    if (menu && displayedPopupType == PopupType::InsufficientExchange && isInsufficientExchangeAble &&
        toOpenLootBoxPriceData && cacheExchangeCurrency) {
        menu->SetRecentSelectedLootBoxID(toOpenLootBoxPriceData->ID);
        menu->SetRecruitmentExchangeData(cacheExchangeCurrency);
        CopyGuaranteeCounters();
        recruitmentStateController->ChangeState(RecruitmentStateTypeEnum::Exchange);
        return;
    }
    StateNavigationHelper::NavigateWithFetchBacktrackData("ShopMenuState");
}

void RecruitmentMainState::OnChangeCadetButtonClicked() {
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::string campaignId = menu ? menu->RecentSelectedCampaignId().value_or("") : "";
    const LootBoxDataByCampaign* campaign = updatedCampaignLookup.TryGet(campaignId);
    if (!campaign || !campaign->CampaignData || campaign->CampaignData->FeatureRewards.empty())
        return;
    // Here the main panel stays visible behind the popup, unlike the forced first choice in
    // SelectCampaign. ShowCadetFeatureCharacter remembers this difference.
    characterSelectVisualizer->ShowPopup(*campaign, updatedCampaignAdditionalData);
    DisableHeaderBar();
}

std::string RecruitmentMainState::GetCampaignId() const {
    const Ref<RecruitmentMenuState> menu = ParentState();
    return menu ? menu->RecentSelectedCampaignId().value_or("") : "";
}

// Points into updatedCampaignLookup, so the result must not be kept past the next campaign update
// or OnExitState. It is null when nothing is selected or the id is unknown.
const LootBoxDataByCampaign* RecruitmentMainState::GetLootBoxDataByCampaign() const {
    return updatedCampaignLookup.TryGet(GetCampaignId());
}

Ref<CadetMenuHandler> RecruitmentMainState::GetCadetMenuHandler() const {
    const Ref<RecruitmentMenuState> menu = ParentState();
    const Ref<LobbyState> lobby = menu ? menu->ParentState() : nullptr;
    return lobby ? lobby->GetCadetMenuHandler().Get() : nullptr;
}

void RecruitmentMainState::OnDetailButtonClicked() {
    // The controller doubles as the mark that the information popup is open. While it exists, the
    // header's back and main-menu buttons do nothing.
    if (tabsStateController)
        return LOG.Error("Already entering tabs state, cannot enter again.");
    const LootBoxDataByCampaign* campaign = GetLootBoxDataByCampaign();
    if (!campaign || !campaign->CampaignData)
        return;
    const bool isDetailAndHistoryShown = campaign->CampaignData->IsDisplayDetailAndHistory;
    // One campaign setting drives both flags, so the two are switched on or off together.
    tabsStateController = MakeOwned<RecruitmentTabsStateController>(gameController, *this, isDetailAndHistoryShown,
                                                                    isDetailAndHistoryShown);
    tabsStateController->Initialize();
}

void RecruitmentMainState::CloseRecruitmentTabs() {
    if (!tabsStateController)
        return LOG.Error("Cannot exit tabs state because the controller is null.");
    tabsStateController->Dispose();
    tabsStateController = nullptr;
}

// The choice is only held here and marked in the popup; OnChooseCharacterButtonClicked is what
// submits it.
void RecruitmentMainState::OnCharacterSelected(const std::string& rewardId) {
    currentSelectedReward = rewardId;
    characterSelectVisualizer->SelectCharacter(rewardId);
}

void RecruitmentMainState::OnChooseCharacterButtonClicked() {
    ShowMainPanel(true);
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::string campaignId = menu ? menu->RecentSelectedCampaignId().value_or("") : "";
    const LootBoxCampaignInfoModel* info =
        updatedCampaignAdditionalData.PlayerCampaignInfoByCampaignId.TryGet(campaignId);
    // Nothing new to submit, so the popup just closes. If the stored reward is r1, choosing r1
    // ends here, while choosing r2 goes on to SelectFeatureReward.
    if (currentSelectedReward.empty() || (info && info->SelectedRewardFromPool == currentSelectedReward)) {
        characterSelectVisualizer->ClosePopup();
        EnableHeaderBar();
        return;
    }
    // Stays on until OnSelectFeatureRewardFinished gets its answer, and after a success until the
    // assets are loaded again.
    ShowLoadingCircle(true);
    if (const Ref<LootBoxController> manager = RecruitmentManager())
        manager->SelectFeatureReward(campaignId, currentSelectedReward);
}

void RecruitmentMainState::OnSelectFeatureRewardFinished(bool isSuccess,
                                                         Shared<LootBoxSelectFeatureRewardResultModel> result) {
    if (!IsStateActive())
        return;
    // The circle goes off after a failure too; the popup stays for another choice.
    if (!isSuccess || !result) {
        ShowLoadingCircle(false);
        return LOG.Error("Fail to select feature reward.");
    }
    // The index operator adds an entry for a campaign that had no player info yet, which is why
    // the id is filled in as well.
    LootBoxCampaignInfoModel& info = updatedCampaignAdditionalData.PlayerCampaignInfoByCampaignId[result->CampaignId];
    info.CampaignId = result->CampaignId;
    if (result->CampaignInfo)
        info.SelectedRewardFromPool = result->CampaignInfo->SelectedRewardFromPool;
    // Copied for the callback, which may run after the result has been released.
    const std::string campaignId = result->CampaignId;
    mainVisualizer->PreloadAssets(updatedCampaignLookup, updatedCampaignAdditionalData, Bind(this, [this, campaignId] {
                                      ShowLoadingCircle(false);
                                      // The popup has to close before SelectCampaign, which
                                      // otherwise stops at its check for an active popup. The
                                      // campaign is normally the selected one already, hence the
                                      // forced repopulation.
                                      characterSelectVisualizer->ClosePopup();
                                      EnableHeaderBar();
                                      SelectCampaign(campaignId, true);
                                  }));
}

void RecruitmentMainState::OnDetailCharacterButtonClicked(int index) {
    if (isShowingOverlay)
        return LOG.Error("Already showing overlay. Cannot show Cadet again.");
    const Ref<RecruitmentMenuState> menu = ParentState();
    const std::string campaignId = menu ? menu->RecentSelectedCampaignId().value_or("") : "";
    const LootBoxDataByCampaign* campaign = updatedCampaignLookup.TryGet(campaignId);
    if (!campaign || !campaign->CampaignData)
        return;
    const std::vector<std::string>& featured = campaign->CampaignData->FeaturedItemIDs;
    // The index comes from the panel's button and must lie within the featured list: with three
    // cadets 0 to 2 are accepted, and an empty list accepts none.
    if (index < 0 || index >= Count(featured))
        return LOG.Error("ShowCadetFeatureCharacter: no featured character at index {0}.", index);
    ShowCadetFeatureCharacter(featured[index]);
}

// The name card's cadet: on a beginner banner the featured cadet the player chose, else the first featured one.
void RecruitmentMainState::OnGachaInfoButtonClicked() {
    const LootBoxDataByCampaign* campaign = GetLootBoxDataByCampaign();
    if (!campaign || !campaign->CampaignData)
        return;
    const LootBoxCampaignData& data = *campaign->CampaignData;
    const LootBoxCampaignInfoModel* info = updatedCampaignAdditionalData.PlayerCampaignInfoByCampaignId.TryGet(data.ID);
    const Shared<LootBoxRewardData>* reward = info && data.BannerType == LootBoxBannerTypeEnum::Beginner
                                                  ? campaign->RewardDataById.TryGet(info->SelectedRewardFromPool)
                                                  : nullptr;
    // With a preview already open this is skipped, and the call below logs the error and refuses.
    if (reward && *reward && !isShowingOverlay)
        return ShowCadetFeatureCharacter((*reward)->ItemId);
    OnDetailCharacterButtonClicked(0);
}

// Previews the reward marked in the popup, even if it has not been submitted yet. The reward id is
// first turned into the id of its item, which is what the preview takes.
void RecruitmentMainState::OnCharacterDetailButtonClicked() {
    const std::string& rewardId = currentSelectedReward;
    if (isShowingOverlay)
        return LOG.Error("Already showing overlay. Cannot show Cadet again.");
    const LootBoxDataByCampaign* campaign = GetLootBoxDataByCampaign();
    const Shared<LootBoxRewardData>* reward = campaign ? campaign->RewardDataById.TryGet(rewardId) : nullptr;
    if (!reward || !*reward)
        return LOG.Error("ShowCadetFeatureCharacter: Cannot find reward data with reward id: {0}.", rewardId);
    ShowCadetFeatureCharacter((*reward)->ItemId);
}

// Opens the cadet preview over this screen. Its listeners, the overlay flag and the hidden panel
// are undone by CloseCadetOverlay and OnHideCadetMenu; without a cadet menu nothing is changed.
void RecruitmentMainState::ShowCadetFeatureCharacter(const std::string& characterId) {
    const Ref<CadetMenuHandler> cadetMenu = GetCadetMenuHandler();
    if (!cadetMenu)
        return;
    cadetMenu->EventHideCadetMenu.Add(this, &RecruitmentMainState::OnHideCadetMenu);
    cadetMenu->EventGoFromCadetToMainMenu.Add(this, &RecruitmentMainState::OnGoFromCadetToMainMenu);
    // The character screen's header answers its own back and main-menu buttons meanwhile.
    headerBarSubscriptions.Clear();
    isShowingOverlay = true;
    // Must be read before ShowMainPanel(false) below, which overwrites isMainPanelShown.
    wasMainPanelShownBeforeOverlay = isMainPanelShown;
    cadetMenu->ShowPreviewCadet(characterId);
    ShowMainPanel(false);
    // Hidden and not closed, so that OnHideCadetMenu can still find the popup active and open it
    // again.
    if (characterSelectVisualizer)
        characterSelectVisualizer->HidePopup();
}

// The player came back from the preview to this screen: the overlay is taken down, the visit is
// reported and the header's buttons are answered here again.
void RecruitmentMainState::OnHideCadetMenu() {
    CloseCadetOverlay();
    if (const Ref<PelAnalyticsHandler> analytics = SharedContext::Get<PelAnalyticsHandler>())
        analytics->SendGenericScreenVisit(ANALYTIC_SCREEN_NAME);
    SubscribeHeaderBar();
    // The choice popup comes back as it stood before the preview: over the main panel when it was opened from the
    // banner, alone while the banner waits for its first choice.
    if (characterSelectVisualizer && characterSelectVisualizer->HasActivePopup()) {
        ShowMainPanel(wasMainPanelShownBeforeOverlay);
        characterSelectVisualizer->ReOpenPopup();
        return;
    }
    ShowMainPanel(true);
    EnableHeaderBar();
}

// Leaves the screen altogether, so the header's listeners and the panel are not restored as they
// are in OnHideCadetMenu.
void RecruitmentMainState::OnGoFromCadetToMainMenu() {
    CloseCadetOverlay();
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->GoToMainMenu();
}

void RecruitmentMainState::CloseCadetOverlay() {
    // Clears the flag as it tests it, so a repeated call does nothing. OnExitState can therefore
    // call this whether or not a preview is open.
    if (!std::exchange(isShowingOverlay, false))
        return;
    if (const Ref<CadetMenuHandler> cadetMenu = GetCadetMenuHandler()) {
        // The listeners go before Hide, so that hiding the menu here cannot call OnHideCadetMenu
        // again.
        cadetMenu->EventHideCadetMenu.Remove(this);
        cadetMenu->EventGoFromCadetToMainMenu.Remove(this);
        cadetMenu->Hide();
    }
}

// While the information popup is open it answers for the screen: the header's buttons wait until it closes.
void RecruitmentMainState::OnBackButtonClicked() {
    if (tabsStateController)
        return;
    // Saved navigation data takes the player back to where they came from; without it, back means
    // the main menu.
    if (HasNavigationBackData())
        return NavigateBack();
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->GoToMainMenu();
}

void RecruitmentMainState::OnMainMenuButtonClicked() {
    if (tabsStateController)
        return;
    if (const Ref<RecruitmentMenuState> menu = ParentState())
        menu->GoToMainMenu();
}

void RecruitmentMainState::OnTutorialRollButtonClicked(const std::any& param) {
    // The pointer form of any_cast gives null for a payload that is not an int, so such an event
    // is ignored instead of throwing.
    if (const int* buttonPos = std::any_cast<int>(&param))
        OnRollButtonClicked(*buttonPos);
}

void RecruitmentMainState::OnTutorialConfirmOpenButtonClicked(const std::any&) {
    // The tutorial confirms without a press on the modal's own button, so the modal is hidden here
    // first.
    if (modalVisualizer)
        modalVisualizer->HideModal();
    OnConfirmPopupConfirm();
}

void RecruitmentMainState::EnableHeaderBar() {
    if (!headerBarVisualizer)
        return;
    // Populated on each call from currentHeaderBarCurrencies, so that list has to be up to date
    // before this is called.
    headerBarVisualizer->Populate(std::string(HEADER_TITLE_KEY), true, true, true, currentHeaderBarCurrencies, false);
    headerBarVisualizer->EnableHeaderBar();
}

void RecruitmentMainState::DisableHeaderBar() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

void RecruitmentMainState::ShowMainPanel(bool isShown) {
    // Remembered even without a visualizer, because ShowCadetFeatureCharacter reads the flag to
    // restore the panel later.
    isMainPanelShown = isShown;
    if (!mainVisualizer)
        return;
    if (isShown)
        mainVisualizer->Show();
    else
        mainVisualizer->Hide();
}

void RecruitmentMainState::ShowLoadingTransition(bool isShown) {
    // Acts on a change only, so repeated calls do not reach the loading visualizer and OnExitState
    // may ask to hide a transition that is not showing.
    if (!loadingVisualizer || isShowingLoadingTransition == isShown)
        return;
    isShowingLoadingTransition = isShown;
    if (isShown)
        loadingVisualizer->EnableLoadingTransitionScreen();
    else
        loadingVisualizer->DisableLoadingTransitionScreen();
}

void RecruitmentMainState::ShowLoadingCircle(bool isShown) {
    if (!loadingVisualizer || isShowingLoadingCircle == isShown)
        return;
    isShowingLoadingCircle = isShown;
    if (isShown)
        loadingVisualizer->EnableLoadingCircleScreen();
    else
        loadingVisualizer->DisableLoadingCircleScreen();
}

// Undoes OnEnterState. The routine and the listeners stop first, so nothing runs into objects
// being taken down; the panel and the header are hidden while their pointers are still set; the
// base class exits last.
void RecruitmentMainState::OnExitState() {
    mainRoutine.Stop();
    Unsubscribe();
    CloseCadetOverlay();
    // Checked here because CloseRecruitmentTabs logs an error when no popup is open.
    if (tabsStateController)
        CloseRecruitmentTabs();
    if (characterSelectVisualizer)
        characterSelectVisualizer->Dispose();
    characterSelectVisualizer = nullptr;
    if (modalVisualizer)
        modalVisualizer->Dispose();
    modalVisualizer = nullptr;
    ShowMainPanel(false);
    if (mainVisualizer)
        mainVisualizer->UnPreloadAssets();
    DisableHeaderBar();
    ShowLoadingTransition(false);
    ShowLoadingCircle(false);
    updatedCampaignLookup.clear();
    updatedCampaignAdditionalData.Clear();
    campaignLookupOrder.clear();
    // From now on a roll is refused until OnAvailableCampaignUpdated has brought a new lookup.
    hasLookup = false;
    currentSelectedReward.clear();
    currentHeaderBarCurrencies.clear();
    displayedPopupType = PopupType::None;
    toOpenLootBoxCampaignData = nullptr;
    toOpenLootBoxPriceData = nullptr;
    headerBarVisualizer = nullptr;
    mainVisualizer = nullptr;
    BaseRecruitmentState::OnExitState();
}

} // namespace pellinor
