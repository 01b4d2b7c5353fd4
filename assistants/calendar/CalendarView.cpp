/*
 * Keeps the calendar's state apart from its window. The mode decides the grid shape and the cell
 * boxes, the current date decides each cell's date and the selected cell, and the loaded events
 * decide each cell's items. Changes run in a fixed chain: LayOut rebuilds the shape, boxes and
 * items, and SetDate fills the cell dates and the selection, then calls Reload, which loads the
 * events and lays the items out again. Navigation and year view clicks end in SetDate. A click in
 * the day, week or month view only moves the selection and the date.
 */
#include "CalendarView.h"

#include "CalendarNames.h"
#include "events/KVRCalendar.h"
#include "platform/StringPrintf.h"

#include <algorithm>

namespace kvr::calendar {

CalendarView::CalendarView(CalendarViewMode mode, bool showReminders, bool showWebUpdates, bool onlyActive)
    : m_mode(mode), m_showReminders(showReminders), m_showWebUpdates(showWebUpdates), m_onlyActive(onlyActive)
{
    // LayOut must come first, because SetDate ends in Reload, and its item layout walks m_cells.
    LayOut();
    SetDate(CalendarNow());
}

void CalendarView::SetMode(CalendarViewMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A hover hit names a cell of the old layout, so it is dropped.
    m_hover = {};
    LayOut();
    // Rebuilds the cell dates and the selection for the new mode around the same date.
    SetDate(m_currentDate);
}

void CalendarView::Resize(const QSize& client)
{
    m_client = client;
    LayOut();
}

void CalendarView::SetShowOptions(bool showReminders, bool showWebUpdates, bool onlyActive)
{
    m_showReminders = showReminders;
    m_showWebUpdates = showWebUpdates;
    m_onlyActive = onlyActive;
    Reload();
}

void CalendarView::LayOut()
{
    m_shape = ShapeOf(m_mode);
    m_cells = LayOutCells(m_mode, m_client);
    LayOutItems();
}

void CalendarView::LayOutItems()
{
    m_items.clear();
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell) {
        const int day = static_cast<int>(cell);
        // The cell index is passed as the day index of the loaded events.
        CellItems items = kvr::calendar::LayOutItems(m_mode, m_cells[cell], m_events.ReminderCount(day),
                                                     m_events.WebUpdateCount(day));
        // The month view loads both kinds whatever is shown; a hidden kind's count box is not there
        // to be pointed at, hovered or double-clicked either.
        if (!m_showReminders)
            items.reminders.clear();
        if (!m_showWebUpdates)
            items.webUpdates.clear();
        m_items.push_back(std::move(items));
    }
}

void CalendarView::SetDate(const CalendarTime& date)
{
    m_currentDate = ClampToCalendar(date);
    const CalendarTime& current = m_currentDate;
    m_cellDates.clear();
    switch (m_mode) {
    case CalendarViewMode::Day:
        m_cellDates.push_back(current);
        m_selectedColumn = 0;
        m_selectedRow = 0;
        break;
    case CalendarViewMode::Week: {
        const CalendarTime sunday = SundayOnOrBefore(current);
        for (int column = 0; column < 7; ++column)
            m_cellDates.push_back(AddDays(sunday, column));
        m_selectedColumn = WeekdayOf(current.year, current.month, current.day);
        m_selectedRow = 0;
        break;
    }
    case CalendarViewMode::Month: {
        // Starts at the Sunday on or before the 1st, at noon; 42 cells cover the six rows needed
        // by any month.
        const CalendarTime first = SundayOnOrBefore({current.year, current.month, 1, 12, 0, 0});
        for (int cell = 0; cell < 42; ++cell)
            m_cellDates.push_back(AddDays(first, cell));
        // Example: when the 1st has weekday 3, the 15th sits at position 17, which gives column 3,
        // row 2.
        const int position = current.day + WeekdayOf(current.year, current.month, 1) - 1;
        m_selectedColumn = position % 7;
        m_selectedRow = position / 7;
        break;
    }
    case CalendarViewMode::Year:
        // Four months to a row: July gives column 2, row 1.
        m_selectedColumn = (current.month - 1) % 4;
        m_selectedRow = (current.month - 1) / 4;
        break;
    }
    Reload();
}

