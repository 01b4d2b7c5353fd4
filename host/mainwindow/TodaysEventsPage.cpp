/*
 * Shows the reminders and web updates that fall on one chosen day in two side-by-side lists, each
 * sorted by time and then by name. SetDate and the update message both lead to Refresh, which
 * empties both lists and refills them for the local calendar day of m_date. Rows hold only the
 * time text and the event name, so double-clicks and menu commands find the event again by name in
 * the global database before editing, executing or opening it. Executions and assistant requests
 * are posted to the host window rather than handled here.
 */
#include "mainwindow/TodaysEventsPage.h"

#include "EventRequest.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TextBytes.h"
#include "TrellisGridLines.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "mainwindow/Commands.h"
#include "operations/EditDialogs.h"
#include "operations/PopupNotices.h"
#include "operations/ShellOpen.h"
#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Column 0 holds the time and column 1 the name; NameOf reads column 1, so the column order must
// stay.
QTreeWidget* MakeList(const QString& title, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels({QStringLiteral("Time"), title});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setColumnWidth(0, 64);
    list->header()->setStretchLastSection(true);
    // Grid lines between the rows, drawn by a delegate: a style sheet for the items takes over
    // their painting, fixes their colours, and left the selected row's text unreadable.
    Trellis_ShowGridLines(list);
    return list;
}

// Sorted by the time in the fixed form "HH:MM", then by name, both without regard to case.
template <typename Event>
void SortByTimeThenName(std::vector<Event*>& events)
{
    // stable_sort keeps the database order for events equal in both time and name. Times are
    // compared in the fixed form, not the display format the list shows: 09:30 sorts before 10:05,
    // and two events at 10:05 fall back to their names.
    std::stable_sort(events.begin(), events.end(), [](const Event* left, const Event* right) {
        const std::string leftTime = left->RunTime().FormatTime("HH:MM");
        const std::string rightTime = right->RunTime().FormatTime("HH:MM");
        if (!kvr::EqualsNoCase(leftTime, rightTime))
            return kvr::LessNoCase(leftTime, rightTime);
        return kvr::LessNoCase(left->GetName(), right->GetName());
    });
}

// Sorts the caller's vector in place, then appends rows without clearing the list; Refresh clears
// it first. The preferred time format is read once per fill.
template <typename Event>
void Fill(QTreeWidget* list, std::vector<Event*>& events)
{
    SortByTimeThenName(events);
    const std::string timeFormat = KVR_GetRegPrefTimeFormat();
    for (const Event* event : events) {
        list->addTopLevelItem(new QTreeWidgetItem(
            {kvr::ToQString(event->RunTime().FormatTime(timeFormat)), kvr::ToQString(event->GetName())}));
    }
}

QPoint MenuPosition(const QTreeWidget* list, const QPoint& position)
{
    // From the keyboard the menu opens 8 pixels into the list.
    if (position.x() < 0 || position.y() < 0)
        return list->viewport()->mapToGlobal(QPoint(8, 8));
    // Context menu positions from a scroll area are in viewport coordinates, hence the mapping
    // through the viewport rather than the list.
    return list->viewport()->mapToGlobal(position);
}

// Posts the command in the form the host window's event() reads, with the command in wParam.
void PostCommand(QObject* window, int command)
{
    kvr::PostRegisteredMessage(window, kvr::RegisterMessage(kvr::CommandMessageName),
                               static_cast<kvr::MessageWParam>(command));
}

} // namespace

