#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

/// Local-time conversions and the clock. Every conversion between seconds since 1970 and the
/// local calendar goes through here, with daylight saving decided by the system's time zone rules.
namespace kvr {

/// A broken-down local time with the calendar month (1-12), the full year and the weekday (0 = Sunday).
struct LocalDateTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;

    bool operator==(const LocalDateTime&) const = default;
};

/// A calendar date with the calendar month (1-12) and the full year.
struct CivilDate
{
    int year = 1970;
    int month = 1;
    int day = 1;
};

/// Days from 1970-01-01 to a date. Out-of-range months and days are carried over the way mktime
/// does (month 13 is January of the next year, day 0 the last day of the previous month).
std::int64_t DayNumber(int year, int month, int day);

/// The date of a day number (the inverse of DayNumber).
CivilDate DateOfDayNumber(std::int64_t dayNumber);

/// The weekday of a day number, 0 = Sunday.
inline int WeekdayOfDayNumber(std::int64_t dayNumber)
{
    // 1970-01-01 was a Thursday.
    const std::int64_t weekday = (dayNumber + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

/// Seconds since 1970 of a local date and time, as mktime computes it with daylight saving left to
/// the system. Out-of-range fields are carried over the way mktime does (month 13 is January of
/// the next year, day 0 the last day of the previous month).
///
/// It is cheap enough to be called for every minute the scheduler examines: each thread keeps the
/// UTC offset of the local days it has recently converted and asks the system only for a day it has
/// not seen, or whose offset changes within the day (a daylight-saving change).
std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second);

/// The time value at which a wall-clock minute (hour * 60 + minute, 0-1439) of a local date takes
/// place, the way calendar programs place a local time across daylight-saving changes: a minute that
/// occurs twice (the hour repeated when daylight saving ends) takes place the first time; a minute
/// the spring change skips is read with the offset in force before the change, so it takes place as
/// much later as the change skips (02:30 becomes 03:30 when 02:00 jumps to 03:00).
std::time_t TimeOfLocalMinute(int year, int month, int day, int minuteOfDay);

/// The start of the minute t falls in (its local seconds set to 0), as a time value: in the hour
/// repeated when daylight saving ends, rebuilding the minute from its local fields could give the
/// other of the two minutes that show the same local time.
inline std::time_t StartOfMinute(std::time_t t)
{
    // Every zone's offset from UTC has been whole minutes since 1972.
    return t - ((t % 60) + 60) % 60;
}

/// The local broken-down time of t.
LocalDateTime ToLocalDateTime(std::time_t t);

/// strftime of the local time of t; pattern is a strftime pattern.
std::string FormatLocalTime(std::time_t t, const char* pattern);

/// The current time: the system clock, or the time fixed by SetFixedTimeForTesting.
std::time_t CurrentTime();

/// Fixes the clock at t for tests; std::nullopt returns to the system clock.
void SetFixedTimeForTesting(std::optional<std::time_t> t);

/// Sets the process's time zone (an Olson name such as "Europe/Paris" or a POSIX TZ rule) and
/// drops everything cached from the previous one. Tests call it before they build any time.
void SetTimeZone(const std::string& zone);

} // namespace kvr
