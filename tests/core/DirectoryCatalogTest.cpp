/*
 * Tests how the directory catalog sets its data root from a command line. The root is the
 * directory before the program name; a bare name falls back to the running executable's directory,
 * symbolic links are followed, and a command line without the name leaves the root as it was. Each
 * kind getter then returns a fixed subdirectory of the root. The catalog keeps global state, so
 * each test sets the root before it reads anything.
 */
#include "settings/DirectoryCatalog.h"

#include "platform/ProcessInfo.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// commandLine is a full command line, arguments included; expectedRoot is the exact string
// KVRDC_GetDirRoot must return.
struct RootCase
{
    const char* commandLine;
    const char* expectedRoot;
};

class DirectoryRootTest : public testing::TestWithParam<RootCase>
{};

// The root is taken from the path part that ends in the program name; arguments such as /start
// after it are ignored.
TEST_P(DirectoryRootTest, RootIsTheDirectoryBeforeTheProgramName)
{
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine(GetParam().commandLine, "Kelvora"));
    EXPECT_EQ(KVRDC_GetDirRoot(), GetParam().expectedRoot);
}

// The cases cover a quoted path holding a space, a name in capitals, a name that appears earlier
// in the path as part of a directory, and repeated slashes collapsed in the result.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DirectoryRootTest,
    testing::Values(RootCase{"/opt/Kelvora/Kelvora", "/opt/Kelvora"},
                    RootCase{"\"/home/ann/My Apps/Kelvora\" /start", "/home/ann/My Apps"},
                    RootCase{"/usr/lib/KELVORA /START", "/usr/lib"}, // found without regard to case
                    RootCase{"/opt/kelvora-1.0/Kelvora", "/opt/kelvora-1.0"},
                    RootCase{"/opt//app///Kelvora", "/opt/app"}));

TEST(DirectoryCatalogTest, RelativeDirectoryIsMadeAbsolute)
{
    // A relative path is joined to the current working directory: "build/bin/Kelvora" gives
    // current_path()/build/bin.
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine("build/bin/Kelvora", "Kelvora"));
    EXPECT_EQ(KVRDC_GetDirRoot(), (std::filesystem::current_path() / "build/bin").string());
}

TEST(DirectoryCatalogTest, ProgramStartedThroughPathUsesTheExecutableDirectory)
{
    // With no directory before the name, the root cannot come from the command line, so it comes
    // from the path of the running executable.
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine("Kelvora /start", "Kelvora"));
    EXPECT_EQ(KVRDC_GetDirRoot(), std::filesystem::path(kvr::ExecutablePath()).parent_path().string());
}

// A command such as /usr/bin/kelvora leads to the program directory where the libraries are.
TEST(DirectoryCatalogTest, ProgramStartedThroughALinkUsesTheDirectoryTheLinkLeadsTo)
{
    const kvr::test::TemporaryDirectory directory;
    std::filesystem::create_directories(directory.path() / "lib/kelvora");
    std::filesystem::create_directories(directory.path() / "bin");
    kvr::test::WriteFile(directory.path() / "lib/kelvora/Kelvora", "program");
    // The link is relative, so it only resolves from the bin directory; canonical gives the real
    // directory it leads to.
    std::filesystem::create_symlink("../lib/kelvora/Kelvora", directory.path() / "bin/kelvora");

    ASSERT_TRUE(
        KVRDC_SetDirRootFromCommandLine((directory.path() / "bin/kelvora").string() + " /start", "Kelvora"));
    EXPECT_EQ(KVRDC_GetDirProgram(), std::filesystem::canonical(directory.path() / "lib/kelvora").string());
    EXPECT_EQ(KVRDC_GetDirRoot(), KVRDC_GetDirProgram());
}

TEST(DirectoryCatalogTest, MissingProgramNameLeavesTheRootUnchanged)
{
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine("/srv/Kelvora", "Kelvora"));
    // A failed call returns false and keeps the root set by the first call.
    EXPECT_FALSE(KVRDC_SetDirRootFromCommandLine("/usr/bin/other-program", "Kelvora"));
    // "Kelvorax" fails: the name must match a whole path component, not just its beginning.
    EXPECT_FALSE(KVRDC_SetDirRootFromCommandLine("/usr/bin/Kelvorax", "Kelvora"));
    EXPECT_EQ(KVRDC_GetDirRoot(), "/srv");
}

TEST(DirectoryCatalogTest, ProcessCommandLineFindsThisTestProgram)
{
    // Given only a program name, the catalog reads this process's own command line; equivalent
    // compares the directories themselves, so different spellings of the same path still match.
    ASSERT_TRUE(KVRDC_SetDirRoot("DirectoryCatalogTest"));
    EXPECT_TRUE(std::filesystem::equivalent(KVRDC_GetDirRoot(),
                                            std::filesystem::path(kvr::ExecutablePath()).parent_path()));
}

TEST(DirectoryCatalogTest, EveryDirectoryIsASubdirectoryOfTheRoot)
{
    ASSERT_TRUE(KVRDC_SetDirRootFromCommandLine("/data/Kelvora", "Kelvora"));
    // Each getter is paired with its expected path under the root "/data" that comes from
    // "/data/Kelvora".
    const std::pair<std::string, const char*> directories[] = {
        {KVRDC_GetDirCategory(), "/data/Categories"},
        {KVRDC_GetDirMedia(), "/data/Media"},
        {KVRDC_GetDirWebFrameData(), "/data/WebFrameData"},
        {KVRDC_GetDirWebUpdateDownload(), "/data/WebUpdateDownload"},
        {KVRDC_GetDirDunmere(), "/data/Dunmere"},
        {KVRDC_GetDirScrapfell(), "/data/Scrapfell"},
        {KVRDC_GetDirStartholm(), "/data/Startholm"},
        {KVRDC_GetDirNudgeway(), "/data/Nudgeway"},
        {KVRDC_GetDirTasklow(), "/data/Tasklow"},
        {KVRDC_GetDirGaugeford(), "/data/Gaugeford"},
        {KVRDC_GetDirWatchcombe(), "/data/Watchcombe"},
    };
    for (const auto& [actual, expected] : directories)
        EXPECT_EQ(actual, expected);
}

} // namespace
