/*
 * Checks the arithmetic of daily, weekly, monthly and seasonal resets, the server clock beneath
 * it, the event raised when a daily reset passes, and the writing of durations. The fixture
 * registers a fake schedule in the shared context and starts a time manager, so the static helpers
 * can be asked without being handed either. Spans and counts are measured from the server time, so
 * SetNow comes before the helpers are asked for them. Tests of the event raise the schedule's
 * loaded event and then let engine time run across the reset.
 */
#include "game/foundation/shared_context.h"
#include "game/foundation/time/daily_reset_time_manager.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/foundation/time/reset_schedule.h"
#include "game/foundation/time/time_format.h"
#include "game/foundation/time/time_manager.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

struct Schedule : Object, IResetSchedule {
    Event<>& ScheduleLoadedEvent() override { return loaded; }
    std::string DailyResetTimeString() const override { return dailyResetTime; }
    std::string WeeklyResetDayString() const override { return "monday"; }
    // True for Arena alone. BossRaid is still counted by the helper although this answers false
    // for it, while Raid is reported as no game mode.
    bool IsGameMode(std::string_view text) const override { return text == "Arena"; }
    // The seasons are out of order and some lack a start or an end, so a reader can rely neither
    // on the first entry nor on both dates. From 2023-12-31 23:00 the nearest start ahead is 1
    // February, though 1 March is listed first: 31 days and 1 hour.
    std::optional<std::vector<Season>> BlitzSeasons() const override {
        return std::vector<Season>{
            {DateTime(2024, 3, 1), {}}, {DateTime(2024, 2, 1), DateTime(2024, 3, 1)}, {{}, DateTime(2024, 1, 1)}};
    }

    Event<> loaded;
    std::string dailyResetTime = "05:00:00";
};

class Resets : public EngineTest {
protected:
    Resets() {
        time.Init();
        SharedContext::Add<IResetSchedule>(&schedule);
    }
    void SetNow(DateTime now) { time.SetTimestamp(now.Ticks()); }

    // The managers built inside the tests are given pointers to these two, which outlive them as
    // members of the fixture.
    Schedule schedule;
    TimeManager time;
};

// Both readings of the real time are cut to whole seconds, so the clock steps once a second and the fraction of a
// second at which the stamp came is lost; before any stamp it counts from the first day of the calendar.
TEST_F(Resets, TheServerClockStepsInWholeSecondsFromItsStamp) {
    TimeManager clock;
    // Real time is brought to 10.9 s so that both cuts matter: the stamp is taken at 10, and 1.3 s
    // later 12.2 is cut to 12, which makes two seconds on the clock.
    Seconds(10.9 - Clock::RealTime());
    ExpectError("Server time is not set yet. Please set it first");
    EXPECT_EQ(clock.CurrentServerTime(), DateTime(1, 1, 1, 0, 0, 10));
    const DateTime stamp(2024, 1, 1, 4, 59, 30);
    clock.SetTimestamp(stamp.Ticks());
    Seconds(1.3);
    EXPECT_EQ(clock.CurrentServerTime(), stamp.AddSeconds(2)) << "12 - 10, at 12.2 s of real time";
    // A date that has passed leaves zero, not a negative span.
    EXPECT_EQ(clock.GetTimeLeftBeforeDate(stamp.AddSeconds(1)), TimeSpan());
    EXPECT_EQ(clock.GetTimeLeftBeforeDate(stamp.AddSeconds(30)), TimeSpan(0, 0, 28));
}

TEST_F(Resets, TimeLeftCrossesDayWeekAndMonthEnds) {
    const struct {
        DateTime now;
        // Day 0 of the month stands for its last day, so from 31 January 06:00 the next one is 29
        // February 05:00, 28 days and 23 hours on. At exactly 05:00 the daily span is zero, while
        // the weekly one already runs to the following Monday.
        TimeSpan daily, monday, lastOfMonth;
    } cases[] = {{{2024, 1, 1, 4}, {1, 0, 0}, {1, 0, 0}, {30, 1, 0, 0}},
                 {{2024, 1, 1, 5}, {}, {7, 0, 0, 0}, {30, 0, 0, 0}},
                 {{2024, 1, 31, 6}, {23, 0, 0}, {4, 23, 0, 0}, {28, 23, 0, 0}},
                 {{2023, 12, 31, 23}, {6, 0, 0}, {6, 0, 0}, {30, 6, 0, 0}}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.now.ToString());
        SetNow(expected.now);
        EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan("05:00:00"), expected.daily);
        EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan(DayOfWeek::Monday), expected.monday);
        EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan(0), expected.lastOfMonth);
    }
    EXPECT_EQ(DateTimeHelper::GetResetGameModeDateTimeSpan("BossRaid"), TimeSpan(31, 1, 0, 0));
    ExpectError("can't parse soon");
    EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan("soon"), TimeSpan());
}

