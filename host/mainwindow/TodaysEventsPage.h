#pragma once

#include <QWidget>
#include <ctime>
#include <optional>
#include <string>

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

    /// The lists' commands, as the context menus give them, for the event of the given name. The
    /// event is looked up when the command runs: a name that no longer names an event does nothing.
    void EditReminder(const std::string& name);
    void ExecuteReminder(const std::string& name);
    void EditWebUpdate(const std::string& name);
    void ExecuteWebUpdate(const std::string& name);
    void ExecuteAllWebUpdates();
    void OpenWebUpdateURL(const std::string& name);

    /// Whether the event can be edited now: it is not locked and has no open notice.
    static bool CanEditReminder(const std::string& name);
    static bool CanEditWebUpdate(const std::string& name);

protected:
    bool event(QEvent* event) override;

private:
    void ShowReminderMenu(const QPoint& position);
    void ShowWebUpdateMenu(const QPoint& position);
    /// The name of the event a row of either list shows, as the bytes the database holds.
    static std::string NameOf(const QTreeWidgetItem* item);
    /// The name of list's selected row, if a row is selected.
    static std::optional<std::string> SelectedName(const QTreeWidget* list);

    QObject* m_hostWindow;
    QTreeWidget* m_reminders;
    QTreeWidget* m_webUpdates;
    std::time_t m_date;
};
