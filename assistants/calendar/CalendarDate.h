#pragma once

#include <ctime>

/// The dates of the calendar. The calendar keeps its date as local fields, never as seconds since
/// 1970, so every step (a day, a week, a month, a year) is calendar arithmetic: a day is a day
/// also across a daylight-saving change, and a month after 31 January is the end of February.
namespace kvr::calendar {

/// The years the calendar shows.
inline constexpr int FirstYear = 2000;
inline constexpr int LastYear = 2035;

/// A local date and time of day, month 1-12.
struct CalendarTime
{
    int year = FirstYear;
    int month = 1;
    int day = 1;
    int hour = 12;
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarTime&) const = default;
};

/// The local fields of t.
CalendarTime CalendarTimeOf(std::time_t t);

/// The current local time (kvr::CurrentTime, so tests fix it).
CalendarTime CalendarNow();

/// time, or 2000-01-01 12:00:00 when it lies before 2000, or 2035-12-31 12:00:00 when after 2035.
CalendarTime ClampToCalendar(const CalendarTime& time);

/// time moved by days calendar days, the time of day kept.
CalendarTime AddDays(const CalendarTime& time, int days);

/// time moved by months calendar months, the time of day kept; a day the target month lacks
/// becomes its last day (31 January plus one month is 28 or 29 February).
CalendarTime AddMonths(const CalendarTime& time, int months);

/// The weekday of a date, 0 = Sunday.
int WeekdayOf(int year, int month, int day);

/// The Sunday on or before the date of time, the time of day kept.
CalendarTime SundayOnOrBefore(const CalendarTime& time);

/// Whether two times fall on the same date.
bool IsSameDate(const CalendarTime& a, const CalendarTime& b);

} // namespace kvr::calendar
