// The to-do lists opened by the host at its start, through the real library, when the user's
// setting asks for it.

#include "host/MainWindowFixture.h"
#include "mainwindow/MainDialog.h"
#include "settings/Settings.h"
#include "support/GuiTestApplication.h"

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>

namespace {

// Registering the environment with gtest runs its SetUp before the first test of this binary and
// its TearDown after the last; the pointer is kept only so that the call happens during static
// initialisation.
const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

class TasklowStartTest : public kvr::test::MainWindowFixture
{
protected:
    // Only a visible top-level widget with this exact title counts, so a window that the host has
    // hidden but not yet deleted reads as absent.
    static QWidget* FindWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("To Do List Assistant") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
};

TEST_F(TasklowStartTest, TheHostOpensTheListsAtItsStartOnlyWhenTheSettingSaysSo)
{
    const std::filesystem::path library = root().path() / "libTasklow.so";
    // The library is copied into the fixture's root for the host to load, and the lists' folder
    // gets one file with one unchecked task, in the "state,text" line form with a CRLF ending.
    std::filesystem::copy_file(KVR_TASKLOW_FILE, library);
    kvr::test::WriteFile(std::filesystem::path(KVRDC_GetDirTasklow()) / "Today.txt",
                         "0,water the plants\r\n");

    // Off runs first, so the on case also shows that the earlier dialog left nothing loaded or
    // shown behind.
    for (const bool openAtStart : {false, true}) {
        KVR_SetRegTasklowShowToDoListKVRStarts(openAtStart);
        {
            CKelvoraMainDialog dialog;
            ASSERT_TRUE(dialog.Initialise());
            // Delivers what the dialog posted to itself during Initialise, so anything it queued
            // rather than did at once has happened before the checks.
            QCoreApplication::sendPostedEvents(&dialog);

            EXPECT_EQ(dialog.GetModuleSlots().IsLoaded(KVR_MODULE_TODOLIST), openAtStart);
            QWidget* window = FindWindow();
            // Asserting here stops the test before a missing window would be searched.
            ASSERT_EQ(window != nullptr, openAtStart);
            if (window != nullptr) {
                const auto* tasks = window->findChild<QTreeWidget*>(QStringLiteral("taskList"));
                // Column 1 holds the task's text.
                ASSERT_EQ(tasks->topLevelItemCount(), 1);
                EXPECT_EQ(tasks->topLevelItem(0)->text(1), QStringLiteral("water the plants"));
            }
        }
        // The host's shutdown hid the window and freed the library.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(FindWindow(), nullptr);
        EXPECT_FALSE(kvr::test::IsLibraryLoaded(library));
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
