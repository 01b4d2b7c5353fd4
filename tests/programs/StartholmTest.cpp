// The program launcher assistant as the host sees it: the library loaded through the real loader
// from a program directory, its windows driven offscreen.

#include "EventListWindow.h"
#include "eventassistant/LoadedAssistantFixture.h"
#include "events/KVREventProgram.h"
#include "support/GuiTestApplication.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// One GUI application is registered for every test in this program.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

class StartholmTest : public kvr::test::LoadedAssistantFixture
{
protected:
    StartholmTest() : LoadedAssistantFixture(KVR_STARTHOLM_FILE, KVR_PROGRAMLAUNCHER_ASSISTANT_LIBRARY)
    {
        // Each test starts with these two programs in the database, listed in this order.
        AddProgram("Backup", "/usr/bin/backup", "--all");
        AddProgram("Mail", "/usr/bin/mail", "");
    }
    ~StartholmTest() override
    {
        if (m_library->IsLoaded())
            KVR_RESOLVE_EXPORT(*m_library, KVR_HideProgramLauncherAssist)();
        m_library->Release();
    }

    static void AddProgram(const std::string& name, const std::string& path, const std::string& arguments)
    {
        CKVREventProgram program;
        program.SetName(name);
        program.SetProgramPath(path);
        program.SetProgramArguments(arguments);
        // The same fixed run time is given to both programs.
        program.SetRunTime(On(2026, 12, 24, 9, 0));
        database().AddProgram(&program);
    }

    CEventListWindow* ShowList()
    {
        KVR_RESOLVE_EXPORT(*m_library, KVR_ShowProgramLauncherAssist)(m_slot, &host);
        // The export hands back a window pointer, and dynamic_cast yields null if it is not a list
        // window. EXPECT_NE reports that case without stopping the test.
        auto* window = dynamic_cast<CEventListWindow*>(
            KVR_RESOLVE_EXPORT(*m_library, KVR_GetProgramLauncherAssistWnd)());
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Runs the export's edit dialog on the program of that name (a new one for "") while drive
    // acts on it.
    void EditDialog(const std::string& name, const std::function<void(QDialog&)>& drive)
    {
        const auto show = KVR_RESOLVE_EXPORT(*m_library, KVR_ShowProgramEditDialog);
        // A null program asks the dialog for a new program. A name not found also gives whatever
        // GetProgramFromName returns for it.
        CKVREventProgram* program = name.empty() ? nullptr : database().GetProgramFromName(name);
        // The first function opens the modal dialog, and WhileModal hands that dialog to drive
        // while it is open.
        WhileModal(
            [&] {
                show(program, nullptr);
                return 0;
            },
            drive);
    }
};

TEST_F(StartholmTest, TheListWindowOpensOnceAndClosingItLetsTheLibraryGo)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Program Launcher Assistant"));
    EXPECT_EQ(window->GetListedNames(), (Names{"Backup", "Mail"}));
    EXPECT_EQ(ShowList(), window);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the window is deleted, the export reports no window, and the host has received exactly
    // one message, the request to unload the library.
    EXPECT_EQ(KVR_RESOLVE_EXPORT(*m_library, KVR_GetProgramLauncherAssistWnd)(), nullptr);
    EXPECT_EQ(host.Names(), (Names{kvr::UnloadDLLMessageName}));
    m_library->Release();
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(m_libraryFile));
}

