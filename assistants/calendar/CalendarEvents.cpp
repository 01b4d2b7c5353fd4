/*
 * Copies the reminders and web updates that fall on a row of days out of the global database and
 * serves them per day in sorted order. Load clears the previous result and sizes both per-day
 * index lists to the number of days. It then lists every event of a kind in database order and
 * hands that list to LoadKind. LoadKind queries each day, sorts the events found once by
 * TimeSortKey and lower-cased name, and appends one copy per event. The count and item accessors
 * then read a day's list of indexes into those copies.
 */
#include "CalendarEvents.h"

#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "platform/TextNoCase.h"

#include <algorithm>
#include <cstdint>

namespace kvr::calendar {
namespace {

// What sorting needs of an event.
struct SortKey
{
    int time = 0;
    std::string name;
};

// Loads one kind of event into copies and the days' lists. The day queries find each day's events
// in database order, a subsequence of the whole list, so a walk along the whole list tells where
// each found event stands, and each day's list comes out sorted by reading one ranking of every
// event the days hold: no hashing and no sorting per day, which a month of 10,000 events needs.
template <typename Event, typename Query, typename Copy>
void LoadKind(const std::vector<CalendarTime>& days, bool onlyActive, const std::vector<Event*>& all,
              Query query, Copy copy, std::vector<CalendarEntry>& entries,
              std::vector<std::vector<int>>& dayEntries)
{
    const std::size_t total = all.size();
    // One bit per event and day, packed in 64-bit words: with 130 events each day takes 3 words,
    // and the event at position 70 is bit 6 of the day's second word.
    const std::size_t words = (total + 63) / 64;
    std::vector<std::uint64_t> onDay(days.size() * words);
    std::vector<bool> used(total);
    std::vector<Event*> found;
    for (std::size_t day = 0; day < days.size(); ++day) {
        query(days[day].year, days[day].month, days[day].day, found, onlyActive);
        // Reset per day but not per found event: the found events come in database order, so each
        // search resumes where the last one stopped, one pass over the list per day.
        std::size_t position = 0;
        for (const Event* event : found) {
            while (position < total && all[position] != event)
                ++position;
            // An event not in the list leaves position at the end, so no later event of that day
            // could be found either, and the walk stops there.
            if (position == total)
                break;
            onDay[day * words + position / 64] |= std::uint64_t{1} << (position % 64);
            used[position] = true;
        }
    }

    std::vector<int> order;
    std::vector<SortKey> keys(total);
    for (std::size_t position = 0; position < total; ++position) {
        if (!used[position])
            continue;
        order.push_back(static_cast<int>(position));
        // Keys are built only for events some day holds, once each, so lower-casing costs one call
        // per event however many days it falls on.
        keys[position] = {TimeSortKey(all[position]->RunTime()), LowerCase(all[position]->Name())};
    }
    std::sort(order.begin(), order.end(), [&keys](int a, int b) {
        const SortKey& left = keys[static_cast<std::size_t>(a)];
        const SortKey& right = keys[static_cast<std::size_t>(b)];
        if (left.time != right.time)
            return left.time < right.time;
        // Equal time and name fall back to the database position, so the order is total and the
        // same on each load, since std::sort alone does not keep equal elements in place.
        return left.name != right.name ? left.name < right.name : a < b;
    });
    // Maps a database position to the index of its copy in entries, -1 for events no day holds;
    // copies are appended in sorted order, so entries comes out sorted too.
    std::vector<int> entryOf(total, -1);
    for (const int position : order) {
        entryOf[static_cast<std::size_t>(position)] = static_cast<int>(entries.size());
        entries.push_back(copy(*all[static_cast<std::size_t>(position)]));
    }
    for (std::size_t day = 0; day < days.size(); ++day) {
        // data(), not [], since a range with no events has no words at all.
        const std::uint64_t* bits = onDay.data() + day * words;
        std::vector<int>& dayPlaces = dayEntries[day];
        // Walking the one sorted order and keeping only this day's bits yields the day's list
        // already sorted.
        for (const int position : order) {
            if ((bits[position / 64] >> (position % 64) & 1U) != 0)
                dayPlaces.push_back(entryOf[static_cast<std::size_t>(position)]);
        }
    }
}

// The events of one kind in database order.
template <typename Event, typename Count, typename Get>
std::vector<Event*> AllEvents(Count count, Get get)
{
    // count() is read once; get is then called for each index from 0.
    std::vector<Event*> all(static_cast<std::size_t>(count()));
    for (std::size_t index = 0; index < all.size(); ++index)
        all[index] = get(static_cast<int>(index));
    return all;
}

} // namespace

int TimeSortKey(const CKVRTime& runTime)
{
    constexpr int minutesPerDay = 24 * 60;
    // Example: a fixed run time at 9:30 gives 570. Fixed times fill 0 to 1439, the repeating kinds
    // 1440 to 1445 from every minute to every hour, and any other kind 1446, last.
    switch (runTime.GetTimeKind()) {
    case KVR_TIMEKIND::FIXED:
        return runTime.GetLocalTime().hour * 60 + runTime.GetLocalTime().minute;
    case KVR_TIMEKIND::EVERY1MINUTE:
        return minutesPerDay;
    case KVR_TIMEKIND::EVERY5MINUTES:
        return minutesPerDay + 1;
    case KVR_TIMEKIND::EVERY10MINUTES:
        return minutesPerDay + 2;
    case KVR_TIMEKIND::EVERY15MINUTES:
        return minutesPerDay + 3;
    case KVR_TIMEKIND::EVERY30MINUTES:
        return minutesPerDay + 4;
    case KVR_TIMEKIND::EVERYHOUR:
        return minutesPerDay + 5;
    }
    return minutesPerDay + 6;
}

void CalendarEvents::Clear()
{
    m_reminders.clear();
    m_webUpdates.clear();
    m_dayReminders.clear();
    m_dayWebUpdates.clear();
}

void CalendarEvents::Load(const std::vector<CalendarTime>& days, bool loadReminders, bool loadWebUpdates,
                          bool onlyActive)
{
    Clear();
    // Both lists are sized even for a kind not loaded, so DayCount and the per-day counts cover
    // every day, with zero events.
    m_dayReminders.resize(days.size());
    m_dayWebUpdates.resize(days.size());
    CKVRDatabase& database = GetGlobalData()->database;
    if (loadReminders) {
        LoadKind(
            days, onlyActive,
            AllEvents<CKVREventReminder>([&database] { return database.GetReminderCount(); },
                                         [&database](int index) { return database.GetReminder(index); }),
            KVR_GetReminder,
            [](const CKVREventReminder& reminder) {
                return CalendarEntry{reminder.Name(), reminder.IsTransient()};
            },
            m_reminders, m_dayReminders);
    }
    if (loadWebUpdates) {
        LoadKind(
            days, onlyActive,
            AllEvents<CKVREventWebUpdate>([&database] { return database.GetWebUpdateCount(); },
                                          [&database](int index) { return database.GetWebUpdate(index); }),
            KVR_GetWebUpdate,
            [](const CKVREventWebUpdate& webUpdate) {
                // Web updates are never marked transient.
                return CalendarEntry{webUpdate.Name(), false};
            },
            m_webUpdates, m_dayWebUpdates);
    }
}

int CalendarEvents::ReminderCount(int day) const
{
    // A day outside the loaded range counts 0 rather than failing.
    return day >= 0 && day < DayCount()
               ? static_cast<int>(m_dayReminders[static_cast<std::size_t>(day)].size())
               : 0;
}

int CalendarEvents::WebUpdateCount(int day) const
{
    return day >= 0 && day < DayCount()
               ? static_cast<int>(m_dayWebUpdates[static_cast<std::size_t>(day)].size())
               : 0;
}

const CalendarEntry& CalendarEvents::Reminder(int day, int index) const
{
    // at() throws std::out_of_range for a day or index outside the day's list; the index it yields
    // was entries.size() when its copy was appended, so it lies within m_reminders.
    return m_reminders[static_cast<std::size_t>(
        m_dayReminders.at(static_cast<std::size_t>(day)).at(static_cast<std::size_t>(index)))];
}

const CalendarEntry& CalendarEvents::WebUpdate(int day, int index) const
{
    return m_webUpdates[static_cast<std::size_t>(
        m_dayWebUpdates.at(static_cast<std::size_t>(day)).at(static_cast<std::size_t>(index)))];
}

} // namespace kvr::calendar
