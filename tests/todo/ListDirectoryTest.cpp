// The to-do lists of a directory: their names and their files.

#include "ListDirectory.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using kvr::tasklow::ListDirectory;
using kvr::tasklow::ListEntry;
using Lists = std::vector<ListEntry>;

// Builds one entry per name, whose file is the name plus ".txt", in the given order.
Lists Named(std::initializer_list<const char*> names)
{
    Lists lists;
    for (const char* name : names)
        lists.push_back({name, std::string(name) + ".txt"});
    return lists;
}

TEST(ListNamesTest, AListNameIsLettersDigitsBlanksUnderscoresAndDashesAndUnique)
{
    // The cases show that a name equal to Work or Home in any letter case is refused, while
    // Workshop, which only begins with Work, passes.
    const Lists existing = Named({"Work", "Home"});
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"Groceries 2", true}, {"my_list-1", true}, {" ", true},     {"", false},
        {"a.b", false},        {"a/b", false},      {"..", false},   {"caf\xC3\xA9", false},
        {"tab\there", false},  {"work", false},     {"WORK", false}, {"Work", false},
        {"Workshop", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvr::tasklow::IsValidListName(c.name, existing), c.valid) << '"' << c.name << '"';
}

TEST(ListNamesTest, TheStoredNameChoosesTheListShown)
{
    // Index 1 is Work, 2 Workshop and 3 work. For "work", a case-insensitive prefix match alone
    // would give 1, but the exact name at 3 wins.
    const Lists lists = Named({"Home", "Work", "Workshop", "work"});
    const struct
    {
        const char* stored;
        int shown;
    } cases[] = {
        {"Wor", 1},      // the first that begins with it
        {"workshop", 2}, // without regard to case
        {"work", 3},     // a list of exactly that name before one that differs in case
        {"Gone", 0},     // else the first
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvr::tasklow::FindListToShow(lists, c.stored), c.shown) << c.stored;
    // An empty list of lists is the only case that gives -1, since there is no index to show.
    EXPECT_EQ(kvr::tasklow::FindListToShow({}, "Work"), -1);
}

class ListDirectoryTest : public testing::Test
{
protected:
    void Write(const std::string& fileName, const std::string& bytes) const
    {
        kvr::test::WriteFile(folder.path() / fileName, bytes);
    }
    std::string Read(const std::string& fileName) const
    {
        return kvr::test::ReadFile(folder.path() / fileName);
    }
    bool Exists(const std::string& fileName) const
    {
        return std::filesystem::exists(folder.path() / fileName);
    }

    kvr::test::TemporaryDirectory folder;
    // Declared after folder, so the temporary directory exists before the ListDirectory is built
    // from its path, and is removed only after it.
    ListDirectory directory{folder.path().string()};
};

TEST_F(ListDirectoryTest, EveryTxtFileIsAListUnderItsRealNameSortedByName)
{
    // Notes.TXT counts despite its upper-case extension. readme.md is skipped, and so are .txt,
    // which has no name before the extension, and the directory folder.txt.
    for (const char* fileName : {"Notes.TXT", "work.txt", "a b.txt", "a.txt", "readme.md", ".txt"})
        Write(fileName, "");
    std::filesystem::create_directory(folder.path() / "folder.txt");

    // Notes sorts between "a b" and work, so the order ignores letter case.
    EXPECT_EQ(directory.GetLists(),
              (Lists{{"a", "a.txt"}, {"a b", "a b.txt"}, {"Notes", "Notes.TXT"}, {"work", "work.txt"}}));
}

TEST_F(ListDirectoryTest, ListsAreCreatedRenamedCopiedAndDeletedWithoutReplacingAnother)
{
    Write("Notes.TXT", "0,a\r\n");
    Write("Jobs.txt", "1,keep\r\n");
    const ListEntry notes{"Notes", "Notes.TXT"};

    EXPECT_TRUE(directory.Create("Empty"));
    EXPECT_EQ(Read("Empty.txt"), "");
    // Jobs already exists, so create, rename and copy onto it are all refused, and its file keeps
    // its bytes.
    EXPECT_FALSE(directory.Create("Jobs"));
    EXPECT_FALSE(directory.Rename(notes, "Jobs"));
    EXPECT_FALSE(directory.Copy(notes, "Jobs"));
    EXPECT_EQ(Read("Jobs.txt"), "1,keep\r\n");

    // A copy takes the source's bytes exactly, line ends included.
    EXPECT_TRUE(directory.Copy(notes, "Copy of Notes"));
    EXPECT_EQ(Read("Copy of Notes.txt"), "0,a\r\n");
    EXPECT_TRUE(directory.Rename(notes, "Ideas"));
    EXPECT_EQ(Read("Ideas.txt"), "0,a\r\n");
    // Rename moves the file rather than copying it, so the old upper-case name is gone.
    EXPECT_FALSE(Exists("Notes.TXT"));
    EXPECT_TRUE(directory.Delete({"Ideas", "Ideas.txt"}));
    // A second delete of the same entry fails because its file no longer exists.
    EXPECT_FALSE(directory.Delete({"Ideas", "Ideas.txt"}));

    EXPECT_EQ(directory.GetLists(),
              (Lists{{"Copy of Notes", "Copy of Notes.txt"}, {"Empty", "Empty.txt"}, {"Jobs", "Jobs.txt"}}));
}

} // namespace
