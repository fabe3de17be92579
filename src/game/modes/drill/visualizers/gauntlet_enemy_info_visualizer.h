#pragma once

#include "game/modes/drill/widgets/ui_gauntlet_enemy_info_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class CoroutineHelper;
class GameDataManager;

/// Opens the enemy of a gauntlet act's stage, with its skills described at their first level, and closes it again.
class GauntletEnemyInfoVisualizer : public BasePopupVisualizer<UIGauntletEnemyInfoPopup> {
public:
    static constexpr int ENEMY_SKILL_DETAIL_LEVEL = 1;

    void Init() override;
    void Dispose() override;
    /// Nothing while a popup is open.
    void ShowPopup(const std::string& stageId);
    void HideGauntletEnemyInfoPopup();

    /// None, logged, for a stage that the game data does not have.
    [[nodiscard]] std::optional<UIGauntletEnemyInfoPopupModel>
    ConvertToUIGauntletEnemyInfoPopupModel(const std::string& stageId) const;
    /// None for an enemy without skill texts; empty for texts that do not pair up.
    [[nodiscard]] std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>>
    ConvertToUIGauntletEnemyInfoSkillDetailNodeModels(const std::string& enemyId) const;

protected:
    void SubscribePopupEvents(UIGauntletEnemyInfoPopup& popup) override;
    void UnsubscribePopupEvents(UIGauntletEnemyInfoPopup& popup) override;

private:
    Ref<CoroutineHelper> coroutineHelper;
    Ref<GameDataManager> gameDataManager;
    RoutineSlot hideRoutine;
};

} // namespace pellinor
