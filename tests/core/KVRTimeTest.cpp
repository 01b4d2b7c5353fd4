/*
 * Checks the scheduling rules of CKVRTime, the text it builds, and the calendar helpers behind
 * them. Most cases build a run time through MakeRunTime from a date kind, a time kind, a local
 * anchor and optional weekday or interval settings. The tests then ask IsOnDate or IsDue about
 * given local dates and minutes. Time-dependent cases set a time zone first, because the anchor is
 * converted from local wall-clock time and day rules are judged in that zone. The calendar helpers
 * tested at the end set the supported range, 2000-01-01 to 2035-12-31, that the sweep test walks.
 */
#include "events/KVRTime.h"

#include "events/KVRCalendar.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A local wall-clock date and time to the minute; MakeRunTime always adds zero seconds when it
// converts it.
struct Anchor
{
    int year, month, day, hour, minute;
};

// SetEveryXDays is called only for a non-zero interval, because setting 0 stores 1 (see the
// interval limits test). Skipping the call keeps the constructed 0, which the "interval 0" day
// case relies on to expect false.
CKVRTime MakeRunTime(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind, Anchor anchor, std::int32_t weekdays = 0,
                     std::int32_t everyXDays = 0)
{
    CKVRTime runTime;
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);
    // The anchor is read as local time in whatever zone is in force, so callers must set the zone
    // before building the run time.
    runTime.SetTime(kvr::MakeLocalTime(anchor.year, anchor.month, anchor.day, anchor.hour, anchor.minute, 0));
    runTime.SetWeekdays(weekdays);
    if (everyXDays != 0)
        runTime.SetEveryXDays(everyXDays);
    return runTime;
}

// Paris has daylight saving: the last Sundays of March and October 2005 are the 27th and the 30th.
class ParisTest : public testing::Test
{
    // Each fixture test runs with the Paris zone set while this member exists, so the anchors and
    // expectations below are Paris local times.
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
};

// One IsOnDate question: the rule (kind, anchor, weekday mask, interval), the asked date, and
// whether it should match.
struct DayCase
{
    KVR_DATEKIND dateKind;
    Anchor anchor;
    std::int32_t weekdays;
    std::int32_t everyXDays;
    int year, month, day;
    bool expected;
};

// Runs every DayCase under the Paris fixture zone, with a FIXED time kind so only the date rule
// matters.
class DayRuleTest : public ParisTest, public testing::WithParamInterface<DayCase>
{};

TEST_P(DayRuleTest, FallsOnTheDaysOfItsDateKind)
{
    const DayCase& c = GetParam();
    const CKVRTime runTime = MakeRunTime(c.dateKind, KVR_TIMEKIND::FIXED, c.anchor, c.weekdays, c.everyXDays);
    EXPECT_EQ(runTime.IsOnDate(c.year, c.month, c.day), c.expected);
}

// Weekday masks are OR-ed KVR_WEEKDAY_ bits, so a rule can name several days at once.
constexpr std::int32_t monWed = KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY;
constexpr std::int32_t monFri = KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY;

