#pragma once

#include "CalendarHitTest.h"
#include "CalendarLayout.h"

namespace kvr::calendar {

/// The commands of the calendar's context menu, by the numbers of the original menu.
enum CalendarCommand : int
{
    CommandNone = 0,
    CommandAddReminder = 34001,
    CommandAddWebUpdate = 34002,
    CommandDayMode = 34003,
    CommandMonthMode = 34004,
    CommandYearMode = 34005,
    CommandWeekMode = 34006,
    CommandEdit = 34007,
    CommandDelete = 34008,
    CommandGoToToday = 34009,
    CommandExecute = 34010,
};

/// Which event the Edit, Delete and Execute items of the menu act on.
enum class MenuTarget
{
    None,     ///< no event: the three items and the separators before them are left out
    Reminder, ///< "Edit Reminder", "Delete Reminder", "Execute Reminder"
    WebUpdate ///< "Edit Web Update", "Delete Web Update", "Execute Web Update"
};

/// What the context menu offers at a hit.
struct CalendarMenuPlan
{
    CalendarViewMode checkedMode = CalendarViewMode::Year;
    /// "Add Reminder" and "Add Web Update" can be chosen (the menu was opened on a cell).
    bool addEnabled = false;
    MenuTarget target = MenuTarget::None;
    /// Edit and Delete can be chosen; false while the event is locked or its notice is shown.
    bool editDeleteEnabled = false;

    bool operator==(const CalendarMenuPlan&) const = default;
};

/// The menu for a hit of the view mode. An item of the month view (a count box) and a transient
/// reminder offer no Edit, Delete or Execute; locked marks an event that is locked or shown in a
/// notice.
CalendarMenuPlan PlanContextMenu(CalendarViewMode mode, const CalendarHit& hit, bool transient, bool locked);

} // namespace kvr::calendar
