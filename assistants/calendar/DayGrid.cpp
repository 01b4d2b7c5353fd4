/*
 * Fills a lookup table of every month's days, laid out in a 7 by 6 wall-calendar grid, once at
 * construction. After that, each lookup is plain index arithmetic.
 */
#include "DayGrid.h"

#include "events/KVRCalendar.h"

namespace kvr::calendar {

DayGrid::DayGrid()
{
    m_days.fill(-1);
    for (int year = FirstYear; year <= LastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int first = WeekdayOf(year, month, 1);
            const int monthIndex = (year - FirstYear) * 12 + (month - 1);
            for (int day = 1; day <= GetDaysInMonth(year, month); ++day) {
                // Example: with the 1st in column 3, the 10th has position 12, which gives column
                // 5, row 1. The last position is at most 6 + 30 = 36, within the 42 places.
                const int position = first + day - 1;
                const int column = position % Columns;
                const int row = position / Columns;
                m_days[static_cast<std::size_t>(monthIndex * CellsPerMonth + column * Rows + row)] =
                    static_cast<std::int8_t>(day);
            }
        }
    }
}

int DayGrid::Day(int year, int month, int column, int row) const
{
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || column < 0 || column >= Columns ||
        row < 0 || row >= Rows)
        return -1;
    const int monthIndex = (year - FirstYear) * 12 + (month - 1);
    return m_days[static_cast<std::size_t>(monthIndex * CellsPerMonth + column * Rows + row)];
}

} // namespace kvr::calendar
