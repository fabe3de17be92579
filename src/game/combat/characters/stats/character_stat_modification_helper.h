#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/combat/characters/skill_user.h"

namespace pellinor {

class CharacterStatsModel;

/// The one table from a stat type to the value of a stats model, for reading and for overwriting.
class CharacterStatModificationHelper {
public:
    /// Empty, and logged, for a type that cannot be read.
    [[nodiscard]] static std::optional<float> TryGetStat(const CharacterStatsModel* statModel,
                                                         CharacterStatTypeEnum statType);
    /// Straight into the model: no clamp, no event.
    static bool TrySetStat(CharacterStatsModel* statModel, CharacterStatTypeEnum statType, float statValue);
    /// Stops at the first stat that cannot be written, keeping those written before it.
    static bool TryModifyCharacterStats(BaseCharacterController* character,
                                        const Map<CharacterStatTypeEnum, float>& stats);
    /// Every character is tried; each that fails is logged.
    static bool TryModifyCharactersStats(const CharacterList& characters,
                                         const Map<CharacterStatTypeEnum, float>& stats);
};

} // namespace pellinor
