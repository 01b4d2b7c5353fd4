/*
 * Builds the per-day lookup tables of a minute range. The constructor walks the examined minutes
 * in order and opens a Day whenever the local date changes. Through Examine it records the first
 * position of each minute of the day and of each period. A day with a daylight-saving change is
 * walked with one conversion per minute, and its minute table is then rebuilt by
 * PlaceFixedMinutes.
 */
#include "scheduler/MinuteRange.h"

#include "platform/LocalTime.h"

namespace {

constexpr std::time_t secondsPerDay = 86400;

} // namespace

// Linear search over the six periods; for example, 15 gives 3 and 7 gives -1.
int CKVRMinuteRange::PeriodIndex(int period)
{
    for (std::size_t index = 0; index < Periods.size(); ++index) {
        if (Periods[index] == period)
            return static_cast<int>(index);
    }
    return -1;
}

CKVRMinuteRange::CKVRMinuteRange(std::time_t first, std::time_t last) : m_first(first)
{
    if (last < first)
        return;
    // For example, first = 0 and last = 150 give count 3: the minutes at 0, 60 and 120. A last
    // that is not a whole number of minutes past first is rounded down.
    const std::int64_t count = (static_cast<std::int64_t>(last) - first) / 60 + 1;
    std::int64_t index = 0;
    while (index < count) {
        const std::time_t t = GetMinute(index);
        const kvr::LocalDateTime local = kvr::ToLocalDateTime(t);
        Day* day = m_days.empty() ? nullptr : &m_days.back();
        if (day == nullptr || day->day != local.day || day->month != local.month || day->year != local.year)
            day = &BeginDay(local.year, local.month, local.day, index);

        // A day of exactly 24 hours that starts at its local midnight has no offset change: its
        // local minute follows from the distance to midnight, without asking the system per minute.
        const std::time_t midnight = kvr::MakeLocalTime(local.year, local.month, local.day, 0, 0, 0);
        const std::time_t nextMidnight = kvr::MakeLocalTime(local.year, local.month, local.day + 1, 0, 0, 0);
        const std::time_t secondOfDay = local.hour * 3600 + local.minute * 60 + local.second;
        // A day of 23 or 25 hours fails the first test, and a day whose offset changed between
        // midnight and t fails the second.
        if (nextMidnight - midnight == secondsPerDay && t - midnight == secondOfDay) {
            // Runs to the next midnight or to the end of the range; with t = midnight + 600, the
            // first minute examined is minute 10 of the day.
            for (std::time_t minute = t; minute < nextMidnight && index < count; minute += 60, ++index)
                Examine(*day, index, static_cast<int>((minute - midnight) / 60));
        } else {
            // A daylight-saving change: local minutes are skipped or repeated, so each examined
            // minute is converted, until the local date moves on.
            for (; index < count; ++index) {
                const kvr::LocalDateTime fields = kvr::ToLocalDateTime(GetMinute(index));
                if (fields.day != local.day || fields.month != local.month || fields.year != local.year)
                    break;
                Examine(*day, index, fields.hour * 60 + fields.minute);
            }
            // Examine leaves a skipped minute unset and keeps a repeated one at its first
            // occurrence. This rebuild puts every minute where kvr::TimeOfLocalMinute places it,
            // counting only positions of this day.
            PlaceFixedMinutes(*day, index);
        }
    }
}

CKVRMinuteRange::Day& CKVRMinuteRange::BeginDay(int year, int month, int day, std::int64_t firstIndex)
{
    Day& added = m_days.emplace_back();
    added.year = year;
    added.month = month;
    added.day = day;
    added.firstIndex = firstIndex;
    added.offsetOfMinute.fill(NotExamined);
    added.offsetOfPeriod.fill(NotExamined);
    return added;
}

void CKVRMinuteRange::PlaceFixedMinutes(Day& day, std::int64_t endIndex) const
{
    for (int minuteOfDay = 0; minuteOfDay < MinutesPerDay; ++minuteOfDay) {
        const std::time_t t = kvr::TimeOfLocalMinute(day.year, day.month, day.day, minuteOfDay);
        const std::int64_t index = (static_cast<std::int64_t>(t) - m_first) / 60;
        // t >= m_first is needed because the division truncates toward zero: a t 30 s before
        // m_first would give index 0. GetMinute(index) == t rejects a time that falls between two
        // examined steps.
        const bool examined =
            t >= m_first && index >= day.firstIndex && index < endIndex && GetMinute(index) == t;
        day.offsetOfMinute[static_cast<std::size_t>(minuteOfDay)] =
            examined ? static_cast<std::int32_t>(index - day.firstIndex) : NotExamined;
    }
}

void CKVRMinuteRange::Examine(Day& day, std::int64_t index, int minuteOfDay)
{
    const auto offset = static_cast<std::int32_t>(index - day.firstIndex);
    // Positions only grow from call to call, so the first occurrence of a minute is kept and a
    // repeated hour leaves it as it was.
    if (day.offsetOfMinute[static_cast<std::size_t>(minuteOfDay)] == NotExamined)
        day.offsetOfMinute[static_cast<std::size_t>(minuteOfDay)] = offset;
    const int minuteOfHour = minuteOfDay % 60;
    for (std::size_t period = 0; period < Periods.size(); ++period) {
        // For example, minute 45 of the hour sets the entries of periods 1, 5 and 15 if they are
        // still unset, but not those of 10, 30 or 60.
        if (minuteOfHour % Periods[period] == 0 && day.offsetOfPeriod[period] == NotExamined)
            day.offsetOfPeriod[period] = offset;
    }
}
