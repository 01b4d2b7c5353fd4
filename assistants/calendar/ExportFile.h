#pragma once

#include <string>
#include <string_view>

namespace kvr::calendar {

/// Writes bytes as the whole content of the file at path, creating it or emptying it first.
/// Returns false with the system's reason in error when the file cannot be created, written or
/// closed: a full disk shows up at the write or only when the file is closed, and both count.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace kvr::calendar
