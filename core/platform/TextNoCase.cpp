#include "platform/TextNoCase.h"

#include <algorithm>

namespace kvr {
namespace {

// Folded bytes compare as unsigned values, so that bytes above 127 sort after the letters.
unsigned char Fold(char c)
{
    return static_cast<unsigned char>(FoldCase(c));
}

} // namespace

std::string LowerCase(std::string_view text)
{
    std::string lower(text.size(), '\0');
    std::ranges::transform(text, lower.begin(), FoldCase);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return Fold(x) == Fold(y); });
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::lexicographical_compare(a, b, [](char x, char y) { return Fold(x) < Fold(y); });
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace kvr
