#pragma once

#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

/// Whether a skill user's element shows a mark on one target.
struct ElementWeaknessIndicatorInfo {
    ElementWeaknessIndicatorInfo(bool isEnable, bool isResist, ElementTypeEnum element)
        : IsEnable(isEnable), IsResist(isResist), Element(element) {}

    bool IsEnable = false;
    /// Weak when false and enabled.
    bool IsResist = false;
    ElementTypeEnum Element;
};

} // namespace pellinor
