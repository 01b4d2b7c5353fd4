/*
 * Drives the main dialog, its Today's Events and Actions pages, and the plug-in assistants it
 * loads, inside the fixture's world of a fixed clock, empty settings and recorded message boxes.
 * Each test builds events with MakeEvent, stores them in the fixture's database, then builds a
 * page or the main dialog and acts on it through signals, commands or posted messages. Effects are
 * read back from three places: the requests a RequestRecorder host returns from Deliver, the lines
 * the recording assistant writes to its log, and the message texts the fixture collects while
 * answering from answers. Posted events are flushed explicitly with
 * QCoreApplication::sendPostedEvents, and several tests depend on the order of those flushes.
 */
#include "MainWindowFixture.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "TrellisAdFrameCtrl.h"
#include "core/EventDatabaseFixture.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "mainwindow/ActionsPage.h"
#include "mainwindow/Commands.h"
#include "mainwindow/MainDialog.h"
#include "mainwindow/SponsorPage.h"
#include "mainwindow/TodaysEventsPage.h"
#include "notices/NoticesDialogs.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/PopupNotices.h"
#include "operations/SoundPlayer.h"
#include "platform/LocalTime.h"
#include "settings/Settings.h"
#include "support/DarkPalette.h"
#include "support/GuiTestApplication.h"
#include "support/LoopbackHttpServer.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// Registers the GUI test environment with googletest during static initialisation, before any test
// runs; the returned pointer is kept only so that the call is made.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Lines = std::vector<std::string>;

class MainWindowTest : public kvr::test::MainWindowFixture
{
protected:
    // The date given to SetTime falls earlier in the same month as the fixture's fixed clock. The
    // tests read only the hour and minute back, which Today's Events shows as two-digit hour and
    // minute, so 8 and 15 become "08:15".
    template <typename Event>
    static Event MakeEvent(const std::string& name, int hour, int minute, bool active = true)
    {
        CKVRTime runTime;
        runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
        runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
        runTime.SetTime(kvr::MakeLocalTime(2026, 12, 1, hour, minute, 0));
        Event event;
        event.SetName(name);
        event.SetRunTime(runTime);
        event.SetActive(active);
        return event;
    }

    // The overloads pick the database call by event type, so Add(MakeEvent<...>(...)) works for
    // either kind without naming the database method.
    void Add(const CKVREventReminder& reminder) { database().AddReminder(&reminder); }
    void Add(const CKVREventWebUpdate& webUpdate) { database().AddWebUpdate(&webUpdate); }

    // Reads column 1, the event name in both lists, from each top-level row in display order;
    // column 0 holds the time, as the first test checks.
    static QStringList Names(const QTreeWidget* list)
    {
        QStringList names;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names << list->topLevelItem(row)->text(1);
        return names;
    }

    // Opens the context menu of list on its current row, runs whileOpen with the menu on screen,
    // then chooses the menu item command.
    static void ChooseFromMenu(QTreeWidget* list, const QString& command,
                               const std::function<void()>& whileOpen = {})
    {
        // A zero-delay timer fires only once an event loop runs. The emit below is expected to
        // open the menu in its own loop, so the lambda finds the menu as the active popup. If no
        // popup is open, the ASSERT ends only this lambda, not the test.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            if (whileOpen)
                whileOpen();
            // Every action whose text matches is triggered, and each must be enabled. The menu is
            // then closed so that its loop ends and the emit can return.
            for (QAction* action : menu->actions()) {
                if (action->text() == command) {
                    EXPECT_TRUE(action->isEnabled()) << command.toStdString();
                    action->trigger();
                }
            }
            menu->close();
        });
        // The point only places the menu. The row acted on is the list's current item, which the
        // caller sets beforehand.
        Q_EMIT list->customContextMenuRequested(QPoint(4, 4));
    }
};

TEST_F(MainWindowTest, TodaysEventsAreActiveOnesSortedByTimeThenNameIgnoringCase)
{
    // "asleep" is inactive and must not appear. "Alpha" and "beta" share 09:00 and sort as if case
    // were ignored, and "early" at 08:15 comes first, so the expected order differs from the order
    // of adding.
    for (const CKVREventReminder& reminder :
         {MakeEvent<CKVREventReminder>("beta", 9, 0), MakeEvent<CKVREventReminder>("Alpha", 9, 0),
          MakeEvent<CKVREventReminder>("early", 8, 15), MakeEvent<CKVREventReminder>("asleep", 7, 0, false)})
        database().AddReminder(&reminder);
    QObject host;

    CTodaysEventsPage page(&host, nullptr);

    EXPECT_EQ(Names(page.GetReminderList()),
              (QStringList{QStringLiteral("early"), QStringLiteral("Alpha"), QStringLiteral("beta")}));
    // Column 0 of the first row shows the run time of "early".
    EXPECT_EQ(page.GetReminderList()->topLevelItem(0)->text(0), QStringLiteral("08:15"));
}

