// The list shown: its changes reach its file at once, and a failed write never costs the file.

#include "TaskList.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kvr::tasklow::ChangeResult;
using kvr::tasklow::TaskList;
using kvr::tasklow::TaskSnapshot;

class TaskListTest : public testing::Test
{
protected:
    std::string Read() const { return kvr::test::ReadFile(path); }

    kvr::test::TemporaryDirectory folder;
    std::string path = folder.file("Notes.TXT");
};

TEST_F(TaskListTest, EachChangeIsWrittenToTheListsOwnFileAtOnce)
{
    kvr::test::WriteFile(path, "1,a\n\n0,b\n");
    TaskList list;
    ASSERT_TRUE(list.Load(path));

    EXPECT_EQ(list.Insert(1, "new"), ChangeResult::Saved);
    EXPECT_EQ(Read(), "1,a\r\n0,new\r\n0,b\r\n");
    EXPECT_EQ(list.SetChecked(2, true), ChangeResult::Saved);
    EXPECT_EQ(Read(), "1,a\r\n0,new\r\n1,b\r\n");
    EXPECT_EQ(list.Undo(), ChangeResult::Saved);
    EXPECT_EQ(Read(), "1,a\r\n0,new\r\n0,b\r\n");
    // Nothing changed, nothing written.
    EXPECT_EQ(list.SetText(0, "a"), ChangeResult::Unchanged);
    EXPECT_EQ(list.Redo(), ChangeResult::Saved);
    EXPECT_EQ(Read(), "1,a\r\n0,new\r\n1,b\r\n");
    // "Notes.TXT" stays the list's one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(TaskListTest, TextsLoseTheirLineBreaks)
{
    kvr::test::WriteFile(path, "");
    TaskList list;
    ASSERT_TRUE(list.Load(path));

    list.Insert(0, "one\r\ntwo");
    list.Append({{true, "three\nfour"}});
    list.SetText(0, "five\rsix");

    EXPECT_EQ(Read(), "0,fivesix\r\n1,threefour\r\n");
}

TEST_F(TaskListTest, AFailedSaveKeepsTheChangeShownAndTheOldFileWhole)
{
    // Each breaks saving until the pointer it returns is released.
    using Breakage = std::function<std::shared_ptr<void>(const std::filesystem::path& listFolder)>;
    const struct
    {
        const char* what;
        Breakage breakSaving;
    } cases[] = {
        // A full disk: the list does not fit in the temporary file.
        {"disk full",
         [](const std::filesystem::path&) { return std::make_shared<kvr::test::ScopedFileSizeLimit>(8); }},
        // The folder is taken away while the list is shown, and comes back.
        {"folder removed",
         [](const std::filesystem::path& listFolder) {
             const std::filesystem::path away = listFolder.string() + "-away";
             std::filesystem::rename(listFolder, away);
             return std::shared_ptr<void>(
                 nullptr, [listFolder, away](void*) { std::filesystem::rename(away, listFolder); });
         }},
    };
    const std::string contents = "1,keep me\r\n0,and me\r\n";
    for (const auto& c : cases) {
        const kvr::test::TemporaryDirectory broken;
        const std::string file = broken.file("List.txt");
        kvr::test::WriteFile(file, contents);
        TaskList list;
        ASSERT_TRUE(list.Load(file));

        std::shared_ptr<void> breakage = c.breakSaving(broken.path());
        EXPECT_EQ(list.Insert(0, "a new task"), ChangeResult::SaveFailed) << c.what;
        breakage.reset();

        // The window keeps showing the change, and it can be taken back.
        EXPECT_EQ(list.GetTasks().size(), 3U) << c.what;
        EXPECT_TRUE(list.GetHistory().CanUndo()) << c.what;
        EXPECT_EQ(kvr::test::ReadFile(file), contents) << c.what;
        // No temporary file was left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(broken.path()), {}), 1) << c.what;
        // Once saving works again, the next change writes the whole list.
        EXPECT_EQ(list.SetChecked(0, true), ChangeResult::Saved) << c.what;
        EXPECT_EQ(kvr::test::ReadFile(file), "1,a new task\r\n1,keep me\r\n0,and me\r\n") << c.what;
    }
}

TEST_F(TaskListTest, AListThatCannotBeReadTakesNoChangeSoItsFileIsNeverOverwritten)
{
    // A list file that is a folder, and one that vanished after the lists were read.
    std::filesystem::create_directory(path);
    for (const std::string& unreadable : {path, folder.file("Gone.txt")}) {
        TaskList list;
        EXPECT_FALSE(list.Load(unreadable));
        EXPECT_FALSE(list.IsLoaded());
        EXPECT_EQ(list.Insert(0, "a"), ChangeResult::Unchanged);
        EXPECT_EQ(list.Append({{false, "b"}}), ChangeResult::Unchanged);
        EXPECT_TRUE(list.GetTasks().empty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists(folder.file("Gone.txt")));
}

} // namespace
