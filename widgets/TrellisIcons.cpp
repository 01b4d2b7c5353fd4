/*
 * Turns the suite's bitmap numbers into icons. A fixed table gives each known number an SVG
 * resource path, and Trellis_LoadIcon renders that picture itself at several square sizes. Several
 * numbers share one picture, so the table is searched by number, never by file.
 * Trellis_MakeMagentaTransparent stands apart: it turns user pictures that mark transparency with
 * magenta into pixmaps with an alpha channel.
 */
#include "TrellisIcons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

namespace {

// One row of the table: a bitmap number and the Qt resource path of its picture.
struct IconEntry
{
    int bitmap;
    const char* resource;
};

// The one table from bitmap numbers to the pictures of our set.
constexpr std::array<IconEntry, 42> iconTable{{
    {TRELLIS_BITMAP_TOOLTIP, ":/trellis/icons/tooltip-information.svg"},
    {TRELLIS_BITMAP_PROMPT_OK, ":/trellis/icons/accept-check.svg"},
    {TRELLIS_BITMAP_PROMPT_CANCEL, ":/trellis/icons/close-cross.svg"},
    {TRELLIS_BITMAP_PUSHPIN_PINNED, ":/trellis/icons/pushpin-pinned.svg"},
    {TRELLIS_BITMAP_PUSHPIN_RELEASED, ":/trellis/icons/pushpin-released.svg"},
    {TRELLIS_BITMAP_CLOSE, ":/trellis/icons/close-cross.svg"},
    {TRELLIS_BITMAP_DISCARD_NOTICE, ":/trellis/icons/discard-trash-can.svg"},
    {TRELLIS_BITMAP_ADD, ":/trellis/icons/add-plus.svg"},
    {TRELLIS_BITMAP_EDIT, ":/trellis/icons/edit-pencil.svg"},
    {TRELLIS_BITMAP_REEXECUTE, ":/trellis/icons/reexecute-circular-arrow.svg"},
    {TRELLIS_BITMAP_OPEN_URL, ":/trellis/icons/open-in-browser-globe.svg"},
    {TRELLIS_BITMAP_PREFERENCES, ":/trellis/icons/preferences-sliders.svg"},
    {TRELLIS_BITMAP_HELP, ":/trellis/icons/help-question.svg"},
    {TRELLIS_BITMAP_CALENDAR, ":/trellis/icons/calendar-page.svg"},
    {TRELLIS_BITMAP_CLIPBOARD, ":/trellis/icons/clipboard-board.svg"},
    {TRELLIS_BITMAP_FILEGRABBER, ":/trellis/icons/file-grabber-download.svg"},
    {TRELLIS_BITMAP_PROGRAMLAUNCHER, ":/trellis/icons/program-launcher-window.svg"},
    {TRELLIS_BITMAP_REMINDER, ":/trellis/icons/reminder-bell.svg"},
    {TRELLIS_BITMAP_TODOLIST, ":/trellis/icons/todo-checklist.svg"},
    {TRELLIS_BITMAP_UNITCONVERTER, ":/trellis/icons/unit-converter-arrows.svg"},
    {TRELLIS_BITMAP_WEBUPDATE, ":/trellis/icons/web-update-globe-star.svg"},
    {TRELLIS_BITMAP_KELVORA_SMALL, ":/trellis/icons/kelvora-gear.svg"},
    {TRELLIS_BITMAP_KELVORA_LARGE, ":/trellis/icons/kelvora-gear.svg"},
    {TRELLIS_BITMAP_REMINDER_NOTICES_SMALL, ":/trellis/icons/reminder-bell.svg"},
    {TRELLIS_BITMAP_REMINDER_NOTICES_LARGE, ":/trellis/icons/reminder-bell.svg"},
    {TRELLIS_BITMAP_WEBUPDATE_NOTICES_SMALL, ":/trellis/icons/web-update-globe-star.svg"},
    {TRELLIS_BITMAP_WEBUPDATE_NOTICES_LARGE, ":/trellis/icons/web-update-globe-star.svg"},
    {TRELLIS_BITMAP_COPYHOLT_LARGE, ":/trellis/icons/clipboard-board.svg"},
    {TRELLIS_BITMAP_COPYHOLT_SMALL, ":/trellis/icons/clipboard-board.svg"},
    {TRELLIS_BITMAP_COPYHOLT_HELP, ":/trellis/icons/help-question.svg"},
    {TRELLIS_BITMAP_COPYHOLT_COPY, ":/trellis/icons/copy-to-clipboard.svg"},
    {TRELLIS_BITMAP_COPYHOLT_FREE, ":/trellis/icons/discard-trash-can.svg"},
    {TRELLIS_BITMAP_COPYHOLT_DROPZONE, ":/trellis/icons/drop-zone-tray.svg"},
    {TRELLIS_BITMAP_COPYHOLT_SAVE, ":/trellis/icons/save-disk.svg"},
    {TRELLIS_BITMAP_SHOW_CHANGES, ":/trellis/icons/show-changes-page.svg"},
    {TRELLIS_BITMAP_SNOOZE, ":/trellis/icons/snooze-alarm-clock.svg"},
    {TRELLIS_BITMAP_ACCEPT, ":/trellis/icons/accept-check.svg"},
    {TRELLIS_BITMAP_TRAY_EXAMPLE, ":/trellis/icons/kelvora-gear.svg"},
    {TRELLIS_BITMAP_CANCEL_EXIT, ":/trellis/icons/close-cross.svg"},
    {TRELLIS_BITMAP_MOVE_DOWN, ":/trellis/icons/move-down-arrow.svg"},
    {TRELLIS_BITMAP_MOVE_UP, ":/trellis/icons/move-up-arrow.svg"},
    {TRELLIS_BITMAP_DELETE, ":/trellis/icons/discard-trash-can.svg"},
}};

QPixmap Render(QSvgRenderer& renderer, int size)
{
    // A new pixmap's contents are undefined, so it is cleared to transparent before the picture is
    // painted across the whole square.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

std::string Trellis_IconResourcePath(int bitmap)
{
    // A linear search over the table; the first entry with the number wins, and its resource
    // string is copied into the result.
    for (const IconEntry& entry : iconTable) {
        if (entry.bitmap == bitmap)
            return entry.resource;
    }
    return {};
}

QIcon Trellis_LoadIcon(int bitmap)
{
    const std::string path = Trellis_IconResourcePath(bitmap);
    // An unknown number gives a null icon without creating a renderer.
    if (path.empty())
        return {};
    // Rendered here rather than through the icon engine plug-in, so the pictures do not depend on
    // which plug-ins an installation carries.
    QSvgRenderer renderer(QString::fromStdString(path));
    // A resource that is missing or is not valid SVG also gives a null icon.
    if (!renderer.isValid())
        return {};
    QIcon icon;
    // Five sizes from 16 to 48 pixels go into one icon, and QIcon chooses among them by the size
    // asked for.
    for (const int size : {16, 20, 24, 32, 48})
        icon.addPixmap(Render(renderer, size));
    return icon;
}

QPixmap Trellis_MakeMagentaTransparent(const QImage& image)
{
    // Converted to 32-bit ARGB so that each scan line can be read as one QRgb per pixel, whatever
    // format the picture arrived in.
    QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb magenta = qRgb(0xFF, 0x00, 0xFF);
    for (int y = 0; y < converted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < converted.width(); ++x) {
            // Only the colour bits are compared, so a magenta pixel matches whatever its alpha.
            // For example, 0xFFFF00FF becomes transparent while 0xFFFE00FF stays.
            if ((line[x] & 0x00FFFFFF) == (magenta & 0x00FFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(converted);
}
