/*
 * Holds the owner states of the tactical drill and the gauntlet, their step controllers and the
 * first step of each, where the player picks a chapter. An owner creates its controller, which
 * registers the mode-selection, act-selection and squad steps and starts at mode selection. The
 * base steps fetch shared services on entry and drop them on exit. A chapter pick, by click or
 * game event, is parsed, stored on the owner and followed by a change to act selection. The drill
 * page also runs a ticket countdown, while the gauntlet can skip its page.
 */
#include "game/modes/drill/states/drill_states.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/act_data.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace DrillKeys = GameEventKeys::TacticalDrill;
namespace GauntletKeys = GameEventKeys::Gauntlet;

constexpr std::string_view OPERATIONS_TITLE = LocalizationKeys::MainMenu::Operation::TITLE;
constexpr std::string_view GAUNTLET_HEADER = LocalizationKeys::MainMenu::Operation::Gauntlet::HEADER;
// The routes are plain strings spelled like the state classes, so renaming a class does not change
// them.
constexpr std::string_view DRILL_MODE_SELECTION_ROUTE = "TacticalDrillModeSelectionState";
constexpr std::string_view DRILL_ACT_SELECTION_ROUTE = "TacticalDrillActSelectionState";
constexpr std::string_view GAUNTLET_MODE_SELECTION_ROUTE = "GauntletModeSelectionState";
constexpr std::string_view GAUNTLET_ACT_SELECTION_ROUTE = "GauntletActSelectionState";

/// The chosen chapter's gameplay mode when it is one of `family`; logs and answers none otherwise.
std::optional<GameplayModeEnum> TryParseChapter(const Logger& log, std::string_view method, const std::string& modeID,
                                                GameModeEnum family, std::string_view familyName) {
    const GameplayModeEnum mode = GameplayModeEnum::FromString(modeID);
    // An id unknown to the enum gives an empty value, which has to be caught before the mode is
    // dereferenced below.
    if (!mode) {
        log.Error("{}: mode id {} is not exist in GameplayModeEnum", method, modeID);
        return std::nullopt;
    }
    // Both modes share one enum, so a valid gauntlet id reaching the drill, or the reverse, is
    // turned away here rather than opening the wrong act list.
    if (mode->GameMode != family) {
        log.Error("{}: this gameplay mode {} is invalid for {}", method, mode.Value(), familyName);
        return std::nullopt;
    }
    return mode;
}

// The pointer form of any_cast gives null for another payload type instead of throwing. The result
// points into param and lives only as long as it does.
const std::string* TextParameter(const std::any& param) {
    return std::any_cast<std::string>(&param);
}

} // namespace

// The tactical drill's owner.

OperationTacticalDrillState::OperationTacticalDrillState(const OperationMenuStateParam& param)
    : OperationModeOwnerState(param, GameModeEnum::TacticalDrill, OPERATIONS_TITLE, DRILL_MODE_SELECTION_ROUTE) {}

OperationTacticalDrillState::~OperationTacticalDrillState() = default;

void OperationTacticalDrillState::CreateStepController() {
    tacticalDrillStateController = MakeOwned<TacticalDrillStateController>(gameController, *this);
}

// Hands the controller to the base as a plain pointer; ownership stays with this state, and
// CreateStepController has to run before there is a controller to return.
BaseStateControllerWithLoading* OperationTacticalDrillState::StepController() const {
    return tacticalDrillStateController.Get();
}

REGISTER_OPERATION_MENU_STATE(OperationTacticalDrillState);

TacticalDrillStateController::TacticalDrillStateController(pellinor::GameController* gameController,
                                                           OperationTacticalDrillState& owner)
    : BaseStateControllerWithLoading(&owner) {
    // The controller passes itself twice, once as the event handler and once as the typed
    // controller the steps use to change state.
    const TacticalDrillStateParam param{gameController, this, this};
    // All steps are added before InitializeStates, because the selection step's Initialize asks
    // HasState for act selection and adds its transition only if that step is there. The machine
    // starts last, once the transitions exist.
    AddState<TacticalDrillModeSelectionState>(param);
    AddState<TacticalDrillActSelectionState>(param);
    AddState<TacticalDrillSquadState>(param);
    InitializeStates();
    InitStateMachine();
}

