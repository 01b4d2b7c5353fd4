/*
 * Checks the form used to edit a run time. kvr::FieldsForKinds says which inputs a date kind and
 * time kind enable. kvr::FormFromRunTime fills a form from a CKVRTime, and kvr::RunTimeFromForm
 * merges the edited form back onto that original, so parts the chosen kinds do not use keep the
 * original's values. ValidateRunTimeForm, DateFieldHint and MissingTimeNote give the texts the
 * form shows; an empty string means nothing to say. The Paris zone supplies a spring change, which
 * lets a skipped time of day be tested.
 */
#include "RunTimeForm.h"

#include "RunTimes.h"
#include "events/KVRCalendar.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class RunTimeFormTest : public testing::Test
{
    // Fixes local time to Paris for each test, so MakeLocalTime and the skipped 02:00–03:00 hour
    // on 2026-03-29 are the same everywhere.
    kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
};

TEST_F(RunTimeFormTest, EachKindEnablesTheFieldsItUses)
{
    struct Case
    {
        KVR_DATEKIND dateKind;
        // Whether the date, weekday and interval inputs are expected to be enabled for the case's
        // date kind.
        bool date, weekdays, everyXDays;
    };
    // Every date kind is listed. The date input is on only for ON, EVERYMONTHON, EVERYYEAR and
    // EVERYXDAYS, the weekday input only for the three weekday kinds, and the interval only for
    // EVERYXDAYS.
    const Case cases[] = {
        {KVR_DATEKIND::ON, true, false, false},
        {KVR_DATEKIND::EVERYDAY, false, false, false},
        {KVR_DATEKIND::EVERYWEEK, false, true, false},
        {KVR_DATEKIND::EVERYWORKDAY, false, false, false},
        {KVR_DATEKIND::EVERYWEEKEND, false, false, false},
        {KVR_DATEKIND::EVERYMONTHON, true, false, false},
        {KVR_DATEKIND::EVERYMONTHFIRSTDAY, false, false, false},
        {KVR_DATEKIND::EVERYMONTHLASTDAY, false, false, false},
        {KVR_DATEKIND::EVERYMONTHFIRSTXDAY, false, true, false},
        {KVR_DATEKIND::EVERYMONTHLASTXDAY, false, true, false},
        {KVR_DATEKIND::EVERYYEAR, true, false, false},
        {KVR_DATEKIND::EVERYXDAYS, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dateKind));
        // The time input is enabled with FIXED and disabled with EVERY15MINUTES, while the date
        // flags stay the same under either time kind.
        EXPECT_EQ(kvr::FieldsForKinds(c.dateKind, KVR_TIMEKIND::FIXED),
                  (kvr::RunTimeFields{c.date, c.weekdays, c.everyXDays, true}));
        EXPECT_EQ(kvr::FieldsForKinds(c.dateKind, KVR_TIMEKIND::EVERY15MINUTES),
                  (kvr::RunTimeFields{c.date, c.weekdays, c.everyXDays, false}));
    }
    // None of the time kind values 1 to 6 enables the time input, checked here with ON.
    for (int timeKind = 1; timeKind <= 6; ++timeKind)
        EXPECT_FALSE(kvr::FieldsForKinds(KVR_DATEKIND::ON, static_cast<KVR_TIMEKIND>(timeKind)).time);
}

// The anchor of every case: 2026-03-01 09:30:47, a Sunday, with seconds as a run time made from the
// clock has them.
CKVRTime Original(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind, std::int32_t weekdays,
                  std::int32_t everyXDays)
{
    // An everyXDays of 0 leaves the interval unset, as kvr::test::RunTime does.
    return kvr::test::RunTime(dateKind, timeKind, {2026, 3, 1, 9, 30, 47}, weekdays, everyXDays);
}

