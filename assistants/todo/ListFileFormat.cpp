/*
 * Reads and writes the list file. ParseListFile walks the lines with ForEachLine and keeps the
 * flag character and the text after the separator. FormatListFile writes each task back as a flag,
 * a comma, the text and CR LF.
 */
#include "ListFileFormat.h"

#include <algorithm>

namespace kvr::tasklow {

TaskSnapshot ParseListFile(std::string_view bytes)
{
    TaskSnapshot tasks;
    ForEachLine(bytes, [&tasks](std::string_view line) {
        if (line.empty())
            return;
        tasks.push_back(
            {line.front() != '0', std::string(line.size() > 2 ? line.substr(2) : std::string_view())});
    });
    return tasks;
}

std::string FormatListFile(const TaskSnapshot& tasks)
{
    std::string bytes;
    std::size_t size = 0;
    for (const Task& task : tasks)
        size += task.text.size() + 4;
    bytes.reserve(size);
    for (const Task& task : tasks) {
        bytes += task.checked ? "1," : "0,";
        bytes += task.text;
        bytes += "\r\n";
    }
    return bytes;
}

std::string WithoutLineBreaks(std::string_view text)
{
    std::string result(text);
    // Both CR and LF are dropped wherever they occur, so "a\r\nb" becomes "ab" with no separator.
    result.erase(std::remove_if(result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }),
                 result.end());
    return result;
}

} // namespace kvr::tasklow