void TacticalDrillStateController::InitStateMachine() {
    StartStateMachine(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

// The drill's steps.

BaseTacticalDrillState::BaseTacticalDrillState(const TacticalDrillStateParam& param)
    : BaseOperationGameplayState(param.GameController, param.EventHandler),
      TacticalDrillStateController(param.TacticalDrillStateController) {}

// A derived step calls this first, since its own entry code uses the services fetched here. Any of
// them may end up null, so they are tested before use.
void BaseTacticalDrillState::OnEnterState() {
    BaseOperationGameplayState::OnEnterState();
    DailyResetTimeManager = gameController ? gameController->GetDailyResetTimeManager().Get() : nullptr;
    // The type needs its namespace because the member of the same name hides it.
    DrillsTicketManager = SharedContext::Get<pellinor::DrillsTicketManager>();
    const Ref<HeaderBarHandler> headerBarHandler = LobbyHeaderBarHandler(OperationParent());
    DrillsTicketPurchaseHandler = headerBarHandler ? headerBarHandler->DrillsTicketCurrencyPurchaseHandler() : nullptr;
    if (const Ref<OperationTacticalDrillState> owner = ParentState())
        owner->StartPlayOperationStateBGM(*this, true, false);
    SetupEventModule();
}

void BaseTacticalDrillState::SetupEventModule() {
    TacticalDrillEventServiceModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(EVENT_MODULE_ID) : nullptr;
    // A missing module is logged but tolerated: the null checks in the steps then skip raising and
    // listening.
    if (!TacticalDrillEventServiceModule)
        LogError(fmt::format("{0}: Event module {1} doesn't exist.", "BaseTacticalDrillState", EVENT_MODULE_ID));
}

// Derived steps must unsubscribe before calling this, as the ticket manager and the event module
// are needed to remove their handlers.
void BaseTacticalDrillState::OnExitState() {
    DailyResetTimeManager = nullptr;
    DrillsTicketManager = nullptr;
    DrillsTicketPurchaseHandler = nullptr;
    TacticalDrillEventServiceModule = nullptr;
    BaseOperationGameplayState::OnExitState();
}

// Clears the same services as OnExitState and also lets go of the controller, which survives a
// plain exit so that the step can be entered again.
void BaseTacticalDrillState::Dispose() {
    TacticalDrillStateController = nullptr;
    DailyResetTimeManager = nullptr;
    DrillsTicketManager = nullptr;
    DrillsTicketPurchaseHandler = nullptr;
    TacticalDrillEventServiceModule = nullptr;
    BaseOperationGameplayState::Dispose();
}

void BaseTacticalDrillState::LogEnterState() {
    Log(fmt::format("TacticalDrillStateController: Entered {} state", Name()));
}

void BaseTacticalDrillState::LogExitState() {
    Log(fmt::format("TacticalDrillStateController: Exit {} state", Name()));
}

constexpr Logger DRILL_MODE_LOG("{0}| ", "TacticalDrillModeSelectionState");

TacticalDrillModeSelectionState::TacticalDrillModeSelectionState(const TacticalDrillStateParam& param)
    : BaseTacticalDrillState(param) {}

TacticalDrillModeSelectionState::~TacticalDrillModeSelectionState() = default;

void TacticalDrillModeSelectionState::Initialize() {
    BaseTacticalDrillState::Initialize();
    // Without the act step there is nothing to change to, so no transition is declared.
    if (TacticalDrillStateController &&
        TacticalDrillStateController->HasState(OperationGameplayStateTypeEnum::ActSelection))
        AddTransitionTo(OperationGameplayStateTypeEnum::ActSelection);
}

int TacticalDrillModeSelectionState::ReadCurrentDrillsTicket() const {
    return DrillsTicketManager ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket)
                               : 0;
}

// The ticket figures are read first, since both the panel and the countdown test use them; the
// panel is filled before it is shown.
void TacticalDrillModeSelectionState::OnEnterState() {
    BaseTacticalDrillState::OnEnterState();
    currentDrillsTicket = ReadCurrentDrillsTicket();
    const Shared<DrillsTicketData> ticketData =
        gameDataManager ? gameDataManager->TryGetDrillsTicketDataByType(DrillsTicketTypeEnum::TacticalDrillTicket)
                        : nullptr;
    // Missing ticket data gives a maximum of 0, which keeps the countdown below from starting.
    maxDrillsTicket = ticketData ? ticketData->MaxAmount : 0;
    if (operationMenuVisualizer && gameDataManager) {
        operationMenuVisualizer->PopulateUITacticalDrillPanel(
            gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Tactical),
            DrillsTicketTypeEnum::TacticalDrillTicket, currentDrillsTicket, maxDrillsTicket,
            DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{});
        operationMenuVisualizer->DisableUI();
        operationMenuVisualizer->EnableUI();
        operationMenuVisualizer->ShowTacticalDrillPanel();
    }
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(OPERATIONS_TITLE), true, true, true, ACTIVE_CURRENCIES, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    SubscribeEvents();
    if (currentDrillsTicket < maxDrillsTicket)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
    // Raised last, when the CHAPTER_CLICKED listener is already attached, so a listener that
    // answers at once with a chapter click is heard.
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->RaiseEvent(DrillKeys::CHAPTER_SELECTION_SHOWED);
}

