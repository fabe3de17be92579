#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Texts of numbers, percentages and clocks, and numbers that count up or down.
class NumericValueHelper {
public:
    static constexpr int DEFAULT_DECIMAL_PLACE = 0;
    static constexpr int DEFAULT_PERCENT_DECIMAL_PLACE = 1;
    static constexpr float MULTIPLIER_TO_PERCENT_RATIO = 100.0f;
    static constexpr char PERCENT_SUFFIX[] = "%";

    /// Rounds to one extra digit and then cuts it, so 1.26 with one place is "1.2", and 1.999 with none is "2".
    static std::string GetTruncatedNumberText(float floatValue, int decimalPlaces = DEFAULT_DECIMAL_PLACE);
    /// Without a number of places, a percentage has one.
    static std::string GetTruncatedNumberText(float floatValue, bool isPercent, std::optional<int> decimalPlaces = {},
                                              bool isAutoAddPercentSuffix = true, bool isScalePercentValue = true,
                                              int defaultDecimalPlace = DEFAULT_DECIMAL_PLACE);
    /// "mm:ss" or "ss", rounded up.
    static std::string GetTimeText(float totalSeconds, bool isClockFormat = true);
    /// Reports a value every frame; the last is exactly the target.
    static Routine RunningValueProcess(float startValue, float targetValue, float runningDuration,
                                       Callback<float> onValueUpdated, Callback<> onProcessCompleted = {});
};

} // namespace pellinor
