#pragma once

#include <QRect>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

/// The rules that some settings apply between the stored value and the value their getter
/// returns. Pure functions of their arguments (and of the clock and time zone of
/// platform/LocalTime.h), so each can be checked without a settings store.
namespace kvr::settings {

/// How a time is stored as text: a strftime pattern of fixed-width fields, year at 0-3, month at
/// 5-6, day at 8-9 and, with a time of day, hour at 11-12 and minute at 14-15.
struct TimeLayout
{
    const char* pattern;
    std::size_t minimumLength;
    bool hasTimeOfDay;
};

inline constexpr TimeLayout DateAndMinuteLayout{"%Y/%m/%d-%H:%M", 16, true};
inline constexpr TimeLayout DateOnlyLayout{"%Y/%m/%d", 10, false};

/// The local time a stored text stands for. A text shorter than the layout gives the current
/// time; a year outside 2000-2035 becomes 2000; a text whose month, day, hour or minute is not a
/// valid number in range gives fallback.
std::time_t ParseStoredTime(const std::string& text, const TimeLayout& layout, std::time_t fallback);

/// The stored text of a local time.
std::string FormatStoredTime(std::time_t time, const TimeLayout& layout);

/// The main window's show state: 0, 1 and 7 as stored, any other value as 0.
int FoldMainWndShowState(int stored);

/// Moves a window rectangle (exclusive right and bottom edges, see Settings.h) back onto the
/// desktop: when its right edge lies beyond the desktop's, it moves left by the overshoot and its
/// right edge becomes the desktop's right edge - 1; the same for the bottom edge; then a negative
/// left or top becomes 0 without moving the right or bottom edge. Without a desktop (no screen
/// known) only the last step applies.
QRect FitRectToDesktop(const QRect& rect, const std::optional<QRect>& desktop);

} // namespace kvr::settings