void TacticalDrillModeSelectionState::SubscribeEvents() {
    // Stops a second call from adding the same handlers again, which would make one click run them
    // twice.
    if (hasSubscribed)
        return;
    BaseTacticalDrillState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this,
                                                        &TacticalDrillModeSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this,
                                                            &TacticalDrillModeSelectionState::OnMainMenuButtonClicked);
    }
    if (operationMenuVisualizer) {
        operationMenuVisualizer->EventTacticalDrillBackButtonClicked.Add(
            this, &TacticalDrillModeSelectionState::OnPageBackButtonClicked);
        operationMenuVisualizer->EventTacticalDrillModeSelected.Add(
            this, &TacticalDrillModeSelectionState::OnTacticalDrillModeSelected);
        operationMenuVisualizer->EventTacticalDrillCurrencyButtonClicked.Add(
            this, &TacticalDrillModeSelectionState::OnCurrencyButtonClicked);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(
            this, &TacticalDrillModeSelectionState::OnPlayerDrillTicketUpdated);
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->AddListener(DrillKeys::CHAPTER_CLICKED, this,
                                                     &TacticalDrillModeSelectionState::OnModuleChapterClicked);
}

// The sources hooked in SubscribeEvents are released here one by one, so a new subscription there
// needs its counterpart in this list.
void TacticalDrillModeSelectionState::UnsubscribeEvents() {
    if (!hasSubscribed)
        return;
    BaseTacticalDrillState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (operationMenuVisualizer) {
        operationMenuVisualizer->EventTacticalDrillBackButtonClicked.Remove(this);
        operationMenuVisualizer->EventTacticalDrillModeSelected.Remove(this);
        operationMenuVisualizer->EventTacticalDrillCurrencyButtonClicked.Remove(this);
    }
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);
    if (TacticalDrillEventServiceModule)
        TacticalDrillEventServiceModule->RemoveListener(DrillKeys::CHAPTER_CLICKED, this);
}

void TacticalDrillModeSelectionState::OnExitState() {
    // Unsubscribing comes first because the base exit clears the ticket manager and event module
    // that the removal goes through.
    UnsubscribeEvents();
    rechargeRoutine.Stop();
    currentDrillsTicket = 0;
    maxDrillsTicket = 0;
    BaseTacticalDrillState::OnExitState();
}

