#pragma once

#include "events/KVREventReminder.h"

#include <ctime>
#include <string>
#include <vector>

/// The reminders as an iCalendar file (RFC 5545), written with libical, so that the user can take
/// them to any calendar program.
namespace kvr::calendar {

/// One VCALENDAR with a VEVENT per reminder: its name as the summary, its description, and its
/// run time as a start with a recurrence rule where the date kind repeats (daily; weekly on the
/// chosen days, the workdays or the weekend; monthly on a day, the first or the last day, or the
/// first or last of the chosen weekdays; yearly; every x days). A reminder at a fixed time starts
/// at that local time (a floating time, as the scheduler fires it in whatever zone the computer
/// is in) and carries an alarm; one that repeats within its days is an all-day event. Rules start
/// on the first day the reminder falls on from 2000 (every x days counts both ways from its
/// anchor); a reminder that never falls on a day is left out. stamp is the creation time.
std::string RemindersToICalendar(const std::vector<CKVREventReminder>& reminders, std::time_t stamp);

/// Writes the reminders' iCalendar file to path, replacing a file of that name as a whole: on a
/// failure the old file stays as it was and reason holds the system's reason.
bool WriteICalendarFile(const std::string& path, const std::vector<CKVREventReminder>& reminders,
                        std::time_t stamp, std::string& reason);

} // namespace kvr::calendar
