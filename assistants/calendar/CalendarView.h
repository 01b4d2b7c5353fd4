#pragma once

#include "CalendarDate.h"
#include "CalendarEvents.h"
#include "CalendarHitTest.h"
#include "CalendarLayout.h"
#include "DayGrid.h"

#include <QSize>
#include <string>
#include <vector>

namespace kvr::calendar {

/// The state of the calendar control without its window: the view, the date it is built around,
/// the cells with their dates, events and geometry, the selection and what the mouse is over.
/// Everything that changes the date or the view reloads the cells' events at once.
class CalendarView
{
public:
    /// A view of mode at the current time, with the show options given.
    explicit CalendarView(CalendarViewMode mode = CalendarViewMode::Year, bool showReminders = true,
                          bool showWebUpdates = false, bool onlyActive = true);

    CalendarViewMode Mode() const { return m_mode; }
    /// Switches to mode, lays the cells out and sets the date again; nothing when it is shown.
    void SetMode(CalendarViewMode mode);

    /// Lays the cells out for a new client size.
    void Resize(const QSize& client);
    QSize ClientSize() const { return m_client; }

    bool ShowReminders() const { return m_showReminders; }
    bool ShowWebUpdates() const { return m_showWebUpdates; }
    bool OnlyActive() const { return m_onlyActive; }
    /// Changes the show options and reloads.
    void SetShowOptions(bool showReminders, bool showWebUpdates, bool onlyActive);

    /// The date the view is built around, always within 2000-01-01 12:00 and 2035-12-31 12:00.
    const CalendarTime& CurrentDate() const { return m_currentDate; }
    /// Sets the date (clamped into the calendar's years), the cells' dates and the selection, and
    /// reloads.
    void SetDate(const CalendarTime& date);
    /// One period back (step -1) or forward (+1): a day, a week, a month (the same day of month,
    /// or the month's last day when it has no such day) or a year.
    void Navigate(int step);

    /// What the left button does on a cell: in the day, week and month views the cell becomes the
    /// selected one and the date its date (the cells keep their dates); in the year view the date
    /// becomes the day of the month under the point. Nothing off the cells, or on a day outside
    /// 2000-2035. Returns whether anything changed.
    bool SelectAt(const CalendarHit& hit);

    /// Loads the events of the cells again from the database.
    void Reload();

    const GridShape& Shape() const { return m_shape; }
    const std::vector<Box>& Cells() const { return m_cells; }
    const std::vector<CellItems>& Items() const { return m_items; }
    /// The date of each cell of the day, week and month views (none in the year view).
    const std::vector<CalendarTime>& CellDates() const { return m_cellDates; }
    const CalendarEvents& Events() const { return m_events; }
    const DayGrid& Grid() const { return m_grid; }
    int SelectedColumn() const { return m_selectedColumn; }
    int SelectedRow() const { return m_selectedRow; }
    /// The cell index of a hit on a cell; -1 for none.
    int CellIndex(const CalendarHit& hit) const;

    CalendarHit HitTest(const QPoint& point) const;
    const CalendarHit& Hover() const { return m_hover; }
    void SetHover(const CalendarHit& hover) { m_hover = hover; }

    /// The month view's month: that of the first cell of the second row.
    int ShownMonth() const;
    /// The text of the title bar.
    std::string Title() const;
    /// The year view: the month of a cell, 1 to 12.
    static int YearCellMonth(int column, int row) { return row * 4 + column + 1; }
    /// The year view: the day under a point of a month cell, or 0 when none is (a strip, a blank).
    int YearDayUnder(const CalendarHit& hit) const;

private:
    void LayOut();
    void LayOutItems();

    CalendarViewMode m_mode = CalendarViewMode::Year;
    GridShape m_shape;
    QSize m_client;
    bool m_showReminders = true;
    bool m_showWebUpdates = false;
    bool m_onlyActive = true;
    CalendarTime m_currentDate;
    int m_selectedColumn = 0;
    int m_selectedRow = 0;
    std::vector<Box> m_cells;
    std::vector<CellItems> m_items;
    std::vector<CalendarTime> m_cellDates;
    CalendarEvents m_events;
    CalendarHit m_hover;
    DayGrid m_grid;
};

} // namespace kvr::calendar
