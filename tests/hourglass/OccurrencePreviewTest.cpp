/*
 * Checks the preview of a run time's next occurrences, and how one occurrence reads as text.
 * kvr::NextOccurrences lists the due minutes after a moment, and the first test checks it against
 * CKVRTime::IsDueAt minute by minute so the two cannot disagree. The other tests pin down the
 * clock changes, dates that come rarely, the search horizon, and formatting with the user's date
 * and time formats. The Paris zone makes every local time built with At land on the same instant
 * on any machine.
 */
#include "OccurrencePreview.h"

#include "RunTimes.h"
#include "events/KVRCalendar.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Paris: the clocks go forward on 2026-03-29 at 02:00 and back on 2026-10-25 at 03:00.
class OccurrencePreviewTest : public testing::Test
{
    // Held for each test's lifetime, so At and every due check read local times by Paris's rules,
    // including its two clock changes.
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
};

using kvr::test::At;
using kvr::test::RunTime;

bool IsDueAt(const CKVRTime& runTime, std::time_t minute)
{
    return runTime.IsDueAt(minute);
}

TEST_F(OccurrencePreviewTest, ThePreviewIsEveryMinuteIsDueSaysYesToAndNoOther)
{
    struct Case
    {
        const char* what;
        CKVRTime runTime;
        std::time_t after;
    };
    // The cases mix the hard spots: both clock changes, an anchor later than the given time, a
    // given time with seconds, months without a 31st, and a given time that is exactly a due
    // minute.
    const Case cases[] = {
        {"every 3 days across the spring change",
         RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, {2026, 3, 1, 9, 0}, 0, 3),
         At({2026, 3, 20, 12, 0})},
        {"every 2 days across the autumn change, anchored in the repeated hour",
         RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, {2026, 10, 21, 2, 30}, 0, 2),
         At({2026, 10, 20, 8, 0})},
        {"every 7 days from a start ahead",
         RunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::EVERYHOUR, {2026, 4, 9, 0, 0}, 0, 7),
         At({2026, 3, 27, 10, 17, 30})},
        {"daily at 02:30 across the spring change",
         RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2026, 1, 1, 2, 30}),
         At({2026, 3, 27, 10, 17})},
        {"every 30 minutes through the autumn change",
         RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY30MINUTES, {2026, 1, 1, 0, 0}),
         At({2026, 10, 25, 1, 50})},
        {"Monday and Friday every 15 minutes",
         RunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::EVERY15MINUTES, {2026, 1, 1, 0, 0},
                 KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY),
         At({2026, 3, 27, 23, 31})},
        {"first Monday or Friday of the month",
         RunTime(KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_TIMEKIND::FIXED, {2026, 1, 1, 7, 45},
                 KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY),
         At({2026, 3, 27, 10, 17})},
        {"last Sunday of the month, on the hour, through the spring change",
         RunTime(KVR_DATEKIND::EVERYMONTHLASTXDAY, KVR_TIMEKIND::EVERYHOUR, {2026, 1, 1, 0, 0},
                 KVR_WEEKDAY_SUNDAY),
         At({2026, 3, 29, 0, 30})},
        {"the 31st of every month",
         RunTime(KVR_DATEKIND::EVERYMONTHON, KVR_TIMEKIND::FIXED, {2026, 1, 31, 18, 0}),
         At({2026, 3, 27, 10, 17})},
        {"last day of the month, right after its minute",
         RunTime(KVR_DATEKIND::EVERYMONTHLASTDAY, KVR_TIMEKIND::FIXED, {2026, 1, 1, 10, 17}),
         At({2026, 3, 31, 10, 17})},
        {"workdays every 5 minutes over a weekend",
         RunTime(KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::EVERY5MINUTES, {2026, 1, 1, 0, 0}),
         At({2026, 3, 27, 23, 58})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Five occurrences are asked for, and the size is asserted first because preview.back()
        // bounds the minute loop below.
        const std::vector<std::time_t> preview = kvr::NextOccurrences(c.runTime, c.after, 5);
        ASSERT_EQ(preview.size(), 5u);
        // Minute by minute from the one after the given time to the last shown: the shown minutes
        // are exactly those IsDue accepts.
        std::vector<std::time_t> due;
        // Starts at the next whole minute: 10:17:30 gives (…/60 + 1) * 60 = 10:18:00, and 10:17:00
        // also gives 10:18, so the given minute itself is never expected even when it is due.
        for (std::time_t minute = (c.after / 60 + 1) * 60; minute <= preview.back(); minute += 60) {
            if (IsDueAt(c.runTime, minute))
                due.push_back(minute);
        }
        // Equality shows that no due minute up to the fifth occurrence is skipped, none is added,
        // and the order is ascending.
        EXPECT_EQ(preview, due);
    }
}