// Repeats the exit steps, which covers a step that is disposed without having been left.
void TacticalDrillModeSelectionState::Dispose() {
    UnsubscribeEvents();
    rechargeRoutine.Stop();
    currentDrillsTicket = 0;
    maxDrillsTicket = 0;
    BaseTacticalDrillState::Dispose();
}

// Reached both from a click on the page and from the CHAPTER_CLICKED event, so the id is validated
// here and not by the callers.
void TacticalDrillModeSelectionState::OnTacticalDrillModeSelected(std::string modeID) {
    const std::optional<GameplayModeEnum> mode = TryParseChapter(DRILL_MODE_LOG, "OnTacticalDrillModeSelected", modeID,
                                                                 GameModeEnum::TacticalDrill, "tactical drill");
    if (!mode)
        return;
    // The chapter goes to the owner before the state changes, so that it is already set when the
    // act step is entered.
    if (const Ref<OperationTacticalDrillState> owner = ParentState())
        owner->SetSelectedGameplayMode(*mode);
    if (TacticalDrillStateController)
        TacticalDrillStateController->ChangeState(OperationGameplayStateTypeEnum::ActSelection);
}

// A stored way back wins over the fixed one: a player who arrived through navigation returns along
// it, and otherwise the button acts like the page's own back button.
void TacticalDrillModeSelectionState::OnHeaderBackButtonClicked() {
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    OnPageBackButtonClicked();
}

void TacticalDrillModeSelectionState::OnPageBackButtonClicked() {
    if (const Ref<OperationTacticalDrillState> owner = ParentState()) {
        // The chapter is cleared here and not in OnExitState, because going on to the act step
        // also exits this one and must keep the choice.
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToAssaultSelectionState();
    }
}

void TacticalDrillModeSelectionState::OnMainMenuButtonClicked() {
    if (const Ref<OperationTacticalDrillState> owner = ParentState()) {
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToMainMenu();
    }
}

void TacticalDrillModeSelectionState::OnCurrencyButtonClicked() {
    if (!DrillsTicketPurchaseHandler)
        return;
    DrillsTicketPurchaseHandler->SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum::TacticalDrillTicket);
    DrillsTicketPurchaseHandler->ShowPurchasePopup();
}

// The maximum is kept from entry and only the count is read again. Going from 4 to 5 of 5 hides
// the timer and stops the countdown; dropping back to 4 brings both back. The header is refreshed
// as well, since it shows the player's currencies separately from the page.
void TacticalDrillModeSelectionState::OnPlayerDrillTicketUpdated() {
    currentDrillsTicket = ReadCurrentDrillsTicket();
    const bool isRecharging = currentDrillsTicket < maxDrillsTicket;
    if (operationMenuVisualizer) {
        operationMenuVisualizer->SetTacticalDrillCurrencyText(DrillsTicketTypeEnum::TacticalDrillTicket,
                                                              currentDrillsTicket, maxDrillsTicket);
        operationMenuVisualizer->SetActiveTacticalDrillRechargeTimer(isRecharging);
    }
    if (isRecharging)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
    else
        rechargeRoutine.Stop();
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
}

// Game events carry an untyped payload; one that is not a string is ignored.
void TacticalDrillModeSelectionState::OnModuleChapterClicked(const std::any& param) {
    if (const std::string* modeID = TextParameter(param))
        OnTacticalDrillModeSelected(*modeID);
}

// Times the next redraw to the moment the displayed minute changes. With 5 h 20 min 35.25 s left
// it waits 35.25 s, until 5 h 20 min remain; within the last minute it returns 1, so that the text
// is updated about once a second.
float TacticalDrillModeSelectionState::GetWaitingTimeToUpdateRechargeText(TimeSpan timeLeft) {
    if (timeLeft.Hours() < 1 && timeLeft.Minutes() < 1)
        return 1.0f;
    return static_cast<float>(timeLeft.Seconds()) + static_cast<float>(timeLeft.Milliseconds()) * 0.001f;
}

