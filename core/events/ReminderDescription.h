#pragma once

#include <string>

namespace kvr {

/// The text a stored reminder description stands for: each two-character sequence backslash-n
/// becomes a line break ("\n").
std::string DescriptionToText(const std::string& description);

/// The stored form of a text typed by the user: every line break, whether CR LF, LF or a lone CR,
/// becomes the two characters backslash and n, so the description stays on the one line of its
/// record.
std::string TextToDescription(const std::string& text);

} // namespace kvr
