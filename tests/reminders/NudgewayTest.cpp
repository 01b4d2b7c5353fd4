// The reminder assistant as the host and the calendar see it: the library loaded through the real
// loader from a program directory, its windows driven offscreen.

#include "EventListWindow.h"
#include "eventassistant/LoadedAssistantFixture.h"
#include "events/KVREventReminder.h"
#include "settings/DirectoryCatalog.h"
#include "support/GuiTestApplication.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Names = std::vector<std::string>;

// Each test starts with two reminders, "Call" and "Dentist", both due 2026/12/24 at 09:00, which
// the later tests compare against.
class NudgewayTest : public kvr::test::LoadedAssistantFixture
{
protected:
    NudgewayTest() : LoadedAssistantFixture(KVR_NUDGEWAY_FILE, KVR_REMINDER_ASSISTANT_LIBRARY)
    {
        // The backslash and n are the stored one-line form of a line break, so the edit dialog is
        // expected to show this description as two lines.
        AddReminder("Call", "Ring the bank\\nAsk about the card");
        AddReminder("Dentist", "");
    }
    // The hide export is resolved only while the library is still loaded; the first test releases
    // the library itself before this runs.
    ~NudgewayTest() override
    {
        if (m_library->IsLoaded())
            KVR_RESOLVE_EXPORT(*m_library, KVR_HideReminderAssist)();
        m_library->Release();
    }

    static void AddReminder(const std::string& name, const std::string& description)
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        reminder.SetDescription(description);
        reminder.SetRunTime(On(2026, 12, 24, 9, 0));
        database().AddReminder(&reminder);
    }

    // The window comes back through the getter export, not from the show call. EXPECT_NE records a
    // failure but still returns null, so callers ASSERT before using the window.
    CEventListWindow* ShowList()
    {
        KVR_RESOLVE_EXPORT(*m_library, KVR_ShowReminderAssist)(m_slot, &host);
        auto* window =
            dynamic_cast<CEventListWindow*>(KVR_RESOLVE_EXPORT(*m_library, KVR_GetReminderAssistWnd)());
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Runs the export's edit dialog on the reminder of that name (a new one for "") while drive
    // acts on it.
    void EditDialog(const std::string& name, const CKVRTime* runTime,
                    const std::function<void(QDialog&)>& drive)
    {
        const auto show = KVR_RESOLVE_EXPORT(*m_library, KVR_ShowReminderEditDialog);
        // An empty name passes a null reminder, which makes the dialog create a new one; only then
        // does the calendar's run time apply.
        CKVREventReminder* reminder = name.empty() ? nullptr : database().GetReminderFromName(name);
        // drive acts on the dialog while show is blocked in it; the reminder pointer is looked up
        // once, before the dialog opens.
        WhileModal(
            [&] {
                show(reminder, runTime, nullptr);
                return 0;
            },
            drive);
    }

    static QPlainTextEdit* Description(const QDialog& dialog)
    {
        return Find<QPlainTextEdit>(dialog, "description");
    }
};

// Showing the list twice must return the same window. Closing it must clear the getter and send
// the host the unload message, so that releasing the library unloads it.
TEST_F(NudgewayTest, TheListWindowOpensOnceAndClosingItLetsTheLibraryGo)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reminder Assistant"));
    EXPECT_EQ(window->GetListedNames(), (Names{"Call", "Dentist"}));
    EXPECT_EQ(ShowList(), window);

    window->close();
    // Delivers the pending deferred deletes so that the closed window is destroyed before the
    // getter is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(KVR_RESOLVE_EXPORT(*m_library, KVR_GetReminderAssistWnd)(), nullptr);
    EXPECT_EQ(host.Names(), (Names{kvr::UnloadDLLMessageName}));
    m_library->Release();
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(m_libraryFile));
}

// Example: "one\ntwo\r\nthree\rfour" is stored as one\ntwo\nthree\nfour with literal backslashes.
// CR LF and a lone CR each count as one break, like LF.
TEST_F(NudgewayTest, EveryKindOfLineBreakIsStoredOnTheRecordsOneLineAndShowsAsLinesAgain)
{
    EditDialog("Call", nullptr, [](QDialog& dialog) {
        EXPECT_EQ(Description(dialog)->toPlainText(), QStringLiteral("Ring the bank\nAsk about the card"));
        // What an editor may hand back: LF, CR LF and a lone CR.
        Description(dialog)->setPlainText(QStringLiteral("one\ntwo\r\nthree\rfour"));
        Click(dialog, "ok");
    });

    const std::string stored = database().GetReminderFromName("Call")->GetDescription();
    EXPECT_EQ(stored, "one\\ntwo\\nthree\\nfour");
    // The file still holds two reminders, each on its record, and reads back the same text.
    ASSERT_TRUE(database().LoadReminderFromFile("default.kvrreminder"));
    ASSERT_EQ(database().GetReminderCount(), 2);
    EXPECT_EQ(database().GetReminderFromName("Call")->GetDescription(), stored);
    EXPECT_EQ(database().GetReminderFromName("Dentist")->GetDescription(), "");

    EditDialog("Call", nullptr, [](QDialog& dialog) {
        EXPECT_EQ(Description(dialog)->toPlainText(), QStringLiteral("one\ntwo\nthree\nfour"));
        Click(dialog, "cancel");
    });
}

// A new reminder takes the calendar's time (2026/12/25 08:00). The existing Dentist keeps its own
// 2026/12/24 09:00 even though the calendar passes one.
TEST_F(NudgewayTest, TheCalendarsRunTimeIsUsedForANewReminderOnly)
{
    const CKVRTime christmas = On(2026, 12, 25, 8, 0);
    EditDialog("", &christmas, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reminder Edit"));
        EXPECT_EQ(Find<QLabel>(dialog, "runTime")->text(), QStringLiteral("On 2026/12/25 - [ 08:00 ]"));
        // OK stays disabled until a name is typed.
        EXPECT_FALSE(IsEnabled(dialog, "ok"));
        Type(dialog, "name", "Presents");
        Click(dialog, "ok");
    });
    EXPECT_EQ(database().GetReminderFromName("Presents")->GetRunTime(), christmas);

    EditDialog("Dentist", &christmas, [](QDialog& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "runTime")->text(), QStringLiteral("On 2026/12/24 - [ 09:00 ]"));
        // While its dialog is open the reminder is locked, and closing with OK must unlock it
        // again.
        EXPECT_TRUE(database().IsReminderLocked("Dentist"));
        Click(dialog, "ok");
    });
    EXPECT_EQ(database().GetReminderFromName("Dentist")->GetRunTime(), On(2026, 12, 24, 9, 0));
    EXPECT_FALSE(database().IsReminderLocked("Dentist"));
}

// Execute acts only on the selection: one message per selected reminder, naming it, and Deliver
// hands over what the host received.
TEST_F(NudgewayTest, ExecuteAsksTheHostToShowEachSelectedReminder)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    window->SelectNames({"Dentist"});
    std::unique_ptr<QMenu> menu = window->MakeContextMenu();
    QAction* execute = MenuCommand(*menu, "Execute Reminder");
    ASSERT_NE(execute, nullptr);
    execute->trigger();

    const auto& received = host.Deliver();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].message, kvr::AddNoticeReminderMessageName);
    EXPECT_EQ(received[0].name, "Dentist");
}

} // namespace
