#pragma once

#include "game/combat/battle/stage_result_data.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/widgets/ui_match_faction_info_group.h"
#include "game/services/assets/load_handle.h"

namespace pellinor {

/// One total HP bar per side, with the sides' names and the match timer, in the modes that show the sides as wholes
/// (the arena). A timer or maximum HP given before the group has arrived is kept and applied when it does.
class GameplayMatchFactionInfoVisualizer : public Object {
public:
    static constexpr std::string_view MATCH_FACTION_INFO_GROUP_PATH = "MatchFactionInfoGroup";

    void Init(bool isSupported);
    void Populate(GameplayFactionEnum faction, const FactionTotalHPModel& hpData,
                  const Shared<CharacterBarColorModel>& barColor, const std::string& teamName);
    void PopulateTimer(float time);
    void ShowUIComponents();
    void HideUIComponents();
    void OnDamageTaken(float hpAfter, GameplayFactionEnum faction);
    void OnHealingReceived(float hpAfter, GameplayFactionEnum faction);
    void OnMaxHPUpdated(float newMaxHP, float newCurrentHP, GameplayFactionEnum faction);
    void Dispose();

    const Ref<UIMatchFactionInfoGroup>& Group() const { return matchInfoGroup; }
    std::optional<float> LastHP(GameplayFactionEnum faction) const;

private:
    static Logger Log() { return Logger("GameplayMatchFactionInfoVisualizer: "); }
    bool CanAct(std::string_view operation, std::string_view missingGroupText) const;
    void LoadGroup();
    void OnGroupLoaded();
    Routine PopulateSideRoutine(GameplayFactionEnum faction, UIArenaTeamBarModel model);

    bool isSupportedMode = false;
    bool isLoading = false;
    bool isDisposed = false;
    LoadHandle matchInfoGroupHandle;
    Ref<UIMatchFactionInfoGroup> matchInfoGroup;
    std::optional<std::map<GameplayFactionEnum, float>> teamHPLookUp;
    RoutineSlot populatePlayerSideRoutine, populateEnemySideRoutine;
    std::optional<float> pendingTimer;
    std::map<GameplayFactionEnum, std::pair<float, float>> pendingMaxHP;
};

} // namespace pellinor
