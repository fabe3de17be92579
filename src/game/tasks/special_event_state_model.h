#pragma once

#include <string>

namespace pellinor {

/// What the special-event menu opens on when another screen sends the player there.
struct CachedSpecialEventStateModel {
    std::string CurrentSelectedSpecialEventId;
};

/// The key of the menu's entry in a navigation's data.
inline constexpr char SPECIAL_EVENT_MENU_STATE[] = "SpecialEventMenuState";

} // namespace pellinor
