#pragma once

#include <string>
#include <vector>

/// File access of the event database: whole files read and replaced as bytes.
namespace kvr {

/// The kind's file: directory, separator, file name.
std::string DatabaseFilePath(const std::string& directory, const std::string& fileName);

/// Reads a whole regular file; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

/// Creates an empty file; false when the file exists already or cannot be created.
bool CreateEmptyFile(const std::string& path);

/// Replaces a file with bytes. They go to a temporary file in the same directory, which is flushed
/// to disk and then renamed over the file, so the file is never seen half written: on any failure
/// it keeps its previous content and the result is false.
bool ReplaceFileWithBytes(const std::string& path, const std::string& bytes);

/// Reads the non-empty lines of a calendar event list; false when the file cannot be read.
bool LoadCalendarEventList(const std::string& path, std::vector<std::string>& lines);

} // namespace kvr
