#pragma once

#include <optional>
#include <string>
#include <vector>

/// The file grabber's list files: text files of one URL per line.
namespace kvr::filegrabber {

/// Writes urls to path, one per line, each line ending in CR LF. The file is replaced as a whole:
/// on failure it keeps what it held. False when it cannot be written.
bool SaveLinkList(const std::string& path, const std::vector<std::string>& urls);

/// The URLs of the list file at path, one per line (lines may end in CR LF or LF), without the
/// blanks around them and without empty lines; nothing when the file cannot be read.
std::optional<std::vector<std::string>> LoadLinkList(const std::string& path);

} // namespace kvr::filegrabber
