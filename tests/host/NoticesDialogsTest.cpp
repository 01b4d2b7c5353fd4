/*
 * Tests the two notices dialogs, one for reminders and one for web update results, which
 * ShowReminderNotice and ShowWebUpdateNotice open and fill. Later notices of a kind go to the
 * dialog already open, reached through GetReminderNoticesDialog or GetWebUpdateNoticesDialog. A
 * row stands for one event name, and each shown name is also counted in the popup notice counts
 * that the rest of the program reads. The fixture records played sounds, answers every question
 * with its answer field, and makes a RequestRecorder the host window, so requests such as
 * re-running a web update or returning a snoozed reminder are read back with Deliver. Snoozes are
 * stored in the settings and survive a re-initialised registry, which one test uses to stand for a
 * restart.
 */
#include "notices/NoticesDialogs.h"

#include "HostTestSupport.h"
#include "HostWindow.h"
#include "MessageDialog.h"
#include "RegisteredMessages.h"
#include "TrellisStaticEx.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "handlers/EventHandlers.h"
#include "notices/ChangesWindow.h"
#include "notices/NoticesDialogSink.h"
#include "notices/ReminderNoticesDialog.h"
#include "notices/SnoozedReminders.h"
#include "notices/WebUpdateNoticesDialog.h"
#include "operations/PopupNotices.h"
#include "operations/SoundPlayer.h"
#include "settings/DirectoryCatalog.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"
#include "support/OpenedUrls.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvr::test::AddReminder;
using kvr::test::AddWebUpdate;

// Registers the GUI test environment with googletest during static initialisation; the pointer is
// kept only so that the call is made.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// Names are bytes: those of a file in another encoding are not UTF-8, and names that differ only
// in such a byte are different names.
const std::vector<std::string> notUtf8Names{"Caf\xE9", "Caf\xE8", "Caf\xC3\xA9"};
// TearDown removes the counts of every name in this list, so any name a test shows must be listed
// here, or its count would reach the next test.
const std::vector<std::string> testNames{"Alpha",   "Beta",    "Gamma",      "Delta",
                                         "Caf\xE9", "Caf\xE8", "Caf\xC3\xA9"};

class NoticesDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is initialised first because the settings setters below write into it.
        KVR_RegInitRegistry();
        kvr::SetSoundPlayerForTesting([this](const std::string& path) { sounds.push_back(path); });
        // Every message box is recorded and answered with answer, which is read when each question
        // is asked, so a test can change it between actions.
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            questions.push_back(message);
            return answer;
        });
        KVR_SetRegNudgewaySoundFileName("Reminder Bell.wav");
        KVR_SetRegWatchcombeSoundFileName("UpdateNotice - Default.wav");
        // Clears the stored snoozes and loads the empty list, so no snooze left by another test
        // comes back.
        KVR_SetRegNudgewaySnoozedReminders("");
        GetSnoozedReminders().Load();
        // The recorder becomes the host window, so requests that the dialogs send to the main
        // window are recorded, not handled.
        Trellis_SetHostWindow(&mainWindow);
    }

    void TearDown() override
    {
        // Dialogs are closed before the host window is cleared and the database emptied, the
        // reverse of the setup order.
        CloseNoticesDialogs();
        Trellis_SetHostWindow(nullptr);
        // CloseNoticesDialogs leaves the counts as they are (the shutdown test checks this), so
        // each name's counts are dropped here.
        for (const std::string& name : testNames) {
            KVR_RemovePopupReminderNoticeCount(name);
            KVR_RemovePopupWebUpdateNoticeCount(name);
        }
        GetGlobalData()->database.Clear();
        Trellis_SetMessageDialogHandlerForTesting({});
        kvr::SetSoundPlayerForTesting({});
        // The registry is uninitialised last, after everything that reads settings has finished.
        KVR_RegUnInitRegistry();
    }

    static QTreeWidget* ListOf(QWidget* dialog)
    {
        // Both dialogs name their list "noticesList", so one lookup serves either kind.
        return dialog->findChild<QTreeWidget*>(QStringLiteral("noticesList"));
    }
    static QPushButton* Button(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Column 0 is the name; column 1 is the description or the result.
    static std::vector<std::string> Rows(QWidget* dialog, int column = 0)
    {
        std::vector<std::string> rows;
        QTreeWidget* list = ListOf(dialog);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.push_back(list->topLevelItem(row)->text(column).toStdString());
        return rows;
    }

    static int SelectedRow(QWidget* dialog)
    {
        QTreeWidget* list = ListOf(dialog);
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        // Returns -1 when no row, or more than one row, is selected, so a multi-selection is never
        // mistaken for row 0.
        return selected.size() == 1 ? list->indexOfTopLevelItem(selected.front()) : -1;
    }

    static void ClickRow(QWidget* dialog, int row)
    {
        QTreeWidget* list = ListOf(dialog);
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // A real mouse click at the centre of the row, through the viewport, so selection handling
        // runs as it does for a user.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Waits until the dialog behind pointer has been deleted.
    template <typename Dialog>
    static bool IsDeleted(const QPointer<Dialog>& pointer)
    {
        // qWaitFor spins the event loop until deleteLater has run or its default timeout of five
        // seconds passes. A QPointer turns null once its object is destroyed.
        return QTest::qWaitFor([&pointer] { return pointer.isNull(); });
    }

    kvr::test::ScopedDataRoot dataRoot;
    kvr::test::RequestRecorder mainWindow;
    std::vector<std::string> sounds;
    std::vector<TRELLIS_MESSAGE> questions;
    // No is the default answer, so an unexpected question keeps the dialog open instead of closing
    // it.
    int answer = TRELLIS_IDNO;
};

std::string Description(CReminderNoticesDialog* dialog)
{
    // Reads the detail pane, which shows the whole description with escaped line breaks turned
    // into real ones.
    return dialog->findChild<CTrellisStaticEx*>(QStringLiteral("descriptionStatic"))->GetWindowText();
}

TEST_F(NoticesDialogsTest, FirstReminderNoticeOpensAndSelectsLaterOnesAppendWithoutMovingTheSelection)
{
    // The description is stored with a backslash followed by n. The detail pane shows it as a line
    // break, and the list's column shows it as a space.
    ShowReminderNotice(AddReminder("Alpha", "Call Ann\\nabout https://example.org/plan"));
    CReminderNoticesDialog* dialog = GetReminderNoticesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isWindow());
    // The dialog is a top-level window without a parent, although a host window is set.
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reminder Notices"));
    QTreeWidget* list = ListOf(dialog);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Description"));
    EXPECT_EQ(list->columnWidth(0), 256);
    EXPECT_EQ(SelectedRow(dialog), 0);
    // Focus can be checked only when the window is active, which a test run cannot promise.
    EXPECT_TRUE(list->hasFocus() || !dialog->isActiveWindow());
    EXPECT_EQ(Description(dialog), "Call Ann\nabout https://example.org/plan");
    EXPECT_TRUE(Button(dialog, "discardNoticeButton")->isEnabled());

    // Later notices append rows and leave row 0 selected, with its description still shown.
    ShowReminderNotice(AddReminder("Beta", "Water the plants"));
    ShowReminderNotice(AddReminder("Gamma", ""));

    EXPECT_EQ(GetReminderNoticesDialog(), dialog);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // The list shows a description on one line.
    EXPECT_EQ(Rows(dialog, 1),
              (std::vector<std::string>{"Call Ann about https://example.org/plan", "Water the plants", ""}));
    EXPECT_EQ(SelectedRow(dialog), 0);
    EXPECT_EQ(Description(dialog), "Call Ann\nabout https://example.org/plan");
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 3);
    // Each notice plays the configured file from the media directory, so three notices give three
    // identical paths.
    const std::string bell = KVRDC_GetDirMedia() + KVR_PATH_SEPARATOR + "Reminder Bell.wav";
    EXPECT_EQ(sounds, (std::vector<std::string>{bell, bell, bell}));
}

