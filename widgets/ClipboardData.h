#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

/// Clipboard and drop data of the suite, in the suite's format numbers. Qt hands data over as MIME
/// types (QMimeData); one process-wide table gives each MIME type a format number, fixed for the
/// standard formats and registered on first use for every other type, so modules compare and
/// store formats by number as they always have.
///
/// The fixed formats and what their data holds:
///
/// | Number | Name | Taken from | Data |
/// |---|---|---|---|
/// | 1 | text | text/plain | the text as the suite's bytes (TextBytes.h), without a terminating zero |
/// | 2 | bitmap | image/png, or any image Qt reads | a PNG image |
/// | 12 | wave | audio/wav, audio/x-wav | the bytes as given |
/// | 15 | file list | text/uri-list with at least one local file | the URI list as given |
/// | TRELLIS_CF_URL | "UniformResourceLocator" | text/x-moz-url, or the first other address of text/uri-list
/// | the address | | TRELLIS_CF_HTML | "HTML Format" | text/html | the HTML, in the system's 8-bit encoding |
/// | TRELLIS_CF_FILENAME | "FileName" | the first local file of text/uri-list | its full path, never cut
/// short |
enum : std::uint16_t
{
    TRELLIS_CF_TEXT = 1,
    TRELLIS_CF_BITMAP = 2,
    TRELLIS_CF_WAVE = 12,
    TRELLIS_CF_HDROP = 15,
    TRELLIS_CF_URL = 0xC001,
    TRELLIS_CF_HTML = 0xC002,
    TRELLIS_CF_FILENAME = 0xC003,
    /// Other MIME types get numbers from here on, in the order they are first met.
    TRELLIS_CF_FIRSTREGISTERED = 0xC100,
};

/// One format of a clipboard or drop content.
struct TWLEXT_CLIPBOARDDATA
{
    /// The format number (TRELLIS_CF_… or a registered number).
    std::uint16_t format = 0;
    /// The MIME type the data came as.
    std::string mimeType;
    /// The bytes; their count is the size.
    QByteArray data;

    bool operator==(const TWLEXT_CLIPBOARDDATA&) const = default;
};

/// A whole content: its formats in the order the source offered them, each format at most once.
using TWLEXT_CLIPBOARDCONTENT = std::vector<TWLEXT_CLIPBOARDDATA>;

/// The largest content taken in, in bytes (64 MiB). Bigger drops are refused, not copied.
inline constexpr std::int64_t TRELLIS_MAX_CLIPBOARD_CONTENT = std::int64_t{64} * 1024 * 1024;

/// The format number of a format name: the fixed names ("UniformResourceLocator", "HTML Format",
/// "FileName") and MIME types (the standard ones give their fixed numbers; any other is registered
/// and keeps its number for the life of the process). 0 for an empty name. Thread-safe.
std::uint16_t Trellis_RegisterClipboardFormat(const std::string& name);

/// What reading a content found.
enum class TRELLIS_READRESULT
{
    READ,     ///< the content holds every format that could be read (perhaps none)
    NOFORMAT, ///< the source offered no format at all
    TOOLARGE, ///< the content is bigger than maxSize; nothing was kept
};

/// Reads every format the source offers into content (emptied first), converting as the table
/// above says. Stops, and keeps nothing, as soon as the formats read so far exceed maxSize bytes.
/// largeSize receives the size that was too large. User-interface thread only (it may ask the
/// source program for its data).
TRELLIS_READRESULT Trellis_ReadMimeData(const QMimeData& source, TWLEXT_CLIPBOARDCONTENT& content,
                                        std::int64_t maxSize = TRELLIS_MAX_CLIPBOARD_CONTENT,
                                        std::int64_t* largeSize = nullptr);

/// The content as MIME data for the clipboard or a drag, each format under the MIME type it came
/// as (an address or file name taken out of a URI list goes back as a URI list of its own when the
/// list itself is not part of the content).
std::unique_ptr<QMimeData> Trellis_MakeMimeData(const TWLEXT_CLIPBOARDCONTENT& content);

/// The full path of the first local file the source offers, as the file system's bytes (a name that
/// is not UTF-8 keeps its bytes); nothing when it offers none.
std::optional<std::string> Trellis_GetFirstDroppedFile(const QMimeData& source);

/// The content's record of that format, or null when it has none.
const TWLEXT_CLIPBOARDDATA* Trellis_FindClipboardFormat(const TWLEXT_CLIPBOARDCONTENT& content,
                                                        std::uint16_t format);
