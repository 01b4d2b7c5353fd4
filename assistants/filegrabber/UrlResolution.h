#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Web addresses as byte strings, after RFC 3986: split into their parts, resolved against a base
/// as a browser resolves the links of a page, and compared for sameness. Texts are kept byte for
/// byte; nothing is decoded or re-encoded except by EncodeForTransfer.
namespace kvr::filegrabber {

/// The five parts of a URI reference (RFC 3986, 3). An absent part differs from an empty one:
/// "http://a/b?" has an empty query, "http://a/b" none.
struct UrlParts
{
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

/// The parts of reference; they point into it. A scheme is taken only when it is a valid one (a
/// letter, then letters, digits, "+", "-" or "."), so "my file:1.zip" is a relative path.
UrlParts SplitUrl(std::string_view reference);

/// reference resolved against base (RFC 3986, 5.2, strict: "http:g" stays "http:g"), with the
/// "." and ".." segments of its path removed. base must be absolute (have a scheme); when it is
/// not, only a reference that is absolute itself resolves. Empty when nothing resolves.
std::string ResolveUrl(std::string_view base, std::string_view reference);

/// text without the blanks and control characters around it, as browsers take an address that
/// is typed or written in a page.
std::string_view TrimUrl(std::string_view text);

/// url without its fragment ("#..."), if it has one.
std::string_view WithoutFragment(std::string_view url);

/// The text two URLs of one file share: scheme and host in small letters, everything else as it
/// is (most servers tell "/A.html" from "/a.html").
std::string UrlIdentity(std::string_view url);

/// url as libcurl and servers take it: every byte that a URL cannot hold as it is (controls,
/// blanks, bytes above 127 and "\"<>\\^`{|}") percent-encoded, everything else unchanged. Browsers
/// send the addresses of links this way.
std::string EncodeForTransfer(std::string_view url);

} // namespace kvr::filegrabber
