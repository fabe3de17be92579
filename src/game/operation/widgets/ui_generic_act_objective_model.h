#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// One objective line of an act, already in the player's language, and whether it has been met.
struct UIGenericActObjectiveModel {
    std::string LocalizationDesc;
    bool IsCompleted = false;
};

} // namespace pellinor
