#pragma once

// Files read here are written whole through ReplaceFileWithBytes; its callers that read with
// ReadFileBytes find it through this header too.
#include "platform/SafeFileWrite.h"

#include <string>
#include <string_view>
#include <vector>

/// File access of the event database: whole files read as bytes.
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

/// Reads the non-empty lines of a calendar event list; false when the file cannot be read.
bool LoadCalendarEventList(const std::string& path, std::vector<std::string>& lines);

} // namespace kvr
