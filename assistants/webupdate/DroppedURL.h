#pragma once

#include "ClipboardData.h"

#include <optional>
#include <string>
#include <string_view>

/// The web address a drop on the web update list carries, apart from the window.
namespace kvr {

/// The address of a drop: the first line of the "UniformResourceLocator" format's text; else the
/// source address of an "HTML Format" ("SourceURL:" up to the end of its line); else, for a dropped
/// link file (".url" or ".desktop", a name without a zero byte), the address it holds (readLinkFile
/// gives the file's bytes, nothing when it cannot be read). Empty when the drop holds none.
std::string FindDroppedURL(const TWLEXT_CLIPBOARDCONTENT& content,
                           std::optional<std::string> (*readLinkFile)(const std::string& path));

/// Whether a file name is a link file's: it ends with ".url" (an internet shortcut) or ".desktop"
/// (a desktop entry of type Link), letter case ignored.
bool IsLinkFileName(std::string_view fileName);

/// The address in a link file's text: the rest of the first line that begins with "URL=" (lines
/// end with LF, CR LF or CR). Nothing when no line does.
std::optional<std::string> GetLinkFileURL(std::string_view text);

/// The bytes of a link file, read up to a size no link file reaches; nothing when the file cannot
/// be read or is larger.
std::optional<std::string> ReadLinkFile(const std::string& path);

} // namespace kvr
