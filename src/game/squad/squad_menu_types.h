#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/foundation/state/state_types.h"

namespace pellinor {

// clang-format off
/// The three sub-states of the squad screen, keyed by their index.
STRING_ENUM_WITH(SquadMenuSubstateTypeEnum, StateTypeColumns,
    (Display, "Display", 0), (Draft, "Draft", 1), (PactMember, "PactMember", 2));
// clang-format on

/// Where the squad screen stood when its host left for another menu, so that coming back reopens it there. A host
/// stores it in the navigation's data under its own state name.
struct CachedSquadMenuStateModel {
    CachedSquadMenuStateModel() = default;
    CachedSquadMenuStateModel(SquadMenuSubstateTypeEnum squadMenuType, int squadCharacterSlotIndex,
                              std::string cadetsMenuSelectedCharacterId, SquadTypeEnum squadType = {})
        : SquadMenuType(squadMenuType), SquadCharacterSlotIndex(squadCharacterSlotIndex),
          CadetsMenuSelectedCharacterId(std::move(cadetsMenuSelectedCharacterId)), SquadType(squadType) {}

    /// Empty when the squad screen was not open.
    SquadMenuSubstateTypeEnum SquadMenuType;
    int SquadCharacterSlotIndex = 0;
    /// The character whose screen was open over the squad screen; empty when none was.
    std::string CadetsMenuSelectedCharacterId;
    /// Given only by the arena's squad step.
    SquadTypeEnum SquadType;
};

} // namespace pellinor
