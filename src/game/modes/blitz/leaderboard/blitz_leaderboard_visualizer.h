#pragma once

#include "game/modes/blitz/leaderboard/blitz_leaderboard_ui_model_converter.h"
#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

/// Loads the blitz leaderboard popup, fills it from the rows, rank and score that the blitz menu passes, refreshes its
/// parts on request and re-raises its requests. It keeps no rows of its own.
///
///     leaderboard.ShowPopup(tierId, true, rank, totalScore, rows);
class BlitzLeaderboardVisualizer : public BasePopupVisualizer<UIBlitzLeaderboardPopup> {
public:
    using LeaderboardRows = BlitzLeaderboardUIModelConverter::LeaderboardRows;

    Event<const std::string&, const std::string&> EventClaimAccumulateRewardButtonClicked;
    Event<const std::string&> EventClaimAllAccumulateRewardButtonClicked;
    Event<const std::string&, const std::string&> EventRankTypeButtonClicked;
    Event<const std::string&> EventMyRankButtonClicked;
    /// The campaign, and the row's texts as it shows them.
    Event<const std::string&, const UIBlitzLeaderboardPlayerScoreNodeInfoModel&> EventShowPlayerInfoButtonClicked;
    /// True when the rows above are wanted.
    Event<const std::string&, bool> EventLeaderboardFetchingTriggered;
    Event<const std::string&, int> EventBeginDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventEndDraggingLeaderboardTriggered;

    void Init() override;
    void Dispose() override;

    void ShowPopup(std::string selectedRankingTierId, bool isShowRankingPanelFirst, int currentRank,
                   int currentTotalScore, LeaderboardRows leaderboardRows);
    void PopulateRankingInfoPanel(const std::string& activeCampaignId, const std::string& selectedRankingTierId,
                                  int currentRank, int currentTotalScore, const LeaderboardRows& leaderboardRows,
                                  std::optional<int> targetDisplayRank = {});
    void SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId);
    void UpdateTotalScoreRewardPanel(int currentTotalScore);
    void AutoScrollToScoreNode(const std::string& playerCode);
    void PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown);
    void HideBlitzLeaderboardPopup();
    void DepopulateBlitzLeaderboardPopup();

private:
    void SubscribePopupEvents(UIBlitzLeaderboardPopup& popup) override;

    std::optional<BlitzLeaderboardUIModelConverter> leaderboardModelConverter;
    RoutineSlot hideRoutine;
};

} // namespace pellinor
