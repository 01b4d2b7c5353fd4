#include "settings/SettingRules.h"

#include "platform/DecimalField.h"
#include "platform/LocalTime.h"

namespace kvr::settings {
namespace {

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

std::time_t ParseStoredTime(const std::string& text, const TimeLayout& layout)
{
    if (text.size() < layout.minimumLength)
        return CurrentTime();

    // The stored year is clamped, not rejected: old or damaged values still read as a date. Other
    // fields out of range are carried over by the local-time conversion (month 13 is January).
    int year = DecimalField(text, 0, 4);
    if (year < 2000 || year > 2035)
        year = 2000;
    const int month = DecimalField(text, 5, 2);
    const int day = DecimalField(text, 8, 2);
    const int hour = layout.hasTimeOfDay ? DecimalField(text, 11, 2) : 0;
    const int minute = layout.hasTimeOfDay ? DecimalField(text, 14, 2) : 0;
    return MakeLocalTime(year, month, day, hour, minute, 0);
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