// m_date starts at the current time and the constructor refreshes at once, so both lists are
// filled before any SetDate.
CTodaysEventsPage::CTodaysEventsPage(QObject* hostWindow, QWidget* parent)
    : QWidget(parent), m_hostWindow(hostWindow), m_reminders(MakeList(QStringLiteral("Reminder"), this)),
      m_webUpdates(MakeList(QStringLiteral("Web Update"), this)), m_date(kvr::CurrentTime())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(m_reminders);
    layout->addWidget(m_webUpdates);

    connect(m_reminders, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem* item) { EditReminder(NameOf(item)); });
    connect(m_webUpdates, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem* item) { EditWebUpdate(NameOf(item)); });
    connect(m_reminders, &QWidget::customContextMenuRequested, this, &CTodaysEventsPage::ShowReminderMenu);
    connect(m_webUpdates, &QWidget::customContextMenuRequested, this, &CTodaysEventsPage::ShowWebUpdateMenu);
    Refresh();
}

void CTodaysEventsPage::SetDate(std::time_t date)
{
    m_date = date;
    Refresh();
}

void CTodaysEventsPage::Refresh()
{
    // Clearing drops every row and the selection with it, which is why the menus and double-clicks
    // work by name.
    m_reminders->clear();
    m_webUpdates->clear();
    const kvr::LocalDateTime day = kvr::ToLocalDateTime(m_date);
    std::vector<CKVREventReminder*> reminders;
    KVR_GetReminder(day.year, day.month, day.day, reminders, true);
    Fill(m_reminders, reminders);
    std::vector<CKVREventWebUpdate*> webUpdates;
    KVR_GetWebUpdate(day.year, day.month, day.day, webUpdates, true);
    Fill(m_webUpdates, webUpdates);
}

std::string CTodaysEventsPage::NameOf(const QTreeWidgetItem* item)
{
    // The name column is the only key a row holds; every action finds its event again by this
    // text.
    return kvr::ToBytes(item->text(1));
}

std::optional<std::string> CTodaysEventsPage::SelectedName(const QTreeWidget* list)
{
    const QTreeWidgetItem* item = list->currentItem();
    // Empty when no row is current or the current row is not selected, which disables the
    // per-event menu items.
    if (item == nullptr || !item->isSelected())
        return std::nullopt;
    return NameOf(item);
}

bool CTodaysEventsPage::CanEditReminder(const std::string& name)
{
    // Editing is refused while the reminder is locked in the database or while
    // KVR_IsPopupReminderNoticeCount reports a popup notice for that name.
    return !GetGlobalData()->database.IsReminderLocked(name) && !KVR_IsPopupReminderNoticeCount(name);
}

bool CTodaysEventsPage::CanEditWebUpdate(const std::string& name)
{
    return !GetGlobalData()->database.IsWebUpdateLocked(name) && !KVR_IsPopupWebUpdateNoticeCount(name);
}

void CTodaysEventsPage::EditReminder(const std::string& name)
{
    // Double-clicks reach here without the menu's check, so it is made again; a name no longer in
    // the database does nothing.
    if (!CanEditReminder(name))
        return;
    CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(name);
    if (reminder == nullptr)
        return;
    KVR_RunReminderEditDialog(reminder, nullptr, this);
    // Refreshed after the dialog so the edited reminder's row shows the result at once.
    Refresh();
}

void CTodaysEventsPage::EditWebUpdate(const std::string& name)
{
    if (!CanEditWebUpdate(name))
        return;
    CKVREventWebUpdate* webUpdate = GetGlobalData()->database.GetWebUpdateFromName(name);
    if (webUpdate == nullptr)
        return;
    KVR_RunWebUpdateEditDialog(webUpdate, nullptr, this);
    Refresh();
}

void CTodaysEventsPage::ExecuteReminder(const std::string& name)
{
    CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(name);
    // A name no longer in the database is skipped; otherwise the request carries the event and its
    // name to the host window.
    if (reminder != nullptr)
        kvr::PostEventRequest(m_hostWindow, kvr::AddNoticeReminderMessageName, reminder, reminder->GetName());
}

void CTodaysEventsPage::ExecuteWebUpdate(const std::string& name)
{
    CKVREventWebUpdate* webUpdate = GetGlobalData()->database.GetWebUpdateFromName(name);
    if (webUpdate != nullptr)
        kvr::PostEventRequest(m_hostWindow, kvr::AddNoticeWebUpdateMessageName, webUpdate,
                              webUpdate->GetName());
}