void CalendarView::Navigate(int step)
{
    switch (m_mode) {
    case CalendarViewMode::Day:
        SetDate(AddDays(m_currentDate, step));
        break;
    case CalendarViewMode::Week:
        SetDate(AddDays(m_currentDate, 7 * step));
        break;
    case CalendarViewMode::Month:
        SetDate(AddMonths(m_currentDate, step));
        break;
    case CalendarViewMode::Year:
        SetDate(AddMonths(m_currentDate, 12 * step));
        break;
    }
}

bool CalendarView::SelectAt(const CalendarHit& hit)
{
    const int index = CellIndex(hit);
    if (index < 0)
        return false;
    if (m_mode == CalendarViewMode::Year) {
        const int month = YearCellMonth(hit.column, hit.row);
        const int daysInMonth = GetDaysInMonth(m_currentDate.year, month);
        const YearDayPosition position = YearDayAt(m_cells[static_cast<std::size_t>(index)], hit.point);
        // When no day is under the point, the day of month is kept but shortened to the month's
        // length, so the 31st moving to a 30-day month becomes the 30th.
        int day = std::min(m_currentDate.day, daysInMonth);
        if (position.inside) {
            day = m_grid.Day(m_currentDate.year, month, position.column, position.row);
            // A grid place that holds no day gives -1, and that falls back to the 1st.
            if (day < 1 || day > daysInMonth)
                day = 1;
        }
        SetDate(
            {m_currentDate.year, month, day, m_currentDate.hour, m_currentDate.minute, m_currentDate.second});
        return true;
    }
    const CalendarTime& date = m_cellDates[static_cast<std::size_t>(index)];
    if (!IsSupportedDate(date.year, date.month, date.day))
        return false;
    // Only the selection and the date change here. The cell dates and events stay as they are, so
    // picking a cell outside the shown month leaves the grid in place.
    m_selectedColumn = hit.column;
    m_selectedRow = hit.row;
    m_currentDate = date;
    return true;
}

void CalendarView::Reload()
{
    switch (m_mode) {
    case CalendarViewMode::Day:
    case CalendarViewMode::Week:
        m_events.Load(m_cellDates, m_showReminders, m_showWebUpdates, m_onlyActive);
        break;
    case CalendarViewMode::Month:
        // Both kinds are loaded here; LayOutItems then drops the count boxes of a hidden kind.
        m_events.Load(m_cellDates, true, true, m_onlyActive);
        break;
    case CalendarViewMode::Year:
        // The year view has no cell dates to load events for.
        m_events.Clear();
        break;
    }
    LayOutItems();
}

int CalendarView::CellIndex(const CalendarHit& hit) const
{
    if (!hit.IsOnCell() || hit.column < 0 || hit.row < 0 || hit.column >= m_shape.columns ||
        hit.row >= m_shape.rows)
        return -1;
    const int index = hit.row * m_shape.columns + hit.column;
    // Guards against a layout that has fewer boxes than the shape's rows times columns.
    return index < static_cast<int>(m_cells.size()) ? index : -1;
}

CalendarHit CalendarView::HitTest(const QPoint& point) const
{
    return kvr::calendar::HitTest(m_mode, m_cells, m_items, point);
}

int CalendarView::ShownMonth() const
{
    // Cell 7 is the Sunday 7 days after the first cell, which lies 0 to 6 days before the 1st. So
    // it falls on the 2nd to the 8th and is always in the shown month, even after a click has
    // moved the current date into a neighbouring month.
    return m_cellDates.size() > 7 ? m_cellDates[7].month : m_currentDate.month;
}

std::string CalendarView::Title() const
{
    const CalendarTime& date = m_currentDate;
    switch (m_mode) {
    case CalendarViewMode::Day:
        return StringPrintf("%d, %s, %d [ %s ]", date.year, MonthName(date.month), date.day,
                            WeekdayName(WeekdayOf(date.year, date.month, date.day)));
    case CalendarViewMode::Week:
    case CalendarViewMode::Month:
        return StringPrintf("%d, %s", date.year, MonthName(date.month));
    case CalendarViewMode::Year:
        break;
    }
    return StringPrintf("%d", date.year);
}

int CalendarView::YearDayUnder(const CalendarHit& hit) const
{
    const int index = CellIndex(hit);
    if (m_mode != CalendarViewMode::Year || index < 0)
        return 0;
    const YearDayPosition position = YearDayAt(m_cells[static_cast<std::size_t>(index)], hit.point);
    if (!position.inside)
        return 0;
    return std::max(
        0, m_grid.Day(m_currentDate.year, YearCellMonth(hit.column, hit.row), position.column, position.row));
}

} // namespace kvr::calendar
