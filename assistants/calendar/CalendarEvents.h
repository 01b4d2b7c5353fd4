#pragma once

#include "CalendarDate.h"
#include "events/KVRTime.h"

#include <string>
#include <vector>

namespace kvr::calendar {

/// What the calendar keeps of one event between two loads: a copy of what it shows, never a
/// pointer into the database. Another window may delete or rename the event before the calendar
/// hears of it, so painting, hovering and tooltips read only these copies, and the commands find
/// the event again by its name.
struct CalendarEntry
{
    std::string name;
    /// A transient reminder (it cannot be edited, deleted or executed from the calendar).
    bool transient = false;
};

/// The reminders and web updates of a row of days (the cells of a view), as the core's day queries
/// (KVR_GetReminder, KVR_GetWebUpdate) find them in the global database, each day's lists sorted
/// by time of day and then by name, both without regard to case.
///
/// Each event is copied once however many days it falls on; the days hold its place in the copies.
class CalendarEvents
{
public:
    /// Forgets what was loaded and loads the events of each day: reminders when loadReminders,
    /// web updates when loadWebUpdates, with onlyActive only the active ones. Days outside
    /// 2000-2035 get none. On the user-interface thread, which owns the database.
    void Load(const std::vector<CalendarTime>& days, bool loadReminders, bool loadWebUpdates,
              bool onlyActive);

    /// Forgets every event and day.
    void Clear();

    int DayCount() const { return static_cast<int>(m_dayReminders.size()); }
    int ReminderCount(int day) const;
    int WebUpdateCount(int day) const;
    /// The index-th reminder (from 0) of a day in the sorted order.
    const CalendarEntry& Reminder(int day, int index) const;
    const CalendarEntry& WebUpdate(int day, int index) const;

private:
    std::vector<CalendarEntry> m_reminders;
    std::vector<CalendarEntry> m_webUpdates;
    std::vector<std::vector<int>> m_dayReminders;
    std::vector<std::vector<int>> m_dayWebUpdates;
};

/// What the calendar sorts an event's run time by within a day: the minute of the day of a
/// fixed-time run time (so 9:00 comes before 10:00 in every time format), after every such minute
/// the run times that repeat within the day, the most frequent first.
int TimeSortKey(const CKVRTime& runTime);

} // namespace kvr::calendar