Routine TacticalDrillModeSelectionState::RechargeCountdownRoutine() {
    while (true) {
        // The time left is asked for again on each pass, so the text follows the reset clock even
        // if a wait runs long.
        const TimeSpan timeLeft =
            DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{};
        // Covers both the reset being reached and a missing reset manager, which gives a zero
        // span. The text is set to zero and the routine ends; the next ticket update below the
        // maximum starts it again.
        if (timeLeft.TotalSeconds() <= 0) {
            if (operationMenuVisualizer)
                operationMenuVisualizer->SetTacticalDrillRechargeTimerText(TimeSpan{});
            co_return;
        }
        if (operationMenuVisualizer)
            operationMenuVisualizer->SetTacticalDrillRechargeTimerText(timeLeft);
        co_await WaitRealSeconds(GetWaitingTimeToUpdateRechargeText(timeLeft));
    }
}

std::optional<SaveNavigationDataModel>
TacticalDrillModeSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    return NavigationPathHelper::GetModelForDrillMode(targetStateName, Name(), {}, std::nullopt);
}

Routine TacticalDrillModeSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    // Only the act-selection route leads further from here, and the callback is handed to the
    // helper together with the state change. Other routes end the coroutine at once.
    if (route == DRILL_ACT_SELECTION_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(TacticalDrillStateController.Get(),
                                                      OperationGameplayStateTypeEnum::ActSelection, callback);
    co_return;
}

// The gauntlet's owner.

OperationGauntletState::OperationGauntletState(const OperationMenuStateParam& param)
    : OperationModeOwnerState(param, GameModeEnum::Gauntlet, GAUNTLET_HEADER, GAUNTLET_MODE_SELECTION_ROUTE) {}

OperationGauntletState::~OperationGauntletState() = default;

void OperationGauntletState::CreateStepController() {
    gauntletStateController = MakeOwned<GauntletStateController>(gameController, *this);
}

BaseStateControllerWithLoading* OperationGauntletState::StepController() const {
    return gauntletStateController.Get();
}

REGISTER_OPERATION_MENU_STATE(OperationGauntletState);

GauntletStateController::GauntletStateController(pellinor::GameController* gameController,
                                                 OperationGauntletState& owner)
    : BaseStateControllerWithLoading(&owner) {
    const GauntletStateParam param{gameController, this, this};
    // Same order as in the drill's controller: steps first, then their initialisation, then the
    // start, because the transitions depend on which steps are registered.
    AddState<GauntletModeSelectionState>(param);
    AddState<GauntletActSelectionState>(param);
    AddState<GauntletSquadState>(param);
    InitializeStates();
    InitStateMachine();
}

void GauntletStateController::InitStateMachine() {
    StartStateMachine(OperationGameplayStateTypeEnum::GameplayModeSelection);
}

// The gauntlet's steps.

BaseGauntletState::BaseGauntletState(const GauntletStateParam& param)
    : BaseOperationGameplayState(param.GameController, param.EventHandler),
      GauntletStateController(param.GauntletStateController) {}

// The gauntlet uses the same ticket manager and purchase handler as the drill; the owner and the
// step controller are its own.
void BaseGauntletState::OnEnterState() {
    BaseOperationGameplayState::OnEnterState();
    DailyResetTimeManager = gameController ? gameController->GetDailyResetTimeManager().Get() : nullptr;
    DrillsTicketManager = SharedContext::Get<pellinor::DrillsTicketManager>();
    const Ref<HeaderBarHandler> headerBarHandler = LobbyHeaderBarHandler(OperationParent());
    DrillsTicketPurchaseHandler = headerBarHandler ? headerBarHandler->DrillsTicketCurrencyPurchaseHandler() : nullptr;
    if (const Ref<OperationGauntletState> owner = ParentState())
        owner->StartPlayOperationStateBGM(*this, true, false);
    SetupEventModule();
}

