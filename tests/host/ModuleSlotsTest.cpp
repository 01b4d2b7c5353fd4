#include "plugins/ModuleSlots.h"

#include "MessageDialog.h"
#include "operations/ModalInterfaceCount.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

// Stands in for the main window: frees the library named by "Kelvora_UnloadDLL".
class HostWindow : public QWidget
{
public:
    CKVRModuleSlots slots{this};

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kvr::RegisterMessage("Kelvora_UnloadDLL")) {
            slots.Unload(static_cast<kvr::RegisteredMessageEvent*>(event)->wParam());
            return true;
        }
        return QWidget::event(event);
    }
};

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

    // Installs the recording assistant in the program directory under an assistant's base name.
    void Install(const std::string& baseName)
    {
        std::filesystem::copy_file(KVR_TEST_ASSISTANT_FILE, root.path() / ("lib" + baseName + ".so"));
    }

    std::vector<std::string> Log() const
    {
        std::istringstream text(kvr::test::ReadFile(root.path() / "assistant.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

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
    EXPECT_EQ(Log(), (Lines{"show", "show", "unloaded"}));
    EXPECT_TRUE(messages.empty());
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

    // The program launcher is installed, but its edit dialog export is missing.
    Install("Startholm");
    EXPECT_FALSE(host.slots.ShowProgramEditDialog(nullptr, &host));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[1].text.find("KVR_ShowProgramEditDialog"), std::string::npos);
    EXPECT_EQ(KVR_GetModalInterfaceCount(), 0);
    EXPECT_EQ(Log(), (Lines{"unloaded"}));
}

TEST_F(ModuleSlotsTest, EditDialogLoadsCallsAndFreesTheLibrary)
{
    Install("Nudgeway");
    HostWindow host;

    EXPECT_TRUE(host.slots.ShowReminderEditDialog(nullptr, &host));

    EXPECT_EQ(Log(), (Lines{"edit reminder new", "unloaded"}));
    EXPECT_FALSE(host.slots.IsLoaded(KVR_MODULE_REMINDER));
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
    // Two copies of one library file are two libraries; each is hidden, then freed.
    EXPECT_EQ(Log(), (Lines{"show", "show", "hide", "unloaded", "hide", "unloaded"}));
}

} // namespace
