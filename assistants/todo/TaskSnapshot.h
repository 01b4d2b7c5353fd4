#pragma once

#include <string>
#include <vector>

namespace kvr::tasklow {

/// One row of a to-do list: its check box and its text (the bytes as typed or read; never a line
/// break).
struct Task
{
    bool checked = false;
    std::string text;

    bool operator==(const Task&) const = default;
};

/// A whole to-do list at one moment, in display order.
using TaskSnapshot = std::vector<Task>;

} // namespace kvr::tasklow
