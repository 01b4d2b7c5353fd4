#pragma once

#include "events/KVRTime.h"
#include "platform/LocalTime.h"

#include <cstdint>
#include <ctime>

/// Run times and local times for the picker's tests.
namespace kvr::test {

/// A local date and time.
struct LocalMinute
{
    int year, month, day, hour, minute, second = 0;
};

/// The time value of a local date and time.
inline std::time_t At(LocalMinute local)
{
    return MakeLocalTime(local.year, local.month, local.day, local.hour, local.minute, local.second);
}

/// A run time of the given kinds anchored at a local time; an interval of 0 is left unset.
inline CKVRTime RunTime(KVR_DATEKIND dateKind, KVR_TIMEKIND timeKind, LocalMinute anchor,
                        std::int32_t weekdays = 0, std::int32_t everyXDays = 0)
{
    CKVRTime runTime(At(anchor));
    runTime.SetDateKind(dateKind);
    runTime.SetTimeKind(timeKind);
    runTime.SetWeekdays(weekdays);
    if (everyXDays != 0)
        runTime.SetEveryXDays(everyXDays);
    return runTime;
}

} // namespace kvr::test
