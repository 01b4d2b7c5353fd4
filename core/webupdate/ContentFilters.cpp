// The filters that strip from a document the parts that change on every visit without being
// news. They treat the document as bytes: there is no HTML parser.

#include "webupdate/WebUpdateManager.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

/// The bytes a filter removes, as ranges collected while the document is scanned; the document
/// is rebuilt once from the bytes outside every range, in their order. Equivalent to a mask of
/// one byte per document byte, without touching the bytes that stay.
class RemovedRanges
{
public:
    /// Marks the bytes from first to last inclusive (nothing when first > last).
    void Add(int first, int last)
    {
        if (first <= last)
            m_ranges.emplace_back(first, last + 1);
    }

    void RebuildWithoutRanges(CKVRFileContent& document)
    {
        if (m_ranges.empty())
            return;
        std::sort(m_ranges.begin(), m_ranges.end());
        std::vector<std::pair<int, int>> kept; // [begin, end) of the bytes still marked
        int next = 0;
        for (const auto& [begin, end] : m_ranges) {
            if (begin > next)
                kept.emplace_back(next, begin);
            next = std::max(next, end);
        }
        if (next < document.GetSize())
            kept.emplace_back(next, document.GetSize());

        int keptSize = 0;
        for (const auto& [begin, end] : kept)
            keptSize += end - begin;
        CKVRFileContent rebuilt;
        if (!rebuilt.Allocate(keptSize))
            return;
        char* out = rebuilt.GetData();
        for (const auto& [begin, end] : kept) {
            std::memcpy(out, document.GetAt(begin), static_cast<std::size_t>(end - begin));
            out += end - begin;
        }
        document = std::move(rebuilt);
    }

private:
    std::vector<std::pair<int, int>> m_ranges; // [begin, end)
};

constexpr char Space = ' ';
constexpr char EqualsSign = '=';
constexpr char DoubleQuote = '"';

/// Skips spaces (byte 32 only) from j; true when the next other byte is expected, with j moved
/// past it. Otherwise false with j on the byte that stopped the scan (or at the end).
bool SkipSpacesTo(const CKVRFileContent& document, int& j, char expected)
{
    const int size = document.GetSize();
    const char* data = document.GetData();
    for (; j < size; ++j) {
        if (data[j] == expected) {
            ++j;
            return true;
        }
        if (data[j] != Space)
            return false;
    }
    return false;
}

} // namespace

void CWebUpdateManager::FilterHyperlinks(CKVRFileContent& document)
{
    const int size = document.GetSize();
    if (size == 0)
        return;
    const char* data = document.GetData();
    RemovedRanges removed;
    const std::string attributeNames[] = {"href", "src"};
    for (const std::string& name : attributeNames) {
        int p = FindInContent(name, document, 0);
        while (p != -1) {
            int j = p + static_cast<int>(name.size());
            if (SkipSpacesTo(document, j, EqualsSign) && SkipSpacesTo(document, j, DoubleQuote)) {
                const int openingQuote = j - 1;
                const void* closing = std::memchr(data + j, DoubleQuote, static_cast<std::size_t>(size - j));
                if (closing == nullptr) {
                    j = size;
                } else {
                    const int closingQuote = static_cast<int>(static_cast<const char*>(closing) - data);
                    removed.Add(openingQuote + 1, closingQuote - 1);
                    j = closingQuote + 1;
                }
            }
            // The search goes on from where the scan stopped.
            p = FindInContent(name, document, j);
        }
    }
    removed.RebuildWithoutRanges(document);
}

void CWebUpdateManager::FilterComments(CKVRFileContent& document)
{
    if (document.GetSize() == 0)
        return;
    RemovedRanges removed;
    int from = 0;
    int s = FindInContent("<!--", document, 0);
    while (s != -1) {
        // The closing marker is sought from the end of the previous comment, not from the opening
        // marker, so "<!-->" counts as a whole comment.
        const int e = FindInContent("-->", document, from);
        if (e == -1)
            break;
        removed.Add(s, e + 2);
        // One byte beyond the byte that follows the closing marker.
        from = e + 4;
        // The opening marker found last is still the first one at or after from while from has
        // not passed it: searching again would read the same bytes once per closing marker
        // before it, which made a page of closing markers quadratic.
        if (s < from)
            s = FindInContent("<!--", document, from);
    }
    removed.RebuildWithoutRanges(document);
}