TEST_F(NoticesDialogsTest, ASnoozedNoticeLeavesTheListAndReturnsWhenItsTimeComesAlsoAfterARestart)
{
    // A fixed now makes each return time exact: now plus the minutes times 60.
    const std::time_t now = 1'800'000'000;
    const kvr::test::ScopedFixedTime clock(now);
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        ShowReminderNotice(AddReminder(name, ""));
    QPointer<CReminderNoticesDialog> dialog = GetReminderNoticesDialog();
    QPushButton* snooze = Button(dialog, "snoozeButton");
    ASSERT_TRUE(snooze->isEnabled());
    const QList<QAction*> choices = snooze->menu()->actions();
    // Four snooze lengths are offered, the first 5 minutes and the last 60.
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices[0]->text(), QStringLiteral("5 Minutes"));
    EXPECT_EQ(choices[3]->text(), QStringLiteral("60 Minutes"));

    // "Alpha" for 30 minutes, "Beta" (which took its place) for 5.
    choices[2]->trigger();
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(SelectedRow(dialog), 0);
    choices[0]->trigger();
    EXPECT_EQ(Rows(dialog), std::vector<std::string>{"Gamma"});
    // A snoozed notice is no longer counted; only Gamma's count is left.
    EXPECT_FALSE(KVR_IsPopupReminderNoticeCount("Alpha"));
    EXPECT_FALSE(KVR_IsPopupReminderNoticeCount("Beta"));
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 1);

    // A restart: the snoozed notices are read back from the settings.
    KVR_RegUnInitRegistry();
    KVR_RegInitRegistry();
    GetSnoozedReminders() = CKVRSnoozedReminders();
    GetSnoozedReminders().Load();
    // That is 1'800'000'000 + 1800 for Alpha and 1'800'000'000 + 300 for Beta.
    EXPECT_EQ(GetSnoozedReminders().GetReturnTime("Alpha"), now + 30 * 60);
    EXPECT_EQ(GetSnoozedReminders().GetReturnTime("Beta"), now + 5 * 60);

    // Each returns as a request to show its notice when its time comes, and only then.
    ReleaseDueSnoozedReminders(now + 5 * 60 - 1);
    EXPECT_TRUE(mainWindow.Deliver().empty());
    // At exactly now + 300, Beta is released as an add-notice request whose parameter is the
    // reminder's address in the database.
    ReleaseDueSnoozedReminders(now + 5 * 60);
    const auto beta =
        reinterpret_cast<kvr::MessageWParam>(GetGlobalData()->database.GetReminderFromName("Beta"));
    const std::vector<kvr::test::RequestRecorder::Request> betaReturns{
        {"Kelvora_AddNoticeReminder", "Beta", beta}};
    EXPECT_EQ(mainWindow.Deliver(), betaReturns);
    // "Alpha" was deleted meanwhile: its snooze ends without a notice.
    GetGlobalData()->database.DeleteReminder(GetGlobalData()->database.GetReminderFromName("Alpha"));
    // At now + 3600 Alpha is due but gone, so no request is added and Deliver still holds only
    // Beta's. Both snoozes end, and the stored setting is emptied.
    ReleaseDueSnoozedReminders(now + 60 * 60);
    EXPECT_EQ(mainWindow.Deliver(), betaReturns);
    EXPECT_EQ(GetSnoozedReminders().GetCount(), 0);
    EXPECT_EQ(KVR_GetRegNudgewaySnoozedReminders(), "");
}

