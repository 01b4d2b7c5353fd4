#pragma once

#include <string>
#include <string_view>

/// The names downloaded files are saved under.
namespace kvr::filegrabber {

/// The name a download of url is saved under: the text after the URL's last "/" (query included,
/// fragment not), with ":", "/", "\", "?", line feeds and carriage returns turned into "_" and
/// every other control character dropped. A name that is empty, "." or ".." becomes "download";
/// one too long for a file system is shortened, keeping its extension.
std::string DownloadFileName(std::string_view url);

/// name with a number put in, for a name that is taken: "a.zip" gives "a(2).zip", "a(1).zip"
/// gives "a(2).zip" too (the number inside the last parentheses is replaced), and a name without
/// a "." gives "a2".
std::string NumberedFileName(std::string_view name, int number);

} // namespace kvr::filegrabber
