#include "webupdate/PageText.h"

#include "TextBytes.h"
#include "platform/TextNoCase.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// The HTML elements that run on within a line of text; every other element breaks it.
constexpr std::string_view inlineElements[] = {
    "a",      "abbr", "acronym", "b",    "bdi",  "bdo", "big",  "cite",  "code",  "data",
    "del",    "dfn",  "em",      "font", "i",    "img", "ins",  "kbd",   "label", "mark",
    "nobr",   "q",    "rp",      "rt",   "ruby", "s",   "samp", "small", "span",  "strike",
    "strong", "sub",  "sup",     "time", "tt",   "u",   "var",  "wbr",
};

// Elements whose content is no text for the reader.
constexpr std::string_view hiddenElements[] = {"script", "style"};

// The named character references pages commonly use; other names stay as written.
constexpr std::pair<std::string_view, std::string_view> namedReferences[] = {
    {"amp", "&"},         {"lt", "<"},          {"gt", ">"},          {"quot", "\""},
    {"apos", "'"},        {"nbsp", " "},        {"copy", "\u00A9"},   {"reg", "\u00AE"},
    {"trade", "\u2122"},  {"hellip", "\u2026"}, {"mdash", "\u2014"},  {"ndash", "\u2013"},
    {"lsquo", "\u2018"},  {"rsquo", "\u2019"},  {"sbquo", "\u201A"},  {"ldquo", "\u201C"},
    {"rdquo", "\u201D"},  {"bdquo", "\u201E"},  {"laquo", "\u00AB"},  {"raquo", "\u00BB"},
    {"bull", "\u2022"},   {"middot", "\u00B7"}, {"euro", "\u20AC"},   {"pound", "\u00A3"},
    {"yen", "\u00A5"},    {"cent", "\u00A2"},   {"sect", "\u00A7"},   {"para", "\u00B6"},
    {"deg", "\u00B0"},    {"plusmn", "\u00B1"}, {"times", "\u00D7"},  {"divide", "\u00F7"},
    {"frac12", "\u00BD"}, {"frac14", "\u00BC"}, {"frac34", "\u00BE"}, {"shy", ""},
    {"iexcl", "\u00A1"},
};

// How far into a document its declaration of a character encoding is looked for.
constexpr std::size_t declarationArea = 1024;

// Longest reference body looked at, "#x10FFFF" and the longest name included.
constexpr std::size_t longestReference = 10;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_';
}

template <std::size_t size>
bool Contains(const std::string_view (&names)[size], std::string_view name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

/// The text of a character reference's body (what stands between "&" and ";"), or nothing when it
/// is no reference this reducer knows.
std::optional<std::string> DecodeReference(std::string_view body)
{
    if (body.starts_with('#')) {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return std::nullopt;
        char32_t code = 0;
        for (const char digit : digits) {
            int value = -1;
            if (digit >= '0' && digit <= '9')
                value = digit - '0';
            else if (hex && digit >= 'a' && digit <= 'f')
                value = digit - 'a' + 10;
            else if (hex && digit >= 'A' && digit <= 'F')
                value = digit - 'A' + 10;
            if (value < 0)
                return std::nullopt;
            code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(value), 0x110000);
        }
        const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        std::string text;
        kvr::AppendUtf8(text, valid ? code : replacementCharacter);
        return text;
    }
    for (const auto& [name, text] : namedReferences) {
        if (name == body)
            return std::string(text);
    }
    return std::nullopt;
}

/// The lines being collected, with blanks collapsed.
class LineCollector
{
public:
    void Character(char c)
    {
        if (m_pendingBlank && !m_current.empty())
            m_current += ' ';
        m_pendingBlank = false;
        m_current += c;
    }
    void Text(std::string_view text)
    {
        for (const char c : text) {
            if (IsBlank(c))
                Blank();
            else
                Character(c);
        }
    }
    void Blank() { m_pendingBlank = true; }
    void Break()
    {
        if (!m_current.empty())
            m_lines.push_back(std::move(m_current));
        m_current.clear();
        m_pendingBlank = false;
    }
    std::vector<std::string> Take()
    {
        Break();
        return std::move(m_lines);
    }

private:
    std::vector<std::string> m_lines;
    std::string m_current;
    bool m_pendingBlank = false;
};

/// Where pattern (lower case) next occurs in text at or after from, letters compared without
/// regard to case; npos when it does not.
std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t from)
{
    for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        if (kvr::EqualsNoCase(text.substr(at, pattern.size()), pattern))
            return at;
    }
    return std::string_view::npos;
}

