#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// The server's clock: one stamp from the backend, advanced by the device's real time in whole seconds.
class TimeManager : public Object {
public:
    void Init();
    void Dispose();

    /// In ticks, UTC.
    void SetTimestamp(int64_t serverTime);
    bool HasServerTime() const { return lastServerTime.has_value(); }
    DateTime ServerTimestamp() const;
    int64_t RealTimeSinceStartup() const { return ToInt64(Clock::RealTime()); }
    DateTime CurrentServerTime() const;
    /// Zero when it is not in the future.
    TimeSpan GetTimeLeftBeforeDate(DateTime dateTime) const;

private:
    std::optional<int64_t> lastServerTime;
    int64_t startGameTime = 0;
    bool isInitialized = false;
};

/// The registered TimeManager's current time.
DateTime ServerNow();

} // namespace pellinor