void CTodaysEventsPage::ExecuteAllWebUpdates()
{
    // Goes by the rows shown, so only the chosen day's web updates run, each found by name; names
    // missing from the database are skipped.
    for (int row = 0; row < m_webUpdates->topLevelItemCount(); ++row)
        ExecuteWebUpdate(NameOf(m_webUpdates->topLevelItem(row)));
}

void CTodaysEventsPage::OpenWebUpdateURL(const std::string& name)
{
    const CKVREventWebUpdate* webUpdate = GetGlobalData()->database.GetWebUpdateFromName(name);
    if (webUpdate != nullptr)
        kvr::ShellOpenDocument(webUpdate->GetURL());
}

bool CTodaysEventsPage::event(QEvent* event)
{
    // The update message posted by the host window after a reload or by an assistant refills both
    // lists from the database.
    if (event->type() == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
        Refresh();
        return true;
    }
    return QWidget::event(event);
}

// The menus keep the selected event's name, not its row: a refresh while a menu is open (an
// assistant's "Kelvora_UpdateGUI") replaces every row, and the command then finds the event anew.
void CTodaysEventsPage::ShowReminderMenu(const QPoint& position)
{
    const std::optional<std::string> name = SelectedName(m_reminders);
    QMenu menu(this);
    QAction* edit = menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_EDIT), QStringLiteral("Edit Reminder"),
                                   [this, name] { EditReminder(*name); });
    // The Edit and Execute lambdas dereference name; Qt triggers only enabled actions, and both
    // need a name to be enabled.
    edit->setEnabled(name && CanEditReminder(*name));
    menu.setDefaultAction(edit);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute Reminder"),
                   [this, name] { ExecuteReminder(*name); })
        ->setEnabled(name.has_value());
    menu.addSeparator();
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_ADD), QStringLiteral("Add Reminder"), [this] {
        // The dialog runs with no event, and the refresh shows a new reminder if it falls on the
        // shown day.
        KVR_RunReminderEditDialog(nullptr, nullptr, this);
        Refresh();
    });
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REMINDER), QStringLiteral("Show Reminder Assistant"),
                   [this] { PostCommand(m_hostWindow, KVR_COMMAND_REMINDER); });
    menu.exec(MenuPosition(m_reminders, position));
}

void CTodaysEventsPage::ShowWebUpdateMenu(const QPoint& position)
{
    const std::optional<std::string> name = SelectedName(m_webUpdates);
    QMenu menu(this);
    QAction* edit = menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_EDIT), QStringLiteral("Edit Web Update"),
                                   [this, name] { EditWebUpdate(*name); });
    edit->setEnabled(name && CanEditWebUpdate(*name));
    menu.setDefaultAction(edit);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute Web Update"),
                   [this, name] { ExecuteWebUpdate(*name); })
        ->setEnabled(name.has_value());
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute All Web Updates"),
                   [this] { ExecuteAllWebUpdates(); })
        ->setEnabled(m_webUpdates->topLevelItemCount() > 0);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_OPEN_URL), QStringLiteral("Open URL In A Browser"),
                   [this, name] { OpenWebUpdateURL(*name); })
        ->setEnabled(name.has_value());
    menu.addSeparator();
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_ADD), QStringLiteral("Add Web Update"), [this] {
        // The dialog runs with no event, and the refresh shows a new web update if it falls on the
        // shown day.
        KVR_RunWebUpdateEditDialog(nullptr, nullptr, this);
        Refresh();
    });
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_WEBUPDATE), QStringLiteral("Show Web Update Assistant"),
                   [this] { PostCommand(m_hostWindow, KVR_COMMAND_WEBUPDATE); });
    menu.exec(MenuPosition(m_webUpdates, position));
}
