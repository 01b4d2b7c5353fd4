#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Finding the links of an HTML page. The page is read in one pass, from tag to tag, so the time
/// grows with its size and no faster, whatever it holds: a tag is read up to its own end (a ">"
/// outside quotes), and nothing is ever searched for a closing "</a>".
namespace kvr::filegrabber {

/// The links a page holds, as written in its tags (character references such as "&amp;"
/// decoded, blanks around them and line breaks in them removed).
struct HtmlLinks
{
    /// The href of every anchor ("<a ... href=...>") that has one, in document order.
    std::vector<std::string> anchors;
    /// The src of every image ("<img ... src=...>") that has one, in document order.
    std::vector<std::string> images;
    /// The href of the first "<base href=...>", against which the links resolve.
    std::optional<std::string> base;
};

/// The links of page. Tag and attribute names are matched as whole names without regard to case
/// ("<A HREF=" is an anchor, "hreflang=" is no href); values may be in double quotes, single
/// quotes or none, and a ">" inside quotes does not end a tag. A tag the page leaves unfinished
/// at its end counts for nothing.
HtmlLinks ExtractHtmlLinks(std::string_view page);

} // namespace kvr::filegrabber
