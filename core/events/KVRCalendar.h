#pragma once

#include <cstdint>

/// Weekday bits of a run time's weekday set.
inline constexpr std::int32_t KVR_WEEKDAY_SUNDAY = 1;
inline constexpr std::int32_t KVR_WEEKDAY_MONDAY = 2;
inline constexpr std::int32_t KVR_WEEKDAY_TUESDAY = 4;
inline constexpr std::int32_t KVR_WEEKDAY_WEDNESDAY = 8;
inline constexpr std::int32_t KVR_WEEKDAY_THURSDAY = 16;
inline constexpr std::int32_t KVR_WEEKDAY_FRIDAY = 32;
inline constexpr std::int32_t KVR_WEEKDAY_SATURDAY = 64;
/// All seven weekday bits.
inline constexpr std::int32_t KVR_WEEKDAY_ALL = 127;

/// Calendar helpers of the run-time rules. Dates are given as year, calendar month (1-12) and day
/// of month; out-of-range months and days are carried over into the neighbouring months and years.
namespace kvr {

/// The weekday bit (Sunday 1 ... Saturday 64) of a date.
std::int32_t GetWeekdayBit(int year, int month, int day);

/// Whether a date is Monday to Friday.
bool IsWorkday(int year, int month, int day);

/// The days of a month: 29 in every February of a year divisible by 4 (no century rule), 0 for a
/// month outside 1-12.
int GetDaysInMonth(int year, int month);

/// The first day of days 1-7 of the month whose weekday bit is in weekdays; 0 when none is.
int GetFirstWeekdayInMonth(int year, int month, std::int32_t weekdays);

/// The last day of the month's last seven days whose weekday bit is in weekdays; 0 when none is.
int GetLastWeekdayInMonth(int year, int month, std::int32_t weekdays);

/// Whether the calendar queries support a date: its year (after carrying) is 2000 to 2035.
bool IsSupportedDate(int year, int month, int day);

} // namespace kvr
