#pragma once

#include <string>
#include <vector>

namespace kvr {

enum class LineChange
{
    Unchanged,
    Removed,
    Added,
};

/// One line of a comparison of two versions of a text.
struct ChangedLine
{
    LineChange change = LineChange::Unchanged;
    std::string text;

    bool operator==(const ChangedLine&) const = default;
};

/// The lines of after in order, with the lines of before that after no longer has placed where
/// they stood: a shortest edit script between the two line by line (the longest common
/// subsequence of lines kept unchanged), each run of changes given as its removed lines followed by
/// the added ones.
std::vector<ChangedLine> CompareLines(const std::vector<std::string>& before,
                                      const std::vector<std::string>& after);

} // namespace kvr
