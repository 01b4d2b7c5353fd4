/*
 * Starts a CKVREventProgram through KVR_ExecuteProgram with real files in a temporary directory: a
 * runnable script, a document, a damaged program and missing paths. Each start attempt expects the
 * start sound and, when it fails, one error message with the system's explanation. The fixture
 * sends sound playback into m_played and stores the sound file name in the settings, which it
 * opens in its constructor and closes in its destructor. A separate test covers a blank path and a
 * null program, where nothing plays.
 */
#include "operations/ExecuteProgram.h"

#include "RecordedMessages.h"
#include "events/KVREventProgram.h"
#include "operations/SoundPlayer.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvr::test::RecordedMessage;

// name becomes the test suffix through the name lambda of the instantiation.
struct StartCase
{
    const char* name;
    std::string path;  // relative to a temporary directory holding the fixtures below
    const char* error; // the explanation in the message, "" for none
};

class ExecuteProgramTest : public testing::TestWithParam<StartCase>
{
protected:
    ExecuteProgramTest()
    {
        // The settings store must be open before the sound file name can be set in it.
        KVR_RegInitRegistry();
        KVR_SetRegStartholmSoundFileName("/sounds/start.wav");
        // The hook captures this, so it must be removed before the fixture and its vector are
        // destroyed.
        kvr::SetSoundPlayerForTesting([this](const std::string& file) { m_played.push_back(file); });
        kvr::test::WriteFile(m_directory.path() / "notes.kvrdoc", "a document");
        kvr::test::WriteFile(m_directory.path() / "program", "#!/bin/sh\nexit 0\n");
        // owner_all grants execute permission; without it the script could not be started and the
        // success case would fail.
        std::filesystem::permissions(m_directory.path() / "program", std::filesystem::perms::owner_all);
        // A damaged program: the system refuses to run it.
        kvr::test::WriteFile(m_directory.path() / "damaged", std::string("\x7f"
                                                                         "ELF\x02\x01\x01",
                                                                         7) +
                                                                 "cut short");
        // Executable permission is given so that the failure comes from the file's contents and
        // not from its mode.
        std::filesystem::permissions(m_directory.path() / "damaged", std::filesystem::perms::owner_all);
    }
    ~ExecuteProgramTest() override
    {
        // Removing the hook first keeps a later test from playing into a destroyed vector.
        kvr::SetSoundPlayerForTesting({});
        KVR_RegUnInitRegistry();
    }

    kvr::test::TemporaryDirectory m_directory;
    std::vector<std::string> m_played;
};

TEST_P(ExecuteProgramTest, PlaysTheSoundAndReportsAFailedStart)
{
    CKVREventProgram program;
    program.SetName("Nightly");
    program.SetProgramPath((m_directory.path() / GetParam().path).string());
    const kvr::test::RecordedMessages recorded;

    // Passes no parent window; any message goes through the recorded message hook.
    KVR_ExecuteProgram(&program, nullptr);

    std::vector<RecordedMessage> expected;
    // An empty error means a successful start with no message; the sound is expected on every
    // case, so it plays for each attempt, including failed ones.
    if (*GetParam().error != '\0')
        expected.push_back(
            {std::string("The Program \"Nightly\" returned an error during the execution\n\nError: ") +
                 GetParam().error,
             "Kelvora Error", TRELLIS_MB_ICONSTOP});
    EXPECT_EQ(recorded.messages(), expected);
    EXPECT_EQ(m_played, std::vector<std::string>{"/sounds/start.wav"});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExecuteProgramTest,
    testing::Values(StartCase{"Program", "program", ""},
                    StartCase{"MissingFile", "missing", "The specified file was not found."},
                    StartCase{"MissingDirectory", "missing/program", "The specified path was not found."},
                    StartCase{"Document", "notes.kvrdoc",
                              "There is no application associated with the given file name extension."},
                    // In the desktop's words: Linux has no ".exe" files.
                    StartCase{
                        "DamagedProgram", "damaged",
                        "The program file is invalid (not a program for this system, or a damaged one)."}),
    [](const testing::TestParamInfo<StartCase>& param) { return param.param.name; });

TEST(ExecuteProgramEmptyPathTest, BlankPathIsReportedAndNothingPlays)
{
    std::vector<std::string> played;
    kvr::SetSoundPlayerForTesting([&played](const std::string& file) { played.push_back(file); });
    CKVREventProgram program;
    program.SetName("Nightly");
    // A path made only of blanks and tabs counts as empty.
    program.SetProgramPath(" \t ");
    const kvr::test::RecordedMessages recorded;

    KVR_ExecuteProgram(&program, nullptr);
    // A null program adds no second message and plays nothing, since exactly one message is
    // expected and played stays empty.
    KVR_ExecuteProgram(nullptr, nullptr);
    // The hook is reset before the checks because it captures the local vector.
    kvr::SetSoundPlayerForTesting({});

    EXPECT_EQ(recorded.messages(),
              (std::vector<RecordedMessage>{{"The path is empty.  Not program will be executed.",
                                             "Kelvora Error", TRELLIS_MB_ICONSTOP}}));
    EXPECT_TRUE(played.empty());
}

} // namespace
