#pragma once

#include "ClipboardData.h"

#include <string>
#include <string_view>

/// How a buffer shows in the list: its kind in the column "Item" and a preview in the column
/// "Content".
struct CBufferDescription
{
    std::string item;
    std::string content;

    bool operator==(const CBufferDescription&) const = default;
};

/// The row of the default buffer while the clipboard holds nothing.
inline constexpr const char* COPYHOLT_DEFAULT_ITEM = "Default Clipboard";
inline constexpr const char* COPYHOLT_EMPTY_CONTENT = "Empty";

/// The longest text preview, in bytes.
inline constexpr std::size_t COPYHOLT_PREVIEW_BYTES = 255;

/// The description of a content: "HTML" with a text preview when it has both HTML and text;
/// otherwise by the first of text ("Text", a preview), sound ("Sound") and picture ("Image"), the
/// last two with their memory size; "Other format" with its memory size when it has none of them.
/// The memory size is the sum of the sizes of all its formats: "Memory Size = %d Bytes".
CBufferDescription DescribeContent(const TWLEXT_CLIPBOARDCONTENT& content);

/// A text as a preview: whole when it is at most COPYHOLT_PREVIEW_BYTES long, otherwise its first
/// COPYHOLT_PREVIEW_BYTES at most, ending before a character rather than inside one, followed by
/// "...".
std::string TextPreview(std::string_view text);

/// "Memory Size = %d Bytes".
std::string MemorySizeText(std::int64_t size);
