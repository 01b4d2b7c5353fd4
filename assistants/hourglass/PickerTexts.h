#pragma once

#include <array>
#include <string>

namespace kvr {

/// The entries of the picker's "Repeat" list, one per date kind in the order of their values.
extern const std::array<const char*, 12> DateKindLabels;

/// The entries of the picker's "Fires" list, one per time kind in the order of their values.
extern const std::array<const char*, 7> TimeKindLabels;

/// The display format of the picker's date field for a date-format preference ("YYYY/MM/DD",
/// "DD/MM/YY", "MM/DD/YY"). The year is always edited with four digits; an unknown preference
/// gives the first form.
std::string DateEditFormat(const std::string& datePreference);

/// The display format of the picker's time field for a time-format preference: a 12-hour field
/// with AM/PM for "hh:MM XM", a 24-hour field for any other.
std::string TimeEditFormat(const std::string& timePreference);

} // namespace kvr
