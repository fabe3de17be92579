/*
 * Turns dates and durations into text by one FormatConfig held as a service, so SetConfig affects
 * every later call. The public overloads settle which units to show, replacing Auto and applying
 * limits or a count. Compose then writes them from the biggest down: the first with the whole
 * floored total, the others with their remainder.
 */
#include "game/foundation/time/time_format.h"

#include "engine/core/format.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "game/foundation/vn_logger.h"

namespace pellinor {

void TimeFormat::SetConfig(FormatConfig config) {
    Service<FormatConfig>() = std::move(config);
}

std::string TimeFormat::Format(DateTime date) {
    return date.ToString(Service<FormatConfig>().DateFormat);
}

std::string TimeFormat::Format(TimeSpan duration, Component biggest, Component smallest) {
    if (smallest == Component::Auto)
        smallest = Component::Second;
    // Auto takes the largest unit that fits but not one below the smallest: 45 seconds with Minute
    // as the smallest starts at Minute.
    if (biggest == Component::Auto)
        biggest = std::max(GetBiggestComponent(duration), smallest);
    return Compose(duration, biggest, smallest);
}

std::string TimeFormat::Format(TimeSpan duration, Component biggest, int componentCount) {
    if (biggest == Component::Auto)
        biggest = GetBiggestComponent(duration);
    const int further = Clamp(componentCount - 1, 0, int(Component::Day));
    // The top unit is raised when too few lie below it: 45 seconds with a count of 2 reads 0m 45s
    // by the default texts.
    const int top = std::max(int(biggest), further);
    return Compose(duration, Component(top), Component(top - further));
}

std::string TimeFormat::FormatBiggestComponentOnly(TimeSpan duration, Component biggestLimit, Component smallestLimit) {
    const Component natural = GetBiggestComponent(duration);
    // By the default limits 45 seconds is raised to Minute and reads 0m.
    const Component component = natural > biggestLimit ? biggestLimit : std::max(natural, smallestLimit);
    return Compose(duration, component, component);
}

TimeFormat::Component TimeFormat::GetBiggestComponent(TimeSpan duration) {
    if (duration.TotalDays() >= 1)
        return Component::Day;
    if (duration.TotalHours() >= 1)
        return Component::Hour;
    return duration.TotalMinutes() >= 1 ? Component::Minute : Component::Second;
}

std::string TimeFormat::Compose(TimeSpan duration, Component biggest, Component smallest) {
    if (biggest == Component::Auto || smallest == Component::Auto) {
        VNLogger::Log(
            fmt::format("GetFormat with Component.Auto not allowed, smallestComponent: {}, biggestComponent: {}",
                        EnumName(smallest), EnumName(biggest)),
            VNLogLevel::Error);
        return Compose(duration, Component::Day, Component::Second);
    }
    if (smallest > biggest) {
        VNLogger::Log(fmt::format("SmallestComponent[{}] is bigger than BiggestComponent[{}]", EnumName(smallest),
                                  EnumName(biggest)),
                      VNLogLevel::Error);
        biggest = smallest;
    }

    const FormatConfig& config = Service<FormatConfig>();
    // Indexed by the number of the Component, so the rows must keep the enum's order, from Second
    // at 0 to Day at 3.
    const struct {
        std::string_view format;
        double total;
        int part;
    } units[] = {{config.SecondFormat, duration.TotalSeconds(), duration.Seconds()},
                 {config.MinuteFormat, duration.TotalMinutes(), duration.Minutes()},
                 {config.HourFormat, duration.TotalHours(), duration.Hours()},
                 {config.DayFormat, duration.TotalDays(), duration.Days()}};

    std::vector<std::string> parts;
    for (int i = int(biggest); i >= int(smallest); --i) {
        // 26 hours 5 minutes from Hour to Minute gives 26h 05m, because the first unit uses the
        // total; from Day it gives 1d 02h 05m.
        const std::string number = parts.empty() ? ToText(FloorToInt(units[i].total), config.FirstComponentFormat)
                                                 : ToText(units[i].part, config.OtherComponentFormat);
        parts.push_back(engine::Format(units[i].format, number));
    }
    return Join(parts, config.Separator);
}

} // namespace pellinor
