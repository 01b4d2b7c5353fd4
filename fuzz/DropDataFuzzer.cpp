// Drop and clipboard data as another program offers it: any MIME types with any bytes. The input is
// a limit selector byte, then records of a type byte, a two-byte little-endian length and the data.
// Whatever the bytes, reading keeps each format at most once, never keeps more than the limit (and
// nothing when the data is too large), reads no empty address, finds the first dropped file as the
// file name it keeps, and the content put back as MIME data reads again as the same content.

#include "ClipboardData.h"
#include "FuzzSupport.h"
#include "OfferedMimeData.h"

#include <QString>
#include <algorithm>
#include <array>
#include <map>

namespace {

using kvr::fuzz::Check;

// The types the reader treats apart, a variant of one, one it registers, and an empty name.
constexpr std::array<const char*, 10> mimeTypes = {"text/plain",
                                                   "text/plain;charset=utf-8",
                                                   "text/html",
                                                   "text/uri-list",
                                                   "text/x-moz-url",
                                                   "image/png",
                                                   "application/x-qt-image",
                                                   "audio/wav",
                                                   "application/x-kelvora-fuzz",
                                                   ""};

// A selector byte below 128 reads with the program's limit; others with a small one (0 to 8,128
// bytes), so that the limit is met.
std::int64_t LimitOf(std::uint8_t selector)
{
    return selector < 128 ? TRELLIS_MAX_CLIPBOARD_CONTENT : std::int64_t{selector - 128} * 64;
}

// Put back, the formats taken from a URI list (the list, its first file, an address) go through
// Qt's URL parser again, which may read a line that is no proper URL differently the second time;
// an address from a browser link is decoded again by a guess at its encoding. Every other format
// carries its bytes unchanged.
bool CarriesItsBytes(std::uint16_t format)
{
    return format != TRELLIS_CF_HDROP && format != TRELLIS_CF_FILENAME && format != TRELLIS_CF_URL;
}

std::map<std::uint16_t, QByteArray> BytesOf(const TWLEXT_CLIPBOARDCONTENT& content)
{
    std::map<std::uint16_t, QByteArray> bytes;
    for (const TWLEXT_CLIPBOARDDATA& record : content) {
        if (CarriesItsBytes(record.format))
            bytes.emplace(record.format, record.data);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::int64_t limit = LimitOf(data[0]);
    kvr::fuzz::OfferedMimeData source;
    kvr::fuzz::OfferRecords(source, kvr::fuzz::AsText(data + 1, size - 1), mimeTypes);

    TWLEXT_CLIPBOARDCONTENT content{{TRELLIS_CF_TEXT, "text/plain", "left from before"}};
    std::int64_t largeSize = -1;
    const TRELLIS_READRESULT result = Trellis_ReadMimeData(source, content, limit, &largeSize);
    if (result == TRELLIS_READRESULT::NOFORMAT) {
        Check(source.formats().isEmpty(), "no format only when none is offered");
        Check(content.empty(), "nothing kept when none is offered");
        return 0;
    }
    if (result == TRELLIS_READRESULT::TOOLARGE) {
        Check(content.empty(), "nothing kept when the data is too large");
        Check(largeSize > limit, "the size reported is over the limit");
        return 0;
    }

    std::int64_t total = 0;
    std::map<std::uint16_t, int> counts;
    for (const TWLEXT_CLIPBOARDDATA& record : content) {
        total += record.data.size();
        ++counts[record.format];
    }
    Check(total <= limit, "the content is within the limit");
    Check(counts.size() == content.size() && !counts.contains(0), "each format once, each with a number");
    const TWLEXT_CLIPBOARDDATA* address = Trellis_FindClipboardFormat(content, TRELLIS_CF_URL);
    Check(address == nullptr || !address->data.isEmpty(), "an address read is never empty");
    const std::optional<std::string> firstFile = Trellis_GetFirstDroppedFile(source);
    const TWLEXT_CLIPBOARDDATA* fileName = Trellis_FindClipboardFormat(content, TRELLIS_CF_FILENAME);
    Check(firstFile.has_value() == (fileName != nullptr) &&
              (fileName == nullptr || *firstFile == fileName->data.toStdString()),
          "the first dropped file is the file name read");

    // Without the limit: an address decoded again may be longer than the one read.
    TWLEXT_CLIPBOARDCONTENT again;
    Trellis_ReadMimeData(*Trellis_MakeMimeData(content), again);
    Check(BytesOf(again) == BytesOf(content), "the content put back reads again as the same bytes");
    return 0;
}
