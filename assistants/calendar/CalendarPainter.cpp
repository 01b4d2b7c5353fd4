/*
 * Paints the whole calendar control for a CalendarView: a gradient title bar with the view's
 * title, the weekday bar of the week and month views, the grid lines, each cell and the selection
 * frame. A Painter object holds the QPainter, view, colours, base font and today's date for one
 * call of PaintCalendar, and its methods draw in that order. The cells' fills stop short of the
 * grid-line pixels, so the lines stay visible, and the selection frame lands on top. Each view
 * draws its cells differently: event items in the day view, a dated header strip with items or
 * count boxes in the week and month views, and a small month of day numbers in the year view.
 */
#include "CalendarPainter.h"

#include "CalendarNames.h"
#include "TextBytes.h"
#include "events/KVRCalendar.h"

#include <QFontMetrics>
#include <QPainter>

namespace kvr::calendar {
namespace {

void FillGradient(QPainter& painter, const Box& box, const QColor& first, const QColor& second)
{
    // One line per pixel row, each in the colour GradientRowColor gives for that row; right is
    // exclusive, hence right - 1.
    for (int y = box.top; y < box.bottom; ++y) {
        painter.setPen(GradientRowColor(first, second, y, box.top, box.bottom));
        painter.drawLine(box.left, y, box.right - 1, y);
    }
}

// A one-pixel frame on the box's outermost pixels.
void FrameBox(QPainter& painter, const Box& box, const QColor& color)
{
    if (box.Width() <= 0 || box.Height() <= 0)
        return;
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // Width - 1 and Height - 1, because QPainter draws a one-pixel outline one pixel larger than
    // the rectangle's size.
    painter.drawRect(box.left, box.top, box.Width() - 1, box.Height() - 1);
}

// Text from x on a line of HeaderHeight pixels from top, cut with an ellipsis at right.
void DrawLineText(QPainter& painter, const QString& text, int x, int top, int right, const QColor& color)
{
    const int width = right - x;
    if (width <= 0)
        return;
    painter.setPen(color);
    // elidedText shortens text wider than the line so it fits, with a trailing ellipsis.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRect(x, top, width, HeaderHeight), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

class Painter
{
public:
    Painter(QPainter& target, const CalendarView& shown, const CalendarColors& colorTable,
            const QFont& baseFont, const CalendarTime& todayDate)
        : p(target), view(shown), colors(colorTable), font(baseFont), today(todayDate),
          width(shown.ClientSize().width()), height(shown.ClientSize().height())
    {}

    void Paint()
    {
        p.setFont(font);
        PaintTitleBar();
        if (HasWeekdayBar())
            PaintWeekdayBar();
        // The day view has a single cell, so it gets no grid lines and no selection frame.
        if (view.Mode() != CalendarViewMode::Day)
            PaintGridLines();
        for (int index = 0; index < static_cast<int>(view.Cells().size()); ++index)
            PaintCell(index);
        if (view.Mode() != CalendarViewMode::Day)
            PaintSelection();
    }

private:
    bool HasWeekdayBar() const
    {
        return view.Mode() == CalendarViewMode::Week || view.Mode() == CalendarViewMode::Month;
    }

    // The same edge LayOutCells uses, so separators fall on the pixel the cells leave out.
    int ColumnEdge(int column) const { return column * width / view.Shape().columns; }

    void PaintTitleBar()
    {
        FillGradient(p, {0, 0, width, TitleBarHeight}, colors.titleBarTop, colors.titleBarBottom);
        DrawLineText(p, ToQString(view.Title()), 8, 0, width, colors.barText);
    }

    void PaintWeekdayBar()
    {
        const int top = TitleBarHeight;
        const int bottom = TitleBarHeight + HeaderHeight;
        FillGradient(p, {0, top, width, bottom}, colors.weekdayBarTop, colors.weekdayBarBottom);
        for (int column = 1; column < 7; ++column) {
            const int x = ColumnEdge(column);
            // Each separator is three pixels wide, at x - 1, x and x + 1, and each of those pixel
            // columns has its own pair of colours.
            for (int band = 0; band < 3; ++band) {
                for (int y = top; y < bottom; ++y) {
                    p.setPen(GradientRowColor(colors.separatorTop[band], colors.separatorBottom[band], y, top,
                                              bottom));
                    p.drawPoint(x - 1 + band, y);
                }
            }
        }
        // Labels step by width / 7 from Sunday in column 0, which may sit slightly off ColumnEdge,
        // since that divides once per column.
        const int step = width / 7;
        p.setPen(colors.barText);
        for (int weekday = 0; weekday < 7; ++weekday) {
            p.drawText(QRect(weekday * step, top, step, HeaderHeight), Qt::AlignCenter,
                       QString::fromLatin1(WeekdayName(weekday)));
        }
    }

    void PaintGridLines()
    {
        const GridShape& shape = view.Shape();
        p.setPen(colors.gridLine);
        for (int row = 1; row < shape.rows; ++row) {
            // The same row edges as LayOutCells, so each line fills the pixel row between two
            // cells.
            const int y = shape.barHeight + (height - shape.barHeight) * row / shape.rows;
            p.drawLine(0, y, width - 1, y);
        }
        for (int column = 1; column < shape.columns; ++column) {
            const int x = ColumnEdge(column);
            p.drawLine(x, shape.barHeight, x, height - 1);
        }
    }

    void PaintCell(int index)
    {
        const Box& cell = view.Cells()[static_cast<std::size_t>(index)];
        // A window too small for the cell leaves an empty box, which is not painted.
        if (cell.Width() <= 0 || cell.Height() <= 0)
            return;
        p.fillRect(cell.ToQRect(), colors.cellBackground);
        switch (view.Mode()) {
        case CalendarViewMode::Day:
            PaintItems(index);
            break;
        case CalendarViewMode::Week:
        case CalendarViewMode::Month:
            PaintDayCell(index, cell);
            break;
        case CalendarViewMode::Year:
            PaintMonthCell(index, cell);
            break;
        }
    }

    void PaintDayCell(int index, const Box& cell)
    {
        const CalendarTime& date = view.CellDates()[static_cast<std::size_t>(index)];
        const bool isToday = IsSameDate(date, today);
        // The 20-pixel strip is clamped to the cell's bottom when the cell is shorter than it.
        const Box strip{cell.left, cell.top, cell.right, std::min(cell.bottom, cell.top + HeaderHeight)};
        FillGradient(p, strip, isToday ? colors.todayHeaderTop : colors.headerTop,
                     isToday ? colors.todayHeaderBottom : colors.headerBottom);
        // A date IsSupportedDate rejects keeps its strip but gets no label, items or count boxes.
        if (!IsSupportedDate(date.year, date.month, date.day))
            return;
        // The first of a month names the month, as in "1 March"; other days show only the number.
        const QString label =
            date.day == 1 ? QStringLiteral("%1 %2").arg(date.day).arg(QLatin1String(MonthName(date.month)))
                          : QString::number(date.day);
        const bool otherMonth = view.Mode() == CalendarViewMode::Month && date.month != view.ShownMonth();
        DrawLineText(p, label, cell.left + 4, cell.top, cell.right,
                     otherMonth ? colors.otherMonthText : colors.text);
        if (view.Mode() == CalendarViewMode::Week)
            PaintItems(index);
        else
            PaintCountBoxes(index);
    }

    void PaintCountBoxes(int index)
    {
        // The month view lays out exactly one count box of each kind, so front() is that box; the
        // number shown comes from the loaded events, not from the boxes.
        const CellItems& items = view.Items()[static_cast<std::size_t>(index)];
        const CalendarEvents& events = view.Events();
        if (!items.reminders.empty())
            PaintCountBox(items.reminders.front(), events.ReminderCount(index), colors.reminderFill);
        if (!items.webUpdates.empty())
            PaintCountBox(items.webUpdates.front(), events.WebUpdateCount(index), colors.webUpdateFill);
    }

    void PaintCountBox(const Box& box, int count, const QColor& fill)
    {
        if (box.Width() <= 0 || box.Height() <= 0)
            return;
        p.fillRect(box.ToQRect(), fill);
        FrameBox(p, box, colors.itemFrame);
        // The text line is HeaderHeight high and centred on the box: an 18-pixel box puts it at
        // top - 1.
        DrawLineText(p, QString::number(count), box.left + 4, box.top + (box.Height() - HeaderHeight) / 2,
                     box.right, colors.text);
    }

    bool IsHovered(int index, int reminderItem, int webUpdateItem) const
    {
        const CalendarHit& hover = view.Hover();
        // Items count from 1, and the 0 passed for the other kind never matches, so a reminder and
        // a web update with the same number are told apart.
        return hover.zone == CalendarHit::Item && view.CellIndex(hover) == index &&
               ((reminderItem > 0 && hover.reminderItem == reminderItem) ||
                (webUpdateItem > 0 && hover.webUpdateItem == webUpdateItem));
    }

    void PaintItems(int index)
    {
        const Box& cell = view.Cells()[static_cast<std::size_t>(index)];
        const CellItems& items = view.Items()[static_cast<std::size_t>(index)];
        const CalendarEvents& events = view.Events();
        p.save();
        // Clipped to the cell, so item boxes and text that overflow the cell, and a hover frame
        // one pixel outside an item, stop at the cell's edge; save and restore put the old clip
        // back.
        p.setClipRect(cell.ToQRect());
        for (std::size_t i = 0; i < items.reminders.size(); ++i) {
            const CalendarEntry& reminder = events.Reminder(index, static_cast<int>(i));
            PaintItem(cell, items.reminders[i], reminder.name,
                      reminder.transient ? colors.transientFill : colors.reminderFill,
                      reminder.transient ? colors.transientHoverFrame : colors.reminderHoverFrame,
                      IsHovered(index, static_cast<int>(i) + 1, 0));
        }
        for (std::size_t i = 0; i < items.webUpdates.size(); ++i) {
            PaintItem(cell, items.webUpdates[i], events.WebUpdate(index, static_cast<int>(i)).name,
                      colors.webUpdateFill, colors.webUpdateHoverFrame,
                      IsHovered(index, 0, static_cast<int>(i) + 1));
        }
        p.restore();
    }

    void PaintItem(const Box& cell, const Box& item, const std::string& name, const QColor& fill,
                   const QColor& hoverFrame, bool hovered)
    {
        // Items below the cell's bottom are cut off whole.
        if (item.top >= cell.bottom || item.Width() <= 0)
            return;
        p.fillRect(item.ToQRect(), fill);
        // The hover frame is drawn one pixel outside the item, so the item looks larger instead of
        // having its own edge recoloured.
        if (hovered)
            FrameBox(p, item.Inflated(1), hoverFrame);
        else
            FrameBox(p, item, colors.itemFrame);
        DrawLineText(p, ToQString(name), item.left + 4, item.top + (item.Height() - HeaderHeight) / 2,
                     item.right - 2, colors.text);
    }

    void PaintMonthCell(int index, const Box& cell)
    {
        const GridShape& shape = view.Shape();
        const int column = index % shape.columns;
        const int row = index / shape.columns;
        // The column and row of the year grid give the month through YearCellMonth; the year is
        // that of the view's current date.
        const int month = CalendarView::YearCellMonth(column, row);
        const int year = view.CurrentDate().year;
        const int cellWidth = cell.Width();

        FillGradient(p, {cell.left, cell.top, cell.right, std::min(cell.bottom, cell.top + HeaderHeight)},
                     colors.headerTop, colors.headerBottom);
        FillGradient(p,
                     {cell.left, std::min(cell.bottom, cell.top + HeaderHeight), cell.right,
                      std::min(cell.bottom, cell.top + YearStripsHeight)},
                     colors.yearStripTop, colors.yearStripBottom);
        p.setPen(colors.text);
        p.drawText(QRect(cell.left, cell.top, cellWidth, HeaderHeight), Qt::AlignCenter,
                   QString::fromLatin1(MonthName(month)));
        p.setPen(colors.weekdayInitial);
        for (int weekday = 0; weekday < 7; ++weekday) {
            const int x = cell.left + weekday * cellWidth / 7;
            p.drawText(QRect(x, cell.top + HeaderHeight, cellWidth / 7, HeaderHeight), Qt::AlignCenter,
                       QString(QLatin1Char(WeekdayInitial(weekday))));
        }

        // A copy of the base font, sized for this cell's day numbers; the base font is set back at
        // the end so the next cell starts from it.
        QFont dayFont = font;
        dayFont.setPixelSize(YearDayPixelSize(cell));
        p.setFont(dayFont);
        const CalendarTime& current = view.CurrentDate();
        // 0 when the hover lies in another cell; day numbers start at 1, so 0 frames no day.
        const int hoveredDay = view.CellIndex(view.Hover()) == index ? view.YearDayUnder(view.Hover()) : 0;
        for (int dayRow = 0; dayRow < 6; ++dayRow) {
            for (int dayColumn = 0; dayColumn < 7; ++dayColumn) {
                // Grid slots before the first or after the last day of the month give a day below
                // 1 and stay empty.
                const int day = view.Grid().Day(year, month, dayColumn, dayRow);
                if (day < 1)
                    continue;
                const Box box = YearDayBox(cell, dayColumn, dayRow);
                p.setPen(colors.text);
                p.drawText(box.ToQRect(), Qt::AlignCenter, QString::number(day));
                // The current date's day and the hovered day each get a two-pixel frame, the
                // second one pixel inside the first; on a current day that is also hovered, the
                // hover colour is drawn last and shows.
                if (month == current.month && day == current.day) {
                    FrameBox(p, box, colors.yearSelectedDay);
                    FrameBox(p, box.Inflated(-1), colors.yearSelectedDay);
                }
                if (day == hoveredDay) {
                    FrameBox(p, box, colors.yearHoverDay);
                    FrameBox(p, box.Inflated(-1), colors.yearHoverDay);
                }
            }
        }
        p.setFont(font);
    }

    void PaintSelection()
    {
        // The selected cell's index, in the row * columns + column order of LayOutCells; an index
        // outside the cells draws no frame.
        const int index = view.SelectedRow() * view.Shape().columns + view.SelectedColumn();
        if (index >= 0 && index < static_cast<int>(view.Cells().size()))
            FrameBox(p, view.Cells()[static_cast<std::size_t>(index)], colors.selectedFrame);
    }

    QPainter& p;
    const CalendarView& view;
    const CalendarColors& colors;
    const QFont& font;
    const CalendarTime& today;
    const int width;
    const int height;
};

} // namespace

void PaintCalendar(QPainter& painter, const CalendarView& view, const CalendarColors& colors,
                   const QFont& font, const CalendarTime& today)
{
    // A new Painter per call, so nothing carries over from one paint to the next.
    Painter(painter, view, colors, font, today).Paint();
}

} // namespace kvr::calendar
