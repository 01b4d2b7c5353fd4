#pragma once

#include <string>
#include <string_view>

/// The "File Type" column of the file grabber: what kind of file an address names, told by the
/// extension of its last path segment.
namespace kvr::filegrabber {

/// The key of url's file type: its extension as written ("zip"), or "$WEBPAGE_DIR$" for a path
/// that is empty or ends with "/", "$WEBPAGE$" for a last segment without a ".", and "$ERROR$"
/// for an address with no "scheme://host" to start from. The query and the fragment are no part
/// of it ("/f.cgi?x=1.zip" is "cgi", "/a.html#part3" is "html").
std::string FileTypeKey(std::string_view url);

/// The label of a key ("Archive ( ZIP )"); a key of no known type gives "Other ( " + the key in
/// capitals + " )".
std::string FileTypeLabel(std::string_view key);

/// The label of url's file type.
std::string FileTypeOf(std::string_view url);

} // namespace kvr::filegrabber
