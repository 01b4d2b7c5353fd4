/*
 * Keeps undo and redo for a task list as inverse edits: ApplyEdit performs one step and returns
 * the step that takes it back, so Undo and Redo each apply the top of one stack and push the
 * returned inverse onto the other. Changed ranges come from EditBetween and are swapped in by
 * ApplyRange, while moves are done by rotation in place.
 */
#include "UndoHistory.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kvr::tasklow {

namespace {

RangeEdit ApplyRange(TaskSnapshot& tasks, RangeEdit edit)
{
    // Begin and count are clamped to the list, and the inverse keeps the removed tasks plus the
    // inserted count; for [A,B,C,D] and {1, 2, [X]} the list becomes [A,X,D] and the inverse is
    // {1, 1, [B,C]}.
    const std::size_t begin = std::min(edit.begin, tasks.size());
    const std::size_t count = std::min(edit.count, tasks.size() - begin);
    const auto first = tasks.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    RangeEdit inverse{begin, edit.tasks.size(),
                      TaskSnapshot(std::make_move_iterator(first), std::make_move_iterator(last))};
    const auto insertAt = tasks.erase(first, last);
    tasks.insert(insertAt, std::make_move_iterator(edit.tasks.begin()),
                 std::make_move_iterator(edit.tasks.end()));
    return inverse;
}

} // namespace

RangeEdit EditBetween(const TaskSnapshot& after, const TaskSnapshot& before)
{
    const std::size_t shorter = std::min(after.size(), before.size());
    std::size_t prefix = 0;
    while (prefix < shorter && after[prefix] == before[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // Bounding the suffix by shorter - prefix keeps it from overlapping the prefix; for before
    // [A,B,C] and after [A,X,Y,C], prefix 1 and suffix 1 give {1, 2, [B]}.
    while (suffix < shorter - prefix &&
           after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const auto from = before.begin() + static_cast<std::ptrdiff_t>(prefix);
    const auto to = before.end() - static_cast<std::ptrdiff_t>(suffix);
    return {prefix, after.size() - prefix - suffix, TaskSnapshot(from, to)};
}

bool MoveTask(TaskSnapshot& tasks, std::size_t from, std::size_t to)
{
    if (from >= tasks.size() || to >= tasks.size())
        return false;
    const auto source = tasks.begin() + static_cast<std::ptrdiff_t>(from);
    const auto target = tasks.begin() + static_cast<std::ptrdiff_t>(to);
    // Each rotation shifts the rows between the two ends by one: from 0 to 2 turns [A,B,C] into
    // [B,C,A], and equal rows leave the list as it is.
    if (from < to)
        std::rotate(source, source + 1, target + 1);
    else
        std::rotate(target, source, source + 1);
    return true;
}

ListEdit ApplyEdit(TaskSnapshot& tasks, ListEdit edit)
{
    if (const auto* move = std::get_if<MoveEdit>(&edit)) {
        MoveTask(tasks, move->from, move->to);
        return MoveEdit{move->to, move->from};
    }
    return ApplyRange(tasks, std::get<RangeEdit>(std::move(edit)));
}

void UndoHistory::Record(ListEdit undo)
{
    m_undo.push_back(std::move(undo));
    // Past the depth limit the oldest step is dropped from the front, so a limit of 0 keeps no
    // step.
    if (m_undo.size() > m_depthLimit)
        m_undo.pop_front();
    m_redo.clear();
}

bool UndoHistory::Undo(TaskSnapshot& tasks)
{
    if (m_undo.empty())
        return false;
    // The step is moved out before pop_back discards what is left of it, and its inverse becomes
    // the redo step.
    m_redo.push_back(ApplyEdit(tasks, std::move(m_undo.back())));
    m_undo.pop_back();
    return true;
}

bool UndoHistory::Redo(TaskSnapshot& tasks)
{
    if (m_redo.empty())
        return false;
    m_undo.push_back(ApplyEdit(tasks, std::move(m_redo.back())));
    m_redo.pop_back();
    return true;
}

void UndoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace kvr::tasklow
