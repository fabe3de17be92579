/*
 * Converts enhancement rolls between a percentage and a stat value, and tells which quality opens
 * a slot.
 */
#include "game/data/character/enhancement_helper.h"

#include "game/backend/models/character_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

// With a range of 2 to 7, 50 percent gives 5 * 50 * 0.01 + 2 = 4.5.
float EnhancementHelper::CalcEnhanceStatValue(float min, float max, float percent) {
    return static_cast<float>(RoundHalfAway((max - min) * percent * 0.01f + min, 1));
}

// Slots count from 0. With two default slots, slot 3 reads entry 1 of the list, so the list needs
// an entry for each extra slot asked for.
int EnhancementHelper::GetCharacterQualityToUnlock(int slotIndex) {
    const EnhancementConfig& config = *Require<GameDataManager>().GetEnhancementConfig();
    return slotIndex < config.DefaultSlots
               ? 0
               : config.CharacterQualitiesToUnlockExtraSlots.at(slotIndex - config.DefaultSlots);
}

float EnhancementHelper::ConvertEnhancementToPercentage(const EnhancementModel& enhancement) {
    const auto stat = Require<GameDataManager>().TryGetEnhancementStatDataByEnum(enhancement.BonusStatType);
    if (!stat) {
        Logger("{0}| {1} : ", "EnhancementHelper").Error("Can't get enhancement from {}", enhancement.BonusStatType);
        return 0;
    }
    // The reverse of CalcEnhanceStatValue, except for its rounding: in a range of 1 to 2, 33
    // percent is stored as 1.3 and reads back as 30.
    return (enhancement.Value - stat->MinStat) / (stat->MaxStat - stat->MinStat) * 100;
}

} // namespace pellinor
