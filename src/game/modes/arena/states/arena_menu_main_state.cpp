/*
 * Runs the arena's main screen: tickets, rank, season timer, both squads, and the ways to attack,
 * defence, shop, leaderboard and history. MainStateRoutine is the spine: it raises a loading
 * screen, makes sure a defence squad exists, waits for the panel and the arena record, draws
 * everything and then deals with the previous season's result. A season change requests the record
 * again and restarts that routine. Between such runs, events from the state controller, the ticket
 * record and the arena manager update single parts of the view, most of them checking first that
 * the panel is loaded. Cleanup stops the routines before it releases the visualizers they use.
 */
#include "game/modes/arena/states/arena_menu_main_state.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/reward_models.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/config_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/history/arena_match_history_handler.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_handler.h"
#include "game/modes/arena/visualizers/arena_menu_main_visualizer.h"
#include "game/modes/arena/visualizers/arena_top_rank_popup_visualizer.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/leaderboard_manager.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ArenaMenuMainState| ");

constexpr std::string_view HEADER_KEY = LocalizationKeys::MainMenu::Operation::Arena::HEADER;
constexpr std::string_view ATTACK_TITLE_KEY = LocalizationKeys::MainMenu::Operation::Arena::ATTACK;
constexpr std::string_view DEFENSE_TITLE_KEY = LocalizationKeys::MainMenu::Operation::Arena::DEFENSE;
constexpr std::string_view OFF_SEASON_ATTACK_KEY = LocalizationKeys::MainMenu::Operation::Arena::OffSeason::ATTACK;
constexpr std::string_view OFF_SEASON_LEADERBOARD_KEY =
    LocalizationKeys::MainMenu::Operation::Arena::OffSeason::LEADERBOARD;
constexpr std::string_view OFF_SEASON_REWARDS_KEY = LocalizationKeys::MainMenu::Operation::Arena::OffSeason::REWARDS;
constexpr std::string_view DEFENSE_REWARD_DESCRIPTION_KEY =
    LocalizationKeys::MainMenu::Operation::Arena::Popup::DefenseReward::DESCRIPTION;
constexpr std::string_view SHOP_ARENA_STATE = "ShopArenaState";
constexpr std::string_view SHOP_MENU_STATE = "ShopMenuState";
// Compared as plain text with the route in GetNavigationProcess, so a renamed state must be
// changed here as well.
constexpr std::string_view SQUAD_ROUTE = "ArenaMenuSquadState";
constexpr std::string_view ATTACK_ROUTE = "ArenaMenuAttackState";

// Gives the amount held over the maximum: 3 held with a maximum of 5 gives "3/5". If the player
// has no record of that type, or there is no user data, it logs missingText and gives "0/5".
std::string TicketText(const UserDataManager* userData, const ArenaTicketData& data, ArenaTicketTypeEnum type,
                       std::string_view missingText) {
    const Shared<PlayerArenaTicketModel> model =
        userData ? userData->UserData().GetPlayerArenaTicket().TryGetArenaTicketModelByType(type) : nullptr;
    if (!model)
        LOG.Error("{0}", missingText);
    return fmt::format("{0}/{1}", model ? model->Current : 0, data.MaxAmount);
}

} // namespace

ArenaMenuMainState::~ArenaMenuMainState() = default;

void ArenaMenuMainState::Initialize() {
    BaseArenaMenuState::Initialize();
    AddTransitionTo(ArenaMenuStateTypeEnum::Attack);
    AddTransitionTo(ArenaMenuStateTypeEnum::Squad);
}

void ArenaMenuMainState::LogEnterState() {
    Log("Entered ArenaMenuMainState state");
}

void ArenaMenuMainState::LogExitState() {
    Log("Exit ArenaMenuMainState state");
}

