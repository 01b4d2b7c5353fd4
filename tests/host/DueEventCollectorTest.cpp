/*
 * Checks CollectDueEvents, which scans a range of minutes over a list of event pointers and
 * returns the positions of the events that are due, or no value when the flag it is given reads
 * false. FastDuePositions passes those positions through a CKVRPendingList, which keeps only the
 * first position for each name. The random test compares that outcome with
 * kvr::test::LiteralDuePositions, a minute-by-minute reference scan. The fixture fixes the time
 * zone to Europe/Paris, so the daylight-saving changes fall on known minutes.
 */
#include "scheduler/DueEventCollector.h"

#include "LiteralSchedule.h"
#include "events/KVRCalendar.h"
#include "events/KVREventReminder.h"
#include "scheduler/PendingList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

constexpr std::time_t minute = 60;
constexpr std::time_t day = 86400;

// This is a local time in the zone the fixture sets, which is Europe/Paris.
std::time_t Paris(int year, int month, int dayOfMonth, int hour, int minuteOfHour)
{
    return kvr::MakeLocalTime(year, month, dayOfMonth, hour, minuteOfHour, 0);
}

CKVREventReminder MakeReminder(const std::string& name, KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind,
                               std::time_t anchor, bool active = true)
{
    CKVRTime runTime;
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);
    runTime.SetTime(anchor);
    CKVREventReminder reminder;
    reminder.SetName(name);
    reminder.SetActive(active);
    reminder.SetRunTime(runTime);
    return reminder;
}

/// The fast collection followed by the batch list's de-duplication, as the scheduler runs them.
std::vector<std::size_t> FastDuePositions(const std::vector<CKVREventReminder>& events, std::time_t first,
                                          std::time_t last)
{
    // The pointers are built in the same order as events, so each returned position indexes both
    // lists.
    std::vector<const CKVREvent*> pointers;
    for (const CKVREventReminder& event : events)
        pointers.push_back(&event);
    // The flag stays true, so the collection is never stopped here.
    const std::atomic<bool> running{true};
    const auto due = CollectDueEvents(CKVRMinuteRange(first, last), pointers, running);
    // EXPECT rather than ASSERT lets the function still return a list. value_or turns a missing
    // result into an empty one.
    EXPECT_TRUE(due.has_value());
    CKVRPendingList<const CKVREventReminder> batch;
    std::vector<std::size_t> positions;
    for (const std::size_t position : due.value_or(std::vector<std::size_t>{})) {
        // AddPendingByName returns false for a name that is already pending, so a later event with
        // the same name is skipped. Names that differ only in case are both kept.
        if (batch.AddPendingByName(&events[position], events[position].GetName()))
            positions.push_back(position);
    }
    return positions;
}

// Paris has daylight saving: 2005-03-27 02:00 is skipped, 2005-10-30 02:00-02:59 occurs twice.
class DueEventCollectorTest : public testing::Test
{
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
};

TEST_F(DueEventCollectorTest, PostsEachDueEventOnceInOrderOfItsFirstDueMinute)
{
    // Positions 0 to 6 in the order listed. The expected list below refers to them.
    const std::vector<CKVREventReminder> events = {
        MakeReminder("every 5", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY5MINUTES, Paris(2005, 1, 1, 0, 0)),
        MakeReminder("at 10:07", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, Paris(2005, 1, 1, 10, 7)),
        MakeReminder("inactive", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY1MINUTE, Paris(2005, 1, 1, 0, 0),
                     false),
        MakeReminder("hourly", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERYHOUR, Paris(2005, 1, 1, 0, 0)),
        MakeReminder("every 5", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY1MINUTE, Paris(2005, 1, 1, 0, 0)),
        MakeReminder("Every 5", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY1MINUTE, Paris(2005, 1, 1, 0, 0)),
        MakeReminder("tomorrow", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, Paris(2005, 6, 2, 9, 0)),
    };
    // 2005-06-01 09:58 to 12:00: "every 5" is due in 25 of the minutes but posted once; its twin
    // name is dropped even though it is due first, while a name differing in case is kept.
    const std::vector<std::size_t> expected = {4, 5, 3, 1};
    EXPECT_EQ(FastDuePositions(events, Paris(2005, 6, 1, 9, 58), Paris(2005, 6, 1, 12, 0)), expected);
}

