/*
 * Formats numbers, percentages and durations as text, and runs a value from a start to a target
 * over several frames. Both number overloads end in the one that takes a count of places, which
 * does the rounding and cutting. The running value is a coroutine that reports through callbacks.
 */
#include "game/foundation/text/numeric_value_helper.h"

#include "engine/core/format.h"
#include "game/foundation/logging.h"

#include <cmath>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("{0}| {1}: ", "NumericValueHelper").On(LogChannel::All);
constexpr int BUFFER_DECIMAL_PLACE = 1;
constexpr int SECONDS_PER_MINUTE = 60;

} // namespace

std::string NumericValueHelper::GetTruncatedNumberText(float floatValue, int decimalPlaces) {
    if (decimalPlaces < 0) {
        LOG.Warning("Decimal place should not less than 0");
        decimalPlaces = 0;
    }
    std::string text = ToText(floatValue, fmt::format("F{}", decimalPlaces + BUFFER_DECIMAL_PLACE));
    // The extra digit is cut, and with no places the decimal point goes too: 0.94 becomes "0.9"
    // and then "0". Infinity and NaN have no decimals to cut.
    if (std::isfinite(floatValue))
        text.resize(text.size() - (decimalPlaces == 0 ? 2 : 1));
    return text;
}

std::string NumericValueHelper::GetTruncatedNumberText(float floatValue, bool isPercent,
                                                       std::optional<int> decimalPlaces, bool isAutoAddPercentSuffix,
                                                       bool isScalePercentValue, int defaultDecimalPlace) {
    const float value = isPercent && isScalePercentValue ? floatValue * MULTIPLIER_TO_PERCENT_RATIO : floatValue;
    const int places = decimalPlaces.value_or(isPercent ? DEFAULT_PERCENT_DECIMAL_PLACE : defaultDecimalPlace);
    // The int argument selects the overload above. With the defaults, 0.1234 as a percentage
    // becomes 12.34 and then "12.3%".
    return GetTruncatedNumberText(value, places) + (isPercent && isAutoAddPercentSuffix ? PERCENT_SUFFIX : "");
}

std::string NumericValueHelper::GetTimeText(float totalSeconds, bool isClockFormat) {
    // Rounding up before the split lets seconds carry into minutes: 59.2 gives "01:00", not
    // "00:60". Minutes do not roll into hours, so 3600 gives "60:00".
    const int seconds = CeilToInt(totalSeconds);
    return isClockFormat ? Format("{0:D2}:{1:D2}", seconds / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE)
                         : ToText(seconds, "D2");
}

Routine NumericValueHelper::RunningValueProcess(float startValue, float targetValue, float runningDuration,
                                                Callback<float> onValueUpdated, Callback<> onProcessCompleted) {
    // Progress is kept apart from the value: on a large value a small step would be lost to rounding, for ever.
    float elapsed = 0;
    // Equal start and target complete at once, without a frame or a value update.
    for (bool isDone = startValue == targetValue; !isDone;) {
        co_await NextFrame();
        elapsed += Clock::DeltaTime();
        // Testing this before the division means a duration of zero goes straight to the target on
        // the first frame.
        isDone = elapsed >= runningDuration;
        onValueUpdated(isDone ? targetValue : Lerp(startValue, targetValue, elapsed / runningDuration));
    }
    onProcessCompleted();
}

} // namespace pellinor
