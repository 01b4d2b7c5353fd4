#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

/// The local minutes the scheduler examines in one pass: every time value from first to last in
/// steps of 60 seconds, grouped by local day. For each day it answers in constant time at which of
/// the examined minutes a given local minute of the day, or the first multiple of a period, occurs
/// first, so that a run time needs one lookup per day instead of one test per minute.
///
/// The local fields of each examined time value are the ones kvr::ToLocalDateTime gives: across a
/// daylight-saving change a day has fewer or more examined minutes. A minute of the day, as a fixed
/// time asks for it, is where kvr::TimeOfLocalMinute places it: a repeated minute the first time
/// only, a skipped one as much later as the change skips. Periods count at every examined minute.
class CKVRMinuteRange
{
public:
    /// Marks a minute that does not occur in a day.
    static constexpr std::int32_t NotExamined = -1;
    static constexpr int MinutesPerDay = 1440;

    /// The examined minutes of one local day.
    struct Day
    {
        int year = 0;
        int month = 0;
        int day = 0;
        /// The position, among all examined minutes of the range, of the day's first one.
        std::int64_t firstIndex = 0;
        /// For each minute of the day (hour * 60 + minute), its position within the day where
        /// kvr::TimeOfLocalMinute places it, or NotExamined when that falls outside the range.
        std::array<std::int32_t, MinutesPerDay> offsetOfMinute{};
        /// For each period (see PeriodIndex), the first position within the day at a minute of the
        /// hour divisible by the period, or NotExamined.
        std::array<std::int32_t, 6> offsetOfPeriod{};
    };

    /// The periods a day answers for, in minutes.
    static constexpr std::array<int, 6> Periods = {1, 5, 10, 15, 30, 60};
    /// The index of period in Periods, or -1 when it is none of them.
    static int PeriodIndex(int period);

    /// The range from first to last, both included; empty when last is earlier than first.
    CKVRMinuteRange(std::time_t first, std::time_t last);

    const std::vector<Day>& GetDays() const { return m_days; }
    /// The time value of an examined minute given its position in the range.
    std::time_t GetMinute(std::int64_t index) const { return m_first + static_cast<std::time_t>(index) * 60; }

private:
    Day& BeginDay(int year, int month, int day, std::int64_t firstIndex);
    static void Examine(Day& day, std::int64_t index, int minuteOfDay);
    // On a day with a daylight-saving change, re-places every minute of the day where a fixed time
    // takes place, among the day's examined positions before endIndex.
    void PlaceFixedMinutes(Day& day, std::int64_t endIndex) const;

    std::time_t m_first;
    std::vector<Day> m_days;
};