void ArenaMenuMainState::OnEnterState() {
    BaseArenaMenuState::OnEnterState();
    // The attack screen casts the mode manager's current handler to the arena's, so the arena mode
    // is selected before that screen can be opened from here.
    if (gameController && gameController->GetGameModeManager())
        gameController->GetGameModeManager()->SelectMode(GameModeEnum::Arena);
    arenaManager = gameController ? gameController->GetArenaManager().Get() : nullptr;
    timeManager = gameController ? gameController->GetTimeManager() : nullptr;
    leaderboardManager = gameController ? gameController->GetLeaderboardManager().Get() : nullptr;
    rewardPopupVisualizer = MakeOwned<RewardPopupVisualizer>();
    rewardPopupVisualizer->Init();
    loadingVisualizer = MakeOwned<LoadingVisualizer>();
    loadingVisualizer->Init();
    arenaMenuMainVisualizer = MakeOwned<ArenaMenuMainVisualizer>();
    arenaMenuMainVisualizer->Init();
    arenaLeaderboardHandler = MakeOwned<ArenaLeaderboardHandler>();
    // The handler gets the rank known at entry, or 0 without a state controller; later changes
    // reach it through OnCurrentRankUpdated.
    arenaLeaderboardHandler->Init(stateController ? stateController->CurrentRank() : 0);
    arenaMatchHistoryHandler = MakeOwned<ArenaMatchHistoryHandler>();
    arenaMatchHistoryHandler->Init();
    topRankPopupVisualizer = MakeOwned<ArenaTopRankPopupVisualizer>();
    topRankPopupVisualizer->Init();
    toastPopupVisualizer = MakeOwned<ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
    // Uses the main and top-rank visualizers without null checks, so both must have been created
    // by now.
    Subscribe();
    // Entry asks for the full transition screen, whereas OnSeasonChanged passes false and gets the
    // loading circle over the screen already there.
    RestartMainStateRoutine(true);
    EnableHeaderBar(std::string(HEADER_KEY));
}

void ArenaMenuMainState::Subscribe() {
    ArenaMenuMainVisualizer& view = *arenaMenuMainVisualizer;
    subscriptions.Add(view.EventAttackButtonClicked, this, &ArenaMenuMainState::OnAttackButtonClicked);
    subscriptions.Add(view.EventDefenseButtonClicked, this, &ArenaMenuMainState::OnDefenseButtonClicked);
    // The prime ticket's count is only shown; its refill is offered where a ticket is missing.
    subscriptions.Add(view.EventShopButtonClicked, this, &ArenaMenuMainState::OnShopButtonClicked);
    subscriptions.Add(view.EventDefenseRewardsButtonClicked, this, &ArenaMenuMainState::OnDefenseRewardsButtonClicked);
    subscriptions.Add(view.EventLeaderboardButtonClicked, this, &ArenaMenuMainState::OnLeaderboardButtonClicked);
    subscriptions.Add(view.EventLeaderboardRewardsButtonClicked, this,
                      &ArenaMenuMainState::OnLeaderboardRewardsButtonClicked);
    subscriptions.Add(view.EventHistoryButtonClicked, this, &ArenaMenuMainState::OnHistoryButtonClicked);
    subscriptions.Add(topRankPopupVisualizer->EventCloseButtonClicked, this,
                      &ArenaMenuMainState::OnTopRankPopupCloseButtonClicked);
    if (headerBarVisualizer)
        subscriptions.Add(headerBarVisualizer->EventBackButtonClicked, this, &ArenaMenuMainState::OnBackButtonClicked);
    if (stateController) {
        subscriptions.Add(stateController->EventCurrentRankUpdated, this, &ArenaMenuMainState::OnCurrentRankUpdated);
        subscriptions.Add(stateController->EventClaimableDefenseRewardCountUpdated, this,
                          &ArenaMenuMainState::OnClaimableDefenseRewardCountUpdated);
        subscriptions.Add(stateController->EventSeasonChanged, this, &ArenaMenuMainState::OnSeasonChanged);
    }
    // Tickets bought from the header bar's refill while the screen is open change its counts too.
    if (userDataManager)
        subscriptions.Add(userDataManager->UserData().GetPlayerArenaTicket().EventPlayerArenaTicketUpdated, this,
                          &ArenaMenuMainState::OnPlayerArenaTicketUpdated);
    // Answers to claims arrive as events of the manager and not through a callback given with each
    // request, so the handlers below cannot assume that the claim began on this screen.
    if (arenaManager) {
        subscriptions.Add(arenaManager->EventClaimRewardCallback, this, &ArenaMenuMainState::OnClaimRewardCallback);
        subscriptions.Add(arenaManager->EventClaimSeasonRewardCallback, this,
                          &ArenaMenuMainState::OnClaimSeasonRewardCallback);
        subscriptions.Add(arenaManager->EventClaimArenaDefenseRewardCallback, this,
                          &ArenaMenuMainState::OnClaimArenaDefenseRewardCallback);
    }
}

