/*
 * PageWriter gathers lines ended by CR LF. Each page function calls Head, opens a table and adds
 * rows; Tail closes that table, the body and the document, and Text takes the result. CalendarPage
 * picks the page function for a mode, ExportUnits lists the dates a request covers, and
 * PageFileName names each unit's file, so every unit from ExportUnits goes to both. Day, week and
 * month pages take an optional reminders callback, while year pages draw twelve small month grids
 * without reminders.
 */
#include "HtmlCalendarPages.h"

#include "CalendarNames.h"
#include "ExportText.h"
#include "platform/StringPrintf.h"
#include "settings/DirectoryCatalog.h"

#include <tuple>

namespace kvr::calendar {
namespace {

// The outer table of the day, week and month pages; Tail's closing tag ends it, as it ends the
// year page's own table.
constexpr char tableLine[] =
    R"(<table border="1" width="100%" height="400" bgcolor="#000000" cellspacing="0" cellpadding="0">)";

class PageWriter
{
public:
    void Line(const std::string& text)
    {
        m_text += text;
        m_text += "\r\n";
    }

    // The title appears twice, as the window title and as a heading. Head leaves the body open for
    // the page's table.
    void Head(const std::string& title)
    {
        Line("<html>");
        Line("<head>");
        Line(R"(<meta charset="utf-8">)");
        Line("<title>" + title + "</title>");
        Line("<style>");
        Line("p{font-family: Verdana, Arial, Tahoma, MS Sans Serif; color: black; font-size: 11px}");
        Line("</style>");
        Line("</head>");
        Line("<body>");
        Line("<h3>" + title + "</h3>");
    }

    void Tail()
    {
        Line("</table>");
        Line("</body>");
        Line("</html>");
    }

    // Each reminder of a day as prefix + name + "<br>".
    void Reminders(const DayReminders* reminders, const CalendarTime& day, const std::string& prefix)
    {
        if (reminders == nullptr)
            return;
        // ExportText converts each name to UTF-8 before it is escaped, so bytes from old files
        // cannot break the declared charset.
        for (const std::string& name : (*reminders)(day.year, day.month, day.day))
            Line(prefix + HtmlEscaped(ExportText(name)) + "<br>");
    }

