/*
 * Tests of the data lists: categories, sounds and calendar event lists. Each is read from its data
 * directory under a scoped data root and returned sorted without regard to case. A parameterized
 * suite builds the files of each kind beside decoys, and further tests check a missing directory
 * and the listing helpers in FileListing.
 */
#include "operations/DataLists.h"

#include "operations/FileListing.h"
#include "settings/DirectoryCatalog.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A list function with the directory it reads, the files written there and the names it must
// return in order.
struct ListCase
{
    const char* name;
    bool (*list)(std::vector<std::string>&);
    std::string (*directory)();
    Names files;
    Names expected;
};

class DataListsTest : public testing::TestWithParam<ListCase>
{};

TEST_P(DataListsTest, ListsTheFilesOfItsKindSortedWithoutRegardToCase)
{
    // The scoped data root gives each case its own data directories, so files from one kind never
    // reach another.
    const kvr::test::ScopedDataRoot root;
    const std::filesystem::path directory = GetParam().directory();
    for (const std::string& file : GetParam().files)
        kvr::test::WriteFile(directory / file, "x");
    // A directory named like a wanted file is not one.
    std::filesystem::create_directory(directory / "Folder.bmp.wav.txt");

    // The leftover entry checks that the list is cleared before it is filled.
    Names names{"left over"};
    EXPECT_TRUE(GetParam().list(names));
    EXPECT_EQ(names, GetParam().expected);
}

// Sorting folds capitals to small letters before comparing bytes, so "_" (0x5F) sorts before
// every letter.
INSTANTIATE_TEST_SUITE_P(Kinds, DataListsTest,
                         testing::Values(ListCase{"Categories",
                                                  KVR_GetCategoryList,
                                                  KVRDC_GetDirCategory,
                                                  {"Work.BMP", "home.bmp", "notes.txt", "_misc.bmp", "bmp"},
                                                  {"_misc", "home", "Work"}},
                                         ListCase{"Sounds",
                                                  KVR_GetSoundList,
                                                  KVRDC_GetDirMedia,
                                                  {"Ring.WAV", "alarm.wav", "song.mp3", "wav"},
                                                  {"alarm.wav", "Ring.WAV"}},
                                         ListCase{"CalendarEventLists",
                                                  KVR_GetCalendarEventList,
                                                  KVRDC_GetDirDunmere,
                                                  {"Holidays.txt", "birthdays.TXT", "old.txt.bak"},
                                                  {"birthdays.TXT", "Holidays.txt"}}),
                         [](const testing::TestParamInfo<ListCase>& param) { return param.param.name; });

TEST(DataListsTest, MissingDirectoryGivesAnEmptyList)
{
    const kvr::test::ScopedDataRoot root;
    std::filesystem::remove_all(KVRDC_GetDirMedia());
    Names names{"left over"};
    // A missing directory is not a failure: the call still returns true with an empty list.
    EXPECT_TRUE(KVR_GetSoundList(names));
    EXPECT_TRUE(names.empty());
}

TEST(FileListingTest, ExtensionsJoinedWithABarAndEveryFile)
{
    const kvr::test::TemporaryDirectory directory;
    for (const char* file : {"a.wav", "b.MP3", "c.txt"})
        kvr::test::WriteFile(directory.path() / file, "x");
    std::filesystem::create_directory(directory.path() / "sub");

    // Extensions are joined with '|' and matched without regard to case, so "b.MP3" matches
    // ".mp3". ".*" lists every file, and neither call lists the subdirectory, which only
    // ListSubdirectories returns.
    Names some = kvr::ListFiles(directory.path().string(), ".wav|.mp3");
    Names every = kvr::ListFiles(directory.path().string(), ".*");
    kvr::SortNoCase(some);
    kvr::SortNoCase(every);
    EXPECT_EQ(some, (Names{"a.wav", "b.MP3"}));
    EXPECT_EQ(every, (Names{"a.wav", "b.MP3", "c.txt"}));
    EXPECT_EQ(kvr::ListSubdirectories(directory.path().string()), Names{"sub"});
}

} // namespace