TEST_F(NoticesDialogsTest, SnoozingTheLastNoticeClosesTheDialogAndAnEarlyNoticeEndsTheSnooze)
{
    const kvr::test::ScopedFixedTime clock(1'800'000'000);
    CKVREventReminder* alpha = AddReminder("Alpha", "");
    ShowReminderNotice(alpha);
    QPointer<CReminderNoticesDialog> dialog = GetReminderNoticesDialog();
    // Action 1 snoozes the only row for 10 minutes. The dialog then deletes itself without a
    // question because no row is left.
    Button(dialog, "snoozeButton")->menu()->actions()[1]->trigger();
    EXPECT_TRUE(IsDeleted(dialog));
    EXPECT_TRUE(questions.empty());
    // The lookup uses "alpha" for the reminder named "Alpha", so snooze names are matched ignoring
    // case.
    ASSERT_EQ(GetSnoozedReminders().GetReturnTime("alpha"), 1'800'000'000 + 10 * 60);

    // The reminder comes due again before its snooze ends: shown now, not once more later.
    ShowReminderNotice(alpha);
    // The early notice shows the reminder at once and removes its snooze, so it will not return
    // again at the snooze time.
    EXPECT_EQ(Rows(GetReminderNoticesDialog()), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(GetSnoozedReminders().GetCount(), 0);
}

TEST_F(NoticesDialogsTest, TwoNoticesOfOneReminderGiveOneRowOneCountAndTwoSounds)
{
    CKVREventReminder* alpha = AddReminder("Alpha", "");
    ShowReminderNotice(alpha);
    // A second notice of the same reminder adds no row and no count, but it still plays the sound.
    ShowReminderNotice(alpha);

    EXPECT_EQ(Rows(GetReminderNoticesDialog()), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 1);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(NoticesDialogsTest, SelectingARowShowsTheStoredDescriptionOrNothingForADeletedReminder)
{
    ShowReminderNotice(AddReminder("Alpha", "first"));
    ShowReminderNotice(AddReminder("Beta", "second\\nline"));
    CReminderNoticesDialog* dialog = GetReminderNoticesDialog();

    // Clicking the second row shows its description, with the escaped break turned into a real
    // one.
    ClickRow(dialog, 1);
    EXPECT_EQ(Description(dialog), "second\nline");

    // Deleting Alpha from the database leaves its row in place. Selecting that row then shows an
    // empty description, so the pane's text is looked up in the database when the row is selected.
    GetGlobalData()->database.DeleteReminder(GetGlobalData()->database.GetReminderFromName("Alpha"));
    ClickRow(dialog, 0);
    EXPECT_EQ(SelectedRow(dialog), 0);
    EXPECT_EQ(Description(dialog), "");
}

TEST_F(NoticesDialogsTest, DiscardingSelectsTheRowThatTookItsPlaceOrTheNewLastAndTheLastRowCloses)
{
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
        ShowReminderNotice(AddReminder(name, ""));
    QPointer<CReminderNoticesDialog> dialog = GetReminderNoticesDialog();
    QPushButton* discard = Button(dialog, "discardNoticeButton");

    // Discarding Beta, on row 1, lets Gamma take its place; Gamma is selected, and Beta's count is
    // gone.
    ClickRow(dialog, 1);
    QTest::mouseClick(discard, Qt::LeftButton);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Alpha", "Gamma", "Delta"}));
    EXPECT_EQ(SelectedRow(dialog), 1);
    EXPECT_FALSE(KVR_IsPopupReminderNoticeCount("Beta"));

    // Discarding Delta, the last row, selects the new last row: Gamma at index 1.
    ClickRow(dialog, 2);
    QTest::mouseClick(discard, Qt::LeftButton);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(SelectedRow(dialog), 1);

    // Two more discards empty the list. The last one closes and deletes the dialog without asking.
    QTest::mouseClick(discard, Qt::LeftButton);
    QTest::mouseClick(discard, Qt::LeftButton);
    EXPECT_EQ(GetReminderNoticesDialog(), nullptr);
    EXPECT_TRUE(IsDeleted(dialog));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 0);
}

TEST_F(NoticesDialogsTest, ClosingWithRowsAsksAndYesDropsEveryCount)
{
    // The three ways a user can close the dialog must behave alike, so each is run in turn under
    // its own trace label.
    const std::vector<std::pair<const char*, std::function<void(QDialog*)>>> ways{
        {"Close button", [](QDialog* d) { QTest::mouseClick(Button(d, "closeButton"), Qt::LeftButton); }},
        {"Escape", [](QDialog* d) { QTest::keyClick(ListOf(d), Qt::Key_Escape); }},
        {"close box", [](QDialog* d) { d->close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        ShowReminderNotice(AddReminder("Alpha", ""));
        ShowReminderNotice(AddReminder("Beta", ""));
        QPointer<CReminderNoticesDialog> dialog = GetReminderNoticesDialog();
        questions.clear();

        // A No keeps the dialog open with both rows still counted.
        answer = TRELLIS_IDNO;
        close(dialog);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].title, "Warning");
        EXPECT_EQ(questions[0].flags, 52u);
        EXPECT_EQ(questions[0].text,
                  "There are still active reminders.  Are you sure you want to close this dialog?");
        EXPECT_EQ(GetReminderNoticesDialog(), dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 2);

        // A Yes closes and deletes the dialog and drops every row's count.
        answer = TRELLIS_IDYES;
        close(dialog);
        EXPECT_EQ(GetReminderNoticesDialog(), nullptr);
        EXPECT_TRUE(IsDeleted(dialog));
        EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 0);
        // The database is emptied so the next round can add Alpha and Beta afresh.
        GetGlobalData()->database.Clear();
    }
}

TEST_F(NoticesDialogsTest, WebUpdateWarningAndAnEmptyListClosesWithoutAQuestion)
{
    ShowWebUpdateNotice(AddWebUpdate("Alpha", "https://example.org/news"), KVR_WURESULT_CONTENTCHANGED, "");
    QPointer<CWebUpdateNoticesDialog> dialog = GetWebUpdateNoticesDialog();
    answer = TRELLIS_IDYES;
    // reject is the Escape path. With a row still listed, it asks its own web update question, and
    // Yes then deletes the dialog and drops the count.
    dialog->reject();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              "There are still active web update.  Are you sure you want to close this dialog?");
    EXPECT_TRUE(IsDeleted(dialog));
    EXPECT_EQ(KVR_GetPopupWebUpdateNoticeCount(), 0);
}

TEST_F(NoticesDialogsTest, ResultColumnShowsTheAddressTheKeywordsOrTheError)
{
    CKVREventWebUpdate* webUpdate = AddWebUpdate("Alpha", "https://example.org/news");
    // Content, modification time, size and automatic results show the address. Found keywords show
    // the keywords text passed in. Connection and memory failures show the manager's result
    // string, and 57, a value outside the handled states, gets the fallback text.
    const std::vector<std::pair<int, std::string>> cases{
        {KVR_WURESULT_CONTENTCHANGED, "https://example.org/news"},
        {KVR_WURESULT_MODTIMECHANGED, "https://example.org/news"},
        {KVR_WURESULT_SIZECHANGED, "https://example.org/news"},
        {KVR_WURESULT_AUTOMATIC, "https://example.org/news"},
        {KVR_WURESULT_KEYWORDSFOUND, "Keywords found: tea"},
        {KVR_WURESULT_CANNOTCONNECT, CWebUpdateManager::GetResultString(KVR_WURESULT_CANNOTCONNECT)},
        {KVR_WURESULT_OUTOFMEMORY, CWebUpdateManager::GetResultString(KVR_WURESULT_OUTOFMEMORY)},
        {57, "ERROR: Value not handled."},
    };
    for (const auto& [state, text] : cases) {
        EXPECT_EQ(CWebUpdateNoticesDialog::ResultColumnText(
                      *webUpdate, static_cast<KVR_WEBUPDATEMGR_RESULT_STATE>(state), "Keywords found: tea"),
                  text)
            << state;
    }
}

TEST_F(NoticesDialogsTest, TwoResultsOfOneWebUpdateUpdateItsRowInPlace)
{
    ShowWebUpdateNotice(AddWebUpdate("Alpha", "https://example.org/a"), KVR_WURESULT_CONTENTCHANGED, "");
    ShowWebUpdateNotice(AddWebUpdate("Beta", "https://example.org/b"), KVR_WURESULT_SIZECHANGED, "");
    CWebUpdateNoticesDialog* dialog = GetWebUpdateNoticesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Web Update Notices"));
    EXPECT_EQ(ListOf(dialog)->headerItem()->text(1), QStringLiteral("URL or Results"));

    // The name is the web update's identity whatever its case.
    CKVREventWebUpdate renamed = *GetGlobalData()->database.GetWebUpdateFromName("Alpha");
    renamed.SetName("ALPHA");
    ShowWebUpdateNotice(&renamed, KVR_WURESULT_KEYWORDSFOUND, "Keywords found: tea");

    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Rows(dialog, 1), (std::vector<std::string>{"Keywords found: tea", "https://example.org/b"}));
    // There are still two rows and two counts, but each of the three results played the sound.
    EXPECT_EQ(KVR_GetPopupWebUpdateNoticeCount(), 2);
    EXPECT_EQ(SelectedRow(dialog), 0);
    const std::string notice = KVRDC_GetDirMedia() + KVR_PATH_SEPARATOR + "UpdateNotice - Default.wav";
    EXPECT_EQ(sounds, (std::vector<std::string>{notice, notice, notice}));
}

