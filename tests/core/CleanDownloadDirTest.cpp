/*
 * Tests of KVR_CleanWebUpdateDownloadDir, which deletes snapshot directories under the web update
 * download directory when no loaded web update maps to them. Each test fills the fixture's
 * database with web updates and builds snapshot directories on disk. It then runs the clean once
 * and checks what is left. Snapshots are matched to names without regard to case and through
 * CWebUpdateManager::GetDirNameFromWUName. Nothing is removed after a failed load, and symbolic
 * links are never followed out of the directory.
 */
#include "operations/CleanDownloadDir.h"

#include "EventDatabaseFixture.h"
#include "settings/DirectoryCatalog.h"
#include "webupdate/WebUpdateManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CleanDownloadDirTest : public kvr::test::EventDatabaseFixture
{
protected:
    // Adds a web update with nothing set but its name. The ASSERT_TRUE inside this void helper
    // returns only from the helper, so a failed add still lets the calling test go on.
    void AddWebUpdate(const std::string& name)
    {
        CKVREventWebUpdate webUpdate;
        webUpdate.SetName(name);
        ASSERT_TRUE(database().AddWebUpdate(&webUpdate));
    }

    // A snapshot directory with its data file.
    fs::path Snapshot(const std::string& directoryName) const
    {
        // create_directories also makes the download directory if needed, and it accepts a
        // directory that already exists. The Data.dat written into it is the file the tests check
        // for afterwards.
        const fs::path directory = fs::path(KVRDC_GetDirWebUpdateDownload()) / directoryName;
        fs::create_directories(directory);
        kvr::test::WriteFile(directory / "Data.dat", "snapshot");
        return directory;
    }
};

TEST_F(CleanDownloadDirTest, RemovesTheSnapshotsOfWebUpdatesThatNoLongerExist)
{
    AddWebUpdate("News");
    AddWebUpdate("news:a/b?");
    const fs::path kept = Snapshot("NEWS"); // names match without regard to case
    // This name holds characters that cannot appear in a directory name, so its snapshot uses the
    // mapped directory name; the clean must map names the same way to keep it.
    const fs::path keptEscaped = Snapshot(CWebUpdateManager::GetDirNameFromWUName("news:a/b?"));
    const fs::path gone = Snapshot("Weather");
    kvr::test::WriteFile(gone / "notes.txt", "more");
    // The inner directory checks the rule that the clean empties a snapshot of its files but keeps
    // any directory that holds a subdirectory.
    const fs::path nested = Snapshot("Old");
    fs::create_directory(nested / "inner");

    KVR_CleanWebUpdateDownloadDir();

    EXPECT_TRUE(fs::exists(kept / "Data.dat"));
    EXPECT_TRUE(fs::exists(keptEscaped / "Data.dat"));
    EXPECT_FALSE(fs::exists(gone));
    // A directory that holds a directory loses its files but stays.
    EXPECT_FALSE(fs::exists(nested / "Data.dat"));
    EXPECT_TRUE(fs::exists(nested / "inner"));
}

// Names whose directory names map back to other names: the reserved directory names themselves,
// and names holding token text.
TEST_F(CleanDownloadDirTest, KeepsTheSnapshotOfEveryWebUpdateWhateverItsName)
{
    std::vector<fs::path> kept;
    // These names match or contain the directory-name token text, so a mapping that turned them
    // back into other names would wrongly drop their snapshots.
    for (const char* name : {"kvrc00", "kvrc10", "kvrc10kvrc10", "akvrc02b", "Akvrc03kvrc04"}) {
        AddWebUpdate(name);
        kept.push_back(Snapshot(CWebUpdateManager::GetDirNameFromWUName(name)));
    }

    KVR_CleanWebUpdateDownloadDir();

    for (const fs::path& directory : kept)
        EXPECT_TRUE(fs::exists(directory / "Data.dat")) << directory;
}

// Without the web updates of a file there is nothing to tell a stale snapshot by.
TEST_F(CleanDownloadDirTest, RemovesNothingUnlessTheWebUpdatesWereLoaded)
{
    const fs::path snapshot = Snapshot("News");
    // A directory where the web update file should be makes every load of that file fail.
    fs::create_directory(fs::path(KVRDC_GetDirWatchcombe()) / "broken.kvrwebupdate");

    // After a failed load the database has no web updates, which would make every snapshot look
    // stale; the clean must leave them alone.
    ASSERT_FALSE(database().LoadWebUpdateFromFile("broken.kvrwebupdate"));
    KVR_CleanWebUpdateDownloadDir();
    EXPECT_TRUE(fs::exists(snapshot / "Data.dat"));

    // Clearing the database first does not change this: a failed load still blocks removal.
    database().Clear();
    ASSERT_FALSE(database().LoadWebUpdateFromFile("broken.kvrwebupdate"));
    KVR_CleanWebUpdateDownloadDir();
    EXPECT_TRUE(fs::exists(snapshot / "Data.dat"));

    // Once a load succeeds, its web updates do not include News, so the News snapshot is removed.
    ASSERT_TRUE(database().LoadWebUpdateFromFile("default.kvrwebupdate"));
    KVR_CleanWebUpdateDownloadDir();
    EXPECT_FALSE(fs::exists(snapshot));
}

TEST_F(CleanDownloadDirTest, NeverFollowsALinkOutOfTheDownloadDirectory)
{
    // The outside directory lies beside the data directories, so a clean that follows a link would
    // delete or change a file that must survive.
    const fs::path outside = root().path() / "Outside";
    fs::create_directory(outside);
    kvr::test::WriteFile(outside / "keep.txt", "precious");
    const fs::path download = KVRDC_GetDirWebUpdateDownload();
    fs::create_directory_symlink(outside, download / "Linked");
    const fs::path gone = Snapshot("Gone");
    // The stale snapshot holds a link to a file and a link to a directory; the whole snapshot
    // goes, but only the links are removed.
    fs::create_symlink(outside / "keep.txt", gone / "keep.txt");
    fs::create_directory_symlink(outside, gone / "linked");

    KVR_CleanWebUpdateDownloadDir();

    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::is_symlink(download / "Linked"));
    EXPECT_EQ(kvr::test::ReadFile(outside / "keep.txt"), "precious");
}

TEST_F(CleanDownloadDirTest, MissingDownloadDirectoryIsNoError)
{
    // With no download directory the clean must return quietly and not create it again.
    fs::remove_all(KVRDC_GetDirWebUpdateDownload());
    KVR_CleanWebUpdateDownloadDir();
    EXPECT_FALSE(fs::exists(KVRDC_GetDirWebUpdateDownload()));
}

} // namespace
