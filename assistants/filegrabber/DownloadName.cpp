#include "DownloadName.h"

#include "UrlResolution.h"
#include "platform/StringPrintf.h"

namespace kvr::filegrabber {
namespace {

// File systems take names of up to 255 bytes; room is left for a number in parentheses.
constexpr std::size_t LongestName = 240;
// An extension longer than this is no extension worth keeping when a name is shortened.
constexpr std::size_t LongestKeptExtension = 16;

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Shortens text to at most size bytes without cutting a UTF-8 character in two.
std::string_view CutAt(std::string_view text, std::size_t size)
{
    if (text.size() <= size)
        return text;
    while (size > 0 && IsUtf8Continuation(text[size]))
        --size;
    return text.substr(0, size);
}

std::string Shortened(const std::string& name)
{
    if (name.size() <= LongestName)
        return name;
    const std::size_t dot = name.rfind('.');
    const std::string_view extension =
        dot != std::string::npos && name.size() - dot <= LongestKeptExtension + 1
            ? std::string_view(name).substr(dot)
            : std::string_view();
    return std::string(CutAt(name, LongestName - extension.size())) + std::string(extension);
}

} // namespace

std::string DownloadFileName(std::string_view url)
{
    const std::string_view withoutFragment = WithoutFragment(url);
    const std::string_view last = withoutFragment.substr(withoutFragment.rfind('/') + 1);
    std::string name;
    name.reserve(last.size());
    for (const char c : last) {
        if (c == ':' || c == '/' || c == '\\' || c == '?' || c == '\n' || c == '\r')
            name += '_';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            name += c;
    }
    if (name.empty() || name == "." || name == "..")
        return "download";
    return Shortened(name);
}

std::string NumberedFileName(std::string_view name, int number)
{
    const std::string digits = kvr::StringPrintf("%d", number);
    const std::size_t open = name.rfind('(');
    const std::size_t close = name.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos)
        return std::string(name.substr(0, open + 1)) + digits + std::string(name.substr(close));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        return std::string(name.substr(0, dot)) + "(" + digits + ")" + std::string(name.substr(dot));
    return std::string(name) + digits;
}

} // namespace kvr::filegrabber