TEST_F(NoticesDialogsTest, NoSoundSettingIsSilent)
{
    // Setting KVR_NO_SOUND for either kind plays nothing for that kind.
    KVR_SetRegNudgewaySoundFileName(KVR_NO_SOUND);
    KVR_SetRegWatchcombeSoundFileName(KVR_NO_SOUND);
    ShowReminderNotice(AddReminder("Alpha", ""));
    ShowWebUpdateNotice(AddWebUpdate("Alpha", "https://example.org"), KVR_WURESULT_AUTOMATIC, "");
    EXPECT_TRUE(sounds.empty());
}

TEST_F(NoticesDialogsTest, OpenURLAndReexecuteActOnTheSelectedWebUpdateAndMoveOn)
{
    kvr::test::OpenedUrls opened;
    CKVREventWebUpdate* alpha = AddWebUpdate("Alpha", "https://example.org/a");
    // Alpha gets a secondary address, yet Open URL is expected to open the primary one.
    alpha->SetURLSecondary("https://example.org/secondary");
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        ShowWebUpdateNotice(AddWebUpdate(name, std::string("https://example.org/") + name),
                            KVR_WURESULT_CONTENTCHANGED, "");
    CWebUpdateNoticesDialog* dialog = GetWebUpdateNoticesDialog();
    for (const char* button : {"discardNoticeButton", "openURLButton", "reexecuteButton"})
        EXPECT_TRUE(Button(dialog, button)->isEnabled()) << button;

    // Opening acts on the selected row 0 and then moves the selection to row 1.
    QTest::mouseClick(Button(dialog, "openURLButton"), Qt::LeftButton);
    EXPECT_EQ(opened.urls, QStringList{QStringLiteral("https://example.org/a")});
    EXPECT_EQ(SelectedRow(dialog), 1);

    // Re-execute posts a request for the selected Beta, carrying its database address, then
    // selects row 2.
    QTest::mouseClick(Button(dialog, "reexecuteButton"), Qt::LeftButton);
    const auto beta =
        reinterpret_cast<kvr::MessageWParam>(GetGlobalData()->database.GetWebUpdateFromName("Beta"));
    EXPECT_EQ(mainWindow.Deliver(), (std::vector<kvr::test::RequestRecorder::Request>{
                                        {"Kelvora_AddNoticeWebUpdate", "Beta", beta}}));
    EXPECT_EQ(SelectedRow(dialog), 2);

    // A double click opens too; on the last row the selection stays.
    QTreeWidget* list = ListOf(dialog);
    const QPoint point = list->visualItemRect(list->topLevelItem(2)).center();
    // The item view takes a double click only on the row its preceding press was on.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
    // The last row has no row after it, so the selection stays. Opening removes no row and drops
    // no count.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls.back(), QStringLiteral("https://example.org/Gamma"));
    EXPECT_EQ(SelectedRow(dialog), 2);
    EXPECT_EQ(Rows(dialog).size(), 3u);
    EXPECT_EQ(KVR_GetPopupWebUpdateNoticeCount(), 3);
}

