/*
 * Tests the startup decisions. These cover finding the start switch in a command line and deciding
 * from a show state and the last showing whether the main window shows and whether that is
 * recorded. They also cover the single-instance lock and KVR_PrepareStart, which combines the
 * first-run dialog, login starts, the lock and a check of the program path. Message dialogs are
 * answered by a handler that collects their texts, so each test can assert what the user would
 * have been told.
 */
#include "FirstRunDialog.h"
#include "HostTestSupport.h"
#include "MessageDialog.h"
#include "platform/LocalTime.h"
#include "platform/StartAtLogin.h"
#include "settings/Settings.h"
#include "startup/KelvoraStart.h"
#include "startup/SingleInstance.h"
#include "startup/StartupRules.h"
#include "support/GuiTestApplication.h"
#include "support/TestSupport.h"

#include <QLockFile>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const auto* const guiApplication = testing::AddGlobalTestEnvironment(new kvr::test::GuiTestApplication);

TEST(StartSwitchTest, FoundInAnyCaseAnywhereInTheArguments)
{
    // The switch counts only as its own argument after the program path, in any case. Plain
    // "start" does not count, nor does "/start" inside a quoted or unquoted program path.
    const std::pair<const char*, bool> cases[] = {
        {"/opt/kelvora/Kelvora /start", true},
        {"/opt/kelvora/Kelvora /START", true},
        {"/opt/kelvora/Kelvora -x /StArT -y", true},
        {"/opt/kelvora/Kelvora", false},
        {"/opt/kelvora/Kelvora start", false},
        // The program's own path is no switch, quoted or not.
        {"/home/u/startkit/Kelvora", false},
        {"/home/u/Start/Kelvora -x", false},
        {"\"/home/u/my /start/Kelvora\"", false},
        {"\"/home/u/my /start/Kelvora\" -x", false},
        {"\"/home/u/my /start/Kelvora\" /start", true},
        {"/home/u/startkit/Kelvora /Start", true},
    };
    for (const auto& [commandLine, hasSwitch] : cases)
        EXPECT_EQ(KVR_HasStartSwitch(commandLine), hasSwitch) << commandLine;
}

TEST(MainWindowStartTest, ShowStatesAtTheirBoundaries)
{
    const kvr::test::ScopedTimeZone zone("Europe/Paris");
    // Local midnight of 23 March 2026 is the last showing that every case is measured from.
    const std::time_t lastShown = kvr::MakeLocalTime(2026, 3, 23, 0, 0, 0);
    struct Case
    {
        int state;
        std::time_t now;
        bool show;
        bool record;
    };
    // With state 1, 23:59 on the same day neither shows nor records, but 00:00 on the 24th does
    // both. The boundary is the next local midnight, not 24 hours later.
    const Case cases[] = {
        {0, lastShown + 3600, true, true},
        {1, kvr::MakeLocalTime(2026, 3, 23, 23, 59, 0), false, false},
        {1, kvr::MakeLocalTime(2026, 3, 24, 0, 0, 0), true, true},
        {7, kvr::MakeLocalTime(2026, 3, 29, 23, 59, 0), false, false},
        // The week crosses the change to summer time (29 March): still seven days.
        {7, kvr::MakeLocalTime(2026, 3, 30, 0, 0, 0), true, true},
        {3, lastShown, true, false},
    };
    for (const Case& test : cases) {
        const KVR_MAINWINDOWSTART start = KVR_DecideMainWindowStart(test.state, lastShown, test.now);
        EXPECT_EQ(start.show, test.show) << "state " << test.state << " at " << test.now;
        EXPECT_EQ(start.record, test.record) << "state " << test.state << " at " << test.now;
    }
}

TEST(SingleInstanceTest, ASecondLockIsRefusedUntilTheFirstIsGone)
{
    // This is held by pointer so that reset can destroy it midway and release its lock.
    auto first = std::make_unique<CKVRSingleInstance>();
    ASSERT_TRUE(first->Acquire());
    CKVRSingleInstance second;
    EXPECT_FALSE(second.Acquire());
    first.reset();
    // The same object that was refused can succeed on a later Acquire.
    EXPECT_TRUE(second.Acquire());
}

TEST(SingleInstanceTest, AStaleLockOfACrashedProcessIsTakenOver)
{
    // What a crashed Kelvora leaves behind: a lock file naming a process that no longer runs.
    kvr::test::WriteFile(CKVRSingleInstance::LockFilePath().toStdString(), "2147483646\nKelvora\n\n");
    CKVRSingleInstance instance;
    EXPECT_TRUE(instance.Acquire());
}

class PrepareStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every dialog is answered as if OK were pressed, and only its text is kept.
        Trellis_SetMessageDialogHandlerForTesting([this](const TRELLIS_MESSAGE& message) {
            messages.push_back(message.text);
            return TRELLIS_IDOK;
        });
        // The copy is placed in the data root, which is the folder of the program path that
        // CommandLine builds.
        std::filesystem::copy_file(KVR_DAWNSTEP_FILE, root.path() / "libDawnstep.so");
    }
    // The empty handler is restored so later tests do not write into this fixture's destroyed
    // vector.
    void TearDown() override { Trellis_SetMessageDialogHandlerForTesting({}); }

    // Arguments are appended directly, so they must start with a space, as in " /Start".
    std::string CommandLine(const std::string& arguments = "") const
    {
        return (root.path() / "Kelvora").string() + arguments;
    }

    kvr::test::ScopedDataRoot root;
    kvr::test::ScopedEmptySettings settings;
    std::vector<std::string> messages;
    // Members are destroyed in reverse order, so this instance goes before the settings and the
    // data root.
    CKVRSingleInstance instance;
};

TEST_F(PrepareStartTest, FirstRunAcceptedStoresTheChoicesAndStarts)
{
    kvr::test::AnswerFirstRunDialog(true);

    // An accepted first run clears the first-execution flag, turns the start preference on and
    // stores show state 0.
    EXPECT_TRUE(KVR_PrepareStart(CommandLine(), instance));

    EXPECT_FALSE(KVR_GetRegFirstExecution());
    EXPECT_TRUE(KVR_GetRegPrefShowKVRWindowsStart());
    EXPECT_EQ(KVR_GetRegMainWndShowState(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrepareStartTest, FirstRunCancelledStoresNothingAndEnds)
{
    // Values different from what an accepted first run stores show that a cancelled one overwrote
    // nothing.
    KVR_SetRegPrefShowKVRWindowsStart(false);
    KVR_SetRegMainWndShowState(7);
    kvr::test::AnswerFirstRunDialog(false);

    EXPECT_FALSE(KVR_PrepareStart(CommandLine(), instance));

    EXPECT_TRUE(KVR_GetRegFirstExecution());
    EXPECT_FALSE(KVR_GetRegPrefShowKVRWindowsStart());
    EXPECT_EQ(KVR_GetRegMainWndShowState(), 7);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrepareStartTest, LoginStartWithThePreferenceOffEndsSilently)
{
    KVR_SetRegFirstExecution(false);
    KVR_SetRegPrefShowKVRWindowsStart(false);
    {
        // Any lock this instance took is released at the end of the block, so the later call with
        // instance does not find it taken.
        CKVRSingleInstance silent;
        EXPECT_FALSE(KVR_PrepareStart(CommandLine(" /Start"), silent));
    }
    EXPECT_TRUE(messages.empty());

    // The start also took the login entry away.
    EXPECT_FALSE(std::filesystem::exists(KVR_GetStartAtLoginEntryPath()));

    // With the preference on, the same login start goes ahead and writes the login entry again.
    KVR_SetRegPrefShowKVRWindowsStart(true);
    EXPECT_TRUE(KVR_PrepareStart(CommandLine(" /Start"), instance));
    EXPECT_TRUE(std::filesystem::exists(KVR_GetStartAtLoginEntryPath()));
}

TEST_F(PrepareStartTest, ASecondInstanceIsToldAndEnds)
{
    KVR_SetRegFirstExecution(false);
    // The lock is already held here, so PrepareStart's own instance is refused and the user is
    // told exactly once.
    CKVRSingleInstance running;
    ASSERT_TRUE(running.Acquire());

    EXPECT_FALSE(KVR_PrepareStart(CommandLine(), instance));

    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0],
              "Kelvora is already running. You cannot run more than one instance.  You can access "
              "Kelvora through the icon on the tray menu.");
}

TEST_F(PrepareStartTest, AProgramPathWithoutTheProgramNameIsRefused)
{
    // The file name in this path is not the program's name, and no data root is involved.
    EXPECT_FALSE(KVR_PrepareStart("/somewhere/else/Other", instance));
    EXPECT_EQ(messages, std::vector<std::string>{"The path of Kelvora could not be found."});
}

} // namespace