// The EVERYMONTHLASTDAY cases expect 29 February in both 2004 and 2100, so the last day follows a
// leap rule with no century exception. The EVERYMONTHLASTXDAY cases with Monday and Friday expect
// only the single latest match in June 2005: Monday the 27th counts and Friday the 24th does not.
// The EVERYXDAYS cases from 1 March count in both directions: 4 March is 3 days on and 26 February
// is 3 days back, since February 2005 has 28 days. 3 March is only 2 days on and does not match.
// The last case casts 12 to a kind no other case uses and expects no match.
INSTANTIATE_TEST_SUITE_P(
    DateKinds, DayRuleTest,
    testing::Values(
        DayCase{KVR_DATEKIND::ON, {2005, 12, 24, 8, 0}, 0, 0, 2005, 12, 24, true},
        DayCase{KVR_DATEKIND::ON, {2005, 12, 24, 8, 0}, 0, 0, 2006, 12, 24, false},
        DayCase{KVR_DATEKIND::EVERYDAY, {2005, 1, 1, 8, 0}, 0, 0, 1999, 2, 3, true},
        DayCase{KVR_DATEKIND::EVERYWEEK, {2005, 1, 1, 8, 0}, monWed, 0, 2005, 3, 7, true},  // Monday
        DayCase{KVR_DATEKIND::EVERYWEEK, {2005, 1, 1, 8, 0}, monWed, 0, 2005, 3, 8, false}, // Tuesday
        DayCase{KVR_DATEKIND::EVERYWEEK, {2005, 1, 1, 8, 0}, 0, 0, 2005, 3, 7, false},      // empty set
        DayCase{KVR_DATEKIND::EVERYWORKDAY, {2005, 1, 1, 8, 0}, 0, 0, 2005, 3, 4, true},    // Friday
        DayCase{KVR_DATEKIND::EVERYWORKDAY, {2005, 1, 1, 8, 0}, 0, 0, 2005, 3, 27, false},  // Sunday
        DayCase{KVR_DATEKIND::EVERYWEEKEND, {2005, 1, 1, 8, 0}, 0, 0, 2005, 3, 26, true},   // Saturday
        DayCase{KVR_DATEKIND::EVERYWEEKEND, {2005, 1, 1, 8, 0}, 0, 0, 2005, 3, 25, false},  // Friday
        DayCase{KVR_DATEKIND::EVERYMONTHON, {2005, 1, 15, 8, 0}, 0, 0, 2006, 7, 15, true},
        DayCase{KVR_DATEKIND::EVERYMONTHON, {2005, 1, 15, 8, 0}, 0, 0, 2006, 7, 16, false},
        DayCase{KVR_DATEKIND::EVERYMONTHFIRSTDAY, {2005, 1, 15, 8, 0}, 0, 0, 2006, 7, 1, true},
        DayCase{KVR_DATEKIND::EVERYMONTHFIRSTDAY, {2005, 1, 15, 8, 0}, 0, 0, 2006, 7, 2, false},
        DayCase{KVR_DATEKIND::EVERYMONTHLASTDAY, {2005, 1, 1, 8, 0}, 0, 0, 2004, 2, 29, true},
        DayCase{KVR_DATEKIND::EVERYMONTHLASTDAY, {2005, 1, 1, 8, 0}, 0, 0, 2004, 2, 28, false},
        DayCase{KVR_DATEKIND::EVERYMONTHLASTDAY, {2005, 1, 1, 8, 0}, 0, 0, 2005, 2, 28, true},
        DayCase{
            KVR_DATEKIND::EVERYMONTHLASTDAY, {2005, 1, 1, 8, 0}, 0, 0, 2100, 2, 29, true}, // no century rule
        DayCase{KVR_DATEKIND::EVERYMONTHLASTDAY, {2005, 1, 1, 8, 0}, 0, 0, 2005, 4, 30, true},
        // June 2005 starts on a Wednesday: with Monday and Friday set only the Friday, the 3rd, counts.
        DayCase{KVR_DATEKIND::EVERYMONTHFIRSTXDAY, {2005, 1, 1, 8, 0}, monFri, 0, 2005, 6, 3, true},
        DayCase{KVR_DATEKIND::EVERYMONTHFIRSTXDAY, {2005, 1, 1, 8, 0}, monFri, 0, 2005, 6, 6, false},
        DayCase{KVR_DATEKIND::EVERYMONTHFIRSTXDAY, {2005, 1, 1, 8, 0}, 0, 0, 2005, 6, 3, false},
        DayCase{
            KVR_DATEKIND::EVERYMONTHLASTXDAY, {2005, 1, 1, 8, 0}, KVR_WEEKDAY_SUNDAY, 0, 2005, 3, 27, true},
        DayCase{
            KVR_DATEKIND::EVERYMONTHLASTXDAY, {2005, 1, 1, 8, 0}, KVR_WEEKDAY_SUNDAY, 0, 2005, 3, 20, false},
        DayCase{
            KVR_DATEKIND::EVERYMONTHLASTXDAY, {2005, 1, 1, 8, 0}, monFri, 0, 2005, 6, 30, false}, // Thursday
        DayCase{KVR_DATEKIND::EVERYMONTHLASTXDAY, {2005, 1, 1, 8, 0}, monFri, 0, 2005, 6, 27, true}, // Monday
        DayCase{KVR_DATEKIND::EVERYMONTHLASTXDAY, {2005, 1, 1, 8, 0}, monFri, 0, 2005, 6, 24, false},
        DayCase{KVR_DATEKIND::EVERYYEAR, {2004, 2, 29, 8, 0}, 0, 0, 2008, 2, 29, true},
        DayCase{KVR_DATEKIND::EVERYYEAR, {2004, 2, 29, 8, 0}, 0, 0, 2005, 3, 1, false},
        DayCase{KVR_DATEKIND::EVERYXDAYS, {2005, 3, 1, 9, 0}, 0, 3, 2005, 3, 4, true},
        DayCase{KVR_DATEKIND::EVERYXDAYS, {2005, 3, 1, 9, 0}, 0, 3, 2005, 2, 26, true}, // before the anchor
        DayCase{KVR_DATEKIND::EVERYXDAYS, {2005, 3, 1, 9, 0}, 0, 3, 2005, 3, 3, false},
        DayCase{KVR_DATEKIND::EVERYXDAYS, {2005, 3, 1, 9, 0}, 0, 0, 2005, 3, 1, false}, // interval 0
        DayCase{static_cast<KVR_DATEKIND>(12), {2005, 3, 1, 9, 0}, 0, 0, 2005, 3, 1, false}));

