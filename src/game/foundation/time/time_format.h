/*
 * Offers the formatting of dates and durations by one shared set of texts, which SetConfig
 * replaces as a whole.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// Writes durations such as "1d 02h 05m", and dates, by configurable texts.
class TimeFormat {
public:
    // The numbers order the units by size and index the unit table in Compose. Auto lies below
    // them and must be replaced before Compose gets it.
    enum class Component { Auto = -1, Second, Minute, Hour, Day };

    struct FormatConfig {
        std::string DateFormat = "dd/MM/yy";
        std::string FirstComponentFormat = "0";
        // Applies to the units after the first and pads 5 minutes to 05.
        std::string OtherComponentFormat = "00";
        std::string Separator = " ";
        std::string DayFormat = "{0}d";
        std::string HourFormat = "{0}h";
        std::string MinuteFormat = "{0}m";
        std::string SecondFormat = "{0}s";
    };

    static void SetConfig(FormatConfig config);
    static std::string Format(DateTime date);
    /// The biggest component takes in all that lies above it.
    static std::string Format(TimeSpan duration, Component biggest = Component::Hour,
                              Component smallest = Component::Second);
    // A componentCount outside 1 to 4 is held to that range.
    static std::string Format(TimeSpan duration, Component biggest, int componentCount);
    static std::string FormatBiggestComponentOnly(TimeSpan duration, Component biggestLimit = Component::Day,
                                                  Component smallestLimit = Component::Minute);
    static Component GetBiggestComponent(TimeSpan duration);

private:
    static std::string Compose(TimeSpan duration, Component biggest, Component smallest);
};

} // namespace pellinor
