/*
 * Answers "which events fall on this day" for reminders and web updates of the global database.
 * One template walks either kind through count and get callbacks.
 */
#include "events/EventQueries.h"

#include "database/GlobalData.h"
#include "events/KVRCalendar.h"

namespace {

// out is cleared before the date check, so an unsupported date leaves it empty. The count is read
// once before the loop. With three reminders on the date and the second inactive, onlyActive gives
// two pointers; without it, three.
template <typename Event, typename Count, typename Get>
void CollectOnDate(int year, int month, int day, bool onlyActive, std::vector<Event*>& out, Count count,
                   Get get)
{
    out.clear();
    if (!kvr::IsSupportedDate(year, month, day))
        return;
    for (int index = 0, total = count(); index < total; ++index) {
        Event* event = get(index);
        if ((!onlyActive || event->IsActive()) && event->RunTime().IsOnDate(year, month, day))
            out.push_back(event);
    }
}

} // namespace

void KVR_GetReminder(int year, int month, int day, std::vector<CKVREventReminder*>& out, bool onlyActive)
{
    CKVRDatabase& database = GetGlobalData()->database;
    CollectOnDate(
        year, month, day, onlyActive, out, [&database] { return database.GetReminderCount(); },
        [&database](int index) { return database.GetReminder(index); });
}

void KVR_GetWebUpdate(int year, int month, int day, std::vector<CKVREventWebUpdate*>& out, bool onlyActive)
{
    CKVRDatabase& database = GetGlobalData()->database;
    CollectOnDate(
        year, month, day, onlyActive, out, [&database] { return database.GetWebUpdateCount(); },
        [&database](int index) { return database.GetWebUpdate(index); });
}
