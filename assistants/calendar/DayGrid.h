#pragma once

#include "CalendarDate.h"

#include <array>
#include <cstdint>

namespace kvr::calendar {

/// The days of every month the calendar shows laid out as on a wall calendar: 7 columns (Sunday
/// first) by 6 rows. Row 0 holds the 1st in the column of its weekday; the days run left to right
/// and top to bottom. Computed once, so the year view and its hit test only look days up.
class DayGrid
{
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;

    DayGrid();

    /// The day of month at column and row of the month's grid, or -1 where the grid holds no day
    /// (before the 1st, after the last day, or a month outside 2000-2035).
    int Day(int year, int month, int column, int row) const;

private:
    static constexpr int Months = (LastYear - FirstYear + 1) * 12;
    static constexpr int CellsPerMonth = Columns * Rows;

    // Per month, column after column (index column * Rows + row).
    std::array<std::int8_t, Months * CellsPerMonth> m_days{};
};

} // namespace kvr::calendar
