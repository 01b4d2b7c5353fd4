#pragma once

#include "plugins/ModuleSlots.h"

#include <QDialog>
#include <ctime>
#include <memory>

class CActionsPage;
class CKVREventHandlers;
class CKVRNoticeSink;
class CKVRScheduler;
class CSponsorPage;
class CTodaysEventsPage;
class QDateEdit;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;

/// The tabs of the main window, in order.
enum KVR_MAINTAB : int
{
    KVR_MAINTAB_TODAYSEVENTS = 0,
    KVR_MAINTAB_ACTIONS = 1,
    KVR_MAINTAB_TARNWELLTODAY = 2,
};

/// The main window ("Kelvora"): today's events, the actions and the news page, the date picker,
/// the tray icon and its menu, the assistant libraries, and the receiver of the suite's registered
/// messages. It lives for the whole run; closing it hides it in the tray, and only
/// "Kelvora_CloseApplication" ends it, through the shutdown checks.
class CKelvoraMainDialog : public QDialog
{
public:
    CKelvoraMainDialog();
    ~CKelvoraMainDialog() override;
    CKelvoraMainDialog(const CKelvoraMainDialog&) = delete;
    CKelvoraMainDialog& operator=(const CKelvoraMainDialog&) = delete;

    /// The start: loads the three database files (telling the user about each that fails), creates
    /// the tray icon, starts the timer and the scheduler, asks for the to-do list when the
    /// preference says so, and shows the window or leaves it in the tray as the show state says.
    /// False when the scheduler could not be started: the user was told and the dialog ended with
    /// Rejected.
    bool Initialise();
    /// Runs until the dialog has ended; returns its result.
    int Run();

    /// The shutdown asked for by "Kelvora_CloseApplication". Refuses (and returns false) while a
    /// modal dialog is open, while notices are unread and the user wants to read them, or while
    /// the Preferences dialog is open; otherwise stops the timer and the scheduler, hides and
    /// frees the assistants, destroys the notices dialogs, cleans the download directory and ends
    /// the dialog with Accepted.
    bool Shutdown();
    /// The end of the desktop session (a logout, SIGTERM, SIGINT): the shutdown without its checks
    /// and questions. Questions, prompts and menus still open are closed unanswered first; the
    /// shutdown follows once their loops have returned.
    void EndSession();
    bool IsClosing() const { return m_closing; }

    /// Carries out a tray or Actions command (KVR_COMMAND or a site link).
    void OnCommand(int command);
    /// Brings the window on screen (also from the tray) and to the front.
    void ShowMainWindow();
    /// Loads the three database files again, then removes stale web update snapshots.
    void ReloadDatabases();
    /// The texts of the date picker's menu: "Go To Today", then the next six days.
    static std::vector<std::string> DatePickerMenuTexts(std::time_t now);

    QTabWidget* GetTabs() const { return m_tabs; }
    QDateEdit* GetDatePicker() const { return m_datePicker; }
    CTodaysEventsPage* GetTodaysEventsPage() const { return m_todaysEvents; }
    CActionsPage* GetActionsPage() const { return m_actions; }
    CSponsorPage* GetSponsorPage() const { return m_sponsor; }
    CKVRModuleSlots& GetModuleSlots() { return m_modules; }
    QSystemTrayIcon* GetTrayIcon() const { return m_tray; }
    const CKVREventHandlers* GetEventHandlers() const { return m_handlers.get(); }

    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadDatabases();
    /// The shutdown once it may go on: timer, scheduler, assistants, notices, download directory.
    void FinishShutdown();
    void OnTabChanged(int index);
    void OnDateChanged();
    void ShowDatePickerMenu(const QPoint& position);
    void OnTimer();
    void GoToTray();
    void FanOutUpdateGUI();

    CKVRModuleSlots m_modules;
    QTabWidget* m_tabs;
    QDateEdit* m_datePicker;
    CTodaysEventsPage* m_todaysEvents;
    CActionsPage* m_actions;
    CSponsorPage* m_sponsor;
    QMenu* m_trayMenu;
    QSystemTrayIcon* m_tray = nullptr;
    QTimer* m_timer;
    std::time_t m_lastMinute = 0;
    std::unique_ptr<CKVRNoticeSink> m_notices;
    std::unique_ptr<CKVREventHandlers> m_handlers;
    std::unique_ptr<CKVRScheduler> m_scheduler;
    bool m_closing = false;
};