// Like DayCase but for EVERYXDAYS only, adding the zone name and a seconds offset applied to the
// anchor after it is built.
struct EveryXDaysCase
{
    const char* zone;
    Anchor anchor;
    int anchorSecond;
    std::int32_t everyXDays;
    int year, month, day;
    bool expected;
};

// Every x days counts calendar days: a shorter or longer day on the way, or seconds in the anchor,
// never move the schedule by one day.
TEST(EveryXDaysTest, CountsCalendarDaysAcrossBothDaylightSavingChanges)
{
    // From 1 March every 3 days, 25 March is 24 days on and 28 March is 27 days on, so both match,
    // while 29 March is 28 days on and does not. 30 October is 243 days on, which is 81 intervals,
    // so it matches. The 23:59 and 00:00 anchors check that the anchor's calendar day counts, not
    // elapsed hours. From 29 October at 23:59, 31 October is two days on even though fewer than 48
    // hours pass.
    const EveryXDaysCase cases[] = {
        // Paris changes on 27 March and 30 October 2005.
        {"Europe/Paris", {2005, 3, 1, 9, 0}, 0, 3, 2005, 3, 25, true},
        {"Europe/Paris", {2005, 3, 1, 9, 0}, 0, 3, 2005, 3, 28, true},
        {"Europe/Paris", {2005, 3, 1, 9, 0}, 0, 3, 2005, 3, 29, false},
        {"Europe/Paris", {2005, 3, 1, 9, 0}, 0, 3, 2005, 10, 30, true},
        {"Europe/Paris", {2005, 3, 1, 9, 0}, 0, 3, 2005, 10, 31, false},
        {"Europe/Paris", {2005, 3, 20, 9, 0}, 0, 7, 2005, 3, 27, true},
        {"Europe/Paris", {2005, 3, 20, 9, 0}, 0, 7, 2005, 3, 28, false},
        {"Europe/Paris", {2005, 10, 23, 9, 0}, 0, 7, 2005, 10, 30, true},
        {"Europe/Paris", {2005, 10, 23, 9, 0}, 0, 7, 2005, 10, 31, false},
        {"Europe/Paris", {2005, 4, 3, 9, 0}, 0, 7, 2005, 3, 27, true}, // before the anchor
        {"Europe/Paris", {2005, 4, 3, 9, 0}, 0, 7, 2005, 3, 26, false},
        {"Europe/Paris", {2005, 10, 29, 23, 59}, 0, 2, 2005, 10, 31, true},
        {"Europe/Paris", {2005, 3, 26, 0, 0}, 0, 2, 2005, 3, 28, true},
        // An anchor with seconds.
        {"Europe/Paris", {2005, 6, 1, 9, 0}, 30, 2, 2005, 6, 3, true},
        {"Europe/Paris", {2005, 6, 1, 9, 0}, 30, 2, 2005, 6, 4, false},
        // Southern hemisphere: Sydney changes on 27 March and 30 October 2005 the other way round.
        {"Australia/Sydney", {2005, 3, 20, 9, 0}, 0, 7, 2005, 3, 27, true},
        {"Australia/Sydney", {2005, 10, 23, 9, 0}, 0, 7, 2005, 10, 30, true},
        {"Australia/Sydney", {2005, 10, 23, 9, 0}, 0, 7, 2005, 10, 29, false},
    };
    for (const EveryXDaysCase& c : cases) {
        // Built inside the loop so each case gets its own zone object and the next case starts
        // with a fresh one.
        const kvr::test::ScopedTimeZone zone(c.zone);
        CKVRTime runTime =
            MakeRunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, c.anchor, 0, c.everyXDays);
        // Adds the case's seconds to the stored time, giving an anchor such as 09:00:30 that
        // MakeRunTime cannot produce.
        runTime.SetTime(runTime.GetTime() + c.anchorSecond);
        EXPECT_EQ(runTime.IsOnDate(c.year, c.month, c.day), c.expected)
            << c.zone << " every " << c.everyXDays << " days from " << c.anchor.year << '-' << c.anchor.month
            << '-' << c.anchor.day << ", on " << c.year << '-' << c.month << '-' << c.day;
    }
}

