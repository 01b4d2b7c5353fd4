#include "mainwindow/TodaysEventsPage.h"

#include "RegisteredMessages.h"
#include "TrellisGridLines.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "events/EventQueries.h"
#include "mainwindow/Commands.h"
#include "operations/PopupNotices.h"
#include "operations/ShellOpen.h"
#include "platform/LocalTime.h"
#include "platform/TextNoCase.h"
#include "plugins/ModuleSlots.h"
#include "scheduler/EventRequest.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

namespace {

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
    Trellis_ShowGridLines(list);
    return list;
}

// Sorted by the time in the fixed form "HH:MM", then by name, both without regard to case.
template <typename Event>
void SortByTimeThenName(std::vector<Event*>& events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event* left, const Event* right) {
        const std::string leftTime = left->RunTime().FormatTime("HH:MM");
        const std::string rightTime = right->RunTime().FormatTime("HH:MM");
        if (!kvr::EqualsNoCase(leftTime, rightTime))
            return kvr::LessNoCase(leftTime, rightTime);
        return kvr::LessNoCase(left->GetName(), right->GetName());
    });
}

template <typename Event>
void Fill(QTreeWidget* list, std::vector<Event*>& events)
{
    SortByTimeThenName(events);
    const std::string timeFormat = KVR_GetRegPrefTimeFormat();
    for (const Event* event : events) {
        list->addTopLevelItem(
            new QTreeWidgetItem({QString::fromLocal8Bit(event->RunTime().FormatTime(timeFormat)),
                                 QString::fromLocal8Bit(event->GetName())}));
    }
}

std::string NameOf(const QTreeWidgetItem* item)
{
    return item->text(1).toLocal8Bit().toStdString();
}

QPoint MenuPosition(const QTreeWidget* list, const QPoint& position)
{
    // From the keyboard the menu opens 8 pixels into the list.
    if (position.x() < 0 || position.y() < 0)
        return list->viewport()->mapToGlobal(QPoint(8, 8));
    return list->viewport()->mapToGlobal(position);
}

void PostCommand(QObject* window, int command)
{
    kvr::PostRegisteredMessage(window, kvr::RegisterMessage("Kelvora_Command"),
                               static_cast<kvr::MessageWParam>(command));
}

} // namespace

CTodaysEventsPage::CTodaysEventsPage(CKVRModuleSlots& modules, QObject* hostWindow, QWidget* parent)
    : QWidget(parent), m_modules(modules), m_hostWindow(hostWindow),
      m_reminders(MakeList(QStringLiteral("Reminder"), this)),
      m_webUpdates(MakeList(QStringLiteral("Web Update"), this)), m_date(kvr::CurrentTime())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(m_reminders);
    layout->addWidget(m_webUpdates);

    connect(m_reminders, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditReminder(item); });
    connect(m_webUpdates, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditWebUpdate(item); });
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

bool CTodaysEventsPage::CanEditReminder(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return false;
    const std::string name = NameOf(item);
    return !GetGlobalData()->database.IsReminderLocked(name) && !KVR_IsPopupReminderNoticeCount(name);
}

bool CTodaysEventsPage::CanEditWebUpdate(const QTreeWidgetItem* item)
{
    if (item == nullptr)
        return false;
    const std::string name = NameOf(item);
    return !GetGlobalData()->database.IsWebUpdateLocked(name) && !KVR_IsPopupWebUpdateNoticeCount(name);
}

void CTodaysEventsPage::EditReminder(QTreeWidgetItem* item)
{
    if (!CanEditReminder(item))
        return;
    CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(NameOf(item));
    if (reminder == nullptr)
        return;
    m_modules.ShowReminderEditDialog(reminder, this);
    Refresh();
}

void CTodaysEventsPage::EditWebUpdate(QTreeWidgetItem* item)
{
    if (!CanEditWebUpdate(item))
        return;
    CKVREventWebUpdate* webUpdate = GetGlobalData()->database.GetWebUpdateFromName(NameOf(item));
    if (webUpdate == nullptr)
        return;
    m_modules.ShowWebUpdateEditDialog(webUpdate, this);
    Refresh();
}