void BaseGauntletState::SetupEventModule() {
    GauntletEventServiceModule =
        gameEventServiceManager ? gameEventServiceManager->TryGetEventServiceModule(EVENT_MODULE_ID) : nullptr;
    if (!GauntletEventServiceModule)
        LogError(fmt::format("{0}: Event module {1} doesn't exist.", "BaseGauntletState", EVENT_MODULE_ID));
}

// Clears what OnEnterState fetched; the controller is kept for the next entry and dropped only in
// Dispose.
void BaseGauntletState::OnExitState() {
    DailyResetTimeManager = nullptr;
    DrillsTicketManager = nullptr;
    DrillsTicketPurchaseHandler = nullptr;
    GauntletEventServiceModule = nullptr;
    BaseOperationGameplayState::OnExitState();
}

void BaseGauntletState::Dispose() {
    GauntletStateController = nullptr;
    DailyResetTimeManager = nullptr;
    DrillsTicketManager = nullptr;
    DrillsTicketPurchaseHandler = nullptr;
    GauntletEventServiceModule = nullptr;
    BaseOperationGameplayState::Dispose();
}

void BaseGauntletState::LogEnterState() {
    Log(fmt::format("GauntletStateController: Entered {} state", Name()));
}

void BaseGauntletState::LogExitState() {
    Log(fmt::format("GauntletStateController: Exit {} state", Name()));
}

constexpr Logger GAUNTLET_MODE_LOG("{0}| ", "GauntletModeSelectionState");

GauntletModeSelectionState::GauntletModeSelectionState(const GauntletStateParam& param) : BaseGauntletState(param) {}

GauntletModeSelectionState::~GauntletModeSelectionState() = default;

void GauntletModeSelectionState::Initialize() {
    BaseGauntletState::Initialize();
    // The transition serves both a boss click and the automatic jump made in OnEnterState.
    if (GauntletStateController && GauntletStateController->HasState(OperationGameplayStateTypeEnum::ActSelection))
        AddTransitionTo(OperationGameplayStateTypeEnum::ActSelection);
}

void GauntletModeSelectionState::OnEnterState() {
    BaseGauntletState::OnEnterState();
    const Rows<TacticalDrillModeChapterData> chapters =
        gameDataManager ? gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Gauntlet)
                        : Rows<TacticalDrillModeChapterData>{};
    // When the chapter count equals the constant, the page is skipped and the first chapter is
    // taken as if the player had clicked it. front() needs a non-empty list, so the constant must
    // be at least 1. The return leaves the panel unfilled and the events unsubscribed, because the
    // change to act selection has already been asked for.
    if (chapters.size() == SKIP_MODE_SELECTION_CHAPTER_COUNT) {
        OnGauntletBossSelected(chapters.front()->TacticalDrillChapter);
        return;
    }
    if (operationMenuVisualizer) {
        operationMenuVisualizer->PopulateUIGauntletBossSelectionPanel(chapters);
        operationMenuVisualizer->DisableUI();
        operationMenuVisualizer->EnableUI();
        operationMenuVisualizer->ShowGauntletPanel();
    }
    if (headerBarVisualizer) {
        headerBarVisualizer->Populate(std::string(GAUNTLET_HEADER), true, true, true, ACTIVE_CURRENCIES, false);
        headerBarVisualizer->EnableHeaderBar();
    }
    SubscribeEvents();
    // Not raised when the page is skipped, as the selection was not shown.
    if (GauntletEventServiceModule)
        GauntletEventServiceModule->RaiseEvent(GauntletKeys::CHAPTER_SELECTION_SHOWED);
}

