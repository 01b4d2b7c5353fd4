/*
 * Implements the run time of scheduled events: setting its anchor from a time value or from local
 * fields, deciding whether a day or a minute is due, and rendering the rule as text. SetTime and
 * SetLocalTime cache the anchor's local broken-down fields in m_local. Every day rule, minute rule
 * and formatter then reads m_local instead of converting m_time again. IsDue joins the file-local
 * minute rule with IsOnDate. IsDueAt converts a time value to local fields first, and places fixed
 * times by the exact time value of their minute.
 */
#include "events/KVRTime.h"

#include "events/KVRCalendar.h"
#include "platform/StringPrintf.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace {

// Indexed by weekday bit position, Sunday at 0, the same bit that GetWeekdayNames tests.
constexpr std::array<const char*, 7> longWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                         "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> shortWeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

/// Whether the time kind's minute rule holds; false for a value outside the kinds.
bool IsDueMinute(KVR_TIMEKIND timeKind, const kvr::LocalDateTime& anchor, int hour, int minute)
{
    switch (timeKind) {
    case KVR_TIMEKIND::FIXED:
        // Only the anchor's hour and minute count here; its date is left to the day rule.
        return hour == anchor.hour && minute == anchor.minute;
    case KVR_TIMEKIND::EVERYHOUR:
        return minute == 0;
    case KVR_TIMEKIND::EVERY30MINUTES:
        return minute == 0 || minute == 30;
    case KVR_TIMEKIND::EVERY15MINUTES:
        // Example: minute 45 gives 45 % 15 == 0 and fires; minute 50 does not.
        return minute % 15 == 0;
    case KVR_TIMEKIND::EVERY10MINUTES:
        return minute % 10 == 0;
    case KVR_TIMEKIND::EVERY5MINUTES:
        return minute % 5 == 0;
    case KVR_TIMEKIND::EVERY1MINUTE:
        return true;
    }
    // Reached only for a value outside the enumerators, since each case returns.
    return false;
}

} // namespace

// The anchor becomes the current time, with its local fields cached by SetTime.
CKVRTime::CKVRTime() : CKVRTime(kvr::CurrentTime()) {}

CKVRTime::CKVRTime(std::time_t time)
{
    SetTime(time);
}

void CKVRTime::SetTime(std::time_t time)
{
    m_time = time;
    // The fields follow the time zone in force at this call and are not recomputed if the zone
    // changes later.
    m_local = kvr::ToLocalDateTime(time);
}

void CKVRTime::SetLocalTime(int year, int month, int day, int hour, int minute)
{
    // The system turns the fields into a time value first; if the hour or minute is out of range,
    // or the system kept both, that value and its local fields stand.
    SetTime(kvr::MakeLocalTime(year, month, day, hour, minute, 0));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        (m_local.hour == hour && m_local.minute == minute))
        return;
    // The system moved a wall-clock time that the day lacks; the anchor keeps the one asked for.
    const std::int64_t dayNumber = kvr::DayNumber(year, month, day);
    // The date is rebuilt from its day number, so m_local's date and weekday agree with the count
    // the day rules use; the seconds are zero.
    const kvr::CivilDate date = kvr::DateOfDayNumber(dayNumber);
    m_local = {date.year, date.month, date.day, hour, minute, 0, kvr::WeekdayOfDayNumber(dayNumber)};
}

void CKVRTime::SetEveryXDays(std::int32_t everyXDays)
{
    // Examples: 0 stores 1, -3 and 400 store 365, and 7 stores 7.
    if (everyXDays == 0)
        m_everyXDays = 1;
    else if (everyXDays < 0 || everyXDays > 365)
        m_everyXDays = 365;
    else
        m_everyXDays = everyXDays;
}

