/*
 * Builds and runs the application's main window: a tab widget holding the today's events, actions
 * and news pages above a date picker, plus a tray icon whose menu and clicks feed OnCommand.
 * Initialise must follow construction: it loads the databases, creates the tray icon, the event
 * handlers and the scheduler, and starts a one-second timer; Run then spins a local event loop
 * until done() ends the dialog. Suite-wide requests arrive as registered user-range events, which
 * event() dispatches to commands, the GUI fan-out, module unloading, Shutdown or a reload.
 * Shutdown and EndSession both end in FinishShutdown, which sets m_closing, the flag that
 * closeEvent and accept check before letting the window really close.
 */
#include "mainwindow/MainDialog.h"

#include "HostWindow.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "handlers/EventHandlers.h"
#include "handlers/NoticeSink.h"
#include "mainwindow/ActionsPage.h"
#include "mainwindow/Commands.h"
#include "mainwindow/SiteAddresses.h"
#include "mainwindow/SponsorPage.h"
#include "mainwindow/TodaysEventsPage.h"
#include "mainwindow/TrayMenu.h"
#include "notices/DesktopNotifier.h"
#include "notices/NoticesDialogSink.h"
#include "notices/NoticesDialogs.h"
#include "notices/SnoozedReminders.h"
#include "operations/CleanDownloadDir.h"
#include "operations/EditDialogs.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/PopupNotices.h"
#include "operations/ShellOpen.h"
#include "platform/LocalTime.h"
#include "scheduler/Scheduler.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"
#include "startup/SessionEnd.h"
#include "startup/StartupRules.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How soon the end of the session looks again for questions and menus it closed.
constexpr int interactiveWindowsRetryMs = 50;

// Maps each command that opens an assistant module onto that module. KVR_MODULE_COUNT is the "no
// module" answer, which OnCommand tests before trying the fixed commands and then the site links.
KVR_MODULE ModuleOfCommand(int command)
{
    switch (command) {
    case KVR_COMMAND_CALENDAR:
        return KVR_MODULE_CALENDAR;
    case KVR_COMMAND_CLIPBOARD:
        return KVR_MODULE_CLIPBOARD;
    case KVR_COMMAND_FILEGRABBER:
        return KVR_MODULE_FILEGRABBER;
    case KVR_COMMAND_PROGRAMLAUNCHER:
        return KVR_MODULE_PROGRAMLAUNCHER;
    case KVR_COMMAND_REMINDER:
        return KVR_MODULE_REMINDER;
    case KVR_COMMAND_TODOLIST:
        return KVR_MODULE_TODOLIST;
    case KVR_COMMAND_UNITCONVERTER:
        return KVR_MODULE_UNITCONVERTER;
    case KVR_COMMAND_WEBUPDATE:
        return KVR_MODULE_WEBUPDATE;
    case KVR_COMMAND_ABOUT:
        return KVR_MODULE_ABOUT;
    case KVR_COMMAND_PREFERENCES:
        return KVR_MODULE_PREFERENCES;
    default:
        return KVR_MODULE_COUNT;
    }
}

// Takes the local calendar day of a time, the same conversion the events page uses, so the picker
// and the lists agree on which day is meant.
QDate ToQDate(std::time_t time)
{
    const kvr::LocalDateTime local = kvr::ToLocalDateTime(time);
    return {local.year, local.month, local.day};
}

// daysLater is added to the day number unnormalised: the 28th plus 6 passes day 34, and rolling
// that into the next month is left to MakeLocalTime.
std::time_t LocalNoon(const QDate& date, int daysLater = 0)
{
    // Noon keeps the day right whatever a daylight-saving change does to the hours.
    return kvr::MakeLocalTime(date.year(), date.month(), date.day() + daysLater, 12, 0, 0);
}

} // namespace

