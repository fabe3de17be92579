/*
 * Runs the arena leaderboard, from its first page to paging, the season countdown and the rank
 * rewards. Init asks for a default page in the background, and Open refuses until that page has
 * arrived. The visualizer reports what the player does, this class turns it into requests to the
 * managers, and their callbacks update the rows and rank kept here. Default and later pages share
 * the flag isRequestGetLeaderboard, so one leaderboard request runs at a time. Claims have a flag
 * of their own and cover the screen with a loading circle until the reply.
 */
#include "game/modes/arena/leaderboard/arena_leaderboard_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/reward_models.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/time_manager.h"
#include "game/modes/arena/arena_manager.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/leaderboard_manager.h"

#include <algorithm>
#include <utility>

namespace pellinor {

namespace {

constexpr Logger LOG("ArenaLeaderboardHandler: ");

} // namespace

// Collects the managers, wires the events and starts loading the default page. The given rank is
// used until OnGetArena brings a newer one.
void ArenaLeaderboardHandler::Init(int rank) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    userDataManager = game->GetUserDataManager();
    leaderboardManager = game->GetLeaderboardManager().Get();
    arenaManager = game->GetArenaManager().Get();
    timeManager = game->GetTimeManager();
    currentRank = rank;
    // A pointer and not a copy, so the routine that waits for the channel id sees it when it is
    // filled in later.
    playerArena = &userDataManager->UserData().GetPlayerArena();
    currentCampaignData = arenaManager->GetCurrentArenaCampaign();

    leaderboardVisualizer = MakeOwned<ArenaLeaderboardVisualizer>();
    leaderboardVisualizer->Init();
    rewardPopupVisualizer.Init();
    loadingVisualizer.Init();

    leaderboardManager->EventListDefaultArenaLeaderboardCallback.Add(
        this, &ArenaLeaderboardHandler::OnListDefaultArenaLeaderboard);
    leaderboardManager->EventFetchArenaLeaderboardCallback.Add(this, &ArenaLeaderboardHandler::OnFetchArenaLeaderboard);
    arenaManager->EventClaimRewardCallback.Add(this, &ArenaLeaderboardHandler::OnClaimReward);
    arenaManager->EventGetArenaCallback.Add(this, &ArenaLeaderboardHandler::OnGetArena);
    // A close by the player raises EventClosedByPlayer, unlike the silent close in Dispose.
    leaderboardVisualizer->EventCloseButtonClicked.Add(this, [this] { Close(true); });
    // A board that could not be shown is not open: the next press tries again.
    leaderboardVisualizer->EventShowPopupFailed.Add(this, [this] {
        isActive = false;
        seasonCountdownRoutine.Stop();
    });
    leaderboardVisualizer->EventClaimHighestRankRewardButtonClicked.Add(
        this, &ArenaLeaderboardHandler::OnClaimHighestRankReward);
    leaderboardVisualizer->EventClaimAllHighestRankRewardButtonClicked.Add(
        this, &ArenaLeaderboardHandler::OnClaimAllHighestRankReward);
    leaderboardVisualizer->EventMyRankButtonClicked.Add(this, &ArenaLeaderboardHandler::OnMyRankButtonClicked);
    leaderboardVisualizer->EventLeaderboardFetchingTriggered.Add(
        this, &ArenaLeaderboardHandler::OnLeaderboardFetchingTriggered);
    // Started last, so the callbacks are registered before a reply can come.
    defaultLeaderboardRoutine.Restart(GetDefaultLeaderboardRoutine());
}

