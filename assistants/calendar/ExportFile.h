#pragma once

#include <string>
#include <string_view>

namespace kvr::calendar {

/// Writes bytes as the whole content of the file at path, replacing a file of that name. The
/// bytes go to a new file beside it first ("<path>.partial"), which then takes the old file's
/// place: a write that fails leaves the old file whole, and replacing rather than emptying the
/// old file spares the flush some file systems make when a file is emptied and rewritten, which
/// made exporting over earlier pages many times slower. Returns false with the system's reason in
/// error when the file cannot be created, written, closed (a full disk may show only there) or
/// put in place.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace kvr::calendar
