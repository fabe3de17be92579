#pragma once

#include "engine/core/guid.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/arena/widgets/ui_arena_attack_panel.h"

namespace pellinor {

class ArenaUIModelConverter;
class UIPageLoader;

/// The view of the arena's attack screen: it loads the attack page, re-raises its refresh and select buttons, and
/// fills it with the opponents, the season's modifiers, the player's rank and the timers.
class ArenaAttackVisualizer : public Object {
public:
    Event<> EventRefreshButtonClicked;
    Event<int> EventSelectOppenentButtonClicked;

    ArenaAttackVisualizer();
    ~ArenaAttackVisualizer() override;

    void Init();
    /// A second call on a loaded page only calls back.
    void LoadUIComponents(Callback<> action);
    void PopulateMainPanel(const std::optional<std::vector<std::string>>& modifierIds, int currentRank,
                           int currentScore, const std::vector<SelectedOpponentModel>& opponentInfos);
    void PopulateSeasonTimer(bool isDuringSeason, std::optional<DateTime> targetDate);
    void PopulateRefreshButton(bool isOnCooldown, const std::string& cooldownString);
    void Depopulate();
    void ShowPanel();
    void HidePanel();
    void HideOpponentInfos();
    void Dispose();
    const Ref<UIArenaAttackPanel>& Panel() const { return panel; }

private:
    Routine LoadRoutine(Callback<> action);
    void OnRefreshClicked() { EventRefreshButtonClicked(); }
    void OnSelectClicked(int index) { EventSelectOppenentButtonClicked(index); }

    std::unique_ptr<ArenaUIModelConverter> arenaModelConverter;
    RoutineSlot loadRoutine;
    Ref<UIPageLoader> pageLoader;
    Guid panelLoadedId;
    Ref<UIArenaAttackPanel> panel;
};

} // namespace pellinor