// Members are built in declaration order, which the header keeps the same as this list, so m_tabs
// exists before the three pages are parented to it. The tray menu's callback captures this and
// routes every menu command to OnCommand.
CKelvoraMainDialog::CKelvoraMainDialog()
    : QDialog(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), m_modules(this),
      m_tabs(new QTabWidget(this)), m_datePicker(new QDateEdit(this)),
      m_todaysEvents(new CTodaysEventsPage(this, m_tabs)), m_actions(new CActionsPage(this, m_tabs)),
      m_sponsor(new CSponsorPage(m_tabs)),
      m_trayMenu(KVR_CreateTrayMenu(this, [this](int command) { OnCommand(command); })),
      m_timer(new QTimer(this)), m_notices(std::make_unique<CNoticesDialogSink>())
{
    setWindowTitle(QStringLiteral("Kelvora"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_KELVORA_LARGE));
    setSizeGripEnabled(true);
    resize(720, 500);

    m_tabs->addTab(m_todaysEvents, QStringLiteral("Today's Events"));
    m_tabs->addTab(m_actions, QStringLiteral("Actions"));
    m_tabs->addTab(m_sponsor, QStringLiteral("Tarnwell Today"));
    // The pages stand on the theme's background for lists and documents: white in a light theme,
    // dark in a dark one.
    for (QWidget* page : {static_cast<QWidget*>(m_todaysEvents), static_cast<QWidget*>(m_actions),
                          static_cast<QWidget*>(m_sponsor)}) {
        page->setBackgroundRole(QPalette::Base);
        page->setAutoFillBackground(true);
    }
    // Restores the stored page modulo 3, so any stored value selects one of the three tabs (5
    // gives tab 2). This runs before currentChanged is connected, so it neither writes the index
    // back nor connects the news frame; Initialise later moves to the news tab anyway.
    m_tabs->setCurrentIndex(static_cast<int>(KVR_GetRegMainDlgPageIndex() % 3));

    m_datePicker->setCalendarPopup(true);
    m_datePicker->setDateRange(QDate(2000, 1, 1), QDate(2035, 12, 31));
    m_datePicker->setDisplayFormat(QStringLiteral("MMMM d, yyyy (dddd)"));
    // Set before dateChanged is connected, so the initial date does not switch to the events tab
    // or refresh the page a second time.
    m_datePicker->setDate(ToQDate(kvr::CurrentTime()));
    m_datePicker->setContextMenuPolicy(Qt::CustomContextMenu);
    // The picker sizes itself for the texts of its range ends, which are not the longest: make room
    // for the longest month and weekday names.
    const QString longestText = QStringLiteral("September 30, 2035 (Wednesday)");
    // Grows the hinted width by the difference between the longest possible text and the current
    // one. If the hint is 200 pixels for a text 150 pixels wide and the longest text is 190, the
    // minimum becomes 240.
    m_datePicker->setMinimumWidth(m_datePicker->sizeHint().width() +
                                  m_datePicker->fontMetrics().horizontalAdvance(longestText) -
                                  m_datePicker->fontMetrics().horizontalAdvance(m_datePicker->text()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_datePicker);
    dateRow->addStretch();
    layout->addLayout(dateRow);

    connect(m_tabs, &QTabWidget::currentChanged, this, &CKelvoraMainDialog::OnTabChanged);
    connect(m_datePicker, &QDateEdit::dateChanged, this, &CKelvoraMainDialog::OnDateChanged);
    connect(m_datePicker, &QWidget::customContextMenuRequested, this,
            &CKelvoraMainDialog::ShowDatePickerMenu);
    connect(m_timer, &QTimer::timeout, this, &CKelvoraMainDialog::OnTimer);
    KVR_AddHelpKey(this, KVR_HELPTOPIC_MAINWINDOW);

    // Starting from the current minute means the first ticks inside this same minute do not hand
    // it to the scheduler; the first call comes when the next minute starts.
    m_lastMinute = kvr::StartOfMinute(kvr::CurrentTime());
    m_todaysEvents->SetDate(kvr::CurrentTime());
    Trellis_SetHostWindow(this);
    SetDesktopNotifier(new CKVRDesktopNotifier(QDBusConnection::sessionBus(), this));
}

CKelvoraMainDialog::~CKelvoraMainDialog()
{
    // The scheduler posts to this window and the handlers watch it: both go first.
    m_scheduler.reset();
    m_handlers.reset();
    // Clears the shared host window only while it still points here, so a window that registered
    // itself later is left in place.
    if (Trellis_GetHostWindow() == this)
        Trellis_SetHostWindow(nullptr);
}

// The three loads are independent: a failure only shows an error box, and the remaining files are
// still loaded, so the run goes on with whatever loaded.
void CKelvoraMainDialog::LoadDatabases()
{
    CKVRDatabase& database = GetGlobalData()->database;
    if (!database.LoadProgramFromFile(KVR_GetRegStartholmDatabaseFileName()))
        Trellis_MessageDialog("The Program Launcher database could not not be open or created.", "Error",
                              TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, this);
    if (!database.LoadReminderFromFile(KVR_GetRegNudgewayDatabaseFileName()))
        Trellis_MessageDialog("The Reminder database could not not be open or created.", "Error",
                              TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, this);
    if (!database.LoadWebUpdateFromFile(KVR_GetRegWatchcombeDatabaseFileName()))
        Trellis_MessageDialog("The Web Update database could not not be open or created.", "Error",
                              TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, this);
}

bool CKelvoraMainDialog::Initialise()
{
    // The events page is refreshed only after the loads, since its constructor filled it before
    // any database data existed.
    LoadDatabases();
    m_todaysEvents->Refresh();
    // Every start ends on the news tab, whatever page was stored.
    m_tabs->setCurrentIndex(KVR_MAINTAB_TARNWELLTODAY);
    m_sponsor->Connect();

    // Made even while the desktop has no tray: a tray that appears later (a login start may come
    // before the panel) picks the icon up.
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setToolTip(QStringLiteral("Kelvora"));
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            OnCommand(KVR_COMMAND_OPEN);
    });
    m_tray->show();

    // Snoozed reminders are loaded before the handlers and scheduler are created. The destructor
    // releases these two in the reverse order of their creation.
    GetSnoozedReminders().Load();
    CKVRDatabase& database = GetGlobalData()->database;
    m_handlers = std::make_unique<CKVREventHandlers>(this, database, GetGlobalData()->webUpdateManager,
                                                     *m_notices, this);
    m_scheduler = std::make_unique<CKVRScheduler>(database, this);
    // The timer starts before the scheduler and is stopped before the error box is shown, so no
    // tick reaches OnTimer while the box's own loop runs after a failed start.
    m_timer->start(1000);
    if (!m_scheduler->StartScheduler()) {
        m_timer->stop();
        Trellis_MessageDialog(
            "The Update Manager could not be started.  The application will close.  Please, verify "
            "you enough resource on you computer to start the application.",
            "Error", TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, this);
        // m_closing is set before done(), so Run returns at once without entering its loop, and
        // the window may close rather than go to the tray.
        m_closing = true;
        done(QDialog::Rejected);
        return false;
    }

    if (KVR_GetRegTasklowShowToDoListKVRStarts())
        kvr::PostRegisteredMessage(this, kvr::RegisterMessage(kvr::CommandMessageName), KVR_COMMAND_TODOLIST);

    const std::time_t now = kvr::CurrentTime();
    const KVR_MAINWINDOWSTART start =
        KVR_DecideMainWindowStart(KVR_GetRegMainWndShowState(), KVR_GetLastMainWndShownTime(), now);
    // record decides whether this start counts as the window's last shown time, show whether the
    // window appears now or waits in the tray.
    if (start.record)
        KVR_SetLastMainWndShownTime(now);
    if (start.show)
        ShowMainWindow();
    else
        GoToTray();
    return true;
}

