#pragma once

#include <string>
#include <string_view>

/// Texts the calendar writes into files other programs read (web pages, iCalendar files).
namespace kvr::calendar {

/// The bytes of a name or description as valid UTF-8: valid UTF-8 stays as it is, and each byte
/// that is not part of a valid sequence (a Latin-1 "é" from an old file) is read as the Latin-1
/// character it most likely is.
std::string ExportText(std::string_view bytes);

/// UTF-8 text with "&", "<", ">" and the double quote written as HTML character references, so
/// no name can add markup to a page.
std::string HtmlEscaped(std::string_view text);

} // namespace kvr::calendar
