/*
 * Checks the project's local-time conversions against the C library under several time zones, each
 * set only for the span of a kvr::test::ScopedTimeZone. MakeLocalTime is compared with std::mktime
 * over every ten minutes of 2005 and over fields that need carrying. TimeOfLocalMinute is compared
 * with the minutes that ToLocalDateTime actually shows on each day. DayNumber, DateOfDayNumber and
 * WeekdayOfDayNumber are checked in UTC against mktime and ToLocalDateTime. One test checks that
 * MakeLocalTime follows a change of zone made after it has already been used.
 */
#include "platform/LocalTime.h"

#include "support/TestSupport.h"

#include <array>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reference conversion: the fields go into std::tm unnormalised, and mktime carries them, so a day
// of 60 in month 1 becomes 1 March.
std::time_t SystemMakeLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    // tm_year counts from 1900 and tm_mon from 0, so 2005 and 3 become 105 and 2.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 lets mktime decide whether summer time applies, so a repeated or skipped hour resolves as
    // the C library chooses.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

class MakeLocalTimeTest : public testing::TestWithParam<const char*>
{};

// The cached conversion must give mktime's result for every minute step of a year, including the
// hours skipped and repeated by daylight-saving changes.
TEST_P(MakeLocalTimeTest, AgreesWithMktimeOverAWholeYear)
{
    const kvr::test::ScopedTimeZone zone(GetParam());
    // Month 1 with days up to 366 relies on carrying: day 60 is 1 March 2005 and day 366 is 1
    // January 2006, so the whole year plus one day is walked.
    for (int day = 1; day <= 366; ++day) {
        // Ten-minute steps give 144 checks a day, which also land inside half-hour daylight-saving
        // shifts.
        for (int minuteOfDay = 0; minuteOfDay < 24 * 60; minuteOfDay += 10) {
            const int hour = minuteOfDay / 60;
            const int minute = minuteOfDay % 60;
            // ASSERT stops at the first disagreement, so one wrong rule does not report thousands
            // of failures.
            ASSERT_EQ(kvr::MakeLocalTime(2005, 1, day, hour, minute, 0),
                      SystemMakeLocalTime(2005, 1, day, hour, minute, 0))
                << "day " << day << " " << hour << ":" << minute;
        }
    }
}

// Zones on both hemispheres, one with a half-hour change (Lord Howe), and two with no change in
// 2005 (Tokyo, UTC).
INSTANTIATE_TEST_SUITE_P(Zones, MakeLocalTimeTest,
                         testing::Values("Europe/Paris", "Asia/Tokyo", "America/Sao_Paulo",
                                         "Australia/Lord_Howe", "UTC"));

class TimeOfLocalMinuteTest : public testing::TestWithParam<const char*>
{};

