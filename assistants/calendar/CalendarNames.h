#pragma once

/// The English names the calendar shows and exports, whatever the user's language.
namespace kvr::calendar {

/// "January" to "December", for month 1 to 12.
const char* MonthName(int month);

/// "Sunday" to "Saturday", for weekday 0 (Sunday) to 6.
const char* WeekdayName(int weekday);

/// The first letter of the weekday's name ("S", "M", "T", ...).
char WeekdayInitial(int weekday);

} // namespace kvr::calendar
