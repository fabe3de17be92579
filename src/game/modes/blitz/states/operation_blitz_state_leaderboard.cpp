// The blitz state's season leaderboard, reward claims and previous-season reward.

#include "game/backend/models/blitz_models.h"
#include "game/backend/models/leaderboard_models.h"
#include "game/backend/models/reward_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/foundation/logging.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_squad_info_visualizer.h"
#include "game/modes/blitz/leaderboard/blitz_leaderboard_visualizer.h"
#include "game/modes/blitz/states/operation_blitz_state.h"
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"
#include "game/modes/blitz/visualizers/blitz_popup_visualizers.h"
#include "game/social/leaderboard_manager.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/reward_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}|", "OperationBlitzState");

} // namespace

// Wires the leaderboard view's events to this state's handlers, all registered through
// `subscriptions`. Without a view nothing is registered, so the view has to exist before this
// runs.
void OperationBlitzState::SubscribeLeaderboardEvents() {
    if (!leaderboardVisualizer)
        return;
    BlitzLeaderboardVisualizer& board = *leaderboardVisualizer;
    subscriptions.Add(board.EventMyRankButtonClicked, this, &OperationBlitzState::OnMyRankButtonClicked);
    subscriptions.Add(board.EventRankTypeButtonClicked, this, &OperationBlitzState::OnRankTypeButtonClicked);
    subscriptions.Add(board.EventLeaderboardFetchingTriggered, this,
                      &OperationBlitzState::OnLeaderboardFetchingTriggered);
    // Begin, move and end of a drag share one handler, so the badge is set again at each stage of
    // the scroll and also matches the row on which the drag ends.
    for (auto* dragging : {&board.EventBeginDraggingLeaderboardTriggered, &board.EventDraggingLeaderboardTriggered,
                           &board.EventEndDraggingLeaderboardTriggered})
        subscriptions.Add(*dragging, this, &OperationBlitzState::UpdateRankBadgeSelectedStatus);
    // The view reports its own row model. The lambda builds the state's model from its code and
    // three texts, so the handler and `currentScoreNodeInfo` don't depend on the widget's type.
    subscriptions.Add(board.EventShowPlayerInfoButtonClicked, this,
                      [this](const std::string& campaignId, const UIBlitzLeaderboardPlayerScoreNodeInfoModel& row) {
                          OnShowPlayerInfoButtonClicked(campaignId, BlitzLeaderboardPlayerScoreNodeInfoModel(
                                                                        row.PlayerCode, row.PlayerNameText,
                                                                        row.PlayerTitleText, row.PlayerTotalScoreText));
                      });
    subscriptions.Add(board.EventClaimAccumulateRewardButtonClicked, this,
                      &OperationBlitzState::OnClaimAccumulateRewardButtonClicked);
    subscriptions.Add(board.EventClaimAllAccumulateRewardButtonClicked, this,
                      &OperationBlitzState::OnClaimAllAccumulateRewardButtonClicked);
}

// Asks for the player's own rank, one request at a time. A call made while an answer is pending is
// dropped, not queued. OnGetRankBossRaidLeaderboardCallback clears the flag and stores the result.
void OperationBlitzState::GetPlayerBlitzRankInfo() {
    if (isRequestGetPlayerRank || !leaderboardManager)
        return;
    // Set first: the service may answer within the call from its cache.
    isRequestGetPlayerRank = true;
    leaderboardManager->GetRankBossRaidLeaderboardBackendRequest();
}

void OperationBlitzState::OnGetRankBossRaidLeaderboardCallback(bool isSuccess,
                                                               Shared<BossRaidRankInfoResponseModel> rankInfo) {
    // Cleared before the result is checked, so a failed answer doesn't block the next request. On
    // failure the last known score and rank stay in place.
    isRequestGetPlayerRank = false;
    if (!isSuccess || !rankInfo)
        return;
    currentTotalScore = rankInfo->Score;
    currentRank = rankInfo->Rank;
}

