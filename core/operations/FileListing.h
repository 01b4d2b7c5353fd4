#pragma once

#include <string>
#include <vector>

/// Listing of the suite's data directories. File-system errors are never reported: a directory
/// that cannot be read lists as empty.
namespace kvr {

/// The names (without directory) of the entries of directory that are not directories and whose
/// name ends, without regard to case, with one of extensions (".bmp", or several joined with "|"
/// as in ".wav|.mp3"); ".*" takes every such entry. A link counts as a file, whatever it points to.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& extensions);

/// The names of the real subdirectories of directory; links to directories are not among them, so
/// whoever walks the result never leaves directory.
std::vector<std::string> ListSubdirectories(const std::string& directory);

/// Sorts names ascending without regard to case; names equal but for case keep their order.
void SortNoCase(std::vector<std::string>& names);

} // namespace kvr
