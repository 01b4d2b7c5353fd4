#pragma once

#include "platform/LocalTime.h"

#include <cstdint>
#include <ctime>
#include <string>

/// Which days a run time falls on. The values are fixed: files store them through their words.
enum class KVR_DATEKIND : std::int32_t
{
    ON = 0,                  ///< the date of the anchor time
    EVERYDAY = 1,            ///< every day
    EVERYWEEK = 2,           ///< the days whose weekday is in the weekday set
    EVERYWORKDAY = 3,        ///< Monday to Friday
    EVERYWEEKEND = 4,        ///< Saturday and Sunday
    EVERYMONTHON = 5,        ///< the anchor's day of month
    EVERYMONTHFIRSTDAY = 6,  ///< the first day of every month
    EVERYMONTHLASTDAY = 7,   ///< the last day of every month
    EVERYMONTHFIRSTXDAY = 8, ///< the earliest day of a month whose weekday is in the set
    EVERYMONTHLASTXDAY = 9,  ///< the latest day of a month whose weekday is in the set
    EVERYYEAR = 10,          ///< the anchor's month and day every year
    EVERYXDAYS = 11,         ///< every x days counted from the anchor, both ways
};

/// At which minutes of a matching day a run time fires.
enum class KVR_TIMEKIND : std::int32_t
{
    FIXED = 0,          ///< the anchor's hour and minute
    EVERYHOUR = 1,      ///< minute 0
    EVERY30MINUTES = 2, ///< minutes 0 and 30
    EVERY15MINUTES = 3, ///< multiples of 15
    EVERY10MINUTES = 4, ///< multiples of 10
    EVERY5MINUTES = 5,  ///< multiples of 5
    EVERY1MINUTE = 6,   ///< every minute
};

/// The run time of an event: on which days (date kind) and at which minutes (time kind) it fires,
/// anchored at a local time whose relevant parts depend on the kinds, with a weekday set and an
/// interval in days. A value type, copied everywhere.
///
/// The local broken-down fields of the anchor are computed once when the time is set (in the time
/// zone then in force), so the day and minute rules never convert the anchor again.
class CKVRTime
{
public:
    /// Every day, at the hour and minute of the current time, no weekdays, interval 0.
    CKVRTime();
    /// Every day, at the hour and minute of time, no weekdays, interval 0.
    explicit CKVRTime(std::time_t time);
    virtual ~CKVRTime() = default;
    CKVRTime(const CKVRTime&) = default;
    CKVRTime& operator=(const CKVRTime&) = default;
    CKVRTime(CKVRTime&&) = default;
    CKVRTime& operator=(CKVRTime&&) = default;

    bool operator==(const CKVRTime&) const = default;

    KVR_DATEKIND GetDateKind() const { return m_dateKind; }
    void SetDateKind(KVR_DATEKIND dateKind) { m_dateKind = dateKind; }
    KVR_TIMEKIND GetTimeKind() const { return m_timeKind; }
    void SetTimeKind(KVR_TIMEKIND timeKind) { m_timeKind = timeKind; }
    std::time_t GetTime() const { return m_time; }
    void SetTime(std::time_t time);
    /// Sets the anchor from local fields, out-of-range days and months carried over as by mktime.
    /// A valid hour and minute are kept as given even where the day lacks them (a time in a
    /// spring-forward gap), so the run time fires at that minute on the days that have it and where
    /// kvr::TimeOfLocalMinute places it on the others; the time is then the one the system makes of
    /// the fields. Any other hour or minute is carried over too.
    void SetLocalTime(int year, int month, int day, int hour, int minute);
    std::int32_t GetWeekdays() const { return m_weekdays; }
    void SetWeekdays(std::int32_t weekdays) { m_weekdays = weekdays; }
    std::int32_t GetEveryXDays() const { return m_everyXDays; }
    /// Stores 1 for 0, 365 for a negative value or one above 365, else the value.
    void SetEveryXDays(std::int32_t everyXDays);

    /// The local broken-down fields of the anchor time.
    const kvr::LocalDateTime& GetLocalTime() const { return m_local; }

    /// Whether the run time falls on a day (the day rule of the date kind).
    bool IsOnDate(int year, int month, int day) const;
    /// Whether the run time fires at a local minute: it falls on the day and the time kind's minute
    /// rule holds. The scheduler asks this for every active event and every minute it examines.
    bool IsDue(int year, int month, int day, int hour, int minute) const;
    /// Whether the run time fires in the minute that starts at the time value minute. A fixed time
    /// fires once on each of its dates, where kvr::TimeOfLocalMinute places it (the first of a
    /// repeated minute; a minute the spring change skips as much later as the change skips); the
    /// other time kinds fire at every minute whose local fields IsDue accepts.
    bool IsDueAt(std::time_t minute) const;

    /// The number of weekday bits (Sunday to Saturday) set.
    int GetWeekdayCount() const;
    /// The set weekdays from Sunday to Saturday, separated by one blank ("Monday" or "Mon").
    std::string GetWeekdayNames(bool longNames) const;

    /// The anchor date in a date-format preference ("YYYY/MM/DD", "DD/MM/YY", "MM/DD/YY").
    std::string FormatDate(const std::string& dateFormat) const;
    /// The anchor time in a time-format preference ("HH:MM", "HH:MM XM", "hh:MM XM").
    std::string FormatTime(const std::string& timeFormat) const;

    /// The description of the day rule, long ("Every Workday") or short ("Ev. Workday").
    std::string GetDateDescription(const std::string& dateFormat, bool longForm) const;
    /// The description of the minute rule, long ("Every Hour") or short ("Ev. Hour").
    std::string GetTimeDescription(const std::string& timeFormat, bool longForm) const;
    /// "<date description> - [ <time description> ]", both in the same form.
    std::string GetFullDescription(const std::string& dateFormat, const std::string& timeFormat,
                                   bool longForm) const;

private:
    bool IsOnEveryXDays(int year, int month, int day) const;

    KVR_DATEKIND m_dateKind = KVR_DATEKIND::EVERYDAY;
    KVR_TIMEKIND m_timeKind = KVR_TIMEKIND::FIXED;
    std::time_t m_time = 0;
    std::int32_t m_weekdays = 0;
    std::int32_t m_everyXDays = 0;
    kvr::LocalDateTime m_local;
};
