/*
 * Offers the player a set of arena opponents and passes the chosen one on to the squad screen.
 * Entry loads the panel, then asks the pool manager for opponents; OnOpponentsSelected draws them
 * or returns to the main screen. Separate routines count down the season, the refresh cool-down
 * and the life of the set on show, and the last starts anew with each drawn set. The loading
 * circle's flag also blocks card presses while a new set is on its way. What entry acquires is
 * released in Cleanup, which both OnExitState and Dispose run.
 */
#include "game/modes/arena/states/arena_menu_attack_state.h"

#include "game/app/game_controller.h"
#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_mode_handler.h"
#include "game/modes/arena/visualizers/arena_attack_visualizer.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/purchase/arena_ticket_currency_purchase_handler.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}|{1}: ", "ArenaMenuAttackState");
constexpr std::string_view HEADER_KEY = LocalizationKeys::MainMenu::Operation::Arena::Attack::HEADER;
constexpr std::string_view UNKNOWN_ERROR_CODE = ErrorCodes::DEFAULT;

} // namespace

// Defined in the source file because the header just forward-declares the visualizers held by
// Owned, and destroying them needs their full types.
ArenaMenuAttackState::~ArenaMenuAttackState() = default;

void ArenaMenuAttackState::Initialize() {
    BaseArenaMenuState::Initialize();
    // Main and Squad are the two targets this screen passes to ChangeState; another way out would
    // need its own line here.
    AddTransitionTo(ArenaMenuStateTypeEnum::Main);
    AddTransitionTo(ArenaMenuStateTypeEnum::Squad);
}

void ArenaMenuAttackState::LogEnterState() {
    Log("Entered ArenaMenuAttackState state");
}

void ArenaMenuAttackState::LogExitState() {
    Log("Exit ArenaMenuAttackState state");
}

void ArenaMenuAttackState::OnEnterState() {
    BaseArenaMenuState::OnEnterState();
    // Without a game controller these pointers all end up null, which is why later code tests them
    // before use.
    gameDataManager = gameController ? gameController->GetGameDataManager() : nullptr;
    timeManager = gameController ? gameController->GetTimeManager() : nullptr;
    arenaManager = gameController ? gameController->GetArenaManager().Get() : nullptr;
    arenaOpponentPoolManager = arenaManager ? arenaManager->ArenaOpponentPoolManager().Get() : nullptr;
    const Ref<BaseGameModeHandler> handler = gameController && gameController->GetGameModeManager()
                                                 ? gameController->GetGameModeManager()->GameModeHandler()
                                                 : nullptr;
    // The current mode's handler need not be the arena's, so OnSelectOpponentButtonClicked checks
    // the result of this cast for null.
    arenaModeHandler = handler.As<ArenaModeHandler>();
    errorMessageController = gameController ? gameController->GetErrorMessageController().Get() : nullptr;
    arenaAttackVisualizer = MakeOwned<ArenaAttackVisualizer>();
    arenaAttackVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    // Rank and score are read once per visit; each redraw of the opponents shows these same values
    // until the screen is entered again.
    currentRank = stateController ? stateController->CurrentRank() : 0;
    currentScore = stateController ? stateController->CurrentScore() : 0;
    seasonId = CurrentSeasonId();
    // Must follow the creation of arenaAttackVisualizer, whose events it uses without a null
    // check.
    Subscribe();
    EnableHeaderBar(std::string(HEADER_KEY));
    enterStateRoutine.Restart(EnterStateRoutine());
}

void ArenaMenuAttackState::Subscribe() {
    subscriptions.Add(arenaAttackVisualizer->EventRefreshButtonClicked, this,
                      &ArenaMenuAttackState::OnRefreshButtonClicked);
    subscriptions.Add(arenaAttackVisualizer->EventSelectOppenentButtonClicked, this,
                      &ArenaMenuAttackState::OnSelectOpponentButtonClicked);
    if (headerBarVisualizer)
        subscriptions.Add(headerBarVisualizer->EventBackButtonClicked, this,
                          &ArenaMenuAttackState::OnBackButtonClicked);
    if (stateController)
        subscriptions.Add(stateController->EventSeasonChanged, this, &ArenaMenuAttackState::OnSeasonChanged);
}