TEST_F(MainWindowTest, ExecuteAllWebUpdatesPostsOneRequestPerRow)
{
    // "news" is added first but runs later, and the requests follow the rows' time order, so
    // "blog" at 08:00 is posted before "news" at 09:00.
    for (const CKVREventWebUpdate& webUpdate :
         {MakeEvent<CKVREventWebUpdate>("news", 9, 0), MakeEvent<CKVREventWebUpdate>("blog", 8, 0)})
        database().AddWebUpdate(&webUpdate);
    kvr::test::RequestRecorder host;
    CTodaysEventsPage page(&host, nullptr);

    page.ExecuteAllWebUpdates();

    const auto& requests = host.Deliver();
    // The size is asserted first so that the indexed checks below cannot read past the end.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].message, "Kelvora_AddNoticeWebUpdate");
    EXPECT_EQ(requests[0].name, "blog");
    EXPECT_EQ(requests[1].name, "news");
}

TEST_F(MainWindowTest, DoubleClickEditsOnlyAnEventWithoutOpenNoticeOrLock)
{
    // Installs the recording assistant, so that an edit request for a reminder loads it and logs
    // what it was asked to do.
    Install("Nudgeway");
    for (const CKVREventReminder& reminder :
         {MakeEvent<CKVREventReminder>("noticed", 9, 0), MakeEvent<CKVREventReminder>("locked", 9, 5),
          MakeEvent<CKVREventReminder>("free", 9, 10)})
        database().AddReminder(&reminder);
    // The notice is counted under an upper-case spelling and removed below under the lower-case
    // one, so the count lookup is expected to ignore case.
    KVR_AddPopupReminderNoticeCount("NOTICED");
    LockEverywhere("locked");
    QObject host;
    CTodaysEventsPage page(&host, nullptr);

    // The rows are in time order, so they are the noticed, the locked and the free reminder. Only
    // "free" has neither a notice nor a lock.
    for (int row = 0; row < 3; ++row) {
        QTreeWidgetItem* item = page.GetReminderList()->topLevelItem(row);
        Q_EMIT page.GetReminderList()->itemDoubleClicked(item, 1);
    }

    // Exactly one edit, with modal 1, reaches the assistant, and its library is unloaded
    // afterwards. The other two double clicks load nothing.
    EXPECT_EQ(AssistantLog(), (Lines{"edit reminder free modal 1", "unloaded"}));
    // Drops the count so it does not carry over into other tests.
    KVR_RemovePopupReminderNoticeCount("noticed");
}

TEST_F(MainWindowTest, ContextMenuCommandsActOnTheirEventAfterTheListIsRebuiltUnderTheMenu)
{
    Add(MakeEvent<CKVREventReminder>("call", 9, 0));
    Add(MakeEvent<CKVREventWebUpdate>("news", 9, 0));
    kvr::test::RequestRecorder host;
    CTodaysEventsPage page(&host, nullptr);
    // Numbers the events each rebuild makes, so the two rebuilds add different names: "early 1",
    // then "early 2".
    int added = 0;
    const auto rebuild = [this, &page, &added] {
        // An assistant added events while the menu was open: the rows are made anew, and an
        // earlier event now stands where the menu's row stood.
        const std::string name = "early " + std::to_string(++added);
        Add(MakeEvent<CKVREventReminder>(name, 8, 0));
        Add(MakeEvent<CKVREventWebUpdate>(name, 8, 0));
        // Sent synchronously, so the page rebuilds its rows while the menu is still open, before
        // the command is triggered.
        kvr::SendRegisteredMessage(&page, kvr::RegisterMessage(kvr::UpdateGUIMessageName));
    };

    QTreeWidget* reminders = page.GetReminderList();
    // "call" at 09:00 is row 0 now. After the first rebuild, an 08:00 event stands there instead.
    reminders->setCurrentItem(reminders->topLevelItem(0));
    ChooseFromMenu(reminders, QStringLiteral("Execute Reminder"), rebuild);
    QTreeWidget* webUpdates = page.GetWebUpdateList();
    // By the second menu, "early 1" from the first rebuild holds row 0, so the web update row is
    // found by its name in column 1.
    webUpdates->setCurrentItem(webUpdates->findItems(QStringLiteral("news"), Qt::MatchExactly, 1).front());
    ChooseFromMenu(webUpdates, QStringLiteral("Execute Web Update"), rebuild);

    // Both commands must still name the events whose rows the menus were opened on, "call" and
    // "news", not the "early" events that took row 0.
    const auto& requests = host.Deliver();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].message, "Kelvora_AddNoticeReminder");
    EXPECT_EQ(requests[0].name, "call");
    EXPECT_EQ(requests[1].message, "Kelvora_AddNoticeWebUpdate");
    EXPECT_EQ(requests[1].name, "news");
}

