#pragma once

#include "CalendarLayout.h"

#include <QWidget>
#include <string>

class CCalendarCtrl;
class QAction;
struct KVR_MODULESLOT;

/// The calendar assistant's window, "Calendar Assistant": the calendar control under a menu bar,
/// with the navigation and view buttons below it. It reloads the calendar when the host forwards
/// "Kelvora_UpdateGUI", deletes itself when closed, and then asks the host to free the library.
class CDunmereDialog : public QWidget
{
public:
    CDunmereDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CDunmereDialog() override;
    CDunmereDialog(const CDunmereDialog&) = delete;
    CDunmereDialog& operator=(const CDunmereDialog&) = delete;

    CCalendarCtrl* GetCalendar() const { return m_calendar; }

    /// "Export Calendar": the export dialog, run modally.
    void ExportCalendar();
    /// "Export iCalendar": the reminders written as one iCalendar file the user names.
    void ExportICalendar();
    /// Writes the reminders (only the active ones when the calendar shows only those) as an
    /// iCalendar file at path and tells the user how it went.
    void ExportICalendarTo(const std::string& path);

protected:
    bool event(QEvent* event) override;

private:
    void BuildMenus(class QMenuBar* menuBar);
    void ShowMode(kvr::calendar::CalendarViewMode mode);
    void ApplyShowOptions();

    KVR_MODULESLOT* m_moduleSlot;
    QWidget* m_hostWindow;
    CCalendarCtrl* m_calendar;
    QAction* m_modeActions[4] = {};
    QAction* m_showReminders = nullptr;
    QAction* m_showWebUpdates = nullptr;
    QAction* m_showOnlyActive = nullptr;
};
