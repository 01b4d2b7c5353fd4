// The preferences as the user meets them: the host's main window opens the real library, each
// preference is changed in the window, and the test checks that it reached the settings store and
// its effect (the login entry, the lists of the main window, the reloaded databases).

#include "StringPromptDialog.h"
#include "host/MainWindowFixture.h"
#include "mainwindow/Commands.h"
#include "mainwindow/MainDialog.h"
#include "mainwindow/TodaysEventsPage.h"
#include "operations/SoundPlayer.h"
#include "platform/StartAtLogin.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class PreferencesTest : public kvr::test::MainWindowFixture
{
protected:
    PreferencesTest() { fs::copy_file(KVR_PREFERENCES_FILE, installed); }

    // Opens the preferences from the main window, as the tray menu does.
    QWidget* OpenPreferences()
    {
        if (!mainDialog) {
            mainDialog = std::make_unique<CKelvoraMainDialog>();
            EXPECT_TRUE(mainDialog->Initialise());
        }
        // Finding the window by title and visibility skips a preferences window that was closed
        // but not yet deleted: it is still a top-level widget, only hidden.
        mainDialog->OnCommand(KVR_COMMAND_PREFERENCES);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("Kelvora Preferences") && widget->isVisible())
                return widget;
        }
        // The failure is non-fatal and returns null, so each caller must stop with ASSERT_NE
        // before touching the window.
        ADD_FAILURE() << "the preferences did not open";
        return nullptr;
    }

    // Lets the main window handle what the preferences posted to it.
    void DeliverToHost()
    {
        // The main dialog's queued events are sent first, then every remaining queue, which
        // includes events posted while the first ones ran. Deferred deletions are not sent this
        // way; the tests flush them separately with QEvent::DeferredDelete.
        QCoreApplication::sendPostedEvents(mainDialog.get());
        QCoreApplication::sendPostedEvents();
    }

    // A widget missing under that object name fails the check with the name in the message, and
    // the null pointer is still returned.
    template <typename Widget>
    static Widget* Child(const QWidget* window, const char* name)
    {
        auto* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    const fs::path installed = root().path() / "libPreferences.so";
    std::unique_ptr<CKelvoraMainDialog> mainDialog;
};

TEST_F(PreferencesTest, StartAtLoginChangesTheLoginEntryAtOnce)
{
    // The stored preference starts off, so the box opens unchecked and the first click turns it
    // on.
    KVR_SetRegPrefShowKVRWindowsStart(false);
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    auto* startAtLogin = Child<QCheckBox>(window, "startAtLogin");
    EXPECT_FALSE(startAtLogin->isChecked());

    // A real press and release a few pixels from the left edge, on the indicator, rather than a
    // programmatic click().
    QTest::mouseClick(startAtLogin, Qt::LeftButton, {}, QPoint(4, startAtLogin->height() / 2));
    EXPECT_TRUE(KVR_GetRegPrefShowKVRWindowsStart());
    // Turning the preference on must write the login entry immediately, with the start option on
    // its command line.
    EXPECT_NE(kvr::test::ReadFile(KVR_GetStartAtLoginEntryPath()).find(" /start\n"), std::string::npos);

    startAtLogin->click();
    EXPECT_FALSE(KVR_GetRegPrefShowKVRWindowsStart());
    // Turning it off removes the entry file, not just the stored flag.
    EXPECT_FALSE(fs::exists(KVR_GetStartAtLoginEntryPath()));

    // An entry that cannot be written leaves the preference as it was, and says so.
    const fs::path autostart = fs::path(KVR_GetStartAtLoginEntryPath()).parent_path();
    // Replacing the entry's directory with a plain file of the same name makes the next write of
    // the entry fail.
    fs::remove_all(autostart);
    kvr::test::WriteFile(autostart, "not a directory");
    startAtLogin->click();
    EXPECT_FALSE(startAtLogin->isChecked());
    EXPECT_FALSE(KVR_GetRegPrefShowKVRWindowsStart());
    ASSERT_EQ(messages.size(), 1U);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the given text.
    EXPECT_EQ(messages[0].rfind("Kelvora could not be set to start when you log in", 0), 0U);
    // The blocking file is removed again so that later tests can create the login entry.
    fs::remove(autostart);
}

