#pragma once

#include "CalendarColors.h"
#include "CalendarDate.h"
#include "CalendarView.h"

#include <QFont>

class QPainter;

namespace kvr::calendar {

/// Paints the whole calendar control: the title bar, the weekday bar of the week and month views,
/// the grid lines, the cells with their labels, event items or count boxes (the year view: the
/// days of each month), the hovered item and the selection. font is the control's font; today
/// marks its cell's header strip.
void PaintCalendar(QPainter& painter, const CalendarView& view, const CalendarColors& colors,
                   const QFont& font, const CalendarTime& today);

} // namespace kvr::calendar
