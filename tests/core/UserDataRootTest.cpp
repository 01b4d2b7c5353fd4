/*
 * Checks KVR_SetUpDataRoot, which decides where user data lives: the program directory when it is
 * writable, otherwise the user's own directory laid out from the program's shipped data tree.
 * SetUp builds a small program directory and registers it with KVRDC_SetDirRootFromCommandLine, so
 * each test starts with the root on the program directory. The tests cover a first layout, a later
 * start that keeps the user's edits, unusable directories that leave the root unchanged, and what
 * KVR_IsDirectoryWritable counts as writable.
 */
#include "settings/UserDataRoot.h"

#include "settings/DirectoryCatalog.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::test::ReadFile;
using kvr::test::WriteFile;

// A program directory with a small shipped data tree, and a home for the user's own data root.
class UserDataRootTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* directory : {"Media", "WebFrameData", "WebFrameData/images", "Help", "Startholm"})
            fs::create_directories(program.path() / directory);
        WriteFile(program.path() / "Media/UpdateNotice - Default.wav", "RIFF shipped sound");
        WriteFile(program.path() / "WebFrameData/index.html", "<html>news</html>");
        WriteFile(program.path() / "WebFrameData/images/logo.svg", "<svg/>");
        WriteFile(program.path() / "Help/index.html", "<html>help</html>");
        // The path names the executable inside the program directory; the tests then expect the
        // program directory itself as root.
        ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine((program.path() / "Kelvora").string(), "Kelvora"));
    }

    // Two levels below home and not created by the test, so setting up must make its parents too.
    std::string UserData() const { return (home.path() / "data" / "Kelvora").string(); }

    kvr::test::TemporaryDirectory program;
    kvr::test::TemporaryDirectory home;
};

TEST_F(UserDataRootTest, AWritableProgramDirectoryStaysTheDataRoot)
{
    // true reports the program directory as writable: the root stays there and the user directory
    // is never made.
    ASSERT_TRUE(KVR_SetUpDataRoot(true, UserData()));
    EXPECT_EQ(KVRDC_GetDirRoot(), program.path().string());
    EXPECT_EQ(KVRDC_GetDirProgram(), program.path().string());
    EXPECT_FALSE(fs::exists(UserData()));
}

TEST_F(UserDataRootTest, OtherwiseTheUsersOwnDirectoryIsLaidOutFromTheShippedTree)
{
    ASSERT_TRUE(KVR_SetUpDataRoot(false, UserData()));

    EXPECT_EQ(KVRDC_GetDirRoot(), UserData());
    EXPECT_EQ(KVRDC_GetDirProgram(), program.path().string());
    EXPECT_EQ(KVRDC_GetDirMedia(), UserData() + "/Media");
    // Every data directory name must exist, including those with nothing shipped in them.
    for (const char* name : KVRDC_GetDataDirNames())
        EXPECT_TRUE(fs::is_directory(fs::path(UserData()) / name)) << name;
    EXPECT_EQ(ReadFile(fs::path(UserData()) / "Media/UpdateNotice - Default.wav"), "RIFF shipped sound");
    EXPECT_EQ(ReadFile(fs::path(UserData()) / "WebFrameData/images/logo.svg"), "<svg/>");
    // The help is the program's: it is read where it ships, not copied.
    EXPECT_FALSE(fs::exists(fs::path(UserData()) / "Help"));
    // Private to the user, as their events and copies of web pages are.
    EXPECT_EQ(fs::status(UserData()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(UserDataRootTest, ALaterStartKeepsTheUsersFilesAndBringsBackWhatIsMissing)
{
    ASSERT_TRUE(KVR_SetUpDataRoot(false, UserData()));
    const fs::path data(UserData());
    // The user's own changes; WebFrameData is removed to check that missing content is brought
    // back.
    WriteFile(data / "Media/UpdateNotice - Default.wav", "my own sound");
    WriteFile(data / "Categories/Work.bmp", "BM picture");
    fs::remove_all(data / "WebFrameData");

    ASSERT_TRUE(KVR_SetUpDataRoot(false, UserData()));

    // Existing files are not overwritten, while the removed WebFrameData is copied back from the
    // shipped tree.
    EXPECT_EQ(ReadFile(data / "Media/UpdateNotice - Default.wav"), "my own sound");
    EXPECT_EQ(ReadFile(data / "Categories/Work.bmp"), "BM picture");
    EXPECT_EQ(ReadFile(data / "WebFrameData/index.html"), "<html>news</html>");
}

TEST_F(UserDataRootTest, WithNeitherDirectoryUsableTheRootStaysOnTheProgramDirectory)
{
    WriteFile(home.path() / "file", "not a directory");
    // A path below a regular file cannot be created, and the empty path names no directory; both
    // fail.
    for (const std::string& unusable : {(home.path() / "file" / "Kelvora").string(), std::string()}) {
        EXPECT_FALSE(KVR_SetUpDataRoot(false, unusable)) << unusable;
        EXPECT_EQ(KVRDC_GetDirRoot(), program.path().string()) << unusable;
    }
}

TEST_F(UserDataRootTest, WritableMeansADirectoryTheProcessMayCreateFilesIn)
{
    WriteFile(home.path() / "file", "");
    EXPECT_TRUE(KVR_IsDirectoryWritable(home.path().string()));
    EXPECT_FALSE(KVR_IsDirectoryWritable((home.path() / "missing").string()));
    EXPECT_FALSE(KVR_IsDirectoryWritable((home.path() / "file").string()));
    EXPECT_FALSE(KVR_IsDirectoryWritable(""));
    if (geteuid() != 0) { // root may write anywhere
        // Read and execute without write makes it unwritable; full owner rights are restored so
        // the temporary directory can be removed.
        fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(KVR_IsDirectoryWritable(program.path().string()));
        fs::permissions(program.path(), fs::perms::owner_all);
    }
}

} // namespace
