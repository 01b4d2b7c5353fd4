#include "settings/SettingRules.h"

#include "platform/LocalTime.h"

#include <charconv>

namespace kvr::settings {
namespace {

// The decimal number of the two or four characters at position; nullopt unless they are digits.
std::optional<int> FieldAt(const std::string& text, std::size_t position, std::size_t width)
{
    const char* first = text.data() + position;
    const char* last = first + width;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last)
        return std::nullopt;
    return value;
}

bool InRange(const std::optional<int>& value, int low, int high)
{
    return value && *value >= low && *value <= high;
}

// Exclusive right and bottom edges of a rectangle in the window-rectangle convention.
int RightEdge(const QRect& rect)
{
    return rect.x() + rect.width();
}
int BottomEdge(const QRect& rect)
{
    return rect.y() + rect.height();
}

} // namespace

std::time_t ParseStoredTime(const std::string& text, const TimeLayout& layout, std::time_t fallback)
{
    if (text.size() < layout.minimumLength)
        return CurrentTime();

    // The stored year is clamped, not rejected: old or damaged values still read as a date.
    const std::optional<int> storedYear = FieldAt(text, 0, 4);
    const int year = InRange(storedYear, 2000, 2035) ? *storedYear : 2000;
    const std::optional<int> month = FieldAt(text, 5, 2);
    const std::optional<int> day = FieldAt(text, 8, 2);
    std::optional<int> hour = 0;
    std::optional<int> minute = 0;
    if (layout.hasTimeOfDay) {
        hour = FieldAt(text, 11, 2);
        minute = FieldAt(text, 14, 2);
    }
    // Fields out of range would be carried into a different date by the conversion; such a value
    // is unreadable and yields the fallback instead.
    if (!InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23) || !InRange(minute, 0, 59))
        return fallback;
    const std::time_t time = MakeLocalTime(year, *month, *day, *hour, *minute, 0);
    if (ToLocalDateTime(time).month != *month) // the 31st of a 30-day month, or 02/30
        return fallback;
    return time;
}

std::string FormatStoredTime(std::time_t time, const TimeLayout& layout)
{
    return FormatLocalTime(time, layout.pattern);
}

int FoldMainWndShowState(int stored)
{
    return stored == 0 || stored == 1 || stored == 7 ? stored : 0;
}

QRect FitRectToDesktop(const QRect& rect, const std::optional<QRect>& desktop)
{
    int left = rect.x();
    int top = rect.y();
    int right = RightEdge(rect);
    int bottom = BottomEdge(rect);
    if (desktop) {
        const int desktopRight = RightEdge(*desktop);
        const int desktopBottom = BottomEdge(*desktop);
        if (right > desktopRight) {
            left += desktopRight - right;
            right = desktopRight - 1;
        }
        if (bottom > desktopBottom) {
            top += desktopBottom - bottom;
            bottom = desktopBottom - 1;
        }
    }
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    return {left, top, right - left, bottom - top};
}

} // namespace kvr::settings
