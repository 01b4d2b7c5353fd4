// The calendar's state without a window: each view's cells and selection, the steps between
// periods, selecting with the mouse, and the events each cell loads from the database.

#include "CalendarView.h"

#include "CalendarTestEvents.h"
#include "core/EventDatabaseFixture.h"
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

using namespace kvr::calendar;
using kvr::test::AddReminder;
using kvr::test::AddWebUpdate;
using kvr::test::DailyAt;

class CalendarViewTest : public kvr::test::EventDatabaseFixture
{
protected:
    static std::vector<std::string> ReminderNames(const CalendarView& view, int cell)
    {
        std::vector<std::string> names;
        for (int i = 0; i < view.Events().ReminderCount(cell); ++i)
            names.push_back(view.Events().Reminder(cell, i).name);
        return names;
    }

    const kvr::test::ScopedTimeZone zone{"Europe/Paris"};
    const kvr::test::ScopedFixedTime now{kvr::MakeLocalTime(2026, 12, 12, 10, 30, 0)};
};

TEST_F(CalendarViewTest, EachViewBuildsItsCellsAroundTheDate)
{
    CalendarView month(CalendarViewMode::Month);
    month.SetDate({2026, 12, 12, 10, 30, 0});
    // 1 December 2026 is a Tuesday: the six weeks start on Sunday 29 November.
    ASSERT_EQ(month.CellDates().size(), 42U);
    EXPECT_EQ(month.CellDates().front(), (CalendarTime{2026, 11, 29, 12, 0, 0}));
    EXPECT_EQ(month.CellDates().back(), (CalendarTime{2027, 1, 9, 12, 0, 0}));
    EXPECT_EQ(std::pair(month.SelectedColumn(), month.SelectedRow()), std::pair(6, 1));
    EXPECT_EQ(month.Title(), "2026, December");

    // A month whose 1st is a Sunday starts in the first cell.
    month.SetDate({2006, 1, 15, 8, 0, 0});
    EXPECT_EQ(month.CellDates().front(), (CalendarTime{2006, 1, 1, 12, 0, 0}));
    EXPECT_EQ(std::pair(month.SelectedColumn(), month.SelectedRow()), std::pair(0, 2));

    CalendarView week(CalendarViewMode::Week);
    week.SetDate({2026, 12, 12, 10, 30, 0});
    EXPECT_EQ(week.CellDates().front(), (CalendarTime{2026, 12, 6, 10, 30, 0}));
    EXPECT_EQ(week.SelectedColumn(), 6);

    CalendarView year(CalendarViewMode::Year);
    year.SetDate({2026, 12, 12, 10, 30, 0});
    EXPECT_EQ(std::pair(year.SelectedColumn(), year.SelectedRow()), std::pair(3, 2));
    EXPECT_EQ(year.Title(), "2026");

    CalendarView day(CalendarViewMode::Day);
    EXPECT_EQ(day.CurrentDate(), (CalendarTime{2026, 12, 12, 10, 30, 0}));
    EXPECT_EQ(day.Title(), "2026, December, 12 [ Saturday ]");
}

struct StepCase
{
    const char* what;
    CalendarViewMode mode;
    CalendarTime from;
    int step;
    CalendarTime expected;
};

TEST_F(CalendarViewTest, StepsAreCalendarDaysMonthsAndYearsWithinTheCalendarsYears)
{
    using enum CalendarViewMode;
    const StepCase cases[] = {
        {"next month from 31 January", Month, {2005, 1, 31, 10, 0, 0}, 1, {2005, 2, 28, 10, 0, 0}},
        {"next month from 31 January of a leap year",
         Month,
         {2004, 1, 31, 10, 0, 0},
         1,
         {2004, 2, 29, 10, 0, 0}},
        {"previous month from 31 March", Month, {2026, 3, 31, 9, 0, 0}, -1, {2026, 2, 28, 9, 0, 0}},
        {"next month from December", Month, {2026, 12, 15, 9, 0, 0}, 1, {2027, 1, 15, 9, 0, 0}},
        {"next year from 29 February", Year, {2004, 2, 29, 9, 0, 0}, 1, {2005, 2, 28, 9, 0, 0}},
        // The clocks go forward on 29 March 2026 in Paris: a day is still the next date.
        {"next day before the clocks go forward", Day, {2026, 3, 28, 23, 30, 0}, 1, {2026, 3, 29, 23, 30, 0}},
        {"previous week over the clocks going back",
         Week,
         {2026, 10, 31, 0, 30, 0},
         -1,
         {2026, 10, 24, 0, 30, 0}},
        {"next year from December 2035", Year, {2035, 12, 5, 9, 0, 0}, 1, {2035, 12, 31, 12, 0, 0}},
        {"previous month from January 2000", Month, {2000, 1, 15, 9, 0, 0}, -1, {2000, 1, 1, 12, 0, 0}},
    };
    for (const StepCase& test : cases) {
        SCOPED_TRACE(test.what);
        CalendarView view(test.mode);
        view.SetDate(test.from);
        view.Navigate(test.step);
        EXPECT_EQ(view.CurrentDate(), test.expected);
    }
}

