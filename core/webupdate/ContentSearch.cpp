// The case-insensitive search shared by the content filters and the keyword evaluator.
//
// Letters are folded with the ASCII rule only: documents are mostly UTF-8 today, and folding
// bytes above 127 with a single-byte code page would make parts of multi-byte characters match
// unrelated bytes. With that rule a byte b matches a pattern character c exactly when
// (b | mask) == want, where a letter has mask 0x20 and want its lower-case form, and any other
// character mask 0 and want itself; this lets sixteen positions be tested at once.

#include "webupdate/WebUpdateManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct FoldedCharacter
{
    unsigned char want;
    unsigned char mask;
};

FoldedCharacter Fold(unsigned char c)
{
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? FoldedCharacter{static_cast<unsigned char>(c | 0x20), 0x20} : FoldedCharacter{c, 0};
}

bool Matches(unsigned char byte, FoldedCharacter c)
{
    return static_cast<unsigned char>(byte | c.mask) == c.want;
}

bool MatchesAt(const unsigned char* data, const std::string& pattern, std::size_t position)
{
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (!Matches(data[position + k], Fold(static_cast<unsigned char>(pattern[k]))))
            return false;
    }
    return true;
}

} // namespace

int CWebUpdateManager::FindInContent(const std::string& pattern, const CKVRFileContent& document, int start)
{
    const int size = document.GetSize();
    const int patternLength = static_cast<int>(pattern.size());
    if (start < 0)
        start = 0;
    if (start >= size || start > size - patternLength)
        return -1;
    if (patternLength == 0)
        return start;

    const auto* data = reinterpret_cast<const unsigned char*>(document.GetData());
    const auto lastStart = static_cast<std::size_t>(size - patternLength);
    const std::size_t lastOffset = pattern.size() - 1;
    std::size_t position = static_cast<std::size_t>(start);

#if defined(__SSE2__)
    // Tests the first and the last pattern character at sixteen positions at a time and compares
    // the whole pattern only where both match.
    const FoldedCharacter first = Fold(static_cast<unsigned char>(pattern.front()));
    const FoldedCharacter last = Fold(static_cast<unsigned char>(pattern.back()));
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
                return static_cast<int>(candidate);
        }
    }
#endif
    for (; position <= lastStart; ++position) {
        if (MatchesAt(data, pattern, position))
            return static_cast<int>(position);
    }
    return -1;
}