void ArenaMenuAttackState::ShowLoadingCircle() {
    // The flag makes repeated calls harmless: a refresh asked for while the circle is up does not
    // enable it twice. Without a visualizer the flag stays false, so card presses are not blocked.
    if (loadingVisualizer && !isShowingLoadingCircle) {
        isShowingLoadingCircle = true;
        loadingVisualizer->EnableLoadingCircleScreen();
    }
}

void ArenaMenuAttackState::HideLoadingCircle() {
    if (loadingVisualizer && isShowingLoadingCircle) {
        isShowingLoadingCircle = false;
        loadingVisualizer->DisableLoadingCircleScreen();
    }
}

Routine ArenaMenuAttackState::EnterStateRoutine() {
    ShowLoadingCircle();
    arenaAttackVisualizer->LoadUIComponents(Bind(this, [this] { isPanelLoaded = true; }));
    // The load callback sets the flag and this wait polls it. The countdowns below write to the
    // panel as soon as they start, so they must not begin earlier.
    co_await WaitUntil([this] { return isPanelLoaded; });
    PopulateMainPanel();
    campaignRemainingTimeRoutine.Restart(CountdownCampaignRemainingTimeRoutine());
    opponentRefreshRoutine.Restart(CountdownOpponentRefreshRoutine());
}

void ArenaMenuAttackState::PopulateMainPanel() {
    // Without a pool manager no answer would ever come to take the circle down. The panel then
    // stays hidden, because ShowPanel is called from OnOpponentsSelected.
    if (!arenaOpponentPoolManager) {
        HideLoadingCircle();
        return;
    }
    arenaOpponentPoolManager->GetSelectedOpponentSquadRandom(Bind(this, &ArenaMenuAttackState::OnOpponentsSelected));
}

void ArenaMenuAttackState::OnOpponentsSelected(bool isSuccess, const std::vector<SelectedOpponentModel>& opponents) {
    // The answer may arrive after the screen has been left. Cleanup has then released the
    // visualizer that the code below uses unchecked.
    if (!IsStateActive())
        return;
    if (!isSuccess) {
        HideLoadingCircle();
        if (stateController)
            stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
        return;
    }
    // A successful but empty answer shows an error before going back, while a failed request goes
    // back without a message from here.
    if (opponents.empty()) {
        if (errorMessageController)
            errorMessageController->ShowError(UNKNOWN_ERROR_CODE);
        HideLoadingCircle();
        if (stateController)
            stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
        return;
    }
    // Cards are drawn from this stored list, so the index a card reports later picks the same
    // opponent from it.
    currentOpponentSquads = opponents;
    const std::optional<std::vector<std::string>> modifierIds =
        arenaManager ? arenaManager->GetCurrentCampaignModifierIds() : std::nullopt;
    arenaAttackVisualizer->PopulateMainPanel(modifierIds, currentRank, currentScore, currentOpponentSquads);
    arenaAttackVisualizer->HideOpponentInfos();
    HideLoadingCircle();
    arenaAttackVisualizer->ShowPanel();
    // Restarted for each drawn set, so the wait counts from the moment the set appeared and not
    // from the screen's opening.
    autoRefreshOpponentRoutine.Restart(CountdownAutoRefreshOpponentPoolRoutine());
}

