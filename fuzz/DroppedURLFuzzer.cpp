// The web update list's readers of outside bytes: the text of a dropped link file, and the formats
// of a drop. The first input byte picks the reader. An even byte: the rest is a link file's text,
// and the address read is the rest of the first line that begins with "URL=", nothing when no line
// does. An odd byte: the rest is records of a kind byte, a two-byte little-endian length and the
// data (an address, HTML, a file name, plain text, or the bytes of the link file the drop names);
// the address found is one line, comes from the drop's address, its HTML or the link file it names,
// and no file is read but a link file the drop names. Both readers work in linear time (the input
// repeated to 64 KiB stays within a budget).

#include "ClipboardData.h"
#include "DroppedURL.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

using kvr::fuzz::Check;

constexpr std::size_t amplifiedSize = 65536;
constexpr double budgetMilliseconds = 200;

// The address of a link file's text, found another way than the reader does: a line begins at the
// start of the text and after every CR or LF (after the CR of a CR LF the line begins with the LF,
// so no "URL=" is seen there).
std::optional<std::string_view> FirstURLLine(std::string_view text)
{
    static constexpr std::string_view key = "URL=";
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        if (at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n') {
            const std::string_view rest = text.substr(at + key.size());
            return rest.substr(0, rest.find_first_of("\r\n"));
        }
    }
    return std::nullopt;
}

void CheckLinkFile(std::string_view text)
{
    const std::optional<std::string> url = kvr::GetLinkFileURL(text);
    Check(url == FirstURLLine(text), "a link file's address is the rest of its first URL= line");
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "Reading a link file of 64 KiB",
                                 [&] { kvr::GetLinkFileURL(kvr::fuzz::Repeated(text, amplifiedSize)); });
}

// The formats a record may give, and the link file's bytes.
constexpr std::array<std::uint16_t, 4> dropFormats = {TRELLIS_CF_URL, TRELLIS_CF_HTML, TRELLIS_CF_FILENAME,
                                                      TRELLIS_CF_TEXT};

struct Drop
{
    TWLEXT_CLIPBOARDCONTENT content;
    std::optional<std::string> linkFile;
};

// The reader's link file callback is a plain function: what it gives and what it was asked for
// live here for one run.
std::optional<std::string> offeredLinkFile;
std::optional<std::string> pathRead;

std::optional<std::string> ReadOfferedLinkFile(const std::string& path)
{
    Check(!pathRead.has_value(), "a drop reads one file at most");
    pathRead = path;
    return offeredLinkFile;
}

Drop DropOf(const std::uint8_t* data, std::size_t size)
{
    Drop drop;
    std::size_t position = 0;
    while (position + 3 <= size) {
        const std::size_t kind = data[position] % (dropFormats.size() + 1);
        const std::size_t length =
            std::min<std::size_t>(data[position + 1] | (data[position + 2] << 8), size - position - 3);
        position += 3;
        const std::string bytes(reinterpret_cast<const char*>(data + position), length);
        position += length;
        if (kind == dropFormats.size()) {
            drop.linkFile = bytes;
            continue;
        }
        // A content holds each format once.
        const std::uint16_t format = dropFormats[kind];
        if (Trellis_FindClipboardFormat(drop.content, format) == nullptr)
            drop.content.push_back({format, "", QByteArray::fromStdString(bytes)});
    }
    return drop;
}

std::string_view TextOf(const TWLEXT_CLIPBOARDCONTENT& content, std::uint16_t format)
{
    const TWLEXT_CLIPBOARDDATA* record = Trellis_FindClipboardFormat(content, format);
    return record != nullptr
               ? std::string_view(record->data.constData(), static_cast<std::size_t>(record->data.size()))
               : std::string_view();
}

std::string FoundIn(const Drop& drop)
{
    offeredLinkFile = drop.linkFile;
    pathRead.reset();
    return kvr::FindDroppedURL(drop.content, &ReadOfferedLinkFile);
}

void CheckDrop(const std::uint8_t* data, std::size_t size)
{
    const Drop drop = DropOf(data, size);
    const std::string url = FoundIn(drop);

    const std::string_view fileName = TextOf(drop.content, TRELLIS_CF_FILENAME);
    // The file system sees a path up to its first zero byte: the name checked must be all of it.
    Check(!pathRead || (kvr::IsLinkFileName(*pathRead) && pathRead->find('\0') == std::string::npos &&
                        fileName.starts_with(*pathRead)),
          "only a link file the drop names is read");
    Check(url.find_first_of("\r\n") == std::string::npos, "a dropped address is one line");
    if (!url.empty()) {
        const bool fromLinkFile = pathRead && drop.linkFile && kvr::GetLinkFileURL(*drop.linkFile) == url;
        Check(TextOf(drop.content, TRELLIS_CF_URL).find(url) != std::string_view::npos ||
                  TextOf(drop.content, TRELLIS_CF_HTML).find("SourceURL:" + url) != std::string_view::npos ||
                  fromLinkFile,
              "a dropped address comes from the drop's address, its HTML or the link file it names");
    }

    Drop large = drop;
    for (TWLEXT_CLIPBOARDDATA& record : large.content) {
        // The file name stays as it is: its link file is what grows.
        if (record.format != TRELLIS_CF_FILENAME)
            record.data = QByteArray::fromStdString(kvr::fuzz::Repeated(
                std::string_view(record.data.constData(), static_cast<std::size_t>(record.data.size())),
                amplifiedSize));
    }
    if (large.linkFile)
        large.linkFile = kvr::fuzz::Repeated(*large.linkFile, amplifiedSize);
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "Finding the address of a drop of 64 KiB formats",
                                 [&] { FoundIn(large); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        CheckLinkFile(kvr::fuzz::AsText(data + 1, size - 1));
    else
        CheckDrop(data + 1, size - 1);
    return 0;
}