// Requests the campaign's first window without naming a range. It shares `isRequestGetLeaderboard`
// with GetFetchedBlitzLeaderboardInfo, so at most one of the two reads is pending.
void OperationBlitzState::GetDefaultBlitzLeaderboardInfo() {
    if (isRequestGetLeaderboard || !leaderboardManager || !currentCampaignData)
        return;
    // Raised before the call, so that an answer arriving inside it would still find the flag set
    // and clear it for good.
    isRequestGetLeaderboard = true;
    leaderboardManager->ListDefaultLeaderBoard(currentCampaignData->Id, LeaderboardTypeEnum::Blitz);
}

// Requests the rows between `start` and `end`. When a guard fails it returns without raising the
// flag, so a routine that waits on the flag afterwards goes straight on with the rows already
// held.
void OperationBlitzState::GetFetchedBlitzLeaderboardInfo(int start, int end) {
    if (isRequestGetLeaderboard || !leaderboardManager || !currentCampaignData)
        return;
    isRequestGetLeaderboard = true;
    leaderboardManager->ListLeaderBoard(currentCampaignData->Id, LeaderboardTypeEnum::Blitz, start, end, {}, false);
}

void OperationBlitzState::OnListDefaultBossRaidLeaderboardCallback(bool isSuccess, const LeaderboardRows& rows) {
    // Lowered on failure too, because FetchLeaderboardRoutine waits on this flag and would
    // otherwise never go on.
    isRequestGetLeaderboard = false;
    if (!isSuccess)
        return;
    currentLeaderboardItemModels = rows;
    // A leaderboard opened before the first window came shows it now, under the top tier it was opened on; while a
    // fetch waits, that fetch fills the list instead.
    if (!leaderboardVisualizer || !leaderboardVisualizer->CurrentPopup() || fetchLeaderboardRoutine.IsRunning() ||
        !gameDataManager || !currentCampaignData)
        return;
    const Rows<BlitzRankingTierData> tiers =
        gameDataManager->TryGetAllOrderedBlitzRankingTierByCampaignId(currentCampaignData->Id);
    // No target rank is passed, since this is the first fill and there is no earlier scroll
    // position to keep.
    if (!tiers.empty())
        leaderboardVisualizer->PopulateRankingInfoPanel(currentCampaignData->Id, tiers.front()->Id, currentRank,
                                                        currentTotalScore, currentLeaderboardItemModels, std::nullopt);
}

// Only stores the window. FetchLeaderboardRoutine, which waits for the flag to drop, redraws the
// panel, because it knows the tier and the target rank. After a failure the old rows stay and are
// drawn again.
void OperationBlitzState::OnFetchBossRaidLeaderboardCallback(bool isSuccess, const LeaderboardRows& rows) {
    isRequestGetLeaderboard = false;
    if (isSuccess)
        currentLeaderboardItemModels = rows;
}

// A fetch that finds a read under way waits for it to answer and then asks for its own window: taking the other
// read's rows would show another tier's players under this tier's badge, or miss the row that paging aims at.
Routine OperationBlitzState::FetchLeaderboardRoutine(std::string rankingTierId, int start, int end,
                                                     std::optional<int> targetDisplayRank) {
    // Needed because the request below does nothing while the flag is up, so without this wait the
    // routine's own window would never be asked for.
    co_await WaitUntil([this] { return !isRequestGetLeaderboard; });
    GetFetchedBlitzLeaderboardInfo(start, end);
    // Holds the redraw until the answer to this routine's own request has replaced the rows.
    co_await WaitUntil([this] { return !isRequestGetLeaderboard; });
    // Runs before the panel is filled, so the player's rank shown beside the list agrees with the
    // player's row in it.
    UpdateCurrentRankingInfo();
    // Without a blitz model the panel gets an empty campaign id, but the list is still drawn.
    const Shared<BlitzModel> blitz = blitzManager ? blitzManager->GetPlayerBlitzModel() : nullptr;
    if (leaderboardVisualizer)
        leaderboardVisualizer->PopulateRankingInfoPanel(blitz ? blitz->ActiveCampaignId : std::string(), rankingTierId,
                                                        currentRank, currentTotalScore, currentLeaderboardItemModels,
                                                        targetDisplayRank);
}