bool CKVRTime::IsOnDate(int year, int month, int day) const
{
    switch (m_dateKind) {
    case KVR_DATEKIND::ON:
        return year == m_local.year && month == m_local.month && day == m_local.day;
    case KVR_DATEKIND::EVERYDAY:
        return true;
    case KVR_DATEKIND::EVERYWEEK:
        // The day's weekday bit is tested against the set, so an empty set never matches.
        return (kvr::GetWeekdayBit(year, month, day) & m_weekdays) != 0;
    case KVR_DATEKIND::EVERYWORKDAY:
        return kvr::IsWorkday(year, month, day);
    case KVR_DATEKIND::EVERYWEEKEND:
        return !kvr::IsWorkday(year, month, day);
    case KVR_DATEKIND::EVERYMONTHON:
        // Months that lack the anchor's day, such as a 31st in April, have no match.
        return day == m_local.day;
    case KVR_DATEKIND::EVERYMONTHFIRSTDAY:
        return day == 1;
    case KVR_DATEKIND::EVERYMONTHLASTDAY:
        return day == kvr::GetDaysInMonth(year, month);
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
        return day == kvr::GetFirstWeekdayInMonth(year, month, m_weekdays);
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        return day == kvr::GetLastWeekdayInMonth(year, month, m_weekdays);
    case KVR_DATEKIND::EVERYYEAR:
        return month == m_local.month && day == m_local.day;
    case KVR_DATEKIND::EVERYXDAYS:
        return IsOnEveryXDays(year, month, day);
    }
    return false;
}

bool CKVRTime::IsOnEveryXDays(int year, int month, int day) const
{
    // Guards the modulo below: the interval stays 0 until SetEveryXDays is called, since the
    // member starts at 0.
    if (m_everyXDays == 0)
        return false;
    // Calendar days between the two local dates: neither a daylight-saving change between them
    // nor the anchor's seconds may move the schedule by a day.
    const std::int64_t days = std::llabs(kvr::DayNumber(year, month, day) -
                                         kvr::DayNumber(m_local.year, m_local.month, m_local.day));
    // Example: anchor March 1, interval 7: March 8 and February 22 are both 7 days away and match;
    // March 9 does not.
    return days % m_everyXDays == 0;
}

bool CKVRTime::IsDue(int year, int month, int day, int hour, int minute) const
{
    // The minute rule is the cheaper test and rejects most minutes, so it goes first.
    return IsDueMinute(m_timeKind, m_local, hour, minute) && IsOnDate(year, month, day);
}

bool CKVRTime::IsDueAt(std::time_t minute) const
{
    const kvr::LocalDateTime local = kvr::ToLocalDateTime(minute);
    // Kinds other than FIXED are judged on the minute's local fields alone.
    if (m_timeKind != KVR_TIMEKIND::FIXED)
        return IsDue(local.year, local.month, local.day, local.hour, local.minute);
    // A fixed time asks where the anchor's minute of day (09:30 gives 9 * 60 + 30 = 570) lands on
    // this date and compares that exact time value, so at most one minute matches per date, even
    // when a local minute repeats or is skipped.
    return IsOnDate(local.year, local.month, local.day) &&
           kvr::TimeOfLocalMinute(local.year, local.month, local.day, m_local.hour * 60 + m_local.minute) ==
               minute;
}

int CKVRTime::GetWeekdayCount() const
{
    // Bits outside KVR_WEEKDAY_ALL are masked off before counting.
    return std::popcount(static_cast<std::uint32_t>(m_weekdays & KVR_WEEKDAY_ALL));
}

