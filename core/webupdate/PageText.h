#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvr {

/// The text a reader sees of a document, line by line, in UTF-8.
///
/// The document is read in the character encoding it declares (a byte order mark, or the charset
/// of an HTML meta tag); one that declares none is read as UTF-8 when it is valid UTF-8, and
/// otherwise as Windows-1252, the encoding browsers assume for such pages.
///
/// A document that begins with markup (its first character other than a blank is "<": HTML, or an
/// XML feed) is reduced to the text of its elements: tags, comments, declarations and the contents
/// of scripts and styles are left out, character references are decoded, runs of blanks become one
/// space, and every element except the inline ones of HTML (links, emphasis, spans and the like)
/// begins and ends a line, as do line breaks inside "pre". Any other document keeps its own lines,
/// without the blanks they end with. Empty lines are left out.
std::vector<std::string> DocumentTextLines(std::string_view document);

} // namespace kvr
