#pragma once

#include <string>
#include <string_view>
#include <vector>

/// File access of the event database: whole files read and replaced as bytes.
namespace kvr {

/// The kind's file: directory, separator, file name.
std::string DatabaseFilePath(const std::string& directory, const std::string& fileName);

/// Whether a file name names a file directly inside a directory: not empty, not "." or "..", and
/// without a path separator or a NUL byte.
bool IsPlainFileName(std::string_view fileName);

/// Whether two names of one directory name the same file: when both exist, whether they are one
/// file on disk (so letter case counts as the file system counts it); otherwise whether the names
/// are equal.
bool IsSameFile(const std::string& directory, const std::string& first, const std::string& second);

/// Reads a whole regular file; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

/// Creates an empty file; false when the file exists already or cannot be created.
bool CreateEmptyFile(const std::string& path);

/// Replaces a file with bytes. They go to a temporary file of a name of its own in the same
/// directory, which is flushed to disk and then renamed over the file, so the file is never seen
/// half written and two writers never share a temporary file: on any failure it keeps its previous
/// content and the result is false.
bool ReplaceFileWithBytes(const std::string& path, std::string_view bytes);

/// Reads the non-empty lines of a calendar event list; false when the file cannot be read.
bool LoadCalendarEventList(const std::string& path, std::vector<std::string>& lines);

} // namespace kvr
