#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

/// The geometry of the calendar control, as pure functions of the view and the client size, so
/// that painting and hit testing agree and tests can check them without a window.
namespace kvr::calendar {

/// The four views; the values are the stored view mode.
enum class CalendarViewMode : int
{
    Day = 0,
    Week = 1,
    Month = 2,
    Year = 3,
};

/// The view of a stored value: 0 to 3, anything else the year view (the default).
CalendarViewMode ViewModeFromSetting(int stored);

/// The title bar at the top of every view.
inline constexpr int TitleBarHeight = 20;
/// A cell's header strip, a count box and the text line that text is centred on.
inline constexpr int HeaderHeight = 20;
/// The vertical pitch of the event items of the day and week views.
inline constexpr int LineHeight = 18;

/// A rectangle as left, top, right and bottom, the right and bottom edges outside it.
struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(const QPoint& point) const
    {
        return point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom;
    }
    /// The same pixels as a QRect.
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    /// The box grown by d pixels on every side.
    Box Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }

    bool operator==(const Box&) const = default;
};

/// The grid of a view: Day 1 x 1, Week 7 x 1, Month 7 x 6, Year 4 x 3, below a band of barHeight
/// pixels (the title bar, and in the week and month views the weekday bar under it).
struct GridShape
{
    int columns = 1;
    int rows = 1;
    int barHeight = TitleBarHeight;
};

GridShape ShapeOf(CalendarViewMode mode);

/// The cells of a view in a client area, row after row (index row * columns + column). Inner
/// boundaries split the space below the bar evenly; a cell starts one pixel after the line before
/// it, and the last column and row reach the client's edge.
std::vector<Box> LayOutCells(CalendarViewMode mode, const QSize& client);

/// The event items of one cell: in the day view reminders in the left half and web updates in the
/// right, one line each; in the week view one stack below the header strip, reminders first; in
/// the month view exactly one count box of each kind at the bottom of the cell; none in the year
/// view.
struct CellItems
{
    std::vector<Box> reminders;
    std::vector<Box> webUpdates;
};

CellItems LayOutItems(CalendarViewMode mode, const Box& cell, int reminderCount, int webUpdateCount);

/// The year view's strips above the days of a month cell: the month name and the weekday initials.
inline constexpr int YearStripsHeight = 40;

/// The small rectangle of the day at column and row of a year-view month cell.
Box YearDayBox(const Box& cell, int column, int row);

/// Where a point falls in a year-view month cell's 7 x 6 days: inside is false above or below the
/// days' grid (the strips), column and row are then meaningless.
struct YearDayPosition
{
    bool inside = false;
    int column = 0;
    int row = 0;
};

YearDayPosition YearDayAt(const Box& cell, const QPoint& point);

/// The pixel size of the year view's day numbers for a month cell: as large as a row of days and
/// the width of two digits in a seventh of the cell allow, and never below 1 however small the
/// window.
int YearDayPixelSize(const Box& cell);

} // namespace kvr::calendar
