/*
 * Connects the popup to the converter: numbers and rows come in, the converter makes a model, and
 * the popup displays it. Init has to run first, because it creates the converter that showing and
 * refreshing depend on. Refresh methods act on whatever popup is current and leave quietly or log
 * an error when there is none. Events travel the other way, from the popup's two panels to this
 * object's own events, and closing runs as a routine that ends by releasing the popup.
 */
#include "game/modes/blitz/leaderboard/blitz_leaderboard_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/blitz/blitz_manager.h"

namespace pellinor {

namespace {

// Messages logged here carry this tag, and their text starts with the name of the method that
// logged them.
constexpr Logger LOG("[BasePopupVisualizer] | ");

} // namespace

void BlitzLeaderboardVisualizer::Init() {
    BasePopupVisualizer::Init();
    UserDataModel& user = SharedContext::Get<UserDataManager>()->UserData();
    // The converter keeps working on the live user data, not on a snapshot, so models built later
    // reflect what that data holds by then.
    leaderboardModelConverter.emplace(SharedContext::Get<GameDataManager>().Get(), &user.GetPlayerData(),
                                      &user.GetPlayerBlitz(), &user.GetPlayerProfile());
}

void BlitzLeaderboardVisualizer::Dispose() {
    // Stopped first, so that a hide still in progress can't go on using a popup that is being
    // disposed.
    hideRoutine.Stop();
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup())
        popup->Dispose();
    if (leaderboardModelConverter)
        leaderboardModelConverter->Dispose();
    leaderboardModelConverter.reset();
    // The base goes last, mirroring Init, where it goes first; the popup is still looked up
    // through CurrentPopup above.
    BasePopupVisualizer::Dispose();
}

// The work happens in the load callback, which may run after this method has returned. That is why
// the tier id and rows are taken by value and moved into the lambda: references to the caller's
// data could dangle by then. The model is built from the rank, score and rows as they were at the
// call, so changes made during loading need a refresh afterwards.
void BlitzLeaderboardVisualizer::ShowPopup(std::string selectedRankingTierId, bool isShowRankingPanelFirst,
                                           int currentRank, int currentTotalScore, LeaderboardRows leaderboardRows) {
    LoadPopup(
        Bind(this, [this, tier = std::move(selectedRankingTierId), isShowRankingPanelFirst, currentRank,
                    currentTotalScore, rows = std::move(leaderboardRows)](const Ref<UIBlitzLeaderboardPopup>& popup) {
            // Dispose resets the converter, so a load that finishes after it finds none and must
            // stop here.
            if (!popup || !leaderboardModelConverter)
                return;
            const std::optional<UIBlitzLeaderboardPopupModel> model =
                leaderboardModelConverter->GetUIBlitzLeaderboardPopupModel(tier, isShowRankingPanelFirst, currentRank,
                                                                           currentTotalScore, rows);
            if (!model) {
                LOG.Error("ShowPopup: can't show popup cause populating model is null");
                // Released at once, so that the leaderboard and reward buttons can open it again.
                CleanupPopup(popup.Get());
                return;
            }
            // The popup is filled before it is shown, so no unfilled frame appears, and the
            // success event comes last, when listeners can already refresh the popup.
            popup->Init();
            popup->Populate(*model);
            popup->Show();
            RaiseEventPopupSuccessed();
        }));
}

