/*
 * Compares and lower-cases byte strings with only ASCII A-Z folded. Every function passes each
 * byte through Fold, so other bytes, including UTF-8 sequences, compare as they stand.
 */
#include "operations/TextNoCase.h"

#include <algorithm>

namespace kvr {
namespace {

unsigned char Fold(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // 'Q' (81) gives 81 - 65 + 97 = 113, 'q'; any byte outside A-Z returns unchanged.
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

std::string LowerCase(std::string_view text)
{
    std::string lower(text.size(), '\0');
    std::ranges::transform(text, lower.begin(), [](char c) { return static_cast<char>(Fold(c)); });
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
    // The size test comes first, so the subtraction never wraps below zero.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace kvr
