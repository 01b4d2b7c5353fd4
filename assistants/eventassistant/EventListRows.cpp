/*
 * Turns a kind's events into list rows, sorts them by a column and finds rows again by name.
 * CollectEventRows builds each row's display text and its lower-case or fixed-format sort keys
 * once. SortEventRows orders rows only by those keys. FindEventRows maps remembered names back to
 * positions after a new collection and sort, which is how a selection survives a refill.
 */
#include "EventListRows.h"

#include "EventAssistantKind.h"
#include "events/KVREvent.h"
#include "platform/TextNoCase.h"

#include <algorithm>
#include <tuple>

namespace kvr {

std::vector<EventListRow> CollectEventRows(const CEventAssistantKind& kind,
                                           const std::optional<std::string>& category,
                                           const std::string& dateFormat, const std::string& timeFormat)
{
    std::vector<EventListRow> rows;
    const int count = kind.GetCount();
    rows.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // GetEvent is dereferenced unchecked, so it must yield an event for every index below
        // GetCount.
        const CKVREvent& event = *kind.GetEvent(index);
        // With no category every event is kept; with one, letter case must match, so "Work" skips
        // events of "work".
        if (category && event.GetCategory() != *category)
            continue;
        const CKVRTime& runTime = event.RunTime();
        EventListRow& row = rows.emplace_back();
        row.name = event.Name();
        row.category = event.GetCategory();
        row.date = runTime.GetDateDescription(dateFormat, true);
        row.time = runTime.GetTimeDescription(timeFormat, true);
        row.active = event.IsActive();
        row.nameKey = LowerCase(row.name);
        row.categoryKey = LowerCase(row.category);
        // Fixed-width fields with the largest unit first make these keys compare character by
        // character in calendar and clock order.
        row.dateKey = runTime.FormatDate("YYYY/MM/DD");
        row.timeKey = runTime.FormatTime("HH:MM");
    }
    return rows;
}

void SortEventRows(std::vector<EventListRow>& rows, int column, bool ascending)
{
    // Names are unique without regard to case, so every order below is total.
    const auto keys = [column](const EventListRow& row) {
        switch (column) {
        case EVENTLIST_COLUMN_DATE:
            return std::tie(row.dateKey, row.timeKey, row.nameKey);
        case EVENTLIST_COLUMN_TIME:
            return std::tie(row.timeKey, row.dateKey, row.nameKey);
        case EVENTLIST_COLUMN_CATEGORY:
            // The name is repeated so that every case returns the same three-reference tuple type,
            // which the lambda's single deduced return type requires.
            return std::tie(row.categoryKey, row.nameKey, row.nameKey);
        default:
            return std::tie(row.nameKey, row.nameKey, row.nameKey);
        }
    };
    std::sort(rows.begin(), rows.end(), [&keys](const EventListRow& left, const EventListRow& right) {
        return keys(left) < keys(right);
    });
    // Reversing the whole sorted vector gives the exact descending order, because the trailing
    // name key leaves no two rows equal.
    if (!ascending)
        std::reverse(rows.begin(), rows.end());
}

std::vector<int> FindEventRows(const std::vector<EventListRow>& rows,
                               const std::unordered_set<std::string>& names)
{
    std::vector<int> found;
    // An empty set returns at once without scanning the rows.
    if (names.empty())
        return found;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (names.contains(rows[row].name))
            found.push_back(static_cast<int>(row));
    }
    return found;
}

} // namespace kvr
