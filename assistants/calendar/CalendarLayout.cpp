/*
 * Computes the pixel geometry of each calendar view from its mode and client size: the grid shape,
 * the cell boxes, the event item boxes inside a cell, and the day boxes of a year-view month cell.
 * LayOutCells gives the cells that LayOutItems then fills. YearDayBox, YearDayAt and
 * YearDayPixelSize each split a year-view cell below its strips into seven columns and six rows.
 */
#include "CalendarLayout.h"

#include <algorithm>
#include <cmath>

namespace kvr::calendar {

CalendarViewMode ViewModeFromSetting(int stored)
{
    return stored >= 0 && stored <= 3 ? static_cast<CalendarViewMode>(stored) : CalendarViewMode::Year;
}

GridShape ShapeOf(CalendarViewMode mode)
{
    switch (mode) {
    case CalendarViewMode::Day:
        return {1, 1, TitleBarHeight};
    case CalendarViewMode::Week:
        return {7, 1, TitleBarHeight + HeaderHeight};
    case CalendarViewMode::Month:
        return {7, 6, TitleBarHeight + HeaderHeight};
    case CalendarViewMode::Year:
        return {4, 3, TitleBarHeight};
    }
    return {};
}

std::vector<Box> LayOutCells(CalendarViewMode mode, const QSize& client)
{
    const GridShape shape = ShapeOf(mode);
    const int width = client.width();
    const int height = client.height();
    // Example: width 700 in seven columns puts the edges at 100, 200 and so on; cell 0 covers x 0
    // to 99, cell 1 starts at 101, and pixel 100 is left for the grid line.
    const auto columnEdge = [&](int j) { return j * width / shape.columns; };
    // Example: a month view 640 high has 600 pixels below its 40-pixel bar, so rows begin at 40,
    // 141, 241 and so on.
    const auto rowEdge = [&](int i) { return shape.barHeight + (height - shape.barHeight) * i / shape.rows; };

    std::vector<Box> cells;
    cells.reserve(static_cast<std::size_t>(shape.columns * shape.rows));
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            Box cell;
            cell.left = column == 0 ? 0 : columnEdge(column) + 1;
            cell.right = column == shape.columns - 1 ? width : columnEdge(column + 1);
            cell.top = row == 0 ? shape.barHeight : rowEdge(row) + 1;
            cell.bottom = row == shape.rows - 1 ? height : rowEdge(row + 1);
            cells.push_back(cell);
        }
    }
    return cells;
}

CellItems LayOutItems(CalendarViewMode mode, const Box& cell, int reminderCount, int webUpdateCount)
{
    CellItems items;
    switch (mode) {
    case CalendarViewMode::Day:
        for (int i = 0; i < reminderCount; ++i) {
            const int top = cell.top + i * LineHeight + 1;
            // Halves are taken of cell.right, which is the middle because the day view's single
            // cell starts at x 0. Lines are not limited to the cell's height; the painter drops
            // those starting below it.
            items.reminders.push_back({cell.left + 2, top, cell.right / 2 - 2, top + LineHeight - 1});
        }
        for (int i = 0; i < webUpdateCount; ++i) {
            const int top = cell.top + i * LineHeight + 1;
            items.webUpdates.push_back(
                {cell.left + cell.right / 2 + 2, top, cell.right - 2, top + LineHeight - 1});
        }
        break;
    case CalendarViewMode::Week:
        for (int k = 0; k < reminderCount + webUpdateCount; ++k) {
            // k runs over reminders, then web updates, so web update boxes continue the stack
            // below the last reminder.
            const int top = cell.top + HeaderHeight + k * LineHeight + 1;
            const Box item{cell.left + 2, top, cell.right - 2, top + LineHeight - 1};
            (k < reminderCount ? items.reminders : items.webUpdates).push_back(item);
        }
        break;
    case CalendarViewMode::Month: {
        // Each count box is 18 pixels high, from HeaderHeight above the cell's bottom to 2 above
        // it, and about half the cell wide.
        const int top = cell.bottom - HeaderHeight;
        const int bottom = cell.bottom - 2;
        const int middle = (cell.left + cell.right) / 2;
        items.reminders.push_back({cell.left + 2, top, middle - 2, bottom});
        items.webUpdates.push_back({middle + 2, top, cell.right - 2, bottom});
        break;
    }
    case CalendarViewMode::Year:
        break;
    }
    return items;
}

Box YearDayBox(const Box& cell, int column, int row)
{
    const int columnWidth = cell.Width() / 7;
    const int rowHeight = (cell.Height() - YearStripsHeight) / 6;
    // The left edge takes column * width / 7 in one division, so rounding does not build up across
    // columns: width 200 puts column 3 at 85 + 1 from the cell's left, while the box stays 28
    // wide.
    const int left = cell.left + column * cell.Width() / 7 + 1;
    const int top = cell.top + YearStripsHeight + row * (cell.Height() - YearStripsHeight) / 6;
    return {left, top, left + columnWidth - 1, top + rowHeight};
}

YearDayPosition YearDayAt(const Box& cell, const QPoint& point)
{
    const int gridHeight = cell.Height() - YearStripsHeight;
    if (cell.Width() <= 0 || gridHeight <= 0)
        return {};
    // floor, not a cast alone, so points just left of or above the grid give -1 and are rejected
    // instead of rounding to 0.
    const int column =
        static_cast<int>(std::floor(static_cast<double>(point.x() - cell.left) / cell.Width() * 7.0));
    const int row = static_cast<int>(
        std::floor(static_cast<double>(point.y() - (cell.top + YearStripsHeight)) / gridHeight * 6.0));
    if (column < 0 || column > 6 || row < 0 || row > 5)
        return {};
    return {true, column, row};
}

int YearDayPixelSize(const Box& cell)
{
    // Example: a cell 200 by 160 has rows of 20 and columns of 28 pixels, giving min(15, 17) = 15.
    const int rowHeight = (cell.Height() - YearStripsHeight) / 6;
    const int columnWidth = cell.Width() / 7;
    // Digits are about three fifths of the font's size wide: "28" fills five eighths of its size
    // times two, so it keeps clear of the next column.
    return std::max(1, std::min(rowHeight * 3 / 4, columnWidth * 5 / 8));
}

} // namespace kvr::calendar
