/*
 * Runs two steps of the tactical drill, choosing an act and picking the squad for it. The act step
 * fills in the hooks of OperationActStep: it loads chapters and acts from the game data, caches
 * the ticket figures on entry and feeds the page, the sweep controls and the recharge timer from
 * them. A ticket update refreshes the cached count and redraws what depends on it. The squad step
 * takes its act from the owner state or from a navigation record and opens the squad menu with it.
 */
#include "game/app/game_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/events/game_event_keys.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/drill/visualizers/tactical_drill_visualizer.h"
#include "game/modes/drill/widgets/ui_tactical_drill_panel.h"
#include "game/modes/operation_act_step.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/operation/sweep_manager.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/squad/squad_menu_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

namespace Keys = GameEventKeys::TacticalDrill;

constexpr std::string_view SQUAD_ROUTE = "TacticalDrillSquadState";
constexpr GameModeEnum MODE = GameModeEnum::TacticalDrill;

} // namespace

// The act step.

TacticalDrillActSelectionState::TacticalDrillActSelectionState(const TacticalDrillStateParam& param)
    : OperationActStep(param, {.GameMode = MODE,
                               .LogName = "TacticalDrillActSelectionState",
                               .HasSweep = true,
                               .SquadRoute = SQUAD_ROUTE,
                               .ActSelectionShowedKey = Keys::ACT_SELECTION_SHOWED,
                               .EnterButtonClickedKey = Keys::ENTER_BUTTON_CLICKED,
                               .BackModel = &NavigationPathHelper::GetModelForDrillMode}) {}

TacticalDrillActSelectionState::~TacticalDrillActSelectionState() = default;

// The current count and the maximum are read here and reused by the page, the sweep controls and
// the timer. Without ticket data the maximum is 0, so a count of 0 or more is not treated as
// recharging.
void TacticalDrillActSelectionState::OnEnterMode() {
    currentDrillsTicket =
        DrillsTicketManager ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket) : 0;
    const Shared<DrillsTicketData> ticketData =
        gameDataManager ? gameDataManager->TryGetDrillsTicketDataByType(DrillsTicketTypeEnum::TacticalDrillTicket)
                        : nullptr;
    maxDrillsTicket = ticketData ? ticketData->MaxAmount : 0;
}

Rows<TacticalDrillModeChapterData> TacticalDrillActSelectionState::LoadChapters() const {
    // The gauntlet's chapters come from the same query under another mode type, so this filter
    // keeps them out.
    return gameDataManager->GetSortedTacticalDrillChapterDataByDrillsMode(DrillsModeTypeEnum::Tactical);
}

const std::string& TacticalDrillActSelectionState::ChapterKey(const TacticalDrillModeChapterData& chapter) const {
    return chapter.TacticalDrillChapter;
}

Rows<TacticalDrillActData> TacticalDrillActSelectionState::LoadActs(GameplayModeEnum chapter) const {
    return gameDataManager->GetSortedTacticalDrillActDataByChapterID(chapter);
}

Shared<TacticalDrillActData> TacticalDrillActSelectionState::FindAct(const std::string& actId) const {
    return gameDataManager->TryGetTacticalDrillActDataByID(actId);
}

// The ticket type is fixed for this step, and only the amount comes from the act.
bool TacticalDrillActSelectionState::HasEntryCurrency(const TacticalDrillActData& act) const {
    return DrillsTicketManager && DrillsTicketManager->HasEnoughTicket(DrillsTicketTypeEnum::TacticalDrillTicket,
                                                                       act.DrillsTicketRequiredAmount);
}

void TacticalDrillActSelectionState::ShowEntryCurrencyPurchase() {
    if (!DrillsTicketPurchaseHandler)
        return;
    // The purchase handler comes from the header bar and is not tied to this mode, so it is told
    // the ticket type before the popup opens.
    DrillsTicketPurchaseHandler->SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum::TacticalDrillTicket);
    DrillsTicketPurchaseHandler->ShowPurchasePopup();
}

// Expects the visualizer, the current act and the player progression to be set, since it
// dereferences all three. Without the reset manager the time left is passed as zero.
void TacticalDrillActSelectionState::FillPage(const TacticalDrillModeChapterData& chapter, bool isInitial) {
    visualizer->SetTacticalDrillData(
        chapter, actDataList, *CurrentActData, *playerProgression, currentDrillsTicket, maxDrillsTicket,
        DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{}, isInitial,
        IsAvailableToPlay());
}

void TacticalDrillActSelectionState::ShowSweepControls(const TacticalDrillActData& act, bool isAvailable) {
    // The total cost is the count times the act's ticket price: 3 sweeps at 2 tickets show 6. The
    // first flag holds while the count is above the minimum, and the second asks about one sweep
    // more than is chosen, here 4.
    visualizer->SetSweepData(sweep.Count(), sweep.Count() * act.DrillsTicketRequiredAmount, currentDrillsTicket,
                             sweep.Count() > MINIMUM_SWEEP_COUNT,
                             sweepManager->CanSweep(act.ID, MODE, sweep.Count() + 1), isAvailable,
                             std::string(TacticalDrillVisualizer::SWEEP_BUTTON_KEY));
}

// The ticket counter caps the count, beside the daily limit.
bool TacticalDrillActSelectionState::CanIncreaseSweep(const TacticalDrillActData& act, int count) const {
    return sweepManager->IsCurrencyEnoughForSweep(act.ID, MODE, count);
}

void TacticalDrillActSelectionState::OnPageShown() {
    // A full counter needs no countdown, so the routine starts only below the maximum.
    if (currentDrillsTicket < maxDrillsTicket)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
}