TEST_F(NoticesDialogsTest, OpenURLAndReexecuteDoNothingForAWebUpdateThatIsGone)
{
    kvr::test::OpenedUrls opened;
    ShowWebUpdateNotice(AddWebUpdate("Alpha", "https://example.org/a"), KVR_WURESULT_CONTENTCHANGED, "");
    ShowWebUpdateNotice(AddWebUpdate("Beta", "https://example.org/b"), KVR_WURESULT_CONTENTCHANGED, "");
    // Alpha, the selected row, is deleted from the database before the buttons are clicked.
    GetGlobalData()->database.DeleteWebUpdate(GetGlobalData()->database.GetWebUpdateFromName("Alpha"));
    CWebUpdateNoticesDialog* dialog = GetWebUpdateNoticesDialog();

    QTest::mouseClick(Button(dialog, "openURLButton"), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, "reexecuteButton"), Qt::LeftButton);

    // Neither button opens, posts or asks anything, and the selection does not move.
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(mainWindow.Deliver().empty());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(SelectedRow(dialog), 0);
}

TEST_F(NoticesDialogsTest, OpenURLOpensALocalFileWebUpdateAsADocumentNeverAsAProgram)
{
    const kvr::test::TemporaryDirectory directory;
    const std::string script = directory.file("report.html");
    const std::string started = directory.file("started");
    // The file has an .html name but holds a shell script and is made executable for its owner, so
    // running it instead of opening it would create "started".
    kvr::test::WriteFile(script, "#!/bin/sh\ntouch '" + started + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const kvr::test::OpenedUrls opened({QStringLiteral("file")});
    ShowWebUpdateNotice(AddWebUpdate("Alpha", script), KVR_WURESULT_CONTENTCHANGED, "");

    QTest::mouseClick(Button(GetWebUpdateNoticesDialog(), "openURLButton"), Qt::LeftButton);

    EXPECT_EQ(opened.urls, QStringList{QUrl::fromLocalFile(QString::fromStdString(script)).toString()});
    // The script never ran.
    EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(NoticesDialogsTest, ShowChangesComparesTheLastContentChangeOffTheInterfaceThread)
{
    // "Alpha" changed twice (so its previous version is kept), "Beta" once, "Gamma" failed.
    const kvr::test::TemporaryDirectory pages;
    const std::string alphaPage = pages.file("alpha.html");
    const std::string betaPage = pages.file("beta.html");
    CKVREventWebUpdate* alpha = AddWebUpdate("Alpha", alphaPage);
    CKVREventWebUpdate* beta = AddWebUpdate("Beta", betaPage);
    // The manager runs each web update against its local file. Alpha's second run finds changed
    // content, so two versions are kept for it.
    const CWebUpdateManager manager;
    kvr::test::WriteFile(alphaPage, "<h1>Menu</h1><p>Soup</p><p>Bread</p><p>Tea</p>");
    kvr::test::WriteFile(betaPage, "<p>Only version</p>");
    for (const CKVREventWebUpdate* webUpdate : {alpha, beta})
        ASSERT_EQ(manager.ExecuteWebUpdate(webUpdate, true).state, KVR_WURESULT_CONTENTCHANGED);
    // The second version swaps Soup for Fish and appends Cake.
    kvr::test::WriteFile(alphaPage, "<h1>Menu</h1><p>Fish</p><p>Bread</p><p>Tea</p><p>Cake</p>");
    ASSERT_EQ(manager.ExecuteWebUpdate(alpha, true).state, KVR_WURESULT_CONTENTCHANGED);
    ShowWebUpdateNotice(alpha, KVR_WURESULT_CONTENTCHANGED, "");
    ShowWebUpdateNotice(beta, KVR_WURESULT_CONTENTCHANGED, "");
    ShowWebUpdateNotice(AddWebUpdate("Gamma", "https://example.org/g"), KVR_WURESULT_CANNOTCONNECT, "");
    CWebUpdateNoticesDialog* dialog = GetWebUpdateNoticesDialog();
    QPushButton* showChanges = Button(dialog, "showChangesButton");

    // Only a change of content has changes to show.
    ClickRow(dialog, 2);
    EXPECT_FALSE(showChanges->isEnabled());
    ClickRow(dialog, 0);
    ASSERT_TRUE(showChanges->isEnabled());
    QTest::mouseClick(showChanges, Qt::LeftButton);
    CChangesWindow* window = dialog->GetChangesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Changes of Alpha"));
    // The comparison runs off the interface thread. The summary first says it is comparing, and
    // IsComparing turns false once it is done.
    EXPECT_EQ(window->GetSummary(), QStringLiteral("Comparing the two versions of the page\u2026"));
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->IsComparing(); }));
    // Fish and Cake are added and Soup is removed, which gives 2 added and 1 removed.
    EXPECT_EQ(window->GetSummary(),
              QStringLiteral("2 lines added and 1 line removed since the previous version."));
    const auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("changesText"));
    // Kept lines start with two spaces, removed lines with a minus sign and a space, and added
    // lines with a plus and a space. A removed line comes before the line added in its place.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("  Menu\n\u2212 Soup\n+ Fish\n  Bread\n  Tea\n+ Cake"));
    // Only the first line of each run of changed lines is a change block. Block 1 starts the Soup
    // and Fish run, so block 2 is not listed, and block 5 is Cake.
    EXPECT_EQ(window->GetChangeBlocks(), (std::vector<int>{1, 5}));
    // The cursor starts on the first change, and the next-change button moves it to the following
    // one.
    EXPECT_EQ(text->textCursor().blockNumber(), 1);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("nextChangeButton")), Qt::LeftButton);
    EXPECT_EQ(text->textCursor().blockNumber(), 5);
    // The removed line is struck out (its mark is not), and lines are coloured after the palette.
    const QTextBlock removed = text->document()->findBlockByNumber(1);
    QTextBlock::iterator fragment = removed.begin();
    // The first fragment is the mark, which is not struck out; the second fragment is the removed
    // text.
    EXPECT_FALSE(fragment.fragment().charFormat().fontStrikeOut());
    ++fragment;
    EXPECT_EQ(fragment.fragment().text(), QStringLiteral("Soup"));
    EXPECT_TRUE(fragment.fragment().charFormat().fontStrikeOut());
    // A removed line and the added line after it get different backgrounds.
    EXPECT_NE(removed.blockFormat().background().color(),
              text->document()->findBlockByNumber(2).blockFormat().background().color());

    // The first version has nothing before it; the same window shows it.
    ClickRow(dialog, 1);
    QTest::mouseClick(showChanges, Qt::LeftButton);
    EXPECT_EQ(dialog->GetChangesWindow(), window);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->IsComparing(); }));
    EXPECT_EQ(window->GetSummary(),
              QStringLiteral("This is the first version of the page that has been kept: there "
                             "is no earlier one to compare it with."));
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(NoticesDialogsTest, NamesThatAreNotUtf8KeepTheirRowEventAndCount)
{
    for (const std::string& name : notUtf8Names) {
        ShowReminderNotice(AddReminder(name, "about " + name));
        // The addresses are built from each name's byte length, 4, 4 and 5, so two web updates
        // share an address, and only the names tell their rows apart.
        ShowWebUpdateNotice(AddWebUpdate(name, "https://example.org/" + std::to_string(name.size())),
                            KVR_WURESULT_CONTENTCHANGED, "");
    }
    QPointer<CReminderNoticesDialog> reminders = GetReminderNoticesDialog();
    QPointer<CWebUpdateNoticesDialog> webUpdates = GetWebUpdateNoticesDialog();
    ASSERT_EQ(reminders->GetRowCount(), 3);
    ASSERT_EQ(webUpdates->GetRowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        ClickRow(reminders, row);
        // The selected name comes back with its exact bytes, and the description is found by them.
        EXPECT_EQ(reminders->GetSelectedName(), notUtf8Names[row]);
        EXPECT_EQ(Description(reminders), "about " + notUtf8Names[row]);
    }

    ClickRow(webUpdates, 1);
    // Re-executing row 1 posts the request under the second name's bytes.
    QTest::mouseClick(Button(webUpdates, "reexecuteButton"), Qt::LeftButton);
    const auto second =
        reinterpret_cast<kvr::MessageWParam>(GetGlobalData()->database.GetWebUpdateFromName(notUtf8Names[1]));
    EXPECT_EQ(mainWindow.Deliver(), (std::vector<kvr::test::RequestRecorder::Request>{
                                        {"Kelvora_AddNoticeWebUpdate", notUtf8Names[1], second}}));

    // Discarding every row leaves no notice counted.
    for (CNoticesDialog* dialog :
         {static_cast<CNoticesDialog*>(reminders), static_cast<CNoticesDialog*>(webUpdates)}) {
        // Each discard acts on the selected row and then selects a remaining one, so three clicks
        // empty each list.
        for (int row = 0; row < 3; ++row)
            QTest::mouseClick(Button(dialog, "discardNoticeButton"), Qt::LeftButton);
    }
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 0);
    EXPECT_EQ(KVR_GetPopupWebUpdateNoticeCount(), 0);
    EXPECT_TRUE(IsDeleted(reminders));
    EXPECT_TRUE(IsDeleted(webUpdates));
}

