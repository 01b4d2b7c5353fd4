#pragma once

#include "events/KVRTime.h"

/// Whether two run times are the same schedule: the same kinds, weekdays and interval, and the
/// same anchor fields where the kinds read them (the whole date for ON and EVERYXDAYS, the day for
/// EVERYMONTHON, month and day for EVERYYEAR, hour and minute for FIXED). Fields a kind does not
/// read may differ: "EVERYMONTHON,FIXED,00,10:00" anchors at 1999-12-31 and its text written back
/// at 2000-01-31, both on the 31st of every month.
inline bool IsSameSchedule(const CKVRTime& a, const CKVRTime& b)
{
    if (a.GetDateKind() != b.GetDateKind() || a.GetTimeKind() != b.GetTimeKind() ||
        a.GetWeekdays() != b.GetWeekdays() || a.GetEveryXDays() != b.GetEveryXDays())
        return false;
    const kvr::LocalDateTime& x = a.GetLocalTime();
    const kvr::LocalDateTime& y = b.GetLocalTime();
    bool sameDate = true;
    switch (a.GetDateKind()) {
    case KVR_DATEKIND::ON:
    case KVR_DATEKIND::EVERYXDAYS:
        sameDate = x.year == y.year && x.month == y.month && x.day == y.day;
        break;
    case KVR_DATEKIND::EVERYMONTHON:
        sameDate = x.day == y.day;
        break;
    case KVR_DATEKIND::EVERYYEAR:
        sameDate = x.month == y.month && x.day == y.day;
        break;
    default:
        break;
    }
    const bool sameTime =
        a.GetTimeKind() != KVR_TIMEKIND::FIXED || (x.hour == y.hour && x.minute == y.minute);
    return sameDate && sameTime;
}