TEST_F(RunTimeFormTest, AFormChangesOnlyThePartsItsKindsUse)
{
    struct Case
    {
        const char* what;
        CKVRTime original;
        void (*edit)(kvr::RunTimeForm&);
        KVR_DATEKIND dateKind;
        KVR_TIMEKIND timeKind;
        std::time_t anchor;
        std::int32_t weekdays;
        std::int32_t everyXDays;
    };
    // Cases whose edits the kinds do not use must give back exactly this anchor, seconds included,
    // showing the merge left it alone.
    const std::time_t originalAnchor = kvr::MakeLocalTime(2026, 3, 1, 9, 30, 47);
    // Each case gives an original run time, an edit of its form, and what the merged result must
    // hold.
    const Case cases[] = {
        {"untouched: the anchor keeps its seconds", Original(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm&) {}, KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, originalAnchor, 0, 0},
        {"a new date keeps the time of day, without seconds",
         Original(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm& f) { f.day = 24, f.month = 12; }, KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED,
         kvr::MakeLocalTime(2026, 12, 24, 9, 30, 0), 0, 0},
        {"a daily run time ignores the date field",
         Original(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm& f) { f.year = 2030; }, KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED,
         originalAnchor, 0, 0},
        {"a time kind other than fixed ignores the time field",
         Original(KVR_DATEKIND::ON, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm& f) { f.timeKind = KVR_TIMEKIND::EVERYHOUR, f.hour = 17; }, KVR_DATEKIND::ON,
         KVR_TIMEKIND::EVERYHOUR, originalAnchor, 0, 0},
        {"leaving a weekday kind keeps the weekdays it had",
         Original(KVR_DATEKIND::EVERYWEEK, KVR_TIMEKIND::FIXED, KVR_WEEKDAY_MONDAY, 0),
         [](kvr::RunTimeForm& f) { f.dateKind = KVR_DATEKIND::EVERYWORKDAY, f.weekdays = KVR_WEEKDAY_ALL; },
         KVR_DATEKIND::EVERYWORKDAY, KVR_TIMEKIND::FIXED, originalAnchor, KVR_WEEKDAY_MONDAY, 0},
        {"a weekday kind takes the form's weekdays",
         Original(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm& f) {
             // The comma operator joins both assignments into one expression statement inside the
             // lambda.
             f.dateKind = KVR_DATEKIND::EVERYMONTHLASTXDAY,
             f.weekdays = KVR_WEEKDAY_FRIDAY | KVR_WEEKDAY_SUNDAY;
         },
         KVR_DATEKIND::EVERYMONTHLASTXDAY, KVR_TIMEKIND::FIXED, originalAnchor,
         KVR_WEEKDAY_FRIDAY | KVR_WEEKDAY_SUNDAY, 0},
        {"every x days with the constructed interval 0 becomes 1",
         Original(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, 0, 0), [](kvr::RunTimeForm&) {},
         KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, originalAnchor, 0, 1},
        {"every x days takes the form's interval and start",
         Original(KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, 0, 0),
         [](kvr::RunTimeForm& f) { f.dateKind = KVR_DATEKIND::EVERYXDAYS, f.everyXDays = 365, f.day = 2; },
         KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, kvr::MakeLocalTime(2026, 3, 2, 9, 30, 0), 0, 365},
        {"another kind keeps the interval it had",
         Original(KVR_DATEKIND::EVERYXDAYS, KVR_TIMEKIND::FIXED, 0, 3),
         [](kvr::RunTimeForm& f) { f.dateKind = KVR_DATEKIND::EVERYDAY, f.everyXDays = 9; },
         KVR_DATEKIND::EVERYDAY, KVR_TIMEKIND::FIXED, originalAnchor, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Round trip: the form is read from the original, edited, then merged with the same
        // original, which supplies whatever the new kinds ignore.
        kvr::RunTimeForm form = kvr::FormFromRunTime(c.original);
        c.edit(form);
        const CKVRTime result = kvr::RunTimeFromForm(c.original, form);
        EXPECT_EQ(result.GetDateKind(), c.dateKind);
        EXPECT_EQ(result.GetTimeKind(), c.timeKind);
        // A date taken from the form comes back with 0 seconds, as in the 2026-12-24 09:30:00 and
        // 2026-03-02 09:30:00 cases; otherwise the 47 seconds survive.
        EXPECT_EQ(result.GetTime(), c.anchor);
        EXPECT_EQ(result.GetWeekdays(), c.weekdays);
        EXPECT_EQ(result.GetEveryXDays(), c.everyXDays);
    }
}

TEST_F(RunTimeFormTest, AWeekdayKindWithoutWeekdaysIsRefused)
{
    // A default form, with its date kind and weekdays set for each check.
    kvr::RunTimeForm form;
    for (const KVR_DATEKIND kind :
         {KVR_DATEKIND::EVERYWEEK, KVR_DATEKIND::EVERYMONTHFIRSTXDAY, KVR_DATEKIND::EVERYMONTHLASTXDAY}) {
        form.dateKind = kind;
        form.weekdays = 0;
        EXPECT_EQ(kvr::ValidateRunTimeForm(form), "Choose at least one weekday.");
        form.weekdays = 128; // not a weekday bit
        EXPECT_EQ(kvr::ValidateRunTimeForm(form), "Choose at least one weekday.");
        form.weekdays = KVR_WEEKDAY_SATURDAY;
        // An empty message means the form is accepted; one real weekday bit is enough.
        EXPECT_EQ(kvr::ValidateRunTimeForm(form), "");
    }
    form.dateKind = KVR_DATEKIND::EVERYDAY;
    form.weekdays = 0;
    // Kinds that do not use weekdays accept a form with none.
    EXPECT_EQ(kvr::ValidateRunTimeForm(form), "");
}

TEST_F(RunTimeFormTest, TheHintSaysWhatCountsWhereItIsNotObvious)
{
    kvr::RunTimeForm form;
    form.dateKind = KVR_DATEKIND::EVERYMONTHON;
    form.day = 31;
    // On a monthly run only the day matters, and a 31st is skipped in shorter months.
    EXPECT_EQ(kvr::DateFieldHint(form), "Only the day counts; months without it are skipped.");
    form.dateKind = KVR_DATEKIND::EVERYYEAR;
    form.month = 2;
    form.day = 29;
    EXPECT_EQ(kvr::DateFieldHint(form), "Only the month and day count: leap years only.");
    form.dateKind = KVR_DATEKIND::EVERYMONTHFIRSTXDAY;
    form.weekdays = KVR_WEEKDAY_MONDAY;
    // One weekday needs no hint; the hint appears only once a second weekday is added.
    EXPECT_EQ(kvr::DateFieldHint(form), "");
    form.weekdays |= KVR_WEEKDAY_FRIDAY;
    EXPECT_EQ(kvr::DateFieldHint(form), "With several weekdays, the earliest of them in the month counts.");
    form.dateKind = KVR_DATEKIND::ON;
    // ON gets no hint even with several weekdays still set.
    EXPECT_EQ(kvr::DateFieldHint(form), "");
}

TEST_F(RunTimeFormTest, ATimeTheClocksSkipOnItsDateIsKeptAndPointedOut)
{
    // Paris puts the clocks forward from 02:00 to 03:00 on 2026-03-29.
    const CKVRTime original = Original(KVR_DATEKIND::EVERYYEAR, KVR_TIMEKIND::FIXED, 0, 0);
    // The form keeps the anchor's minute 30, so hour 2 on 29 March makes the time 02:30, which is
    // missing in 2026.
    kvr::RunTimeForm form = kvr::FormFromRunTime(original);
    form.month = 3;
    form.day = 29;
    form.hour = 2;
    EXPECT_EQ(kvr::MissingTimeNote(form), "There is no 02:30 on that date: the clocks go forward over it.");
    const CKVRTime yearly = kvr::RunTimeFromForm(original, form);
    // The time stays 02:30 rather than moving to 03:00, so it is due in 2027, when 29 March has a
    // 02:30.
    EXPECT_TRUE(yearly.IsDue(2027, 3, 29, 2, 30));
    // Reading the result back gives the same form, so the stored time was not changed.
    EXPECT_EQ(kvr::FormFromRunTime(yearly), form);

    form.timeKind = KVR_TIMEKIND::EVERYHOUR;
    // Only a fixed time can be missing; a periodic time kind gets no note.
    EXPECT_EQ(kvr::MissingTimeNote(form), "");
    form.timeKind = KVR_TIMEKIND::FIXED;
    form.hour = 3;
    EXPECT_EQ(kvr::MissingTimeNote(form), "");
}

} // namespace
