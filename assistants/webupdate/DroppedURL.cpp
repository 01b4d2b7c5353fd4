#include "DroppedURL.h"

#include "platform/TextNoCase.h"

#include <fstream>
#include <iterator>

namespace kvr {
namespace {

// Link files are a few hundred bytes; anything much larger is no link file.
constexpr std::size_t maxLinkFileSize = 64 * 1024;

std::string_view Text(const TWLEXT_CLIPBOARDDATA& data)
{
    std::string_view text(data.data.constData(), static_cast<std::size_t>(data.data.size()));
    // Some sources end their text with a zero.
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    return text;
}

std::string_view UpToLineEnd(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

std::optional<std::string> HtmlSourceURL(std::string_view html)
{
    static constexpr std::string_view marker = "SourceURL:";
    const std::size_t found = html.find(marker);
    if (found == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = html.substr(found + marker.size());
    if (rest.find_first_of("\r\n") == std::string_view::npos)
        return std::nullopt;
    return std::string(UpToLineEnd(rest));
}

} // namespace

std::string FindDroppedURL(const TWLEXT_CLIPBOARDCONTENT& content,
                           std::optional<std::string> (*readLinkFile)(const std::string& path))
{
    // A program may offer the format by its name with any bytes: only its first line is an address.
    const TWLEXT_CLIPBOARDDATA* url = Trellis_FindClipboardFormat(content, TRELLIS_CF_URL);
    if (url != nullptr && !UpToLineEnd(Text(*url)).empty())
        return std::string(UpToLineEnd(Text(*url)));
    if (const TWLEXT_CLIPBOARDDATA* html = Trellis_FindClipboardFormat(content, TRELLIS_CF_HTML)) {
        std::optional<std::string> source = HtmlSourceURL(Text(*html));
        if (source && !source->empty())
            return *source;
    }
    if (const TWLEXT_CLIPBOARDDATA* file = Trellis_FindClipboardFormat(content, TRELLIS_CF_FILENAME)) {
        const std::string path(Text(*file));
        // The file system reads a name up to its first zero byte: "page.html\0.url" names no link.
        if (IsLinkFileName(path) && path.find('\0') == std::string::npos) {
            if (const std::optional<std::string> bytes = readLinkFile(path))
                return GetLinkFileURL(*bytes).value_or(std::string());
        }
    }
    return {};
}

bool IsLinkFileName(std::string_view fileName)
{
    return EndsWithNoCase(fileName, ".url") || EndsWithNoCase(fileName, ".desktop");
}

std::optional<std::string> GetLinkFileURL(std::string_view text)
{
    static constexpr std::string_view key = "URL=";
    while (!text.empty()) {
        const std::string_view line = UpToLineEnd(text);
        if (line.starts_with(key))
            return std::string(line.substr(key.size()));
        text.remove_prefix(line.size());
        // One line end: CR LF, LF or CR.
        if (text.starts_with("\r\n"))
            text.remove_prefix(2);
        else if (!text.empty())
            text.remove_prefix(1);
    }
    return std::nullopt;
}

std::optional<std::string> ReadLinkFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes(maxLinkFileSize + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > maxLinkFileSize)
        return std::nullopt;
    return bytes;
}

} // namespace kvr
