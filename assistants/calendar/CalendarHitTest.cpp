/*
 * Finds what lies under a point of the calendar. It checks the title bar first, then the cell
 * holding the point, that cell's header strip in the week and month views, and the cell's event
 * item boxes. A point between the cells of the weekday bar falls back to that bar's column.
 */
#include "CalendarHitTest.h"

namespace kvr::calendar {

CalendarHit HitTest(CalendarViewMode mode, const std::vector<Box>& cells, const std::vector<CellItems>& items,
                    const QPoint& point)
{
    CalendarHit hit;
    hit.point = point;
    if (point.y() < TitleBarHeight) {
        hit.zone = CalendarHit::Bar;
        return hit;
    }
    const GridShape shape = ShapeOf(mode);
    const bool hasHeaderStrips = mode == CalendarViewMode::Week || mode == CalendarViewMode::Month;
    int hitCell = -1;
    // The loop does not stop at the first containing cell; the cells LayOutCells gives do not
    // overlap, so at most one contains the point.
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const Box& cell = cells[static_cast<std::size_t>(index)];
        if (!cell.Contains(point))
            continue;
        hit.zone = CalendarHit::Cell;
        hit.column = index % shape.columns;
        hit.row = index / shape.columns;
        if (hasHeaderStrips && point.y() < cell.top + HeaderHeight) {
            hit.zone = CalendarHit::CellHeader;
            return hit;
        }
        hitCell = index;
    }
    if (hitCell >= 0) {
        if (hitCell < static_cast<int>(items.size())) {
            const CellItems& cellItems = items[static_cast<std::size_t>(hitCell)];
            for (std::size_t i = 0; i < cellItems.webUpdates.size(); ++i) {
                if (cellItems.webUpdates[i].Contains(point)) {
                    hit.zone = CalendarHit::Item;
                    hit.webUpdateItem = static_cast<int>(i) + 1;
                }
            }
            // Reminders are checked after web updates, so a point in boxes of both kinds sets both
            // numbers.
            for (std::size_t i = 0; i < cellItems.reminders.size(); ++i) {
                if (cellItems.reminders[i].Contains(point)) {
                    hit.zone = CalendarHit::Item;
                    hit.reminderItem = static_cast<int>(i) + 1;
                }
            }
        }
        return hit;
    }
    // Between the cells of the weekday bar: the column whose span holds the point.
    if (hasHeaderStrips && point.y() < TitleBarHeight + HeaderHeight) {
        for (int column = 0; column < shape.columns && column < static_cast<int>(cells.size()); ++column) {
            const Box& cell = cells[static_cast<std::size_t>(column)];
            // The one-pixel slack covers the gap LayOutCells leaves: at width 700 cell 0 ends
            // before x 100 and cell 1 starts at 101, so x 100 goes to column 0.
            if (point.x() >= cell.left - 1 && point.x() <= cell.right + 1) {
                hit.zone = CalendarHit::Bar;
                hit.column = column;
                return hit;
            }
        }
    }
    return hit;
}

} // namespace kvr::calendar