// Looks for the player's own row in the window. If its rank differs from the stored one, rank and
// score are taken from the row together: with 12 stored and a row at rank 9, both values now come
// from that row. When the window doesn't contain the player, the stored values stay.
void OperationBlitzState::UpdateCurrentRankingInfo() {
    const std::string code = userDataManager ? userDataManager->GetUserCode() : std::string();
    for (const Shared<BossRaidLeaderboardItemModel>& row : currentLeaderboardItemModels)
        if (row && row->PlayerCode == code) {
            if (row->Rank != currentRank) {
                currentRank = row->Rank;
                currentTotalScore = row->AccumulatedScore;
            }
            return;
        }
}

// Opens the popup on the first of the ordered tiers with whatever rows are held. The list may
// still be empty here; OnListDefaultBossRaidLeaderboardCallback then fills it when the first
// window arrives.
void OperationBlitzState::ShowLeaderboardPopup(bool isShowRankingPanel) {
    if (!ValidateBlitzSeason() || !gameDataManager || !currentCampaignData)
        return;
    const Rows<BlitzRankingTierData> tiers =
        gameDataManager->TryGetAllOrderedBlitzRankingTierByCampaignId(currentCampaignData->Id);
    // Has to come before the reads of `tiers.front()` below, which need at least one tier.
    if (tiers.empty()) {
        LOG.Error("ShowLeaderboardPopup: can't show leaderboard popup because game data doesn't contain ordered "
                  "ranking tiers for campaignId {}",
                  currentCampaignData->Id);
        return;
    }
    if (tiers.front()->Id.empty()) {
        LOG.Error("ShowLeaderboardPopup: can't show leaderboard popup because ranking tier id is missing");
        return;
    }
    if (leaderboardVisualizer)
        leaderboardVisualizer->ShowPopup(tiers.front()->Id, isShowRankingPanel, currentRank, currentTotalScore,
                                         currentLeaderboardItemModels);
}

// Brings the player's own row into view, either by scrolling or by fetching. A player whose rank
// is NON_BLITZ_RANK_VALUE has no row to go to, so the button does nothing.
void OperationBlitzState::OnMyRankButtonClicked(const std::string& campaignId) {
    if (!ValidateBlitzSeason() || currentRank == NON_BLITZ_RANK_VALUE || !leaderboardManager || !gameDataManager)
        return;
    // Range and tier are both resolved before the list is searched, so if either lookup fails the
    // button neither scrolls nor fetches.
    const std::optional<LeaderboardRange> range =
        leaderboardManager->TryGetFetchingLeaderboardRange(currentRank, LeaderboardTypeEnum::Blitz);
    if (!range) {
        LOG.Error("OnMyRankButtonClicked: can't get blitz leaderboard fetching range for rank {}", currentRank);
        return;
    }
    const Shared<BlitzRankingTierData> tier = gameDataManager->TryGetBlitzRankingTierByRank(campaignId, currentRank);
    if (!tier) {
        LOG.Error("{0}: can't get blitz leaderboard ranking tier data for rank {1} in camapaign Id {2}",
                  "OnMyRankButtonClicked", currentRank, campaignId);
        return;
    }
    const std::string code = userDataManager ? userDataManager->GetUserCode() : std::string();
    // Null rows are skipped, as the list may hold them.
    const bool isShown = std::ranges::any_of(currentLeaderboardItemModels,
                                             [&code](const auto& row) { return row && row->PlayerCode == code; });
    // The player's row already in the list is scrolled to; otherwise the window around it is fetched.
    if (isShown) {
        if (leaderboardVisualizer)
            leaderboardVisualizer->AutoScrollToScoreNode(code);
        return;
    }
    // No target rank is passed: the window is chosen around the player, not continued from a row
    // already on screen.
    fetchLeaderboardRoutine.Restart(FetchLeaderboardRoutine(tier->Id, range->Start, range->End, std::nullopt));
}

// Jumps to a tier. The range comes from the game data for that tier, not from a rank, so it works
// for players without a rank and for tiers far from the current window.
void OperationBlitzState::OnRankTypeButtonClicked(const std::string& campaignId, const std::string& rankingTierId) {
    if (!ValidateBlitzSeason() || !gameDataManager)
        return;
    const auto range = gameDataManager->TryGetBlitzRankingFetchingRangeByTier(rankingTierId, campaignId);
    if (!range) {
        LOG.Error("OnRankTypeButtonClicked: can't get blitz leaderboard fetching range for tier {} in campaign Id {}",
                  rankingTierId, campaignId);
        return;
    }
    fetchLeaderboardRoutine.Restart(FetchLeaderboardRoutine(rankingTierId, range->Start, range->End, std::nullopt));
}