// Relay passes an event on unchanged; the lambdas are there where arguments have to be reordered,
// added or dropped.
void BlitzLeaderboardVisualizer::SubscribePopupEvents(UIBlitzLeaderboardPopup& popup) {
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] { HideBlitzLeaderboardPopup(); });
    UIBlitzLeaderboardRankingInfoPanel& ranking = *popup.RankingInfoPanel();
    ranking.EventMyRankButtonClicked.Relay(this, EventMyRankButtonClicked);
    ranking.EventRankBadgeButtonClicked.Relay(this, EventRankTypeButtonClicked);
    subscriptions.Add(ranking.EventShowPlayerInfoButtonClicked, this,
                      [this](const UIBlitzLeaderboardPlayerScoreNodeInfoModel& info, const std::string& campaignId) {
                          // The reference belongs to whoever raised the event. Copying keeps the
                          // texts valid even if a listener repopulates the rows while handling it.
                          const UIBlitzLeaderboardPlayerScoreNodeInfoModel copy = info;
                          EventShowPlayerInfoButtonClicked(campaignId, copy);
                      });
    // Two popup events become one with a flag: fetching up sends true and fetching down sends
    // false, each with the campaign id.
    subscriptions.Add(ranking.EventLeaderboardFetchUp, this,
                      [this](const std::string& campaignId) { EventLeaderboardFetchingTriggered(campaignId, true); });
    subscriptions.Add(ranking.EventLeaderboardFetchDown, this,
                      [this](const std::string& campaignId) { EventLeaderboardFetchingTriggered(campaignId, false); });
    ranking.EventBeginDraggingLeaderboardTriggered.Relay(this, EventBeginDraggingLeaderboardTriggered);
    ranking.EventDraggingLeaderboardTriggered.Relay(this, EventDraggingLeaderboardTriggered);
    ranking.EventEndDraggingLeaderboardTriggered.Relay(this, EventEndDraggingLeaderboardTriggered);
    UIBlitzLeaderboardRewardInfoPanel& rewards = *popup.RewardInfoPanel();
    rewards.EventClaimAllButtonClicked.Relay(this, EventClaimAllAccumulateRewardButtonClicked);
    rewards.EventClaimRewardButtonClicked.Relay(this, EventClaimAccumulateRewardButtonClicked);
}

// The panel model is built from the passed rows alone, since nothing from an earlier call is kept.
// A caller who wants earlier rows to stay must pass them again. The target rank is optional and
// goes to the popup untouched.
void BlitzLeaderboardVisualizer::PopulateRankingInfoPanel(const std::string& activeCampaignId,
                                                          const std::string& selectedRankingTierId, int currentRank,
                                                          int currentTotalScore, const LeaderboardRows& leaderboardRows,
                                                          std::optional<int> targetDisplayRank) {
    const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup();
    if (!popup || !leaderboardModelConverter) {
        LOG.Error("PopulateRankingInfoPanel: can't populating cause current popup is missing");
        return;
    }
    popup->PopulateRankingInfoPanel(
        leaderboardModelConverter->GetUIBlitzLeaderboardRankingInfoPanelModel(
            activeCampaignId, selectedRankingTierId, currentRank, currentTotalScore, leaderboardRows),
        targetDisplayRank);
}

// Changes the selection on the existing badges by tier id, without building a new model, and does
// nothing when no popup is open.
void BlitzLeaderboardVisualizer::SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId) {
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup())
        popup->SetRankBadgeButtonsSelectedStatus(selectedRankingTierId);
}

void BlitzLeaderboardVisualizer::UpdateTotalScoreRewardPanel(int currentTotalScore) {
    const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup();
    if (!popup || !leaderboardModelConverter) {
        LOG.Error("UpdateTotalScoreRewardPanel: can't update cause current popup is missing");
        return;
    }
    // The reward nodes and the notification flag come from the same score, so the list and its
    // marker can't disagree about which total they describe.
    popup->UpdateTotalScoreRewardPanel(
        leaderboardModelConverter->GetUIBlitzLeaderboardTotalScoreRewardNodeModels(currentTotalScore),
        BlitzLeaderboardNotificationHelper::HasNotification(currentTotalScore));
}

void BlitzLeaderboardVisualizer::AutoScrollToScoreNode(const std::string& playerCode) {
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup())
        if (popup->RankingInfoPanel())
            popup->RankingInfoPanel()->AutoScrollToPlayerScoreNode(playerCode);
}

void BlitzLeaderboardVisualizer::PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown) {
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup())
        popup->PopulateSeasonEndDateText(countdown);
}

// The popup's close button ends up here too, as does any direct call. The routine receives the
// popup found now, along with the close event to raise, so listeners hear of the close through
// that routine.
void BlitzLeaderboardVisualizer::HideBlitzLeaderboardPopup() {
    // A second close while the first hides is the same close.
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup(); popup && !hideRoutine.IsRunning())
        hideRoutine.Restart(HideAndRelease(popup, &PopupVisualizerCore::RaiseEventCloseButtonClicked));
}

// Only empties the popup; hiding and releasing it stay with HideBlitzLeaderboardPopup.
void BlitzLeaderboardVisualizer::DepopulateBlitzLeaderboardPopup() {
    if (const Ref<UIBlitzLeaderboardPopup> popup = CurrentPopup())
        popup->Depopulate();
}

} // namespace pellinor