// Against a plain calendar on every supported day, in zones whose changes fall at different hours
// (Sao Paulo changed at midnight) and in both hemispheres.
TEST(EveryXDaysTest, AgreesWithAPlainCalendarOnEverySupportedDay)
{
    using namespace std::chrono;
    // The sweep bounds match the range IsSupportedDate accepts in the last test.
    const sys_days first{year{2000} / January / 1};
    const sys_days last{year{2035} / December / 31};
    for (const char* zoneName :
         {"Europe/Paris", "America/New_York", "Australia/Sydney", "America/Sao_Paulo"}) {
        const kvr::test::ScopedTimeZone zone(zoneName);
        // Anchors at times near midnight and in the early hours, where a one-hour clock change
        // could move a local time to another calendar day.
        for (const Anchor anchor :
             {Anchor{2005, 3, 26, 23, 30}, Anchor{2017, 10, 14, 0, 30}, Anchor{2030, 11, 3, 1, 30}}) {
            // The anchor's calendar day alone, without its hour, is the reference for the plain
            // count.
            const sys_days anchorDay{year{anchor.year} / anchor.month / anchor.day};
            for (const std::int32_t everyXDays : {3, 7}) {
                const CKVRTime runTime =
                    MakeRunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, anchor, 0, everyXDays);
                for (sys_days day = first; day <= last; day += days{1}) {
                    const year_month_day date{day};
                    const int y = static_cast<int>(date.year());
                    const int m = static_cast<int>(static_cast<unsigned>(date.month()));
                    const int d = static_cast<int>(static_cast<unsigned>(date.day()));
                    // The reference rule is that a day matches when its distance from the anchor
                    // day, taken in either direction, is a multiple of the interval. For example,
                    // 7 days before the anchor with an interval of 7 gives 7 % 7 == 0.
                    const bool expected = std::abs((day - anchorDay).count()) % everyXDays == 0;
                    // ASSERT rather than EXPECT stops at the first mismatch, so one wrong rule
                    // doesn't flood the output with thousands of failures over the roughly 13,000
                    // days.
                    ASSERT_EQ(runTime.IsOnDate(y, m, d), expected)
                        << zoneName << " every " << everyXDays << " days from " << anchor.year << '-'
                        << anchor.month << '-' << anchor.day << ", on " << y << '-' << m << '-' << d;
                }
            }
        }
    }
}

