/*
 * Chooses the record a save kind uses, turns it into the bytes to write, and writes them.
 * SaveBuffer calls SavedRecord, then SavedBytes, which uses HtmlDocument for HTML and SavedPicture
 * for pictures in the format the file name asks for. It then checks cancel and only after that
 * replaces the file. A step that finds nothing returns UNSUPPORTED before any file is touched.
 */
#include "BufferSaving.h"

#include "PictureCoding.h"
#include "database/DatabaseFiles.h"
#include "platform/TextNoCase.h"

#include <algorithm>

namespace {

// The value of a header field such as "StartHTML:" in header; nothing when the field is absent,
// -1 when it has no digits.
std::optional<std::int64_t> HeaderOffset(std::string_view header, std::string_view field)
{
    // Only the first occurrence of field counts, and only the digits right after it:
    // "StartHTML:00000097" gives 97, while "StartHTML: 97" gives -1 because of the blank.
    const std::size_t at = header.find(field);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view digits = header.substr(at + field.size());
    // find_first_not_of returns npos when everything left is digits, and min clamps that to the
    // length.
    digits = digits.substr(0, std::min(digits.find_first_not_of("0123456789"), digits.size()));
    // At most 18 digits keep value below 10^18, so the sum cannot overflow int64; none or more
    // than 18 gives -1, which HtmlDocument rejects.
    if (digits.empty() || digits.size() > 18)
        return -1;
    std::int64_t value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

QByteArray SavedPicture(const QByteArray& data, COPYHOLT_PICTUREFORMAT format)
{
    // A BMP save always goes through EncodePicture, whatever the data's own format.
    if (format == COPYHOLT_PICTUREFORMAT::BMP)
        return EncodePicture(data, "BMP");
    // A PNG saved as PNG keeps its own bytes.
    return data.startsWith("\x89PNG\r\n\x1a\n") ? data : EncodePicture(data, "PNG");
}

} // namespace

COPYHOLT_PICTUREFORMAT PictureFormatForFile(std::string_view fileName)
{
    // Any other name, including one without an extension, gives BMP.
    return kvr::EndsWithNoCase(fileName, ".png") ? COPYHOLT_PICTUREFORMAT::PNG : COPYHOLT_PICTUREFORMAT::BMP;
}

const TWLEXT_CLIPBOARDDATA* SavedRecord(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind)
{
    switch (kind) {
    case COPYHOLT_SAVEKIND::TEXT:
        return buffer.Find(TRELLIS_CF_TEXT);
    case COPYHOLT_SAVEKIND::HTML:
        return buffer.Find(TRELLIS_CF_HTML);
    case COPYHOLT_SAVEKIND::SOUND:
        return buffer.Find(TRELLIS_CF_WAVE);
    case COPYHOLT_SAVEKIND::IMAGE:
        return buffer.Find(TRELLIS_CF_BITMAP);
    }
    // Reached only for a kind value outside the enum's four.
    return nullptr;
}

std::optional<std::string_view> HtmlDocument(std::string_view data)
{
    // Everything from the first zero byte on is dropped, and the offsets are checked against this
    // shorter size.
    data = data.substr(0, std::min(data.find('\0'), data.size()));
    // The header lines come before any markup; "StartHTML:" in the document itself is text.
    const std::string_view header = data.substr(0, std::min(data.find('<'), data.size()));
    const std::optional<std::int64_t> start = HeaderOffset(header, "StartHTML:");
    // With no StartHTML in the header the whole data is the document, even when EndHTML is
    // present.
    if (!start)
        return data;
    const std::optional<std::int64_t> end = HeaderOffset(header, "EndHTML:");
    const auto size = static_cast<std::int64_t>(data.size());
    // Without EndHTML the document runs to the end; StartHTML 97 in 300 bytes gives bytes 97 to
    // 299.
    const std::int64_t last = end ? *end : size;
    // A -1 from a field without digits fails here, as does any offset past the data.
    if (*start < 0 || *start > size || last < *start || last > size)
        return std::nullopt;
    return data.substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(last - *start));
}

std::optional<QByteArray> SavedBytes(const TWLEXT_CLIPBOARDDATA& record, COPYHOLT_SAVEKIND kind,
                                     COPYHOLT_PICTUREFORMAT pictureFormat)
{
    switch (kind) {
    case COPYHOLT_SAVEKIND::TEXT:
    case COPYHOLT_SAVEKIND::SOUND:
        return record.data;
    case COPYHOLT_SAVEKIND::HTML: {
        const std::optional<std::string_view> document = HtmlDocument(
            std::string_view(record.data.constData(), static_cast<std::size_t>(record.data.size())));
        if (!document)
            return std::nullopt;
        // Copied, because the view points into record.data.
        return QByteArray(document->data(), static_cast<qsizetype>(document->size()));
    }
    case COPYHOLT_SAVEKIND::IMAGE: {
        QByteArray encoded = SavedPicture(record.data, pictureFormat);
        // An empty result is taken to mean the picture could not be decoded or encoded.
        if (encoded.isEmpty())
            return std::nullopt;
        return encoded;
    }
    }
    return std::nullopt;
}

COPYHOLT_SAVERESULT SaveBuffer(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind, const std::string& path,
                               const std::atomic<bool>* cancel)
{
    const TWLEXT_CLIPBOARDDATA* record = SavedRecord(buffer, kind);
    if (record == nullptr)
        return COPYHOLT_SAVERESULT::UNSUPPORTED;
    const std::optional<QByteArray> bytes = SavedBytes(*record, kind, PictureFormatForFile(path));
    if (!bytes)
        return COPYHOLT_SAVERESULT::UNSUPPORTED;
    // A null cancel pointer means the save cannot be cancelled.
    if (cancel != nullptr && *cancel)
        return COPYHOLT_SAVERESULT::CANCELLED;
    // Any false from ReplaceFileWithBytes becomes FAILED.
    return kvr::ReplaceFileWithBytes(
               path, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())))
               ? COPYHOLT_SAVERESULT::SAVED
               : COPYHOLT_SAVERESULT::FAILED;
}
