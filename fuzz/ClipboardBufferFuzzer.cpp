// The clipboard assistant's readers of outside bytes: the header of HTML clipboard data, the text
// preview of a buffer, and a content another program offers on the clipboard or in a drop, up to the
// buffer it becomes and the files it is saved to. The first input byte picks the reader; the rest
// is its input.
// - 0: HTML clipboard data. The document found lies inside the data, before its first zero byte;
//   data without a header of offsets is the document itself; finding it works in linear time.
// - 1: a text. Its preview is the text itself when short, else a cut of at most 255 bytes followed
//   by "...", which never ends inside a character of a text in UTF-8.
// - 2 and above: records of a MIME type byte, a two-byte little-endian length and the data, offered
//   as the clipboard offers them and as a drop does. The formats fetched are among those offered,
//   each once, with one picture and one sound at most and never the password hint or our own mark;
//   the kept formats are the buffer formats, each once, with their bytes unchanged (but a picture
//   converted to PNG); the buffer's size and description follow from its content; a word of its
//   text finds it, in any letter case; and each save is what the file written holds when read
//   again: text and sound as they are, the HTML document, a picture of the same size.

#include "BufferSaving.h"
#include "BufferSearch.h"
#include "ClipboardData.h"
#include "ClipboardFormats.h"
#include "CopyholtBuffer.h"
#include "FuzzSupport.h"
#include "OfferedMimeData.h"
#include "TextBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

using kvr::fuzz::Check;

constexpr std::size_t amplifiedSize = 65536;
constexpr double budgetMilliseconds = 200;

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

bool IsValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded =
        decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

void CheckHtmlDocument(std::string_view data)
{
    const std::optional<std::string_view> document = HtmlDocument(data);
    const std::string_view beforeZero = data.substr(0, std::min(data.find('\0'), data.size()));
    Check(!document || (document->data() >= beforeZero.data() &&
                        document->data() + document->size() <= beforeZero.data() + beforeZero.size()),
          "the HTML document lies inside the data, before its first zero byte");
    const std::string_view header = beforeZero.substr(0, std::min(beforeZero.find('<'), beforeZero.size()));
    const std::size_t startField = header.find("StartHTML:");
    if (startField == std::string_view::npos) {
        Check(document == beforeZero, "data without a header is the document itself");
        return;
    }
    const std::string_view digits = header.substr(startField + std::string_view("StartHTML:").size());
    std::size_t start = 0;
    Check(!document ||
              (std::from_chars(digits.data(), digits.data() + digits.size(), start).ec == std::errc() &&
               document->data() == beforeZero.data() + start),
          "a document found by its header begins at StartHTML");
}

void CheckTextPreview(std::string_view text)
{
    const std::string preview = TextPreview(text);
    if (text.size() <= COPYHOLT_PREVIEW_BYTES) {
        Check(preview == text, "a short text is its own preview");
        return;
    }
    Check(preview.ends_with("..."), "a long text's preview ends with \"...\"");
    const std::string_view cut = std::string_view(preview).substr(0, preview.size() - 3);
    // A character in UTF-8 is at most 4 bytes long: the cut goes back 3 bytes at most.
    Check(text.starts_with(cut) && cut.size() <= COPYHOLT_PREVIEW_BYTES &&
              cut.size() + 3 >= COPYHOLT_PREVIEW_BYTES,
          "a long text's preview is a cut of its first 252 to 255 bytes");
    if (IsValidUtf8(text.substr(0, COPYHOLT_PREVIEW_BYTES + 4)))
        Check(IsValidUtf8(cut), "the preview of a text in UTF-8 ends before a character, not inside one");
}

// The types a content may come in: those the assistant keeps, variants of them, pictures Qt reads
// and one it does not, the two marks, another type and an empty name.
constexpr std::array<const char*, 18> mimeTypes = {"text/plain",
                                                   "text/plain;charset=utf-8",
                                                   "text/html",
                                                   "text/uri-list",
                                                   "text/x-moz-url",
                                                   "x-special/gnome-copied-files",
                                                   "image/png",
                                                   "image/bmp",
                                                   "image/gif",
                                                   "image/x-kelvora-unknown",
                                                   "application/x-qt-image",
                                                   "audio/wav",
                                                   "audio/x-wav",
                                                   COPYHOLT_OWN_COPY_MIME_TYPE,
                                                   COPYHOLT_PASSWORD_HINT_MIME_TYPE,
                                                   "application/x-kelvora-fuzz",
                                                   "application/octet-stream",
                                                   ""};

