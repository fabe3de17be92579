#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/prelude.h"

namespace pellinor {

struct PlayerCharacterModel;
struct SquadInfo;

/// What the squad step is opened with: whose squad, for which mode and stage, and what the player may change.
struct SquadMenuHandlerParams {
    SquadTypeEnum SquadType;
    GameModeEnum GameMode;
    std::optional<int> RecommendedLevel;
    std::vector<std::string> RecommendedElements;
    std::string StageNameLocalizationKey;
    std::vector<std::string> StageNameLocalizationParams;
    /// A fixed squad of predefined characters; none for the player's own presets.
    Shared<SquadInfo> CustomSquad;
    std::vector<Shared<PlayerCharacterModel>> CustomCharacterModels;
    int SquadIndex = 0;
    bool IsShowDeployButton = true;
    std::string SubMenu;
    std::optional<int> CharacterSlot;
    std::string SelectedCharacterId;
};

} // namespace pellinor