TEST_F(ParisTest, EachTimeKindIsDueAtItsMinutesOnly)
{
    // Expected due minutes in one 1440-minute day: 1440 divided by the step, so 1440 / 15 = 96 for
    // quarters. FIXED is due once, at its anchor minute. The last entry casts 7 to a kind no other
    // entry uses and expects 0.
    const std::pair<KVR_TIMEKIND, int> dueMinutesPerDay[] = {{KVR_TIMEKIND::FIXED, 1},
                                                             {KVR_TIMEKIND::EVERYHOUR, 24},
                                                             {KVR_TIMEKIND::EVERY30MINUTES, 48},
                                                             {KVR_TIMEKIND::EVERY15MINUTES, 96},
                                                             {KVR_TIMEKIND::EVERY10MINUTES, 144},
                                                             {KVR_TIMEKIND::EVERY5MINUTES, 288},
                                                             {KVR_TIMEKIND::EVERY1MINUTE, 1440},
                                                             {static_cast<KVR_TIMEKIND>(7), 0}};
    for (const auto& [timeKind, expected] : dueMinutesPerDay) {
        const CKVRTime runTime = MakeRunTime(KVR_DATEKIND::EVERYDAY, timeKind, {2005, 1, 1, 8, 30});
        int due = 0;
        // The day is split into hours and minutes with / and %: minute 510 becomes 08:30.
        for (int minuteOfDay = 0; minuteOfDay < 1440; ++minuteOfDay)
            due += runTime.IsDue(2005, 6, 1, minuteOfDay / 60, minuteOfDay % 60) ? 1 : 0;
        EXPECT_EQ(due, expected) << static_cast<int>(timeKind);
    }
    // Confirms that FIXED's single due minute is the anchor's 08:30 and not some other minute.
    const CKVRTime fixed = MakeRunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2005, 1, 1, 8, 30});
    EXPECT_TRUE(fixed.IsDue(2005, 6, 1, 8, 30));
    const CKVRTime quarters =
        MakeRunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY15MINUTES, {2005, 1, 1, 8, 30});
    // Quarter-hour steps fall on minutes 0, 15, 30 and 45 of any hour, not only around the
    // anchor's 08:30.
    for (const int minute : {0, 15, 30, 45})
        EXPECT_TRUE(quarters.IsDue(2005, 6, 1, 17, minute));
    const CKVRTime workdays =
        MakeRunTime(KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::EVERY1MINUTE, {2005, 1, 1, 8, 30});
    // IsDue checks the date rule too, so an every-minute time kind on a workday rule is never due
    // on a Saturday.
    EXPECT_FALSE(workdays.IsDue(2005, 6, 4, 12, 0)); // a Saturday
}

TEST(KVRTimeTest, ConstructedDefaultsAndIntervalLimits)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    // With the clock held at 2005-04-05 06:07:08 Paris time, a default-built CKVRTime takes the
    // current time as its anchor, so its local hour is 6.
    const kvr::test::ScopedFixedTime now(kvr::MakeLocalTime(2005, 4, 5, 6, 7, 8));
    const CKVRTime runTime;
    EXPECT_EQ(runTime.GetDateKind(), KVR_DATEKIND::EVERYDAY);
    EXPECT_EQ(runTime.GetTimeKind(), KVR_TIMEKIND::FIXED);
    EXPECT_EQ(runTime.GetTime(), kvr::CurrentTime());
    EXPECT_EQ(runTime.GetLocalTime().hour, 6);
    EXPECT_EQ(runTime.GetWeekdays(), 0);
    EXPECT_EQ(runTime.GetEveryXDays(), 0);

    CKVRTime interval;
    // Values below 1 map differently by sign: 0 is stored as 1 but -4 is stored as 365. Anything
    // above 365 is capped at 365.
    for (const auto& [given, stored] :
         {std::pair{0, 1}, {1, 1}, {7, 7}, {365, 365}, {366, 365}, {500, 365}, {-4, 365}}) {
        interval.SetEveryXDays(given);
        EXPECT_EQ(interval.GetEveryXDays(), stored) << given;
    }
}

TEST(KVRTimeTest, WeekdayNamesAndCount)
{
    CKVRTime runTime;
    EXPECT_EQ(runTime.GetWeekdayNames(true), "");
    // Bit 128 is neither counted nor named, as the count of 3 and the three names show. Names
    // follow the Sunday-first order, whatever order the bits were OR-ed in.
    runTime.SetWeekdays(KVR_WEEKDAY_SUNDAY | KVR_WEEKDAY_WEDNESDAY | KVR_WEEKDAY_SATURDAY | 128);
    EXPECT_EQ(runTime.GetWeekdayCount(), 3);
    EXPECT_EQ(runTime.GetWeekdayNames(true), "Sunday Wednesday Saturday");
    EXPECT_EQ(runTime.GetWeekdayNames(false), "Sun Wed Sat");
}

