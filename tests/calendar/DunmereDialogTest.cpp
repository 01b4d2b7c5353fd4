// The calendar assistant's window: opened and freed through the host's real loader, its keys and
// menus, and its reload when the host forwards "Kelvora_UpdateGUI".

#include "DunmereDialog.h"

#include "CalendarCtrl.h"
#include "CalendarTestEvents.h"
#include "MainWindowFixture.h"
#include "MessageNames.h"
#include "ModuleHostWindow.h"
#include "operations/AssistantExports.h"
#include "support/GuiTestApplication.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace {

using namespace kvr::calendar;

// Drives the calendar assistant's window through a host window, inside a Qt application registered
// here as a global test environment. The first test loads a copy of the built library through the
// host's module slots. It checks that two Shows give one window, that closing it unloads the
// library once deferred deletes and the host's posted events are delivered, and that HideAll
// removes both at once. The other tests build the dialog directly, send keys and menu triggers,
// and read the stored settings and the calendar view back, while the fixture's messages collect
// what the dialog tells the user.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class DunmereDialogTest : public kvr::test::MainWindowFixture
{
protected:
    // Finds the assistant's windows by their title among all top-level widgets, so a test can
    // count them without asking the host; an empty result means none is open.
    static std::vector<QWidget*> CalendarWindows()
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("Calendar Assistant"))
                windows.push_back(widget);
        }
        return windows;
    }

    // Finds a menu-bar entry by its title, then an action in its menu by text; an entry with no
    // menu is returned itself whatever text is asked. Returns null when nothing matches, so
    // callers that use the result straight away expect the entry to exist.
    static QAction* MenuAction(const QWidget* window, const QString& menuTitle, const QString& text)
    {
        for (const QAction* menu : window->findChild<QMenuBar*>()->actions()) {
            if (menu->text() != menuTitle)
                continue;
            if (menu->menu() == nullptr)
                return const_cast<QAction*>(menu);
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    // Key clicks go to the active window, so the helper waits until the window is really active
    // before the test sends any.
    static void Activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(DunmereDialogTest, TheHostOpensOneWindowAndFreesTheLibraryWhenItCloses)
{
    const std::filesystem::path library = root().path() / "libDunmere.so";
    // The library is copied into the fixture's root, the path IsLibraryLoaded is asked about
    // afterwards.
    std::filesystem::copy_file(KVR_DUNMERE_FILE, library);
    kvr::test::ModuleHostWindow host;

    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));
    // A second Show must not open a second window; the count below checks it.
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));

    ASSERT_EQ(CalendarWindows().size(), 1U);
    QWidget* window = CalendarWindows().front();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host.slots.GetUpdateWindows(), std::vector<QWidget*>{window});
    EXPECT_TRUE(messages.empty());

    window->close();
    // close() only schedules deletion: the DeferredDelete events destroy the window, then the
    // host's own posted events are delivered before the unload is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_TRUE(CalendarWindows().empty());
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_CALENDAR));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));

    // At shutdown the window goes at once and the library with it.
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));
    // Nothing posted is delivered after HideAll, so the window and the library must already be
    // gone when it returns.
    host.slots.HideAll();
    EXPECT_TRUE(CalendarWindows().empty());
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
}