TEST_F(DueEventCollectorTest, AFixedTimeTakesPlaceOnceOnTheDaysOfTheClockChanges)
{
    const std::vector<CKVREventReminder> events = {
        MakeReminder("at 02:30", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, Paris(2005, 1, 1, 2, 30)),
        MakeReminder("at 03:00", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, Paris(2005, 1, 1, 3, 0)),
    };
    // In spring 02:30 does not exist on the 27th: it takes place an hour later, at 03:30.
    const std::vector<std::size_t> spring = {1, 0};
    // From 01:00 to 03:45, the 03:00 event is due first, and then the 02:30 event at 03:30, so the
    // order is {1, 0}.
    EXPECT_EQ(FastDuePositions(events, Paris(2005, 3, 27, 1, 0), Paris(2005, 3, 27, 3, 45)), spring);
    // Neither event is due again after 03:30 that morning.
    EXPECT_EQ(FastDuePositions(events, Paris(2005, 3, 27, 3, 31), Paris(2005, 3, 27, 4, 0)),
              std::vector<std::size_t>{});
    // In autumn 02:30 occurs twice and takes place the first time: a scan of the second 02:00 hour
    // does not fire it again.
    const std::time_t secondTwoOClock = Paris(2005, 10, 30, 1, 59) + 3600 + minute;
    EXPECT_EQ(FastDuePositions(events, secondTwoOClock - 3600, secondTwoOClock - minute),
              std::vector<std::size_t>{0});
    EXPECT_EQ(FastDuePositions(events, secondTwoOClock, secondTwoOClock + 3600), std::vector<std::size_t>{1});
}

TEST_F(DueEventCollectorTest, StopsWhenTheSchedulerIsStopped)
{
    const std::vector<CKVREventReminder> events = {
        MakeReminder("a", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY1MINUTE, Paris(2005, 1, 1, 0, 0))};
    const std::vector<const CKVREvent*> pointers = {&events[0]};
    // The flag reads false from the start, so the day-long scan stops and returns no value.
    const std::atomic<bool> stopped{false};
    EXPECT_FALSE(CollectDueEvents(CKVRMinuteRange(Paris(2005, 1, 1, 0, 0), Paris(2005, 1, 2, 0, 0)), pointers,
                                  stopped));
}

// Integers are drawn and cast straight to the date and time kinds. Names come from 41
// possibilities, so among 120 events many names repeat. About one event in ten is inactive.
CKVREventReminder RandomReminder(std::mt19937& random)
{
    std::uniform_int_distribution<int> dateKind(0, 11);
    std::uniform_int_distribution<int> timeKind(0, 6);
    std::uniform_int_distribution<std::time_t> anchor(Paris(2005, 1, 1, 0, 0), Paris(2006, 1, 1, 0, 0));
    std::uniform_int_distribution<int> weekdays(0, KVR_WEEKDAY_ALL);
    std::uniform_int_distribution<int> everyXDays(1, 9);
    std::uniform_int_distribution<int> name(0, 40);
    std::bernoulli_distribution active(0.9);

    CKVREventReminder reminder =
        MakeReminder("event " + std::to_string(name(random)), static_cast<KVR_DATEKIND>(dateKind(random)),
                     static_cast<KVR_TIMEKIND>(timeKind(random)), anchor(random), active(random));
    // Weekdays and a day interval of 1 to 9 are set on every reminder, whatever its date kind.
    CKVRTime runTime = reminder.GetRunTime();
    runTime.SetWeekdays(weekdays(random));
    runTime.SetEveryXDays(everyXDays(random));
    reminder.SetRunTime(runTime);
    return reminder;
}

// Random databases (names repeat, some events inactive, every date and time kind) over random
// ranges from a minute to a month, many of them across one of the two daylight-saving changes.
TEST_F(DueEventCollectorTest, MatchesTheMinuteByMinuteScanOnRandomDatabases)
{
    // A fixed seed makes each run draw the same databases and ranges, so a failing round can be
    // replayed.
    std::mt19937 random(20261212);
    const std::time_t changes[] = {Paris(2005, 3, 27, 0, 0), Paris(2005, 10, 30, 0, 0)};
    // This is an offset in minutes, from two days before to one day after the day of the change.
    // With lengths of up to three days, many ranges cross the change.
    std::uniform_int_distribution<std::time_t> nearChange(-2 * day / minute, day / minute);
    std::uniform_int_distribution<std::time_t> anywhere(Paris(2005, 1, 1, 0, 0) / minute,
                                                        Paris(2005, 12, 1, 0, 0) / minute);
    std::uniform_int_distribution<std::time_t> shortLength(0, 3 * day / minute);
    for (int round = 0; round < 60; ++round) {
        std::vector<CKVREventReminder> events;
        for (int number = 0; number < 120; ++number)
            events.push_back(RandomReminder(random));
        // Rounds 0, 20 and 40 scan 31 days less a minute. The others scan up to three days.
        const bool monthLong = round % 20 == 0;
        // Every third round starts anywhere from January to December. The others alternate between
        // the spring and autumn changes. For example, round 20 starts near the spring change and
        // round 40 near the autumn one. Multiplying by minute keeps each start on a whole minute.
        const std::time_t first =
            round % 3 == 0 ? anywhere(random) * minute : changes[round % 2] + nearChange(random) * minute;
        const std::time_t last = first + (monthLong ? 31 * day - minute : shortLength(random) * minute);
        SCOPED_TRACE(kvr::FormatLocalTime(first, "%F %T") + " to " + kvr::FormatLocalTime(last, "%F %T"));
        // ASSERT stops at the first round that differs, and the trace prints its range.
        ASSERT_EQ(FastDuePositions(events, first, last), kvr::test::LiteralDuePositions(events, first, last));
    }
}

} // namespace