TEST_F(PreferencesTest, ShowStateToDoListAndNotificationsRoundTripThroughTheSettings)
{
    // Stored value 1 must select the item whose text is checked below.
    KVR_SetRegMainWndShowState(1);
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Child<QComboBox>(window, "showState")->currentText(),
              QStringLiteral("Show the Main Window once a day"));

    Child<QComboBox>(window, "showState")->setCurrentIndex(2);
    EXPECT_TRUE(Child<QCheckBox>(window, "desktopNotifications")->isChecked());
    Child<QCheckBox>(window, "openToDoList")->click();
    Child<QCheckBox>(window, "desktopNotifications")->click();
    EXPECT_EQ(KVR_GetRegMainWndShowState(), 7);
    EXPECT_TRUE(KVR_GetRegTasklowShowToDoListKVRStarts());
    EXPECT_FALSE(KVR_GetRegPrefDesktopNotifications());

    // Flushing the deferred deletion makes the reopened window a new one, built again from the
    // settings store rather than kept from before.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Child<QComboBox>(window, "showState")->currentData().toInt(), 7);
    EXPECT_TRUE(Child<QCheckBox>(window, "openToDoList")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(window, "desktopNotifications")->isChecked());
}

// The window opens tall enough for the word-wrapped notes of every page: none is cut off.
TEST_F(PreferencesTest, EveryNoteShowsWholeAtTheFirstSize)
{
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    auto* pages = window->findChild<QTabWidget*>();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // Switching tabs only queues the layout, so layout requests are flushed before the labels'
        // sizes are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QLabel* label : pages->widget(page)->findChildren<QLabel*>()) {
            if (label->wordWrap() && label->isVisible()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().toStdString();
            }
        }
    }
}

TEST_F(PreferencesTest, AFormatShowsItsExampleAndReachesTheOpenListsAtOnce)
{
    // The reminder file is written before the main dialog exists, so that dialog loads it when
    // first initialised.
    kvr::test::WriteFile(
        fs::path(KVRDC_GetDirNudgeway()) / "default.kvrreminder",
        "<reminder>\nactive=true\nname=call\nruntime=EVERYDAY,FIXED,,21:30\n</reminder>\n\n");
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    const QTreeWidget* reminders = mainDialog->GetTodaysEventsPage()->GetReminderList();
    ASSERT_EQ(reminders->topLevelItemCount(), 1);
    EXPECT_EQ(reminders->topLevelItem(0)->text(0), QStringLiteral("21:30"));
    // The examples are rendered from a fixed sample time and date, not from the clock, so their
    // text is constant.
    EXPECT_EQ(Child<QLabel>(window, "timeExample")->text(), QStringLiteral("10:30"));
    EXPECT_EQ(Child<QLabel>(window, "dateExample")->text(), QStringLiteral("2026/12/12"));

    Child<QComboBox>(window, "timeFormat")->setCurrentIndex(1);
    Child<QComboBox>(window, "dateFormat")->setCurrentIndex(1);
    EXPECT_EQ(KVR_GetRegPrefTimeFormat(), "hh:MM XM");
    EXPECT_EQ(KVR_GetRegPrefDateFormat(), "MM/DD/YY");
    // The examples follow the new formats at once inside the preferences window.
    EXPECT_EQ(Child<QLabel>(window, "timeExample")->text(), QStringLiteral("10:30 AM"));
    EXPECT_EQ(Child<QLabel>(window, "dateExample")->text(), QStringLiteral("12/12/26"));
    DeliverToHost();
    // The main window's list changes only after the posted notification is delivered: 21:30
    // becomes 09:30 PM in the new format.
    EXPECT_EQ(reminders->topLevelItem(0)->text(0), QStringLiteral("09:30 PM"));

    // A stored format the suite does not know is not passed off as one it does.
    KVR_SetRegPrefTimeFormat("HH.MM");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Child<QComboBox>(window, "timeFormat")->currentIndex(), -1);
    EXPECT_EQ(Child<QLabel>(window, "timeExample")->text(), QStringLiteral("Unsupported Date Format"));
}

