/*
 * Tests the text form of a CKVRTime run time, four comma-separated fields: date kind, time kind, a
 * date field whose shape depends on the date kind, and HH:MM. ConvertKVRTimeToString writes it and
 * ConvertKVRTimeFromString reads it, with Paris as the zone in every fixture test. The writer is
 * checked per date kind, the reader against fixed texts, including the defaults it takes for
 * missing or garbled fields, and round trips by comparing what the written and read run times do
 * through IsOnDate and IsDue. The word converters for web-update settings and SplitFields are
 * checked as well.
 */
#include "database/DatabaseFormat.h"
#include "events/KVRCalendar.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The zone member lives as long as each test, so every MakeLocalTime and reading uses Paris time.
class RunTimeTextTest : public testing::Test
{
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
};

// Builds a run time from its parts; SetEveryXDays is called only when an interval is given.
CKVRTime MakeRunTime(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind, std::time_t time,
                     std::int32_t weekdays = 0, std::int32_t everyXDays = 0)
{
    CKVRTime runTime;
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);
    runTime.SetTime(time);
    runTime.SetWeekdays(weekdays);
    if (everyXDays != 0)
        runTime.SetEveryXDays(everyXDays);
    return runTime;
}

TEST_F(RunTimeTextTest, WriterProducesTheFieldsOfEachDateKind)
{
    const std::time_t christmas = kvr::MakeLocalTime(2005, 12, 24, 7, 5, 0);
    const std::time_t early = kvr::MakeLocalTime(2005, 3, 1, 9, 0, 0);
    // The date field is empty for kinds that need none, dd/mm/yy for ON, the day of the month for
    // EVERYMONTHON, dd/mm for EVERYYEAR, and dd/mm/yy followed by a three-wide interval for
    // EVERYXDAYS. Weekday names always come out Monday first, whatever order the bits were
    // combined in. Unknown kinds write empty words, and the time field always shows the stored
    // hour and minute.
    const std::pair<CKVRTime, const char*> cases[] = {
        {MakeRunTime(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, christmas), "EVERYDAY,FIXED,,07:05"},
        {MakeRunTime(KVR_DATEKIND::ON, KVR_TIMEKIND::EVERYHOUR, christmas), "ON,EVERYHOUR,24/12/05,07:05"},
        {MakeRunTime(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::FIXED, christmas,
                     KVR_WEEKDAY_FRIDAY | KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY),
         "EVERYWEEK,FIXED,MONWEDFRI,07:05"},
        {MakeRunTime(KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::EVERY30MINUTES, christmas),
         "EVERYWORKDAY,EVERY30MINUTES,,07:05"},
        {MakeRunTime(KVR_DATEKIND::EVERYWEEKEND, KVR_TIMEKIND::EVERY15MINUTES, christmas),
         "EVERYWEEKEND,EVERY15MINUTES,,07:05"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHON, KVR_TIMEKIND::EVERY10MINUTES, early),
         "EVERYMONTHON,EVERY10MINUTES,1,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHFIRSTDAY, KVR_TIMEKIND::EVERY5MINUTES, early),
         "EVERYMONTHFIRSTDAY,EVERY5MINUTES,,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHLASTDAY, KVR_TIMEKIND::EVERY1MINUTE, early),
         "EVERYMONTHLASTDAY,EVERY1MINUTE,,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_TIMEKIND::FIXED, early, KVR_WEEKDAY_SATURDAY),
         "EVERYMONTHFIRSTXDAY,FIXED,SAT,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHLASTXDAY, KVR_TIMEKIND::FIXED, early,
                     KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY),
         "EVERYMONTHLASTXDAY,FIXED,MONFRI,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_TIMEKIND::FIXED, early, 0),
         "EVERYMONTHFIRSTXDAY,FIXED,,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYYEAR, KVR_TIMEKIND::FIXED, early), "EVERYYEAR,FIXED,01/03,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, early, 0, 7),
         "EVERYXDAYS,FIXED,01/03/05:  7,09:00"},
        {MakeRunTime(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, early, 0, 365),
         "EVERYXDAYS,FIXED,01/03/05:365,09:00"},
        {MakeRunTime(static_cast<KVR_DATEKIND>(20), static_cast<KVR_TIMEKIND>(-1), early), ",,,09:00"},
    };
    // Structured bindings split each pair into the run time and its expected text.
    for (const auto& [runTime, expected] : cases)
        EXPECT_EQ(kvr::ConvertKVRTimeToString(runTime), expected);
}

