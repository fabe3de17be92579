#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct GameplayPauseStateTypeColumns {
    int TypeIndex;
};
/// The tabs of the pause popup, each a state of the pause machine.
STRING_ENUM_WITH(GameplayPauseStateTypeEnum, GameplayPauseStateTypeColumns, (StageOverview, "StageOverview", 0),
                 (SquadDetail, "SquadDetail", 1), (Machina, "Machina", 2), (Setting, "Setting", 3));

} // namespace pellinor
