#include "plugins/ModuleSlots.h"

#include "MainWindowFixture.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "ModuleHostWindow.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

using HostWindow = kvr::test::ModuleHostWindow;

class ModuleSlotsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message);
            return TRELLIS_IDOK;
        });
    }
    void TearDown() override { Trellis_SetMessageDialogHandlerForTesting({}); }

    void Install(const std::string& baseName) const
    {
        kvr::test::InstallRecordingAssistant(root.path(), baseName);
    }
    std::vector<std::string> Log() const { return kvr::test::RecordingAssistantLog(root.path()); }

    kvr::test::ScopedDataRoot root;
    std::vector<TRELLIS_MESSAGE> messages;
};

using Lines = std::vector<std::string>;

TEST_F(ModuleSlotsTest, ShownTwiceTheLibraryIsFreedByOneUnloadRequest)
{
    Install("Dunmere");
    HostWindow host;

    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));
    EXPECT_TRUE(host.slots.IsLoaded(KVR_MODULE_CALENDAR));
    ASSERT_EQ(host.slots.GetUpdateWindows().size(), 1U);

    // The assistant's window closes; its library asks to be freed.
    host.slots.GetUpdateWindows().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_CALENDAR));
    EXPECT_EQ(Log(), (Lines{"show", "show", "worker stopped", "unloaded"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ModuleSlotsTest, ShownAgainBeforeTheClosedWindowsRequestArrivedTheLibraryIsLoadedAfresh)
{
    Install("Dunmere");
    HostWindow host;
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));

    // The window closes; its deletion and its unload request are still queued when the user asks
    // for the assistant again. Had the old library stayed, the queued request would free it under
    // the new window.
    host.slots.GetUpdateWindows().front()->close();
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_CALENDAR));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_EQ(Log(), (Lines{"show", "worker stopped", "unloaded", "show"}));
    EXPECT_TRUE(host.slots.IsLoaded(KVR_MODULE_CALENDAR));
    ASSERT_EQ(host.slots.GetUpdateWindows().size(), 1U);
    EXPECT_TRUE(host.slots.GetUpdateWindows().front()->isVisible());
}

TEST_F(ModuleSlotsTest, AMissingLibraryOrExportIsReportedAndNeverCalled)
{
    // Neither the unit converter nor its library is part of the installation.
    HostWindow host;

    EXPECT_FALSE(host.slots.Show(KVR_MODULE_UNITCONVERTER));
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_UNITCONVERTER));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, "Error");
    EXPECT_EQ(messages[0].flags, 16U);
    EXPECT_NE(messages[0].text.find("The Unit Converter Assistant is not installed"), std::string::npos);
    EXPECT_NE(messages[0].text.find("Gaugeford"), std::string::npos);

    // A library under the calendar's name that is something else: it has no show export.
    std::filesystem::copy_file(KVR_DAWNSTEP_FILE, root.path() / "libDunmere.so");
    EXPECT_FALSE(host.slots.Show(KVR_MODULE_CALENDAR));
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_CALENDAR));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[1].text.find("KVR_ShowCalendarAssist"), std::string::npos);
    EXPECT_FALSE(kvr::test::IsLibraryLoaded(root.path() / "libDunmere.so"));
}

TEST_F(ModuleSlotsTest, HideAllHidesEachLoadedModuleAndFreesIt)
{
    Install("Nudgeway");
    Install("Preferences");
    HostWindow host;
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_REMINDER));
    ASSERT_TRUE(host.slots.Show(KVR_MODULE_PREFERENCES));

    host.slots.HideAll();
    QCoreApplication::sendPostedEvents(&host);

    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_REMINDER));
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_PREFERENCES));
    // Two copies of one library file are two libraries; each is hidden, which stops its work and
    // destroys its window at once, then freed.
    EXPECT_EQ(Log(), (Lines{"show", "show", "hide", "worker stopped", "unloaded", "hide", "worker stopped",
                            "unloaded"}));
}

} // namespace
