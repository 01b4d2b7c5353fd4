#pragma once

#include "TaskSnapshot.h"

#include <string>
#include <string_view>

/// The list file: one task per line, "1," (checked) or "0," (not checked) followed by the text,
/// each line ended by CR LF.
namespace kvr::tasklow {

/// The tasks of a list file's bytes. Lines end at LF, with a CR before it dropped, and the last
/// line needs no end. Empty lines are skipped; a first character other than "0" means checked;
/// the text starts at the third character, so a line of one character is a task with an empty
/// text.
TaskSnapshot ParseListFile(std::string_view bytes);

/// The bytes of a list file holding tasks.
std::string FormatListFile(const TaskSnapshot& tasks);

/// text without its line breaks (CR and LF): the one form of a text a list file can hold.
std::string WithoutLineBreaks(std::string_view text);

/// Calls lineFunction with each line of bytes, without its end (LF, or CR LF); the last line
/// needs no end, and an empty text has no lines.
template <typename LineFunction>
void ForEachLine(std::string_view bytes, LineFunction lineFunction)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lineFunction(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
}

} // namespace kvr::tasklow