TEST(KVRTimeTest, DateAndTimeFormats)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    CKVRTime christmas;
    christmas.SetTime(kvr::MakeLocalTime(2005, 12, 24, 0, 5, 0));
    // "DD/MM/YY" is expected to give a four-digit year while "MM/DD/YY" gives two digits. Only
    // these exact upper-case patterns are recognised, and any other yields the fixed "Unsupported
    // Date Format" text.
    EXPECT_EQ(christmas.FormatDate("YYYY/MM/DD"), "2005/12/24");
    EXPECT_EQ(christmas.FormatDate("DD/MM/YY"), "24/12/2005");
    EXPECT_EQ(christmas.FormatDate("MM/DD/YY"), "12/24/05");
    EXPECT_EQ(christmas.FormatDate("yyyy-mm-dd"), "Unsupported Date Format");

    // In "hh" twelve-hour form, hour 0 prints as 00 and 13 as 01, while 12 stays 12. "HH" keeps
    // the 24-hour value yet still appends the AM or PM marker, as in 13:05 PM.
    const std::tuple<int, int, const char*, const char*> times[] = {
        {0, 5, "hh:MM XM", "00:05 AM"},   {13, 5, "hh:MM XM", "01:05 PM"},
        {12, 30, "hh:MM XM", "12:30 PM"}, {11, 59, "hh:MM XM", "11:59 AM"},
        {13, 5, "HH:MM XM", "13:05 PM"},  {0, 5, "HH:MM XM", "00:05 AM"},
        {7, 15, "HH:MM", "07:15"},        {7, 15, "hh:mm", "Unsupported Date Format"}};
    for (const auto& [hour, minute, format, expected] : times) {
        CKVRTime runTime;
        runTime.SetTime(kvr::MakeLocalTime(2005, 6, 1, hour, minute, 0));
        EXPECT_EQ(runTime.FormatTime(format), expected) << format << " " << hour << ":" << minute;
    }
}

struct DescriptionCase
{
    KVR_DATEKIND dateKind;
    std::int32_t weekdays;
    const char* longText;
    const char* shortText;
};

class DateDescriptionTest : public ParisTest, public testing::WithParamInterface<DescriptionCase>
{};

TEST_P(DateDescriptionTest, LongAndShortTexts)
{
    const DescriptionCase& c = GetParam();
    // The anchor 7 March 2005 08:30 and an interval of 14 are shared by every case, so each text
    // differs only by its date kind and weekday mask.
    const CKVRTime runTime =
        MakeRunTime(c.dateKind, KVR_TIMEKIND::FIXED, {2005, 3, 7, 8, 30}, c.weekdays, 14);
    EXPECT_EQ(runTime.GetDateDescription("DD/MM/YY", true), c.longText);
    EXPECT_EQ(runTime.GetDateDescription("DD/MM/YY", false), c.shortText);
}

// The EVERYWEEK short text ends in a space and leaves the weekdays out. The EVERYXDAYS long text
// shows 7/3/2005 unpadded, while the ON case formats the same anchor with the given pattern as
// 07/03/2005. The last case casts -1 to a kind no other case uses and expects empty texts.
INSTANTIATE_TEST_SUITE_P(
    DateKinds, DateDescriptionTest,
    testing::Values(
        DescriptionCase{KVR_DATEKIND::ON, 0, "On 07/03/2005", "On 07/03/2005"},
        DescriptionCase{KVR_DATEKIND::EVERYDAY, 0, "Every Day", "Ev. Day"},
        DescriptionCase{KVR_DATEKIND::EVERYWEEK, KVR_WEEKDAY_TUESDAY, "Every Week On Tuesday", "Ev. Week "},
        DescriptionCase{KVR_DATEKIND::EVERYWEEK, monWed, "Every Week On Mon Wed", "Ev. Week "},
        DescriptionCase{KVR_DATEKIND::EVERYWORKDAY, 0, "Every Workday", "Ev. Workday"},
        DescriptionCase{KVR_DATEKIND::EVERYWEEKEND, 0, "Every Weekend", "Ev. W.End"},
        DescriptionCase{KVR_DATEKIND::EVERYMONTHON, 0, "Every Month On 7", "Ev. Mo.7"},
        DescriptionCase{KVR_DATEKIND::EVERYMONTHFIRSTDAY, 0, "Every First Day Of The Month", "Ev. Mo.F.D."},
        DescriptionCase{KVR_DATEKIND::EVERYMONTHLASTDAY, 0, "Every Last Day Of The Month", "Ev. Mo.L.D."},
        DescriptionCase{KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_WEEKDAY_FRIDAY, "First Friday Of Every Month",
                        "Ev. Mo.F.D"},
        DescriptionCase{KVR_DATEKIND::EVERYMONTHLASTXDAY, monFri, "Last Mon Fri Of Every Month",
                        "Ev. Mo.L.D."},
        DescriptionCase{KVR_DATEKIND::EVERYYEAR, 0, "Every Year On 3/7", "Ev. Y.3/7"},
        DescriptionCase{KVR_DATEKIND::EVERYXDAYS, 0, "On 7/3/2005 recurring every 14 days", "Ev. XDays"},
        DescriptionCase{static_cast<KVR_DATEKIND>(-1), 0, "", ""}));

