#include "CalendarEvents.h"

#include "events/EventQueries.h"
#include "platform/TextNoCase.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace kvr::calendar {
namespace {

// What sorting needs of a copied event.
struct SortKey
{
    std::string time;
    std::string name;
};

// Copies the events the query finds on each day, each event once, and gives each day the places
// of its events in the copies, sorted.
template <typename Event, typename Query, typename Copy>
void LoadKind(const std::vector<CalendarTime>& days, bool onlyActive, Query query, Copy copy,
              std::vector<CalendarEntry>& entries, std::vector<std::vector<int>>& dayEntries)
{
    std::unordered_map<const Event*, int> places;
    std::vector<SortKey> keys;
    std::vector<Event*> found;
    for (std::size_t day = 0; day < days.size(); ++day) {
        query(days[day].year, days[day].month, days[day].day, found, onlyActive);
        std::vector<int>& dayPlaces = dayEntries[day];
        dayPlaces.reserve(found.size());
        for (const Event* event : found) {
            const auto [place, added] = places.try_emplace(event, static_cast<int>(entries.size()));
            if (added) {
                entries.push_back(copy(*event));
                keys.push_back({LowerCase(TimeSortKey(event->RunTime())), LowerCase(event->Name())});
            }
            dayPlaces.push_back(place->second);
        }
    }

    // Every day's list is in the order of one ranking of all the copies.
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        const SortKey& left = keys[static_cast<std::size_t>(a)];
        const SortKey& right = keys[static_cast<std::size_t>(b)];
        return left.time != right.time ? left.time < right.time : left.name < right.name;
    });
    std::vector<int> rank(entries.size());
    for (std::size_t position = 0; position < order.size(); ++position)
        rank[static_cast<std::size_t>(order[position])] = static_cast<int>(position);
    for (std::vector<int>& dayPlaces : dayEntries) {
        std::sort(dayPlaces.begin(), dayPlaces.end(), [&rank](int a, int b) {
            return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
        });
    }
}

} // namespace

std::string TimeSortKey(const CKVRTime& runTime)
{
    return runTime.GetTimeDescription("HH:MM", false);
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
    m_dayReminders.resize(days.size());
    m_dayWebUpdates.resize(days.size());
    if (loadReminders) {
        LoadKind<CKVREventReminder>(
            days, onlyActive, KVR_GetReminder,
            [](const CKVREventReminder& reminder) {
                return CalendarEntry{reminder.Name(), reminder.IsTransient()};
            },
            m_reminders, m_dayReminders);
    }
    if (loadWebUpdates) {
        LoadKind<CKVREventWebUpdate>(
            days, onlyActive, KVR_GetWebUpdate,
            [](const CKVREventWebUpdate& webUpdate) {
                return CalendarEntry{webUpdate.Name(), false};
            },
            m_webUpdates, m_dayWebUpdates);
    }
}

int CalendarEvents::ReminderCount(int day) const
{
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
    return m_reminders[static_cast<std::size_t>(
        m_dayReminders.at(static_cast<std::size_t>(day)).at(static_cast<std::size_t>(index)))];
}

const CalendarEntry& CalendarEvents::WebUpdate(int day, int index) const
{
    return m_webUpdates[static_cast<std::size_t>(
        m_dayWebUpdates.at(static_cast<std::size_t>(day)).at(static_cast<std::size_t>(index)))];
}

} // namespace kvr::calendar