// The loop is skipped when Initialise already ended the dialog: finished was emitted before this
// connection existed, so exec would never be told to quit.
int CKelvoraMainDialog::Run()
{
    if (!m_closing) {
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result();
}

bool CKelvoraMainDialog::Shutdown()
{
    // The checks run in a fixed order and stop at the first refusal, leaving the application
    // running. The two notice questions are asked only when such notices are open and refuse only
    // on No.
    if (KVR_GetModalInterfaceCount() != 0 || Trellis_GetMessageDialogCount() != 0) {
        Trellis_MessageDialog(
            "The are one or more modal dialogs open in Kelvora.  Please, close all modal dialogs "
            "before closing Kelvora.",
            "Information", TRELLIS_MB_OK | TRELLIS_MB_ICONINFORMATION, this);
        return false;
    }
    if (KVR_GetPopupReminderNoticeCount() != 0 &&
        Trellis_MessageDialog(
            "There are still Reminder Update Notices open.  Do you want to close Kelvora without "
            "reading them?",
            "Information", TRELLIS_MB_YESNO | TRELLIS_MB_ICONQUESTION, this) == TRELLIS_IDNO)
        return false;
    if (KVR_GetPopupWebUpdateNoticeCount() != 0 &&
        Trellis_MessageDialog(
            "There are still Web Update Update Notices open.  Do you want to close Kelvora without "
            "reading them?",
            "Information", TRELLIS_MB_YESNO | TRELLIS_MB_ICONQUESTION, this) == TRELLIS_IDNO)
        return false;
    if (m_modules.IsLoaded(KVR_MODULE_PREFERENCES)) {
        Trellis_MessageDialog(
            "The \"Kelvora Preferences\" dialog is open.  Please, close it before closing Kelvora.",
            "Information", TRELLIS_MB_OK | TRELLIS_MB_ICONINFORMATION, this);
        return false;
    }
    FinishShutdown();
    return true;
}

void CKelvoraMainDialog::EndSession()
{
    // Returns at once once a shutdown has finished, so a second end-of-session signal or a late
    // retry does nothing.
    if (m_closing)
        return;
    // While KVR_CloseInteractiveWindows returns true, the shutdown is put off and EndSession runs
    // again from the event loop after the retry delay.
    if (KVR_CloseInteractiveWindows()) {
        QTimer::singleShot(interactiveWindowsRetryMs, this, &CKelvoraMainDialog::EndSession);
        return;
    }
    FinishShutdown();
}

void CKelvoraMainDialog::FinishShutdown()
{
    m_timer->stop();
    // The scheduler may not exist when this runs before Initialise created it.
    if (m_scheduler)
        m_scheduler->StopScheduler();
    m_modules.HideAll();
    CloseNoticesDialogs();
    KVR_CleanWebUpdateDownloadDir();
    // Set before done(), so the close that follows is let through by closeEvent and accept rather
    // than sending the window to the tray.
    m_closing = true;
    if (m_tray != nullptr)
        m_tray->hide();
    done(QDialog::Accepted);
}

void CKelvoraMainDialog::OnCommand(int command)
{
    // Assistant commands are handled first and return; only commands with no module fall through
    // to the fixed commands and then to the site links.
    const KVR_MODULE module = ModuleOfCommand(command);
    if (module != KVR_MODULE_COUNT) {
        m_modules.Show(module);
        return;
    }
    switch (command) {
    case KVR_COMMAND_OPEN:
        ShowMainWindow();
        return;
    case KVR_COMMAND_TARNWELLTODAY:
        ShowMainWindow();
        // Connect is called here too because setCurrentIndex emits currentChanged only when the
        // index changes; when the news tab is already current, OnTabChanged would not run.
        m_tabs->setCurrentIndex(KVR_MAINTAB_TARNWELLTODAY);
        m_sponsor->Connect();
        return;
    case KVR_COMMAND_HELP:
        KVR_ShowHtmlHelp(KVR_HELPTOPIC_START);
        return;
    case KVR_COMMAND_ADDPROGRAM:
        KVR_RunProgramEditDialog(nullptr, nullptr);
        return;
    case KVR_COMMAND_ADDREMINDER:
        KVR_RunReminderEditDialog(nullptr, nullptr, nullptr);
        return;
    case KVR_COMMAND_ADDWEBUPDATE:
        KVR_RunWebUpdateEditDialog(nullptr, nullptr, nullptr);
        return;
    case KVR_COMMAND_EXIT:
        // Posted rather than calling Shutdown, so its checks and message boxes run later from the
        // event loop instead of inside the menu's handler.
        kvr::PostRegisteredMessage(this, kvr::RegisterMessage(kvr::CloseApplicationMessageName));
        return;
    default:
        break;
    }
    // Every link whose command matches is opened, not only the first; a command matching nothing
    // at all is ignored.
    for (const KVR_SITELINK& link : KVR_SITE_LINKS) {
        if (link.command == command)
            kvr::ShellOpen(link.address, "");
    }
}

void CKelvoraMainDialog::ShowMainWindow()
{
    // A hidden or minimised window comes back; one on screen only comes to the front.
    if (!isVisible()) {
        // Centred on the primary screen's available area each time it comes back from hidden; with
        // no primary screen the old position stays.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
}

void CKelvoraMainDialog::GoToTray()
{
    // Without a tray the window must stay reachable: it waits minimised on the task bar.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void CKelvoraMainDialog::ReloadDatabases()
{
    // After the reload the update message goes to the events page and each update window, so every
    // view re-reads the new data.
    LoadDatabases();
    KVR_CleanWebUpdateDownloadDir();
    FanOutUpdateGUI();
}

void CKelvoraMainDialog::FanOutUpdateGUI()
{
    // Posted rather than sent, so each window refreshes from its own event later, not in the
    // middle of this call.
    const QEvent::Type updateGUI = kvr::RegisterMessage(kvr::UpdateGUIMessageName);
    kvr::PostRegisteredMessage(m_todaysEvents, updateGUI);
    for (QWidget* window : m_modules.GetUpdateWindows())
        kvr::PostRegisteredMessage(window, updateGUI);
}

bool CKelvoraMainDialog::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Registered messages live in Qt's user event range; every other event goes straight to
    // QDialog.
    if (type < QEvent::User || type > QEvent::MaxUser)
        return QDialog::event(event);
    // The cast is made for any user-range event, but wParam is read only for the command and
    // unload messages; unmatched user events still reach QDialog.
    const auto* message = static_cast<const kvr::RegisteredMessageEvent*>(event);
    if (type == kvr::RegisterMessage(kvr::CommandMessageName)) {
        OnCommand(static_cast<int>(message->wParam()));
    } else if (type == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
        FanOutUpdateGUI();
    } else if (type == kvr::RegisterMessage(kvr::UnloadDLLMessageName)) {
        m_modules.Unload(message->wParam());
    } else if (type == kvr::RegisterMessage(kvr::CloseApplicationMessageName)) {
        // The result is ignored: a refused shutdown simply leaves the application running.
        Shutdown();
    } else if (type == kvr::RegisterMessage(kvr::ReloadDatabaseMessageName)) {
        ReloadDatabases();
    } else {
        return QDialog::event(event);
    }
    return true;
}

void CKelvoraMainDialog::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    // Until a shutdown has set m_closing, the window button hides the window in the tray or
    // minimises it instead of closing it.
    event->ignore();
    GoToTray();
}

void CKelvoraMainDialog::accept()
{
    // Accepting is ignored outside a shutdown, so nothing but the shutdown path ends the dialog
    // this way, and Run keeps going.
    if (m_closing)
        QDialog::accept();
}

void CKelvoraMainDialog::reject()
{
    // Escape never closes the main window.
}

void CKelvoraMainDialog::OnTabChanged(int index)
{
    if (index == KVR_MAINTAB_TARNWELLTODAY)
        m_sponsor->Connect();
    // Every tab change is stored, including the news tab that Initialise selects on each start.
    KVR_SetRegMainDlgPageIndex(static_cast<unsigned int>(index));
}

void CKelvoraMainDialog::OnDateChanged()
{
    // The picked day is passed as local noon, so the page's own day conversion gives back the same
    // calendar day.
    m_todaysEvents->SetDate(LocalNoon(m_datePicker->date()));
    m_tabs->setCurrentIndex(KVR_MAINTAB_TODAYSEVENTS);
}

std::vector<std::string> CKelvoraMainDialog::DatePickerMenuTexts(std::time_t now)
{
    // Seven texts: index 0 is today and indices 1 to 6 the following days. ShowDatePickerMenu uses
    // the index as the number of days to add, so this order must stay.
    std::vector<std::string> texts{"Go To Today"};
    const QDate today = ToQDate(now);
    for (int days = 1; days <= 6; ++days)
        texts.push_back(kvr::FormatLocalTime(LocalNoon(today, days), "Go To %B %d, %Y ( %A )"));
    return texts;
}

void CKelvoraMainDialog::ShowDatePickerMenu(const QPoint& position)
{
    // now is taken once, so the texts and the dates their actions pick agree even if midnight
    // passes while the menu is open.
    const std::time_t now = kvr::CurrentTime();
    const std::vector<std::string> texts = DatePickerMenuTexts(now);
    QMenu menu(this);
    for (int days = 0; days < static_cast<int>(texts.size()); ++days) {
        menu.addAction(QString::fromLocal8Bit(texts[static_cast<std::size_t>(days)]), this,
                       [this, now, days] {
                           // setDate emits dateChanged only when the date differs, so the explicit
                           // call makes choosing the day already shown still switch to the events
                           // tab.
                           m_datePicker->setDate(ToQDate(now).addDays(days));
                           OnDateChanged();
                       });
    }
    // From the keyboard the menu opens 8 pixels into the picker.
    const QPoint local = position.x() < 0 || position.y() < 0 ? QPoint(8, 8) : position;
    menu.exec(m_datePicker->mapToGlobal(local));
}

void CKelvoraMainDialog::OnTimer()
{
    const std::time_t now = kvr::CurrentTime();
    // Due snoozed reminders are released on every one-second tick, while the scheduler hears only
    // once per new minute.
    ReleaseDueSnoozedReminders(now);
    const std::time_t minute = kvr::StartOfMinute(now);
    // With ticks at 10:04:59 and 10:05:00, only the second gives a new start of minute and reaches
    // SetSchedulerMinute. Without a scheduler the minute is not recorded, so it is sent once one
    // exists.
    if (minute == m_lastMinute || !m_scheduler)
        return;
    m_lastMinute = minute;
    m_scheduler->SetSchedulerMinute(minute);
}