    // Moves the text out and leaves the writer empty, so it is called once, after Tail.
    std::string Text() { return std::move(m_text); }

private:
    std::string m_text;
};

// For 24 December 2026 the title is the month name, "24, 2026", then the weekday name in
// parentheses. The single cell lists each reminder after a non-breaking space and a dash.
std::string DayPage(const CalendarTime& day, const DayReminders* reminders)
{
    PageWriter page;
    page.Head(StringPrintf("%s %d, %d ( %s )", MonthName(day.month), day.day, day.year,
                           WeekdayName(WeekdayOf(day.year, day.month, day.day))));
    page.Line(tableLine);
    page.Line("<tr>");
    page.Line(R"(<td width="100%" height="100%" valign="top" bgcolor="#FFFFFF">)");
    page.Line("<p>");
    page.Reminders(reminders, day, "&nbsp;- ");
    page.Line("</p>");
    page.Line("</td>");
    page.Line("</tr>");
    page.Tail();
    return page.Text();
}

// sunday fills the first column, and ExportUnits supplies Sundays. There are three rows: weekday
// names from WeekdayName(0) to WeekdayName(6), day numbers, then reminder cells, each day found by
// AddDays from sunday.
std::string WeekPage(const CalendarTime& sunday, const DayReminders* reminders)
{
    PageWriter page;
    page.Head(StringPrintf("Week of %s %d, %d", MonthName(sunday.month), sunday.day, sunday.year));
    page.Line(tableLine);
    page.Line("<tr>");
    for (int weekday = 0; weekday < 7; ++weekday) {
        page.Line(R"(<td bgcolor="#F0F0F0" align="center">)");
        page.Line(std::string(R"(<font color="#404040"><b>)") + WeekdayName(weekday) + "</b></font>");
        page.Line("</td>");
    }
    page.Line("</tr>");
    page.Line("<tr>");
    for (int weekday = 0; weekday < 7; ++weekday) {
        const CalendarTime day = AddDays(sunday, weekday);
        // A month that starts inside the week is marked: a week from Sunday 29 November shows 29,
        // 30, then 1 with December's name, then 2 and on. The first column never gets the name,
        // because the title gives it.
        const std::string label = weekday != 0 && day.day == 1
                                      ? StringPrintf("%d %s", day.day, MonthName(day.month))
                                      : StringPrintf("%d", day.day);
        page.Line(R"(<td bgcolor="#F0F0F0">)");
        page.Line(R"(<font color="#404040"><b>&nbsp;)" + label + "</b></font>");
        page.Line("</td>");
    }
    page.Line("</tr>");
    page.Line("<tr>");
    for (int weekday = 0; weekday < 7; ++weekday) {
        page.Line(R"(<td height="100%" valign="top" bgcolor="#FFFFFF">)");
        page.Line("<p>");
        page.Reminders(reminders, AddDays(sunday, weekday), "[] ");
        page.Line("</p>");
        page.Line("</td>");
    }
    page.Line("</tr>");
    page.Tail();
    return page.Text();
}

std::string ColumnWidth(int column)
{
    // Two 15% columns plus five 14% columns make 100%.
    return column == 0 || column == 6 ? "15%" : "14%";
}

// grid.Day maps a column and row of the month to its day. A value below 1 marks a cell outside the
// month, which gets a blank two-line cell to keep the row height. Each day's reminders are asked
// for with the time set to 12:00.
std::string MonthPage(const CalendarTime& first, const DayGrid& grid, const DayReminders* reminders)
{
    PageWriter page;
    page.Head(StringPrintf("%s, %d", MonthName(first.month), first.year));
    page.Line(tableLine);
    page.Line("<tr>");
    for (int column = 0; column < 7; ++column) {
        page.Line(R"(<td width=")" + ColumnWidth(column) + R"(" bgcolor="#F0F0F0" align="center">)");
        page.Line(std::string(R"(<font color="#404040"><b>)") + WeekdayName(column) + "</b></font>");
        page.Line("</td>");
    }
    page.Line("</tr>");
    for (int row = 0; row < DayGrid::Rows; ++row) {
        page.Line("<tr>");
        for (int column = 0; column < DayGrid::Columns; ++column) {
            page.Line(R"(<td width=")" + ColumnWidth(column) + R"(" valign="top" bgcolor="#FFFFFF">)");
            const int day = grid.Day(first.year, first.month, column, row);
            if (day < 1) {
                page.Line("&nbsp;<br><br>");
            } else {
                page.Line(StringPrintf("&nbsp;%d<br>", day));
                page.Line("<p>");
                page.Reminders(reminders, {first.year, first.month, day, 12, 0, 0}, "- ");
                page.Line("</p>");
            }
            page.Line("</td>");
        }
        page.Line("</tr>");
    }
    page.Tail();
    return page.Text();
}

// A small month for the year page: the month name, the weekday initials, then the day numbers from
// the same grid, with no reminders.
void MonthBlock(PageWriter& page, int year, int month, const DayGrid& grid)
{
    page.Line(R"(<table border="0" width="100%" bgcolor="#F8F8F8">)");
    page.Line("<tr>");
    page.Line(R"(<td width="100%" align="center">)");
    page.Line(std::string("<p><b>") + MonthName(month) + "</b></p>");
    page.Line("</td>");
    page.Line("</tr>");
    page.Line("</table>");
    page.Line(R"(<table border="0" cellspacing="0" cellpadding="4" width="100%">)");
    page.Line("<tr>");
    page.Line(R"(<td width="100%" colspan="7" bgcolor="#F0F0F0">)");
    page.Line(R"(<table border="0" width="100%">)");
    page.Line("<tr>");
    for (int weekday = 0; weekday < 7; ++weekday) {
        page.Line("<td>");
        page.Line(std::string(R"(<p><font color="#808080"><b>)") + WeekdayInitial(weekday) +
                  "</b></font></p>");
        page.Line("</td>");
    }
    page.Line("</tr>");
    page.Line("</table>");
    page.Line("</td>");
    page.Line("</tr>");
    for (int row = 0; row < DayGrid::Rows; ++row) {
        page.Line("<tr>");
        for (int column = 0; column < DayGrid::Columns; ++column) {
            page.Line(R"(<td width="100" valign="top" bgcolor="#FFFFFF">)");
            const int day = grid.Day(year, month, column, row);
            if (day >= 1)
                page.Line(StringPrintf(" <p>%d</p>", day));
            page.Line("</td>");
        }
        page.Line("</tr>");
    }
    page.Line("</table>");
}

// Three rows of four months, where month = row * 4 + column + 1, so row 2, column 3 is month 12.
// The table is 650 wide instead of using tableLine.
std::string YearPage(int year, const DayGrid& grid)
{
    PageWriter page;
    page.Head(StringPrintf("%d", year));
    page.Line(R"(<table border="1" width="650" bgcolor="#000000" cellspacing="0" cellpadding="0">)");
    for (int row = 0; row < 3; ++row) {
        page.Line("<tr>");
        for (int column = 0; column < 4; ++column) {
            page.Line(R"(<td width="25%" valign="top" bgcolor="#FFFFFF">)");
            MonthBlock(page, year, row * 4 + column + 1, grid);
            page.Line("</td>");
        }
        page.Line("</tr>");
    }
    page.Tail();
    return page.Text();
}

} // namespace

// Moves first back to its unit: the Sunday on or before it, the 1st of its month, or 1 January. It
// then steps by 1 or 7 days, or by 1 or 12 months, while the next unit is on or before last. Month
// from 15 March to 2 May gives 1 March, 1 April and 1 May. With one unit, or with last before
// first, the result is the first unit alone.
std::vector<CalendarTime> ExportUnits(CalendarViewMode mode, const CalendarTime& first,
                                      const CalendarTime& last, bool oneUnit)
{
    CalendarTime unit{first.year, first.month, first.day, 12, 0, 0};
    const CalendarTime end{last.year, last.month, last.day, 12, 0, 0};
    int stepMonths = 0;
    int stepDays = 0;
    switch (mode) {
    case CalendarViewMode::Day:
        stepDays = 1;
        break;
    case CalendarViewMode::Week:
        unit = SundayOnOrBefore(unit);
        stepDays = 7;
        break;
    case CalendarViewMode::Month:
        unit.day = 1;
        stepMonths = 1;
        break;
    case CalendarViewMode::Year:
        unit.month = 1;
        unit.day = 1;
        stepMonths = 12;
        break;
    }
    std::vector<CalendarTime> units{unit};
    if (oneUnit)
        return units;
    // before compares year, month and day with <=, so a unit falling exactly on last is included.
    const auto before = [](const CalendarTime& a, const CalendarTime& b) {
        return std::tie(a.year, a.month, a.day) <= std::tie(b.year, b.month, b.day);
    };
    for (unit = stepDays != 0 ? AddDays(unit, stepDays) : AddMonths(unit, stepMonths); before(unit, end);
         unit = stepDays != 0 ? AddDays(unit, stepDays) : AddMonths(unit, stepMonths))
        units.push_back(unit);
    return units;
}

std::string PageFileName(const std::string& directory, CalendarViewMode mode, const CalendarTime& unit)
{
    std::string name;
    switch (mode) {
    case CalendarViewMode::Day:
        // Zero-padded months and days make the names sort by date. Week pages are named by their
        // Sunday, and month pages by year and month.
        name = StringPrintf("%d_%02d_%02d.html", unit.year, unit.month, unit.day);
        break;
    case CalendarViewMode::Week:
        name = StringPrintf("%d_%02d_%02d_week.html", unit.year, unit.month, unit.day);
        break;
    case CalendarViewMode::Month:
        name = StringPrintf("%02d_%02d.html", unit.year, unit.month);
        break;
    case CalendarViewMode::Year:
        name = StringPrintf("%d.html", unit.year);
        break;
    }
    return directory + KVR_PATH_SEPARATOR + name;
}

std::string CalendarPage(CalendarViewMode mode, const CalendarTime& unit, const DayGrid& grid,
                         const DayReminders* reminders)
{
    // Year, like any value outside the four cases, falls through to the year page, which ignores
    // reminders.
    switch (mode) {
    case CalendarViewMode::Day:
        return DayPage(unit, reminders);
    case CalendarViewMode::Week:
        return WeekPage(unit, reminders);
    case CalendarViewMode::Month:
        return MonthPage(unit, grid, reminders);
    case CalendarViewMode::Year:
        break;
    }
    return YearPage(unit.year, grid);
}

} // namespace kvr::calendar