TEST_F(MainWindowTest, TheSelectedRowOfTodaysEventsStaysReadable)
{
    Add(MakeEvent<CKVREventReminder>("call", 9, 0));
    QObject host;
    CTodaysEventsPage page(&host, nullptr);
    page.resize(600, 300);
    page.show();
    // The page is shown and exposed so that grab paints a real frame with the selection colours.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTreeWidget* list = page.GetReminderList();
    // The list takes focus so the selection is drawn as it is in an active list.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));

    const QRect rect = list->visualItemRect(list->topLevelItem(0));
    const QImage row = list->viewport()->grab(rect).toImage();
    // The text stands out from the row's face, sampled at its empty right end.
    const int face = qGray(row.pixel(row.width() - 4, row.height() / 2));
    // Contrast is the largest grey-level distance from the face over every pixel of the row. qGray
    // runs from 0 to 255, so a face of 50 with text at 200 gives 150, which passes the 100
    // threshold.
    int contrast = 0;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x)
            contrast = std::max(contrast, std::abs(qGray(row.pixel(x, y)) - face));
    }
    EXPECT_GT(contrast, 100);
}

// Names are bytes: a file written in another encoding gives names that are not UTF-8, and each
// must still find its event, its notice and its lock.
TEST_F(MainWindowTest, TodaysEventsFindTheEventsAndNoticesOfNamesThatAreNotUtf8)
{
    Install("Nudgeway");
    // The two reminder names differ only in their last byte, and neither is valid UTF-8. The web
    // update name also starts with bytes that are not valid UTF-8.
    const std::string noticed = "Caf\xE9";
    const std::string free = "Caf\xE8";
    const std::string webUpdate = "\xFF\xFEnews";
    Add(MakeEvent<CKVREventReminder>(noticed, 9, 0));
    Add(MakeEvent<CKVREventReminder>(free, 9, 5));
    Add(MakeEvent<CKVREventWebUpdate>(webUpdate, 9, 0));
    // Only the first name has a notice, so of the two double clicks below, only the one on the
    // 09:05 row reaches the assistant.
    KVR_AddPopupReminderNoticeCount(noticed);
    kvr::test::RequestRecorder host;
    CTodaysEventsPage page(&host, nullptr);

    for (int row = 0; row < 2; ++row) {
        QTreeWidgetItem* item = page.GetReminderList()->topLevelItem(row);
        Q_EMIT page.GetReminderList()->itemDoubleClicked(item, 1);
    }
    QTreeWidget* webUpdates = page.GetWebUpdateList();
    webUpdates->setCurrentItem(webUpdates->topLevelItem(0));
    ChooseFromMenu(webUpdates, QStringLiteral("Execute Web Update"));

    // The log line carries the name's raw bytes, so the name reached the assistant unconverted.
    EXPECT_EQ(AssistantLog(), (Lines{"edit reminder " + free + " modal 1", "unloaded"}));
    const auto& requests = host.Deliver();
    ASSERT_EQ(requests.size(), 1U);
    // The request names the web update with its bytes unchanged.
    EXPECT_EQ(requests[0].name, webUpdate);
    KVR_RemovePopupReminderNoticeCount(noticed);
}