/// The end of the tag that begins at start (the index after its ">"), quoted attribute values
/// skipped; the document's end when the tag is not closed.
std::size_t TagEnd(std::string_view document, std::size_t start)
{
    char quote = 0;
    for (std::size_t at = start; at < document.size(); ++at) {
        const char c = document[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return document.size();
}

std::vector<std::string> MarkupTextLines(std::string_view document)
{
    LineCollector lines;
    int preformatted = 0;
    std::size_t at = 0;
    while (at < document.size()) {
        const char c = document[at];
        if (c == '&') {
            // The ";" is looked for only as far as a reference can reach: a page of "&" without
            // one would otherwise be read once per "&".
            const std::string_view candidate = document.substr(at + 1, longestReference + 1);
            if (const std::size_t length = candidate.find(';'); length != std::string_view::npos) {
                if (const std::optional<std::string> text = DecodeReference(candidate.substr(0, length))) {
                    lines.Text(*text);
                    at += length + 2;
                    continue;
                }
            }
            lines.Character(c);
            ++at;
            continue;
        }
        if (c != '<') {
            if (!IsBlank(c))
                lines.Character(c);
            else if (preformatted > 0 && c == '\n')
                lines.Break();
            else
                lines.Blank();
            ++at;
            continue;
        }
        const std::string_view rest = document.substr(at);
        if (rest.starts_with("<!--")) {
            const std::size_t end = document.find("-->", at + 4);
            at = end == std::string_view::npos ? document.size() : end + 3;
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = document.find("]]>", at + 9);
            const std::size_t stop = end == std::string_view::npos ? document.size() : end;
            lines.Text(document.substr(at + 9, stop - at - 9));
            at = end == std::string_view::npos ? document.size() : end + 3;
            continue;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        std::size_t nameEnd = at + (closing ? 2 : 1);
        while (nameEnd < document.size() && IsNameCharacter(document[nameEnd]))
            ++nameEnd;
        const std::string name =
            kvr::LowerCase(document.substr(at + (closing ? 2 : 1), nameEnd - at - (closing ? 2 : 1)));
        const bool declaration = rest.size() > 1 && (rest[1] == '!' || rest[1] == '?');
        if (name.empty() && !declaration) {
            // A "<" that opens no tag, as in "a < b", is text.
            lines.Character(c);
            ++at;
            continue;
        }
        at = TagEnd(document, nameEnd);
        if (declaration)
            continue;
        if (!closing && Contains(hiddenElements, name)) {
            const std::size_t end = FindNoCase(document, "</" + name, at);
            at = end == std::string_view::npos ? document.size() : TagEnd(document, end);
            continue;
        }
        if (name == "pre")
            preformatted = closing ? std::max(0, preformatted - 1) : preformatted + 1;
        if (!Contains(inlineElements, name))
            lines.Break();
    }
    return lines.Take();
}

std::string ToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

/// The document in UTF-8 when its bytes are not UTF-8 already; nothing when they are.
std::optional<std::string> DecodedToUtf8(std::string_view document)
{
    const QByteArrayView bytes(document.data(), static_cast<qsizetype>(document.size()));
    QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
    // Without a declaration the decoder is UTF-8's, as it is for an encoding unknown here.
    if (declared.isValid() && qstrcmp(declared.name(), "UTF-8") != 0)
        return ToUtf8(declared(bytes));
    // Stateless: a sequence cut at the end is an error, not the start of bytes still to come (a
    // legacy page that ends in "\xE9" is no UTF-8).
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return std::nullopt;
    const bool declaresUtf8 = declared.isValid() && (document.starts_with("\xEF\xBB\xBF") ||
                                                     FindNoCase(document.substr(0, declarationArea),
                                                                "charset", 0) != std::string_view::npos);
    if (declaresUtf8)
        return ToUtf8(text); // the bytes that are no UTF-8 shown as replacement characters
    // Bytes that are no UTF-8 and no declaration: a page of the years before UTF-8.
    QStringDecoder legacy("windows-1252");
    if (!legacy.isValid())
        legacy = QStringDecoder(QStringConverter::Latin1);
    return ToUtf8(legacy(bytes));
}

std::vector<std::string> PlainTextLines(std::string_view document)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < document.size()) {
        std::size_t end = document.find('\n', start);
        if (end == std::string_view::npos)
            end = document.size();
        std::string_view line = document.substr(start, end - start);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<std::string> kvr::DocumentTextLines(std::string_view document)
{
    const std::optional<std::string> decoded = DecodedToUtf8(document);
    std::string_view start = decoded ? std::string_view(*decoded) : document;
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    const std::size_t first = std::find_if_not(start.begin(), start.end(), IsBlank) - start.begin();
    if (first < start.size() && start[first] == '<')
        return MarkupTextLines(start);
    return PlainTextLines(start);
}
