/*
 * Connects the arena leaderboard popup with the rest of the arena code: it loads and fills the
 * popup, passes its clicks and drags on as events, and refreshes single parts while it is open.
 * Init has to come before ShowPopup, since it creates the converter that every fill goes through.
 * Loading completes through a callback, so the popup or the converter may be absent when a method
 * runs, and the methods check for that first.
 */
#include "game/modes/arena/leaderboard/arena_leaderboard_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_notification_helper.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[BasePopupVisualizer] | ");

} // namespace

// The base is set up first, then the converter is built around the current user's data. A repeated
// call replaces the earlier converter.
void ArenaLeaderboardVisualizer::Init() {
    BasePopupVisualizer::Init();
    UserDataModel& user = SharedContext::Get<UserDataManager>()->UserData();
    leaderboardModelConverter.emplace(SharedContext::Get<GameDataManager>().Get(), &user.GetPlayerData(),
                                      &user.GetPlayerArena(), &user.GetPlayerProfile());
}

// Stops the hide routine first so that it can't go on working with a popup being disposed. The
// base is disposed last, after the popup and converter that belong to this class.
void ArenaLeaderboardVisualizer::Dispose() {
    hideRoutine.Stop();
    if (const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup())
        popup->Dispose();
    if (leaderboardModelConverter)
        leaderboardModelConverter->Dispose();
    // An empty converter also serves as the sign of disposal: a load callback that still arrives
    // finds none and returns without touching the popup.
    leaderboardModelConverter.reset();
    BasePopupVisualizer::Dispose();
}

// Takes the entries by value and moves them into the callback, which therefore owns them until the
// popup is loaded, however long that takes. Ends in the success or the failure event, except when
// the popup or the converter is missing, where it returns silently.
void ArenaLeaderboardVisualizer::ShowPopup(bool isShowRankingPanelFirst, int currentRank,
                                           Entries leaderboardItemModels) {
    LoadPopup(Bind(this, [this, isShowRankingPanelFirst, currentRank,
                          entries = std::move(leaderboardItemModels)](const Ref<UIArenaLeaderboardPopup>& popup) {
        if (!popup || !leaderboardModelConverter)
            return;
        const std::optional<UIArenaLeaderboardPopupModel> model =
            leaderboardModelConverter->GetUIArenaLeaderboardPopupModel(isShowRankingPanelFirst, currentRank, entries);
        if (!model) {
            LOG.Error("ShowPopup: can't show popup cause populating model is null");
            // Released at once and reported, so that the leaderboard and reward buttons can open it again.
            CleanupPopup(popup.Get());
            RaiseEventPopupFailed();
            return;
        }
        // The model is checked before this point, so a popup that can't be filled is never shown.
        // Populate comes before Show so that the popup appears with its content in place.
        popup->Init();
        popup->Populate(*model);
        popup->Show();
        RaiseEventPopupSuccessed();
    }));
}

// Events that already have the right arguments are relayed unchanged; the close and fetch events
// go through lambdas. Both panels are dereferenced here, so they must exist by the time this runs.
void ArenaLeaderboardVisualizer::SubscribePopupEvents(UIArenaLeaderboardPopup& popup) {
    subscriptions.Add(popup.EventCloseButtonClicked, this, [this] { RaiseEventCloseButtonClicked(); });
    UIArenaLeaderboardRankingInfoPanel& ranking = *popup.RankingInfoPanel();
    ranking.EventMyRankButtonClicked.Relay(this, EventMyRankButtonClicked);
    // The panel has two fetch events and this class just one, so the bool carries the direction:
    // true for up, false for down.
    subscriptions.Add(ranking.EventLeaderboardFetchUp, this,
                      [this](const std::string& campaignId) { EventLeaderboardFetchingTriggered(campaignId, true); });
    subscriptions.Add(ranking.EventLeaderboardFetchDown, this,
                      [this](const std::string& campaignId) { EventLeaderboardFetchingTriggered(campaignId, false); });
    ranking.EventBeginDraggingLeaderboardTriggered.Relay(this, EventBeginDraggingLeaderboardTriggered);
    ranking.EventDraggingLeaderboardTriggered.Relay(this, EventDraggingLeaderboardTriggered);
    ranking.EventEndDraggingLeaderboardTriggered.Relay(this, EventEndDraggingLeaderboardTriggered);
    UIArenaLeaderboardRewardInfoPanel& rewards = *popup.RewardInfoPanel();
    rewards.EventClaimAllButtonClicked.Relay(this, EventClaimAllHighestRankRewardButtonClicked);
    rewards.EventClaimRewardButtonClicked.Relay(this, EventClaimHighestRankRewardButtonClicked);
}

void ArenaLeaderboardVisualizer::PopulateSeasonEndDateText(const std::string& localizedSeasonEndDateText) {
    if (const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup())
        popup->PopulateSeasonEndDateText(localizedSeasonEndDateText);
}

// Rebuilds the player's row and the whole list from the given entries, so callers pass every entry
// that should remain visible, not just new ones. targetDisplayRank goes to the popup unchanged,
// and the reward panel is left alone.
void ArenaLeaderboardVisualizer::PopulateRankingInfoPanel(const std::string& activeCampaignId, int currentRank,
                                                          const Entries& leaderboardItemModels,
                                                          std::optional<int> targetDisplayRank) {
    const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup();
    if (!popup) {
        LOG.Error("PopulateRankingInfoPanel: can't populating cause current popup is missing");
        return;
    }
    if (!leaderboardModelConverter) {
        LOG.Error("PopulateRankingInfoPanel: can't populating cause model is null");
        return;
    }
    popup->PopulateRankingInfoPanel(leaderboardModelConverter->GetUIArenaLeaderboardRankingInfoPanelModel(
                                        activeCampaignId, currentRank, leaderboardItemModels),
                                    targetDisplayRank);
}

// Refreshes the reward nodes together with the notification state, so that buttons and dot change
// in the same step. Claimed ids come from the arena model, which has to be up to date before this
// call.
void ArenaLeaderboardVisualizer::UpdateHighestRankRewardPanel(int highestRank) {
    const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup();
    if (!popup || !leaderboardModelConverter) {
        LOG.Error("UpdateHighestRankRewardPanel: can't update cause current popup is missing");
        return;
    }
    popup->UpdateHighestRankRewardPanel(
        leaderboardModelConverter->GetUIArenaLeaderboardHighestRankRewardNodeModels(highestRank),
        ArenaLeaderboardNotificationHelper::HasNotification());
}

void ArenaLeaderboardVisualizer::AutoScrollToPlayerNode(const std::string& playerId) {
    if (const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup())
        if (popup->RankingInfoPanel())
            popup->RankingInfoPanel()->AutoScrollToPlayerNode(playerId);
}

// Does nothing without an open popup. The routine is kept in a member so that Dispose can stop it
// midway.
void ArenaLeaderboardVisualizer::HideArenaLeaderboardPopup() {
    if (const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup())
        hideRoutine.Restart(HideAndRelease(popup));
}

void ArenaLeaderboardVisualizer::DepopulateArenaLeaderboardPopup() {
    if (const Ref<UIArenaLeaderboardPopup> popup = CurrentPopup())
        popup->Depopulate();
}

} // namespace pellinor