// Stops the routines first, because they use the managers and the visualizer that are released
// below. The order matters further down too: the popup is closed while the visualizer still
// exists, and the loading circle is hidden before its visualizer is disposed.
void ArenaLeaderboardHandler::Dispose() {
    defaultLeaderboardRoutine.Stop();
    seasonCountdownRoutine.Stop();
    fetchLeaderboardRoutine.Stop();
    if (isActive)
        Close(false);
    // Listeners are registered under this object, so they must be removed before the manager
    // pointers are cleared.
    if (leaderboardManager) {
        leaderboardManager->EventListDefaultArenaLeaderboardCallback.Remove(this);
        leaderboardManager->EventFetchArenaLeaderboardCallback.Remove(this);
    }
    if (arenaManager) {
        arenaManager->EventClaimRewardCallback.Remove(this);
        arenaManager->EventGetArenaCallback.Remove(this);
    }
    if (leaderboardVisualizer)
        leaderboardVisualizer->Dispose();
    leaderboardVisualizer = nullptr;
    rewardPopupVisualizer.Dispose();
    HideLoading();
    loadingVisualizer.Dispose();
    userDataManager = nullptr;
    leaderboardManager = nullptr;
    arenaManager = nullptr;
    timeManager = nullptr;
    playerArena = nullptr;
    currentCampaignData = nullptr;
    defaultLeaderboardItemModels.reset();
    currentLeaderboardItemModels.clear();
    isRequestGetLeaderboard = false;
    isRequestPagingDown = false;
    isClaimingHighestRankReward = false;
    isShowLoading = false;
}

// Shows the board from the default page. It needs that page loaded and the board closed; otherwise
// it logs and changes nothing.
void ArenaLeaderboardHandler::Open(bool isShowRankingPanelFirst) {
    if (!defaultLeaderboardItemModels) {
        LOG.Info("Cannot open right now because GetDefaultArenaLeaderboardInfo is not finished yet");
        return;
    }
    if (isActive) {
        LOG.Error("Leaderboard is already active.");
        return;
    }
    // Works on a copy, so paging does not alter the default page and each opening starts from it
    // again, not from where the last one ended.
    currentLeaderboardItemModels = *defaultLeaderboardItemModels;
    // Active before the popup is asked for, so that a popup that fails at once leaves the board closed.
    isActive = true;
    // Without a campaign or an end date the board opens with no countdown.
    if (currentCampaignData && currentCampaignData->EndDate)
        seasonCountdownRoutine.Restart(SeasonCountdownRoutine(*currentCampaignData->EndDate));
    leaderboardVisualizer->ShowPopup(isShowRankingPanelFirst, currentRank, currentLeaderboardItemModels);
}

void ArenaLeaderboardHandler::Close(bool isInvokeEvent) {
    if (!isActive) {
        LOG.Info("Leaderboard is already not active.");
        return;
    }
    // Cleared before the event is raised, so a listener that opens the board again at once is not
    // turned away as already active.
    isActive = false;
    seasonCountdownRoutine.Stop();
    leaderboardVisualizer->HideArenaLeaderboardPopup();
    if (isInvokeEvent)
        EventClosedByPlayer();
}

// Sends the first request as soon as the player has a channel id, which may not be known yet when
// Init runs.
Routine ArenaLeaderboardHandler::GetDefaultLeaderboardRoutine() {
    co_await WaitUntil([this] { return playerArena && !playerArena->ChannelId().empty(); });
    if (isRequestGetLeaderboard)
        co_return;
    // Raised before the call, because the callback discards replies that arrive while the flag is
    // down.
    isRequestGetLeaderboard = true;
    leaderboardManager->ListDefaultLeaderBoard(currentCampaignData ? currentCampaignData->Id : std::string(),
                                               LeaderboardTypeEnum::Arena, playerArena->ChannelId());
}

// Requests the ranks from start to end, waits for the reply and redraws the panel. The rows are
// not returned here: OnFetchArenaLeaderboard stores them and lowers the flag this routine waits
// on. If a request is already running, none is sent, and the routine waits for that one and
// redraws with its own target rank.
Routine ArenaLeaderboardHandler::FetchLeaderboardRoutine(int start, int end, int targetRank, bool isPagingDown) {
    if (!isRequestGetLeaderboard) {
        isRequestGetLeaderboard = true;
        // Kept for the callback, which gets only the page and could not tell the direction from
        // it.
        isRequestPagingDown = isPagingDown;
        leaderboardManager->ListLeaderBoard(currentCampaignData ? currentCampaignData->Id : std::string(),
                                            LeaderboardTypeEnum::Arena, start, end, playerArena->ChannelId(), false);
    } else {
        LOG.Error("Already requesting fetch arena leaderboard");
    }
    // Ends on a failed reply as well, so the panel is then redrawn with the rows it had.
    co_await WaitUntil([this] { return !isRequestGetLeaderboard; });
    const Shared<ArenaModel> arena = playerArena->Arena();
    leaderboardVisualizer->PopulateRankingInfoPanel(arena ? arena->ActiveCampaignId : std::string(), currentRank,
                                                    currentLeaderboardItemModels, targetRank);
}

