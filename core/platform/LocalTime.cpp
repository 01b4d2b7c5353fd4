#include "platform/LocalTime.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace kvr {
namespace {

std::atomic<bool> clockFixed{false};
std::atomic<std::time_t> fixedTime{0};

constexpr std::int64_t secondsPerDay = 86400;

// Bumped by SetTimeZone; a cached day of an older generation is stale. Starts at 1 so that
// the zero-initialised cache entries never match.
std::atomic<unsigned> zoneGeneration{1};

// The start of one local day, or the mark that the day has a daylight-saving change.
struct LocalDayEntry
{
    unsigned generation = 0;
    std::int64_t dayNumber = 0;
    bool uniform = false;
    std::time_t midnight = 0; // the day's local 00:00:00
};

// Direct-mapped by day number: a catch-up over a month touches about 31 days, a calendar month view
// about 42, so 64 entries keep every day of such a pass.
constexpr std::size_t dayCacheSize = 64;
thread_local std::array<LocalDayEntry, dayCacheSize> dayCache{};

std::time_t SystemMakeLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

void BreakDownLocal(std::time_t t, std::tm& fields)
{
#ifdef _WIN32
    localtime_s(&fields, &t);
#else
    localtime_r(&t, &fields);
#endif
}

// Measures a local day: it is uniform when its midnight exists, it lasts exactly 24 hours
// and its last second is 23:59:59 local time, so no offset change happens within it. Any other day
// (a change inside it or at its midnight) is left to mktime.
LocalDayEntry MeasureDay(std::int64_t dayNumber, unsigned generation)
{
    const CivilDate date = DateOfDayNumber(dayNumber);
    const std::time_t start = SystemMakeLocalTime(date.year, date.month, date.day, 0, 0, 0);
    const std::time_t end = SystemMakeLocalTime(date.year, date.month, date.day + 1, 0, 0, 0);
    LocalDayEntry entry{generation, dayNumber, false, 0};
    if (start == -1 || end == -1 || end - start != secondsPerDay)
        return entry;
    const LocalDateTime first = ToLocalDateTime(start);
    const LocalDateTime last = ToLocalDateTime(end - 1);
    entry.uniform = first.year == date.year && first.month == date.month && first.day == date.day &&
                    first.hour == 0 && first.minute == 0 && first.second == 0 && last.hour == 23 &&
                    last.minute == 59 && last.second == 59;
    entry.midnight = start;
    return entry;
}

} // namespace

std::int64_t DayNumber(int year, int month, int day)
{
    // Carry the month into the year, then count days with the civil-from-days algorithm (years
    // start in March so that the leap day is the last day of a year).
    std::int64_t y = static_cast<std::int64_t>(year) + (month - 1) / 12;
    std::int64_t m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    ++m; // 1-12
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + (static_cast<std::int64_t>(day) - 1);
}

CivilDate DateOfDayNumber(std::int64_t dayNumber)
{
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

namespace {

const LocalDayEntry& CachedDay(std::int64_t dayNumber)
{
    const unsigned generation = zoneGeneration.load(std::memory_order_relaxed);
    LocalDayEntry& entry = dayCache[static_cast<std::size_t>(dayNumber) % dayCacheSize];
    if (entry.generation != generation || entry.dayNumber != dayNumber)
        entry = MeasureDay(dayNumber, generation);
    return entry;
}

// Seconds the local clock is ahead of UTC at t.
std::int64_t UtcOffset(std::time_t t)
{
    const LocalDateTime local = ToLocalDateTime(t);
    return DayNumber(local.year, local.month, local.day) * secondsPerDay + local.hour * 3600 +
           local.minute * 60 + local.second - t;
}

} // namespace

std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t secondOfDay =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    if (secondOfDay < 0 || secondOfDay >= secondsPerDay)
        return SystemMakeLocalTime(year, month, day, hour, minute, second);

    const LocalDayEntry& entry = CachedDay(DayNumber(year, month, day));
    if (!entry.uniform)
        return SystemMakeLocalTime(year, month, day, hour, minute, second);
    return entry.midnight + static_cast<std::time_t>(secondOfDay);
}

std::time_t TimeOfLocalMinute(int year, int month, int day, int minuteOfDay)
{
    const std::int64_t dayNumber = DayNumber(year, month, day);
    const LocalDayEntry& entry = CachedDay(dayNumber);
    if (entry.uniform)
        return entry.midnight + static_cast<std::time_t>(minuteOfDay) * 60;

    // The wall-clock minute read with the offset in force as the date begins, then with the one in
    // force as it ends: the first reading that shows the minute on its date is where it takes place
    // (the earlier one, for a repeated minute). A minute neither shows is in the spring gap.
    const CivilDate date = DateOfDayNumber(dayNumber);
    const std::int64_t wallSeconds = dayNumber * secondsPerDay + static_cast<std::int64_t>(minuteOfDay) * 60;
    const auto showsTheMinute = [&](std::time_t t) {
        const LocalDateTime local = ToLocalDateTime(t);
        return DayNumber(local.year, local.month, local.day) == dayNumber &&
               local.hour * 60 + local.minute == minuteOfDay;
    };
    const std::time_t offsetStart = SystemMakeLocalTime(date.year, date.month, date.day, 0, 0, 0) - 1;
    const auto readBefore = static_cast<std::time_t>(wallSeconds - UtcOffset(offsetStart));
    if (showsTheMinute(readBefore))
        return readBefore;
    const std::time_t offsetEnd = SystemMakeLocalTime(date.year, date.month, date.day + 1, 0, 0, 0) - 1;
    const auto readAfter = static_cast<std::time_t>(wallSeconds - UtcOffset(offsetEnd));
    return showsTheMinute(readAfter) ? readAfter : readBefore;
}

LocalDateTime ToLocalDateTime(std::time_t t)
{
    std::tm fields{};
    BreakDownLocal(t, fields);
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday};
}

std::string FormatLocalTime(std::time_t t, const char* pattern)
{
    std::tm fields{};
    BreakDownLocal(t, fields);
    std::array<char, 256> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), pattern, &fields);
    return {buffer.data(), length};
}

std::time_t CurrentTime()
{
    return clockFixed.load() ? fixedTime.load() : std::time(nullptr);
}

void SetFixedTimeForTesting(std::optional<std::time_t> t)
{
    fixedTime.store(t.value_or(0));
    clockFixed.store(t.has_value());
}

void SetTimeZone(const std::string& zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone.c_str());
    _tzset();
#else
    setenv("TZ", zone.c_str(), 1);
    tzset();
#endif
    zoneGeneration.fetch_add(1, std::memory_order_relaxed);
}

} // namespace kvr
