/*
 * Loads the arena's main page, passes its button clicks on as events of its own and fills its
 * widgets from plain data. Call Init first, then LoadPanel, and use the setters once onLoaded has
 * run; Dispose unloads the page and drops the services. loadArenaPanelId and uiArenaMainPanel
 * together hold the state: neither set, requested, or loaded.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/modes/arena/widgets/ui_arena_main_panel.h"

namespace pellinor {

class ArenaUIModelConverter;
class GameDataManager;
class UIPageLoader;
struct SquadInfo;

/// The view of the arena's main screen: it loads the main page, re-raises its buttons, and turns what the state hands
/// it into the widgets' models.
class ArenaMenuMainVisualizer : public Object {
public:
    // Shown in place of a number when the rank is below 1.
    static constexpr std::string_view NO_RANK_TEXT = "-";

    // These events are raised through relays from the panel's widgets, which are connected only
    // between a successful load and UnloadPanel.
    Event<> EventAttackButtonClicked;
    Event<> EventDefenseButtonClicked;
    Event<> EventPrimeTicketClicked;
    Event<> EventShopButtonClicked;
    Event<> EventDefenseRewardsButtonClicked;
    Event<> EventLeaderboardButtonClicked;
    Event<> EventLeaderboardRewardsButtonClicked;
    Event<> EventHistoryButtonClicked;

    ArenaMenuMainVisualizer();
    ~ArenaMenuMainVisualizer() override;

    void Init();
    void Dispose();
    void LoadPanel(Callback<> onLoaded = {});
    void UnloadPanel();
    bool IsLoadPanelCalled() const { return !loadArenaPanelId.IsEmpty(); }
    // While a page is loading, or after a load failed, IsLoadPanelCalled is true and this is still
    // false.
    bool IsPanalLoaded() const { return uiArenaMainPanel != nullptr; }
    // Null until the page has loaded and again after UnloadPanel, so callers have to test it.
    const Ref<UIArenaMainPanel>& Panel() const { return uiArenaMainPanel; }
    void ShowPanel();

    void SetTicketsAmount(const std::string& standardTicketText, const std::string& primeTicketText);
    void SetSeasonTimer(bool isEnabled, bool isDuringSeason, const std::string& localizedTime);
    void SetAttackSquadTeam(const std::string& localizedTitle, const Shared<SquadInfo>& squadInfo);
    void SetDefenseSquadTeam(const std::string& localizedTitle, const Shared<SquadInfo>& squadInfo);
    void SetAttackButtonDuringSeason(bool isDuringSeason);
    void SetSeasonModifierEnabled(bool isEnabled);
    void SetSeasonModifier(const std::optional<std::vector<std::string>>& modifierIds);
    void SetCurrentRank(int currentRank, bool isDuringSeason);
    void SetDefenseReward(bool hasClaimableReward);

private:
    void OnPanelLoaded(Ref<BaseUIPage> page, Callback<> onLoaded);
    void Subscribe();
    void Unsubscribe();
    bool HasPanel(std::string_view failure) const;
    void SetSquadTeam(UIArenaSetTeam& team, const std::string& titleKey, const SquadInfo* squad);
    UIArenaPairCharacterGroupModel PairGroupOf(const SquadInfo& squad, int firstIndex) const;
    UIArenaCharacterSlotModel SlotOf(const std::string& characterId) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UIPageLoader> uiPageLoader;
    // Owned here: Init creates it, and Dispose disposes of it before letting it go.
    std::unique_ptr<ArenaUIModelConverter> arenaModelConverter;
    Guid loadArenaPanelId;
    Ref<UIArenaMainPanel> uiArenaMainPanel;
};

} // namespace pellinor