Routine ArenaMenuAttackState::CountdownCampaignRemainingTimeRoutine() {
    const Shared<ArenaCampaignData> campaign = arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr;
    // Without a campaign, an end date or a time manager the season timer is never filled in.
    if (!campaign || !campaign->EndDate || !timeManager)
        co_return;
    const DateTime end = *campaign->EndDate;
    arenaAttackVisualizer->PopulateSeasonTimer(true, end);
    TimeSpan left = timeManager->GetTimeLeftBeforeDate(end);
    // The timer was drawn once before the loop, so it is not blank during the first wait. Each
    // wait depends on the time left. At zero the routine just ends; leaving the screen is up to
    // OnSeasonChanged.
    while (left > TimeSpan()) {
        co_await WaitSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        arenaAttackVisualizer->PopulateSeasonTimer(true, end);
        left = timeManager->GetTimeLeftBeforeDate(end);
    }
}

Routine ArenaMenuAttackState::CountdownOpponentRefreshRoutine() {
    isRefreshOnCooldown = arenaOpponentPoolManager && arenaOpponentPoolManager->IsRefreshOpponentsOnCooldown();
    const std::optional<DateTime> end =
        arenaOpponentPoolManager ? arenaOpponentPoolManager->CachedRefreshOpponentsCooldownEnd() : std::nullopt;
    // The flag, the end time and the clock are all needed for a countdown. If one is absent, the
    // flag is cleared and the button released, so the button cannot stay locked with nothing to
    // unlock it.
    if (!isRefreshOnCooldown || !end || !timeManager) {
        isRefreshOnCooldown = false;
        arenaAttackVisualizer->PopulateRefreshButton(false, {});
        co_return;
    }
    arenaAttackVisualizer->PopulateRefreshButton(true, DateTimeHelper::GetGenericRemainingDateTimeFormat(*end));
    TimeSpan left = timeManager->GetTimeLeftBeforeDate(*end);
    while (left > TimeSpan()) {
        co_await WaitSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        arenaAttackVisualizer->PopulateRefreshButton(true, DateTimeHelper::GetGenericRemainingDateTimeFormat(*end));
        left = timeManager->GetTimeLeftBeforeDate(*end);
    }
    // Flag and button change together: OnRefreshButtonClicked goes by the flag, the player by the
    // button.
    isRefreshOnCooldown = false;
    arenaAttackVisualizer->PopulateRefreshButton(false, {});
}

Routine ArenaMenuAttackState::CountdownAutoRefreshOpponentPoolRoutine() {
    const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr;
    const int seconds = config ? config->ArenaAutoRefreshOpponentTime : 0;
    co_await WaitSeconds(static_cast<float>(seconds));
    // Raised before the cache is cleared, so a card of the outgoing set can no longer be chosen.
    // Unlike a press of the refresh button, this path calls no RefreshOpponents and leaves the
    // cool-down countdown alone.
    ShowLoadingCircle();
    if (arenaOpponentPoolManager)
        arenaOpponentPoolManager->ClearCachedOpponents();
    PopulateMainPanel();
}

void ArenaMenuAttackState::OnRefreshButtonClicked() {
    if (isRefreshOnCooldown) {
        LOG.Error("Refresh button should not be interactable when on cooldown.");
        return;
    }
    ShowLoadingCircle();
    if (arenaOpponentPoolManager)
        arenaOpponentPoolManager->RefreshOpponents();
    PopulateMainPanel();
    // Comes after RefreshOpponents because the countdown reads the cool-down and its end from the
    // pool manager when it starts.
    opponentRefreshRoutine.Restart(CountdownOpponentRefreshRoutine());
}

