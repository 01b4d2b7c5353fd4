/*
 * Builds a buffer of one of four kinds. CONTENT comes from a non-empty record list, with its byte
 * size and description computed once. SECRET holds only a fixed description and note. PREVIEWONLY
 * is derived from a content by dropping its records while keeping its size, its description and,
 * for text, a preview text; EMPTY is the default. Search and equality then work kind by kind.
 */
#include "CopyholtBuffer.h"

#include <algorithm>

namespace {

constexpr const char* previewOnlyNote = "too large to keep: only this preview is kept";
constexpr const char* secretContent = "Secret";
constexpr const char* secretNote = "marked secret by a password manager: nothing of it is kept";

bool SameRecords(const TWLEXT_CLIPBOARDCONTENT& left, const TWLEXT_CLIPBOARDCONTENT& right)
{
    return std::ranges::equal(left, right, [](const TWLEXT_CLIPBOARDDATA& a, const TWLEXT_CLIPBOARDDATA& b) {
        return a.format == b.format && a.data == b.data;
    });
}

} // namespace

CCopyholtBuffer::CCopyholtBuffer(TWLEXT_CLIPBOARDCONTENT content) : m_content(std::move(content))
{
    // An empty record list leaves the buffer EMPTY, with size 0.
    if (m_content.empty())
        return;
    m_kind = Kind::CONTENT;
    for (const TWLEXT_CLIPBOARDDATA& record : m_content)
        m_size += record.data.size();
    m_description = DescribeContent(m_content);
}

CCopyholtBuffer CCopyholtBuffer::Secret()
{
    CCopyholtBuffer buffer;
    buffer.m_kind = Kind::SECRET;
    buffer.m_description = {COPYHOLT_DEFAULT_ITEM, secretContent};
    buffer.m_note = secretNote;
    return buffer;
}

CCopyholtBuffer CCopyholtBuffer::PreviewOnly() const
{
    // Any kind other than CONTENT is returned unchanged, so reducing a buffer twice does no harm.
    if (m_kind != Kind::CONTENT)
        return *this;
    CCopyholtBuffer buffer;
    buffer.m_kind = Kind::PREVIEWONLY;
    buffer.m_size = m_size;
    buffer.m_description = m_description;
    buffer.m_note = previewOnlyNote;
    // Keeping the described text lets search still find words of a text too large to keep.
    if (Find(TRELLIS_CF_TEXT) != nullptr)
        buffer.m_previewText = m_description.content;
    return buffer;
}

const TWLEXT_CLIPBOARDDATA* CCopyholtBuffer::Find(std::uint16_t format) const
{
    return Trellis_FindClipboardFormat(m_content, format);
}

std::string_view CCopyholtBuffer::GetSearchText() const
{
    const TWLEXT_CLIPBOARDDATA* text = Find(TRELLIS_CF_TEXT);
    if (text == nullptr)
        return m_previewText;
    return {text->data.constData(), static_cast<std::size_t>(text->data.size())};
}

bool CCopyholtBuffer::operator==(const CCopyholtBuffer& other) const
{
    // Kind and size are compared first, so buffers of different sizes never reach the record
    // comparison.
    if (m_kind != other.m_kind || m_size != other.m_size)
        return false;
    switch (m_kind) {
    case Kind::CONTENT:
        return m_content.size() == other.m_content.size() && SameRecords(m_content, other.m_content);
    case Kind::PREVIEWONLY:
        // Previews have no records, so they compare by description.
        return m_description == other.m_description;
    case Kind::EMPTY:
    case Kind::SECRET:
        return true;
    }
    return false;
}
