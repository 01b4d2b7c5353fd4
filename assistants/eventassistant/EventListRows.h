#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class CEventAssistantKind;

/// The rows of an event assistant's list, apart from the widget that shows them: which events a
/// category shows, in which order, and which rows keep the selection after a refill.
namespace kvr {

/// The columns of an event list; the check box of the active flag sits in the blank column.
enum EVENTLIST_COLUMN : int
{
    EVENTLIST_COLUMN_ACTIVE = 0,
    EVENTLIST_COLUMN_NAME = 1,
    EVENTLIST_COLUMN_DATE = 2,
    EVENTLIST_COLUMN_TIME = 3,
    EVENTLIST_COLUMN_CATEGORY = 4,
    EVENTLIST_COLUMN_COUNT = 5,
};

/// One row: what it shows, and its sort keys, made once when the row is made.
struct EventListRow
{
    std::string name;
    std::string category;
    /// The run time's day and minute rules in the user's date and time formats.
    std::string date;
    std::string time;
    bool active = true;

    /// Name and category with letters made small; the anchor's date as "YYYY/MM/DD" and time as
    /// "HH:MM", which sort as they read.
    std::string nameKey;
    std::string categoryKey;
    std::string dateKey;
    std::string timeKey;
};

/// The kind's events in database order, each as a row; only those whose category equals category
/// exactly (letter case counts) when one is given.
std::vector<EventListRow> CollectEventRows(const CEventAssistantKind& kind,
                                           const std::optional<std::string>& category,
                                           const std::string& dateFormat, const std::string& timeFormat);

/// Sorts rows by a column (name to category), letter case ignored: the date column by date, then
/// time, then name; the time column by time, then date, then name; the category column by category,
/// then name. Descending reverses the whole order.
void SortEventRows(std::vector<EventListRow>& rows, int column, bool ascending);

/// The positions of the rows whose name is one of names (compared exactly), in row order.
std::vector<int> FindEventRows(const std::vector<EventListRow>& rows,
                               const std::unordered_set<std::string>& names);

} // namespace kvr
