// The plug-in contract seen from an assistant: a recording assistant library, installed under the
// assistants' names, asks the real host window to carry out an event and to refresh the lists, and
// its edit dialogs are run through the core's helpers.

#include "MainWindowFixture.h"
#include "events/KVREventProgram.h"
#include "events/KVREventReminder.h"
#include "mainwindow/MainDialog.h"
#include "mainwindow/TodaysEventsPage.h"
#include "notices/NoticesDialogs.h"
#include "operations/AssistantExports.h"
#include "operations/AssistantLibrary.h"
#include "operations/EditDialogs.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/PopupNotices.h"
#include "operations/SoundPlayer.h"
#include "support/GuiTestApplication.h"

#include <QTreeWidget>
#include <functional>

namespace {

// Registering at namespace scope means gtest sets the GUI application up before any test of the
// binary runs. The returned pointer is kept only so that the call has somewhere to run.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Lines = std::vector<std::string>;

// Install, database, root, AssistantLog and messages come from MainWindowFixture, not from this
// class.
class AssistantContractTest : public kvr::test::MainWindowFixture
{
protected:
    AssistantContractTest()
    {
        // A player that does nothing keeps events that play a sound silent during the test. The
        // destructor puts back an empty function.
        kvr::SetSoundPlayerForTesting([](const std::string&) {});
    }
    ~AssistantContractTest() override
    {
        // Closing the notices dialogs here stops a dialog opened by one test from being the one
        // GetReminderNoticesDialog finds in the next test.
        CloseNoticesDialogs();
        kvr::SetSoundPlayerForTesting({});
    }

    // Calls one of the recording assistant's own exports in the loaded library of that name.
    template <typename Function, typename... Arguments>
    static void CallAssistant(const char* library, const char* exportName, Arguments... arguments)
    {
        // The library object is local, so the library is opened for this one call. The Function
        // type must match the export's real signature, because reinterpret_cast checks nothing.
        // ASSERT_NE returns from this void function on failure, so a null pointer is never called,
        // and the library's error text is printed with the failure.
        CKVRAssistantLibrary assistant(library);
        const auto function = reinterpret_cast<Function>(assistant.Resolve(exportName));
        ASSERT_NE(function, nullptr) << assistant.GetError();
        function(arguments...);
    }

    // Builds a one-off fixed time at a local minute. For example, DayAt(2026, 12, 24, 9, 30) is
    // the "2026/12/24 09:30" that the edit cases expect in the assistant's log.
    static CKVRTime DayAt(int year, int month, int day, int hour, int minute)
    {
        CKVRTime runTime;
        runTime.SetDateKind(KVR_DATEKIND::ON);
        runTime.SetTimeKind(KVR_TIMEKIND::FIXED);
        runTime.SetTime(kvr::MakeLocalTime(year, month, day, hour, minute, 0));
        return runTime;
    }

