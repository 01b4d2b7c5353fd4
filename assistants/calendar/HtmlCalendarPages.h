#pragma once

#include "CalendarDate.h"
#include "CalendarLayout.h"
#include "DayGrid.h"

#include <functional>
#include <string>
#include <vector>

/// The web pages of the calendar export: one page per day, week, month or year, a plain table
/// with a fixed inline style, lines ended by CR LF. Pages declare UTF-8 and every reminder name is
/// HTML-escaped.
namespace kvr::calendar {

/// The names of the reminders of a day, in the order the page lists them.
using DayReminders = std::function<std::vector<std::string>(int year, int month, int day)>;

/// The units of an export: from the unit of first to the unit of last inclusive (only the first
/// with one unit). A day; the week of Sundays on or before last, starting with the Sunday on or
/// before first; the 1st of each month; 1 January of each year. Times of day are 12:00.
std::vector<CalendarTime> ExportUnits(CalendarViewMode mode, const CalendarTime& first,
                                      const CalendarTime& last, bool oneUnit);

/// The file of a unit in directory: "2026_12_24.html", "2026_12_20_week.html", "2026_12.html",
/// "2026.html".
std::string PageFileName(const std::string& directory, CalendarViewMode mode, const CalendarTime& unit);

/// The page of a unit. reminders lists each day's reminders; null for a page without them (the
/// year page never lists them).
std::string CalendarPage(CalendarViewMode mode, const CalendarTime& unit, const DayGrid& grid,
                         const DayReminders* reminders);

} // namespace kvr::calendar