void ArenaMenuMainState::Unsubscribe() {
    subscriptions.Clear();
}

// Restarting drops a run still in progress, for example when the season changes during loading, so
// MainStateRoutine may begin with a loading screen left up by the run before.
void ArenaMenuMainState::RestartMainStateRoutine(bool isLoadingTransition) {
    mainRoutine.Restart(MainStateRoutine(isLoadingTransition));
}

void ArenaMenuMainState::ShowLoadingCircle() {
    // The flag lets several flows ask for the circle without enabling it twice; HideLoadingCircle
    // mirrors this and does nothing when the circle is down.
    if (!loadingVisualizer || isShowingLoadingCircle)
        return;
    isShowingLoadingCircle = true;
    loadingVisualizer->EnableLoadingCircleScreen();
}

void ArenaMenuMainState::HideLoadingCircle() {
    if (!loadingVisualizer || !isShowingLoadingCircle)
        return;
    isShowingLoadingCircle = false;
    loadingVisualizer->DisableLoadingCircleScreen();
}

Routine ArenaMenuMainState::MainStateRoutine(bool isLoadingTransition) {
    // Takes down whatever an interrupted run left up, so that at most one of the two loading
    // screens shows. isShowingTransition tells what is up now, isLoadingTransition what this run
    // wants.
    if (isShowingTransition && loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    isShowingTransition = false;
    HideLoadingCircle();
    if (isLoadingTransition && loadingVisualizer) {
        isShowingTransition = true;
        loadingVisualizer->EnableLoadingTransitionScreen();
    } else {
        ShowLoadingCircle();
    }
    // A restart keeps the same visualizer, so the panel is not loaded a second time.
    if (!arenaMenuMainVisualizer->IsLoadPanelCalled())
        arenaMenuMainVisualizer->LoadPanel();
    // Comes before the drawing because RefreshDisplayAll expects an active defence squad and logs
    // an error without one.
    co_await SetupDefaultDefenseSquad();
    // The second condition matters after a season change: OnSeasonChanged has just sent a request,
    // and drawing before its answer would show the old record.
    co_await WaitUntil([this] {
        return arenaMenuMainVisualizer->IsPanalLoaded() && (!arenaManager || !arenaManager->IsGetRequesting());
    });
    if (isShowingTransition && loadingVisualizer)
        loadingVisualizer->DisableLoadingTransitionScreen();
    isShowingTransition = false;
    HideLoadingCircle();
    // The panel is filled before it is shown, so the player does not see it empty.
    RefreshDisplayAll();
    arenaMenuMainVisualizer->ShowPanel();
    topRankPopupRoutine.Restart(ShowPreviousArenaTopRankPopupRoutine());
}

// Leaves an existing active defence alone. Otherwise it fills the first preset from the active
// main squad, or from the config's default squad if the main one is absent or empty, then
// activates and uploads it.
Routine ArenaMenuMainState::SetupDefaultDefenseSquad() {
    const Ref<SquadManager> squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    if (!squadManager)
        co_return;
    const Shared<SquadTypeInfo> defense = squadManager->TryGetSquadTypeInfo(SquadTypeEnum::ArenaDefense);
    if (defense &&
        std::ranges::any_of(defense->Squads, [](const Shared<SquadInfo>& squad) { return squad && squad->IsActive; }))
        co_return;
    const Shared<SquadInfo> main = squadManager->TryGetActiveSquadInfo(SquadTypeEnum::Main);
    // A first preset that is there but not active is filled and made active as a new one would be.
    if (!squadManager->TryCreateNewSquad(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX) &&
        !squadManager->TryGetSquadInfo(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX))
        co_return;
    if (!main || main->CharacterCount() == 0) {
        // gameController needs no check here: squadManager came from it and is not null.
        const Ref<GameDataManager> gameData = gameController->GetGameDataManager();
        const Shared<GameConfig> config = gameData ? gameData->GetGameConfig() : nullptr;
        const std::vector<std::string> defaults = config ? config->DefaultMainSquad : std::vector<std::string>();
        // The index doubles as the position in the squad, so a blank entry leaves a gap and does
        // not shift the rest: {"a", "", "c"} puts a at 0 and c at 2.
        for (size_t i = 0; i < defaults.size(); ++i)
            if (!defaults[i].empty())
                squadManager->TryAddCharacterToSquad(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX, defaults[i],
                                                     static_cast<int>(i));
    } else {
        // Works on a clone, because the index set on the next line would otherwise change the
        // player's main squad itself.
        const Shared<SquadInfo> clone = main->Clone();
        clone->SquadIndex = START_SQUAD_INDEX;
        squadManager->TrySaveSquad(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX, clone.Get());
    }
    squadManager->SetActiveSquad(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX);
    // Set before the request: if the callback ran at once, setting the flag afterwards would undo
    // it and the wait below would never end.
    isDefenseSquadUploading = true;
    // The callback ignores its result, so a failed upload ends the wait too and the screen still
    // opens with the squad set locally.
    squadManager->UpdateSquadPreset(SquadTypeEnum::ArenaDefense, START_SQUAD_INDEX,
                                    Bind(this, [this](bool) { isDefenseSquadUploading = false; }));
    co_await WaitWhile([this] { return isDefenseSquadUploading; });
}

void ArenaMenuMainState::RefreshDisplayAll() {
    if (!arenaMenuMainVisualizer || !stateController)
        return;
    ArenaMenuMainVisualizer& view = *arenaMenuMainVisualizer;
    RefreshTickets();
    // Restarted on each full refresh, since the routine settles at its start whether it counts to
    // a season's end or to the next one's start.
    seasonTimeRoutine.Restart(DisplaySeasonTimeRemainRoutine());
    const bool isDuringSeason = stateController->IsDuringSeason();
    const Ref<SquadManager> squads = gameController ? gameController->GetSquadManager().Get() : nullptr;
    const Shared<SquadTypeInfo> offense = squads ? squads->TryGetSquadTypeInfo(SquadTypeEnum::ArenaOffense) : nullptr;
    // The active attack squad is looked up if the type has squads at all; otherwise null goes to
    // the view without a log. An absent defence squad is logged, because the set-up step has run
    // by then.
    const Shared<SquadInfo> attackSquad =
        offense && !offense->Squads.empty() ? squads->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense) : nullptr;
    view.SetAttackButtonDuringSeason(isDuringSeason);
    view.SetAttackSquadTeam(std::string(ATTACK_TITLE_KEY), attackSquad);
    const Shared<SquadInfo> defenseSquad =
        squads ? squads->TryGetActiveSquadInfo(SquadTypeEnum::ArenaDefense) : nullptr;
    if (!defenseSquad)
        LOG.Error("Defense squad data not found.");
    view.SetDefenseSquadTeam(std::string(DEFENSE_TITLE_KEY), defenseSquad);
    view.SetSeasonModifierEnabled(isDuringSeason);
    const Shared<ArenaCampaignData> campaign = arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr;
    // Without a campaign the view receives an empty optional, which differs from a campaign with
    // an empty list of modifiers.
    view.SetSeasonModifier(campaign ? std::optional(campaign->ModifierIds) : std::nullopt);
    RefreshRank();
    view.SetDefenseReward(stateController->ClaimableDefenseRewardCount() > 0);
}

