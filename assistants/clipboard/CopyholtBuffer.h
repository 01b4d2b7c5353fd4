#pragma once

#include "BufferDescription.h"
#include "ClipboardData.h"

#include <cstdint>
#include <string_view>

/// One buffer of the clipboard assistant: the kept formats of one clipboard content, in the order
/// the source offered them. Besides a content, a buffer can be
/// - empty (the clipboard holds nothing),
/// - preview-only: the content was larger than the history may hold, so only its description and
///   size are kept, with a note; it cannot be copied back, dragged out or saved,
/// - secret: a password manager marked the content secret, so nothing of it is kept or shown.
class CCopyholtBuffer
{
public:
    enum class Kind
    {
        EMPTY,
        CONTENT,
        PREVIEWONLY,
        SECRET,
    };

    /// An empty buffer.
    CCopyholtBuffer() = default;
    /// A buffer of content; an empty content gives an empty buffer.
    explicit CCopyholtBuffer(TWLEXT_CLIPBOARDCONTENT content);
    /// The stand-in for a content marked secret.
    static CCopyholtBuffer Secret();

    /// The same buffer without its data: its description, size and a note stay.
    CCopyholtBuffer PreviewOnly() const;

    Kind GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == Kind::EMPTY; }
    /// Whether it holds data that can be copied back, dragged out and saved.
    bool HasContent() const { return m_kind == Kind::CONTENT; }

    /// The formats; empty unless HasContent().
    const TWLEXT_CLIPBOARDCONTENT& GetContent() const { return m_content; }
    /// The record of a format, or null.
    const TWLEXT_CLIPBOARDDATA* Find(std::uint16_t format) const;
    /// The sum of the sizes of the content's formats (for a preview-only buffer, of the content it
    /// stood for).
    std::int64_t GetSize() const { return m_size; }
    /// The bytes it holds in memory: its size while it has its content, else nothing.
    std::int64_t GetHeldSize() const { return HasContent() ? m_size : 0; }

    /// The columns "Item" and "Content" of its row; "Default Clipboard" / "Empty" for an empty
    /// buffer (only the default buffer is ever empty).
    const CBufferDescription& GetDescription() const { return m_description; }
    /// The text a search looks in: the text format's bytes, or for a preview-only buffer of text,
    /// its preview; empty for a buffer without text.
    std::string_view GetSearchText() const;
    /// Why the buffer does not hold its content, for preview-only and secret buffers; else empty.
    const std::string& GetNote() const { return m_note; }

    /// Two buffers with contents are equal when they have the same formats in the same order with
    /// the same bytes. Buffers without content are equal when they are of the same kind and, for
    /// preview-only buffers, have the same description and size.
    bool operator==(const CCopyholtBuffer& other) const;

private:
    Kind m_kind = Kind::EMPTY;
    TWLEXT_CLIPBOARDCONTENT m_content;
    std::int64_t m_size = 0;
    CBufferDescription m_description{COPYHOLT_DEFAULT_ITEM, COPYHOLT_EMPTY_CONTENT};
    std::string m_note;
    /// A preview-only buffer of text keeps its preview here for searching.
    std::string m_previewText;
};