void GauntletModeSelectionState::SubscribeEvents() {
    if (hasSubscribed)
        return;
    BaseGauntletState::SubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Add(this, &GauntletModeSelectionState::OnHeaderBackButtonClicked);
        headerBarVisualizer->EventMainMenuButtonClicked.Add(this, &GauntletModeSelectionState::OnMainMenuButtonClicked);
    }
    if (operationMenuVisualizer)
        operationMenuVisualizer->EventGauntletBossSelected.Add(this,
                                                               &GauntletModeSelectionState::OnGauntletBossSelected);
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(this,
                                                               &GauntletModeSelectionState::OnPlayerDrillTicketUpdated);
    if (GauntletEventServiceModule)
        GauntletEventServiceModule->AddListener(GauntletKeys::CHAPTER_CLICKED, this,
                                                &GauntletModeSelectionState::OnModuleChapterClicked);
}

void GauntletModeSelectionState::UnsubscribeEvents() {
    // Also covers the skipped page, where the step is left without SubscribeEvents having been
    // called.
    if (!hasSubscribed)
        return;
    BaseGauntletState::UnsubscribeEvents();
    if (headerBarVisualizer) {
        headerBarVisualizer->EventBackButtonClicked.Remove(this);
        headerBarVisualizer->EventMainMenuButtonClicked.Remove(this);
    }
    if (operationMenuVisualizer)
        operationMenuVisualizer->EventGauntletBossSelected.Remove(this);
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);
    if (GauntletEventServiceModule)
        GauntletEventServiceModule->RemoveListener(GauntletKeys::CHAPTER_CLICKED, this);
}

void GauntletModeSelectionState::OnExitState() {
    // There is no countdown or cached ticket figure to reset here; what counts is the order,
    // removal before the base drops the services.
    UnsubscribeEvents();
    BaseGauntletState::OnExitState();
}

void GauntletModeSelectionState::Dispose() {
    UnsubscribeEvents();
    BaseGauntletState::Dispose();
}

// Has three callers: the boss click, the CHAPTER_CLICKED event and the skip in OnEnterState. An id
// outside the gauntlet is logged and changes neither the owner's chapter nor the state.
void GauntletModeSelectionState::OnGauntletBossSelected(std::string modeID) {
    const std::optional<GameplayModeEnum> mode =
        TryParseChapter(GAUNTLET_MODE_LOG, "OnGauntletBossSelected", modeID, GameModeEnum::Gauntlet, "gauntlet");
    if (!mode)
        return;
    if (const Ref<OperationGauntletState> owner = ParentState())
        owner->SetSelectedGameplayMode(*mode);
    if (GauntletStateController)
        GauntletStateController->ChangeState(OperationGameplayStateTypeEnum::ActSelection);
}

// Holds both ways back in one handler, as no separate page back button is hooked here: stored
// navigation first, then the assault selection with the chapter cleared.
void GauntletModeSelectionState::OnHeaderBackButtonClicked() {
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    if (const Ref<OperationGauntletState> owner = ParentState()) {
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToAssaultSelectionState();
    }
}

void GauntletModeSelectionState::OnMainMenuButtonClicked() {
    if (const Ref<OperationGauntletState> owner = ParentState()) {
        owner->SetSelectedGameplayMode(GameplayModeEnum::None);
        owner->GoToMainMenu();
    }
}

// This step keeps no ticket count or timer of its own, so unlike the drill's version it refreshes
// only the header.
void GauntletModeSelectionState::OnPlayerDrillTicketUpdated() {
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
}

void GauntletModeSelectionState::OnModuleChapterClicked(const std::any& param) {
    if (const std::string* modeID = TextParameter(param))
        OnGauntletBossSelected(*modeID);
}

std::optional<SaveNavigationDataModel>
GauntletModeSelectionState::GetNavigationBackData(const std::string& targetStateName) {
    // Uses the same path helper as the drill; the state name passed along tells it which step is
    // asking.
    return NavigationPathHelper::GetModelForDrillMode(targetStateName, Name(), {}, std::nullopt);
}

Routine GauntletModeSelectionState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == GAUNTLET_ACT_SELECTION_ROUTE)
        StateNavigationHelper::ChangeStateAndContinue(GauntletStateController.Get(),
                                                      OperationGameplayStateTypeEnum::ActSelection, callback);
    co_return;
}

} // namespace pellinor
