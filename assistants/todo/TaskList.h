#pragma once

#include "TaskSnapshot.h"
#include "UndoHistory.h"

#include <cstddef>
#include <string>

namespace kvr::tasklow {

/// What became of a change of the list.
enum class ChangeResult
{
    /// Nothing changed, and nothing was written.
    Unchanged,
    /// The list changed and its file holds the change.
    Saved,
    /// The list changed, but its file could not be written: it keeps its former content whole.
    SaveFailed,
};

/// The to-do list shown: its file, its tasks and their undo history. Each change of the tasks is
/// one step of the history and is written to the file at once, through a temporary file renamed
/// over the list file, so a failed write never leaves a cut file. A list that could not be read
/// takes no change, so its file is never overwritten with an empty list.
class TaskList
{
public:
    /// Reads the list file at path; false, leaving no tasks and refusing changes, when it cannot
    /// be read. The history is kept (see ClearHistory).
    bool Load(const std::string& path);
    /// The file moved to path (the list was renamed): tasks and history stay as they are.
    void SetPath(const std::string& path) { m_path = path; }
    /// No list: no tasks, no history, no file.
    void Close();

    /// A list was read and takes changes.
    bool IsLoaded() const { return m_loaded; }
    const TaskSnapshot& GetTasks() const { return m_tasks; }
    const UndoHistory& GetHistory() const { return m_history; }
    void ClearHistory() { m_history.Clear(); }

    /// Inserts a task not checked before row, or at the end for a row beyond the last. Line
    /// breaks in text are dropped.
    ChangeResult Insert(std::size_t row, const std::string& text);
    /// Appends tasks at the end (an import); line breaks in their texts are dropped.
    ChangeResult Append(const TaskSnapshot& tasks);
    /// Replaces the text of row; line breaks in text are dropped.
    ChangeResult SetText(std::size_t row, const std::string& text);
    ChangeResult SetChecked(std::size_t row, bool checked);
    ChangeResult Remove(std::size_t row);
    /// Moves the task of row from so that it is at row to afterwards (a drag, or a swap with a
    /// neighbour).
    ChangeResult Move(std::size_t from, std::size_t to);

    ChangeResult Undo();
    ChangeResult Redo();

private:
    /// Runs change on the tasks; when they changed, records the step and saves.
    template <typename Change>
    ChangeResult ChangeTasks(Change change);
    ChangeResult Save() const;

    std::string m_path;
    bool m_loaded = false;
    TaskSnapshot m_tasks;
    UndoHistory m_history;
};

} // namespace kvr::tasklow
