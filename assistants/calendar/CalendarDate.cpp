/*
 * Date arithmetic for the calendar on plain year, month and day fields. It goes through day
 * numbers, so month and year boundaries follow from the conversion, and local time comes from
 * ToLocalDateTime.
 */
#include "CalendarDate.h"

#include "events/KVRCalendar.h"
#include "platform/LocalTime.h"

#include <algorithm>

namespace kvr::calendar {

CalendarTime CalendarTimeOf(std::time_t t)
{
    const LocalDateTime local = ToLocalDateTime(t);
    return {local.year, local.month, local.day, local.hour, local.minute, local.second};
}

CalendarTime CalendarNow()
{
    return CalendarTimeOf(CurrentTime());
}

CalendarTime ClampToCalendar(const CalendarTime& time)
{
    // A year outside the supported range becomes noon on its first or last day.
    if (time.year < FirstYear)
        return {FirstYear, 1, 1, 12, 0, 0};
    if (time.year > LastYear)
        return {LastYear, 12, 31, 12, 0, 0};
    return time;
}

CalendarTime AddDays(const CalendarTime& time, int days)
{
    const CivilDate date = DateOfDayNumber(DayNumber(time.year, time.month, time.day) + days);
    return {date.year, date.month, date.day, time.hour, time.minute, time.second};
}

CalendarTime AddMonths(const CalendarTime& time, int months)
{
    // Months are counted from year 0: month 11 of year 100 plus 3 gives 1213, which is month 2 of
    // year 101. The day is clipped to the new month's length, so a 31st becomes the 30th in a
    // 30-day month.
    const int monthIndex = time.year * 12 + (time.month - 1) + months;
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    return {year,      month,       std::min(time.day, GetDaysInMonth(year, month)),
            time.hour, time.minute, time.second};
}

int WeekdayOf(int year, int month, int day)
{
    return WeekdayOfDayNumber(DayNumber(year, month, day));
}

CalendarTime SundayOnOrBefore(const CalendarTime& time)
{
    // Steps back by the weekday number, which lands on a Sunday when WeekdayOf counts Sunday as 0.
    return AddDays(time, -WeekdayOf(time.year, time.month, time.day));
}

bool IsSameDate(const CalendarTime& a, const CalendarTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace kvr::calendar
