/*
 * Works out weekday bits and month positions for run-time rules from LocalTime's day numbers.
 * Other helpers build on GetWeekdayBit.
 */
#include "events/KVRCalendar.h"

#include "platform/LocalTime.h"

namespace kvr {

// Shifts 1 by the weekday index, Sunday being 0. A Wednesday, index 3, gives 8.
std::int32_t GetWeekdayBit(int year, int month, int day)
{
    // Noon of a day is on that day in every time zone, so the weekday follows from the date alone.
    return std::int32_t{1} << WeekdayOfDayNumber(DayNumber(year, month, day));
}

bool IsWorkday(int year, int month, int day)
{
    const std::int32_t bit = GetWeekdayBit(year, month, day);
    return bit != KVR_WEEKDAY_SUNDAY && bit != KVR_WEEKDAY_SATURDAY;
}

int GetDaysInMonth(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

// Days 1-7 hold each weekday once, so any set with a bit from 1 to 64 finds a day. Friday in
// January 2024, whose 1st is a Monday, gives 5.
int GetFirstWeekdayInMonth(int year, int month, std::int32_t weekdays)
{
    for (int day = 1; day <= 7; ++day) {
        if ((GetWeekdayBit(year, month, day) & weekdays) != 0)
            return day;
    }
    return 0;
}

// Scans the last seven days from the end. February 2024 has 29 days, so days 29 down to 23 are
// checked.
int GetLastWeekdayInMonth(int year, int month, std::int32_t weekdays)
{
    const int daysInMonth = GetDaysInMonth(year, month);
    for (int day = daysInMonth; day >= daysInMonth - 6; --day) {
        if ((GetWeekdayBit(year, month, day) & weekdays) != 0)
            return day;
    }
    return 0;
}

// The year is judged after carrying. (2035, 13, 1) carries into 2036 and gives false, and (2000,
// 0, 31) carries back into 1999 and gives false as well.
bool IsSupportedDate(int year, int month, int day)
{
    const int carriedYear = DateOfDayNumber(DayNumber(year, month, day)).year;
    return carriedYear >= 2000 && carriedYear <= 2035;
}

} // namespace kvr
