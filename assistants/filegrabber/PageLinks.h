#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the file grabber lists of a web page: the addresses of its links and images.
namespace kvr::filegrabber {

/// The addresses a page's anchors and then its images lead to, each pass in document order,
/// resolved as a browser resolves them against the page's address (or its "<base href>"). Left
/// out: links that go nowhere to fetch (fragment-only "#part" links, "javascript:", "mailto:" and
/// "data:" links, in any letter case) and links that do not resolve (a relative link on a page
/// without an absolute address). Addresses lose their fragment, which names a place in a page,
/// not a file. Duplicates are kept; the list drops them.
std::vector<std::string> ExtractPageUrls(std::string_view page, std::string_view pageAddress);

/// The address typed for a page, made absolute the way a browser's address bar does: blanks
/// around it dropped and "http://" put in front when it names no scheme ("example.org/files").
std::string PageAddressOf(std::string_view typed);

} // namespace kvr::filegrabber
