// The undo history of a to-do list, seen through the list that records it, and the edits it keeps.

#include "UndoHistory.h"

#include "ListFileFormat.h"
#include "TaskList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

using kvr::tasklow::ChangeResult;
using kvr::tasklow::ListEdit;
using kvr::tasklow::TaskList;
using kvr::tasklow::TaskSnapshot;

// A list file written compactly: lines joined by "|" ("0,a|1,b").
std::string ListFile(const std::string& compact)
{
    // An empty compact form is an empty file, with no line ending at all.
    if (compact.empty())
        return {};
    std::string bytes;
    std::istringstream lines(compact);
    // Every piece, the last included, ends in CRLF: "0,a|1,b" becomes "0,a\r\n1,b\r\n".
    for (std::string line; std::getline(lines, line, '|');)
        bytes += line + "\r\n";
    return bytes;
}

// Carries out one step on the list: "add TEXT" (at the end), "insert ROW TEXT", "edit ROW TEXT",
// "check ROW", "uncheck ROW", "remove ROW", "move FROM TO", "import TEXT TEXT ...", "undo", "redo".
void RunStep(TaskList& list, const std::string& step)
{
    // Words are read with >>, so each task text is a single word; a verb whose numbers fail to
    // parse falls through to the failure branch.
    std::istringstream words(step);
    std::string verb;
    words >> verb;
    std::size_t row = 0;
    std::size_t to = 0;
    std::string text;
    if (verb == "add") {
        words >> text;
        // Inserting at the current size appends.
        list.Insert(list.GetTasks().size(), text);
    } else if (verb == "insert" && words >> row >> text) {
        list.Insert(row, text);
    } else if (verb == "edit" && words >> row >> text) {
        list.SetText(row, text);
    } else if (verb == "check" && words >> row) {
        list.SetChecked(row, true);
    } else if (verb == "uncheck" && words >> row) {
        list.SetChecked(row, false);
    } else if (verb == "remove" && words >> row) {
        list.Remove(row);
    } else if (verb == "move" && words >> row >> to) {
        list.Move(row, to);
    } else if (verb == "import") {
        // With no words after the verb the snapshot stays empty, which the case of changes that
        // change nothing relies on.
        TaskSnapshot tasks;
        while (words >> text)
            tasks.push_back({false, text});
        list.Append(tasks);
    } else if (verb == "undo") {
        list.Undo();
    } else if (verb == "redo") {
        list.Redo();
    } else {
        // FAIL returns only from this helper; the caller goes on with its next step while the test
        // is marked failed.
        FAIL() << "unknown step " << step;
    }
}

// One scripted run: start and end are lists in the compact form of ListFile, and the depths are
// the sizes of the undo and redo stacks expected after the last step.
struct SequenceCase
{
    const char* what;
    std::string start;
    std::vector<std::string> steps;
    std::string end;
    std::size_t undoDepth;
    std::size_t redoDepth;
};

class UndoHistoryTest : public testing::Test
{
protected:
    kvr::test::TemporaryDirectory folder;
    // The directory is declared first, so it exists before the file path is taken from it.
    std::string path = folder.file("List.txt");
};

TEST_F(UndoHistoryTest, UndoAndRedoSequences)
{
    const std::vector<std::string> tenEdits = {"edit 0 1", "edit 0 2", "edit 0 3", "edit 0 4", "edit 0 5",
                                               "edit 0 6", "edit 0 7", "edit 0 8", "edit 0 9", "edit 0 10"};
    std::vector<std::string> editsAndUndos = tenEdits;
    // Eleven undos follow the ten edits, one more than there are changes to take back.
    editsAndUndos.insert(editsAndUndos.end(), 11, "undo");

    // Traced for the second case: add a, add b and check 1 leave three undo steps; two undos leave
    // one undo and two redo; the redo gives back "0,a|0,b" with two and one. In the case of empty
    // changes, after the undo the first row is checked and the second is not, so each later step
    // asks for what already holds, and remove 5 is past the end.
    const SequenceCase cases[] = {
        {"ten edits and ten undos give the list back; an eleventh does nothing", "0,a|1,b", editsAndUndos,
         "0,a|1,b", 0, 10},
        {"undo and redo walk the history both ways",
         "",
         {"add a", "add b", "check 1", "undo", "undo", "redo"},
         "0,a|0,b",
         2,
         1},
        {"redo without an undo does nothing", "0,a", {"check 0", "redo"}, "1,a", 1, 0},
        {"a new change after an undo empties the redo stack",
         "0,a",
         {"add b", "add c", "undo", "add d"},
         "0,a|0,b|0,d",
         2,
         0},
        {"so does a check box", "0,a", {"add b", "undo", "check 0"}, "1,a", 1, 0},
        {"and a drag", "0,a|0,b|0,c", {"check 1", "undo", "move 0 2"}, "0,b|0,c|0,a", 1, 0},
        {"a change that changes nothing is no step and keeps the redo stack",
         "1,a|0,b",
         {"remove 1", "undo", "check 0", "uncheck 1", "edit 1 b", "move 0 0", "remove 5", "import"},
         "1,a|0,b",
         0,
         1},
        {"an insert before a row, undone and redone",
         "0,a|0,c",
         {"insert 1 b", "undo", "redo"},
         "0,a|0,b|0,c",
         1,
         0},
        {"an import is one step", "0,a", {"import b c d", "undo"}, "0,a", 0, 1},
        {"a drag down and up, undone",
         "0,a|0,b|0,c|0,d",
         {"move 0 3", "move 2 0", "undo"},
         "0,b|0,c|0,d|0,a",
         1,
         1},
    };
    for (const SequenceCase& c : cases) {
        // Each case starts from its own file and a list freshly loaded from it, so no history
        // carries over between cases.
        kvr::test::WriteFile(path, ListFile(c.start));
        TaskList list;
        ASSERT_TRUE(list.Load(path));
        for (const std::string& step : c.steps)
            RunStep(list, step);
        // Every step is on disk: the file holds what the window shows.
        EXPECT_EQ(kvr::tasklow::FormatListFile(list.GetTasks()), ListFile(c.end)) << c.what;
        EXPECT_EQ(kvr::test::ReadFile(path), ListFile(c.end)) << c.what;
        // The depths are checked after the content, since a step that is not recorded can still
        // leave the list right.
        EXPECT_EQ(list.GetHistory().GetUndoDepth(), c.undoDepth) << c.what;
        EXPECT_EQ(list.GetHistory().GetRedoDepth(), c.redoDepth) << c.what;
    }
}