// Fetches the next window when the list is pulled past one of its ends. The edge row on that side
// decides whether there is more to load, which tier badge applies and which rank the list should
// return to.
void OperationBlitzState::OnLeaderboardFetchingTriggered(const std::string& campaignId, bool isFetchingUp) {
    if (!ValidateBlitzSeason() || !leaderboardManager || !gameDataManager)
        return;
    // Checked first because `front()` and `back()` on an empty list are undefined.
    if (currentLeaderboardItemModels.empty()) {
        LOG.Error("OnLeaderboardFetchingTriggered: there is no current leaderboard window");
        return;
    }
    const Shared<BossRaidLeaderboardItemModel>& edge =
        isFetchingUp ? currentLeaderboardItemModels.front() : currentLeaderboardItemModels.back();
    // Nothing lies above the first rank nor below the last player; each end stops paging only its own way, so a
    // window whose one row is the last player still pages up.
    if (!edge || edge->Rank == NON_BLITZ_RANK_VALUE || (isFetchingUp && edge->Rank == FIRST_BLITZ_RANK_VALUE) ||
        (!isFetchingUp && edge->IsLast))
        return;
    const Shared<BlitzRankingTierData> tier = gameDataManager->TryGetBlitzRankingTierByRank(campaignId, edge->Rank);
    if (!tier) {
        LOG.Error("{0}: can't get blitz leaderboard ranking tier data for rank {1} in camapaign Id {2}",
                  "OnLeaderboardFetchingTriggered", edge->Rank, campaignId);
        return;
    }
    // Both ends of the current window go in along with the direction, so the new range can be
    // worked out from what is already shown.
    const std::optional<LeaderboardRange> range = leaderboardManager->TryGetFetchingLeaderboardRange(
        currentLeaderboardItemModels.front()->Rank, currentLeaderboardItemModels.back()->Rank,
        LeaderboardTypeEnum::Blitz, isFetchingUp);
    if (!range) {
        LOG.Error("OnLeaderboardFetchingTriggered: can't get blitz leaderboard fetching range for rank {}", edge->Rank);
        return;
    }
    // The edge's rank is the target for the refilled list. With ranks 21 to 40 shown, paging down
    // passes 40 and paging up passes 21, so the player can go on from the same row.
    fetchLeaderboardRoutine.Restart(FetchLeaderboardRoutine(tier->Id, range->Start, range->End, edge->Rank));
}

// Selects the badge of the tier that the row at `currentIndex` belongs to. The index counts into
// the held window and is not a rank: in a window starting at rank 21, index 0 is looked up as rank
// 21.
void OperationBlitzState::UpdateRankBadgeSelectedStatus(const std::string& campaignId, int currentIndex) {
    if (!ValidateBlitzSeason() || !gameDataManager)
        return;
    // With five rows only 0 to 4 pass; -1, 5 and a null row are logged and leave the badge as it
    // was. An empty window rejects every index.
    if (currentIndex < 0 || currentIndex >= Count(currentLeaderboardItemModels) ||
        !currentLeaderboardItemModels[currentIndex]) {
        LOG.Error("UpdateRankBadgeSelectedStatus: can't update rank badge selected status because current index is "
                  "invalid");
        return;
    }
    const int rank = currentLeaderboardItemModels[currentIndex]->Rank;
    const Shared<BlitzRankingTierData> tier = gameDataManager->TryGetBlitzRankingTierByRank(campaignId, rank);
    if (!tier) {
        LOG.Error("{0}: can't get blitz leaderboard ranking tier data for rank {1} in camapaign Id {2}",
                  "UpdateRankBadgeSelectedStatus", rank, campaignId);
        return;
    }
    if (leaderboardVisualizer)
        leaderboardVisualizer->SetRankBadgeButtonsSelectedStatus(tier->Id);
}