// Both ticket definitions must be found before anything is written; if one is absent, both counts
// on screen stay as they were.
void ArenaMenuMainState::RefreshTickets() {
    const Ref<GameDataManager> gameData = gameController ? gameController->GetGameDataManager() : nullptr;
    const Shared<ArenaTicketData> standard =
        gameData ? gameData->TryGetArenaTicketDataByType(ArenaTicketTypeEnum::StandardArenaTicket) : nullptr;
    if (!standard) {
        LOG.Error("Standard arena ticket data not found.");
        return;
    }
    // gameData needs no check: the standard ticket could not have been found without it.
    const Shared<ArenaTicketData> prime = gameData->TryGetArenaTicketDataByType(ArenaTicketTypeEnum::PrimeArenaTicket);
    if (!prime) {
        LOG.Error("Prime arena ticket data not found.");
        return;
    }
    arenaMenuMainVisualizer->SetTicketsAmount(
        TicketText(userDataManager.Get(), *standard, ArenaTicketTypeEnum::StandardArenaTicket,
                   "Standard arena ticket model of player not found."),
        TicketText(userDataManager.Get(), *prime, ArenaTicketTypeEnum::PrimeArenaTicket,
                   "Prime arena ticket model of player not found."));
}

void ArenaMenuMainState::OnPlayerArenaTicketUpdated() {
    // Ticket updates can arrive while the panel is still loading. Skipping them loses nothing,
    // because RefreshDisplayAll reads the counts once it is ready.
    if (arenaMenuMainVisualizer && arenaMenuMainVisualizer->IsPanalLoaded())
        RefreshTickets();
}

