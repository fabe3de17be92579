#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// The settings of the reset calendar. The game data registers itself under this type.
class IResetSchedule {
public:
    struct Season {
        std::optional<DateTime> StartDate;
        std::optional<DateTime> EndDate;
    };

    virtual ~IResetSchedule() = default;
    /// Raised whenever the settings have been loaded.
    virtual Event<>& ScheduleLoadedEvent() = 0;
    /// A time of day in UTC, which every daily, weekly and monthly reset shares.
    virtual std::string DailyResetTimeString() const = 0;
    /// An English weekday name.
    virtual std::string WeeklyResetDayString() const = 0;
    /// Whether the text names one of the game modes.
    virtual bool IsGameMode(std::string_view text) const = 0;
    /// Nothing without campaign data.
    virtual std::optional<std::vector<Season>> BlitzSeasons() const = 0;
};

} // namespace pellinor