void CTodaysEventsPage::ExecuteReminder(QTreeWidgetItem* item)
{
    CKVREventReminder* reminder =
        item != nullptr ? GetGlobalData()->database.GetReminderFromName(NameOf(item)) : nullptr;
    if (reminder != nullptr)
        kvr::PostEventRequest(m_hostWindow, kvr::AddNoticeReminderMessageName, reminder, reminder->GetName());
}

void CTodaysEventsPage::ExecuteWebUpdate(QTreeWidgetItem* item)
{
    CKVREventWebUpdate* webUpdate =
        item != nullptr ? GetGlobalData()->database.GetWebUpdateFromName(NameOf(item)) : nullptr;
    if (webUpdate != nullptr)
        kvr::PostEventRequest(m_hostWindow, kvr::AddNoticeWebUpdateMessageName, webUpdate,
                              webUpdate->GetName());
}

void CTodaysEventsPage::ExecuteAllWebUpdates()
{
    for (int row = 0; row < m_webUpdates->topLevelItemCount(); ++row)
        ExecuteWebUpdate(m_webUpdates->topLevelItem(row));
}

void CTodaysEventsPage::OpenWebUpdateURL(QTreeWidgetItem* item)
{
    const CKVREventWebUpdate* webUpdate =
        item != nullptr ? GetGlobalData()->database.GetWebUpdateFromName(NameOf(item)) : nullptr;
    if (webUpdate != nullptr)
        kvr::ShellOpen(webUpdate->GetURL(), "");
}

bool CTodaysEventsPage::event(QEvent* event)
{
    if (event->type() == kvr::RegisterMessage("Kelvora_UpdateGUI")) {
        Refresh();
        return true;
    }
    return QWidget::event(event);
}

void CTodaysEventsPage::ShowReminderMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_reminders->currentItem();
    if (item != nullptr && !item->isSelected())
        item = nullptr;
    QMenu menu(this);
    QAction* edit = menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_EDIT), QStringLiteral("Edit Reminder"),
                                   [this, item] { EditReminder(item); });
    edit->setEnabled(CanEditReminder(item));
    menu.setDefaultAction(edit);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute Reminder"),
                   [this, item] { ExecuteReminder(item); })
        ->setEnabled(item != nullptr);
    menu.addSeparator();
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_ADD), QStringLiteral("Add Reminder"), [this] {
        m_modules.ShowReminderEditDialog(nullptr, this);
        Refresh();
    });
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REMINDER), QStringLiteral("Show Reminder Assistant"),
                   [this] { PostCommand(m_hostWindow, KVR_COMMAND_REMINDER); });
    menu.exec(MenuPosition(m_reminders, position));
}

void CTodaysEventsPage::ShowWebUpdateMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_webUpdates->currentItem();
    if (item != nullptr && !item->isSelected())
        item = nullptr;
    QMenu menu(this);
    QAction* edit = menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_EDIT), QStringLiteral("Edit Web Update"),
                                   [this, item] { EditWebUpdate(item); });
    edit->setEnabled(CanEditWebUpdate(item));
    menu.setDefaultAction(edit);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute Web Update"),
                   [this, item] { ExecuteWebUpdate(item); })
        ->setEnabled(item != nullptr);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute All Web Updates"),
                   [this] { ExecuteAllWebUpdates(); })
        ->setEnabled(m_webUpdates->topLevelItemCount() > 0);
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_OPEN_URL), QStringLiteral("Open URL In A Browser"),
                   [this, item] { OpenWebUpdateURL(item); })
        ->setEnabled(item != nullptr);
    menu.addSeparator();
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_ADD), QStringLiteral("Add Web Update"), [this] {
        m_modules.ShowWebUpdateEditDialog(nullptr, this);
        Refresh();
    });
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_WEBUPDATE), QStringLiteral("Show Web Update Assistant"),
                   [this] { PostCommand(m_hostWindow, KVR_COMMAND_WEBUPDATE); });
    menu.exec(MenuPosition(m_webUpdates, position));
}