std::string CKVRTime::GetWeekdayNames(bool longNames) const
{
    const auto& names = longNames ? longWeekdayNames : shortWeekdayNames;
    std::string text;
    for (std::size_t weekday = 0; weekday < names.size(); ++weekday) {
        // Example: bits 1 and 5 set give "Monday Friday", or "Mon Fri" with short names.
        if ((m_weekdays & (1 << weekday)) == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += names[weekday];
    }
    return text;
}

std::string CKVRTime::FormatDate(const std::string& dateFormat) const
{
    // Composed from the fields rather than strftime, whose output would follow the user's locale.
    if (dateFormat == "YYYY/MM/DD")
        return kvr::StringPrintf("%04d/%02d/%02d", m_local.year, m_local.month, m_local.day);
    if (dateFormat == "DD/MM/YY")
        return kvr::StringPrintf("%02d/%02d/%04d", m_local.day, m_local.month, m_local.year);
    // The year is cut to two digits here: 2024 prints as 24.
    if (dateFormat == "MM/DD/YY")
        return kvr::StringPrintf("%02d/%02d/%02d", m_local.month, m_local.day, m_local.year % 100);
    return "Unsupported Date Format";
}

std::string CKVRTime::FormatTime(const std::string& timeFormat) const
{
    // Computed once before the format is chosen; hours 0 to 11 are AM, 12 to 23 PM.
    const char* meridiem = m_local.hour < 12 ? "AM" : "PM";
    if (timeFormat == "HH:MM")
        return kvr::StringPrintf("%02d:%02d", m_local.hour, m_local.minute);
    if (timeFormat == "HH:MM XM")
        return kvr::StringPrintf("%02d:%02d %s", m_local.hour, m_local.minute, meridiem);
    if (timeFormat == "hh:MM XM") {
        // A 12-hour clock, except that the hour after midnight shows as 00 rather than 12.
        const int hour = m_local.hour == 0 ? 0 : (m_local.hour % 12 == 0 ? 12 : m_local.hour % 12);
        // Examples: hour 13 prints 01 PM, hour 12 prints 12 PM, hour 0 prints 00 AM.
        return kvr::StringPrintf("%02d:%02d %s", hour, m_local.minute, meridiem);
    }
    return "Unsupported Date Format";
}

std::string CKVRTime::GetDateDescription(const std::string& dateFormat, bool longForm) const
{
    // Full weekday names appear only when exactly one weekday is set, giving "First Monday Of
    // Every Month" but "First Mon Wed Of Every Month".
    const bool longNames = GetWeekdayCount() == 1;
    switch (m_dateKind) {
    case KVR_DATEKIND::ON:
        return "On " + FormatDate(dateFormat);
    case KVR_DATEKIND::EVERYDAY:
        return longForm ? "Every Day" : "Ev. Day";
    case KVR_DATEKIND::EVERYWEEK:
        return longForm ? "Every Week On " + GetWeekdayNames(longNames) : "Ev. Week ";
    case KVR_DATEKIND::EVERYWORKDAY:
        return longForm ? "Every Workday" : "Ev. Workday";
    case KVR_DATEKIND::EVERYWEEKEND:
        return longForm ? "Every Weekend" : "Ev. W.End";
    case KVR_DATEKIND::EVERYMONTHON:
        return kvr::StringPrintf(longForm ? "Every Month On %d" : "Ev. Mo.%d", m_local.day);
    case KVR_DATEKIND::EVERYMONTHFIRSTDAY:
        return longForm ? "Every First Day Of The Month" : "Ev. Mo.F.D.";
    case KVR_DATEKIND::EVERYMONTHLASTDAY:
        return longForm ? "Every Last Day Of The Month" : "Ev. Mo.L.D.";
    case KVR_DATEKIND::EVERYMONTHFIRSTXDAY:
        return longForm ? "First " + GetWeekdayNames(longNames) + " Of Every Month" : "Ev. Mo.F.D";
    case KVR_DATEKIND::EVERYMONTHLASTXDAY:
        return longForm ? "Last " + GetWeekdayNames(longNames) + " Of Every Month" : "Ev. Mo.L.D.";
    case KVR_DATEKIND::EVERYYEAR:
        return kvr::StringPrintf(longForm ? "Every Year On %d/%d" : "Ev. Y.%d/%d", m_local.month,
                                 m_local.day);
    case KVR_DATEKIND::EVERYXDAYS:
        if (!longForm)
            return "Ev. XDays";
        // The long form gives the anchor's day, month and year in that order, then the interval.
        return kvr::StringPrintf("On %d/%d/%d recurring every %d days", m_local.day, m_local.month,
                                 m_local.year, m_everyXDays);
    }
    return {};
}

std::string CKVRTime::GetTimeDescription(const std::string& timeFormat, bool longForm) const
{
    switch (m_timeKind) {
    case KVR_TIMEKIND::FIXED:
        return FormatTime(timeFormat);
    case KVR_TIMEKIND::EVERYHOUR:
        return longForm ? "Every Hour" : "Ev. Hour";
    case KVR_TIMEKIND::EVERY30MINUTES:
        return longForm ? "Every 30 min" : "Ev. 30 min";
    case KVR_TIMEKIND::EVERY15MINUTES:
        return longForm ? "Every 15 min" : "Ev. 15 min";
    case KVR_TIMEKIND::EVERY10MINUTES:
        return longForm ? "Every 10 min" : "Ev. 10 min";
    case KVR_TIMEKIND::EVERY5MINUTES:
        return longForm ? "Every 5 min" : "Ev. 5 min";
    case KVR_TIMEKIND::EVERY1MINUTE:
        return longForm ? "Every 1 min" : "Ev. 1 min";
    }
    return {};
}

std::string CKVRTime::GetFullDescription(const std::string& dateFormat, const std::string& timeFormat,
                                         bool longForm) const
{
    // Example: a daily fixed time with the "HH:MM" format gives "Every Day - [ 09:30 ]".
    return GetDateDescription(dateFormat, longForm) + " - [ " + GetTimeDescription(timeFormat, longForm) +
           " ]";
}
