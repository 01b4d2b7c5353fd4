#include "platform/SafeFileWrite.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using kvr::FileSync;

class SafeFileWriteTest : public ::testing::TestWithParam<FileSync>
{
protected:
    kvr::test::TemporaryDirectory m_directory;
};

// What a replace leaves behind: the new bytes under the file's own permissions, a new file that
// others may read, and no temporary file beside them.
TEST_P(SafeFileWriteTest, ReplacesTheWholeFileAndKeepsItsPermissions)
{
    const std::string path = m_directory.file("page.html");
    kvr::test::WriteFile(path, std::string(5000, 'o'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string reason;

    ASSERT_TRUE(kvr::ReplaceFileWithBytes(path, "new", reason, GetParam())) << reason;
    EXPECT_EQ(kvr::test::ReadFile(path), "new");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const std::string created = m_directory.file("created.html");
    ASSERT_TRUE(kvr::ReplaceFileWithBytes(created, "first", reason, GetParam())) << reason;
    EXPECT_EQ(kvr::test::ReadFile(created), "first");
    EXPECT_NE(fs::status(created).permissions() & fs::perms::others_read, fs::perms::none);

    EXPECT_EQ(std::distance(fs::directory_iterator(m_directory.path()), fs::directory_iterator()), 2);
}

// A full disk or a missing directory fails with the system's reason and leaves the old file whole.
TEST_P(SafeFileWriteTest, AFailureKeepsTheOldFileAndSaysWhy)
{
    const std::string path = m_directory.file("page.html");
    kvr::test::WriteFile(path, "old");
    std::string reason;
    {
        const kvr::test::ScopedFileSizeLimit fullDisk(2);
        EXPECT_FALSE(kvr::ReplaceFileWithBytes(path, "longer than the disk holds", reason, GetParam()));
    }
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(kvr::test::ReadFile(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_directory.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(kvr::ReplaceFileWithBytes(m_directory.file("missing/page.html"), "new", reason, GetParam()));
    EXPECT_EQ(reason, "No such file or directory");
}

INSTANTIATE_TEST_SUITE_P(FlushedOrNot, SafeFileWriteTest,
                         ::testing::Values(FileSync::ToDisk, FileSync::BySystem));

} // namespace