struct ReadCase
{
    const char* text;
    KVR_DATEKIND dateKind;
    KVR_TIMEKIND timeKind;
    // The seconds are left out, because the reader is checked always to give 0 seconds.
    kvr::LocalDateTime local; // year, month, day, hour, minute
    std::int32_t weekdays;
    std::int32_t everyXDays;
};

// Derives from the fixture, so parametrised reads also run in Paris time.
class RunTimeReaderTest : public RunTimeTextTest, public testing::WithParamInterface<ReadCase>
{};

// Missing date fields read as 1 January 2000, or 30 November 2099 for ON; time kinds other than
// FIXED read as midnight; weekday names are matched case-sensitively, so "mon" is ignored;
// intervals are kept from 1 to 365, and 0 or a missing interval reads as 1.
TEST_P(RunTimeReaderTest, ReadsFieldsAndFallsBackToDefaults)
{
    const ReadCase& c = GetParam();
    const CKVRTime runTime = kvr::ConvertKVRTimeFromString(c.text);
    EXPECT_EQ(runTime.GetDateKind(), c.dateKind);
    EXPECT_EQ(runTime.GetTimeKind(), c.timeKind);
    const kvr::LocalDateTime& local = runTime.GetLocalTime();
    EXPECT_EQ(local.year, c.local.year);
    EXPECT_EQ(local.month, c.local.month);
    EXPECT_EQ(local.day, c.local.day);
    EXPECT_EQ(local.hour, c.local.hour);
    EXPECT_EQ(local.minute, c.local.minute);
    EXPECT_EQ(local.second, 0);
    EXPECT_EQ(runTime.GetWeekdays(), c.weekdays);
    EXPECT_EQ(runTime.GetEveryXDays(), c.everyXDays);
}

constexpr std::int32_t monWedFri = KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_WEDNESDAY | KVR_WEEKDAY_FRIDAY;