void TacticalDrillActSelectionState::SubscribeModeEvents() {
    if (visualizer)
        visualizer->EventTacticalDrillCurrencyButtonClicked.Add(
            this, &TacticalDrillActSelectionState::ShowEntryCurrencyPurchase);
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Add(
            this, &TacticalDrillActSelectionState::OnPlayerDrillTicketUpdated);
}

// Mirrors SubscribeModeEvents; an event added there needs its removal here, or it would go on
// calling a step that has been left.
void TacticalDrillActSelectionState::UnsubscribeModeEvents() {
    if (visualizer)
        visualizer->EventTacticalDrillCurrencyButtonClicked.Remove(this);
    if (DrillsTicketManager)
        DrillsTicketManager->EventPlayerDrillTicketUpdated.Remove(this);
}

void TacticalDrillActSelectionState::ReleaseMode() {
    // Stops the countdown so that it does not go on writing to the visualizer after the step has
    // been left.
    rechargeRoutine.Stop();
    currentDrillsTicket = maxDrillsTicket = 0;
}

// Only the current count is read again; the maximum stays as read on entry. With 3 of 5 tickets
// the timer is shown and restarted, with 5 of 5 it is hidden and stopped. The page is redrawn
// after the count is updated because FillPage and the sweep controls use the cached value.
void TacticalDrillActSelectionState::OnPlayerDrillTicketUpdated() {
    currentDrillsTicket =
        DrillsTicketManager ? DrillsTicketManager->GetCurrentDrillTicket(DrillsTicketTypeEnum::TacticalDrillTicket) : 0;
    const bool isRecharging = currentDrillsTicket < maxDrillsTicket;
    if (visualizer) {
        visualizer->SetCurrencyText(currentDrillsTicket, maxDrillsTicket);
        visualizer->SetActiveRechargeTimer(isRecharging);
    }
    if (isRecharging)
        rechargeRoutine.Restart(RechargeCountdownRoutine());
    else
        rechargeRoutine.Stop();
    RefreshPage();
    if (headerBarVisualizer)
        headerBarVisualizer->RefreshPlayerCurrencies();
}

// Each pass asks for the time left anew instead of subtracting the wait, so delays do not add up.
// Once nothing is left, or there is no reset manager, it writes zero and ends; a ticket update or
// page showing that finds the count below the maximum starts it again.
Routine TacticalDrillActSelectionState::RechargeCountdownRoutine() {
    while (true) {
        const TimeSpan timeLeft =
            DailyResetTimeManager ? DailyResetTimeManager->GetTimeLeftBeforeDailyReset() : TimeSpan{};
        if (timeLeft.TotalSeconds() <= 0) {
            if (visualizer)
                visualizer->SetRechargeTimerText(TimeSpan{});
            co_return;
        }
        if (visualizer)
            visualizer->SetRechargeTimerText(timeLeft);
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(timeLeft));
    }
}

// The squad step.

constexpr Logger SQUAD_LOG("{0}|{1}: ", "TacticalDrillSquadState");

TacticalDrillSquadState::TacticalDrillSquadState(const TacticalDrillStateParam& param) : OperationSquadStep(param) {}

TacticalDrillSquadState::~TacticalDrillSquadState() = default;

void TacticalDrillSquadState::OnEnterState() {
    BaseTacticalDrillState::OnEnterState();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Ref<OperationTacticalDrillState> owner = ParentState();
    std::string actId = owner ? owner->CachedCurrentActID() : std::string();
    std::optional<NavigationRecord> record = TryGetNavigationData();
    // A navigation record takes precedence over the act the owner remembers, and it also supplies
    // the sub-menu, slot and character used below.
    if (record)
        actId = record->CurrentActID;
    currentActData = gameDataManager ? gameDataManager->TryGetTacticalDrillActDataByID(actId) : nullptr;
    // A missing act is logged but does not stop the step: the menu then opens without a
    // recommended level and with an empty stage name.
    if (!currentActData)
        SQUAD_LOG.Error("Unable to find act data for game mode TacticalDrill with id {}.", actId);
    const GameplayModeEnum mode =
        gameplayProgressionManager ? gameplayProgressionManager->CurrentGameplayMode() : GameplayModeEnum{};
    const Shared<TacticalDrillModeChapterData> chapter =
        gameDataManager ? gameDataManager->TryGetTacticalDrillChapterDataByID(mode.Value()) : nullptr;
    const Shared<StageData> stage =
        currentActData && gameDataManager
            ? gameDataManager->TryGetStageData(GameModeEnum::TacticalDrill, currentActData->StageID)
            : nullptr;
    // Logged only when the act was found, so that one missing act does not produce two errors.
    if (currentActData && !stage)
        SQUAD_LOG.Error("Unable to find stage data for game mode TacticalDrill with id {}.", currentActData->StageID);
    if (operationMenuVisualizer)
        operationMenuVisualizer->DisableUI();
    // Without the handler there is no menu to show, and the events stay unsubscribed.
    if (!squadMenuHandler)
        return;
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(
        SquadTypeEnum::Main, GameModeEnum::TacticalDrill,
        currentActData ? currentActData->RecommendLevel : std::nullopt,
        chapter ? std::optional(chapter->RecommendElements) : std::nullopt, stage ? stage->Name : std::string(),
        std::nullopt, nullptr, std::nullopt, std::nullopt, true, record ? record->SubMenu : SquadMenuSubstateTypeEnum{},
        record ? record->SlotIndex : 0, record ? record->CharacterId : std::string()));
    SubscribeEvents();
}

} // namespace pellinor