void CheckFormatsToRead(const QStringList& offered)
{
    const QStringList formats = FormatsToRead(offered);
    int pictures = 0;
    int sounds = 0;
    for (const QString& mimeType : formats) {
        Check(formats.count(mimeType) == 1, "each type is fetched once");
        Check(offered.contains(mimeType) ||
                  (mimeType == QStringLiteral("text/plain") &&
                   std::ranges::any_of(
                       offered,
                       [](const QString& type) { return type.startsWith(QLatin1String("text/plain;")); })),
              "only types offered are fetched");
        Check(mimeType != QLatin1String(COPYHOLT_OWN_COPY_MIME_TYPE) &&
                  mimeType != QLatin1String(COPYHOLT_PASSWORD_HINT_MIME_TYPE),
              "neither mark is fetched");
        pictures += mimeType.startsWith(QLatin1String("image/")) ||
                    mimeType == QStringLiteral("application/x-qt-image");
        sounds += mimeType.startsWith(QLatin1String("audio/"));
    }
    Check(pictures <= 1 && sounds <= 1, "one picture and one sound at most");
}

bool IsBufferFormat(std::uint16_t format)
{
    static const std::set<std::uint16_t> bufferFormats = {
        TRELLIS_CF_TEXT,   TRELLIS_CF_HTML,
        TRELLIS_CF_HDROP,  TRELLIS_CF_FILENAME,
        TRELLIS_CF_URL,    TRELLIS_CF_WAVE,
        TRELLIS_CF_BITMAP, Trellis_RegisterClipboardFormat("x-special/gnome-copied-files")};
    return bufferFormats.contains(format);
}

// The kept formats of read: the buffer formats read has, unchanged and in order, and maybe a picture
// converted to PNG in place of one Qt can read.
void CheckKeptFormats(const TWLEXT_CLIPBOARDCONTENT& read, const TWLEXT_CLIPBOARDCONTENT& kept)
{
    std::set<std::uint16_t> formats;
    auto from = read.begin();
    for (const TWLEXT_CLIPBOARDDATA& record : kept) {
        Check(IsBufferFormat(record.format) && formats.insert(record.format).second,
              "the kept formats are buffer formats, each once");
        const auto same = std::find_if(from, read.end(), [&record](const TWLEXT_CLIPBOARDDATA& original) {
            return original.format == record.format && original.data == record.data;
        });
        if (same != read.end()) {
            from = same + 1;
            continue;
        }
        Check(record.format == TRELLIS_CF_BITMAP &&
                  Trellis_FindClipboardFormat(read, TRELLIS_CF_BITMAP) == nullptr &&
                  QImage::fromData(record.data, "PNG").isNull() == false,
              "a kept format has its bytes unchanged, but a picture converted to PNG");
    }
}

// The first run of ASCII letters and digits in text, at most 16 long.
std::string_view FirstAsciiWord(std::string_view text)
{
    const auto isWordByte = [](char byte) { return std::isalnum(static_cast<unsigned char>(byte)) != 0; };
    const auto start = std::find_if(text.begin(), text.end(), isWordByte);
    const auto end = std::find_if_not(
        start, std::min(text.end(), start + std::min<std::ptrdiff_t>(16, text.end() - start)), isWordByte);
    return {start, end};
}

void CheckSearch(const CCopyholtBuffer& buffer)
{
    const std::string_view text = buffer.GetSearchText();
    const std::string_view word = FirstAsciiWord(text);
    if (!word.empty()) {
        const QString query = QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        Check(CBufferSearch(query).Matches(buffer) && CBufferSearch(query.toUpper()).Matches(buffer) &&
                  CBufferSearch(query.toLower()).Matches(buffer),
              "a word of a buffer's text finds it in any letter case");
    }
    // A word of other characters is found in the text as characters.
    for (const QString& other :
         kvr::ToQString(text).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (std::ranges::any_of(other, [](QChar character) { return character.unicode() >= 0x80; })) {
            Check(CBufferSearch(other.left(16)).Matches(buffer), "a word of a buffer's text finds it");
            break;
        }
    }
}