TEST_F(Resets, PassedResetsAreCounted) {
    SetNow({2024, 1, 1, 6});
    const DateTime lastTime(2023, 12, 31, 4);
    // Two daily resets lie between the times, 31 December 05:00 and 1 January 05:00. The first is
    // also the month's last day and the second a Monday, hence one each below.
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(lastTime, "05:00"), 2);
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(lastTime, DayOfWeek::Monday), 1);
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(lastTime, 0), 1);
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(lastTime, 2), 0);
    EXPECT_EQ(DateTimeHelper::GetPassedGameModeResetTime("BossRaid", lastTime), 1);
    // A last time equal to the reset has already had it, so nothing has passed since.
    EXPECT_FALSE(DateTimeHelper::IsPassedResetTime({2024, 1, 1, 5}, "05:00"));

    // A mode without seasons and a text that names no mode count nothing.
    ExpectError("GetPassedGameModeResetTime: Doesn't support gameMode [Arena]");
    ExpectError("GetPassedGameModeResetTime: Can't convert string [Raid] to GameModeEnum");
    EXPECT_EQ(DateTimeHelper::GetPassedGameModeResetTime("Arena", lastTime), 0);
    EXPECT_EQ(DateTimeHelper::GetPassedGameModeResetTime("Raid", lastTime), 0);
}

TEST_F(Resets, AMonthlyResetKeepsItsDayAndAWindowHoldsItsStartButNotItsEnd) {
    const struct {
        DateTime now;
        // A monthly reset met exactly counts as over: 15 December 05:00 gives the 31 days to 15
        // January, across the year's end.
        TimeSpan untilTheFifteenth;
    } cases[] = {{{2024, 1, 20, 6}, {25, 23, 0, 0}}, {{2024, 1, 15, 4}, {1, 0, 0}}, {{2024, 12, 15, 5}, {31, 0, 0, 0}}};
    for (const auto& expected : cases) {
        SetNow(expected.now);
        EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan(15), expected.untilTheFifteenth) << expected.now.ToString();
    }
    SetNow({2024, 3, 20, 6});
    // The resets of 15 December, January, February and March are counted; the first is included
    // because the last time is an hour before it.
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(DateTime(2023, 12, 15, 4), 15), 4);
    EXPECT_EQ(DateTimeHelper::GetPassedResetTime(DateTime(2024, 3, 15, 5), 15), 0);

    ExpectError("can't get rest timespan for resetDayOfMonth morethan 28");
    ExpectError("can't get passed reset time for resetDayOfMonth morethan 28");
    // Days 1 to 28 exist in every month and 0 means the last day; values outside that range are
    // logged and answered with zero.
    for (const int day : {29, -1}) {
        EXPECT_EQ(DateTimeHelper::GetResetDateTimeSpan(day), TimeSpan()) << day;
        EXPECT_EQ(DateTimeHelper::GetPassedResetTime(DateTime(2023, 1, 1), day), 0) << day;
    }
    ExpectError("GetResetBossRaidDateTimeSpan: Next Blitz campaign data is missing");
    EXPECT_EQ(DateTimeHelper::GetResetGameModeDateTimeSpan("BossRaid"), TimeSpan()) << "every season has begun";

    const DateTime now = ServerNow();
    EXPECT_TRUE(DateTimeHelper::IsActive(now, now.AddSeconds(1)));
    EXPECT_FALSE(DateTimeHelper::IsActive(now.AddSeconds(-1), now));
    // Unlike the time left before a date, the remaining time does go negative.
    EXPECT_EQ(DateTimeHelper::GetRemainingTime(now.AddSeconds(-3600)), TimeSpan(-1, 0, 0));
}