TEST_F(MainWindowTest, OpenURLOpensALocalFileWebUpdateAsADocumentNeverAsAProgram)
{
    const std::filesystem::path script = root().path() / "report.html";
    const std::filesystem::path started = root().path() / "started";
    // The file has an .html name but holds a shell script and is made executable for its owner, so
    // running it instead of opening it would create "started".
    kvr::test::WriteFile(script, "#!/bin/sh\ntouch '" + started.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    CKVREventWebUpdate webUpdate = MakeEvent<CKVREventWebUpdate>("report", 9, 0);
    webUpdate.SetURL(script.string());
    Add(webUpdate);
    const kvr::test::OpenedUrls opened({QStringLiteral("file")});
    kvr::test::RequestRecorder host;
    CTodaysEventsPage page(&host, nullptr);
    QTreeWidget* webUpdates = page.GetWebUpdateList();
    webUpdates->setCurrentItem(webUpdates->topLevelItem(0));

    ChooseFromMenu(webUpdates, QStringLiteral("Open URL In A Browser"));

    // Exactly one URL was opened: the file URL built from the script's path.
    EXPECT_EQ(opened.urls,
              QStringList{QUrl::fromLocalFile(QString::fromStdString(script.string())).toString()});
    // The script never ran.
    EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(MainWindowTest, ActionsPageDescribesTheButtonUnderTheMouse)
{
    QObject host;
    CActionsPage page(nullptr, nullptr);
    page.resize(600, 400);
    page.show();
    const auto buttons = page.findChildren<QPushButton*>();
    // The page has ten buttons. The test picks the fourth in findChildren order.
    ASSERT_EQ(buttons.size(), 10);

    // A point at a button's centre fills the title box and the description with that button's
    // texts.
    page.DescribeButtonAt(buttons[3]->geometry().center());
    EXPECT_EQ(page.GetTitleBox()->title(), QStringLiteral("Program Launcher Assistant"));
    EXPECT_EQ(page.GetDescription()->text(), QStringLiteral("This assistant starts programs automatically."));

    // A point over no button, here the title box itself, clears both.
    page.DescribeButtonAt(page.GetTitleBox()->geometry().center());
    EXPECT_TRUE(page.GetTitleBox()->title().isEmpty());
    EXPECT_TRUE(page.GetDescription()->text().isEmpty());
}

TEST_F(MainWindowTest, EveryStartEndsOnTheNewsTabAndATabChangeIsStored)
{
    // Stores the first tab as the last one used; the start must ignore it.
    KVR_SetRegMainDlgPageIndex(0);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());

    // Whatever index was stored, the dialog starts on the news tab.
    EXPECT_EQ(dialog.GetTabs()->currentIndex(), KVR_MAINTAB_TARNWELLTODAY);
    // The news page asked for the remote page (here a refused loopback address, never our site).
    EXPECT_TRUE(dialog.GetSponsorPage()->GetFrame()->IsLoading());
    // With the override cleared, the sponsor page reports its real connect address: the remote
    // page path with the program's name and version as query parameters.
    CSponsorPage::SetRemotePageForTesting({});
    EXPECT_EQ(CSponsorPage::GetConnectAddress(),
              "https://www.tarnwell.example/_webframes/index.html?app=Kelvora&version=1_00&");
    // A tab change is stored: the actions tab is saved as index 1.
    dialog.GetTabs()->setCurrentIndex(KVR_MAINTAB_ACTIONS);
    KVR_RegUnInitRegistry(); // writes the store out
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarnwell"),
                           QStringLiteral("Kelvora"));
    EXPECT_EQ(stored.value(QStringLiteral("MainDlgPageIndex")).toUInt(), 1U);
    // Starting raised no message box.
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, OnceADayStartsInTheTrayOnTheSameDayAndOpenBringsItBack)
{
    // Marks the window as already shown on the fixed clock's day, at its midnight. Together with
    // the show state stored next, the start must keep the window out of sight.
    const std::time_t lastShown = kvr::MakeLocalTime(2026, 12, 12, 0, 0, 0);
    KVR_SetRegMainWndShowState(1);
    KVR_SetLastMainWndShownTime(lastShown);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());

    // Without a system tray (as here) the window waits minimised, so it stays reachable.
    EXPECT_TRUE(!dialog.isVisible() || dialog.isMinimized());
    // Starting hidden must not move the last-shown time.
    EXPECT_EQ(KVR_GetLastMainWndShownTime(), lastShown);

    dialog.OnCommand(KVR_COMMAND_OPEN);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isMinimized());

    // Closing the window does not end the program; Escape does nothing.
    dialog.close();
    // Escape on a QDialog calls reject, so calling reject directly stands for the key.
    dialog.reject();
    EXPECT_FALSE(dialog.IsClosing());
    // After close and reject, the open command still brings the same dialog back, so neither one
    // tore it down.
    dialog.OnCommand(KVR_COMMAND_OPEN);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isMinimized());
}