// Worked case for 99/99/99,99:99: month 99 of 2099 is March 2107; day 99 of March is 7 June; 99
// hours and 99 minutes add 4 days and 04:39, giving 11 June 2107, which moves back one century to
// 2007. For 00/01/00, day 0 is 31 December 1999, and moving forward by 7 days gives 7 January
// 2000.
INSTANTIATE_TEST_SUITE_P(
    Texts, RunTimeReaderTest,
    testing::Values(
        ReadCase{
            "EVERYDAY,FIXED,,08:30", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 8, 30}, 0, 0},
        ReadCase{"ON,EVERYHOUR,24/12/05,07:05",
                 KVR_DATEKIND::ON,
                 KVR_TIMEKIND::EVERYHOUR,
                 {2005, 12, 24, 0, 0},
                 0,
                 0},
        ReadCase{"EVERYWEEK,FIXED,MONWEDFRI,07:15",
                 KVR_DATEKIND::EVERYWEEK,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 1, 7, 15},
                 monWedFri,
                 0},
        ReadCase{"EVERYWEEK,FIXED,xxFRI-WEDmon,07:15",
                 KVR_DATEKIND::EVERYWEEK,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 1, 7, 15},
                 KVR_WEEKDAY_WEDNESDAY | KVR_WEEKDAY_FRIDAY,
                 0},
        ReadCase{"EVERYMONTHON,FIXED,9,10:00",
                 KVR_DATEKIND::EVERYMONTHON,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 9, 10, 0},
                 0,
                 0},
        ReadCase{"EVERYMONTHON,FIXED,31,10:00",
                 KVR_DATEKIND::EVERYMONTHON,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 31, 10, 0},
                 0,
                 0},
        ReadCase{"EVERYMONTHFIRSTXDAY,FIXED,SAT,10:00",
                 KVR_DATEKIND::EVERYMONTHFIRSTXDAY,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 1, 10, 0},
                 KVR_WEEKDAY_SATURDAY,
                 0},
        ReadCase{"EVERYMONTHLASTXDAY,FIXED,SATSUN,10:00",
                 KVR_DATEKIND::EVERYMONTHLASTXDAY,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 1, 10, 0},
                 KVR_WEEKDAY_SATURDAY | KVR_WEEKDAY_SUNDAY,
                 0},
        ReadCase{"EVERYMONTHFIRSTXDAY,FIXED,,10:00",
                 KVR_DATEKIND::EVERYMONTHFIRSTXDAY,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 1, 10, 0},
                 0,
                 0},
        // Hours in the spring-forward gap of their anchor day (26 March 2000 in Paris) are kept.
        ReadCase{"EVERYYEAR,FIXED,26/03,02:30",
                 KVR_DATEKIND::EVERYYEAR,
                 KVR_TIMEKIND::FIXED,
                 {2000, 3, 26, 2, 30},
                 0,
                 0},
        ReadCase{"ON,FIXED,26/03/00,02:00", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2000, 3, 26, 2, 0}, 0, 0},
        ReadCase{"EVERYXDAYS,FIXED,26/03/00:  3,02:59",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED,
                 {2000, 3, 26, 2, 59},
                 0,
                 3},
        ReadCase{"EVERYYEAR,FIXED,29/02,10:00",
                 KVR_DATEKIND::EVERYYEAR,
                 KVR_TIMEKIND::FIXED,
                 {2000, 2, 29, 10, 0},
                 0,
                 0},
        ReadCase{"EVERYXDAYS,FIXED,01/03/05:  7,09:00",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED,
                 {2005, 3, 1, 9, 0},
                 0,
                 7},
        ReadCase{"EVERYXDAYS,FIXED,01/03/05:  0,09:00",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED,
                 {2005, 3, 1, 9, 0},
                 0,
                 1},
        ReadCase{"EVERYXDAYS,FIXED,01/03/05:999,09:00",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED,
                 {2005, 3, 1, 9, 0},
                 0,
                 365},
        ReadCase{"EVERYXDAYS,FIXED,01/03/05,09:00",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED, // no interval
                 {2005, 3, 1, 9, 0},
                 0,
                 1},
        // Unknown words: every day for the date, every minute for the time.
        ReadCase{"EVERYDAY,SOMETIMES,,",
                 KVR_DATEKIND::EVERYDAY,
                 KVR_TIMEKIND::EVERY1MINUTE,
                 {2000, 1, 1, 0, 0},
                 0,
                 0},
        ReadCase{
            "NEVER,FIXED,,10:00", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 10, 0}, 0, 0},
        ReadCase{"everyday,fixed,,10:00",
                 KVR_DATEKIND::EVERYDAY,
                 KVR_TIMEKIND::EVERY1MINUTE,
                 {2000, 1, 1, 0, 0},
                 0,
                 0},
        // Short, empty and garbled texts.
        ReadCase{"", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::EVERY1MINUTE, {2000, 1, 1, 0, 0}, 0, 0},
        ReadCase{"ON", KVR_DATEKIND::ON, KVR_TIMEKIND::EVERY1MINUTE, {2099, 11, 30, 0, 0}, 0, 0},
        ReadCase{"EVERYDAY,FIXED", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 0, 0}, 0, 0},
        ReadCase{"EVERYDAY,FIXED,,", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 0, 0}, 0, 0},
        ReadCase{"EVERYDAY,FIXED,,9", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 9, 0}, 0, 0},
        ReadCase{
            "EVERYDAY,FIXED,, 7:x5", KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, {2000, 1, 1, 7, 0}, 0, 0},
        ReadCase{
            "ON,FIXED,ab/cd/ef,zz:zz", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2099, 11, 30, 0, 0}, 0, 0},
        ReadCase{"ON,FIXED,31/02/05,10:00", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2005, 3, 3, 10, 0}, 0, 0},
        ReadCase{
            "ON,FIXED,-1/-2/-3,-1:-1", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2099, 11, 30, 0, 0}, 0, 0},
        // Out-of-range fields carry a date out of the years a text holds (2000 to 2099); it is moved
        // back as the text would read it after a save: a date by whole centuries, every x days by
        // whole intervals (31/12/99 + 7 days).
        ReadCase{
            "ON,FIXED,99/99/99,99:99", KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, {2007, 6, 11, 4, 39}, 0, 0},
        ReadCase{"EVERYXDAYS,FIXED,00/01/00:  7,09:00",
                 KVR_DATEKIND::EVERYXDAYS,
                 KVR_TIMEKIND::FIXED,
                 {2000, 1, 7, 9, 0},
                 0,
                 7}));