TEST_F(PreferencesTest, ASoundIsChosenFromTheMediaDirectoryAndPlayed)
{
    // Only the file's name is needed for it to be listed. The play path is replaced below, so the
    // contents are never played.
    kvr::test::WriteFile(fs::path(KVRDC_GetDirMedia()) / "Chime.wav", "RIFF");
    std::vector<std::string> played;
    kvr::SetSoundPlayerForTesting([&played](const std::string& path) { played.push_back(path); });
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    auto* programSound = Child<QComboBox>(window, "sound2");
    EXPECT_EQ(programSound->currentText(), QStringLiteral("No sound"));
    EXPECT_FALSE(Child<QPushButton>(window, "play2")->isEnabled());
    // Index 0 holds the "No sound" item, so the one file in the media directory comes next, at
    // index 1.
    ASSERT_EQ(programSound->findText(QStringLiteral("Chime.wav")), 1);

    Choose(programSound, 1);
    EXPECT_EQ(KVR_GetRegStartholmSoundFileName(), "Chime.wav");
    Child<QPushButton>(window, "play2")->click();
    Choose(Child<QComboBox>(window, "sound0"), 0);
    EXPECT_EQ(KVR_GetRegNudgewaySoundFileName(), KVR_NO_SOUND);
    kvr::SetSoundPlayerForTesting({});

    EXPECT_EQ(played, std::vector{KVRDC_GetDirMedia() + "/Chime.wav"});
}

TEST_F(PreferencesTest, ANewReminderFileInUseIsWhatTheMainWindowShowsAfterTheReload)
{
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    // Index 1 shows the reminder files, as the "default.kvrreminder" item below confirms.
    Child<QComboBox>(window, "databaseKind")->setCurrentIndex(1);
    auto* files = Child<QListWidget>(window, "databaseFiles");
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("default.kvrreminder   (in use)"));
    // The file in use cannot be deleted, so its delete button is disabled.
    EXPECT_FALSE(Child<QPushButton>(window, "delete")->isEnabled());

    // The zero timer is queued before the click, so it runs inside the prompt's modal loop that
    // the click starts, then fills in the prompt and accepts it.
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<CTrellisStringPromptDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->SetText(" holidays ");
        prompt->accept();
    });
    Child<QPushButton>(window, "new")->click();
    // The name is trimmed and given the reminder extension: " holidays " becomes
    // holidays.kvrreminder.
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("holidays.kvrreminder"));
    DeliverToHost();

    // The new file is given one reminder before it is put in use, so the reload has something to
    // show.
    kvr::test::WriteFile(fs::path(KVRDC_GetDirNudgeway()) / "holidays.kvrreminder",
                         "<reminder>\nname=Pack\nruntime=EVERYDAY,FIXED,,08:00\n</reminder>\n\n");
    Child<QPushButton>(window, "use")->click();
    EXPECT_EQ(KVR_GetRegNudgewayDatabaseFileName(), "holidays.kvrreminder");
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("holidays.kvrreminder   (in use)"));
    DeliverToHost();

    EXPECT_EQ(database().GetReminderFileName(), "holidays.kvrreminder");
    const QTreeWidget* reminders = mainDialog->GetTodaysEventsPage()->GetReminderList();
    ASSERT_EQ(reminders->topLevelItemCount(), 1);
    // Column 1 holds the name; the Today page's column 0 holds the time, as the earlier test
    // checks.
    EXPECT_EQ(reminders->topLevelItem(0)->text(1), QStringLiteral("Pack"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreferencesTest, ClosingTheWindowFreesTheLibraryAndLetsKelvoraEnd)
{
    QWidget* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(OpenPreferences(), window);
    ASSERT_TRUE(mainDialog->GetModuleSlots().IsLoaded(KVR_MODULE_PREFERENCES));

    // The window is made active before Escape is sent to it.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    // The window's deletion must run before the host is given the messages it leads to; only then
    // can the library's slot be emptied.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DeliverToHost();

    EXPECT_FALSE(mainDialog->GetModuleSlots().IsLoaded(KVR_MODULE_PREFERENCES));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(installed));
    // Shutdown succeeds with the preferences library already released.
    EXPECT_TRUE(mainDialog->Shutdown());
}

} // namespace
