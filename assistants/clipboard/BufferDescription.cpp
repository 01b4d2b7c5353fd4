#include "BufferDescription.h"

#include <numeric>

namespace {

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a byte begins; 1 for a byte that begins none.
std::size_t SequenceLength(char byte)
{
    const auto lead = static_cast<unsigned char>(byte);
    return lead >= 0xF0 && lead < 0xF8   ? 4
           : lead >= 0xE0 && lead < 0xF0 ? 3
           : lead >= 0xC0 && lead < 0xE0 ? 2
                                         : 1;
}

// Where a cut limit bytes into text ends: before a character, never inside a UTF-8 sequence.
// Bytes that are not UTF-8 count as characters of their own.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit)
{
    if (limit >= text.size() || !IsContinuationByte(text[limit]))
        return limit;
    // A sequence is at most 4 bytes long, so its first byte is at most 3 bytes back.
    for (std::size_t start = limit; start > 0 && limit - start < 3;) {
        --start;
        if (!IsContinuationByte(text[start]))
            return start + SequenceLength(text[start]) > limit ? start : limit;
    }
    return limit;
}

} // namespace

std::string TextPreview(std::string_view text)
{
    if (text.size() <= COPYHOLT_PREVIEW_BYTES)
        return std::string(text);
    return std::string(text.substr(0, CharacterBoundary(text, COPYHOLT_PREVIEW_BYTES))) + "...";
}

std::string MemorySizeText(std::int64_t size)
{
    return "Memory Size = " + std::to_string(size) + " Bytes";
}

CBufferDescription DescribeContent(const TWLEXT_CLIPBOARDCONTENT& content)
{
    const TWLEXT_CLIPBOARDDATA* text = Trellis_FindClipboardFormat(content, TRELLIS_CF_TEXT);
    const auto preview = [text] {
        return TextPreview(
            std::string_view(text->data.constData(), static_cast<std::size_t>(text->data.size())));
    };
    if (text != nullptr && Trellis_FindClipboardFormat(content, TRELLIS_CF_HTML) != nullptr)
        return {"HTML", preview()};
    if (text != nullptr)
        return {"Text", preview()};
    const std::int64_t size = std::accumulate(
        content.begin(), content.end(), std::int64_t{0},
        [](std::int64_t sum, const TWLEXT_CLIPBOARDDATA& record) { return sum + record.data.size(); });
    if (Trellis_FindClipboardFormat(content, TRELLIS_CF_WAVE) != nullptr)
        return {"Sound", MemorySizeText(size)};
    if (Trellis_FindClipboardFormat(content, TRELLIS_CF_BITMAP) != nullptr)
        return {"Image", MemorySizeText(size)};
    return {"Other format", MemorySizeText(size)};
}