void ArenaMenuMainState::RefreshRank() {
    // Claim answers and rank updates call this at times of their own, hence the check that the
    // panel is loaded.
    if (arenaMenuMainVisualizer && arenaMenuMainVisualizer->IsPanalLoaded() && stateController)
        arenaMenuMainVisualizer->SetCurrentRank(stateController->CurrentRank(), stateController->IsDuringSeason());
}

// Counts to the current campaign's end during a season and to the next campaign's start outside
// one. If the campaign or its date is absent, the reason is logged and the timer switched off.
Routine ArenaMenuMainState::DisplaySeasonTimeRemainRoutine() {
    if (!stateController || !arenaManager || !timeManager)
        co_return;
    const bool isDuringSeason = stateController->IsDuringSeason();
    const Shared<ArenaCampaignData> campaign =
        isDuringSeason ? arenaManager->GetCurrentArenaCampaign() : arenaManager->GetNextArenaCampaign();
    const std::optional<DateTime> target =
        !campaign ? std::nullopt : (isDuringSeason ? campaign->EndDate : campaign->StartDate);
    if (!campaign || !target) {
        if (!campaign)
            LOG.Error("{0}", isDuringSeason
                                 ? "Current arena campaign is null during season while trying to display timer."
                                 : "Next arena campaign is null while trying to display timer.");
        else
            LOG.Error("{0}", isDuringSeason ? "Current arena campaign end date is null."
                                            : "Next arena campaign start date is null.");
        arenaMenuMainVisualizer->SetSeasonTimer(false, isDuringSeason, {});
        co_return;
    }
    TimeRemainRecorder recorder;
    // Looks at the server time each frame but writes to the view just when the recorder finds the
    // value different from the one shown.
    while (true) {
        const TimeSpan remaining = *target - timeManager->CurrentServerTime();
        // Ends below zero, so exactly zero can still be drawn. The last text stays until a season
        // change restarts the screen's routine.
        if (remaining < TimeSpan())
            co_return;
        if (!recorder.IsSameAsRecordedValue(remaining)) {
            recorder.SetShownValue(remaining);
            arenaMenuMainVisualizer->SetSeasonTimer(true, isDuringSeason, recorder.GetLocalizedShownTime());
        }
        co_await NextFrame();
    }
}