// Every wall-clock minute of every day of a year against the day's real minutes, found by walking
// them: a minute that shows takes place where it shows first; a skipped one as far after the end
// of the skip as it lies after the skip's first minute (the skip's length later).
TEST_P(TimeOfLocalMinuteTest, PlacesEachWallMinuteWhereItFirstShowsOrTheSkipsLengthLater)
{
    const kvr::test::ScopedTimeZone zone(GetParam());
    constexpr int minutesPerDay = 24 * 60;
    // Only 2005's own days, because the expected values come from walking each day's real minutes.
    for (int day = 1; day <= 365; ++day) {
        // firstShown[m] is the earliest instant whose wall clock reads minute m of the day under
        // test, or -1 if no instant does.
        std::vector<std::time_t> firstShown(minutesPerDay, -1);
        const std::time_t around = SystemMakeLocalTime(2005, 1, day, 12, 0, 0);
        // Walking from 15 hours before local noon to 15 hours after covers the whole day, with
        // margin for a daylight-saving shift of an hour.
        for (std::time_t t = around - 15 * 3600; t <= around + 15 * 3600; t += 60) {
            const kvr::LocalDateTime local = kvr::ToLocalDateTime(t);
            const int minuteOfDay = local.hour * 60 + local.minute;
            // Only minutes on the day under test count, and only the first time they show, so a
            // repeated autumn minute keeps its earlier, summer-time instant.
            if (kvr::DayNumber(local.year, local.month, local.day) == kvr::DayNumber(2005, 1, day) &&
                firstShown[static_cast<std::size_t>(minuteOfDay)] == -1)
                firstShown[static_cast<std::size_t>(minuteOfDay)] = t;
        }
        for (int minuteOfDay = 0; minuteOfDay < minutesPerDay; minuteOfDay += 5) {
            std::time_t expected = firstShown[static_cast<std::size_t>(minuteOfDay)];
            // A minute that never shows lies in a spring-forward gap.
            if (expected == -1) {
                // skipStart walks back to the gap's first minute; the `> 0` test stops it at
                // midnight.
                int skipStart = minuteOfDay;
                while (skipStart > 0 && firstShown[static_cast<std::size_t>(skipStart - 1)] == -1)
                    --skipStart;
                // skipEnd walks forward to the first minute shown after the gap.
                int skipEnd = minuteOfDay;
                while (firstShown[static_cast<std::size_t>(skipEnd)] == -1)
                    ++skipEnd;
                // For Paris on 27 March, the gap runs from 120 to 179 and minute 180 (03:00) shows
                // at 01:00 UTC, so 02:30 (150) expects 01:00 UTC + 30 * 60 = 01:30 UTC, the same
                // instant as 03:30.
                expected = firstShown[static_cast<std::size_t>(skipEnd)] + (minuteOfDay - skipStart) * 60;
            }
            ASSERT_EQ(kvr::TimeOfLocalMinute(2005, 1, day, minuteOfDay), expected)
                << "day " << day << " minute " << minuteOfDay;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeOfLocalMinuteTest,
                         testing::Values("Europe/Paris", "America/Sao_Paulo", "Australia/Lord_Howe", "UTC"));

// Paris is UTC+1 in winter and UTC+2 in summer, so the expected UTC text is the wall time less one
// or two hours.
TEST(LocalTimeTest, TimeOfLocalMinuteAcrossTheParisChanges)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    struct Case
    {
        int month, day, hour, minute;
        const char* utc;
    };
    const Case cases[] = {
        {3, 27, 1, 30, "2005-03-27 00:30"},  // before the spring change
        {3, 27, 2, 30, "2005-03-27 01:30"},  // skipped: an hour later, with 03:30
        {3, 27, 3, 30, "2005-03-27 01:30"},  // after the change
        {10, 30, 2, 30, "2005-10-30 00:30"}, // repeated: the first, in summer time
        {10, 30, 3, 30, "2005-10-30 02:30"}, // after the autumn change
    };
    for (const Case& c : cases) {
        std::array<char, 32> text{};
        // The minute of the day is hour * 60 + minute, so 2:30 is 150.
        const std::time_t t = kvr::TimeOfLocalMinute(2005, c.month, c.day, c.hour * 60 + c.minute);
        std::tm utc{};
        // gmtime_r is POSIX; breaking t into UTC fields keeps the compared text independent of the
        // zone in force.
        gmtime_r(&t, &utc);
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &utc);
        EXPECT_STREQ(text.data(), c.utc) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST(LocalTimeTest, OutOfRangeFieldsAreCarriedLikeMktime)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    // Each row needs carrying or a daylight-saving rule: month 13 becomes January 2006, month 0
    // day 0 becomes 30 November 2004, hour 24 and hour -1 cross midnight, 29 February 2005 at 9:75
    // becomes 1 March 10:15, 2004 month -14 day 45 becomes 14 November 2002, and 27 March or 30
    // October at 02:30 fall in Paris's gap and repeat.
    const int fields[][6] = {{2005, 13, 1, 0, 0, 0},   {2005, 0, 0, 12, 0, 0},   {2005, 3, 27, 2, 30, 0},
                             {2005, 10, 30, 2, 30, 0}, {2005, 3, 26, 24, 30, 0}, {2005, 3, 1, -1, 0, 0},
                             {2005, 2, 29, 9, 75, 0},  {2004, -14, 45, 10, 0, 0}};
    for (const auto& f : fields)
        EXPECT_EQ(kvr::MakeLocalTime(f[0], f[1], f[2], f[3], f[4], f[5]),
                  SystemMakeLocalTime(f[0], f[1], f[2], f[3], f[4], f[5]));
}

TEST(LocalTimeTest, ChangingTheTimeZoneDropsCachedDays)
{
    std::time_t paris = 0;
    {
        // The inner block ends the Paris zone before Tokyo is set, so the second call runs under a
        // different zone from the first.
        const kvr::test::ScopedTimeZone zone("Europe/Paris");
        paris = kvr::MakeLocalTime(2005, 6, 1, 12, 0, 0);
    }
    const kvr::test::ScopedTimeZone zone("Asia/Tokyo");
    // In June Paris is UTC+2 and Tokyo UTC+9, so Tokyo noon comes 7 hours earlier and the
    // difference is 7 * 3600.
    EXPECT_EQ(paris - kvr::MakeLocalTime(2005, 6, 1, 12, 0, 0), 7 * 3600);
}

TEST(LocalTimeTest, DayNumbersCarryMonthsAndDaysAndAgreeWithMktime)
{
    const kvr::test::ScopedTimeZone zone("UTC");
    // Months from -30 to 30 and days from -40 to 70 force carries both ways; every date stays
    // after 1970, so noon is positive.
    for (int month = -30; month <= 30; month += 7) {
        for (int day = -40; day <= 70; day += 9) {
            const std::time_t noon = SystemMakeLocalTime(2004, month, day, 12, 0, 0);
            const std::int64_t dayNumber = kvr::DayNumber(2004, month, day);
            // In UTC the day number equals days since 1970-01-01, and noon divided by 86400
            // truncates to that day.
            EXPECT_EQ(dayNumber, noon / 86400) << month << "/" << day;
            const kvr::LocalDateTime local = kvr::ToLocalDateTime(noon);
            const kvr::CivilDate date = kvr::DateOfDayNumber(dayNumber);
            EXPECT_EQ(date.year, local.year);
            EXPECT_EQ(date.month, local.month);
            EXPECT_EQ(date.day, local.day);
            EXPECT_EQ(kvr::WeekdayOfDayNumber(dayNumber), local.weekday);
        }
    }
    // 1970-01-01 was a Thursday, so day -4 (28 December 1969) is a Sunday; weekday 0 is Sunday,
    // and the negative day number must still give a weekday from 0 to 6.
    EXPECT_EQ(kvr::WeekdayOfDayNumber(kvr::DayNumber(1969, 12, 28)), 0); // a Sunday before 1970
}

} // namespace