TEST_F(NoticesDialogsTest, ShutdownDestroysBothDialogsWithoutQuestionsOrCounting)
{
    ShowReminderNotice(AddReminder("Alpha", ""));
    ShowWebUpdateNotice(AddWebUpdate("Beta", "https://example.org/b"), KVR_WURESULT_CONTENTCHANGED, "");
    QPointer<CReminderNoticesDialog> reminders = GetReminderNoticesDialog();
    QPointer<CWebUpdateNoticesDialog> webUpdates = GetWebUpdateNoticesDialog();

    // Both dialogs are destroyed at once (their pointers are null without waiting), with no
    // question, and their counts stay as they were.
    CloseNoticesDialogs();

    EXPECT_TRUE(reminders.isNull());
    EXPECT_TRUE(webUpdates.isNull());
    EXPECT_EQ(GetReminderNoticesDialog(), nullptr);
    EXPECT_EQ(GetWebUpdateNoticesDialog(), nullptr);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(KVR_GetPopupReminderNoticeCount(), 1);
    EXPECT_EQ(KVR_GetPopupWebUpdateNoticeCount(), 1);

    // The next notice opens a new dialog.
    ShowReminderNotice(GetGlobalData()->database.GetReminderFromName("Alpha"));
    ASSERT_NE(GetReminderNoticesDialog(), nullptr);
    EXPECT_EQ(Rows(GetReminderNoticesDialog()), std::vector<std::string>{"Alpha"});
}