// Shows last season's top ranks once, then leaves the result marked as seen. Where there is no
// popup to show, it goes straight to claiming the reward.
Routine ArenaMenuMainState::ShowPreviousArenaTopRankPopupRoutine() {
    if (!arenaManager || !stateController)
        co_return;
    std::string previousCampaignId;
    // The call also fills previousCampaignId, which the request and the seen mark below rely on.
    if (arenaManager->IsPreviousArenaSeasonResultSeen(previousCampaignId)) {
        // The result is marked seen as the popup opens, so a game left before the popup was closed, or a claim that
        // failed, would leave the season's reward unclaimed for good: a reward still claimable is claimed now.
        ClaimPreviousSeasonReward();
        co_return;
    }
    const Shared<ArenaSeasonModel> previous = PreviousSeason();
    const int previousRank = previous ? previous->Rank : 0;
    ShowLoadingCircle();
    // The waits also end when the state controller is gone, which is why it is tested again after
    // each of them.
    co_await WaitUntil([this] { return !stateController || stateController->IsGetRankFinished(); });
    if (!stateController)
        co_return;
    stateController->RequestListTopRankArenaLeaderboard(previousCampaignId);
    co_await WaitUntil([this] { return !stateController || stateController->IsRequestingListTopRankFinished(); });
    HideLoadingCircle();
    if (!stateController)
        co_return;
    // A reference into the controller's data, used up to the end of the method with no wait in
    // between that would let the list change underneath it.
    const auto& top = stateController->TopRankItemModels();
    if (top && !top->empty() && topRankPopupVisualizer) {
        topRankPopupVisualizer->ShowPopup(previousRank, *top);
        // Marked as seen only on the branch that opens the popup. With an empty list the result
        // stays unseen, so the next run of the routine asks for it again.
        arenaManager->SaveSeenArenaSeasonResultCampaignInPlayerPref(previousCampaignId);
    } else {
        ClaimPreviousSeasonReward();
    }
}

Shared<ArenaSeasonModel> ArenaMenuMainState::PreviousSeason() const {
    return userDataManager ? userDataManager->UserData().GetPlayerArenaSeason().PreviousArenaSeason() : nullptr;
}

void ArenaMenuMainState::ClaimPreviousSeasonReward() {
    const Shared<ArenaSeasonModel> previous = PreviousSeason();
    // With nothing claimable the method returns before raising the circle, because no answer would
    // come to take it down. Callers may therefore use it without checking first.
    if (!arenaManager || !previous || !previous->IsClaimable)
        return;
    ShowLoadingCircle();
    arenaManager->ClaimSeasonReward(previous->CampaignId);
}