// Rewrites the season text until the end date. The time left is measured anew on each pass, so the
// waits do not add up to a drift, and the routine ends by itself once no ticks remain.
Routine ArenaLeaderboardHandler::SeasonCountdownRoutine(DateTime endDate) {
    while (true) {
        const TimeSpan left = timeManager->GetTimeLeftBeforeDate(endDate);
        if (left.Ticks() <= 0)
            co_return;
        co_await WaitRealSeconds(DateTimeHelper::GetWaitingTimeToUpdate(left));
        leaderboardVisualizer->PopulateSeasonEndDateText(LocalizationHelper::GetLocalizedString(
            LocalizationKeys::MainMenu::Operation::Arena::Leaderboard::SEASON_ENDS_TIME,
            {DateTimeHelper::GetGenericRemainingDateTimeFormat(endDate)}));
    }
}

// Stores the default page. An empty page from a successful reply still counts as loaded, because
// Open asks whether the optional has a value and not whether it holds rows.
void ArenaLeaderboardHandler::OnListDefaultArenaLeaderboard(bool isSuccess, const Entries& page) {
    if (!isRequestGetLeaderboard) {
        LOG.Error("Ignore callback because not calling get leaderboard");
        return;
    }
    isRequestGetLeaderboard = false;
    if (isSuccess)
        defaultLeaderboardItemModels = page;
}

// Decides whether a fetched page replaces the rows on show. The flag is lowered before the result
// is looked at, since the waiting routine would otherwise hang after a failure.
void ArenaLeaderboardHandler::OnFetchArenaLeaderboard(bool isSuccess, const Entries& page) {
    if (!isRequestGetLeaderboard) {
        LOG.Info("Ignore callback because not calling get leaderboard");
        return;
    }
    isRequestGetLeaderboard = false;
    // Read and reset in one step, even for a failed page, so the direction cannot carry over to
    // the next request.
    const bool isPagingDown = std::exchange(isRequestPagingDown, false);
    if (!isSuccess)
        return;
    if (isPagingDown && !currentLeaderboardItemModels.empty() && currentLeaderboardItemModels.back()) {
        // A window pulled past the last rank that brings no rank below the ones on show keeps the rows as they are:
        // left with only its last ranks, a list shorter than its view could only ever be pulled past its bottom again.
        const int lastShownRank = currentLeaderboardItemModels.back()->Rank;
        // With rank 50 last on show, a page of 31 to 50 brings nothing below and is dropped, while
        // one of 41 to 60 is taken. Null entries do not count as ranks.
        const bool bringsRanksBelow = std::ranges::any_of(
            page, [&](const Shared<ArenaLeaderboardItemModel>& entry) { return entry && entry->Rank > lastShownRank; });
        if (!bringsRanksBelow)
            return;
    }
    // A window that lies wholly beyond the last rank holds nobody: the rows on show stay, as for a failed page.
    if (!page.empty())
        currentLeaderboardItemModels = page;
}

// Only the stored rank changes; the panel takes it up at the next opening or fetch.
void ArenaLeaderboardHandler::OnGetArena(bool isSuccess, Shared<GetArenaResponseModel> reply) {
    if (isSuccess && reply)
        currentRank = reply->Rank;
}

// The flag keeps enable and disable calls paired: a second ShowLoading does nothing, and
// HideLoading can be called from Dispose whether or not the circle is up.
void ArenaLeaderboardHandler::ShowLoading() {
    if (isShowLoading)
        return;
    isShowLoading = true;
    loadingVisualizer.EnableLoadingCircleScreen();
}

void ArenaLeaderboardHandler::HideLoading() {
    if (!isShowLoading)
        return;
    isShowLoading = false;
    loadingVisualizer.DisableLoadingCircleScreen();
}

