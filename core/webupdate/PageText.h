#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvr {

/// The text a reader sees of a document, line by line, as bytes (UTF-8 for decoded characters).
///
/// A document that begins with markup (its first character other than a blank is "<": HTML, or an
/// XML feed) is reduced to the text of its elements: tags, comments, declarations and the contents
/// of scripts and styles are left out, character references are decoded, runs of blanks become one
/// space, and every element except the inline ones of HTML (links, emphasis, spans and the like)
/// begins and ends a line, as do line breaks inside "pre". Any other document keeps its own lines.
/// Lines are trimmed, and empty ones left out.
std::vector<std::string> DocumentTextLines(std::string_view document);

} // namespace kvr
