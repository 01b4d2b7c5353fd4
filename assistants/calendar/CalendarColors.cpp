/*
 * Derives every calendar colour from the widget's palette. Most colours are blends of two palette
 * colours made with Blend, some are tints of fixed red, blue and yellow, and the accents are
 * lifted towards white on dark themes. GradientRowColor gives the colour of each pixel row when
 * the painter fills the top/bottom gradient pairs.
 */
#include "CalendarColors.h"

#include <algorithm>

namespace kvr::calendar {
namespace {

bool IsDark(const QColor& color)
{
    // Lightness runs from 0 to 255. For example, a base of (0x20, 0x20, 0x20) has lightness 32,
    // which counts as dark.
    return color.lightness() < 128;
}

// An accent colour that keeps its hue but stands out from the base: lifted towards white on a dark
// base, where the pure accent would sink into it.
QColor Accent(const QColor& accent, const QColor& base)
{
    // On a dark base each channel moves 35% of the way to 255, so a channel of 0 becomes 89.
    return IsDark(base) ? Blend(accent, Qt::white, 0.35) : accent;
}

} // namespace

QColor Blend(const QColor& a, const QColor& b, double share)
{
    // Rounds to the nearest value by adding 0.5 before truncating. A share of 0 gives a and 1
    // gives b; for example, black towards white at 0.6 gives 153 per channel. The result is always
    // opaque.
    const auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QColor GradientRowColor(const QColor& first, const QColor& second, int y, int top, int bottom)
{
    // Spanning at least 1 avoids dividing by zero when bottom is not below top.
    const int span = std::max(1, bottom - top);
    // Rows outside top..bottom take the end colour. With top 0 and bottom 10, y = 0 gives 100 (all
    // first colour), y = 5 gives 50, and y = 10 gives 0 (all second). Integer division truncates.
    const int percent = std::clamp((bottom - y) * 100 / span, 0, 100);
    const auto mix = [percent](int a, int b) { return (a * percent + b * (100 - percent)) / 100; };
    return QColor(mix(first.red(), second.red()), mix(first.green(), second.green()),
                  mix(first.blue(), second.blue()));
}

CalendarColors CalendarColors::FromPalette(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor window = palette.color(QPalette::Window);
    const QColor windowText = palette.color(QPalette::WindowText);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Fixed hues that are only ever mixed into the base or used as accents, never painted as they
    // are.
    const QColor red(0xFF, 0x20, 0x20);
    const QColor blue(0x20, 0x20, 0xFF);
    const QColor yellow(0xE0, 0xE0, 0x00);

    CalendarColors colors;
    // The larger the share, the closer to the text colour: grid lines stand out more than the
    // other month's day numbers.
    colors.gridLine = Blend(base, text, 0.6);
    colors.cellBackground = base;
    colors.text = text;
    colors.otherMonthText = Blend(base, text, 0.5);
    colors.weekdayInitial = Blend(base, text, 0.45);
    // Frames that mark a selection use accents, so they keep their hue on dark themes.
    colors.selectedFrame = Accent(highlight, base);
    colors.yearSelectedDay = Accent(QColor(0x00, 0xC0, 0x00), base);
    colors.yearHoverDay = Blend(base, highlight, 0.45);

    // Light tints of the base, so the items stay as quiet as the cells they sit in.
    colors.reminderFill = Blend(base, red, 0.06);
    colors.webUpdateFill = Blend(base, blue, 0.06);
    colors.transientFill = Blend(base, yellow, 0.16);
    colors.itemFrame = Blend(base, text, 0.25);
    colors.reminderHoverFrame = Accent(red, base);
    colors.webUpdateHoverFrame = Accent(blue, base);
    colors.transientHoverFrame = Accent(QColor(0xFF, 0xA0, 0x40), base);

    colors.titleBarTop = window;
    colors.titleBarBottom = Blend(window, windowText, 0.3);
    colors.barText = windowText;
    colors.weekdayBarTop = Blend(window, windowText, 0.04);
    colors.weekdayBarBottom = Blend(window, windowText, 0.3);
    colors.separatorTop[0] = Blend(window, windowText, 0.2);
    colors.separatorTop[1] = Blend(window, windowText, 0.25);
    // Unlike its neighbours, the middle top line always blends towards white, giving a highlight
    // under any theme.
    colors.separatorTop[2] = Blend(window, Qt::white, 0.5);
    colors.separatorBottom[0] = Blend(window, windowText, 0.75);
    colors.separatorBottom[1] = Blend(window, windowText, 0.6);
    colors.separatorBottom[2] = Blend(window, windowText, 0.4);
    colors.headerTop = base;
    colors.headerBottom = Blend(base, text, 0.22);
    // Today's header is the base tinted red, strongest at the top.
    colors.todayHeaderTop = Blend(base, red, 0.3);
    colors.todayHeaderBottom = Blend(base, red, 0.08);
    colors.yearStripTop = Blend(base, text, 0.1);
    colors.yearStripBottom = Blend(base, text, 0.02);
    return colors;
}

} // namespace kvr::calendar