TEST_F(CalendarViewTest, ClickingAMonthCellSelectsItsDateAndKeepsTheWeeksShown)
{
    CalendarView view(CalendarViewMode::Month);
    view.Resize({700, 460});
    view.SetDate({2026, 12, 12, 10, 30, 0});

    // A grey cell of January in the last row.
    ASSERT_TRUE(view.SelectAt(view.HitTest({250, 420})));
    EXPECT_EQ(view.CurrentDate(), (CalendarTime{2027, 1, 5, 12, 0, 0}));
    EXPECT_EQ(std::pair(view.SelectedColumn(), view.SelectedRow()), std::pair(2, 5));
    EXPECT_EQ(view.Title(), "2027, January");
    EXPECT_EQ(view.CellDates().front(), (CalendarTime{2026, 11, 29, 12, 0, 0}));
    EXPECT_EQ(view.ShownMonth(), 12);

    // The days before 2000 are there but cannot be chosen.
    view.SetDate({2000, 1, 10, 12, 0, 0});
    EXPECT_FALSE(view.SelectAt(view.HitTest({50, 80})));
    EXPECT_EQ(view.CurrentDate(), (CalendarTime{2000, 1, 10, 12, 0, 0}));
}

TEST_F(CalendarViewTest, ClickingTheYearViewChoosesADayOfThatMonth)
{
    CalendarView view(CalendarViewMode::Year);
    view.Resize({800, 620});
    view.SetDate({2026, 1, 31, 10, 30, 0});
    // February is cell (1, 0) = {201, 20, 400, 220}; its days start 40 pixels below its top.
    const QPoint februaryStrip(300, 30);
    ASSERT_TRUE(view.SelectAt(view.HitTest(februaryStrip)));
    EXPECT_EQ(view.CurrentDate(), (CalendarTime{2026, 2, 28, 10, 30, 0}));

    // 1 February 2026 is a Sunday: the fourth column of the second row is the 11th.
    const QPoint wednesday11(201 + 3 * 199 / 7 + 5, 60 + 160 / 6 + 5);
    ASSERT_TRUE(view.SelectAt(view.HitTest(wednesday11)));
    EXPECT_EQ(view.CurrentDate(), (CalendarTime{2026, 2, 11, 10, 30, 0}));
    EXPECT_EQ(view.YearDayUnder(view.HitTest(wednesday11)), 11);

    // A blank after the 28th chooses the 1st.
    const QPoint blank(201 + 6 * 199 / 7 + 5, 60 + 4 * 160 / 6 + 5);
    ASSERT_TRUE(view.SelectAt(view.HitTest(blank)));
    EXPECT_EQ(view.CurrentDate(), (CalendarTime{2026, 2, 1, 10, 30, 0}));
    EXPECT_EQ(view.Mode(), CalendarViewMode::Year);
}

TEST_F(CalendarViewTest, CellsLoadTheirEventsSortedByTimeThenName)
{
    AddReminder("b late", DailyAt(10, 0));
    AddReminder("hourly", DailyAt(0, 0, KVR_TIMEKIND::EVERYHOUR));
    AddReminder("Zed", DailyAt(9, 0));
    AddReminder("a early", DailyAt(9, 0));
    AddReminder("switched off", DailyAt(8, 0), false);
    AddWebUpdate("site", DailyAt(7, 0));

    // 9:00 before 10:00 whatever the time format: times sort in 24-hour form.
    CalendarView week(CalendarViewMode::Week);
    EXPECT_EQ(ReminderNames(week, 3), (std::vector<std::string>{"a early", "Zed", "b late", "hourly"}));
    EXPECT_EQ(week.Events().WebUpdateCount(3), 0);

    week.SetShowOptions(false, true, false);
    EXPECT_EQ(week.Events().ReminderCount(3), 0);
    EXPECT_EQ(week.Events().WebUpdateCount(3), 1);

    // The month view loads both kinds whatever it shows; a hidden kind has no count box.
    CalendarView month(CalendarViewMode::Month, true, false, false);
    month.Resize({700, 460});
    EXPECT_EQ(month.Events().WebUpdateCount(10), 1);
    EXPECT_EQ(month.Events().ReminderCount(10), 5);
    EXPECT_EQ(month.Items()[10].reminders.size(), 1U);
    EXPECT_TRUE(month.Items()[10].webUpdates.empty());

    // The year view loads nothing; days outside 2000-2035 never have events.
    EXPECT_EQ(CalendarView(CalendarViewMode::Year).Events().DayCount(), 0);
    month.SetDate({2000, 1, 10, 12, 0, 0});
    EXPECT_EQ(month.Events().ReminderCount(0), 0);
    EXPECT_EQ(month.Events().ReminderCount(7), 5);
}

TEST_F(CalendarViewTest, AViewKeepsCopiesOfWhatItShows)
{
    CKVRTime runTime = DailyAt(9, 0);
    AddReminder("call", runTime);
    CalendarView day(CalendarViewMode::Day);

    database().DeleteReminder(database().GetReminderFromName("call"));
    AddReminder("another record at the same place", runTime);

    // Until the next load the view shows what was loaded, never the record now in its place.
    ASSERT_EQ(day.Events().ReminderCount(0), 1);
    EXPECT_EQ(day.Events().Reminder(0, 0).name, "call");
    day.Reload();
    EXPECT_EQ(day.Events().Reminder(0, 0).name, "another record at the same place");
}

} // namespace
