#include "platform/LocalTime.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace kvr {
namespace {

std::atomic<bool> clockFixed{false};
std::atomic<std::time_t> fixedTime{0};

void BreakDownLocal(std::time_t t, std::tm& fields)
{
#ifdef _WIN32
    localtime_s(&fields, &t);
#else
    localtime_r(&t, &fields);
#endif
}

} // namespace

std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second)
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
}

} // namespace kvr