void OperationBlitzState::OnShowPlayerInfoButtonClicked(const std::string& /*campaignId*/,
                                                        const BlitzLeaderboardPlayerScoreNodeInfoModel& scoreNodeInfo) {
    if (!ValidateBlitzSeason() || !blitzManager)
        return;
    // Kept because the answer is handled in OnBlitzGetLeaderboardRecordCallback, which takes the
    // popup's name, title and score from here. It is stored before the request so that it is there
    // whenever the answer comes. A second click replaces it.
    currentScoreNodeInfo = scoreNodeInfo;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    blitzManager->GetPlayerLeaderboardRecord(scoreNodeInfo.PlayerCode);
}

void OperationBlitzState::OnBlitzGetLeaderboardRecordCallback(bool isSuccess,
                                                              Shared<BlitzLeaderboardRecordModel> record) {
    // Comes before every early return, so the loading screen raised by the click goes away on
    // failure as well.
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (!isSuccess)
        return;
    if (!currentScoreNodeInfo) {
        LOG.Error("ShowSquadInfoPopup: can't show player info popup because current score node info is missing");
        return;
    }
    if (squadInfoVisualizer)
        squadInfoVisualizer->ShowPopup(currentScoreNodeInfo->PlayerNameText, currentScoreNodeInfo->PlayerTitleText,
                                       currentScoreNodeInfo->PlayerTotalScoreText, std::move(record));
}

void OperationBlitzState::OnClaimAccumulateRewardButtonClicked(const std::string& campaignId,
                                                               const std::string& rewardId) {
    // The loading screen is raised only after these checks, because only a claim's outcome lowers
    // it again.
    if (!ValidateBlitzSeason() || !blitzManager)
        return;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    blitzManager->ClaimAccumulateScoreReward(campaignId, rewardId);
    isClaimingAccumulateReward = true;
}

void OperationBlitzState::OnClaimAllAccumulateRewardButtonClicked(const std::string& campaignId) {
    if (!ValidateBlitzSeason() || !blitzManager)
        return;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    blitzManager->ClaimAll(campaignId);
    isClaimingAccumulateReward = true;
}

// Common end of single, claim-all and previous-season claims. It lowers the loading screen and
// shows the rewards, then refreshes the score panels only for accumulated-score claims.
void OperationBlitzState::OnClaimRewardSuccess(Shared<ClaimRewardModel> claimRewardModel) {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    if (claimRewardModel && rewardPopupVisualizer)
        rewardPopupVisualizer->ShowRewards(claimRewardModel->Rewards, true);
    // The previous-season claim doesn't set this flag, so it ends here: its reward has no place in
    // the current season's score panels.
    if (!isClaimingAccumulateReward)
        return;
    RefreshScoreInfoPanel();
    if (leaderboardVisualizer)
        leaderboardVisualizer->UpdateTotalScoreRewardPanel(currentTotalScore);
    isClaimingAccumulateReward = false;
}

void OperationBlitzState::OnClaimRewardFailed() {
    if (loadingVisualizer)
        loadingVisualizer->DisableLoadingCircleScreen();
    // Reset so that a later previous-season claim isn't taken for an accumulated-score one.
    isClaimingAccumulateReward = false;
}

// The popup closes first, whether or not a claim can follow. The outcome arrives through the same
// success and failure handlers as the other claims.
void OperationBlitzState::OnClaimPreviousSeasonButtonClicked() {
    if (blitzPreviousSeasonRankVisualizer)
        blitzPreviousSeasonRankVisualizer->HideBlitzPreviousSeasonRankPopup();
    const Shared<BlitzSeasonModel> previous =
        userDataManager ? userDataManager->UserData().GetPlayerPreviousBlitzSeason().PreviousBlitzSeason() : nullptr;
    // Returns before the loading screen goes up, since without a request no answer would come to
    // lower it.
    if (!previous || !blitzManager)
        return;
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingCircleScreen();
    blitzManager->ClaimSeasonReward(previous->CampaignId);
}

// Closes the popup without sending a claim.
void OperationBlitzState::OnClosePreviousSeasonButtonClicked() {
    if (blitzPreviousSeasonRankVisualizer)
        blitzPreviousSeasonRankVisualizer->HideBlitzPreviousSeasonRankPopup();
}

} // namespace pellinor
