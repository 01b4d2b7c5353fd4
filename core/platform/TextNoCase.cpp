#include "platform/TextNoCase.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvr {
namespace {

// Folded bytes compare as unsigned values, so that bytes above 127 sort after the letters.
unsigned char Fold(char c)
{
    return static_cast<unsigned char>(FoldCase(c));
}

// The search folds with the same rule: a byte b matches a pattern character c exactly when
// (b | mask) == want, where a letter has mask 0x20 and want its lower-case form, and any other
// character mask 0 and want itself; this lets sixteen positions be tested at once.
struct FoldedCharacter
{
    unsigned char want;
    unsigned char mask;
};

FoldedCharacter FoldForSearch(unsigned char c)
{
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? FoldedCharacter{static_cast<unsigned char>(c | 0x20), 0x20} : FoldedCharacter{c, 0};
}

bool Matches(unsigned char byte, FoldedCharacter c)
{
    return static_cast<unsigned char>(byte | c.mask) == c.want;
}

bool MatchesAt(const unsigned char* data, std::string_view pattern, std::size_t position)
{
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (!Matches(data[position + k], FoldForSearch(static_cast<unsigned char>(pattern[k]))))
            return false;
    }
    return true;
}

} // namespace

std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t start)
{
    if (start > text.size() || pattern.size() > text.size() - start)
        return std::string_view::npos;
    if (pattern.empty())
        return start;

    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t lastStart = text.size() - pattern.size();
    const std::size_t lastOffset = pattern.size() - 1;
    std::size_t position = start;

#if defined(__SSE2__)
    // Tests the first and the last pattern character at sixteen positions at a time and compares
    // the whole pattern only where both match.
    const FoldedCharacter first = FoldForSearch(static_cast<unsigned char>(pattern.front()));
    const FoldedCharacter last = FoldForSearch(static_cast<unsigned char>(pattern.back()));
    const __m128i firstWant = _mm_set1_epi8(static_cast<char>(first.want));
    const __m128i firstMask = _mm_set1_epi8(static_cast<char>(first.mask));
    const __m128i lastWant = _mm_set1_epi8(static_cast<char>(last.want));
    const __m128i lastMask = _mm_set1_epi8(static_cast<char>(last.mask));
    for (; position + 15 <= lastStart; position += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position + lastOffset));
        const __m128i candidates = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(heads, firstMask), firstWant),
                                                 _mm_cmpeq_epi8(_mm_or_si128(tails, lastMask), lastWant));
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(candidates)); bits != 0; bits &= bits - 1) {
            const std::size_t candidate = position + static_cast<std::size_t>(__builtin_ctz(bits));
            if (MatchesAt(data, pattern, candidate))
                return candidate;
        }
    }
#endif
    for (; position <= lastStart; ++position) {
        if (MatchesAt(data, pattern, position))
            return position;
    }
    return std::string_view::npos;
}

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
