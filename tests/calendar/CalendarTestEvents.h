#pragma once

#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"

#include <string>

/// The events the calendar's tests put in the global database.
namespace kvr::test {

/// Every day at hour:minute (the time kind's own minutes for other kinds).
inline CKVRTime DailyAt(int hour, int minute, KVR_TIMEKIND timeKind = KVR_TIMEKIND::FIXED)
{
    CKVRTime runTime;
    runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
    runTime.SetTimeKind(timeKind);
    runTime.SetLocalTime(2026, 1, 1, hour, minute);
    return runTime;
}

/// 9:00 on one day of December 2026.
inline CKVRTime DecemberDay(int day)
{
    CKVRTime runTime = DailyAt(9, 0);
    runTime.SetDateKind(KVR_DATEKIND::ON);
    runTime.SetLocalTime(2026, 12, day, 9, 0);
    return runTime;
}

inline void AddReminder(const std::string& name, const CKVRTime& runTime, bool active = true,
                        bool transient = false, const std::string& description = {})
{
    CKVREventReminder reminder;
    reminder.SetName(name);
    reminder.SetRunTime(runTime);
    reminder.SetActive(active);
    reminder.SetTransient(transient);
    reminder.SetDescription(description);
    GetGlobalData()->database.AddReminder(&reminder);
}

inline void AddWebUpdate(const std::string& name, const CKVRTime& runTime)
{
    CKVREventWebUpdate webUpdate;
    webUpdate.SetName(name);
    webUpdate.SetRunTime(runTime);
    webUpdate.SetURL("https://example.org/");
    GetGlobalData()->database.AddWebUpdate(&webUpdate);
}

} // namespace kvr::test
