#pragma once

#include "game/foundation/string_enums.h"

namespace pellinor {

/// Which story an act is played for, as the story menus and the tutorial pass it.
enum class StoryType { None = -1, Main = 0, Side = 1, Tutorial = 2 };

// clang-format off
STRING_ENUM_WITH(StorytellingStateTypeEnum, StateTypeColumns,
    (Idle, "Idle", 0), (Start, "Start", 1), (PreCombat, "PreCombat", 2), (Combat, "Combat", 3),
    (PostCombat, "PostCombat", 4), (End, "End", 5));
// clang-format on

} // namespace pellinor
