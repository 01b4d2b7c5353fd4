/*
 * Extracts anchor, image and base links from HTML in one forward scan: ExtractHtmlLinks finds each
 * "<" followed by a wanted tag name, and ReadAttributes walks that tag's attributes to its closing
 * ">", keeping the first occurrence of the link attribute. LinkOfValue then cleans the value,
 * decoding character references through CharacterReference. A tag cut off by the end of the page
 * stops the scan.
 */
#include "HtmlLinks.h"

#include "TextBytes.h"
#include "UrlResolution.h"
#include "platform/TextNoCase.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace kvr::filegrabber {
namespace {

bool IsHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The tags whose links are wanted, and the attribute that holds each one's link.
enum class LinkTag
{
    None,
    Anchor,
    Image,
    Base,
};

LinkTag TagOfName(std::string_view name)
{
    if (kvr::EqualsNoCase(name, "a"))
        return LinkTag::Anchor;
    if (kvr::EqualsNoCase(name, "img"))
        return LinkTag::Image;
    if (kvr::EqualsNoCase(name, "base"))
        return LinkTag::Base;
    return LinkTag::None;
}

std::string_view LinkAttributeOf(LinkTag tag)
{
    return tag == LinkTag::Image ? "src" : "href";
}

// The character a reference at the start of text ("&amp;", "&#38;", "&#x26;") stands for, and
// the reference's length; nothing for any other text.
std::optional<std::pair<char32_t, std::size_t>> CharacterReference(std::string_view text)
{
    const std::size_t semicolon = text.find(';');
    // Text must begin with "&"; the name lies between it and a semicolon within the next ten
    // characters, so "&amp" with no semicolon stays literal.
    if (semicolon == std::string_view::npos || semicolon > 10)
        return std::nullopt;
    const std::string_view name = text.substr(1, semicolon - 1);
    constexpr std::pair<std::string_view, char32_t> named[] = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''},
    };
    for (const auto& [entity, code] : named) {
        // Named references match with case, and only these five are known; "&nbsp;" is left as
        // written.
        if (name == entity)
            return std::pair{code, semicolon + 1};
    }
    if (!name.starts_with('#') || name.size() < 2)
        return std::nullopt;
    const bool hexadecimal = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hexadecimal ? 16 : 10);
    // For "&#x26;" the digits "26" are read in base 16, giving code 0x26 and length 6. A sign, a
    // stray character, zero, a surrogate or a value past the Unicode range leaves the text as it
    // is.
    const bool valid = error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
                       code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid)
        return std::nullopt;
    return std::pair{static_cast<char32_t>(code), semicolon + 1};
}

// An attribute value as a browser takes a link from it: character references decoded, the blanks
// around it and the line breaks and tabs inside it dropped.
std::string LinkOfValue(std::string_view value)
{
    // Trimming comes first, so blanks produced by decoding references are kept.
    value = TrimUrl(value);
    std::string link;
    link.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const char c = value[at];
        if (c == '\n' || c == '\r' || c == '\t') {
            ++at;
            continue;
        }
        if (c == '&') {
            if (const auto reference = CharacterReference(value.substr(at))) {
                kvr::AppendUtf8(link, reference->first);
                at += reference->second;
                continue;
            }
        }
        link += c;
        ++at;
    }
    return link;
}

// Reads the attributes of a tag from its name's end up to and including its closing ">". Returns
// the position after the tag, or nothing when the page ends first; value receives the wanted
// attribute's value (its first occurrence, as browsers take it).
std::optional<std::size_t> ReadAttributes(std::string_view page, std::size_t at, std::string_view wanted,
                                          std::optional<std::string_view>& value)
{
    const std::size_t size = page.size();
    while (true) {
        // A "/" between attributes is skipped like a blank, so "<img/src=x>" and a closing "/>"
        // are read correctly.
        while (at < size && (IsHtmlSpace(page[at]) || page[at] == '/'))
            ++at;
        if (at >= size)
            return std::nullopt;
        if (page[at] == '>')
            return at + 1;
        // The first character is taken whatever it is, even "=", so each pass consumes at least
        // one byte and the loop always ends.
        const std::size_t nameStart = at++;
        while (at < size && !IsHtmlSpace(page[at]) && page[at] != '/' && page[at] != '>' && page[at] != '=')
            ++at;
        const std::string_view name = page.substr(nameStart, at - nameStart);
        while (at < size && IsHtmlSpace(page[at]))
            ++at;
        std::string_view attributeValue;
        if (at < size && page[at] == '=') {
            ++at;
            while (at < size && IsHtmlSpace(page[at]))
                ++at;
            if (at < size && (page[at] == '"' || page[at] == '\'')) {
                // A quoted value ends at the same quote character, so a ">" inside it does not end
                // the tag; with no closing quote the tag counts as unfinished.
                const std::size_t close = page.find(page[at], at + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                attributeValue = page.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                const std::size_t valueStart = at;
                while (at < size && !IsHtmlSpace(page[at]) && page[at] != '>')
                    ++at;
                attributeValue = page.substr(valueStart, at - valueStart);
            }
        }
        // An attribute without "=" has an empty value; when it is the wanted one, as in "<a
        // href>", an empty link is recorded.
        if (!value && kvr::EqualsNoCase(name, wanted))
            value = attributeValue;
    }
}

} // namespace

HtmlLinks ExtractHtmlLinks(std::string_view page)
{
    HtmlLinks links;
    std::size_t at = 0;
    while ((at = page.find('<', at)) != std::string_view::npos) {
        const std::size_t nameStart = at + 1;
        std::size_t nameEnd = nameStart;
        // Only letters and digits form the name, so "</a>" and "<!--" give an empty name and no
        // tag.
        while (nameEnd < page.size() && IsAsciiAlphanumeric(page[nameEnd]))
            ++nameEnd;
        const LinkTag tag = TagOfName(page.substr(nameStart, nameEnd - nameStart));
        const bool tagEnds = nameEnd < page.size() &&
                             (IsHtmlSpace(page[nameEnd]) || page[nameEnd] == '/' || page[nameEnd] == '>');
        if (tag == LinkTag::None || !tagEnds) {
            // Scanning resumes just after the "<", so the text of other tags is searched again for
            // "<".
            at = nameStart;
            continue;
        }
        std::optional<std::string_view> value;
        const std::optional<std::size_t> after = ReadAttributes(page, nameEnd, LinkAttributeOf(tag), value);
        if (!after)
            break;
        at = *after;
        if (!value)
            continue;
        switch (tag) {
        case LinkTag::Anchor:
            links.anchors.push_back(LinkOfValue(*value));
            break;
        case LinkTag::Image:
            links.images.push_back(LinkOfValue(*value));
            break;
        case LinkTag::Base:
            // Later base tags are read past but ignored.
            if (!links.base)
                links.base = LinkOfValue(*value);
            break;
        case LinkTag::None:
            break;
        }
    }
    return links;
}

} // namespace kvr::filegrabber
