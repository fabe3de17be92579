#pragma once

#include "game/modes/arena/history/arena_match_history_visualizer.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

class ArenaMatchHistoryManager;
class LeaderboardManager;
class UserDataManager;

/// Runs the arena menu's match history: searches the player's matches by type, keeps each type's list while the popup
/// is open and drops a kept list that newer results show to be stale, and opens a match's detail with the opponent's
/// current rank, which it fetches once per opponent.
///
///     handler->Init();
///     handler->OpenPopup();
class ArenaMatchHistoryHandler : public Object {
public:
    static constexpr ArenaHistoryTypeEnum DEFAULT_HISTORY_TYPE = ArenaHistoryTypeEnum::All;
    static constexpr int DEFAULT_OPPONENT_RANK = 0;
    using Histories = ArenaMatchHistoryVisualizer::Histories;

    void Init();
    void Dispose();
    void OpenPopup();

    ArenaHistoryTypeEnum HistoryType() const { return historyType; }
    [[nodiscard]] const Histories* TryGetHistories(ArenaHistoryTypeEnum type) const;
    const Map<std::string, int>& OpponentRanks() const { return opponentRanks; }
    bool IsLoading() const { return isShowLoading; }
    const Owned<ArenaMatchHistoryVisualizer>& HistoryVisualizer() const { return historyVisualizer; }
    const Owned<ArenaMatchHistoryDetailVisualizer>& DetailVisualizer() const { return historyDetailVisualizer; }

    /// Stores a list of one type, newest first, and drops the kept lists of the other types that it shows to be stale.
    void UpdateHistories(ArenaHistoryTypeEnum type, Histories histories);

private:
    struct Answer {
        bool IsDone = false;
        Histories Histories;
    };

    Routine OpenRoutine();
    Routine UpdateRoutine();
    Routine OpenHistoryDetailPopupRoutine(std::string historyId);
    Routine SearchMatchHistoryRoutine(ArenaHistoryTypeEnum type, Shared<Answer> answer);
    Routine LoadHistoryAtlasesRoutine(ArenaHistoryTypeEnum type, Histories histories);
    void OnHistoryClosed();
    void OnDetailClosed();
    void OnTypeButtonClicked(ArenaHistoryTypeEnum type);
    void OnNodeMoreInfo(const std::string& historyId);
    void ShowLoading();
    void HideLoading();

    Ref<UserDataManager> userDataManager;
    Ref<ArenaMatchHistoryManager> arenaMatchHistoryManager;
    Ref<LeaderboardManager> leaderboardManager;
    Owned<ArenaMatchHistoryVisualizer> historyVisualizer;
    Owned<ArenaMatchHistoryDetailVisualizer> historyDetailVisualizer;
    LoadingVisualizer loadingVisualizer;
    RoutineSlot openRoutine, updateRoutine, detailRoutine;
    std::string playerCode;
    ArenaHistoryTypeEnum historyType = DEFAULT_HISTORY_TYPE;
    Map<ArenaHistoryTypeEnum, Histories> arenaMatchHistories;
    Map<std::string, int> opponentRanks;
    bool isShowLoading = false;
};

} // namespace pellinor