TEST_F(DunmereDialogTest, KeysSwitchTheViewGoToTodayAndToggleTooltipsButEscapeDoesNotClose)
{
    kvr::test::ModuleHostWindow host;
    // Built directly rather than through the loader; the test deletes it itself at the end.
    auto* dialog = new CDunmereDialog(nullptr, &host);
    Activate(dialog);
    CCalendarCtrl* calendar = dialog->GetCalendar();
    // No stored view: the year.
    EXPECT_EQ(calendar->Mode(), CalendarViewMode::Year);

    // Each function key switches the view and also stores the mode's integer value in the
    // settings.
    const std::pair<Qt::Key, CalendarViewMode> keys[] = {{Qt::Key_F5, CalendarViewMode::Day},
                                                         {Qt::Key_F6, CalendarViewMode::Week},
                                                         {Qt::Key_F7, CalendarViewMode::Month},
                                                         {Qt::Key_F8, CalendarViewMode::Year}};
    for (const auto& [key, mode] : keys) {
        QTest::keyClick(calendar, key);
        EXPECT_EQ(calendar->Mode(), mode);
        EXPECT_EQ(KVR_GetRegDunmereViewMode(), static_cast<int>(mode));
    }
    // F8 left the calendar on the year, so F7 goes back to the month and the Calendar Mode menu's
    // check is seen to follow a key.
    QTest::keyClick(calendar, Qt::Key_F7);
    EXPECT_TRUE(MenuAction(dialog, QStringLiteral("Calendar Mode"), QStringLiteral("Month"))->isChecked());

    // Moving three periods away first shows that T really returns to 10:30 on 12 December 2026 and
    // does not merely stay put.
    calendar->Navigate(3);
    QTest::keyClick(calendar, Qt::Key_T);
    EXPECT_EQ(calendar->View().CurrentDate(), (CalendarTime{2026, 12, 12, 10, 30, 0}));

    QTest::keyClick(calendar, Qt::Key_I);
    EXPECT_FALSE(KVR_GetRegDunmereShowTooltipInfo());

    // Escape is sent to the calendar, yet the dialog stays visible.
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    delete dialog;
}

TEST_F(DunmereDialogTest, ShowOptionsAndTheHostsUpdateReloadTheCalendar)
{
    // The mode is stored before the dialog is built so it opens on the week, whose cell 0 holds
    // the daily reminder.
    KVR_SetRegDunmereViewMode(static_cast<int>(CalendarViewMode::Week));
    kvr::test::AddReminder("call", kvr::test::DailyAt(9, 0));
    kvr::test::ModuleHostWindow host;
    auto* dialog = new CDunmereDialog(nullptr, &host);
    Activate(dialog);
    const CalendarView& view = dialog->GetCalendar()->View();
    EXPECT_EQ(view.Events().ReminderCount(0), 1);

    // The menu entry turns the stored setting off and reloads the view at once; the second trigger
    // turns it back on.
    MenuAction(dialog, QStringLiteral("View Option"), QStringLiteral("Show Reminders"))->trigger();
    EXPECT_FALSE(KVR_GetRegDunmereShowReminder());
    EXPECT_EQ(view.Events().ReminderCount(0), 0);
    MenuAction(dialog, QStringLiteral("View Option"), QStringLiteral("Show Reminders"))->trigger();

    kvr::test::AddReminder("write", kvr::test::DailyAt(9, 0));
    // A reminder added behind the dialog appears only once the registered UpdateGUI message is
    // posted and delivered.
    kvr::PostRegisteredMessage(dialog, kvr::RegisterMessage(kvr::UpdateGUIMessageName));
    QCoreApplication::sendPostedEvents(dialog);
    EXPECT_EQ(view.Events().ReminderCount(0), 2);
    delete dialog;
}

TEST_F(DunmereDialogTest, ExportICalendarWritesTheShownRemindersAndSaysWhereOrWhyNot)
{
    kvr::test::AddReminder("call", kvr::test::DailyAt(9, 0));
    kvr::test::AddReminder("switched off", kvr::test::DailyAt(9, 0), false);
    CDunmereDialog dialog(nullptr, nullptr);
    const std::string file = root().path() / "reminders.ics";

    dialog.ExportICalendarTo(file);
    // This path runs through the file just written as if it were a directory, so the write fails
    // with the system's Not a directory text.
    dialog.ExportICalendarTo(file + "/inside a file.ics");

    const std::string text = kvr::test::ReadFile(file);
    EXPECT_NE(text.find("SUMMARY:call\r\n"), std::string::npos);
    // The inactive reminder is left out of the file.
    EXPECT_EQ(text.find("switched off"), std::string::npos);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"The reminders were exported to the iCalendar file.\n\n" + file,
                                        "The iCalendar file could not be written.\n\n" + file +
                                            "/inside a file.ics: Not a directory"}));
}

} // namespace
