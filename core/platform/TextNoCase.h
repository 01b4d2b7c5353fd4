#pragma once

#include <string>
#include <string_view>

/// Comparisons of 8-bit texts without regard to case: the letters A-Z and a-z are folded, every
/// other byte compares by its value, so the result does not depend on the process's locale.
namespace kvr {

/// c with the letters A-Z made small.
inline char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// text with the letters A-Z made small.
std::string LowerCase(std::string_view text);

/// a and b are equal when letter case is ignored.
bool EqualsNoCase(std::string_view a, std::string_view b);

/// a sorts before b when letter case is ignored (bytes compared as unsigned values).
bool LessNoCase(std::string_view a, std::string_view b);

/// text ends with suffix when letter case is ignored.
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

/// The position of the first occurrence of pattern in text at or after start, letter case ignored;
/// std::string_view::npos when there is none. An empty pattern is found at start (when start is
/// not past the end). Letters are folded with the ASCII rule only: texts are mostly UTF-8, and
/// folding bytes above 127 with a single-byte code page would make parts of multi-byte characters
/// match unrelated bytes.
std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t start = 0);

} // namespace kvr