// Saves go to memory where the system offers it, so that the flush of each costs nothing.
QTemporaryDir& SaveDirectory()
{
    static QTemporaryDir directory(
        (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/ClipboardBufferFuzzer-XXXXXX"));
    return directory;
}

QByteArray ReadBack(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckSaves(const CCopyholtBuffer& buffer)
{
    // A picture is saved as PNG or as a bitmap, as the file name asks.
    static constexpr std::pair<COPYHOLT_SAVEKIND, const char*> saves[] = {
        {COPYHOLT_SAVEKIND::TEXT, "saved.txt"},
        {COPYHOLT_SAVEKIND::HTML, "saved.html"},
        {COPYHOLT_SAVEKIND::SOUND, "saved.wav"},
        {COPYHOLT_SAVEKIND::IMAGE, "saved.png"},
        {COPYHOLT_SAVEKIND::IMAGE, "saved.bmp"}};
    for (const auto& [kind, fileName] : saves) {
        const TWLEXT_CLIPBOARDDATA* record = SavedRecord(buffer, kind);
        if (record == nullptr)
            continue;
        const std::string path = SaveDirectory().filePath(QLatin1String(fileName)).toStdString();
        const std::optional<QByteArray> bytes = SavedBytes(*record, kind, PictureFormatForFile(path));
        switch (kind) {
        case COPYHOLT_SAVEKIND::TEXT:
        case COPYHOLT_SAVEKIND::SOUND:
            Check(bytes == record->data, "text and sound are saved as they are");
            break;
        case COPYHOLT_SAVEKIND::HTML:
            CheckHtmlDocument(View(record->data));
            Check(bytes.has_value() == HtmlDocument(View(record->data)).has_value(),
                  "HTML is saved when it has a document");
            break;
        case COPYHOLT_SAVEKIND::IMAGE:
            Check(!bytes || QImage::fromData(*bytes).size() == QImage::fromData(record->data).size(),
                  "a picture is saved at its size");
            break;
        }
        const COPYHOLT_SAVERESULT result = SaveBuffer(buffer, kind, path);
        Check(result == (bytes ? COPYHOLT_SAVERESULT::SAVED : COPYHOLT_SAVERESULT::UNSUPPORTED),
              "a save writes what can be saved");
        Check(!bytes || ReadBack(path) == *bytes, "a saved file read again holds what was saved");
    }
}

void CheckBuffer(const TWLEXT_CLIPBOARDCONTENT& content)
{
    const CCopyholtBuffer buffer(content);
    Check(buffer.HasContent() == !content.empty(), "a content makes a buffer");
    if (!buffer.HasContent())
        return;
    std::int64_t size = 0;
    for (const TWLEXT_CLIPBOARDDATA& record : content)
        size += record.data.size();
    Check(buffer.GetSize() == size, "a buffer's size is its formats' sizes");
    const TWLEXT_CLIPBOARDDATA* text = buffer.Find(TRELLIS_CF_TEXT);
    if (text != nullptr) {
        CheckTextPreview(View(text->data));
        Check(buffer.GetDescription().content == TextPreview(View(text->data)),
              "a text is described by its preview");
    }
    const CCopyholtBuffer previewOnly = buffer.PreviewOnly();
    Check(previewOnly.GetSize() == size && previewOnly.GetDescription() == buffer.GetDescription() &&
              previewOnly.GetSearchText() == (text != nullptr ? buffer.GetDescription().content : ""),
          "a preview-only buffer keeps the description, size and preview");
    CheckSearch(buffer);
    CheckSearch(previewOnly);
    CheckSaves(buffer);
}

void CheckContent(std::string_view data)
{
    kvr::fuzz::OfferedMimeData source;
    kvr::fuzz::OfferRecords(source, data, mimeTypes);
    CheckFormatsToRead(source.formats());

    // From the clipboard: the kept formats fetched, then read on the worker thread.
    const TWLEXT_CLIPBOARDCONTENT fromClipboard = ReadSnapshot(TakeSnapshot(source));
    CheckKeptFormats(fromClipboard, fromClipboard);
    CheckBuffer(fromClipboard);

    // From a drop: every format read, then the kept ones taken unless it is marked secret.
    TWLEXT_CLIPBOARDCONTENT dropped;
    Trellis_ReadMimeData(source, dropped);
    const bool secret = IsContentMarkedSecret(dropped);
    Check(secret == IsMarkedSecret(source), "a drop is secret when the clipboard would be");
    if (secret)
        return;
    const TWLEXT_CLIPBOARDCONTENT kept = KeepBufferFormats(dropped);
    CheckKeptFormats(dropped, kept);
    CheckBuffer(kept);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A picture of a few bytes may claim any size (a bitmap header cut short is read as a picture
    // that large), and each run decodes and encodes it a dozen times. Qt bounds what it allocates
    // for a picture (128 MiB by default); a small bound keeps such runs fast and still reaches
    // every path, refused pictures included.
    QImageReader::setAllocationLimit(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest = kvr::fuzz::AsText(data + 1, size - 1);
    switch (data[0]) {
    case 0:
        CheckHtmlDocument(rest);
        kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "Finding the document of 64 KiB of HTML data",
                                     [&] { HtmlDocument(kvr::fuzz::Repeated(rest, amplifiedSize)); });
        break;
    case 1:
        CheckTextPreview(rest);
        break;
    default:
        CheckContent(rest);
        break;
    }
    return 0;
}