TEST_F(OccurrencePreviewTest, ShowsWhatAUserExpectsAroundTheClockChanges)
{
    // A daily 02:30 fires every day: an hour later on the day the spring change skips 02:30, and
    // once, at the first of the two, on the day the autumn change repeats it. Periods fire in both
    // repeated hours.
    const CKVRTime daily = RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2026, 1, 1, 2, 30});
    // 2026-03-29 has no 02:30, so that day's occurrence is expected at 03:30 and the next days
    // return to 02:30.
    EXPECT_EQ(kvr::NextOccurrences(daily, At({2026, 3, 27, 10, 17}), 4),
              (std::vector{At({2026, 3, 28, 2, 30}), At({2026, 3, 29, 3, 30}), At({2026, 3, 30, 2, 30}),
                           At({2026, 3, 31, 2, 30})}));
    // Built from the unambiguous 01:00 plus one hour, so it names the first of the two 02:00s
    // without relying on how an ambiguous local time is resolved.
    const std::time_t firstTwoOClock = At({2026, 10, 25, 1, 0}) + 3600;
    // On 2026-10-25 only the first 02:30 (firstTwoOClock + 1800) is expected; the repeated one is
    // not.
    EXPECT_EQ(kvr::NextOccurrences(daily, At({2026, 10, 24, 12, 0}), 3),
              (std::vector{firstTwoOClock + 1800, At({2026, 10, 26, 2, 30}), At({2026, 10, 27, 2, 30})}));

    const CKVRTime halfHourly =
        RunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY30MINUTES, {2026, 1, 1, 0, 0});
    // From 01:50 the half-hours are 02:00 and 02:30 in summer time, then 02:00, 02:30 and 03:00 in
    // winter time, at +0, +1800, +3600, +5400 and +7200 seconds.
    EXPECT_EQ(kvr::NextOccurrences(halfHourly, At({2026, 10, 25, 1, 50}), 5),
              (std::vector<std::time_t>{firstTwoOClock, firstTwoOClock + 1800, firstTwoOClock + 3600,
                                        firstTwoOClock + 5400, firstTwoOClock + 7200}));
}

TEST_F(OccurrencePreviewTest, FindsRareDatesAndStopsAtTheHorizon)
{
    // A yearly run anchored on 29 February only falls in leap years, so the five occurrences are
    // four years apart.
    const CKVRTime leapDay = RunTime(KVR_DATEKIND::EVERYYEAR, KVR_TIMEKIND::FIXED, {2028, 2, 29, 8, 0});
    EXPECT_EQ(kvr::NextOccurrences(leapDay, At({2026, 3, 27, 10, 17}), 5),
              (std::vector{At({2028, 2, 29, 8, 0}), At({2032, 2, 29, 8, 0}), At({2036, 2, 29, 8, 0}),
                           At({2040, 2, 29, 8, 0}), At({2044, 2, 29, 8, 0})}));

    const CKVRTime once = RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::EVERY1MINUTE, {2026, 6, 1, 0, 0});
    EXPECT_EQ(kvr::NextOccurrences(once, At({2026, 3, 27, 10, 17}), 5).size(), 5u);
    // Only 23:58 and 23:59 remain on that date, so fewer than the five asked for come back.
    EXPECT_EQ(kvr::NextOccurrences(once, At({2026, 6, 1, 23, 57}), 5),
              (std::vector{At({2026, 6, 1, 23, 58}), At({2026, 6, 1, 23, 59})}));
    EXPECT_TRUE(kvr::NextOccurrences(once, At({2026, 6, 2, 0, 0}), 5).empty());

    const CKVRTime farAhead = RunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2099, 12, 31, 8, 0});
    // The date exists, but it lies beyond the preview's search, so nothing is listed.
    EXPECT_TRUE(kvr::NextOccurrences(farAhead, At({2026, 3, 27, 10, 17}), 5).empty());
}

TEST_F(OccurrencePreviewTest, AnOccurrenceReadsInTheUsersFormats)
{
    EXPECT_EQ(kvr::FormatOccurrence(At({2026, 3, 4, 9, 0}), "YYYY/MM/DD", "HH:MM"), "Wed 2026/03/04  09:00");
    // With "hh" and "XM" the time is on the 12-hour clock, so 13:05 reads "01:05 PM".
    EXPECT_EQ(kvr::FormatOccurrence(At({2026, 3, 29, 13, 5}), "DD/MM/YY", "hh:MM XM"),
              "Sun 29/03/2026  01:05 PM");
}

} // namespace