TEST_F(StartholmTest, ANewProgramNeedsANameAndAPathAndIsSavedWithItsArguments)
{
    EditDialog("", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Program Edit"));
        EXPECT_FALSE(IsEnabled(dialog, "ok"));
        EXPECT_FALSE(IsEnabled(dialog, "testExecution"));
        Type(dialog, "name", "Editor");
        EXPECT_FALSE(IsEnabled(dialog, "ok")) << "no path yet";
        Type(dialog, "path", "/usr/bin/editor");
        EXPECT_TRUE(IsEnabled(dialog, "testExecution"));
        // Clearing the name disables OK again, so the rule is checked on every edit, not only
        // once.
        Type(dialog, "name", "");
        EXPECT_FALSE(IsEnabled(dialog, "ok")) << "no name";
        Type(dialog, "name", "Editor");
        Type(dialog, "arguments", "  \"my notes.txt\" -n  ");
        Click(dialog, "ok");
    });

    // Reloading from the file shows the program was written to disk, not only kept in memory.
    database().LoadProgramFromFile("default.kvrprogram");
    const CKVREventProgram* editor = database().GetProgramFromName("Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetProgramPath(), "/usr/bin/editor");
    // Surrounding spaces are trimmed, while the quoted argument and its inner space are kept.
    EXPECT_EQ(editor->GetProgramArguments(), "\"my notes.txt\" -n");
    EXPECT_EQ(host.Names(), (Names{kvr::UpdateGUIMessageName}));
}

TEST_F(StartholmTest, TheNameIsLockedWhileTheDialogIsOpenAndReleasedAfterOkAndCancel)
{
    // The lock must be released by both OK and Cancel, so the same run is repeated for each
    // button.
    for (const char* button : {"ok", "cancel"}) {
        SCOPED_TRACE(button);
        bool lockedWhileOpen = false;
        EditDialog("Backup", [&](QDialog& dialog) {
            // The lock is read inside drive, while the dialog is still open, and checked only
            // after it closes.
            lockedWhileOpen = database().IsProgramLocked("Backup");
            EXPECT_EQ(Find<QLineEdit>(dialog, "path")->text(), QStringLiteral("/usr/bin/backup"));
            EXPECT_EQ(Find<QLineEdit>(dialog, "arguments")->text(), QStringLiteral("--all"));
            Click(dialog, button);
        });
        EXPECT_TRUE(lockedWhileOpen);
        EXPECT_FALSE(database().IsProgramLocked("Backup"));
    }

    // The same from the list window's "Edit".
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    // Edit in the list window acts on the selected program, so Mail is selected first.
    window->SelectNames({"Mail"});
    bool lockedWhileOpen = false;
    WhileModal(
        [&] {
            Click(*window, "edit");
            return 0;
        },
        [&](QDialog& dialog) {
            lockedWhileOpen = database().IsProgramLocked("Mail");
            Click(dialog, "cancel");
        });
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_FALSE(database().IsProgramLocked("Mail"));
}

TEST_F(StartholmTest, RenamingOntoAnotherProgramsNameIsRefused)
{
    EditDialog("Mail", [this](QDialog& dialog) {
        // "backup" differs from "Backup" only in case and is still refused, so name comparison
        // ignores case.
        Type(dialog, "name", "backup");
        Click(dialog, "ok");
        EXPECT_EQ(MessageTexts(), (Names{"There is another program with the same name in the database.  "
                                         "Please, choose a unique name."}));
        // After the refusal the dialog stays open for another name.
        EXPECT_TRUE(dialog.isVisible());
        Type(dialog, "name", "Mailer");
        Click(dialog, "ok");
    });
    EXPECT_EQ(database().GetProgramFromName("Backup")->GetProgramPath(), "/usr/bin/backup");
    // The rename keeps the program's path, and the other program is left as it was.
    EXPECT_EQ(database().GetProgramFromName("Mailer")->GetProgramPath(), "/usr/bin/mail");
}

TEST_F(StartholmTest, TheBrowseButtonTakesThePathFromTheFileDialog)
{
    const fs::path chosen = root().path() / "tool";
    kvr::test::WriteFile(chosen, "");
    EditDialog("Mail", [&](QDialog& dialog) {
        // The file dialog is a second modal inside the edit dialog, so it is driven by its own
        // nested WhileModal.
        WhileModal(
            [&] {
                Click(dialog, "browsePath");
                return 0;
            },
            [&](QDialog& files) {
                auto* fileDialog = qobject_cast<QFileDialog*>(&files);
                ASSERT_NE(fileDialog, nullptr);
                fileDialog->selectFile(QString::fromStdString(chosen.string()));
                files.accept(); // QFileDialog::accept, through the public base
            });
        EXPECT_EQ(Find<QLineEdit>(dialog, "path")->text().toStdString(), chosen.string());
        Click(dialog, "cancel");
    });
}

