#include "FileContentSupport.h"
#include "settings/DirectoryCatalog.h"
#include "support/TestSupport.h"
#include "webupdate/WebUpdateManager.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using kvr::test::Content;

namespace fs = std::filesystem;

// Opens the snapshot writer to the tests.
class Storage : public CWebUpdateManager
{
public:
    using CWebUpdateManager::SaveFileContent;
};

TEST(SnapshotNameTest, EscapesWhatFileNamesCannotHoldAndMapsBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Daily news", "Daily news"},
        {"news:a/b?", "newskvrc03akvrc02bkvrc05"},
        {"\\/:*?\"<>|", "kvrc01kvrc02kvrc03kvrc04kvrc05kvrc06kvrc07kvrc08kvrc09"},
        {"../up", "..kvrc02up"},
        {"...", "..."},
        {".hidden", ".hidden"},
        // Names that would address the download directory or its parent get directories of their own.
        {".", "kvrc10"},
        {"..", "kvrc10kvrc10"},
        {"", "kvrc00"},
    };
    for (const auto& [name, dirName] : cases) {
        EXPECT_EQ(CWebUpdateManager::GetDirNameFromWUName(name), dirName) << name;
        EXPECT_EQ(CWebUpdateManager::GetWUNameFromDirName(dirName), name) << dirName;
    }
    // Token text in a name does not survive the round trip.
    EXPECT_EQ(CWebUpdateManager::GetWUNameFromDirName(CWebUpdateManager::GetDirNameFromWUName("akvrc02b")),
              "a/b");
}

TEST(SnapshotNameTest, EveryDirectoryIsCreatedInsideTheDownloadDirectory)
{
    const kvr::test::ScopedDataRoot root;
    const fs::path download = KVRDC_GetDirWebUpdateDownload();
    for (const char* name : {"news:a/b?", ".", "..", ""}) {
        ASSERT_TRUE(CWebUpdateManager::CreateWebUpdateDirectory(name)) << name;
        const fs::path created = download / CWebUpdateManager::GetDirNameFromWUName(name);
        EXPECT_TRUE(fs::is_directory(created)) << name;
        EXPECT_EQ(fs::canonical(created).parent_path(), fs::canonical(download)) << name;
    }
    EXPECT_TRUE(CWebUpdateManager::CreateWebUpdateDirectory("news:a/b?")); // already there

    fs::remove_all(download);
    EXPECT_FALSE(CWebUpdateManager::CreateWebUpdateDirectory("news")); // the download directory is not made
}

TEST(SnapshotFileTest, SaveReplacesTheFileOrLeavesTheOldOneWhole)
{
    const kvr::test::TemporaryDirectory directory;
    const fs::path data = directory.path() / "Data.dat";
    const Storage storage;

    CKVRFileContent first = Content("first");
    ASSERT_TRUE(storage.SaveFileContent(data.string(), first));
    CKVRFileContent second = Content(std::string("se\0cond", 7));
    ASSERT_TRUE(storage.SaveFileContent(data.string(), second));
    EXPECT_EQ(kvr::test::ReadFile(data), std::string("se\0cond", 7));
    CKVRFileContent empty;
    ASSERT_TRUE(storage.SaveFileContent(data.string(), empty));
    EXPECT_EQ(kvr::test::ReadFile(data), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);

    // A write that cannot complete leaves the old snapshot as it was, and nothing beside it.
    kvr::test::WriteFile(data, "old");
    CKVRFileContent large = Content(std::string(16384, 'x'));
    {
        const kvr::test::ScopedFileSizeLimit fullDisk(4096);
        EXPECT_FALSE(storage.SaveFileContent(data.string(), large));
    }
    EXPECT_EQ(kvr::test::ReadFile(data), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(storage.SaveFileContent((directory.path() / "missing" / "Data.dat").string(), second));
}

// Web updates whose names escape alike ("a/b" and "akvrc02b") share one snapshot path, and the
// host may execute both at once: each save must still leave one whole snapshot.
TEST(SnapshotFileTest, SavesToOnePathAtOnceNeverMixOrFail)
{
    const kvr::test::TemporaryDirectory directory;
    const std::string data = directory.file("Data.dat");
    const Storage storage;
    const std::string first(65536, 'a');
    const std::string second(65536, 'b');

    std::atomic<int> failures = 0;
    const auto save = [&](const std::string& bytes) {
        CKVRFileContent content = Content(bytes);
        for (int round = 0; round < 200; ++round) {
            if (!storage.SaveFileContent(data, content))
                ++failures;
        }
    };
    std::thread other(save, second);
    save(first);
    other.join();

    EXPECT_EQ(failures, 0);
    const std::string saved = kvr::test::ReadFile(data);
    EXPECT_TRUE(saved == first || saved == second);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

} // namespace