    // The date kind is switched to EVERYDAY after DayAt, so the reminder is due at 09:00 each day
    // rather than only on 2026-12-12.
    void AddReminder(const std::string& name) const
    {
        CKVREventReminder reminder;
        reminder.SetName(name);
        CKVRTime runTime = DayAt(2026, 12, 12, 9, 0);
        runTime.SetDateKind(KVR_DATEKIND::EVERYDAY);
        reminder.SetRunTime(runTime);
        database().AddReminder(&reminder);
    }
};

// The assistant asks the host by name to carry out the reminder "call", and the host shows its
// notice.
TEST_F(AssistantContractTest, AnAssistantsExecuteRequestIsCarriedOutByTheHost)
{
    Install(KVR_REMINDER_ASSISTANT_LIBRARY);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    ASSERT_TRUE(dialog.GetModuleSlots().Show(KVR_MODULE_REMINDER));
    AddReminder("call");

    CallAssistant<void (*)(const char*)>(KVR_REMINDER_ASSISTANT_LIBRARY, "RecordingAssistant_ExecuteReminder",
                                         "call");
    // The request reaches the host as an event posted to the dialog. It is carried out only when
    // the dialog's posted events are delivered here.
    QCoreApplication::sendPostedEvents(&dialog);

    EXPECT_NE(GetReminderNoticesDialog(), nullptr);
    // True here shows that a popup count was held for "call". Removing it also keeps the count
    // from carrying into the next test.
    EXPECT_TRUE(KVR_RemovePopupReminderNoticeCount("call"));
}

TEST_F(AssistantContractTest, AnAssistantThatChangedEventsHasTheHostRefreshEveryOpenList)
{
    Install(KVR_REMINDER_ASSISTANT_LIBRARY);
    Install(KVR_CALENDAR_ASSISTANT_LIBRARY);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    ASSERT_TRUE(dialog.GetModuleSlots().Show(KVR_MODULE_REMINDER));
    ASSERT_TRUE(dialog.GetModuleSlots().Show(KVR_MODULE_CALENDAR));
    AddReminder("call");

    // The assistant was handed no window to tell: it reaches the host window through Trellis.
    CallAssistant<void (*)()>(KVR_REMINDER_ASSISTANT_LIBRARY, "RecordingAssistant_ChangeEvents");
    // The first call delivers what was posted to the dialog. The second, with no receiver,
    // delivers every event still posted on this thread, including any posted while the first call
    // was handled.
    QCoreApplication::sendPostedEvents(&dialog);
    QCoreApplication::sendPostedEvents();

    // Both assistant modules are shown and each logs a line. Each then logs "update" when the host
    // refreshes it after the change.
    EXPECT_EQ(AssistantLog(), (Lines{"show", "show", "update", "update"}));
    const QTreeWidget* reminders = dialog.GetTodaysEventsPage()->GetReminderList();
    // The host's own Today's Events page is refreshed too: its reminder list holds the one
    // reminder, with the name in column 1.
    ASSERT_EQ(reminders->topLevelItemCount(), 1);
    EXPECT_EQ(reminders->topLevelItem(0)->text(1), QStringLiteral("call"));
}

// One row of the edit-dialog table: a name for the trace, the call that opens the dialog, and the
// log line the assistant must write.
struct EditCase
{
    const char* name;
    std::function<bool(CKVRDatabase&, const CKVRTime&)> run;
    std::string expected;
};

TEST_F(AssistantContractTest, EditDialogsRunCountedAsModalAndTheirLibraryIsFreedAfterwards)
{
    // No main dialog is created here, so no module is open and each edit dialog has to load its
    // assistant's library just for the call.
    for (const char* library : {KVR_PROGRAMLAUNCHER_ASSISTANT_LIBRARY, KVR_REMINDER_ASSISTANT_LIBRARY,
                                KVR_WEBUPDATE_ASSISTANT_LIBRARY})
        Install(library);
    AddReminder("call");
    CKVREventProgram backup;
    backup.SetName("backup");
    database().AddProgram(&backup);
    const CKVRTime christmasEve = DayAt(2026, 12, 24, 9, 30);

    // A new event is logged with the calendar day it was given, and an existing one with its name.
    // "modal 1" records that the modal interface count was 1 while the dialog ran.
    const std::vector<EditCase> cases{
        {"new reminder on the calendar's day",
         [](CKVRDatabase&, const CKVRTime& day) { return KVR_RunReminderEditDialog(nullptr, &day, nullptr); },
         "edit reminder new at 2026/12/24 09:30 modal 1"},
        {"reminder of Today's Events",
         [](CKVRDatabase& events, const CKVRTime&) {
             return KVR_RunReminderEditDialog(events.GetReminderFromName("call"), nullptr, nullptr);
         },
         "edit reminder call modal 1"},
        {"new web update on the calendar's day",
         [](CKVRDatabase&, const CKVRTime& day) {
             return KVR_RunWebUpdateEditDialog(nullptr, &day, nullptr);
         },
         "edit web update new at 2026/12/24 09:30 modal 1"},
        {"program of the tray's menu",
         [](CKVRDatabase& events, const CKVRTime&) {
             return KVR_RunProgramEditDialog(events.GetProgramFromName("backup"), nullptr);
         },
         "edit program backup modal 1"},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        // Removing the log before each case means AssistantLog holds only this case's lines.
        std::filesystem::remove(root().path() / "assistant.log");

        EXPECT_TRUE(edit.run(database(), christmasEve));

        // "unloaded" after the edit line shows the library was freed once the dialog returned. The
        // zero count shows the modal count was given back.
        EXPECT_EQ(AssistantLog(), (Lines{edit.expected, "unloaded"}));
        EXPECT_EQ(KVR_GetModalInterfaceCount(), 0);
    }
    // No case reported an error to the user.
    EXPECT_TRUE(messages.empty());
}

// When the assistant's window is already open, the edit dialog runs in that window, and the
// library stays loaded until the window is closed.
TEST_F(AssistantContractTest, AnEditDialogOfAnOpenAssistantLeavesItsLibraryLoaded)
{
    const std::filesystem::path library = Install(KVR_REMINDER_ASSISTANT_LIBRARY);
    CKelvoraMainDialog dialog;
    ASSERT_TRUE(dialog.Initialise());
    ASSERT_TRUE(dialog.GetModuleSlots().Show(KVR_MODULE_REMINDER));
    const CKVRTime christmasEve = DayAt(2026, 12, 24, 9, 30);

    EXPECT_TRUE(KVR_RunReminderEditDialog(nullptr, &christmasEve, nullptr));

    // The assistant's window is still open over its code.
    EXPECT_EQ(AssistantLog(), (Lines{"show", "edit reminder new at 2026/12/24 09:30 modal 1"}));
    EXPECT_TRUE(kvr::test::IsLibraryLoaded(library));
    // The open assistant counts as the single update window, which is closed below.
    ASSERT_EQ(dialog.GetModuleSlots().GetUpdateWindows().size(), 1U);

    // Closed, it has its library freed through the host window.
    dialog.GetModuleSlots().GetUpdateWindows().front()->close();
    // Deferred deletes are delivered first, and then the dialog's posted events, so that the
    // closed window is destroyed and the host has acted on it before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&dialog);
    EXPECT_FALSE(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_REMINDER));
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
}

// Both helpers must fail, report the failure, leave the modal count at zero and leave no library
// loaded.
TEST_F(AssistantContractTest, AMissingEditExportIsReportedAndNotCounted)
{
    // A library under the program launcher's name that is something else.
    const std::filesystem::path library = root().path() / "libStartholm.so";
    // Any file of that name is found by the helper, but it lacks the export the helper asks for.
    std::filesystem::copy_file(KVR_DAWNSTEP_FILE, library);

    EXPECT_FALSE(KVR_RunProgramEditDialog(nullptr, nullptr));
    EXPECT_FALSE(KVR_RunReminderEditDialog(nullptr, nullptr, nullptr));

    ASSERT_EQ(messages.size(), 2U);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // this text.
    EXPECT_EQ(messages[0].rfind("The Program Launcher Assistant is not installed", 0), 0U);
    EXPECT_NE(messages[0].find("KVR_ShowProgramEditDialog"), std::string::npos);
    // Nudgeway is named only in the reminder helper's message.
    EXPECT_NE(messages[1].find("Nudgeway"), std::string::npos);
    EXPECT_EQ(KVR_GetModalInterfaceCount(), 0);
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
}

} // namespace
