/*
 * Works on web addresses as plain byte strings after RFC 3986. SplitUrl cuts a reference into
 * views that point into it, and ResolveUrl builds on those views: it picks the parts from the
 * reference or the base, merges paths, removes dot segments and recomposes the text. UrlIdentity
 * reuses the same views to know which byte ranges to fold, and TrimUrl, WithoutFragment and
 * EncodeForTransfer are single passes over the text. No function allocates state beyond its return
 * value, so all of them may be called in any order.
 */
#include "UrlResolution.h"

#include "platform/TextNoCase.h"

#include <cstring>

namespace kvr::filegrabber {
namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme's length when text begins with a valid scheme and its colon, else 0.
std::size_t SchemeLength(std::string_view text)
{
    // A scheme must start with a letter; an empty text or a leading digit, "/" or "." means no
    // scheme.
    if (text.empty() || !IsAsciiLetter(text[0]))
        return 0;
    std::size_t end = 1;
    while (end < text.size() && IsSchemeCharacter(text[end]))
        ++end;
    // The returned length leaves out the colon, which SplitUrl skips with length + 1. "my
    // file:1.zip" stops at the blank, which is not a colon, so it gives 0.
    return end < text.size() && text[end] == ':' ? end : 0;
}

// Removes the last segment of output, and the "/" before it (RFC 3986, 5.2.4, C).
void RemoveLastSegment(std::string& output)
{
    // With no "/" in output the whole of it is one segment and goes; "/b/c" becomes "/b".
    const std::size_t slash = output.rfind('/');
    output.resize(slash == std::string::npos ? 0 : slash);
}

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string_view input)
{
    std::string output;
    output.reserve(input.size());
    // Each pass consumes a prefix of input, so the loop ends. Example "/b/c/../g": "/b" and "/c"
    // are appended, "/../" becomes "/" and drops "/c", then "/g" is appended, giving "/b/g".
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../")) {
            input.remove_prefix(3);
            RemoveLastSegment(output);
        } else if (input == "/..") {
            input = "/";
            RemoveLastSegment(output);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // The search starts at 1 so a leading "/" stays with its segment: "/b/c" moves "/b"
            // and leaves "/c".
            const std::size_t next = input.find('/', 1);
            const std::size_t length = next == std::string_view::npos ? input.size() : next;
            output.append(input.substr(0, length));
            input.remove_prefix(length);
        }
    }
    return output;
}

// RFC 3986, 5.2.3: the reference's path appended to the base's directory.
std::string MergePaths(const UrlParts& base, std::string_view referencePath)
{
    if (base.authority && base.path.empty())
        return "/" + std::string(referencePath);
    const std::size_t slash = base.path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(referencePath);
    return std::string(base.path.substr(0, slash + 1)) + std::string(referencePath);
}

// RFC 3986, 5.3.
std::string Recompose(std::string_view scheme, const std::optional<std::string_view>& authority,
                      std::string_view path, const std::optional<std::string_view>& query,
                      const std::optional<std::string_view>& fragment)
{
    std::string url;
    // The 5 extra bytes are ":", "//", "?" and "#".
    url.reserve(scheme.size() + (authority ? authority->size() : 0) + path.size() +
                (query ? query->size() : 0) + (fragment ? fragment->size() : 0) + 5);
    url.append(scheme).append(":");
    if (authority)
        url.append("//").append(*authority);
    url.append(path);
    if (query)
        url.append("?").append(*query);
    if (fragment)
        url.append("#").append(*fragment);
    return url;
}

} // namespace

UrlParts SplitUrl(std::string_view reference)
{
    UrlParts parts;
    std::string_view rest = reference;
    if (const std::size_t length = SchemeLength(rest); length > 0) {
        parts.scheme = rest.substr(0, length);
        rest.remove_prefix(length + 1);
    }
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        // Query and fragment are already cut off, so the authority ends only at the next "/" or
        // the end of the text; "//a" gives authority "a" and an empty path.
        const std::size_t slash = rest.find('/', 2);
        const std::size_t end = slash == std::string_view::npos ? rest.size() : slash;
        parts.authority = rest.substr(2, end - 2);
        rest.remove_prefix(end);
    }
    parts.path = rest;
    return parts;
}

std::string ResolveUrl(std::string_view base, std::string_view reference)
{
    const UrlParts ref = SplitUrl(reference);
    // An absolute reference ignores the base entirely, even when base has no scheme.
    if (ref.scheme)
        return Recompose(*ref.scheme, ref.authority, RemoveDotSegments(ref.path), ref.query, ref.fragment);
    const UrlParts from = SplitUrl(base);
    if (!from.scheme)
        return {};
    if (ref.authority)
        return Recompose(*from.scheme, ref.authority, RemoveDotSegments(ref.path), ref.query, ref.fragment);
    // A reference with no path, such as "#x" or "?y", keeps the base path untouched and the base
    // query unless the reference brings its own; the base fragment is always dropped.
    if (ref.path.empty())
        return Recompose(*from.scheme, from.authority, from.path, ref.query ? ref.query : from.query,
                         ref.fragment);
    const std::string path = ref.path.starts_with('/') ? RemoveDotSegments(ref.path)
                                                       : RemoveDotSegments(MergePaths(from, ref.path));
    return Recompose(*from.scheme, from.authority, path, ref.query, ref.fragment);
}

std::string_view TrimUrl(std::string_view text)
{
    // The cast makes bytes above 127 compare as large, so only bytes up to the blank are trimmed
    // and UTF-8 letters stay.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view WithoutFragment(std::string_view url)
{
    // With no "#", find gives npos and substr returns the whole text.
    return url.substr(0, url.find('#'));
}

std::string UrlIdentity(std::string_view url)
{
    std::string identity(url);
    const UrlParts parts = SplitUrl(url);
    const auto lowerRange = [&](std::string_view part) {
        // identity is a byte-for-byte copy of url and the parts point into url, so each part's
        // offset in url is also its offset in identity.
        const auto begin = static_cast<std::size_t>(part.data() - url.data());
        for (std::size_t at = begin; at < begin + part.size(); ++at)
            identity[at] = kvr::FoldCase(identity[at]);
    };
    if (parts.scheme)
        lowerRange(*parts.scheme);
    if (parts.authority) {
        // The host (and port), not the user name before an "@".
        std::string_view host = *parts.authority;
        if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
            host.remove_prefix(at + 1);
        lowerRange(host);
    }
    return identity;
}

std::string EncodeForTransfer(std::string_view url)
{
    constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(url.size());
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte tests come first, so a zero byte never reaches strchr, which would find the
        // string's own terminator. A blank becomes "%20" and byte 0xC3 becomes "%C3".
        if (byte <= 0x20 || byte >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr) {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

} // namespace kvr::filegrabber