TEST_F(MainWindowTest, DatePickerMenuNamesTheNextSixDaysWithTheirWeekdays)
{
    // Starting late on the last day of a month, the days after it fall in the next month. Entry 0
    // is "Go To Today", and entries 1 to 6 name the following days with their weekdays.
    const std::vector<std::string> texts =
        CKelvoraMainDialog::DatePickerMenuTexts(kvr::MakeLocalTime(2026, 2, 28, 23, 30, 0));
    ASSERT_EQ(texts.size(), 7U);
    EXPECT_EQ(texts[0], "Go To Today");
    EXPECT_EQ(texts[1], "Go To March 01, 2026 ( Sunday )");
    EXPECT_EQ(texts[6], "Go To March 06, 2026 ( Friday )");
}

TEST_F(MainWindowTest, ChoosingADateShowsItsEvents)
{
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // Choosing a date on the picker switches to Today's Events and moves that page to the date,
    // compared by year, month and day only.
    dialog.GetDatePicker()->setDate(QDate(2027, 1, 5));

    EXPECT_EQ(dialog.GetTabs()->currentIndex(), KVR_MAINTAB_TODAYSEVENTS);
    const kvr::LocalDateTime date = kvr::ToLocalDateTime(dialog.GetTodaysEventsPage()->GetDate());
    EXPECT_EQ((std::tuple{date.year, date.month, date.day}), (std::tuple{2027, 1, 5}));
}

TEST_F(MainWindowTest, AnAssistantClosingFreesItsLibraryThroughTheMainWindow)
{
    Install("Dunmere");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // Two calendar commands load the library once: the log below shows two show calls before a
    // single unload.
    dialog.OnCommand(KVR_COMMAND_CALENDAR);
    dialog.OnCommand(KVR_COMMAND_CALENDAR);
    ASSERT_TRUE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_CALENDAR));

    // Closing the assistant's window queues its deletion and a request to the main window to
    // unload the library.
    dialog.GetModuleSlots().GetUpdateWindows().front()->close();
    // Deferred deletions run first for every object. Then the dialog's own posted events run,
    // which hold the unload request.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&dialog);

    EXPECT_FALSE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_CALENDAR));
    // The worker stops before the library is unloaded.
    EXPECT_EQ(AssistantLog(), (Lines{"show", "show", "worker stopped", "unloaded"}));
}

TEST_F(MainWindowTest, UpdateGUIRefreshesTodaysEventsAndTheOpenAssistants)
{
    Install("Nudgeway");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // The reminder assistant is open before the new event is added, so both the page and the
    // assistant must pick it up from UpdateGUI.
    dialog.OnCommand(KVR_COMMAND_REMINDER);
    const CKVREventReminder reminder = MakeEvent<CKVREventReminder>("call", 9, 0);
    database().AddReminder(&reminder);

    kvr::PostRegisteredMessage(&dialog, kvr::RegisterMessage(kvr::UpdateGUIMessageName));
    QCoreApplication::sendPostedEvents(&dialog);
    // The dialog handles UpdateGUI in the first flush. The assistant's update is logged only after
    // the second flush, which covers all objects.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(Names(dialog.GetTodaysEventsPage()->GetReminderList()), QStringList{QStringLiteral("call")});
    EXPECT_EQ(AssistantLog(), (Lines{"show", "update"}));
}

TEST_F(MainWindowTest, ReloadDatabaseReportsEachFileThatCannotBeLoaded)
{
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // After BreakSaving, the reload is expected to fail for each of the three files, each with its
    // own message, in the order shown.
    BreakSaving();

    kvr::PostRegisteredMessage(&dialog, kvr::RegisterMessage(kvr::ReloadDatabaseMessageName));
    QCoreApplication::sendPostedEvents(&dialog);

    EXPECT_EQ(messages, (Lines{"The Program Launcher database could not not be open or created.",
                               "The Reminder database could not not be open or created.",
                               "The Web Update database could not not be open or created."}));
}

TEST_F(MainWindowTest, MissingAssistantGetsTheNotInstalledMessage)
{
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    dialog.OnCommand(KVR_COMMAND_UNITCONVERTER);
    ASSERT_EQ(messages.size(), 1U);
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the text.
    EXPECT_EQ(messages[0].rfind("The Unit Converter Assistant is not installed", 0), 0U);
}

