#pragma once

namespace pellinor {

struct GameplayConfigs {
    static constexpr int MaxPlayerCharacterInTeam = 4;
    static constexpr int REMOVE_ALL_STATUS_EFFECT_AMOUNT = -1;
    /// A character that carries this status effect counts as exposed.
    static constexpr const char* EXPOSED_STATUS_EFFECT_ID = "generic-exposed-damage-taken-up";
};

} // namespace pellinor
