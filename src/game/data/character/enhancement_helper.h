#pragma once

namespace pellinor {

struct EnhancementModel;

/// The arithmetic of enhancement rolls.
class EnhancementHelper {
public:
    /// The value at a percentage of the range, to one decimal place.
    static float CalcEnhanceStatValue(float min, float max, float percent);
    /// 0 for a slot that is open from the start.
    static int GetCharacterQualityToUnlock(int slotIndex);
    /// Where the roll lies in its stat's range, from 0 to 100.
    static float ConvertEnhancementToPercentage(const EnhancementModel& enhancement);
};

} // namespace pellinor
