#pragma once

#include <QColor>
#include <QPalette>

namespace kvr::calendar {

/// The colours the calendar paints with, all derived from the palette so that the calendar reads
/// under light and dark desktop themes: faces and text from the palette's own colours, lines and
/// shades as blends of its text and base, the two kinds of events as light tints of red
/// (reminders) and blue (web updates) over the base colour.
struct CalendarColors
{
    QColor gridLine;
    QColor cellBackground;
    QColor text;
    QColor otherMonthText;  ///< day numbers of the month view outside the shown month
    QColor weekdayInitial;  ///< the year view's weekday initials
    QColor selectedFrame;   ///< the frame of the selected cell
    QColor yearSelectedDay; ///< the year view's double frame of the date shown
    QColor yearHoverDay;    ///< the year view's double frame of the day under the mouse

    QColor reminderFill;
    QColor webUpdateFill;
    QColor transientFill;
    QColor itemFrame;
    QColor reminderHoverFrame;
    QColor webUpdateHoverFrame;
    QColor transientHoverFrame;

    /// Gradients, first colour at the top.
    QColor titleBarTop, titleBarBottom, barText;
    QColor weekdayBarTop, weekdayBarBottom;
    /// The three one-pixel lines of a weekday bar separator, left to right, top and bottom.
    QColor separatorTop[3], separatorBottom[3];
    QColor headerTop, headerBottom;
    QColor todayHeaderTop, todayHeaderBottom;
    QColor yearStripTop, yearStripBottom;

    static CalendarColors FromPalette(const QPalette& palette);
};

/// The colour of pixel row y of a vertical gradient from top (first colour) to bottom (second),
/// computed in whole numbers: the weight of the first colour falls from 100 at the top row.
QColor GradientRowColor(const QColor& first, const QColor& second, int y, int top, int bottom);

/// a blended share (0 to 1) of the way towards b.
QColor Blend(const QColor& a, const QColor& b, double share);

} // namespace kvr::calendar