TEST(UndoHistoryDepthTest, TheHistoryKeepsTheLastThousandChanges)
{
    // In memory: a thousand saves of a list file would only measure the disk.
    kvr::tasklow::UndoHistory history;
    TaskSnapshot tasks;
    // Each of the 1005 changes puts its number at the front, so the list ends as 1004 down to 0
    // and every recorded edit inserts one row.
    for (int i = 0; i < 1005; ++i) {
        const TaskSnapshot before = tasks;
        tasks.insert(tasks.begin(), {false, std::to_string(i)});
        // EditBetween takes the new list first and the old one second; the edit it returns turns
        // the new list back into the old.
        history.Record(kvr::tasklow::EditBetween(tasks, before));
    }

    // More changes were recorded than the limit, so the undo stack stops at the limit and the
    // oldest changes are dropped.
    EXPECT_EQ(history.GetUndoDepth(), kvr::tasklow::UndoHistory::DepthLimit);
    // Undo returns false once nothing is left, which ends the loop; each success rewrites tasks.
    while (history.Undo(tasks)) {
    }
    // The first five changes can no longer be taken back.
    EXPECT_EQ(tasks, (TaskSnapshot{{false, "4"}, {false, "3"}, {false, "2"}, {false, "1"}, {false, "0"}}));
    // Each undone change became a redo step, so the redo stack is as deep as the undo stack was.
    EXPECT_EQ(history.GetRedoDepth(), kvr::tasklow::UndoHistory::DepthLimit);
}

TEST_F(UndoHistoryTest, AnEditTakesEveryChangeBackAndItsInverseMakesItAgain)
{
    // Random lists changed at random places and tasks moved at random: the kept edit must restore
    // the list exactly.
    std::mt19937 random(20261212);
    // Texts come from three letters and check states from two, so equal neighbouring tasks are
    // common and the edit must still find the changed range among them.
    const auto randomTasks = [&random](std::size_t size) {
        TaskSnapshot tasks;
        for (std::size_t i = 0; i < size; ++i)
            tasks.push_back({random() % 2 == 0, std::string(1, static_cast<char>('a' + random() % 3))});
        return tasks;
    };
    for (int round = 0; round < 2000; ++round) {
        const TaskSnapshot before = randomTasks(random() % 8);
        TaskSnapshot after = before;
        // One contiguous replacement: at is a row of the list, removed runs from none up to the
        // rest of the list from at, and up to three random tasks go in at the same place; with
        // five tasks, at 2 and removed 3, rows 2 to 4 are replaced.
        const std::size_t at = after.empty() ? 0 : random() % after.size();
        const std::size_t removed = after.empty() ? 0 : random() % (after.size() - at + 1);
        after.erase(after.begin() + static_cast<std::ptrdiff_t>(at),
                    after.begin() + static_cast<std::ptrdiff_t>(at + removed));
        const TaskSnapshot inserted = randomTasks(random() % 4);
        after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());

        // ApplyEdit changes the list in place and returns the edit that undoes what it just did.
        const kvr::tasklow::RangeEdit edit = kvr::tasklow::EditBetween(after, before);
        TaskSnapshot tasks = after;
        const ListEdit inverse = kvr::tasklow::ApplyEdit(tasks, edit);
        ASSERT_EQ(tasks, before) << round;
        kvr::tasklow::ApplyEdit(tasks, inverse);
        ASSERT_EQ(tasks, after) << round;
        // Only what changed is kept.
        ASSERT_LE(edit.tasks.size(), removed) << round;

        // An empty list has no row to move.
        if (after.empty())
            continue;
        // Source and target are any rows, the same row included.
        const kvr::tasklow::MoveEdit move{random() % after.size(), random() % after.size()};
        // Applying the returned inverse must put every task back where it was.
        const ListEdit back = kvr::tasklow::ApplyEdit(tasks, move);
        kvr::tasklow::ApplyEdit(tasks, back);
        ASSERT_EQ(tasks, after) << round;
    }
}

} // namespace