TEST_F(NoticesDialogsTest, TheHostHandlersHandRemindersAndResultsToTheDialogs)
{
    QObject hostWindow;
    CNoticesDialogSink sink;
    // The handlers are built on the host object. Posting an add-notice reminder request to it and
    // flushing its events opens the dialog through the sink and plays one sound.
    CKVREventHandlers handlers(&hostWindow, GetGlobalData()->database, GetGlobalData()->webUpdateManager,
                               sink, nullptr);
    CKVREventReminder* alpha = AddReminder("Alpha", "");
    ASSERT_TRUE(kvr::PostEventRequest(&hostWindow, kvr::AddNoticeReminderMessageName, alpha, "Alpha"));
    QCoreApplication::sendPostedEvents(&hostWindow);

    ASSERT_NE(GetReminderNoticesDialog(), nullptr);
    EXPECT_EQ(Rows(GetReminderNoticesDialog()), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(sounds.size(), 1u);

    CKVREventWebUpdate* beta = AddWebUpdate("Beta", "https://example.org/b");
    // Calling the sink directly shows the web update result; a size change shows the address.
    sink.AddWebUpdateNotice(beta, KVR_WURESULT_SIZECHANGED, "");
    ASSERT_NE(GetWebUpdateNoticesDialog(), nullptr);
    EXPECT_EQ(Rows(GetWebUpdateNoticesDialog(), 1), std::vector<std::string>{"https://example.org/b"});
}

} // namespace
