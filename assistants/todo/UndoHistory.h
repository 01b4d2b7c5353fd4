#pragma once

#include "TaskSnapshot.h"

#include <cstddef>
#include <deque>
#include <variant>
#include <vector>

namespace kvr::tasklow {

/// A change of a list as it is taken back or made again: the tasks [begin, begin + count) give way
/// to tasks. Only the part of the list that changed is kept, so a step of the history costs what
/// the change touched, not the whole list.
struct RangeEdit
{
    std::size_t begin = 0;
    std::size_t count = 0;
    TaskSnapshot tasks;

    bool operator==(const RangeEdit&) const = default;
};

/// A task moving from one row to another (a drag, or a swap with a neighbour): a step of the
/// history that costs nothing of the tasks, however far it moved.
struct MoveEdit
{
    std::size_t from = 0;
    std::size_t to = 0;

    bool operator==(const MoveEdit&) const = default;
};

using ListEdit = std::variant<RangeEdit, MoveEdit>;

/// The edit that turns after back into before: what lies between their common beginning and
/// their common end.
RangeEdit EditBetween(const TaskSnapshot& after, const TaskSnapshot& before);

/// Moves the task of row from so that it is at row to afterwards; false, changing nothing, when
/// either row is beyond the end.
bool MoveTask(TaskSnapshot& tasks, std::size_t from, std::size_t to);

/// Applies edit to tasks and returns the edit that takes it back. Rows beyond the end of tasks are
/// cut at the end.
ListEdit ApplyEdit(TaskSnapshot& tasks, ListEdit edit);

/// The undo and redo stacks of the list shown. Every change pushes one step onto the undo stack
/// and empties the redo stack; undo moves the top step to the redo stack, redo moves it back. The
/// undo stack keeps the last DepthLimit changes: older ones are forgotten.
class UndoHistory
{
public:
    static constexpr std::size_t DepthLimit = 1000;

    explicit UndoHistory(std::size_t depthLimit = DepthLimit) : m_depthLimit(depthLimit) {}

    /// A change was made; undo is the edit that takes it back.
    void Record(ListEdit undo);
    /// Takes the last change back in tasks; false when there is none.
    bool Undo(TaskSnapshot& tasks);
    /// Makes the last change taken back again in tasks; false when there is none.
    bool Redo(TaskSnapshot& tasks);
    /// Forgets every step.
    void Clear();

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t GetUndoDepth() const { return m_undo.size(); }
    std::size_t GetRedoDepth() const { return m_redo.size(); }

private:
    std::size_t m_depthLimit;
    std::deque<ListEdit> m_undo;
    std::vector<ListEdit> m_redo;
};

} // namespace kvr::tasklow
