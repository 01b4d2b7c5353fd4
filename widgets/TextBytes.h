#pragma once

#include <QString>
#include <string>
#include <string_view>

/// The suite keeps its texts (names, descriptions, addresses) as the bytes they were read or
/// typed as; the widgets show QString. These two functions are the one crossing between them, and
/// it is lossless: ToBytes(ToQString(bytes)) == bytes for every byte string, valid UTF-8 or not.
/// Valid UTF-8 reads as its characters; each byte that is not part of a valid UTF-8 sequence
/// (a Latin-1 "é" from an old file, say) is carried as the lone surrogate U+DC80 to U+DCFF, which
/// no valid text contains and which shows as a replacement mark.
namespace kvr {

/// The characters of bytes, with every byte outside valid UTF-8 kept as U+DC00 + byte.
QString ToQString(std::string_view bytes);

/// The bytes of text in UTF-8, with every lone U+DC80 to U+DCFF turned back into its byte.
std::string ToBytes(QStringView text);

/// Appends the UTF-8 form of codePoint (below 0x110000) to bytes. A surrogate is encoded as it
/// is: callers that want valid UTF-8 pass none.
void AppendUtf8(std::string& bytes, char32_t codePoint);

} // namespace kvr
