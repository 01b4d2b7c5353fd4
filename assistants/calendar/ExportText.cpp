/*
 * Turns name bytes into UTF-8 for export and escapes text for HTML.
 */
#include "ExportText.h"

#include "TextBytes.h"

namespace kvr::calendar {

std::string ExportText(std::string_view bytes)
{
    QString text = ToQString(bytes);
    // The byte crossing carries a stray byte b as the lone surrogate U+DC00 + b.
    for (QChar& c : text) {
        // Only U+DC80 to U+DCFF are mapped back, that is stray bytes 0x80 to 0xFF. A stray 0xE9
        // arrives as U+DCE9 and leaves as U+00E9, encoded in UTF-8 as two bytes.
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            c = QChar(static_cast<char16_t>(c.unicode() - 0xDC00));
    }
    const QByteArray utf8 = text.toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    // The output is at least as long as the input. Bytes of multi-byte UTF-8 never equal the four
    // ASCII characters, so they pass through unchanged.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace kvr::calendar
