#pragma once

#include "CalendarLayout.h"
#include "TrellisAssistantWindow.h"

#include <string>

class CCalendarCtrl;
class QAction;

/// The calendar assistant's window, "Calendar Assistant": the calendar control under a menu bar,
/// with the navigation and view buttons below it. It reloads the calendar when the host forwards
/// "Kelvora_UpdateGUI"; closed, it deletes itself and asks the host to free the library.
class CDunmereDialog : public CTrellisAssistantWindow
{
public:
    CDunmereDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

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

    CCalendarCtrl* m_calendar;
    QAction* m_modeActions[4] = {};
    QAction* m_showReminders = nullptr;
    QAction* m_showWebUpdates = nullptr;
    QAction* m_showOnlyActive = nullptr;
};