// Every date kind from 0 to 11 with every time kind from 0 to 6, each written and read back, must
// behave the same as the original.
TEST_F(RunTimeTextTest, EveryRunTimeSurvivesWriteAndRead)
{
    // Every date and time kind that keeps its information in the text, at times that fall on
    // either side of the daylight-saving changes.
    for (int dateKind = 0; dateKind <= 11; ++dateKind) {
        for (int timeKind = 0; timeKind <= 6; ++timeKind) {
            // 03:15 just after the spring change, 02:45 in the repeated autumn hour, and a
            // late-February minute in 2031.
            for (const std::time_t time :
                 {kvr::MakeLocalTime(2005, 3, 27, 3, 15, 0), kvr::MakeLocalTime(2005, 10, 30, 2, 45, 0),
                  kvr::MakeLocalTime(2031, 2, 28, 23, 59, 0)}) {
                const auto kind = static_cast<KVR_DATEKIND>(dateKind);
                // Weekdays are set only for the kinds whose text holds them, and an interval of 12
                // only for EVERYXDAYS.
                const std::int32_t weekdays = kind == KVR_DATEKIND::EVERYWEEK ||
                                                      kind == KVR_DATEKIND::EVERYMONTHFIRSTXDAY ||
                                                      kind == KVR_DATEKIND::EVERYMONTHLASTXDAY
                                                  ? monWedFri
                                                  : 0;
                const CKVRTime written = MakeRunTime(kind, static_cast<KVR_TIMEKIND>(timeKind), time,
                                                     weekdays, kind == KVR_DATEKIND::EVERYXDAYS ? 12 : 0);
                const CKVRTime read = kvr::ConvertKVRTimeFromString(kvr::ConvertKVRTimeToString(written));
                SCOPED_TRACE(kvr::ConvertKVRTimeToString(written));
                EXPECT_EQ(read.GetDateKind(), written.GetDateKind());
                EXPECT_EQ(read.GetTimeKind(), written.GetTimeKind());
                EXPECT_EQ(read.GetWeekdays(), written.GetWeekdays());
                EXPECT_EQ(read.GetEveryXDays(), written.GetEveryXDays());
                // The parts of the time that each kind keeps.
                for (int year = 2030; year <= 2031; ++year) {
                    // Day up to 62 in month 1 carries through February into early March, so
                    // IsOnDate is compared across month ends.
                    for (int day = 1; day <= 62; day += 3)
                        EXPECT_EQ(read.IsOnDate(year, 1, day), written.IsOnDate(year, 1, day));
                }
                // Only a fixed time keeps its hour and minute; the other time kinds read as midnight.
                if ((kind == KVR_DATEKIND::ON || kind == KVR_DATEKIND::EVERYXDAYS) && timeKind == 0) {
                    // Only these kinds hold their full date in the text, so only they must write
                    // back exactly the same text.
                    EXPECT_EQ(kvr::ConvertKVRTimeToString(read), kvr::ConvertKVRTimeToString(written));
                }
                // IsDue is compared every five minutes of 28 February 2031, which catches any
                // difference in hour or minute.
                for (int minuteOfDay = 0; minuteOfDay < 1440; minuteOfDay += 5)
                    EXPECT_EQ(read.IsDue(2031, 2, 28, minuteOfDay / 60, minuteOfDay % 60),
                              written.IsDue(2031, 2, 28, minuteOfDay / 60, minuteOfDay % 60));
            }
        }
    }
}

