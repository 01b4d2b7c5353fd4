/*
 * Maps month and weekday numbers to fixed English names held in two tables.
 */
#include "CalendarNames.h"

#include <array>

namespace kvr::calendar {
namespace {

constexpr std::array<const char*, 12> monthNames = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

} // namespace

const char* MonthName(int month)
{
    // at() throws std::out_of_range for a month outside 1 to 12 instead of reading past the table;
    // WeekdayName does the same for weekdays outside 0 to 6.
    return monthNames.at(static_cast<std::size_t>(month - 1));
}

const char* WeekdayName(int weekday)
{
    return weekdayNames.at(static_cast<std::size_t>(weekday));
}

char WeekdayInitial(int weekday)
{
    return WeekdayName(weekday)[0];
}

} // namespace kvr::calendar
