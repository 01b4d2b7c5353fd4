#include "PickerTexts.h"

namespace kvr {

const std::array<const char*, 12> DateKindLabels = {
    "Once, on a date",
    "Every day",
    "Every week, on the chosen weekdays",
    "Every workday (Monday to Friday)",
    "Every weekend (Saturday and Sunday)",
    "Every month, on a day of the month",
    "Every month, on its first day",
    "Every month, on its last day",
    "Every month, on the first chosen weekday",
    "Every month, on the last chosen weekday",
    "Every year, on a date",
    "Every few days, counted from a date",
};

const std::array<const char*, 7> TimeKindLabels = {
    "At a fixed time",  "Every hour, on the hour", "Every 30 minutes", "Every 15 minutes",
    "Every 10 minutes", "Every 5 minutes",         "Every minute",
};

std::string DateEditFormat(const std::string& datePreference)
{
    if (datePreference == "DD/MM/YY")
        return "dd/MM/yyyy";
    if (datePreference == "MM/DD/YY")
        return "MM/dd/yyyy";
    return "yyyy/MM/dd";
}

std::string TimeEditFormat(const std::string& timePreference)
{
    // "HH:MM XM" shows a 24-hour clock already; its marker only repeats what the hour says, and an
    // editable marker beside a 24-hour field would fight it.
    if (timePreference == "hh:MM XM")
        return "hh:mm AP";
    return "HH:mm";
}

} // namespace kvr