TEST_F(RunTimeTextTest, FirstAndLastWeekdaysOfTheMonthKeepEveryWeekdayThroughASave)
{
    // Each kind is paired with the one June date it should fire on.
    for (const auto& [kind, day] :
         {std::pair{KVR_DATEKIND::EVERYMONTHFIRSTXDAY, 3}, std::pair{KVR_DATEKIND::EVERYMONTHLASTXDAY, 27}}) {
        const CKVRTime written =
            MakeRunTime(kind, KVR_TIMEKIND::FIXED, kvr::MakeLocalTime(2005, 6, 1, 9, 0, 0),
                        KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY);
        const CKVRTime read = kvr::ConvertKVRTimeFromString(kvr::ConvertKVRTimeToString(written));
        // Both weekday bits must survive the save, not only the first or the last named.
        EXPECT_EQ(read.GetWeekdays(), KVR_WEEKDAY_MONDAY | KVR_WEEKDAY_FRIDAY);
        // June 2005 starts on a Wednesday and ends on a Thursday: Friday 3rd, Monday 27th.
        for (int june = 1; june <= 30; ++june)
            EXPECT_EQ(read.IsDue(2005, 6, june, 9, 0), june == day) << june;
    }
}

// A fixed time that its anchor day lacks (02:30 on 26 March 2000, when Paris moves from 02:00 to
// 03:00) stays 02:30 when read and saved, and fires at 02:30 on the days that have it.
TEST_F(RunTimeTextTest, AnHourInTheSpringForwardGapIsKept)
{
    // Each text holds an hour that its anchor day lacks and must come back unchanged.
    for (const char* text :
         {"EVERYYEAR,FIXED,26/03,02:30", "ON,FIXED,26/03/00,02:00", "EVERYXDAYS,FIXED,26/03/00:  3,02:59"})
        EXPECT_EQ(kvr::ConvertKVRTimeToString(kvr::ConvertKVRTimeFromString(text)), text);

    const CKVRTime yearly = kvr::ConvertKVRTimeFromString("EVERYYEAR,FIXED,26/03,02:30");
    EXPECT_TRUE(yearly.IsDue(2001, 3, 26, 2, 30));
    EXPECT_FALSE(yearly.IsDue(2001, 3, 26, 3, 30));
    // Even on the anchor day itself, which has no 02:30, the run does not move to 03:30.
    EXPECT_FALSE(yearly.IsDue(2000, 3, 26, 3, 30));
    EXPECT_EQ(yearly.GetDateDescription("YYYY/MM/DD", true), "Every Year On 3/26");
    EXPECT_EQ(yearly.GetTimeDescription("HH:MM", true), "02:30");
    // Days are counted from the anchor's own date.
    const CKVRTime everyThreeDays = kvr::ConvertKVRTimeFromString("EVERYXDAYS,FIXED,26/03/00:  3,02:59");
    // 29 March is three days after the anchor of 26 March; 30 March is not.
    EXPECT_TRUE(everyThreeDays.IsDue(2000, 3, 29, 2, 59));
    EXPECT_FALSE(everyThreeDays.IsDue(2000, 3, 30, 2, 59));
}

