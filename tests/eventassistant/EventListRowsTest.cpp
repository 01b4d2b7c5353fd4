/*
 * Tests the row functions behind an event list: collecting a kind's events as rows for a category,
 * sorting those rows by a column, and finding the rows of selected names. Five reminders cover
 * each rule. Names differ in letter case, two reminders share a date and time, and the categories
 * are "Work", "work", "home" and empty.
 */
#include "EventListRows.h"

#include "EventAssistantKind.h"
#include "core/EventDatabaseFixture.h"
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class EventListRowsTest : public kvr::test::EventDatabaseFixture
{
protected:
    EventListRowsTest()
    {
        Add("beta", "Work", 2026, 12, 24, 9, 0);
        Add("Alpha", "home", 2026, 12, 24, 9, 0);
        Add("gamma", "Work", 2026, 12, 23, 18, 0);
        // Delta has an empty category, which the empty-string filter selects on its own.
        Add("Delta", "", 2027, 1, 2, 7, 15);
        Add("epsilon", "work", 2026, 12, 20, 9, 0);
    }

    static void Add(const std::string& name, const std::string& category, int year, int month, int day,
                    int hour, int minute)
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        reminder.SetCategory(category);
        CKVRTime runTime;
        runTime.SetDateKind(KVR_DATEKIND::ON);
        runTime.SetTime(kvr::MakeLocalTime(year, month, day, hour, minute, 0));
        reminder.SetRunTime(runTime);
        database().AddReminder(&reminder);
    }

    std::vector<kvr::EventListRow> Rows(const std::optional<std::string>& category) const
    {
        // Rows are formatted in the given date and time formats; "DD/MM/YY" and "hh:MM XM" turn
        // Delta's run time into "On 02/01/2027" and "07:15 AM".
        return kvr::CollectEventRows(*m_kind, category, "DD/MM/YY", "hh:MM XM");
    }

    static Names NamesOf(const std::vector<kvr::EventListRow>& rows)
    {
        Names names;
        for (const kvr::EventListRow& row : rows)
            names.push_back(row.name);
        return names;
    }

    const kvr::test::ScopedTimeZone m_zone{"Europe/Paris"};
    const std::unique_ptr<CEventAssistantKind> m_kind = KVR_MakeReminderAssistantKind({});
};

TEST_F(EventListRowsTest, ACategoryShowsOnlyItsOwnEventsWithLetterCaseCounting)
{
    // With no category every row is listed, in the order the reminders were added.
    EXPECT_EQ(NamesOf(Rows(std::nullopt)), (Names{"beta", "Alpha", "gamma", "Delta", "epsilon"}));
    // The category match is exact in case: "Work" leaves out epsilon's "work" and Alpha's "home".
    EXPECT_EQ(NamesOf(Rows("Work")), (Names{"beta", "gamma"}));
    EXPECT_EQ(NamesOf(Rows("")), (Names{"Delta"}));

    // The row shows the run time in the user's formats.
    const kvr::EventListRow delta = Rows("").front();
    EXPECT_EQ(delta.date, "On 02/01/2027");
    EXPECT_EQ(delta.time, "07:15 AM");
}

struct SortCase
{
    int column;
    Names ascending;
};

TEST_F(EventListRowsTest, EachColumnSortsWithoutRegardToCaseAndBreaksTiesByTheNextColumns)
{
    // For the date column: epsilon on 12/20, gamma on 12/23, then Alpha and beta tie at 12/24
    // 09:00 and fall back to name, then Delta in 2027.
    const std::vector<SortCase> cases{
        {kvr::EVENTLIST_COLUMN_NAME, {"Alpha", "beta", "Delta", "epsilon", "gamma"}},
        // Equal dates by time, equal times by name.
        {kvr::EVENTLIST_COLUMN_DATE, {"epsilon", "gamma", "Alpha", "beta", "Delta"}},
        // Equal times by date, then by name.
        {kvr::EVENTLIST_COLUMN_TIME, {"Delta", "epsilon", "Alpha", "beta", "gamma"}},
        // "Work" and "work" are one category, ordered by name.
        {kvr::EVENTLIST_COLUMN_CATEGORY, {"Delta", "Alpha", "beta", "epsilon", "gamma"}},
    };
    for (const SortCase& sort : cases) {
        SCOPED_TRACE(sort.column);
        std::vector<kvr::EventListRow> rows = Rows(std::nullopt);
        kvr::SortEventRows(rows, sort.column, true);
        EXPECT_EQ(NamesOf(rows), sort.ascending);
        kvr::SortEventRows(rows, sort.column, false);
        // Descending is the exact reverse of ascending, ties included.
        EXPECT_EQ(NamesOf(rows), Names(sort.ascending.rbegin(), sort.ascending.rend()));
    }
}

TEST_F(EventListRowsTest, SelectedNamesFindTheirRowsExactly)
{
    std::vector<kvr::EventListRow> rows = Rows(std::nullopt);
    kvr::SortEventRows(rows, kvr::EVENTLIST_COLUMN_NAME, true);

    // Lookup is exact in case and returns row indexes in ascending order: in the name-sorted list
    // Alpha is row 0 and gamma row 4, while "delta" misses "Delta" and "zeta" is absent.
    EXPECT_EQ(kvr::FindEventRows(rows, {"gamma", "Alpha", "zeta", "delta"}), (std::vector<int>{0, 4}));
    // No names give no rows.
    EXPECT_TRUE(kvr::FindEventRows(rows, {}).empty());
}

} // namespace
