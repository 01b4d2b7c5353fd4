/*
 * Keeps a to-do list's tasks in memory, tied to one file path and an undo history. Load reads and
 * parses the file. Every row edit goes through ChangeTasks, which lets a lambda edit the tasks and
 * compares them with a copy taken before. Only when they differ does it record one history step
 * and write the whole list back. Move, Undo and Redo skip the comparison but end the same way, by
 * saving. Every change method returns Unchanged while no list is loaded, so a file that failed to
 * read is never rewritten.
 */
#include "TaskList.h"

#include "ListFileFormat.h"
#include "database/DatabaseFiles.h"
#include "platform/SafeFileWrite.h"

#include <algorithm>
#include <iterator>

namespace kvr::tasklow {

bool TaskList::Load(const std::string& path)
{
    // The path is kept even when the read fails, so Close or another Load is what replaces it.
    m_path = path;
    std::string bytes;
    // A failed read leaves m_loaded false, and from then on every change method returns Unchanged.
    m_loaded = ReadFileBytes(path, bytes);
    // An unreadable file leaves an empty task list rather than the tasks of the list shown before.
    m_tasks = m_loaded ? ParseListFile(bytes) : TaskSnapshot();
    return m_loaded;
}

void TaskList::Close()
{
    m_path.clear();
    m_loaded = false;
    m_tasks.clear();
    // Unlike Load, Close also drops the undo history.
    m_history.Clear();
}

template <typename Change>
ChangeResult TaskList::ChangeTasks(Change change)
{
    if (!m_loaded)
        return ChangeResult::Unchanged;
    // The copy lets a lambda that made no difference end as Unchanged, with no history step and no
    // write; for example SetText with the same text, or a row out of range.
    const TaskSnapshot before = m_tasks;
    change(m_tasks);
    if (m_tasks == before)
        return ChangeResult::Unchanged;
    // EditBetween gets the new tasks first and the former ones second.
    m_history.Record(EditBetween(m_tasks, before));
    return Save();
}

ChangeResult TaskList::Save() const
{
    return ReplaceFileWithBytes(m_path, FormatListFile(m_tasks)) ? ChangeResult::Saved
                                                                 : ChangeResult::SaveFailed;
}

ChangeResult TaskList::Insert(std::size_t row, const std::string& text)
{
    return ChangeTasks([&](TaskSnapshot& tasks) {
        // Rows past the end are clamped: with three tasks, row 7 inserts at index 3, the end.
        const auto at = tasks.begin() + static_cast<std::ptrdiff_t>(std::min(row, tasks.size()));
        tasks.insert(at, Task{false, WithoutLineBreaks(text)});
    });
}

ChangeResult TaskList::Append(const TaskSnapshot& added)
{
    return ChangeTasks([&](TaskSnapshot& tasks) {
        // Imported check states are kept. An empty import changes nothing and returns Unchanged.
        std::transform(added.begin(), added.end(), std::back_inserter(tasks), [](const Task& task) {
            return Task{task.checked, WithoutLineBreaks(task.text)};
        });
    });
}

ChangeResult TaskList::SetText(std::size_t row, const std::string& text)
{
    return ChangeTasks([&](TaskSnapshot& tasks) {
        if (row < tasks.size())
            tasks[row].text = WithoutLineBreaks(text);
    });
}

ChangeResult TaskList::SetChecked(std::size_t row, bool checked)
{
    return ChangeTasks([&](TaskSnapshot& tasks) {
        if (row < tasks.size())
            tasks[row].checked = checked;
    });
}

ChangeResult TaskList::Remove(std::size_t row)
{
    return ChangeTasks([&](TaskSnapshot& tasks) {
        if (row < tasks.size())
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(row));
    });
}

ChangeResult TaskList::Move(std::size_t from, std::size_t to)
{
    // Kept as a move rather than as the rows between: a drag over the whole list costs the history
    // no more than a swap.
    if (!m_loaded || from == to || !MoveTask(m_tasks, from, to))
        return ChangeResult::Unchanged;
    // The step is recorded with to and from in swapped order.
    m_history.Record(MoveEdit{to, from});
    return Save();
}

ChangeResult TaskList::Undo()
{
    // A true return from Undo means m_tasks has already been changed; the file is then rewritten
    // to match.
    if (!m_loaded || !m_history.Undo(m_tasks))
        return ChangeResult::Unchanged;
    return Save();
}

ChangeResult TaskList::Redo()
{
    if (!m_loaded || !m_history.Redo(m_tasks))
        return ChangeResult::Unchanged;
    return Save();
}

} // namespace kvr::tasklow