TEST_F(ParisTest, TimeAndFullDescriptions)
{
    // FIXED prints the anchor in the given pattern in both forms. The last entry casts 9 to a kind
    // no other entry uses and expects empty texts.
    const std::tuple<KVR_TIMEKIND, const char*, const char*> times[] = {
        {KVR_TIMEKIND::FIXED, "08:30", "08:30"},
        {KVR_TIMEKIND::EVERYHOUR, "Every Hour", "Ev. Hour"},
        {KVR_TIMEKIND::EVERY30MINUTES, "Every 30 min", "Ev. 30 min"},
        {KVR_TIMEKIND::EVERY15MINUTES, "Every 15 min", "Ev. 15 min"},
        {KVR_TIMEKIND::EVERY10MINUTES, "Every 10 min", "Ev. 10 min"},
        {KVR_TIMEKIND::EVERY5MINUTES, "Every 5 min", "Ev. 5 min"},
        {KVR_TIMEKIND::EVERY1MINUTE, "Every 1 min", "Ev. 1 min"},
        {static_cast<KVR_TIMEKIND>(9), "", ""}};
    for (const auto& [timeKind, longText, shortText] : times) {
        const CKVRTime runTime = MakeRunTime(KVR_DATEKIND::EVERYDAY, timeKind, {2005, 3, 7, 8, 30});
        EXPECT_EQ(runTime.GetTimeDescription("HH:MM", true), longText);
        EXPECT_EQ(runTime.GetTimeDescription("HH:MM", false), shortText);
    }

    const CKVRTime workdays =
        MakeRunTime(KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::FIXED, {2005, 3, 7, 8, 30});
    // The full text joins the date description and the time description as "date - [ time ]".
    EXPECT_EQ(workdays.GetFullDescription("YYYY/MM/DD", "HH:MM", true), "Every Workday - [ 08:30 ]");
    EXPECT_EQ(workdays.GetFullDescription("YYYY/MM/DD", "HH:MM", false), "Ev. Workday - [ 08:30 ]");
}

TEST(KVRCalendarTest, MonthHelpers)
{
    // Month 13 gives 0 days. February 1900 gives 29, matching the every-fourth-year leap rule that
    // the 2100 day case also expects.
    EXPECT_EQ(kvr::GetDaysInMonth(2005, 13), 0);
    EXPECT_EQ(kvr::GetDaysInMonth(1900, 2), 29);
    // An empty weekday mask gives 0 from both the first and last weekday helpers. With every
    // weekday set they return the month's first and last days, 1 and 30 for June.
    EXPECT_EQ(kvr::GetFirstWeekdayInMonth(2005, 6, 0), 0);
    EXPECT_EQ(kvr::GetFirstWeekdayInMonth(2005, 6, KVR_WEEKDAY_ALL), 1);
    EXPECT_EQ(kvr::GetLastWeekdayInMonth(2005, 6, KVR_WEEKDAY_ALL), 30);
    EXPECT_EQ(kvr::GetLastWeekdayInMonth(2005, 6, 0), 0);
    // The bounds 2000-01-01 and 2035-12-31 are inside the supported range, and the days just
    // outside them are not. A month of 13 or a day of 0 is also rejected.
    const std::tuple<int, int, int, bool> dates[] = {{1999, 12, 31, false}, {2000, 1, 1, true},
                                                     {2035, 12, 31, true},  {2036, 1, 1, false},
                                                     {2035, 13, 1, false},  {2000, 1, 0, false}};
    for (const auto& [year, month, day, supported] : dates)
        EXPECT_EQ(kvr::IsSupportedDate(year, month, day), supported) << year << "-" << month << "-" << day;
}

} // namespace
