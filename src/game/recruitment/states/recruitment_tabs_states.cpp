/*
 * Runs the information popup as a state machine with one state for each tab. The controller
 * creates its states at once, but the machine starts when the popup's visualizer has loaded,
 * because each tab fetches that visualizer on entry and builds its own view on it. A tab
 * subscribes to the popup and to its own view on entry and undoes this on exit, so just the active
 * tab answers clicks. The chance tab can cover the popup with a cadet preview, and the history tab
 * asks the loot-box service for pages and shows them when the replies arrive.
 */
#include "game/recruitment/states/recruitment_tabs_states.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/response_model.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/visualizers/recruitment_tabs_visualizers.h"

namespace pellinor {
namespace {

constexpr Logger STATE_LOG("");
// Shown for any failed history request, whatever the cause, since the reply carries no more than a
// success flag.
constexpr std::string_view HISTORY_ERROR_CODE = ErrorCodes::Recruitment::SEARCH_LOOT_BOX_EXCEPTION;

} // namespace

// ---- RecruitmentTabsStateController

RecruitmentTabsStateController::RecruitmentTabsStateController(Ref<GameController> gameController,
                                                               IRecruitmentTabsParent& tabsParent,
                                                               bool isDetailTabActive, bool isHistoryTabActive)
    : gameController(std::move(gameController)), tabsParent(&tabsParent), isDetailTabActive(isDetailTabActive),
      isHistoryTabActive(isHistoryTabActive) {
    // The member is spelled with this-> because the constructor's parameter has the same name and
    // has already been moved from. The controller fills two roles here, as the states' event
    // handler and as their StateController.
    const RecruitmentTabsStateParam param{this, this->gameController, this, this->tabsParent};
    AddState<RecruitmentTabsChanceState>(param);
    AddState<RecruitmentTabsDetailsState>(param);
    AddState<RecruitmentTabsHistoryState>(param);
    InitializeStates();
}

// Call once the constructor is done. Without a campaign the popup is still built, from an empty
// one, so it can open and be closed.
void RecruitmentTabsStateController::Initialize() {
    const LootBoxDataByCampaign* campaign = tabsParent->GetLootBoxDataByCampaign();
    tabsVisualizer = MakeOwned<RecruitmentTabsVisualizer>(campaign ? *campaign : LootBoxDataByCampaign{},
                                                          isDetailTabActive, isHistoryTabActive);
    tabsVisualizer->Load(Bind(this, &RecruitmentTabsStateController::OnTabsLoaded));
}

void RecruitmentTabsStateController::OnTabsLoaded() {
    tabsVisualizer->Show();
    // The start is on the chance tab whatever the two tab flags say; those go to the visualizer
    // alone. Starting before the load ended would let the first tab enter a popup that isn't
    // ready.
    StartStateMachine(RecruitmentTabsStateTypeEnum::Chance);
}

// The popup leaves the screen first, but the pointer is cleared last. State code that runs during
// StateController::Dispose can then still reach the visualizer to unsubscribe from it.
void RecruitmentTabsStateController::Dispose() {
    if (tabsVisualizer) {
        tabsVisualizer->Hide();
        tabsVisualizer->Dispose();
    }
    StateController::Dispose();
    tabsVisualizer = nullptr;
}

// ---- BaseRecruitmentTabsState

BaseRecruitmentTabsState::BaseRecruitmentTabsState(const RecruitmentTabsStateParam& param)
    : BaseStateWithNavigation(param.EventHandler), GameController(param.GameController),
      StateController(param.StateController), TabsParent(param.TabsParent) {}

// Allows a move from this tab to each other tab; Chance, for one, gets Details and History. The
// loop can't move into the constructor, because Type() is virtual and the derived override isn't
// in force there yet.
void BaseRecruitmentTabsState::Initialize() {
    BaseStateWithNavigation::Initialize();
    for (const RecruitmentTabsStateTypeEnum tab : RecruitmentTabsStateTypeEnum::Members())
        if (tab->TypeIndex != Type())
            AddTransitionTo(tab);
}

void BaseRecruitmentTabsState::Dispose() {
    GameController = nullptr;
    StateController = nullptr;
    TabsParent = nullptr;
    tabsVisualizer = nullptr;
    BaseStateWithNavigation::Dispose();
}

void BaseRecruitmentTabsState::LogEnterState() {
    STATE_LOG.Info("RecruitmentStateController: Entered {0} state", Name());
}

void BaseRecruitmentTabsState::LogExitState() {
    STATE_LOG.Info("RecruitmentStateController: Exit {0} state", Name());
}

// Gives null when the controller reference has been cleared or the controller has no visualizer.
// The tabs then leave OnEnterState early, and their OnExitState checks each object before using
// it.
Ref<RecruitmentTabsVisualizer> BaseRecruitmentTabsState::TabsVisualizerOfController() const {
    return StateController ? StateController->TabsVisualizer().Get() : nullptr;
}

// Relies on OnEnterState having set tabsVisualizer first. UnsubscribeTabs needs it too, so the
// exit steps clear the reference after that call.
void BaseRecruitmentTabsState::SubscribeTabs() {
    if (!tabsVisualizer)
        return;
    tabsVisualizer->EventCloseButtonClicked.Add(this, &BaseRecruitmentTabsState::OnCloseButtonClicked);
    tabsVisualizer->EventOnTabToggled.Add(this, &BaseRecruitmentTabsState::OnTabToggled);
}

void BaseRecruitmentTabsState::UnsubscribeTabs() {
    if (!tabsVisualizer)
        return;
    tabsVisualizer->EventCloseButtonClicked.Remove(this);
    tabsVisualizer->EventOnTabToggled.Remove(this);
}

// The parent disposes the popup's controller in this call, and this state belongs to that
// controller. Touch no member after it.
void BaseRecruitmentTabsState::OnCloseButtonClicked() {
    if (TabsParent)
        TabsParent->CloseRecruitmentTabs();
}

// A toggle that goes off is ignored, since the one that goes on brings the change. A toggle for
// the tab already active is ignored as well, so it doesn't exit and enter itself.
void BaseRecruitmentTabsState::OnTabToggled(bool isOn, RecruitmentTabsStateTypeEnum tab) {
    if (isOn && tab->TypeIndex != Type() && StateController)
        StateController->ChangeState(tab);
}

// ---- Chance

RecruitmentTabsChanceState::~RecruitmentTabsChanceState() = default;

void RecruitmentTabsChanceState::OnEnterState() {
    BaseRecruitmentTabsState::OnEnterState();
    tabsVisualizer = TabsVisualizerOfController();
    if (!tabsVisualizer)
        return;
    chanceVisualizer = MakeOwned<RecruitmentChanceVisualizer>(*tabsVisualizer);
    // Subscribed before the campaign is looked up, so a tab with nothing to show can still be
    // closed or left.
    SubscribeTabs();
    chanceVisualizer->EventIconButtonClicked.Add(this, &RecruitmentTabsChanceState::OnIconButtonClicked);
    if (const LootBoxDataByCampaign* campaign = TabsParent ? TabsParent->GetLootBoxDataByCampaign() : nullptr)
        chanceVisualizer->Populate(*campaign);
}

// A click while a preview is up does nothing; otherwise the handler would be added to the cadet
// menu again. The id and the menu are both checked before anything is hidden, so a refused click
// leaves the popup on screen.
void RecruitmentTabsChanceState::OnIconButtonClicked(const std::string& characterId) {
    if (isShowingOverlay)
        return;
    if (characterId.empty())
        return StateController->LogError("CharacterID cannot be null or empty.");
    const Ref<CadetMenuHandler> cadetMenu = TabsParent ? TabsParent->GetCadetMenuHandler() : nullptr;
    if (!cadetMenu)
        return StateController->LogError("There is no character screen to preview " + characterId + " on.");
    tabsVisualizer->Hide();
    // The handler and the flag are in place before the preview opens, so its end can't be missed
    // and OnExitState knows there is a preview to close.
    cadetMenu->EventHideCadetMenu.Add(this, &RecruitmentTabsChanceState::OnHideCadetMenu);
    isShowingOverlay = true;
    cadetMenu->ShowPreviewCadet(characterId);
    TabsParent->HideVisualizer();
}

void RecruitmentTabsChanceState::OnHideCadetMenu() {
    // Coming back from the preview counts as a new visit to this tab's screen.
    SendAnalyticGenericScreenVisit();
    ClosePreview(true);
}

// Undoes OnIconButtonClicked. With true the popup and the header bar come back too; OnExitState
// passes false, because the tab is going away and the popup stays hidden.
void RecruitmentTabsChanceState::ClosePreview(bool isPopupShownAgain) {
    const Ref<CadetMenuHandler> cadetMenu = TabsParent ? TabsParent->GetCadetMenuHandler() : nullptr;
    // Unsubscribed before Hide() below, which could otherwise raise the event and lead back into
    // this method through OnHideCadetMenu.
    if (cadetMenu)
        cadetMenu->EventHideCadetMenu.Remove(this);
    // The parent's screen returns before the cadet menu goes, so there is no moment with neither
    // of them shown.
    if (TabsParent)
        TabsParent->ShowVisualizer();
    if (cadetMenu)
        cadetMenu->Hide();
    isShowingOverlay = false;
    if (!isPopupShownAgain)
        return;
    if (tabsVisualizer)
        tabsVisualizer->Show();
    if (TabsParent)
        TabsParent->EnableHeaderBar();
}

void RecruitmentTabsChanceState::OnExitState() {
    UnsubscribeTabs();
    if (chanceVisualizer) {
        chanceVisualizer->EventIconButtonClicked.Remove(this);
        chanceVisualizer->Dispose();
    }
    chanceVisualizer = nullptr;
    // Leaving with the preview still open, as when the popup is disposed under it, has to bring
    // the parent's screen back and take the handler off the cadet menu.
    if (isShowingOverlay)
        ClosePreview(false);
    tabsVisualizer = nullptr;
    BaseRecruitmentTabsState::OnExitState();
}

// ---- Details

RecruitmentTabsDetailsState::~RecruitmentTabsDetailsState() = default;

void RecruitmentTabsDetailsState::OnEnterState() {
    BaseRecruitmentTabsState::OnEnterState();
    tabsVisualizer = TabsVisualizerOfController();
    if (!tabsVisualizer)
        return;
    detailsVisualizer = MakeOwned<RecruitmentDetailsVisualizer>(*tabsVisualizer);
    // Null details are passed on when the data manager, the parent or the campaign's record is
    // absent, so Populate must accept null. The raw pointer comes from a Shared that ends with
    // this method, so the view can't count on it afterwards.
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<LootBoxDetailsData> details =
        gameData && TabsParent ? gameData->TryGetLootBoxDetails(TabsParent->GetCampaignId()) : nullptr;
    SubscribeTabs();
    detailsVisualizer->Populate(details.Get());
}

void RecruitmentTabsDetailsState::OnExitState() {
    UnsubscribeTabs();
    if (detailsVisualizer)
        detailsVisualizer->Dispose();
    detailsVisualizer = nullptr;
    tabsVisualizer = nullptr;
    BaseRecruitmentTabsState::OnExitState();
}

// ---- History

RecruitmentTabsHistoryState::~RecruitmentTabsHistoryState() = default;

void RecruitmentTabsHistoryState::OnEnterState() {
    BaseRecruitmentTabsState::OnEnterState();
    recruitmentManager = GameController ? GameController->GetRecruitmentManager().Get() : nullptr;
    // Each visit begins at page 1 with no page cached. Until a reply arrives, the page buttons
    // find no cached page and just log.
    currentPage = 1;
    cachedCurrentPagingModel = nullptr;
    tabsVisualizer = TabsVisualizerOfController();
    if (!tabsVisualizer)
        return;
    historyVisualizer = MakeOwned<RecruitmentHistoryVisualizer>(*tabsVisualizer);
    SubscribeTabs();
    historyVisualizer->EventPreviousButtonClicked.Add(this, &RecruitmentTabsHistoryState::OnPreviousButtonClicked);
    historyVisualizer->EventNextButtonClicked.Add(this, &RecruitmentTabsHistoryState::OnNextButtonClicked);
    // The handler is added before RequestPage, so a reply can't come before there is someone to
    // receive it.
    if (recruitmentManager)
        recruitmentManager->EventLootBoxHistoryReceived.Add(this,
                                                            &RecruitmentTabsHistoryState::OnLootBoxHistoryReceived);
    historyVisualizer->Populate();
    RequestPage();
}

// Asks for currentPage, which the caller has set beforehand. The method returns nothing itself:
// the page arrives through OnLootBoxHistoryReceived.
void RecruitmentTabsHistoryState::RequestPage() {
    const LootBoxDataByCampaign* campaign = TabsParent ? TabsParent->GetLootBoxDataByCampaign() : nullptr;
    if (!recruitmentManager || !campaign || !campaign->CampaignData)
        return StateController->LogError("There is no campaign or loot-box service to search the history with.");
    recruitmentManager->SearchLootBoxHistory(currentPage, PAGE_SIZE, campaign->CampaignData->BannerType);
}

void RecruitmentTabsHistoryState::OnLootBoxHistoryReceived(bool isSuccess,
                                                           Shared<LootBoxController::HistoryPage> page) {
    // A reply can come after the user has left the tab, when the view is already gone. It is
    // dropped here.
    if (!IsStateActive() || !historyVisualizer)
        return;
    // Comes before the success check, so a failed request also gives the buttons back and the user
    // can try again.
    historyVisualizer->SetAllButtonsInteractable(true);
    // With page 2 shown, a refused request for page 3 puts currentPage back to 2, and the next
    // button asks for 3 again. If no page has arrived yet, it goes back to 1.
    if (!isSuccess) {
        // The page shown stays, and the page buttons go on from it rather than from the page that was refused.
        currentPage = cachedCurrentPagingModel ? cachedCurrentPagingModel->Page : 1;
        if (GameController)
            GameController->GetErrorMessageController()->ShowError(HISTORY_ERROR_CODE);
        return;
    }
    if (!page)
        return StateController->LogError("pagingModel is null. Unable to perform SetDisplayPage().");
    // The buttons go on from the page shown, which may be one asked for on an earlier visit to the tab.
    currentPage = page->Page;
    cachedCurrentPagingModel = page;
    historyVisualizer->SetHistoryRecordsDisplay(*page);
}

void RecruitmentTabsHistoryState::OnPreviousButtonClicked() {
    if (!cachedCurrentPagingModel)
        return StateController->LogError(
            "cachedCurrentPagingModel is null. Unable to perform OnPreviousPageButtonClicked().");
    if (!cachedCurrentPagingModel->ShowPrevious)
        return StateController->LogError(
            "cachedCurrentPagingModel.ShowPrevious is false. Unable to perform OnPreviousPageButtonClicked().");
    // Lowered first and checked afterwards: at page 1 it becomes 0, is refused and set back to 1,
    // so currentPage never stays below the first page.
    if (--currentPage < 1) {
        StateController->LogError("currentPage cannot be zero or empty.");
        currentPage = 1;
        return;
    }
    // The buttons stay off until the reply, so a second click can't move currentPage on while a
    // page is awaited.
    historyVisualizer->SetAllButtonsInteractable(false);
    RequestPage();
}

void RecruitmentTabsHistoryState::OnNextButtonClicked() {
    if (!cachedCurrentPagingModel)
        return StateController->LogError(
            "cachedCurrentPagingModel is null. Unable to perform OnNextPageButtonClicked().");
    if (!cachedCurrentPagingModel->ShowNext)
        return StateController->LogError(
            "cachedCurrentPagingModel.ShowNext is false. Unable to perform OnNextPageButtonClicked().");
    // With LastPage 4 and page 4 current, the step gives 5, which is refused and set back to 4.
    // ShowNext and LastPage both come from the cached page, so the limit is the one known at the
    // last reply.
    if (++currentPage > cachedCurrentPagingModel->LastPage) {
        StateController->LogError(
            fmt::format("currentPage cannot exceed last page: {0}", cachedCurrentPagingModel->LastPage));
        currentPage = cachedCurrentPagingModel->LastPage;
        return;
    }
    historyVisualizer->SetAllButtonsInteractable(false);
    RequestPage();
}

void RecruitmentTabsHistoryState::OnExitState() {
    UnsubscribeTabs();
    // Taken off the service first, since the service exists apart from this tab and would go on
    // calling a handler whose view is gone.
    if (recruitmentManager)
        recruitmentManager->EventLootBoxHistoryReceived.Remove(this);
    if (historyVisualizer) {
        // A page still awaited holds the popup's close buttons off; the other tabs must be able to close it.
        historyVisualizer->SetAllButtonsInteractable(true);
        historyVisualizer->EventPreviousButtonClicked.Remove(this);
        historyVisualizer->EventNextButtonClicked.Remove(this);
        historyVisualizer->Dispose();
    }
    historyVisualizer = nullptr;
    recruitmentManager = nullptr;
    tabsVisualizer = nullptr;
    BaseRecruitmentTabsState::OnExitState();
}

} // namespace pellinor