// The shutdown's refusals, in their order, and the answers that let it go on.
TEST_F(MainWindowTest, ShutdownRefusesInOrderThenCloses)
{
    const std::string modalText =
        "The are one or more modal dialogs open in Kelvora.  Please, close all modal "
        "dialogs before closing Kelvora.";
    const std::string reminderText =
        "There are still Reminder Update Notices open.  Do you want to close Kelvora "
        "without reading them?";
    const std::string webUpdateText =
        "There are still Web Update Update Notices open.  Do you want to close Kelvora "
        "without reading them?";
    const std::string preferencesText =
        "The \"Kelvora Preferences\" dialog is open.  Please, close it before closing Kelvora.";
    // Preferences is installed so that the preferences command opens a window, which the last
    // refusal then names.
    Install("Preferences");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    KVR_AddPopupReminderNoticeCount("reminder");
    KVR_AddPopupWebUpdateNoticeCount("web update");
    dialog.OnCommand(KVR_COMMAND_PREFERENCES);

    // An open modal interface refuses at once, before any question. The count is removed again so
    // the later rounds reach the notices.
    KVR_AddModalInterfaceCount();
    EXPECT_FALSE(dialog.Shutdown());
    KVR_RemoveModalInterfaceCount();
    EXPECT_EQ(messages, Lines{modalText});

    messages.clear();
    // Answers are taken from the front, and the fixture answers OK once none are left. A No to the
    // reminder question stops the shutdown before the web update question is asked.
    answers = {TRELLIS_IDNO};
    EXPECT_FALSE(dialog.Shutdown());
    EXPECT_EQ(messages, Lines{reminderText});

    messages.clear();
    // A Yes passes the reminder question, and a No to the web update question stops there.
    answers = {TRELLIS_IDYES, TRELLIS_IDNO};
    EXPECT_FALSE(dialog.Shutdown());
    EXPECT_EQ(messages, (Lines{reminderText, webUpdateText}));

    messages.clear();
    // With both questions passed, the open preferences window refuses with a plain message, and
    // the dialog does not start closing.
    answers = {TRELLIS_IDYES, TRELLIS_IDYES};
    EXPECT_FALSE(dialog.Shutdown());
    EXPECT_EQ(messages, (Lines{reminderText, webUpdateText, preferencesText}));
    EXPECT_FALSE(dialog.IsClosing());

    // The notices are read and the preferences closed: the exit command now ends the run.
    KVR_RemovePopupReminderNoticeCount("reminder");
    KVR_RemovePopupWebUpdateNoticeCount("web update");
    // Hiding every module closes preferences. With no counts left, the exit command lets Run end
    // with Accepted, and no message is shown.
    dialog.GetModuleSlots().HideAll();
    messages.clear();
    dialog.OnCommand(KVR_COMMAND_EXIT);
    EXPECT_EQ(dialog.Run(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsClosing());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ShutdownHidesAndFreesTheAssistantsAndDestroysTheNotices)
{
    Install("Nudgeway");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    dialog.OnCommand(KVR_COMMAND_REMINDER);
    const CKVREventReminder reminder = MakeEvent<CKVREventReminder>("call", 9, 0);
    database().AddReminder(&reminder);
    // Opens a reminder notices dialog for "call", so the shutdown has a notice to ask about; the
    // single Yes answers that question.
    ShowReminderNotice(database().GetReminderFromName("call"));
    ASSERT_NE(GetReminderNoticesDialog(), nullptr);
    answers = {TRELLIS_IDYES};

    EXPECT_TRUE(dialog.Shutdown());

    // The open reminder assistant is hidden, its worker stopped and its library unloaded, in that
    // order.
    EXPECT_EQ(AssistantLog(), (Lines{"show", "hide", "worker stopped", "unloaded"}));
    // The notices dialog is deleted later, so its pointer turns null only after deferred deletions
    // have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetReminderNoticesDialog(), nullptr);
    EXPECT_FALSE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_REMINDER));
}

