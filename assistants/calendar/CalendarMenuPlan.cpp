/*
 * Decides from a hit which context-menu items are enabled, and which event Edit, Delete and
 * Execute act on.
 */
#include "CalendarMenuPlan.h"

namespace kvr::calendar {

CalendarMenuPlan PlanContextMenu(CalendarViewMode mode, const CalendarHit& hit, bool transient, bool locked)
{
    CalendarMenuPlan plan;
    plan.checkedMode = mode;
    plan.addEnabled = hit.IsOnCell();
    if (hit.zone != CalendarHit::Item || mode == CalendarViewMode::Month)
        return plan;
    // A web update wins when the point lies on boxes of both kinds.
    if (hit.webUpdateItem > 0)
        plan.target = MenuTarget::WebUpdate;
    else if (hit.reminderItem > 0 && !transient)
        plan.target = MenuTarget::Reminder;
    plan.editDeleteEnabled = plan.target != MenuTarget::None && !locked;
    return plan;
}

} // namespace kvr::calendar
