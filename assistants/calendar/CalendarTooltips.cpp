/*
 * Builds the title and text of the calendar's tooltips. One kind is for a month view count box and
 * lists event names. The other two are for a reminder and a web update: each gives the run time in
 * full, using the date and time formats passed in, then the description or the URL.
 */
#include "CalendarTooltips.h"

#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "events/ReminderDescription.h"

#include <algorithm>

namespace kvr::calendar {

TooltipText CountBoxTooltip(bool webUpdates, const std::vector<std::string>& names, int maxLines)
{
    TooltipText tooltip{webUpdates ? "Web Update" : "Event", {}};
    const int count = static_cast<int>(names.size());
    // When the names do not all fit, the last line tells how many are left out.
    const int listed = count <= maxLines ? count : std::max(0, maxLines - 1);
    for (int i = 0; i < listed; ++i)
        tooltip.text += std::to_string(i + 1) + " - " + names[static_cast<std::size_t>(i)] + "\n";
    if (listed < count)
        tooltip.text += "... and " + std::to_string(count - listed) + " more\n";
    return tooltip;
}

TooltipText ReminderTooltip(const CKVREventReminder& reminder, const std::string& dateFormat,
                            const std::string& timeFormat)
{
    return {reminder.GetName(), "Runtime:\n" +
                                    reminder.RunTime().GetFullDescription(dateFormat, timeFormat, true) +
                                    "\n\nDescription:\n" + DescriptionToText(reminder.GetDescription())};
}

TooltipText WebUpdateTooltip(const CKVREventWebUpdate& webUpdate, const std::string& dateFormat,
                             const std::string& timeFormat)
{
    return {webUpdate.GetName(), "Runtime:\n" +
                                     webUpdate.RunTime().GetFullDescription(dateFormat, timeFormat, true) +
                                     "\n\nURL:\n" + webUpdate.GetURL()};
}

} // namespace kvr::calendar
