#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// One objective line of an act, already in the player's language, and whether it has been met. With its key (and
/// the key's parameters) the line follows later changes of language.
struct UIGenericActObjectiveModel {
    std::string LocalizationDesc;
    bool IsCompleted = false;
    std::string LocalizationKey;
    std::vector<std::string> LocalizationParams;
};

struct ObjectiveData;

/// The line of an act's objective, with its key.
UIGenericActObjectiveModel MakeActObjectiveLine(const ObjectiveData& objective, bool isCompleted);

} // namespace pellinor
