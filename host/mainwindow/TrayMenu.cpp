/*
 * Builds the tray's context menu from fixed tables of items. Each entry becomes an action that
 * passes its command identifier to the caller's callback, and a zero command becomes a separator.
 * The menu runs from the assistant items to a "Visit Tarnwell" submenu of the site links, an "Add
 * Event" submenu, Preferences and Exit, and its first action is made the default item.
 */
#include "mainwindow/TrayMenu.h"

#include "TrellisIcons.h"
#include "mainwindow/Commands.h"
#include "mainwindow/SiteAddresses.h"

#include <QMenu>

namespace {

// One menu entry: when command is 0 the text and bitmap are ignored and a separator is added
// instead.
struct TrayItem
{
    int command; // 0 is a separator
    const char* text;
    int bitmap; // 0 for none: a TRELLIS_BITMAP
};

constexpr TrayItem assistantItems[] = {
    {KVR_COMMAND_OPEN, "Open", TRELLIS_BITMAP_KELVORA_SMALL},
    {0, nullptr, 0},
    {KVR_COMMAND_CALENDAR, "Calendar Assistant", TRELLIS_BITMAP_CALENDAR},
    {KVR_COMMAND_CLIPBOARD, "Clipboard Assistant", TRELLIS_BITMAP_CLIPBOARD},
    {KVR_COMMAND_FILEGRABBER, "File Grabber Assistant", TRELLIS_BITMAP_FILEGRABBER},
    {KVR_COMMAND_PROGRAMLAUNCHER, "Program Launcher Assistant", TRELLIS_BITMAP_PROGRAMLAUNCHER},
    {KVR_COMMAND_REMINDER, "Reminder Assistant", TRELLIS_BITMAP_REMINDER},
    {KVR_COMMAND_TODOLIST, "To Do List Assistant", TRELLIS_BITMAP_TODOLIST},
    {KVR_COMMAND_UNITCONVERTER, "Unit Converter Assistant", TRELLIS_BITMAP_UNITCONVERTER},
    {KVR_COMMAND_WEBUPDATE, "Web Update Assistant", TRELLIS_BITMAP_WEBUPDATE},
    {0, nullptr, 0},
    {KVR_COMMAND_HELP, "Help", TRELLIS_BITMAP_HELP},
    {KVR_COMMAND_ABOUT, "About", 0},
    {KVR_COMMAND_TARNWELLTODAY, "Tarnwell Today", TRELLIS_BITMAP_OPEN_URL},
};

constexpr TrayItem addEventItems[] = {
    {KVR_COMMAND_ADDPROGRAM, "Program", TRELLIS_BITMAP_PROGRAMLAUNCHER},
    {KVR_COMMAND_ADDREMINDER, "Reminder", TRELLIS_BITMAP_REMINDER},
    {KVR_COMMAND_ADDWEBUPDATE, "Web Update", TRELLIS_BITMAP_WEBUPDATE},
};

constexpr int siteBitmap = TRELLIS_BITMAP_OPEN_URL;

// The lambda captures the callback by value, so the action keeps working after the caller's
// std::function is gone. The command is also stored as the action's data, so anything holding the
// QAction can read its identifier back.
void AddItem(QMenu* menu, const TrayItem& item, const std::function<void(int)>& onCommand)
{
    if (item.command == 0) {
        menu->addSeparator();
        return;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.text),
                                      [onCommand, command = item.command] { onCommand(command); });
    if (item.bitmap != 0)
        action->setIcon(Trellis_LoadIcon(item.bitmap));
    action->setData(item.command);
}

} // namespace

QMenu* KVR_CreateTrayMenu(QWidget* parent, const std::function<void(int)>& onCommand)
{
    auto* menu = new QMenu(parent);
    for (const TrayItem& item : assistantItems)
        AddItem(menu, item, onCommand);

    QMenu* visit = menu->addMenu(Trellis_LoadIcon(siteBitmap), QStringLiteral("Visit Tarnwell"));
    // Every site link is given the same bitmap, so the site items need no bitmap of their own.
    for (const KVR_SITELINK& link : KVR_SITE_LINKS)
        AddItem(visit, {link.command, link.text, siteBitmap}, onCommand);
    menu->addSeparator();

    QMenu* addEvent = menu->addMenu(QStringLiteral("Add Event"));
    for (const TrayItem& item : addEventItems)
        AddItem(addEvent, item, onCommand);
    AddItem(menu, {KVR_COMMAND_PREFERENCES, "Preferences", TRELLIS_BITMAP_PREFERENCES}, onCommand);
    menu->addSeparator();
    AddItem(menu, {KVR_COMMAND_EXIT, "Exit", 0}, onCommand);

    // The front action is "Open" only because assistantItems starts with it; reordering that table
    // changes the default item.
    menu->setDefaultAction(menu->actions().front());
    return menu;
}