// A snooze kept from the previous run whose time has passed returns on the main window's timer,
// through the reminder request the scheduler would post.
TEST_F(MainWindowTest, ASnoozedNoticeKeptFromTheLastRunReturnsOnTheTimer)
{
    std::vector<std::string> sounds;
    // Sounds go to a list instead of playing, so the returning notice's single sound can be
    // counted.
    kvr::SetSoundPlayerForTesting([&sounds](const std::string& path) { sounds.push_back(path); });
    // A snooze entry is a return time and a name separated by a tab, one entry per line. This one
    // came due 60 seconds before the current time.
    KVR_SetRegNudgewaySnoozedReminders(std::to_string(kvr::CurrentTime() - 60) + "\tcall\n");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // Added after the start has loaded the files; the timer ticks only from the event loop.
    const CKVREventReminder reminder = MakeEvent<CKVREventReminder>("call", 9, 0, false);
    database().AddReminder(&reminder);

    // qWaitFor spins the event loop, which lets the main window's timer tick. It gives up after
    // its default timeout of five seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return GetReminderNoticesDialog() != nullptr; }));
    EXPECT_TRUE(KVR_IsPopupReminderNoticeCount("call"));
    // Once the snooze has returned, it is removed from the stored setting.
    EXPECT_EQ(KVR_GetRegNudgewaySnoozedReminders(), "");
    EXPECT_EQ(sounds.size(), 1u);
    // Restores the real sound player and removes the dialog and the count, so later tests start
    // without them.
    kvr::SetSoundPlayerForTesting({});
    CloseNoticesDialogs();
    KVR_RemovePopupReminderNoticeCount("call");
}

// A logout or SIGTERM: a question still open is closed unanswered, and the run ends as "Exit"
// does, without Exit's questions and refusals.
TEST_F(MainWindowTest, EndOfSessionClosesOpenQuestionsThenEndsWithoutAsking)
{
    Install("Nudgeway");
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    dialog.OnCommand(KVR_COMMAND_REMINDER);
    KVR_AddPopupReminderNoticeCount("unread reminder");
    // An unread notice and an open modal interface would each stop a normal exit.
    KVR_AddModalInterfaceCount();

    QDialog question;
    // EndSession runs from a timer while question's own exec loop is running. This stands for a
    // question that is still open when the session ends.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.EndSession(); });
    // The open question is closed without an answer, so exec returns Rejected. Run then ends with
    // Accepted.
    EXPECT_EQ(question.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.Run(), QDialog::Accepted);

    EXPECT_TRUE(dialog.IsClosing());
    // No refusal or question was shown despite the notice and the modal count.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(AssistantLog(), (Lines{"show", "hide", "worker stopped", "unloaded"}));
    // Removing the counts here keeps them out of later tests.
    KVR_RemoveModalInterfaceCount();
    KVR_RemovePopupReminderNoticeCount("unread reminder");
}

TEST_F(MainWindowTest, F1OpensTheMainWindowsHelpPageAndHelpTheStartPage)
{
    // The two help pages are written under the data root's Help directory, and the expected URLs
    // are built from these paths.
    const std::filesystem::path help = root().path() / "Help";
    std::filesystem::create_directory(help);
    kvr::test::WriteFile(help / "index.html", "<html></html>");
    kvr::test::WriteFile(help / "main-window.html", "<html></html>");
    const auto url = [](const std::filesystem::path& page) {
        return QUrl::fromLocalFile(QString::fromStdString(page.string())).toString();
    };
    const kvr::test::OpenedUrls opened({QStringLiteral("file")});
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    // A key press goes to the active window, so the dialog must be active before F1 is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // F1 on a child of the main window opens the page about the main window, and the help command
    // opens the start page, in that order.
    QTest::keyClick(dialog.GetDatePicker(), Qt::Key_F1);
    dialog.OnCommand(KVR_COMMAND_HELP);

    EXPECT_EQ(opened.urls, (QStringList{url(help / "main-window.html"), url(help / "index.html")}));
}

// The pages stand on the theme's background, so a dark theme's lists are not framed with white.
TEST_F(MainWindowTest, PagesTakeTheirBackgroundFromTheTheme)
{
    CKelvoraMainDialog dialog;
    const QPalette dark = kvr::test::DarkPalette();
    dialog.setPalette(dark);
    for (QWidget* page : {static_cast<QWidget*>(dialog.GetTodaysEventsPage()),
                          static_cast<QWidget*>(dialog.GetActionsPage())}) {
        // Each page is sized and grabbed without being shown. The pixel two in from the
        // bottom-right corner must equal the dark palette's Base colour.
        page->resize(600, 400);
        const QImage image = page->grab().toImage();
        EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), dark.color(QPalette::Base).rgb());
    }
}

} // namespace
