/*
 * Declares the link between the arena leaderboard popup and the code that opens it. Entries and
 * rank values go in through the show, populate and update calls, while clicks, drags and fetch
 * requests come back out as events that each carry at least one string. A converter is held beside
 * the popup as an optional, so it can be absent for part of the object's life.
 */
#pragma once

#include "game/modes/arena/leaderboard/arena_leaderboard_ui_model_converter.h"
#include "game/modes/arena/leaderboard/ui_arena_leaderboard_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

/// Loads the arena leaderboard popup, fills it from the board's entries, refreshes its parts on request and re-raises
/// its buttons and scroll signals.
class ArenaLeaderboardVisualizer : public BasePopupVisualizer<UIArenaLeaderboardPopup> {
public:
    using Entries = ArenaLeaderboardUIModelConverter::Entries;

    Event<const std::string&, const std::string&> EventClaimHighestRankRewardButtonClicked;
    Event<const std::string&> EventClaimAllHighestRankRewardButtonClicked;
    Event<const std::string&> EventMyRankButtonClicked;
    Event<const std::string&, bool> EventLeaderboardFetchingTriggered;
    Event<const std::string&, int> EventBeginDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventDraggingLeaderboardTriggered;
    Event<const std::string&, int> EventEndDraggingLeaderboardTriggered;

    void Init() override;
    void Dispose() override;

    void ShowPopup(bool isShowRankingPanelFirst, int currentRank, Entries leaderboardItemModels);
    void PopulateSeasonEndDateText(const std::string& localizedSeasonEndDateText);
    // Given no target rank, the popup's ranking panel goes back to the first row; given one, it
    // jumps to the row with that rank.
    void PopulateRankingInfoPanel(const std::string& activeCampaignId, int currentRank,
                                  const Entries& leaderboardItemModels, std::optional<int> targetDisplayRank = {});
    void UpdateHighestRankRewardPanel(int highestRank);
    void AutoScrollToPlayerNode(const std::string& playerId);
    void HideArenaLeaderboardPopup();
    void DepopulateArenaLeaderboardPopup();

    // Test the optional before reading through it, since it starts out empty.
    const std::optional<ArenaLeaderboardUIModelConverter>& Converter() const { return leaderboardModelConverter; }

private:
    void SubscribePopupEvents(UIArenaLeaderboardPopup& popup) override;

    std::optional<ArenaLeaderboardUIModelConverter> leaderboardModelConverter;
    RoutineSlot hideRoutine;
};

} // namespace pellinor
