#pragma once

#include "game/foundation/string_enums.h"

namespace pellinor {

struct SettingsStateTypeColumns {
    int TypeIndex;
};
/// The tabs of the settings popup, each a state of the settings machine.
STRING_ENUM_WITH(SettingsStateTypeEnum, SettingsStateTypeColumns, (Gameplay, "Gameplay", 0), (Graphics, "Graphics", 1),
                 (Audio, "Audio", 2), (Account, "Account", 3), (Others, "Others", 4));

} // namespace pellinor