TEST_F(StartholmTest, TestExecutionStartsThePathWithItsArgumentsAndNoShell)
{
    const fs::path output = root().path() / "arguments";
    const fs::path program = root().path() / "print arguments";
    // The script writes to a .part file and then renames it, so the output path appears only once
    // it is complete. The space in the script's path also tests that the path is not split.
    kvr::test::WriteFile(program, "#!/bin/sh\nprintf '[%s]' \"$@\" > '" + output.string() + ".part'\nmv '" +
                                      output.string() + ".part' '" + output.string() + "'\n");
    // The script must be executable to be started by its path.
    fs::permissions(program, fs::perms::owner_all);

    EditDialog("", [&](QDialog& dialog) {
        Type(dialog, "path", program.string());
        // A shell would split off the command after the semicolon. Without one, the quoted pair
        // stays one argument and the rest arrive word by word.
        Type(dialog, "arguments", "\"two words\" ; touch injected");
        Click(dialog, "testExecution");
        // The program is started without waiting for it, so the test polls for the output for up
        // to 10 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(output); }, 10000));
        Click(dialog, "cancel");
    });
    EXPECT_EQ(kvr::test::ReadFile(output), "[two words][;][touch][injected]");
    // The words after the semicolon were passed as arguments, so no file named injected was
    // created.
    EXPECT_FALSE(fs::exists(root().path() / "injected"));
    // A test execution adds nothing to the database: the count stays at the two programs of the
    // fixture.
    EXPECT_EQ(database().GetProgramCount(), 2) << "a test saves nothing";
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartholmTest, ExecuteAsksTheHostToStartEachSelectedProgram)
{
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    window->SelectNames({"Backup", "Mail"});
    std::unique_ptr<QMenu> menu = window->MakeContextMenu();
    QAction* execute = MenuCommand(*menu, "Execute Program");
    ASSERT_NE(execute, nullptr);
    // Triggering the action runs the command as the menu would, without showing the menu.
    execute->trigger();

    // One message per selected program, in the order of the selection.
    const auto& received = host.Deliver();
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0].message, kvr::AddNoticeProgramMessageName);
    EXPECT_EQ((Names{received[0].name, received[1].name}), (Names{"Backup", "Mail"}));
}

TEST_F(StartholmTest, ALockedProgramIsOfferedForDeletionButKeptAndTheUserToldWhy)
{
    // LockEverywhere("Backup") is called before the list window opens, so the window shows Backup
    // as locked from the start.
    LockEverywhere("Backup");
    CEventListWindow* window = ShowList();
    ASSERT_NE(window, nullptr);
    window->SelectNames({"Backup"});
    // The menu respects the lock; the buttons leave it to the core.
    std::unique_ptr<QMenu> menu = window->MakeContextMenu();
    EXPECT_FALSE(MenuCommand(*menu, "Delete Program")->isEnabled());
    EXPECT_FALSE(MenuCommand(*menu, "Edit Program")->isEnabled());
    EXPECT_TRUE(IsEnabled(*window, "delete"));

    // The one queued answer accepts the confirmation, so the deletion reaches the database, which
    // refuses the locked program.
    answers = {TRELLIS_IDYES};
    Click(*window, "delete");

    // Two messages are expected: the confirmation, then the list of programs that were kept.
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].text, "Are you sure you want to delete the following programs?  This action cannot "
                                "be undone.\n\n\"Backup\"\n");
    EXPECT_EQ(messages[1].text,
              "The following programs cannot be deleted.  They might be is used.\n\n\"Backup\"\n");
    EXPECT_NE(database().GetProgramFromName("Backup"), nullptr);
    // The refused program remains in the database and in the window's list.
    EXPECT_EQ(window->GetListedNames(), (Names{"Backup", "Mail"}));
}

} // namespace
