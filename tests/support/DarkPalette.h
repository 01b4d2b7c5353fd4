#pragma once

#include <QPalette>

namespace kvr::test {

/// The palette a dark desktop theme gives Qt programs: Debian's GTK platform theme under
/// Adwaita:dark, as read from a running program.
inline QPalette DarkPalette()
{
    QPalette palette(QColor(0x32, 0x32, 0x32), QColor(0x32, 0x32, 0x32));
    const std::pair<QPalette::ColorRole, QColor> colors[] = {
        {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},    {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},          {QPalette::Base, QColor(0x24, 0x24, 0x24)},
        {QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b)}, {QPalette::Light, QColor(0x4b, 0x4b, 0x4b)},
        {QPalette::Midlight, QColor(0x2a, 0x2a, 0x2a)},      {QPalette::Mid, QColor(0x26, 0x26, 0x26)},
        {QPalette::Dark, QColor(0x21, 0x21, 0x21)},          {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::Link, QColor(0x30, 0x8c, 0xc6)},
    };
    for (const auto& [role, color] : colors)
        palette.setColor(role, color);
    return palette;
}

} // namespace kvr::test