// The checks run from the mode handler through tickets and index to the stage set-up. A press
// refused by one of them leaves the automatic refresh running and the screen open.
void ArenaMenuAttackState::OnSelectOpponentButtonClicked(int index) {
    // The cards stand for the opponents on offer only until they are drawn anew: a press that comes while they are,
    // or in the frame in which the screen's own refresh falls due, would fight one whom the pools no longer offer.
    if (isShowingLoadingCircle)
        return;
    if (!arenaModeHandler) {
        Logger("").Error("OnSelectOpponentButtonClicked: Unable to select opponent. ArenaModeHandler is null.");
        return;
    }
    // Too few tickets opens the purchase popup and ends the press. Buying does not resume it; the
    // player has to press the card again.
    if (!arenaModeHandler->IsCurrencyEnough()) {
        if (arenaTicketPurchaseHandler) {
            arenaTicketPurchaseHandler->SetArenaTicketTypeToRefill(ArenaTicketTypeEnum::PrimeArenaTicket);
            arenaTicketPurchaseHandler->ShowPurchasePopup();
        }
        return;
    }
    // With three opponents, 0 to 2 pass, while -1 and 3 are logged and dropped.
    if (index < 0 || index >= static_cast<int>(currentOpponentSquads.size())) {
        Logger("").Error("{0}: Unable to select opponent. Squad index {1} is out of bound.",
                         "OnSelectOpponentButtonClicked", index);
        return;
    }
    if (!arenaModeHandler->TrySetupSelectStageInfo({}))
        return;
    // Stopped before the hand-over, so that a refresh falling due now cannot replace the opponents
    // during the change of screen.
    autoRefreshOpponentRoutine.Stop();
    arenaModeHandler->SetSelectedEnemySquadInfo(currentOpponentSquads[index]);
    if (!stateController)
        return;
    // The squad type is set before the change of state, so the squad screen opens with the
    // attacking squad already selected.
    stateController->SelectSquadType(SquadTypeEnum::ArenaOffense);
    stateController->ChangeState(ArenaMenuStateTypeEnum::Squad);
}

void ArenaMenuAttackState::OnBackButtonClicked() {
    if (stateController)
        stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
}

// Entered in season A, the screen stays for "during season" with A still current. It leaves for
// "during season" with B, and for "not during season" without comparing ids.
void ArenaMenuAttackState::OnSeasonChanged(bool isDuringSeason) {
    // A season may begin the moment the last one ends: the arena is then still during a season, but not this screen's.
    // Its opponents were offered by the pools of the season that ended, and its timer counted to that end.
    if ((!isDuringSeason || CurrentSeasonId() != seasonId) && stateController) {
        // The main screen shows the ended season's result and its reward from the record that the change brings.
        stateController->RequestGetArena();
        stateController->ChangeState(ArenaMenuStateTypeEnum::Main);
    }
}

// May run twice, on exit and again on disposal, so each step has to cope with what an earlier pass
// has already released.
void ArenaMenuAttackState::Cleanup() {
    subscriptions.Clear();
    // The routines use the visualizer without a null check, so they are stopped before it is let
    // go.
    enterStateRoutine.Stop();
    campaignRemainingTimeRoutine.Stop();
    opponentRefreshRoutine.Stop();
    autoRefreshOpponentRoutine.Stop();
    if (arenaAttackVisualizer) {
        arenaAttackVisualizer->Depopulate();
        // The exchange empties the member before Dispose runs, so anything called back meanwhile
        // finds null rather than a half-disposed object.
        std::exchange(arenaAttackVisualizer, nullptr)->Dispose();
    }
    // Has to precede the release below: HideLoadingCircle does nothing without loadingVisualizer,
    // and the flag would stay set into the next visit.
    HideLoadingCircle();
    if (loadingVisualizer)
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    if (arenaOpponentPoolManager)
        arenaOpponentPoolManager->CleanupCachOperation();
    gameDataManager = nullptr;
    timeManager = nullptr;
    arenaManager = nullptr;
    arenaOpponentPoolManager = nullptr;
    arenaModeHandler = nullptr;
    errorMessageController = nullptr;
    currentOpponentSquads.clear();
    currentRank = 0;
    currentScore = 0;
    seasonId.clear();
    // Reset so that the next visit waits for its own new panel instead of passing on the strength
    // of the old one.
    isPanelLoaded = false;
}

void ArenaMenuAttackState::OnExitState() {
    Cleanup();
    BaseArenaMenuState::OnExitState();
}

void ArenaMenuAttackState::Dispose() {
    Cleanup();
    BaseArenaMenuState::Dispose();
}

} // namespace pellinor