TEST_F(Resets, TheDailyEventComesOnce) {
    DailyResetTimeManager manager(&schedule, &time);
    int count = 0;
    manager.EventPassDailyResetTime.Add(&listener, [&] { ++count; });
    // Loading twice must not leave two countdowns running, or the count at the end would be 2.
    schedule.loaded();
    schedule.loaded();
    SetNow({2024, 1, 1, 4, 59, 58});
    EXPECT_EQ(manager.GetTimeLeftBeforeWeeklyReset(), TimeSpan(0, 0, 2));
    Seconds(2);
    EXPECT_EQ(count, 0);
    Seconds(3);
    EXPECT_EQ(count, 1);
}

// The listeners fetch the player when the event comes and then restart the countdown, so a countdown that fired at
// once would make them fetch again and again.
TEST_F(Resets, AnUnreadableDailyResetTimeIsNotCountedDown) {
    DailyResetTimeManager manager(&schedule, &time);
    int count = 0;
    bool fetchAgain = true;
    manager.EventPassDailyResetTime.Add(&listener, [&] {
        // Stands in for a game that fetches the player and restarts the countdown from inside the
        // event.
        ++count;
        if (fetchAgain)
            manager.SetGetPlayerProcessCompleted();
    });
    ExpectError("the daily reset is not counted down");
    schedule.dailyResetTime = "soon";
    SetNow({2024, 1, 1, 4, 59, 58});
    schedule.loaded();
    manager.SetGetPlayerProcessCompleted();
    Seconds(3);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(manager.IsPassDailyResetTime());
    // The countdown was asked for twice, by the load and by the completed fetch, yet the complaint
    // is logged once.
    EXPECT_EQ(CountLogged("the daily reset is not counted down"), 1);

    // A readable time loaded later is counted down again.
    fetchAgain = false;
    schedule.dailyResetTime = "05:00:10";
    schedule.loaded();
    // The clock stands near 05:00:01 here, so eight seconds end just short of 05:00:10 and three
    // more cross it.
    Seconds(8);
    EXPECT_EQ(count, 0);
    Seconds(3);
    EXPECT_EQ(count, 1);
}

// A listener that has the player again within the reset's own second restarts the countdown there: it waits for the
// next day's reset, so the player is fetched once.
TEST_F(Resets, ACountdownRestartedWithinTheResetSecondWaitsForTheNextReset) {
    DailyResetTimeManager manager(&schedule, &time);
    int count = 0;
    manager.EventPassDailyResetTime.Add(&listener, [&] {
        ++count;
        manager.SetGetPlayerProcessCompleted();
    });
    SetNow({2024, 1, 1, 4, 59, 59});
    schedule.loaded();
    Seconds(3);
    EXPECT_EQ(count, 1);
    Seconds(5);
    EXPECT_EQ(count, 1);
}

TEST_F(Resets, TheDailyResetTimeIsTodaysEvenOncePassed) {
    DailyResetTimeManager manager(&schedule, &time);
    for (const DateTime now : {DateTime(2024, 1, 1, 4, 59, 59), DateTime(2024, 1, 1, 23)}) {
        SetNow(now);
        EXPECT_EQ(manager.GetDailyResetTime(), DateTime(2024, 1, 1, 5)) << now.ToString("HH:mm:ss");
    }
    manager.Dispose();
}

TEST_F(Resets, DurationsAreWritten) {
    const TimeSpan span(1, 2, 5, 0);
    EXPECT_EQ(TimeFormat::Format(span, TimeFormat::Component::Auto, 3), "1d 02h 05m");
    // Without a component setting the day is folded into the hours: 24 + 2 = 26.
    EXPECT_EQ(TimeFormat::Format(span), "26h 05m 00s");
    EXPECT_EQ(DateTimeHelper::GetGenericDateTimeKey({1, 0, 0}).Key, "generic/timer/h-m");
    // Two minutes and 30 seconds need 30 seconds until the minutes shown change.
    EXPECT_EQ(DateTimeHelper::GetWaitingTimeToUpdate({0, 2, 30}), 30);
}

} // namespace
} // namespace pellinor
