#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/data/character/character_stat_info.h"

namespace pellinor {

class CharacterStatsModel;
struct PlayableCharacterData;
struct SummonObjectData;

/// The stat record of a summoned character: copied from its owner, or built from its own data.
class SummonedCharacterHelper {
public:
    /// Empty, without custom stats, for a reference type that has no rule.
    static CharacterStatInfo CreateCustomCharacterStat(const std::string& id, Shared<PlayableCharacterData> summonData,
                                                       const SummonObjectData& summonObjectData,
                                                       const CharacterStatsModel* ownerStat);
    /// The owner's current values, its health included.
    static CharacterStatInfo CopyStats(const std::string& id, Shared<PlayableCharacterData> summonData,
                                       const CharacterStatsModel& ownerStat);
    static CharacterStatInfo CreateSummonStatsInfo(const std::string& id, Shared<PlayableCharacterData> summonData,
                                                   int ownerLevel);
    /// Only whole pairs of type and value are applied.
    static void CustomStats(CharacterStatInfo& record, const SummonObjectData& summonObjectData);
    static void CustomStat(CharacterStatInfo& record, BonusStatTypeEnum type, float value);
};

} // namespace pellinor
