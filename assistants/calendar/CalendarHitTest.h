#pragma once

#include "CalendarLayout.h"

#include <QPoint>
#include <vector>

namespace kvr::calendar {

/// What lies under a point of the calendar control.
struct CalendarHit
{
    enum Zone : int
    {
        None = 0,
        Bar = 1,        ///< the title bar, or a column of the weekday bar
        Cell = 2,       ///< a cell
        CellHeader = 3, ///< the header strip of a week or month cell
        Item = 4,       ///< an event item or count box of a cell
    };

    Zone zone = None;
    int column = -1;
    int row = -1;
    /// The item under the point, counted from 1; 0 for none.
    int reminderItem = 0;
    int webUpdateItem = 0;
    QPoint point;

    /// Whether the point is on a cell (zones 2 to 4).
    bool IsOnCell() const { return zone == Cell || zone == CellHeader || zone == Item; }

    bool operator==(const CalendarHit&) const = default;
};

/// The hit of a point. cells and items come from LayOutCells and LayOutItems for the same view,
/// one CellItems per cell.
CalendarHit HitTest(CalendarViewMode mode, const std::vector<Box>& cells, const std::vector<CellItems>& items,
                    const QPoint& point);

} // namespace kvr::calendar