// Circle and flag are set before the request, so a reply that comes at once finds both and can
// clear them.
void ArenaLeaderboardHandler::OnClaimHighestRankReward(const std::string& campaignId, const std::string& rewardId) {
    ShowLoading();
    isClaimingHighestRankReward = true;
    arenaManager->ClaimHighestRankReward(campaignId, rewardId);
}

// Claims all rewards of the campaign; the reply arrives at OnClaimReward, just as for a single
// one.
void ArenaLeaderboardHandler::OnClaimAllHighestRankReward(const std::string& campaignId) {
    ShowLoading();
    isClaimingHighestRankReward = true;
    arenaManager->ClaimAll(campaignId);
}

// Finishes a claim started here. The flag filters out replies to claims this class did not make.
void ArenaLeaderboardHandler::OnClaimReward(bool isSuccess, Shared<ClaimRewardModel> reply) {
    if (!isClaimingHighestRankReward) {
        LOG.Error("Ignore callback because not calling claim reward");
        return;
    }
    // Done before the success check, so a failed claim also frees the player from the loading
    // circle.
    isClaimingHighestRankReward = false;
    HideLoading();
    if (!isSuccess || !reply)
        return;
    rewardPopupVisualizer.ShowRewards(reply->Rewards, true);
    const Shared<ArenaModel> arena = playerArena->Arena();
    // The highest rank is read from the player's arena data, as the reply is used only for its
    // rewards; without arena data the panel gets the value for no rank.
    leaderboardVisualizer->UpdateHighestRankRewardPanel(arena ? arena->HighestRank : NONE_ARENA_RANK_VALUE);
}

// Brings the player's own row into view, by scrolling if it is loaded and by fetching the ranks
// around it if not. An unranked player has no row, so nothing happens.
void ArenaLeaderboardHandler::OnMyRankButtonClicked(const std::string&) {
    if (currentRank == NONE_ARENA_RANK_VALUE)
        return;
    // Asked for before the rows are searched, so without a range there is no scrolling either.
    const std::optional<LeaderboardRange> range =
        leaderboardManager->TryGetFetchingLeaderboardRange(currentRank, LeaderboardTypeEnum::Arena);
    if (!range) {
        LOG.Info("{0}: can't get arena leaderboard fetching range for rank {1}", "OnMyRankButtonClicked", currentRank);
        return;
    }
    const std::string ownCode = userDataManager->GetUserCode();
    for (const Shared<ArenaLeaderboardItemModel>& entry : currentLeaderboardItemModels)
        if (entry && entry->PlayerCode == ownCode) {
            // The row is already here, so no request is needed.
            leaderboardVisualizer->AutoScrollToPlayerNode(ownCode);
            return;
        }
    fetchLeaderboardRoutine.Restart(FetchLeaderboardRoutine(range->Start, range->End, currentRank));
}

// Loads the neighbouring ranks when the player pulls the list past one of its ends. The rows are
// taken to be in rank order, so the first and last give the span on show.
void ArenaLeaderboardHandler::OnLeaderboardFetchingTriggered(const std::string&, bool isFetchingUp) {
    if (currentLeaderboardItemModels.empty()) {
        LOG.Info("OnLeaderboardFetchingTriggered: can't fetching leaderboard because currentLeaderboardItemModels is "
                 "missing");
        return;
    }
    const int firstRank = currentLeaderboardItemModels.front()->Rank;
    const int lastRank = currentLeaderboardItemModels.back()->Rank;
    const std::optional<LeaderboardRange> range = leaderboardManager->TryGetFetchingLeaderboardRange(
        firstRank, lastRank, LeaderboardTypeEnum::Arena, isFetchingUp);
    if (!range) {
        LOG.Info("{0}: can't get arena leaderboard fetching range for floor rank {1}ceiling rank {2} with fetching {3}",
                 "OnLeaderboardFetchingTriggered", firstRank, lastRank, isFetchingUp ? "up" : "down");
        return;
    }
    // The target is the row at the end that was pulled. With ranks 21 to 40 on show, fetching up
    // targets 21, and fetching down targets 40 and marks the request as paging down.
    fetchLeaderboardRoutine.Restart(
        FetchLeaderboardRoutine(range->Start, range->End, isFetchingUp ? firstRank : lastRank, !isFetchingUp));
}

} // namespace pellinor