void ArenaMenuMainState::OnClaimSeasonRewardCallback(bool isSuccess, const Shared<ClaimRewardModel>& model) {
    // Comes before the checks, so the circle raised for the claim goes down on failure as well.
    HideLoadingCircle();
    if (!isSuccess || !model) {
        DebugLogHelper::Log("ArenaMenuMainState| OnClaimSeasonRewardCallback: Failed to claim season reward.",
                            LogLevel::Exception);
        return;
    }
    if (rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(model->Rewards, true);
    RefreshRank();
}

// Ignores both the outcome and the rewards, and merely draws the rank again from the state
// controller.
void ArenaMenuMainState::OnClaimRewardCallback(bool, const Shared<ClaimRewardModel>&) {
    RefreshRank();
}

void ArenaMenuMainState::OnAttackButtonClicked() {
    // Outside a season the press shows a toast and the state does not change. The defence button
    // has no such check, so the defence can be edited between seasons too.
    if (stateController && stateController->IsDuringSeason()) {
        stateController->ChangeState(ArenaMenuStateTypeEnum::Attack);
        return;
    }
    if (toastPopupVisualizer)
        toastPopupVisualizer->ShowToastMessage(OFF_SEASON_ATTACK_KEY);
}

void ArenaMenuMainState::OnDefenseButtonClicked() {
    if (!stateController)
        return;
    stateController->SelectSquadType(SquadTypeEnum::ArenaDefense);
    stateController->ChangeState(ArenaMenuStateTypeEnum::Squad);
}

void ArenaMenuMainState::OnShopButtonClicked() {
    StateNavigationHelper::NavigateWithPushData(SHOP_ARENA_STATE, SHOP_MENU_STATE, Name(), {});
}

void ArenaMenuMainState::OnDefenseRewardsButtonClicked() {
    if (!stateController || !arenaManager || stateController->ClaimableDefenseRewardCount() == 0 ||
        claimingDefenseRewardCount)
        return;
    ShowLoadingCircle();
    // The count as it stood at the press is kept, since the live one may have been updated by the
    // time the answer arrives.
    claimingDefenseRewardCount = stateController->ClaimableDefenseRewardCount();
    arenaManager->ClaimArenaDefenseReward();
}

void ArenaMenuMainState::OnClaimArenaDefenseRewardCallback(bool isSuccess,
                                                           const Shared<ClaimArenaDefenseRewardModel>& model) {
    HideLoadingCircle();
    if (!isSuccess) {
        LOG.Error("Claim defense reward not success.");
        return;
    }
    // Without a count stored by a press, the answer is neither reported nor shown, so a second
    // answer to the same claim has no effect either.
    if (!claimingDefenseRewardCount)
        return;
    // Takes the count and empties the optional in one step. Analytics and the popup's text then
    // use the same number.
    const int count = *std::exchange(claimingDefenseRewardCount, std::nullopt);
    if (gameController && gameController->GetPelAnalyticsHandler())
        gameController->GetPelAnalyticsHandler()->SendArenaDefenseReward(count);
    // The popup depends on the answer carrying rewards; the analytics event above is sent without
    // them.
    if (rewardPopupVisualizer && model && model->ClaimRewardResult)
        rewardPopupVisualizer->ShowDescriptionRewards(model->ClaimRewardResult->Rewards,
                                                      std::string(DEFENSE_REWARD_DESCRIPTION_KEY),
                                                      {std::to_string(count)}, false);
}

void ArenaMenuMainState::OnLeaderboardButtonClicked() {
    if (!stateController || !stateController->IsDuringSeason()) {
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(OFF_SEASON_LEADERBOARD_KEY);
        return;
    }
    // Both leaderboard buttons share one handler: this one opens it with true, the rewards button
    // with false.
    if (arenaLeaderboardHandler)
        arenaLeaderboardHandler->Open(true);
}

void ArenaMenuMainState::OnLeaderboardRewardsButtonClicked() {
    if (!stateController || !stateController->IsDuringSeason()) {
        if (toastPopupVisualizer)
            toastPopupVisualizer->ShowToastMessage(OFF_SEASON_REWARDS_KEY);
        return;
    }
    if (arenaLeaderboardHandler)
        arenaLeaderboardHandler->Open(false);
}

void ArenaMenuMainState::OnHistoryButtonClicked() {
    if (arenaMatchHistoryHandler)
        arenaMatchHistoryHandler->OpenPopup();
}

void ArenaMenuMainState::OnBackButtonClicked() {
    // Navigation data takes precedence: a player sent here from another screen returns there, and
    // the operation selection is the fallback.
    if (HasNavigationBackData()) {
        NavigateBack();
        return;
    }
    if (stateController)
        stateController->GoToOperationSelection();
}

// The leaderboard handler keeps its own copy of the rank, so it is told first, whether or not this
// screen's panel has loaded.
void ArenaMenuMainState::OnCurrentRankUpdated(int rank) {
    if (arenaLeaderboardHandler)
        arenaLeaderboardHandler->SetCurrentRank(rank);
    RefreshRank();
}

void ArenaMenuMainState::OnClaimableDefenseRewardCountUpdated(int count) {
    // An update that comes before the panel is loaded may be dropped, because RefreshDisplayAll
    // reads the count from the state controller later.
    if (arenaMenuMainVisualizer && arenaMenuMainVisualizer->IsPanalLoaded())
        arenaMenuMainVisualizer->SetDefenseReward(count > 0);
}

void ArenaMenuMainState::OnSeasonChanged(bool) {
    // The request goes out before the restart, so the routine finds it pending and waits; in the
    // other order it could draw the ended season. The event's argument is not needed, as the
    // drawing code asks the state controller.
    if (arenaManager)
        arenaManager->Get();
    RestartMainStateRoutine(false);
}

// Takes the route by value because a coroutine may resume after its caller's string is gone. For a
// route other than the two known ones it ends without using the callback.
Routine ArenaMenuMainState::GetNavigationProcess(std::string route, NavigationCallback callback) {
    if (route == SQUAD_ROUTE) {
        StateNavigationHelper::ChangeStateAndContinue(stateController.Get(), ArenaMenuStateTypeEnum::Squad, callback);
        co_return;
    }
    if (route != ATTACK_ROUTE)
        co_return;
    // The attack screen reads rank and score once, on entry, so it is not opened until the rank
    // request has finished. The squad route needs no such wait.
    co_await WaitUntil([this] { return !stateController || stateController->IsGetRankFinished(); });
    StateNavigationHelper::ChangeStateAndContinue(stateController.Get(), ArenaMenuStateTypeEnum::Attack, callback);
}

void ArenaMenuMainState::Cleanup() {
    claimingDefenseRewardCount.reset();
    // The routines go first: they use the main visualizer without null checks, and one resumed
    // after the release below would find it gone.
    seasonTimeRoutine.Stop();
    topRankPopupRoutine.Stop();
    mainRoutine.Stop();
    Unsubscribe();
    // As elsewhere in this method, the member is emptied before Dispose runs, so code called
    // during disposal sees null.
    if (arenaMenuMainVisualizer)
        std::exchange(arenaMenuMainVisualizer, nullptr)->Dispose();
    if (arenaLeaderboardHandler)
        std::exchange(arenaLeaderboardHandler, nullptr)->Dispose();
    if (arenaMatchHistoryHandler)
        std::exchange(arenaMatchHistoryHandler, nullptr)->Dispose();
    if (topRankPopupVisualizer)
        std::exchange(topRankPopupVisualizer, nullptr)->Dispose();
    if (rewardPopupVisualizer)
        std::exchange(rewardPopupVisualizer, nullptr)->Dispose();
    if (toastPopupVisualizer)
        std::exchange(toastPopupVisualizer, nullptr)->Dispose();
    // Both loading screens are taken down while their visualizer still exists, since afterwards
    // nothing could switch them off.
    if (loadingVisualizer) {
        HideLoadingCircle();
        if (isShowingTransition)
            loadingVisualizer->DisableLoadingTransitionScreen();
        isShowingTransition = false;
        std::exchange(loadingVisualizer, nullptr)->Dispose();
    }
    isShowingLoadingCircle = false;
    // Stopping the main routine can cut off the wait for the upload with this flag still set, so
    // it is cleared for the next visit.
    isDefenseSquadUploading = false;
    arenaManager = nullptr;
    timeManager = nullptr;
    leaderboardManager = nullptr;
}

void ArenaMenuMainState::OnExitState() {
    // Cleanup also runs from Dispose, so a screen that is left and then disposed passes through it
    // twice; the second pass finds the members already empty.
    Cleanup();
    BaseArenaMenuState::OnExitState();
}

void ArenaMenuMainState::Dispose() {
    Cleanup();
    BaseArenaMenuState::Dispose();
}

} // namespace pellinor
