#pragma once

#include <QWidget>
#include <ctime>

class QTreeWidget;
class QTreeWidgetItem;

/// The Today's Events page: the active reminders (left) and web updates (right) due on the page's
/// date, sorted by time and then by name, without regard to case. A double click edits an event
/// unless it is locked or its notice is open; each list has a context menu with the event's
/// commands. Refreshes on "Kelvora_UpdateGUI".
class CTodaysEventsPage : public QWidget
{
public:
    /// hostWindow receives the execute requests and the assistant commands.
    CTodaysEventsPage(QObject* hostWindow, QWidget* parent);

    void SetDate(std::time_t date);
    std::time_t GetDate() const { return m_date; }
    /// Empties both lists and fills them from the database again.
    void Refresh();

    QTreeWidget* GetReminderList() const { return m_reminders; }
    QTreeWidget* GetWebUpdateList() const { return m_webUpdates; }

    /// The list's commands, as its context menu gives them.
    void EditReminder(QTreeWidgetItem* item);
    void ExecuteReminder(QTreeWidgetItem* item);
    void EditWebUpdate(QTreeWidgetItem* item);
    void ExecuteWebUpdate(QTreeWidgetItem* item);
    void ExecuteAllWebUpdates();
    void OpenWebUpdateURL(QTreeWidgetItem* item);

    /// Whether the event of a row can be edited now: it is not locked and has no open notice.
    static bool CanEditReminder(const QTreeWidgetItem* item);
    static bool CanEditWebUpdate(const QTreeWidgetItem* item);

protected:
    bool event(QEvent* event) override;

private:
    void ShowReminderMenu(const QPoint& position);
    void ShowWebUpdateMenu(const QPoint& position);

    QObject* m_hostWindow;
    QTreeWidget* m_reminders;
    QTreeWidget* m_webUpdates;
    std::time_t m_date;
};
