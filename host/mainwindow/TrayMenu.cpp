#include "mainwindow/TrayMenu.h"

#include "TrellisIcons.h"
#include "mainwindow/Commands.h"
#include "mainwindow/SiteAddresses.h"

#include <QMenu>

namespace {

struct TrayItem
{
    int command; // 0 is a separator
    const char* text;
    int bitmap; // 0 for none
};

constexpr TrayItem assistantItems[] = {
    {KVR_COMMAND_OPEN, "Open", 6083},
    {0, nullptr, 0},
    {KVR_COMMAND_CALENDAR, "Calendar Assistant", 6075},
    {KVR_COMMAND_CLIPBOARD, "Clipboard Assistant", 6076},
    {KVR_COMMAND_FILEGRABBER, "File Grabber Assistant", 6077},
    {KVR_COMMAND_PROGRAMLAUNCHER, "Program Launcher Assistant", 6078},
    {KVR_COMMAND_REMINDER, "Reminder Assistant", 6079},
    {KVR_COMMAND_TODOLIST, "To Do List Assistant", 6080},
    {KVR_COMMAND_UNITCONVERTER, "Unit Converter Assistant", 6081},
    {KVR_COMMAND_WEBUPDATE, "Web Update Assistant", 6082},
    {0, nullptr, 0},
    {KVR_COMMAND_HELP, "Help", 6059},
    {KVR_COMMAND_ABOUT, "About", 0},
    {KVR_COMMAND_TARNWELLTODAY, "Tarnwell Today", 6056},
};

constexpr TrayItem addEventItems[] = {
    {KVR_COMMAND_ADDPROGRAM, "Program", 6078},
    {KVR_COMMAND_ADDREMINDER, "Reminder", 6079},
    {KVR_COMMAND_ADDWEBUPDATE, "Web Update", 6082},
};

constexpr int siteBitmap = 6056;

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
    for (const KVR_SITELINK& link : KVR_SITE_LINKS)
        AddItem(visit, {link.command, link.text, siteBitmap}, onCommand);
    menu->addSeparator();

    QMenu* addEvent = menu->addMenu(QStringLiteral("Add Event"));
    for (const TrayItem& item : addEventItems)
        AddItem(addEvent, item, onCommand);
    AddItem(menu, {KVR_COMMAND_PREFERENCES, "Preferences", 6058}, onCommand);
    menu->addSeparator();
    AddItem(menu, {KVR_COMMAND_EXIT, "Exit", 0}, onCommand);

    menu->setDefaultAction(menu->actions().front());
    return menu;
}