TEST(ValueWordsTest, WordsReadBackAndUnknownWordsFallBackToTheDefaults)
{
    // Every action and update method from 0 to 2, and every filter from 0 to 3, must read back as
    // the word written for it.
    for (int value = 0; value <= 2; ++value) {
        const auto action = static_cast<WEBUPDATE_ACTION>(value);
        EXPECT_EQ(kvr::ConvertActionFromString(kvr::ConvertActionToString(action)), action);
        const auto method = static_cast<WEBUPDATE_UPDATEMETHOD>(value);
        EXPECT_EQ(kvr::ConvertUpdateMethodFromString(kvr::ConvertUpdateMethodToString(method)), method);
    }
    for (int value = 0; value <= 3; ++value) {
        const auto filter = static_cast<WEBUPDATE_FILTERMETHOD>(value);
        EXPECT_EQ(kvr::ConvertFilterFromString(kvr::ConvertFilterToString(filter)), filter);
    }
    EXPECT_EQ(kvr::ConvertFilterToString(WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS), "HYPERLINKSCOMMENTS");

    // Words are matched exactly: lower case, a trailing space or a stray byte fall back to each
    // field's default.
    for (const char* unknown : {"", "keywords", "KEYWORDS ", "\xFF", "true"}) {
        EXPECT_EQ(kvr::ConvertActionFromString(unknown), WEBUPDATE_ACTION::WEBSITEUPDATE) << unknown;
        EXPECT_EQ(kvr::ConvertUpdateMethodFromString(unknown), WEBUPDATE_UPDATEMETHOD::CONTENT) << unknown;
        EXPECT_EQ(kvr::ConvertFilterFromString(unknown), WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS)
            << unknown;
    }
    // Another field's word is unknown too.
    EXPECT_EQ(kvr::ConvertActionFromString("SIZE"), WEBUPDATE_ACTION::WEBSITEUPDATE);
    EXPECT_EQ(kvr::ConvertUpdateMethodFromString("NONE"), WEBUPDATE_UPDATEMETHOD::CONTENT);
    EXPECT_EQ(kvr::ConvertFilterFromString("AUTOMATIC"), WEBUPDATE_FILTERMETHOD::HYPERLINKSCOMMENTS);
    // A value outside the known range writes an empty word.
    EXPECT_EQ(kvr::ConvertActionToString(static_cast<WEBUPDATE_ACTION>(3)), "");
    EXPECT_EQ(kvr::ConvertUpdateMethodToString(static_cast<WEBUPDATE_UPDATEMETHOD>(-1)), "");
    EXPECT_EQ(kvr::ConvertFilterToString(static_cast<WEBUPDATE_FILTERMETHOD>(4)), "");

    // Only the exact word "true" reads as active.
    EXPECT_TRUE(kvr::ConvertActiveFromString("true"));
    for (const char* word : {"false", "TRUE", "true ", "1", ""})
        EXPECT_FALSE(kvr::ConvertActiveFromString(word)) << word;
}

TEST(SplitFieldsTest, KeepsEmptyFieldsAndAFinalDelimiter)
{
    // A delimiter at the very end stays in the last field, so "a,b," gives "b," and "," gives a
    // single field; empty text gives no fields, and empty fields in the middle or at the start are
    // kept.
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {",", {","}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b,"}},
        {"EVERYDAY,FIXED,,", {"EVERYDAY", "FIXED", ","}},
    };
    // The vector starts with a stale entry to show that SplitFields clears its output before
    // filling it.
    std::vector<std::string_view> fields{"stale"};
    for (const auto& [text, expected] : cases) {
        kvr::SplitFields(text, fields, ',');
        EXPECT_EQ(fields, expected) << '"' << text << '"';
    }
}

} // namespace
