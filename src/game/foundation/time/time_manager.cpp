/*
 * Works out the server's time by adding the real seconds elapsed since SetTimestamp to the stamp
 * stored there; ServerNow needs a manager registered by Init.
 */
#include "game/foundation/time/time_manager.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void TimeManager::Init() {
    SharedContext::Add(this);
    isInitialized = true;
}

void TimeManager::Dispose() {
    // The exchange makes a second Dispose, or one without Init, do nothing.
    if (std::exchange(isInitialized, false))
        SharedContext::Remove(this);
}

void TimeManager::SetTimestamp(int64_t serverTime) {
    lastServerTime = serverTime;
    // Must be taken together with the stamp, as the elapsed time counts from here.
    startGameTime = RealTimeSinceStartup();
}

DateTime TimeManager::ServerTimestamp() const {
    if (!lastServerTime)
        DebugLogHelper::LogError("Server time is not set yet. Please set it first");
    return DateTime(lastServerTime.value_or(0));
}

DateTime TimeManager::CurrentServerTime() const {
    return ServerTimestamp().AddSeconds(double(RealTimeSinceStartup() - startGameTime));
}

TimeSpan TimeManager::GetTimeLeftBeforeDate(DateTime dateTime) const {
    return std::max(dateTime - CurrentServerTime(), TimeSpan::Zero());
}

DateTime ServerNow() {
    return Require<TimeManager>().CurrentServerTime();
}

} // namespace pellinor
