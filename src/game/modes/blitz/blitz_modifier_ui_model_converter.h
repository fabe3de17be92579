#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/presentation/widgets/ui_precombat.h"

namespace pellinor {

class GameDataManager;
class PlayerBlitz;

/// The blitz's lines for the battle screens: the season's modifiers and the share of intensity chosen for the run.
class BlitzModifierUIModelConverter {
public:
    BlitzModifierUIModelConverter(Ref<GameDataManager> gameDataManager, PlayerBlitz* playerBlitz);

    /// Null without an active campaign.
    Shared<UIBaseGameplayModifierPanelModel>
    CreateUIBlitzObjectivePanelModel(DifficultyEnum selectedDifficulty,
                                     const std::optional<std::vector<std::string>>& selectedIntensityIds) const;
    /// The percent without its sign; none without a difficulty or without a chosen intensity.
    [[nodiscard]] std::optional<std::string>
    TryGetIntensityLevelPercent(DifficultyEnum selectedDifficulty,
                                const std::optional<std::vector<std::string>>& selectedIntensityIds) const;
    void Dispose();

private:
    Ref<GameDataManager> gameDataManager;
    PlayerBlitz* playerBlitz;
    const float PERCENT_MULTIPLIER = 100.0f;
};

} // namespace pellinor
