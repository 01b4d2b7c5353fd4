#pragma once

#include <string>
#include <vector>

class CKVREventReminder;
class CKVREventWebUpdate;

namespace kvr::calendar {

/// The title and text of a tooltip.
struct TooltipText
{
    std::string title;
    std::string text;

    bool operator==(const TooltipText&) const = default;
};

/// A month view count box: "Event" or "Web Update", then "1 - name" for each event of the day,
/// one a line. At most maxLines names are listed; the last line then says how many more there are.
TooltipText CountBoxTooltip(bool webUpdates, const std::vector<std::string>& names, int maxLines);

/// A day or week view item: the event's name, then its run time in full with the user's formats
/// and its description.
TooltipText ReminderTooltip(const CKVREventReminder& reminder, const std::string& dateFormat,
                            const std::string& timeFormat);
/// The same for a web update, with its address instead of a description.
TooltipText WebUpdateTooltip(const CKVREventWebUpdate& webUpdate, const std::string& dateFormat,
                             const std::string& timeFormat);

} // namespace kvr::calendar
